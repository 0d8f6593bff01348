/*
 * Asks the user to pick one entity and asks again until the pick passes both the allowed-class
 * list and the copied selection filter, or the user cancels, types a keyword or, where allowed,
 * presses Enter. The same wanted test is handed to the host's pick as a callback and applied again
 * to the returned name. The id and the pick point are stored only on an Ok result.
 */
#include "QvUiPr.h"

#include "AcDbEntity.h"
#include "AcDbObjectPointer.h"
#include "AcEdPrompts.h"
#include "AcEdSelection.h"
#include "AdsResBuf.h"
#include "PromptLine.h"

// The filter is duplicated, so the caller may release its own chain right after construction; the
// destructor releases this copy.
CQvUiPrEnt::CQvUiPrEnt(const ACHAR* prompt, const ACHAR* keyWords, const resbuf* filter)
    : CQvUiPrBase(prompt, keyWords), m_filter(acutDupRb(filter)) {}

CQvUiPrEnt::~CQvUiPrEnt() { acutRelRb(m_filter); }

// A null class is ignored. exact admits only that class through isA; otherwise isKindOf also
// admits derived classes.
void CQvUiPrEnt::addAllowedClass(AcRxClass* cls, bool exact) {
    if (cls) m_allowed.push_back({cls, exact});
}

bool CQvUiPrEnt::admits(AcDbObjectId id) const {
    // An empty list admits every entity. An entity that cannot be opened for read is refused.
    if (m_allowed.empty()) return true;
    AcDbEntityPointer entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return false;
    for (const Allowed& allowed : m_allowed)
        if (allowed.exact ? entity->isA() == allowed.cls : entity->isKindOf(allowed.cls)) return true;
    return false;
}

bool CQvUiPrEnt::wanted(AcDbObjectId id) const { return admits(id) && cadhost::passesSelectionFilter(id, m_filter); }

QvUiPrStatus CQvUiPrEnt::go() {
    const CString line = promptLine();
    for (;;) {
        initGet();
        ads_name name;
        ads_point at;
        // The lambda captures nothing, so this is passed as the context pointer and cast back to
        // reach wanted.
        const int result = cadhost::entSelOfKind(line, name, at, [](const AcDbObjectId& id, const void* self) {
            return static_cast<const CQvUiPrEnt*>(self)->wanted(id);
        }, this);
        // A pick that hits nothing prints a message and asks again instead of returning.
        if (result == RTERROR && cadhost::editorErrno() == cadhost::kErrnoMissedPick) {
            qvui::refuse(L"没有选中实体, 请重新选择。");
            continue;
        }
        if (result == RTERROR && cadhost::editorErrno() == cadhost::kErrnoEnter) {
            // Enter asks again silently unless allowNone is set.
            if (!allowNone()) continue;
            return kQvUiPrNone;
        }
        QvUiPrStatus status = kQvUiPrCancel;
        // A false return from settle means ask again. Keyword and cancel statuses leave before any
        // id is read.
        if (!settle(result, status)) continue;
        if (status != kQvUiPrOk) return status;
        AcDbObjectId id;
        // The returned name is checked again; a failed id conversion or a refused entity asks
        // again.
        if (acdbGetObjectId(id, name) != Acad::eOk || !wanted(id)) {
            qvui::refuse(L"选择的实体不符合要求, 请重新选择。");
            continue;
        }
        // Earlier values survive any non-Ok return, because only this path writes them.
        m_id = id;
        m_pickPoint.set(at[X], at[Y], at[Z]);
        return status;
    }
}
