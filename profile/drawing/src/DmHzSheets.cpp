// "DmHz": the sheets placed side by side from the point the user gives.

#include "DmHz.h"

#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "DUDIR.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "Draw.h"
#include "QvSysVarKeeper.h"

bool AskProfileInsertionPoint(AcGePoint3d& point) {
    for (;;) {
        ads_point picked;
        const int result = acedGetPoint(nullptr, L"\n 输入纵断图的插入点:", picked);
        if (result == RTNONE) continue;
        if (result != RTNORM) {
            acutPrintf(L"\n 绘断面图取消");
            return false;
        }
        QV::ads_pt_u2w(picked, picked);
        point.set(picked[0], picked[1], picked[2]);
        return true;
    }
}

bool PlaceSheets(std::vector<stuDmData>& sheets, const ProfileSheetDrawer& drawSheet) {
    AcGePoint3d corner;
    if (!AskProfileInsertionPoint(corner)) return false;
    CQvSysVarKeeper noSnap;  // "OSMODE" back as it was on every way out
    noSnap.setVar(L"OSMODE", 0);
    CDmCtData* context = GetDmCtData();
    const int first = context->GetCtParam()->nFirstSheetNo;
    const int count = static_cast<int>(sheets.size());
    for (int i = 0; i < count; ++i) {
        double width = 0;
        double height = 0;
        int stop = 0;
        if (drawSheet(sheets[i], first + i, first + count - 1, corner, i == count - 1, width, height, stop)) {
            corner.x += width + CDmCalc::PaperMmToDrawing(200, *context->GetPubParam());
        } else if (stop) {
            return false;
        }
    }
    return true;
}

bool DrawSheets(std::vector<stuDmData>& sheets) {
    if (sheets.empty() || !PrepareSheetOutput()) return false;
    CDmCtData* context = GetDmCtData();
    return PlaceSheets(sheets, [context](stuDmData& sheet, int sheetNo, int lastSheetNo, AcGePoint3d& corner,
                                         bool isLastSheet, double& width, double& height, int& stop) {
        CDraw draw(&sheet, context->GetPubParam(), context->GetCtParam(), sheetNo, lastSheetNo, &corner);
        return draw.Run(&width, &height, &stop, isLastSheet) != 0;
    });
}
