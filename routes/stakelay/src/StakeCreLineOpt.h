#pragma once
// CStakeCreLineOpt: the command behind "qgzhbx". It asks for the road and the
// side, builds the guide curve beside the road, and lets the user drag route
// segments along it one after another: each placed segment becomes a trench
// or duct bank with its cover and specification, cuts the routes it crosses
// and gets wells at its start and at every crossing. Segments can be undone
// one by one (U), the parameters changed in between (S) and a chainage typed
// in the chainage window (A) instead of picked.

#include "AcGeVector3d.h"
#include "StakeCreLinePub.h"
#include "Vemk.h"

class CStakeCreLineDlg;
class CStakeCreLineEnt;
class CStakeCreLineJig;
class CStakeShowDlg;
class CVemkStake;

class CStakeCreLineOpt {
public:
    CStakeCreLineOpt() = default;
    ~CStakeCreLineOpt();
    CStakeCreLineOpt(const CStakeCreLineOpt&) = delete;
    CStakeCreLineOpt& operator=(const CStakeCreLineOpt&) = delete;

    // The whole command, from the dialog to the last segment.
    void Run();

    // The prompts and messages of the command.
    static constexpr const wchar_t* kSidePrompt = L"\n点示布置方向";
    static constexpr const wchar_t* kStartModePrompt = L"\n 回车起始布管 或[接续布管X]:";
    static constexpr const wchar_t* kStartPrompt = L"\n 回车点选起点 或[输入桩号S]:";
    static constexpr const wchar_t* kZhPrompt = L"\n 请输入桩号(%.3f ~ %.3f):";
    static constexpr const wchar_t* kStartPointPrompt = L"\n 请点取布管起始位置:";
    static constexpr const wchar_t* kRoutePrompt = L"\n请选择线路";
    static constexpr const wchar_t* kNoRoute = L"\n没选中线路，请重新选择！";
    static constexpr const wchar_t* kDragPrompt = L"\n 确定布置位置 或[回退U/重设置管道参数S/编辑A/回车退出]:";
    static constexpr const wchar_t* kNoGuide = L"\n桩号线不能连成一条曲线!";

private:
    enum class RoundEnd { kFinished, kReset };

    // The road, its middle and the side of the guide; false ends the command.
    bool ChooseRoadAndSide();
    // The guide curve of the round, blue; false (with the message) ends the command.
    bool BuildGuide();
    // F for the first segment: picked or at a typed chainage on the guide,
    // or the end of a route to continue; false ends the command.
    bool AskStartPoint();
    bool AskNewStart(AcGePoint3d& point);
    bool AskContinuedRoute();
    RoundEnd DragLoop(CStakeCreLineJig& jig, CStakeShowDlg* window);
    // The segment dragged, as one checked edit of the network (NetworkEdit.h):
    // the route, the routes it crosses cut, and wells at both its ends and
    // at every crossing. One the network's rules refuse is said and taken
    // back, and the drag goes on from where it started.
    void PlaceSegment(CStakeCreLineEnt& preview, CStakeShowDlg* window);
    // The new route cut at the routes it crosses, which are cut there too,
    // and at the wells it passes within reach (WellsPassed); a crossing
    // within reach of a well, of the segment's ends or of another crossing is
    // made there (JunctionPlaces), with a well at each.
    void CutAtCrossings(const AcDbObjectId& added, const AcGePoint3d& start, const AcGePoint3d& end);
    // A well of the kind the routes give, turned to the rotation: a new one,
    // or the well standing there turned into one of that kind where it stands.
    void PlaceWell(const AcGePoint3d& at, double rotation, const CArray<Vemk::Xltype>& kinds);
    // Brings a typed chainage's point to the middle of the view it was typed in.
    static void PanTo(const AcGePoint3d& lowerLeft, const AcGePoint3d& upperRight, const AcGePoint3d& point);
    // Takes the last segment back through the drawing's undo journal, as the
    // host's U does: whatever it made, cut and turned comes back as it was.
    void UndoLast();

    CVemkStake* m_pStake = nullptr;
    AcGeVector3d m_vOffsetDir;

    // The dialog's values of the round.
    int m_nLineType = CStakeCreLinePub::kTrench;
    double m_dOffset = 7.0;
    double m_dMinCover = 0.7;
    CString m_strGg;
    bool m_bExisting = false;

    int m_nCount = 0;             // segments placed and not undone
    AcGePoint3d m_ptF;            // where the next segment starts
    int m_nStartMode = -1;        // 1 a new start, 0 continuing a route
    bool m_bOnGuide = true;       // whether a continued route's end lies on the guide
    AcGePoint3d m_ptMid;          // the road at its middle chainage
    AcGePoint3d m_ptSide;
    AcDbObjectId m_guideId;
    bool m_bFirstDrag = true;     // nothing placed yet in this round
    bool m_bJustReset = false;
    // Where each segment placed and not undone started, the last last.
    CArray<AcGePoint3d> m_records;
};
