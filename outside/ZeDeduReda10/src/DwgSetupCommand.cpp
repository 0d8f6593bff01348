#include "DwgSetupCommand.h"
#include "RidizIvVarsDwgSetup.h"

#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "CString.h"

#include <string>

namespace Quorvel {

namespace {

using Setup = CRidizIvVarsDwgSetup;

// The numbers the labels are drawn with.
struct Bounds {
    double lowest;
    double highest;
    bool lowestIncluded;
    bool holds(double value) const {
        return value <= highest && (lowestIncluded ? value >= lowest : value > lowest);
    }
};
constexpr Bounds kScaleBounds{Setup::kSmallestScale, Setup::kLargestScale, false};
constexpr Bounds kTextHeightBounds{Setup::kSmallestTextHeight, Setup::kLargestTextHeight, true};

// What the command shows and changes, read from the object or its defaults:
// a scale or text height the labels cannot use (a drawing from another
// program) shows as the default they are drawn with.
struct SetupValues {
    double scale;
    double textHeight;
    AcDbObjectId textStyle;
    int precision;
};

SetupValues currentValues(AcDbDatabase* db) {
    const CRidizIvVarsDwgSetup defaults;
    SetupValues values{defaults.GetScale(), defaults.GetTextHeight(), db->textstyle(), defaults.GetPrecision()};
    AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(CRidizIvVarsDwgSetup::GetSetupId(db, 0), AcDb::kForRead);
    if (setup.openStatus() != Acad::eOk) return values;
    if (kScaleBounds.holds(setup->GetScale())) values.scale = setup->GetScale();
    if (kTextHeightBounds.holds(setup->GetTextHeight())) values.textHeight = setup->GetTextHeight();
    values.textStyle = setup->GetTextStyleId();
    values.precision = setup->GetPrecision();
    return values;
}

// Stores one change in the setup object, making it when the drawing has none.
template <typename Change>
bool store(AcDbDatabase* db, Change change) {
    AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(CRidizIvVarsDwgSetup::GetSetupId(db, 1), AcDb::kForWrite);
    if (setup.openStatus() != Acad::eOk) {
        acutPrintf(L"\n无法修改绘图设置。");
        return false;
    }
    change(*setup);
    return true;
}

std::wstring styleName(AcDbObjectId id) {
    AcDbObjectPointer<AcDbTextStyleTableRecord> style(id, AcDb::kForRead);
    return style.openStatus() == Acad::eOk ? style->name() : L"";
}

AcDbObjectId findStyle(AcDbDatabase* db, const wchar_t* name) {
    AcDbObjectId id;
    AcDbTextStyleTable* styles = nullptr;
    if (db->getTextStyleTable(styles, AcDb::kForRead) != Acad::eOk) return id;
    if (styles->getAt(name, id) != Acad::eOk) id.setNull();
    styles->close();
    return id;
}

// The bounds as the number prompts show them ("100000", not "1e+05").
CString boundText(double value) {
    CString text;
    text.Format(L"%.6f", value);
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

// A number within the bounds, or the current value on Enter; false on Esc.
// One the labels cannot be drawn with is refused, as the number prompts
// refuse, and asked again: shown as set, it would not be what they use.
bool askWithin(const wchar_t* text, double current, const Bounds& bounds, double& value) {
    CString prompt;
    prompt.Format(L"\n%s <%g>: ", text, current);
    for (;;) {
        acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
        const int result = acedGetReal(prompt, &value);
        if (result == RTNONE) value = current;
        if (result != RTNORM) return result == RTNONE;
        if (bounds.holds(value)) return true;
        if (bounds.lowestIncluded)
            acutPrintf(L"\n数值应在 %s 到 %s 之间, 请重新输入。", boundText(bounds.lowest).GetString(),
                       boundText(bounds.highest).GetString());
        else
            acutPrintf(L"\n数值应大于 %s 且不大于 %s, 请重新输入。", boundText(bounds.lowest).GetString(),
                       boundText(bounds.highest).GetString());
    }
}

// Decimal places from 0 to the most the object keeps, or the current ones on
// Enter; false on Esc.
bool askPrecision(int current, int& places) {
    CString prompt;
    prompt.Format(L"\n标注小数位数(0-%d) <%d>: ", CRidizIvVarsDwgSetup::kMaxPrecision, current);
    for (;;) {
        acedInitGet(RSG_NONEG, nullptr);
        const int result = acedGetInt(prompt, &places);
        if (result == RTNONE) places = current;
        if (result != RTNORM) return result == RTNONE;
        if (places <= CRidizIvVarsDwgSetup::kMaxPrecision) return true;
        acutPrintf(L"\n小数位数不能大于 %d。", CRidizIvVarsDwgSetup::kMaxPrecision);
    }
}

// An existing text style, or the current one on Enter; false on Esc.
bool askStyle(AcDbDatabase* db, AcDbObjectId current, AcDbObjectId& style) {
    CString prompt;
    prompt.Format(L"\n文字样式名 <%s>: ", styleName(current).c_str());
    for (;;) {
        wchar_t name[256] = {};
        const int result = acedGetString(1, prompt, name, 256);
        if (result != RTNORM) return false;
        if (!*name) {
            style = current;
            return true;
        }
        style = findStyle(db, name);
        if (!style.isNull()) return true;
        acutPrintf(L"\n文字样式 \"%s\" 不存在。", name);
    }
}

}  // namespace

void DwgSetupCommand() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return;
    for (;;) {
        SetupValues values = currentValues(db);
        acutPrintf(L"\n当前设置: 出图比例 1:%g  文字高度 %g  文字样式 %s  标注小数位数 %d", values.scale,
                   values.textHeight, styleName(values.textStyle).c_str(), values.precision);
        acedInitGet(0, L"Scale Height Textstyle Precision");
        wchar_t option[16] = {};
        if (acedGetKword(L"\n绘图设置 [出图比例(S)/文字高度(H)/文字样式(T)/小数位数(P)] <退出>: ", option, 16) != RTNORM)
            return;
        const std::wstring chosen = option;
        bool answered = false;
        if (chosen == L"Scale") {
            answered = askWithin(L"出图比例 1:", values.scale, kScaleBounds, values.scale) &&
                       store(db, [&](CRidizIvVarsDwgSetup& s) { s.SetScale(values.scale); });
        } else if (chosen == L"Height") {
            answered = askWithin(L"文字高度(毫米)", values.textHeight, kTextHeightBounds, values.textHeight) &&
                       store(db, [&](CRidizIvVarsDwgSetup& s) { s.SetTextHeight(values.textHeight); });
        } else if (chosen == L"Precision") {
            answered = askPrecision(values.precision, values.precision) &&
                       store(db, [&](CRidizIvVarsDwgSetup& s) { s.SetPrecision(values.precision); });
        } else {
            answered = askStyle(db, values.textStyle, values.textStyle) &&
                       store(db, [&](CRidizIvVarsDwgSetup& s) { s.SetTextStyleId(values.textStyle); });
        }
        if (!answered) return;
    }
}

bool RegisterDwgSetupCommand() {
    if (acedRegCmds->lookupGlobalCmd(kDwgSetupCommand)) return true;
    return acedRegCmds->addCommand(kDwgSetupGroup, kDwgSetupCommand, kDwgSetupCommand, ACRX_CMD_MODAL,
                                   DwgSetupCommand) == Acad::eOk;
}

void RemoveDwgSetupCommand() { acedRegCmds->removeGroup(kDwgSetupGroup); }

}  // namespace Quorvel
