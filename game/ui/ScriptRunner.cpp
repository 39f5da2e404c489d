/*
 * Executes a parsed script one step at a time. Run hands each step to RunStep, which picks a
 * helper by kind; an empty string means the step passed, and any other text is the reason that
 * ends the run. Steps that press, type, open or set something mostly let the host run a frame
 * afterwards, so the next step sees the effect, while the expect steps read the state as it
 * stands. The outcome of the last requested advertisement sits in one static string, which
 * callbacks may write several steps after the request.
 */
#include "game/ui/ScriptRunner.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/VirtualStick.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorDie.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/GameManager.h"
#include "game/profile/User.h"
#include "game/services/AdsManager.h"
#include "game/services/Services.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupSelectMap.h"
#include "game/ui/ThisPlatform.h"
#include "game/ui/UiLookup.h"

namespace game {

namespace {

// Rounds to the nearest whole number of frames: at 1/60 s a frame, 2 seconds give 120 frames,
// while 0.005 seconds give 0.3 and so none at all.
void Frames(ScriptHost& host, float seconds) {
    const int n = static_cast<int>(std::lround(seconds / host.FrameSeconds()));
    for (int i = 0; i < n; ++i) host.Frame();
}

// Null covers both a missing object and one hidden by itself or a parent, so callers' messages
// speak of what is shown, not of what exists.
engine::GameObject* Shown(const std::string& name) {
    engine::GameObject* o = UiLookup::FindInScenes(name);
    return o != nullptr && o->activeInHierarchy() ? o : nullptr;
}

std::string Press(const std::string& name) {
    engine::GameObject* o = Shown(name);
    if (o == nullptr) return "no object named " + name + " is shown";
    auto* control = o->GetComponent<engine::Selectable>();
    if (control == nullptr) return name + " is not a button";
    if (!control->IsInteractable()) return name + " is not interactable";
    // A player can press only what is on top: the press goes where a finger would.
    if (const auto* rect = o->GetComponent<engine::RectTransform>()) {
        // Only the centre is tested, so a control overlapped at its edges still passes. Another
        // selectable at the centre, even a child of this one, counts as a cover. An object without
        // a RectTransform skips the test.
        const engine::Vec2 centre = rect->ScreenRect().center();
        const engine::Selectable* hit = engine::UIEventSystem::HitTest(centre);
        if (hit != control)
            return name + " is covered" + (hit ? " by " + hit->gameObject()->name() : "");
    }
    // Clicks directly, without pointer down and up events. No frame runs here; RunStep adds one
    // once the press has succeeded.
    control->OnPointerClick();
    return "";
}

std::string Key(const std::string& name, ScriptHost& host) {
    // Any name other than escape and enter ends up as Space, with no error from here.
    const engine::Key key = name == "escape"  ? engine::Key::Escape
                            : name == "enter" ? engine::Key::Enter
                                              : engine::Key::Space;
    // The key is down for one whole frame and up for the next, so code that polls input sees both
    // the press and the release.
    engine::Input::SetKey(key, true);
    host.Frame();
    engine::Input::SetKey(key, false);
    host.Frame();
    return "";
}

std::string Stick(const ScriptStep& step, ScriptHost& host) {
    engine::VirtualStick* stick = engine::VirtualStick::Find(step.name);
    if (stick == nullptr) return "no stick named " + step.name;
    const int n = static_cast<int>(std::lround(step.seconds / host.FrameSeconds()));
    for (int i = 0; i < n; ++i) {
        // Looked up again before every frame, because a frame can change the scene and destroy the
        // stick; a pointer kept from the first check could dangle. If the stick vanishes, the
        // remaining frames still run and the step passes.
        if (engine::VirtualStick* s = engine::VirtualStick::Find(step.name))
            s->SetInput(engine::Vec2(step.x, step.y), true);
        host.Frame();
    }
    // Without this release the stick would stay held after the step. No frame follows, so the game
    // meets the centred stick in the next step that runs one.
    if (engine::VirtualStick* s = engine::VirtualStick::Find(step.name))
        s->SetInput(engine::Vec2(0.0f), false);
    return "";
}

std::string Type(const ScriptStep& step) {
    engine::GameObject* o = Shown(step.name);
    auto* field = o ? o->GetComponent<engine::InputField>() : nullptr;
    if (field == nullptr) return "no text field named " + step.name + " is shown";
    // As a player would: focus the field, clear it, type, and end the editing.
    field->ActivateInputField();
    while (!field->text.empty()) field->Backspace();
    field->TypeText(step.text);
    field->Submit();
    return "";
}

std::string Tap(const ScriptStep& step, ScriptHost& host) {
    // Script fractions count down from the top while the engine's y goes up, hence the flip: 0.5
    // 0.8 on a 1080x2400 screen becomes x 540, y 480.
    const engine::Vec2 at(step.x * static_cast<float>(engine::Screen::width()),
                          (1.0f - step.y) * static_cast<float>(engine::Screen::height()));
    // Down and up fall in separate frames at the same point, giving a short touch without a drag.
    // Unlike Press, a tap that hits nothing still passes.
    engine::UIEventSystem::PointerDown(0, at);
    host.Frame();
    engine::UIEventSystem::PointerUp(0, at);
    host.Frame();
    return "";
}

// The match is exact, case and spaces included. Quotes in the message keep an empty or padded
// value visible.
std::string Expect(const std::string& what, const std::string& expected, const std::string& is) {
    if (expected == is) return "";
    return what + " is '" + is + "', not '" + expected + "'";
}

std::string ExpectText(const ScriptStep& step) {
    engine::GameObject* o = Shown(step.name);
    const auto* label = o ? o->GetComponent<engine::Text>() : nullptr;
    if (label == nullptr) {
        // A text field's label is its child "Text".
        if (o != nullptr && o->GetComponent<engine::InputField>() != nullptr)
            return Expect("the text of " + step.name, step.text,
                          o->GetComponent<engine::InputField>()->text);
        return "no label named " + step.name + " is shown";
    }
    return Expect("the text of " + step.name, step.text, label->text);
}

// A name that finds no object fails for both expectations, so a mistyped name cannot pass as
// hidden.
std::string ExpectShown(const std::string& name, bool shown) {
    engine::GameObject* o = UiLookup::FindInScenes(name);
    if (o == nullptr) return "no object is named " + name;
    if (o->activeInHierarchy() == shown) return "";
    return name + (shown ? " is hidden" : " is shown");
}

// What the advertisement asked for last ran: "waiting", "success" or "fail".
std::string& AdOutcome() {
    // The static outlives a run and a scene, which lets a late callback write to it; Run puts it
    // back to "none" at the start.
    static std::string outcome = "none";
    return outcome;
}

// Before the splash has started the services the settings join the run's options, which
// the services read when they start; later they change the running stand-in.
std::string ApplyAdSettings(const ScriptStep& step) {
    engine::AdService& service = engine::AdService::Instance();
    // An empty name leaves the card mode alone, "cards" turns it on and any other name turns it
    // off.
    if (!step.name.empty()) service.SetDrawsCards(step.name == "cards");
    if (step.text.empty()) return "";
    // A missing manager is taken to mean that the services have not started yet.
    if (AdsManager::Instance() == nullptr) {
        ServiceOptions options = Services::Options();
        // Added after the existing options so earlier ones are kept: "fill=0" followed by
        // "early-close" gives "fill=0,early-close". The text is not checked on this path.
        options.ads += (options.ads.empty() ? "" : ",") + step.text;
        Services::SetOptions(options);
        return "";
    }
    // Starts from a copy of the current settings, so what the step leaves out keeps its value, and
    // a spec that is refused never reaches the running service.
    engine::AdServiceSettings settings = service.Settings();
    std::string error;
    if (!settings.ApplySpec(step.text, &error)) return error;
    service.Configure(settings);
    return "";
}

// As the game's rewarded buttons and natural breaks ask.
std::string AskForAd(const ScriptStep& step) {
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr) return "the advertising manager is not running";
    // Set before the request, since a callback may run inside the call; set afterwards, it would
    // overwrite that answer.
    AdOutcome() = "waiting";
    // Neither callback captures anything, so both stay valid after this function has returned.
    auto success = [] { AdOutcome() = "success"; };
    auto fail = [] { AdOutcome() = "fail"; };
    if (step.name == "interstitial") {
        ads->TryToShowInterstitial(success, fail);
        return "";
    }
    // A location name that is not recognised is passed on as None, and the request is still made.
    ads->ShowVideoReward(AdLocationFromName(step.text).value_or(AdLocation::None), success, fail);
    return "";
}

// A name that is neither Rank, Map nor an item id changes nothing and reports nothing.
void SetProfile(const std::string& name, int value) {
    User& user = User::Instance();
    if (name == "Rank")
        user.SetRank(value);
    else if (name == "Map")
        user.SetMap(value);
    else if (const auto id = ItemIDFromName(name))
        user.SetItem(*id, value);
}

std::string OpenNamedPopup(const ScriptStep& step) {
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) return "no popup manager in this scene";
    PopupID id = PopupID::None;
    engine::EnumFromString(step.name, id);
    const bool celebrate = step.text == "new-complete";
    // The cast limits the flag to the map screen; for other popups the step's text has no effect.
    Popup* opened = popups->OpenPopup<Popup>(id, [celebrate](Popup* p) {
        if (auto* maps = dynamic_cast<PopupSelectMap*>(p)) maps->isNewComplete = celebrate;
    });
    return opened != nullptr ? "" : "no popup " + step.name + " opened";
}

