#pragma once
// One pipeline of the plan copied into the profile model (nodes with their
// branches, segments, pipe-length samples), and the check and tidying of a
// whole profile before it is divided and drawn. Reads the drawing, never
// writes it; a progress line precedes every step and Esc there gives 0.
//
//   CGetData get(routes, wells, strategy);  // strategy not owned, may be null
//   if (!get.GetJdData(nodes, size) || !get.GetGdData(segments)) ...
//   ...
//   if (!NeatenDmData(data)) ...            // the message names the route
#include "AcDbObjectId.h"
#include "DmData.h"
#include "DmSectionCalc.h"
#include "DmZhStrategy.h"
#include <memory>
#include <set>
#include <vector>

class CGetData {
public:
    // With road chainage the road chain is built from the context's stake
    // line curves and the start of its range.
    CGetData(const AcDbObjectIdArray& routes, const AcDbObjectIdArray& wells, IZhStrategy* strategy);
    CGetData(const CGetData&) = delete;
    CGetData& operator=(const CGetData&) = delete;
    virtual ~CGetData() = default;

    // Each empties its output first; 0 on failure, Esc, or without a usable
    // strategy. size: the drawing's output scale (the search for wells).
    int GetJdData(std::vector<CDmJd>& nodes, double size);
    int GetGdData(std::vector<CDmGd>& segments);
    int GetGdLongData(std::vector<stuDmGdLong>& samples);

private:
    bool StrategyOk() const { return m_pStrategy && m_pStrategy->IsOk(); }
    bool FillJd(const AcDbObjectId& well, CDmJd& node);
    // The branches of node k; extension: the route continuing the pipeline
    // at an end node, else null.
    void CollectSubGds(int k, CDmJd& node, double size, AcDbObjectId& extension);
    void FillSubGd(const AcDbObjectId& route, const AcGePoint3d& wellPt, double size, CDmSubGd& branch);
    bool FillGd(const AcDbObjectId& route, CDmGd& segment);
    // Says the elevations of the well or route that its readers refuse (out
    // of range), once for each object taken.
    void SayRefusedElevations(const CVemkEnt& ent);

    AcDbObjectIdArray m_arrRoutes;
    AcDbObjectIdArray m_arrWells;
    IZhStrategy* m_pStrategy;  // not owned
    CSpecialStake m_roadChain;  // empty without road chainage
    std::set<AcDbObjectId> m_elevationsSaid;
};

// The check of a profile's data, over its calculation samples.
class CNeatenDmData {
public:
    explicit CNeatenDmData(stuDmData* data);
    CNeatenDmData(const CNeatenDmData&) = delete;
    CNeatenDmData& operator=(const CNeatenDmData&) = delete;
    virtual ~CNeatenDmData() = default;

    // 1 when every pipeline passes.
    int Neaten();

private:
    int CheckPipe(CDmGx& pipe);
    int CheckElevs(CDmGd& segment);
    int MakeLengths(CDmGd& segment);
    int CheckOrder(CDmGx& pipe);

    stuDmData* m_pData;  // not owned
    std::unique_ptr<CSectionCalc> m_pCalc;
};

// Exchanges the calculation samples without road chainage, fills missing
// well elevations from the ground, numbers the routes, builds the length
// lists and direction flags; 1 when the profile may be drawn.
int NeatenDmData(stuDmData& data);
