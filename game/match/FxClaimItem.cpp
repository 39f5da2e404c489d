/*
 * Shows short-lived effects over a match: floating point text, a combo banner, large announcements
 * and icons that fly between two positions. Other code reaches the points and the combo through
 * two static hooks, which Awake installs and OnDestroy clears. The overlay's parts are looked up
 * by path on each use and tested for null, so a layout may lack some of them. Emitted texts and
 * icons are animated by tweens and killed on completion through weak handles. Icon flights also
 * hold a counted lock, whose object stays active until the last running batch ends.
 */
#include "game/match/FxClaimItem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharactorMatchLinks.h"
#include "game/characters/ItemEmit.h"
#include "game/foundation/Content.h"
#include "game/foundation/WaitForSecondsCache.h"
#include "game/match/FxPoint.h"
#include "game/match/ItemMove.h"

namespace game {

PB_COMPONENT(FxClaimItem);

namespace {

// Looks the template up by name and emits a copy through its T component. A missing template and a
// template without a T are logged alike and give null, so callers must test the result.
template <class T>
T* EmitFrom(const std::string& templateName, const char* what) {
    engine::GameObject* templ = Content::GetPrefab(templateName);
    T* reference = templ ? templ->GetComponent<T>() : nullptr;
    if (reference == nullptr) {
        engine::Log::Error("FxClaimItem: no " + std::string(what) + " template \"" + templateName +
                           "\"");
        return nullptr;
    }
    return Content::Emit<T>(reference);
}

// A missing rectangle gives a zero size, which is not used for placing: EmitText returns null in
// the same case and its callers stop there.
engine::Vec2 SizeOf(const engine::RectTransform* rect) {
    return rect ? rect->size() : engine::Vec2(0.0f);
}

}  // namespace

// An empty path and a path that finds nothing both give null, so the accessors below treat an
// unset part and an absent one the same way.
engine::GameObject* FxClaimItem::Child(const std::string& path) const {
    if (path.empty()) return nullptr;
    engine::Transform* t = transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

// A canvas on this object wins over one found through its parents.
engine::Canvas* FxClaimItem::canvas() const {
    if (auto* c = gameObject()->GetComponent<engine::Canvas>()) return c;
    return gameObject()->GetComponentInParent<engine::Canvas>();
}

engine::GameObject* FxClaimItem::lockUI() const {
    return Child(lockUIPath);
}

// Falls back to this object's own transform, so flying icons have a parent even when the layout
// names none.
engine::Transform& FxClaimItem::flights() const {
    engine::GameObject* o = Child(flightsPath);
    return o ? o->transform() : transform();
}

// The area that texts are parented to and measured against. Without a child at the path, this
// object's own rectangle serves, which may still be null.
engine::RectTransform* FxClaimItem::rectTf() const {
    engine::GameObject* o = Child(rectTfPath);
    return o ? o->GetComponent<engine::RectTransform>()
             : gameObject()->GetComponent<engine::RectTransform>();
}

engine::RectTransform* FxClaimItem::rectCombo() const {
    engine::GameObject* o = Child(rectComboPath);
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Image* FxClaimItem::imgCombo() const {
    engine::GameObject* o = Child(imgComboPath);
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

engine::Text* FxClaimItem::txtCombo() const {
    engine::GameObject* o = Child(txtComboPath);
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

// The hooks capture nothing and ask for the instance on each call, so a call made while there is
// no instance does nothing.
void FxClaimItem::Awake() {
    Singleton<FxClaimItem>::Awake();
    CharactorMatchLinks::showPoint = [](int point, engine::GameObject* obj,
                                        const std::string& lable, ItemID itemID) {
        if (FxClaimItem* fx = FxClaimItem::Instance()) fx->ShowPoint(point, obj, lable, itemID);
    };
    CharactorMatchLinks::showCombo = [](int combo) {
        if (FxClaimItem* fx = FxClaimItem::Instance()) fx->Combo(combo);
    };
}

void FxClaimItem::OnDestroy() {
    // Only the current instance clears the hooks; destroying a duplicate must not cut off the one
    // in use. The test runs before the base class handles the destruction.
    if (Instance() == this) {
        CharactorMatchLinks::showPoint = nullptr;
        CharactorMatchLinks::showCombo = nullptr;
    }
    Singleton<FxClaimItem>::OnDestroy();
}

void FxClaimItem::OnSetupCamera(engine::Camera* camera) {
    if (engine::Canvas* c = canvas()) {
        c->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
        c->worldCamera = camera;
        c->planeDistance = 2.0f;
        c->sortingLayerName = "UI";
        c->sortingOrder = 50;
    }
    if (engine::GameObject* lock = lockUI()) lock->SetActive(false);
    // The count goes back to zero together with hiding the lock object, so the two agree from the
    // start.
    lockCount = 0;
    if (engine::RectTransform* banner = rectCombo()) banner->gameObject()->SetActive(false);
}

FxPoint* FxClaimItem::EmitText(float localScale) {
    engine::RectTransform* area = rectTf();
    if (area == nullptr) return nullptr;
    FxPoint* fx = EmitFrom<FxPoint>(fxPointPrefab, "floating text");
    if (fx == nullptr) return nullptr;
    fx->transform().SetParent(&area->transform(), false);
    fx->transform().setLocalScale(engine::Vec3(localScale));
    return fx;
}

// Places the text over obj by turning its viewport position into a point of the text area, then
// lets it rise and grow until it is killed.
void FxClaimItem::ShowPoint(int point, const engine::GameObject* obj, const std::string& lable,
                            ItemID itemID) {
    if (point == 0 || obj == nullptr) return;
    // Stands in as the middle of the view when there is no main camera.
    engine::Vec2 v(0.5f, 0.5f);
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec3 p =
            camera->WorldToViewportPoint(obj->transform().position() + pointOffset);
        v = engine::Vec2(p.x, p.y);
    }
    const engine::Vec2 size = SizeOf(rectTf());
    FxPoint* fx = EmitText(1.0f);
    if (fx == nullptr) return;
    fx->SetData(point, lable, itemID);
    auto* rect = fx->GetComponent<engine::RectTransform>();
    // A text without a rectangle cannot be placed, so it is killed here instead of being left on
    // the overlay with no tween to end it.
    if (rect == nullptr) {
        fx->Kill();
        return;
    }
    // Viewport fractions are scaled by the area: with an area of 1000 by 600 and v at (0.5, 0.25),
    // the text starts at (500, 150) and rises to y 250.
    rect->anchoredPosition = engine::Vec2(v.x * size.x, v.y * size.y);
    engine::Weak<FxPoint> weak(fx);
    // The getter and setter hold rect as a raw pointer, hence the link to it. Completion uses the
    // weak handle, because the text may be gone by then.
    engine::TweenManager::Instance()
        .To([rect] { return rect->anchoredPosition.y; },
            [rect](const float& y) { rect->anchoredPosition.y = y; }, v.y * size.y + 100.0f,
            pointDuration)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(fx)
        .SetLink(*rect)
        .OnComplete([weak] { KillIfLive(weak.Get()); });
    // Shares pointDuration with the rise, so the growth ends as the text is removed.
    engine::TweenLocalScale(fx->transform(), 1.5f, pointDuration).SetTarget(fx);
}

void FxClaimItem::Combo(int combo) {
    engine::RectTransform* banner = rectCombo();
    if (banner == nullptr) return;
    banner->gameObject()->SetActive(true);
    // Negative combos count as zero, which keeps the conversion to an unsigned index below from
    // wrapping round to a huge value.
    const int level = std::max(combo, 0);
    engine::Image* image = imgCombo();
    if (image != nullptr && !comboSprites.empty())
        image->sprite = comboSprites[std::min<std::size_t>(level, comboSprites.size() - 1)];
    // Wording stops at index 4, or at the last string if there are fewer: combo 7 uses index 4 of
    // six strings, but index 2 of three.
    if (engine::Text* text = txtCombo(); text != nullptr && !strCombos.empty())
        text->text = strCombos[std::min<std::size_t>(std::min(level, 4), strCombos.size() - 1)];

    // A new combo may arrive while the last banner is still animating. The old fade has to go
    // first, or its completion would hide the banner in the middle of the new one.
    comboColorTween.Kill();
    comboScaleTween.Kill();
    banner->transform().setLocalScale(engine::Vec3(1.5f));
    if (image != nullptr) {
        // Starts fully transparent; the tween brings it to opaque white, and the end of that fade
        // is what hides the banner.
        image->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
        engine::Weak<engine::GameObject> bannerObj(banner->gameObject());
        comboColorTween = engine::TweenManager::Instance()
                              .To([image] { return engine::Vec4(image->color); },
                                  [image](const engine::Vec4& c) { image->color = c; },
                                  engine::Vec4(1.0f), kComboSeconds)
                              .SetLink(*image)
                              .OnComplete([bannerObj] {
                                  if (engine::GameObject* o = bannerObj.Get()) o->SetActive(false);
                              });
    }
    // Front-loaded, so the banner pops in and then holds while its plate fades up.
    comboScaleTween = engine::TweenLocalScale(banner->transform(), 1.0f, kComboSeconds)
                          .SetEase(engine::Ease::OutBack);
}

// Sets the text at half the area's width and 70 percent of its height, at twice normal size, and
// kills it when the punch ends.
void FxClaimItem::BossComming() {
    const engine::Vec2 size = SizeOf(rectTf());
    FxPoint* fx = EmitText(2.0f);
    if (fx == nullptr) return;
    fx->SetData("BOSS IS COMING", engine::Color(1.0f, 0.0f, 0.0f, 1.0f), ItemID::None);
    if (auto* rect = fx->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = engine::Vec2(size.x * 0.5f, size.y * 0.7f);
    engine::Weak<FxPoint> weak(fx);
    engine::PunchLocalScale(fx->transform(), engine::Vec3(1.5f), 3.0f, 5, 0.0f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(fx)
        .OnComplete([weak] { KillIfLive(weak.Get()); });
    engine::Audio::PlaySound("Danger");
}

void FxClaimItem::Ready(const std::string& text, const engine::Color& color) {
    const engine::Vec2 size = SizeOf(rectTf());
    // Emitted at scale zero, so the text grows out of nothing to four times its size before it is
    // killed.
    FxPoint* fx = EmitText(0.0f);
    if (fx == nullptr) return;
    fx->SetData(text, color, ItemID::None);
    if (auto* rect = fx->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = engine::Vec2(size.x * 0.5f, size.y * 0.5f);
    engine::Weak<FxPoint> weak(fx);
    engine::TweenLocalScale(fx->transform(), 4.0f, 1.0f)
        .SetEase(engine::Ease::OutQuart)
        .SetTarget(fx)
        .OnComplete([weak] { KillIfLive(weak.Get()); });
}

void FxClaimItem::ItemMove(ItemID item, int count, const engine::Vec3& from, const engine::Vec3& to,
                           float delay, std::function<void()> eachComplete,
                           std::function<void()> allComplete) {
    (void)item;  // the icon is the template's
    StartCoroutine(
        IE_ItemMove(count, from, to, delay, std::move(eachComplete), std::move(allComplete)),
        "ItemMove");
}

// The parameters are taken by value because the coroutine goes on after ItemMove has returned;
// references to the caller's positions would dangle after the first wait.
engine::Routine FxClaimItem::IE_ItemMove(int count, engine::Vec3 from, engine::Vec3 to, float delay,
                                         std::function<void()> eachComplete,
                                         std::function<void()> allComplete) {
    // Counted before the first wait, so the lock covers the delay as well. With two overlapping
    // batches the count goes 1, 2, 1, 0, and the object is hidden only at 0.
    ++lockCount;
    if (engine::GameObject* lock = lockUI()) lock->SetActive(true);
    if (delay > 0.0f) co_await WaitForSecondsCache::GetRealTime(delay);
    // Shared with the tweens' callbacks, which may outlive this routine's frame.
    auto tweenCount = std::make_shared<int>(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        game::ItemMove* icon = EmitFrom<game::ItemMove>(itemMovePrefab, "flying icon");
        if (icon == nullptr) {
            // An icon that could not be emitted has no tween to count it off. With a count of 3
            // and no template, the counter still reaches 0 and allComplete runs, though
            // eachComplete does not.
            --*tweenCount;
        } else {
            icon->transform().SetParent(&flights(), false);
            icon->transform().setLocalScale(engine::Vec3(1.0f));
            icon->transform().setPosition(from);
            engine::Weak<game::ItemMove> weak(icon);
            // The overlay lays its icons out by rectangle: the flight's position is the
            // icon's place on the screen.
            const auto follow = [weak] {
                if (game::ItemMove* moving = weak.Get())
                    if (auto* rect = moving->GetComponent<engine::RectTransform>()) {
                        const engine::Vec3 at = moving->transform().position();
                        rect->SetScreenPosition(engine::Vec2(at.x, at.y));
                    }
            };
            // Places the icon once straight away, so it does not wait for the tween's first update
            // to appear at its start.
            follow();
            // Ignores the time scale, in step with the real-time waits around it, so flights still
            // land while game time is slowed or stopped.
            engine::TweenPosition(icon->transform(), to, kFlySeconds)
                .SetIgnoreTimeScale()
                .SetTarget(icon)
                .OnUpdate(follow)
                .OnComplete([weak, eachComplete] {
                    // eachComplete belongs to a landing only; an icon killed early is counted off
                    // below without it.
                    KillIfLive(weak.Get());
                    if (eachComplete) eachComplete();
                })
                // Also when the icon is killed early (a scene's clean-up), so the
                // routine never waits for a flight that will not land.
                .OnKill([tweenCount] { --*tweenCount; });
        }
        // Spaces the launches out, so early icons may land before later ones have started.
        co_await WaitForSecondsCache::GetRealTime(kFlyInterval);
    }
    while (*tweenCount > 0) co_await engine::NextFrame{};
    // Runs while this batch still holds its lock, so the lock object is hidden only after the
    // callback returns. A count of zero comes here directly after the delay.
    if (allComplete) allComplete();
    Unlock();
}

void FxClaimItem::Unlock() {
    --lockCount;
    if (lockCount <= 0)
        if (engine::GameObject* lock = lockUI()) lock->SetActive(false);
}

}  // namespace game
