/*
 * Computes the extents and scale conversions that a profile drawing is laid out from. The
 * namespace helpers fold the per-line ranges of the nature and design elevation sets, and the
 * per-segment ranges of each gx, into one Zh/elevation box (GetDmRange). The drawing-direction
 * queries, the ruler and CalcDrawExtent/CalcDrawData all build on that box. Every range output
 * starts as kDmNoValue and is widened only by values that pass Vemk::IsValidData, so a source with
 * nothing usable leaves the other sources to decide. The query methods further down read the
 * current context through GetDmCtData() rather than taking it as a parameter, so their results
 * follow whatever calculator and draw data it holds at the time.
 */
#include "DmCalc.h"

#include "AcEdDisplay.h"
#include "DmCtData.h"
#include "DmDrawCalc.h"
#include "Vemk.h"

#include <cmath>

namespace {

// Projected and plan-profile sections keep horizontal lengths as drawn, so the horizontal
// conversions skip the scale for them.
bool keepsHorizontal(const stuDmPubParam& pub) {
    return pub.nSectionType == kDmProjected || pub.nSectionType == kDmPlanProfile;
}

bool valid(double value) { return Vemk::IsValidData(value) != 0; }

// Widens the range (out) by a candidate range: each value joins when valid.
void widen(double minZh, double maxZh, double minElev, double maxElev, double& outMinZh, double& outMaxZh,
           double& outMinElev, double& outMaxElev) {
    outMinZh = CDmCalc::MinValid(outMinZh, minZh);
    outMaxZh = CDmCalc::MaxValid(outMaxZh, maxZh);
    outMinElev = CDmCalc::MinValid(outMinElev, minElev);
    outMaxElev = CDmCalc::MaxValid(outMaxElev, maxElev);
}

void clear(double& a, double& b, double& c, double& d) { a = b = c = d = kDmNoValue; }

// The Zh range comes only from the first and last points, swapped if the line runs backwards, so
// it assumes the points are ordered by Zh; the elevation range scans every point. Returns true for
// any non-empty line, even when every point is a gap, and in that case both elevation outputs stay
// kDmNoValue.
template <class Point>
bool lineRange(const std::vector<Point>& line, double& minZh, double& maxZh, double& minElev, double& maxElev) {
    clear(minZh, maxZh, minElev, maxElev);
    if (line.empty()) return false;
    minZh = line.front().dZh;
    maxZh = line.back().dZh;
    if (maxZh < minZh) std::swap(minZh, maxZh);
    for (const Point& point : line) {
        if (point.dElev == kDmNoValue) continue;  // a gap in the line
        if (minElev == kDmNoValue || point.dElev < minElev) minElev = point.dElev;
        if (maxElev == kDmNoValue || point.dElev > maxElev) maxElev = point.dElev;
    }
    return true;
}

// Folds the range of each line of the set through widen and skips a line that yields nothing.
// Returns true for any non-empty set, even if no line contributed, so callers must check the
// outputs with valid().
template <class Set, class LineRange>
bool setRange(const Set& set, LineRange lineRangeOf, double& minZh, double& maxZh, double& minElev,
              double& maxElev) {
    clear(minZh, maxZh, minElev, maxElev);
    if (set.GetSize() == 0) return false;
    for (int i = 0; i < set.GetSize(); ++i) {
        double a, b, c, d;
        if (lineRangeOf(set.GetAt(i), a, b, c, d)) widen(a, b, c, d, minZh, maxZh, minElev, maxElev);
    }
    return true;
}

}  // namespace

// Example: draw scale 1000 and horizontal scale 500 turn a length of 10 into 20, and DrawingToHorz
// turns 20 back into 10.
double CDmCalc::HorzToDrawing(double length, const stuDmPubParam& pub) {
    return keepsHorizontal(pub) ? length : length * pub.dDrawScale / pub.dHorzScale;
}

double CDmCalc::DrawingToHorz(double length, const stuDmPubParam& pub) {
    return keepsHorizontal(pub) ? length : length * pub.dHorzScale / pub.dDrawScale;
}

