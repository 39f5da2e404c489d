#pragma once
// Icons of the maps, rendered from their geometry: a map template's `icon` ("Maps/<name>")
// shows that map seen from above, its islands and obstacles in the open water, drawn once,
// offscreen, and kept as a texture. Needs the scene's registry to know which map an icon
// names.
#include <string>

namespace frontend {

class SceneRenderer;
class Texture;

class MapIconBaker {
  public:
    static constexpr const char* kPrefix = "Maps/";
    static bool IsMapIcon(const std::string& sprite);

    MapIconBaker(SceneRenderer& scene, int size = 256) : scene_(scene), size_(size) {}
    // False (logged) for an icon no registered map carries or a map without geometry.
    // Needs a current GL context; leaves the bound framebuffer and viewport as they were.
    bool Bake(const std::string& icon, Texture& out);

  private:
    SceneRenderer& scene_;
    int size_;
};

}  // namespace frontend
