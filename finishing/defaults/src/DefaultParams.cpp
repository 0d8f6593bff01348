// "qvmrcssz": the default-parameter dialog over the installation's table file.

#include "DefaultsApp.h"

#include "AcApDocManager.h"
#include "AcEdDisplay.h"
#include "AcEdLisp.h"
#include "DefaultsResources.h"
#include "HostServices.h"
#include "MrcsDlg.h"
#include "VIDora.h"

namespace defaults {

int qvmrcssz() {
    acedGetArgs();  // read and ignored
    acDocManager->pushResourceHandle(defaultsResources());
    {
        CMrcsDlg dialog(acedGetAcadFrame());
        // Without an installation folder the path stays relative.
        if (dialog.SetIniPath(QV::GetInstallDir() + L"User\\qvzrtpz.ini")) dialog.DoModal();
        else acutPrintf(L"\n配置文件加载失败,请确认配置文件是否存在!");
    }
    acDocManager->popResourceHandle();
    return acedRetVoid();
}

}  // namespace defaults
