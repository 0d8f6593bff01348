/*
 * Answers chainage questions along a road centre line by delegating to an owned CRoadStake built
 * over it. Each query first checks IsOk, so a wrapper with no stake, or one whose stake failed to
 * build, answers false. initStake by road name finds the centre line through its extended data.
 * closestOnPiece opens the piece under a point to add the foot, direction and sense that the
 * record, direction and side queries share. Name, code and format calls pass straight to DL
 * functions.
 */
#include "VemkStake.h"

#include "AcDb.h"
#include "AcEdDisplay.h"
#include "AcutWildcard.h"
#include "AdsResBuf.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "RoadStake.h"

CVemkStake::CVemkStake() = default;

CVemkStake::CVemkStake(const AcDbObjectId& centreLine)
    : mStake(new CRoadStake(centreLine, false)), mCentreLine(centreLine) {}

CVemkStake::CVemkStake(const CVemkStake& other)
    : mStake(other.mStake ? new CRoadStake(*other.mStake) : nullptr), mCentreLine(other.mCentreLine) {}

// Assignment does not copy the other stake: it rebuilds one from the other's centre line, and ends
// cleared when the other has no stake or an invalid id.
CVemkStake& CVemkStake::operator=(const CVemkStake& other) {
    if (this == &other) return *this;
    clear();
    if (other.mStake && other.mCentreLine.isValid()) initStake(other.mCentreLine);
    return *this;
}

CVemkStake::~CVemkStake() { delete mStake; }

// The old stake is deleted before the new one replaces it; whether the new one built is only known
// later through IsOk.
void CVemkStake::initStake(const AcDbObjectId& centreLine) {
    delete mStake;
    mStake = new CRoadStake(centreLine, false);
    mCentreLine = centreLine;
}

// Clearing first means an empty name or a failed lookup leaves the wrapper empty. For example,
// "road1" becomes the application name "DLZH_ROAD1".
void CVemkStake::initStake(const CString& roadName) {
    clear();
    if (roadName.IsEmpty()) return;
    CString app = L"DLZH_";
    app += roadName;
    app.MakeUpper();
    // The name is matched literally: a wildcard in it must not widen the selection.
    const std::wstring literal = cadhost::wcEscape(app.GetString());
    // The filter keeps lines, arcs and polylines whose extended data (-3) carry the escaped
    // application name (1001).
    CQvRbList filter(acutBuildList(RTDXF0, L"LINE,ARC,POLYLINE,LWPOLYLINE", -3, 1001, literal.c_str(), 0));
    CQvSelSet selection;
    // A nonzero result, whether nothing was found or the call failed, leaves the wrapper cleared.
    if (selection.allSelect(filter.data()) != 0) return;
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    // Only the first matching entity is used to build the stake.
    if (ids.length() > 0) initStake(ids[0]);
}

void CVemkStake::clear() {
    delete mStake;
    mStake = nullptr;
    mCentreLine = AcDbObjectId::kNull;
}

// The message is printed only when asked for and the id is valid, so a wrapper that was never
// initialised fails silently.
bool CVemkStake::IsOk(bool report) const {
    if (mStake && mStake->InitStatus()) return true;
    if (report && mCentreLine.isValid()) acutPrintf(L"道路不连续或者中心线实体有UCS拉伸,请检查中心线.");
    return false;
}

bool CVemkStake::GetZhAtPoint(const AcGePoint3d& point, double& zh) const {
    return IsOk(false) && mStake->Pt_GetZh(point, zh);
}

bool CVemkStake::GetZhAtPoint(const AcGePoint3d& point, tdfClosestPoint& closest) const {
    return IsOk(false) && closestOnPiece(point, closest);
}

