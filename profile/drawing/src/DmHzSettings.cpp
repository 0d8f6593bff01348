// "DmHz": the settings dialog, the stake line, the check of the pipeline
// against the road and the elevation files the chosen methods need.

#include "DmHz.h"

#include "AcEdDisplay.h"
#include "DmHddbgGetDataDlg.h"
#include "DmResources.h"
#include "HostServices.h"
#include "MainDlg.h"
#include "MyPropertyPageCt.h"
#include "MyPropertyPageDm.h"
#include "ResourceScope.h"
#include "Vemk.h"
#include "VemkStake.h"

namespace {

// Elevation method codes the file choice depends on.
constexpr int kRoadInfoMethod = 0;
constexpr int kElevFileMethod = 1;
constexpr int kCrossSectionMethod = 4;

AcDbObjectId FirstRoute(const std::vector<CDmGx>& pipelines) {
    if (pipelines.empty() || pipelines.front().vecGd.empty() || !pipelines.front().vecGd.front().pEnt)
        return AcDbObjectId();
    return pipelines.front().vecGd.front().pEnt->GetId();
}

// The file linked to the road in dict, else the user's choice of the kind
// in the work directory; empty, after the message, when neither gives one.
CString LinkedOrChosenFile(const CString& dict, const AcDbObjectId& road, Vemk::enumElevFile kind,
                           const wchar_t* noneMessage) {
    CString path = Vemk::GetBgFile(dict, road);
    if (path.IsEmpty()) path = Vemk::SelectElevFile(kind, GetDmWorkDir());
    if (path.IsEmpty()) acutPrintf(noneMessage);
    return path;
}

}  // namespace

int ShowProfileSettings(int mode, bool picked, bool hideCutPage, stuDmCtParam& ct, stuDmPubParam& pub) {
    const CResourceScope resources(DmResources());
    CMainDlg dlg(mode, hideCutPage, acedGetAcadFrame());
    CMyPropertyPageDm pageDm(mode, AcDbObjectId(), picked, CString(), &dlg);
    CMyPropertyPageCt pageCt(mode, &dlg);
    dlg.m_pPageDm = &pageDm;
    if (!hideCutPage) dlg.m_pPageCt = &pageCt;
    if (dlg.DoModal() != IDOK) return 0;
    pub = pageDm.m_stuDmPubParam;
    ct = pageCt.m_stuDmCtParam;
    const double scale = Vemk::GetCtbl();
    pub.dDrawScale = scale > 0 ? scale : 500.0;
    pub.bNoDivide = hideCutPage;
    pub.nPubFlag1 = pageCt.m_bDrawFrame;
    return 1;
}

CString GetProfileRoadName(const AcDbObjectId& firstRoute, const stuDmPubParam& pub) {
    AcDbObjectId line;
    switch (pub.nSectionType) {
    case kDmPipeMileage: line = firstRoute; break;
    case kDmFromData: return CString();
    case kDmCentreLine: line = pub.idStakeLine; break;
    default: line = pub.bNoStakeLine == 1 ? firstRoute : pub.idStakeLine; break;
    }
    CVemkStake stake(line);
    return stake.IsOk(false) ? stake.GetRoadName() : CString();
}

int PrepareStakeLine(stuDmPubParam& pub, stuDmCtParam&, std::vector<CDmGx>& pipelines) {
    if (pub.bNoStakeLine == 1) {
        if (pub.nNatureMethod == kElevFileMethod) {
            const AcDbObjectId first = FirstRoute(pipelines);
            CVemkStake own(first);
            if (!own.IsOk(false)) {
                acutPrintf(L"管线没有定义桩号, 无法采用标高文件方式确定地面标高");
                return 0;
            }
            pub.idStakeLine = first;
        }
    } else if (pub.idStakeLine.isNull() && !Vemk::SelectAxis(pub.idStakeLine)) {
        acutPrintf(L"\n 选择桩号线取消");
        return 0;
    }
    if (pub.idStakeLine.isNull()) return pub.nSectionType == kDmPipeMileage ? 0 : 1;

    CVemkStake stake(pub.idStakeLine);
    AcDbObjectIdArray pieces;
    double start = 0;
    double end = 0;
    if (!stake.IsOk(false) || !stake.GetSortAxisArr(pieces) || !stake.GetStakeRange(start, end)) {
        acutPrintf(L"初始化桩号数据不对，请检查图面桩号");
        return 0;
    }
    stake.GetPointAtZh(start, pub.ptRef);
    stake.GetPointAtZh(end, pub.ptRef2);
    pub.arrStakeLineIds = pieces;
    return 1;
}

