/*
 * Chooses how far back a preview's camera must stand so that the frog and its held weapon stay in
 * the picture through the sampled part of the clip. Fit looks up a stored placement by key; on a
 * miss PointsOf builds the meshes, poses them and collects their vertices, and Fit measures those
 * along the camera's axes. The key holds neither rotation nor field of view, so one instance
 * serves one camera direction and lens.
 */
#include "frontend/binding/PreviewFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frontend/models/ArtCatalog.h"
#include "frontend/models/FrogBuilder.h"
#include "frontend/models/FrogPose.h"
#include "frontend/models/ItemBuilders.h"

namespace frontend {
namespace {

using engine::Mat4;
using engine::Vec3;

// The clip's moments measured, seconds from its start.
constexpr int kSamples = 16;
// The samples run from 0 to 15 * 0.15 = 2.25 seconds; a later moment of a clip is not measured.
constexpr float kSampleStep = 0.15f;
// Room left around the models, as a share of the fitted distance.
constexpr float kMargin = 1.1f;

// Parent 0 is the frog's index in items. The result points into scene.items, so it must not
// outlive a change to that vector.
const DrawItem* HeldWeapon(const PreviewScene& scene) {
    for (const DrawItem& item : scene.items)
        if (item.kind == ModelKind::Weapon && item.parent == 0 && item.attach == AttachPoint::Hand)
            return &item;
    return nullptr;
}

void AddPoints(const Mesh& mesh, const Mat4& m, std::vector<Vec3>& out) {
    for (const MeshVertex& v : mesh.Vertices())
        out.emplace_back(m * engine::Vec4(v.position, 1.0f));
}

}  // namespace

std::vector<Vec3> PreviewFraming::PointsOf(const PreviewScene& scene) const {
    std::vector<Vec3> points;
    if (scene.items.empty() || scene.items[0].kind != ModelKind::Frog) return points;
    const DrawItem& frog = scene.items[0];
    const DrawItem* weapon = HeldWeapon(scene);
    const FrogMeshes meshes = BuildFrog(art_.Frog(frog.look));
    const Mesh blade = weapon ? BuildWeapon(art_.Weapon(weapon->look)) : Mesh();
    const Mat4 place = frog.transform.Matrix();
    const Mat4 held = weapon ? weapon->transform.Matrix() : Mat4(1.0f);
    for (int i = 0; i < kSamples; ++i) {
        const FrogPose pose =
            SampleFrogPose(meshes, frog.pose, static_cast<float>(i) * kSampleStep, frog.seed);
        // Head and legs are placed relative to the body, while the weapon below skips root and
        // body, so pose.weapon has to be given in the frog's own space.
        const Mat4 body = place * pose.root * pose.body;
        AddPoints(meshes.body, body, points);
        AddPoints(meshes.head, body * pose.head, points);
        for (size_t k = 0; k < meshes.legs.size(); ++k)
            AddPoints(meshes.legs[k], body * pose.legs[k], points);
        if (weapon) AddPoints(blade, place * pose.weapon * held, points);
    }
    return points;
}

void PreviewFraming::Fit(PreviewScene& scene) {
    if (scene.items.empty() || scene.items[0].kind != ModelKind::Frog || scene.width <= 0 ||
        scene.height <= 0)
        return;
    Camera& camera = scene.camera;
    const float aspect = static_cast<float>(scene.width) / static_cast<float>(scene.height);
    const DrawItem* weapon = HeldWeapon(scene);
    // The aspect is rounded to hundredths: 300 x 200 and 600 x 400 both give 150 and share one
    // fit.
    const std::string key = scene.items[0].look + "|" + (weapon ? weapon->look : "") + "|" +
                            std::to_string(static_cast<int>(scene.items[0].pose)) + "|" +
                            std::to_string(std::lround(aspect * 100.0f));
    auto it = fits_.find(key);
    if (it == fits_.end()) {
        const std::vector<Vec3> points = PointsOf(scene);
        if (points.empty()) return;
        const Vec3 forward = camera.rotation * Vec3(0, 0, 1);
        const Vec3 right = camera.rotation * Vec3(1, 0, 0);
        const Vec3 up = camera.rotation * Vec3(0, 1, 0);
        // The middle of the models as seen along the camera's line.
        Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (const Vec3& p : points) {
            const Vec3 seen(glm::dot(p, right), glm::dot(p, up), glm::dot(p, forward));
            lo = glm::min(lo, seen);
            hi = glm::max(hi, seen);
        }
        const Vec3 mid = (lo + hi) * 0.5f;
        Placement fit;
        fit.target = right * mid.x + up * mid.y + forward * mid.z;
        const float tanY = std::tan(glm::radians(camera.fovYDegrees) * 0.5f);
        const float tanX = tanY * aspect;
        for (const Vec3& p : points) {
            const Vec3 d = p - fit.target;
            const float ahead = glm::dot(d, forward);  // nearer the camera when negative
            // A point is in view when its sideways offset is at most (distance + ahead) * tanX,
            // hence this form. An offset of 0.5 with tanX 0.25 and ahead -0.2 needs 0.5 / 0.25 +
            // 0.2 = 2.2.
            fit.distance = std::max({fit.distance, std::abs(glm::dot(d, right)) / tanX - ahead,
                                     std::abs(glm::dot(d, up)) / tanY - ahead});
        }
        fit.distance *= kMargin;
        it = fits_.emplace(key, fit).first;
    }
    const Placement& fit = it->second;
    camera.position = fit.target - camera.rotation * Vec3(0, 0, 1) * fit.distance;
    // Both planes scale with the distance: 3 gives 1.2 and 7.5. The floor keeps the near plane
    // above zero.
    camera.nearPlane = std::max(0.05f, fit.distance * 0.4f);
    camera.farPlane = fit.distance * 2.5f;
}

}  // namespace frontend
