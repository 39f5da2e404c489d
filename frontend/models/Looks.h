#pragma once
// Parameters of the generated art, read from the frontend's data files so that the look
// of each frog, weapon and food is tuned without touching the builders.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace frontend {

struct FrogLook {
    engine::Color body{0.3f, 0.7f, 0.9f, 1.0f};
    engine::Color belly{0.9f, 0.95f, 0.8f, 1.0f};
    engine::Color accent{0.2f, 0.4f, 0.6f, 1.0f};   // pattern colour
    engine::Color feature{0.9f, 0.8f, 0.2f, 1.0f};  // hat, horns, crest ...
    engine::Color eye{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color pupil{0.08f, 0.08f, 0.1f, 1.0f};
    engine::Color cheek{1.0f, 0.55f, 0.6f, 1.0f};
    std::string pattern = "none";  // none, spots, stripes, patches, band
    std::string featureShape = "none";
    int eyes = 2;          // 2 or 3
    float eyeSize = 1.0f;  // relative
    float width = 1.0f;    // relative body width
    float height = 1.0f;   // relative body height
};

struct WeaponLook {
    std::string shape = "Sword";
    engine::Color primary{0.8f, 0.82f, 0.86f, 1.0f};    // blade or head
    engine::Color secondary{0.45f, 0.3f, 0.18f, 1.0f};  // handle
    engine::Color accent{0.85f, 0.65f, 0.2f, 1.0f};     // guard, bands, gems
    float length = 1.0f;  // metres from grip to tip at a frog of size 1
    float width = 1.0f;   // relative
};

struct FoodLook {
    std::string shape = "Apple";
    engine::Color primary{0.9f, 0.2f, 0.2f, 1.0f};
    engine::Color secondary{0.3f, 0.7f, 0.2f, 1.0f};
    engine::Color accent{0.4f, 0.25f, 0.1f, 1.0f};
    float size = 1.0f;
};

struct CrownLook {
    engine::Color metal{0.98f, 0.78f, 0.2f, 1.0f};
    engine::Color gem{0.9f, 0.2f, 0.3f, 1.0f};
};

// "#rrggbb" or "#rrggbbaa"; none when malformed.
std::optional<engine::Color> ParseColor(const std::string& text);
FrogLook ParseFrogLook(const nlohmann::json& json);
WeaponLook ParseWeaponLook(const nlohmann::json& json);
FoodLook ParseFoodLook(const nlohmann::json& json);
CrownLook ParseCrownLook(const nlohmann::json& json);

}  // namespace frontend
