// "QGSetPipeElev": elevations along the chain of duct banks between two
// wells, from one typed elevation (each duct bank keeping its fall) or at one
// depth below the wells' ground.

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcEdDisplay.h"
#include "AdsPoint.h"
#include "ArxDbgRbList.h"
#include "ductbanks/PipeElev.h"
#include "ductbanks/PipeSlope.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvHighlightSet.h"
#include "QvKeyWordList.h"
#include "QvRbList.h"
#include "QvUiPr.h"
#include "SPTree.h"
#include "plugin/ToolsetCommands.h"
#include "Vemk.h"
#include "VemkBounds.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "VemkXL.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Colour passed to Vemk::CreateLayer for layer "jcjc" each time a pick flag is drawn.
constexpr int kFlagColour = 5;

// The pick flags of the running command (emptied, not erased, when it starts).
AcDbObjectIdArray& pickFlags() {
    // Function-local static: one list shared by DrawPickFlag and erasePickFlags, created on first
    // use and kept between runs.
    static AcDbObjectIdArray flags;
    return flags;
}

// Erases each recorded flag, then empties the list, so a repeated call erases nothing.
void erasePickFlags() {
    for (const AcDbObjectId& id : pickFlags()) QvAcadBase::EraseEntity(id);
    pickFlags().removeAll();
}

struct PickedWell {
    AcDbObjectId id;
    AcGePoint3d pick;  // WCS
};

// A well picked with selectEntity; nothing on Esc or Enter, asked again
// after anything else.
std::optional<PickedWell> selectWell(const wchar_t* prompt, const CQvRbList& filter) {
    for (;;) {
        PickedWell well;
        const int status = QvAcadUiBase::selectEntity(prompt, filter.data(), well.id, well.pick);
        if (status == 3) {
            // The pick comes back in UCS while curve end points are in WCS; converting here keeps
            // walkChain's distance tests in one system.
            well.pick = QvAcadBase::UcsToWcs(well.pick);
            return well;
        }
        if (status == 0 || status == 1) return std::nullopt;
        acutPrintf(L"\n没有选中节点，请重选");
    }
}

// A duct bank's fall: |end − start| when both are set, else none.
double fallOf(const CVemkXL& duct) {
    const double start = duct.readStartElev(), end = duct.readEndElev();
    // Example: start 10.0 and end 9.7 give 0.3; with either unset it is 0, so walkChain writes one
    // elevation to both ends.
    return Vemk::IsValidData(start) && Vemk::IsValidData(end) ? std::fabs(end - start) : 0;
}

// Walks the chain forward from the start pick point (falling) or backward
// from the end pick point (rising): each duct bank takes `elevation` at the
// end the walk enters by and keeps its fall to the other end.
void walkChain(const AcDbObjectIdArray& ducts, bool forward, AcGePoint3d at, double elevation) {
    const int n = ducts.length();
    for (int k = 0; k < n; ++k) {
        const AcDbObjectId id = ducts[forward ? k : n - 1 - k];
        {
            CVemkEntPointer<CVemkPg> pg(id, AcDb::kForWrite, false);
            if (!pg.object() || !pg->isOpen()) continue;
            // A duct bank that is not a curve or gives no end points is skipped with `at` and
            // `elevation` unchanged, so the next one takes them.
            auto* curve = AcDbCurve::cast(pg->getObject());
            AcGePoint3d start, end;
            if (!curve || curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk) continue;
            const double fall = fallOf(*pg.object());
            // Example: forward from 100.0 with a fall of 0.3, the end the walk enters by gets
            // 100.0 and the far end 99.7, where the next duct bank is entered; backward the far
            // end gets 100.3.
            const double next = forward ? elevation - fall : elevation + fall;
            // Ties go to the start.
            if (!(at.distanceTo(end) < at.distanceTo(start))) {
                pg->writeStartElev(elevation);
                pg->writeEndElev(next);
                at = end;
            } else {
                pg->writeEndElev(elevation);
                pg->writeStartElev(next);
                at = start;
            }
            elevation = next;
        }
        Vemk::SetPgElevStatus(id, true);
        // A failed refresh ends the walk; duct banks already done keep their new elevations.
        if (!RefreshChangedRouteLabels(id)) return;
    }
}

}  // namespace

