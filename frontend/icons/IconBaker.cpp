/*
 * Turns an item id into a square picture by posing its model, fitting a camera to the posed bounds
 * and drawing it offscreen. IconFrame builds the one-item frame, BakePixels draws it twice and
 * works out the transparency, and Bake uploads the result. Install connects this to the UI as a
 * chain of texture sources, in which maps, painted sprites and picture files are tried before item
 * icons. The baker keeps references to the art catalogue and the scene renderer, so both must
 * outlive the texture source that Install hands over.
 */
#include "frontend/icons/IconBaker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "frontend/binding/UiBinding.h"
#include "frontend/icons/MapIconBaker.h"
#include "frontend/icons/SpritePictures.h"
#include "frontend/models/FrogBuilder.h"
#include "frontend/models/FrogPose.h"
#include "frontend/models/ItemBuilders.h"
#include "frontend/render/FramebufferKeeper.h"
#include "frontend/render/RenderTarget.h"
#include "frontend/ui/UiRenderer.h"
#include "game/match/ItemID.h"
#include "game/match/ItemType.h"
#include "game/ui/DataFlag.h"

namespace frontend {
namespace {

using engine::Mat4;
using engine::Vec3;

// Box around transformed vertices. It starts inside out, with min at the largest float and max at
// the lowest, so the first vertex sets both corners.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};
    void Add(const Mesh& mesh, const Mat4& m) {
        for (const MeshVertex& v : mesh.Vertices()) {
            const Vec3 p = Vec3(m * engine::Vec4(v.position, 1.0f));
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
    }
    // With no vertex added, min.x is still above max.x, so an empty mesh reads as invalid. Testing
    // x is enough because Add updates the three axes together.
    bool Valid() const { return min.x <= max.x; }
};

constexpr float kFovDegrees = 24.0f;

}  // namespace

// Sizes below 16, zero and negative ones included, are raised to 16.
IconBaker::IconBaker(const ArtCatalog& art, SceneRenderer& scene, int size)
    : art_(art), scene_(scene), size_(std::max(16, size)) {}

// Writes `frame` only once the item is known and has vertices; on false the caller's frame is
// unchanged.
bool IconBaker::IconFrame(const std::string& itemId, FrameDescription& frame) const {
    const auto id = game::ItemIDFromName(itemId);
    if (!id) return false;
    DrawItem item;
    item.look = itemId;
    item.castShadow = false;
    item.pose = PoseName::Idle;
    Bounds bounds;
    if (game::ItemType::IsFrog(*id)) {
        item.kind = ModelKind::Frog;
        // Turned a little towards the viewer's left, as a portrait.
        item.transform.rotation = glm::angleAxis(glm::radians(-20.0f), Vec3(0, 1, 0));
        // The meshes are built here just to measure them. The frame carries only the item's name,
        // kind, pose and transform.
        const FrogMeshes frog = BuildFrog(art_.Frog(itemId));
        const FrogPose pose = SampleFrogPose(frog, PoseName::Idle, 0.0f, 0);
        // Head and legs hang off the body, so their matrices are multiplied onto this one. The
        // bounds then cover the idle pose at time 0, not the unposed meshes.
        const Mat4 body = item.transform.Matrix() * pose.root * pose.body;
        bounds.Add(frog.body, body);
        bounds.Add(frog.head, body * pose.head);
        for (size_t k = 0; k < 4; ++k) bounds.Add(frog.legs[k], body * pose.legs[k]);
    } else if (game::ItemType::IsWeapon(*id)) {
        item.kind = ModelKind::Weapon;
        // Laid across the picture, tip to the upper right, the blade's face to the viewer.
        item.transform.rotation = glm::angleAxis(glm::radians(-40.0f), Vec3(0, 0, 1)) *
                                  glm::angleAxis(glm::radians(15.0f), Vec3(0, 1, 0));
        bounds.Add(BuildWeapon(art_.Weapon(itemId)), item.transform.Matrix());
    } else if (game::ItemType::IsFood(*id)) {
        item.kind = ModelKind::Food;
        item.transform.rotation = glm::angleAxis(glm::radians(-25.0f), Vec3(0, 1, 0));
        bounds.Add(BuildFood(art_.Food(itemId)), item.transform.Matrix());
    } else {
        return false;
    }
    if (!bounds.Valid()) return false;
    frame = FrameDescription{};
    frame.items.push_back(item);
    // A camera a little above and to the right, far enough for the bounding sphere.
    const Vec3 centre = (bounds.min + bounds.max) * 0.5f;
    // Half the box's diagonal, so the sphere holds the model from whichever side it is seen. The
    // floor keeps the distance above zero for a tiny model.
    const float radius = std::max(0.05f, glm::length(bounds.max - bounds.min) * 0.5f);
    // A sphere touches the edges of the view cone at radius / sin(half the angle). With 24 degrees
    // that is radius / sin(12) = 4.81 radii, and the 2% margin makes it about 4.91.
    const float distance = radius / std::sin(glm::radians(kFovDegrees) * 0.5f) * 1.02f;
    frame.camera.fovYDegrees = kFovDegrees;
    // Near and far lie two radii either side of the centre, which encloses the whole sphere with
    // room to spare.
    frame.camera.nearPlane = std::max(0.01f, distance - radius * 2.0f);
    frame.camera.farPlane = distance + radius * 2.0f;
    frame.camera.position = centre + glm::normalize(Vec3(0.25f, 0.45f, 1.0f)) * distance;
    frame.camera.LookAt(centre);
    frame.groundHeight = bounds.min.y - 10.0f;  // no ground for blob shadows
    return true;
}

bool IconBaker::BakePixels(const std::string& itemId, std::vector<uint8_t>& rgba) {
    FrameDescription frame;
    if (!IconFrame(itemId, frame)) return false;
    bool ok = false;
    std::vector<uint8_t> onBlack, onWhite;
    {
        // Declared before the target, so it is destroyed after it: the earlier framebuffer is put
        // back once the target is gone.
        FramebufferKeeper keep;
        RenderTarget target;
        ok = target.Create(size_, size_, 4);
        if (ok) {
            // The scene pass paints its clear colour opaque: render on black and on white and
            // recover the cover from the difference.
            target.Bind();
            frame.clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
            scene_.Render(frame, size_, size_);
            onBlack = target.ReadPixels();
            target.Bind();
            frame.clearColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
            scene_.Render(frame, size_, size_);
            onWhite = target.ReadPixels();
            // The loop below reads both pictures with the same index, so they must be equally
            // long.
            ok = !onBlack.empty() && onBlack.size() == onWhite.size();
        }
    }
    if (!ok) {
        engine::Log::Warning("IconBaker: no offscreen target for the icon of " + itemId);
        return false;
    }
    rgba.assign(onBlack.size(), 0);
    for (size_t i = 0; i + 3 < onBlack.size(); i += 4) {
        int spread = 0;
        for (int c = 0; c < 3; ++c) spread += onWhite[i + c] - onBlack[i + c];
        // Black shows cover * colour, and white adds (1 - cover) * 255 to each channel, so the
        // mean difference is the uncovered part. Black (100, 50, 0) and white (200, 150, 100) give
        // spread 300 and alpha 255 - 100 = 155. Equal pixels give 255, pure background gives 0.
        const int alpha = std::clamp(255 - spread / 3, 0, 255);
        rgba[i + 3] = static_cast<uint8_t>(alpha);
        // The black picture holds colours already multiplied by cover, so divide it out: red 100
        // at alpha 155 becomes 100 * 255 / 155 = 164. The cap at 255 stops rounding from wrapping
        // the byte.
        for (int c = 0; c < 3; ++c)
            rgba[i + c] =
                alpha > 0
                    ? static_cast<uint8_t>(std::min(255, onBlack[i + c] * 255 / std::max(alpha, 1)))
                    : 0;
    }
    return true;
}

bool IconBaker::Bake(const std::string& itemId, Texture& out) {
    std::vector<uint8_t> rgba;
    if (!BakePixels(itemId, rgba)) return false;
    return out.Upload(size_, size_, 4, rgba);
}

void IconBaker::Install(UiRenderer& ui, const ArtCatalog& art, SceneRenderer& scene) {
    // The lambda shares ownership of both bakers, so they live as long as the texture source does.
    auto baker = std::make_shared<IconBaker>(art, scene);
    auto maps = std::make_shared<MapIconBaker>(scene);
    ui.SetTextureSource([baker, maps](const std::string& name, Texture& out) {
        // Flags are picture files; LoadFile logs one that is missing or damaged.
        if (UiBinding::IsPictureFile(name)) return out.LoadFile(name);
        if (MapIconBaker::IsMapIcon(name)) return maps->Bake(name, out);
        if (SpritePictures::Has(name)) return SpritePictures::Bake(name, out);
        const std::string_view prefix = engine::Image::kIconPrefix;
        // A name without the icon prefix is not an item's, so it is declined without a warning.
        if (name.rfind(prefix, 0) != 0) return false;
        const std::string id = name.substr(prefix.size());
        if (!baker->Bake(id, out)) {
            engine::Log::Warning("IconBaker: no frog, weapon or food is called '" + id + "'");
            return false;
        }
        return true;
    });
}

}  // namespace frontend
