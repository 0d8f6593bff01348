// The plug-in the end-to-end cases of the outside libraries load: commands
// that ask each prompt class of the CAD interface library, and a label kept
// up to date by the label auto-update service, as the package's commands use
// them.

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcDbText.h"
#include "AcEdDisplay.h"
#include "AcGeMatrix3d.h"
#include "AcRxArxApp.h"
#include "DimManager.h"
#include "DimUpdateServ.h"
#include "GeMath.h"
#include "HostServices.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvKRTBase.h"
#include "QvKeyWordList.h"
#include "QvUiPr.h"

namespace {

// Prints a prompt's status and what it answered; false when it was Esc.
bool report(const ACHAR* what, QvUiPrStatus status, const CString& value, const CString& keyword) {
    // Returns false only for cancel, so callers go on after a keyword, an empty answer or any
    // other status.
    acutPrintf(L"\n%s: status %d", what, static_cast<int>(status));
    if (status == kQvUiPrOk && !value.IsEmpty()) acutPrintf(L", value %s", value);
    if (!keyword.IsEmpty()) acutPrintf(L", keyword %s", keyword);
    return status != kQvUiPrCancel;
}

CString number(double value) {
    CString text;
    text.Format(L"%.4f", value);
    return text;
}

CString point(const AcGePoint3d& p) {
    CString text;
    text.Format(L"%.4f,%.4f", p.x, p.y);
    return text;
}

CString handleOf(AcDbObjectId id) {
    CString text;
    // The handle is printed in hex after a hash sign.
    text.Format(L"#%llX", static_cast<unsigned long long>(id.handle().value()));
    return text;
}

// Fits any prompt class that offers go, value and keyWordPicked.
template <class Prompt>
bool askNumber(const ACHAR* what, Prompt& prompt) {
    const QvUiPrStatus status = prompt.go();
    return report(what, status, number(prompt.value()), prompt.keyWordPicked());
}

// PROMPTS: each prompt class once, until one is cancelled.
void prompts() {
    CQvKeyWordList options;
    options.addKeyWord(L"D", L"D", L"参考点(D)", true);
    options.addKeyWord(L"Z", L"Z", L"坐标(Z)", true);
    // The prompt text carries the keyword display list, and the prompt takes the matching keyword
    // list. Enter is allowed as an empty answer.
    CQvUiPrPoint start(CString(L"指定线路起点或 ") + options.getDisplayList(), options.getKeyWordList());
    start.setAllowNone(true);
    const QvUiPrStatus status = start.go();
    if (!report(L"point", status, point(start.value()), start.keyWordPicked())) return;
    // lookup turns the picked keyword into its position in options.
    if (status == kQvUiPrKeyWord) acutPrintf(L"\noption %d", options.lookup(start.keyWordPicked()));

    CQvUiPrAngle angle(L"输入坐标系角度或 [选择平行线(X)]", L"X", 2);
    angle.setRange(0, 360);
    if (!askNumber(L"angle", angle)) return;
    CQvUiPrDist dist(L"输入距离(m)", L"", 3);
    if (!askNumber(L"distance", dist)) return;
    CQvUiPrDistDef offset(L"输入起点井与桩号线距离", L"", 0, 5);
    if (!askNumber(L"distance with default", offset)) return;
    CQvUiPrDouble chainage(L"输入桩号", L"", 4);
    chainage.setRange(0, 100);
    if (!askNumber(L"number", chainage)) return;
    CQvUiPrDoubleDef height(L"直接输入高差 或[道路横坡(H)]", L"H", 0, 0.7);
    if (!askNumber(L"number with default", height)) return;

    CQvUiPrEnt curve(L"选择参考线", L"");
    curve.addAllowedClass(AcDbCurve::desc(), false);
    const QvUiPrStatus picked = curve.go();
    if (!report(L"entity", picked, handleOf(curve.objectId()), curve.keyWordPicked())) return;

    CQvUiPrKeyWord mode(L"[定街口的排管(S)]<回车自由选择>", L"S");
    mode.setAllowNone(true);
    if (!report(L"keyword", mode.go(), CString(), mode.keyWordPicked())) return;

    CQvUiPrInt wellNumber(L"输入井的编号", L"", 3);
    wellNumber.setDefault(7);
    const QvUiPrStatus numbered = wellNumber.go();
    CString numberText;
    numberText.Format(L"%d", wellNumber.value());
    if (!report(L"integer", numbered, numberText, wellNumber.keyWordPicked())) return;
    CQvUiPrAngleDef rotation(L"输入旋转角度", L"", 0, cadhost::kHalfPi);
    if (!askNumber(L"angle with default", rotation)) return;
    CQvKeyWordList styles;
    styles.addKeyWord(L"Z", L"Z", L"成组标注(Z)", true);
    styles.addKeyWord(L"Y", L"Y", L"引出标注(Y)", true);
    // Makes the first keyword, Z, the default shown in the prompt text.
    styles.setDefault(0);
    CQvUiPrKeyWordDef style(CString(L"请选择标注方式") + styles.getDisplayListDef(), styles.getKeyWordList(), L"Z");
    if (!report(L"keyword with default", style.go(), CString(), style.keyWordPicked())) return;

    // selectEntity answers once: the caller asks again after a miss.
    AcDbObjectId well;
    AcGePoint3d at;
    int selected = -1;
    // The loop asks again while the call returns -1. A result of 3 prints the picked entity and
    // the pick point.
    while ((selected = QvAcadUiBase::selectEntity(L"\n选择结束井", nullptr, well, at)) == -1)
        acutPrintf(L"\n没有选中节点，请重选");
    acutPrintf(L"\nselectEntity: %d", selected);
    if (selected == 3) acutPrintf(L", %s at %s", handleOf(well), point(at));

    // Kept for the developer, never shown here.
    QvKRTBase::DebugTrace(L"打开实体失败!");
    // The trace goes to the debug output rather than the command line, so only the count of its
    // lines is printed.
    acutPrintf(L"\ndebug output: %d line(s)", static_cast<int>(cadhost::debugOutput().size()));
}

// This one name links drawLabel's records on the curve to the facade registered with the update
// service.
constexpr const ACHAR* kLabelKind = L"E2eLabel";

// The label of a curve: its handle at the middle of the curve, linked to it.
bool drawLabel(AcDbObjectId curveId) {
    AcGePoint3d middle;
    {
        // The inner scope closes the curve before CDimManager opens it. The midpoint is taken at
        // the middle parameter, which need not be the middle of the length.
        AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
        double start = 0, end = 0;
        if (curve.openStatus() != Acad::eOk || curve->getStartParam(start) != Acad::eOk ||
            curve->getEndParam(end) != Acad::eOk || curve->getPointAtParam((start + end) / 2, middle) != Acad::eOk)
            return false;
    }
    CDimManager records(curveId);
    if (records.openStatus() != Acad::eOk) return false;
    // Removes any earlier label of this kind, so redrawing replaces the label rather than adding
    // another.
    records.deleteDim(kLabelKind);
    auto* text = new AcDbText(middle, handleOf(curveId), AcDbObjectId(), 2.5, 0);
    AcDbObjectId textId;
    // When the append fails, the database does not take the text, so it is deleted here.
    if (QvAcadBase::AppendEntity(text, textId, true) != Acad::eOk) {
        delete text;
        return false;
    }
    records.dimEntRec(kLabelKind, textId);
    records.dimDrawRec(kLabelKind, L"ptMiddle", middle);
    acutPrintf(L"\nLabel of %s at %s.", handleOf(curveId), point(middle));
    return true;
}

class LabelFacade : public CDimFacade {
public:
    // Redraws the label of each curve in the message and returns 1 when at least one was drawn.
    int Redraw(const StuUDMessage* message) override {
        int redrawn = 0;
        for (const AcDbObjectId& id : message->ids) {
            acutPrintf(L"\nRedrawing the %s label of %s.", message->strDimName, handleOf(id));
            redrawn += drawLabel(id) ? 1 : 0;
        }
        return redrawn > 0 ? 1 : 0;
    }
};

// LABEL: labels a picked curve.
void label() {
    CQvUiPrEnt curve(L"选择要标注的线路", L"");
    curve.addAllowedClass(AcDbCurve::desc(), false);
    if (curve.go() == kQvUiPrOk) drawLabel(curve.objectId());
}

// MOVECURVE: moves a picked curve by a displacement and updates its labels.
void moveCurve() {
    CQvUiPrEnt curve(L"选择要移动的线路", L"");
    curve.addAllowedClass(AcDbCurve::desc(), false);
    if (curve.go() != kQvUiPrOk) return;
    CQvUiPrPoint displacement(L"输入位移", L"");
    if (displacement.go() != kQvUiPrOk) return;
    {
        // The inner scope closes the moved curve before UpdateDim runs. The picked point is used
        // as a vector from the origin.
        AcDbObjectPointer<AcDbCurve> moved(curve.objectId(), AcDb::kForWrite);
        if (moved.openStatus() != Acad::eOk) return;
        moved->transformBy(AcGeMatrix3d::translation(displacement.value().asVector()));
    }
    CDimManager::UpdateDim(curve.objectId());
}

// Each command has the same global and local name in group E2E_OUTSIDE.
const AcRxArxCommand kCommands[] = {
    {L"E2E_OUTSIDE", L"PROMPTS", L"PROMPTS", ACRX_CMD_MODAL, &prompts},
    {L"E2E_OUTSIDE", L"LABEL", L"LABEL", ACRX_CMD_MODAL, &label},
    {L"E2E_OUTSIDE", L"MOVECURVE", L"MOVECURVE", ACRX_CMD_MODAL, &moveCurve},
};

class OutsidePluginApp : public AcRxArxApp {
public:
    OutsidePluginApp() : AcRxArxApp(kCommands, {}) {}
    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
        auto* facade = new LabelFacade;
        // The facade is deleted here only when the service refuses the registration.
        if (!CDimUpdateServ::getInstance()->getDimRegServ()->regist(kLabelKind, facade)) delete facade;
        return AcRxArxApp::On_kInitAppMsg(pkt);
    }
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
        // Removes the registration before the module goes away, so the service keeps no facade of
        // this kind.
        CDimUpdateServ::getInstance()->getDimRegServ()->logout(kLabelKind);
        return AcRxArxApp::On_kUnloadAppMsg(pkt);
    }
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(OutsidePluginApp)
