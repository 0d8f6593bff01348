#pragma once
// The command registry: plug-ins add commands in groups under a global name
// (typed with a leading "_") and a local name; a command typed at the
// command prompt runs synchronously and reads its answers from the input.

#include "Adesk.h"
#include "AdsResBuf.h"

#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOPERSPECTIVE 0x00000008
#define ACRX_CMD_NOMULTIPLE 0x00000010
#define ACRX_CMD_NOTILEMODE 0x00000020
#define ACRX_CMD_NOPAPERSPACE 0x00000040
#define ACRX_CMD_NOOEM 0x00000100
#define ACRX_CMD_UNDEFINED 0x00000200
#define ACRX_CMD_INPROGRESS 0x00000400
#define ACRX_CMD_DEFUN 0x00000800
#define ACRX_CMD_NOINTERNALLOCK 0x00001000
#define ACRX_CMD_DOCREADLOCK 0x00080000
#define ACRX_CMD_DOCEXCLUSIVELOCK 0x00100000
#define ACRX_CMD_SESSION 0x00200000
#define ACRX_CMD_INTERRUPTIBLE 0x00400000
#define ACRX_CMD_NOHISTORY 0x00800000
#define ACRX_CMD_NO_UNDO_MARKER 0x01000000
#define ACRX_CMD_NOBEDIT 0x02000000

using AcRxFunctionPtr = void (*)();
class AcEdUIContext;

class AcEdCommand {
public:
    virtual ~AcEdCommand() = default;
    virtual const ACHAR* globalName() const = 0;
    virtual const ACHAR* localName() const = 0;
    virtual const ACHAR* groupName() const = 0;
    virtual Adesk::Int32 commandFlags() const = 0;
    virtual AcRxFunctionPtr functionAddr() const = 0;
};

// The registered commands, in registration order.
class AcEdCommandIterator {
public:
    virtual ~AcEdCommandIterator() = default;
    virtual bool done() const = 0;
    virtual bool next() = 0;
    virtual const AcEdCommand* command() const = 0;
    virtual const ACHAR* commandGroup() const = 0;
};

class AcEdCommandStack {
public:
    virtual ~AcEdCommandStack() = default;
    // eDuplicateKey when the group already has a command of that global or
    // local name; eInvalidInput for an empty name or a null function.
    virtual Acad::ErrorStatus addCommand(const ACHAR* groupName, const ACHAR* globalName, const ACHAR* localName,
                                         Adesk::Int32 flags, AcRxFunctionPtr function,
                                         AcEdUIContext* uiContext = nullptr, int functionCode = -1,
                                         void* resourceHandle = nullptr, AcEdCommand** commandOut = nullptr) = 0;
    virtual Acad::ErrorStatus removeCmd(const ACHAR* groupName, const ACHAR* globalName) = 0;
    virtual Acad::ErrorStatus removeGroup(const ACHAR* groupName) = 0;
    // Names without regard to case; the latest group added wins on a clash.
    virtual AcEdCommand* lookupGlobalCmd(const ACHAR* globalName) = 0;
    virtual AcEdCommand* lookupLocalCmd(const ACHAR* localName) = 0;
    // "_NAME" looks up a global name, "NAME" a local one (then a global one).
    virtual AcEdCommand* lookupCmd(const ACHAR* name) = 0;
    // A new iterator over the commands; the caller deletes it. Adding or
    // removing commands while it lives invalidates it.
    virtual AcEdCommandIterator* iterator() = 0;
};

AcEdCommandStack* acedRegCmdsStack();
#define acedRegCmds (acedRegCmdsStack())

// Host commands from code: (type, value) pairs ending with RTNONE (or 0);
// RTSTR "" is Enter. The built-in command runs at once with these answers,
// and reads any further answer from the input as typed. RTNORM when it ran,
// RTCAN when cancelled, RTERROR (with a message) for an unknown command.
int acedCommand(int type, ...);
int acedCmd(const resbuf* args);
