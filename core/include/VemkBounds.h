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

// The largest first sheet number of a profile: its sheets, at most
// kMaxWalkSteps of them, are numbered on from it within an int.
inline constexpr int kLargestSheetNumber = 100000;

// The largest settings a user may type or a settings file may hold, each
// fitting what it measures; a number beyond one, or not finite, is refused
// where it is typed and replaced by the setting's default where it is read.
inline constexpr double kLargestScale = 100000;           // a scale's denominator (1:100000)
inline constexpr double kLargestSymbolSize = 100;         // paper millimetres of a well symbol
inline constexpr double kLargestPaperLength = 10000;      // paper millimetres of a sheet, a label line
inline constexpr double kLargestCover = 100;              // metres of earth over a duct bank
inline constexpr double kLargestHeightDifference = 100;   // metres: ground above the road's grade, a curb
inline constexpr double kLargestSlope = 1;                // rise per metre, across a road or along a duct bank

// True for a finite elevation no larger in size than kLargestElevation.
bool IsElevationInRange(double value);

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

// True when a value typed into a dialog lies from lowest to highest;
// otherwise a message box ("Quorvel提示！") says so in the words of the number
// prompts, "%s应在 %s 到 %s 之间, 请重新输入。" (what: the field's name,
// "数值" when null), and the dialog stays open for another value.
bool KeepsToRange(double value, double lowest, double highest, const wchar_t* what = nullptr);

// A number read from a file (a table, a settings or parameter file) by the
// rule of the road files (RoadFileRecords.h): wholly a decimal number,
// finite, and from lowest to highest (above lowest when lowestIncluded is
// false). value is set for kNumber only.
enum class FileNumber { kNumber, kNotNumber, kNotWholeNumber, kOutOfRange };
FileNumber ReadFileNumber(const CString& text, double lowest, double highest, double& value,
                          bool lowestIncluded = true);
// The same for a whole number written as one ("12", "-3"; "12.5" and "1e1"
// are kNotWholeNumber).
FileNumber ReadFileWholeNumber(const CString& text, int lowest, int highest, int& value);
// Why a number was refused, in the words of the road files' messages, with
// the range it missed: "\"abc\"不是数字", "1e308超出数值范围(0, 100]"; empty
// for kNumber.
CString FileNumberFault(FileNumber kind, const CString& text, double lowest, double highest,
                        bool lowestIncluded = true);

// Says that a setting read from a file cannot be used and that its default is
// taken instead: "\n设置文件%s中%s=%s不可用，取默认值%s!" (the file as found
// on disk, the key as "[section] key", the text read, the default).
void SaySettingRefused(const CString& file, const CString& key, const CString& text, const CString& fallback);

// The number a setting's text holds when it is wholly one (ReadFileNumber)
// from lowest (above it when lowestIncluded is false) to highest; otherwise
// the fallback, said with SaySettingRefused.
double SettingNumber(const CString& file, const CString& key, const CString& text, double lowest, double highest,
                     double fallback, bool lowestIncluded = true);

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
double RememberedNumber(const wchar_t* section, const wchar_t* key, double lowest, double highest, double fallback);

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
