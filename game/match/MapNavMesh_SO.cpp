/*
 * Holds the list of map geometry files and produces each map's geometry and navigation mesh on
 * demand. Get and Geometry both go through EntryOf, which loads the file once; Get then bakes once
 * and keeps the result. Failures are kept as well, as text in the entry, so a bad map is not read
 * or baked again until the asset is reset.
 */
#include "game/match/MapNavMesh_SO.h"

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace game {

namespace {

std::unique_ptr<MapNavMesh_SO>& Cached() {
    static std::unique_ptr<MapNavMesh_SO> instance;
    return instance;
}

}  // namespace

MapNavMesh_SO& MapNavMesh_SO::Instance() {
    auto& cached = Cached();
    if (cached) return *cached;
    std::vector<std::string> paths;
    const std::string file = engine::Resources::PathOf(kResourcePath).string();
    if (auto json = engine::Resources::LoadJson(kResourcePath)) {
        try {
            if (!json->is_object() || !json->contains("navMeshData"))
                throw engine::JsonValueError("navMeshData", "a list of geometry paths");
            engine::FromJsonValue((*json)["navMeshData"], paths);
        } catch (const engine::JsonValueError& e) {
            engine::Log::Error(file + ": " + e.Within("navMeshData").what());
            // A failed read may have left part of the list behind; the asset is either complete or
            // empty.
            paths.clear();
        }
    } else {
        engine::Log::Error(file + ": the map list is missing; no map has a navigation mesh");
    }
    // Kept even when the list is empty, so a bad file is read and reported once, not at each
    // request.
    cached = std::make_unique<MapNavMesh_SO>(std::move(paths));
    return *cached;
}

void MapNavMesh_SO::ResetInstance() {
    // This destroys the asset, so references to it and pointers from Geometry() end here. Meshes
    // from Get() are shared and live on with their holders.
    Cached().reset();
}

// navMeshData is declared before entries_ and so is initialised first; the size must come from the
// member, because the parameter has been moved from.
MapNavMesh_SO::MapNavMesh_SO(std::vector<std::string> geometryPaths)
    : navMeshData(std::move(geometryPaths)), entries_(navMeshData.size()) {}

MapNavMesh_SO MapNavMesh_SO::FromGeometries(std::vector<MapGeometry> geometries) {
    MapNavMesh_SO asset(std::vector<std::string>(geometries.size(), "<memory>"));
    for (std::size_t i = 0; i < geometries.size(); ++i) {
        // Marked as loaded so that EntryOf does not try to open the placeholder path.
        asset.entries_[i].loaded = true;
        asset.entries_[i].geometry = std::move(geometries[i]);
    }
    return asset;
}

MapNavMesh_SO::Entry* MapNavMesh_SO::EntryOf(int map) {
    if (map < 0 || map >= Count()) return nullptr;
    // navMeshData is public and may have changed length since construction. Growing can move the
    // entries, which ends pointers handed out by Geometry().
    entries_.resize(navMeshData.size());
    Entry& e = entries_[static_cast<std::size_t>(map)];
    if (!e.loaded) {
        // Set before the attempt, so a failed load is not repeated; its reason stays in the entry.
        e.loaded = true;
        e.geometry = MapGeometry::Load(navMeshData[static_cast<std::size_t>(map)], &e.error);
    }
    return &e;
}

const MapGeometry* MapNavMesh_SO::Geometry(int map) {
    Entry* e = EntryOf(map);
    return e && e->geometry ? &*e->geometry : nullptr;
}

std::shared_ptr<const engine::NavMeshData> MapNavMesh_SO::Get(int map) {
    Entry* e = EntryOf(map);
    if (e == nullptr) {
        engine::Log::Error("MapNavMesh_SO: no navigation mesh for map " + std::to_string(map) +
                           " (the list has " + std::to_string(Count()) + ")");
        return nullptr;
    }
    // Without a geometry there is nothing to bake, and the load error stays as the reason logged
    // below.
    if (!e->baked && e->geometry) {
        e->baked = true;
        auto result = engine::NavMeshBuilder::BuildOnce(e->geometry->ToNavGeometry(),
                                                        e->geometry->navigation);
        e->mesh = result.mesh;
        // The ground pieces are what failed to leave a walkable area.
        if (!result)
            e->error =
                engine::Resources::PathOf(navMeshData[static_cast<std::size_t>(map)]).string() +
                ": ground: " + result.error;
    }
    if (!e->mesh)
        engine::Log::Error("MapNavMesh_SO: map " + std::to_string(map) +
                           " has no navigation mesh: " + e->error);
    return e->mesh;
}

std::string MapNavMesh_SO::Error(int map) const {
    // Reads what is already known and starts no load, so an untried map gives an empty text.
    if (map < 0 || map >= static_cast<int>(entries_.size())) return {};
    return entries_[static_cast<std::size_t>(map)].error;
}

}  // namespace game
