#include "app/ProfileCommand.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Storage.h"
#include "game/match/ItemID.h"
#include "game/profile/DataPersistent.h"
#include "game/profile/User.h"

namespace {

using game::ItemID;
using game::User;

constexpr const char* kUsage =
    "usage: pondbrawl profile [--data-dir D] path | show [--file F] | set NAME VALUE | reset\n"
    "  NAME is a member of the record (userName, countryCode, tutCompleted, rank, globalRank,\n"
    "  usingFrog, usingWeapon, progressItem, joystickPos, theme, map, winCountMap.N) or an\n"
    "  ItemID counter (FrogMedal, Win, PlayCount, Frog_Leaf, ...)\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "profile: %s\n", message.c_str());
    return 1;
}

void Print(const game::UserData& data) {
    std::printf("%s\n", data.ToJson().dump().c_str());
}

std::optional<int> ParseInt(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

// An item by name or by number.
std::optional<ItemID> ParseItem(std::string_view text) {
    if (auto id = game::ItemIDFromName(text)) return id;
    if (auto n = ParseInt(text)) return static_cast<ItemID>(*n);
    return std::nullopt;
}

int Show(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[1] == "--file") {
        const game::DataReadResult read = game::DataPersistent::ReadDataExist(args[2], false);
        if (!read.data) return Fail(read.error);
        Print(*read.data);
        return 0;
    }
    if (args.size() != 1) return Usage();
    // What the game would load, without writing anything: a missing file shows the new
    // profile, a damaged one is reported and left where it is.
    const game::DataReadResult read = game::DataPersistent::ReadDataExist(User::UserDataPath, true);
    if (!read.data && read.failure != game::DataReadFailure::Missing) return Fail(read.error);
    game::UserData data = read.data ? *read.data : game::UserData{};
    for (const game::ItemValue& d : User::Instance().defaultItems)
        data.items.Insert(d.item, d.value);
    Print(data);
    return 0;
}

// Applies one change through the game's setter; false when the name or value is wrong.
bool Apply(User& user, const std::string& name, const std::string& value, std::string* error) {
    const auto asInt = ParseInt(value);
    const auto asBool = ParseBool(value);
    const auto asItem = ParseItem(value);
    auto need = [&](bool ok, const char* what) {
        if (!ok) *error = name + " needs " + what + ", not \"" + value + "\"";
        return ok;
    };
    if (name == "userName")
        user.SetUserName(value);
    else if (name == "countryCode")
        user.SetCountryCode(value);
    else if (name == "tutCompleted") {
        if (!need(asBool.has_value(), "true or false")) return false;
        user.SetTutCompleted(*asBool);
    } else if (name == "joystickPos") {
        if (!need(asBool.has_value(), "true or false")) return false;
        user.SetJoystickPos(*asBool);
    } else if (name == "rank") {
        if (!need(asInt.has_value(), "a number")) return false;
        user.SetRank(*asInt);
    } else if (name == "globalRank") {
        if (!need(asInt.has_value(), "a number")) return false;
        user.userData.globalRank = *asInt;
        user.Save();
    } else if (name == "map") {
        if (!need(asInt.has_value(), "a number")) return false;
        user.SetMap(*asInt);
    } else if (name == "theme") {
        const std::optional<int> theme = value == "Normal" ? 0 : value == "Snow" ? 1 : asInt;
        if (!need(theme.has_value(), "Normal, Snow or a number")) return false;
        user.SetTheme(static_cast<game::Theme>(*theme));
    } else if (name == "usingFrog" || name == "usingWeapon" || name == "progressItem") {
        if (!need(asItem.has_value(), "an ItemID name or number")) return false;
        if (name == "usingFrog")
            user.SetUsingFrog(*asItem);
        else if (name == "usingWeapon")
            user.SetUsingWeapon(*asItem);
        else {
            user.userData.progressItem = *asItem;
            user.Save();
        }
    } else if (name.rfind("winCountMap.", 0) == 0) {
        const auto map = ParseInt(std::string_view(name).substr(12));
        if (!map) {
            *error = "winCountMap.N needs a map number N";
            return false;
        }
        if (!need(asInt.has_value(), "a number")) return false;
        user.SetWinMap(*map, *asInt);
    } else if (const auto id = game::ItemIDFromName(name)) {
        if (!need(asInt.has_value(), "a number")) return false;
        user.SetItem(*id, *asInt);
    } else {
        *error = "unknown member or item \"" + name + "\"";
        return false;
    }
    return true;
}

}  // namespace

int RunProfileCommand(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--data-dir") {
            if (i + 1 >= argc) return Usage();
            engine::Storage::SetDataDirOverride(argv[++i]);
        } else if (a.rfind("--data-dir=", 0) == 0) {
            engine::Storage::SetDataDirOverride(std::string(a.substr(11)));
        } else {
            args.emplace_back(a);
        }
    }
    if (args.empty()) return Usage();
    const std::string& command = args[0];
    if (command == "path" && args.size() == 1) {
        std::printf("%s\n", game::DataPersistent::FullPath(User::UserDataPath, true).c_str());
        return 0;
    }
    if (command == "show") return Show(args);
    if (command == "set" && args.size() == 3) {
        User& user = User::Instance();
        user.Load();
        std::string error;
        if (!Apply(user, args[1], args[2], &error)) return Fail(error);
        if (user.HasUnsavedChanges())
            return Fail("the profile could not be written: " + user.SaveProblem());
        Print(user.userData);
        return 0;
    }
    if (command == "reset" && args.size() == 1) {
        User& user = User::Instance();
        std::string error;
        if (!user.Clear(&error)) return Fail("cannot reset the profile: " + error);
        user.Load();
        if (user.HasUnsavedChanges())
            return Fail("the profile could not be written: " + user.SaveProblem());
        Print(user.userData);
        return 0;
    }
    return Usage();
}