// Vertical lengths are always scaled, whatever the section type: draw scale 1000 and vertical
// scale 100 turn 2 into 20.
double CDmCalc::VertToDrawing(double length, const stuDmPubParam& pub) {
    return pub.dDrawScale * length / pub.dVertScale;
}

double CDmCalc::DrawingToVert(double length, const stuDmPubParam& pub) {
    return pub.dVertScale * length / pub.dDrawScale;
}

// Paper millimetres at the draw scale: with dDrawScale 500, a drawing length of 2 is 4 mm, and
// PaperMmToDrawing(4) gives 2 again.
double CDmCalc::DrawingToPaperMm(double length, const stuDmPubParam& pub) { return length * 1000 / pub.dDrawScale; }

double CDmCalc::PaperMmToDrawing(double mm, const stuDmPubParam& pub) { return pub.dDrawScale * mm / 1000; }

// Prefers b only when b is valid and either a is not valid or b is smaller; when b is not valid, a
// comes back unchanged. Example: MinValid(5, 3) gives 3, while MinValid(5, x) with an invalid x
// gives 5. MaxValid mirrors this.
double CDmCalc::MinValid(double a, double b) { return valid(b) && (!valid(a) || b < a) ? b : a; }

double CDmCalc::MaxValid(double a, double b) { return valid(b) && (!valid(a) || b > a) ? b : a; }

// Skips an input only when it equals kDmNoValue exactly, rather than by valid(), then keeps the
// smallest of the rest; with all three inputs kDmNoValue the output stays kDmNoValue.
void CDmCalc::MinValid3(double a, double b, double c, double& out) {
    out = kDmNoValue;
    for (const double value : {a, b, c})
        if (value != kDmNoValue && (!valid(out) || value < out)) out = value;
}

void CDmCalc::MaxValid3(double a, double b, double c, double& out) {
    out = kDmNoValue;
    for (const double value : {a, b, c})
        if (value != kDmNoValue && (!valid(out) || value > out)) out = value;
}

bool CDmCalc::GetNatureLineRange(const std::vector<stuDmNeBgPt>& line, double& minZh, double& maxZh,
                                 double& minElev, double& maxElev) {
    return lineRange(line, minZh, maxZh, minElev, maxElev);
}

bool CDmCalc::GetDesignLineRange(const std::vector<stuDmDeBgPt>& line, double& minZh, double& maxZh,
                                 double& minElev, double& maxElev) {
    return lineRange(line, minZh, maxZh, minElev, maxElev);
}

bool CDmCalc::GetNatureSetRange(const CNatureElevSet& set, double& minZh, double& maxZh, double& minElev,
                                double& maxElev) {
    return setRange(set, &CDmCalc::GetNatureLineRange, minZh, maxZh, minElev, maxElev);
}

bool CDmCalc::GetDesignSetRange(const CDesignElevSet& set, double& minZh, double& maxZh, double& minElev,
                                double& maxElev) {
    return setRange(set, &CDmCalc::GetDesignLineRange, minZh, maxZh, minElev, maxElev);
}

// The Zh ends come from the clip stations when those are valid, otherwise from the start and end
// Jd. Elevations are produced only for nXlType 2 with both Jd entities present and valid
// GetDownbg/GetUpbg values. They are Vemk::LineNC through (start Zh, start's down value) and (end
// Zh, end's up value), taken at each clipped Zh. On false the Zh outputs are still set.
bool CDmCalc::GetGdZhElevs(const CDmGd& gd, double& startZh, double& endZh, double& startElev,
                           double& endElev) {
    const CDmJd* start = gd.GetStartJd();
    const CDmJd* end = gd.GetEndJd();
    startZh = valid(gd.dClipStartZh) ? gd.dClipStartZh : start->dZh;
    endZh = valid(gd.dClipEndZh) ? gd.dClipEndZh : end->dZh;
    startElev = endElev = kDmNoValue;
    if (gd.nXlType != 2 || !start->pEnt || !end->pEnt) return false;
    const double down = start->pEnt->GetDownbg();
    const double up = end->pEnt->GetUpbg();
    if (!valid(down) || !valid(up)) return false;
    startElev = Vemk::LineNC(start->dZh, down, end->dZh, up, startZh);
    endElev = Vemk::LineNC(start->dZh, down, end->dZh, up, endZh);
    return true;
}

