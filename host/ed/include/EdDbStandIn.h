#pragma once
// The database's C-interface types the editor's headers use: result codes,
// error statuses, result buffers and entity names. They belong to the
// database module; until its headers are in the build, the same declarations
// stand in here so the editor's interface can be compiled against.

#if __has_include("AdsResBuf.h")
#include "AdsResBuf.h"
#else
#include <cstdint>

#include "AdsPoint.h"
#include "WinTypes.h"

#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)

namespace Acad {
enum ErrorStatus { eOk = 0, eNotImplementedYet = 1, eInvalidInput = 3, eKeyNotFound = 21, eDuplicateKey = 22 };
}

using ads_name = long[2];
using ads_namep = long*;

struct ads_binary {
    short clen;
    char* buf;
};

union resval {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    ACHAR* rstring;
    long rlname[2];
    std::int32_t rlong;
    std::int64_t mnInt64;
    ads_binary rbinary;
    unsigned char ihandle[8];
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    union resval resval;
};
#endif
