#pragma once
// Icons of frogs, weapons and foods, rendered from their 3D models: each item is drawn
// once, offscreen, in a three-quarter view that fits it to the picture, on a clear
// background, and kept as a texture. The UI asks for them by name: an Image whose sprite
// is "Icon/<item id>" (engine::Image::IconSprite) shows the icon of that item.
#include <memory>
#include <string>

#include "frontend/models/ArtCatalog.h"
#include "frontend/render/SceneRenderer.h"
#include "frontend/scene/FrameDescription.h"
#include "frontend/ui/Texture.h"

namespace frontend {

class UiRenderer;

class IconBaker {
  public:
    IconBaker(const ArtCatalog& art, SceneRenderer& scene, int size = 256);

    // Renders the item's icon (item id name: "Frog_Blue", "Iron_Sword", "Cherry") into
    // `out`; false for a name that is no frog, weapon or food. Needs a current GL context;
    // leaves the bound framebuffer as it was.
    bool Bake(const std::string& itemId, Texture& out);
    // The same as RGBA rows, top first (size x size), with the alpha of the model's cover.
    bool BakePixels(const std::string& itemId, std::vector<uint8_t>& rgba);
    int Size() const { return size_; }

    // The frame an icon is drawn from: the item posed and the camera fitted to it.
    // Exposed for tests; false for an unknown item.
    bool IconFrame(const std::string& itemId, FrameDescription& frame) const;

    // Makes `ui` bake "Icon/<item id>" textures on their first use.
    static void Install(UiRenderer& ui, const ArtCatalog& art, SceneRenderer& scene);

  private:
    const ArtCatalog& art_;
    SceneRenderer& scene_;
    int size_;
};

}  // namespace frontend
