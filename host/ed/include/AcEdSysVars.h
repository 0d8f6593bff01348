#pragma once
// System variables by name, without regard to case. Drawing-level ones
// (CLAYER, TEXTSTYLE, LTSCALE, ORTHOMODE, SNAPANG, UCSORG, UCSXDIR, VIEWCTR,
// VIEWSIZE, VIEWTWIST ...) live in the current drawing and are saved with
// it; session-level ones (OSMODE, CMDECHO, PICKBOX, MODEMACRO, REGENMODE,
// VSMIN, VSMAX ...) live in the editor. Values are typed (RTSHORT, RTLONG,
// RTREAL, RTSTR, RTPOINT, RT3DPOINT); a read-only variable refuses writes
// with RTERROR, as does an unknown name or a value of the wrong kind.

#include "AdsResBuf.h"

// result receives the value; a string value is allocated for the caller
// (release it with acutRelRb on the node or delete[] the string).
int acedGetVar(const ACHAR* name, resbuf* result);
int acedSetVar(const ACHAR* name, const resbuf* value);
