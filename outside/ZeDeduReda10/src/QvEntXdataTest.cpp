/*
 * Collects the application names of an entity's extended data once, so each hasXdata call is a
 * plain case-insensitive scan of that list.
 */
#include "QvEntXdataTest.h"

#include "AcDbObjectPointer.h"
#include "AdsResBuf.h"
#include "NoCase.h"

CQvEntXdataTest::CQvEntXdataTest(const AcDbObject* entity) { read(entity); }

CQvEntXdataTest::CQvEntXdataTest(AcDbObjectId entity) {
    AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForRead);
    if (object.openStatus() == Acad::eOk) read(object);
}

void CQvEntXdataTest::read(const AcDbObject* entity) {
    if (!entity) return;
    resbuf* xdata = entity->xData();
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext)
        if (rb->restype == 1001 && rb->resval.rstring) m_apps.emplace_back(rb->resval.rstring);
    // xData hands back a copy that the caller must release.
    acutRelRb(xdata);
}

bool CQvEntXdataTest::hasXdata(const ACHAR* appName) const {
    for (const CString& app : m_apps)
        if (cadhost::equalsNoCase(static_cast<const wchar_t*>(app), appName)) return true;
    return false;
}
