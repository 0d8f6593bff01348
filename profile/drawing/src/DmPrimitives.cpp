#include "DmPrimitives.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AcEdDisplay.h"
#include "DUDIR.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DmDrawCalc.h"
#include "Vemk.h"
#include "VemkBounds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

ICalculate* calc() { return GetDmCtData()->GetCalculate(); }
const stuDmPubParam& pub() { return *GetDmCtData()->GetPubParam(); }
double mm(double paper) { return calc()->PaperToDraw(paper); }
double defaultHeight() { return mm(pub().dTextHeight); }

const AcGeVector3d kX = AcGeVector3d::kXAxis;
const AcGeVector3d kY = AcGeVector3d::kYAxis;

// Appends and closes an entity made here; deletes it when it cannot go in.
AcDbObjectId appendOwned(AcDbEntity* entity, int addToList) {
    std::unique_ptr<AcDbEntity> owned(entity);
    const AcDbObjectId id = AppendToModelSpace(entity, addToList);
    if (id.isNull()) return id;
    owned.release()->close();
    return id;
}

// A polyline through the points in the XY plane; a first segment may taper.
AcDbObjectId polyline(std::initializer_list<AcGePoint3d> points, int addToList, double constantWidth = 0,
                      double firstStartWidth = -1) {
    auto* line = new AcDbPolyline;
    unsigned index = 0;
    for (const AcGePoint3d& p : points) line->addVertexAt(index++, AcGePoint2d(p.x, p.y));
    if (constantWidth > 0) line->setConstantWidth(constantWidth);
    if (firstStartWidth >= 0) line->setWidthsAt(0, firstStartWidth, 0);
    return appendOwned(line, addToList);
}

// A vertical tick of the length centred on the point.
void tick(const AcGePoint3d& at, double length, int addToList) {
    polyline({at + kY * (length / 2), at - kY * (length / 2)}, addToList);
}

AcDbObjectId drawText(const CString& text, const AcGePoint3d& point, int horizontalMode, int verticalMode,
                      double rotation, double height, int addToList) {
    if (text.IsEmpty()) return AcDbObjectId();
    if (height == kDmNoValue) height = defaultHeight();
    return appendOwned(MakeDmText(text, point, height, horizontalMode, verticalMode, rotation, pub().dTextWidth),
                       addToList);
}

CString scaleCaption(const wchar_t* format, double scale) {
    CString text;
    text.Format(format, static_cast<int>(scale));
    return text;
}

}  // namespace

AcDbText* MakeDmText(const CString& text, const AcGePoint3d& point, double height, int horizontalMode,
                     int verticalMode, double rotation, double widthFactor) {
    auto* entity = new AcDbText;
    entity->setTextString(text);
    entity->setHeight(height);
    entity->setWidthFactor(widthFactor);
    entity->setRotation(rotation);
    entity->setHorizontalMode(static_cast<AcDb::TextHorzMode>(horizontalMode));
    entity->setVerticalMode(static_cast<AcDb::TextVertMode>(verticalMode));
    entity->setPosition(point);
    entity->setAlignmentPoint(point);
    return entity;
}

double DmTextWidth(const CString& text, double height) {
    double width = 0;
    if (QV::GetTextWidth(text, height, width, 0.7)) return width;
    return text.GetLength() * height / 2;
}

AcDbObjectId AppendToModelSpace(AcDbEntity* entity, int addToList) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    AcDbBlockTableRecord* space = nullptr;
    if (db && db->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
        table->close();
    }
    if (!space) {
        acutPrintf(L"\n 写方式打开写方式模形空间失败");
        return AcDbObjectId();
    }
    AcDbObjectId id;
    space->appendAcDbEntity(id, entity);
    space->close();
    if (!id.isNull() && addToList) GetDmCtData()->AddDimEnt(id);
    return id;
}

AcDbObjectId AppendAndClose(AcDbEntity* entity, int addToList) {
    const AcDbObjectId id = AppendToModelSpace(entity, addToList);
    if (!id.isNull()) entity->close();
    return id;
}

AcDbObjectId DrawWidthLine(AcGePoint3d p1, AcGePoint3d p2, int addToList, double width) {
    return polyline({p1, p2}, addToList, width);
}

