#pragma once
// How a navigation mesh is baked from geometry. Lengths in world units, angles in degrees.
// The defaults suit the arena maps: frog-sized agents on flat ground with low steps.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct NavBuildSettings {
    // Horizontal size of one voxel. Smaller follows shapes more closely and costs more
    // build time and polygons. [Limit: > 0]
    float cellSize = 0.1f;
    // Vertical size of one voxel; the walkable surface lies within one cell of the ground.
    // [Limit: > 0]
    float cellHeight = 0.05f;
    // The walkable area is shrunk by this much from every drop-off and wall, so an agent's
    // centre on the mesh keeps its body on the ground. [Limit: >= 0]
    float agentRadius = 0.3f;
    // Clearance an agent needs above the ground. [Limit: >= cellHeight]
    float agentHeight = 1.0f;
    // Highest step an agent walks up or down. [Limit: >= 0]
    float agentMaxClimb = 0.2f;
    // Steepest walkable slope. [Limit: 0 .. 90]
    float agentMaxSlope = 45.0f;
    // Walkable islands smaller than this area (square units) are dropped. [Limit: >= 0]
    float minRegionArea = 0.5f;
    // Regions smaller than this area are merged into a neighbour when possible.
    float mergeRegionArea = 4.0f;
    // Longest polygon edge along a border; 0 leaves borders unsplit. [Limit: >= 0]
    float maxEdgeLength = 4.0f;
    // How far a simplified border may stray from the voxel outline, in cells.
    // [Limit: 0.1 .. 3]
    float maxEdgeError = 1.3f;
    // Spacing of the height samples of the detail mesh, in cells; below 0.9 no samples
    // are added. [Limit: 0 or >= 0.9]
    float detailSampleDistance = 6.0f;
    // Largest height error the detail mesh tolerates, in cell heights. [Limit: >= 0]
    float detailSampleMaxError = 1.0f;

    bool operator==(const NavBuildSettings&) const = default;

    // Reads the fields present in json (missing fields keep their defaults). On a wrong
    // type or an out-of-range value returns nullopt and names the field in *error.
    static std::optional<NavBuildSettings> FromJson(const nlohmann::json& json, std::string* error);
    // Empty when every field is within its limits; otherwise names the first bad field.
    std::string Validate() const;
};

}  // namespace engine
