/*
 * The well entity: its run-time record makes it creatable by name, its constructor gives it a type
 * manager, and each property of the drawing object is read, written or cached under its own
 * attribute name. The tag its type manager writes spells Type__CVemkEnt_CVemkWell-井类, the same
 * text as kWellTypeName.
 */
#include "VemkWell.h"

#include "AcDbBlockReference.h"
#include "Vemk.h"
#include "VemkAttr.h"
#include "VemkTypeManage.h"

VEMK_IMPLEMENT_RUNTIME(CVemkWell, &CVemkEnt::classCVemkEnt, &CVemkWell::CreateObject)

using vemk::CacheUnlessMissing;
using vemk::kMissingInt;
using vemk::kMissingReal;
using vemk::ReadAttr;
using vemk::ReadElevationAttr;
using vemk::WriteAttr;

// The manager's extra type name becomes the part after the dash in the written tag, and it is what
// ReadExType reads back.
CVemkWell::CVemkWell() { SetTypeManager(new CVemkTypeManage(&classCVemkWell, L"井类")); }
CVemkWell* CVemkWell::Clone() const { return new CVemkWell(*this); }
CVemkObj* CVemkWell::CreateObject() { return new CVemkWell; }

int CVemkWell::readBh() const { return ReadAttr(getObject(), L"Bh", kMissingInt); }
int CVemkWell::writeBh(const int& value) { return WriteAttr(getObject(), L"Bh", value); }
double CVemkWell::readZrbg() const { return ReadElevationAttr(getObject(), L"Zrbg"); }
int CVemkWell::writeZrbg(const double& value) { return WriteAttr(getObject(), L"Zrbg", value); }
double CVemkWell::readSjbg() const { return ReadElevationAttr(getObject(), L"Sjbg"); }
int CVemkWell::writeSjbg(const double& value) { return WriteAttr(getObject(), L"Sjbg", value); }
int CVemkWell::readType() const { return ReadAttr(getObject(), L"Type", kMissingInt); }
int CVemkWell::writeType(const int& value) { return WriteAttr(getObject(), L"Type", value); }

CString CVemkWell::readBlockName() const {
    AcDbBlockReference* reference = AcDbBlockReference::cast(getObject());
    return reference ? Vemk::GetBlockName(reference) : CString();
}

// An object that is not a block reference gives the origin here, and writing its point gives 0.
AcGePoint3d CVemkWell::readInstPoint() const {
    const AcDbBlockReference* reference = AcDbBlockReference::cast(getObject());
    return reference ? reference->position() : AcGePoint3d();
}

int CVemkWell::writeInstPoint(const AcGePoint3d& point) {
    AcDbBlockReference* reference = AcDbBlockReference::cast(getObject());
    if (!reference) return 0;
    return reference->setPosition(point) == Acad::eOk ? 1 : 0;
}

// Each upDate passes the fresh read, the value that means missing and the cached member to
// CacheUnlessMissing.
int CVemkWell::upDateBh() { return CacheUnlessMissing(readBh(), kMissingInt, m_nBh); }
int CVemkWell::upDateZrbg() { return CacheUnlessMissing(readZrbg(), kMissingReal, m_dZrbg); }
int CVemkWell::upDateSjbg() { return CacheUnlessMissing(readSjbg(), kMissingReal, m_dSjbg); }
int CVemkWell::upDateType() { return CacheUnlessMissing(readType(), kMissingInt, m_nType); }

int CVemkWell::upDateBlockName() { return CacheUnlessMissing(readBlockName(), CString(), m_strBlockName); }
