/*
 * Implements the single-line text entity and the multi-line text entity: setters that check write
 * access, extents, transforms, grips, snaps, drawing and filing. AcDbText keeps its position and
 * alignment point in the coordinates of its own plane and converts them to world coordinates
 * through an Ocs built from the normal. Rarely changed values live in mRare, read through -> and
 * written through set or assign. Setters that affect layout go through assertLayoutChange, which
 * marks the text, and subClose then runs adjustAlignment once to derive the position (or rotation,
 * height and width factor) from the alignment point. AcDbMText keeps its fields directly, with its
 * location in world coordinates, and shares textAxes and textWidth with AcDbText.
 */
#include <cmath>
#include <utility>

#include "AcDbFiler.h"
#include "AcDbText.h"
#include "AcGeMatrix3d.h"
#include "AcGiWorldDraw.h"
#include "DbInternal.h"
#include "GeMath.h"
#include "GeOcs.h"
#include "TextMetrics.h"

CADHOST_RX_DEFINE_CREATABLE(AcDbText, AcDbEntity, L"TEXT", nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDbMText, AcDbEntity, L"MTEXT", nullptr)

namespace cadhost {
double textWidth(const ACHAR* text, double height, double widthFactor, AcDbObjectId styleId) {
    if (widthFactor == -1.0) {
        auto* style = AcDbTextStyleTableRecord::cast(peek<AcDbObject>(styleId.stub()));
        widthFactor = style ? style->xScale() : 1.0;
    }
    return textWidthInHeights(text ? std::wstring_view(text) : std::wstring_view()) * height * widthFactor;
}
}  // namespace cadhost

namespace {
// Baseline direction and up direction of a text in the plane of normal.
void textAxes(const AcGeVector3d& normal, double rotation, AcGeVector3d& dir, AcGeVector3d& up) {
    // up is the normal crossed with the baseline, so it lies in the text's plane a quarter turn
    // from dir.
    const cadhost::Ocs ocs(normal);
    dir = ocs.direction(rotation);
    up = ocs.normal().crossProduct(dir);
}

// Generates a setter that stores its value only when the object is open for write; it does not
// mark the layout, so closing does not re-align after it.
#define TEXT_SETTER(CLASS, NAME, TYPE, STORE)                       \
    Acad::ErrorStatus CLASS::NAME(TYPE v) {                         \
        if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;   \
        STORE;                                                      \
        return Acad::eOk;                                           \
    }
}  // namespace

AcDbText::AcDbText() = default;

AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation)
    : mText(text ? text : L""), mPosition(position), mRotation(rotation), mHeight(height), mStyle(style.stub()) {}

AcDbText::~AcDbText() = default;

// The mark is set only when the object is writable; subClose clears it and runs adjustAlignment
// once.
bool AcDbText::assertLayoutChange() {
    if (!assertWriteEnabled()) return false;
    mLayoutChanged = true;
    return true;
}

// Like TEXT_SETTER, but it also marks the text so its alignment is recomputed on close.
#define TEXT_LAYOUT_SETTER(NAME, TYPE, STORE)                     \
    Acad::ErrorStatus AcDbText::NAME(TYPE v) {                    \
        if (!assertLayoutChange()) return Acad::eNotOpenForWrite; \
        STORE;                                                    \
        return Acad::eOk;                                         \
    }

// Both take plane coordinates and store them without conversion.
TEXT_LAYOUT_SETTER(setOcsPosition, const AcGePoint3d&, mPosition = v)
TEXT_LAYOUT_SETTER(setOcsAlignmentPoint, const AcGePoint3d&, mRare.set(&Rare::alignment, v))

