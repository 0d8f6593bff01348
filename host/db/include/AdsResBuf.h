#pragma once
// Result buffers: the host's linked lists of typed values (xdata, xrecords,
// entity lists, LISP arguments), entity names and the helpers that build them.
//
// Ownership: a chain is released with acutRelRb by whoever built it. Strings
// (rstring) and binary chunks (rbinary.buf) belong to their node and are
// allocated with new[] (use acutNewString / acutNewRb to make them).

#include <cstdint>

#include "AcadErrorStatus.h"
#include "AdsCodes.h"
#include "AdsPoint.h"
#include "WinTypes.h"

class AcDbObjectId;

// An entity name: the object's stub address in the first slot.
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

// A new node of the given type (a DXF group code or an RT code), value zeroed.
resbuf* acutNewRb(int type);
// Releases the whole chain from rb on, with its strings and chunks.
int acutRelRb(resbuf* rb);
// Builds a chain from (type, value) pairs ending with 0: RTSTR/string codes
// take const ACHAR*, RTREAL/real codes double, RTPOINT/RT3DPOINT/point codes
// const double*, RTSHORT/16-bit codes int (kept as 16 bits: it wraps), RTLONG
// and 32-bit codes int, RTENAME/id codes const long*, binary codes an
// ads_binary*, RTLB/RTLE/RTDOTE/RTNIL/RTT nothing. RTDXF0 stands for group 0
// (a string). Null on an unknown type.
resbuf* acutBuildList(int type, ...);
// A copy of the string allocated as resbuf strings are.
ACHAR* acutNewString(const ACHAR* text);
void acutDelString(ACHAR*& text);
// A deep copy of the chain from rb on.
resbuf* acutDupRb(const resbuf* rb);

int acdbNameClear(ads_name name);
int acdbNameSet(const ads_name from, ads_name to);
bool acdbNameNil(const ads_name name);
bool acdbNameEqual(const ads_name a, const ads_name b);

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id);

namespace cadhost {
// The kind of value a group code (or RT code) carries in a resbuf.
enum class ValueKind { None, String, Real, Point, Int16, Int32, Int64, Name, Binary };
ValueKind valueKindOf(int code);

// Last node of a chain (null for null).
resbuf* lastRb(resbuf* rb);
}  // namespace cadhost
