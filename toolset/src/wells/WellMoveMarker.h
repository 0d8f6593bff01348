#pragma once
// CWellMoveMarker: the transient entity the drag of a moved well shows (never
// added to a drawing): where the well would land on its routes across the
// road from the cursor, with the window "桩号:"/"桩号差:" beside the cursor.
//
//   CWellMoveMarker marker(road, routes, wellPos, well);
//   marker.OpenStakeDialog();
//   CWellMoveJig jig(&marker, wellPos);
//   if (jig.RunDrag()) use(marker.mode() == 1 ? marker.typedChainage() : marker.currentPoint());

#include "AcDbEntity.h"
#include "CString.h"
#include "Vemk.h"
#include "VemkStake.h"

#include <memory>

class CWellStakeEditDlg;

class CWellMoveMarker : public AcDbEntity {
public:
    CWellMoveMarker(AcDbObjectId axis, const AcDbObjectIdArray& routes, const AcGePoint3d& wellPos, AcDbObjectId well);
    ~CWellMoveMarker() override;

    // A new window for the viewport under the cursor, its lower-left corner
    // at the well; false when it cannot be made.
    bool OpenStakeDialog();
    void SetCurrentPoint(const AcGePoint3d& point) { m_ptCurrent = point; }
    bool GetChainageAt(const AcGePoint3d& point, double& zh) const;
    // Where the road's normal at the point's chainage meets the routes, and
    // the direction of the preview there; false when it meets none.
    bool GetCandidate(const AcGePoint3d& point, AcGeVector3d& direction, AcDbObjectId& route, AcGePoint3d& candidate);
    // Ends the running drag with the typed chainage (the window calls it on
    // Enter); false when there is no drawing window to tell.
    bool AcceptTypedChainage(const CString& text);

    Adesk::Boolean worldDraw(AcGiWorldDraw* wd) override;

    int mode() const { return m_nMode; }
    double typedChainage() const { return m_dTypedZh; }
    double baseChainage() const { return m_dBaseZh; }
    const AcGePoint3d& currentPoint() const { return m_ptCurrent; }
    CWellStakeEditDlg* window() const { return m_pWindow.get(); }

private:
    AcDbObjectIdArray m_routes;
    AcDbObjectId m_axis;
    CVemkStake m_road;
    AcGePoint3d m_ptWell;
    AcGePoint3d m_ptCurrent;
    double m_dBaseZh = 0;
    Vemk::WellType m_type;
    int m_nMode = -1;  // 1 once a typed chainage ended the drag
    double m_dTypedZh = 0;
    std::unique_ptr<CWellStakeEditDlg> m_pWindow;
    int m_nViewport = 0;
    AcDbObjectId m_well;
};
