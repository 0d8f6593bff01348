#include "DmPipeWell.h"

#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DmDrawCalc.h"
#include "DmGx.h"
#include "DmPrimitives.h"
#include "DmSymbols.h"
#include "Vemk.h"
#include "VemkEntXdata.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kWellWidthMm = 3.0;
constexpr double kWellBoxWidthMm = 0.4;
constexpr double kCenterLineFactor = 8.0;
constexpr double kPgJcjMinDepth = 2.5;   // metres below design ground
constexpr double kClipTolerance = 0.1;   // metres
constexpr double kStemMm = 3.0;
constexpr double kLegMm = 4.0;
constexpr double kTextGapMm = 1.0;

CDmCtData* ctx() { return GetDmCtData(); }
ICalculate* calc() { return ctx()->GetCalculate(); }
const stuDmPubParam& pub() { return *ctx()->GetPubParam(); }
double mm(double paper) { return calc()->PaperToDraw(paper); }
bool valid(double value) { return Vemk::IsValidData(value) != 0; }

const AcGeVector3d kX = AcGeVector3d::kXAxis;
const AcGeVector3d kY = AcGeVector3d::kYAxis;

// A new polyline through the points in the XY plane.
std::unique_ptr<AcDbPolyline> makePolyline(const std::vector<AcGePoint3d>& points, double width) {
    auto line = std::make_unique<AcDbPolyline>();
    for (unsigned i = 0; i < points.size(); ++i) line->addVertexAt(i, AcGePoint2d(points[i].x, points[i].y));
    line->setConstantWidth(width);
    return line;
}

// Appends and closes it; a null id (and the polyline gone) when it cannot go in.
AcDbObjectId append(std::unique_ptr<AcDbPolyline> line, int addToList) {
    const AcDbObjectId id = AppendAndClose(line.get(), addToList);
    if (!id.isNull()) line.release();
    return id;
}

AcDbObjectId polyline(const std::vector<AcGePoint3d>& points, int addToList, double width = 0) {
    return append(makePolyline(points, width), addToList);
}

CString formatOrEmpty(const wchar_t* format, const CString& value) {
    CString text;
    if (!value.IsEmpty()) text.Format(format, static_cast<LPCTSTR>(value));
    return text;
}

}  // namespace

std::unique_ptr<CDmGdEnt> CreateGdEnt(CDmGd* segment) {
    std::unique_ptr<CDmGdEnt> pipe;
    if (segment && segment->pEnt && segment->pEnt->IsKindOf(CVemkPg::GetThisClass()))
        pipe = std::make_unique<CDmPgGdEnt>();
    else
        pipe = std::make_unique<CDmQgGdEnt>();
    pipe->addToList = 1;
    return pipe;
}

std::unique_ptr<CDmNormalWellEnt> CreateNormalWellEnt() {
    auto well = std::make_unique<CDmNormalWellEnt>();
    well->addToList = 1;
    return well;
}

// ---- Pipe ends ----

bool GetWellWallPoint(double elevation, const CDmJd* node, int side, AcGePoint3d& point) {
    if (Vemk::IsInValidData(elevation) || !node) return false;
    const double half = mm(kWellWidthMm) / 2;
    point = AcGePoint3d(calc()->ZhToX(node->dZh) + (side == 1 ? -half : half), calc()->ElevToY(elevation), 0);
    return true;
}

bool GetPipeEndPoints(const CDmJd* node, int side, AcGePoint3d& top, AcGePoint3d& bottom) {
    CDmGd* before = nullptr;
    CDmGd* after = nullptr;
    if (!calc()->GetAdjacentGds(node, before, after)) return false;
    const CDmGd* gd = side == 1 ? before : after;
    if (!gd) return false;
    if (gd->nXlType == Vemk::PgXl) {
        // The pipe-end elevations a duct bank keeps in its wells are its top.
        const CVemkWell* well = side == 1 ? gd->GetEndJd()->pEnt : gd->GetStartJd()->pEnt;
        if (!well) return false;
        const double topElev = side == 1 ? well->GetUpbg() : well->GetDownbg();
        GetWellWallPoint(topElev, node, side, top);
        return GetWellWallPoint(topElev - gd->dPipeSize / 1000, node, side, bottom);
    }
    double e1 = kDmNoValue, e2 = kDmNoValue;
    calc()->GetGdElevAtZh(side == 1 ? gd->GetEndJd()->dZh : gd->GetStartJd()->dZh, e1, e2);
    if (side == 0 && valid(e2)) e1 = e2;  // the pipe leaving the node
    if (!GetWellWallPoint(e1, node, side, top)) return false;
    bottom = top;
    return true;
}

AcDbObjectId PrepareWellLineType() {
    return PrepareDmLineType(L"qvgx_gszdwellline", L"acadiso.lin", {0.666, -0.1111, 0.1111, -0.1111});
}

// ---- Pipes ----

