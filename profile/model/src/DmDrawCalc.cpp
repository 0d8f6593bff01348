/*
 * Answers the profile drawing's geometric queries. It converts real chainages, elevations and
 * angles to and from the drawing coordinates of the current sheet. It also finds, along the
 * pipelines, the segment at a chainage and the ground, pipe bottom, trench depth, road chainage
 * and mileage there. Shared state comes through GetDmCtData: public parameters from the data
 * context and sheet placement from the draw data. ICalculate's queries reach one another through
 * GetDmCtData()->GetCalculate(), so they use whichever calculator the context holds.
 */
#include "DmDrawCalc.h"

#include "DmCalc.h"
#include "DmCtData.h"
#include "Vemk.h"
#include "VemkEntPointer.h"

#include <cmath>

namespace {

bool valid(double value) { return Vemk::IsValidData(value) != 0; }

IDataContext* context() { return GetDmCtData()->GetDataContext(); }
ICalculate* calculator() { return GetDmCtData()->GetCalculate(); }
const stuDmPubParam& pub() { return *context()->GetPubParam(); }
const stuDmDrawData& placement() { return *GetDmCtData()->GetDrawData(); }
// Chainage grows in the drawing direction.
bool forward() { return pub().nDrawDir == 1; }

double radians(double degrees) { return degrees * M_PI / 180; }
double degrees(double radians) { return radians * 180 / M_PI; }

// The horizontal scale of slope angles: the drawing scale where horizontal
// lengths are not scaled.
double angleHorzScale() {
    const stuDmPubParam& p = pub();
    return p.nSectionType == kDmProjected || p.nSectionType == kDmPlanProfile ? p.dDrawScale : p.dHorzScale;
}

// The well's value when the well has one and the chainage lies within 0.1
// of its node.
template <class Read>
bool wellValueNear(const CDmJd* node, double zh, Read read, double& value) {
    // A node without a well entity, or one more than 0.1 away, gives no value.
    if (!node->pEnt || std::fabs(zh - node->dZh) >= 0.1) return false;
    const double v = read(*node->pEnt);
    if (!valid(v)) return false;
    value = v;
    return true;
}

// Linear between the two wells of the segment when both have a value.
template <class Read>
bool betweenWells(const CDmGd* gd, double zh, Read read, double& value) {
    // Wells at chainages 0 and 50 with values 10 and 12 give 10.8 at chainage 20.
    const CDmJd* a = gd->GetStartJd();
    const CDmJd* b = gd->GetEndJd();
    if (!a->pEnt || !b->pEnt) return false;
    const double va = read(*a->pEnt);
    const double vb = read(*b->pEnt);
    if (!valid(va) || !valid(vb)) return false;
    value = Vemk::LineNC(a->dZh, va, b->dZh, vb, zh);
    return true;
}

// The elevation of a duct bank at its end nearer the point; no value when
// the route does not open.
double nearEndElev(AcDbObjectId route, const AcGePoint3d& at) {
    CVemkEntPointer<CVemkXL> xl(route, AcDb::kForRead, false);
    double nearElev, farElev;
    if (!xl.object() || !xl->isOpen() || !xl->readElevs(at, nearElev, farElev)) return kDmNoValue;
    return nearElev;
}

// The ground at a chainage: a well's own value near its node (with
// useWells), else the samples, else linear between the segment's wells.
template <class ReadWell, class Samples>
bool groundAtZh(double zh, bool useWells, ReadWell readWell, Samples samples, double& elev) {
    elev = kDmNoValue;
    CDmGd* gd;
    CDmGd* next;
    // A chainage outside every segment still gets the samples; on failure elev is left as
    // kDmNoValue.
    const bool inSegment = calculator()->GetGdAtZh(zh, gd, next);
    if (inSegment && useWells &&
        (wellValueNear(gd->GetStartJd(), zh, readWell, elev) || wellValueNear(gd->GetEndJd(), zh, readWell, elev)))
        return true;
    elev = samples(zh);
    if (valid(elev)) return true;
    if (inSegment && betweenWells(gd, zh, readWell, elev)) return true;
    elev = kDmNoValue;
    return false;
}

// Lines whose points all share one chainage are skipped, and a line's direction comes from its
// first point at another chainage. Points at 10 and 20 with elevations 5 and 7 give 6 at 15. An
// invalid elevation ends that line, and the next line is tried.
template <class Point>
double lineElevAtZh(const std::vector<std::vector<Point>>& lines, double zh) {
    for (const std::vector<Point>& line : lines) {
        // second ends at the first point whose chainage differs from the line's first point.
        std::size_t second = 1;
        while (second < line.size() && line[second].dZh == line[0].dZh) ++second;
        if (second >= line.size()) continue;
        const bool ascending = line[second].dZh > line[0].dZh;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Point& a = line[i];
            if (std::fabs(a.dZh - zh) < 0.001) {
                // Where samples coincide at a jump, DmSampleAtJump picks the one whose elevation
                // stands for the chainage.
                const double at = line[DmSampleAtJump(line, i, 0.001)].dElev;
                if (valid(at)) return at;
                break;
            }
            if (i + 1 == line.size()) break;
            const Point& b = line[i + 1];
            const bool encloses = ascending ? a.dZh <= zh && zh <= b.dZh : a.dZh >= zh && zh >= b.dZh;
            if (!encloses) continue;
            if (valid(a.dElev) && valid(b.dElev)) return Vemk::LineNC(a.dZh, a.dElev, b.dZh, b.dElev, zh);
            break;
        }
    }
    return kDmNoValue;
}

}  // namespace