int CheckPipelineChainage(stuDmPubParam& pub, std::vector<CDmGx>& pipelines) {
    if (pipelines.empty() || pipelines.front().vecJd.size() < 2) return 0;
    const AcDbObjectIdArray wells = pipelines.front().GetJdIds();
    AcGePoint3d first;
    AcGePoint3d last;
    const bool placed = Vemk::GetBlkInsertPoint(wells.first(), first) && Vemk::GetBlkInsertPoint(wells.last(), last);
    if (pub.nSectionType == kDmPlanProfile && pub.bNoStakeLine == 0) {
        CVemkStake stake(pub.idStakeLine);
        if (!stake.IsOk(false)) {
            acutPrintf(L"参照桩号线没有定义桩号");
            return 0;
        }
        double zh = 0;
        if (!placed || !stake.GetZhAtPoint(first, zh) || !stake.GetZhAtPoint(last, zh)) {
            acutPrintf(L"管线超出道路桩号线范围,命令退出");
            return 0;
        }
    }
    pub.ptRef3 = first;
    pub.ptRef4 = last;
    return 1;
}

int SelectNatureSourceFile(stuDmPubParam& pub, std::vector<CDmGx>&) {
    if (!pub.GetNeFile().IsEmpty()) return 1;
    CString path;
    if (pub.nNatureMethod == kElevFileMethod) {
        path = LinkedOrChosenFile(Vemk::kQvZrBgFile, pub.idStakeLine, Vemk::kNatureElevFile,
                                  L"没有选择自然标高文件, 命令退出");
    } else if (pub.nNatureMethod == kRoadInfoMethod && pub.bNoStakeLine == 0) {
        path = LinkedOrChosenFile(Vemk::kQvZhBgFile, pub.idStakeLine, Vemk::kRoadInfoFile,
                                  L"没有选择路综合信息文件, 命令退出");
    } else {
        return 1;
    }
    if (path.IsEmpty()) return 0;
    pub.SetNeFile(path);
    return 1;
}

int SelectDesignSourceFile(stuDmPubParam& pub, std::vector<CDmGx>&) {
    if (pub.bNoStakeLine == 1) return 1;
    if (pub.nDesignMethod == kCrossSectionMethod) {
        CHddbgGetDataDlg dlg(acedGetAcadFrame(), DmResources());
        if (dlg.DoModal() != IDOK) return 0;
        pub.strHdmFile = dlg.m_strHdmFile;
        pub.strZdmFile = dlg.m_strZdmFile;
        pub.strCgFile = dlg.m_strCgFile;
        pub.strJkFile = dlg.m_strJkFile;
        pub.nWidenType = dlg.m_nWidenType;
        return 1;
    }
    if (!pub.GetDeFile().IsEmpty()) return 1;
    CString path;
    if (pub.nDesignMethod == kElevFileMethod) {
        path = LinkedOrChosenFile(Vemk::kQvSjBgFile, pub.idStakeLine, Vemk::kDesignElevFile,
                                  L"没有选择设计标高文件, 命令退出");
    } else if (pub.nDesignMethod == kRoadInfoMethod) {
        path = LinkedOrChosenFile(Vemk::kQvZhBgFile, pub.idStakeLine, Vemk::kRoadInfoFile,
                                  L"没有选择路综合信息文件, 命令退出");
    } else {
        return 1;
    }
    if (path.IsEmpty()) return 0;
    pub.SetDeFile(path);
    return 1;
}
