#pragma once
// Chainages of plan points for one pipeline of a profile: the pipeline
// chainage (plan distance along the pipeline's routes from its first well)
// and the road chainage (on the reference stake line). A point farther than
// 150 drawing units from the pipeline in plan, or beyond either end of it
// rather than beside it, has no pipeline chainage.
//
//   std::unique_ptr<IZhStrategy> zh(CreateSelectZh(gx));  // null outside section type 2
//   double d = kDmNoValue;
//   if (zh && zh->IsOk() && zh->GetWellZh(wellId, d, 1)) ...

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "DmSamples.h"

#include <memory>
#include <vector>

// Drawing units in plan beyond which a point has no pipeline chainage.
inline constexpr double kDmZhReach = 150.0;

class AcDbCurve;
class CDmGx;
class CVemkStake;
struct stuDmData;

// One curve of a chain, with the running chainage at its two ends.
struct stuDmChainCurve {
    AcDbObjectId id;
    AcGePoint3d ptStart;            // the end that comes first along the chain
    AcGePoint3d ptEnd;
    double dStartZh = kDmNoValue;
    double dEndZh = kDmNoValue;     // dStartZh + the curve's plan length
    bool bForward = true;           // the curve is drawn along the chain
};

// The answer of a chain look-up.
struct stuDmClosestPt {
    AcDbObjectId id;                // the curve
    AcGePoint3d pt;                 // nearest point on it
    double dDist = kDmNoValue;      // plan distance from the asked point
    double dZh = kDmNoValue;
    AcGeVector3d vDir;              // of growing chainage at pt
};

// A chain of curves with a running chainage; gaps between curves add
// nothing. Look-ups answer through their result and leave zh alone when
// they fail.
class CSpecialStake {
public:
    CSpecialStake();
    virtual ~CSpecialStake();

    // Builds the chain from the curves in order, starting from the end of
    // the first curve nearer start. 0 when a curve does not open or cannot
    // be measured: the curves before it stay in the chain.
    int Init(const AcDbObjectIdArray& curves, AcGePoint3d start);
    int IsOk() const { return m_vecChain.empty() ? 0 : 1; }

    // The nearest chain point (within 0.01 the first curve in chain order
    // wins). Past the reach out is filled all the same.
    int GetClosestPt(const AcGePoint3d& point, stuDmClosestPt& out) const;
    int GetZhAtPoint(const AcGePoint3d& point, double& zh) const;
    // Where the line through point square to the direction angle (radians,
    // from X about Z), 150 each way, first meets the chain; at a chain end
    // too, however the chain runs there.
    int GetZhOnCrossLine(const AcGePoint3d& point, double angle, double& zh) const;

    // The way back from a chainage to the plan: the point of the chain that
    // GetZhAtPoint gives zh, on the first curve that holds it. Each curve is
    // measured from the end where the chain enters it, however it was
    // drawn. 0 beyond the chain (1e-9 either way is its end).
    int GetPointAtZh(double zh, AcGePoint3d& point) const;
    // The chain's curves in chain order, and the plan point `along` curve
    // index from its chain start point (clamped to the curve), which is
    // where the chainage dStartZh + along lies; the walk along the chain
    // and GetPointAtZh both take their points here.
    const std::vector<stuDmChainCurve>& GetChain() const { return m_vecChain; }
    double GetPlanLength(std::size_t index) const { return m_plans[index].length; }
    int GetPointAlong(std::size_t index, double along, AcGePoint3d& point) const;

private:
    const stuDmChainCurve* Find(const AcDbObjectId& id) const;
    // The chainage of a point of a chain curve; no value when the curve is
    // not in the chain or cannot be measured.
    double ZhOnCurve(const AcDbObjectId& id, const AcGePoint3d& onCurve) const;
    // The candidate of one curve for the point nearest onCurve; false when
    // its chainage cannot be had (the look-up fails).
    bool MakeCandidate(const stuDmChainCurve& entry, const AcDbCurve& curve, const AcGePoint3d& asked,
                       const AcGePoint3d& onCurve, stuDmClosestPt& candidate) const;
    // A point at a chain end must lie square to the chain there.
    bool PassesEndCheck(const AcGePoint3d& asked, const stuDmClosestPt& candidate) const;

    std::vector<stuDmChainCurve> m_vecChain;
    // Each chain curve's plan projection and its length, made once: every
    // look-up measures every curve of the chain.
    struct PlanCurve {
        std::unique_ptr<AcDbCurve> curve;
        double length = 0;
    };
    std::vector<PlanCurve> m_plans;
};

// Pipeline and road chainages for one pipeline; results are non-zero on
// success. The int arguments are not used.
class IZhStrategy {
public:
    virtual ~IZhStrategy() = default;

    virtual int IsOk() = 0;
    // The road look-ups set zh to no value first.
    virtual int GetWellRoadZh(const AcDbObjectId& well, double& zh) = 0;
    virtual int GetWellZh(const AcDbObjectId& well, double& zh, int) = 0;
    virtual int GetZhAtPoint(const AcGePoint3d& point, double& zh, int) = 0;
    virtual int GetRoadZhAtPoint(const AcGePoint3d& point, double& zh) = 0;
    virtual int ReservedQuery1(AcGePoint3d, AcGePoint3d, std::vector<stuDmCurveSample>&) { return 0; }
    virtual int ReservedQuery2(const AcDbObjectId&, double&) { return 0; }
    virtual int GetZhOnCrossLine(AcGePoint3d, double, double&) { return 0; }
    // The plan point of a pipeline chainage: every place the profile finds
    // by chainage is found here, so that a value read there belongs to the
    // chainage GetZhAtPoint gives the point, whichever way each route runs.
    virtual int GetPointAtZh(double, AcGePoint3d&) { return 0; }
};

// The strategy over a pipeline's wells and routes (route i joins wells i
// and i + 1) and a road stake line, which may be null: then the road
// look-ups fail without a word.
class CSelectZh : public IZhStrategy {
public:
    CSelectZh(const AcDbObjectIdArray& wells, const AcDbObjectIdArray& routes, AcDbObjectId stakeLine);
    ~CSelectZh() override;
    CSelectZh(const CSelectZh&) = delete;
    CSelectZh& operator=(const CSelectZh&) = delete;

    // 0 unless the chain was built over every route: a chain cut short would
    // give wrong chainages to everything after the cut.
    int IsOk() override;
    int GetWellRoadZh(const AcDbObjectId& well, double& zh) override;
    int GetWellZh(const AcDbObjectId& well, double& zh, int) override;
    int GetZhAtPoint(const AcGePoint3d& point, double& zh, int) override;
    int GetRoadZhAtPoint(const AcGePoint3d& point, double& zh) override;
    int GetZhOnCrossLine(AcGePoint3d point, double angle, double& zh) override;
    int GetPointAtZh(double zh, AcGePoint3d& point) override;

private:
    AcDbObjectIdArray m_arrWellIds;
    AcDbObjectIdArray m_arrRouteIds;
    std::unique_ptr<CVemkStake> m_pStake;
    CSpecialStake m_stake;
    bool m_bChainWhole = false;
};

// A new strategy over the pipeline and the profile context's stake line,
// owned by the caller; only in section type 2, else null.
IZhStrategy* CreateSelectZh(const CDmGx& pipeline);

// With road chainage (bNoStakeLine 0) sets the profile context's chainage
// direction: 1 when chainage grows from the first well of the first
// pipeline to the last well of the last one, by the stake line when it
// gives both chainages, else by which of the two lies nearer the stake
// range's start point. 0 without a pipeline, else 1.
int ComputeZhDirection(const stuDmData& data);
