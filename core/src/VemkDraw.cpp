#include "VemkDraw.h"
#include "Vemk.h"
#include "VemkSymbols.h"

#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AcGeScale3d.h"
#include "AcGiWorldDraw.h"
#include "ArxDbgUtils.h"
#include "DUDIR.h"
#include "GeMath.h"
#include "TextMetrics.h"
#include "VIDora.h"
#include "WinUser.h"

#include <cmath>

namespace {

constexpr double kDefaultScale = 500.0;
constexpr double kFallbackTextHeight = 3.5;
constexpr wchar_t kArrowBlock[] = L"pd-arrow";

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// In the working drawing.
template <typename Table>
AcDbObjectId recordNamed(const CString& name) {
    return vemk::symbolRecordId<Table>(workingDb(), name);
}

// Switches the layer on and unlocks it (and thaws it when asked), opening it
// for write only when it needs that; true when it was off, locked or (when
// asked) frozen.
bool makeLayerVisible(const AcDbObjectId& id, bool thaw) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForRead);
    if (layer.openStatus() != Acad::eOk) return false;
    const bool frozen = thaw && layer->isFrozen();
    if (!frozen && !layer->isOff() && !layer->isLocked()) return false;
    if (layer->upgradeOpen() == Acad::eOk) {
        if (frozen) layer->setIsFrozen(false);
        layer->setIsOff(false);
        layer->setIsLocked(false);
    }
    return true;
}

AcGeVector3d planDirection(double angle) { return AcGeVector3d(std::cos(angle), std::sin(angle), 0); }

}  // namespace

CVemkDraw::CVemkDraw(double outputScale, const wchar_t* layerName, AcDbBlockTableRecord* target)
    : m_outputScale(outputScale), m_target(target) {
    Init(layerName);
    CheckCurrentLayer();
}

CVemkDraw::CVemkDraw(double outputScale, AcGiWorldDraw* worldDraw, const wchar_t* layerName)
    : m_outputScale(outputScale), m_worldDraw(worldDraw) {
    Init(layerName);
}

void CVemkDraw::Init(const wchar_t* layerName) {
    m_matrix.setToIdentity();
    m_textHeight = Vemk::GetTextHeight();
    if (m_textHeight < 0) m_textHeight = kFallbackTextHeight;
    m_textStyle = recordNamed<AcDbTextStyleTable>(QV::GetCADStrVar(L"TEXTSTYLE"));
    if (m_outputScale <= 1) m_outputScale = kDefaultScale;
    if (layerName && *layerName) {
        m_layerName = layerName;
        m_layer = Vemk::GetLayer(m_layerName);
        makeLayerVisible(m_layer, true);
    }
}

// What is drawn on a current layer that is off or locked could not be seen
// (nor, when locked, changed) until the command ends.
void CVemkDraw::CheckCurrentLayer() const {
    const CString name = QV::GetCADStrVar(L"clayer");
    if (!makeLayerVisible(recordNamed<AcDbLayerTable>(name), false)) return;
    CString message;
    message.Format(L"当前图层%s被关闭,或锁定,将不能看到拖放效果,在命令退出时程序才能自动打开图层!!",
                   static_cast<LPCTSTR>(name));
    ::MessageBox(nullptr, message, L"Quorvel提示！", MB_OK);
}

void CVemkDraw::SetReferenceDirection(const AcGePoint3d& base, double referenceAngle, double textAngle) {
    const AcGeVector3d reference = planDirection(referenceAngle);
    const AcGeVector3d text = planDirection(Vemk::CalcDimAng(textAngle));
    // Reset as well as set: a context reused for several labels must not keep
    // the half turn of an earlier one.
    if (reference.dotProduct(text) < 0)
        m_matrix = AcGeMatrix3d::rotation(cadhost::kPi, AcGeVector3d::kZAxis, base);
    else
        m_matrix.setToIdentity();
}

bool CVemkDraw::IsRotationDim() const { return !m_matrix.isEqualTo(AcGeMatrix3d::kIdentity); }

AcGePoint3d CVemkDraw::DrawToOriginalPoint(const AcGePoint3d& point) const { return m_matrix * point; }

