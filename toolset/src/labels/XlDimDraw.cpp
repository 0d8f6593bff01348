/*
 * Computes and draws route labels next to a route curve: the spec and length, and for duct routes
 * also the slope and a flow arrow. CalcXlDimData fills stuXlDimData from the curve and its route
 * object and, when labels follow the road, from the stake line. DrawXlDim then dispatches on the
 * style code to the group layout ("kCZ") or the leader layout ("kLC"), both of which prepare texts
 * and directions through layOut. With a database context, DrawXlDim first deletes the route's
 * earlier label of this kind; each drawn id is appended to the caller's array.
 */
#include "labels/XlDimDraw.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcDbRToS.h"
#include "AcDbDatabase.h"
#include "DimManager.h"
#include "GeMath.h"
#include "NoCase.h"
#include "QvAcadBase.h"
#include "RidizIvVarsDwgSetup.h"
#include "Vemk.h"
#include "VemkDraw.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"
#include "VemkStake.h"

#include <cmath>

namespace {

// Every label text is drawn narrowed to this.
constexpr double kWidthFactor = 0.7;

// Case-insensitive, so "kpg" and "kPG" both match.
bool isCode(const CString& code, const ACHAR* expected) {
    return cadhost::equalsNoCase(code.GetString(), expected);
}

CString decimal(double value, int decimals) {
    std::wstring text;
    acdbRToS(value, 2, decimals, text);
    return CString(text.c_str());
}

AcDbObjectId setupId() {
    return Quorvel::CRidizIvVarsDwgSetup::GetSetupId(acdbHostApplicationServices()->workingDatabase(), 0);
}

// The labels' text style; false when the drawing has no setup object to
// name it.
bool setupTextStyle(AcDbObjectId& style) {
    AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(setupId(), AcDb::kForRead);
    if (setup.openStatus() != Acad::eOk) return false;
    style = setup->GetTextStyleId();
    return true;
}

// A counterclockwise quarter turn in plan with Z dropped: (1,0,0) becomes (0,1,0).
AcGeVector3d quarterLeft(const AcGeVector3d& v) { return AcGeVector3d(-v.y, v.x, 0); }

// The angle in [0, 2π): (0,-1) gives -π/2 from atan2, then 3π/2.
double polarAngle(const AcGeVector3d& v) {
    double a = std::atan2(v.y, v.x);
    return a < 0 ? a + cadhost::kTwoPi : a;
}

// The texts of one label with their widths in drawing units, and the
// directions it is laid out by.
struct LabelLayout {
    CString spec, slope, length;
    double wSpec = 0, wSlope = 0, wLength = 0;
    double h = 0;        // text height
    AcGeVector3d n, m, e;  // along towards larger X, a quarter turn left of it, start to end
    AcGePoint3d k;       // the pick, taken back through the context's half turn
    bool duct = false;
};

// Turns the context to the chainage direction and prepares the texts; false
// when the setup object that names the text style cannot be opened.
bool layOut(CVemkDraw& context, const AcGePoint3d& routePoint, const AcGePoint3d& pick, const stuXlDimData& data,
            const CString& routeKind, LabelLayout& out) {
    // Must come before DrawToOriginalPoint, which takes the pick back through this direction.
    context.SetReferenceDirection(routePoint, data.dRefAng, data.dDimAng);
    out.k = context.DrawToOriginalPoint(pick);
    out.duct = isCode(routeKind, L"kPG");
    out.spec = data.strGg;
    if (out.duct) out.spec += L"排管";
    out.slope = data.strSlope;
    out.length = data.strLength + L"m";
    out.h = context.TextHeight();
    // A zero direction falls back to the X axis, so normal() is never called on it.
    out.e = data.vDirection.isZeroLength() ? AcGeVector3d::kXAxis : data.vDirection.normal();
    // n points towards larger X. A route drawn from right to left has bStartLeft false, so n is
    // the reverse of e.
    out.n = data.bStartLeft ? out.e : -out.e;
    out.m = quarterLeft(out.n);

    AcDbObjectId style;
    const bool measured = setupTextStyle(style);
    // Without a setup object all widths stay 0.
    if (measured) {
        auto width = [&](const CString& text) {
            double w = 0;
            // Measured at the context's text height, then converted to drawing units by
            // PaperLongToCAD.
            QvAcadBase::MeasureText(text, context.GetTextHeight(), w, style, kWidthFactor);
            return context.PaperLongToCAD(w);
        };
        out.wSpec = width(out.spec);
        out.wSlope = width(out.slope);
        out.wLength = width(out.length);
    }
    // Measured with φ; drawn with the host's diameter sign.
    if (out.duct) out.spec.Replace(L"\u03C6", L"%%C");
    // The caller decides from this whether zero widths may still be laid out.
    return measured;
}

void append(AcDbObjectIdArray& drawn, const AcDbObjectId& id) { drawn.append(id); }

}  // namespace

