/*
 * Chains a road's centre-line pieces and answers chainage queries on them. The constructor reads
 * the "DLZH_" mark of the given piece and gathers every model-space curve carrying the same
 * application, projected on the XY plane. It then finds where the road begins and walks from end
 * point to end point, recording each piece's direction, start chainage and plan length. The
 * projected curves go into a shared Geometry in the same order as mPieces, and the point, chainage
 * and direction queries work on them, answering false unless construction set mOk. The DL
 * functions read the road name and format chainage text with a process-wide number of decimals.
 */
#include "RoadStake.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>

#include "AcDb.h"
#include "AcGePlane.h"
#include "AdsResBuf.h"
#include "AcutWildcard.h"

namespace {

// Plan distance within which end points join. It is also the margin for the past-the-end test and
// for the chainage range.
constexpr double kJoinTol = 1e-4;
constexpr double kTwoPi = 6.283185307179586;

// What a piece's "DLZH_" application holds.
struct RoadMark {
    // app is the application name as stored; name falls back to the part after "DLZH_" when the
    // mark has no 1000 group.
    CString app, name;
    double startZh = 0.0;
    bool first = false;
};

// Only the first application whose name starts with "DLZH_" (case-sensitive) is read, and the scan
// stops at the next 1001 group after it. Groups that come before it are ignored.
bool readMark(const AcDbEntity* entity, RoadMark& mark) {
    resbuf* xdata = entity->xData();
    bool found = false;
    for (resbuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype == 1001) {
            if (found) break;
            found = wcsncmp(rb->resval.rstring, L"DLZH_", 5) == 0;
            if (found) mark.app = rb->resval.rstring;
        } else if (found && rb->restype == 1000) {
            mark.name = rb->resval.rstring;
        } else if (found && rb->restype == 1040) {
            mark.startZh = rb->resval.rreal;
        } else if (found && rb->restype == 1070) {
            mark.first = rb->resval.rint == 1;
        }
    }
    acutRelRb(xdata);
    if (found && mark.name.IsEmpty()) mark.name = CString(mark.app.GetString() + 5);
    // Outer blanks are no part of the name: every reader of the per-road
    // file links then keys them alike.
    mark.name.Trim();
    return found;
}

// Opens the entity for read only for the scan, and closes it again.
bool readMark(AcDbObjectId id, RoadMark& mark) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool ok = readMark(entity, mark);
    entity->close();
    return ok;
}

// Most entities of the space are no piece of any road: whether one carries
// the road's application at all is told without reading all its data.
bool carries(const AcDbEntity* entity, const CString& app) {
    resbuf* xdata = entity->xData(app);
    acutRelRb(xdata);
    return xdata != nullptr;
}

// Each axis is tested separately, so the join region is a square of side twice kJoinTol; elevation
// is ignored.
bool samePlan(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::fabs(a.x - b.x) <= kJoinTol && std::fabs(a.y - b.y) <= kJoinTol;
}

AcGePoint3d flat(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0.0); }

}  // namespace

// Held through a shared_ptr to const, so copies made by the defaulted copy constructor share the
// same projected curves.
struct CRoadStake::Geometry {
    std::vector<std::unique_ptr<AcDbCurve>> curves;  // in piece order, on the XY plane
};

