/*
 * Loads four JSON tables of looks in the constructor and then answers lookups by name. A file that
 * can't be used counts as an empty table, so loading goes on with the other files and lookups in
 * that table end at a default look. After construction the maps don't change; a lookup only adds
 * to the set of names already warned about.
 */
#include "frontend/models/ArtCatalog.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace frontend {
namespace {

nlohmann::json ReadObject(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Warning("Art: cannot read " + path + "; default looks are used");
        return nlohmann::json::object();
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw, which
    // the next check catches.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Warning("Art: " + path + " is not a JSON object; default looks are used");
        return nlohmann::json::object();
    }
    return j;
}

template <typename Look, typename Parse>
void Fill(std::map<std::string, Look>& out, const std::string& path, Parse parse) {
    const nlohmann::json j = ReadObject(path);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_object()) {
            engine::Log::Warning("Art: entry '" + it.key() + "' of " + path + " is not an object");
            continue;
        }
        // emplace keeps an entry that is already there, so a key is never overwritten.
        out.emplace(it.key(), parse(it.value()));
    }
}

template <typename Look>
const Look* Find(const std::map<std::string, Look>& looks, const std::string& name) {
    // find adds nothing for an unknown name, unlike operator[], so a miss stays a miss.
    auto it = looks.find(name);
    return it == looks.end() ? nullptr : &it->second;
}

}  // namespace

ArtCatalog::ArtCatalog(const std::string& dir) {
    Fill(frogs_, dir + "/FrogLooks.json", ParseFrogLook);
    Fill(weapons_, dir + "/WeaponLooks.json", ParseWeaponLook);
    Fill(foods_, dir + "/FoodLooks.json", ParseFoodLook);
    Fill(crowns_, dir + "/CrownLooks.json", ParseCrownLook);
}

void ArtCatalog::WarnOnce(const std::string& kind, const std::string& name) const {
    // insert reports true only for a new key. The kind is part of it, so "frog:X" and "food:X" are
    // logged separately.
    if (warned_.insert(kind + ":" + name).second) {
        engine::Log::Warning("Art: no " + kind + " look named '" + name + "'; a default is drawn");
    }
}

const FrogLook& ArtCatalog::Frog(const std::string& name) const {
    if (const auto* look = Find(frogs_, name)) return *look;
    WarnOnce("frog", name);
    return defaultFrog_;
}

const WeaponLook& ArtCatalog::Weapon(const std::string& name) const {
    if (const auto* look = Find(weapons_, name)) return *look;
    WarnOnce("weapon", name);
    return defaultWeapon_;
}

const FoodLook& ArtCatalog::Food(const std::string& name) const {
    if (const auto* look = Find(foods_, name)) return *look;
    WarnOnce("food", name);
    return defaultFood_;
}

const CrownLook& ArtCatalog::Crown(const std::string& name) const {
    if (const auto* look = Find(crowns_, name)) return *look;
    WarnOnce("crown", name);
    return defaultCrown_;
}

}  // namespace frontend
