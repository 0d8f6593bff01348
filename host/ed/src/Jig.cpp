// The drag sequence: answers are read one at a time and handed to the jig's
// sampler, which takes the one being sampled through an acquire function.

#include "AcEdJig.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "AcDbEntity.h"
#include "AcEdScreen.h"
#include "CommandLineOutput.h"
#include "EdText.h"
#include "EditCommands.h"
#include "EditorState.h"
#include "EditorWindows.h"
#include "GeMath.h"
#include "PromptInput.h"
#include "RecordingWorldDraw.h"

namespace cadhost {

namespace {
RecordingWorldDraw& preview() {
    static RecordingWorldDraw draw;
    return draw;
}

// The answer a drag is sampling.
struct Sample {
    Answer answer;
    std::wstring text;      // without the ">" of a cursor move
    bool move = false;      // a cursor move: sampled, the drag goes on
    bool refused = false;   // no acquire function could take it
    // The mouse where the drag starts (UCS): no line was read, so nothing is
    // refused aloud.
    std::optional<AcGePoint3d> mouse;
};
Sample* currentSample = nullptr;

bool isMove(std::wstring_view text) { return !text.empty() && text.front() == L'>'; }

bool has(AcEdJig::UserInputControls controls, AcEdJig::UserInputControls flag) { return (controls & flag) != 0; }

// A floating-window line goes to the window, the drag reading on; false
// when the run stops because no window could take it.
bool applyToFloatingWindow(const InputSource::Line& line) {
    std::wstring problem = L"No floating window is open.";
    const std::wstring text(trimBlanks(line.text));
    if (EditorWindows* windows = editorWindows(); windows && windows->applyFloatingWindowLine(text.substr(1), problem))
        return true;
    Answer answer;
    answer.line = line;
    answer.text = line.text;
    return !rejectAnswer(answer, problem);
}

void showPreview(const AcEdJig& jig) {
    if (AcDbEntity* shown = jig.entity()) {
        preview().clear();
        preview().setDragging(true);
        shown->worldDraw(&preview());
    }
}

// The mouse over the drawing view, on the pixel of a point (WCS).
void moveMouseOverView(const AcGePoint3d& point) {
    EditorWindows* windows = editorWindows();
    if (!windows) return;
    CPoint at = worldToViewPixel(point);
    const CPoint origin = windows->viewScreenOrigin();
    at.Offset(origin.x, origin.y);
    windows->moveCursor(at);
}

// A cursor move is the mouse moving over the drawing view.
void moveMouseOverView(std::wstring_view text) {
    if (auto point = parsePoint(text)) moveMouseOverView(ucsToWcs(*point));
}

// A host with a screen draws the preview under the mouse as soon as a drag
// starts, before any move: the first sample is the mouse's point, and the
// mouse stands over the drawing view there (a floating window that clicks
// the view to answer the drag finds it there).
void sampleMouse(AcEdJig& jig) {
    Sample sample;
    sample.move = true;
    const AcGePoint3d mouse = mousePoint();
    moveMouseOverView(mouse);
    sample.mouse = wcsToUcs(mouse);
    Sample* outer = std::exchange(currentSample, &sample);
    const AcEdJig::DragStatus status = jig.sampler();
    currentSample = outer;
    if (sample.refused) return;
    if ((status == AcEdJig::kNormal && jig.update()) || status == AcEdJig::kNoChange) showPreview(jig);
}

}  // namespace

const RecordingWorldDraw& dragPreview() { return preview(); }

}  // namespace cadhost

using namespace cadhost;

AcEdJig::DragStatus AcEdJig::drag() {
    preview().clear();
    InputSource& input = editorInput();
    // Also while a floating window handles its line.
    const AwaitingInput awaiting;
    Sample* outer = currentSample;
    DragStatus result = kCancel;
    bool promptAgain = false;
    // Strings a floating window sent to the document for a line of its own
    // (a typed chainage's point, on "@ENTER"): the transcript shows that line.
    std::size_t windowAnswers = 0;
    if (!inputStopped()) {
        showPrompt(mPrompt);
        sampleMouse(*this);
    }
    for (;;) {
        if (inputStopped()) break;
        if (std::exchange(promptAgain, false)) showPrompt(mPrompt);
        auto line = readShownPrompt(/*echo=*/false);
        if (!line) {
            input.setRanOut(mPrompt);
            break;
        }
        const bool sent = !line->fromScript && !line->fromKeyboard && !line->fromCode;
        if (sent && windowAnswers > 0) --windowAnswers;
        else echoLine(*line);  // moves and window lines too, as given
        if (isFloatingWindowLine(line->text)) {
            const std::size_t waiting = input.sentWaiting();
            if (!applyToFloatingWindow(*line)) break;
            windowAnswers += std::max(input.sentWaiting(), waiting) - waiting;
            continue;
        }
        Sample sample;
        sample.move = isMove(line->text);
        sample.text = sample.move ? line->text.substr(1) : line->text;
        if (sample.move) moveMouseOverView(sample.text);
        sample.answer.line = *line;
        sample.answer.text = line->text;
        sample.answer.kind = line->text.empty() ? Answer::Enter : Answer::Text;
        currentSample = &sample;
        DragStatus status = sampler();
        currentSample = outer;
        if (sample.refused) {
            if (input.failed()) break;
            promptAgain = true;  // typed: asked again
            continue;
        }
        if (status == kNormal && update()) showPreview(*this);
        if (sample.move && (status == kNormal || status == kNoChange)) continue;
        result = status == kNoChange ? kNormal : status;
        break;
    }
    currentSample = outer;
    return result;
}

