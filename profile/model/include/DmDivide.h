#pragma once
// Division of a long profile into sheets: each sheet is a complete
// stuDmData holding the whole segments and the ground-line pieces between
// two neighbouring cuts, widened on both sides by the overlap; only the
// first and last segment of a sheet carry clip chainages. The cuts are
// every sheet chainage length from the profile's start, or the caller's cut
// lines. The parameters (drawing direction, division mode, sheet chainage
// length, overlap) come from the profile context.
//
//   std::vector<stuDmData> sheets;
//   CDivideDm divider(&profile, &cutLines);
//   if (!divider.Divide(sheets)) return;  // message printed, or Esc
//
// "Precede" and "follow" below are along the drawing direction.

#include "AcGePoint3d.h"
#include "DmData.h"

#include <vector>

// The most sheets one profile is divided into: each holds a copy of the
// profile's calculation samples, so more would only exhaust the memory.
constexpr int kMaxDmSheets = 200;

struct stuDmCutLine {
    double dZh = kDmNoValue;
    AcGePoint3d ptPos;  // a plan point of the cut; the division reads only dZh
};

class CDivideDm {
public:
    // Both borrowed; a null cut-line list counts as empty.
    CDivideDm(stuDmData* source, const std::vector<stuDmCutLine>* cutLines)
        : m_pDmData(source), m_pCutLines(cutLines) {}
    virtual ~CDivideDm() = default;

    // Empties sheets and fills it; true when any sheet was made and the user
    // did not press Esc (the sheets made before it stay). False, with
    // "\n图幅数超过%d幅，请加大单幅桩号数!", when the cuts would make more than
    // kMaxDmSheets sheets.
    bool Divide(std::vector<stuDmData>& sheets);

    stuDmData* m_pDmData;
    const std::vector<stuDmCutLine>* m_pCutLines;
};

// One sheet between neighbouring cuts a and b (b following a); false when
// they lie within the overlap of each other or in the wrong order. A sheet
// without segments or ground lines still counts.
bool MakeSheet(double startZh, double endZh, const stuDmData& source, stuDmData& sheet);

// The chainage range of one sheet over a source profile.
class CCutData {
public:
    // widen: both ends move out by the overlap.
    CCutData(const stuDmData* source, double startZh, double endZh, bool widen);
    virtual ~CCutData() = default;

    // The sheet's pipelines; true when it has one.
    bool ClipGxs(stuDmData& sheet) const;
    // The sheet's ground lines; true when it has one.
    bool ClipNatureSet(CNatureElevSet& out) const;
    bool ClipDesignSet(CDesignElevSet& out) const;

    const stuDmData* m_pDmData;
    double m_dStartZh;
    double m_dEndZh;
};

// One-sided cuts at a chainage: keepBefore keeps what precedes it, else
// what follows. The output is emptied first; true when it holds a pipeline
// (line). Segments are kept whole; ground lines end (start) with a point
// interpolated at the chainage.
bool ClipGxsAtZh(const stuDmData& source, double zh, bool keepBefore, stuDmData& out);
bool ClipNatureLinesAtZh(const CNatureElevSet& source, double zh, bool keepBefore, CNatureElevSet& out);
bool ClipDesignLinesAtZh(const CDesignElevSet& source, double zh, bool keepBefore, CDesignElevSet& out);
