#pragma once
// Names of the ground lines of a drawn profile ("BzDmObj"): a leader from
// where the line was picked to the label point, an underline there and
// "原地面线" (natural, kind 1) or "设计路面线" (design, kind 2) on it. Plain
// entities on the label layer: they do not follow later changes.

#include "AcDbEntity.h"
#include "AcGePoint3d.h"
#include "labels/LabelPointJig.h"

class CVemkDraw;

// Kind 1 natural ground line, 2 design ground line; 0 neither.
int GroundLineKind(AcDbObjectId line);

// The label through the context; nothing without a setup object.
void DrawSectionLineDim(CVemkDraw draw, const AcGePoint3d* labelPoint, const AcGePoint3d* pickPoint, const int* kind);

class CDimSection : public AcDbEntity {
public:
    CDimSection(const AcGePoint3d& pickPoint, int kind) : m_pick(pickPoint), m_kind(kind) {}
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    const AcGePoint3d& labelPoint() const { return m_label; }
    void setLabelPoint(const AcGePoint3d& point) { m_label = point; }

private:
    AcGePoint3d m_pick;
    AcGePoint3d m_label;
    int m_kind;
};

// No rubber band and no prompt of its own.
class CDimSectionJig : public CLabelPointJig {
public:
    explicit CDimSectionJig(CDimSection* label);

protected:
    void setLabelPoint(const AcGePoint3d& point) override { m_label->setLabelPoint(point); }

private:
    CDimSection* m_label;
};
