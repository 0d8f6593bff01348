// Well numbers within a kind of well: the next one, and whether one is free.
// The wells of a kind are those Vemk::GetWellType calls of it, the one answer
// that numbering, labels, erasing and the quantity table also take.

#include "Vemk.h"
#include "VemkAttr.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"

#include "AdsResBuf.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The numbers of the other wells of the kind, "no value" among them.
std::vector<int> otherNumbersOfKind(AcDbObjectId well, Vemk::WellType type) {
    AcDbObjectIdArray wells;
    Vemk::GetWellsOfType(type, wells);
    std::vector<int> numbers;
    for (const AcDbObjectId& id : wells) {
        if (id == well) continue;
        CVemkEntPointer<CVemkWell> other(id, AcDb::kForRead, false);
        if (other.object() && other->isOpen()) numbers.push_back(other->readBh());
    }
    return numbers;
}

// One above the greatest number, 1 when none is a number: a kind's first
// well is number 1, as numbering starts each kind.
int nextAfter(const std::vector<int>& numbers) {
    int greatest = 0;
    for (int n : numbers)
        if (Vemk::IsValidData(n)) greatest = std::max(greatest, n);
    return greatest + 1;
}

}  // namespace

void Vemk::GetWellsOfType(WellType type, AcArray<AcDbObjectId>& wells) {
    wells.removeAll();
    const ArxDbgRbList filter(BulidWellSelFilter());
    ArxDbgSelSet selection;
    selection.allSelect(filter.data());
    AcDbObjectIdArray all;
    selection.asArray(all);
    for (const AcDbObjectId& id : all)
        if (GetWellType(id) == type) wells.append(id);
}

namespace {

int freeNumber(AcDbObjectId well, Vemk::WellType type, int number) {
    if (!Vemk::IsValidData(number)) return number;
    const std::vector<int> numbers = otherNumbersOfKind(well, type);
    return std::find(numbers.begin(), numbers.end(), number) == numbers.end() ? number : nextAfter(numbers);
}

}  // namespace

int Vemk::GetNextWellNumber(AcDbObjectId well) { return nextAfter(otherNumbersOfKind(well, GetWellType(well))); }

int Vemk::GetFreeWellNumber(AcDbObjectId well, int number) { return freeNumber(well, GetWellType(well), number); }

namespace {

// The wells whose kind the running WellKindRun changed: the number each
// carried first, and the one it was given last.
struct RunNumber {
    int first;
    int given;
};
int g_kindRuns = 0;
std::map<AcDbObjectId, RunNumber> g_runNumbers;

// The number the well's new kind is weighed against: within a run, the one
// it carried before the run changed its kind, while it still carries the
// one the run gave it.
int ownNumber(AcDbObjectId well, int number) {
    if (g_kindRuns == 0) return number;
    const auto [it, first] = g_runNumbers.try_emplace(well, RunNumber{number, number});
    if (!first && it->second.given != number) it->second = {number, number};
    return it->second.first;
}

void rememberGiven(AcDbObjectId well, int number) {
    if (g_kindRuns > 0) g_runNumbers[well].given = number;
}

}  // namespace

Vemk::WellKindRun::WellKindRun() { ++g_kindRuns; }

Vemk::WellKindRun::~WellKindRun() {
    if (--g_kindRuns == 0) g_runNumbers.clear();
}

bool Vemk::FollowWellKind(AcDbObjectId well, WellType type) {
    int number = 0;
    {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForWrite, false);
        if (!w.object() || !w->isOpen()) return false;
        // A kind stored before would go on outweighing the new block.
        const int stored = w->readType();
        if (stored != vemk::kMissingInt && stored != 0 && stored != type) w->writeType(type);
        number = w->readBh();
    }
    // The kind given, not read again: while a route is being drawn the
    // routes at a "TempWell" do not yet say what they will.
    const int free = freeNumber(well, type, ownNumber(well, number));
    rememberGiven(well, free);
    if (free == number) return false;
    CVemkEntPointer<CVemkWell> w(well, AcDb::kForWrite, false);
    return w.object() && w->isOpen() && w->writeBh(free);
}