AcDbObjectId DrawTextLeftBottom(CString text, AcGePoint3d point, double rotation, double height, int addToList) {
    return drawText(text, point, AcDb::kTextLeft, AcDb::kTextBottom, rotation, height, addToList);
}

AcDbObjectId DrawTextLeftTop(CString text, AcGePoint3d point, double rotation, double height, int addToList) {
    return drawText(text, point, AcDb::kTextLeft, AcDb::kTextTop, rotation, height, addToList);
}

AcDbObjectId DrawTextCenterBottom(CString text, AcGePoint3d point, double rotation, double height, int addToList) {
    return drawText(text, point, AcDb::kTextCenter, AcDb::kTextBottom, rotation, height, addToList);
}

AcDbObjectId DrawTextCenterMiddle(CString text, AcGePoint3d point, double rotation, double height, int addToList) {
    return drawText(text, point, AcDb::kTextCenter, AcDb::kTextVertMid, rotation, height, addToList);
}

AcDbObjectId DrawTextAligned(CString text, AcGePoint3d point, int horizontalMode, int verticalMode, int addToList,
                             double height, double rotation) {
    return drawText(text, point, horizontalMode, verticalMode, rotation, height, addToList);
}

AcDbObjectId DrawCenteredText(CString text, AcGePoint3d point, int addToList) {
    return DrawTextCenterMiddle(text, point, 0, kDmNoValue, addToList);
}

int DrawRowText(double rowBaseY, double zh, double rowHeightMm, const CString& text, int addToList) {
    DrawCenteredText(text, CDmCalc::GetRowTextPoint(rowBaseY, zh, rowHeightMm), addToList);
    return 1;
}

int DrawSpanLabel(double tickMm, AcGePoint3d p1, AcGePoint3d p2, const CString& text, int addToList) {
    if (text.IsEmpty()) return 0;
    const double length = mm(tickMm);
    tick(p1, length, addToList);
    tick(p2, length, addToList);
    DrawCenteredText(text, AcGePoint3d((p1.x + p2.x) / 2, p1.y, p1.z), addToList);
    return 1;
}

int DrawLengthCell(double rowBaseY, double zh1, double zh2, double rowHeightMm, double length, int addToList) {
    const AcGePoint3d p1 = CDmCalc::GetRowTextPoint(rowBaseY, zh1, rowHeightMm);
    const AcGePoint3d p2 = CDmCalc::GetRowTextPoint(rowBaseY, zh2, rowHeightMm);
    return DrawSpanLabel(rowHeightMm, p1, p2, GetDmCtData()->GetDimStyle()->FormatLength(length), addToList);
}

int DrawTickWithText(AcGePoint3d point, double tickMm, const CString& text, int addToList, bool left, bool stacked,
                     double height) {
    tick(point, mm(tickMm), addToList);
    if (text.IsEmpty()) return 1;
    const double gap = mm(0.8);
    if (height == kDmNoValue) height = defaultHeight();
    const double offset = stacked ? 2 * gap + height : gap;
    const double upwards = std::numbers::pi / 2;
    if (left)
        DrawTextAligned(text, point - kX * offset, AcDb::kTextCenter, AcDb::kTextBottom, addToList, height, upwards);
    else
        DrawTextAligned(text, point + kX * offset, AcDb::kTextCenter, AcDb::kTextTop, addToList, height, upwards);
    return 1;
}

int DrawSlopeMark(double rowHeightMm, AcGePoint3d p1, AcGePoint3d p2, const CString& text1, const CString& text2,
                  int kind, int addToList) {
    if (kind < 0 || kind > 2) return 1;
    const double half = mm(rowHeightMm) / 2;
    const AcGePoint3d a(p1.x, p1.y, 0);
    const AcGePoint3d b(p2.x, p2.y, 0);
    const double height = defaultHeight();
    const double span = std::fabs(b.x - a.x);
    const bool crowded = span / 2 < std::max(DmTextWidth(text1, height), DmTextWidth(text2, height));

    if (kind == 0) polyline({a + kY * half, a - kY * half, b + kY * half, b - kY * half}, addToList);
    if (kind == 1) polyline({a - kY * half, a + kY * half, b - kY * half, b + kY * half}, addToList);
    if (kind == 2) {
        tick(a, 2 * half, addToList);
        tick(b, 2 * half, addToList);
    }
    // Crowded texts move off the middle line to where the diagonal leaves room.
    const double shift = crowded ? half / 2 : 0;
    const double firstUp = kind == 1 ? -shift : shift;
    DrawCenteredText(text2, b - kX * (span / 4) - kY * firstUp, addToList);
    DrawCenteredText(text1, a + kX * (span / 4) + kY * firstUp, addToList);
    return 1;
}

