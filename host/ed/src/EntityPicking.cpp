/*
 * Finds entities of a drawing by plan position. Each search turns its UCS plan region into a
 * padded WCS box and gets candidates from the entity index, or from a walk over the current space
 * when `walk` is set or the bounds are not finite. The caller's keep test filters those
 * candidates. Each remaining candidate's outline, recorded from its world draw and mapped into the
 * UCS plan, is then tested against the pick radius, polygon or fence. UcsPlan reads the UCS once
 * per search, so every outline point goes through one transform. Point picks are reordered top
 * first by the space's draw order; area and fence results stay in handle order.
 */
#include "EntityPicking.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcDbObjectPointer.h"
#include "AcDbSortentsTable.h"
#include "AcDbSymbolTable.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "EdText.h"
#include "EntityIndex.h"
#include "RecordingWorldDraw.h"

namespace cadhost {

namespace {
using Segment = std::pair<AcGePoint2d, AcGePoint2d>;

// Drops z: the searches work in the plan, so height never decides a hit.
AcGePoint2d plan(const AcGePoint3d& p) { return {p.x, p.y}; }

// The UCS plan, read once per search: every point of every outline goes
// through it, and the UCS is a drawing variable found by name.
class UcsPlan {
public:
    // mX and mY are read from mUcs, which works because mUcs is declared before them and members
    // are initialised in declaration order.
    UcsPlan() : mUcs(currentUcs()), mX(mUcs.xAxis()), mY(mUcs.yAxis()) {}
    // As plan(wcsToUcs(p)).
    AcGePoint2d operator()(const AcGePoint3d& p) const {
        // Projects the offset from the origin onto the UCS axes, using only x and y. Example:
        // origin (10,0), x axis (0,1), y axis (-1,0): the point (10,5) gives (5,0).
        const double x = p.x - mUcs.origin.x, y = p.y - mUcs.origin.y;
        return {x * mX.x + y * mX.y, x * mY.x + y * mY.y};
    }
    // The WCS plan box around the UCS plan box lo..hi, with room for what
    // rounding moves a point by either way.
    PlanBox wcsBox(const AcGePoint2d& lo, const AcGePoint2d& hi) const {
        // Starts inverted, so the first corner sets every bound.
        PlanBox box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        double largest = 1.0;
        // All four corners are mapped because a rotated UCS turns the box, and its WCS extremes
        // may lie at any corner.
        for (const AcGePoint2d& u : {lo, hi, AcGePoint2d(lo.x, hi.y), AcGePoint2d(hi.x, lo.y)}) {
            const double x = mUcs.origin.x + u.x * mX.x + u.y * mY.x, y = mUcs.origin.y + u.x * mX.y + u.y * mY.y;
            box = {std::min(box.loX, x), std::min(box.loY, y), std::max(box.hiX, x), std::max(box.hiY, y)};
            // largest starts at 1, so the room is never below 1e-9 units, even near the origin.
            largest = std::max({largest, std::fabs(x), std::fabs(y), std::fabs(u.x), std::fabs(u.y)});
        }
        // Padding grows with the largest coordinate. For a corner at x = 1e6 the box widens by
        // 0.001 on each side, so an entity on the edge is not lost to rounding.
        const double room = largest * 1e-9;
        return {box.loX - room, box.loY - room, box.hiX + room, box.hiY + room};
    }

private:
    UcsState mUcs;
    AcGeVector3d mX, mY;
};

// The entity's outline in the UCS plan.
std::vector<Segment> outlineOf(AcDbObjectId id, const UcsPlan& toPlan) {
    std::vector<Segment> out;
    AcDbEntity* entity = nullptr;
    // An entity that cannot be opened for read has no outline, so no search finds it.
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return out;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> segments;
    worldOutline(entity, segments);
    // Closed right after drawing; mapping into the plan needs only the recorded segments.
    entity->close();
    out.reserve(segments.size());
    for (const auto& [a, b] : segments) out.emplace_back(toPlan(a), toPlan(b));
    return out;
}

// The entities of the current space that a search of the UCS plan box
// lo..hi may find, in handle order, those `search` keeps.
std::vector<AcDbObjectId> candidates(AcDbDatabase* db, const UcsPlan& toPlan, const AcGePoint2d& lo,
                                     const AcGePoint2d& hi, const Search& search) {
    if (!db) return {};
    // Bounds that are infinite or NaN, as boxAround gives for no points, cannot make a box for the
    // index, so such a search walks the space instead.
    const bool finite = std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y);
    // On the walk, keep is applied by layoutEntities as it visits each entity.
    if (search.walk || !finite) return layoutEntities(db, true, search.keep, search.context);
    // A space that cannot be read (open for write) shows nothing, as a walk over it would.
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return {};
    space->close();
    std::vector<AcDbObjectId> ids = entitiesNear(db, db->currentSpaceId(), toPlan.wcsBox(lo, hi));
    // On the index path keep runs here; on either path it runs before any outline is drawn.
    if (search.keep) std::erase_if(ids, [&](const AcDbObjectId& id) { return !search.keep(id, search.context); });
    return ids;
}

// The UCS plan box around points.
std::pair<AcGePoint2d, AcGePoint2d> boxAround(const std::vector<AcGePoint2d>& points) {
    // With no points the box stays inverted with infinite bounds, which candidates treats as a
    // walk.
    AcGePoint2d lo(HUGE_VAL, HUGE_VAL), hi(-HUGE_VAL, -HUGE_VAL);
    for (const AcGePoint2d& p : points) {
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    return {lo, hi};
}

double distanceToSegment(const AcGePoint2d& p, const Segment& s) {
    // Projects p onto the segment and clamps t to 0..1, so the nearest point stays on it; a
    // zero-length segment measures to its first end. Example: segment (0,0)-(4,0) and p (6,3) give
    // t 1.5, clamped to 1, so the distance is hypot(2,3) ≈ 3.61.
    AcGeVector2d d = s.second - s.first;
    double len2 = d.x * d.x + d.y * d.y;
    double t = len2 > 0 ? std::clamp(((p.x - s.first.x) * d.x + (p.y - s.first.y) * d.y) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (s.first.x + t * d.x), p.y - (s.first.y + t * d.y));
}

// Twice the signed area of o, a, b: positive when b lies left of the line from o to a, zero when
// the three are collinear.
double cross(const AcGePoint2d& o, const AcGePoint2d& a, const AcGePoint2d& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool segmentsCross(const Segment& s, const Segment& t) {
    double d1 = cross(t.first, t.second, s.first), d2 = cross(t.first, t.second, s.second);
    double d3 = cross(s.first, s.second, t.first), d4 = cross(s.first, s.second, t.second);
    // Each segment's ends must lie on opposite sides of the other's line, or touch it, so touching
    // counts as crossing. The box overlap tests then reject collinear segments that do not
    // overlap.
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
           std::max(s.first.x, s.second.x) >= std::min(t.first.x, t.second.x) &&
           std::max(t.first.x, t.second.x) >= std::min(s.first.x, s.second.x) &&
           std::max(s.first.y, s.second.y) >= std::min(t.first.y, t.second.y) &&
           std::max(t.first.y, t.second.y) >= std::min(s.first.y, s.second.y);
}

}  // namespace

bool insidePolygon(const AcGePoint2d& p, const std::vector<AcGePoint2d>& polygon) {
    bool inside = false;
    // j trails i and starts at the last vertex, so the edge from the last vertex back to the first
    // closes the polygon.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const auto& a = polygon[i];
        const auto& b = polygon[j];
        // Ray casting towards +x: each edge that straddles p's y and meets the ray right of p
        // flips the state. The straddle test ensures b.y != a.y, so the division never divides by
        // zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

namespace {

bool crossesPolygon(const Segment& s, const std::vector<AcGePoint2d>& polygon) {
    // The same closing trick as insidePolygon: the edge from the last vertex to the first is
    // tested too.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        if (segmentsCross(s, {polygon[j], polygon[i]})) return true;
    return false;
}
}  // namespace

void worldOutline(AcDbEntity* entity, std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& segments) {
    segments.clear();
    RecordingWorldDraw draw;
    // The recorder collects what the entity draws; outline then turns that into WCS segments.
    entity->worldDraw(&draw);
    draw.outline(segments);
    // Extents are used only when the draw recorded nothing, so an entity that draws geometry never
    // gets a box outline.
    if (!segments.empty()) return;
    AcDbExtents extents;
    if (entity->getGeomExtents(extents) != Acad::eOk) return;
    AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    // The rectangle is laid at lo's z; only its plan matters to the searches.
    AcGePoint3d corners[4] = {lo, {hi.x, lo.y, lo.z}, hi, {lo.x, hi.y, lo.z}};
    for (int i = 0; i < 4; ++i) segments.emplace_back(corners[i], corners[(i + 1) % 4]);
}

double pickRadius() {
    resbuf value{};
    // A failed read gives 3, and PICKBOX 0 is also taken as 3. Example: PICKBOX 3 with a view
    // height of 200 gives a radius of 3 units.
    int pickbox = acedGetVar(L"PICKBOX", &value) == RTNORM ? value.resval.rint : 3;
    return (pickbox == 0 ? 3 : pickbox) * currentView().height / 200.0;
}

namespace {
// The blocks, their iterators and the records read are let go whatever is
// thrown meanwhile (memory running out on a large drawing).
void appendBlockEntities(AcDbObjectId blockId, std::vector<AcDbObjectId>& ids, EntityTest keep, void* context) {
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return;
    AcDbBlockTableRecordIterator* made = nullptr;
    // Erased entities are passed over when they are opened; not reading each
    // one here keeps a pass over a large drawing to one visit per entity.
    if (block->newIterator(made, true, false) != Acad::eOk) return;
    const std::unique_ptr<AcDbBlockTableRecordIterator> it(made);
    for (; !it->done(); it->step(true, false)) {
        AcDbObjectId id;
        // An id the iterator cannot report is skipped; keep sees each id before it joins the list.
        if (it->getEntityId(id) == Acad::eOk && (!keep || keep(id, context))) ids.push_back(id);
    }
}

std::vector<AcDbObjectId> layoutBlocks(AcDbDatabase* db) {
    std::vector<AcDbObjectId> blocks;
    AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForRead);
    AcDbBlockTableIterator* made = nullptr;
    // A block table that cannot be read yields no blocks, so layoutEntities then returns nothing.
    if (table.openStatus() != Acad::eOk || table->newIterator(made) != Acad::eOk) return blocks;
    const std::unique_ptr<AcDbBlockTableIterator> it(made);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getRecordId(id) != Acad::eOk) continue;
        AcDbObjectPointer<AcDbBlockTableRecord> block(id, AcDb::kForRead);
        // Only layout blocks are kept, which leaves block definitions out; a record that cannot be
        // opened is passed over.
        if (block.openStatus() == Acad::eOk && block->isLayout()) blocks.push_back(id);
    }
    return blocks;
}
}  // namespace

