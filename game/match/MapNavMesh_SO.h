#pragma once
// The list asset of the maps' navigation meshes, by map index: content/Maps/MapNavMesh_SO
// lists one geometry file per map, {"navMeshData": ["Maps/Geometry/LilyIsland", ...]}.
// A map's mesh is baked from its geometry the first time the map asks for it and kept for
// the run, so a match that comes back to a map does not bake again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshData.h"
#include "game/match/MapGeometry.h"

namespace game {

class MapNavMesh_SO {
  public:
    static constexpr const char* kResourcePath = "Maps/MapNavMesh_SO";

    // The asset of the run, read on first use. A missing or damaged file gives an empty
    // list (logged); every Get then answers nothing.
    static MapNavMesh_SO& Instance();
    // Forgets the cached asset (tests, content reload).
    static void ResetInstance();

    MapNavMesh_SO() = default;
    explicit MapNavMesh_SO(std::vector<std::string> geometryPaths);
    // An asset of geometries already in hand (tests, tools); their paths read "<memory>".
    static MapNavMesh_SO FromGeometries(std::vector<MapGeometry> geometries);

    // Geometry resource paths by map index.
    std::vector<std::string> navMeshData;

    int Count() const { return static_cast<int>(navMeshData.size()); }

    // The baked mesh of map `map`: nothing, with a log line naming the map and the reason,
    // when the index is outside the list or the geometry cannot be read or baked.
    std::shared_ptr<const engine::NavMeshData> Get(int map);
    // The map's geometry (read on first use); nothing when it cannot be read.
    const MapGeometry* Geometry(int map);
    // Why map `map` has no mesh; empty when it has one or was not tried yet.
    std::string Error(int map) const;

  private:
    struct Entry {
        bool loaded = false;
        bool baked = false;
        std::optional<MapGeometry> geometry;
        std::shared_ptr<const engine::NavMeshData> mesh;
        std::string error;
    };
    Entry* EntryOf(int map);

    std::vector<Entry> entries_;
};

}  // namespace game
