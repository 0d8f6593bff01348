/*
 * Fits a well's symbol to an outline. The well's type is resolved first, and its table line is
 * checked against the block name that type expects. The table's outline is then read about the
 * insertion point. The size is the table size times the well scale, or, for a typed well in
 * real-size mode, the size the specification parameters give for the routes ending at it. The
 * ratios to the table size become the X and Y factors. OutlineUse decides whether the outline is
 * drawn as a closed polyline, the well reference is rescaled, or both.
 */
#include "WellOutline.h"

#include "AcDbBlockReference.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcEdDisplay.h"
#include "DimManager.h"
#include "NoCase.h"
#include "QvAcadBase.h"
#include "VemkDraw.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "WellBlocks.h"

#include <cmath>
#include <memory>
#include <vector>

namespace wellmask {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The axis turned by angle about Z.
AcGeVector3d turned(const AcGeVector3d& axis, double angle) {
    AcGeVector3d v = axis;
    return v.rotateBy(angle, AcGeVector3d::kZAxis);
}

// What the outline computation needs of the well reference.
struct WellPlacement {
    AcGePoint3d position;
    double rotation = 0.0;
    Adesk::UInt16 colour = 256;
};

// False when the reference cannot be opened for read; placement is then left as it was.
bool readPlacement(AcDbObjectId well, WellPlacement& placement) {
    AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForRead);
    if (reference.openStatus() != Acad::eOk) return false;
    placement.position = reference->position();
    placement.rotation = reference->rotation();
    placement.colour = reference->colorIndex();
    return true;
}

}  // namespace

Vemk::WellType ResolveWellType(AcDbObjectId well) {
    // The package's one answer, so that a mask fits the kind the well is
    // numbered, labelled and counted as; its routes are looked for in view.
    AcGePoint3d at;
    // The insertion point is brought into view first; a well without one is still typed, only
    // without that step.
    if (Vemk::GetBlkInsertPoint(well, at)) Vemk::PutPtInView(at);
    return Vemk::GetWellType(well);
}

bool GetWellLinks(AcDbObjectId well, CArray<Vemk::Xltype>& kinds, CStringArray& specs) {
    AcGePoint3d at;
    // Without an insertion point no routes are looked for, and the answer is false.
    if (!Vemk::GetBlkInsertPoint(well, at)) return false;
    Vemk::PutPtInView(at);
    return Vemk::GetWellLinkInfo(well, kinds, specs);
}

bool NormaliseWellBlock(AcDbObjectId well, CString& blockName) {
    const CString expected = Vemk::GetWellBlackName(ResolveWellType(well));
    const CString current = Vemk::GetBlockName(well);
    // An empty current name stops here, before any block is looked up or loaded.
    if (current.IsEmpty()) return false;
    // A case-insensitive match changes nothing and keeps the well's own spelling in blockName.
    if (cadhost::equalsNoCase(current.GetString(), expected.GetString())) {
        blockName = current;
        return true;
    }
    const AcDbObjectId definition = FindOrLoadWellBlock(expected);
    if (definition.isNull()) return false;
    {
        AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForWrite);
        if (reference.openStatus() != Acad::eOk || reference->setBlockTableRecord(definition) != Acad::eOk)
            return false;
    }
    CDimManager::UpdateDim(well);
    blockName = expected;
    return true;
}

