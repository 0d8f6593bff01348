#pragma once
// What every edit of the package leaves whole in a cable network, checked
// over the whole drawing apart from the code under test: each route end on a
// well, no route of length 0, no two wells at one point, each well of the
// kind its block shows (which its label and the quantity table take), and
// the numbers of a kind given once (1..n after numbering or erasing). Each
// broken rule comes back as one line naming the place, for a failure
// message; none when the network is whole.
//
//   EXPECT_THAT(NetworkProblems(Numbering::kOneToN), IsEmpty()) << step;

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "ArxDbgRbList.h"
#include "QvSelSet.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

enum class Numbering {
    kUnique,  // no two wells of a kind share a number
    kOneToN,  // and the numbered wells of a kind are 1..n
};

namespace network_invariants {

// The kind a block shows, from the block library's own names, written out
// here rather than asked of the package.
inline int kindOfBlock(std::wstring name) {
    std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return std::towlower(c); });
    static const std::map<std::wstring, int> kBlocks = {
        {L"tempwell", 0},    {L"tkwell", 1},      {L"qjwell", 2},     {L"pgjcjwell", 3},
        {L"tempjcqwell", 4}, {L"santongwell", 5}, {L"sitongwell", 6},
    };
    const auto found = kBlocks.find(name);
    return found == kBlocks.end() ? -1 : found->second;
}

inline AcDbObjectIdArray allOf(resbuf* filter) {
    const ArxDbgRbList owned(filter);
    CQvSelSet set;
    AcDbObjectIdArray ids;
    if (set.allSelect(owned.data()) == 0) set.asArray(ids);
    return ids;
}

inline double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline std::string at(const AcGePoint3d& p) {
    std::ostringstream out;
    out << "(" << p.x << "," << p.y << ")";
    return out.str();
}

}  // namespace network_invariants

inline std::vector<std::string> NetworkProblems(Numbering numbering = Numbering::kUnique) {
    using namespace network_invariants;
    std::vector<std::string> problems;
    struct Well {
        AcGePoint3d position;
        int blockKind = -1;
        int kind = 0;
        int number = 0;
    };
    std::vector<Well> wells;
    for (const AcDbObjectId& id : allOf(Vemk::BulidWellSelFilter())) {
        Well well;
        {
            AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
            if (reference.openStatus() != Acad::eOk) continue;
            well.position = reference->position();
        }
        well.blockKind = kindOfBlock(static_cast<LPCTSTR>(Vemk::GetBlockName(id)));
        well.kind = Vemk::GetWellType(id);
        CVemkEntPointer<CVemkWell> w(id, AcDb::kForRead, false);
        well.number = w.object() && w->isOpen() ? w->readBh() : -999999999;
        if (well.blockKind >= 0 && well.blockKind != well.kind)
            problems.push_back("well at " + at(well.position) + ": block of kind " + std::to_string(well.blockKind) +
                               ", numbered, labelled and counted as " + std::to_string(well.kind));
        wells.push_back(well);
    }
    // The reach within which a well stands at a point: the well symbol.
    const double reach = Vemk::GetWellScale();
    for (size_t i = 0; i < wells.size(); ++i)
        for (size_t j = i + 1; j < wells.size(); ++j)
            if (planDistance(wells[i].position, wells[j].position) < 0.01)
                problems.push_back("two wells at " + at(wells[i].position));
    for (const AcDbObjectId& id : allOf(Vemk::BulidXlSelFilter())) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d ends[2];
        double endParam = 0, length = 0;
        if (curve.openStatus() != Acad::eOk || curve->getStartPoint(ends[0]) != Acad::eOk ||
            curve->getEndPoint(ends[1]) != Acad::eOk || curve->getEndParam(endParam) != Acad::eOk ||
            curve->getDistAtParam(endParam, length) != Acad::eOk)
            continue;
        if (length < 0.01 || planDistance(ends[0], ends[1]) < 0.01)
            problems.push_back("route of length 0 at " + at(ends[0]));
        for (const AcGePoint3d& end : ends) {
            const bool onWell = std::any_of(wells.begin(), wells.end(),
                                            [&](const Well& w) { return planDistance(w.position, end) < reach; });
            if (!onWell) problems.push_back("route end without a well at " + at(end));
        }
    }
    std::map<int, std::vector<int>> numbers;
    for (const Well& w : wells)
        if (w.number != -999999999) numbers[w.kind].push_back(w.number);
    for (auto& [kind, list] : numbers) {
        std::sort(list.begin(), list.end());
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0 && list[i] == list[i - 1])
                problems.push_back("kind " + std::to_string(kind) + ": number " + std::to_string(list[i]) + " twice");
            else if (numbering == Numbering::kOneToN && list[i] != static_cast<int>(i) + 1)
                problems.push_back("kind " + std::to_string(kind) + ": numbers not 1.." +
                                   std::to_string(list.size()));
        }
    }
    return problems;
}
