/*
 * Fills a list of entity ids from the host's selection sets, either by an interactive selection
 * with optional keywords or by fixed modes (all, crossing, polygon, fence, point). Every mode
 * passes the host's result through take(), which empties the list first, copies the ids and frees
 * the set. take() answers 0 with ids, 1 for nothing or a failure, and 2 for cancel. Keywords typed
 * during userSelect go to the callback stored by setKeyWords, reached through activeCallback while
 * the selection runs.
 */
#include "QvSelSet.h"

#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcDbObjectPointer.h"
#include "AcEdPrompts.h"
#include "AcEdSelection.h"
#include "AdsResBuf.h"
#include "PromptLine.h"

namespace {

// The selection whose keywords the host's callback hands on; selections do
// not nest, the user answers one at a time.
CQvSelSet::KeyWordCallback* activeCallback = nullptr;

// An empty callback ignores the keyword.
resbuf* onKeyWord(const ACHAR* keyword) {
    if (activeCallback && *activeCallback) (*activeCallback)(CString(keyword));
    return nullptr;
}

// The points as a chain of RT3DPOINT nodes (release it).
resbuf* pointChain(const AcGePoint3dArray& points) {
    resbuf* head = nullptr;
    resbuf* last = nullptr;
    for (const AcGePoint3d& p : points) {
        resbuf* node = acutNewRb(RT3DPOINT);
        node->resval.rpoint[X] = p.x;
        node->resval.rpoint[Y] = p.y;
        node->resval.rpoint[Z] = p.z;
        (last ? last->rbnext : head) = node;
        last = node;
    }
    return head;
}

}  // namespace

int CQvSelSet::take(int result, long* set) {
    m_ids.removeAll();
    // The set is freed only when the host filled it, that is, on RTNORM.
    if (result != RTNORM) return result == RTCAN ? 2 : 1;
    Adesk::Int32 count = 0;
    acedSSLength(set, &count);
    for (Adesk::Int32 i = 0; i < count; ++i) {
        ads_name member;
        AcDbObjectId id;
        if (acedSSName(set, i, member) == RTNORM && acdbGetObjectId(id, member) == Acad::eOk) m_ids.append(id);
    }
    acedSSFree(set);
    // A set whose members all fail to map to ids counts as empty.
    return m_ids.isEmpty() ? 1 : 0;
}

void CQvSelSet::setKeyWords(const ACHAR* keyWords, KeyWordCallback callback) {
    m_keyWords = keyWords ? keyWords : L"";
    m_callback = std::move(callback);
}

int CQvSelSet::userSelect(const ACHAR* prompt, const ACHAR* removePrompt, const resbuf* filter) {
    // Without a prompt of its own the host's "Select objects: " is asked.
    const bool ownPrompt = prompt && *prompt;
    const CString line = ownPrompt ? qvui::promptLine(prompt) : CString();
    // The host takes the first entry as the select prompt and the second as the remove prompt.
    const ACHAR* prompts[2] = {line, removePrompt};
    ads_name set;
    if (m_keyWords.IsEmpty())
        return take(acedSSGet(ownPrompt ? L":$" : nullptr, ownPrompt ? prompts : nullptr, nullptr, filter, set), set);

    // The host's keyword callback and the outer activeCallback are saved here and put back after
    // the selection, so a callback set elsewhere survives this call.
    SelectionKeywordCallback before = nullptr;
    acedSSGetKwordCallbackPtr(&before);
    acedSSSetKwordCallbackPtr(onKeyWord);
    KeyWordCallback* outer = activeCallback;
    activeCallback = &m_callback;
    acedInitGet(0, m_keyWords);
    // ":K" lets the host hand typed keywords to onKeyWord, and the acedInitGet call just before
    // gives it the keyword list.
    const int result = acedSSGet(ownPrompt ? L":$:K" : L":K", prompts, nullptr, filter, set);
    activeCallback = outer;
    acedSSSetKwordCallbackPtr(before);
    return take(result, set);
}

int CQvSelSet::allSelect(const resbuf* filter) {
    ads_name set;
    const int status = take(acedSSGet(L"X", nullptr, nullptr, filter, set), set);
    if (status != 0) return status;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // Only entities owned by model space are kept, so layout entities that "X" matched drop out.
    const AcDbObjectId model = db ? db->modelSpaceId() : AcDbObjectId();
    AcDbObjectIdArray inModel;
    for (const AcDbObjectId& id : m_ids) {
        AcDbEntityPointer entity(id, AcDb::kForRead);
        if (entity.openStatus() == Acad::eOk && entity->ownerId() == model) inModel.append(id);
    }
    m_ids = inModel;
    return m_ids.isEmpty() ? 1 : 0;
}

int CQvSelSet::filterOnlySelect(const resbuf* filter) {
    ads_name set;
    return take(acedSSGet(L"X", nullptr, nullptr, filter, set), set);
}

int CQvSelSet::crossingSelect(const AcGePoint3d& corner1, const AcGePoint3d& corner2, const resbuf* filter) {
    const ads_point p1 = {corner1.x, corner1.y, corner1.z};
    const ads_point p2 = {corner2.x, corner2.y, corner2.z};
    ads_name set;
    return take(acedSSGet(L"C", p1, p2, filter, set), set);
}

int CQvSelSet::selectThrough(const ACHAR* mode, const AcGePoint3dArray& points, const resbuf* filter) {
    resbuf* chain = pointChain(points);
    ads_name set;
    // The chain is released after take, whatever the result.
    const int status = take(acedSSGet(mode, chain, nullptr, filter, set), set);
    acutRelRb(chain);
    return status;
}

int CQvSelSet::crossingPolygonSelect(const AcGePoint3dArray& points, const resbuf* filter) {
    return selectThrough(L"CP", points, filter);
}

int CQvSelSet::fenceSelect(const AcGePoint3dArray& points, const resbuf* filter) {
    return selectThrough(L"F", points, filter);
}

int CQvSelSet::pointSelect(const AcGePoint3d& point, const resbuf* filter) {
    const ads_point at = {point.x, point.y, point.z};
    ads_name set;
    // A null mode with one point selects at that point.
    return take(acedSSGet(nullptr, at, nullptr, filter, set), set);
}

// Appends to ids and keeps what they already held.
void CQvSelSet::asArray(AcDbObjectIdArray& ids) const { ids.append(m_ids); }