AcDbObjectId AcEdJig::append() { return appendToCurrentSpace(entity()); }

AcEdJig::DragStatus AcEdJig::refuse(const std::wstring& message) {
    if (!currentSample) return kCancel;
    currentSample->refused = true;
    if (!currentSample->mouse) rejectAnswer(currentSample->answer, message);
    return kCancel;
}

AcEdJig::DragStatus AcEdJig::answerStatus() {
    if (!currentSample) return kCancel;
    const std::wstring& text = currentSample->text;
    if (currentSample->move) return text.empty() && !currentSample->mouse ? refuse(L"Invalid point.") : kNormal;
    if (isCancel(text)) {
        if (!has(mControls, kDontEchoCancelForCtrlC)) printText(L"\n*Cancel*");
        return kCancel;
    }
    if (text.empty()) return has(mControls, kNullResponseAccepted) ? kNull : refuse(L"A value is required.");
    const PromptSettings keywords = promptSettings(0, mKeywords.c_str());
    if (auto keyword = matchKeyword(keywords, text)) {
        setLastInput(*keyword);
        const auto& names = keywords.globalKeywords.empty() ? keywords.localKeywords : keywords.globalKeywords;
        const auto index = std::find(names.begin(), names.end(), *keyword) - names.begin();
        return static_cast<DragStatus>(kKW1 + std::min<std::ptrdiff_t>(index, kKW9 - kKW1));
    }
    return kNormal;
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point) {
    DragStatus status = answerStatus();
    if (status != kNormal) return status;
    auto typed = currentSample->mouse ? currentSample->mouse : pickedPoint(currentSample->text);
    if (!typed) {
        if (has(mControls, kAcceptOtherInputString) && !currentSample->move) {
            setLastInput(currentSample->text);
            return kOther;
        }
        return refuse(L"Invalid point.");
    }
    if (!has(mControls, kAccept3dCoordinates)) typed->z = 0.0;
    if (!currentSample->move && !has(mControls, kDontUpdateLastPoint)) setLastPointUcs(*typed);
    point = ucsToWcs(*typed);
    return kNormal;
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d&) { return acquirePoint(point); }

AcEdJig::DragStatus AcEdJig::acquireMeasure(double& value, const AcGePoint3d* basePoint, Measure measure) {
    DragStatus status = answerStatus();
    if (status != kNormal) return status;
    double measured = 0.0;
    if (auto number = parseNumber(currentSample->text)) {
        measured = measure == Measure::Angle ? *number * kPi / 180.0 : *number;
    } else {
        AcGePoint3d to;
        status = acquirePoint(to);
        if (status != kNormal) return status;
        const AcGePoint3d from = basePoint ? *basePoint : ucsToWcs(lastPointUcs());
        const AcGePoint3d a = wcsToUcs(from), b = wcsToUcs(to);
        measured = measure == Measure::Angle ? std::atan2(b.y - a.y, b.x - a.x) : from.distanceTo(to);
        if (measured < 0.0 && measure == Measure::Angle) measured += kTwoPi;
    }
    if (has(mControls, kNoZeroResponseAccepted) && measured == 0.0) return refuse(L"Value must be nonzero.");
    if (has(mControls, kNoNegativeResponseAccepted) && measured < 0.0) return refuse(L"Value must be positive.");
    value = measured;
    return kNormal;
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance) { return acquireMeasure(distance, nullptr, Measure::Distance); }

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance, const AcGePoint3d& basePoint) {
    return acquireMeasure(distance, &basePoint, Measure::Distance);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle) { return acquireMeasure(angle, nullptr, Measure::Angle); }

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle, const AcGePoint3d& basePoint) {
    return acquireMeasure(angle, &basePoint, Measure::Angle);
}

AcEdJig::DragStatus AcEdJig::acquireString(ACHAR (&text)[2049]) {
    DragStatus status = answerStatus();
    if (status != kNormal) return status;
    if (currentSample->mouse) return kNoChange;  // no text under the mouse
    const std::wstring& answer = currentSample->text;
    const std::size_t n = std::min<std::size_t>(answer.size(), 2048);
    answer.copy(text, n);
    text[n] = 0;
    return kNormal;
}
