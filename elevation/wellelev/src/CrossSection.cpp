// "横断面文件计算(H)": the road surface's design elevation at the wells, from
// the road's cross-section data chosen in the dialog.

#include "WellElev.h"

#include "HddbgGetDataDlg.h"
#include "ResourceScope.h"
#include "Vemk.h"
#include "WellElevResources.h"

void ElevFromCrossSection() {
    AcDbObjectId road;
    Vemk::SelectAxis(road);  // a proposal only: the dialog may pick another, or none
    const CResourceScope resources(wellelev::wellElevResources());
    CHddbgGetDataDlg dialog(road);
    dialog.DoModal();
}
