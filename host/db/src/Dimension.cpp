/*
 * Implements dimension entities: a base dimension and an aligned dimension that measures the
 * distance between two extension-line points, flattened into the plane through the dimension-line
 * point. The base keeps a style reference, a text string, a text position stored in the normal's
 * OCS, a text rotation, the normal and a horizontal rotation. Text-height and decimal-place
 * overrides live in the entity's "ACAD" xdata, as a "DSTYLE" list of code/value pairs between "{"
 * and "}". Readers look for an override first, then the style record, then a fixed fallback.
 * Drawing builds the dimension line from the measured points and centres the formatted text on the
 * text position, and filing writes the base fields before the aligned ones.
 */
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>

#include "AcDbDimension.h"
#include "AcDbFiler.h"
#include "AcDbText.h"
#include "AcGeMatrix3d.h"
#include "AcGiWorldDraw.h"
#include "AdsResBuf.h"
#include "DbInternal.h"
#include "GeOcs.h"

CADHOST_RX_DEFINE(AcDbDimension, AcDbEntity)
CADHOST_RX_DEFINE_CREATABLE(AcDbAlignedDimension, AcDbDimension, nullptr, nullptr)

namespace {
// Assigns only when the object is open for write; otherwise the field keeps its old value and
// eNotOpenForWrite is returned.
template <typename T>
Acad::ErrorStatus setField(AcDbObject* o, T& field, const T& value) {
    if (!o->assertWriteEnabled()) return Acad::eNotOpenForWrite;
    field = value;
    return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbDimension::setDimensionStyle(AcDbObjectId styleId) {
    // A null id skips the type check, and so does an id whose object is not loaded yet. Only a
    // loaded object that is not a dimension style record is refused.
    if (AcDbObject* o = styleId.isNull() ? nullptr : styleId.stub()->object; o && !AcDbDimStyleTableRecord::cast(o))
        return Acad::eWrongObjectType;
    AcDbStub* stub = styleId.stub();
    return setField(this, mStyle, stub);
}

namespace {
// Group codes of the overridden variables in the "DSTYLE" list.
constexpr int kDimtxtCode = 140;
constexpr int kDimdecCode = 271;

// True only for an existing node with this group code and a non-null string equal to the text.
bool isText(const resbuf* rb, int code, const wchar_t* text) {
    return rb && rb->restype == code && rb->resval.rstring && std::wcscmp(rb->resval.rstring, text) == 0;
}

// The "{" opening the "DSTYLE" list of an "ACAD" chain, or null.
resbuf* overridesOpen(resbuf* acad) {
    // Scans the whole chain for a "DSTYLE" string immediately followed by a "{" control string,
    // and returns that "{" node.
    for (resbuf* rb = acad; rb; rb = rb->rbnext)
        if (isText(rb, AcDb::kDxfXdAsciiString, L"DSTYLE") && isText(rb->rbnext, AcDb::kDxfXdControlString, L"{"))
            return rb->rbnext;
    return nullptr;
}

// The node before the value pair of the variable in the list, or before the
// list's end when the variable is not there.
resbuf* beforeOverride(resbuf* open, int code) {
    resbuf* before = open;
    // Walks key/value pairs, where each key is an Integer16 node that has a following node. It
    // stops at the first node that is not such a key, normally the "}". For example, in { 271 2
    // 140 2.5 }, asking for 140 returns the node holding 2, and asking for 42 returns the 2.5
    // node, whose next node is "}".
    for (resbuf* key = open->rbnext; key && key->restype == AcDb::kDxfXdInteger16 && key->rbnext; key = before->rbnext) {
        if (key->resval.rint == code) return before;
        before = key->rbnext;
    }
    return before;
}

// The value node of the variable's override, in a chain the caller releases.
const resbuf* findOverride(const resbuf* acad, int code) {
    resbuf* open = overridesOpen(const_cast<resbuf*>(acad));
    if (!open) return nullptr;
    // The node after "before" is checked again because on a miss it is the list's end, not a key.
    // The returned node lives inside the caller's chain and is valid only until that chain is
    // released.
    const resbuf* key = beforeOverride(open, code)->rbnext;
    return key && key->restype == AcDb::kDxfXdInteger16 && key->resval.rint == code ? key->rbnext : nullptr;
}

// Puts the value (one node, taken over) into the list, replacing an older one.
Acad::ErrorStatus setOverride(AcDbDimension* dimension, int code, resbuf* value) {
    // The value node is released even on failure, since the caller has handed it over.
    if (!dimension->isWriteEnabled()) {
        acutRelRb(value);
        return Acad::eNotOpenForWrite;
    }
    // The chain from xData belongs to this function and is released at the end. When the entity
    // has no "ACAD" data, a chain holding only the application name is started.
    resbuf* acad = dimension->xData(L"ACAD");
    if (!acad) acad = acutBuildList(AcDb::kDxfRegAppName, L"ACAD", 0);
    resbuf* open = overridesOpen(acad);
    if (!open) {
        // An empty "DSTYLE" { } list is appended to the end of the chain, so later pairs can go in
        // before its "}".
        cadhost::lastRb(acad)->rbnext = acutBuildList(AcDb::kDxfXdAsciiString, L"DSTYLE", AcDb::kDxfXdControlString,
                                                      L"{", AcDb::kDxfXdControlString, L"}", 0);
        open = overridesOpen(acad);
    }
    resbuf* before = beforeOverride(open, code);
    resbuf* key = before->rbnext;
    // On a replace, the new value node takes the old node's place in the chain. The old node is
    // cut loose before release so that only that one node is freed.
    if (key && key->restype == AcDb::kDxfXdInteger16 && key->resval.rint == code) {
        resbuf* old = key->rbnext;
        value->rbnext = old->rbnext;
        key->rbnext = value;
        old->rbnext = nullptr;
        acutRelRb(old);
    } else {
        // On a new override, the key and value pair is inserted after "before", which places it
        // just ahead of the "}".
        key = acutBuildList(AcDb::kDxfXdInteger16, code, 0);
        key->rbnext = value;
        value->rbnext = before->rbnext;
        before->rbnext = key;
    }
    // The whole edited chain is written back, and the local chain is released whatever setXData
    // returns.
    const Acad::ErrorStatus es = dimension->setXData(acad);
    acutRelRb(acad);
    return es;
}

// Null when the style stub holds no dimension style record.
const AcDbDimStyleTableRecord* styleOf(const AcDbDimension& dimension) {
    return AcDbDimStyleTableRecord::cast(cadhost::peek<AcDbObject>(dimension.dimensionStyle().stub()));
}

// The variable's override when it holds a value of the kind, else the
// style's value, else the fallback.
template <class T>
T overrideOr(const AcDbDimension& dimension, int code, int kind, T (AcDbDimStyleTableRecord::*styleValue)() const,
             T fallback) {
    // An override stored with a different result type is ignored and the style value is used
    // instead. A real is read from rreal and any other kind from rint, then cast to T.
    resbuf* acad = dimension.xData(L"ACAD");
    const resbuf* value = findOverride(acad, code);
    T result = fallback;
    if (value && value->restype == kind)
        result = static_cast<T>(kind == AcDb::kDxfXdReal ? value->resval.rreal : value->resval.rint);
    else if (const AcDbDimStyleTableRecord* style = styleOf(dimension))
        result = (style->*styleValue)();
    acutRelRb(acad);
    return result;
}
}  // namespace

// Falls back to 2.5 when there is neither an override nor a style.
double AcDbDimension::dimtxt() const {
    return overrideOr(*this, kDimtxtCode, AcDb::kDxfXdReal, &AcDbDimStyleTableRecord::dimtxt, 2.5);
}

Acad::ErrorStatus AcDbDimension::setDimtxt(double height) {
    return setOverride(this, kDimtxtCode, acutBuildList(AcDb::kDxfXdReal, height, 0));
}

// Falls back to 2 places when there is neither an override nor a style.
int AcDbDimension::dimdec() const {
    return overrideOr(*this, kDimdecCode, AcDb::kDxfXdInteger16, &AcDbDimStyleTableRecord::dimdec, 2);
}

Acad::ErrorStatus AcDbDimension::setDimdec(int places) {
    return setOverride(this, kDimdecCode, acutBuildList(AcDb::kDxfXdInteger16, places, 0));
}

Acad::ErrorStatus AcDbDimension::setHorizontalRotation(double angle) { return setField(this, mHorizontalRotation, angle); }

// A null text is stored as empty, which formattedText takes to mean "measurement only".
Acad::ErrorStatus AcDbDimension::setDimensionText(const ACHAR* text) { return setField(this, mText, std::wstring(text ? text : L"")); }
// The position is kept in the OCS of the current normal and turned into world coordinates on each
// read.
AcGePoint3d AcDbDimension::textPosition() const { return cadhost::Ocs(mNormal).toWorld(mTextPosition); }
// The point is converted using the normal held at call time, so a new normal must be set before
// the position.
Acad::ErrorStatus AcDbDimension::setTextPosition(const AcGePoint3d& p) {
    return setOcsTextPosition(cadhost::Ocs(mNormal).toOcs(p));
}
Acad::ErrorStatus AcDbDimension::setOcsTextPosition(const AcGePoint3d& p) { return setField(this, mTextPosition, p); }
Acad::ErrorStatus AcDbDimension::setTextRotation(double angle) { return setField(this, mTextRotation, angle); }

// A zero vector is refused; any other normal is stored at unit length.
Acad::ErrorStatus AcDbDimension::setNormal(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    return setField(this, mNormal, normal.normal());
}

// The base type measures nothing: it yields 0 and eNotApplicable, and formattedText, which ignores
// the status, shows 0.
Acad::ErrorStatus AcDbDimension::measurement(double& value) const {
    value = 0.0;
    return Acad::eNotApplicable;
}

// Leaves an existing style alone and otherwise looks up "Standard". If the table or the record
// cannot be found, mStyle comes from the null id the lookup left.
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
    // As long as the measurement and the places take: a drawing's points
    // can be 1e80 apart, whose digits no fixed buffer holds.
    const int length = std::snprintf(nullptr, 0, "%.*f", dimdec(), value);
    std::string digits(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The first call only counts the characters, and the buffer gets one extra byte for the
    // terminator. With 2 places and a value of 3.14159, the result is "3.14". A negative dimdec
    // counts as no precision, giving 6 places.
    if (length > 0) std::snprintf(digits.data(), digits.size() + 1, "%.*f", dimdec(), value);
    // Each digit byte is widened to one wide character, which suits the plain ASCII output of %f.
    const std::wstring number(digits.begin(), digits.end());
    if (mText.empty()) return number;
    std::wstring out = mText;
    // Only the first "<>" is replaced, so "L=<> mm" becomes "L=3.14 mm". Text without "<>" is
    // shown unchanged, with no measurement.
    if (const auto at = out.find(L"<>"); at != std::wstring::npos) out.replace(at, 2, number);
    return out;
}

// The field order here must match dwgInFields exactly.
Acad::ErrorStatus AcDbDimension::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writeHardPointerId(AcDbObjectId(mStyle));
    f->writeString(mText);
    f->writePoint3d(mTextPosition);
    f->writeDouble(mTextRotation);
    f->writeVector3d(mNormal);
    f->writeDouble(mHorizontalRotation);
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
    f->readDouble(&mHorizontalRotation);
    return f->filerStatus();
}

// --- aligned dimension ---

AcDbAlignedDimension::AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                                           const AcGePoint3d& dimLinePoint, const ACHAR* dimText, AcDbObjectId dimStyle)
    : mXLine1(xLine1Point), mXLine2(xLine2Point), mDimLine(dimLinePoint) {
    // A style id that is not a dimension style is refused silently, and the default style stays in
    // place.
    setDimensionText(dimText);
    if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
    AcGePoint3d a, b;
    dimLineEnds(a, b);
    // The text starts at the middle of the dimension line.
    setTextPosition(a + (b - a) * 0.5);
}