std::vector<AcDbObjectId> layoutEntities(AcDbDatabase* db, bool currentSpaceOnly, EntityTest keep, void* context) {
    std::vector<AcDbObjectId> result;
    if (!db) return result;
    if (currentSpaceOnly) {
        appendBlockEntities(db->currentSpaceId(), result, keep, context);
    } else {
        for (const AcDbObjectId& block : layoutBlocks(db)) appendBlockEntities(block, result, keep, context);
    }
    // Each space holds its entities in the order they were added; creation order is handle order.
    auto byHandle = [](const AcDbObjectId& a, const AcDbObjectId& b) { return a.stub()->handle < b.stub()->handle; };
    // Sorting happens only when the concatenated lists are out of handle order; otherwise one
    // linear check suffices.
    if (!std::is_sorted(result.begin(), result.end(), byHandle)) std::sort(result.begin(), result.end(), byHandle);
    return result;
}

namespace {
// Entities of the current space, the one drawn last (on top) first: by the
// space's draw order table when it has one, else by the order they were made.
void topFirst(AcDbDatabase* db, std::vector<AcDbObjectId>& ids) {
    // Descending id order stands as the result when the space has no draw order table or reading
    // it fails.
    std::sort(ids.begin(), ids.end(), [](const AcDbObjectId& a, const AcDbObjectId& b) { return b < a; });
    // Zero or one hit needs no reordering, so the space is not opened.
    if (ids.size() < 2) return;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return;
    AcDbSortentsTable* order = nullptr;
    // The false argument asks not to create a table; without one the fallback order stands.
    if (space->getSortentsTable(order, AcDb::kForRead, false) == Acad::eOk) {
        AcDbObjectIdArray bottomFirst;
        for (const AcDbObjectId& id : ids) bottomFirst.append(id);
        // The array comes back in draw order, bottom first; reversing it puts the top entity
        // first. On failure the fallback order is kept.
        if (order->getRelativeDrawOrder(bottomFirst) == Acad::eOk) {
            bottomFirst.reverse();
            ids.assign(bottomFirst.begin(), bottomFirst.end());
        }
        order->close();
    }
    space->close();
}
}  // namespace

