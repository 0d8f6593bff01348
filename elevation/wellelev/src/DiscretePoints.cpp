// "离散点计算(L)": the wells' elevations from a terrain model of the survey
// points, POINTs tagged "SJBG" (design) or "ZRBG" (natural) whose Z is the
// elevation.

#include "WellElev.h"

#include "AcDbBlockReference.h"
#include "AcDbObjectPointer.h"
#include "AcDbPoint.h"
#include "AcEdDisplay.h"
#include "ArxDbgRbList.h"
#include "QvAcadUiBase.h"
#include "QvSelSet.h"
#include "Tin.h"
#include "Vemk.h"
#include "VemkBounds.h"
#include "WellElevShared.h"

#include <memory>

namespace {

constexpr int kAnswered = 3;

// The texts that differ by kind, the design kind's first.
struct SurveyTexts {
    const wchar_t* ownTag;
    const wchar_t* otherTag;
    const wchar_t* fallback;
    const wchar_t* selectHint;
    const wchar_t* tooFewSelected;
    bool markDefault;
};

const SurveyTexts& textsOf(WellElevKind kind) {
    static const SurveyTexts kDesignTexts{L"SJBG", L"ZRBG",
                                          L"没有设计离散点或个数小于三，程序将选择自然离散点计算！\n",
                                          L"选择离散点 或[回车取所有离散点]\n", L"选择的离散点个数小于三！\n", true};
    static const SurveyTexts kNaturalTexts{L"ZRBG", L"SJBG",
                                           L"没有自然离散点或个数小于三，程序将选择设计离散点计算！\n",
                                           L"选择离散点 或[回车取所有离散点]", L"所选的离散点个数小于三！\n", false};
    return kind == kDesign ? kDesignTexts : kNaturalTexts;
}

ArxDbgRbList surveyPointFilter(const wchar_t* tag) {
    return ArxDbgRbList(acutBuildList(RTDXF0, L"POINT", -3, 1001, tag, 0));
}

// Every survey point of the drawing with the tag.
AcDbObjectIdArray allSurveyPoints(const wchar_t* tag) {
    const ArxDbgRbList filter = surveyPointFilter(tag);
    CQvSelSet selection;
    AcDbObjectIdArray points;
    if (selection.filterOnlySelect(filter.data()) == 0) selection.asArray(points);
    return points;
}

// The survey points to use, the kind's own, else the other kind's, then
// narrowed by the user; empty when the method ends.
AcDbObjectIdArray chooseSurveyPoints(WellElevKind kind) {
    const SurveyTexts& texts = textsOf(kind);
    const wchar_t* tag = texts.ownTag;
    AcDbObjectIdArray points = allSurveyPoints(tag);
    if (points.length() < 3) {
        tag = texts.otherTag;
        points = allSurveyPoints(tag);
        if (points.length() < 3) {
            acutPrintf(L"设计、自然离散点个数都小于三，无法计算！\n");
            return AcDbObjectIdArray();
        }
        acutPrintf(texts.fallback);
    }
    acutPrintf(texts.selectHint);
    const ArxDbgRbList filter = surveyPointFilter(tag);
    CQvSelSet selection;
    switch (selection.userSelect(L"选择离散点:", nullptr, filter.data())) {
    case 0:
        points.setLogicalLength(0);
        selection.asArray(points);
        break;
    case 1:
        acutPrintf(L"已选择所有离散点...\n");
        break;
    default:
        acutPrintf(L"没有选择离散点。\n");
        return AcDbObjectIdArray();
    }
    if (points.length() < 3) {
        acutPrintf(texts.tooFewSelected);
        return AcDbObjectIdArray();
    }
    return points;
}

// The wells' elevations from the model; a well outside it is asked about.
void ElevFromTin(WellElevKind kind, const AcDbObjectIdArray& wells, Tin& tin, bool redefine) {
    for (const AcDbObjectId& id : wells) {
        double old = 0;
        AcGePoint3d at;
        if (!ReadWellElev(kind, id, old, &at)) return;
        if (!redefine && Vemk::IsValidData(old)) continue;
        double z = 0;
        if (tin.GetElevation(at.x, at.y, z)) {
            WriteWellElev(kind, id, z);
            continue;
        }
        bool mark = textsOf(kind).markDefault;
        if (QvAcadUiBase::yesNo(L"有井不在离散点边界范围内是否标出", mark, textsOf(kind).markDefault) != kAnswered)
            return;
        if (mark) DrawElevCheckMark(at, L"井不在离散点边界范围内");
    }
}

}  // namespace

void ElevByDiscretePoints(WellElevKind kind) {
    const AcDbObjectIdArray survey = chooseSurveyPoints(kind);
    if (survey.isEmpty()) return;
    AcGePoint3dArray points;
    if (!vemk::ReadSurveyPoints(survey, points)) return;

    CQvSelSet selection;
    const ArxDbgRbList filter(Vemk::BulidWellSelFilter());
    if (selection.userSelect(L"选择要计算井:", nullptr, filter.data()) != 0) return;
    AcDbObjectIdArray wells;
    selection.asArray(wells);
    const bool redefine = AskRedefineExisting(kind, wells);

    Tin tin;
    CQvTinBuildArg arg;
    AcGeIntArray triangles;
    if (!tin.Create(points, arg, triangles, 0)) return;
    ElevFromTin(kind, wells, tin, redefine);
}
