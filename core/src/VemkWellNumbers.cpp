// Well numbers within a kind of well: the next one, and whether one is free.

#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"

#include "AdsResBuf.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"

#include <algorithm>
#include <vector>

namespace {

// The numbers of the other references of the well's block, "no value" among them.
std::vector<int> otherNumbersOfKind(AcDbObjectId well) {
    const ArxDbgRbList filter(acutBuildList(RTDXF0, L"INSERT", 2, static_cast<LPCTSTR>(Vemk::GetBlockName(well)), RTNONE));
    ArxDbgSelSet selection;
    selection.allSelect(filter.data());
    AcDbObjectIdArray references;
    selection.asArray(references);
    std::vector<int> numbers;
    for (const AcDbObjectId& id : references) {
        if (id == well) continue;
        CVemkEntPointer<CVemkWell> other(id, AcDb::kForRead, false);
        if (other.object() && other->isOpen()) numbers.push_back(other->readBh());
    }
    return numbers;
}

int nextAfter(const std::vector<int>& numbers) {
    int greatest = -1;
    for (int n : numbers) greatest = std::max(greatest, n);
    return greatest + 1;
}

}  // namespace

int Vemk::GetNextWellNumber(AcDbObjectId well) { return nextAfter(otherNumbersOfKind(well)); }

int Vemk::GetFreeWellNumber(AcDbObjectId well, int number) {
    if (!IsValidData(number)) return number;
    const std::vector<int> numbers = otherNumbersOfKind(well);
    return std::find(numbers.begin(), numbers.end(), number) == numbers.end() ? number : nextAfter(numbers);
}