// Also clears the Zh ends when the elevations are missing, so a segment contributes either a full
// box or nothing. The swaps order the outputs even for a segment that runs against Zh.
bool CDmCalc::GetGdRange(const CDmGd& gd, double& minZh, double& maxZh, double& minElev, double& maxElev) {
    if (!GetGdZhElevs(gd, minZh, maxZh, minElev, maxElev)) {
        clear(minZh, maxZh, minElev, maxElev);
        return false;
    }
    if (maxZh < minZh) std::swap(minZh, maxZh);
    if (maxElev < minElev) std::swap(minElev, maxElev);
    return true;
}

// Unlike the set ranges, reports success only when some segment gave valid elevations.
bool CDmCalc::GetGxRange(const CDmGx& gx, double& minZh, double& maxZh, double& minElev, double& maxElev) {
    clear(minZh, maxZh, minElev, maxElev);
    if (gx.vecGd.empty()) return false;
    for (const CDmGd& gd : gx.vecGd) {
        double a, b, c, d;
        if (GetGdRange(gd, a, b, c, d)) widen(a, b, c, d, minZh, maxZh, minElev, maxElev);
    }
    return valid(minElev) && valid(maxElev);
}

// True for any non-empty gx list, even if no gx contributed; GetDmRange reads the outputs, not
// this result.
bool CDmCalc::GetGxsRange(const stuDmData& data, double& minZh, double& maxZh, double& minElev, double& maxElev) {
    clear(minZh, maxZh, minElev, maxElev);
    if (data.vecGx.empty()) return false;
    for (const CDmGx& gx : data.vecGx) {
        double a, b, c, d;
        if (GetGxRange(gx, a, b, c, d)) widen(a, b, c, d, minZh, maxZh, minElev, maxElev);
    }
    return true;
}

// Each bound is taken over the three sources separately, so minZh may come from the nature set
// while maxZh comes from a gx. Always returns true, and a bound is kDmNoValue when no source had
// it.
bool CDmCalc::GetDmRange(const stuDmData& data, double& minZh, double& maxZh, double& minElev, double& maxElev) {
    double ne[4], de[4], gx[4];
    GetNatureSetRange(data.setNature, ne[0], ne[1], ne[2], ne[3]);
    GetDesignSetRange(data.setDesign, de[0], de[1], de[2], de[3]);
    GetGxsRange(data, gx[0], gx[1], gx[2], gx[3]);
    MinValid3(ne[0], de[0], gx[0], minZh);
    MaxValid3(ne[1], de[1], gx[1], maxZh);
    MinValid3(ne[2], de[2], gx[2], minElev);
    MaxValid3(ne[3], de[3], gx[3], maxElev);
    return true;
}

double CDmCalc::GetDmZhLength(const stuDmData& data) {
    double minZh, maxZh, minElev, maxElev;
    GetDmRange(data, minZh, maxZh, minElev, maxElev);
    if (!valid(minZh) && !valid(maxZh)) return 0;
    return std::fabs(maxZh - minZh);
}

double CDmCalc::GetDmStartZh(const stuDmData& data) {
    double minZh, maxZh, minElev, maxElev;
    GetDmRange(data, minZh, maxZh, minElev, maxElev);
    // With nDrawDir 1 the start is the smallest Zh, and with any other value it is the largest;
    // GetDmEndZh mirrors this. The direction comes from the context's public parameters, not from
    // data.
    return GetDmCtData()->GetPubParam()->nDrawDir == 1 ? minZh : maxZh;
}

double CDmCalc::GetDmEndZh(const stuDmData& data) {
    double minZh, maxZh, minElev, maxElev;
    GetDmRange(data, minZh, maxZh, minElev, maxElev);
    return GetDmCtData()->GetPubParam()->nDrawDir == 1 ? maxZh : minZh;
}

