/*
 * Turns a chain of plan curves into samples one step apart, and reshapes sampled profile lists
 * between the structs that hold them. SampleCurvesByUnitStep builds a CSpecialStake over the chain
 * and asks it for a point at each distance MakeZhSequence yields along every curve, stamping each
 * sample with its curve index and chain chainage. SampleRouteFromFirstWell starts that walk at the
 * first well's insertion point. GetPipeRoadZhPairs walks a single route and asks an IZhStrategy
 * for both the pipeline and the road chainage of each sample. RemoveCollinearSamples thins a
 * profile, and the Copy and Swap helpers move values between sample types.
 */
#include "DmSampling.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "DmPlanGeometry.h"
#include "DmZhStrategy.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkBounds.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

// Spacing of the walk in plan units along each curve; the curve's own end is appended after the
// last whole step, so the final gap may be shorter.
constexpr double kWalkStep = 1.0;

// The slope from a to b; none at a step (one chainage, two values).
std::optional<double> slope(const stuDmSample& a, const stuDmSample& b) {
    const double run = b.dZh - a.dZh;
    if (run == 0) return std::nullopt;
    return (b.dValue - a.dValue) / run;
}

// Two missing slopes never count as equal, so a step (two values at one chainage) always keeps the
// samples on both sides of it.
bool sameSlope(const std::optional<double>& s, const std::optional<double>& t) {
    return s && t && QV::IsDoubleEQ(*s, *t);
}

}  // namespace

// Builds each point as from plus a whole number of steps, taking the number of steps from
// vemk::WalkCount, then appends to itself so the list always ends exactly on it. The list is empty
// and the result false when the ends coincide or step is not positive; a NaN step also fails the
// !(step > 0) test.
bool MakeZhSequence(double from, double to, std::vector<double>& out, double step) {
    out.clear();
    if (QV::IsDoubleEQ(from, to) || !(step > 0)) return false;
    // The step takes the walk's sign, so a descending walk (from > to) counts down.
    const double along = from < to ? step : -step;
    // from + k·step rather than a running sum, so long walks gather no drift.
    for (long k = 0, n = vemk::WalkCount(from, to, along); k < n; ++k) out.push_back(from + k * along);
    out.push_back(to);
    return true;
}

// Keeps the first and last samples and each inner sample where the slope changes. For example,
// (0,0) (1,1) (2,2) (3,2) gives slopes 1, 1, 0: in[1] lies on the first line and is dropped, and
// in[2] is kept. The result is (0,0) (2,2) (3,2). With fewer than three samples, in is copied
// unchanged.
bool RemoveCollinearSamples(const std::vector<stuDmSample>& in, std::vector<stuDmSample>& out) {
    out.clear();
    if (in.size() < 3) {
        out = in;
        return true;
    }
    out.push_back(in.front());
    // Seeded with the slope of the first segment; s then always holds the slope of the last run
    // that was kept.
    std::optional<double> s = slope(in[0], in[1]);
    for (std::size_t i = 1; i + 1 < in.size(); ++i) {
        const std::optional<double> t = slope(in[i], in[i + 1]);
        if (!sameSlope(s, t)) {
            out.push_back(in[i]);
            s = t;
        }
    }
    out.push_back(in.back());
    return true;
}

int SampleCurvesByUnitStep(AcGePoint3d start, const AcDbObjectIdArray& chain, std::vector<stuDmCurveSample>& out) {
    out.clear();
    // The walk's distances are the chain's chainages, and its points those
    // the chain gives them: a place found later by its chainage is the very
    // place a sample stood.
    CSpecialStake walked;
    // Init's result (1 for a whole chain, 0 when a curve could not be opened or measured) becomes
    // the return value. The curves Init did read are still walked.
    const int whole = walked.Init(chain, start);
    const std::vector<stuDmChainCurve>& curves = walked.GetChain();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const double length = walked.GetPlanLength(i);
        // Written with ! so that a NaN length also ends the walk. Samples gathered up to that
        // point stay in out, and the result is 0.
        if (!(curves[i].dStartZh + length <= kMaxDmPlanLength)) return 0;
        std::vector<double> distances;
        MakeZhSequence(0, length, distances, kWalkStep);
        for (const double d : distances) {
            stuDmCurveSample sample;
            // A distance the stake cannot place is skipped, so a curve's samples may have gaps.
            if (!walked.GetPointAlong(i, d, sample.pt)) continue;
            sample.nIndex = static_cast<int>(i);
            sample.dDistOnCurve = d;
            // Chain chainage is the curve's start chainage plus the distance along it;
            // dDistOnCurve keeps the local distance.
            sample.dDist = curves[i].dStartZh + d;
            out.push_back(sample);
        }
    }
    return whole;
}

