/*
 * Keeps the table of named state actions, filled by PB_STATE_ACTION and searched by name.
 */
#include "game/characters/StateAction.h"

#include "engine/core/Log.h"

namespace game {

std::map<std::string, StateActions::Entry, std::less<>>& StateActions::Table() {
    // Created on first use, because registrations run during static initialisation, in no fixed
    // order across .cpp files.
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}

bool StateActions::Register(const std::string& name, Entry entry) {
    // A repeated name replaces the earlier entry.
    Table()[name] = std::move(entry);
    return true;
}

const StateActions::Entry* StateActions::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> StateActions::Names() {
    std::vector<std::string> names;
    for (const auto& [n, e] : Table()) names.push_back(n);
    return names;
}

}  // namespace game
