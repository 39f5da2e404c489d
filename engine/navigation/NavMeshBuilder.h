#pragma once
// Bakes a navigation mesh from triangle geometry with Recast, then packs it as one Detour
// tile. Baking is pure: same geometry and settings, same bytes.
#include <memory>
#include <string>

#include "engine/navigation/NavBuildSettings.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

struct NavBuildResult {
    std::shared_ptr<const NavMeshData> mesh;  // empty when the bake failed
    std::string error;                        // why it failed; empty on success

    explicit operator bool() const { return mesh != nullptr; }
};

class NavMeshBuilder {
  public:
    // Fails, with a message naming the problem, on bad geometry (no triangles, an index
    // out of range, a non-finite vertex, a flag list of the wrong length, an
    // obstacle with min above max), bad settings,
    // or geometry that leaves no walkable area once the agent's radius is taken off.
    static NavBuildResult Build(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    // Build, or the result of an earlier BuildOnce of equal geometry and settings (a run
    // that checks its content and then plays match after match on the same maps bakes
    // each map once). The last few bakes are kept.
    static NavBuildResult BuildOnce(const NavGeometry& geometry,
                                    const NavBuildSettings& settings = {});
};

}  // namespace engine
