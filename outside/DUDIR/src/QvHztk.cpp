#include "QvHztk.h"

#include "AcDbSymbolTable.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbPolyline.h"
#include "AcDbText.h"
#include "AdsResBuf.h"

#include <memory>

namespace {

// Model space of the working drawing, open for write; null when it cannot be.
AcDbBlockTableRecord* openModelSpace() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbBlockTableRecord* space = nullptr;
    table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    table->close();
    return space;
}

void append(AcDbBlockTableRecord* space, AcDbEntity* entity) {
    std::unique_ptr<AcDbEntity> owned(entity);
    if (space->appendAcDbEntity(entity) == Acad::eOk) owned.release()->close();
}

void rectangle(AcDbBlockTableRecord* space, double x0, double y0, double x1, double y1, double width) {
    auto* outline = new AcDbPolyline;
    const AcGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
    outline->setClosed(true);
    outline->setConstantWidth(width);
    append(space, outline);
}

void centredText(AcDbBlockTableRecord* space, const wchar_t* text, double x, double y, double height) {
    if (!text || !*text) return;
    auto* entity = new AcDbText;
    entity->setTextString(text);
    entity->setHeight(height);
    entity->setHorizontalMode(AcDb::kTextCenter);
    entity->setVerticalMode(AcDb::kTextVertMid);
    entity->setPosition(AcGePoint3d(x, y, 0));
    entity->setAlignmentPoint(AcGePoint3d(x, y, 0));
    append(space, entity);
}

}  // namespace

resbuf* CQvHztk::DrawTukuangEx(const AcGePoint2d& origin, double length, double width, bool portrait,
                               int titleStyle, bool /*reserved*/, bool withTitle, const wchar_t* title1,
                               const wchar_t* title2, double titleLength, double titleHeight, double borderWidth,
                               double textHeight) const {
    const double k = m_param.dScale;
    if (length <= 0 || width <= 0 || k <= 0) return nullptr;
    AcDbBlockTableRecord* space = openModelSpace();
    if (!space) return nullptr;

    const double sheetW = (portrait ? width : length) * k;
    const double sheetH = (portrait ? length : width) * k;
    const double x0 = origin.x, y0 = origin.y;
    rectangle(space, x0, y0, x0 + sheetW, y0 + sheetH, 0);
    // The binding side (left) keeps 25 mm, the others 10 mm.
    const double cx = x0 + 25 * k, cy = y0 + 10 * k;
    const double a = sheetW - 35 * k, b = sheetH - 20 * k;
    rectangle(space, cx, cy, cx + a, cy + b, borderWidth * k);

    double c = 0, d = 0;
    if (withTitle) {
        const int style = titleStyle >= 0 && titleStyle <= 3 ? titleStyle : 0;
        d = titleHeight * k;
        c = style == 0 ? titleLength * k : a;
        const double h = textHeight * k;
        const auto block = [&](double bx, double by, const wchar_t* upper, const wchar_t* lower) {
            rectangle(space, bx, by, bx + c, by + d, 0);
            centredText(space, upper, bx + c / 2, by + d * 0.75, h);
            centredText(space, lower, bx + c / 2, by + d * 0.25, h);
        };
        if (style == 0) block(cx + a - c, cy, title1, title2);
        if (style == 1) block(cx, cy, title1, title2);
        if (style == 2) block(cx, cy + b - d, title1, title2);
        if (style == 3) {
            block(cx, cy + b - d, title1, nullptr);
            block(cx, cy, title2, nullptr);
        }
    }
    space->close();

    ads_point outer = {x0, y0, 0};
    ads_point inner = {cx, cy, 0};
    return acutBuildList(RT3DPOINT, outer, RT3DPOINT, inner, RTREAL, a, RTREAL, b, RTREAL, c, RTREAL, d, 0);
}
