/*
 * Runs the loading screen as two routines that follow each other. LoadScene resets the widgets and
 * starts IE_Load, which polls the async operation and moves the bar. The end of the load, a failed
 * load or a press of btn_Next leads to OnContinue, which runs the pending action and starts
 * IE_Close to fade and hide the screen. The static instance is shared by all callers, and
 * GetInstance clears onBtnNext, so an action has to be set after that call, as LoadScene does.
 */
#include "game/ui/Loader.h"

#include <cstdio>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/ui/KeptScreen.h"
#include "game/ui/UiLookup.h"

namespace game {

PB_COMPONENT(Loader);

namespace {

const engine::WaitForSecondsRealtime kCloseSeconds{1.0f};
constexpr float kFadeSeconds = 0.5f;

// The tween reads and writes through a weak pointer, so a destroyed group is skipped. Its target
// is the pointer that LoadScene and IE_Close pass to KillAll to stop a running fade. It ignores
// the time scale, so a paused game still fades.
engine::TweenHandle FadeGroup(engine::CanvasGroup& group, float to, float seconds) {
    engine::Weak<engine::CanvasGroup> g(&group);
    return engine::TweenManager::Instance()
        .To([g] { return g.Get() ? g.Get()->alpha : 0.0f; },
            [g](const float& a) {
                if (engine::CanvasGroup* c = g.Get()) c->alpha = a;
            },
            to, seconds)
        .SetTarget(&group)
        .SetLink(group)
        .SetEase(engine::Ease::Linear)
        .SetIgnoreTimeScale();
}

engine::TweenHandle FadeColor(engine::Graphic& graphic, float to, float seconds) {
    engine::Weak<engine::Graphic> g(&graphic);
    return engine::TweenManager::Instance()
        .To([g] { return g.Get() ? g.Get()->color.a : 0.0f; },
            [g](const float& a) {
                if (engine::Graphic* c = g.Get()) c->color.a = a;
            },
            to, seconds)
        .SetTarget(&graphic)
        .SetLink(graphic)
        .SetEase(engine::Ease::Linear)
        .SetIgnoreTimeScale();
}

}  // namespace

Loader* Loader::GetInstance() {
    if (instance == nullptr) {
        Loader* loader = MakeKeptScreen<Loader>(kTemplateName, kResourcePath, "Loader");
        if (loader == nullptr) return nullptr;
        instance = loader;
        loader->Bind();
    }
    // OnContinue runs whatever is stored here, and a load with autoContinue stores nothing, so an
    // action left from an earlier load has to go.
    instance->onBtnNext = nullptr;
    return instance;
}

void Loader::ChangeScene(SceneName scene) {
    if (Loader* loader = GetInstance()) {
        loader->LoadScene(ToString(scene), true);
        return;
    }
    // Without the loading screen the scene still changes, only with nothing shown meanwhile.
    engine::SceneManager::LoadSceneAsync(ToString(scene));
}

void Loader::ResetInstance() {
    instance = nullptr;
}

void Loader::Awake() {
    Bind();
}

void Loader::OnDestroy() {
    // Another Loader being destroyed must not clear the pointer to the one in use.
    if (instance == this) instance = nullptr;
}

// Can run twice for one loader, from Awake and from GetInstance, so the click listeners are
// cleared before one is added; otherwise a press would call OnContinue twice.
void Loader::Bind() {
    const engine::GameObject& root = *gameObject();
    img_LoadingBar = UiLookup::FindComponent<engine::Image>(root, "img_LoadingBar");
    // Progress is shown through fillAmount, which needs a filled image, whatever type the template
    // gives it.
    if (engine::Image* bar = img_LoadingBar.Get()) bar->type = engine::ImageType::Filled;
    txt_LoadingPercent = UiLookup::FindComponent<engine::Text>(root, "txt_LoadingPercent");
    btn_Next = UiLookup::FindComponent<engine::Button>(root, "btn_Next");
    gr_under = UiLookup::FindComponent<engine::CanvasGroup>(root, "gr_under");
    img_Overlay = UiLookup::FindComponent<engine::Image>(root, "img_Overlay");
    img_bg = UiLookup::FindComponent<engine::Image>(root, "img_bg");
    if (engine::Button* next = btn_Next.Get()) {
        next->onClick.RemoveAll();
        engine::Weak<Loader> self(this);
        next->onClick.Add([self] {
            if (Loader* l = self.Get()) l->OnContinue();
        });
    }
}

std::string Loader::PercentText(float progress) {
    char text[32];
    // Progress 0.9, where IE_Load treats a held scene as ready, gives "Loading 100%".
    std::snprintf(text, sizeof text, "Loading %.0f%%",
                  static_cast<double>(progress + 0.1f) * 100.0);
    return text;
}

void Loader::LoadScene(const std::string& sceneName, bool autoContinue,
                       std::function<void()> actionDone) {
    // Stops an IE_Load or IE_Close still running from an earlier call; an old IE_Close would hide
    // the screen in the middle of the new load.
    StopAllCoroutines();
    gameObject()->SetActive(true);
    if (engine::Image* bg = img_bg.Get()) bg->gameObject()->SetActive(true);
    if (engine::Image* overlay = img_Overlay.Get()) {
        engine::TweenManager::Instance().KillAll(overlay);
        overlay->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (engine::Image* bar = img_LoadingBar.Get()) bar->fillAmount = 0.0f;
    if (engine::CanvasGroup* group = gr_under.Get()) {
        engine::TweenManager::Instance().KillAll(group);
        group->alpha = 1.0f;
    }
    if (engine::Text* text = txt_LoadingPercent.Get()) {
        // The endless blink of the continue text must stop before alpha is set back to 1, or it
        // would go on changing it.
        percentBlink_.Kill();
        engine::TweenManager::Instance().KillAll(text);
        text->color.a = 1.0f;
        text->text = "Loading...";
    }
    // Stays off until IE_Load reaches the waiting state, so the player cannot continue early.
    if (engine::Button* next = btn_Next.Get()) next->interactable = false;
    if (!autoContinue) {
        engine::Weak<Loader> self(this);
        // asyncOperation is read when the action runs, not captured, because IE_Load fills it a
        // frame later. It is null when the scene was not found, and actionDone still runs then.
        onBtnNext = [self, actionDone] {
            if (Loader* l = self.Get())
                if (l->asyncOperation) l->asyncOperation->allowSceneActivation = true;
            if (actionDone) actionDone();
        };
    }
    StartCoroutine(IE_Load(sceneName, autoContinue), "Loader.IE_Load");
}

// The name is taken by value because the routine outlives the LoadScene call whose reference it
// came from.
engine::Routine Loader::IE_Load(std::string sceneName, bool autoContinue) {
    co_await engine::NextFrame{};
    asyncOperation = engine::SceneManager::LoadSceneAsync(sceneName);
    if (asyncOperation == nullptr) {
        engine::Log::Error("Loader: no scene named " + sceneName);
        OnContinue();
        co_return;
    }
    // When false, the loaded scene is held back until the action in onBtnNext sets this to true.
    asyncOperation->allowSceneActivation = autoContinue;
    while (true) {
        if (asyncOperation->isDone) {
            OnContinue();
            co_return;
        }
        const float p = asyncOperation->progress;
        if (engine::Text* text = txt_LoadingPercent.Get()) text->text = PercentText(p);
        if (engine::Image* bar = img_LoadingBar.Get()) bar->fillAmount = p + 0.1f;
        // A held scene does not get to isDone, so the wait for the player begins at 0.9. The
        // routine ends here, and btn_Next carries on through OnContinue.
        if (p >= 0.9f && !autoContinue) {
            if (engine::Text* text = txt_LoadingPercent.Get()) {
                text->text = "Press any key to continue...";
                percentBlink_ =
                    FadeColor(*text, 0.3f, 2.0f).SetLoops(-1, engine::LoopType::Restart);
            }
            if (engine::Button* next = btn_Next.Get()) next->interactable = true;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void Loader::OnContinue() {
    // Runs before the closing starts, since it is what lets a held scene in.
    if (onBtnNext) onBtnNext();
    StopAllCoroutines();
    StartCoroutine(IE_Close(), "Loader.IE_Close");
}

// Two fades run side by side. After 0.5 s gr_under is gone and the overlay is fully black, and at
// that moment the background is switched off; the overlay then clears over the next 0.5 s. The
// wait is in real time, like the tweens, so both end together.
engine::Routine Loader::IE_Close() {
    if (engine::CanvasGroup* group = gr_under.Get()) {
        engine::TweenManager::Instance().KillAll(group);
        engine::Weak<engine::Image> bg = img_bg;
        FadeGroup(*group, 0.0f, kFadeSeconds).OnComplete([bg] {
            if (engine::Image* b = bg.Get()) b->gameObject()->SetActive(false);
        });
    }
    if (engine::Image* overlay = img_Overlay.Get()) {
        engine::TweenManager::Instance().KillAll(overlay);
        overlay->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
        FadeColor(*overlay, 1.0f, kFadeSeconds).SetLoops(2, engine::LoopType::Yoyo);
    }
    co_await kCloseSeconds;
    gameObject()->SetActive(false);
}

}  // namespace game
