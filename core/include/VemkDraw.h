#pragma once
// CVemkDraw: the drawing context of one labelling, table or preview job. It
// turns paper millimetres into drawing units with the output scale, puts
// every entity on one layer with one text style and height, can turn a whole
// label by a half turn so that it reads along a reference direction, and
// sends what it draws either into the drawing (a given block table record or
// the current space) or, during a drag, into the host's world draw.

#include "AcDbDefs.h"
#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGeMatrix3d.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "CString.h"

class AcDbBlockReference;
class AcDbBlockTableRecord;
class AcDbEntity;
class AcGiWorldDraw;

class CVemkDraw {
public:
    // Database mode: entities go to target, or to the current space of the
    // working drawing when target is null. An output scale of 1 or less
    // means 500. A current layer that is off or locked is switched on and
    // unlocked, and the user is told.
    explicit CVemkDraw(double outputScale, const wchar_t* layerName = nullptr, AcDbBlockTableRecord* target = nullptr);
    // Preview mode: entities draw themselves into worldDraw and are not kept.
    CVemkDraw(double outputScale, AcGiWorldDraw* worldDraw, const wchar_t* layerName = nullptr);
    CVemkDraw(const CVemkDraw&) = default;
    CVemkDraw& operator=(const CVemkDraw&) = default;
    // Entities already drawn stay in the drawing; the world draw and the
    // target record are the caller's.
    virtual ~CVemkDraw() = default;

    void SetMatrix(const AcGeMatrix3d& matrix) { m_matrix = matrix; }
    // A half turn about base when text along textAngle, made readable,
    // would read against referenceAngle; otherwise no turn at all.
    void SetReferenceDirection(const AcGePoint3d& base, double referenceAngle, double textAngle);
    bool IsRotationDim() const;
    // A half turn is its own inverse: this maps a point either way.
    AcGePoint3d DrawToOriginalPoint(const AcGePoint3d& point) const;
    // Whether a, transformed and in plan, lies strictly nearer c than b.
    bool TestNearestDist(AcGePoint3d a, AcGePoint3d b, const AcGePoint3d& c) const;

    void SetTextStyle(const AcDbObjectId& style) { m_textStyle = style; }
    // Paper millimetres.
    void SetTextHeight(const double& height) { m_textHeight = height; }
    const double& GetTextHeight() const { return m_textHeight; }
    // The text height in drawing units.
    double TextHeight() const;
    double PaperLongToCAD(double paperLength) const;
    CString GetLayerName() const { return m_layerName; }
    AcGiWorldDraw* GetWorldDraw() const { return m_worldDraw; }
    // Ids of the entities added to the drawing, in the order added.
    const AcDbObjectIdArray& GetAllDimEntityId() const { return m_ids; }
    void ClearEntityIdArray() { m_ids.removeAll(); }

    // Each drawing operation answers the new entity's id: null in preview
    // mode and when nothing was drawn.

    // Takes ownership of an entity not yet in a database; transform applies
    // the context's transformation first.
    AcDbObjectId DrawEntity(AcDbEntity* entity, bool transform) const;
    // height in drawing units; 0 or less means TextHeight().
    AcDbObjectId DrawTextW(const CString& text, AcGePoint3d position, AcDb::TextHorzMode horizontal,
                           AcDb::TextVertMode vertical, double rotation = 0, double height = 0,
                           double widthFactor = 1) const;
    AcDbObjectId DrawLBText(const CString& text, const AcGePoint3d& position, double rotation = 0, double height = 0,
                            double widthFactor = 1) const;
    AcDbObjectId DrawRBText(const CString& text, const AcGePoint3d& position, double rotation = 0, double height = 0,
                            double widthFactor = 1) const;
    AcDbObjectId DrawMMText(const CString& text, const AcGePoint3d& position, double rotation = 0, double height = 0,
                            double widthFactor = 1) const;
    AcDbObjectId DrawMBText(const CString& text, const AcGePoint3d& position, double rotation = 0, double height = 0,
                            double widthFactor = 1) const;
    AcDbObjectId DrawMTText(const CString& text, const AcGePoint3d& position, double rotation = 0, double height = 0,
                            double widthFactor = 1) const;
    // A lightweight polyline on the XY plane; width in drawing units, negative
    // for none. Fewer than two points draw nothing.
    AcDbObjectId DrawPl(AcGePoint3dArray points, double width = -1) const;
    // A line for a negative width, else a polyline of that constant width.
    AcDbObjectId DrawLine(const AcGePoint3d& start, const AcGePoint3d& end, double width = -1) const;
    // A 10.5 mm arrow centred on point, pointing along direction on the sheet.
    AcDbObjectId Arrow(const AcGePoint3d& point, const AcGeVector3d& direction) const;
    // The library's arrow block at point, turned by the direction's angle
    // and a half turn; on layerName when given, else on the context's layer.
    AcDbObjectId LeftInsertArrow(const AcGePoint3d& point, const AcGeVector3d& direction, bool transform,
                                 const wchar_t* layerName = nullptr) const;

private:
    void Init(const wchar_t* layerName);
    void CheckCurrentLayer() const;
    // A new reference (not in any database) of the block, its definition read
    // from file when the working drawing lacks it; null when it cannot be had.
    AcDbBlockReference* GetBlkEnt(const CString& file, CString blockName, AcGePoint3d position, double rotation,
                                  double scale) const;
    // DrawEntity with the layer given for this one entity.
    AcDbObjectId DrawEntityOn(AcDbEntity* entity, bool transform, const AcDbObjectId& layer) const;

    double m_outputScale;
    AcGeMatrix3d m_matrix;
    AcGiWorldDraw* m_worldDraw = nullptr;
    double m_textHeight = 0;
    AcDbObjectId m_textStyle;
    // The drawing operations are const but record what they add.
    mutable AcDbObjectIdArray m_ids{0, 8};
    AcDbObjectId m_layer;
    CString m_layerName;
    AcDbBlockTableRecord* m_target = nullptr;

    friend struct VemkDrawPrivateAccess;
};