Acad::ErrorStatus AcDbAlignedDimension::setXLine1Point(const AcGePoint3d& p) { return setField(this, mXLine1, p); }
Acad::ErrorStatus AcDbAlignedDimension::setXLine2Point(const AcGePoint3d& p) { return setField(this, mXLine2, p); }
Acad::ErrorStatus AcDbAlignedDimension::setDimLinePoint(const AcGePoint3d& p) { return setField(this, mDimLine, p); }
Acad::ErrorStatus AcDbAlignedDimension::setOblique(double angle) { return setField(this, mOblique, angle); }

// For example, points (0,0,0) and (3,4,5) with normal Z and the dimension point at z=0 project to
// (0,0,0) and (3,4,0), so the measurement is 5.
Acad::ErrorStatus AcDbAlignedDimension::measurement(double& value) const {
    AcGePoint3d p1, p2;
    pointsInPlane(p1, p2);
    value = p1.distanceTo(p2);
    return Acad::eOk;
}

void AcDbAlignedDimension::pointsInPlane(AcGePoint3d& p1, AcGePoint3d& p2) const {
    p1 = mXLine1;
    p2 = mXLine2;
    const AcGeVector3d n = normal();
    if (n.isZeroLength()) return;
    const AcGeVector3d unit = n.normal();
    // Removes each point's distance along the normal from the plane through mDimLine.
    p1 -= unit * (p1 - mDimLine).dotProduct(unit);
    p2 -= unit * (p2 - mDimLine).dotProduct(unit);
}

