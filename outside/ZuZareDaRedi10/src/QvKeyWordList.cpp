/*
 * Holds keyword items, each with a global name, a local name, display text and an enabled flag. It
 * turns the enabled items into the keyword string that acedInitGet takes and into the bracketed
 * option list that a prompt shows, and lookup maps an answer back to its item's index.
 */
#include "QvKeyWordList.h"

void CQvKeyWordList::addKeyWord(const ACHAR* globalName, const ACHAR* localName, const ACHAR* displayText,
                                bool enabled) {
    // Each name falls back to the other, so an item given only "P" has "P" as both.
    const CString local = localName && *localName ? localName : globalName;
    const CString global = globalName && *globalName ? globalName : localName;
    m_items.push_back({global, local, displayText ? displayText : L"", enabled});
}

CString CQvKeyWordList::getKeyWordList() const {
    CString locals, globals;
    bool globalsDiffer = false;
    for (const Item& item : m_items) {
        if (!item.enabled) continue;
        if (!locals.IsEmpty()) {
            locals += L' ';
            globals += L' ';
        }
        locals += item.localName;
        globals += item.globalName;
        globalsDiffer = globalsDiffer || item.globalName != item.localName;
    }
    // Items P/Point and D/Dist give "P D _Point Dist"; when every global name matches its local
    // name, the result is only "P D".
    return globalsDiffer ? locals + L" _" + globals : locals;
}

CString CQvKeyWordList::getDisplayList() const {
    CString list;
    for (const Item& item : m_items) {
        if (!item.enabled) continue;
        list += list.IsEmpty() ? L"[" : L"/";
        list += item.displayText;
    }
    // Gives "[参考点(D)/退出(X)]", or "" when no item is enabled.
    return list.IsEmpty() ? list : list + L"]";
}

void CQvKeyWordList::setDefault(int index) { m_default = index; }

CString CQvKeyWordList::getDisplayListDef() const {
    // An index outside the items gives the list without a default; a disabled item can still be
    // the default.
    if (m_default < 0 || m_default >= length()) return getDisplayList();
    CString shown = m_items[static_cast<size_t>(m_default)].displayText;
    // "成组标注(Z)" is shown as "成组标注": the key letter only matters when typed.
    if (const int open = shown.ReverseFind(L'('); open > 0 && shown.Right(1) == L")") shown = shown.Left(open);
    return getDisplayList() + L"<" + shown + L">";
}

int CQvKeyWordList::lookup(const ACHAR* keyword) const {
    // Disabled items match too, and the first match, without regard to case, wins.
    if (!keyword || !*keyword) return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].globalName.CompareNoCase(keyword) == 0 || m_items[i].localName.CompareNoCase(keyword) == 0)
            return static_cast<int>(i);
    return -1;
}
