#include "frontend/binding/PreviewBinding.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "frontend/binding/PreviewFraming.h"
#include "frontend/models/ArtCatalog.h"
#include "game/characters/CharactorSkin.h"
#include "game/match/WeaponItem.h"
#include "game/ui/FrogPreview.h"

namespace frontend {
namespace {

using engine::Vec3;

std::string NameOf(game::ItemID id) {
    const auto name = game::ItemIDName(id);
    return name ? std::string(*name) : std::string();
}

// Framing of a frog at scale 1 with a weapon in its hand: a little above, turned a
// quarter towards the viewer's left, as on a pedestal.
constexpr float kFovDegrees = 30.0f;
const Vec3 kLookAt(0.0f, 0.62f, 0.0f);
const Vec3 kEye(0.55f, 1.35f, 3.1f);
constexpr float kYawDegrees = -20.0f;

}  // namespace

bool PreviewBinding::SceneOf(const game::FrogPreview& preview, int width, int height,
                             PreviewScene& out) {
    const game::CharactorSkin* skin = preview.wornSkin();
    if (skin == nullptr) return false;
    out = PreviewScene{};
    out.texture = kTexturePrefix + std::to_string(preview.objectId());
    out.width = std::max(width, 1);
    out.height = std::max(height, 1);
    out.camera.fovYDegrees = kFovDegrees;
    out.camera.nearPlane = 0.1f;
    out.camera.farPlane = 20.0f;
    out.camera.position = kEye;
    out.camera.LookAt(kLookAt);

    DrawItem frog;
    frog.kind = ModelKind::Frog;
    frog.look = NameOf(skin->id);
    frog.castShadow = false;
    frog.transform.rotation = glm::angleAxis(glm::radians(kYawDegrees), Vec3(0, 1, 0));
    // The pose numbers are the clip names' numbers.
    frog.pose = static_cast<PoseName>(static_cast<int>(preview.clip));
    // The pose steps at its own rate, so the picture is kept between its steps.
    if (const engine::Animator* animator = preview.animator.Get()) {
        const float rate =
            preview.clip == game::AnimationClipName::Idle ? kIdlePoseRate : kPoseRate;
        frog.poseTime = std::floor(animator->controller().stateTime() * rate) / rate;
    }
    out.items.push_back(frog);

    if (const game::WeaponItem* weapon = preview.wornWeapon()) {
        DrawItem w;
        w.kind = ModelKind::Weapon;
        w.look = NameOf(weapon->id);
        w.castShadow = false;
        w.parent = 0;
        w.attach = AttachPoint::Hand;
        w.transform.rotation = weapon->transform().localRotation();
        out.items.push_back(w);
    }
    // Moved back along its line until the frog and its weapon fit, whatever the clip does.
    static const ArtCatalog art;
    static PreviewFraming framing(art);
    framing.Fit(out);
    return true;
}

void PreviewBinding::Add(const game::FrogPreview& preview, const UiItem& base, UiCanvas& out) {
    PreviewScene scene;
    const int w = static_cast<int>(base.size.x + 0.5f);
    const int h = static_cast<int>(base.size.y + 0.5f);
    if (w <= 0 || h <= 0 || !SceneOf(preview, w, h, scene)) return;
    UiItem image = base;
    image.kind = UiKind::Image;
    image.image = scene.texture;
    image.color = engine::Color(1.0f);
    out.items.push_back(image);
    scenes_.push_back(std::move(scene));
}

void PreviewBinding::MoveInto(FrameDescription& frame) {
    frame.previews = std::move(scenes_);
    scenes_.clear();
}

}  // namespace frontend
