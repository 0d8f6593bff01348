#include <cmath>
#include <cwchar>

#include "AcDbDimension.h"
#include "AcDbFiler.h"
#include "AcDbText.h"
#include "AcGeMatrix3d.h"
#include "AcGiWorldDraw.h"
#include "DbInternal.h"

CADHOST_RX_DEFINE(AcDbDimension, AcDbEntity)
CADHOST_RX_DEFINE_CREATABLE(AcDbAlignedDimension, AcDbDimension, nullptr, nullptr)

namespace {
template <typename T>
Acad::ErrorStatus setField(AcDbObject* o, T& field, const T& value) {
    if (!o->assertWriteEnabled()) return Acad::eNotOpenForWrite;
    field = value;
    return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbDimension::setDimensionStyle(AcDbObjectId styleId) {
    if (AcDbObject* o = styleId.isNull() ? nullptr : styleId.stub()->object; o && !AcDbDimStyleTableRecord::cast(o))
        return Acad::eWrongObjectType;
    AcDbStub* stub = styleId.stub();
    return setField(this, mStyle, stub);
}

Acad::ErrorStatus AcDbDimension::setDimensionText(const ACHAR* text) { return setField(this, mText, std::wstring(text ? text : L"")); }
Acad::ErrorStatus AcDbDimension::setTextPosition(const AcGePoint3d& p) { return setField(this, mTextPosition, p); }
Acad::ErrorStatus AcDbDimension::setTextRotation(double angle) { return setField(this, mTextRotation, angle); }

Acad::ErrorStatus AcDbDimension::setNormal(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    return setField(this, mNormal, normal.normal());
}

Acad::ErrorStatus AcDbDimension::measurement(double& value) const {
    value = 0.0;
    return Acad::eNotApplicable;
}

void AcDbDimension::subSetDatabaseDefaults(AcDbDatabase* db) {
    if (mStyle) return;
    AcDbDimStyleTable* table = nullptr;
    AcDbObjectId standard;
    if (db->getDimStyleTable(table) == Acad::eOk) {
        table->getAt(L"Standard", standard);
        table->close();
    }
    mStyle = standard.stub();
}

std::wstring AcDbDimension::formattedText() const {
    double value = 0.0;
    measurement(value);
    auto* style = AcDbDimStyleTableRecord::cast(cadhost::peek<AcDbObject>(mStyle));
    const int decimals = style ? style->dimdec() : 2;
    ACHAR number[64];
    std::swprintf(number, 64, L"%.*f", decimals, value);
    if (mText.empty()) return number;
    std::wstring out = mText;
    if (const auto at = out.find(L"<>"); at != std::wstring::npos) out.replace(at, 2, number);
    return out;
}

Acad::ErrorStatus AcDbDimension::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writeHardPointerId(AcDbObjectId(mStyle));
    f->writeString(mText);
    f->writePoint3d(mTextPosition);
    f->writeDouble(mTextRotation);
    f->writeVector3d(mNormal);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbDimension::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    AcDbObjectId style;
    f->readHardPointerId(&style);
    mStyle = style.stub();
    f->readString(mText);
    f->readPoint3d(&mTextPosition);
    f->readDouble(&mTextRotation);
    f->readVector3d(&mNormal);
    return f->filerStatus();
}

// --- aligned dimension ---

AcDbAlignedDimension::AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                                           const AcGePoint3d& dimLinePoint, const ACHAR* dimText, AcDbObjectId dimStyle)
    : mXLine1(xLine1Point), mXLine2(xLine2Point), mDimLine(dimLinePoint) {
    setDimensionText(dimText);
    if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
    AcGePoint3d a, b;
    dimLineEnds(a, b);
    setTextPosition(a + (b - a) * 0.5);
}

