/*
 * Reads the drawing setup values: output scale, text style, text height and dimension reference
 * direction. They come from the working drawing's setup object, with defaults when the object is
 * missing or a stored value falls outside its range. Each call opens the object again for read.
 * GetDimDis and GetChineseTextHeight are derived from GetCtbl and GetTextHeight.
 */
#include "Vemk.h"

#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "RidizIvVarsDwgSetup.h"
#include "VemkBounds.h"
#include "VemkDocReactor.h"

namespace {

using Quorvel::CRidizIvVarsDwgSetup;

// The setup command refuses what the labels cannot be drawn with: one range
// for both.
static_assert(vemk::kScale.lowest == CRidizIvVarsDwgSetup::kSmallestScale &&
              vemk::kScale.highest == CRidizIvVarsDwgSetup::kLargestScale && !vemk::kScale.lowestIncluded);
// The text height range includes its lowest value while the scale range excludes it. The build
// fails if either range drifts from the setup command's limits.
static_assert(vemk::kTextHeight.lowest == CRidizIvVarsDwgSetup::kSmallestTextHeight &&
              vemk::kTextHeight.highest == CRidizIvVarsDwgSetup::kLargestTextHeight &&
              vemk::kTextHeight.lowestIncluded);

constexpr double kDefaultScale = 500.0;
constexpr double kDefaultTextHeight = 2.8;

// Reads one value of the working drawing's setup object, or gives fallback
// when it cannot be opened.
template <typename T, typename Read>
T readSetup(T fallback, Read read) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId id = CRidizIvVarsDwgSetup::GetSetupId(db, 0);
    if (id.isNull()) return fallback;
    AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(id, AcDb::kForRead);
    if (setup.openStatus() != Acad::eOk) return fallback;
    // The setup object closes when the pointer goes out of scope after the read.
    return read(*setup);
}

}  // namespace

// A stored scale outside kScale, including its lowest value, becomes 500.
double UsedOutputScale(double stored) { return vemk::kScale.Holds(stored) ? stored : kDefaultScale; }

double Vemk::GetCtbl() {
    return UsedOutputScale(readSetup(kDefaultScale, [](const CRidizIvVarsDwgSetup& s) { return s.GetScale(); }));
}

// Millimetres on paper become drawing units: scale 500 gives 0.5.
double Vemk::GetDimDis() { return GetCtbl() / 1000; }

AcDbObjectId Vemk::GetQvTxtStyleId() {
    return readSetup(AcDbObjectId(), [](const CRidizIvVarsDwgSetup& s) { return s.GetTextStyleId(); });
}

double Vemk::GetTextHeight() {
    const double height =
        readSetup(kDefaultTextHeight, [](const CRidizIvVarsDwgSetup& s) { return s.GetTextHeight(); });
    return vemk::kTextHeight.Holds(height) ? height : kDefaultTextHeight;
}

double Vemk::GetChineseTextHeight() { return GetTextHeight() + 1; }

bool Vemk::CheckDwgSetup() {
    // The reader returns true whenever the object opens, so this only tests that the object
    // exists.
    if (readSetup(false, [](const CRidizIvVarsDwgSetup&) { return true; })) return true;
    acutPrintf(L"\n本图没有绘图设置，请先运行 QvDwgSetup 再标注。");
    return false;
}

// A missing object reads as 0, which is not a reference stake.
bool Vemk::DimIsRefStake() {
    return readSetup(0, [](const CRidizIvVarsDwgSetup& s) { return s.GetIntVar(L"DimRefDir"); }) == 1;
}
