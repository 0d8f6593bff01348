#pragma once
// Base helpers of the CAD library: coordinate conversion and the
// application's installation data.

#include "AcGePoint3d.h"
#include "CString.h"

namespace QvAcadBase {

// Between the WCS and the current drawing's UCS.
AcGePoint3d WcsToUcs(const AcGePoint3d& point);
AcGePoint3d UcsToWcs(const AcGePoint3d& point);

}  // namespace QvAcadBase

// The application object of the CAD library.
class QvApplication {
public:
    static QvApplication& Instance();
    // The installation folder with a trailing separator ("" when not found).
    CString GetInstallDir() const;
    // The library's version text.
    CString GetVersion() const;

private:
    QvApplication() = default;
};