bool CVemkDraw::TestNearestDist(AcGePoint3d a, AcGePoint3d b, const AcGePoint3d& c) const {
    a.z = 0;
    b.z = 0;
    return Vemk::IsFirstPointNear(m_matrix * a, m_matrix * b, c);
}

double CVemkDraw::TextHeight() const { return PaperLongToCAD(m_textHeight); }

double CVemkDraw::PaperLongToCAD(double paperLength) const { return m_outputScale * paperLength / 1000; }

AcDbObjectId CVemkDraw::DrawEntity(AcDbEntity* entity, bool transform) const {
    return DrawEntityOn(entity, transform, m_layer);
}

AcDbObjectId CVemkDraw::DrawEntityOn(AcDbEntity* entity, bool transform, const AcDbObjectId& layer) const {
    if (!entity) return AcDbObjectId();
    if (transform) entity->transformBy(m_matrix);
    if (m_worldDraw) {
        entity->worldDraw(m_worldDraw);
        delete entity;
        return AcDbObjectId();
    }
    const Acad::ErrorStatus appended =
        m_target ? m_target->appendAcDbEntity(entity) : ArxDbgUtils::addToCurrentSpace(entity, workingDb());
    if (appended != Acad::eOk) {
        // Never added: the context still owns it, and there is no id to keep.
        delete entity;
        return AcDbObjectId();
    }
    const AcDbObjectId id = entity->objectId();
    if (!layer.isNull()) entity->setLayer(layer);
    entity->close();
    m_ids.append(id);
    return id;
}

AcDbObjectId CVemkDraw::DrawTextW(const CString& text, AcGePoint3d position, AcDb::TextHorzMode horizontal,
                                  AcDb::TextVertMode vertical, double rotation, double height,
                                  double widthFactor) const {
    if (height <= 0) height = TextHeight();
    if (m_worldDraw) {
        // A text outside a database is drawn from its position as it stands:
        // align it here, with the host's text-width model.
        const double width =
            cadhost::textWidthInHeights(std::wstring_view(text.GetString(), text.GetLength())) * height * widthFactor;
        const AcGeVector3d along = planDirection(rotation);
        const AcGeVector3d up = planDirection(rotation + cadhost::kHalfPi);
        if (horizontal == AcDb::kTextCenter) position -= along * (width / 2);
        else if (horizontal == AcDb::kTextRight) position -= along * width;
        if (vertical == AcDb::kTextVertMid) position -= up * (height / 2);
        else if (vertical == AcDb::kTextTop) position -= up * height;
    }
    auto* entity = new AcDbText;
    entity->setTextStyle(m_textStyle);
    entity->setHorizontalMode(horizontal);
    entity->setVerticalMode(vertical);
    entity->setAlignmentPoint(position);
    entity->setPosition(position);
    entity->setTextString(text);
    entity->setHeight(height);
    entity->setWidthFactor(widthFactor);
    entity->setRotation(rotation);
    return DrawEntity(entity, true);
}

AcDbObjectId CVemkDraw::DrawLBText(const CString& text, const AcGePoint3d& position, double rotation, double height,
                                   double widthFactor) const {
    return DrawTextW(text, position, AcDb::kTextLeft, AcDb::kTextBottom, rotation, height, widthFactor);
}

AcDbObjectId CVemkDraw::DrawRBText(const CString& text, const AcGePoint3d& position, double rotation, double height,
                                   double widthFactor) const {
    return DrawTextW(text, position, AcDb::kTextRight, AcDb::kTextBottom, rotation, height, widthFactor);
}

AcDbObjectId CVemkDraw::DrawMMText(const CString& text, const AcGePoint3d& position, double rotation, double height,
                                   double widthFactor) const {
    return DrawTextW(text, position, AcDb::kTextCenter, AcDb::kTextVertMid, rotation, height, widthFactor);
}

AcDbObjectId CVemkDraw::DrawMBText(const CString& text, const AcGePoint3d& position, double rotation, double height,
                                   double widthFactor) const {
    return DrawTextW(text, position, AcDb::kTextCenter, AcDb::kTextBottom, rotation, height, widthFactor);
}