double ICalculate::RealToDrawAngle(double angle) {
    // Kept as is, since the tangent of 90 degrees is not finite.
    if (angle == 90) return 90;
    // The tangent scales by the horizontal over the vertical scale: 45 degrees with scales 1000
    // and 100 becomes atan(10), about 84.29 degrees.
    return degrees(std::atan(std::tan(radians(angle)) * angleHorzScale() / pub().dVertScale));
}

double ICalculate::DrawToRealAngle(double angle) {
    if (angle == 90) return 90;
    return degrees(std::atan(std::tan(radians(angle)) * pub().dVertScale / angleHorzScale()));
}

double ICalculate::PaperToDraw(double mm) { return CDmCalc::PaperMmToDrawing(mm, pub()); }
double ICalculate::RealToDrawX(double length) { return CDmCalc::HorzToDrawing(length, pub()); }
double ICalculate::DrawToRealX(double length) { return CDmCalc::DrawingToHorz(length, pub()); }
double ICalculate::RealToDrawY(double length) { return CDmCalc::VertToDrawing(length, pub()); }
double ICalculate::DrawToRealY(double length) { return CDmCalc::DrawingToVert(length, pub()); }

// The first segment of any pipe holding zh within 1e-7 wins. Forward segments 0-50 and 50-100 give
// 0-50 at chainage 50, with its end node as jd and 50-100 as next. next is only set at a segment's
// end node, and only within the same pipe.
bool ICalculate::GetGdAtZh(double zh, CDmGd*& gd, CDmGd*& next, CDmGx*& gx, CDmJd*& jd) {
    gd = next = nullptr;
    gx = nullptr;
    jd = nullptr;
    const bool ascending = forward();
    for (CDmGx& pipe : context()->GetDmData()->vecGx) {
        for (std::size_t i = 0; i < pipe.vecGd.size(); ++i) {
            CDmGd& segment = pipe.vecGd[i];
            const double a = segment.GetStartJd()->dZh;
            const double b = segment.GetEndJd()->dZh;
            const bool holds = ascending ? a - 1e-7 <= zh && zh <= b + 1e-7 : a + 1e-7 >= zh && zh >= b - 1e-7;
            if (!holds) continue;
            gd = &segment;
            gx = &pipe;
            if (std::fabs(zh - a) < 0.001) {
                jd = segment.GetStartJd();
            } else if (std::fabs(zh - b) < 0.0001) {
                jd = segment.GetEndJd();
                if (i + 1 < pipe.vecGd.size()) next = &pipe.vecGd[i + 1];
            }
            return true;
        }
    }
    return false;
}

bool ICalculate::GetGdAtZh(double zh, CDmGd*& gd, CDmGd*& next) {
    gd = next = nullptr;
    CDmGx* gx;
    CDmJd* jd;
    return GetGdAtZh(zh, gd, next, gx, jd);
}

