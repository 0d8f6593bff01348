#pragma once
// The drag sequence: a jig shows an entity that follows the cursor until the
// user accepts a point (or a distance, an angle), answers a keyword, presses
// Enter or Esc.
//
// drag() prints the prompt once, then calls sampler() for each answer read;
// the sampler calls one acquire function, which takes that answer. A cursor
// move (a script line ">x,y") is sampled without ending the drag: when the
// sampler answers kNormal, update() runs and entity() is drawn as the preview
// (recorded, see dragPreview). Any other answer ends the drag: a point or a
// number is sampled and updated like a move and drag() answers kNormal (also
// when the sampler saw no change); a keyword answers kKW1.. in the order of
// the keyword list, Enter kNull (where accepted), Esc kCancel, other text
// kOther (where accepted). Strings sent to the document during a drag are
// read as typed answers. A cursor move also moves the mouse over the drawing
// view; floating-window lines ("@206=1.5", "@ENTER", EditorWindows.h) act on
// the modeless window and the drag reads on.

#include <string>

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "Adesk.h"

class AcDbEntity;
namespace cadhost {
class RecordingWorldDraw;
}

class AcEdJig {
public:
    enum DragStatus {
        kModeless = -17,
        kNoChange = -6,
        kCancel = -4,
        kOther = -3,
        kNull = -1,
        kNormal = 0,
        kKW1,
        kKW2,
        kKW3,
        kKW4,
        kKW5,
        kKW6,
        kKW7,
        kKW8,
        kKW9,
    };
    enum UserInputControls {
        kGovernedByOrthoMode = 0x0001,
        kNullResponseAccepted = 0x0002,
        kDontEchoCancelForCtrlC = 0x0004,
        kDontUpdateLastPoint = 0x0008,
        kNoDwgLimitsChecking = 0x0010,
        kNoZeroResponseAccepted = 0x0020,
        kNoNegativeResponseAccepted = 0x0040,
        kAccept3dCoordinates = 0x0080,
        kAcceptMouseUpAsPoint = 0x0100,
        kAnyBlankTerminatesInput = 0x0200,
        kInitialBlankTerminatesInput = 0x0400,
        kAcceptOtherInputString = 0x0800,
        kGovernedByUCSDetect = 0x1000,
        kNoZDirectionOrtho = 0x2000,
        kImpliedFaceForUCSChange = 0x4000,
        kUseBasePointElevation = 0x8000,
    };
    enum CursorType {
        kNoSpecialCursor = -1,
        kCrosshair = 0,
        kRectCursor,
        kRubberBand,
        kNotRotated,
        kTargetBox,
        kRotatedCrosshair,
        kCrosshairNoRotate,
        kInvisible,
        kEntitySelect,
        kParallelogram,
        kEntitySelectNoPersp,
        kPkfirstOrGrips,
        kCrosshairDashed,
    };

    AcEdJig() = default;
    virtual ~AcEdJig() = default;
    AcEdJig(const AcEdJig&) = delete;
    AcEdJig& operator=(const AcEdJig&) = delete;

    DragStatus drag();
    virtual DragStatus sampler() { return kCancel; }
    virtual Adesk::Boolean update() { return Adesk::kTrue; }
    virtual AcDbEntity* entity() const { return nullptr; }
    // Adds entity() to the current space of the working drawing (and closes it).
    AcDbObjectId append();

    const ACHAR* dispPrompt() const { return mPrompt.c_str(); }
    void setDispPrompt(const ACHAR* prompt) { mPrompt = prompt ? prompt : L""; }
    const ACHAR* keywordList() const { return mKeywords.c_str(); }
    void setKeywordList(const ACHAR* keywords) { mKeywords = keywords ? keywords : L""; }
    UserInputControls userInputControls() const { return mControls; }
    void setUserInputControls(UserInputControls controls) { mControls = controls; }
    CursorType specialCursorType() const { return mCursor; }
    void setSpecialCursorType(CursorType cursor) { mCursor = cursor; }

    // The answer being sampled, as a WCS point; relative to a base point (a
    // rubber band from it) for the two-argument forms.
    DragStatus acquirePoint(AcGePoint3d& point);
    DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint);
    // A typed number, or the distance (angle, radians) from the base point
    // (the last point) to the point answered.
    DragStatus acquireDist(double& distance);
    DragStatus acquireDist(double& distance, const AcGePoint3d& basePoint);
    DragStatus acquireAngle(double& angle);
    DragStatus acquireAngle(double& angle, const AcGePoint3d& basePoint);
    // The answer as text (keywords still answer kKW1..).
    DragStatus acquireString(ACHAR (&text)[2049]);

private:
    enum class Measure { Distance, Angle };
    DragStatus acquireMeasure(double& value, const AcGePoint3d* basePoint, Measure measure);
    // The status of the answer being sampled before its value is read: a
    // keyword, Enter, Esc; kNormal when the value is to be read.
    DragStatus answerStatus();
    // An answer the acquire function cannot take (see rejected answers of the prompts).
    DragStatus refuse(const std::wstring& message);

    std::wstring mPrompt;
    std::wstring mKeywords;
    UserInputControls mControls = UserInputControls(0);
    CursorType mCursor = kCrosshair;
};

namespace cadhost {
// What the last preview of a drag drew (the jig's entity after each update),
// in WCS; cleared when a drag starts.
const RecordingWorldDraw& dragPreview();
}  // namespace cadhost