CRoadStake::CRoadStake(AcDbObjectId pieceId, bool /*interactive*/) {
    RoadMark mark;
    // Without a mark, mOk stays false and the stake has no pieces.
    if (!readMark(pieceId, mark)) return;
    mName = mark.name;

    // Every piece of the road in the drawing, with its plan geometry.
    struct Candidate {
        AcDbObjectId id;
        std::unique_ptr<AcDbCurve> plan;
        AcGePoint3d s, e;
        bool first;
    };
    std::vector<Candidate> all;
    AcDbDatabase* db = pieceId.database();
    AcDbBlockTableRecord* space = nullptr;
    // Only model space is searched, so pieces in other layouts or blocks never join the road.
    if (!db || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecordIterator* walk = nullptr;
    if (space->newIterator(walk) == Acad::eOk) {
        // Memory refused on the way cancels the command: the walk goes with it.
        const std::unique_ptr<AcDbBlockTableRecordIterator> it(walk);
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            RoadMark m;
            auto* curve = AcDbCurve::cast(entity);
            AcDbCurve* plan = nullptr;
            // An entity qualifies only when it is a curve whose first "DLZH_" application matches
            // this road's, ignoring case, and whose projection succeeds. The projected copy is
            // owned by the candidate.
            if (curve && carries(entity, mark.app) && readMark(entity, m) && m.app.CompareNoCase(mark.app) == 0 &&
                curve->getOrthoProjectedCurve(AcGePlane::kXYPlane, plan) == Acad::eOk) {
                Candidate c{entity->objectId(), std::unique_ptr<AcDbCurve>(plan), {}, {}, m.first};
                c.plan->getStartPoint(c.s);
                c.plan->getEndPoint(c.e);
                all.push_back(std::move(c));
            }
            // Every entity opened by the walk is closed, whether or not it joined the road.
            entity->close();
        }
    }
    space->close();
    if (all.empty()) return;

    // The piece that begins the road and the point at which it begins.
    auto touches = [&](size_t i, const AcGePoint3d& p) { return samePlan(all[i].s, p) || samePlan(all[i].e, p); };
    auto neighbours = [&](const AcGePoint3d& p, size_t self) {
        int n = 0;
        for (size_t i = 0; i < all.size(); ++i)
            if (i != self && touches(i, p)) ++n;
        return n;
    };
    size_t current = all.size();
    AcGePoint3d begin;
    // The first marked piece wins. Its start point begins the road when the start is free or when
    // the end has neighbours too; otherwise the road begins at its free end, and the piece counts
    // as reversed.
    for (size_t i = 0; i < all.size() && current == all.size(); ++i) {
        if (!all[i].first) continue;
        current = i;
        const bool startFree = neighbours(all[i].s, i) == 0;
        begin = startFree || neighbours(all[i].e, i) > 0 ? all[i].s : all[i].e;
    }
    if (current == all.size()) {
        // No marked piece: walk back from the given piece's start point to the free end.
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].id == pieceId) current = i;
        if (current == all.size()) return;  // the given piece is no curve of the road
        std::vector<bool> seen(all.size(), false);
        seen[current] = true;
        begin = all[current].s;
        // Each step takes an unseen piece touching the current free point and moves the point to
        // that piece's other end. Resetting i makes the loop's increment restart the scan at 0. It
        // ends when no unseen piece touches, leaving current on the piece whose end is the road's
        // start.
        for (size_t i = 0; i < all.size(); ++i) {
            if (seen[i] || !touches(i, begin)) continue;
            begin = samePlan(all[i].s, begin) ? all[i].e : all[i].s;
            seen[i] = true;
            current = i;
            i = static_cast<size_t>(-1);  // look again from the first piece
        }
    }
    // A piece whose start point is not at the beginning is drawn against chainage.
    bool reversed = !samePlan(all[current].s, begin);

    auto geometry = std::make_shared<Geometry>();
    std::vector<bool> used(all.size(), false);
    double zh = mark.startZh;
    for (;;) {
        Candidate& c = all[current];
        used[current] = true;
        double length = 0.0, endParam = 0.0;
        c.plan->getEndParam(endParam);
        // Plan length is the distance at the end parameter of the projected curve.
        c.plan->getDistAtParam(endParam, length);
        mPieces.push_back({c.id, reversed, zh, length});
        zh += length;
        // tail is the chainage-wise end, from which the next piece is sought.
        const AcGePoint3d tail = reversed ? c.s : c.e;
        geometry->curves.push_back(std::move(c.plan));
        size_t next = all.size();
        // Every other piece touching the tail is counted, used or not. One used piece alone, as in
        // a closed loop, ends the walk without a fork.
        int branches = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            if (i == current || !touches(i, tail)) continue;
            ++branches;
            if (!used[i]) next = i;
        }
        // Returning here leaves mOk false and mGeometry unset.
        if (branches > 1) return;  // a fork: the road is not one chain
        if (next == all.size()) break;
        reversed = !samePlan(all[next].s, tail);
        current = next;
    }
    mGeometry = std::move(geometry);
    // Every piece of the road must lie on the one chain.
    mOk = mPieces.size() == all.size();
}