bool ICalculate::GetGdElevAtZh(double zh, double& elev, double& elevNext) {
    elev = elevNext = kDmNoValue;
    CDmGd* gd;
    CDmGd* next;
    calculator()->GetGdAtZh(zh, gd, next);
    // The pointers GetGdAtZh left, null when no segment holds zh, go to CDmCalc as they are.
    return CDmCalc::GetGdElevAtZh(gd, next, zh, elev, elevNext);
}

bool ICalculate::GetRoadZhAtZh(double zh, double& roadZh) {
    roadZh = kDmNoValue;
    const int type = pub().nSectionType;
    // For these section types the profile chainage already is the road chainage.
    if (type == kDmCentreLine || type == kDmPipeMileage || type == kDmFromData) {
        roadZh = zh;
        return true;
    }
    CDmGd* gd;
    CDmGd* next;
    if (!GetGdAtZh(zh, gd, next)) return false;
    const auto road = [](const CVemkWell& well) { return well.GetZh(); };
    double wells;
    // Both wells need a road chainage, even where the stake table could give one.
    if (!betweenWells(gd, zh, road, wells)) return false;
    const std::vector<stuDmZh>& stakes = gd->vecZh;
    // The segment's stake table is tried first, with its chainages in either order. The wells'
    // interpolation stands when no pair holds zh or the result is invalid.
    for (std::size_t i = 0; i + 1 < stakes.size(); ++i) {
        const stuDmZh& a = stakes[i];
        const stuDmZh& b = stakes[i + 1];
        if ((a.dZh <= zh && zh <= b.dZh) || (b.dZh <= zh && zh <= a.dZh)) {
            roadZh = Vemk::LineNC(a.dZh, a.dRoadZh, b.dZh, b.dRoadZh, zh);
            if (valid(roadZh)) return true;
            break;
        }
    }
    roadZh = wells;
    return true;
}

bool ICalculate::GetMileageAtZh(double zh, double& mileage) {
    mileage = kDmNoValue;
    CDmGd* gd;
    CDmGd* next;
    if (!GetGdAtZh(zh, gd, next)) return false;
    const double length = gd->pEnt ? gd->pEnt->GetLong() : kDmNoValue;
    // The mileage is 0 at the segment's start and the entity's length at its end, plus dReserved3:
    // start 100, end 140 and length 42 give 21 at 120 before the addition.
    mileage = Vemk::LineNC(gd->GetStartJd()->dZh, 0, gd->GetEndJd()->dZh, length, zh) + gd->dReserved3;
    return true;
}

bool ICalculate::GetAdjacentGds(const CDmJd* jd, CDmGd*& before, CDmGd*& after) {
    before = after = nullptr;
    if (!jd) return false;
    for (CDmGx& pipe : context()->GetDmData()->vecGx) {
        for (std::size_t i = 0; i < pipe.vecJd.size(); ++i) {
            // The first pipe with a node within 0.01 of jd's chainage decides; segment i-1 ends at
            // node i, and segment i starts there.
            if (std::fabs(pipe.vecJd[i].dZh - jd->dZh) >= 0.01) continue;
            if (i > 0 && i - 1 < pipe.vecGd.size()) before = &pipe.vecGd[i - 1];
            if (i < pipe.vecGd.size()) after = &pipe.vecGd[i];
            return before || after;
        }
    }
    return false;
}

double ICalculate::GetJdBottomElev(const CDmJd* jd) {
    if (!jd) return kDmNoValue;
    ICalculate* calc = calculator();
    double elev, elevNext;
    calc->GetGdElevAtZh(jd->dZh, elev, elevNext);
    // Takes the lower of the pipe elevations on the node's two sides.
    double bottom = CDmCalc::MinValid(elev, elevNext);

    // Branch duct banks may leave the well lower than the pipeline.
    const AcGePoint3d at = jd->pEnt ? jd->pEnt->GetInstPoint() : AcGePoint3d();
    double lowestBranch = kDmNoValue;
    for (const CDmSubGd& branch : jd->vecSubGd) {
        // Only branches whose elevation status is set count, each by its end nearer the well.
        if (!branch.pEnt || !Vemk::GetPgElevStatus(branch.pEnt->GetId())) continue;
        lowestBranch = CDmCalc::MinValid(lowestBranch, nearEndElev(branch.pEnt->GetId(), at));
    }
    bottom = CDmCalc::MinValid(bottom, lowestBranch);
    // dParam3 comes off only when some elevation was found.
    if (valid(bottom)) bottom -= jd->stuCompute.dParam3;

    if (jd->pEnt && jd->pEnt->GetType() == 3) {  // a duct-bank inspection well reaches 2.5 below the design ground
        double design;
        // Without a design ground such a well has no bottom at all. With one, a bottom of 8 and a
        // design of 12 keep 8, since 9.5 is higher.
        if (!calc->GetDesignElevAtZh(jd->dZh, design, true)) return kDmNoValue;
        bottom = CDmCalc::MinValid(bottom, design - 2.5);
    }
    return bottom;
}