// The chainage is stored before the piece is opened, so a later failure still hands it back;
// GetDirectionForwardZh relies on this.
bool CVemkStake::closestOnPiece(const AcGePoint3d& point, tdfClosestPoint& closest) const {
    double zh = 0.0;
    AcDbObjectId pieceId;
    if (!mStake->Pt_GetZh(point, zh, pieceId)) return false;
    closest.zh = zh;
    AcDbCurve* piece = nullptr;
    if (acdbOpenObject(piece, pieceId, AcDb::kForRead) != Acad::eOk) return false;
    AcGePoint3d start, end;
    piece->getStartPoint(start);
    piece->getEndPoint(end);
    // The defaults 0 and 1 make the piece count as forward if both end lookups fail. A piece drawn
    // from chainage 80 back to 40 is reversed, and its derivative is then negated so that
    // direction points toward increasing chainage.
    double startZh = 0.0, endZh = 1.0;
    mStake->Pt_GetZh(start, startZh);
    mStake->Pt_GetZh(end, endZh);
    closest.reversed = endZh < startZh;
    // The foot in plan, as the chainage is measured: on a centre line with
    // heights the nearest point in space lies along the road from it.
    AcGePoint3d onPiece;
    // The piece is closed on this failure path as on the success path.
    if (piece->getClosestPointTo(point, AcGeVector3d::kZAxis, onPiece, false) != Acad::eOk) {
        piece->close();
        return false;
    }
    AcGeVector3d direction = AcGeVector3d::kXAxis;
    piece->getFirstDeriv(onPiece, direction);
    if (closest.reversed) direction = -direction;
    piece->close();
    closest.curveId = pieceId;
    closest.closestPoint = onPiece;
    closest.direction = direction;
    // Heights are dropped: a point at (30,2,50) with its foot at (30,0,0) lies 2 away.
    closest.distance = AcGePoint3d(point.x, point.y, 0).distanceTo(AcGePoint3d(onPiece.x, onPiece.y, 0));
    return true;
}

bool CVemkStake::GetPointAtZh(double zh, AcGePoint3d& point) const {
    AcDbObjectId piece;
    return IsOk(false) && mStake->Zh_GetPt(zh, point, piece);
}

bool CVemkStake::GetStakeRange(double& start, double& end) const {
    return IsOk(false) && mStake->GetStakeRange(start, end);
}

bool CVemkStake::GetRoadAng(double zh, double& angle) const { return IsOk(false) && mStake->GetRoadAng(zh, angle); }

bool CVemkStake::GetDirectionForwardZh(const AcGePoint3d& point, AcGeVector3d& direction, bool& reversed, double& zh,
                                       AcGePoint3d& closestPoint) {
    if (!IsOk(false)) return false;
    // Seeding from the caller's zh and reversed returns them unchanged wherever the lookup fails
    // before overwriting them.
    tdfClosestPoint closest{};
    closest.zh = zh;
    closest.reversed = reversed;
    const bool ok = closestOnPiece(point, closest);
    // Chainage and direction sense are known before the piece is opened.
    zh = closest.zh;
    reversed = closest.reversed;
    if (!ok) return false;
    direction = closest.direction;
    closestPoint = closest.closestPoint;
    return true;
}

bool CVemkStake::PointIsOnLeft(const AcGePoint3d& point, bool& left) {
    tdfClosestPoint closest{};
    if (!GetZhAtPoint(point, closest)) return false;
    const AcGeVector3d offset = point - closest.closestPoint;
    // The sign of the plan cross product tells the sides apart; a point on the
    // tangent line counts as left.
    const double cross = closest.direction.x * offset.y - closest.direction.y * offset.x;
    // Only the plan components count. A road heading (1,0) with a point offset by (0,2) gives a
    // cross product of 2, so the point is on the left.
    left = cross >= 0.0;
    return true;
}

// Ids are appended, so anything already in the array is kept.
bool CVemkStake::GetSortAxisArr(AcDbObjectIdArray& pieces) {
    if (!IsOk(false)) return false;
    for (const auto& piece : mStake->Pieces()) pieces.append(piece.id);
    return true;
}

CString CVemkStake::GetRoadName() { return GetRoadName(mCentreLine); }

// An invalid id gives an empty string without calling DL.
CString CVemkStake::GetRoadName(AcDbObjectId centreLine) {
    CString name;
    if (centreLine.isValid()) DL::GetRoadName(centreLine, name);
    return name;
}

CString CVemkStake::GetRoadStakeCode() { return GetRoadStakeCode(mCentreLine); }

CString CVemkStake::GetRoadStakeCode(AcDbObjectId centreLine) {
    CString code;
    if (centreLine.isValid()) DL::GetRoadStakeCode(centreLine, code);
    return code;
}

CString CVemkStake::StakeToDimStr(double zh, const double* precision, const wchar_t* prefix, const wchar_t* suffix) {
    return DL::StakeToDimStr(zh, precision, prefix, suffix);
}

bool CVemkStakeDim::GetDimPrec(int& decimals) { return DL::GetDimPrec(decimals); }
bool CVemkStakeDim::SetDimPrec(int decimals) { return DL::SetDimPrec(decimals); }
