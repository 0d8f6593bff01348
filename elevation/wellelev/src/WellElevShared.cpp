/*
 * These helpers read and write a well's design or natural elevation and ask the questions that the
 * elevation methods share. They also draw the check mark, a leader line with a short text, on
 * layer "jcjc". Wells are opened through `CVemkEntPointer` for one read or one write at a time, so
 * nothing stays open between calls. `AskMarkOutOfRange` draws through `DrawElevCheckMark` only
 * when the answer is yes.
 */
#include "WellElevShared.h"

#include "AcDbLine.h"
#include "AcDbText.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvUiPr.h"
#include "Vemk.h"
#include "VemkBounds.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"

#include <memory>

namespace {

// Passed to layer creation as the colour value.
constexpr int kDefaultColour = -999999999;
// The `yesNo` result these functions treat as an answer; any other result counts as a cancel.
constexpr int kAnswered = 3;
const wchar_t* const kCheckLayer = L"jcjc";

// Added to the current space on the check layer and closed; freed when it
// could not be added.
void appendCheckEntity(std::unique_ptr<AcDbEntity> entity) {
    // The layer is set before appending, so the entity enters the drawing already on the check
    // layer.
    entity->setLayer(kCheckLayer);
    AcDbObjectId id;
    // On success the database owns the entity, so the pointer is released. On failure the
    // `unique_ptr` deletes it.
    if (QvAcadBase::AppendEntity(entity.get(), id, true) == Acad::eOk) entity.release();
}

}  // namespace

// Returns false when the id does not open for read as a well. `at` is filled only when it is
// non-null.
bool ReadWellElev(WellElevKind kind, AcDbObjectId id, double& elevation, AcGePoint3d* at) {
    CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
    if (!well.object() || !well->isOpen()) return false;
    elevation = kind == kDesign ? well->readSjbg() : well->readZrbg();
    if (at) *at = well->readInstPoint();
    return true;
}

bool AskGroundElevation(double& elevation) {
    CQvUiPrDouble prompt(L"\n输入地面标高(m):", L"", kQvInRange);
    prompt.setRange(vemk::kElevation.lowest, vemk::kElevation.highest);
    // With Enter allowed, Enter returns a status other than OK, so the function returns false and
    // `elevation` stays unchanged.
    prompt.setAllowNone(true);
    if (prompt.go() != kQvUiPrOk) return false;
    elevation = prompt.value();
    return true;
}

bool WriteWellElev(WellElevKind kind, AcDbObjectId id, double elevation) {
    CVemkEntPointer<CVemkWell> well(id, AcDb::kForWrite, false);
    if (!well.object() || !well->isOpen()) return false;
    // A non-zero result from the kind's writer counts as success.
    return (kind == kDesign ? well->writeSjbg(elevation) : well->writeZrbg(elevation)) != 0;
}

bool AskRedefineExisting(WellElevKind kind, const AcDbObjectIdArray& wells) {
    for (const AcDbObjectId& id : wells) {
        double elevation = 0;
        // Wells that fail to open, or that have no valid elevation of this kind, do not trigger
        // the question.
        if (!ReadWellElev(kind, id, elevation) || Vemk::IsInValidData(elevation)) continue;
        bool redefine = false;
        // Any result other than an answer moves on to the next well that has an elevation, so the
        // question can be asked again.
        if (QvAcadUiBase::yesNo(L"已有标高井是否重新定义", redefine, false) == kAnswered) return redefine;
    }
    return false;
}

MarkAnswer AskMarkOutOfRange(const wchar_t* question, bool defaultYes, const AcGePoint3d& at, const wchar_t* text) {
    bool mark = defaultYes;
    // If the question is cancelled, nothing is drawn.
    if (QvAcadUiBase::yesNo(question, mark, defaultYes) != kAnswered) return MarkAnswer::kCancelled;
    if (!mark) return MarkAnswer::kAnsweredNo;
    DrawElevCheckMark(at, text);
    return MarkAnswer::kMarked;
}

void DrawElevCheckMark(const AcGePoint3d& at, const CString& text) {
    // Height h is the search tolerance scaled by the drawing scale over 1000. For example,
    // tolerance 3 at scale 500 gives h = 1.5, which puts the corner 3 units up and 3 units right
    // of the point.
    const double h = Vemk::GetSearchTol() * Vemk::GetCtbl() / 1000.0;
    const AcGePoint3d corner = at + AcGeVector3d(2 * h, 2 * h, 0);
    // The layer is created before either entity is set on it.
    Vemk::CreateLayer(kCheckLayer, kDefaultColour, nullptr);

    appendCheckEntity(std::make_unique<AcDbLine>(corner, at));
    auto label = std::make_unique<AcDbText>();
    label->setPosition(corner);
    label->setHeight(h);
    label->setRotation(0);
    label->setTextString(text);
    const AcDbObjectId style = Vemk::GetQvTxtStyleId();
    // If no text style is found, the text keeps its default style.
    if (!style.isNull()) label->setTextStyle(style);
    appendCheckEntity(std::move(label));
}
