#pragma once
// CEditEntity: the preview of a profile edit's drag, and the rules by which
// the drag changes the picked pipeline. It is never added to a drawing.
//
// Stage 0 (choosing): a pick box follows the cursor. BeginEdit with a
// profile line under the pick loads that profile into the edit (CDmEdit) and
// finds the duct bank at the pick's chainage and the part picked (its start
// end, middle or end end); stage 1 (placing): the picked pipeline as the
// cursor's height moves it, a marker and, at the marker's tip, a floating
// value window (CEditDlg for the middle, CDmPdEditDlg for an end). A value
// entered there ends the drag as a click at its height would.
//
// Elevations shown, entered and passed on are the duct bank's lower line
// (its stored top less its section height, h).

#include "AcDbEntity.h"
#include "AcGePoint3d.h"
#include "CString.h"
#include "DmGx.h"

#include <memory>

class CDmEdit;
class CDmPdEditDlg;
class CEditDlg;

class CEditEntity : public AcDbEntity {
public:
    // Both points at the origin, stage 0, no window; the edit is not owned.
    explicit CEditEntity(CDmEdit* edit);
    ~CEditEntity() override;
    CEditEntity(const CEditEntity&) = delete;
    CEditEntity& operator=(const CEditEntity&) = delete;

    // Loads the profile the line belongs to and finds what the pick point
    // picked; 1 when placing may begin, with the window of the picked part
    // shown at the pick (an earlier one goes). 0 silently for a line without
    // ruler or a segment not found in its pipeline; 0 with "提取纵断信息失败",
    // "初始纵断信息失败", "求取管道信息失败" or "选择的管道不在可编辑的范围内"
    // when the model cannot be read, the calculation not set up, no segment
    // lies at the pick's chainage or it lies outside the editable range.
    int BeginEdit(const AcDbObjectId& line);
    // 0 start end, 1 middle, 2 end end: the nearest by chainage, ties to the
    // lower part.
    static int GetPickPart(const CDmGd* segment, double zh);
    // The picked pipeline with the picked part's lower line moved to elev:
    // an end moves that segment's value in its well only (a step may arise
    // there), the middle moves every duct bank of the run between other
    // kinds of segment by the same amount. False when the pipe has no
    // elevation at the pick.
    bool CalcNewGx(double elev, CDmGx& out) const;
    // Makes the pipeline moved to elev the result and sends the point at its
    // height to the command line, which ends the drag; 0 with
    // "\n 未知原因计算管线新位置失败" when it cannot be moved, and 0 with the
    // dialogs' range message ("数值应在 -10000000 到 10000000 之间, 请重新输入。")
    // for an elevation beyond vemk::kLargestElevation or not finite.
    int ApplyElev(double elev);
    // The window entries, the text a number: the lower line at the pick; the
    // picked segment's start (end) end, the run moving with it; the picked
    // end from the other end by the slope over the route's plan length. Each
    // answers as ApplyElev.
    int OnElevText(const CString& text);
    int OnLeftElevText(const CString& text);
    int OnRightElevText(const CString& text);
    int OnSlopeText(const CString& text);

    // The placing stage's preview; the result follows it.
    void DrawPreview(AcGiWorldDraw* draw);
    Adesk::Boolean worldDraw(AcGiWorldDraw* draw) override;

    // The drag's side.
    int GetStage() const { return m_nStage; }
    void SetStage(int stage) { m_nStage = stage; }
    const AcGePoint3d& GetPickPoint() const { return m_ptPick; }
    void SetPickPoint(const AcGePoint3d& point) { m_ptPick = point; }
    void SetCurrentPoint(const AcGePoint3d& point) { m_ptCurrent = point; }
    // The open window, shown with the keyboard (the end-elevation one first).
    void ActivateDialog();

    // The result: the edited pipeline and the index it replaces.
    const CDmGx& GetEditedGx() const { return m_gxEdited; }
    int GetGxIndex() const { return m_nGxIndex; }
    int GetGdIndex() const { return m_nGdIndex; }
    int GetPickedPart() const { return m_nPickPart; }
    CEditDlg* GetEditDlg() const { return m_pEditDlg.get(); }
    CDmPdEditDlg* GetPdEditDlg() const { return m_pPdEditDlg.get(); }

private:
    // The stored value of the picked segment's start (down) or end (up)
    // well, and its section height.
    double StartTop() const;
    double EndTop() const;
    double Height() const;
    // Shows the values of the moved segment in the open window at tip.
    void ShowValues(const AcGePoint3d& tip, double elev);

    AcGePoint3d m_ptPick;
    AcGePoint3d m_ptCurrent;
    CDmGd* m_pGd = nullptr;  // into the edit's model
    CDmGx* m_pGx = nullptr;
    int m_nGdIndex = static_cast<int>(kDmNoValue);  // while not found
    int m_nGxIndex = static_cast<int>(kDmNoValue);
    double m_dZh = 0;
    CDmGx m_gxEdited;
    int m_nPickPart = 0;
    int m_nStage = 0;
    CDmEdit* m_pDmEdit;
    double m_dPickBox = 3.0;  // side of the pick box, drawing units
    int m_nViewport = 0;
    std::unique_ptr<CEditDlg> m_pEditDlg;
    std::unique_ptr<CDmPdEditDlg> m_pPdEditDlg;
};
