#pragma once
// Draws a frame's 3D items: opaque meshes, the map (merged into one mesh), the shallow
// water and foam along its shores, then soft blob shadows, then see-through items and
// effects back to front. Meshes are built on first use from the art catalogue and
// kept, keyed by what they were built from.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/models/ArtCatalog.h"
#include "frontend/models/FrogBuilder.h"
#include "frontend/render/GpuMesh.h"
#include "frontend/render/ShaderProgram.h"
#include "frontend/scene/FrameDescription.h"

namespace frontend {

struct SceneStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshesBuilt = 0;  // this frame: non-zero only while new looks appear
};

class SceneRenderer {
  public:
    explicit SceneRenderer(const ArtCatalog& art);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current GL context; false (with a log line) when the shaders do not build.
    bool Init();
    // Draws into the bound framebuffer, clearing it first.
    void Render(const FrameDescription& frame, int width, int height);
    const SceneStats& Stats() const { return stats_; }

  private:
    struct FrogModel {
        FrogMeshes layout;  // meshes cleared after upload; pivots kept
        GpuMesh body;
        GpuMesh head;
        std::array<GpuMesh, 4> legs;
    };
    struct Pending {
        size_t index;
        float distance;
    };
    // The map's pieces in world space: faces of one colour, faces with fades, and the
    // water along the shores.
    struct MapModel {
        uint64_t key = 0;
        GpuMesh flat;
        GpuMesh blended;
        GpuMesh shore;
    };

    const FrogModel& Frog(const std::string& look);
    const GpuMesh& Static(const DrawItem& item);
    enum class Shading { Lit = 0, Unlit = 1, Water = 2 };
    void Draw(const GpuMesh& mesh, const engine::Mat4& model, const engine::Color& tint,
              Shading shading);
    void Draw(const GpuMesh& mesh, const engine::Mat4& model, const engine::Color& tint,
              bool unlit) {
        Draw(mesh, model, tint, unlit ? Shading::Unlit : Shading::Lit);
    }
    ShaderProgram& Use(bool flat);
    void SetFrameUniforms(ShaderProgram& program, const FrameDescription& frame,
                          const engine::Mat4& viewProj, const engine::Color& water);
    // Map pieces: the island, obstacles and pools, which stand still all match.
    static bool IsMapPiece(const DrawItem& item);
    const MapModel& Map(const FrameDescription& frame);
    void DrawShadow(const engine::Vec3& at, const engine::Vec2& radius, float alpha);
    void DrawItemNow(const DrawItem& item, size_t index);
    void DrawEffect(const DrawItem& item, const engine::Mat4& world);
    void DrawShadows(const FrameDescription& frame);
    void ResolveWorlds(const FrameDescription& frame);

    const ArtCatalog& art_;
    ShaderProgram program_;      // colours blend across faces
    ShaderProgram flatProgram_;  // one colour per face
    ShaderProgram* current_ = nullptr;
    std::map<std::string, std::unique_ptr<FrogModel>> frogs_;
    std::map<std::string, GpuMesh> statics_;
    GpuMesh ring_, slash_, shard_, puff_, star_, glow_, shadow_, marker_;
    MapModel map_;
    float groundHeight_ = 0.0f;
    std::vector<engine::Mat4> worlds_;  // per item, this frame
    std::vector<int> poseSlot_;         // per item: index into poses_ or -1
    std::vector<struct FrogPose> poses_;
    std::vector<Pending> opaque_;
    int openWater_ = -1;  // this frame's open water item, drawn as the clear colour
    SceneStats stats_;
};

}  // namespace frontend
