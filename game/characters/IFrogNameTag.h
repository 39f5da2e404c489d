#pragma once
// The name tag that floats over a frog. The tag's component implements this; the frog's
// info module emits the tag and binds it to the frog's root.
namespace game {

class MainCharactor;

class IFrogNameTag {
  public:
    virtual ~IFrogNameTag() = default;
    virtual void SetData(MainCharactor* root) = 0;
};

}  // namespace game
