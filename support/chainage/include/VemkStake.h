#pragma once
// Road chainage: the one way the package reads chainage along road centre
// lines (lines, arcs and polylines marked "DLZH_" + the road name).

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "CString.h"

class CRoadStake;

class CVemkStake {
public:
    // Filled by the record form of GetZhAtPoint; callers initialise it.
    struct tdfClosestPoint {
        AcDbObjectId curveId;
        AcGePoint3d closestPoint;  // the piece's point nearest in plan, with its height
        double distance;  // in plan
        double zh;
        AcGeVector3d direction;  // toward increasing chainage
        bool reversed;
    };

    CVemkStake();
    explicit CVemkStake(const AcDbObjectId& centreLine);
    CVemkStake(const CVemkStake& other);
    CVemkStake& operator=(const CVemkStake& other);
    virtual ~CVemkStake();

    void initStake(const AcDbObjectId& centreLine);
    // Finds the centre line by road name (or stake code), in any case.
    void initStake(const CString& roadName);
    void clear();
    bool IsOk(bool report) const;

    bool GetZhAtPoint(const AcGePoint3d& point, double& zh) const;
    bool GetZhAtPoint(const AcGePoint3d& point, tdfClosestPoint& closest) const;
    bool GetPointAtZh(double zh, AcGePoint3d& point) const;
    bool GetStakeRange(double& start, double& end) const;
    bool GetRoadAng(double zh, double& angle) const;
    bool GetDirectionForwardZh(const AcGePoint3d& point, AcGeVector3d& direction, bool& reversed, double& zh,
                               AcGePoint3d& closestPoint);
    bool PointIsOnLeft(const AcGePoint3d& point, bool& left);
    // Appends the centre line's pieces in chainage order.
    bool GetSortAxisArr(AcDbObjectIdArray& pieces);

    CString GetRoadName();
    static CString GetRoadName(AcDbObjectId centreLine);
    CString GetRoadStakeCode();
    static CString GetRoadStakeCode(AcDbObjectId centreLine);
    static CString StakeToDimStr(double zh, const double* precision, const wchar_t* prefix, const wchar_t* suffix);

private:
    bool closestOnPiece(const AcGePoint3d& point, tdfClosestPoint& closest) const;

    CRoadStake* mStake = nullptr;
    AcDbObjectId mCentreLine;
};

class CVemkStakeDim {
public:
    CVemkStakeDim() {}
    CVemkStakeDim(const CVemkStakeDim&) {}
    CVemkStakeDim& operator=(const CVemkStakeDim&) { return *this; }
    virtual ~CVemkStakeDim() {}

    static bool GetDimPrec(int& decimals);
    static bool SetDimPrec(int decimals);
};
