#pragma once
// One end-elevation label while it is made: a transient entity, never added
// to a drawing, that holds a copy of the label context and the geometry
// worked out from it. Its world draw is the drag's preview; DrawLabel
// without a world draw puts the label into the drawing.
//
//   CDimXdBg label(context);
//   if (!label.PrepareLabel()) return;        // no elevation, or none typed
//   CDimXdBgJig jig(label);
//   if (jig.drag() == AcEdJig::kNormal) label.DrawLabel(nullptr);

#include "AcDbEntity.h"
#include "AcDbDefs.h"
#include "AcEdJig.h"
#include "AcGeVector3d.h"
#include "CString.h"

#include "DimXdBgContext.h"

class CDimXdBg : public AcDbEntity {
public:
    explicit CDimXdBg(const stuContext& context) : m_context(context) {}

    stuContext& context() { return m_context; }
    const stuContext& context() const { return m_context; }

    // The text, its direction and, in a group or a rebuild, its place: false
    // (nothing changed in the drawing) when the end has no elevation and
    // none is typed. Removes the duct bank's old label of this kind.
    bool PrepareLabel();
    // The end's elevation as text and the leader length; false as above.
    bool ComputeLabelValue();
    // vecRef and vecDim: the road's chainage direction or the X axis, and
    // the text direction, turned to read along the reference.
    void CalcLabelDirection();
    // In a group or a rebuild, the label point at the distance and angle
    // kept in the context, relative to this label's own direction.
    void PlaceGroupLabel();
    // Into worldDraw (a preview), or with null into the drawing on the
    // labels' layer, recording the label on the duct bank.
    void DrawLabel(AcGiWorldDraw* worldDraw);
    // The distance and angle of the label point from the end.
    void CalcAccord();

    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

    AcGePoint3d ptText;
    AcGePoint3d ptLeaderEnd;
    AcGeVector3d vecRef = AcGeVector3d::kXAxis;
    AcGeVector3d vecDim = AcGeVector3d::kXAxis;
    AcDb::TextHorzMode nHorzMode = AcDb::kTextLeft;
    AcDb::TextVertMode nVertMode = AcDb::kTextBottom;
    double dLeaderLen = 0;
    CString strText;

private:
    stuContext m_context;
};

// Drags the label point with a rubber band from the duct-bank end.
class CDimXdBgJig : public AcEdJig {
public:
    explicit CDimXdBgJig(CDimXdBg& label) : m_label(label), m_lastPoint(label.context().ptDim) {}

    DragStatus sampler() override;
    AcDbEntity* entity() const override { return &m_label; }

private:
    CDimXdBg& m_label;
    AcGePoint3d m_lastPoint;
};
