#include "QvAcadBase.h"

#include "AcDbEntity.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "AcEdView.h"
#include "ArxDbgUtils.h"
#include "TextMetrics.h"
#include "VIDora.h"

namespace QvAcadBase {

Acad::ErrorStatus AppendEntity(AcDbEntity* entity, AcDbObjectId& id) { return AppendEntity(entity, id, false); }

Acad::ErrorStatus AppendEntity(AcDbEntity* entity, AcDbObjectId& id, bool close) {
    id.setNull();
    const Acad::ErrorStatus es = ArxDbgUtils::addToCurrentSpace(entity);
    if (es != Acad::eOk) return es;
    id = entity->objectId();
    if (close) entity->close();
    return Acad::eOk;
}

bool MeasureText(const ACHAR* text, double height, double& width, AcDbObjectId textStyle, double widthFactor) {
    if (widthFactor < 0) {
        widthFactor = 1.0;
        if (!textStyle.isNull()) {
            AcDbObjectPointer<AcDbTextStyleTableRecord> style(textStyle, AcDb::kForRead);
            if (style.openStatus() != Acad::eOk) return false;
            widthFactor = style->xScale();
        }
    }
    width = cadhost::textWidthInHeights(text ? text : L"") * height * widthFactor;
    return true;
}

AcGePoint3d WcsToUcs(const AcGePoint3d& point) { return cadhost::wcsToUcs(point); }
AcGePoint3d UcsToWcs(const AcGePoint3d& point) { return cadhost::ucsToWcs(point); }

Acad::ErrorStatus ObjIdToEname(AcDbObjectId id, ads_name name) { return acdbGetAdsName(name, id); }

Acad::ErrorStatus EnameToObjId(const ads_name name, AcDbObjectId& id) { return acdbGetObjectId(id, name); }

}  // namespace QvAcadBase

QvApplication& QvApplication::Instance() {
    static QvApplication app;
    return app;
}

CString QvApplication::GetInstallDir() const { return QV::GetInstallDir(); }

CString QvApplication::GetVersion() const { return L"1.0"; }
