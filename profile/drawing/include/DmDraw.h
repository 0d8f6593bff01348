#pragma once
// The drawing engine of one profile (or one sheet of it): where everything
// goes, the registrations in the profile context that every element reads,
// the duct-bank elevations still missing, the element builders in their
// fixed order and, at the end, the whole model stored on the ruler outline.
//
//   CDmDraw engine(&sheet, &pub, &ct);
//   double w, h, po, hw, rg;
//   if (engine.GetDrawExtent(w, h, po, hw, rg)) engine.Draw(insertPoint);
//
// Draw and Redraw register their own data context, calculator and drawn-
// entity list for the call only: on every way out the context gets back the
// data context and calculator registered before (an edit's own, or none),
// and no entity list. The ruler id stays set after the call.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "DmData.h"
#include "DmParams.h"
#include "DmTableHead.h"

#include <cstddef>
#include <utility>
#include <vector>

struct stuDmCellPos;

class CDmDraw {
public:
    // The records are borrowed for the engine's life.
    CDmDraw(stuDmData* data, stuDmPubParam* pub, stuDmCtParam* ct) : m_pData(data), m_pPub(pub), m_pCt(ct) {}
    virtual ~CDmDraw() = default;

    // Draws and stores the profile with the table's lower left corner 25.2
    // paper mm above insert (the band below takes the captions). Nothing is
    // drawn when the placement cannot be computed (silently), when duct
    // banks get no elevations or when the ruler gets no outline (both with a
    // message); nothing is stored then either. Always 0.
    int Draw(AcGePoint3d insert);
    // Draws again what depends on the pipeline (ground lines, pipes, wells,
    // row texts, node labels) under the outline of a drawn profile and
    // stores the records again; the caller erased the old ones. 0 when the
    // data context or calculator is unusable, else 1.
    int Redraw(stuDmTableHead head, stuDmDrawData drawData, AcDbObjectId outline);

    // The space the profile needs, in drawing units: width and height with
    // table head, ruler gap and caption band, the plan strip's offset (plan-
    // and-profile sheets only), head width and ruler gap. 0, all outputs 0,
    // without pipelines and ground lines or when no placement results.
    int GetDrawExtent(double& width, double& height, double& planOffset, double& headWidth, double& rulerGap);

    // The row texts, bottom row first; in a redraw only rows that record
    // what they draw.
    int DrawTableCells();
    // Where a row at rowBase writes: the drawn nodes (start node of every
    // segment, end node of a pipeline's last), then, with stakes, every
    // stake step of road chainage over the first pipeline's wells that lies
    // in the drawn range and 2.0 or more from every node. 1.
    int CollectCellPositions(std::vector<stuDmCellPos>& out, AcGePoint3d rowBase, double rowHeightMm,
                             int withStakes, int withNodes);

    int redrawMode = 0;  // 1 only inside Redraw

private:
    // What depends on the pipeline and is recorded in the drawn-entity list,
    // so that a redraw after an edit replaces it: ground lines, pipes,
    // wells, row texts and node labels.
    void DrawRecordedParts();

    stuDmData* m_pData;
    stuDmPubParam* m_pPub;
    stuDmCtParam* m_pCt;
};

// Duct banks with both end elevations are raised by their section height;
// each run of duct banks without them gets a straight line from ground less
// curb height less 0.5 m at the run's two ends. False when the ground is
// missing at an end of a run. Works on the model's well copies, through the
// registered calculator.
bool CompletePgElevs(stuDmData* data);

// The element builders, in the engine's order; each reads the profile
// context and returns what its element answered.
int DrawRuler(AcDbObjectId& outline);
int DrawGrid();
int DrawTableHead();
int DrawTableLines();
int DrawNatureGround();
int DrawDesignGround();
int DrawGds();
int DrawWells();
int DrawJdLabels();

// Which boundaries of the table get a line: boundary b lies under row b,
// boundary n (the row count) is the top edge.
std::vector<bool> GetTableLineBoundaries(const stuDmTableHead& head);
// The chainage ranges the table lines span: one per pipeline in section
// type 2 (clip chainages where set), else the drawn range of the placement.
std::vector<std::pair<double, double>> GetTableLineRanges(const stuDmData& data, const stuDmPubParam& pub,
                                                          const stuDmDrawData& drawData);
// The position code of segment j of n: 0 first, 1 last, 2 between, 3 alone.
int GetGdPositionCode(std::size_t j, std::size_t n);