// Only x and y are used: a tick 1.44 units out at 0.11π, back to the point, out 8 units at 45°,
// then a ring of radius 8 from 45° to 441° in 12° steps, overlapping itself by 36°; sizes are not
// scaled.
void DrawPickFlag(AcGePoint3d at) {
    const ads_point p = {at.x, at.y, at.z};
    auto polar = [&](double angle, double distance) {
        ads_point q;
        acutPolar(p, angle, distance, q);
        return AcGePoint2d(q[0], q[1]);
    };
    constexpr double kDegree = std::numbers::pi / 180;
    auto* flag = new AcDbPolyline;
    unsigned index = 0;
    flag->addVertexAt(index++, polar(0.11 * std::numbers::pi, 1.44));
    flag->addVertexAt(index++, AcGePoint2d(at.x, at.y));
    flag->addVertexAt(index++, polar(45 * kDegree, 8));
    // Counting whole steps keeps the last angle (441°) from being lost to rounding.
    for (int degrees = 45; degrees <= 450; degrees += 12) flag->addVertexAt(index++, polar(degrees * kDegree, 8));
    AcDbObjectId id;
    // A failed append leaves the polyline unowned, so it is deleted; otherwise it is closed and
    // its id kept for erasePickFlags.
    if (QvAcadBase::AppendEntity(flag, id) != Acad::eOk) {
        delete flag;
        return;
    }
    flag->setLayer(Vemk::CreateLayer(L"jcjc", kFlagColour, nullptr));
    flag->close();
    pickFlags().append(id);
}

// Example: design ground 12.5 and a depth of 1.8 give 10.7. A well with only natural ground fails
// here, though GetWellGroundElev accepts it; the well is closed before the lookups.
bool GetWellBottomElev(AcDbObjectId well, double& elevation) {
    double design = 0;
    AcGePoint3d at;
    {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
        if (!w.object() || !w->isOpen()) return false;
        design = w->readSjbg();
        at = w->readInstPoint();
    }
    if (!Vemk::IsValidData(design)) return false;
    Vemk::PutPtInView(at);
    CArray<Vemk::Xltype> kinds;
    CStringArray specs;
    Vemk::GetWellLinkInfo(well, kinds, specs);
    double first = 0, depth = 0;
    const Vemk::WellType type = Vemk::GetWellType(well);
    if (!Vemk::GetWellComputeParam(type, kinds, specs, first, depth)) {
        Vemk::NoteNoWellGg(type, L"不知井深, 井底标高不能给出");
        return false;
    }
    elevation = design - depth;
    return true;
}

bool SetPipeElevParallel(const AcDbObjectIdArray& ducts, double depth) {
    const double scale = Vemk::GetCtbl();
    for (const AcDbObjectId& id : ducts) {
        AcGePoint3d start, end;
        {
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            // A duct bank that is not a curve or has no end points fails the call; earlier ones
            // stay written.
            if (curve.openStatus() != Acad::eOk || curve->getStartPoint(start) != Acad::eOk ||
                curve->getEndPoint(end) != Acad::eOk)
                return false;
        }
        AcArray<AcDbObjectId> atStart, atEnd;
        // Both ends are searched before skipping, so each end without a well gets its own mark;
        // only the first well found is used.
        const bool startWell = Vemk::FindWell(start, atStart, -1.0) && !atStart.isEmpty();
        if (!startWell) DrawCheckMark(start, L"没有发现井", scale);
        const bool endWell = Vemk::FindWell(end, atEnd, -1.0) && !atEnd.isEmpty();
        if (!endWell) DrawCheckMark(end, L"没有发现井", scale);
        if (!startWell || !endWell) continue;
        double g1 = 0, g2 = 0;
        bool grounds = true;
        // Both wells are checked even after one fails, so each well without ground is marked at
        // its insertion point.
        for (auto [well, ground] : {std::pair{atStart[0], &g1}, std::pair{atEnd[0], &g2}}) {
            if (GetWellGroundElev(well, *ground)) continue;
            grounds = false;
            AcGePoint3d insertion;
            Vemk::GetBlkInsertPoint(well, insertion);
            DrawCheckMark(insertion, L"没有定义地面标高", scale);
        }
        if (!grounds) continue;
        {
            CVemkEntPointer<CVemkPg> pg(id, AcDb::kForWrite, false);
            if (!pg.object() || !pg->isOpen()) continue;
            // Example: grounds 12.0 and 11.5 with depth 1.5 give start 10.5 and end 10.0,
            // following the ground's fall.
            pg->writeStartElev(g1 - depth);
            pg->writeEndElev(g2 - depth);
        }
        Vemk::SetPgElevStatus(id, true);
        if (!RefreshChangedRouteLabels(id)) return false;
    }
    return true;
}