AcDbObjectId CDmGdEnt::PreparePipeLayer() { return PrepareDmLayer(pub().stuPipeLayer); }

int CDmQgGdEnt::Draw(CDmGd* segment, int) {
    if (!segment) return 0;
    ICalculate* c = calc();
    const double width = pub().dDrawScale * pub().stuPipeLayer.dLineWeight / 1000;
    AcGePoint3d top, bottom;
    double zh1 = segment->dClipStartZh;
    if (!valid(zh1)) {
        if (!GetPipeEndPoints(segment->GetStartJd(), 0, top, bottom)) return 0;
        zh1 = c->XToZh(top.x);
    }
    double zh2 = segment->dClipEndZh;
    if (!valid(zh2)) {
        if (!GetPipeEndPoints(segment->GetEndJd(), 1, top, bottom)) return 0;
        zh2 = c->XToZh(top.x);
    }
    std::vector<stuDmNeBgPt> samples;
    if (!c->GetGroundSamples(zh1, zh2, samples) || samples.size() < 2) return 0;
    const double depth = segment->stuXlCompute.dParam4;  // the trench's depth below ground
    std::vector<AcGePoint3d> points;
    points.reserve(samples.size());
    for (const stuDmNeBgPt& s : samples) points.emplace_back(c->ZhToX(s.dZh), c->ElevToY(s.dElev - depth), 0);
    DrawBody(points, width);
    return 1;
}

AcDbObjectId CDmQgGdEnt::DrawBody(const std::vector<AcGePoint3d>& points, double width) {
    if (points.size() < 2) return AcDbObjectId();
    std::unique_ptr<AcDbPolyline> body = makePolyline(points, width);
    const AcDbObjectId layer = PreparePipeLayer();
    if (!layer.isNull()) body->setLayer(layer);
    const AcDbObjectId id = append(std::move(body), addToList);
    if (!id.isNull()) ctx()->SetBiaoChiXdata(id);
    return id;
}

int CDmPgGdEnt::Draw(CDmGd* segment, int) {
    if (!segment) return 0;
    const double width = pub().stuPipeLayer.dLineWeight * pub().dDrawScale / 1000;
    AcGePoint3d top1, bottom1, top2, bottom2;
    if (!GetPipeEndPoints(segment->GetStartJd(), 0, top1, bottom1) ||
        !GetPipeEndPoints(segment->GetEndJd(), 1, top2, bottom2))
        return 0;
    DrawLine(top1, top2, width, segment);
    DrawLine(bottom1, bottom2, width, segment);
    return 1;
}

int CDmPgGdEnt::DrawLine(AcGePoint3d p1, AcGePoint3d p2, double width, const CDmGd* segment) {
    ICalculate* c = calc();
    const AcDbObjectId layer = PreparePipeLayer();
    if (valid(segment->dClipStartZh)) {
        if (std::fabs(segment->GetEndJd()->dZh - segment->dClipStartZh) < kClipTolerance) return 0;
        const double x = c->ZhToX(segment->dClipStartZh);
        p1 = AcGePoint3d(x, Vemk::LineNC(p1.x, p1.y, p2.x, p2.y, x), 0);
    }
    if (valid(segment->dClipEndZh)) {
        if (std::fabs(segment->GetStartJd()->dZh - segment->dClipEndZh) < kClipTolerance) return 0;
        const double x = c->ZhToX(segment->dClipEndZh);
        p2 = AcGePoint3d(x, Vemk::LineNC(p1.x, p1.y, p2.x, p2.y, x), 0);
    }
    std::unique_ptr<AcDbPolyline> line = makePolyline({p1, p2}, width);
    line->setColorIndex(static_cast<Adesk::UInt16>(ctx()->GetDrawData()->nColor));
    if (!layer.isNull()) line->setLayer(layer);
    const AcDbObjectId id = append(std::move(line), addToList);
    if (id.isNull()) return 1;
    ctx()->SetBiaoChiXdata(id);
    // Marks the line as a duct bank of a profile for the commands that pick it.
    AcDbObjectPointer<AcDbObject> marked(id, AcDb::kForWrite);
    if (marked.openStatus() == Acad::eOk) CVemkEntXdata::Set(marked.object(), L"VemkPgFlag", 1, 0);
    return 1;
}

// ---- Wells ----