AcDbObjectId CVemkDraw::DrawMTText(const CString& text, const AcGePoint3d& position, double rotation, double height,
                                   double widthFactor) const {
    return DrawTextW(text, position, AcDb::kTextCenter, AcDb::kTextTop, rotation, height, widthFactor);
}

AcDbObjectId CVemkDraw::DrawPl(AcGePoint3dArray points, double width) const {
    if (points.length() < 2) return AcDbObjectId();
    auto* polyline = new AcDbPolyline(static_cast<unsigned int>(points.length()));
    for (int i = 0; i < points.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y));
    if (width >= 0) polyline->setConstantWidth(width);
    return DrawEntity(polyline, true);
}

AcDbObjectId CVemkDraw::DrawLine(const AcGePoint3d& start, const AcGePoint3d& end, double width) const {
    if (width >= 0) {
        AcGePoint3dArray points;
        points.append(start);
        points.append(end);
        return DrawPl(points, width);
    }
    return DrawEntity(new AcDbLine(start, end), true);
}

AcDbObjectId CVemkDraw::Arrow(const AcGePoint3d& point, const AcGeVector3d& direction) const {
    // Drawn reversed under a half turn, so that it points the same way on the sheet.
    AcGeVector3d unit = IsRotationDim() ? -direction : direction;
    unit.normalize();
    const double s = m_outputScale / 1000;
    const AcGePoint3d start = point - unit * (10.5 * s / 2);
    auto plan = [&](double distance) {
        const AcGePoint3d p = start + unit * distance;
        return AcGePoint2d(p.x, p.y);
    };
    auto* polyline = new AcDbPolyline(3);
    polyline->addVertexAt(0, plan(0), 0, 0, 0);
    polyline->addVertexAt(1, plan(7 * s), 0, 0.7 * s, 0);
    polyline->addVertexAt(2, plan(10.5 * s));
    return DrawEntity(polyline, true);
}

AcDbObjectId CVemkDraw::LeftInsertArrow(const AcGePoint3d& point, const AcGeVector3d& direction, bool transform,
                                        const wchar_t* layerName) const {
    const double rotation = std::atan2(direction.y, direction.x) + cadhost::kPi;
    const CString file = QV::GetInstallDir() + L"dwg\\pd-arrow.dwg";
    // The point is turned once, with the reference, in DrawEntityOn: turning
    // it here as well would undo the half turn of the position.
    AcDbBlockReference* reference = GetBlkEnt(file, kArrowBlock, point, rotation, m_outputScale / 1000);
    if (!reference) return AcDbObjectId();
    const AcDbObjectId layer = layerName && *layerName ? Vemk::GetLayer(layerName) : m_layer;
    return DrawEntityOn(reference, transform, layer);
}

AcDbBlockReference* CVemkDraw::GetBlkEnt(const CString& file, CString blockName, AcGePoint3d position,
                                         double rotation, double scale) const {
    if (file.IsEmpty() || blockName.IsEmpty()) return nullptr;
    AcDbObjectId blockId = recordNamed<AcDbBlockTable>(blockName);
    if (blockId.isNull()) {
        // The core's block insertion reads the library drawing and leaves no
        // empty definition behind when it cannot; the reference it makes only
        // serves to bring the definition in. It goes on a layer made usable
        // (the context's, else "0"), never on a current layer that may be
        // locked, so that it can be erased again.
        const wchar_t* loaderLayer = m_layerName.IsEmpty() ? L"0" : m_layerName.GetString();
        AcDbObjectId loader;
        if (!Vemk::InsertBlk(file, blockName, AcGePoint3d::kOrigin, 0, 1, loader, loaderLayer)) return nullptr;
        AcDbObjectPointer<AcDbEntity> loaded(loader, AcDb::kForWrite);
        if (loaded.openStatus() == Acad::eOk) loaded->erase();
        blockId = recordNamed<AcDbBlockTable>(blockName);
        if (blockId.isNull()) return nullptr;
    }
    auto* reference = new AcDbBlockReference(position, blockId);
    reference->setScaleFactors(AcGeScale3d(scale));
    reference->setRotation(rotation);
    return reference;
}