void DrawGroundSymbols(AcDbObjectId curveId, int addToList) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return;
    double endParam = 0, length = 0;
    if (curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, length) != Acad::eOk) return;
    const double step = mm(30);
    CString path;
    path.Format(L"%sDwg\\DMFH.DWG", static_cast<LPCTSTR>(GetDmInstallDir()));
    for (long i = 0, n = vemk::WalkCount(step / 2, length, step); i < n; ++i) {
        const double d = step / 2 + i * step;
        double param = 0;
        AcGeVector3d direction;
        AcGePoint3d at;
        if (curve->getParamAtDist(d, param) != Acad::eOk || curve->getFirstDeriv(param, direction) != Acad::eOk ||
            curve->getPointAtParam(param, at) != Acad::eOk)
            continue;
        if (direction.dotProduct(kX) < 0) direction.negate();
        const double angle = direction.angleTo(kX, -AcGeVector3d::kZAxis);
        AcDbObjectId id;
        if (Vemk::InsertBlk(path, L"DMFH", at, angle, mm(1), id, nullptr) == 1 && addToList)
            GetDmCtData()->AddDimEnt(id);
    }
}

int DrawScaleCaptions() {
    CDmCtData* ctx = GetDmCtData();
    const stuDmDrawData& drawn = *ctx->GetDrawData();
    const CString horizontal = scaleCaption(L"横  1:%d", pub().dHorzScale);
    const CString vertical = scaleCaption(L"竖  1:%d", pub().dVertScale);
    const AcGePoint3d origin = drawn.ptGridOrigin;

    if (ctx->GetBzStyle()->nBzStyle2 == 7) {  // "CD": an axes symbol left of and below the table head
        const double gap = drawn.dOffsetX;
        const AcGePoint3d p = origin - kX * (gap + mm(ctx->GetTableHead()->dHeadValue)) - kY * (gap * 0.75);
        const double s = mm(15);
        DrawWidthLine(p, p + kX * s, 0, 0);
        DrawWidthLine(p, p + kY * s, 0, 0);
        polyline({p + kX * s, p + kX * (4 * s / 3)}, 0, 0, mm(1));
        polyline({p + kY * s, p + kY * (4 * s / 3)}, 0, 0, mm(1));
        DrawTextLeftBottom(horizontal, p + kY * mm(1), 0, kDmNoValue, 0);
        DrawTextLeftBottom(vertical, p - kX * mm(1), std::numbers::pi / 2, kDmNoValue, 0);
        return 1;
    }

    const CString title = L"Kelvo纵断面图";
    const double x = origin.x + calc()->RealToDrawX(drawn.dLength) / 2;
    const AcGePoint3d t(x, drawn.ptInsert.y - mm(20), 0);
    const double height = mm(4);
    const double titleWidth = DmTextWidth(title, height);
    const double captionWidth = std::max(DmTextWidth(horizontal, height), DmTextWidth(vertical, height));
    const double g = (titleWidth + mm(13) + captionWidth + mm(10)) / 2;
    polyline({t - kX * g, t + kX * g}, 0);
    polyline({t - kX * g + kY * mm(1.2), t + kX * g + kY * mm(1.2)}, 0, mm(0.6));
    DrawTextCenterBottom(title, AcGePoint3d(t.x - g + mm(5) + titleWidth / 2, t.y + mm(2.4), 0), 0, height, 0);
    const double captionX = t.x + g - mm(5) - captionWidth;
    DrawTextLeftBottom(horizontal, AcGePoint3d(captionX, t.y + mm(2.4), 0), 0, height, 0);
    DrawTextLeftBottom(vertical, AcGePoint3d(captionX, t.y + mm(7.6), 0), 0, height, 0);
    return 1;
}
