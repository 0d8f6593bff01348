// Curve operations on 10,000 random polylines of 50 bulged segments, at
// survey-sized coordinates. The "per_segment" counters give the time of one
// query divided by the 50 segments it looks at.
#include "AcDbPolyline.h"
#include "CurveIntersect.h"
#include "CurvePath.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

using cadhost::curves::Path;

namespace {

// Each benchmark steps through the polylines with k % size, so consecutive iterations query
// different paths and wrap after 10,000.
constexpr int kPolylines = 10000;
// The vertex loop runs to i <= kSegments, giving 51 points and so 50 segments; perSegment divides
// by this same count.
constexpr int kSegments = 50;

const std::vector<Path>& polylines() {
    // The static lambda builds the set once, on the first call; the fixed seed 42 gives every run
    // the same geometry.
    static const std::vector<Path> paths = [] {
        std::mt19937 random(42);
        std::uniform_real_distribution<double> step(1.0, 10.0);
        std::uniform_real_distribution<double> turn(-1.5, 1.5);
        std::uniform_real_distribution<double> bulge(-1.0, 1.0);
        std::vector<Path> made;
        made.reserve(kPolylines);
        for (int k = 0; k < kPolylines; ++k) {
            std::vector<AcGePoint3d> points;
            std::vector<double> bulges;
            // Start points lie on a 100 by 100 grid, 50 units apart; for example, k = 250 gives x
            // = 500000 + 50 × 50 = 502500 and y = 3500000 + 2 × 50 = 3500100.
            AcGePoint3d p(500000.0 + (k % 100) * 50.0, 3500000.0 + (k / 100) * 50.0, 0.0);
            double heading = 0.0;
            for (int i = 0; i <= kSegments; ++i) {
                points.push_back(p);
                // Every third vertex (i = 0, 3, 6, …) gets bulge zero, so straight segments are
                // mixed in among the arcs.
                bulges.push_back(i % 3 == 0 ? 0.0 : bulge(random));
                // The heading is a random walk of up to ±1.5 radians per vertex, with steps of 1
                // to 10 units.
                heading += turn(random);
                const double d = step(random);
                p = p + AcGeVector3d(d * std::cos(heading), d * std::sin(heading), 0.0);
            }
            made.push_back(Path::polyline(points.data(), bulges.data(), points.size(), false, AcGeVector3d(0, 0, 1)));
        }
        return made;
    }();
    return paths;
}

// The same polylines as entities. An entity builds its path on the first
// query and keeps it; that first build is made here, outside the timing.
const std::vector<std::unique_ptr<AcDbPolyline>>& entities() {
    static const std::vector<std::unique_ptr<AcDbPolyline>> made = [] {
        std::vector<std::unique_ptr<AcDbPolyline>> plines;
        for (const Path& path : polylines()) {
            auto pline = std::make_unique<AcDbPolyline>();
            unsigned int i = 0;
            for (const auto& seg : path.segments())
                pline->addVertexAt(i++, AcGePoint2d(seg.start.x, seg.start.y), seg.bulge(path.normal()));
            pline->addVertexAt(i, AcGePoint2d(path.endPoint().x, path.endPoint().y));
            pline->curvePath();
            plines.push_back(std::move(pline));
        }
        return plines;
    }();
    return made;
}

void perSegment(benchmark::State& state) {
    // kIsIterationInvariantRate turns 50 per iteration into segments per second, and kInvert flips
    // that into seconds per segment, which is the iteration time divided by 50.
    state.counters["per_segment"] =
        benchmark::Counter(kSegments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ClosestPoint(benchmark::State& state) {
    const std::vector<Path>& paths = polylines();
    // The fixed seed 7 repeats the same query offsets between runs; each query lands within ±20
    // units of the path's start point on both axes.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> offset(-20.0, 20.0);
    std::size_t k = 0;
    for (auto _ : state) {
        const Path& path = paths[k++ % paths.size()];
        const AcGePoint3d query = path.startPoint() + AcGeVector3d(offset(random), offset(random), 0.0);
        benchmark::DoNotOptimize(path.closestPoint(query, false));
    }
    perSegment(state);
}
BENCHMARK(BM_ClosestPoint);

void BM_PointAtDist(benchmark::State& state) {
    const std::vector<Path>& paths = polylines();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    std::size_t k = 0;
    AcGePoint3d point;
    for (auto _ : state) {
        const Path& path = paths[k++ % paths.size()];
        // The distance is drawn uniformly between zero and the path's length, so each query lands
        // on a random segment.
        benchmark::DoNotOptimize(path.pointAtDist(path.length() * fraction(random), point));
    }
    perSegment(state);
}
BENCHMARK(BM_PointAtDist);

void BM_DistAtPoint(benchmark::State& state) {
    const std::vector<Path>& paths = polylines();
    std::size_t k = 0;
    double dist;
    for (auto _ : state) {
        const Path& path = paths[k++ % paths.size()];
        AcGePoint3d point;
        // The parameter is 50 × 0.37 = 18.5; the pointAtParam call sits inside the timed loop, so
        // its cost is included in each iteration.
        path.pointAtParam(kSegments * 0.37, point);
        benchmark::DoNotOptimize(path.distAtPoint(point, dist));
    }
    perSegment(state);
}
BENCHMARK(BM_DistAtPoint);

// Each polyline against its neighbour, which lies next to it and crosses it.
void BM_Intersect(benchmark::State& state) {
    const std::vector<Path>& paths = polylines();
    std::size_t k = 0;
    for (auto _ : state) {
        const Path& a = paths[k % paths.size()];
        // The pair (9999, 0) wraps around to the other corner of the grid, so that one pair lies
        // far apart.
        const Path& b = paths[(k + 1) % paths.size()];
        ++k;
        benchmark::DoNotOptimize(cadhost::curves::intersect(a, b, false, false));
    }
    perSegment(state);
}
BENCHMARK(BM_Intersect);

void BM_Split(benchmark::State& state) {
    const std::vector<Path>& paths = polylines();
    std::size_t k = 0;
    for (auto _ : state) {
        const Path& path = paths[k++ % paths.size()];
        // Every range from splitRanges is cut out with subPath, and all of that work counts toward
        // one iteration.
        for (const auto& [from, to] : path.splitRanges({7.5, 20.0, 33.3, 41.9}))
            benchmark::DoNotOptimize(path.subPath(from, to));
    }
    perSegment(state);
}
BENCHMARK(BM_Split);

void BM_EntityClosestPoint(benchmark::State& state) {
    const auto& plines = entities();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> offset(-20.0, 20.0);
    std::size_t k = 0;
    AcGePoint3d start, closest;
    for (auto _ : state) {
        // getStartPoint is timed along with the closest-point query.
        const AcDbPolyline& pline = *plines[k++ % plines.size()];
        pline.getStartPoint(start);
        benchmark::DoNotOptimize(
            pline.getClosestPointTo(start + AcGeVector3d(offset(random), offset(random), 0.0), closest));
    }
    perSegment(state);
}
BENCHMARK(BM_EntityClosestPoint);

void BM_EntityPointAtDist(benchmark::State& state) {
    const auto& plines = entities();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    std::size_t k = 0;
    AcGePoint3d point;
    double end = 0.0, length = 0.0;
    for (auto _ : state) {
        const AcDbPolyline& pline = *plines[k++ % plines.size()];
        // The length is derived each iteration from the end parameter, so getEndParam and
        // getDistAtParam are timed along with getPointAtDist.
        pline.getEndParam(end);
        pline.getDistAtParam(end, length);
        benchmark::DoNotOptimize(pline.getPointAtDist(length * fraction(random), point));
    }
    perSegment(state);
}
BENCHMARK(BM_EntityPointAtDist);

}  // namespace

// BENCHMARK_MAIN supplies main, which parses the benchmark flags and runs every registered
// benchmark.
BENCHMARK_MAIN();
