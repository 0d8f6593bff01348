#include "DUDIR.h"

#include "AcDbDatabase.h"
#include "QvAcadBase.h"

namespace QV {

bool GetTextWidth(const CString& text, double height, double& width, double widthFactor) {
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db && QvAcadBase::MeasureText(text, height, width, db->textstyle(), widthFactor);
}

}  // namespace QV
