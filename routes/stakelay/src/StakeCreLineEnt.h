#pragma once
// CStakeCreLineEnt: the preview of the segment being dragged along the guide
// curve. It never enters a drawing: the jig draws it on every redraw, and
// each redraw recomputes the segment from the cursor and moves the chainage
// window beside it.

#include "AcDbEntity.h"
#include "StakeCreLinePub.h"

class CStakeShowDlg;
class CVemkStake;

class CStakeCreLineEnt : public AcDbEntity {
public:
    CStakeCreLineEnt(const AcDbObjectId& guide, int lineType);

    void SetStartPoint(const AcGePoint3d& point) { m_ptStart = point; }
    const AcGePoint3d& GetStartPoint() const { return m_ptStart; }
    void SetCursorPoint(const AcGePoint3d& point) { m_ptCursor = point; }
    const AcGePoint3d& GetProjectedPoint() const { return m_ptProjected; }
    const CStakeCreLinePub::PolyLine& GetVertices() const { return m_vertices; }
    void SetShowDlg(CStakeShowDlg* window) { m_pShowDlg = window; }
    void SetStake(CVemkStake* stake) { m_pStake = stake; }
    void SetStraight(bool straight) { m_bStraight = straight; }

    // A point typed in the chainage window, waiting to replace the cursor.
    void SetTypedPoint(const AcGePoint3d& point);
    bool IsTyped() const { return m_bTyped; }
    void ClearTyped() { m_bTyped = false; }
    // The cursor point becomes the typed point, and the segment follows.
    void UseTypedPoint();
    // The segment from the start to the cursor's projection on the guide.
    void Recompute();

    Adesk::Boolean worldDraw(AcGiWorldDraw* draw) override;

private:
    // The chainage window beside the cursor, showing its chainages.
    void FollowWithShowDlg();

    CStakeCreLinePub::PolyLine m_vertices;
    AcGePoint3d m_ptStart;
    AcGePoint3d m_ptCursor;
    AcGePoint3d m_ptProjected;
    AcDbObjectId m_guideId;
    CVemkStake* m_pStake = nullptr;
    CStakeShowDlg* m_pShowDlg = nullptr;
    int m_nLineType;
    bool m_bStraight = false;
    AcGePoint3d m_ptTyped;
    bool m_bTyped = false;
};
