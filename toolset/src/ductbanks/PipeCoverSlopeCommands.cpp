// "QGSetPipeToEarthUp" and "QGSetPipeSlope": the minimum cover and the slope
// of selected duct banks.

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "AcGeTol.h"
#include "ductbanks/PipeSlope.h"
#include "QvUiPr.h"
#include "plugin/ToolsetCommands.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkBounds.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"

#include <cmath>
#include <optional>

namespace {

constexpr double kDefaultCover = 0.07;
constexpr double kDefaultSlope = 0.003;

bool sameValue(double a, double b) { return std::fabs(a - b) <= AcGeContext::gTol.equalPoint(); }

struct stuNumberKind {
    double fallback;
    vemk::stuRange range;
};
constexpr stuNumberKind kCover{kDefaultCover, vemk::kCover};
constexpr stuNumberKind kSlope{kDefaultSlope, vemk::kDuctSlope};

// A positive number up to the kind's largest typed (or the default taken);
// nothing on any other answer. A negative cover would lie above the ground, a
// negative slope turn the fall; a cover or slope beyond the largest puts the
// duct bank's elevations beyond any road. A default beyond it (a drawing's)
// is not offered: the kind's own is.
std::optional<double> askNumber(const wchar_t* prompt, double defaultValue, const stuNumberKind& kind) {
    if (!kind.range.Holds(defaultValue)) defaultValue = kind.fallback;
    CQvUiPrDoubleDef number(prompt, L"", kQvNoZero | kQvNoNegative | kQvInRange, defaultValue);
    number.setRange(kind.range.lowest, kind.range.highest);
    if (number.go() != kQvUiPrOk) return std::nullopt;
    return number.value();
}

std::optional<double> readCover(AcDbObjectId duct) {
    CVemkEntPointer<CVemkPg> pg(duct, AcDb::kForRead, false);
    if (!pg.object() || !pg->isOpen()) return std::nullopt;
    return pg->readZxFt();
}

enum class Agreement { kEqual, kDifferent, kUnreadable };

// The covers compared with the first one's (which must open and be set).
Agreement compareCovers(const AcDbObjectIdArray& ducts) {
    const std::optional<double> first = readCover(ducts[0]);
    if (!first) return Agreement::kUnreadable;
    if (!Vemk::IsValidData(*first)) return Agreement::kDifferent;
    for (int i = 1; i < ducts.length(); ++i) {
        const std::optional<double> cover = readCover(ducts[i]);
        if (!cover) return Agreement::kUnreadable;
        if (!Vemk::IsValidData(*cover) || !sameValue(*cover, *first)) return Agreement::kDifferent;
    }
    return Agreement::kEqual;
}

// The slope the user gives the selection; nothing when cancelled.
std::optional<double> askSlope(const AcDbObjectIdArray& ducts) {
    std::optional<double> firstSlope;
    for (const AcDbObjectId& id : ducts) {
        double slope = 0;
        if (GetPipeSlope(id, slope)) {
            firstSlope = slope;
            break;
        }
    }
    if (!firstSlope) return askNumber(L"输入排管坡度", kDefaultSlope, kSlope);
    double s = 0;
    bool equal = GetPipeSlope(ducts[0], s);
    for (int i = 1; equal && i < ducts.length(); ++i) {
        {
            CVemkEntPointer<CVemkPg> pg(ducts[i], AcDb::kForRead, false);
            if (!pg.object() || !pg->isOpen()) continue;  // an unreadable one is passed over
        }
        double slope = 0;
        equal = GetPipeSlope(ducts[i], slope) && sameValue(slope, s);
    }
    if (equal) {
        acutPrintf(L"\n所选排管的当前坡度为%.3f.", s);
        return askNumber(L"输入排管坡度", s, kSlope);
    }
    return askNumber(L"\n输入排管坡度", *firstSlope, kSlope);
}

// The ground elevation of the first well at the point, or a check mark
// there saying why there is none.
std::optional<double> groundAt(AcGePoint3d point, double scale) {
    Vemk::PutPtInView(point);
    AcArray<AcDbObjectId> wells;
    if (!Vemk::FindWell(point, wells, -1.0) || wells.isEmpty()) {
        DrawCheckMark(point, L"没有发现井", scale);
        return std::nullopt;
    }
    double ground = 0;
    if (!GetWellGroundElev(wells[0], ground)) {
        DrawCheckMark(point, L"井没有定地面标高", scale);
        return std::nullopt;
    }
    return ground;
}

void applyGroundSlopes(const AcDbObjectIdArray& ducts, double scale) {
    for (const AcDbObjectId& id : ducts) {
        AcGePoint3d start, end;
        {
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk || curve->getStartPoint(start) != Acad::eOk ||
                curve->getEndPoint(end) != Acad::eOk)
                continue;
        }
        const std::optional<double> g1 = groundAt(start, scale);
        if (!g1) continue;
        const std::optional<double> g2 = groundAt(end, scale);
        if (!g2) continue;
        const double distance = start.distanceTo(end);
        if (QV::ISZERO(distance)) continue;
        AcDbObjectIdArray one;
        one.append(id);
        ApplyPipeSlope(one, std::fabs(*g1 - *g2) / distance);
    }
}

}  // namespace

void QGSetPipeToEarthUp() {
    AcDbObjectIdArray ducts;
    if (!SelectDuctBanks(ducts)) return;
    std::optional<double> v;
    for (const AcDbObjectId& id : ducts) {
        const std::optional<double> cover = readCover(id);
        if (cover && Vemk::IsValidData(*cover)) {
            v = *cover;
            break;
        }
    }
    std::optional<double> answer;
    if (!v) {
        answer = askNumber(L"输入排管最小覆土(米)", kDefaultCover, kCover);
    } else {
        const Agreement agreement = ducts.length() == 1 ? Agreement::kEqual : compareCovers(ducts);
        if (agreement == Agreement::kUnreadable) return;
        if (agreement == Agreement::kEqual) acutPrintf(L"\n所选排管的当前最小覆土为%.2f米.", *v);
        answer = askNumber(L"输入排管最小覆土(米)", *v, kCover);
    }
    if (!answer) return;
    for (const AcDbObjectId& id : ducts) {
        CVemkEntPointer<CVemkPg> pg(id, AcDb::kForWrite, false);
        if (pg.object() && pg->isOpen()) pg->writeZxFt(*answer);
    }
}

void QGSetPipeSlope() {
    const double scale = Vemk::GetCtbl();
    acedInitGet(0, L"D");
    wchar_t keyword[64] = {};
    const int status = acedGetKword(L"\n 选择定义坡度方式[取地面坡度(D)]<输入坡度>:", keyword, 64);
    if (status != RTNORM && status != RTNONE) return;
    const bool groundMode = status == RTNORM && (keyword[0] == L'D' || keyword[0] == L'd');
    AcDbObjectIdArray ducts;
    if (!SelectDuctBanks(ducts)) return;
    if (groundMode) {
        applyGroundSlopes(ducts, scale);
        return;
    }
    if (const std::optional<double> slope = askSlope(ducts)) ApplyPipeSlope(ducts, *slope);
}
