/*
 * Route entities: CVemkXL reads and writes a curve's geometry and its named attributes, and
 * CVemkQg and CVemkPg are its two creatable kinds, each tagged by its own type manager. Most
 * end-wise helpers first decide which end lies nearer a given point, so callers can speak of the
 * end at a well without knowing the curve's direction.
 */
#include "VemkXL.h"

#include <utility>

#include "AcDbCurve.h"
#include "AcDbLine.h"
#include "Vemk.h"
#include "VemkAttr.h"
#include "VemkTypeManage.h"

VEMK_IMPLEMENT_RUNTIME(CVemkXL, &CVemkEnt::classCVemkEnt, nullptr)
VEMK_IMPLEMENT_RUNTIME(CVemkQg, &CVemkXL::classCVemkXL, &CVemkQg::CreateObject)
VEMK_IMPLEMENT_RUNTIME(CVemkPg, &CVemkXL::classCVemkXL, &CVemkPg::CreateObject)

using vemk::CacheUnlessMissing;
using vemk::kMissingInt;
using vemk::kMissingReal;
using vemk::ReadAttr;
using vemk::ReadElevationAttr;
using vemk::WriteAttr;

namespace {

// Only a line's ends can be moved; any other curve, or a refused set, gives 0.
int setLineEnd(AcDbObject* object, bool start, const AcGePoint3d& point) {
    AcDbLine* line = AcDbLine::cast(object);
    if (!line) return 0;
    const Acad::ErrorStatus es = start ? line->setStartPoint(point) : line->setEndPoint(point);
    return es == Acad::eOk ? 1 : 0;
}

}  // namespace

CVemkXL* CVemkXL::Clone() const { return new CVemkXL(*this); }

double CVemkXL::readStartElev() const { return ReadElevationAttr(getObject(), L"StartElev"); }
int CVemkXL::writeStartElev(const double& value) { return WriteAttr(getObject(), L"StartElev", value); }
double CVemkXL::readEndElev() const { return ReadElevationAttr(getObject(), L"EndElev"); }
int CVemkXL::writeEndElev(const double& value) { return WriteAttr(getObject(), L"EndElev", value); }
double CVemkXL::readZxFt() const { return ReadAttr(getObject(), L"ZxFt", kMissingReal); }
int CVemkXL::writeZxFt(const double& value) { return WriteAttr(getObject(), L"ZxFt", value); }
CString CVemkXL::readGg() const { return ReadAttr(getObject(), L"Gg", CString()); }
int CVemkXL::writeGg(const wchar_t* value) { return WriteAttr(getObject(), L"Gg", value); }
int CVemkXL::readOld() const { return ReadAttr(getObject(), L"Old", kMissingInt); }
int CVemkXL::writeOld(const int& value) { return WriteAttr(getObject(), L"Old", value); }

// The length comes from Vemk::JSCurvePMLength and is kMissingReal for a non-curve or a failing
// call. writeLong below always gives 0, since the length follows the geometry.
double CVemkXL::readLong() const {
    AcDbCurve* curve = AcDbCurve::cast(getObject());
    double length = kMissingReal;
    if (!curve || Vemk::JSCurvePMLength(curve, length) != Acad::eOk) return kMissingReal;
    return length;
}

int CVemkXL::writeLong(const double&) { return 0; }

// The origin stands in when the object is not a curve.
AcGePoint3d CVemkXL::readStartPoint() const {
    AcGePoint3d point;
    if (const AcDbCurve* curve = AcDbCurve::cast(getObject())) curve->getStartPoint(point);
    return point;
}

AcGePoint3d CVemkXL::readEndPoint() const {
    AcGePoint3d point;
    if (const AcDbCurve* curve = AcDbCurve::cast(getObject())) curve->getEndPoint(point);
    return point;
}

int CVemkXL::writeStartPoint(const AcGePoint3d& point) { return setLineEnd(getObject(), true, point); }
int CVemkXL::writeEndPoint(const AcGePoint3d& point) { return setLineEnd(getObject(), false, point); }

