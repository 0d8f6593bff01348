#include "DmParamFiles.h"

#include "DmParams.h"
#include "INISetting.h"
#include "TextFile.h"
#include "VIDora.h"
#include "VemkBounds.h"

#include <cwchar>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// One item of a line: its write format, the field it fills and the numbers
// it may hold.
template <class R>
struct stuItem {
    const wchar_t* format;
    int R::*intField = nullptr;
    double R::*realField = nullptr;
    CString R::*textField = nullptr;
    vemk::stuRange range{0, 0};
};

// The choices of the cut-sheet page a line may hold: the standard sheets,
// the steps of the longest "加长系数" list (A2's eleven) and the four title
// block styles.
constexpr int kDmStdSheetCount = static_cast<int>(std::size(kDmStdSheets));
constexpr int kDmLengthenSteps = 11;
constexpr int kDmTitleStyles = 4;

// Numbers the dialogs only carry along, and the no-value mark among them.
constexpr double kLargestCarried = -kDmNoValue;
constexpr vemk::stuRange kCarried{-kLargestCarried, kLargestCarried};

template <class R>
stuItem<R> intItem(int R::*field, int lowest, int largest) {
    return {L"%d", field, nullptr, nullptr, {double(lowest), double(largest)}};
}
// A choice of the dialog: a radio button's or a check box's 0 or 1.
template <class R>
stuItem<R> flagItem(int R::*field) { return intItem(field, 0, 1); }
template <class R>
stuItem<R> carriedIntItem(int R::*field) {
    return intItem(field, -int(kLargestCarried), int(kLargestCarried));
}
// A number of the quantity whose range it keeps to, as the dialog does.
template <class R>
stuItem<R> realItem(const wchar_t* format, double R::*field, const vemk::stuRange& range) {
    return {format, nullptr, field, nullptr, range};
}
template <class R>
stuItem<R> textItem(CString R::*field) { return {L"%s", nullptr, nullptr, field}; }

using PubItem = stuItem<stuDmPubParamIni>;
using R1 = stuDmPubParamIni;
const PubItem kPubItems[] = {
    flagItem(&R1::bNoStakeLine),
    carriedIntItem(&R1::nReserved1),
    carriedIntItem(&R1::nReserved2),
    realItem(L"%.1f", &R1::dHorzScale, vemk::kScale),
    realItem(L"%.1f", &R1::dVertScale, vemk::kScale),
    realItem(L"%.3f", &R1::dReserved1, kCarried),
    realItem(L"%.2f", &R1::dReserved2, kCarried),
    textItem(&R1::strNatureMethod),
    textItem(&R1::strNatureFile),
    textItem(&R1::strDesignMethod),
    textItem(&R1::strDesignFile),
    realItem(L"%.4f", &R1::dCrossSlope, vemk::kCrossSlope),
    realItem(L"%.1f", &R1::dReserved3, kCarried),
    realItem(L"%.1f", &R1::dReserved4, kCarried),
};
const wchar_t kPubFile[] = L"dmctpubparams.ini";
const wchar_t kPubDefaultLine[] =
    L"(\"0\" \"0\" \"1\" \"1000.0\" \"100.0\" \"\" \"\" \"起终点内差法\" \"\" \"起终点内差法\" \"\" \"\" \"\" \"\")";

using CtItem = stuItem<stuDmCtParamIni>;
using R2 = stuDmCtParamIni;
const CtItem kCtItems[] = {
    flagItem(&R2::nFrameDir),
    realItem(L"%.3lf", &R2::dLengthenFactor, kCarried),
    realItem(L"%.3lf", &R2::dSheetLength, vemk::kPaperSize),
    realItem(L"%.3lf", &R2::dSheetWidth, vemk::kPaperSize),
    realItem(L"%.3lf", &R2::dSheetZhLength, vemk::kSheetChainage),
    intItem(&R2::nLengthenIndex, 0, kDmLengthenSteps - 1),
    intItem(&R2::nStdSheet, 0, kDmStdSheetCount - 1),
    intItem(&R2::nFirstSheetNo, 1, vemk::kLargestSheetNumber),
    flagItem(&R2::bCutByLines),
    realItem(L"%.3lf", &R2::dOverlap, vemk::kRoadLength),
    realItem(L"%.3lf", &R2::dCtValue1, kCarried),
    realItem(L"%.3lf", &R2::dCtValue2, kCarried),
    intItem(&R2::nTitleStyle, 0, kDmTitleStyles - 1),
    flagItem(&R2::nCtFlag1),
};
const wchar_t kCtFile[] = L"dmctctparams.ini";

constexpr int kFileLines = kDmSectionTypes;

template <class R>
CString FormatLine(const R& record, std::span<const stuItem<R>> items) {
    CString line = L"(";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const stuItem<R>& item = items[i];
        CString text;
        if (item.intField) text.Format(item.format, record.*item.intField);
        else if (item.realField) text = vemk::WrittenNumber(record.*item.realField, item.format);
        else text.Format(item.format, static_cast<LPCTSTR>(record.*item.textField));
        line += i ? L" \"" : L"\"";
        line += text;
        line += L"\"";
    }
    return line + L")";
}

