#pragma once
// Single-line text. For alignments other than left/baseline the alignment
// point is the one that counts: position (and for Align/Fit the height or
// width factor) is recomputed from it when a text changed through its setters
// is closed (or adjustAlignment is called), with the host's one text-width
// model (cadhost::textWidth). A text moved, scaled, turned or erased, read from
// a file, copied or given back by U keeps the values it has: they were laid
// out by the program that made it, with its fonts. Both points are kept in the
// normal's coordinate system, as a drawing file gives them (ocsPosition,
// ocsAlignmentPoint); position() and alignmentPoint() are world points, and a
// new normal keeps the stored ones.

#include <string>

#include "AcDbEntity.h"
#include "AcGeVector3d.h"
#include "CompactWString.h"
#include "RareFields.h"

namespace cadhost {
// The width of a text line: ASCII characters 0.6 x height, every other
// character 1.0 x height, times the width factor. A width factor of -1 means
// the factor of the given text style (1 without one).
double textWidth(const ACHAR* text, double height, double widthFactor, AcDbObjectId styleId = AcDbObjectId::kNull);
}  // namespace cadhost

class AcDbText : public AcDbEntity {
    CADHOST_RX_DECLARE(AcDbText)
public:
    AcDbText();
    AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
             double height = 0.0, double rotation = 0.0);
    ~AcDbText() override;

    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGePoint3d alignmentPoint() const;
    Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& point);
    AcGePoint3d ocsPosition() const { return mPosition; }
    Acad::ErrorStatus setOcsPosition(const AcGePoint3d& position);
    AcGePoint3d ocsAlignmentPoint() const { return mRare->alignment; }
    Acad::ErrorStatus setOcsAlignmentPoint(const AcGePoint3d& point);
    // Left and baseline: the position is the text's point.
    bool isDefaultAlignment() const { return mHorz == AcDb::kTextLeft && mVert == AcDb::kTextBase; }
    AcGeVector3d normal() const { return mRare->normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double thickness() const { return mRare->thickness; }
    Acad::ErrorStatus setThickness(double thickness);
    double oblique() const { return mRare->oblique; }
    Acad::ErrorStatus setOblique(double angle);
    double rotation() const { return mRotation; }
    Acad::ErrorStatus setRotation(double angle);
    double height() const { return mHeight; }
    Acad::ErrorStatus setHeight(double height);
    double widthFactor() const { return mRare->widthFactor; }
    Acad::ErrorStatus setWidthFactor(double factor);
    bool isMirroredInX() const { return (mGeneration & 2) != 0; }
    Acad::ErrorStatus mirrorInX(bool mirror);
    bool isMirroredInY() const { return (mGeneration & 4) != 0; }
    Acad::ErrorStatus mirrorInY(bool mirror);
    // The text (valid while the object lives and the text is unchanged).
    const ACHAR* textString() const { return mText.c_str(); }
    const ACHAR* textStringConst() const { return mText.c_str(); }
    Acad::ErrorStatus setTextString(const ACHAR* text);
    AcDbObjectId textStyle() const { return AcDbObjectId(mStyle); }
    Acad::ErrorStatus setTextStyle(AcDbObjectId styleId);
    AcDb::TextHorzMode horizontalMode() const { return mHorz; }
    Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
    AcDb::TextVertMode verticalMode() const { return mVert; }
    Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
    // Recomputes position (and for Align/Fit the height or width factor) from
    // the alignment point.
    Acad::ErrorStatus adjustAlignment(const AcDbDatabase* db = nullptr);
    // The text's width under the host's width model.
    double width() const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark, const AcGePoint3d& pickPoint,
                                     const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                     AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subClose() override;
    void subSetDatabaseDefaults(AcDbDatabase* db) override;
    // The four corners of the text box, counter-clockwise from the position.
    void boxCorners(AcGePoint3d corners[4]) const;

private:
    // assertWriteEnabled for a change of what the text is laid out from.
    bool assertLayoutChange();
    // Left-aligned texts (most) have no alignment point of their own.
    struct Rare {
        AcGePoint3d alignment;
        AcGeVector3d normal = AcGeVector3d(0, 0, 1);
        double thickness = 0.0;
        double oblique = 0.0;
        double widthFactor = 1.0;
    };
    cadhost::CompactWString mText;
    AcGePoint3d mPosition;
    double mRotation = 0.0;
    double mHeight = 0.0;
    AcDbStub* mStyle = nullptr;
    cadhost::RareFields<Rare> mRare;
    AcDb::TextHorzMode mHorz : 8 = AcDb::kTextLeft;
    AcDb::TextVertMode mVert : 8 = AcDb::kTextBase;
    Adesk::UInt8 mGeneration = 0;
    bool mLayoutChanged = false;  // by a setter since it was last laid out, read or closed

    friend class cadhost::DbAccess;
};

// Multi-line text, kept minimal: contents, location, height, width, rotation, style.
class AcDbMText : public AcDbEntity {
    CADHOST_RX_DECLARE(AcDbMText)
public:
    enum AttachmentPoint {
        kTopLeft = 1, kTopCenter, kTopRight, kMiddleLeft, kMiddleCenter, kMiddleRight, kBottomLeft, kBottomCenter, kBottomRight
    };

    AcGePoint3d location() const { return mLocation; }
    Acad::ErrorStatus setLocation(const AcGePoint3d& location);
    const ACHAR* contents() const { return mContents.c_str(); }
    Acad::ErrorStatus setContents(const ACHAR* text);
    // Takes the text over without copying it: a text read from a file may
    // run to megabytes.
    Acad::ErrorStatus setContents(std::wstring&& text);
    double textHeight() const { return mHeight; }
    Acad::ErrorStatus setTextHeight(double height);
    double width() const { return mWidth; }
    Acad::ErrorStatus setWidth(double width);
    double rotation() const { return mRotation; }
    Acad::ErrorStatus setRotation(double angle);
    AcDbObjectId textStyle() const { return AcDbObjectId(mStyle); }
    Acad::ErrorStatus setTextStyle(AcDbObjectId styleId);
    AttachmentPoint attachment() const { return mAttachment; }
    Acad::ErrorStatus setAttachment(AttachmentPoint attachment);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // An uneven scale of its plane gives eCannotScaleNonUniformly: its lines
    // have no width factor or slant to take it.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    void subSetDatabaseDefaults(AcDbDatabase* db) override;

private:
    std::wstring mContents;
    AcGePoint3d mLocation;
    AcGeVector3d mNormal = AcGeVector3d(0, 0, 1);
    double mHeight = 0.0;
    double mWidth = 0.0;
    double mRotation = 0.0;
    AcDbStub* mStyle = nullptr;
    AttachmentPoint mAttachment = kTopLeft;
};