bool CVemkXL::IsStartNearer(const AcGePoint3d& point) const {
    return Vemk::IsFirstPointNear(readStartPoint(), readEndPoint(), point);
}

// first is the elevation at the end nearer point, so when point is by the end the stored values
// are swapped. Both outputs are set even when one is missing; in that case the result is false.
bool CVemkXL::readElevs(const AcGePoint3d& point, double& first, double& second) const {
    first = readStartElev();
    second = readEndElev();
    if (Vemk::IsFirstPointNear(readEndPoint(), readStartPoint(), point)) std::swap(first, second);
    return first != kMissingReal && second != kMissingReal;
}

// Uses the same orientation as readElevs, so writing back what it read leaves the ends unchanged.
// Both writes are tried even if the first fails.
bool CVemkXL::writeElevs(const AcGePoint3d& point, double first, double second) {
    if (Vemk::IsFirstPointNear(readEndPoint(), readStartPoint(), point)) std::swap(first, second);
    const int startOk = writeStartElev(first);
    const int endOk = writeEndElev(second);
    return startOk && endOk;
}

AcGePoint3d CVemkXL::readClosestPoint(const AcGePoint3d& point) const {
    return IsStartNearer(point) ? readStartPoint() : readEndPoint();
}

AcGePoint3d CVemkXL::readOtherPoint(const AcGePoint3d& point) const {
    return IsStartNearer(point) ? readEndPoint() : readStartPoint();
}

// The end is chosen against reference before anything moves, so newPoint replaces the end nearer
// reference, and only on a line.
int CVemkXL::writeClosestPoint(const AcGePoint3d& newPoint, const AcGePoint3d& reference) {
    return IsStartNearer(reference) ? writeStartPoint(newPoint) : writeEndPoint(newPoint);
}

int CVemkXL::writeOtherPoint(const AcGePoint3d& newPoint, const AcGePoint3d& reference) {
    return IsStartNearer(reference) ? writeEndPoint(newPoint) : writeStartPoint(newPoint);
}

int CVemkXL::upDateStartElev() { return CacheUnlessMissing(readStartElev(), kMissingReal, m_dStartElev); }
int CVemkXL::upDateEndElev() { return CacheUnlessMissing(readEndElev(), kMissingReal, m_dEndElev); }
int CVemkXL::upDateZxFt() { return CacheUnlessMissing(readZxFt(), kMissingReal, m_dZxFt); }
int CVemkXL::upDateLong() { return CacheUnlessMissing(readLong(), kMissingReal, m_dLong); }
int CVemkXL::upDateGg() { return CacheUnlessMissing(readGg(), CString(), m_strGg); }
int CVemkXL::upDateOld() { return CacheUnlessMissing(readOld(), kMissingInt, m_nOld); }

// Unlike the attribute caches, a point is always cached (the origin when there is no curve), and
// the result is always 1.
int CVemkXL::upDateStartPoint() {
    m_ptStart = readStartPoint();
    return 1;
}

int CVemkXL::upDateEndPoint() {
    m_ptEnd = readEndPoint();
    return 1;
}

// The tag comes to Type__CVemkEnt_CVemkXL_CVemkQg-Kelvo, the text of kQgTypeName; CVemkPg's tag
// likewise matches kPgTypeName.
CVemkQg::CVemkQg() { SetTypeManager(new CVemkTypeManage(&classCVemkQg, L"Kelvo")); }
CVemkQg* CVemkQg::Clone() const { return new CVemkQg(*this); }
CVemkObj* CVemkQg::CreateObject() { return new CVemkQg; }

CVemkPg::CVemkPg() { SetTypeManager(new CVemkTypeManage(&classCVemkPg, L"电力排管")); }
CVemkPg* CVemkPg::Clone() const { return new CVemkPg(*this); }
CVemkObj* CVemkPg::CreateObject() { return new CVemkPg; }