int CDmNormalWellEnt::Draw() {
    const CDmJd* node = m_pJd;
    if (!node) return 1;
    ICalculate* c = calc();
    const double z = node->dZh;
    const double lw = mm(kWellBoxWidthMm);
    PrepareWellLineType();

    const double g = c->ElevToY(CDmCalc::GetGroundElevAtZh(z));
    const double w = mm(kWellWidthMm);
    const double x = c->ZhToX(z);
    const AcGePoint3d tl(x - w / 2, g, 0), tr(x + w / 2, g, 0);
    polyline({tl, tr}, addToList);

    // The bottom: the lowest pipe end, a lower branch duct bank, the sump.
    double b = g;
    for (int side : {1, 0}) {
        AcGePoint3d top, bottom;
        if (GetPipeEndPoints(node, side, top, bottom) && bottom.y < b) b = bottom.y;
    }
    if (!node->vecSubGd.empty()) {
        const CDmSubGd& branch = node->vecSubGd.front();
        const AcGePoint3d m(x, b, 0);
        double yb = kDmNoValue;
        if (valid(branch.dNearElev) && branch.pEnt && branch.pEnt->IsKindOf(CVemkPg::GetThisClass()) &&
            Vemk::GetPgElevStatus(branch.pEnt->GetId()))
            yb = c->ElevToY(branch.dNearElev);
        const AcGePoint3d first = m - kX * (w / 4);
        polyline({first, first + kY * (4 * w), first + kY * (4 * w) + kX * (w / 2), first + kX * (w / 2), first},
                 addToList);
        if (valid(yb) && yb < b) b = yb;
    }
    b -= c->RealToDrawY(node->stuCompute.dParam3);
    if (node->pEnt && node->pEnt->GetType() == Vemk::PgJcjWell) {
        double design = kDmNoValue;
        if (c->GetDesignElevAtZh(z, design, true) && valid(design))
            b = std::min(b, c->ElevToY(design - kPgJcjMinDepth));
    }
    // Open at the top: the ground line closes it.
    polyline({tl, AcGePoint3d(x - w / 2, b, 0), AcGePoint3d(x + w / 2, b, 0), tr}, addToList, lw);

    const CDmDimStyle& formats = *ctx()->GetDimStyle();
    const CString s1 = formatOrEmpty(L"(井底: %s )", formats.FormatElev(c->GetJdBottomElev(node)));
    const CString s2 = formatOrEmpty(L"(管底: %s )", formats.FormatElev(CDmCalc::GetJdPipeElevAtZh(z)));
    if (s1.IsEmpty() && s2.IsEmpty()) return 1;

    const CString& longer = s2.GetLength() > s1.GetLength() ? s2 : s1;
    const double extent = 1.5 * DmTextWidth(longer, mm(pub().dTextHeight));

    // The mark goes to the side of the longer pipe: right at the first well, left at the last.
    bool right = true;
    CDmGd* gd = nullptr;
    CDmGd* next = nullptr;
    c->GetGdAtZh(z, gd, next);
    if (gd && next && next->GetClipLength() < gd->GetClipLength()) right = false;
    if (gd && !next && gd->GetEndJd() == node) right = false;

    const AcGePoint3d bottomMid(x, b, 0);
    const AcGePoint3d a = bottomMid - kY * mm(kStemMm);
    polyline({a, bottomMid}, addToList);
    const double d = mm(kLegMm);
    const double cos60 = std::cos(std::numbers::pi / 3), sin60 = std::sin(std::numbers::pi / 3);
    const AcGePoint3d r = a + AcGeVector3d(d * cos60, -d * sin60, 0);
    const AcGePoint3d l = a + AcGeVector3d(-d * cos60, -d * sin60, 0);
    AcGePoint3d o;
    if (right) {
        polyline({r, a, l, r + kX * extent}, addToList);
        o = r + kX * (extent / 2);
    } else {
        polyline({l, a, r, l - kX * extent}, addToList);
        o = l - kX * (extent / 2);
    }
    DrawTextAligned(s2, o + kY * mm(kTextGapMm), AcDb::kTextCenter, AcDb::kTextBottom, addToList, kDmNoValue, 0);
    DrawTextAligned(s1, o - kY * mm(kTextGapMm), AcDb::kTextCenter, AcDb::kTextTop, addToList, kDmNoValue, 0);

    DrawCenterLine();
    return 1;
}

AcDbObjectId CDmNormalWellEnt::DrawCenterLine() {
    if (!m_pJd) return AcDbObjectId();
    ICalculate* c = calc();
    const stuDmDrawData& drawn = *ctx()->GetDrawData();
    const double z = m_pJd->dZh;
    const double x = c->ZhToX(z);
    // The "CD" style has no gap between the table and the grid.
    const double low = ctx()->GetBzStyle()->nBzStyle2 == 7
                           ? drawn.ptGridOrigin.y
                           : drawn.ptGridOrigin.y - pub().dPubFactor3 * drawn.dStepDrawn;
    const double high = c->ElevToY(CDmCalc::GetGroundElevAtZh(z));
    std::unique_ptr<AcDbPolyline> line = makePolyline({AcGePoint3d(x, low, 0), AcGePoint3d(x, high, 0)}, 0);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db && !db->clayer().isNull()) line->setLayer(db->clayer());
    const AcDbObjectId linetype = PrepareWellLineType();
    if (!linetype.isNull()) {
        line->setLinetype(linetype);
        line->setLinetypeScale(kCenterLineFactor * pub().dDrawScale / (DmLtScale() * 1000));
    }
    return append(std::move(line), addToList);
}