std::vector<AcDbObjectId> entitiesAtPoint(AcDbDatabase* db, const AcGePoint3d& ucsPoint, const Search& search) {
    const AcGePoint2d p = plan(ucsPoint);
    const double radius = pickRadius();
    const UcsPlan toPlan;
    std::vector<AcDbObjectId> hits;
    // The square around the pick point bounds the circle that hits are tested against, so the
    // index cannot leave out a hit.
    const AcGePoint2d lo(p.x - radius, p.y - radius), hi(p.x + radius, p.y + radius);
    for (const AcDbObjectId& id : candidates(db, toPlan, lo, hi, search)) {
        const auto outline = outlineOf(id, toPlan);
        // A hit is any outline segment within the radius, so a pick inside a closed shape but away
        // from its edges finds nothing.
        if (std::any_of(outline.begin(), outline.end(), [&](const Segment& s) { return distanceToSegment(p, s) <= radius; }))
            hits.push_back(id);
    }
    topFirst(db, hits);
    return hits;
}

std::vector<AcGePoint2d> windowPolygon(const AcGePoint3d& a, const AcGePoint3d& b) {
    // Only x and y of the corners are used, and the two corners may come in any order.
    double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<AcDbObjectId> entitiesInArea(AcDbDatabase* db, const std::vector<AcGePoint2d>& polygon, AreaMode mode,
                                         const Search& search) {
    std::vector<AcDbObjectId> result;
    // Fewer than three points enclose no area.
    if (polygon.size() < 3) return result;
    const UcsPlan toPlan;
    const auto [lo, hi] = boxAround(polygon);
    for (const AcDbObjectId& id : candidates(db, toPlan, lo, hi, search)) {
        auto outline = outlineOf(id, toPlan);
        // An entity with no outline is skipped, which also keeps allInside from being true with no
        // segments tested.
        if (outline.empty()) continue;
        bool allInside = true, anyInside = false, crossing = false;
        for (const auto& s : outline) {
            bool in = insidePolygon(s.first, polygon) && insidePolygon(s.second, polygon);
            // A segment counts as inside only when both ends are inside and it crosses no edge,
            // since it could leave a concave polygon and return.
            allInside = allInside && in && !crossesPolygon(s, polygon);
            anyInside = anyInside || insidePolygon(s.first, polygon) || insidePolygon(s.second, polygon);
            crossing = crossing || crossesPolygon(s, polygon);
        }
        // Window needs every segment inside; Crossing takes any end inside or any crossing. An
        // outline that surrounds the whole polygon is neither, so it is not found.
        if (mode == AreaMode::Window ? allInside : (anyInside || crossing)) result.push_back(id);
    }
    return result;
}

std::vector<AcDbObjectId> entitiesOnFence(AcDbDatabase* db, const std::vector<AcGePoint2d>& fence, const Search& search) {
    std::vector<AcDbObjectId> result;
    // A fence needs at least one segment.
    if (fence.size() < 2) return result;
    const UcsPlan toPlan;
    const auto [lo, hi] = boxAround(fence);
    for (const AcDbObjectId& id : candidates(db, toPlan, lo, hi, search)) {
        const auto outline = outlineOf(id, toPlan);
        const bool crossed = std::any_of(outline.begin(), outline.end(), [&](const Segment& s) {
            // The fence is open: unlike crossesPolygon, no segment joins the last point back to
            // the first.
            for (std::size_t i = 1; i < fence.size(); ++i)
                if (segmentsCross(s, {fence[i - 1], fence[i]})) return true;
            return false;
        });
        if (crossed) result.push_back(id);
    }
    return result;
}

AcDbObjectId entityByHandle(AcDbDatabase* db, std::wstring_view handle) {
    if (!db) return {};
    handle = trimBlanks(handle);
    // Blanks are trimmed, then one leading # is dropped, matching the "#2F" form entityAnswer
    // writes.
    if (!handle.empty() && handle.front() == L'#') handle.remove_prefix(1);
    std::wstring text(handle);
    // Only hex digits pass, so the text handed to AcDbHandle is never empty and never signed.
    if (text.empty() || text.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring::npos) return {};
    AcDbObjectId id;
    // The false argument means an unknown handle yields no new id; an erased entity counts as not
    // found.
    if (db->getAcDbObjectId(id, false, AcDbHandle(text.c_str())) != Acad::eOk || id.isErased()) return {};
    AcDbEntity* entity = nullptr;
    // An object that is not an entity, or an entity open for write, fails to open here and is
    // rejected.
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return {};
    entity->close();
    return id;
}

std::optional<AcGePoint3d> pointOnEntity(AcDbObjectId id) {
    auto outline = outlineOf(id, UcsPlan());
    if (outline.empty()) return std::nullopt;
    // The point is the start of the first outline segment in the UCS plan, at z 0.
    return AcGePoint3d(outline.front().first.x, outline.front().first.y, 0.0);
}

}  // namespace cadhost
