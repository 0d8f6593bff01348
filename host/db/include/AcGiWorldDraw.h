#pragma once
// The one drawing interface: entities draw themselves into it (the drawing
// context, jig previews and any later image output implement it).

#include "AcDbDefs.h"
#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "Adesk.h"

class AcGeMatrix3d;

enum AcGiRegenType {
    eAcGiRegenTypeInvalid = 0,
    kAcGiStandardDisplay = 2,
    kAcGiHideOrShadeCommand = 3,
    kAcGiShadedDisplay = 4,
    kAcGiForExplode = 5,
    kAcGiSaveWorldDrawForProxy = 6,
};

enum AcGiArcType { kAcGiArcSimple = 0, kAcGiArcSector = 1, kAcGiArcChord = 2 };
enum AcGiFillType { kAcGiFillAlways = 1, kAcGiFillNever = 2 };

class AcGiSubEntityTraits {
public:
    virtual ~AcGiSubEntityTraits() = default;
    virtual void setColor(Adesk::UInt16 colorIndex) = 0;
    virtual Adesk::UInt16 color() const = 0;
    virtual void setLayer(AcDbObjectId layerId) = 0;
    virtual AcDbObjectId layerId() const = 0;
    virtual void setLineType(AcDbObjectId linetypeId) = 0;
    virtual AcDbObjectId lineTypeId() const = 0;
    virtual void setLineWeight(AcDb::LineWeight) {}
    virtual AcDb::LineWeight lineWeight() const { return AcDb::kLnWtByLayer; }
    virtual void setLineTypeScale(double) {}
    virtual double lineTypeScale() const { return 1.0; }
    virtual void setFillType(AcGiFillType) {}
    virtual AcGiFillType fillType() const { return kAcGiFillNever; }
    virtual void setSelectionMarker(Adesk::IntPtr) {}
};

class AcGiWorldGeometry {
public:
    virtual ~AcGiWorldGeometry() = default;
    virtual Adesk::Boolean circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const = 0;
    virtual Adesk::Boolean circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                       const AcGeVector3d& startVector, double sweepAngle,
                                       AcGiArcType arcType = kAcGiArcSimple) const = 0;
    virtual Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* vertices,
                                    const AcGeVector3d* normal = nullptr, Adesk::IntPtr baseSubEntMarker = -1) const = 0;
    virtual Adesk::Boolean polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* vertices) const = 0;
    // A single-line text: the base point, the plane normal, the direction of the
    // baseline, the height, the width factor and the oblique angle.
    virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                                double height, double width, double oblique, const ACHAR* text) const = 0;
    // Block references draw their definition through a model transform.
    virtual Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xform) = 0;
    virtual Adesk::Boolean popModelTransform() = 0;
};

class AcGiWorldDraw {
public:
    virtual ~AcGiWorldDraw() = default;
    virtual AcGiWorldGeometry& geometry() const = 0;
    virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
    virtual AcGiRegenType regenType() const = 0;
    virtual Adesk::Boolean regenAbort() const { return false; }
    virtual Adesk::Boolean isDragging() const = 0;
    virtual double deviation() const { return 0.0; }
};

// The viewport-dependent pass; the host draws everything in worldDraw.
class AcGiViewportDraw : public AcGiWorldDraw {
public:
    virtual Adesk::Int32 viewportId() const { return 0; }
};
