/*
 * Gathers every model-space entity on the label layer of the working database into a vector, in
 * the block iterator's order, and records for a text its string, justification, anchor point and
 * rotation, and for a line or polyline its two ends. textOf then searches that vector for a text
 * by its exact string, so a test calls labels() after a command and looks up what it expects.
 */
#pragma once
// What the toolset's labels leave on the label layer "Kelvo-标注" of the
// working drawing, in creation order, for the label tests to look at.

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbText.h"
#include "CString.h"

#include <string>
#include <vector>

// One entity on the label layer.
struct LabelEntity {
    AcDbObjectId id;
    std::wstring kind;  // "TEXT", "LINE", "PLINE"
    std::wstring text;
    AcGePoint3d at;     // a text's alignment point (its position when left-bottom)
    AcDb::TextHorzMode horz = AcDb::kTextLeft;
    AcDb::TextVertMode vert = AcDb::kTextBase;
    double rotation = 0;
    AcGePoint3d start, end;
};

inline std::vector<LabelEntity> labels() {
    std::vector<LabelEntity> found;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        // An entity that fails to open is skipped without a close, since nothing was opened.
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        if (CString(entity->layer()) == L"Kelvo-标注") {
            LabelEntity e;
            e.id = entity->objectId();
            if (auto* text = AcDbText::cast(entity)) {
                e.kind = L"TEXT";
                e.text = text->textString();
                e.horz = text->horizontalMode();
                e.vert = text->verticalMode();
                const bool leftBase = e.horz == AcDb::kTextLeft && e.vert == AcDb::kTextBase;
                // Left-base text is placed by position(); any other justification is placed by
                // alignmentPoint().
                e.at = leftBase ? text->position() : text->alignmentPoint();
                e.rotation = text->rotation();
            } else if (auto* line = AcDbLine::cast(entity)) {
                e.kind = L"LINE";
                e.start = line->startPoint();
                e.end = line->endPoint();
            } else if (auto* pl = AcDbPolyline::cast(entity)) {
                e.kind = L"PLINE";
                pl->getStartPoint(e.start);
                pl->getEndPoint(e.end);
            }
            // Entities of other types are still kept, with kind left empty.
            found.push_back(e);
        }
        entity->close();
    }
    // newIterator hands the iterator to the caller, so it is deleted here.
    delete it;
    return found;
}
inline const LabelEntity* textOf(const std::vector<LabelEntity>& all, const std::wstring& text) {
    for (const LabelEntity& e : all)
        if (e.kind == L"TEXT" && e.text == text) return &e;
    // The first matching text wins; nullptr when none matches.
    return nullptr;
}