const CString& XlDimKindName() {
    static const CString name = CDimManager::kXzDimName;
    return name;
}

// Only duct routes (CVemkPg) and the other route kind (CVemkQg) get texts and a route kind. Any
// other object, or one that cannot be opened, leaves data and routeKind as they were.
void FillXlDimTexts(stuXlDimData& data, CString& routeKind, int lengthDecimals, int slopeDecimals) {
    CVemkEntPointer<CVemkXL> route(data.idXl, AcDb::kForRead, false);
    if (!route.object() || !route->isOpen()) return;
    const bool duct = route->IsKindOf(&CVemkPg::classCVemkPg);
    if (!duct && !route->IsKindOf(&CVemkQg::classCVemkQg)) return;
    const double length = route->readLong();
    data.strGg = route->readGg();
    data.strLength = decimal(length, lengthDecimals);
    if (!duct) {
        routeKind = L"kQg";
        return;
    }
    const double startElev = route->readStartElev(), endElev = route->readEndElev();
    // Equal elevations count as descending, so the arrow then points from start to end.
    data.bDescend = endElev <= startElev;
    // A route of no plan length has no slope to show.
    data.strSlope.Empty();
    // Start 10, end 9.5 and length 50 give 0.01, written "i=0.010" with 3 slope decimals.
    if (length > 0)
        data.strSlope.Format(L"i=%s", decimal(std::fabs(endElev - startElev) / length, slopeDecimals).GetString());
    routeKind = L"kPG";
}

void CalcXlDimData(AcGePoint3d point, stuXlDimData& data, CString& routeKind, AcDbObjectId route,
                   AcDbObjectId stakeLine, int lengthDecimals, int slopeDecimals, const CString& /*style*/) {
    data.idXl = route;
    {
        AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return;
        AcGePoint3d start, end, on;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        // bStartLeft is later used to turn the label towards larger X.
        data.bStartLeft = start.x <= end.x;
        // The point is snapped onto the curve when a closest point is found; otherwise it is used
        // as given.
        if (curve->getClosestPointTo(point, on, false) == Acad::eOk) point = on;
        curve->getFirstDeriv(point, data.vDirection);
    }
    FillXlDimTexts(data, routeKind, lengthDecimals, slopeDecimals);

    data.dRefAng = 0;
    // dRefAng follows the road only when labels are set to follow stakes, a stake line is given
    // and its direction is found; otherwise it stays 0.
    if (Vemk::DimIsRefStake() && !stakeLine.isNull()) {
        CVemkStake stake(stakeLine);
        AcGeVector3d forward;
        bool reversed = false;
        double zh = 0;
        AcGePoint3d nearest;
        if (stake.IsOk(true) && stake.GetDirectionForwardZh(point, forward, reversed, zh, nearest))
            data.dRefAng = polarAngle(forward);
    }
    data.dDimAng = 0;
}

bool DrawXlDimToDb(const AcGePoint3d& routePoint, const AcGePoint3d& pick, const stuXlDimData& data,
                   const CString& style, const CString& routeKind, const CString& layer, AcDbObjectIdArray& drawn) {
    // The setup object stays open for the whole drawing.
    AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(setupId(), AcDb::kForRead);
    if (setup.openStatus() != Acad::eOk) return false;
    CVemkDraw context(Vemk::GetCtbl(), layer.GetString());
    context.SetTextStyle(setup->GetTextStyleId());
    DrawXlDim(context, routePoint, pick, data, style, routeKind, drawn);
    return true;
}

