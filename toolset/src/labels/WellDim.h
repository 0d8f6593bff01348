#pragma once
// Well labels: a leader from the well to the label point, an underline
// there, the well's number and type above it and its chainage on a road (a
// chainage label) or its survey coordinates (a coordinate label) around it.
// Each label is recorded on its well under the well-label kind, so that the
// label service rebuilds it when the well changes: the label point stays
// (or follows the leader's end), the leader runs to the well, the texts are
// read afresh and lie horizontal.
//
//   stuWellDimInfo info;                      // type 1, points at the well ...
//   CDimWell preview(info);
//   CDimWellJig jig(&preview);
//   if (jig.DoDrag()) CommitWellDim(preview.info());

#include "AcDbEntity.h"
#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"
#include "DimUpdateServ.h"
#include "labels/LabelPointJig.h"

class CVemkDraw;

// The well-label kind of the label service.
const CString& WellDimKindName();

struct stuWellDimInfo {
    long lDimType = 1;        // 1 chainage label, 2 coordinate label
    AcGePoint3d pt;           // the label point: where the underline starts
    AcGePoint3d ptBase;       // the well's insertion point
    AcDbObjectId stakeId;     // the road of a chainage label
    AcDbObjectId wellId;
    AcDbObjectId lineId;      // the leader, once committed
    CString strStake;         // the chainage text, or empty
    CString strWellName;      // the display name of the well's type
    CString strFlag = L"N";   // "Y": temporary inspection wells keep their chainage
    double dRefAng = 0;       // the road's direction of increasing chainage, when labels follow it
    double dDimAng = 0;       // the pipe's readable angle in the along-pipe mode
};

// The angle in [0, 2π).
double NormalizeTextAngle(double angle);
// Left-top and right-top texts.
AcDbObjectId DrawLTText(CVemkDraw* draw, const CString& text, const AcGePoint3d& point, double rotation, double height,
                        double widthFactor);
AcDbObjectId DrawRTText(CVemkDraw* draw, const CString& text, const AcGePoint3d& point, double rotation, double height,
                        double widthFactor);

// The underline and texts into the context. Nothing without a setup object
// or when the well cannot be opened; drawing into the drawing, the well's
// old label goes first.
void DrawWellDim(CVemkDraw* draw, stuWellDimInfo info);
// The leader, the label in the current space and its records. Nothing at
// all, the old label kept, without a setup object or a readable well.
void CommitWellDim(stuWellDimInfo info);

// Records on the well, then every id linked; 1.
int WriteWellDimRecords(const stuWellDimInfo* info, const AcDbObjectIdArray* ids);
// 0 when "lDimType" cannot be read; the other keys are read as they come.
int ReadWellDimRecords(stuWellDimInfo* info, const AcDbObjectId* well);

// A well copied by another program with its extension dictionary carries
// label records that name the original well and its texts and leader: they
// are not its own. Such records are dropped with a word, the original's
// label left standing; true when the well's records were such.
bool ForgetCopiedWellDim(AcDbObjectId well);

// The chainage text of the well on the road: empty when the road is no
// longer usable or the well's foot is off it (true); false when the
// chainage cannot be worked out.
bool RecomputeWellStake(const AcDbObjectId* axis, const AcDbObjectId* well, CString& text);

class CDimFacadeWell : public CDimFacade {
public:
    int Redraw(const StuUDMessage* message) override;
    // Texts, lines and leader lines on the labels' layer.
    bool IsLabelEntity(const AcDbEntity* entity) const override;
};

// 1 when a facade is registered under the well-label kind afterwards (its
// own, or one there before); 0 when registering failed.
int RegisterWellDimFacade();
bool RegisterWellDimFacadeKind();

// The drag's preview: the underline and texts at the label point.
class CDimWell : public AcDbEntity {
public:
    explicit CDimWell(const stuWellDimInfo& info) : m_info(info) {}
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    stuWellDimInfo& info() { return m_info; }

private:
    stuWellDimInfo m_info;
};

class CDimWellJig : public CLabelPointJig {
public:
    explicit CDimWellJig(CDimWell* label);
    // "点取标注位置:"; true when a point was given.
    bool DoDrag() { return CLabelPointJig::DoDrag(L"\n点取标注位置:"); }

protected:
    void setLabelPoint(const AcGePoint3d& point) override { m_label->info().pt = point; }

private:
    CDimWell* m_label;
};
