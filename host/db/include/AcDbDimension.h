#pragma once
// Dimensions: the common part (style, text override, text position) and the
// aligned dimension between two points.

#include <string>

#include "AcDbEntity.h"
#include "AcGeVector3d.h"

class AcDbDimension : public AcDbEntity {
    CADHOST_RX_DECLARE(AcDbDimension)
public:
    AcDbObjectId dimensionStyle() const { return AcDbObjectId(mStyle); }
    Acad::ErrorStatus setDimensionStyle(AcDbObjectId styleId);
    // "" or "<>": the measurement; anything else replaces it ("<>" inside is the measurement).
    const ACHAR* dimensionText() const { return mText.c_str(); }
    Acad::ErrorStatus setDimensionText(const ACHAR* text);
    // The text's middle point in the world; it is kept in the normal's
    // coordinate system, as a drawing file gives it (ocsTextPosition), and a
    // new normal keeps the stored point.
    AcGePoint3d textPosition() const;
    Acad::ErrorStatus setTextPosition(const AcGePoint3d& position);
    AcGePoint3d ocsTextPosition() const { return mTextPosition; }
    Acad::ErrorStatus setOcsTextPosition(const AcGePoint3d& position);
    double textRotation() const { return mTextRotation; }
    Acad::ErrorStatus setTextRotation(double angle);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // The direction, from the X axis, that counts as horizontal when the text
    // is turned to read from the left: pi turns it upside down.
    double horizontalRotation() const { return mHorizontalRotation; }
    Acad::ErrorStatus setHorizontalRotation(double angle);
    // Variables of the style this dimension overrides, kept as the host keeps
    // them: the list "DSTYLE" of the "ACAD" extended data, pairs of the
    // variable's group code (1070) and its value. The getters give the
    // override, else the style's value. A drawing without the application
    // "ACAD" refuses them (eRegappIdNotFound).
    double dimtxt() const;
    Acad::ErrorStatus setDimtxt(double height);
    int dimdec() const;
    Acad::ErrorStatus setDimdec(int places);
    virtual Acad::ErrorStatus measurement(double& value) const;
    // The text shown: the override with "<>" replaced by the measurement
    // (with dimdec() decimal places).
    std::wstring formattedText() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    void subSetDatabaseDefaults(AcDbDatabase* db) override;

private:
    AcDbStub* mStyle = nullptr;
    std::wstring mText;
    AcGePoint3d mTextPosition;
    double mTextRotation = 0.0;
    AcGeVector3d mNormal = AcGeVector3d(0, 0, 1);
    double mHorizontalRotation = 0.0;
};

class AcDbAlignedDimension : public AcDbDimension {
    CADHOST_RX_DECLARE(AcDbAlignedDimension)
public:
    AcDbAlignedDimension() = default;
    AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point, const AcGePoint3d& dimLinePoint,
                         const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);

    AcGePoint3d xLine1Point() const { return mXLine1; }
    Acad::ErrorStatus setXLine1Point(const AcGePoint3d& point);
    AcGePoint3d xLine2Point() const { return mXLine2; }
    Acad::ErrorStatus setXLine2Point(const AcGePoint3d& point);
    // A point the dimension line passes through.
    AcGePoint3d dimLinePoint() const { return mDimLine; }
    Acad::ErrorStatus setDimLinePoint(const AcGePoint3d& point);
    double oblique() const { return mOblique; }
    Acad::ErrorStatus setOblique(double angle);
    // The distance of the two points in the dimension's plane.
    Acad::ErrorStatus measurement(double& value) const override;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
private:
    // The measured points in the dimension's plane (through the dimension
    // line point, across the normal): the measurement is their distance, and
    // a point off the plane does not lengthen it.
    void pointsInPlane(AcGePoint3d& p1, AcGePoint3d& p2) const;
    // The dimension line's ends (feet of the extension lines), in the plane.
    void dimLineEnds(AcGePoint3d& a, AcGePoint3d& b) const;
    AcGePoint3d mXLine1;
    AcGePoint3d mXLine2;
    AcGePoint3d mDimLine;
    double mOblique = 0.0;
};
