#pragma once
// A paper-space viewport: its frame on the sheet and the model view it shows.

#include "AcDbEntity.h"
#include "AcGePoint2d.h"
#include "AcGeVector3d.h"

class AcDbViewport : public AcDbEntity {
    CADHOST_RX_DECLARE(AcDbViewport)
public:
    AcGePoint3d centerPoint() const { return mCenter; }
    Acad::ErrorStatus setCenterPoint(const AcGePoint3d& center);
    double width() const { return mWidth; }
    Acad::ErrorStatus setWidth(double width);
    double height() const { return mHeight; }
    Acad::ErrorStatus setHeight(double height);
    AcGePoint2d viewCenter() const { return mViewCenter; }
    Acad::ErrorStatus setViewCenter(const AcGePoint2d& center);
    // The model height shown; the scale is height / viewHeight.
    double viewHeight() const { return mViewHeight; }
    Acad::ErrorStatus setViewHeight(double height);
    AcGePoint3d viewTarget() const { return mViewTarget; }
    Acad::ErrorStatus setViewTarget(const AcGePoint3d& target);
    // From the target towards the camera, as long as it is given: in a
    // perspective view its length is the camera's distance. Not the zero vector.
    AcGeVector3d viewDirection() const { return mViewDirection; }
    Acad::ErrorStatus setViewDirection(const AcGeVector3d& direction);
    double twistAngle() const { return mTwist; }
    Acad::ErrorStatus setTwistAngle(double angle);
    double customScale() const { return mViewHeight > 0.0 ? mHeight / mViewHeight : 1.0; }
    Acad::ErrorStatus setCustomScale(double scale);
    bool isOn() const { return mOn; }
    Acad::ErrorStatus setOn();
    Acad::ErrorStatus setOff();
    bool isLocked() const { return mLocked; }
    Acad::ErrorStatus setLocked();
    Acad::ErrorStatus setUnlocked();
    Adesk::Int16 number() const { return mOn ? 2 : -1; }

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
private:
    void corners(AcGePoint3d out[4]) const;
    AcGePoint3d mCenter;
    double mWidth = 0.0;
    double mHeight = 0.0;
    AcGePoint2d mViewCenter;
    double mViewHeight = 0.0;
    AcGePoint3d mViewTarget;
    AcGeVector3d mViewDirection = AcGeVector3d(0, 0, 1);
    double mTwist = 0.0;
    bool mOn = false;
    bool mLocked = false;
};
