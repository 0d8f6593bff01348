/*
 * Turns well and route entities into the node (J) and segment (G) lists of a pipe, and measures a
 * segment between optional clip chainages. OpenWellById hands back an open well that the caller
 * owns and must delete. CreateFromPlan needs exactly one more well than routes, and passes both
 * lists to SetGdJd.
 */
#include "DmGx.h"

#include "VemkEntPointer.h"

#include <memory>

CVemkWell* OpenWellById(const AcDbObjectId& id) {
    CVemkWell* well = nullptr;
    if (!CVemkEntPointerBase<CVemkWell>::AcquireEnt(well, id)) return nullptr;
    if (!well->Open(AcDb::kForRead)) {
        delete well;
        return nullptr;
    }
    return well;
}

template <class G, class J>
int CDmGxPipe<G, J>::CreateFromPlan(const AcDbObjectIdArray& wells, const AcDbObjectIdArray& routes) {
    vecGd.clear();
    vecJd.clear();
    // Both lists are cleared first, so a refused plan leaves the pipe empty. For example, 3 wells
    // need exactly 2 routes.
    if (wells.length() < 2 || wells.length() != routes.length() + 1) return 0;
    std::vector<J> jds;
    for (const AcDbObjectId& id : wells) {
        const std::unique_ptr<CVemkWell> well(OpenWellById(id));
        if (!well) return 0;
        jds.emplace_back().SetEnt(*well);
    }
    std::vector<G> gds;
    for (const AcDbObjectId& id : routes) {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        if (!route.object() || !route->isOpen()) return 0;
        gds.emplace_back().SetEnt(*route.object());
    }
    return SetGdJd(gds, jds) && !vecGd.empty() ? 1 : 0;
}

// The one pipeline the profile builds from the plan.
template int CDmGxPipe<CDmGd, CDmJd>::CreateFromPlan(const AcDbObjectIdArray&, const AcDbObjectIdArray&);

double CDmGd::GetClipLength() const {
    const double length = pEnt ? pEnt->GetLong() : kDmNoValue;
    // With neither clip chainage set, the whole entity length is the answer. Otherwise an unset
    // end falls back to its node's chainage, and each end goes through LineNC over the line from
    // (from, 0) to (to, length).
    if (!Vemk::IsValidData(dClipStartZh) && !Vemk::IsValidData(dClipEndZh)) return length;
    const double from = GetStartJd()->dZh;
    const double to = GetEndJd()->dZh;
    const double a = Vemk::IsValidData(dClipStartZh) ? dClipStartZh : from;
    const double b = Vemk::IsValidData(dClipEndZh) ? dClipEndZh : to;
    return Vemk::LineNC(from, 0, to, length, b) - Vemk::LineNC(from, 0, to, length, a);
}