AcGePoint3d AcDbText::position() const { return cadhost::Ocs(mRare->normal).toWorld(mPosition); }
// Both world getters use the current normal, so a later setNormal moves the world points while the
// stored plane coordinates stay.
AcGePoint3d AcDbText::alignmentPoint() const { return cadhost::Ocs(mRare->normal).toWorld(mRare->alignment); }

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position) {
    // The world point is turned into plane coordinates with the current normal; when both change,
    // set the normal first or the point is stored against the old plane.
    return setOcsPosition(cadhost::Ocs(mRare->normal).toOcs(position));
}

Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& point) {
    return setOcsAlignmentPoint(cadhost::Ocs(mRare->normal).toOcs(point));
}
// Thickness and oblique do not mark the layout, since adjustAlignment uses neither.
TEXT_SETTER(AcDbText, setThickness, double, mRare.set(&Rare::thickness, v))
TEXT_SETTER(AcDbText, setOblique, double, mRare.set(&Rare::oblique, v))
TEXT_LAYOUT_SETTER(setRotation, double, mRotation = v)

Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal) {
    // A zero vector is refused before the write check, and the stored normal is always of unit
    // length.
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    if (!assertLayoutChange()) return Acad::eNotOpenForWrite;
    mRare.set(&Rare::normal, normal.normal());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHeight(double height) {
    // Zero or negative heights are refused, so adjustAlignment and the default-height logic never
    // see them from this setter.
    if (height <= 0.0) return Acad::eInvalidInput;
    if (!assertLayoutChange()) return Acad::eNotOpenForWrite;
    mHeight = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double factor) {
    if (factor <= 0.0) return Acad::eInvalidInput;
    if (!assertLayoutChange()) return Acad::eNotOpenForWrite;
    mRare.set(&Rare::widthFactor, factor);
    return Acad::eOk;
}

// mGeneration holds the mirror flags as bits 2 (X) and 4 (Y), each set or cleared without touching
// the others. Example: from 4, mirrorInX(true) gives 6, then mirrorInY(false) gives 2.
Acad::ErrorStatus AcDbText::mirrorInX(bool mirror) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mGeneration = static_cast<Adesk::UInt8>(mirror ? mGeneration | 2 : mGeneration & ~2);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::mirrorInY(bool mirror) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mGeneration = static_cast<Adesk::UInt8>(mirror ? mGeneration | 4 : mGeneration & ~4);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
    if (!assertLayoutChange()) return Acad::eNotOpenForWrite;
    mText = text;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId styleId) {
    // A null id skips the type check, as does an id whose stub holds no object; only a loaded
    // object that is not a text style record is refused.
    if (AcDbObject* o = styleId.isNull() ? nullptr : styleId.stub()->object; o && !AcDbTextStyleTableRecord::cast(o))
        return Acad::eWrongObjectType;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mStyle = styleId.stub();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode) {
    // The check relies on the horizontal modes lying in one run from kTextLeft to kTextFit.
    if (mode < AcDb::kTextLeft || mode > AcDb::kTextFit) return Acad::eInvalidInput;
    if (!assertLayoutChange()) return Acad::eNotOpenForWrite;
    mHorz = mode;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode) {
    if (mode < AcDb::kTextBase || mode > AcDb::kTextTop) return Acad::eInvalidInput;
    if (!assertLayoutChange()) return Acad::eNotOpenForWrite;
    mVert = mode;
    return Acad::eOk;
}

// Uses the stored width factor, so the style's X scale never enters here.
double AcDbText::width() const { return cadhost::textWidth(mText.c_str(), mHeight, mRare->widthFactor); }

