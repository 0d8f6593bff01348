/*
 * Draws a problem mark, a leader and a text on layer "jcjc" beside the middle of a curve's chord,
 * when the curve is too short or a message is given; it also reads a curve's two ends. The curve
 * is read inside a scope and closed before any mark is added. Each mark goes through appendMark,
 * whose unique_ptr owns the entity until the drawing takes it.
 */
#include "CheckMarks.h"

#include "AcDbCurve.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbText.h"
#include "QvAcadBase.h"
#include "Vemk.h"

#include <cmath>
#include <memory>

const wchar_t* const kTooShortMessage = L"管线长度过短";

namespace {

constexpr int kNoColour = -999999999;

// Adds the entity on layer "jcjc"; it is the drawing's once added.
void appendMark(std::unique_ptr<AcDbEntity> entity, AcDbObjectId layer) {
    AcDbObjectId id;
    // If the append fails, the unique_ptr still owns the entity and deletes it on return.
    if (QvAcadBase::AppendEntity(entity.get(), id) != Acad::eOk) return;
    if (!layer.isNull()) entity->setLayer(layer);
    // Ownership passes to the drawing, so release keeps the pointer from deleting an entity that
    // now lives in the database.
    entity.release()->close();
}

}  // namespace

bool DrawCheckMark(AcDbObjectId curveId, const CString& message) {
    AcGePoint3d start, end;
    double length = 0;
    {
        AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        double endParam = 0;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        // The length is the distance at the end parameter. When getEndParam fails, the length
        // stays 0 and the curve counts as too short.
        if (curve->getEndParam(endParam) == Acad::eOk) curve->getDistAtParam(endParam, length);
    }
    // For example, 3.99 is below 4; 4.005 lies within 0.01 of 4, so it is too short too; 4.02 is
    // neither.
    const bool tooShort = length < kTooShortLength || std::abs(length - kTooShortLength) <= kTooShortMargin;
    if (!tooShort && message.IsEmpty()) return true;

    // The mark keeps one size whatever the drawing scale: the search
    // tolerance's number used as drawing units.
    const double h = Vemk::GetSearchTol();
    const AcGePoint3d middle(start.x + (end.x - start.x) / 2, start.y + (end.y - start.y) / 2,
                             start.z + (end.z - start.z) / 2);
    // With h = 1, a chord from (0,0) to (2,0) puts the text at (3, 2), and the leader runs from
    // there to (1, 0).
    const AcGePoint3d text = middle + AcGeVector3d(2 * h, 2 * h, 0);
    const AcDbObjectId layer = Vemk::CreateLayer(L"jcjc", kNoColour, nullptr);
    appendMark(std::make_unique<AcDbLine>(text, middle), layer);
    // An empty message means the mark is only for shortness, so kTooShortMessage is shown.
    appendMark(std::make_unique<AcDbText>(text, message.IsEmpty() ? kTooShortMessage : static_cast<LPCTSTR>(message),
                                          Vemk::GetQvTxtStyleId(), h, 0.0),
               layer);
    return true;
}

bool ReadCurveEnds(AcDbObjectId curveId, CurveEnds& ends) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    curve->getStartPoint(ends.start);
    curve->getEndPoint(ends.end);
    return true;
}
