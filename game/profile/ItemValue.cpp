/*
 * Turns one JSON object into an item and its number, throwing on a wrong shape or an unknown item
 * name.
 */
#include "game/profile/ItemValue.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace game {

ItemValue ItemValue::FromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("item") || !j["item"].is_string())
        throw std::runtime_error("item value needs an \"item\" name");
    const std::string name = j["item"].get<std::string>();
    const auto id = ItemIDFromName(name);
    if (!id) throw std::runtime_error("unknown item \"" + name + "\"");
    ItemValue v;
    v.item = *id;
    // An absent value keeps 0; 1.0 is refused, since the JSON library holds it as a float.
    if (j.contains("value")) {
        if (!j["value"].is_number_integer())
            throw std::runtime_error("value of \"" + name + "\" is not an integer");
        v.value = j["value"].get<std::int32_t>();
    }
    return v;
}

}  // namespace game