int SampleRouteFromFirstWell(const AcDbObjectIdArray& wells, const AcDbObjectIdArray& routes,
                             std::vector<stuDmCurveSample>& out) {
    out.clear();
    AcGePoint3d start;
    // 0 with out empty when there is no well or the first well gives no insertion point.
    if (wells.isEmpty() || !Vemk::GetBlkInsertPoint(wells.first(), start)) return 0;
    return SampleCurvesByUnitStep(start, routes, out);
}

bool GetPipeRoadZhPairs(AcDbObjectId route, IZhStrategy* strategy, std::vector<stuDmZh>& out) {
    out.clear();
    // Returns false and leaves out empty on a null strategy, an unopenable route, a failed walk,
    // or when no sample gets both chainages.
    if (!strategy) return false;
    AcGePoint3d start;
    AcGePoint3d end;
    {
        // The route is closed at the end of this scope, before the walk opens it again.
        AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk || curve->getStartPoint(start) != Acad::eOk ||
            curve->getEndPoint(end) != Acad::eOk)
            return false;
    }
    // From the end where the pipeline enters the route, as the pipeline's
    // own walk samples it: walked from its drawn start, a route drawn the
    // other way would put its samples, and so the stakes found between
    // them on a bend, elsewhere.
    double zhStart = kDmNoValue;
    double zhEnd = kDmNoValue;
    // Swaps only when both ends get a chainage and the end's is the smaller. For example, start at
    // 30 and end at 10 makes the walk begin at the end.
    if (strategy->GetZhAtPoint(start, zhStart, 1) && strategy->GetZhAtPoint(end, zhEnd, 1) && zhEnd < zhStart)
        std::swap(start, end);
    AcDbObjectIdArray chain;
    chain.append(route);
    std::vector<stuDmCurveSample> samples;
    if (!SampleCurvesByUnitStep(start, chain, samples)) return false;
    for (const stuDmCurveSample& sample : samples) {
        stuDmZh pair;
        // The two calls' return values are not checked. Only pairs whose two values both pass
        // Vemk::IsInValidData are kept.
        strategy->GetZhAtPoint(sample.pt, pair.dZh, 1);
        strategy->GetRoadZhAtPoint(sample.pt, pair.dRoadZh);
        if (!Vemk::IsInValidData(pair.dZh) && !Vemk::IsInValidData(pair.dRoadZh)) out.push_back(pair);
    }
    return !out.empty();
}

void CopySamplesToNeBgPts(const std::vector<stuDmSample>& in, std::vector<stuDmNeBgPt>& out) {
    out.clear();
    for (const stuDmSample& sample : in) out.push_back({sample.dZh, sample.dValue});
}

void CopySamplesToDeBgPts(const std::vector<stuDmSample>& in, std::vector<stuDmDeBgPt>& out) {
    out.clear();
    // A sample at a jump is marked by kDmJumpSide in the third field; the fourth field is always
    // kDmNoValue.
    for (const stuDmSample& sample : in)
        out.push_back({sample.dZh, sample.dValue, sample.bJumpSide ? kDmJumpSide : kDmNoValue, kDmNoValue});
}

void CopySamplesToGdLongs(const std::vector<stuDmSample>& in, std::vector<stuDmGdLong>& out) {
    out.clear();
    for (const stuDmSample& sample : in) out.push_back({sample.dZh, sample.dValue});
}

// Exchanges the two lists by value. The design points' third and fourth fields are lost, and
// points moving into the design list get kDmNoValue in both.
void SwapNeDeBgPts(std::vector<stuDmNeBgPt>& ne, std::vector<stuDmDeBgPt>& de) {
    std::vector<stuDmNeBgPt> newNe;
    for (const stuDmDeBgPt& point : de) newNe.push_back({point.dZh, point.dElev});
    std::vector<stuDmDeBgPt> newDe;
    for (const stuDmNeBgPt& point : ne) newDe.push_back({point.dZh, point.dElev, kDmNoValue, kDmNoValue});
    ne = std::move(newNe);
    de = std::move(newDe);
}

// The node list is each segment's start node followed by the last segment's end node, so n
// segments give n+1 nodes. Each segment must have its nodes set. Returns 0 for no segments,
// otherwise SetGdJd's result.
int MakeGxPipeFromGds(const std::vector<CDmGd>& segments, CDmGxPipe<CDmGd, CDmJd>& pipe) {
    if (segments.empty()) return 0;
    std::vector<CDmJd> nodes;
    for (const CDmGd& segment : segments) nodes.push_back(*segment.GetStartJd());
    nodes.push_back(*segments.back().GetEndJd());
    return pipe.SetGdJd(segments, nodes);
}
