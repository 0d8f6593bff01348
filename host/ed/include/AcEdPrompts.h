#pragma once
// The prompts: each prints its text (with the keyword menu of acedInitGet),
// reads one answer from the editor's input and returns RTNORM, RTNONE
// (Enter, where allowed), RTKWORD (a keyword: acedGetInput gives it), RTCAN
// (Esc, or the end of input) or RTERROR.
//
// Answers as typed: points "x,y" or "x,y,z" in the current UCS, "@dx,dy"
// relative to the last point, "@d<a" polar (degrees); numbers; angles in
// degrees; keywords by their key letters (the capitals) or the whole word,
// in any case; an entity as a point (of the entities within the pick box,
// the one a user sees on top: the last in draw order) or "#HANDLE" with an
// optional point after it.

#include <cstddef>
#include <string>

#include "AdsResBuf.h"

// acedInitGet flags (they hold for the next prompt only).
#define RSG_NONULL 0x0001
#define RSG_NOZERO 0x0002
#define RSG_NONEG 0x0004
#define RSG_NOLIM 0x0008
#define RSG_GETZ 0x0010
#define RSG_DASH 0x0020
#define RSG_2D 0x0040
#define RSG_OTHER 0x0080
#define RSG_DDISTFIRST 0x0100
#define RSG_TRACKUCS 0x0200
#define RSG_NOORTHOZ 0x0400
#define RSG_NOOSNAP 0x0800
#define RSG_NODDIST 0x1000

// Flags and keywords ("Yes No", global names after "_": "Ja Nein _Yes No")
// for the next prompt.
int acedInitGet(int val, const ACHAR* kwl);
// The keyword (or, with RSG_OTHER, the free text) of the last prompt. Text
// that does not fit in bufLen (with its null) is never cut: it is refused as
// an answer no prompt can take (a script stops at its line), and the result
// is RTERROR with an empty string. The form without a size takes 512.
int acedGetInput(ACHAR* str);
int acedGetInput(ACHAR* str, size_t bufLen);

int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result);
int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result);
int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result);
int acedGetAngle(const ads_point pt, const ACHAR* prompt, ads_real* result);
int acedGetOrient(const ads_point pt, const ACHAR* prompt, ads_real* result);
int acedGetReal(const ACHAR* prompt, ads_real* result);
int acedGetInt(const ACHAR* prompt, int* result);
// cronly non-zero: spaces belong to the string (a script line is always whole).
// An answer that does not fit in bufLen (with its null) is never cut: it is
// refused as an answer no prompt can take (a script stops at its line, at a
// terminal it is asked again). The forms without a size take 133, the
// classic 132 characters.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen);
int acedGetKword(const ACHAR* prompt, ACHAR* result);
int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufLen);
// An entity: RTNORM with its name and the pick point (UCS); Enter and a
// missed pick both answer RTERROR (ERRNO tells which: 52 Enter, 7 a miss).
int acedEntSel(const ACHAR* prompt, ads_name ent, ads_point pickPoint);

class AcDbObjectId;
namespace cadhost {
// ERRNO values the prompts set.
enum EditorErrno { kErrnoNone = 0, kErrnoMissedPick = 7, kErrnoEnter = 52 };
int editorErrno();
// acedEntSel for a caller that asks for an entity of a kind (a filtered
// pick): a point takes, of the entities within the pick box, the topmost one
// `wanted` accepts (called with the context), else the topmost of all (for
// the caller to refuse as it refuses a wrong kind picked by handle).
using WantedEntity = bool (*)(const AcDbObjectId& id, const void* context);
int entSelOfKind(const ACHAR* prompt, ads_name ent, ads_point pickPoint, WantedEntity wanted, const void* context);
// acedGetString for the host's own commands: the whole answer, however long
// (Enter gives an empty one).
int getString(const ACHAR* prompt, std::wstring& result);
// getString for an answer that names a file: `name` is the file it names,
// the bytes of its line as on the command line (InputSource::fileNameIn), and
// `text` the answer as text, for what else it says (a block's name). An
// answer holding a character no encoding read, without its bytes, names no
// file: it is refused as one no prompt takes.
int getFileName(const ACHAR* prompt, std::wstring& name, std::wstring* text = nullptr);
}  // namespace cadhost
