/*
 * Turns the text of a test script into a list of typed steps and checks their arguments while
 * reading, so that a typing error shows before anything is run. Parse handles one line at a time:
 * it cuts the comment, finds the first word in kKinds and lets ReadArguments fill the step from
 * the rest. The argument readers return an empty string for success and otherwise the reason, to
 * which Parse adds the label and line number. Load only fetches the text and passes it on to
 * Parse.
 */
#include "game/ui/Script.h"

#include "engine/platform/AdService.h"
#include "game/match/ItemID.h"
#include "game/services/AdsTypes.h"
#include "game/ui/PopupID.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace game {

namespace {

// Takes a whole word and accepts it only if all of it is a number. std::stof stops at the first
// odd character, so "1.5s" would give 1.5 with 3 of 4 characters used, and the length comparison
// refuses it. Infinity and NaN are refused too, and the exceptions for no number or one out of
// range become false. On failure `out` may already have been changed.
bool ReadFloat(std::istringstream& in, float& out) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        std::size_t used = 0;
        out = std::stof(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

// Takes what is left of the line as one text: blanks inside it survive, those around it go, as
// does the carriage return of a Windows line ending. " Play  again " gives "Play  again".
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    const auto start = rest.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    const auto end = rest.find_last_not_of(" \t\r");
    return rest.substr(start, end - start + 1);
}

// Tests by trying to read another word, which is then lost, so this has to come after the last
// argument has been read. Trailing blanks and a carriage return count as the end.
bool AtEnd(std::istringstream& in) {
    std::string more;
    return !(in >> more);
}

struct KindName {
    const char* word;
    ScriptStepKind kind;
};
// The words a script may use. A new kind needs a row here, and a case in ReadArguments unless it
// takes exactly one name, which the default case handles.
constexpr KindName kKinds[] = {
    {"wait", ScriptStepKind::Wait},
    {"press", ScriptStepKind::Press},
    {"tap", ScriptStepKind::Tap},
    {"stick", ScriptStepKind::Stick},
    {"type", ScriptStepKind::Type},
    {"key", ScriptStepKind::Key},
    {"screen", ScriptStepKind::Screen},
    {"expect-scene", ScriptStepKind::ExpectScene},
    {"expect-popup", ScriptStepKind::ExpectPopup},
    {"expect-text", ScriptStepKind::ExpectText},
    {"expect-active", ScriptStepKind::ExpectActive},
    {"expect-inactive", ScriptStepKind::ExpectInactive},
    {"expect-timescale", ScriptStepKind::ExpectTimeScale},
    {"expect-state", ScriptStepKind::ExpectState},
    {"shot", ScriptStepKind::Shot},
    {"ads", ScriptStepKind::Ads},
    {"ad", ScriptStepKind::Ad},
    {"expect-ad", ScriptStepKind::ExpectAd},
    {"set", ScriptStepKind::Set},
    {"set-wins", ScriptStepKind::SetWins},
    {"open-popup", ScriptStepKind::OpenPopup},
    {"expect-item", ScriptStepKind::ExpectItem},
    {"set-points", ScriptStepKind::SetPoints},
    {"kill-player", ScriptStepKind::KillPlayer},
    {"end-clock", ScriptStepKind::EndClock},
};

// Goes through ReadFloat, so "3", "3.0" and "1e3" are whole numbers and "2.5" is not. The limit of
// 1e9 keeps the conversion within the range of int.
bool ReadInt(std::istringstream& in, int& out) {
    float value = 0.0f;
    if (!ReadFloat(in, value) || value != std::floor(value) || std::fabs(value) > 1e9f)
        return false;
    out = static_cast<int>(value);
    return true;
}

// "ads WORD,WORD,...": the --ads form, plus "cards" / "no-cards" (step.name), the rest
// kept in step.text and checked now so a mistyped setting fails at load.
std::string ReadAdSettings(ScriptStep& step, std::istringstream& in) {
    // The settings are one word, so no blanks may stand around the commas.
    // "fill=0,cards,early-close" leaves "cards" in name and "fill=0,early-close" in text; if both
    // card words are given, the later one wins.
    std::string spec;
    if (!(in >> spec) || !AtEnd(in)) return "ads wants settings such as fill=0,early-close";
    std::stringstream parts(spec);
    std::string part;
    while (std::getline(parts, part, ',')) {
        if (part == "cards" || part == "no-cards") {
            step.name = part;
            continue;
        }
        step.text += (step.text.empty() ? "" : ",") + part;
    }
    std::string error;
    // A throwaway object: applying the settings to it only tests them, and the step keeps the
    // text.
    engine::AdServiceSettings check;
    if (!check.ApplySpec(step.text, &error)) return error;
    return "";
}

// Fills `step` from the words after the step's name; returns what is wrong, or "".
std::string ReadArguments(ScriptStep& step, std::istringstream& in) {
    // The conditions below read from left to right and stop at the first failure, so their order
    // is the order of the words in the script, and range tests must follow the reads they depend
    // on.
    switch (step.kind) {
        case ScriptStepKind::Wait:
            if (!ReadFloat(in, step.seconds) || step.seconds < 0.0f || !AtEnd(in))
                return "wait wants a number of seconds >= 0";
            return "";
        case ScriptStepKind::Tap:
            if (!ReadFloat(in, step.x) || !ReadFloat(in, step.y) || !AtEnd(in) || step.x < 0.0f ||
                step.x > 1.0f || step.y < 0.0f || step.y > 1.0f)
                return "tap wants two fractions of the screen, 0..1";
            return "";
        case ScriptStepKind::Stick: {
            std::string word;
            // The word "for" is required, as in "stick NAME 0 1 for 2"; it is read into a local
            // only to be compared.
            if (!(in >> step.name) || !ReadFloat(in, step.x) || !ReadFloat(in, step.y) ||
                !(in >> word) || word != "for" || !ReadFloat(in, step.seconds) || !AtEnd(in) ||
                step.seconds < 0.0f)
                return "stick wants NAME X Y for SECONDS";
            return "";
        }
        case ScriptStepKind::Type:
        case ScriptStepKind::ExpectText:
            if (!(in >> step.name)) return "wants an object's name and a text";
            step.text = Rest(in);
            return "";
        case ScriptStepKind::Key:
            if (!(in >> step.name) || !AtEnd(in)) return "key wants one key";
            // Reduced to one spelling here, so whoever runs the step needs to know only "escape".
            if (step.name == "back") step.name = "escape";
            if (step.name != "escape" && step.name != "enter" && step.name != "space")
                return "key knows escape (or back), enter and space";
            return "";
        case ScriptStepKind::Screen: {
            std::string size;
            char x = 0;
            if (!(in >> size) || !AtEnd(in)) return "screen wants WxH";
            // Reads number, character, number: "1080x2400" gives 1080, 'x' and 2400. Each side
            // must lie in 1..8192.
            std::istringstream s(size);
            if (!(s >> step.width >> x >> step.height) || x != 'x' || step.width <= 0 ||
                step.height <= 0 || step.width > 8192 || step.height > 8192)
                return "screen wants WxH, for example 1080x2400";
            return "";
        }
        case ScriptStepKind::ExpectTimeScale:
            if (!ReadFloat(in, step.x) || !AtEnd(in)) return "expect-timescale wants a number";
            return "";
        case ScriptStepKind::Ads:
            return ReadAdSettings(step, in);
        case ScriptStepKind::Ad:
            if (!(in >> step.name)) return "ad wants rewarded LOCATION or interstitial";
            if (step.name == "interstitial")
                return AtEnd(in) ? "" : "ad interstitial takes no more";
            // The location is looked up only to prove that it exists; the step keeps its name as
            // text.
            if (step.name != "rewarded" || !(in >> step.text) || !AtEnd(in) ||
                !AdLocationFromName(step.text))
                return "ad wants rewarded LOCATION (SaveMe, AddMedal, ... TryNow) or interstitial";
            return "";
        case ScriptStepKind::ExpectAd:
            if (!(in >> step.name) || !AtEnd(in) ||
                (step.name != "waiting" && step.name != "success" && step.name != "fail"))
                return "expect-ad wants waiting, success or fail";
            return "";
        case ScriptStepKind::Set:
            // The number goes into the step's width field, which this kind uses as a plain value.
            // Negative numbers are let through, unlike in set-wins.
            if (!(in >> step.name) || !ReadInt(in, step.width) || !AtEnd(in) ||
                (step.name != "Rank" && step.name != "Map" && !ItemIDFromName(step.name)))
                return "set wants an item id (FrogMedal, Frog_Blob ...), Rank or Map, and a whole "
                       "number";
            return "";
        case ScriptStepKind::SetWins:
            if (!ReadInt(in, step.width) || !ReadInt(in, step.height) || !AtEnd(in) ||
                step.width < 0 || step.height < 0)
                return "set-wins wants a map index and a number of wins";
            return "";
        case ScriptStepKind::OpenPopup: {
            PopupID id = PopupID::None;
            // The id is needed only for the test of new-complete below; the step itself carries
            // the popup's name.
            if (!(in >> step.name) || !engine::EnumFromString(step.name, id))
                return "open-popup wants a popup's name (PopupSelectMap ...)";
            // The second word is optional, so a failed read here is a valid end of the step.
            if (!(in >> step.text)) return "";
            if (step.text != "new-complete" || id != PopupID::PopupSelectMap || !AtEnd(in))
                return "open-popup knows only new-complete, for PopupSelectMap";
            return "";
        }
        case ScriptStepKind::ExpectItem:
            if (!(in >> step.name) || !(in >> step.value) || !AtEnd(in))
                return "wants a profile counter's name and a whole number";
            if (!ItemIDFromName(step.name)) return "no item is called " + step.name;
            return "";
        case ScriptStepKind::SetPoints:
            // Read directly into the field and not by ReadInt, so its limit of 1e9 does not apply.
            // For "12x" the read stops after 12 and AtEnd then finds the "x", which refuses the
            // step.
            if (!(in >> step.value) || step.value < 0 || !AtEnd(in))
                return "set-points wants a whole number >= 0";
            return "";
        case ScriptStepKind::KillPlayer:
        case ScriptStepKind::EndClock:
            if (!AtEnd(in)) return "takes nothing after it";
            return "";
        default:
            // Kinds without a case of their own, such as press, expect-scene and shot, end up
            // here.
            if (!(in >> step.name) || !AtEnd(in)) return "wants exactly one name";
            return "";
    }
}

}  // namespace

