/*
 * Labels a picked ground line of a section profile. BzDmObj loops: it asks for a line, classifies
 * it by its xdata, and drags a CDimSection whose worldDraw calls DrawSectionLineDim. It then calls
 * the same function with a context on the label layer, so the drawn leader, underline and name
 * match the preview. The loop ends only when the entity prompt is not answered OK, or when the
 * setup object cannot be opened.
 */
#include "labels/SectionDim.h"

#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "QvAcadBase.h"
#include "QvEntXdataTest.h"
#include "QvUiPr.h"
#include "RidizIvVarsDwgSetup.h"
#include "plugin/ToolsetCommands.h"
#include "Vemk.h"
#include "VemkDraw.h"

namespace {

constexpr double kWidthFactor = 0.7;

AcDbObjectId setupId() {
    return Quorvel::CRidizIvVarsDwgSetup::GetSetupId(acdbHostApplicationServices()->workingDatabase(), 0);
}

// Last sample of section drags, kept apart from the other label kinds.
AcGePoint3d lastSectionSample = AcGePoint3d::kOrigin;

}  // namespace

int GroundLineKind(AcDbObjectId line) {
    const CQvEntXdataTest test(line);
    // The profile drawing writes "Dm_SJDMX" and "Dm_ZRDMX": names compare without case.
    if (test.hasXdata(L"DM_SJDMX")) return 2;
    if (test.hasXdata(L"DM_ZRDMX")) return 1;
    return 0;
}

void DrawSectionLineDim(CVemkDraw draw, const AcGePoint3d* labelPoint, const AcGePoint3d* pickPoint, const int* kind) {
    const double th = draw.TextHeight();
    AcDbObjectId style;
    {
        AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(setupId(), AcDb::kForRead);
        if (setup.openStatus() != Acad::eOk) return;
        style = setup->GetTextStyleId();
    }
    draw.SetTextStyle(style);
    const CString text = *kind == 2 ? L"设计路面线" : L"原地面线";
    double w = 20.0;
    QvAcadBase::MeasureText(text, th, w, style, -1);
    const AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis;
    // k is the gap between text and underline, a thousandth of GetCtbl(); for 500 it is 0.5.
    const double k = Vemk::GetCtbl() * 0.001;
    const AcGePoint3d& b = *labelPoint;
    draw.DrawLine(b, *pickPoint, -1);
    // A label point right of the pick runs the underline rightwards with left-aligned text,
    // otherwise leftwards with right-aligned text. Either way the text lies away from the leader.
    if ((b - *pickPoint).dotProduct(x) > 0) {
        draw.DrawLine(b, b + w * x, -1);
        draw.DrawLBText(text, b + k * x + k * y, 0, -1, kWidthFactor);
    } else {
        draw.DrawLine(b, b - w * x, -1);
        draw.DrawRBText(text, b - k * x + k * y, 0, -1, kWidthFactor);
    }
}

Adesk::Boolean CDimSection::worldDraw(AcGiWorldDraw* mode) {
    // m_label starts at the origin until the jig's first sample sets it.
    DrawSectionLineDim(CVemkDraw(Vemk::GetCtbl(), mode), &m_label, &m_pick, &m_kind);
    return Adesk::kTrue;
}

CDimSectionJig::CDimSectionJig(CDimSection* label)
    : CLabelPointJig(label, lastSectionSample, nullptr), m_label(label) {}

void BzDmObj() {
    if (!Vemk::CheckDwgSetup()) return;
    for (;;) {
        CQvUiPrEnt prompt(L"请选择要标注的断面自然或设计地面线", L"");
        prompt.setAllowNone(true);
        if (prompt.go() != kQvUiPrOk) return;
        {
            AcDbObjectPointer<AcDbEntity> picked(prompt.objectId(), AcDb::kForRead);
            // The entity is only opened to check it, and is closed before classifying; an
            // unopenable selection prompts again.
            if (picked.openStatus() != Acad::eOk) continue;
        }
        const int kind = GroundLineKind(prompt.objectId());
        if (kind == 0) {
            acutPrintf(L"\n请选择要标注的断面自然或设计地面线!");
            continue;
        }
        // Converted to WCS, the frame the jig samples in and the label is drawn in.
        const AcGePoint3d pick = QvAcadBase::UcsToWcs(prompt.pickPoint());
        CDimSection preview(pick, kind);
        CDimSectionJig jig(&preview);
        // Cancelling the drag goes back to the selection prompt instead of ending the command.
        if (!jig.DoDrag(nullptr)) continue;

        AcDbObjectId style;
        {
            AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(setupId(), AcDb::kForRead);
            if (setup.openStatus() != Acad::eOk) return;
            style = setup->GetTextStyleId();
        }
        CString layer;
        Vemk::GetDimLayerName(layer);
        CVemkDraw draw(Vemk::GetCtbl(), layer.GetString());
        draw.SetTextStyle(style);
        const AcGePoint3d labelPoint = preview.labelPoint();
        DrawSectionLineDim(draw, &labelPoint, &pick, &kind);
    }
}
