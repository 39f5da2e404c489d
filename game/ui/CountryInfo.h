#pragma once
// The geolocation service's answer, as far as the game reads it.
#include <string>

namespace game {

struct CountryInfo {
    std::string country;

    // The country of a service answer: two ASCII letters, lower case. Anything else
    // (not JSON, no such member, another length, other characters) is no answer; the
    // code becomes part of a resource path, so nothing else may pass.
    static std::string ParseCountryCode(const std::string& answer);
};

}  // namespace game
