// The view and the UCS of the current document, and acedTrans.

#include <algorithm>
#include <cmath>

#include "AcDbDatabase.h"
#include "AcDbSymbolTable.h"
#include "AcDbViewport.h"
#include "AcEdView.h"
#include "EditorState.h"

namespace cadhost {

// The UCS axes are turned about Z by `rotation` radians in the WCS XY plane. Rotation 0 gives X
// (1,0,0) and Y (0,1,0); π/2 gives X (0,1,0) and Y (-1,0,0).
AcGeVector3d UcsState::xAxis() const { return {std::cos(rotation), std::sin(rotation), 0.0}; }
AcGeVector3d UcsState::yAxis() const { return {-std::sin(rotation), std::cos(rotation), 0.0}; }

namespace {
// A failed read, or a string, gives the fallback; a short is widened to a double.
double realVar(AcDbDatabase* db, const ACHAR* name, double fallback) {
    resbuf value{};
    if (db->getHeaderVar(name, value) != Acad::eOk || value.restype == RTSTR) return fallback;
    return value.restype == RTSHORT ? value.resval.rint : value.resval.rreal;
}

// Points go into rpoint and every other type into rreal, so the helper suits only real-valued
// variables. The store's answer is not checked.
void setVar(AcDbDatabase* db, const ACHAR* name, short type, double number, const AcGePoint3d& point = {}) {
    resbuf value{};
    value.restype = type;
    if (type == RT3DPOINT) {
        value.resval.rpoint[X] = point.x;
        value.resval.rpoint[Y] = point.y;
        value.resval.rpoint[Z] = point.z;
    } else {
        value.resval.rreal = number;
    }
    db->setHeaderVar(name, value);
}

// The view's frame: X to the right of the screen, Y up, in WCS.
void viewAxes(const ViewState& view, AcGeVector3d& x, AcGeVector3d& y) {
    // The screen's X axis is WCS X turned by minus the twist. With a twist of π/2, screen right
    // points along WCS -Y. Y is X turned a quarter turn to the left.
    x = {std::cos(-view.twist), std::sin(-view.twist), 0.0};
    y = {-x.y, x.x, 0.0};
}

// Projects a vector onto the frame's axes. fromFrame is its inverse, because the axes are unit
// length and perpendicular. Z passes through unchanged.
AcGeVector3d toFrame(const AcGeVector3d& v, const AcGeVector3d& x, const AcGeVector3d& y) {
    return {v.x * x.x + v.y * x.y, v.x * y.x + v.y * y.y, v.z};
}

AcGeVector3d fromFrame(const AcGeVector3d& v, const AcGeVector3d& x, const AcGeVector3d& y) {
    return {v.x * x.x + v.y * y.x, v.x * x.y + v.y * y.y, v.z};
}

// The view of the viewport model space is worked through, as the editor's
// view: its centre in the WCS, its model height and twist.
ViewState viewportView(const AcDbViewport& viewport) {
    // The viewport's centre is in its display frame, relative to the target. Turned into the WCS
    // and added to the target, it gives the editor's centre. setViewportView does the reverse, so
    // a round trip keeps the view.
    ViewState view;
    view.height = viewport.viewHeight();
    view.twist = viewport.twistAngle();
    AcGeVector3d x, y;
    viewAxes(view, x, y);
    const AcGePoint2d centre = viewport.viewCenter();
    view.center = viewport.viewTarget() + fromFrame(AcGeVector3d(centre.x, centre.y, 0.0), x, y);
    return view;
}

void setViewportView(AcDbViewport& viewport, const ViewState& view) {
    AcGeVector3d x, y;
    viewAxes(view, x, y);
    const AcGeVector3d centre = toFrame(view.center - viewport.viewTarget(), x, y);
    viewport.setViewCenter(AcGePoint2d(centre.x, centre.y));
    viewport.setViewHeight(view.height);
    viewport.setTwistAngle(view.twist);
}

// Height over width of what a view fills: the working viewport, else the screen.
double viewAspect(AcDbDatabase* db) {
    // The screen's aspect is used unless the working viewport opens with a positive width and
    // height.
    AcDbViewport* viewport = nullptr;
    double aspect = double(kScreenHeight) / kScreenWidth;
    if (acdbOpenObject(viewport, workingViewport(db), AcDb::kForRead) == Acad::eOk) {
        if (viewport->width() > 0.0 && viewport->height() > 0.0) aspect = viewport->height() / viewport->width();
        viewport->close();
    }
    return aspect;
}
}  // namespace

// Without a drawing the editor keeps the view and UCS itself.
ViewState currentView() {
    // Sources are tried in this order: the editor's own state when there is no database, then the
    // working viewport, then the header variables. A header value that cannot be read keeps
    // ViewState's default.
    AcDbDatabase* db = editorDatabase();
    if (!db) return currentDocumentState().view;
    AcDbViewport* viewport = nullptr;
    if (acdbOpenObject(viewport, workingViewport(db), AcDb::kForRead) == Acad::eOk) {
        const ViewState view = viewportView(*viewport);
        viewport->close();
        return view;
    }
    ViewState view;
    resbuf center{};
    if (db->getHeaderVar(L"VIEWCTR", center) == Acad::eOk && center.restype != RTSTR)
        view.center = asPnt3d(center.resval.rpoint);
    view.height = realVar(db, L"VIEWSIZE", view.height);
    view.twist = realVar(db, L"VIEWTWIST", 0.0);
    return view;
}

namespace {
// The largest height a view takes, so that its width and the sizes worked out
// from it stay numbers.
constexpr double kMaxViewHeight = 1e300;

// Returns the first finite value of value, other and last.
double finiteOr(double value, double other, double last) {
    return std::isfinite(value) ? value : std::isfinite(other) ? other : last;
}

// Coordinates at infinity or of no number (a hostile drawing's extents) keep
// the current view's; a height that overflowed is clamped.
ViewState definedView(const ViewState& asked, const ViewState& now) {
    ViewState view = asked;
    view.center.set(finiteOr(asked.center.x, now.center.x, 0.0), finiteOr(asked.center.y, now.center.y, 0.0),
                    finiteOr(asked.center.z, now.center.z, 0.0));
    // The negated test also catches NaN, as well as zero and negative heights. It falls back to
    // the current height, else to ViewState's default.
    if (!(asked.height > 0.0)) view.height = now.height > 0.0 ? now.height : ViewState().height;
    view.height = std::min(view.height, kMaxViewHeight);
    view.twist = finiteOr(asked.twist, now.twist, 0.0);
    return view;
}
}  // namespace

// The view is sanitised first, then written to the same place currentView reads from, so the next
// currentView returns it.
void setCurrentView(const ViewState& asked) {
    const ViewState view = definedView(asked, currentView());
    AcDbDatabase* db = editorDatabase();
    if (!db) {
        currentDocumentState().view = view;
        return;
    }
    AcDbViewport* viewport = nullptr;
    if (acdbOpenObject(viewport, workingViewport(db), AcDb::kForWrite) == Acad::eOk) {
        setViewportView(*viewport, view);
        viewport->close();
        return;
    }
    setVar(db, L"VIEWCTR", RT3DPOINT, 0.0, view.center);
    setVar(db, L"VIEWSIZE", RTREAL, view.height);
    setVar(db, L"VIEWTWIST", RTANG, view.twist);
}

void changeView(const ViewState& view) {
    // The old view is pushed before the change, so previousViews grows by one on each changeView.
    // setCurrentView alone keeps no history.
    currentDocumentState().previousViews.push_back(currentView());
    setCurrentView(view);
}

void showArea(const AcGePoint3d& a, const AcGePoint3d& b) {
    ViewState view = currentView();
    view.center = AcGePoint3d(a.x / 2 + b.x / 2, a.y / 2 + b.y / 2, 0.0);  // no overflow near the largest numbers
    // The corners' extent across and up the view, which may be twisted.
    AcGeVector3d x, y;
    viewAxes(view, x, y);
    // Each coordinate is halved before subtracting, for the same overflow reason. The components
    // in the view frame give the size of the box the corners span on the twisted screen.
    const AcGeVector3d diagonal = toFrame(AcGeVector3d(b.x / 2 - a.x / 2, b.y / 2 - a.y / 2, 0.0), x, y);
    double width = 2 * std::fabs(diagonal.x), height = 2 * std::fabs(diagonal.y);
    // The new height is the larger of the box's height and the height its width needs at the
    // viewport's aspect. For example, a box 400 wide and 100 high at aspect 0.5 gives 200. A
    // zero-sized area only recentres the view.
    double fitted = std::max(height, width * viewAspect(editorDatabase()));
    if (fitted > 0.0) view.height = fitted;
    changeView(view);
}

UcsState currentUcs() {
    AcDbDatabase* db = editorDatabase();
    if (!db) return currentDocumentState().ucs;
    AcGeVector3d x = db->ucsxdir();
    UcsState ucs;
    ucs.origin = db->ucsorg();
    // The rotation is recovered from the X axis alone, and a zero-length axis reads as 0.
    ucs.rotation = x.isZeroLength() ? 0.0 : std::atan2(x.y, x.x);
    return ucs;
}

void setCurrentUcs(const UcsState& ucs) {
    AcDbDatabase* db = editorDatabase();
    if (!db) {
        currentDocumentState().ucs = ucs;
        return;
    }
    // The axes are derived from the rotation, so a UCS set here always lies in the WCS XY plane.
    db->setUcs(ucs.origin, ucs.xAxis(), ucs.yAxis());
}

namespace {
enum class Space { Wcs, Ucs, Dcs, Invalid };

// The codes are 0 for WCS, 1 for UCS and 2 for DCS, and an entity name counts as WCS. A null
// value, any other code or any other type is Invalid, which makes acedTrans fail.
Space spaceOf(const resbuf* rb) {
    if (!rb) return Space::Invalid;
    if (rb->restype == RTENAME) return Space::Wcs;  // flat entities: their system is the WCS
    if (rb->restype != RTSHORT) return Space::Invalid;
    switch (rb->resval.rint) {
    case 0: return Space::Wcs;
    case 1: return Space::Ucs;
    case 2: return Space::Dcs;
    default: return Space::Invalid;
    }
}

// disp marks a displacement, which is only rotated, with no origin added. With UCS origin (10,0,0)
// and rotation 0, the point (1,2,0) becomes (11,2,0), while the displacement (1,2,0) stays
// (1,2,0).
AcGeVector3d toWcs(Space space, const AcGeVector3d& v, bool disp) {
    if (space == Space::Ucs) {
        UcsState ucs = currentUcs();
        AcGeVector3d w = fromFrame(v, ucs.xAxis(), ucs.yAxis());
        return disp ? w : w + ucs.origin.asVector();
    }
    if (space == Space::Dcs) {
        ViewState view = currentView();
        AcGeVector3d x, y;
        viewAxes(view, x, y);
        AcGeVector3d w = fromFrame(v, x, y);
        // The DCS here is centred on the view centre, so DCS (0,0) is the middle of the view.
        return disp ? w : w + view.center.asVector();
    }
    return v;
}

AcGeVector3d fromWcs(Space space, const AcGeVector3d& v, bool disp) {
    if (space == Space::Ucs) {
        UcsState ucs = currentUcs();
        AcGeVector3d local = disp ? v : v - ucs.origin.asVector();
        return toFrame(local, ucs.xAxis(), ucs.yAxis());
    }
    if (space == Space::Dcs) {
        ViewState view = currentView();
        AcGeVector3d x, y;
        viewAxes(view, x, y);
        AcGeVector3d local = disp ? v : v - view.center.asVector();
        return toFrame(local, x, y);
    }
    return v;
}
}  // namespace

AcGePoint3d ucsToWcs(const AcGePoint3d& p) {
    return AcGePoint3d::kOrigin + toWcs(Space::Ucs, p.asVector(), false);
}

AcGePoint3d wcsToUcs(const AcGePoint3d& p) {
    return AcGePoint3d::kOrigin + fromWcs(Space::Ucs, p.asVector(), false);
}

double ucsAngleToWcs(double angle) { return angle + currentUcs().rotation; }
double wcsAngleToUcs(double angle) { return angle - currentUcs().rotation; }

}  // namespace cadhost

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result) {
    using namespace cadhost;
    Space fromSpace = spaceOf(from);
    Space toSpace = spaceOf(to);
    if (!pt || !result || fromSpace == Space::Invalid || toSpace == Space::Invalid) return RTERROR;
    // Every conversion goes through the WCS, and the same disp applies to both legs.
    AcGeVector3d w = toWcs(fromSpace, asVec3d(pt), disp != 0);
    AcGeVector3d out = fromWcs(toSpace, w, disp != 0);
    result[X] = out.x;
    result[Y] = out.y;
    result[Z] = out.z;
    return RTNORM;
}

Acad::ErrorStatus acedSetCurrentView(AcDbViewTableRecord* record, AcDbViewport* viewport) {
    using namespace cadhost;
    if (!record) return Acad::eNullObjectPointer;
    // A viewport argument is refused; only the editor's current view can be set.
    if (viewport) return Acad::eNotApplicable;
    ViewState view = currentView();
    view.twist = record->viewTwist();
    AcGeVector3d x, y;
    viewAxes(view, x, y);
    const AcGePoint2d centre = record->centerPoint();
    // The record's centre is placed in its own twisted frame about its target. The height is
    // fitted to the screen's aspect, not to viewAspect.
    view.center = record->target() + x * centre.x + y * centre.y;
    const double fitted = std::max(record->height(), record->width() * kScreenHeight / kScreenWidth);
    if (fitted > 0.0) view.height = fitted;
    setCurrentView(view);
    return Acad::eOk;
}
