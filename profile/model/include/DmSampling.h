#pragma once
// The walk along a pipeline's routes, one sample every drawing unit of plan
// length, the chainage sequences it uses, the thinning of sample lists and
// the conversions between the sample records of the model. Nothing here
// prints.
//
//   std::vector<stuDmCurveSample> walk;
//   SampleRouteFromFirstWell(wells, routes, walk);  // walk[k].dDist: plan distance from the first well

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "DmGx.h"
#include "DmSamples.h"

#include <vector>

class IZhStrategy;

// The longest plan length of a pipeline a profile is made of, in drawing
// units: one sample a unit, and copies of the samples on every sheet, would
// exhaust the memory far beyond it (a vertex at 1e7, an arc of bulge 1e6).
constexpr double kMaxDmPlanLength = 20000;

// from, from ± step, ... up to and including to, which is never repeated;
// false with out empty when from equals to (QV::IsDoubleEQ).
bool MakeZhSequence(double from, double to, std::vector<double>& out, double step);

// Keeps the first and last samples and every sample where the slope
// changes; two samples at one chainage (a step) count as a change. true.
bool RemoveCollinearSamples(const std::vector<stuDmSample>& in, std::vector<stuDmSample>& out);

// Walks the chain of curves from start: each curve's plan projection is
// entered at its end nearer where the walk stands (a tie at its end point),
// sampled every 1.0 and at its far end, and left there; distances from the
// start run on over the chain. 0 when an id is no curve or the chain is
// longer than kMaxDmPlanLength (out keeps the samples made so far), else 1.
int SampleCurvesByUnitStep(AcGePoint3d start, const AcDbObjectIdArray& chain, std::vector<stuDmCurveSample>& out);
// The walk over the pipeline's routes from the insertion point of its first
// well; 0 when that well has none.
int SampleRouteFromFirstWell(const AcDbObjectIdArray& wells, const AcDbObjectIdArray& routes,
                             std::vector<stuDmCurveSample>& out);
// The (pipeline chainage, road chainage) pairs along one route, walked from
// the end where the pipeline enters it (its start when the strategy places
// neither end), where both chainages are values; true when any.
bool GetPipeRoadZhPairs(AcDbObjectId route, IZhStrategy* strategy, std::vector<stuDmZh>& out);

// One record per sample (chainage, value); the design records get no value
// in their two further values.
void CopySamplesToNeBgPts(const std::vector<stuDmSample>& in, std::vector<stuDmNeBgPt>& out);
void CopySamplesToDeBgPts(const std::vector<stuDmSample>& in, std::vector<stuDmDeBgPt>& out);
void CopySamplesToGdLongs(const std::vector<stuDmSample>& in, std::vector<stuDmGdLong>& out);
// Exchanges the two lists; records crossing over keep chainage and
// elevation only.
void SwapNeDeBgPts(std::vector<stuDmNeBgPt>& ne, std::vector<stuDmDeBgPt>& de);

// Sets the segments on the pipeline with the start node of each and the end
// node of the last as its nodes; 0 without segments.
int MakeGxPipeFromGds(const std::vector<CDmGd>& segments, CDmGxPipe<CDmGd, CDmJd>& pipe);
