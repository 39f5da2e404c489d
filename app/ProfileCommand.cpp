/*
 * Runs the profile subcommands: it prints the file's path or the stored record, changes one value,
 * or starts the profile anew. The command line is parsed first, and a folder override is put in
 * place before User or DataPersistent is asked for anything. Showing reads through DataPersistent
 * into a UserData of its own, while set and reset work on the User singleton and then ask it
 * whether changes are still unsaved. Results go to stdout; failures after parsing go to stderr
 * with exit status 1.
 */
#include "app/ProfileCommand.h"

#include "app/CommandLine.h"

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

constexpr const char* kNames =
    "a member of the record (userName, countryCode, tutCompleted, rank, globalRank, "
    "usingFrog, usingWeapon, progressItem, joystickPos, theme, map, winCountMap.N) or an "
    "ItemID counter (FrogMedal, Win, PlayCount, Frog_Leaf, ...)";

// Hands back the exit status, so a caller can report and leave with one return statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "profile: %s\n", message.c_str());
    return 1;
}

void Print(const game::UserData& data) {
    std::printf("%s\n", data.ToJson().dump().c_str());
}

// The whole text must be one number that fits an int: "12" gives 12, while "12a", "+5", " 5", an
// empty text and an overflowing number give nothing.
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
    // The name goes first. Text that is neither a known name nor a whole number gives nothing,
    // which Apply reports as a wrong value.
    if (auto id = game::ItemIDFromName(text)) return id;
    if (auto n = ParseInt(text)) return static_cast<ItemID>(*n);
    return std::nullopt;
}

// With a file given, that file must be readable, and a missing one is an error too. Without one, a
// missing profile is no error.
int Show(const std::string& file) {
    if (!file.empty()) {
        const game::DataReadResult read = game::DataPersistent::ReadDataExist(file, false);
        if (!read.data) return Fail(read.error);
        Print(*read.data);
        return 0;
    }
    // What the game would load, without writing anything: a missing file shows the new
    // profile, a damaged one is reported and left where it is.
    const game::DataReadResult read = game::DataPersistent::ReadDataExist(User::UserDataPath, true);
    if (!read.data && read.failure != game::DataReadFailure::Missing) return Fail(read.error);
    game::UserData data = read.data ? *read.data : game::UserData{};
    // The singleton is used here only for its list of default items; Load is not called on it.
    for (const game::ItemValue& d : User::Instance().defaultItems)
        data.items.Insert(d.item, d.value);
    Print(data);
    return 0;
}

// Applies one change through the game's setter; false when the name or value is wrong.
bool Apply(User& user, const std::string& name, const std::string& value, std::string* error) {
    // The value is read in all three ways at once and a reading that fails is just empty. Each
    // branch then asks for the one it needs, so "1" serves as true for tutCompleted and as 1 for
    // rank.
    const auto asInt = ParseInt(value);
    const auto asBool = ParseBool(value);
    const auto asItem = ParseItem(value);
    // Fills in the error only when the check fails, and returns the check's outcome so a branch
    // can stop before it touches the user.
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
        // This member is written directly, so Save has to be called here as well.
        user.userData.globalRank = *asInt;
        user.Save();
    } else if (name == "map") {
        if (!need(asInt.has_value(), "a number")) return false;
        user.SetMap(*asInt);
    } else if (name == "theme") {
        // "Normal" becomes 0 and "Snow" becomes 1, with case mattering; other text falls back to
        // the number read above, so "1" means the same as "Snow".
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
        // The prefix "winCountMap." is 12 characters long, so "winCountMap.3" leaves "3". A bare
        // prefix leaves an empty text, which ParseInt refuses.
        const auto map = ParseInt(std::string_view(name).substr(12));
        if (!map) {
            *error = "winCountMap.N needs a map number N";
            return false;
        }
        if (!need(asInt.has_value(), "a number")) return false;
        user.SetWinMap(*map, *asInt);
    } else if (const auto id = game::ItemIDFromName(name)) {
        // Item names are tried last, so a record member's name wins over an item of the same name.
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
    CLI::App app("The player's profile.", "pondbrawl profile");
    // Exactly one subcommand must be given, which is why the code after the three parsed() checks
    // can take reset for granted.
    app.require_subcommand(1);
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "the profile folder instead of the player's")
        ->check(cli::NonEmpty());
    CLI::App* path = app.add_subcommand("path", "print the profile file's path");
    CLI::App* show = app.add_subcommand("show", "print the profile as JSON, writing nothing");
    std::string file;
    show->add_option("--file", file, "a profile file anywhere instead")->check(cli::NonEmpty());
    CLI::App* set = app.add_subcommand("set", "change one value through the game's setter");
    std::string name, value;
    set->add_option("NAME", name, kNames)->required();
    set->add_option("VALUE", value, "the new value")->required();
    CLI::App* reset = app.add_subcommand("reset", "delete the profile and start a new one");
    // Lets an option the subcommand doesn't know go up to the main command, so --data-dir may also
    // stand after the subcommand's name.
    for (CLI::App* sub : {path, show, set, reset}) sub->fallthrough();
    if (const std::optional<int> rc = cli::Parse(app, argc, argv)) return *rc;
    if (!dataDir.empty()) engine::Storage::SetDataDirOverride(dataDir);

    if (path->parsed()) {
        std::printf("%s\n", game::DataPersistent::FullPath(User::UserDataPath, true).c_str());
        return 0;
    }
    if (show->parsed()) return Show(file);
    if (set->parsed()) {
        User& user = User::Instance();
        // The stored profile is loaded before the change, so the other values are kept when it is
        // saved.
        user.Load();
        std::string error;
        if (!Apply(user, name, value, &error)) return Fail(error);
        // The setters' results are not looked at in Apply; a failed write shows up here as changes
        // still unsaved.
        if (user.HasUnsavedChanges())
            return Fail("the profile could not be written: " + user.SaveProblem());
        Print(user.userData);
        return 0;
    }
    User& user = User::Instance();
    std::string error;
    // Loading goes ahead only once the old profile has been cleared; otherwise the command stops
    // with the reason.
    if (!user.Clear(&error)) return Fail("cannot reset the profile: " + error);
    user.Load();
    if (user.HasUnsavedChanges())
        return Fail("the profile could not be written: " + user.SaveProblem());
    Print(user.userData);
    return 0;
}
