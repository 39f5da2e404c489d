#pragma once
// The looks of every frog, weapon, food and crown by name, read once from the
// frontend's data folder. An unknown name gets a default look and one log line.
#include <map>
#include <set>
#include <string>

#include "frontend/models/Looks.h"

namespace frontend {

class ArtCatalog {
  public:
    // Reads <dir>/FrogLooks.json, WeaponLooks.json, FoodLooks.json, CrownLooks.json.
    // Missing or damaged files are logged; their looks fall back to defaults.
    explicit ArtCatalog(const std::string& dir = PB_FRONTEND_DATA_DIR);

    const FrogLook& Frog(const std::string& name) const;
    const WeaponLook& Weapon(const std::string& name) const;
    const FoodLook& Food(const std::string& name) const;
    const CrownLook& Crown(const std::string& name) const;

    size_t FrogCount() const { return frogs_.size(); }
    size_t WeaponCount() const { return weapons_.size(); }
    size_t FoodCount() const { return foods_.size(); }

  private:
    void WarnOnce(const std::string& kind, const std::string& name) const;

    std::map<std::string, FrogLook> frogs_;
    std::map<std::string, WeaponLook> weapons_;
    std::map<std::string, FoodLook> foods_;
    std::map<std::string, CrownLook> crowns_;
    FrogLook defaultFrog_;
    WeaponLook defaultWeapon_;
    FoodLook defaultFood_;
    CrownLook defaultCrown_;
    mutable std::set<std::string> warned_;
};

}  // namespace frontend
