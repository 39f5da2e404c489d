/*
 * Reads art parameters from JSON in which every field is optional. Each parser starts from a look
 * with its default values and overwrites a field only when its key is present and its value
 * converts; otherwise the default stays, with a warning if the value was bad. One wrong entry
 * therefore costs one field, not the whole look. Only types and colour syntax are checked: numbers
 * and shape names pass through as written.
 */
#include "frontend/models/Looks.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace frontend {
namespace {

using nlohmann::json;

void ReadColor(const json& j, const char* key, engine::Color& out) {
    // Must come before the lookup: indexing a const json with a missing key is undefined. It is
    // also false for a value that is not an object, which then yields the defaults.
    if (!j.contains(key)) return;
    const json& v = j[key];
    if (v.is_string()) {
        if (auto c = ParseColor(v.get<std::string>())) {
            out = *c;
            return;
        }
    }
    engine::Log::Warning(std::string("Art: colour '") + key + "' is not #rrggbb: " + v.dump());
}

template <typename T>
void Read(const json& j, const char* key, T& out) {
    if (!j.contains(key)) return;
    try {
        // get throws before the assignment, so out keeps its default on a type mismatch. Numbers
        // do convert between kinds: 2.7 read into an int becomes 2 without a warning.
        out = j[key].get<T>();
    } catch (const json::exception&) {
        engine::Log::Warning(std::string("Art: field '") + key +
                             "' has the wrong type: " + j[key].dump());
    }
}

}  // namespace

std::optional<engine::Color> ParseColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the six-digit form comes out opaque.
    unsigned channels[4] = {0, 0, 0, 255};
    const size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        unsigned value = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = text[1 + i * 2 + k];
            // The first digit of a pair ends up worth 16 times the second: "80" gives 8 * 16 + 0 =
            // 128, later divided to about 0.5.
            value *= 16;
            if (c >= '0' && c <= '9') {
                value += static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                value += static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                value += static_cast<unsigned>(c - 'A' + 10);
            } else {
                return std::nullopt;
            }
        }
        channels[i] = value;
    }
    return engine::Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f,
                         channels[3] / 255.0f);
}

FrogLook ParseFrogLook(const json& j) {
    FrogLook look;
    ReadColor(j, "body", look.body);
    ReadColor(j, "belly", look.belly);
    ReadColor(j, "accent", look.accent);
    ReadColor(j, "feature", look.feature);
    ReadColor(j, "eye", look.eye);
    ReadColor(j, "pupil", look.pupil);
    ReadColor(j, "cheek", look.cheek);
    Read(j, "pattern", look.pattern);
    Read(j, "featureShape", look.featureShape);
    Read(j, "eyes", look.eyes);
    Read(j, "eyeSize", look.eyeSize);
    Read(j, "width", look.width);
    Read(j, "height", look.height);
    return look;
}

WeaponLook ParseWeaponLook(const json& j) {
    WeaponLook look;
    Read(j, "shape", look.shape);
    ReadColor(j, "primary", look.primary);
    ReadColor(j, "secondary", look.secondary);
    ReadColor(j, "accent", look.accent);
    Read(j, "length", look.length);
    Read(j, "width", look.width);
    return look;
}

FoodLook ParseFoodLook(const json& j) {
    FoodLook look;
    Read(j, "shape", look.shape);
    ReadColor(j, "primary", look.primary);
    ReadColor(j, "secondary", look.secondary);
    ReadColor(j, "accent", look.accent);
    Read(j, "size", look.size);
    return look;
}

CrownLook ParseCrownLook(const json& j) {
    CrownLook look;
    ReadColor(j, "metal", look.metal);
    ReadColor(j, "gem", look.gem);
    return look;
}

}  // namespace frontend
