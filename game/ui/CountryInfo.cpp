/*
 * Extracts a two-letter country code from a JSON answer, returning an empty string at the first
 * check that fails.
 */
#include "game/ui/CountryInfo.h"

#include <nlohmann/json.hpp>

namespace game {

std::string CountryInfo::ParseCountryCode(const std::string& answer) {
    const nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {};
    auto it = j.find("country");
    if (it == j.end() || !it->is_string()) return {};
    const std::string country = it->get<std::string>();
    if (country.size() != 2) return {};
    std::string code;
    for (char c : country) {
        // "VN" becomes "vn", while "V1" is refused at its second character. Explicit ranges keep
        // the result independent of the locale.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return {};
        code.push_back(c);
    }
    return code;
}

}  // namespace game