void QGSetPipeElev() {
    const Vemk::SpecNoteRun notes;
    // Forgets ids from an earlier run, so this run's erase touches only its own flags.
    pickFlags().removeAll();
    const CQvRbList wellFilter(Vemk::BulidWellSelFilter());
    CQvKeyWordList options;
    options.addKeyWord(L"F", L"F", L"平行地面方式(F)");
    bool parallel = false;
    PickedWell start;
    // Keyword F switches to parallel mode and asks for the start well again through selectWell;
    // statuses other than a pick, F, cancel or none prompt again.
    for (;;) {
        const CString prompt = L"\n选择开始井或 " + options.getDisplayList();
        CQvUiPrEnt first(prompt, options.getKeyWordList(), wellFilter.data());
        first.addAllowedClass(AcDbBlockReference::desc(), false);
        const QvUiPrStatus status = first.go();
        if (status == kQvUiPrOk) {
            start = {first.objectId(), QvAcadBase::UcsToWcs(first.pickPoint())};
            break;
        }
        if (status == kQvUiPrKeyWord) {
            parallel = true;
            const std::optional<PickedWell> picked = selectWell(L"\n选择开始井", wellFilter);
            if (!picked) return;
            start = *picked;
            break;
        }
        if (status == kQvUiPrCancel || status == kQvUiPrNone) return;
        acutPrintf(L"\n没有选中节点，请重选");
    }
    // From here each exit before the elevations are written erases the flags.
    DrawPickFlag(start.pick);
    const std::optional<PickedWell> end = selectWell(L"\n选择结束井", wellFilter);
    if (!end) return erasePickFlags();
    DrawPickFlag(end->pick);

    AcDbObjectIdArray ducts, wells;
    {
        // Wells are fetched only when the edges were found; an empty edge list then ends the
        // command.
        const CSPTree tree(ArxDbgRbList(Vemk::BulidWellSelFilter()), ArxDbgRbList(Vemk::BulidPgSelFilter()), start.id,
                           end->id, Vemk::GetCtbl());
        // The tree says itself when the wells are not connected: once.
        if (tree.GetEdges(end->id, ducts)) tree.GetVertices(end->id, wells);
    }
    if (ducts.isEmpty()) return erasePickFlags();
    // Held in a unique_ptr so it is reset before the elevations are written, not at the end of the
    // function.
    auto highlight = std::make_unique<CQvHighlightSet>();
    for (const AcDbObjectId& id : ducts) highlight->add(id);
    for (const AcDbObjectId& id : wells) highlight->add(id);

    double b1 = 0, b2 = 0;  // left at 0 when there is none
    // With && the end well is not read when the start fails, so both defaults stay 0; when only
    // the end fails, b1 is still offered.
    if (GetWellBottomElev(start.id, b1) && GetWellBottomElev(end->id, b2))
        acutPrintf(L"\n开始井的井底标高%.3f米，结束井的井底标高%.3f米。", b1, b2);
    // An elevation beyond any road's is refused: no command could use it.
    CQvUiPrDoubleDef atStart(L"\n输入起始点标高(米)或 [输入结束点标高(E)]", L"E", kQvInRange, b1);
    atStart.setRange(vemk::kElevation.lowest, vemk::kElevation.highest);
    const QvUiPrStatus status = atStart.go();
    bool fromStart = true;
    double v = 0;
    if (status == kQvUiPrOk) {
        v = atStart.value();
    } else if (status == kQvUiPrKeyWord) {
        CQvUiPrDoubleDef atEnd(L"\n输入结束点标高(米)", L"", kQvInRange, b2);
        atEnd.setRange(vemk::kElevation.lowest, vemk::kElevation.highest);
        if (atEnd.go() != kQvUiPrOk) return erasePickFlags();
        v = atEnd.value();
        fromStart = false;
    } else {
        return erasePickFlags();
    }
    // Removed before the ground check, so the return below leaves nothing highlighted or flagged.
    highlight.reset();
    erasePickFlags();
    double ground = 0;
    // Ground of the well the elevation was typed for; a missing one ends the command in either
    // mode.
    if (!GetWellGroundElev(fromStart ? start.id : end->id, ground)) {
        acutPrintf(fromStart ? L"\n开始井没有定义地面标高！" : L"\n结束井没有定义地面标高！");
        return;
    }
    if (parallel) {
        AcGePoint3d a = start.pick, b = end->pick;
        Vemk::PutPtInView(a);
        Vemk::PutPtInView(b);
        // Depth is ground less the typed elevation: ground 12.0 and 10.5 give 1.5, and each duct
        // bank is set 1.5 below its own wells' ground.
        SetPipeElevParallel(ducts, ground - v);
        return;
    }
    // Example: from the end well at 95.0, a duct bank falling 0.5 gets 95.5 at its far end, so the
    // walk rises.
    walkChain(ducts, fromStart, fromStart ? start.pick : end->pick, v);
}
