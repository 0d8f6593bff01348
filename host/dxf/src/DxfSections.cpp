/*
 * Keeps the sections a read did not know, per database and in reading order, and hands them back
 * for a save.
 */
#include "DxfSections.h"

#include "DxfMemo.h"

namespace cadhost {

namespace {

DxfKeptPerDatabase<std::vector<DxfKeptSection>>& kept() {
    static DxfKeptPerDatabase<std::vector<DxfKeptSection>> memo;
    return memo;
}

}  // namespace

void keepDxfSection(AcDbDatabase* db, DxfKeptSection section) {
    kept().change(db, [&section](std::vector<DxfKeptSection>& sections) { sections.push_back(std::move(section)); });
}

std::vector<DxfKeptSection> dxfKeptSections(AcDbDatabase* db) {
    const std::vector<DxfKeptSection>* sections = kept().of(db);
    // A copy; empty when the database keeps none.
    return sections ? *sections : std::vector<DxfKeptSection>();
}

}  // namespace cadhost