CRoadStake::CRoadStake(const CRoadStake& other) = default;
CRoadStake::~CRoadStake() = default;

bool CRoadStake::Pt_GetZh(AcGePoint3d point, double& zh) const {
    AcDbObjectId piece;
    return Pt_GetZh(point, zh, piece);
}

// Takes the nearest piece by plan distance, and ties within 1e-9 stay with the earlier piece.
// Along a reversed piece chainage counts from its curve end: with start 100, length 50 and 10
// along the curve, the result is 140. Pieces whose queries fail are skipped, and if all fail the
// result is false.
bool CRoadStake::Pt_GetZh(const AcGePoint3d& point, double& zh, AcDbObjectId& pieceId) const {
    if (!mOk) return false;
    const AcGePoint3d p = flat(point);
    double best = std::numeric_limits<double>::max();
    size_t nearest = 0;
    double nearestZh = 0.0;
    for (size_t i = 0; i < mPieces.size(); ++i) {
        const AcDbCurve* curve = mGeometry->curves[i].get();
        AcGePoint3d onCurve;
        double along = 0.0;
        if (curve->getClosestPointTo(p, onCurve) != Acad::eOk || curve->getDistAtPoint(onCurve, along) != Acad::eOk)
            continue;
        const double d = p.distanceTo(onCurve);
        if (d < best - 1e-9) {
            best = d;
            nearest = i;
            const Piece& piece = mPieces[i];
            nearestZh = piece.startZh + (piece.reversed ? piece.length - along : along);
        }
    }
    if (best == std::numeric_limits<double>::max()) return false;
    // The road does not reach a point past either of its ends.
    if ((nearest == 0 && beyondEnd(p, 0, true)) || (nearest + 1 == mPieces.size() && beyondEnd(p, nearest, false)))
        return false;
    zh = nearestZh;
    pieceId = mPieces[nearest].id;
    return true;
}

// The chainage-wise start of a reversed piece is its curve end. The test applies only when the
// closest curve point is that end; the offset is then measured along the forward tangent and must
// exceed kJoinTol.
bool CRoadStake::beyondEnd(const AcGePoint3d& point, size_t i, bool start) const {
    const AcDbCurve* curve = mGeometry->curves[i].get();
    const bool curveStart = start != mPieces[i].reversed;
    AcGePoint3d end, onCurve;
    if ((curveStart ? curve->getStartPoint(end) : curve->getEndPoint(end)) != Acad::eOk ||
        curve->getClosestPointTo(point, onCurve) != Acad::eOk || !samePlan(onCurve, end))
        return false;
    AcGeVector3d forward;
    if (curve->getFirstDeriv(end, forward) != Acad::eOk) return false;
    if (mPieces[i].reversed) forward = -forward;  // along increasing chainage
    forward.z = 0.0;
    if (forward.isZeroLength()) return false;
    const double along = (point - end).dotProduct(forward.normal());
    return start ? along < -kJoinTol : along > kJoinTol;
}