// Recomputes the layout from the alignment point; a left, baseline text keeps its position
// untouched.
Acad::ErrorStatus AcDbText::adjustAlignment(const AcDbDatabase*) {
    if (isDefaultAlignment()) return Acad::eOk;
    if (mHorz == AcDb::kTextAlign || mHorz == AcDb::kTextFit) {
        // The baseline runs from the position to the alignment point, both
        // in the text's own plane.
        const AcGeVector3d base = mRare->alignment - mPosition;
        const double length = base.length();
        // A zero baseline or empty string leaves rotation, height and width factor as they were.
        if (length <= 0.0 || mText.empty()) return Acad::eOk;
        mRotation = std::atan2(base.y, base.x);
        // Aligned text keeps its width factor and takes the height that makes the string span the
        // baseline; fitted text keeps its height and takes the width factor. Example: baseline 10
        // and a string 5 heights wide at factor 1 gives height 2 when aligned, or factor 1 at
        // height 2 when fitted.
        if (mHorz == AcDb::kTextAlign) mHeight = length / cadhost::textWidth(mText.c_str(), 1.0, mRare->widthFactor);
        else if (mHeight > 0.0) mRare.set(&Rare::widthFactor, length / cadhost::textWidth(mText.c_str(), mHeight, 1.0));
        return Acad::eOk;
    }
    // For the other modes the alignment point stays fixed and the position is worked back from it
    // by the text's width and height.
    const double w = width();
    double dx = 0.0;
    if (mHorz == AcDb::kTextCenter || mHorz == AcDb::kTextMid) dx = -w / 2;
    else if (mHorz == AcDb::kTextRight) dx = -w;
    double dy = 0.0;
    // kTextMid centres vertically whatever the vertical mode; kTextBottom and kTextBase both leave
    // dy at 0. Example: right and top, width 6, height 2, rotation 0 puts the position at
    // alignment + (-6, -2).
    if (mHorz == AcDb::kTextMid || mVert == AcDb::kTextVertMid) dy = -mHeight / 2;
    else if (mVert == AcDb::kTextTop) dy = -mHeight;
    // In the text's own plane the baseline runs at the rotation and up is a
    // quarter turn from it.
    const AcGeVector3d dir(std::cos(mRotation), std::sin(mRotation), 0.0);
    const AcGeVector3d up(-dir.y, dir.x, 0.0);
    mPosition = mRare->alignment + dir * dx + up * dy;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::subClose() {
    // std::exchange clears the mark before adjusting, and adjustAlignment writes the fields
    // directly, so it runs at most once per close; its status is not passed on.
    if (std::exchange(mLayoutChanged, false)) adjustAlignment();
    return AcDbEntity::subClose();
}

void AcDbText::subSetDatabaseDefaults(AcDbDatabase* db) {
    // The style is filled in first, so a missing height comes from the default style's fixed size
    // when that is positive, and from the database's text size otherwise.
    if (!mStyle) mStyle = db->textstyle().stub();
    if (mHeight <= 0.0) {
        auto* style = AcDbTextStyleTableRecord::cast(cadhost::peek<AcDbObject>(mStyle));
        mHeight = style && style->textSize() > 0.0 ? style->textSize() : db->textsize();
    }
}

// The box starts at the world position and runs the text's width along the baseline and its height
// up, corners in order 0 to 3; each mirror flag reverses one axis, and the oblique angle does not
// slant it.
void AcDbText::boxCorners(AcGePoint3d corners[4]) const {
    AcGeVector3d dir, up;
    textAxes(mRare->normal, mRotation, dir, up);
    if (isMirroredInX()) dir = -dir;
    if (isMirroredInY()) up = -up;
    const AcGeVector3d along = dir * width();
    const AcGeVector3d high = up * mHeight;
    const AcGePoint3d at = position();
    corners[0] = at;
    corners[1] = at + along;
    corners[2] = at + along + high;
    corners[3] = at + high;
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& extents) const {
    // Extents are reset first, so the result holds only this text's four corners.
    extents = AcDbExtents();
    AcGePoint3d corners[4];
    boxCorners(corners);
    for (const AcGePoint3d& p : corners) extents.addPoint(p);
    return Acad::eOk;
}

// The text goes to the plane of its edited X and Y axes, so that a mirror
// (an exploded reference of Y scale -1) turns it over rather than round: it
// reads as the reference drew it. Its height is that of its edited up
// direction, its width factor what the baseline's scale makes of it; an
// uneven scale, which leaves up no longer square to the baseline, shows in
// the oblique angle (and the height is the square part of up). The
// thickness stands along the new normal.
Acad::ErrorStatus AcDbText::subTransformBy(const AcGeMatrix3d& xform) {
    // Taken before any field changes, since position() depends on the normal that may be replaced
    // below.
    const AcGePoint3d position = xform * this->position();
    // A left-aligned text read without an alignment point holds the origin,
    // which stands for none: it stays none, and is saved as none, whatever
    // the edit (the image of the origin would be a point no file gave).
    const AcGePoint3d& held = mRare->alignment;
    // The origin test is exact, so any other held point counts as a real alignment point.
    const bool noAlignment = isDefaultAlignment() && held.x == 0.0 && held.y == 0.0 && held.z == 0.0;
    const AcGePoint3d alignment = noAlignment ? AcGePoint3d::kOrigin : xform * alignmentPoint();
    // A move changes the points alone: rotation, height and width stay as read.
    if (xform.isTranslation()) {
        // A move keeps the normal, so one Ocs converts both points; nothing has been written
        // before this check.
        if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
        const cadhost::Ocs ocs(mRare->normal);
        mPosition = ocs.toOcs(position);
        if (!noAlignment) mRare.set(&Rare::alignment, ocs.toOcs(alignment));
        return Acad::eOk;
    }
    const cadhost::Ocs from(mRare->normal);
    AcGeVector3d dir, up;
    textAxes(from.normal(), mRotation, dir, up);
    const AcGeVector3d newDir = xform * dir;
    const AcGeVector3d newUp = xform * up;
    const AcGeVector3d newNormal = cadhost::editedNormal(xform, from);
    // A transform that flattens the baseline, the up direction or the normal is refused, as is a
    // thickness editedThickness cannot carry; thickness is edited on a copy, so every refusal
    // leaves the entity unchanged.
    if (newDir.isZeroLength() || newUp.isZeroLength() || newNormal.isZeroLength()) return Acad::eCannotScaleNonUniformly;
    double thickness = mRare->thickness;
    if (!cadhost::editedThickness(xform, from.normal(), newNormal, thickness)) return Acad::eCannotScaleNonUniformly;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    const cadhost::Ocs to(newNormal);
    // The new rotation is measured in the plane of the new normal.
    const double rotation = to.angleOf(newDir);
    double upScale = newUp.length();
    if (!cadhost::scalesEvenly(xform, from)) {
        // slant is the former slanted up direction (rotation plus a quarter turn minus oblique)
        // carried through the transform; the new oblique is its angle from the new square up,
        // wrapped by remainder into the range -π to π. With an even scale this branch is skipped
        // and the oblique angle is kept.
        const double slant = to.angleOf(xform * from.direction(mRotation + cadhost::kHalfPi - mRare->oblique));
        const double oblique = std::remainder(rotation + cadhost::kHalfPi - slant, 2.0 * cadhost::kPi);
        mRare.set(&Rare::oblique, oblique);
        // The height is the part of up square to the baseline, whatever
        // slant the text had before.
        const AcGeVector3d along = newDir.normal();
        upScale = (newUp - along * newUp.dotProduct(along)).length();
    }
    mRare.set(&Rare::thickness, thickness);
    mRare.set(&Rare::normal, to.normal());
    mPosition = to.toOcs(position);
    if (!noAlignment) mRare.set(&Rare::alignment, to.toOcs(alignment));
    mRotation = rotation;
    // The width factor grows by the ratio of the baseline's stretch to the height's. Example:
    // scaling X by 2 at rotation 0 gives a baseline stretch of 2 and upScale 1, so the factor
    // doubles and the height stays; a uniform scale by 3 keeps the factor and triples the height.
    mRare.set(&Rare::widthFactor, mRare->widthFactor * (newDir.length() / upScale));
    mHeight *= upScale;
    return Acad::eOk;
}

// Grip 0 is the position and grip 1 the alignment point, given only when the alignment is not the
// default.
Acad::ErrorStatus AcDbText::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    gripPoints.append(position());
    if (!isDefaultAlignment()) gripPoints.append(alignmentPoint());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& worldOffset) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // The world offset is turned into plane coordinates with the current normal so it can be added
    // to the stored points.
    const AcGeVector3d offset = cadhost::Ocs(mRare->normal).toOcs(worldOffset);
    for (int i : indices) {
        // Moving the point that counts moves the whole text.
        if (isDefaultAlignment() || mHorz == AcDb::kTextAlign || mHorz == AcDb::kTextFit) {
            mLayoutChanged = true;  // an aligned or fitted text's height or width follows its ends
            if (i == 0) mPosition += offset;
            if (i == 1) mRare.set(&Rare::alignment, mRare->alignment + offset);
        } else {
            mPosition += offset;
            mRare.set(&Rare::alignment, mRare->alignment + offset);
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getOsnapPoints(AcDb::OsnapMode osnapMode, int, const AcGePoint3d&, const AcGePoint3d&,
                                           const AcGeMatrix3d&, AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
    // Only the insertion snap is answered, with the point adjustAlignment holds fixed: the
    // position for left, aligned and fitted text, the alignment point otherwise.
    if (osnapMode == AcDb::kOsModeIns)
        snapPoints.append(isDefaultAlignment() || mHorz == AcDb::kTextAlign || mHorz == AcDb::kTextFit ? position()
                                                                                                    : alignmentPoint());
    return Acad::eOk;
}

// Draws the string at the world position along the baseline with the stored height, width factor
// and oblique angle; the mirror bits are not passed on.
Adesk::Boolean AcDbText::worldDraw(AcGiWorldDraw* mode) {
    AcGeVector3d dir, up;
    textAxes(mRare->normal, mRotation, dir, up);
    mode->geometry().text(position(), mRare->normal, dir, mHeight, mRare->widthFactor, mRare->oblique, mText.c_str());
    return true;
}

// The write order must match dwgInFields exactly: string, position, alignment, normal, then
// thickness, oblique, rotation, height and width factor, the style, and the two modes and mirror
// bits as single bytes.
Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writeString(mText.c_str());
    f->writePoint3d(mPosition);
    f->writePoint3d(mRare->alignment);
    f->writeVector3d(mRare->normal);
    for (double v : {mRare->thickness, mRare->oblique, mRotation, mHeight, mRare->widthFactor}) f->writeDouble(v);
    f->writeHardPointerId(AcDbObjectId(mStyle));
    f->writeUInt8(static_cast<Adesk::UInt8>(mHorz));
    f->writeUInt8(static_cast<Adesk::UInt8>(mVert));
    f->writeUInt8(mGeneration);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* f) {
    // The rare values are read into a local Rare and assigned in one step; the layout mark is not
    // set, so reading never repositions the text.
    AcDbEntity::dwgInFields(f);
    std::wstring text;
    f->readString(text);
    mText = text;
    f->readPoint3d(&mPosition);
    Rare rare;
    f->readPoint3d(&rare.alignment);
    f->readVector3d(&rare.normal);
    for (double* v : {&rare.thickness, &rare.oblique, &mRotation, &mHeight, &rare.widthFactor}) f->readDouble(v);
    mRare.assign(rare);
    AcDbObjectId style;
    f->readHardPointerId(&style);
    mStyle = style.stub();
    Adesk::UInt8 horz = 0, vert = 0;
    f->readUInt8(&horz);
    f->readUInt8(&vert);
    f->readUInt8(&mGeneration);
    // The mode bytes are cast as read, without the range checks of the setters.
    mHorz = static_cast<AcDb::TextHorzMode>(horz);
    mVert = static_cast<AcDb::TextVertMode>(vert);
    return f->filerStatus();
}

// Groups as an entity list gives them (angles in radians).
Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* f) const {
    // Angles are written in radians as held; the style name falls back to Standard when the style
    // cannot be read, and the vertical mode follows a second subclass marker.
    AcDbEntity::dxfOutFields(f);
    f->writeString(AcDb::kDxfSubclass, L"AcDbText");
    f->writePoint3d(10, mPosition);
    f->writeDouble(40, mHeight);
    f->writeString(1, mText.c_str());
    f->writeDouble(50, mRotation);
    f->writeDouble(41, mRare->widthFactor);
    f->writeDouble(51, mRare->oblique);
    auto* style = cadhost::peek<AcDbSymbolTableRecord>(mStyle);
    f->writeString(7, style ? style->name() : L"Standard");
    f->writeInt16(71, mGeneration);
    f->writeInt16(72, static_cast<Adesk::Int16>(mHorz));
    f->writePoint3d(11, mRare->alignment);
    f->writeVector3d(210, mRare->normal);
    f->writeString(AcDb::kDxfSubclass, L"AcDbText");
    f->writeInt16(73, static_cast<Adesk::Int16>(mVert));
    return f->filerStatus();
}

