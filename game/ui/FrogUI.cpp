/*
 * Keeps a flag and name tag on each bound frog and an arrow for the player's own. SetData binds a
 * tag, lays out its contents and adds it to the static shown_ list; PlaceAll walks that list, has
 * Place move each tag to its frog's screen position, then pulls tags in from the screen sides and
 * stacks them. A tag leaves the list when it despawns or is destroyed. Frog, scene and anchor are
 * held weakly and looked at anew on each placement, so a tag whose frog is gone hides.
 */
#include "game/ui/FrogUI.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharactorAnimation.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorSkin.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/PellikUtil.h"
#include "game/ui/FlagManager.h"
#include "game/ui/GameScene.h"
#include "game/ui/LabelText.h"
#include "game/ui/TagStack.h"
#include "game/ui/UiLookup.h"

namespace game {

PB_COMPONENT(FrogUI);

namespace {

engine::RectTransform* RectOf(engine::GameObject* o) {
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

engine::GameObject* FrogUI::Child(const std::string& path) const {
    return path.empty() ? nullptr : UiLookup::Find(*gameObject(), path);
}

MainCharactor* FrogUI::charactor() const {
    return charactor_.Get();
}

// Returns the kept object while it lives. Once it is destroyed the weak handle reads null and the
// path is searched again; a child that was not found is not remembered either, so it is searched
// for on each call.
engine::GameObject* FrogUI::Kept(engine::Weak<engine::GameObject>& kept,
                                 const std::string& path) const {
    if (engine::GameObject* o = kept.Get()) return o;
    engine::GameObject* found = Child(path);
    kept = found;
    return found;
}

engine::GameObject* FrogUI::full() const {
    return Kept(full_, fullPath);
}
engine::GameObject* FrogUI::hidden() const {
    return Kept(hidden_, hiddenPath);
}
engine::GameObject* FrogUI::arrow() const {
    return Kept(arrow_, arrowPath);
}

engine::Image* FrogUI::flag() const {
    engine::GameObject* o = Child(flagPath);
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

engine::Text* FrogUI::txtName() const {
    engine::GameObject* o = Child(txtNamePath);
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

engine::RectTransform* FrogUI::frogRect() const {
    return GetComponent<engine::RectTransform>();
}

// A null frog only clears the binding: a tag that is already listed is hidden by its next Place,
// because Anchor then finds nothing to follow.
void FrogUI::SetData(MainCharactor* charactor) {
    charactor_ = charactor;
    gameScene_ = dynamic_cast<GameScene*>(BaseScene::Instance());
    target_.Reset();
    if (charactor == nullptr) return;
    if (GameScene* scene = gameScene_.Get())
        if (engine::Canvas* canvas = scene->sceneOverlayCanvas.Get()) {
            transform().SetParent(&canvas->transform(), false);
            // Under the scene's own buttons and sticks, which share the canvas.
            transform().SetAsFirstSibling();
        }
    transform().setLocalScale(engine::Vec3(1.0f));
    Anchor();

    const PlayerInfo* info = charactor->playerInfo.get();
    const bool isPlayer = !charactor->isEnemy && !charactor->isBoss;

    engine::Image* flagImage = flag();
    std::string flagSprite;
    if (info != nullptr && !info->cc.empty())
        if (const FlagManager* flags = FlagManager::Instance())
            flagSprite = flags->GetCountryFlag(info->cc);
    // flagSprite stays empty without player info, a country code or a FlagManager; the flag is
    // then switched off and the name gets its room below.
    if (flagImage != nullptr) {
        flagImage->sprite = flagSprite;
        flagImage->gameObject()->SetActive(!flagSprite.empty());
    }

    engine::Text* name = txtName();
    if (name != nullptr) {
        std::string text = info != nullptr ? info->name : std::string();
        if (text.empty() && charactor->data != nullptr) text = charactor->data->playerName.Value();
        name->text = LabelText::Shorten(text, nameMaxChars);
        name->color = charactor->isBoss ? bossColor : (isPlayer ? playerColor : enemyColor);
        const float scale = charactor->isBoss ? bossNameScale : 1.0f;
        name->transform().setLocalScale(engine::Vec3(scale));

        // Flag and name side by side, the pair centred over the frog.
        const bool withFlag = flagImage != nullptr && !flagSprite.empty();
        engine::RectTransform* flagRect = withFlag ? RectOf(flagImage->gameObject()) : nullptr;
        const float flagWidth = flagRect ? flagRect->sizeDelta.x + flagGap : 0.0f;
        // Example: a flag 30 wide with gap 8 gives flagWidth 38, and a name estimated at 72 gives
        // nameWidth 80. For a boss at scale 1.5 the content is 38 + 80 * 1.5 = 158 wide, so the
        // pair is centred as it is seen; nameWidth itself is unscaled.
        const float nameWidth = LabelText::EstimateWidth(name->text, name->fontSize) + 8.0f;
        const float lineHeight = name->fontSize * 1.3f;
        if (engine::RectTransform* nameRect = RectOf(name->gameObject())) {
            nameRect->anchorMin = nameRect->anchorMax = engine::Vec2(0.0f, 0.5f);
            // With the pivot on its left edge a scaled label grows to the right and stays clear of
            // the flag.
            nameRect->pivot = engine::Vec2(0.0f, 0.5f);
            nameRect->anchoredPosition = engine::Vec2(flagWidth, 0.0f);
            nameRect->sizeDelta = engine::Vec2(nameWidth, lineHeight);
        }
        // The tag's own rectangle stays small, so it counts as on screen while the frog
        // does; the content may reach past it.
        if (engine::RectTransform* content = RectOf(full())) {
            const float height =
                std::max(lineHeight * scale, flagRect ? flagRect->sizeDelta.y : 0.0f);
            content->anchorMin = content->anchorMax = engine::Vec2(0.5f, 0.0f);
            content->pivot = engine::Vec2(0.5f, 0.0f);
            content->anchoredPosition = engine::Vec2(0.0f);
            content->sizeDelta = engine::Vec2(flagWidth + nameWidth * scale, height);
        }
    }

    if (engine::GameObject* pointer = arrow()) {
        pointer->SetActive(false);
        if (engine::GameObject* icon = Child(arrowIconPath))
            if (auto* image = icon->GetComponent<engine::Image>();
                image != nullptr && charactor->data != nullptr)
                if (const auto id = ItemIDName(charactor->data->frogID))
                    image->sprite = engine::Image::IconSprite(*id);
    }
    // SetData may run again on a listed tag; a second entry would make PlaceAll stack the tag
    // against itself.
    if (std::find(shown_.begin(), shown_.end(), this) == shown_.end()) shown_.push_back(this);
    Place();
}

void FrogUI::ShowFull(bool isFull) {
    if (engine::GameObject* o = full()) o->SetActive(isFull);
    if (engine::GameObject* o = hidden()) o->SetActive(false);
}

// Keeps the current target while it is active in the hierarchy, otherwise asks the frog's present
// skin for its crown. Null when the frog, its animation module or the skin is missing.
engine::GameObject* FrogUI::Anchor() {
    engine::GameObject* held = target_.Get();
    if (held != nullptr && held->activeInHierarchy()) return held;
    target_.Reset();
    // A respawned frog wears a new skin: follow its crown anchor.
    MainCharactor* frog = charactor_.Get();
    const auto* anim = frog ? frog->GetModule<CharactorAnimation>() : nullptr;
    if (anim != nullptr && anim->skin() != nullptr) target_ = anim->skin()->crownTf().gameObject();
    return target_.Get();
}

bool FrogUI::Place() {
    // Cleared first so that onScreen() reads false after the early return too.
    onScreen_ = false;
    GameScene* scene = gameScene_.Get();
    engine::Camera* camera = scene ? scene->GameCamera.Get() : nullptr;
    engine::Canvas* canvas = scene ? scene->sceneOverlayCanvas.Get() : nullptr;
    engine::RectTransform* rect = frogRect();
    engine::GameObject* anchor = Anchor();
    if (camera == nullptr || canvas == nullptr || rect == nullptr || anchor == nullptr) {
        ShowFull(false);
        if (engine::GameObject* pointer = arrow()) pointer->SetActive(false);
        return false;
    }
    PellikUtil::SetCanvasPos(anchor->transform(), offset, *camera, *canvas, *rect, onScreen_);
    ShowFull(onScreen_);

    const MainCharactor* frog = charactor_.Get();
    const bool isPlayer = frog != nullptr && !frog->isEnemy && !frog->isBoss;
    engine::GameObject* pointer = arrow();
    if (pointer == nullptr) return true;
    pointer->SetActive(isPlayer && !onScreen_);
    if (isPlayer && !onScreen_)
        if (engine::RectTransform* arrowRect = RectOf(pointer)) {
            // The arrow gets a flag of its own here, so onScreen_ keeps telling about the tag and
            // not about the arrow.
            bool arrowOnScreen = false;
            PellikUtil::SetCanvasPos(anchor->transform(), offset, *camera, *canvas, *arrowRect,
                                     arrowOnScreen);
            PointArrow();
        }
    return true;
}

void FrogUI::PointArrow() {
    engine::RectTransform* arrowRect = RectOf(arrow());
    engine::RectTransform* nub = RectOf(Child(arrowNubPath));
    if (arrowRect != nullptr && nub != nullptr) PellikUtil::PointTip(*arrowRect, *nub);
}

void FrogUI::PlaceAll() {
    std::vector<FrogUI*> placed;
    std::vector<TagStack::Box> boxes;
    std::vector<float> dx;  // moves in from a side of the screen
    const float screenWidth = static_cast<float>(engine::Screen::width());
    // The loop runs over shown_ itself, so nothing called from it may bind or unlist a tag: that
    // would invalidate the iteration.
    for (FrogUI* tag : shown_) {
        if (!tag->isActiveAndEnabled() || !tag->Place() || !tag->onScreen_) continue;
        engine::RectTransform* content = RectOf(tag->full());
        const engine::Rect r = (content ? content : tag->frogRect())->ScreenRect();
        const MainCharactor* frog = tag->charactor_.Get();
        // A frog near a side keeps its whole name on the screen.
        const float x = std::clamp(r.x, 0.0f, std::max(0.0f, screenWidth - r.width));
        boxes.push_back({engine::Vec2(x, r.y), engine::Vec2(r.width, r.height),
                         frog != nullptr && !frog->isEnemy && !frog->isBoss});
        // On a screen 800 wide, a tag 100 wide at x 750 is held to 700, so dx is -50; at x -30 it
        // moves to 0 and dx is 30.
        dx.push_back(x - r.x);
        placed.push_back(tag);
    }
    // Stack changes the boxes in place; the copy lets the loop below take each vertical move as
    // new minus old.
    const std::vector<TagStack::Box> before = boxes;
    // The size test also keeps front() off an empty list.
    if (boxes.size() >= 2) TagStack::Stack(boxes, placed.front()->stackGap);
    for (size_t i = 0; i < placed.size(); ++i) {
        const engine::Vec2 shift(dx[i], boxes[i].min.y - before[i].min.y);
        if (shift.x == 0.0f && shift.y == 0.0f) continue;
        engine::RectTransform* rect = placed[i]->frogRect();
        const engine::Rect r = rect->ScreenRect();
        // SetScreenPosition is given the pivot's screen point: a rectangle at x 100, 40 wide with
        // pivot 0.5, goes to 120 plus the shift.
        rect->SetScreenPosition(
            engine::Vec2(r.x + r.width * rect->pivot.x, r.y + r.height * rect->pivot.y) + shift);
    }
}

// Does nothing for a tag that is not listed, so a despawned tag can still be destroyed later.
void FrogUI::Unlist() {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), this), shown_.end());
}

void FrogUI::OnSpawn() {
    Item::OnSpawn();
    charactor_.Reset();
    target_.Reset();
    onScreen_ = false;
}

void FrogUI::OnDespawn() {
    Unlist();
    charactor_.Reset();
    target_.Reset();
    Item::OnDespawn();
}

// shown_ holds raw pointers, so a destroyed tag left in it would be read by the next PlaceAll.
void FrogUI::OnDestroy() {
    Unlist();
    Item::OnDestroy();
}

}  // namespace game
