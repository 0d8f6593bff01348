#pragma once
// Sets system variables for a while: every variable the keeper set gets back
// the value it had before the keeper first set it when the keeper goes.
//
//   CQvSysVarKeeper keeper;
//   keeper.setVar(L"OSMODE", (osmode & ~16384) | 512);
//   ...                                  // OSMODE restored on every way out

#include "AcadErrorStatus.h"
#include "AdsResBuf.h"
#include "CString.h"

#include <vector>

class CQvSysVarKeeper {
public:
    CQvSysVarKeeper() = default;
    // Restores the variables, the last one set first.
    ~CQvSysVarKeeper();
    CQvSysVarKeeper(const CQvSysVarKeeper&) = delete;
    CQvSysVarKeeper& operator=(const CQvSysVarKeeper&) = delete;

    // eOk when set. The value before is remembered the first time the keeper
    // sets the variable (names without regard to case); eInvalidInput when
    // the host refuses (unknown, read-only, another kind): nothing changes
    // and nothing is remembered.
    Acad::ErrorStatus setVar(const ACHAR* name, int value);

private:
    struct Kept {
        CString name;
        resbuf value;
    };
    bool remembers(const ACHAR* name) const;
    std::vector<Kept> m_kept;
};
