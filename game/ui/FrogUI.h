#pragma once
// The name tag over a frog: its country flag and name on the game scene's overlay canvas,
// following the frog's crown anchor every frame. The boss's name is larger; the player's
// own name has its own colour. A frog off screen shows no tag, except the player's frog,
// whose tag becomes an arrow at the screen edge pointing to it. Tags of frogs that stand
// close are stacked (TagStack) so every name stays readable.
//
// Tags are placed for every frame that is drawn: the screen asks for it just before it
// draws (FloatingLabels::Place), so headless runs, which draw nothing, pay nothing.
//
// Scene objects are found by path below the tag ("fullPath": "Full").
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/characters/IFrogNameTag.h"
#include "game/foundation/Item.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GameScene;
class MainCharactor;

class FrogUI : public Item, public IFrogNameTag {
  public:
    // ---- template data
    std::string fullPath = "Full";
    std::string hiddenPath = "Hidden";
    std::string flagPath = "Full/Flag";
    std::string txtNamePath = "Full/Name";
    std::string arrowPath = "Arrow";  // the player's pointer while its frog is off screen
    std::string arrowNubPath = "Arrow/Badge/Nub";  // the pointer's tip, turned to the frog
    std::string arrowIconPath = "Arrow/Badge/Icon";
    engine::Vec3 offset{0.0f, 0.7f, 0.0f};  // world units above the anchor
    engine::Color enemyColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color playerColor{1.0f, 0.86f, 0.3f, 1.0f};
    engine::Color bossColor{1.0f, 0.45f, 0.38f, 1.0f};
    float bossNameScale = 1.5f;
    int nameMaxChars = 14;  // longer names end in an ellipsis
    float flagGap = 8.0f;   // canvas units between the flag and the name
    float stackGap = 2.0f;  // screen pixels between stacked tags

    template <class F>
    static void DescribeFields(F& f) {
        Item::DescribeFields(f);
        f.Field("fullPath", &FrogUI::fullPath);
        f.Field("hiddenPath", &FrogUI::hiddenPath);
        f.Field("flagPath", &FrogUI::flagPath);
        f.Field("txtNamePath", &FrogUI::txtNamePath);
        f.Field("arrowPath", &FrogUI::arrowPath);
        f.Field("arrowNubPath", &FrogUI::arrowNubPath);
        f.Field("arrowIconPath", &FrogUI::arrowIconPath);
        f.Field("offset", &FrogUI::offset);
        f.Field("enemyColor", &FrogUI::enemyColor);
        f.Field("playerColor", &FrogUI::playerColor);
        f.Field("bossColor", &FrogUI::bossColor);
        f.Field("bossNameScale", &FrogUI::bossNameScale, {0.1, 10});
        f.Field("nameMaxChars", &FrogUI::nameMaxChars, {4, 64});
        f.Field("flagGap", &FrogUI::flagGap, {0, 200});
        f.Field("stackGap", &FrogUI::stackGap, {0, 200});
    }

    MainCharactor* charactor() const;
    engine::GameObject* full() const;
    engine::GameObject* hidden() const;
    engine::GameObject* arrow() const;
    engine::Image* flag() const;
    engine::Text* txtName() const;
    engine::RectTransform* frogRect() const;
    // Whether the frog's anchor was on screen at the last placement.
    bool onScreen() const { return onScreen_; }

    void SetData(MainCharactor* charactor) override;
    void ShowFull(bool isFull);

    // Places every bound tag, then stacks those on screen.
    static void PlaceAll();

    void OnSpawn() override;
    void OnDespawn() override;
    void OnDestroy() override;

  private:
    engine::GameObject* Child(const std::string& path) const;
    // A child looked up once and kept (tags are placed every drawn frame).
    engine::GameObject* Kept(engine::Weak<engine::GameObject>& kept, const std::string& path) const;
    // Follows the anchor; false when there is nothing to follow or no camera to see it.
    bool Place();
    engine::GameObject* Anchor();
    void PointArrow();
    void Unlist();

    engine::Weak<MainCharactor> charactor_;
    engine::Weak<GameScene> gameScene_;
    engine::Weak<engine::GameObject> target_;  // the crown anchor's object
    bool onScreen_ = false;
    mutable engine::Weak<engine::GameObject> full_, hidden_, arrow_;

    static inline std::vector<FrogUI*> shown_;  // bound tags, in the order they were bound
};

}  // namespace game