void AcDbAlignedDimension::dimLineEnds(AcGePoint3d& a, AcGePoint3d& b) const {
    AcGePoint3d p1, p2;
    pointsInPlane(p1, p2);
    const AcGeVector3d along = p2 - p1;
    if (along.isZeroLength()) {
        a = b = mDimLine;
        return;
    }
    const AcGeVector3d u = along.normal();
    // The offset of the dimension line from the measured points, across them.
    const AcGeVector3d toLine = mDimLine - p1;
    // Only the part of toLine across the measured direction is kept. For p1 (0,0,0), p2 (10,0,0)
    // and mDimLine (4,3,0), the offset is (0,3,0), giving ends (0,3,0) and (10,3,0).
    const AcGeVector3d offset = toLine - u * toLine.dotProduct(u);
    a = p1 + offset;
    b = p2 + offset;
}

Acad::ErrorStatus AcDbAlignedDimension::getGeomExtents(AcDbExtents& extents) const {
    AcGePoint3d a, b;
    dimLineEnds(a, b);
    extents = AcDbExtents();
    // Non-finite points are skipped by addPoint.
    for (const AcGePoint3d& p : {mXLine1, mXLine2, a, b, textPosition()}) extents.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::subTransformBy(const AcGeMatrix3d& xform) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mXLine1.transformBy(xform);
    mXLine2.transformBy(xform);
    mDimLine.transformBy(xform);
    // The text's point is taken into the plane of the normal the edit gives.
    const AcGePoint3d text = xform * textPosition();
    const AcGeVector3d n = xform * normal();
    if (!n.isZeroLength()) setNormal(n);
    setTextPosition(text);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    AcGePoint3d a, b;
    dimLineEnds(a, b);
    // The grip order here, extension points, then line ends, then text, is the index order
    // moveGripPointsAt expects.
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
    const AcDbDimStyleTableRecord* style = styleOf(*this);
    // Without a style, the height is dimtxt with a scale of 1.
    const double height = dimtxt() * (style ? style->dimscale() : 1.0);
    AcGeVector3d dir = (b - a).isZeroLength() ? AcGeVector3d::kXAxis : (b - a).normal();
    // The text reads from the left as seen with the horizontal rotation's
    // direction pointing right (and upwards when it stands across it).
    AcGeVector3d right = AcGeVector3d::kXAxis;
    right.rotateBy(horizontalRotation(), AcGeVector3d::kZAxis);
    const double along = dir.dotProduct(right);
    // The text direction is flipped to point toward "right". For a direction across it, the flip
    // makes it point toward Z × right. With horizontal rotation 0, (-1,0,0) becomes (1,0,0), and
    // (0,-1,0) becomes (0,1,0).
    if (along < -1e-9 || (along <= 1e-9 && dir.dotProduct(AcGeVector3d::kZAxis.crossProduct(right)) < 0)) dir = -dir;
    const std::wstring text = formattedText();
    const double w = cadhost::textWidth(text.c_str(), height, 1.0);
    // The start point is moved back by half the text width so the text is centred on the text
    // position.
    mode->geometry().text(textPosition() - dir * (w / 2), n, dir, height, 1.0, 0.0, text.c_str());
    return true;
}

Acad::ErrorStatus AcDbAlignedDimension::dwgOutFields(AcDbDwgFiler* f) const {
    // Base fields come first, then the aligned fields, in the order dwgInFields reads them.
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
