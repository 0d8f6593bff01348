#include "DlHdm.h"

#include <cmath>
#include <vector>

#include "AcGeVector3d.h"
#include "CgJk.h"
#include "Hdm.h"
#include "HostPath.h"
#include "HostServices.h"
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

void msgOk(const CString& text) { MessageBox(adsw_acadMainWnd(), text.GetString(), L"Quorvel提示", MB_OK); }
void msgStop(const wchar_t* text) { MessageBox(adsw_acadMainWnd(), text, L"Quorvel提示", MB_OK | MB_ICONSTOP); }
bool exists(const CString& path) { return !path.IsEmpty() && cadhost::fileExists(path.GetString()); }

// Height across the blocks of one side at plan distance d from the centre line.
double sectionHeight(const HDM::CSesData& section, bool left, double d) {
    const auto& blocks = section.Blocks(left);
    if (blocks.empty()) return 0.0;
    // The face is the first block whose outer edge lies beyond d; a distance on
    // an edge belongs to the next block.
    int face = 0;
    double sum = 0.0;
    for (; face < static_cast<int>(blocks.size()); ++face) {
        sum += blocks[face].width;
        if (sum - d > kBlockTol) break;
    }
    HDM::CNodeUnit inner, outer;
    bool found = false;
    if (face == static_cast<int>(blocks.size())) {
        // Beyond the last block the surface keeps the height of its outer edge.
        section.GetFaceNode(face - 1, inner, outer, found, left);
        return outer.height;
    }
    section.GetFaceNode(face, inner, outer, found, left);
    if (!(outer.dist > inner.dist)) return outer.height;
    return inner.height + (outer.height - inner.height) * (d - inner.dist) / (outer.dist - inner.dist);
}

}  // namespace

CDlHdm::CDlHdm(const AcDbObjectId& centreLine) : m_centreLine(centreLine) {}

bool CDlHdm::InitData(const CString& sectionFile, const CString& profileFile, const CString& superFile,
                      const CString& widenFile) {
    RoadData& data = roadData();
    data = RoadData();
    CString text;
    if (!exists(sectionFile) || !data.sectionFile.ReadSesFile(sectionFile)) {
        text.Format(L"打开标准断面文件%s错误!", sectionFile);
        msgOk(text);
        return false;
    }
    if (!data.sectionFile.SesArrSort()) {
        text.Format(L"标准断面文件%s数据定义有错误!", sectionFile);
        msgOk(text);
        return false;
    }
    data.sections = data.sectionFile.Sections();
    if (exists(profileFile)) {
        if (!data.profile.Read(profileFile)) {
            msgStop(L"打开纵断设计标高文件错误！");
            return false;
        }
        data.hasProfile = true;
    }
    CString message;
    if (exists(superFile) && !CgJk::ReadSupFile(superFile, message, data.supers)) {
        msgStop(L"打开超高文件错误！");
        return false;
    }
    if (exists(widenFile) && !CgJk::ReadWidenFile(widenFile, message, data.widens)) {
        msgStop(L"打开加宽文件错误！");
        return false;
    }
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

    HDM::CSesData section;
    if (HDM::CHdmDataFile::FindSesData(data.sections, section, zh) >= 0) {
        HDM::FindCgData(section, data.supers);
        double left = 0.0, right = 0.0;
        HDM::FindJkData(section, m_widenType, data.widens, left, right);
    }
    // The side from the sign of the plan cross product of the road direction
    // and the point's offset; the distance in plan.
    double angle = 0.0;
    stake.GetRoadAng(zh, angle);
    const AcGeVector3d offset(point.x - onCentre.x, point.y - onCentre.y, 0.0);
    const bool left = std::cos(angle) * offset.y - std::sin(angle) * offset.x > 0.0;
    height = sectionHeight(section, left, offset.length());
    return true;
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