// --- AcDbMText ---

TEXT_SETTER(AcDbMText, setLocation, const AcGePoint3d&, mLocation = v)
TEXT_SETTER(AcDbMText, setRotation, double, mRotation = v)

Acad::ErrorStatus AcDbMText::setContents(const ACHAR* text) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // A null string is stored as empty.
    mContents = text ? text : L"";
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setContents(std::wstring&& text) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mContents = std::move(text);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setTextHeight(double height) {
    if (height <= 0.0) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mHeight = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setWidth(double width) {
    // Zero is allowed; getGeomExtents then takes the contents' own width.
    if (width < 0.0) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mWidth = width;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId styleId) {
    // Unlike the single-line text, any id is accepted here without a type check.
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mStyle = styleId.stub();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint attachment) {
    // The check relies on the attachments lying in one run from kTopLeft to kBottomRight.
    if (attachment < kTopLeft || attachment > kBottomRight) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mAttachment = attachment;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mNormal = normal.normal();
    return Acad::eOk;
}

void AcDbMText::subSetDatabaseDefaults(AcDbDatabase* db) {
    if (!mStyle) mStyle = db->textstyle().stub();
    // Only the database's text size is used; the style's fixed size is not consulted.
    if (mHeight <= 0.0) mHeight = db->textsize();
}

Acad::ErrorStatus AcDbMText::getGeomExtents(AcDbExtents& extents) const {
    // One line of the contents' width (or the box width when set), placed by the attachment.
    const double w = mWidth > 0.0 ? mWidth : cadhost::textWidth(mContents.c_str(), mHeight, 1.0);
    // The attachment is taken as numbered from 1, three to a row. Example: attachment 5 gives
    // column 1 and row 1, so the top left lies half the width back and half the height up from the
    // location.
    const int column = (mAttachment - 1) % 3;
    const int row = (mAttachment - 1) / 3;
    AcGeVector3d dir, up;
    textAxes(mNormal, mRotation, dir, up);
    // Each column moves the box half its width back along the baseline and each row half its
    // height up; the box is one line tall.
    const AcGePoint3d topLeft = mLocation - dir * (w * column / 2.0) + up * (mHeight * row / 2.0);
    extents = AcDbExtents();
    extents.addPoint(topLeft);
    extents.addPoint(topLeft + dir * w);
    extents.addPoint(topLeft - up * mHeight);
    extents.addPoint(topLeft + dir * w - up * mHeight);
    return Acad::eOk;
}

// As a text: to the plane of its edited X and Y axes (a mirror turns it
// over), its height that of its edited up direction.
Acad::ErrorStatus AcDbMText::subTransformBy(const AcGeMatrix3d& xform) {
    AcGeVector3d dir, up;
    textAxes(mNormal, mRotation, dir, up);
    const AcGeVector3d newDir = xform * dir;
    const AcGeVector3d newUp = xform * up;
    const AcGeVector3d newNormal = cadhost::editedNormal(xform, cadhost::Ocs(mNormal));
    // Every refusal, including an uneven scale below, comes before the write check, leaving the
    // entity unchanged.
    if (newDir.isZeroLength() || newUp.isZeroLength() || newNormal.isZeroLength()) return Acad::eCannotScaleNonUniformly;
    // Its lines hold no width factor or slant of their own that an uneven
    // scale could go to: it would draw them otherwise.
    if (!cadhost::scalesEvenly(xform, cadhost::Ocs(mNormal))) return Acad::eCannotScaleNonUniformly;
    // With an even scale, up's length is the scale factor itself.
    const double upScale = newUp.length();
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // The location is held in world coordinates, so it is transformed directly.
    mLocation.transformBy(xform);
    mNormal = newNormal;
    mRotation = cadhost::Ocs(mNormal).angleOf(newDir);
    mHeight *= upScale;
    // A zero width stays zero, keeping the contents' own width in use.
    mWidth *= newDir.length();
    return Acad::eOk;
}

Adesk::Boolean AcDbMText::worldDraw(AcGiWorldDraw* mode) {
    AcGeVector3d dir, up;
    textAxes(mNormal, mRotation, dir, up);
    // Draws from the location moved down one height, with width factor 1 and no slant; the
    // attachment does not enter here.
    mode->geometry().text(mLocation - up * mHeight, mNormal, dir, mHeight, 1.0, 0.0, mContents.c_str());
    return true;
}

// The write order must match dwgInFields: contents, location, normal, height, width, rotation,
// style, then the attachment as one byte.
Acad::ErrorStatus AcDbMText::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writeString(mContents);
    f->writePoint3d(mLocation);
    f->writeVector3d(mNormal);
    for (double v : {mHeight, mWidth, mRotation}) f->writeDouble(v);
    f->writeHardPointerId(AcDbObjectId(mStyle));
    f->writeUInt8(static_cast<Adesk::UInt8>(mAttachment));
    return f->filerStatus();
}

Acad::ErrorStatus AcDbMText::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readString(mContents);
    f->readPoint3d(&mLocation);
    f->readVector3d(&mNormal);
    for (double* v : {&mHeight, &mWidth, &mRotation}) f->readDouble(v);
    AcDbObjectId style;
    f->readHardPointerId(&style);
    mStyle = style.stub();
    // It starts at 1, so if the filer leaves it unset the attachment is 1.
    Adesk::UInt8 attachment = 1;
    f->readUInt8(&attachment);
    mAttachment = static_cast<AttachmentPoint>(attachment);
    return f->filerStatus();
}
