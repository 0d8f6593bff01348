#pragma once
// CBzPgEnt: the preview of a crossing while its chainage is dragged along the
// road: eleven chainage ticks from the trench across the road (the crossing
// itself at the current chainage), a leader arrow at the trench and, at the
// arrow's tip, the floating chainage window. It never enters a drawing; the
// drag draws it. Neither the road nor the chain is owned; the window is.

#include "AcDbEntity.h"
#include "AcGeVector3d.h"

class CVemkStake;
class CXlChain;
class CZhDlg;

// The road chainage of a point or, for a point past an end of the road, of
// that end (the nearer one): a trench that runs on past the road still
// reaches the road's range there. False when the road cannot be followed.
bool ChainageWithinRoad(const CVemkStake& stake, const AcGePoint3d& point, double& zh);

class CBzPgEnt : public AcDbEntity {
public:
    // m_dZh starts as the road chainage of the start point (the last placement
    // or the point picked on the trench).
    CBzPgEnt(CVemkStake* stake, CXlChain* chain, const AcGePoint3d& start, bool snap, double length);
    ~CBzPgEnt() override;
    CBzPgEnt(const CBzPgEnt&) = delete;
    CBzPgEnt& operator=(const CBzPgEnt&) = delete;

    Adesk::Boolean worldDraw(AcGiWorldDraw* draw) override;

    // The crossing at m_dZh: where the perpendicular of the road there meets
    // the trench, the direction from the trench across the road and the chain
    // curve met. False when the perpendicular misses the trench. A typed
    // chainage is used up.
    bool GetResult(AcGePoint3d& point, AcGeVector3d& direction, AcDbObjectId& curve);

    // The chainage from the cursor; a typed one stands until the next result.
    void SetCursorZh(double zh);
    // A chainage typed in the window.
    void SetTypedZh(double zh);
    bool IsTyped() const { return m_bTyped; }

    CVemkStake* GetStake() const { return m_pStake; }
    const CXlChain* GetChain() const { return m_pChain; }
    const AcGePoint3d& GetStartPoint() const { return m_ptStart; }
    bool IsSnap() const { return m_bSnap; }
    CZhDlg* GetWindow() const { return m_pDlg; }
    // Takes the window over (destroyed with the entity).
    void SetWindow(CZhDlg* window) { m_pDlg = window; }

    // Where the window's lower-left corner goes for an arrow from the point.
    static AcGePoint3d ArrowTip(const AcGePoint3d& from);

    double m_dZh = 0;

private:
    // The road's left normal at the chainage turned to point from the trench
    // across the road, and where its line meets the trench.
    bool CrossingAt(double zh, AcGePoint3d& hit, AcGeVector3d& direction, AcDbObjectId& curve) const;

    CVemkStake* m_pStake;
    bool m_bTyped = false;
    CXlChain* m_pChain;
    double m_dLength;
    bool m_bSnap;
    CZhDlg* m_pDlg = nullptr;
    AcGePoint3d m_ptStart;
};
