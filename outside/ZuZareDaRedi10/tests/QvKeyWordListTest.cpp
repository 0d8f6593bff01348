/*
 * Tests the keyword list: the bracketed display text, the host keyword string, the default suffix
 * and lookup by either name.
 */
#include "QvKeyWordList.h"

#include <gtest/gtest.h>

namespace {

CQvKeyWordList startOptions() {
    CQvKeyWordList options;
    options.addKeyWord(L"P", L"P", L"参考线(P)", true);
    options.addKeyWord(L"D", L"D", L"参考点(D)", true);
    options.addKeyWord(L"Hidden", L"Hidden", L"隐藏(H)", false);
    options.addKeyWord(L"Zh", L"ZH", L"桩号(ZH)", true);
    return options;
}

TEST(QvKeyWordList, DisplayTextsAndKeywordString) {
    CQvKeyWordList options = startOptions();
    EXPECT_EQ(options.length(), 4);
    // The entry added with false is left out of the display text but kept in the keyword string
    // and in lookup.
    EXPECT_EQ(options.getDisplayList(), CString(L"[参考线(P)/参考点(D)/桩号(ZH)]"));
    // Local names come first, then the global names after an underscore.
    EXPECT_EQ(options.getKeyWordList(), CString(L"P D ZH _P D Zh"));
    EXPECT_EQ(options.getDisplayListDef(), options.getDisplayList());  // no default yet

    options.setDefault(1);
    EXPECT_EQ(options.getDisplayListDef(), CString(L"[参考线(P)/参考点(D)/桩号(ZH)]<参考点>"));
    // An index past the end gives no default suffix.
    options.setDefault(9);
    EXPECT_EQ(options.getDisplayListDef(), options.getDisplayList());

    CQvKeyWordList styles;
    styles.addKeyWord(L"Z", L"Z", L"成组标注(Z)", true);
    styles.addKeyWord(L"Y", L"Y", L"引出标注(Y)", true);
    styles.setDefault(0);
    EXPECT_EQ(styles.getDisplayListDef(), CString(L"[成组标注(Z)/引出标注(Y)]<成组标注>"));
    // When every local name equals its global name, no underscore part is written.
    EXPECT_EQ(styles.getKeyWordList(), CString(L"Z Y"));

    EXPECT_EQ(CQvKeyWordList().getDisplayList(), CString());
    EXPECT_EQ(CQvKeyWordList().getKeyWordList(), CString());
}

TEST(QvKeyWordList, LookupByGlobalOrLocalName) {
    const CQvKeyWordList options = startOptions();
    struct Case { const wchar_t* keyword; int index; };
    // Lookup ignores case and matches either the local ZH or the global Zh. An empty or null
    // keyword gives -1.
    const Case cases[] = {{L"P", 0}, {L"d", 1}, {L"Hidden", 2}, {L"ZH", 3}, {L"zh", 3}, {L"X", -1}, {L"", -1}};
    for (const Case& c : cases) EXPECT_EQ(options.lookup(c.keyword), c.index);
    EXPECT_EQ(options.lookup(nullptr), -1);
}

}  // namespace
