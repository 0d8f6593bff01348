/*
 * Numbers wells by type. NumberWellsAuto collects every well in the drawing, and orders those
 * reached from the start well through routes by their path length. It groups those wells and the
 * remaining ones by type, and proposes for each type in the chain a start number one past the
 * highest number among that type's other wells. After the user confirms in the dialog, it writes
 * consecutive numbers in chain order. WellNumberingMode is a process-wide setting that starts at
 * 1.
 */
#include "wells/WellNumbering.h"

#include "AcDbSymbolTable.h"
#include "AcEdView.h"
#include "HostServices.h"
#include "ArxDbgRbList.h"
#include "QvAcadUiBase.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "ResourceScope.h"
#include "SPTree.h"
#include "plugin/ToolsetResources.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "wells/WellRouteOps.h"
#include "wells/WellStartNumberDlg.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// The names of the types in the start-number dialog, index = type.
const wchar_t* const kTypeNames[] = {L"未知井", L"T口", L"浅井", L"排管检查井", L"临时检查井", L"三通井", L"四通井"};

// The selection covers the whole drawing through the well filter; a nonzero status from it gives
// false with the list untouched.
bool allWells(AcDbObjectIdArray& wells) {
    const CQvRbList filter(Vemk::BulidWellSelFilter());
    CQvSelSet set;
    if (set.allSelect(filter.data()) != 0) return false;
    set.asArray(wells);
    return true;
}

}  // namespace

// A reference to a function-local static, so callers can change the mode for the rest of the
// process.
int& WellNumberingMode() {
    static int mode = 1;
    return mode;
}

void SortWellsByType(const AcDbObjectIdArray& wells, WellsByType& byType) {
    for (const AcDbObjectId& id : wells) {
        const int type = Vemk::GetWellType(id);
        // Wells whose type is negative or past the last slot are dropped from every group.
        if (type >= 0 && type < static_cast<int>(byType.size())) byType[type].append(id);
    }
}

void CollectWellNumbers(const AcDbObjectIdArray& wells, AcArray<int>& numbers, int& next, bool fromMaximum) {
    for (const AcDbObjectId& id : wells) {
        CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
        if (!well.object() || !well->isOpen()) continue;
        const int number = well->readBh();
        // Wells that cannot be opened and numbers that are not valid data count for neither way of
        // choosing next.
        if (Vemk::IsValidData(number)) numbers.append(number);
    }
    // From the maximum: numbers {2, 5} give 6, and no numbers or only numbers below 1 give 1.
    // Otherwise the first gap is taken: {1, 2, 4} give 3.
    if (fromMaximum) {
        next = 1;
        for (int n : numbers) next = std::max(next, n + 1);
        return;
    }
    next = 1;
    while (numbers.contains(next)) ++next;
}

bool FindWellByNumber(const int& number, const AcDbObjectIdArray& wells, AcGePoint3d& position) {
    for (AcDbObjectId id : wells) {
        {
            CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
            if (!well.object() || !well->isOpen() || well->readBh() != number) continue;
        }
        double rotation = 0;
        return GetWellPlacement(&id, &position, &rotation);
    }
    return false;
}

// Numbers go in list order from first, and a well that cannot be opened uses no number: three
// wells with the middle one unopenable, starting at 5, get 5 and 6.
bool WriteWellNumbers(const AcDbObjectIdArray& wells, int first) {
    bool all = true;
    int number = first;
    for (const AcDbObjectId& id : wells) {
        CVemkEntPointer<CVemkWell> well(id, AcDb::kForWrite, false);
        if (!well.object() || !well->isOpen()) {
            all = false;
            continue;
        }
        well->writeBh(number++);
    }
    // The labels are refreshed after all the wells are closed, including those that could not be
    // numbered.
    for (AcDbObjectId id : wells) RefreshEntityDims(&id, true);
    return all;
}

void OrderWellsByNetworkDistance(AcDbObjectId* start, AcDbObjectIdArray& chain) {
    AcDbViewTableRecord view;
    // The current view is restored at the end whether or not the tree gives any wells.
    const bool viewSaved = QvAcadUiBase::getCurrentView(view) == Acad::eOk;
    const CSPTree tree(ArxDbgRbList(Vemk::BulidWellSelFilter()), ArxDbgRbList(Vemk::BulidXlSelFilter()), *start,
                       AcDbObjectId(), Vemk::GetCtbl());
    AcDbObjectIdArray settled;
    if (tree.GetAllVertices(settled)) {
        std::vector<std::pair<double, AcDbObjectId>> byLength;
        for (const AcDbObjectId& well : settled) {
            AcDbObjectIdArray path;
            double length = 0;
            // Wells to which the tree gives no path are left out of the chain.
            if (tree.GetVertices(well, path, length)) byLength.emplace_back(length, well);
        }
        // The stable sort keeps the tree's order among wells at equal path length.
        std::stable_sort(byLength.begin(), byLength.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // A well joined to the start by two routes is settled twice: it is
        // numbered once.
        std::set<AcDbObjectId> listed;
        for (const auto& [length, well] : byLength)
            if (listed.insert(well).second) chain.append(well);
    }
    if (viewSaved) acedSetCurrentView(&view, nullptr);
}

bool NumberWellsAuto(AcDbObjectId* start) {
    AcDbObjectIdArray wells;
    if (!allWells(wells)) return false;
    const ScopedEntitiesVisible visible(wells);
    AcDbObjectIdArray chain;
    OrderWellsByNetworkDistance(start, chain);
    // Every well outside the chain is an "other"; the proposed start numbers are taken only from
    // these.
    const std::set<AcDbObjectId> inChain(chain.begin(), chain.end());
    AcDbObjectIdArray others;
    for (const AcDbObjectId& id : wells)
        if (!inChain.count(id)) others.append(id);

    WellsByType othersByType, chainByType;
    SortWellsByType(others, othersByType);
    SortWellsByType(chain, chainByType);
    CStringArray names;
    CArray<int> startNumbers;
    std::vector<int> rowTypes;
    // A row exists only for types that have wells in the chain; rowTypes maps each dialog row back
    // to its type.
    for (int type = 0; type < static_cast<int>(chainByType.size()); ++type) {
        if (chainByType[type].isEmpty()) continue;
        AcArray<int> used;
        int next = 1;
        // The chain wells' own current numbers are ignored, so they are renumbered: other wells of
        // the type numbered {3, 7} give a proposed start of 8.
        CollectWellNumbers(othersByType[type], used, next, true);
        names.Add(kTypeNames[type]);
        startNumbers.Add(next);
        rowTypes.push_back(type);
    }

    CResourceScope resources(toolset::toolsetResources());
    CWellStartNumberDlg dlg(names, startNumbers, acedGetAcadFrame());
    // Cancelling the dialog writes no numbers.
    if (dlg.DoModal() != IDOK) return false;
    const CArray<int>& confirmed = dlg.startNumbers();
    for (size_t row = 0; row < rowTypes.size(); ++row)
        WriteWellNumbers(chainByType[rowTypes[row]], confirmed[static_cast<INT_PTR>(row)]);
    return true;
}