// Returns the first active frog that is not an enemy, or null when there is none, as after it has
// been hidden.
MainCharactor* PlayerFrog() {
    for (MainCharactor* frog : ILiveContent::GetAll<MainCharactor>())
        if (!frog->isEnemy && frog->gameObject()->activeInHierarchy()) return frog;
    return nullptr;
}

std::string SetPoints(int points) {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->playerData == nullptr) return "no match is running";
    // The field is written directly, so OnPointChanged has to be called by hand for the change to
    // be announced.
    manager->playerData->point = points;
    manager->playerData->OnPointChanged();
    return "";
}

std::string KillPlayer() {
    MainCharactor* frog = PlayerFrog();
    // A missing frog and a frog without the module both give null here and share one message.
    auto* die = frog ? frog->GetModule<CharactorDie>() : nullptr;
    if (die == nullptr) return "the player's frog is not on the map";
    die->OnDie(nullptr);
    return "";
}

std::string EndClock() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->gameState() != GameState::Playing)
        return "no match is being played";
    // The end check is called at once, so it sees the zero before another frame can run.
    manager->playingTime = 0.0f;
    manager->CheckEndGame();
    return "";
}

}  // namespace

// The size must be set first, because the safe area is worked out from it. A stick that the
// current scene lacks is skipped.
void ScriptHost::Resize(int width, int height) {
    engine::Screen::SetSize(width, height);
    ThisPlatform::ApplySafeArea();
    for (const char* name : {"Movement", "Jump"})
        if (engine::VirtualStick* s = engine::VirtualStick::Find(name)) s->UpdatePlacement();
}

