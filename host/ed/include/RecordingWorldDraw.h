#pragma once
// A drawing context that records what is drawn into it, in WCS (model
// transforms applied): entities drawn for picking and windows, jig previews
// and transient graphics all go through it.

#include <string>
#include <utility>
#include <vector>

#include "AcGeMatrix3d.h"
#include "AcGiWorldDraw.h"

namespace cadhost {

struct DrawnPrimitive {
    enum Kind { Polyline, Polygon, Circle, Arc, Text };
    Kind kind = Polyline;
    std::vector<AcGePoint3d> points;  // polyline and polygon vertices; a text's box corners
    AcGePoint3d center;               // circle and arc
    double radius = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    AcGeVector3d startVector;         // arc: from the centre to its start
    double sweep = 0.0;               // arc: counter-clockwise about the normal
    std::wstring text;
    double height = 0.0;
    Adesk::UInt16 color = 256;        // the traits' colour when drawn
    AcDbObjectId layer;
};

class RecordingWorldDraw : public AcGiWorldDraw, private AcGiWorldGeometry, private AcGiSubEntityTraits {
public:
    RecordingWorldDraw() = default;
    RecordingWorldDraw(const RecordingWorldDraw&) = delete;
    RecordingWorldDraw& operator=(const RecordingWorldDraw&) = delete;

    const std::vector<DrawnPrimitive>& primitives() const { return mPrimitives; }
    void clear();
    void setDragging(bool dragging) { mDragging = dragging; }

    // Everything drawn as straight segments (circles and arcs as chords at
    // most `chordAngle` radians apart; texts as their box).
    void outline(std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& segments, double chordAngle = 0.1) const;

    // AcGiWorldDraw
    AcGiWorldGeometry& geometry() const override { return const_cast<RecordingWorldDraw&>(*this); }
    AcGiSubEntityTraits& subEntityTraits() const override { return const_cast<RecordingWorldDraw&>(*this); }
    AcGiRegenType regenType() const override { return kAcGiStandardDisplay; }
    Adesk::Boolean isDragging() const override { return mDragging; }

private:
    // AcGiWorldGeometry
    Adesk::Boolean circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const override;
    Adesk::Boolean circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                               const AcGeVector3d& startVector, double sweepAngle, AcGiArcType arcType) const override;
    Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* vertices, const AcGeVector3d* normal,
                            Adesk::IntPtr baseSubEntMarker) const override;
    Adesk::Boolean polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* vertices) const override;
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                        double height, double width, double oblique, const ACHAR* text) const override;
    Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xform) override;
    Adesk::Boolean popModelTransform() override;

    // AcGiSubEntityTraits
    void setColor(Adesk::UInt16 colorIndex) override { mColor = colorIndex; }
    Adesk::UInt16 color() const override { return mColor; }
    void setLayer(AcDbObjectId layerId) override { mLayer = layerId; }
    AcDbObjectId layerId() const override { return mLayer; }
    void setLineType(AcDbObjectId linetypeId) override { mLinetype = linetypeId; }
    AcDbObjectId lineTypeId() const override { return mLinetype; }

    DrawnPrimitive& add(DrawnPrimitive::Kind kind) const;
    AcGePoint3d toWorld(const AcGePoint3d& p) const;
    AcGeVector3d toWorld(const AcGeVector3d& v) const;

    mutable std::vector<DrawnPrimitive> mPrimitives;
    std::vector<AcGeMatrix3d> mTransforms;  // the product of the pushed transforms, innermost last
    Adesk::UInt16 mColor = 256;
    AcDbObjectId mLayer;
    AcDbObjectId mLinetype;
    bool mDragging = false;
};

}  // namespace cadhost
