#pragma once
// The profile's static calculations: unit conversions by the scales of the
// public parameters, chainage and elevation ranges of a profile (or a
// sheet) over its ground lines and duct-bank pipes, the ruler's range and
// step, the placement of a drawn profile, and point queries at a chainage.
// A range is four values, each possibly no value: smallest and largest
// chainage, lowest and highest elevation. Functions that need the drawing
// direction read it from the profile context; the point queries ask its
// registered calculator and data context (DmDrawCalc.h).
//
//   double step, stepDrawn, base, top;
//   if (CDmCalc::CalcRulerRange(data, pub, step, stepDrawn, base, top)) ...

#include "AcGePoint3d.h"
#include "DmData.h"
#include "DmParams.h"
#include "DmTableHead.h"

#include <utility>
#include <vector>

class CDmCalc {
public:
    virtual ~CDmCalc() = default;

    // Horizontal lengths stay as they are in section types 3 and 5.
    static double HorzToDrawing(double length, const stuDmPubParam& pub);
    static double DrawingToHorz(double length, const stuDmPubParam& pub);
    static double VertToDrawing(double length, const stuDmPubParam& pub);
    static double DrawingToVert(double length, const stuDmPubParam& pub);
    static double DrawingToPaperMm(double length, const stuDmPubParam& pub);
    static double PaperMmToDrawing(double mm, const stuDmPubParam& pub);

    // b when b is a value and a is none or b is smaller (larger); else a.
    static double MinValid(double a, double b);
    static double MaxValid(double a, double b);
    // The smallest (largest) of the three that is not exactly no value; no
    // value when all are.
    static void MinValid3(double a, double b, double c, double& out);
    static void MaxValid3(double a, double b, double c, double& out);

    // A line's chainages from its first and last point, its elevations over
    // every point that has one; false without points.
    static bool GetNatureLineRange(const std::vector<stuDmNeBgPt>& line, double& minZh, double& maxZh,
                                   double& minElev, double& maxElev);
    static bool GetDesignLineRange(const std::vector<stuDmDeBgPt>& line, double& minZh, double& maxZh,
                                   double& minElev, double& maxElev);
    // Over every line; false without lines.
    static bool GetNatureSetRange(const CNatureElevSet& set, double& minZh, double& maxZh, double& minElev,
                                  double& maxElev);
    static bool GetDesignSetRange(const CDesignElevSet& set, double& minZh, double& maxZh, double& minElev,
                                  double& maxElev);

    // The segment's chainages (clip chainages where set) and, for a duct
    // bank whose start well's down and end well's up elevation are values,
    // its pipe elevations there; true only then.
    static bool GetGdZhElevs(const CDmGd& gd, double& startZh, double& endZh, double& startElev, double& endElev);
    static bool GetGdRange(const CDmGd& gd, double& minZh, double& maxZh, double& minElev, double& maxElev);
    // Over the duct banks with elevations; true when an elevation range results.
    static bool GetGxRange(const CDmGx& gx, double& minZh, double& maxZh, double& minElev, double& maxElev);
    static bool GetGxsRange(const stuDmData& data, double& minZh, double& maxZh, double& minElev, double& maxElev);
    // Ground lines and pipes together; always true.
    static bool GetDmRange(const stuDmData& data, double& minZh, double& maxZh, double& minElev, double& maxElev);
    // 0 without a chainage range.
    static double GetDmZhLength(const stuDmData& data);
    // By the drawing direction; no value without a chainage range.
    static double GetDmStartZh(const stuDmData& data);
    static double GetDmEndZh(const stuDmData& data);

    // The sum of the row heights, paper mm (a row without height makes it
    // negative).
    static double GetTableHeadHeight(const stuDmTableHead& head);

    // The ruler's elevation step by the vertical scale, its step in drawing
    // units and its range, grown downwards to the control height when that
    // is larger (else a note is printed). False when the profile has no
    // elevation range (step written all the same).
    static bool CalcRulerRange(const stuDmData& data, const stuDmPubParam& pub, double& step, double& stepDrawn,
                               double& baseElev, double& topElev);

    // The placement of a drawn profile without its insertion point: table
    // head height, ruler, drawn chainages (clip chainages of the first and
    // last segment where they lie further in), length and colour. 0 when the
    // head has no height, the profile no elevation range or an end no value.
    static int CalcDrawExtent(const stuDmData& data, const stuDmPubParam& pub, const stuDmCtParam& ct,
                              const stuDmTableHead& head, stuDmDrawData& out);
    // The whole placement with the table's lower left corner at insert.
    static int CalcDrawData(const stuDmData& data, const stuDmPubParam& pub, const stuDmCtParam& ct,
                            const AcGePoint3d& insert, const stuDmTableHead& head, stuDmDrawData& out);

    // The middle of a table row at the chainage.
    static AcGePoint3d GetRowTextPoint(double rowBaseY, double zh, double rowHeightMm);
    // Where wells and labels stand: the drawn design ground line, the
    // natural one, the natural ground, else the ruler's top.
    static double GetGroundElevAtZh(double zh);
    // The pipe bottom a well shows, "(管底: …)", under the well and in the
    // invert row alike: the lower of the pipes' elevations at its chainage
    // (ICalculate::GetGdElevAtZh), the one there is, else no value.
    static double GetJdPipeElevAtZh(double zh);
    // Pipe elevation of gd and of next (either may be null) at the chainage,
    // less their pipe offset; true when gd's is a value.
    static bool GetGdElevAtZh(const CDmGd* gd, const CDmGd* next, double zh, double& elev, double& elevNext);
    // The profile chainage of a road chainage, by the stake list of the
    // segment whose wells hold it, else by its wells; unchanged in section
    // types 0, 1 and 4; no value when no segment holds it.
    static double RoadZhToDmZh(double roadZh);
    // The same over one pipeline, whatever the section type: the elevation
    // sources place their samples at the stakes by it, where the rows will
    // look for them.
    static double PipeZhAtRoadZh(const CDmGx& gx, double roadZh);

    // Runs of consecutive segments with the same specification text, as
    // (first index, last index); nonzero when any.
    static int GroupGdByGg(const CDmGx& gx, std::vector<std::pair<int, int>>& runs);
};
