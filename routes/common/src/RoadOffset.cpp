#include "RoadOffset.h"

#include "AfxWinApp.h"
#include "QvUiPr.h"
#include "VemkBounds.h"

namespace {

const wchar_t* const kSection = L"HpAndGc";

// The two answers and how large each may be: a height difference in metres,
// a cross slope as a rise per metre. Beyond them the wells' elevations would
// leave any road's; a stored value that cannot be used is said and 0 offered.
struct stuOffset {
    const wchar_t* key;
    vemk::stuRange range;
};
constexpr stuOffset kGc{L"Gc", vemk::kHeightDifference};
constexpr stuOffset kHp{L"Hp", vemk::kCrossSlope};

double storedValue(const stuOffset& offset) { return vemk::RememberedNumber(kSection, offset.key, offset.range, 0); }

// The number typed, or the stored one on Enter; kQvUiPrKeyWord for H.
QvUiPrStatus askOffset(const wchar_t* prompt, const wchar_t* keyWords, const stuOffset& offset, double& value) {
    CQvUiPrDoubleDef number(prompt, keyWords, kQvInRange, storedValue(offset));
    number.setRange(offset.range.lowest, offset.range.highest);
    const QvUiPrStatus answer = number.go();
    if (answer == kQvUiPrOk) value = number.value();
    return answer;
}

void storeValue(const wchar_t* key, double value) {
    CString text;
    text.Format(L"%lf", value);
    AfxGetApp()->WriteProfileString(kSection, key, text);
}

}  // namespace

bool AskRoadOffset(double& hp, double& gc, bool& useHp) {
    const QvUiPrStatus answer = askOffset(L"直接输入高差 或[道路横坡(井位地面高于路中为正)(H)]", L"H", kGc, gc);
    if (answer == kQvUiPrOk) {
        storeValue(kGc.key, gc);
        useHp = false;
        return true;
    }
    if (answer != kQvUiPrKeyWord) return false;

    if (askOffset(L"输入道路横坡(井位地面高于路中为正)", L"", kHp, hp) != kQvUiPrOk) return false;
    storeValue(kHp.key, hp);
    useHp = true;
    return true;
}
