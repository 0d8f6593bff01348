#pragma once
// Chainage along a road centre line (stand-in for the road design library).
//
// A centre line is one or more lines, arcs and polylines on layer "AXIS",
// each carrying the xdata application "DLZH_" + the road name in upper case:
//   (1001 "DLZH_<NAME>") (1000 road name) (1040 start chainage) [(1070 1)]
// The piece with (1070 1) begins the road; without one, the road begins at
// the free end on the start-point side of the piece it was built from. The
// pieces are followed by their end points; chainage = start chainage + plan
// length along the chained pieces.

#include <memory>
#include <vector>

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"

class AcDbCurve;

class CRoadStake {
public:
    // One piece of the centre line in chainage order.
    struct Piece {
        AcDbObjectId id;
        bool reversed = false;  // drawn against the chainage direction
        double startZh = 0.0;   // chainage at the piece's chainage-wise start
        double length = 0.0;    // plan length
    };

    CRoadStake(AcDbObjectId pieceId, bool interactive);
    CRoadStake(const CRoadStake& other);
    CRoadStake& operator=(const CRoadStake&) = delete;
    ~CRoadStake();

    bool InitStatus() const { return mOk; }
    // The chainage of the point's foot on the centre line (and the piece it
    // lies on); false for a point past either end of the road, whose nearest
    // centre-line point is that end.
    bool Pt_GetZh(AcGePoint3d point, double& zh) const;
    bool Pt_GetZh(const AcGePoint3d& point, double& zh, AcDbObjectId& pieceId) const;
    // Chainages within the road's range only.
    bool Zh_GetPt(double zh, AcGePoint3d& point, AcDbObjectId& pieceId) const;
    bool GetStakeRange(double& start, double& end) const;
    // Angle of the forward direction in plan, counter-clockwise from the X
    // axis, 0 to 2π.
    bool GetRoadAng(double zh, double& angle) const;

    const std::vector<Piece>& Pieces() const { return mPieces; }
    const CString& RoadName() const { return mName; }

private:
    struct Geometry;  // the pieces projected on the XY plane
    int pieceAt(double zh) const;
    // Whether the point lies past the road's start (or end) on piece i,
    // the first (or last) piece.
    bool beyondEnd(const AcGePoint3d& point, size_t i, bool start) const;

    bool mOk = false;
    CString mName;
    std::vector<Piece> mPieces;
    std::shared_ptr<const Geometry> mGeometry;
};

namespace DL {

// The road name stored on a centre-line piece; false when it carries none.
bool GetRoadName(AcDbObjectId pieceId, CString& name);
// A road's stake code is its road name.
bool GetRoadStakeCode(AcDbObjectId pieceId, CString& code);
// "K1+234.560": null arguments select the library's settings (its precision,
// prefix "K", no suffix).
CString StakeToDimStr(double zh, const double* precision, const wchar_t* prefix, const wchar_t* suffix);
bool GetDimPrec(int& decimals);
// 0 to 8 decimals; false otherwise.
bool SetDimPrec(int decimals);

}  // namespace DL