Acad::ErrorStatus AcDbAlignedDimension::setXLine1Point(const AcGePoint3d& p) { return setField(this, mXLine1, p); }
Acad::ErrorStatus AcDbAlignedDimension::setXLine2Point(const AcGePoint3d& p) { return setField(this, mXLine2, p); }
Acad::ErrorStatus AcDbAlignedDimension::setDimLinePoint(const AcGePoint3d& p) { return setField(this, mDimLine, p); }
Acad::ErrorStatus AcDbAlignedDimension::setOblique(double angle) { return setField(this, mOblique, angle); }

Acad::ErrorStatus AcDbAlignedDimension::measurement(double& value) const {
    value = mXLine1.distanceTo(mXLine2);
    return Acad::eOk;
}

void AcDbAlignedDimension::dimLineEnds(AcGePoint3d& a, AcGePoint3d& b) const {
    const AcGeVector3d along = mXLine2 - mXLine1;
    if (along.isZeroLength()) {
        a = b = mDimLine;
        return;
    }
    const AcGeVector3d u = along.normal();
    // The offset of the dimension line from the measured points, across them.
    const AcGeVector3d toLine = mDimLine - mXLine1;
    const AcGeVector3d offset = toLine - u * toLine.dotProduct(u);
    a = mXLine1 + offset;
    b = mXLine2 + offset;
}

Acad::ErrorStatus AcDbAlignedDimension::getGeomExtents(AcDbExtents& extents) const {
    AcGePoint3d a, b;
    dimLineEnds(a, b);
    extents = AcDbExtents();
    for (const AcGePoint3d& p : {mXLine1, mXLine2, a, b, textPosition()}) extents.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::transformBy(const AcGeMatrix3d& xform) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mXLine1.transformBy(xform);
    mXLine2.transformBy(xform);
    mDimLine.transformBy(xform);
    AcGePoint3d text = textPosition();
    setTextPosition(text.transformBy(xform));
    const AcGeVector3d n = xform * normal();
    if (!n.isZeroLength()) setNormal(n);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    AcGePoint3d a, b;
    dimLineEnds(a, b);
    for (const AcGePoint3d& p : {mXLine1, mXLine2, a, b, textPosition()}) gripPoints.append(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    for (int i : indices) {
        if (i == 0) mXLine1 += offset;
        else if (i == 1) mXLine2 += offset;
        else if (i == 2 || i == 3) mDimLine += offset;
        else if (i == 4) setTextPosition(textPosition() + offset);
    }
    return Acad::eOk;
}

Adesk::Boolean AcDbAlignedDimension::worldDraw(AcGiWorldDraw* mode) {
    AcGePoint3d a, b;
    dimLineEnds(a, b);
    const AcGeVector3d n = normal();
    const AcGePoint3d ext1[2] = {mXLine1, a};
    const AcGePoint3d ext2[2] = {mXLine2, b};
    const AcGePoint3d line[2] = {a, b};
    mode->geometry().polyline(2, ext1, &n);
    mode->geometry().polyline(2, ext2, &n);
    mode->geometry().polyline(2, line, &n);
    auto* style = AcDbDimStyleTableRecord::cast(cadhost::peek<AcDbObject>(dimensionStyle().stub()));
    const double height = style ? style->dimtxt() * style->dimscale() : 2.5;
    const AcGeVector3d dir = (b - a).isZeroLength() ? AcGeVector3d::kXAxis : (b - a).normal();
    const std::wstring text = formattedText();
    const double w = cadhost::textWidth(text.c_str(), height, 1.0);
    mode->geometry().text(textPosition() - dir * (w / 2), n, dir, height, 1.0, 0.0, text.c_str());
    return true;
}

Acad::ErrorStatus AcDbAlignedDimension::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbDimension::dwgOutFields(f);
    f->writePoint3d(mXLine1);
    f->writePoint3d(mXLine2);
    f->writePoint3d(mDimLine);
    f->writeDouble(mOblique);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbAlignedDimension::dwgInFields(AcDbDwgFiler* f) {
    AcDbDimension::dwgInFields(f);
    f->readPoint3d(&mXLine1);
    f->readPoint3d(&mXLine2);
    f->readPoint3d(&mDimLine);
    f->readDouble(&mOblique);
    return f->filerStatus();
}
