#pragma once
// The data table under a profile: the head block at its left, the row
// boundaries and one cell object per row kind that writes the row's values
// at the positions the engine collected. A row whose name has no cell class
// (CreateTableContentEnt gives null) stays an empty band.
//
//   std::unique_ptr<CTableContentEnt> row = CreateTableContentEnt(L"挖深");
//   row->SetRow(base, headRow, positions);
//   row->Draw();
//
// Cell texts and ticks are recorded in the drawn-entity list (listFlag);
// the head block and the boundaries are not.

#include "AcGePoint3d.h"
#include "CString.h"
#include "DmEnt.h"

#include <cstddef>
#include <vector>

class CDmGd;
class CDmGx;
class CDmJd;
struct stuDmTableHeadRow;

// One place at which a table row writes a text.
struct stuDmCellPos {
    double dZh = 0;         // profile chainage
    AcGePoint3d ptText;     // middle of the row at that chainage
    CDmGd* pGd = nullptr;   // segment at the position
    CDmGx* pGx = nullptr;   // its pipeline
    CDmJd* pJd = nullptr;   // node at the position, null between nodes
    CDmGd* pNextGd = nullptr;  // the following segment at a node between two
    int isStake = 1;        // 0 at a node, 1 at a chainage stake
};

class CTableHead : public CDmEnt {
public:
    // Inserts the context's head drawing as a new block at the table's left,
    // its right edge on the ruler's; 0, with a message, when the drawing
    // file is missing.
    int Insert();
    // "qvgx_gszdtablehead" with the first number the drawing has no block
    // of; the bare name when the block table cannot be read.
    CString GetFreeBlockName();
};

class CTableLine : public CDmEnt {
public:
    // One line, not recorded; 1.
    int DrawLine(AcGePoint3d from, AcGePoint3d to);
};

class CTableContentEnt : public CDmEnt {
public:
    // Writes the row's values; 1, whatever is missing.
    virtual int Draw() = 0;

    // base: the row's lower left; the positions are copied.
    void SetRow(const AcGePoint3d& base, const stuDmTableHeadRow& row, const std::vector<stuDmCellPos>& positions);
    std::vector<stuDmCellPos> GetCellPositions() const { return vecCellPos; }

    AcGePoint3d ptRowBase;         // its y is the bottom of the row
    double dRowHeight = 0;         // paper mm
    int nRowFlag = 0;
    CString strRowName;
    CString strRowCode;
    double dRowHeight2 = -999999999;
    std::vector<stuDmCellPos> vecCellPos;
    // Passed as addToList to every primitive the row draws with.
    int listFlag = 0;

protected:
    // The tick of position i with its text beside it: right of the first
    // tick, left of the others.
    void DrawCellTick(std::size_t i, const CString& text) const;
};

// "平面距离": plan length per segment, for duct banks with the slope.
class CPMDis : public CTableContentEnt {
public:
    int Draw() override;
};

// "管径": the specification over each run of segments that share it.
class CDmGdDn : public CTableContentEnt {
public:
    int Draw() override;
};

// "节点编号": number and kind of every node in range.
class CJdbh : public CTableContentEnt {
public:
    int Draw() override;
};

// "道路桩号": road chainage at each position.
class CDmDLZH : public CTableContentEnt {
public:
    int Draw() override;
};

// "设计标高": design elevation at each position (a node's well's own).
class CDesignElevEnt : public CTableContentEnt {
public:
    int Draw() override;
};

// "设计管内底标高": pipe bottom at each position; at a node also the leaving
// pipe's bottom and the well bottom on the other side of the tick.
class CGuanNeiDiBiaoGao : public CTableContentEnt {
public:
    int Draw() override;
};

// "挖深": excavation depth where it is known and not negative.
class CGdWaShen : public CTableContentEnt {
public:
    int Draw() override;
};
