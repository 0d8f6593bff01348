#pragma once
// CWellPlaceMarker: the transient entity a well drag shows (never added to a
// drawing): where the well would land on the route nearest the cursor,
// across the road from the cursor's chainage (snapped to whole metres when
// asked), with the chainage window beside the cursor.
//
//   CWellPlaceMarker marker(routes, &road, type, snap);
//   CWellPlaceJig jig(&marker);
//   if (marker.OpenStakeDialog() && jig.RunDrag()) use(marker.chainageText());

#include "AcDbEntity.h"
#include "AcGeArrays.h"
#include "CString.h"
#include "Vemk.h"

#include <memory>

class CVemkStake;
class CWellPlaceStakeDlg;

class CWellPlaceMarker : public AcDbEntity {
public:
    // The road is the command's, not owned.
    CWellPlaceMarker(const AcDbObjectIdArray& routes, CVemkStake* road, Vemk::WellType type, bool snap);
    ~CWellPlaceMarker() override;

    // A new chainage window for the viewport under the cursor, shown at the
    // current point; false when it cannot be made.
    bool OpenStakeDialog();
    // The route the infinite line across the road at the cursor meets
    // nearest the cursor, with that crossing and the route's tangent there;
    // false when no route is crossed (route null, crossing the origin).
    bool FindNearestRoute(const AcDbObjectIdArray& routes, const AcGePoint3d& cursor, AcGeVector3d& tangent,
                          AcDbObjectId& route, AcGePoint3d& crossing);
    bool GetChainageAt(const AcGePoint3d& point, double& zh) const;
    // Ends the running drag as accepted with the typed chainage (the window
    // calls it on Enter); false when there is no drawing window to tell.
    bool AcceptTypedChainage(const CString& text);

    Adesk::Boolean worldDraw(AcGiWorldDraw* wd) override;

    void setCurrentPoint(const AcGePoint3d& point) { m_ptCurrent = point; }
    const AcGePoint3d& currentPoint() const { return m_ptCurrent; }
    bool snap() const { return m_bSnap; }
    void toggleSnap() { m_bSnap = !m_bSnap; }
    bool accepted() const { return m_nAccepted == 1; }
    AcDbObjectId nearestRoute() const { return m_idNearest; }
    CVemkStake* road() const { return m_pRoad; }
    CWellPlaceStakeDlg* window() const { return m_pWindow.get(); }
    // The chainage in the window: the last one shown, or the one typed.
    CString chainageText() const;

private:
    // The chainage window follows the cursor on the screen.
    void moveWindowBesideCursor();
    // The crossing of the route with the infinite line across the road at
    // the chainage; false when there is none.
    bool crossingAtChainage(double zh, AcGePoint3d& crossing);

    int m_nViewport = 0;
    int m_nAccepted = 0;
    bool m_bSnap;
    Vemk::WellType m_type;
    AcGePoint3d m_ptCurrent;
    AcDbObjectId m_idNearest;
    AcDbObjectIdArray m_routes;
    CVemkStake* m_pRoad;
    std::unique_ptr<CWellPlaceStakeDlg> m_pWindow;
    double m_dTypedZh = 0;
};
