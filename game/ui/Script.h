#pragma once
// A test script for the scripted driver: one step a line, read whole before anything
// runs, so a mistyped step fails at load with its line number. '#' starts a comment.
//
//   wait 2                      let 2 seconds of game time pass
//   press btnPlay               press the active button of that name
//   tap 0.5 0.8                 touch the screen at fractions of its width and height
//                               (0 0 is the top-left corner), through the UI's hit testing
//   stick Movement 0.3 1.0 for 2   hold a stick at an axis for 2 seconds
//   type inputName Ana          type into a text field and end the editing
//   key escape                  press a key (escape / back, enter, space)
//   screen 1080x2400            the screen's size from here on
//   expect-scene MenuScene      the scene that is up
//   expect-popup PopupSetting   the popup on top (None: no popup open)
//   expect-text txtMedal 12     the text of a label
//   expect-active NAME / expect-inactive NAME   an object shown or hidden
//   expect-timescale 0          the game's time scale
//   expect-state Playing        the match's state
//   shot out.png                a picture of the screen as it is now
//   set FrogMedal 120           a profile counter (an item id), or Rank / Map, to a value
//   set-wins 0 3                the wins on map 0
//   open-popup PopupSelectMap new-complete   opens a popup as its callers do (the map
//                               screen celebrating the current map with new-complete)
//   ads fill=0,early-close      the ad stand-in's settings from here on (the --ads form);
//                               `cards` keeps each card up until closed, as in a window
//   ad rewarded SaveMe          ask for an advertisement as the game's buttons and breaks
//   ad interstitial             do (rewarded at a location, or an interstitial)
//   expect-ad success           what the last asked advertisement ran: waiting, success
//                               or fail
//   expect-item FrogMedal 12    a profile counter's value
//   set-points 150              the player's frog's points
//   kill-player                 the player's frog dies
//   end-clock                   the match clock runs out now
#include <string>
#include <vector>

namespace game {

enum class ScriptStepKind {
    Wait,
    Press,
    Tap,
    Stick,
    Type,
    Key,
    Screen,
    ExpectScene,
    ExpectPopup,
    ExpectText,
    ExpectActive,
    ExpectInactive,
    ExpectTimeScale,
    ExpectState,
    Shot,
    Ads,
    Ad,
    ExpectAd,
    Set,
    SetWins,
    OpenPopup,
    ExpectItem,
    SetPoints,
    KillPlayer,
    EndClock
};

struct ScriptStep {
    ScriptStepKind kind = ScriptStepKind::Wait;
    int line = 0;
    std::string source;  // the line as written, for messages
    std::string name;    // object, scene, popup, key, state or file
    std::string text;    // typed or expected text
    float x = 0.0f, y = 0.0f;
    float seconds = 0.0f;
    int width = 0, height = 0;
    int value = 0;  // expect-item, set-points
};

struct Script {
    std::vector<ScriptStep> steps;
    std::string error;  // "FILE:LINE: ..." when the script cannot be read
    bool ok() const { return error.empty(); }

    // Parses a whole script; `label` names it in errors (its file).
    static Script Parse(const std::string& source, const std::string& label);
    static Script Load(const std::string& path);
};

}  // namespace game
