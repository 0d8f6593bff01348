/*
 * Runs the elevation query: pick a road, find its linked composite file (or ask for one when none
 * exists), then ask points until the user stops. Each point reads the file afresh and reports an
 * error before asking for another file. Points without a chainage, or outside the file's range,
 * get one out-of-range message.
 */
#include "ElevQuery.h"

#include "AcEdDisplay.h"
#include "QvAcadBase.h"
#include "QvUiPr.h"
#include "RoadBgFile.h"
#include "RoadStation.h"
#include "VIDora.h"
#include "VialtoTotal.h"
#include "Vemk.h"
#include "VemkStake.h"

void QueryRoadElevations() {
    AcDbObjectId road;
    if (!Vemk::SelectAxis(road)) return;
    CVemkStake stake(road);
    if (!stake.IsOk(true)) return;
    CString path = GetRoadBgFile(Vemk::kQvZhBgFile, stake);
    // A linked path whose file is gone counts as no link, so the dialog below asks again.
    if (!path.IsEmpty() && !QV::IsExist(path)) path.Empty();
    if (path.IsEmpty() && !ChooseRoadBgFile(Vemk::kQvZhBgFile, stake, path)) return;
    // Each pass asks one point; the loop ends when no point or no readable file is given.
    while (QueryElevationsAtPoint(stake, path)) {
    }
}

bool QueryElevationsAtPoint(CVemkStake& stake, CString& path) {
    CQvUiPrPoint prompt(L"请点取要查询标高的点", L"");
    prompt.setAllowNone(true);
    if (prompt.go() != kQvUiPrOk) return false;
    const AcGePoint3d point = QvAcadBase::UcsToWcs(prompt.value());

    // A reader of its own for every point: nothing is kept between points.
    CVialtoTotal total;
    while (!total.ReadVialtoTotalFile(path)) {
        // Said before the file dialog opens again, so the user knows what to mend.
        acutPrintf(L"\n读取道路综合标高文件%s失败: %s", static_cast<LPCTSTR>(path),
                   static_cast<LPCTSTR>(total.GetReadError()));
        if (!ChooseRoadBgFile(Vemk::kQvZhBgFile, stake, path)) return false;
    }

    double zh = 0, offset = 0, design = 0, natural = 0;
    // Both a point off the road and a chainage or offset the file does not cover print the same
    // message and keep the loop going.
    if (!RoadStationOf(stake, point, zh, offset) || !total.GetSjgZrg(zh, offset, design, natural)) {
        acutPrintf(L"该点桩号超出文件范围！\n");
        return true;
    }
    acutPrintf(L"\n该点的设计标高为：%lf\n", design);
    acutPrintf(L"该点的自然标高为：%lf\n", natural);
    return true;
}