CString FilePath(const wchar_t* name) { return GetDmWorkDir() + name; }

// The items of line number lineNumber (from 1) of the file into the record. A
// number that is not one its item may hold (nan, 1e308, "abc", -5 for a sheet
// number, 7 for a choice of two) is said with the file, line and item, and
// the record keeps its default; an empty one keeps it without a word.
template <class R>
void ParseLine(const wchar_t* name, int lineNumber, const CString& line, std::span<const stuItem<R>> items,
               R& record) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const stuItem<R>& item = items[i];
        const CString text = QV::Nth(line, static_cast<int>(i), true);
        CString where;
        where.Format(L"第%d行第%d项", lineNumber, static_cast<int>(i) + 1);
        if (item.intField) {
            record.*item.intField = vemk::SettingWholeNumber(FilePath(name), where, text, int(item.range.lowest),
                                                             int(item.range.highest), record.*item.intField);
        } else if (item.realField) {
            if (text.IsEmpty()) continue;
            record.*item.realField =
                vemk::SettingNumber(FilePath(name), where, text, item.range, record.*item.realField);
        } else {
            record.*item.textField = text;
        }
    }
}

// Line sectionType of the file; false when the file cannot be read, has
// fewer lines than section types, or the type has no line. Read as every
// settings file is, so that a file's name with a line break or bytes that
// are no UTF-8 comes back as ReplaceLine wrote it.
bool ReadLine(const wchar_t* name, int sectionType, CString& line) {
    std::vector<std::wstring> lines;
    if (sectionType < 0 || sectionType >= kFileLines) return false;
    if (!cadhost::readSettingLines(static_cast<LPCTSTR>(FilePath(name)), lines) || lines.size() < kFileLines)
        return false;
    line = lines[static_cast<std::size_t>(sectionType)].c_str();
    return true;
}

// Read, changed and written under the lock every settings write takes, so
// that two hosts saving the parameters of two sheets at once keep both.
bool ReplaceLine(const wchar_t* name, const CString& defaultLine, int sectionType, const CString& line) {
    const CString path = FilePath(name);
    const bool exists = QV::IsExist(path);
    bool replaced = false;
    std::string why;
    const bool written = cadhost::updateTextFile(
        static_cast<LPCTSTR>(path),
        [&](std::vector<cadhost::TextLine>& lines) {
            if (!exists && lines.empty()) lines.assign(kFileLines, {static_cast<LPCTSTR>(defaultLine), std::nullopt});
            if (sectionType < 0 || sectionType >= static_cast<int>(lines.size())) return false;
            // The same line, changed: it keeps its line end.
            lines[static_cast<size_t>(sectionType)].text = static_cast<LPCTSTR>(line);
            replaced = true;
            return true;
        },
        why);
    return written && replaced;
}

// The standard sheet the table file asks for: "A0" to "A3", else A4.
int TableFileStdSheet() {
    const INISetting ini(GetDmInstallDir() + L"User\\qvzrtpz.ini");
    const CString size = ini.GetSetting(L"Sizedef_tk", L"A3", L"Other");
    const wchar_t* const kNames[] = {L"A0", L"A1", L"A2", L"A3"};
    for (int i = 0; i < 4; ++i) {
        if (size == kNames[i]) return i;
    }
    return 4;
}

}  // namespace

bool stuDmPubParamIni::Read(int sectionType) {
    CString line;
    if (!ReadLine(kPubFile, sectionType, line)) return false;
    ParseLine<stuDmPubParamIni>(kPubFile, sectionType + 1, line, kPubItems, *this);
    if (sectionType != 0) dReserved3 = dReserved4 = kDmNoValue;
    return true;
}

bool stuDmPubParamIni::Write(int sectionType) const {
    return ReplaceLine(kPubFile, kPubDefaultLine, sectionType, FormatLine<stuDmPubParamIni>(*this, kPubItems));
}

bool stuDmCtParamIni::Read(int sectionType) {
    CString line;
    if (!ReadLine(kCtFile, sectionType, line)) return false;
    ParseLine<stuDmCtParamIni>(kCtFile, sectionType + 1, line, kCtItems, *this);
    nStdSheet = TableFileStdSheet();
    dSheetLength = kDmStdSheets[nStdSheet].dLength;
    dSheetWidth = kDmStdSheets[nStdSheet].dWidth;
    nCtFlag1 = 1;
    return true;
}

bool stuDmCtParamIni::Write(int sectionType) const {
    const CString defaultLine = FormatLine<stuDmCtParamIni>(stuDmCtParamIni(), kCtItems);
    return ReplaceLine(kCtFile, defaultLine, sectionType, FormatLine<stuDmCtParamIni>(*this, kCtItems));
}