bool FitWellOutline(AcDbObjectId well, const CString& infoLine, bool realSize, OutlineUse outlineUse,
                    AcDbObjectId& outline, bool& untyped, bool markUntyped) {
    untyped = false;
    WellPlacement placement;
    if (!readPlacement(well, placement)) return false;
    const Vemk::WellType type = ResolveWellType(well);
    // A line meant for another block is refused before any geometry is read.
    if (!IsWellInfoLineFor(infoLine, Vemk::GetWellBlackName(type))) return false;
    const AcGePoint3d& p = placement.position;
    double e = 0, g = 0;
    std::vector<AcGePoint3d> points;
    if (!ReadWellOutline(infoLine, p, e, g, points)) return false;

    // Drawing size: the table size times the well scale, so both factors below come out as the
    // well scale itself.
    double x = Vemk::GetWellScale() * e;
    double y = Vemk::GetWellScale() * g;
    // An unknown type is always sized by its symbol, even in real-size mode.
    if (type == Vemk::UnknownWell) {
        untyped = true;
        if (markUntyped && !MarkUntypedWell(p)) return false;
    } else if (realSize) {
        CArray<Vemk::Xltype> kinds;
        CStringArray specs;
        if (!GetWellLinks(well, kinds, specs)) return false;
        Vemk::stuWellCompute params;
        if (!Vemk::GetWellComputeParam(type, kinds, specs, params)) {
            acutPrintf(L"\n获得井规格信息失败!");
            return false;
        }
        // Real size replaces both sides; e.g. a 4 × 2.4 table outline with parameters 1.4 and 1.4
        // gives factors 0.35 and about 0.583.
        x = params.dParam4;
        y = params.dParam5;
    }
    const double sx = x / e;
    const double sy = y / g;

    if (outlineUse != kScaleOnly) {
        auto polyline = std::make_unique<AcDbPolyline>();
        unsigned int index = 0;
        // Each placed point becomes the next vertex with its Z dropped; the elevation comes from p
        // instead.
        for (const AcGePoint3d& placed : PlaceWellOutline(points, p, placement.rotation, sx, sy))
            polyline->addVertexAt(index++, AcGePoint2d(placed.x, placed.y));
        polyline->setElevation(p.z);
        polyline->setClosed(true);
        if (outlineUse == kPreviewOutline) {
            // A failed preview layer leaves nothing appended and the well unscaled.
            const AcDbObjectId layer = Vemk::CreateLayer(kPreviewLayer, -999999999, nullptr);
            if (layer.isNull()) return false;
            polyline->setLayer(layer);
            polyline->setColorIndex(3);
        } else {
            polyline->setColorIndex(placement.colour);
        }
        // The unique_ptr lets go only after a successful append; on failure it deletes the
        // polyline.
        if (QvAcadBase::AppendEntity(polyline.get(), outline, true) != Acad::eOk) return false;
        polyline.release();
    }
    // Preview leaves the well as it is; the other uses rescale it, with Z kept at 1.
    if (outlineUse != kPreviewOutline) {
        AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForWrite);
        if (reference.openStatus() != Acad::eOk) return false;
        reference->setScaleFactors(AcGeScale3d(sx, sy, 1.0));
    }
    return true;
}

bool MarkUntypedWell(const AcGePoint3d& position) {
    // u is the output scale over 1000; e.g. a scale of 500 gives u = 0.5 and a leader 5 long.
    const double u = Vemk::GetCtbl() / 1000.0;
    if (Vemk::CreateLayer(L"JCJC", -999999999, nullptr).isNull()) return false;
    const CString text = L"未知类型井";
    const AcDbObjectId style = Vemk::GetQvTxtStyleId();
    double width = 0.0;
    QvAcadBase::MeasureText(text, Vemk::GetTextHeight(), width, style, -1.0);
    CVemkDraw draw(Vemk::GetCtbl(), L"JCJC");
    draw.SetTextStyle(style);
    // The leader rises at 60 degrees from the well, 10u long; the underline runs along X for the
    // text width plus 2, times u.
    const AcGePoint3d t = position + turned(AcGeVector3d::kXAxis, kPi / 3) * (10 * u);
    draw.DrawLine(position, t);
    draw.DrawLine(t, t + AcGeVector3d::kXAxis * ((width + 2) * u));
    // The text sits u in from the leader's top and half a u above the underline.
    draw.DrawLBText(text, AcGePoint3d(t.x + u, t.y + 0.5 * u, t.z), 0.0, 0.0, 0.7);
    return true;
}

}  // namespace wellmask
