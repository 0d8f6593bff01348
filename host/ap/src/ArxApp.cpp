/*
 * AcRxDbxApp turns each message the host sends an application into a call of its handler, and
 * ignores the rest with kRetOK. At init it keeps the module handle, unlocks and registers as MDI
 * aware on request, and initialises its classes. AcRxArxApp adds commands at init and LISP
 * functions with each drawing. The spans only view the tables, so the tables must outlive the
 * application. A LISP function's code is its index in the table: kLoadDwgMsg defines it under that
 * code and kInvkSubrMsg runs the function whose code the host reports.
 */
#include "AcRxArxApp.h"

#include "AcEdLisp.h"

AcRxDbxApp::AcRxDbxApp(std::span<const AcRxArxClass> classes, bool unlockOnInit, bool mdiAware)
    : m_bUnlockAppOnInit(unlockOnInit), m_bMDIAware(mdiAware), mClasses(classes) {}

AcRx::AppRetCode AcRxDbxApp::EntryPoint(AcRx::AppMsgCode message, void* pkt) {
    switch (message) {
    case AcRx::kInitAppMsg: return On_kInitAppMsg(pkt);
    case AcRx::kUnloadAppMsg: return On_kUnloadAppMsg(pkt);
    case AcRx::kLoadDwgMsg: return On_kLoadDwgMsg(pkt);
    case AcRx::kUnloadDwgMsg: return On_kUnloadDwgMsg(pkt);
    case AcRx::kInvkSubrMsg: return On_kInvkSubrMsg(pkt);
    default: return AcRx::kRetOK;
    }
}

AcRx::AppRetCode AcRxDbxApp::On_kInitAppMsg(void* pkt) {
    // Only the first handle given is kept; a later init message leaves it as it is.
    if (!m_hdllInstance) m_hdllInstance = static_cast<HINSTANCE>(pkt);
    if (m_bUnlockAppOnInit) acrxUnlockApplication(pkt);
    if (m_bMDIAware) acrxRegisterAppMDIAware(pkt);
    for (const AcRxArxClass& cls : mClasses) cls.rxInit();
    // The hierarchy is built once, after every class is initialised, and not at all when there are
    // no classes.
    if (!mClasses.empty()) acrxBuildClassHierarchy();
    return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxDbxApp::On_kUnloadAppMsg(void*) {
    for (const AcRxArxClass& cls : mClasses) deleteAcRxClass(cls.desc());
    return AcRx::kRetOK;
}

AcRxArxApp::AcRxArxApp(std::span<const AcRxArxCommand> commands, std::span<const AcRxArxLispFunction> lispFunctions,
                       std::span<const AcRxArxClass> classes, bool unlockOnInit, bool mdiAware)
    : AcRxDbxApp(classes, unlockOnInit, mdiAware), mCommands(commands), mLisp(lispFunctions) {}

AcRx::AppRetCode AcRxArxApp::On_kInitAppMsg(void* pkt) {
    const AcRx::AppRetCode result = AcRxDbxApp::On_kInitAppMsg(pkt);
    // Commands are added after the base has set up the classes, so a command never exists before
    // the classes it may use.
    for (const AcRxArxCommand& c : mCommands)
        acedRegCmds->addCommand(c.group, c.globalName, c.localName, c.flags, c.function);
    return result;
}

AcRx::AppRetCode AcRxArxApp::On_kUnloadAppMsg(void* pkt) {
    // Commands go before the base deletes the classes, the reverse of init.
    for (const AcRxArxCommand& c : mCommands) acedRegCmds->removeCmd(c.group, c.globalName);
    return AcRxDbxApp::On_kUnloadAppMsg(pkt);
}

AcRx::AppRetCode AcRxArxApp::On_kLoadDwgMsg(void*) {
    for (size_t code = 0; code < mLisp.size(); ++code) {
        // The third function in the table is defined with code 2, which acedGetFunCode gives back
        // when LISP calls it.
        acedDefun(mLisp[code].name, static_cast<int>(code));
        if (mLisp[code].registerFunction) acedRegFunc(mLisp[code].function, static_cast<int>(code));
    }
    return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxArxApp::On_kUnloadDwgMsg(void*) {
    for (size_t code = 0; code < mLisp.size(); ++code) acedUndef(mLisp[code].name, static_cast<int>(code));
    return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxArxApp::On_kInvkSubrMsg(void*) {
    const int code = acedGetFunCode();
    // A code outside the table, negative or too large, runs nothing and still answers kRetOK.
    if (code >= 0 && static_cast<size_t>(code) < mLisp.size()) mLisp[static_cast<size_t>(code)].function();
    return AcRx::kRetOK;
}
