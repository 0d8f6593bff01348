#pragma once
// "bzlspg": temporary road-crossing duct banks placed along a picked trench,
// one at a time with a chainage preview along the road (each placement
// queues the next call, until Esc), as a group at a fixed spacing, or without
// a road by a point on the trench and a direction.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "BzPgParam.h"
#include "XlChain.h"

class AcDbDatabase;
class CVemkStake;

// What one call of "bzlspg" leaves for the next: between a single placement
// and the call it queued, the road, the last point, the parameters and the
// chain of the series; otherwise the next call shows the dialog.
class CBzPgJigData {
public:
    virtual ~CBzPgJigData() = default;

    AcDbObjectId m_road;
    bool m_bDlgNext = true;
    AcGePoint3d m_ptLast;  // where the last crossing went (first: the pick on the trench)
    stuBzPgParam m_param;
    CXlChain m_chain;
    // The drawing the ids belong to: a call from another drawing starts over.
    AcDbDatabase* m_pDrawing = nullptr;
};

// The plug-in's one state, shared by all drawings.
CBzPgJigData& BzPgJigData();

// One call of "bzlspg".
void BzLsPg();

// Picks the trench ("\n选择浅沟:") until a trench is picked: 3 with its id and
// the pick (WCS); 0 on Enter or Esc.
int SelectTrench(AcDbObjectId& trench, AcGePoint3d& point);
// With a road: single placements (true whatever they gave), or one group
// from the chainage dragged to.
bool PlaceAlongRoad(CXlChain& chain, const stuBzPgParam& param);
// One single placement of the series kept in the state; on success it
// queues the next call. False when the road cannot be followed, the drag is
// left or the crossing cannot be made.
bool ContinuePlacement();
// Without a road: a point on the chain and a direction, again and again until
// Enter or Esc; with grouping the first point places one group instead. A
// point off the chain is refused ("\n选择位置无效!") and asked again. Object
// snap is set to "nearest" meanwhile.
bool PlaceFree(CXlChain& chain, const stuBzPgParam& param);
// Crossings at the spacing along the chain, from the point towards the
// chain's farther end, across the road (the stake given) or on the side the
// direction points to (none); the first at the point. It stops before a duct
// bank of the chain and past either end. A spacing of 0 or less places the
// first crossing only.
bool PlaceGroup(CXlChain& chain, bool alongRoad, const AcGePoint3d& point, const AcGeVector3d& direction,
                const stuBzPgParam& param, CVemkStake* stake);