bool ICalculate::GetWaShenAtZh(double zh, double& depth) {
    depth = kDmNoValue;
    ICalculate* calc = calculator();
    double ground;
    // Design ground first, then natural, each allowed its own fallback.
    if (!calc->GetDesignElevAtZh(zh, ground, true) && !calc->GetNatureElevAtZh(zh, ground, true)) return false;
    CDmGd* gd;
    CDmGd* next;
    CDmGx* gx;
    CDmJd* jd;
    if (!calc->GetGdAtZh(zh, gd, next, gx, jd)) return false;

    const auto groundOverBottom = [&](const CDmJd* node) {
        const double bottom = calc->GetJdBottomElev(node);
        depth = valid(bottom) ? ground - bottom : kDmNoValue;
        return valid(bottom);
    };
    // At a well, the first and the last as any other, the trench reaches
    // its bottom; between the wells, a sheet's first or last column too,
    // the allowance below the invert: one column, one value, whichever
    // sheet shows it.
    const bool atWell = jd && (jd == gd->GetStartJd() || jd == gd->GetEndJd());
    if (atWell) {
        if (!groundOverBottom(jd)) return false;
    } else {
        double pipe, pipeNext;
        if (!calc->GetGdElevAtZh(zh, pipe, pipeNext)) return false;
        // dParam3 0.3, dParam4 0.1, ground 12 and pipe 9 give 0.2 plus 3, a depth of 3.2.
        depth = (gd->stuXlCompute.dParam3 - gd->stuXlCompute.dParam4) + (ground - pipe);
    }
    return valid(depth);
}

CDmDrawCalc::CDmDrawCalc(IDataContext* context)
    : m_pContext(context),
      m_sectionCalc(context->GetNatureCalc(), context->GetDesignCalc(), context->GetGdLongs()) {}

double CDmDrawCalc::ElevToY(double elev) {
    // Takes the elevation above dBaseElev, scales it to drawing units and shifts it to the grid
    // origin; an invalid elevation maps to no value.
    if (!valid(elev)) return kDmNoValue;
    const stuDmDrawData& drawn = placement();
    return RealToDrawY(elev - drawn.dBaseElev) + drawn.ptGridOrigin.y;
}

double CDmDrawCalc::YToElev(double y) {
    const stuDmDrawData& drawn = placement();
    return DrawToRealY(y - drawn.ptGridOrigin.y) + drawn.dBaseElev;
}

double CDmDrawCalc::ZhToX(double zh) {
    const stuDmDrawData& drawn = placement();
    // Distance from the sheet start along the drawing direction: backward from start 500, chainage
    // 480 lies 20 along.
    return RealToDrawX(forward() ? zh - drawn.dStartZh : drawn.dStartZh - zh) + drawn.ptGridOrigin.x;
}

double CDmDrawCalc::XToZh(double x) {
    const stuDmDrawData& drawn = placement();
    const double along = DrawToRealX(x - drawn.ptGridOrigin.x);
    return forward() ? drawn.dStartZh + along : drawn.dStartZh - along;
}

bool CDmDrawCalc::GetNatureElevAtZh(double zh, double& elev, bool fallback) {
    const auto natural = [](const CVemkWell& well) { return well.GetZrbg(); };
    const auto samples = [this](double at) { return m_sectionCalc.GetNatureElevAtZh(at); };
    // Falls back to the design ground only when asked to and the natural ground gives nothing.
    if (groundAtZh(zh, true, natural, samples, elev)) return true;
    return fallback && calculator()->GetDesignElevAtZh(zh, elev, true);
}

