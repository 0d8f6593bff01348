#include "DUDIR.h"

#include "AcEdCommandStack.h"
#include "AcEdSysVars.h"

namespace QV {

namespace {

// Runs a host command from code without echoing it on the command line;
// "CMDECHO" keeps the value it had.
template <typename... Args>
int runQuietly(Args... args) {
    resbuf echo{};
    const bool saved = acedGetVar(L"CMDECHO", &echo) == RTNORM;
    resbuf off{};
    off.restype = RTSHORT;
    off.resval.rint = 0;
    acedSetVar(L"CMDECHO", &off);
    const int result = acedCommand(args..., RTNONE);
    if (saved) acedSetVar(L"CMDECHO", &echo);
    return result;
}

}  // namespace

int ZoomE() { return runQuietly(RTSTR, L"ZOOM", RTSTR, L"E"); }

int UndoM() { return runQuietly(RTSTR, L"UNDO", RTSTR, L"M"); }

int UndoB() { return runQuietly(RTSTR, L"UNDO", RTSTR, L"B"); }

int UndoMGS() { return runQuietly(RTSTR, L"UNDO", RTSTR, L"BE"); }

int UndoMGE() { return runQuietly(RTSTR, L"UNDO", RTSTR, L"E"); }

}  // namespace QV
