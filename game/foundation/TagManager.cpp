/*
 * Keeps one list of tag names and serves it twice: to the engine as enum names and, copied into a
 * map on first use, to Get.
 */
#include "game/foundation/TagManager.h"

const std::vector<std::pair<game::TagID, const char*>>& engine::EnumNames<game::TagID>::Get() {
    using game::TagID;
    static const std::vector<std::pair<TagID, const char*>> names = {
        {TagID::Charactor, "Charactor"}, {TagID::Enemy, "Enemy"},     {TagID::Food, "Food"},
        {TagID::Bullet, "Bullet"},       {TagID::Default, "Default"}, {TagID::Untagged, "Untagged"},
    };
    return names;
}

namespace game {

const std::map<TagID, std::string>& TagManager::tagDic() {
    static const std::map<TagID, std::string> table = [] {
        std::map<TagID, std::string> t;
        for (const auto& [id, name] : engine::EnumNames<TagID>::Get()) t.emplace(id, name);
        return t;
    }();
    return table;
}

const std::string& TagManager::Get(TagID tagID) {
    const auto& table = tagDic();
    auto it = table.find(tagID);
    // The fallback at() throws if the name list lacks Untagged, so that entry must stay.
    return it != table.end() ? it->second : table.at(TagID::Untagged);
}

}  // namespace game
