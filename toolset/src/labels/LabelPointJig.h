#pragma once
// The drag of a label's point, shared by the toolset's label previews:
// 3D points, Enter accepted, zero and negative answers refused; a point
// equal to the last one sampled (by any drag of the same kind, from the
// first at the origin on) changes nothing on screen, yet a drag ended there
// still places the label there.
//
//   class CDimCornerJig : public CLabelPointJig { ... setLabelPoint ... };
//   static AcGePoint3d last;                     // one per kind of drag
//   CDimCornerJig jig(&preview, last, &corner);
//   if (!jig.DoDrag(L"\n点取标注位置:")) return;

#include "AcEdJig.h"

class CLabelPointJig : public AcEdJig {
public:
    // basePoint (WCS) draws a rubber band from it; null for none.
    CLabelPointJig(AcDbEntity* preview, AcGePoint3d& lastSample, const AcGePoint3d* basePoint);

    // True when a point was given; prompt may be null.
    bool DoDrag(const ACHAR* prompt);
    DragStatus sampler() override;
    Adesk::Boolean update() override { return Adesk::kTrue; }
    AcDbEntity* entity() const override { return m_preview; }

protected:
    virtual void setLabelPoint(const AcGePoint3d& point) = 0;

private:
    AcDbEntity* m_preview;
    AcGePoint3d& m_lastSample;
    bool m_hasBase;
    AcGePoint3d m_basePoint;
};