ScriptResult ScriptRunner::Run(const Script& script, ScriptHost& host, const std::string& label) {
    ScriptResult result;
    // Keeps the outcome of an earlier run from satisfying expect-ad in this one.
    AdOutcome() = "none";
    if (!script.ok()) {
        result.ok = false;
        result.error = script.error;
        return result;
    }
    for (const ScriptStep& step : script.steps) {
        const std::string why = RunStep(step, host);
        if (!why.empty()) {
            result.ok = false;
            // Gives, for example, "menu.txt:4: press btnPlay: btnPlay is not a button". stepsRun
            // leaves out the failing step, so a failure at the fourth step reports 3.
            result.error =
                label + ":" + std::to_string(step.line) + ": " + step.source + ": " + why;
            return result;
        }
        ++result.stepsRun;
    }
    return result;
}

std::string ScriptRunner::RunStep(const ScriptStep& step, ScriptHost& host) {
    switch (step.kind) {
        case ScriptStepKind::Wait:
            Frames(host, step.seconds);
            return "";
        case ScriptStepKind::Press: {
            std::string why = Press(step.name);
            if (why.empty()) host.Frame();
            return why;
        }
        case ScriptStepKind::Tap:
            return Tap(step, host);
        case ScriptStepKind::Stick:
            return Stick(step, host);
        case ScriptStepKind::Type: {
            std::string why = Type(step);
            if (why.empty()) host.Frame();
            return why;
        }
        case ScriptStepKind::Key:
            return Key(step.name, host);
        case ScriptStepKind::Screen:
            host.Resize(step.width, step.height);
            host.Frame();
            return "";
        case ScriptStepKind::ExpectScene:
            return Expect("the scene", step.name, engine::SceneManager::ActiveScene().name());
        case ScriptStepKind::ExpectPopup: {
            const PopupManager* popups = PopupManager::Instance();
            // A scene without a popup manager reads as None, so expecting None passes there too.
            return Expect("the popup on top", step.name,
                          ToString(popups ? popups->showingPopup() : PopupID::None));
        }
        case ScriptStepKind::ExpectText:
            return ExpectText(step);
        case ScriptStepKind::ExpectActive:
            return ExpectShown(step.name, true);
        case ScriptStepKind::ExpectInactive:
            return ExpectShown(step.name, false);
        case ScriptStepKind::ExpectTimeScale: {
            const float scale = engine::Time::timeScale();
            // The expected scale travels in x; the small tolerance absorbs float rounding.
            if (std::fabs(scale - step.x) < 1e-4f) return "";
            char why[64];
            std::snprintf(why, sizeof why, "the time scale is %g", static_cast<double>(scale));
            return why;
        }
        case ScriptStepKind::ExpectState: {
            const GameManager* manager = GameManager::Instance();
            if (manager == nullptr) return "no match is running";
            return Expect("the match's state", step.name, ToString(manager->gameState()));
        }
        case ScriptStepKind::Ads:
            return ApplyAdSettings(step);
        case ScriptStepKind::Ad: {
            std::string why = AskForAd(step);
            if (why.empty()) host.Frame();
            return why;
        }
        case ScriptStepKind::ExpectAd:
            return Expect("the last advertisement's outcome", step.name, AdOutcome());
        case ScriptStepKind::Set:
            // The new value travels in width.
            SetProfile(step.name, step.width);
            host.Frame();
            return "";
        case ScriptStepKind::SetWins:
            // Width carries the map and height its wins.
            User::Instance().SetWinMap(step.width, step.height);
            host.Frame();
            return "";
        case ScriptStepKind::OpenPopup: {
            std::string why = OpenNamedPopup(step);
            if (why.empty()) host.Frame();
            return why;
        }
        case ScriptStepKind::ExpectItem:
            // The name must be a known item id by now, as the lookup's result is used directly.
            return Expect("the profile's " + step.name, std::to_string(step.value),
                          std::to_string(User::Instance().Item(*ItemIDFromName(step.name))));
        case ScriptStepKind::SetPoints:
            return SetPoints(step.value);
        case ScriptStepKind::KillPlayer:
            return KillPlayer();
        case ScriptStepKind::EndClock:
            return EndClock();
        case ScriptStepKind::Shot: {
            std::string error;
            // An empty reason would read as a pass, so a failed picture without one gets its own
            // text.
            if (!host.Shot(step.name, error)) return error.empty() ? "no picture made" : error;
            return "";
        }
    }
    // Reached only by a kind outside the enum, since the switch covers every listed one.
    return "unknown step";
}

}  // namespace game
