#include "DlHdm.h"

#include <cmath>
#include <vector>

#include "AcGeVector3d.h"
#include "CgJk.h"
#include "Hdm.h"
#include "HostServices.h"
#include "RegularFile.h"
#include "RoadFileRecords.h"
#include "RoadStake.h"
#include "WinUser.h"

namespace {

// The road data of the last InitData, shared by every CDlHdm.
struct RoadData {
    ZDM::CZdmSjgFile profile;
    bool hasProfile = false;
    HDM::CHdmDataFile sectionFile;
    std::vector<HDM::CSesData> sections;
    std::vector<CgJk::RoadSuper> supers;
    std::vector<CgJk::RoadWiden> widens;
};

RoadData& roadData() {
    static RoadData data;
    return data;
}

constexpr double kBlockTol = 1e-5;

// A file refused: the head the message always had, then the file named with
// why ("读取超高文件…/K2.cg失败: 第2行\"nan\"不是数字"), so that the user
// knows what to mend. False, for InitData to return.
bool refuse(const CString& head, const wchar_t* kind, const CString& path, const CString& why, UINT icon) {
    CString text;
    text.Format(L"%s\n读取%s%s失败: %s", head, kind, path, why);
    MessageBox(adsw_acadMainWnd(), text.GetString(), L"Quorvel提示", MB_OK | icon);
    return false;
}
// A file is left out only when nothing is there: a folder or a loop of links
// named as one is read, and refused with what it is, as a FIFO is.
bool exists(const CString& path) { return !cadhost::isMissing(path.GetString()); }

// Height across the blocks of one side at plan distance d from the centre
// line; false beyond the side's last block, where the section says nothing.
bool sectionHeight(const HDM::CSesData& section, bool left, double d, double& height) {
    const auto& blocks = section.Blocks(left);
    // The face is the first block whose outer edge lies beyond d; a distance on
    // an edge belongs to the next block, on the last edge to the last block.
    int face = 0;
    double sum = 0.0;
    for (; face < static_cast<int>(blocks.size()); ++face) {
        sum += blocks[face].width;
        if (sum - d > kBlockTol) break;
    }
    if (face == static_cast<int>(blocks.size())) {
        if (blocks.empty() || d - sum > kBlockTol) return false;
        --face;
    }
    HDM::CNodeUnit inner, outer;
    bool found = false;
    section.GetFaceNode(face, inner, outer, found, left);
    height = outer.dist > inner.dist
                 ? inner.height + (outer.height - inner.height) * (d - inner.dist) / (outer.dist - inner.dist)
                 : outer.height;
    return true;
}

}  // namespace

CDlHdm::CDlHdm(const AcDbObjectId& centreLine) : m_centreLine(centreLine) {}

bool CDlHdm::InitData(const CString& sectionFile, const CString& profileFile, const CString& superFile,
                      const CString& widenFile) {
    RoadData& data = roadData();
    data = RoadData();
    CString head;
    if (!exists(sectionFile) || !data.sectionFile.ReadSesFile(sectionFile)) {
        head.Format(L"打开标准断面文件%s错误!", sectionFile);
        const CString why = exists(sectionFile) ? data.sectionFile.GetReadError() : CString(L"文件不存在");
        return refuse(head, L"横断面文件", sectionFile, why, 0);
    }
    if (!data.sectionFile.SesArrSort()) {
        head.Format(L"标准断面文件%s数据定义有错误!", sectionFile);
        return refuse(head, L"横断面文件", sectionFile, data.sectionFile.GetReadError(), 0);
    }
    data.sections = data.sectionFile.Sections();
    if (exists(profileFile)) {
        if (!data.profile.Read(profileFile))
            return refuse(L"打开纵断设计标高文件错误！", L"纵断面文件", profileFile, data.profile.GetReadError(),
                          MB_ICONSTOP);
        data.hasProfile = true;
    }
    CString why;
    if (exists(superFile) && !CgJk::ReadSupFile(superFile, why, data.supers))
        return refuse(L"打开超高文件错误！", L"超高文件", superFile, why, MB_ICONSTOP);
    if (exists(widenFile) && !CgJk::ReadWidenFile(widenFile, why, data.widens))
        return refuse(L"打开加宽文件错误！", L"加宽文件", widenFile, why, MB_ICONSTOP);
    return true;
}

bool CDlHdm::centreAndHeight(const AcGePoint3d& point, double& centre, double& height) const {
    const RoadData& data = roadData();
    CRoadStake stake(m_centreLine, false);
    double zh = 0.0;
    // A point the road does not reach has no elevation of the road's.
    if (!stake.Pt_GetZh(point, zh)) return false;
    AcGePoint3d onCentre;
    AcDbObjectId piece;
    stake.Zh_GetPt(zh, onCentre, piece);
    if (!data.hasProfile || !data.profile.ZdmCalSjElev(zh, centre, true)) return false;

    // Before the first section the file says nothing of the road's surface.
    HDM::CSesData section;
    if (HDM::CHdmDataFile::FindSesData(data.sections, section, zh) < 0) return false;
    HDM::FindCgData(section, data.supers);
    double left = 0.0, right = 0.0;
    HDM::FindJkData(section, m_widenType, data.widens, left, right);
    // The side from the sign of the plan cross product of the road direction
    // and the point's offset; the distance in plan.
    double angle = 0.0;
    stake.GetRoadAng(zh, angle);
    const AcGeVector3d offset(point.x - onCentre.x, point.y - onCentre.y, 0.0);
    const bool onLeft = std::cos(angle) * offset.y - std::sin(angle) * offset.x > 0.0;
    if (!sectionHeight(section, onLeft, offset.length(), height)) return false;
    // Every elevation is held to the range of the road files' values: a
    // height of 1e7 on a centre line of 12 is none.
    return std::fabs(centre + height) <= QVOLD::kLargestRoadFileValue;
}

double CDlHdm::GetSjElevAtPoint(const AcGePoint3d& point) {
    double centre = 0.0, height = 0.0;
    return centreAndHeight(point, centre, height) ? centre + height : kNoElevation;
}

int CDlHdm::GetSjElevAtPoint2(const AcGePoint3d& point, double& elevation) {
    elevation = 0.0;
    double centre = 0.0, height = 0.0;
    if (!centreAndHeight(point, centre, height)) return 0;
    elevation = centre + height;
    return 1;
}

std::vector<double> CDlHdm::GetBreakZhs() const {
    const RoadData& data = roadData();
    std::vector<double> zhs;
    for (const HDM::CSesData& section : data.sections) zhs.push_back(section.m_zh);
    for (const CgJk::RoadSuper& super : data.supers) zhs.insert(zhs.end(), {super.startZh, super.endZh});
    for (const CgJk::RoadWiden& widen : data.widens)
        if (widen.type == m_widenType) zhs.insert(zhs.end(), {widen.startZh, widen.endZh});
    return zhs;
}
