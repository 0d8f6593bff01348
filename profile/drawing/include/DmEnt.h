#pragma once
// The drawing elements of a profile sheet and the factories that make them.
// The engine makes an element, calls its drawing operation once and lets it
// go; nothing outlives one drawing call. Everything an element draws with
// comes from the profile context at the time of drawing, so the context's
// data, calculator and placement must be registered before any element
// draws.
//
// Each element family declares its classes in its own header and defines
// its factory in its own source; this header is the one place that lists
// them all.
//
// Elements own nothing: the node and segment pointers they are given point
// into the profile data of the context.

#include "CString.h"

#include <memory>

// Base of every element. Only the destructor is common: each family that is
// drawn through a base pointer declares its own drawing operation.
class CDmEnt {
public:
    virtual ~CDmEnt() = default;

    // When non-zero every entity the element appends is also recorded in
    // the drawn-entity list of the current profile, so a redraw after
    // editing replaces it.
    int addToList = 0;
};

class CBiaoChi;
class CDmGrid;
class CTableHead;
class CTableLine;
class CDesignGround;
class CNatureGround;
class CTableContentEnt;
class CPMDis;
class CDmGdDn;
class CJdbh;
class CDmDLZH;
class CDesignElevEnt;
class CGuanNeiDiBiaoGao;
class CGdWaShen;
class CDmGdEnt;
class CDmQgGdEnt;
class CDmPgGdEnt;
class CDmWellEnt;
class CDmNormalWellEnt;
class CJDBiaoZhu;
class CJDBiaoZhuForCd;

class CDmGd;

// Not recorded (addToList 0): the ruler, the grid, the table head and the
// table lines stay in place when a profile is redrawn after editing.
std::unique_ptr<CBiaoChi> CreateBiaoChi();
std::unique_ptr<CDmGrid> CreateDmGrid();
std::unique_ptr<CTableHead> CreateTableHead();
std::unique_ptr<CTableLine> CreateTableLine();

// Recorded (addToList 1).
std::unique_ptr<CNatureGround> CreateNatureGround();
std::unique_ptr<CDesignGround> CreateDesignGround();
// A duct-bank body (CDmPgGdEnt) when the segment's route copy is a duct
// bank, else a trench body (CDmQgGdEnt).
std::unique_ptr<CDmGdEnt> CreateGdEnt(CDmGd* segment);
std::unique_ptr<CDmNormalWellEnt> CreateNormalWellEnt();
std::unique_ptr<CJDBiaoZhuForCd> CreateJDBiaoZhuForCd();

// The cell class of the table row of that exact name, null for a row that
// stays an empty band. The cells record through their own listFlag (set
// to 1 here); their addToList stays 0.
std::unique_ptr<CTableContentEnt> CreateTableContentEnt(const CString& rowName);
