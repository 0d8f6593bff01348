#pragma once
// The application object of a plug-in: one static instance, derived from
// AcRxArxApp, to which the plug-in's entry point hands every host message.
// The framework part of each message is done here from the plug-in's tables:
//
//   static const AcRxArxCommand kCommands[] = {
//       {L"VemkCore", L"_AboutVemk", L"AboutVemk", ACRX_CMD_MODAL, &aboutVemk},
//   };
//   static const AcRxArxLispFunction kLisp[] = {{L"qventext", &qventext}};
//   static const AcRxArxClass kClasses[] = {ACRX_ARX_CLASS(CVemkDbReactor)};
//
//   class CVemkLibApp : public AcRxArxApp {
//   public:
//       CVemkLibApp() : AcRxArxApp(kCommands, kLisp, kClasses) {}
//       AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
//           AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
//           ...  // the plug-in's own start-up
//           return result;
//       }
//   };
//   IMPLEMENT_ARX_ENTRYPOINT(CVemkLibApp)
//
// init: the application is unlocked and declared able to work with several
// documents (as the switches say), the classes registered and the class
// hierarchy rebuilt, the commands added; load-drawing: each LISP function
// defined for that drawing with its table position as function code (and
// registered for direct calls when its switch says so); unload-drawing: each
// undefined; invoke: the entry at the function code called (its own answer
// is not passed on); unload: the commands removed and the classes deleted.

#include <span>

#include "AcEdCommandStack.h"
#include "AcRxApp.h"
#include "AcRxObject.h"

struct AcRxArxCommand {
    const ACHAR* group;
    const ACHAR* globalName;
    const ACHAR* localName;
    Adesk::Int32 flags;
    AcRxFunctionPtr function;
};

struct AcRxArxLispFunction {
    const ACHAR* name;
    int (*function)();
    bool registerFunction = false;  // acedRegFunc: called directly, not through the invoke message
};

struct AcRxArxClass {
    void (*rxInit)();
    AcRxClass* (*desc)();
};
#define ACRX_ARX_CLASS(CLASS) AcRxArxClass{&CLASS::rxInit, &CLASS::desc}

// The framework base of libraries that only add object classes.
class AcRxDbxApp {
public:
    explicit AcRxDbxApp(std::span<const AcRxArxClass> classes = {}, bool unlockOnInit = true, bool mdiAware = true);
    virtual ~AcRxDbxApp() = default;
    AcRxDbxApp(const AcRxDbxApp&) = delete;
    AcRxDbxApp& operator=(const AcRxDbxApp&) = delete;

    // Hands the message to its handler; kRetOK for messages without one.
    AcRx::AppRetCode EntryPoint(AcRx::AppMsgCode message, void* pkt);

    virtual AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    virtual AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
    virtual AcRx::AppRetCode On_kLoadDwgMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kUnloadDwgMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kInvkSubrMsg(void*) { return AcRx::kRetOK; }
    virtual void RegisterServerComponents() {}

    // The module handle: the application id of the init message, unless the
    // plug-in's DllMain set it first.
    HINSTANCE GetModuleInstance() const { return m_hdllInstance; }
    void SetModuleInstance(HINSTANCE instance) { m_hdllInstance = instance; }

protected:
    HINSTANCE m_hdllInstance = nullptr;
    bool m_bUnlockAppOnInit;
    bool m_bMDIAware;

private:
    std::span<const AcRxArxClass> mClasses;
};

class AcRxArxApp : public AcRxDbxApp {
public:
    explicit AcRxArxApp(std::span<const AcRxArxCommand> commands = {},
                        std::span<const AcRxArxLispFunction> lispFunctions = {},
                        std::span<const AcRxArxClass> classes = {}, bool unlockOnInit = true, bool mdiAware = true);

    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override;
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override;
    AcRx::AppRetCode On_kLoadDwgMsg(void* pkt) override;
    AcRx::AppRetCode On_kUnloadDwgMsg(void* pkt) override;
    AcRx::AppRetCode On_kInvkSubrMsg(void* pkt) override;

private:
    std::span<const AcRxArxCommand> mCommands;
    std::span<const AcRxArxLispFunction> mLisp;
};

// The plug-in's exported entry point, handing every message to one static
// instance of APP.
#define IMPLEMENT_ARX_ENTRYPOINT(APP)                                                       \
    static APP& arxApplication() {                                                          \
        static APP app;                                                                     \
        return app;                                                                         \
    }                                                                                       \
    extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* pkt) {       \
        return arxApplication().EntryPoint(message, pkt);                                   \
    }
