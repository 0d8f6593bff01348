// The two menus of "vemk_djsjbg" and "vemk_djzrbg": one table per kind.

#include "WellElev.h"

#include "QvKeyWordList.h"
#include "QvUiPr.h"

#include <vector>

namespace {

// A menu entry; a null method leaves the menu.
struct MenuEntry {
    // The keyword typed and matched by the keyword list.
    const wchar_t* key;
    // The text shown for the keyword in the prompt.
    const wchar_t* display;
    // Called with the menu's kind; null means the entry ends the menu.
    void (*method)(WellElevKind);
};

struct WellElevMenu {
    const wchar_t* prompt;
    // Runs when the user answers with Enter alone; the menu is asked again afterwards.
    void (*onEnter)(WellElevKind);
    std::vector<MenuEntry> entries;
};

// These adapters give the kind-less methods the table's signature. The kind is ignored, and
// `designByHand` always uses `kDesign`.
void bgsFile(WellElevKind) { ElevFromBgsFile(); }
void bgzFile(WellElevKind) { ElevFromBgzFile(); }
void crossSection(WellElevKind) { ElevFromCrossSection(); }
void designByHand(WellElevKind) { ElevByHand(kDesign); }

// Both tables are built once, on first use. Enter runs the design file method in the design menu
// and the by-hand definition in the natural menu.
const WellElevMenu& menuOf(WellElevKind kind) {
    static const WellElevMenu kDesignMenu{
        L"[退出(E)/综合标高文件计算(M)/横断面文件计算(H)/选择定义(X)/控制点定义(K)/离散点计算(L)]<路标高计算>",
        &bgsFile,
        {
            {L"E", L"退出(E)", nullptr},
            {L"M", L"综合标高文件计算(M)", &ElevFromGxFile},
            {L"H", L"横断面文件计算(H)", &crossSection},
            {L"X", L"选择定义(X)", &designByHand},
            {L"K", L"控制点定义(K)", &ElevByControlPoints},
            {L"L", L"离散点计算(L)", &ElevByDiscretePoints},
        }};
    static const WellElevMenu kNaturalMenu{
        L"[退出(E)/道路综合标高文件计算(M)/自然标高计算(G)/控制点定义(K)/离散点计算(L)]<选择定义>",
        &ElevByHand,
        {
            {L"E", L"退出(E)", nullptr},
            {L"M", L"道路综合标高文件计算(M)", &ElevFromGxFile},
            {L"G", L"自然标高计算(G)", &bgzFile},
            {L"K", L"控制点定义(K)", &ElevByControlPoints},
            {L"L", L"离散点计算(L)", &ElevByDiscretePoints},
        }};
    return kind == kDesign ? kDesignMenu : kNaturalMenu;
}

}  // namespace

void RunWellElevMenu(WellElevKind kind) {
    const WellElevMenu& menu = menuOf(kind);
    CQvKeyWordList keywords;
    // Keywords are added in table order, so an index from `lookup` is also an index into
    // `entries`.
    for (const MenuEntry& entry : menu.entries) keywords.addKeyWord(entry.key, entry.key, entry.display, true);
    for (;;) {
        CQvUiPrKeyWord prompt(menu.prompt, keywords.getKeyWordList());
        prompt.setAllowNone(true);
        const QvUiPrStatus status = prompt.go();
        // Enter alone counts as an answer because `setAllowNone` is set. It runs the default
        // method and loops.
        if (status == kQvUiPrNone) {
            menu.onEnter(kind);
            continue;
        }
        // Esc or any other status ends the menu.
        if (status != kQvUiPrOk) return;
        const int index = keywords.lookup(prompt.keyWordPicked());
        // An unknown keyword or the exit entry "E", whose method is null, ends the menu.
        if (index < 0 || !menu.entries[index].method) return;
        menu.entries[index].method(kind);
    }
}
