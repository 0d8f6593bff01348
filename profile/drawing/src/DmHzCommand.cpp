// "DmHz" from its LISP entry to the sheets: the steps in their order.

#include "DmHz.h"

#include "AcEdDisplay.h"
#include "AcEdLisp.h"
#include "DUDIR.h"
#include "DmCtData.h"
#include "DmDiscretePoints.h"
#include "DmElevMeth.h"
#include "DmPubParamIni.h"
#include "DmResources.h"
#include "ResourceScope.h"
#include "TableHeadSettings.h"
#include "Vemk.h"

namespace {

const wchar_t kProfileTextStyle[] = L"VaDadizezo";

}  // namespace

int LispDmHz() {
    const bool hasArgs = acedGetArgs() != nullptr;
    const CString textStyle = QV::GetCADStrVar(L"TEXTSTYLE");
    // Refused in a drawing without the style: the command keeps the current one.
    QV::SetCADVar(L"TEXTSTYLE", kProfileTextStyle);
    {
        const CResourceScope resources(DmResources());
        const Vemk::SpecNoteRun notes;
        DoDmHz(2, hasArgs);
        QV::SetCADVar(L"TEXTSTYLE", textStyle);
        Vemk::ClearFlag();
        acedRetNil();
    }
    return RTNORM;
}

bool DoDmHz(int mode, bool hasArgs) {
    std::vector<CDmGx> pipelines;
    bool picked = false;
    if (!PickProfilePipeline(pipelines, picked) || !CheckDmPlanLength(pipelines)) return false;
    if (!LoadTableHeadSettings()) return false;
    stuDmCtParam ct;
    stuDmPubParam pub;
    if (!ShowProfileSettings(mode, picked, !hasArgs, ct, pub)) return false;
    if (!ReadPubParamIni(pub)) return false;
    if (!PrepareStakeLine(pub, ct, pipelines)) return false;
    pub.SetRoadName(GetProfileRoadName(pipelines.front().GetGdIds()[0], pub));
    if (!CheckPipelineChainage(pub, pipelines)) return false;
    if (!SelectNatureSourceFile(pub, pipelines)) return false;
    if (!SelectDesignSourceFile(pub, pipelines)) return false;
    if (!CheckElevSourceFiles(pub)) return false;
    AcGePoint3dArray points(0, 8);
    if (!PickDiscretePointGrid(pub, points)) return false;
    // Entered in paper millimetres, used as a chainage length between pipelines.
    pub.dPubFactor4 = pub.dHorzScale * pub.dPubFactor4 / 1000;
    GetDmCtData()->SetCtParam(ct);
    GetDmCtData()->SetPubParam(pub);

    acutPrintf(L"\n");
    std::vector<stuDmData> sheets;
    if (!ExtractAndDivide(pipelines, points, sheets, Vemk::GetCtbl())) return false;
    Vemk::PrintProcessAndCheckEcs(CString(L"数据提取结束") + CString(L' ', 22), 0);
    if (DrawSheets(sheets)) {
        acutPrintf(L"\n");
        Vemk::PrintProcessAndCheckEcs(CString(L"断面绘制结束") + CString(L' ', 23), 0);
    }
    return false;
}