// Allows kJoinTol beyond either end. A chainage exactly at a join belongs to the later piece: with
// pieces starting at 0, 100 and 250, zh 100 gives index 1.
int CRoadStake::pieceAt(double zh) const {
    if (!mOk || mPieces.empty()) return -1;
    const Piece& last = mPieces.back();
    if (zh < mPieces.front().startZh - kJoinTol || zh > last.startZh + last.length + kJoinTol) return -1;
    for (size_t i = 0; i + 1 < mPieces.size(); ++i)
        if (zh < mPieces[i + 1].startZh) return static_cast<int>(i);
    return static_cast<int>(mPieces.size()) - 1;
}

bool CRoadStake::Zh_GetPt(double zh, AcGePoint3d& point, AcDbObjectId& pieceId) const {
    const int i = pieceAt(zh);
    if (i < 0) return false;
    const Piece& piece = mPieces[i];
    // Clamping puts chainages within the tolerance past an end onto the end itself.
    const double along = std::clamp(zh - piece.startZh, 0.0, piece.length);
    if (mGeometry->curves[i]->getPointAtDist(piece.reversed ? piece.length - along : along, point) != Acad::eOk)
        return false;
    pieceId = piece.id;
    return true;
}

bool CRoadStake::GetStakeRange(double& start, double& end) const {
    if (!mOk || mPieces.empty()) return false;
    start = mPieces.front().startZh;
    end = mPieces.back().startZh + mPieces.back().length;
    return true;
}

// Only the derivative's direction matters to atan2. A forward direction of (0, -1) gives -π/2,
// which is lifted to 3π/2.
bool CRoadStake::GetRoadAng(double zh, double& angle) const {
    AcGePoint3d point;
    AcDbObjectId id;
    if (!Zh_GetPt(zh, point, id)) return false;
    const int i = pieceAt(zh);
    AcGeVector3d d;
    if (mGeometry->curves[i]->getFirstDeriv(point, d) != Acad::eOk) return false;
    if (mPieces[i].reversed) d = -d;
    angle = std::atan2(d.y, d.x);
    if (angle < 0) angle += kTwoPi;
    return true;
}

namespace DL {

namespace {
// Decimals shared by every StakeToDimStr call that passes no precision.
int g_dimPrec = 3;
}

bool GetRoadName(AcDbObjectId pieceId, CString& name) {
    RoadMark mark;
    if (!readMark(pieceId, mark)) return false;
    name = mark.name;
    // An empty name also gives false.
    return !name.IsEmpty();
}

bool GetRoadStakeCode(AcDbObjectId pieceId, CString& code) { return GetRoadName(pieceId, code); }

// Rounds before splitting off kilometres so that carries land right: 1999.9996 at 3 decimals
// becomes "K2+000.000". The width of decimals+4 pads the metres to three integer digits, so
// 1234.56 gives "K1+234.560", and at 0 decimals 5 gives "K0+005". The minus sign follows the
// prefix: -12.5 gives "K-0+012.500".
CString StakeToDimStr(double zh, const double* precision, const wchar_t* prefix, const wchar_t* suffix) {
    const int decimals = precision ? std::clamp(static_cast<int>(std::lround(*precision)), 0, 8) : g_dimPrec;
    const double scale = std::pow(10.0, decimals);
    const bool negative = zh < 0;
    const double rounded = std::round(std::fabs(zh) * scale) / scale;
    const long long km = static_cast<long long>(rounded / 1000.0);
    CString metres;
    metres.Format(L"%0*.*f", decimals > 0 ? decimals + 4 : 3, decimals, rounded - km * 1000.0);
    CString text;
    text.Format(L"%s%s%lld+%s%s", prefix ? prefix : L"K", negative ? L"-" : L"", km, metres, suffix ? suffix : L"");
    return text;
}

bool GetDimPrec(int& decimals) {
    decimals = g_dimPrec;
    return true;
}

bool SetDimPrec(int decimals) {
    // A rejected value leaves the shared precision as it was.
    if (decimals < 0 || decimals > 8) return false;
    g_dimPrec = decimals;
    return true;
}

}  // namespace DL