double CDmCalc::GetTableHeadHeight(const stuDmTableHead& head) {
    double height = 0;
    for (const stuDmTableHeadRow& row : head.vecRows) height += row.dHeight;
    return height;
}

bool CDmCalc::CalcRulerRange(const stuDmData& data, const stuDmPubParam& pub, double& step, double& stepDrawn,
                             double& baseElev, double& topElev) {
    const double v = pub.dVertScale;
    // The step grows with the vertical scale: up to 50 gives 0.5, up to 100 gives 1, up to 150
    // gives 1.5, up to 200 gives 2, and anything larger gives 3.
    step = v <= 50 ? 0.5 : v <= 100 ? 1.0 : v <= 150 ? 1.5 : v <= 200 ? 2.0 : 3.0;
    double minZh, maxZh, lowest, highest;
    GetDmRange(data, minZh, maxZh, lowest, highest);
    if (!valid(lowest) || !valid(highest)) return false;

    const double control = valid(pub.dRulerHeight) ? pub.dRulerHeight : 0;
    // Top is one step above the highest elevation truncated to a step, and base is two steps below
    // the lowest truncated. Example: step 1, highest 12.3 and lowest 5.7 give top 13 and base 3, a
    // height of 10. trunc rounds toward zero, so a lowest of -5.7 gives base -7.
    const double top = (std::trunc(highest / step) + 1) * step;
    double base = (std::trunc(lowest / step) - 2) * step;
    // A control height above the needed height lowers the base by the difference, again truncated
    // to a step: control 15 with top 13 and base 3 gives base trunc(-2/1) = -2. Otherwise the base
    // stays and the message says the setting is ignored. With no valid dRulerHeight, control is 0
    // and takes that same branch.
    if (control > top - base)
        base = std::trunc((base - (control - (top - base))) / step) * step;
    else
        acutPrintf(L" \n 标尺控制高度小于绘制断面时需要的最小标尺高度，将忽略该设置");
    // The step in drawing units: draw scale 1000, vertical scale 100 and step 1 give 10.
    stepDrawn = pub.dDrawScale * step / v;
    baseElev = base;
    topElev = top;
    return true;
}

// Fills the head height, ruler and Zh extent of out, returning 0 at the first failure: a
// zero-height table head, no valid elevations, or no valid start or end.
int CDmCalc::CalcDrawExtent(const stuDmData& data, const stuDmPubParam& pub, const stuDmCtParam& /*ct*/,
                            const stuDmTableHead& head, stuDmDrawData& out) {
    out.dHeadHeight = GetTableHeadHeight(head);
    if (out.dHeadHeight <= 0) return 0;
    if (!CalcRulerRange(data, pub, out.dStep, out.dStepDrawn, out.dBaseElev, out.dTopElev)) return 0;

    const bool forward = pub.nDrawDir == 1;
    // a lies further along the drawing direction than b.
    const auto further = [forward](double a, double b) { return forward ? a > b : a < b; };
    double minZh, maxZh, minElev, maxElev;
    GetDmRange(data, minZh, maxZh, minElev, maxElev);
    double start = forward ? minZh : maxZh;
    double end = forward ? maxZh : minZh;
    // A valid clip start of the first gx's first segment replaces the start only when it lies
    // further along the drawing direction, so it can only narrow the extent. The clip end of the
    // last gx's last segment likewise only pulls the end back. Example: going forward with range
    // 0..500, clip start 20 gives start 20, while clip start -10 leaves 0.
    if (!data.vecGx.empty() && !data.vecGx.front().vecGd.empty()) {
        const double clip = data.vecGx.front().vecGd.front().dClipStartZh;
        if (valid(clip) && (!valid(start) || further(clip, start))) start = clip;
    }
    if (!data.vecGx.empty() && !data.vecGx.back().vecGd.empty()) {
        const double clip = data.vecGx.back().vecGd.back().dClipEndZh;
        if (valid(clip) && (!valid(end) || further(end, clip))) end = clip;
    }
    if (!valid(start) || !valid(end)) return 0;
    out.dStartZh = start;
    out.dEndZh = end;
    out.dLength = std::fabs(end - start);
    out.nColor = static_cast<std::int16_t>(pub.stuPipeLayer.nColor);
    return 1;
}

