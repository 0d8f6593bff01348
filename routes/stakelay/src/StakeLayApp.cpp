// The plug-in's entry point: "qgzhbx" defined in every drawing, answered
// through the invoke message.

#include "StakeLayApp.h"

#include "AcApDataManager.h"
#include "AcEdCommandStack.h"
#include "AcEdLisp.h"
#include "AcEdSysVars.h"
#include "AcRxArxApp.h"
#include "DUDIR.h"
#include "StakeCreLineOpt.h"
#include "Vemk.h"

namespace {

// The function code "qgzhbx" is defined and undefined with in each drawing; the invoke handler
// answers only calls that carry this same code.
constexpr int kQgzhbxCode = 1;
// Object snaps nearest (512) and extension (4096).
constexpr int kSnapNearestAndExtension = 4608;

// Data the plug-in keeps per drawing: none so far.
struct CDocData {};
// The manager is a function-local static, built on the first call; On_kInitAppMsg makes that call
// so it exists before any drawing loads.
AcApDataManager<CDocData>& docData() {
    static AcApDataManager<CDocData> manager;
    return manager;
}

// Writes an integer system variable as a short; the cast truncates values beyond short range (4608
// fits), and acedSetVar's result is not checked.
void setShortVar(const ACHAR* name, int value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    acedSetVar(name, &rb);
}

class CStakeLayApp : public AcRxArxApp {
public:
    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
        docData();
        return AcRxArxApp::On_kInitAppMsg(pkt);
    }
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
        acedRegCmds->removeGroup(L"XJ");
        return AcRxArxApp::On_kUnloadAppMsg(pkt);
    }
    AcRx::AppRetCode On_kLoadDwgMsg(void*) override {
        // Defined on every drawing load, because a LISP function belongs to one document and must
        // be undefined again when that drawing unloads.
        acedDefun(L"qgzhbx", kQgzhbxCode);
        return AcRx::kRetOK;
    }
    AcRx::AppRetCode On_kUnloadDwgMsg(void*) override {
        acedUndef(L"qgzhbx", kQgzhbxCode);
        return AcRx::kRetOK;
    }
    AcRx::AppRetCode On_kInvkSubrMsg(void*) override {
        // Set before the code check, so the LISP caller receives no value on either path.
        acedRetVoid();
        if (acedGetFunCode() != kQgzhbxCode) return static_cast<AcRx::AppRetCode>(RTERROR);
        return static_cast<AcRx::AppRetCode>(qgzhbx() == RTNORM ? RSRSLT : RSERR);
    }
};

}  // namespace

int qgzhbx() {
    acedGetArgs();
    QV::UndoM();
    resbuf saved{};
    // OSMODE is restored afterwards only when this read succeeded.
    const bool haveSnaps = acedGetVar(L"OSMODE", &saved) == RTNORM;
    setShortVar(L"OSMODE", kSnapNearestAndExtension);
    setShortVar(L"CMDECHO", 0);
    {
        const Vemk::WellKindRun kinds;
        CStakeCreLineOpt command;
        command.Run();
    }
    if (haveSnaps) acedSetVar(L"OSMODE", &saved);
    // CMDECHO is switched on, not restored, so an echo that was off before stays on.
    setShortVar(L"CMDECHO", 1);
    // Always RTNORM, so the invoke handler always answers RSRSLT.
    return RTNORM;
}

IMPLEMENT_ARX_ENTRYPOINT(CStakeLayApp)
