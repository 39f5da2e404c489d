/*
 * Keeps a marker on the overlay canvas pointing at a world object that is out of view. SetData
 * binds the marker to its target and the current scene and enters it in the shared list; PlaceAll
 * walks that list, and Place shows or hides each pointer. The list holds raw pointers, so
 * OnDespawn and OnDestroy both take the marker out.
 */
#include "game/ui/ItemUI.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/PellikUtil.h"
#include "game/ui/GameScene.h"
#include "game/ui/UiLookup.h"

namespace game {

PB_COMPONENT(ItemUI);

// An empty path stands for a part the template does not have.
engine::GameObject* ItemUI::Child(const std::string& path) const {
    return path.empty() ? nullptr : UiLookup::Find(*gameObject(), path);
}

engine::GameObject* ItemUI::obj() const {
    return Child(objPath);
}
engine::GameObject* ItemUI::outline() const {
    return Child(outlinePath);
}

engine::Image* ItemUI::icon() const {
    engine::GameObject* o = Child(iconPath);
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

engine::RectTransform* ItemUI::rect() const {
    return GetComponent<engine::RectTransform>();
}

void ItemUI::SetData(ItemID id, engine::Transform& target) {
    // The item's picture is the icon drawn from its model.
    if (engine::Image* image = icon())
        if (const auto name = ItemIDName(id)) image->sprite = engine::Image::IconSprite(*name);
    target_ = target.gameObject();
    // Null when the current scene is of another kind; the marker then keeps its parent, and Place
    // leaves the pointer hidden.
    gameScene_ = dynamic_cast<GameScene*>(BaseScene::Instance());
    if (GameScene* scene = gameScene_.Get())
        if (engine::Canvas* canvas = scene->sceneOverlayCanvas.Get()) {
            transform().SetParent(&canvas->transform(), false);
            transform().SetAsFirstSibling();
        }
    transform().setLocalScale(engine::Vec3(1.0f));
    if (engine::GameObject* ring = outline()) {
        // A marker bound again would otherwise run two pulses on one ring, or start from a scale
        // left halfway.
        pulse_.Kill();
        ring->transform().setLocalScale(engine::Vec3(1.0f));
        pulse_ = engine::TweenLocalScale(ring->transform(), 1.2f, 0.5f)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetIgnoreTimeScale()
                     .SetLink(*ring);
    }
    // Hidden until the first Place has worked out a position, so it does not appear at an old one.
    if (engine::GameObject* pointer = obj()) pointer->SetActive(false);
    // Binding the same marker twice must not list it twice, or it would be placed twice in each
    // pass.
    if (std::find(shown_.begin(), shown_.end(), this) == shown_.end()) shown_.push_back(this);
}

void ItemUI::PlaceAll() {
    for (ItemUI* marker : shown_)
        if (marker->isActiveAndEnabled()) marker->Place();
}

void ItemUI::Place() {
    engine::GameObject* pointer = obj();
    const engine::GameObject* followed = target_.Get();
    GameScene* scene = gameScene_.Get();
    engine::Camera* camera = scene ? scene->GameCamera.Get() : nullptr;
    engine::Canvas* canvas = scene ? scene->sceneOverlayCanvas.Get() : nullptr;
    engine::RectTransform* own = rect();
    if (pointer == nullptr || followed == nullptr || camera == nullptr || canvas == nullptr ||
        own == nullptr) {
        // A target that has been destroyed also ends here, so the pointer disappears with it.
        if (pointer != nullptr) pointer->SetActive(false);
        return;
    }
    bool onScreen = false;
    PellikUtil::SetCanvasPos(followed->transform(), offset, *camera, *canvas, *own, onScreen);
    pointer->SetActive(!onScreen);
    if (onScreen) return;
    if (engine::GameObject* tip = Child(nubPath))
        if (auto* tipRect = tip->GetComponent<engine::RectTransform>())
            PellikUtil::PointTip(*own, *tipRect);
}

void ItemUI::OnDestroy() {
    std::erase(shown_, this);
    Item::OnDestroy();
}

void ItemUI::OnDespawn() {
    std::erase(shown_, this);
    pulse_.Kill();
    // Lets go of the target, so a marker taken up again follows nothing until SetData binds it.
    target_.Reset();
    Item::OnDespawn();
}

}  // namespace game