int CDmCalc::CalcDrawData(const stuDmData& data, const stuDmPubParam& pub, const stuDmCtParam& ct,
                          const AcGePoint3d& insert, const stuDmTableHead& head, stuDmDrawData& out) {
    out.ptInsert = insert;
    if (!CalcDrawExtent(data, pub, ct, head, out)) return 0;
    // Relies on CalcDrawExtent having set dStepDrawn and dHeadHeight. dOffsetY converts the head
    // height from paper millimetres, as PaperMmToDrawing does, and adds dOffsetX; the grid origin
    // sits that far above the insertion point. Example: a 40 mm head at draw scale 1000 with
    // dOffsetX 5 gives dOffsetY 45.
    out.dOffsetX = out.dStepDrawn * pub.dPubFactor3;
    out.dOffsetY2 = 0;
    out.dOffsetY = out.dHeadHeight * pub.dDrawScale / 1000 + out.dOffsetX;
    out.ptGridOrigin = AcGePoint3d(insert.x, insert.y + out.dOffsetY, insert.z);
    return 1;
}

// The point sits at the station's x, half a row above rowBaseY, with the row height given in paper
// millimetres.
AcGePoint3d CDmCalc::GetRowTextPoint(double rowBaseY, double zh, double rowHeightMm) {
    ICalculate* calc = GetDmCtData()->GetCalculate();
    return AcGePoint3d(calc->ZhToX(zh), rowBaseY + calc->PaperToDraw(rowHeightMm) * 0.5, 0);
}

// Tries, in order, the calculator's line elevation with true, then with false, then the nature
// elevation, and returns the first that is not kDmNoValue. When none is found, it returns the
// elevation of the y that lies the ruler's height (|dTopElev - dBaseElev|, converted to drawing
// units) above the current grid origin.
double CDmCalc::GetGroundElevAtZh(double zh) {
    ICalculate* calc = GetDmCtData()->GetCalculate();
    double elev = calc->GetLineElevAtZh(zh, true);
    if (elev != kDmNoValue) return elev;
    elev = calc->GetLineElevAtZh(zh, false);
    if (elev != kDmNoValue) return elev;
    calc->GetNatureElevAtZh(zh, elev, true);
    if (elev != kDmNoValue) return elev;
    const stuDmDrawData& drawn = *GetDmCtData()->GetDrawData();
    return calc->YToElev(drawn.ptGridOrigin.y + calc->RealToDrawY(std::fabs(drawn.dTopElev - drawn.dBaseElev)));
}

// Returns the lower valid one of the two elevations the calculator gives at zh.
double CDmCalc::GetJdPipeElevAtZh(double zh) {
    double e1 = kDmNoValue, e2 = kDmNoValue;
    GetDmCtData()->GetCalculate()->GetGdElevAtZh(zh, e1, e2);
    return MinValid(e1, e2);
}

// For nXlType 2 the elevation is Vemk::LineNC along the segment's Jd values at zh; for other types
// it is the design elevation at zh, or else the nature elevation. Either way the segment's
// stuXlCompute.dParam4 is subtracted. A type-2 segment with a missing entity or value leaves its
// output kDmNoValue but still lets next be queried. The result reflects gd only: it is false for a
// null gd even if elevNext was found.
bool CDmCalc::GetGdElevAtZh(const CDmGd* gd, const CDmGd* next, double zh, double& elev, double& elevNext) {
    elev = elevNext = kDmNoValue;
    ICalculate* calc = GetDmCtData()->GetCalculate();
    // A segment whose ground cannot be found ends the query; its output
    // stays no value (for next, gd's elevation still stands).
    const auto pipeElev = [&](const CDmGd& segment, double& out) {
        double e = kDmNoValue;
        if (segment.nXlType == 2) {
            const CDmJd* a = segment.GetStartJd();
            const CDmJd* b = segment.GetEndJd();
            if (!a->pEnt || !b->pEnt || !valid(a->pEnt->GetDownbg()) || !valid(b->pEnt->GetUpbg())) return true;
            e = Vemk::LineNC(a->dZh, a->pEnt->GetDownbg(), b->dZh, b->pEnt->GetUpbg(), zh);
        } else if (!calc->GetDesignElevAtZh(zh, e, true) && !calc->GetNatureElevAtZh(zh, e, true)) {
            return false;
        }
        out = e - segment.stuXlCompute.dParam4;
        return true;
    };
    if (gd && !pipeElev(*gd, elev)) return false;
    if (next) pipeElev(*next, elevNext);
    return elev != kDmNoValue;
}

