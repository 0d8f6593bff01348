#pragma once
// The drawing loop of "vemk_veve": the start point of a route, then each
// next point (a pick, or one of the options that compute it), a segment and
// a well for each, until the user ends the route with Enter and starts the
// next, or leaves with Esc. "SNAPANG" and "ORTHOMODE" are saved first and put
// back on every way out and when a route ends with Enter. Every vertex is
// one checked edit of the network (NetworkEdit.h): one the network's rules
// refuse is said and taken back, and the same prompt is asked again.
//
// The prompts and options answer in the prompt classes' code: 0 Esc (or an
// option not completed), 1 Enter (or "ask again" at the start prompt), 2 a
// keyword handled (see undo and again), 3 a point, written in the WCS.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "RouteParams.h"

#include <vector>

// One vertex of the route being drawn. What building it changed is one edit
// of the network (CNetworkEdit), which "回退(U)" takes back through the
// drawing's undo journal, as the host's U would.
struct VertexStep {
    AcGePoint3d vertex;     // WCS; a well's insertion point when the vertex fell on one
    AcDbObjectId madeWell;  // the well the step made there, null when it reused one
};

class CRouteDrawLoop {
public:
    explicit CRouteDrawLoop(const RouteParams& params) : m_params(params) {}

    // Draws routes until the user leaves.
    void Run();

    // The prompts of one vertex, the start then the next.
    int AskStartPoint(AcGePoint3d& point);
    int AskNextPoint(const AcGePoint3d& base, AcGePoint3d& point, bool& undo, bool& again);

    // "S": a snap angle along a picked line, typed, or horizontal again, with
    // orthogonal drawing on; 1 when set.
    int SnapAngleOption();
    // "F": a direction (from the second vertex on, also a turn from the last
    // segment) and a distance from base.
    int DirectionOption(const AcGePoint3d& base, AcGePoint3d& point);
    // "X": a direction along a picked line and a distance from base.
    int ParallelLineOption(const AcGePoint3d& base, AcGePoint3d& point);

    const std::vector<VertexStep>& Steps() const { return m_steps; }

private:
    // Turns the last segment's direction by turn, to the side of a picked
    // point (right: clockwise), and goes the distance asked from base.
    int Turn(AcGeVector3d direction, const AcGePoint3d& base, double turn, AcGePoint3d& point);
    void SaveSystemVariables();
    void RestoreSystemVariables();
    // What a vertex's edit came to: done, refused by the network's rules (said,
    // and taken back), or failed (said; the command ends).
    enum class Edit { kDone, kRefused, kFailed };
    // The start well, the route it falls on cut there.
    Edit StartRoute(const AcGePoint3d& start);
    // The segment to point and the wells at both its ends.
    Edit AddVertex(const AcGePoint3d& base, AcGePoint3d point);
    // The route ends at base: a lone start well goes again.
    void EndRoute();

    RouteParams m_params;
    std::vector<VertexStep> m_steps;
    double m_snapAngle = 0.0;
    int m_orthoMode = 0;
};