// Without useWells, a well's own value near its node is skipped, but the line between the wells
// still serves last.
bool CDmDrawCalc::GetDesignElevAtZh(double zh, double& elev, bool useWells) {
    const auto design = [](const CVemkWell& well) { return well.GetSjbg(); };
    const auto samples = [this](double at) { return m_sectionCalc.GetDesignElevAtZh(at); };
    return groundAtZh(zh, useWells, design, samples, elev);
}

bool CDmDrawCalc::GetGroundSamples(double zh1, double zh2, std::vector<stuDmNeBgPt>& samples) {
    samples.clear();
    // Uses design samples when there are at least two, else natural ones.
    const bool design = m_pContext->GetDesignCalc()->size() >= 2;
    const auto elevAt = [&](double zh) {
        return design ? m_sectionCalc.GetDesignElevAtZh(zh) : m_sectionCalc.GetNatureElevAtZh(zh);
    };
    const auto between = [&](const auto& list) {
        const double low = std::fmin(zh1, zh2);
        const double high = std::fmax(zh1, zh2);
        // Interior samples lie strictly between the ends, in list order. The ends are added at zh1
        // and zh2 when their elevations are valid, and at least two samples are needed.
        for (const auto& sample : list)
            if (low < sample.dZh && sample.dZh < high) samples.push_back({sample.dZh, sample.dElev});
    };
    const double first = elevAt(zh1);
    if (valid(first)) samples.push_back({zh1, first});
    if (design) between(*m_pContext->GetDesignCalc());
    else between(*m_pContext->GetNatureCalc());
    const double last = elevAt(zh2);
    if (valid(last)) samples.push_back({zh2, last});
    return samples.size() >= 2;
}

bool CDmDrawCalc::GetGdLongAtZh(double zh, double& length) {
    length = kDmNoValue;
    CDmGd* gd;
    CDmGd* next;
    if (!GetGdAtZh(zh, gd, next)) return false;
    const double start = gd->GetStartJd()->dZh;
    // Within 0.01 of the start the length is 0, and within 0.01 of the end it is the entity's full
    // length.
    if (std::fabs(zh - start) < 0.01) {
        length = 0;
        return true;
    }
    if (std::fabs(zh - gd->GetEndJd()->dZh) < 0.01) {
        length = gd->pEnt ? gd->pEnt->GetLong() : kDmNoValue;
        return valid(length);
    }
    const double offset = zh - start;
    const std::vector<stuDmGdLong>& samples = gd->vecGdLong;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].dZh <= offset) continue;
        // Samples at offsets 0 and 10 with lengths 0 and 10.2 give 5.1 at offset 5; an offset
        // before the first sample takes that sample's length as is.
        length = i == 0 ? samples[0].dLong
                        : Vemk::LineNC(samples[i - 1].dZh, samples[i - 1].dLong, samples[i].dZh, samples[i].dLong,
                                       offset);
        return valid(length);
    }
    return false;  // beyond the last sample
}

double CDmDrawCalc::GetLineElevAtZh(double zh, bool design) {
    return design ? lineElevAtZh(m_pContext->GetDesignElevSet()->vecLines, zh)
                  : lineElevAtZh(m_pContext->GetNatureElevSet()->vecLines, zh);
}

int CDmDrawCalc::IsZhInRange(double zh) {
    const stuDmDrawData& drawn = placement();
    // Both ends count, with 0.0001 to spare.
    if (forward()) return drawn.dStartZh - 0.0001 <= zh && zh <= drawn.dEndZh + 0.0001;
    return drawn.dStartZh + 0.0001 >= zh && zh >= drawn.dEndZh - 0.0001;
}

double CDmDrawCalc::ClampZh(double zh) {
    if (IsZhInRange(zh)) return zh;
    const stuDmDrawData& drawn = placement();
    const bool beforeStart = forward() ? zh < drawn.dStartZh : zh > drawn.dStartZh;
    // Forward 100 to 200: 250 clamps to 200, and 50 clamps to 100.
    return beforeStart ? drawn.dStartZh : drawn.dEndZh;
}
