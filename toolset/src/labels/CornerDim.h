#pragma once
// Corner labels of trenches ("QGDimCorner"): a leader from the corner to the
// label point, a short line there with the corner's chainage under it and
// "转角" over it, turned half a turn about the corner when it would read
// against the road's chainage. Plain entities on the label layer.

#include "AcDbEntity.h"
#include "AcGePoint3d.h"
#include "CString.h"
#include "labels/LabelPointJig.h"

class CVemkDraw;

// The trench corner picked near the point (WCS): the meeting point of the
// first two trenches within 1 of it, or the inner vertex of a single one
// within 1. False when there is none; empty tells there is no trench at all.
bool FindTrenchCorner(const AcGePoint3d& pick, AcGePoint3d& corner, bool& empty);

void DrawCornerDim(AcGePoint3d labelPoint, AcGePoint3d corner, const CString& text, CVemkDraw* draw,
                   double referenceAngle, double textAngle);

class CDimCorner : public AcDbEntity {
public:
    CDimCorner(const AcGePoint3d& corner, const CString& text, double referenceAngle)
        : m_corner(corner), m_text(text), m_refAngle(referenceAngle) {}
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    const AcGePoint3d& labelPoint() const { return m_label; }
    void setLabelPoint(const AcGePoint3d& point) { m_label = point; }

private:
    AcGePoint3d m_label;
    AcGePoint3d m_corner;
    CString m_text;
    double m_refAngle = 0;
    double m_textAngle = 0;
};

class CDimCornerJig : public CLabelPointJig {
public:
    CDimCornerJig(CDimCorner* label, const AcGePoint3d& corner);
    bool DoDrag() { return CLabelPointJig::DoDrag(L"\n点取标注位置:"); }

protected:
    void setLabelPoint(const AcGePoint3d& point) override { m_label->setLabelPoint(point); }

private:
    CDimCorner* m_label;
};