// Stops at the first problem. A caller has to look at `error`, because an empty step list alone
// also results from a script of blank lines and comments.
Script Script::Parse(const std::string& source, const std::string& label) {
    Script script;
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A '#' starts a comment anywhere in the line, even within the text of type or
        // expect-text, so such a text cannot contain one.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string word;
        // Blank lines yield no step but have been counted already, so reported numbers match the
        // file.
        if (!(in >> word)) continue;
        const auto fail = [&](const std::string& why) {
            script.error = label + ":" + std::to_string(number) + ": " + why;
            // Steps read before the error are dropped, so a faulty script cannot be run halfway.
            script.steps.clear();
            return script;
        };
        ScriptStep step;
        step.line = number;
        // A second stream is needed because `in` has already given up its first word; source keeps
        // the whole line, trimmed and without its comment.
        std::istringstream whole(line);
        step.source = Rest(whole);
        bool known = false;
        for (const KindName& k : kKinds)
            if (word == k.word) {
                step.kind = k.kind;
                known = true;
            }
        if (!known) return fail("unknown step '" + word + "'");
        if (std::string why = ReadArguments(step, in); !why.empty()) return fail(word + ": " + why);
        script.steps.push_back(std::move(step));
    }
    return script;
}

Script Script::Load(const std::string& path) {
    std::ifstream in(path);
    // Failure to open is reported through the same `error` field as a parsing problem, so callers
    // have one thing to test. An empty file opens normally and gives a script with no steps.
    if (!in) {
        Script script;
        script.error = path + ": cannot read the script";
        return script;
    }
    std::stringstream all;
    all << in.rdbuf();
    return Parse(all.str(), path);
}

}  // namespace game
