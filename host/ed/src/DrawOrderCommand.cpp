// DRAWORDER: entities moved within their space's draw order.

#include <map>

#include "AcDbBlockTableRecord.h"
#include "AcDbEntity.h"
#include "AcDbSortentsTable.h"
#include "AcEdPrompts.h"
#include "CommandLineOutput.h"
#include "EditCommands.h"
#include "UserSelection.h"

namespace cadhost {

namespace {
// Reorders entities within their space's draw order.
void reorder(const std::vector<AcDbObjectId>& ids, const std::wstring& option, const AcDbObjectId& reference) {
    // Entities are grouped by owner because each space keeps its own sort table; three entities in
    // model space and one in a layout give two groups, each reordered in one call.
    std::map<AcDbObjectId, AcDbObjectIdArray> bySpace;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        // An entity that cannot be opened is skipped and joins no group.
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        bySpace[entity->ownerId()].append(id);
        entity->close();
    }
    for (const auto& [spaceId, members] : bySpace) {
        AcDbBlockTableRecord* space = nullptr;
        AcDbSortentsTable* order = nullptr;
        if (acdbOpenObject(space, spaceId, AcDb::kForWrite) != Acad::eOk) continue;
        if (space->getSortentsTable(order, AcDb::kForWrite, true) == Acad::eOk) {
            // Any option other than Front, Above or Under moves the group to the bottom, so the
            // empty option left by Enter means Back.
            if (option == L"Front") order->moveToTop(members);
            else if (option == L"Above") order->moveAbove(members, reference);
            else if (option == L"Under") order->moveBelow(members, reference);
            else order->moveToBottom(members);
            order->close();
        }
        space->close();
    }
}
}  // namespace

int drawOrderCommand() {
    std::vector<AcDbObjectId> ids;
    std::vector<SelectionArea> areas;
    int rc = selectObjects(ids, areas);
    if (rc != RTNORM || ids.empty()) return rc;
    // Only these keywords are accepted as the ordering answer.
    acedInitGet(0, L"Above Under Front Back");
    ACHAR option[16] = L"";
    rc = acedGetKword(L"\nEnter object ordering option [Above objects/Under objects/Front/Back] <Back>: ", option, 16);
    // Enter (RTNONE) is accepted and leaves option empty, which reorder treats as Back.
    if (rc != RTNORM && rc != RTNONE) return rc;
    AcDbObjectId reference;
    const std::wstring chosen = option;
    if (chosen == L"Above" || chosen == L"Under") {
        printText(L"\nSelect reference objects:");
        std::vector<AcDbObjectId> references;
        rc = selectObjects(references, areas);
        if (rc != RTNORM || references.empty()) return rc;
        // Only the first reference object picked is used; the moved objects are placed above or
        // below it.
        reference = references.front();
    }
    reorder(ids, chosen, reference);
    return RTNORM;
}

}  // namespace cadhost
