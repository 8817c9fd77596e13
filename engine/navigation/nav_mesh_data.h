#pragma once
// A loaded navigation surface (Detour's mesh and a query on it): nearest points and paths.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace vexa {

class NavMeshData {
public:
    // Null when the data is not a navigation tile.
    static std::unique_ptr<NavMeshData> Load(const std::vector<uint8_t>& data);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh& mesh() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

    // The nearest point of the surface within `extents` (half sizes of a box) of `at`; 0 when none.
    uint64_t Nearest(Vec3 at, Vec3 extents, Vec3& point) const;
    struct Route {
        uint64_t endPolygon = 0;
        Vec3 end{0, 0, 0};      // the destination, or the nearest point to it that can be reached
        bool complete = false;  // the destination itself is reached
    };
    // Where an agent standing on `startPolygon` at `start` can get to towards `target`.
    bool RouteTo(uint64_t startPolygon, Vec3 start, Vec3 target, Route& route) const;

private:
    NavMeshData();
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace vexa
