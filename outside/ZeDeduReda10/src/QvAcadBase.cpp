#include "QvAcadBase.h"

#include "AcEdView.h"
#include "VIDora.h"

namespace QvAcadBase {

AcGePoint3d WcsToUcs(const AcGePoint3d& point) { return cadhost::wcsToUcs(point); }
AcGePoint3d UcsToWcs(const AcGePoint3d& point) { return cadhost::ucsToWcs(point); }

}  // namespace QvAcadBase

QvApplication& QvApplication::Instance() {
    static QvApplication app;
    return app;
}

CString QvApplication::GetInstallDir() const { return QV::GetInstallDir(); }

CString QvApplication::GetVersion() const { return L"1.0"; }