// For centre-line, pipe-mileage and from-data sections the road Zh already is the profile Zh. For
// other types the first gx that maps it wins, and kDmNoValue means no gx covers it.
double CDmCalc::RoadZhToDmZh(double roadZh) {
    IDataContext* context = GetDmCtData()->GetDataContext();
    const int type = context->GetPubParam()->nSectionType;
    if (type == kDmCentreLine || type == kDmPipeMileage || type == kDmFromData) return roadZh;
    for (const CDmGx& gx : context->GetDmData()->vecGx) {
        const double zh = PipeZhAtRoadZh(gx, roadZh);
        if (zh != kDmNoValue) return zh;
    }
    return kDmNoValue;
}

// Uses the first segment whose Jd road stations bracket roadZh, inclusively and in either order;
// later segments are never examined. Inside that segment, the first pair of consecutive stakes
// whose road stations bracket roadZh goes to Vemk::LineNC as (road Zh, Zh) points. With no such
// pair, the segment's end Jd are used. Example: stakes at road 100 and 110 with Zh 0 and 12, and
// roadZh 105, pass those two points with 105.
double CDmCalc::PipeZhAtRoadZh(const CDmGx& gx, double roadZh) {
    const auto holds = [roadZh](double a, double b) { return std::fmin(a, b) <= roadZh && roadZh <= std::fmax(a, b); };
    for (const CDmGd& gd : gx.vecGd) {
        const CDmJd* a = gd.GetStartJd();
        const CDmJd* b = gd.GetEndJd();
        if (!a->pEnt || !b->pEnt) continue;
        const double roadA = a->pEnt->GetZh();
        const double roadB = b->pEnt->GetZh();
        if (!valid(roadA) || !valid(roadB) || !holds(roadA, roadB)) continue;
        const std::vector<stuDmZh>& stakes = gd.vecZh;
        for (std::size_t i = 0; i + 1 < stakes.size(); ++i)
            if (holds(stakes[i].dRoadZh, stakes[i + 1].dRoadZh))
                return Vemk::LineNC(stakes[i].dRoadZh, stakes[i].dZh, stakes[i + 1].dRoadZh, stakes[i + 1].dZh,
                                    roadZh);
        return Vemk::LineNC(roadA, a->dZh, roadB, b->dZh, roadZh);
    }
    return kDmNoValue;
}

// Splits the segments into runs of consecutive equal GetGg text, stored as inclusive index pairs;
// a segment without an entity counts as empty text. Example: texts A, A, B, A give (0,1), (2,2),
// (3,3). Returns 0 only for a gx with no segments.
int CDmCalc::GroupGdByGg(const CDmGx& gx, std::vector<std::pair<int, int>>& runs) {
    runs.clear();
    const auto specOf = [&](std::size_t i) { return gx.vecGd[i].pEnt ? gx.vecGd[i].pEnt->GetGg() : CString(); };
    std::size_t first = 0;
    // Running i up to the size lets the last pass close the final run.
    for (std::size_t i = 1; i <= gx.vecGd.size(); ++i) {
        if (i < gx.vecGd.size() && specOf(i) == specOf(first)) continue;
        runs.emplace_back(static_cast<int>(first), static_cast<int>(i - 1));
        first = i;
    }
    return runs.empty() ? 0 : 1;
}
