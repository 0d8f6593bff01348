#pragma once
// The drag of a route label: a transient entity, never added to a drawing,
// that draws the label as it will be at the cursor, and the jig that moves
// it with a rubber band from the route point.
//
//   CDimXl preview(routePoint, data, L"kCZ", kind);
//   CDimXlJig jig(&preview, routePoint);
//   if (!jig.DoDrag()) return;
//   use(preview.GetPickPoint());

#include "AcDbEntity.h"
#include "labels/LabelPointJig.h"

#include "labels/XlDimDraw.h"

class CDimXl : public AcDbEntity {
public:
    CDimXl(AcGePoint3d routePoint, stuXlDimData data, CString style, CString routeKind);

    // The label at the pick point, its line-top side taken from where the
    // pick lies; false, nothing drawn, without a setup object or route.
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

    const AcGePoint3d& GetPickPoint() const { return m_pick; }
    void SetPickPoint(const AcGePoint3d& pick) { m_pick = pick; }

private:
    AcGePoint3d m_pick;
    AcGePoint3d m_routePoint;
    stuXlDimData m_data;
    CString m_style;
    CString m_routeKind;
};

class CDimXlJig : public CLabelPointJig {
public:
    CDimXlJig(CDimXl* label, const AcGePoint3d& basePoint);

    // "点取标注位置:"; true when a point was given.
    bool DoDrag() { return CLabelPointJig::DoDrag(L"\n点取标注位置:"); }

protected:
    void setLabelPoint(const AcGePoint3d& point) override { m_label->SetPickPoint(point); }

private:
    CDimXl* m_label;
};
