#include "RoadOffset.h"

#include "AfxWinApp.h"
#include "QvUiPr.h"

#include <cwchar>

namespace {

const wchar_t* const kSection = L"HpAndGc";

// A stored text that is no number reads as 0, as the C library reads it.
double storedValue(const wchar_t* key) {
    return std::wcstod(AfxGetApp()->GetProfileString(kSection, key, L"0.0"), nullptr);
}

void storeValue(const wchar_t* key, double value) {
    CString text;
    text.Format(L"%lf", value);
    AfxGetApp()->WriteProfileString(kSection, key, text);
}

}  // namespace

bool AskRoadOffset(double& hp, double& gc, bool& useHp) {
    CQvUiPrDoubleDef difference(L"直接输入高差 或[道路横坡(井位地面高于路中为正)(H)]", L"H", kQvAnyNumber,
                                storedValue(L"Gc"));
    const QvUiPrStatus answer = difference.go();
    if (answer == kQvUiPrOk) {
        gc = difference.value();
        storeValue(L"Gc", gc);
        useHp = false;
        return true;
    }
    if (answer != kQvUiPrKeyWord) return false;

    CQvUiPrDoubleDef slope(L"输入道路横坡(井位地面高于路中为正)", L"", kQvAnyNumber, storedValue(L"Hp"));
    if (slope.go() != kQvUiPrOk) return false;
    hp = slope.value();
    storeValue(L"Hp", hp);
    useHp = true;
    return true;
}
