#pragma once
// The options of a prompt: keywords with their display texts, from which a
// caller composes the prompt text and the keyword string, and turns the
// keyword picked back into the option's index.
//
//   CQvKeyWordList options;
//   options.addKeyWord(L"Z", L"Z", L"成组标注(Z)", true);
//   options.addKeyWord(L"Y", L"Y", L"引出标注(Y)", true);
//   options.setDefault(0);
//   options.getDisplayListDef();   // "[成组标注(Z)/引出标注(Y)]<成组标注>"
//   options.getKeyWordList();      // "Z Y"

#include "CString.h"

#include <vector>

class CQvKeyWordList {
public:
    // Adds an option; its index is the number of options added before it.
    // A disabled option keeps its index but is left out of the keyword
    // string and of the display texts.
    void addKeyWord(const ACHAR* globalName, const ACHAR* localName, const ACHAR* displayText, bool enabled = true);
    int length() const { return static_cast<int>(m_items.size()); }

    // The keyword string of a prompt: the local names, then "_" and the
    // global names when any differs ("P D", "Ja Nein _Yes No").
    CString getKeyWordList() const;
    // "[参考线(P)/参考点(D)]"; "" without enabled options.
    CString getDisplayList() const;
    // The option Enter stands for (-1: none).
    void setDefault(int index);
    int getDefault() const { return m_default; }
    // The display list followed by "<" + the default's display text without
    // its "(K)" + ">"; the display list alone without a valid default.
    CString getDisplayListDef() const;
    // The index of the option whose global or local name is the keyword
    // (without regard to case), -1 for none.
    int lookup(const ACHAR* keyword) const;

private:
    struct Item {
        CString globalName;
        CString localName;
        CString displayText;
        bool enabled;
    };
    std::vector<Item> m_items;
    int m_default = -1;
};
