/*
 * Builds the quantities table in three steps. SelectStatEntities asks whether existing routes
 * count and gathers ids through a filter in which BuildStatFilter nests the well filter inside the
 * routes' own "<OR". StatQuantities then asks GetXlStatInfo first and GetWellStatInfo second what
 * each id is, sums route lengths by specification and counts wells by name, and tracks the longest
 * name. DrawStatTable uses that longest name to place the second column. QuantityStat runs the
 * steps in that order and stops when selection yields nothing.
 */
#include "QuantityStat.h"

#include "AcEdDisplay.h"
#include "AcEdLisp.h"
#include "AdsResBuf.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "QvUiPr.h"
#include "Vemk.h"
#include "VemkDraw.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"

#include <algorithm>
#include <utility>

namespace quantities {

namespace {

// One factor serves both the measuring and the drawing, so the second column clears the widest
// name as it is drawn.
constexpr double kWidthFactor = 0.7;

// The longest name so far: most characters, the first met on a tie.
void keepLongest(const std::wstring& name, std::wstring& longest) {
    // The strict comparison keeps the earlier name on a tie.
    if (name.size() > longest.size()) longest = name;
}

}  // namespace

resbuf* BuildStatFilter() {
    // The routes' own "<OR" of duct banks and trenches, with wells as its
    // third branch.
    resbuf* routes = Vemk::BulidXlSelFilter();
    resbuf* well = Vemk::BulidWellSelFilter();
    resbuf* open = acutBuildList(-4, L"<AND", 0);
    resbuf* close = acutBuildList(-4, L"AND>", 0);
    // If any of the four chains failed, all are released and null is returned, so the caller never
    // gets a partial filter.
    if (!routes || !well || !open || !close) {
        for (resbuf* chain : {routes, well, open, close}) acutRelRb(chain);
        return nullptr;
    }
    // The walk needs at least two nodes in the routes chain; the last node is taken as the OR's
    // closer, and "<AND", the well chain and "AND>" go in just before it.
    resbuf* beforeOr = routes;
    while (beforeOr->rbnext->rbnext) beforeOr = beforeOr->rbnext;
    resbuf* orEnd = beforeOr->rbnext;
    beforeOr->rbnext = open;
    open->rbnext = well;
    cadhost::lastRb(well)->rbnext = close;
    close->rbnext = orEnd;
    return routes;
}

bool SelectStatEntities(AcDbObjectIdArray& ids, bool& countExisting) {
    ids.removeAll();
    countExisting = false;
    // Any return other than 3 ends the run with nothing selected and no question of selection
    // asked.
    if (QvAcadUiBase::yesNo(L"指定是否统计现状线路", countExisting, false) != 3) return false;
    CQvRbList filter(BuildStatFilter());
    CQvSelSet selection;
    switch (selection.userSelect(L"选择统计工程量表的内容<回车全部选择>:", L"", filter.data())) {
    case 0:
        selection.asArray(ids);
        return true;
    case 1:
        // Enter selects the whole drawing through the same filter; an empty drawing lands here and
        // prints the failure message.
        if (selection.allSelect(filter.data()) != 0) {
            acutPrintf(L"\n构造选择集失败!");
            return false;
        }
        selection.asArray(ids);
        return true;
    default:
        return false;
    }
}

bool GetXlStatInfo(AcDbObjectId id, CString& name, double& length, bool& existing) {
    // The entity is opened for reading only; anything that is not a route fails to open and
    // returns false, so the caller tries it as a well.
    CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
    if (!route.object() || !route->isOpen()) return false;
    name = route->readGg();
    length = route->readLong();
    // A stored value of 1 marks an existing line; any other value counts as new.
    existing = route->readOld() == 1;
    return true;
}

bool GetWellStatInfo(AcDbObjectId id, bool& hasNewRoute, AcArray<AcDbObjectId>* routesAtWell) {
    AcGePoint3d point;
    if (!Vemk::GetBlkInsertPoint(id, point)) return false;
    // The point is brought into view before the search at it; the view may zoom.
    Vemk::PutPtInView(point);
    CQvRbList filter(Vemk::BulidXlSelFilter());
    AcArray<AcDbObjectId> routes;
    Vemk::FindEntAtPoint(point, filter.data(), Vemk::GetCtbl(), routes, -1.0);
    // Routes that cannot be opened are passed over, so only an opened route not marked existing
    // makes the well count as reached by a new route.
    hasNewRoute = std::any_of(routes.begin(), routes.end(), [](const AcDbObjectId& routeId) {
        CVemkEntPointer<CVemkXL> route(routeId, AcDb::kForRead, false);
        return route.object() && route->isOpen() && route->readOld() != 1;
    });
    // The found routes are moved out only when the caller asked for them.
    if (routesAtWell) *routesAtWell = std::move(routes);
    return true;
}

bool StatQuantities(const AcDbObjectIdArray& ids, bool countExisting) {
    if (ids.isEmpty()) return false;
    RouteTotals routes;
    WellCounts wells;
    std::wstring longest;
    int withoutLength = 0;
    acedSetStatusBarProgressMeter(L"统计进度", 0, ids.length());
    for (int i = 0; i < ids.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        CString gg;
        double length = 0.0;
        bool existing = false;
        bool hasNewRoute = false;
        AcArray<AcDbObjectId> routesAtWell;
        if (GetXlStatInfo(ids[i], gg, length, existing)) {
            // Existing routes skipped here do not count toward the routes without length.
            if (existing && !countExisting) continue;
            // A route whose length cannot be had (a single vertex) would add
            // the "no value" marker to its total.
            if (Vemk::IsInValidData(length)) {
                ++withoutLength;
                continue;
            }
            // The first route of a specification enters with 0 and then adds its length; later
            // routes only add. Example: "A" at 100 and 12.34 gives 112.34, printed "112.3m". The
            // name is checked for length only on first entry.
            const auto [entry, added] = routes.try_emplace(gg.GetString(), 0.0);
            entry->second += length;
            if (added) keepLongest(entry->first, longest);
        } else if (GetWellStatInfo(ids[i], hasNewRoute, &routesAtWell)) {
            // A well that no route reaches has no new route, so it counts only when existing
            // routes are counted.
            if (!countExisting && !hasNewRoute) continue;
            const std::wstring name = Vemk::GetWellName(Vemk::GetWellType(ids[i], routesAtWell)).GetString();
            keepLongest(name, longest);
            ++wells[name];
        } else {
            // Only a damaged type tag gets past the filter: no table with
            // wrong totals.
            acedRestoreStatusBar();
            return false;
        }
    }
    // The work is done: the meter says so before it goes.
    acedSetStatusBarProgressMeterPos(ids.length());
    acedRestoreStatusBar();
    // The message comes before the placement prompt and is printed even when nothing is left to
    // draw.
    if (withoutLength > 0) acutPrintf(L"\n%d条线路无法计算长度，未计入统计!", withoutLength);
    return DrawStatTable(routes, wells, longest);
}

bool DrawStatTable(const RouteTotals& routes, const WellCounts& wells, const std::wstring& longestName) {
    // When there is nothing to draw, the user is never asked for a place.
    if (routes.empty() && wells.empty()) return false;
    CQvUiPrPoint place(L"指定统计量表的位置", L"");
    if (place.go() != kQvUiPrOk) return false;
    const AcGePoint3d p = QvAcadBase::UcsToWcs(place.value());

    const double scale = Vemk::GetCtbl();
    // Example at 1:500 with 2.8 text: k is 0.5, a is 3.8, h is 1.9, s is 2.85, and column 2 lies w
    // plus 2.375 right of the point.
    const double k = scale / 1000.0;
    const double a = Vemk::GetTextHeight() + 1.0;
    const double h = a * k;
    const double s = 1.5 * a * k;
    const AcDbObjectId style = Vemk::GetQvTxtStyleId();
    double w = 0.0;
    // The name is measured as stored, with any "φ", before the drawn text swaps it for "%%c".
    QvAcadBase::MeasureText(longestName.c_str(), h, w, style, kWidthFactor);

    CVemkDraw draw(scale);
    draw.SetTextStyle(style);
    const double column2 = p.x + w + 1.25 * h;
    auto text = [&](const CString& content, double x, double y) {
        draw.DrawLBText(content, AcGePoint3d(x, y, p.z), 0.0, h, kWidthFactor);
    };
    // The title's base line lies a below the point, in drawing units as it stands.
    text(L"本工程的工程数量有:", p.x, p.y - a);
    // Rows start at 1, so the first one sits one step below the title; routes come first, then
    // wells, each in map order.
    int row = 1;
    auto nextRow = [&](const CString& name, const CString& quantity) {
        const double y = p.y - a - row++ * s;
        text(name, p.x, y);
        text(quantity, column2, y);
    };
    for (const auto& [gg, length] : routes) {
        CString name(gg.c_str());
        // "%%c" is the host's text code for the diameter sign.
        name.Replace(L"φ", L"%%c");
        CString total;
        total.Format(L"%.1fm", length);
        nextRow(name, total);
    }
    for (const auto& [name, count] : wells) {
        CString number;
        number.Format(L"%d个", count);
        nextRow(CString(name.c_str()), number);
    }
    return true;
}

void QuantityStat() {
    AcDbObjectIdArray ids;
    bool countExisting = false;
    if (!SelectStatEntities(ids, countExisting)) return;
    StatQuantities(ids, countExisting);
}

}  // namespace quantities