void DrawXlDim(CVemkDraw& context, AcGePoint3d routePoint, AcGePoint3d pick, const stuXlDimData& data,
               const CString& style, const CString& routeKind, AcDbObjectIdArray& drawn) {
    // Only a database context deletes earlier records; previews leave them.
    if (!context.GetWorldDraw()) {
        CDimManager records(data.idXl);
        if (records.openStatus() != Acad::eOk) return;
        // Only this kind: other labels of the route (its end elevations) stay.
        records.deleteDim(XlDimKindName());
    }
    // Any other style code draws nothing.
    if (isCode(style, L"kCZ"))
        DrawGroupLabel(context, routePoint, pick, data, routeKind, drawn);
    else if (isCode(style, L"kLC"))
        DrawLeaderLabel(context, routePoint, pick, data, routeKind, drawn);
}

void DrawGroupLabel(CVemkDraw& context, AcGePoint3d routePoint, AcGePoint3d pick, const stuXlDimData& data,
                    const CString& routeKind, AcDbObjectIdArray& drawn) {
    LabelLayout l;
    const bool measured = layOut(context, routePoint, pick, data, routeKind, l);
    // A plain route needs measured widths; a duct is still drawn with zero widths.
    if (!measured && !l.duct) return;
    // mm is one paper millimetre in drawing units.
    const double mm = context.PaperLongToCAD(1.0);
    const double rotation = polarAngle(l.n);
    const AcGePoint3d& k = l.k;
    const AcGeVector3d& n = l.n;
    const AcGeVector3d& m = l.m;

    if (l.duct) {
        // s is the span of the slope and length texts. Slope 8, length 6, mm 1 and spec 12 give
        // max(16, 12) = 16, so each sits 8 from k.
        const double s = std::max(l.wSlope + l.wLength + 2 * mm, l.wSpec);
        const bool top = data.bLineTop;
        // With the line on top, the spec is just above k, and slope and length hang below it at
        // the span's ends. Otherwise the spec rises 1.5 text heights and slope and length hang
        // from one height above k.
        const AcGePoint3d spec = top ? k + (0.5 * mm + 0.5 * l.h) * m : k + (0.5 * mm + 1.5 * l.h) * m;
        const AcGePoint3d slope = top ? k - (s / 2) * n - 0.5 * mm * m : k + l.h * m - (s / 2) * n;
        const AcGePoint3d length = top ? k + (s / 2) * n - 0.5 * mm * m : k + l.h * m + (s / 2) * n;
        append(drawn, context.DrawTextW(l.spec, spec, AcDb::kTextCenter, AcDb::kTextVertMid, rotation, 0, kWidthFactor));
        append(drawn, context.DrawTextW(l.slope, slope, AcDb::kTextLeft, AcDb::kTextTop, rotation, 0, kWidthFactor));
        append(drawn, context.DrawTextW(l.length, length, AcDb::kTextRight, AcDb::kTextTop, rotation, 0, kWidthFactor));
        // The arrow's offset depends both on the side and on whether the context is turned.
        const bool turned = context.IsRotationDim();
        AcGePoint3d arrow;
        if (top)
            arrow = turned ? k - (3 * mm + 0.5 * l.h) * m : k + (3 * mm + 0.5 * l.h) * m;
        else
            arrow = turned ? k + (1 * mm + 2 * l.h) * m : k - 1 * mm * m;
        // Points from start to end when descending, against it when rising.
        append(drawn, context.Arrow(arrow, data.bDescend ? l.e : -l.e));
        return;
    }
    // The two texts are centred on k with a 2 mm gap. With spec 10, length 6 and mm 1, the spec
    // runs from -8 to 2 and the length from 4 to 10 along n.
    append(drawn, context.DrawLBText(l.spec, k - n * ((l.wSpec + l.wLength) / 2), rotation, 0, kWidthFactor));
    append(drawn,
           context.DrawLBText(l.length, k + n * ((l.wSpec - l.wLength) / 2 + 2 * mm), rotation, 0, kWidthFactor));
}

