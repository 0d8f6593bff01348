/*
 * Keeps a list of entity ids highlighted on screen. An entry is added only after its highlight
 * succeeds, and entries are unhighlighted as they leave the list.
 */
#include "QvHighlightSet.h"

#include "AcDbEntity.h"
#include "AcDbObjectPointer.h"

namespace {

// Erased entities are unhighlighted too: undo brings them back plain.
bool show(AcDbObjectId id, bool highlighted) {
    AcDbEntityPointer entity(id, AcDb::kForRead, /*openErased=*/true);
    if (entity.openStatus() != Acad::eOk) return false;
    return (highlighted ? entity->highlight() : entity->unhighlight()) == Acad::eOk;
}

}  // namespace

bool CQvHighlightSet::add(AcDbObjectId id) {
    if (!show(id, true)) return false;
    // A duplicate is highlighted again but listed only once.
    if (!m_ids.contains(id)) m_ids.append(id);
    return true;
}

bool CQvHighlightSet::remove(AcDbObjectId id) {
    int at = 0;
    if (!m_ids.find(id, at)) return false;
    // The unhighlight result is ignored, and the id leaves the list either way.
    show(id, false);
    m_ids.removeAt(at);
    return true;
}

void CQvHighlightSet::removeAll() {
    for (const AcDbObjectId& id : m_ids) show(id, false);
    m_ids.removeAll();
}
