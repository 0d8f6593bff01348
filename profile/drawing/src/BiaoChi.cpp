#include "BiaoChi.h"

#include "AcDbPolyline.h"
#include "DmCtData.h"
#include "DmDrawCalc.h"
#include "DmPrimitives.h"
#include "DmSupport.h"
#include "VemkBounds.h"

#include <algorithm>
#include <cmath>
#include <memory>

std::unique_ptr<CBiaoChi> CreateBiaoChi() { return std::make_unique<CBiaoChi>(); }

int CBiaoChi::DrawRuler(AcDbObjectId& outline) {
    CDmCtData* context = GetDmCtData();
    const stuDmDrawData& drawn = *context->GetDrawData();
    const stuDmPubParam& pub = *context->GetPubParam();
    const AcGePoint3d base(drawn.ptGridOrigin.x - pub.dPubFactor3 * drawn.dStepDrawn, drawn.ptGridOrigin.y, 0);
    const double height = context->GetCalculate()->RealToDrawY(std::fabs(drawn.dTopElev - drawn.dBaseElev));
    return Draw(base, height, drawn.dStepDrawn, drawn.dBaseElev, drawn.dStep, pub.dDrawScale, outline);
}

int CBiaoChi::Draw(AcGePoint3d base, double height, double rulerStep, double baseElevation, double elevationStep,
                   double drawingScale, AcDbObjectId& outline) {
    const stuDmPubParam& pub = *GetDmCtData()->GetPubParam();
    const double width = GetDmCtData()->GetCalculate()->PaperToDraw(pub.dPubFactor5);
    const AcGePoint3d corner(base.x - width, base.y, base.z);
    const AcGeVector3d x = AcGeVector3d::kXAxis;
    const AcGeVector3d y = AcGeVector3d::kYAxis;

    if (std::fabs(height) > 99999) height = 100.0;
    // Counting whole steps rather than adding them up keeps the bars off the
    // rounding drift of the sum; without a positive step there are none,
    // where adding them up would never end.
    const long steps = vemk::WholeSteps(height, rulerStep);
    height = rulerStep > 0 && std::isfinite(height) ? steps * rulerStep : 0;

    auto strip = std::make_unique<AcDbPolyline>();
    unsigned index = 0;
    const AcGeVector3d up = y * height, across = x * width;
    for (const AcGePoint3d& p : {corner, corner + up, corner + across + up, corner + across, corner})
        strip->addVertexAt(index++, AcGePoint2d(p.x, p.y));
    outline = AppendAndClose(strip.get(), 0);
    if (!outline.isNull()) strip.release();

    const AcGePoint3d labels = corner - x * (pub.dPubFactor7 * drawingScale / 1000);
    const double textHeight = pub.dPubFactor6 * drawingScale / 1000;
    auto label = [&](long step) {
        CString text;
        text.Format(L"%.2lf", baseElevation + step * elevationStep);
        const double rise = step > 0 ? step * rulerStep : 0;
        AddDmText(text, labels + y * rise, textHeight, AcDb::kTextRight, AcDb::kTextVertMid, 0, 0.7);
    };
    for (long i = 0; i < steps; ++i) {
        const double offset = (i % 2 == 0 ? 0.25 : 0.75) * width;
        DrawWidthLine(corner + y * (i * rulerStep) + x * offset, corner + y * ((i + 1) * rulerStep) + x * offset, 0,
                      width / 2);
        label(i);
    }
    label(std::max(steps, 0L));
    return 1;
}