void DrawLeaderLabel(CVemkDraw& context, AcGePoint3d routePoint, AcGePoint3d pick, const stuXlDimData& data,
                     const CString& routeKind, AcDbObjectIdArray& drawn) {
    LabelLayout l;
    const bool measured = layOut(context, routePoint, pick, data, routeKind, l);
    const double mm = context.PaperLongToCAD(1.0);
    const AcGePoint3d& p = routePoint;
    const AcGePoint3d& k = l.k;
    const AcGeVector3d w = k - p;
    const AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis;
    // The leader texts are horizontal, so the side is decided in plain X, not along the route.
    const bool right = w.dotProduct(x) > 0;

    if (l.duct) {
        // s is the pick's signed offset across the route; 0 means the pick lies on its line and no
        // arrow is drawn.
        const double s = w.dotProduct(l.m);
        // On the route beside the lead line's foot, towards the pick along
        // the route and 1 mm off it away from the texts.
        if (s != 0) {
            const bool ahead = w.angleTo(l.n) <= cadhost::kHalfPi;
            // The arrow sits 5.75 mm along the route towards the pick and 1 mm off it on the side
            // away from the pick.
            const AcGePoint3d centre = p + (ahead ? 5.75 : -5.75) * mm * l.n + (s > 0 ? -1.0 : 1.0) * mm * l.m;
            append(drawn, context.Arrow(centre, data.bDescend ? l.e : -l.e));
        }
        // Without widths a duct shows only the arrow.
        if (!measured) return;
        const double l1 = l.wSpec + 1 * mm;
        const double l2 = l.wSlope + l.wLength + 3 * mm;
        // Spec 20, slope 8, length 6 and mm 1 give l1 21 and l2 17. The spec is widest, so it sits
        // on the 21-long underline and the slope and length hang below at its ends.
        const bool specWidest = l2 < l1;
        const double len = specWidest ? l1 : l2;
        const double side = right ? 1.0 : -1.0;
        append(drawn, context.DrawLine(k, k + side * len * x));
        AcGePoint3d spec, slope, length;
        AcDb::TextHorzMode specH = AcDb::kTextLeft;
        AcDb::TextVertMode specV = AcDb::kTextBottom;
        if (specWidest) {
            spec = k + side * mm * x + mm * y;
            specH = right ? AcDb::kTextLeft : AcDb::kTextRight;
            slope = right ? k + mm * x - mm * y : k - len * x - mm * y;
            // Going right, the length text ends exactly at the underline's end.
            length = right ? k + (len - l.wLength) * x - mm * y : k - (l.wLength + mm) * x - mm * y;
        } else {
            spec = k + side * ((len - mm) / 2) * x + (0.5 * l.h + mm) * y;
            specH = AcDb::kTextCenter;
            specV = AcDb::kTextVertMid;
            slope = right ? k + mm * x - mm * y : k - len * x - mm * y;
            // The length follows the slope with a 2 mm gap, starting at 3 mm plus the slope's
            // width.
            length = right ? k + (mm + l.wSlope + 2 * mm) * x - mm * y : k - (l.wLength + mm) * x - mm * y;
        }
        append(drawn, context.DrawTextW(l.spec, spec, specH, specV, 0, 0, kWidthFactor));
        append(drawn, context.DrawTextW(l.slope, slope, AcDb::kTextLeft, AcDb::kTextTop, 0, 0, kWidthFactor));
        append(drawn, context.DrawTextW(l.length, length, AcDb::kTextLeft, AcDb::kTextTop, 0, 0, kWidthFactor));
        return;
    }

    if (!measured) return;
    // 2 mm before the spec, 2 mm between the texts; the length ends at the underline's end.
    const double len = l.wSpec + l.wLength + 4 * mm;
    if (right) {
        append(drawn, context.DrawLine(k, k + len * x));
        append(drawn, context.DrawLBText(l.spec, k + 2 * mm * x + 2 * mm * y, 0, 0, kWidthFactor));
        append(drawn, context.DrawLBText(l.length, k + (l.wSpec + 4 * mm) * x + 2 * mm * y, 0, 0, kWidthFactor));
    } else {
        append(drawn, context.DrawLine(k, k - len * x));
        // Going left, the length is placed nearest k and the spec beyond it, so they still read
        // spec then length.
        append(drawn, context.DrawRBText(l.length, k - 2 * mm * x + 2 * mm * y, 0, 0, kWidthFactor));
        append(drawn, context.DrawRBText(l.spec, k - (l.wLength + 4 * mm) * x + 2 * mm * y, 0, 0, kWidthFactor));
    }
}
