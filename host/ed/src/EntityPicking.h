#pragma once
// Finding entities by where they are: the pick box, windows and polygons,
// all in the current UCS's plan; and entities by handle. Geometry comes from
// what each entity draws (its world draw), so every entity class is found the
// way it looks.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "AcDbObjectId.h"
#include "AcGePoint2d.h"
#include "AcGePoint3d.h"

class AcDbDatabase;
class AcDbEntity;

namespace cadhost {

// The pick box's half size in drawing units: PICKBOX (3 when 0) x VIEWSIZE / 200.
double pickRadius();

// The entities of the drawing's layouts (model and paper space) in creation
// order; with currentSpaceOnly, those of the current space. Erased ones are
// included: opening them fails, which is how every caller passes them over.
// With `keep`, only those it accepts: a pass over a large drawing then never
// holds a list of every entity.
using EntityTest = bool (*)(const AcDbObjectId& id, void* context);
std::vector<AcDbObjectId> layoutEntities(AcDbDatabase* db, bool currentSpaceOnly, EntityTest keep = nullptr,
                                         void* context = nullptr);

// What the searches below look at: the entities of the current space near
// the place searched (found through the index of where entities lie; with
// `walk`, by a walk over the space, which finds the same), of them those
// `keep` accepts (a selection filter: decided before any outline is drawn).
struct Search {
    EntityTest keep = nullptr;
    void* context = nullptr;
    bool walk = false;
};

// The entities within the pick box around a UCS point, the one a user sees
// on top first: the last in the space's draw order (its SORTENTS table, else
// the order the entities were made in).
std::vector<AcDbObjectId> entitiesAtPoint(AcDbDatabase* db, const AcGePoint3d& ucsPoint, const Search& search = {});

enum class AreaMode { Window, Crossing };
// Entities inside (Window) or inside or crossing (Crossing) a UCS polygon, in creation order.
std::vector<AcDbObjectId> entitiesInArea(AcDbDatabase* db, const std::vector<AcGePoint2d>& polygon, AreaMode mode,
                                         const Search& search = {});
// Entities whose outline crosses the open line through the UCS points (a
// fence), in creation order.
std::vector<AcDbObjectId> entitiesOnFence(AcDbDatabase* db, const std::vector<AcGePoint2d>& fence,
                                          const Search& search = {});
// What the searches find an entity by: the segments of what it draws, in WCS
// (the outline of its extents when it draws none); none when it has neither.
void worldOutline(AcDbEntity* entity, std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& segments);
// Whether a point lies inside a polygon (both in the UCS plan).
bool insidePolygon(const AcGePoint2d& p, const std::vector<AcGePoint2d>& polygon);
// The polygon of a window from two opposite corners.
std::vector<AcGePoint2d> windowPolygon(const AcGePoint3d& a, const AcGePoint3d& b);

// "#2F" (or "2F"): the live entity with that handle, if any.
AcDbObjectId entityByHandle(AcDbDatabase* db, std::wstring_view handle);
// A point on the entity (UCS): where a pick by handle lands.
std::optional<AcGePoint3d> pointOnEntity(AcDbObjectId id);

}  // namespace cadhost
