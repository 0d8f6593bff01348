// The commands of group "VemkCore".

#include "VemkCoreApp.h"

#include "AcApDocManager.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "CoreDialogResources.h"
#include "DlgAboutMe.h"
#include "OutsideRequests.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "RidizIvVarsDwgSetup.h"

CVemkResourceScope::CVemkResourceScope() { acDocManager->pushResourceHandle(vemk::coreResources()); }

CVemkResourceScope::~CVemkResourceScope() { acDocManager->popResourceHandle(); }

namespace VemkCmd {

void QGSetDimRefDir() {
    using Quorvel::CRidizIvVarsDwgSetup;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(CRidizIvVarsDwgSetup::GetSetupId(db, 0), AcDb::kForRead);
    if (setup.openStatus() != Acad::eOk) return;

    // 0: labels run horizontally; otherwise along the reference road's chainage.
    const int current = setup->GetIntVar(L"DimRefDir");
    bool yes = false;
    int status = 0;
    if (current == 0) {
        acutPrintf(L"\n当前标注参考方向: 0度水平方向。");
        status = QvAcadUiBase::yesNo(L"是否修改标注参考方向为参考桩号前进方向", yes, false);
    } else {
        acutPrintf(L"\n当前标注参考方向: 参考桩号前进方向。");
        status = QvAcadUiBase::yesNo(L"是否修改标注参考方向为0度水平方向", yes, false);
    }
    if (status != 3) return;
    const int value = yes ? (current == 0 ? 1 : 0) : current;
    // Written even when unchanged: closing the changed setup refreshes the status line.
    if (setup->upgradeOpen() == Acad::eOk) setup->SetIntVar(L"DimRefDir", value);
}

void AboutVemk() {
    CVemkResourceScope resources;
    CDlgAboutMe dlg;
    dlg.DoModal();
}

void VemkHelp() {
    CString path;
    path.Format(L"%sHelp\\QvVemk.chm", static_cast<LPCTSTR>(QvApplication::Instance().GetInstallDir()));
    HtmlHelpW(nullptr, path, HH_DISPLAY_TOC, 0);
}

}  // namespace VemkCmd
