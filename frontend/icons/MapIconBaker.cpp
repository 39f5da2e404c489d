/*
 * Draws a whole map from above into a square, opaque texture. Bake finds the map that carries the
 * icon, turns its geometry into scene items, fits a camera to the outline of the ground and
 * renders offscreen. The map list and the geometry come from shared registries, which must be
 * filled before an icon is baked.
 */
#include "frontend/icons/MapIconBaker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "frontend/binding/MapItems.h"
#include "frontend/render/FramebufferKeeper.h"
#include "frontend/render/RenderTarget.h"
#include "frontend/render/SceneRenderer.h"
#include "frontend/ui/Texture.h"
#include "game/match/MapGeometry.h"
#include "game/match/MapManager.h"
#include "game/match/MapNavMesh_SO.h"
#include "game/match/MapPrefab.h"

namespace frontend {
namespace {

constexpr float kFovDegrees = 30.0f;

}  // namespace

bool MapIconBaker::IsMapIcon(const std::string& sprite) {
    // The bare prefix with no name after it is not a map icon.
    return sprite.rfind(kPrefix, 0) == 0 && sprite.size() > std::string_view(kPrefix).size();
}

bool MapIconBaker::Bake(const std::string& icon, Texture& out) {
    const game::MapGeometry* geometry = nullptr;
    for (const game::MapPrefab* map : game::MapManager::mapPrefabs())
        if (map != nullptr && map->icon == icon) {
            // The first map with this icon decides. If it has no geometry the pointer stays null,
            // so that case and an unknown icon share the warning below.
            geometry = game::MapNavMesh_SO::Instance().Geometry(map->index);
            break;
        }
    if (geometry == nullptr) {
        engine::Log::Warning("MapIconBaker: no map with geometry has the icon '" + icon + "'");
        return false;
    }
    FrameDescription frame;
    frame.items = BuildMapItems(*geometry);
    // Only ground shapes count towards the fit; the bounds start inside out, so the first point
    // sets both corners.
    engine::Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const game::MapShape& s : geometry->ground)
        for (const engine::Vec2& p : ShapeOutline(s)) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    // Without ground points the bounds are still inside out; collapse them to the origin, and the
    // radius below becomes 1.
    if (lo.x > hi.x) lo = hi = engine::Vec2(0.0f);
    const engine::Vec3 centre((lo.x + hi.x) * 0.5f, 0.0f, (lo.y + hi.y) * 0.5f);
    const float radius = std::max(1.0f, glm::length(hi - lo) * 0.5f);
    // Ground of 40 by 30 has a diagonal of 50, so radius 25 and distance 25 / sin(15) = about
    // 96.6.
    const float distance = radius / std::sin(glm::radians(kFovDegrees) * 0.5f);
    frame.camera.fovYDegrees = kFovDegrees;
    frame.camera.nearPlane = std::max(0.1f, distance - radius * 3.0f);
    frame.camera.farPlane = distance + radius * 3.0f;
    // Steeply from above and a little from the south, as the match camera looks.
    frame.camera.position = centre + glm::normalize(engine::Vec3(0.0f, 1.0f, 0.45f)) * distance;
    frame.camera.LookAt(centre);
    frame.groundHeight = -1000.0f;

    bool ok = false;
    std::vector<uint8_t> rgba;
    {
        FramebufferKeeper keep;
        RenderTarget target;
        ok = target.Create(size_, size_, 4);
        if (ok) {
            target.Bind();
            scene_.Render(frame, size_, size_);
            rgba = target.ReadPixels();
            // Every pixel is made opaque, open water included, so one render is enough here.
            for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
            ok = !rgba.empty();
        }
    }
    if (!ok) {
        engine::Log::Warning("MapIconBaker: no offscreen target for the icon " + icon);
        return false;
    }
    return out.Upload(size_, size_, 4, rgba);
}

}  // namespace frontend
