#pragma once
// How far the package takes a number from outside (a typed answer, a drawing
// from another program, a settings file), and how far a walk along a length
// goes, whatever the numbers make of the length.
//
//   for (long i = 0, n = vemk::WalkCount(step / 2, length, step); i < n; ++i)
//       place(step / 2 + i * step);   // step/2, 3 step/2 ... before length

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "CString.h"

class AcDbObject;

namespace vemk {

// No elevation or chainage of a road reaches this size, and the road files
// refuse larger numbers: an elevation beyond it, or one that is not finite,
// is none.
inline constexpr double kLargestElevation = 1e7;
inline constexpr double kLargestChainage = 1e7;

// The numbers a quantity may take: from lowest (or above it) to highest. A
// value that is not finite is in no range.
struct stuRange {
    double lowest;
    double highest;
    bool lowestIncluded = true;  // false: only above lowest
    constexpr bool Holds(double value) const {
        return value <= highest && (lowestIncluded ? value >= lowest : value > lowest);
    }
};

// One range per quantity, used by every way a number of it arrives: typed at
// a prompt or into a dialog (refused, and asked again), remembered in the
// application profile or a settings file, read from a table (said with the
// file, line or key, and the default taken). The sizes start where a drawing
// can still show them, not merely above 0.
//
// A scale's denominator (500 for 1:500), of the drawing's output, of a
// profile and in the well-symbol size table: above 1 (a drawing's setup that
// holds 1 or less has never been set, and its labels are drawn at 1:500; a
// scale of 1e-9 draws a profile out of any drawing) to 1:100000. The
// drawing-setup command refuses the same, and the labels use the same rule.
inline constexpr stuRange kScale{1, 100000, false};
// Paper millimetres of the text of labels, as the drawing setup gives it: from
// 1 (the labels draw a smaller one at the default 2.8) to 100. The setup
// command holds it to this range too.
inline constexpr stuRange kTextHeight{1, 100};
// Paper millimetres of a well symbol, as the size table and the mask outlines
// give it: from 0.1 (the finest pen a sheet is plotted with) to 100.
inline constexpr stuRange kSymbolSize{0.1, 100};
// Paper millimetres of a sheet, of the table head of a profile and of its
// rows: from 0.1, as a symbol, to 10000.
inline constexpr stuRange kPaperSize{0.1, 10000};
// Paper millimetres of a label line, which may be left out (0).
inline constexpr stuRange kLabelLine{0, 10000};
// Paper millimetres of a profile line's width, as its layer record gives it.
inline constexpr stuRange kLineWeight{-10000, 10000};
// Metres: an elevation, and an offset added to one.
inline constexpr stuRange kElevation{-kLargestElevation, kLargestElevation};
// Metres of elevation a profile's ruler spans at least: from 0.5, the finest
// step a ruler is drawn in (a height below one step would change nothing),
// to the largest elevation.
inline constexpr stuRange kRulerHeight{0.5, kLargestElevation};
// Metres along or across a road: a length, a spacing, an overlap.
inline constexpr stuRange kRoadLength{0, kLargestChainage};
// Metres of chainage along a road, either way, as the road files give it.
inline constexpr stuRange kRoadChainage{-kLargestChainage, kLargestChainage};
// Metres of road on one profile sheet: some, at most the longest road.
inline constexpr stuRange kSheetChainage{0, kLargestChainage, false};
// Metres of earth over a duct bank.
inline constexpr stuRange kCover{0, 100};
// Metres, either way: ground above the road's grade, a curb.
inline constexpr stuRange kHeightDifference{-100, 100};
// Rise per metre across a road, either way.
inline constexpr stuRange kCrossSlope{-1, 1};
// Rise per metre along a duct bank.
inline constexpr stuRange kDuctSlope{0, 1};
// Metres along a profile from its first well, either way (a sheet's overlap
// reaches before it).
inline constexpr stuRange kProfileChainage{-kLargestChainage, kLargestChainage};
// Drawing units of one step of a profile's ruler: from the finest a profile
// is drawn with (a step of 0.5 m at 1:100000, drawn at 1:1) to the longest
// road.
inline constexpr stuRange kDrawingStep{0.5 * 1 / 100000, kLargestChainage};
// Drawing units by which a profile's grid and table lie from its ruler.
inline constexpr stuRange kDrawingOffset{-kLargestChainage, kLargestChainage};
// Steps of its ruler between a profile's table head and its ruler.
inline constexpr stuRange kRulerGap{0, 100};
// The width factor of a text style.
inline constexpr stuRange kWidthFactor{0.01, 100};
// Metres of a depth or size of a specification table (User/Xlgg.txt,
// User/wellgg.txt): from 0 to the largest elevation, as they go into
// elevations.
inline constexpr stuRange kSpecSize{0, kLargestElevation};

// The largest first sheet number of a profile: its sheets, at most
// kMaxWalkSteps of them, are numbered on from it within an int.
inline constexpr int kLargestSheetNumber = 100000;

// True for a finite elevation no larger in size than kLargestElevation.
bool IsElevationInRange(double value);
// True for a "no value" a field may hold on purpose: a finite number of
// -9999999 or less (Vemk::IsValidData). -inf and nan are numbers out of
// range, not marks.
bool IsNoValueMark(double value);

// The most positions a walk along a length visits: far beyond any profile
// sheet (a pipeline of the longest, 20 km, drawn at 1:100 has 20000 grid
// lines), while a length that numbers made without end (an elevation of 1e7
// in a profile, a scale of 1e-6) still ends at once and takes little memory.
inline constexpr long kMaxWalkSteps = 100000;

// How many of the positions from, from + step, from + 2·step ... lie strictly
// before `to` in the direction of step, at most kMaxWalkSteps; 0 when step is
// 0 or a number is not finite.
long WalkCount(double from, double to, double step);

// The whole steps in a length, the integer part of length / step (negative
// for a negative length), at most kMaxWalkSteps in size; 0 when step is not
// positive or a number is not finite.
long WholeSteps(double length, double step);

// True when a value typed into a dialog lies in its range; otherwise a
// message box ("Quorvel提示！") says so in the words of the number prompts,
// "%s应在 %s 到 %s 之间, 请重新输入。" ("%s应大于 %s 且不大于 %s, 请重新输入。"
// for a range above its lowest; what: the field's name, "数值" when null),
// and the dialog stays open for another value.
bool KeepsToRange(double value, const stuRange& range, const wchar_t* what = nullptr);

// A number read from a file (a table, a settings or parameter file) by the
// rule of the road files (RoadFileRecords.h): wholly a decimal number,
// finite, and in its range. value is set for kNumber only.
enum class FileNumber { kNumber, kNotNumber, kNotWholeNumber, kOutOfRange };
FileNumber ReadFileNumber(const CString& text, const stuRange& range, double& value);
// The same for a whole number written as one ("12", "-3"; "12.5" and "1e1"
// are kNotWholeNumber).
FileNumber ReadFileWholeNumber(const CString& text, int lowest, int highest, int& value);
// Why a number was refused, in the words of the road files' messages, with
// the range it missed: "\"abc\"不是数字", "1e308超出数值范围[0.1, 100]"; empty
// for kNumber.
CString FileNumberFault(FileNumber kind, const CString& text, const stuRange& range);

// Why a number stored in a drawing was refused, in the words of the files'
// messages: "1e+308超出数值范围[0.1, 10000]", "nan超出数值范围(1, 100000]".
CString StoredNumberFault(double value, const stuRange& range);

// Says that a setting read from a file cannot be used and that its default is
// taken instead: "\n设置文件%s中%s=%s不可用，取默认值%s!" (the file as found
// on disk, the key as "[section] key", the text read, the default).
void SaySettingRefused(const CString& file, const CString& key, const CString& text, const CString& fallback);

// The number a setting's text holds when it is wholly one (ReadFileNumber)
// in its range; otherwise the fallback, said with SaySettingRefused.
double SettingNumber(const CString& file, const CString& key, const CString& text, const stuRange& range,
                     double fallback);

// A number as a settings or parameter file keeps it: in the file's format
// ("%.1f", "%lf") when that reads back as the same number, else in the
// fewest digits that do, so that a scale of 1.25 is not kept as 1.2 (nor a
// tiny one as 0.0) and the next run reads what was confirmed.
CString WrittenNumber(double value, const wchar_t* format);

// The most decimals a number of a label or a sheet is written with.
inline constexpr int kMostDecimals = 15;

// The whole number a setting's text holds when it is wholly one from lowest
// to highest ("3", " 2 "); otherwise ("abc", "-5", "99999999999", "2.5") the
// fallback, said with SaySettingRefused. Empty text is the fallback without
// a word, as an item a line leaves out.
int SettingWholeNumber(const CString& file, const CString& key, const CString& text, int lowest, int highest,
                       int fallback);

// The count of decimals a setting's text holds when it is wholly a whole
// number from 0 to kMostDecimals ("3", " 2 "); otherwise ("abc", "nan",
// "-3", "1e308", "2.5", empty) the fallback, said with SaySettingRefused.
int SettingDecimals(const CString& file, const CString& key, const CString& text, int fallback);

// The number the host's application profile remembers under the section and
// key, taken as SettingNumber takes it; the fallback without a word when the
// profile holds nothing there.
double RememberedNumber(const wchar_t* section, const wchar_t* key, const stuRange& range, double fallback);

// Says on the command line, one line each, the elevation attributes of a well
// or route ("Sjbg", "Zrbg", "StartElev", "EndElev") that the drawing holds out
// of range, and that the readers of the cable objects therefore give as
// missing: "\n Quorvel提示: 位于(%.3f,%.3f)的%s的%s%s超出数值范围, 按无标高处理!".
// The number of lines said.
int SayElevationsOutOfRange(AcDbObject* object);

// The positions of the survey points (POINT entities, their Z the ground
// elevation) that a terrain model may take, in order: a point whose
// elevation is out of range or whose plan position is not finite is left
// out, and those left out are said in one line: "\n Quorvel提示: %d个离散点的
// 标高超出数值范围, 不参与计算!". False when an id opens as no point.
bool ReadSurveyPoints(const AcDbObjectIdArray& ids, AcGePoint3dArray& points);

}  // namespace vemk
