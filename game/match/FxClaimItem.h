#pragma once
// The feedback overlay: points rising over a frog, the kill-combo banner, the boss
// warning, the call to fight, and icons flying across the screen (medals to their
// counter). Floating texts and icons are pooled FxPoint and ItemMove objects.
//
// Scene objects are found by path below the overlay's object ("rectTfPath": "Area").
// While icons fly, a full-screen blocker takes input; overlapping flights share it and it
// goes away when the last one ends. The flying icons and the blocker sit on a canvas of
// their own above the popups (the medals fly over the end-of-match popup), while the
// points, banners and calls stay with the match, under any popup.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/foundation/Singleton.h"
#include "game/match/ItemID.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class FxPoint;

class FxClaimItem : public Singleton<FxClaimItem> {
  public:
    // ---- template data
    std::string lockUIPath;
    std::string flightsPath;  // parent of the flying icons; the overlay itself when empty
    std::string rectTfPath;
    std::string itemMovePrefab;  // template of the flying icon (an ItemMove)
    std::string fxPointPrefab;   // template of the floating text (an FxPoint)
    std::string rectComboPath;
    std::string imgComboPath;
    std::string txtComboPath;
    std::vector<std::string> comboSprites;        // banner image by combo level
    engine::Vec3 pointOffset{0.0f, 1.75f, 0.0f};  // above a frog, world units
    float pointDuration = 0.5f;                   // seconds
    std::vector<std::string> strCombos{"Kill", "Double Kill", "Triple Kill", "Quadra Kill",
                                       "Penta Kill"};

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("lockUIPath", &FxClaimItem::lockUIPath);
        f.Field("flightsPath", &FxClaimItem::flightsPath);
        f.Field("rectTfPath", &FxClaimItem::rectTfPath);
        f.Field("itemMovePrefab", &FxClaimItem::itemMovePrefab);
        f.Field("fxPointPrefab", &FxClaimItem::fxPointPrefab);
        f.Field("rectComboPath", &FxClaimItem::rectComboPath);
        f.Field("imgComboPath", &FxClaimItem::imgComboPath);
        f.Field("txtComboPath", &FxClaimItem::txtComboPath);
        f.Field("comboSprites", &FxClaimItem::comboSprites);
        f.Field("pointOffset", &FxClaimItem::pointOffset);
        f.Field("pointDuration", &FxClaimItem::pointDuration, {0, 60});
        f.Field("strCombos", &FxClaimItem::strCombos);
    }

    int lockCount = 0;  // flying-icon routines running

    engine::Canvas* canvas() const;
    engine::GameObject* lockUI() const;
    engine::Transform& flights() const;
    engine::RectTransform* rectTf() const;
    engine::RectTransform* rectCombo() const;
    engine::Image* imgCombo() const;
    engine::Text* txtCombo() const;

    // Offers ShowPoint and Combo to the frogs (through their match links).
    void Awake() override;
    void OnDestroy() override;

    void OnSetupCamera(engine::Camera* camera);

    // `point` over `obj` (nothing for 0).
    void ShowPoint(int point, const engine::GameObject* obj, const std::string& lable,
                   ItemID itemID);
    void Combo(int combo);
    void BossComming();
    void Ready(const std::string& text, const engine::Color& color);
    // `count` icons from `from` to `to`, 0.2 s apart, in real time. The icons are laid out
    // on the overlay, so x and y are screen pixels (origin bottom-left), as a
    // RectTransform's ScreenRect gives them.
    void ItemMove(ItemID item, int count, const engine::Vec3& from, const engine::Vec3& to,
                  float delay, std::function<void()> eachComplete = {},
                  std::function<void()> allComplete = {});

    static constexpr float kComboSeconds = 1.0f;
    static constexpr float kFlySeconds = 1.0f;
    static constexpr float kFlyInterval = 0.2f;

  private:
    engine::GameObject* Child(const std::string& path) const;
    FxPoint* EmitText(float localScale);
    engine::Routine IE_ItemMove(int count, engine::Vec3 from, engine::Vec3 to, float delay,
                                std::function<void()> eachComplete,
                                std::function<void()> allComplete);
    void Unlock();

    engine::TweenHandle comboColorTween;
    engine::TweenHandle comboScaleTween;
};

}  // namespace game
