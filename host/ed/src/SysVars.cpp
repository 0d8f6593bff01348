// System variables: the drawing's own (kept in its header-variable store and
// saved with it), the session's (kept here), and values computed from the
// editor's state.

#include <cmath>
#include <map>
#include <string>

#include "AcDbDatabase.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "EditorState.h"
#include "HostPath.h"
#include "NoCase.h"
#include "PromptInput.h"

namespace cadhost {

namespace {
// Where a variable's value lives: Drawing variables are read from and written to the database's
// header store, with the table's default when a read fails; Session variables live in
// sessionValue's map; Computed variables are worked out on every read by computedValue.
enum class Home { Drawing, Session, Computed };

// One row of kVars. `number` holds the default for every type that is neither a string nor a
// point. readOnly makes acedSetVar refuse any write.
struct VarDef {
    const wchar_t* name;
    short type;
    Home home;
    bool readOnly;
    double number;          // default of a number
    const wchar_t* text;    // default of a string
};

// Point variables default to the origin.
const VarDef kVars[] = {
    {L"CLAYER", RTSTR, Home::Drawing, false, 0, L"0"},
    {L"TEXTSTYLE", RTSTR, Home::Drawing, false, 0, L"Standard"},
    {L"CELTYPE", RTSTR, Home::Drawing, false, 0, L"ByLayer"},
    {L"LTSCALE", RTREAL, Home::Drawing, false, 1.0, nullptr},
    {L"TEXTSIZE", RTREAL, Home::Drawing, false, 2.5, nullptr},
    {L"ORTHOMODE", RTSHORT, Home::Drawing, false, 0, nullptr},
    {L"SNAPANG", RTANG, Home::Drawing, false, 0, nullptr},
    {L"ANGBASE", RTANG, Home::Drawing, false, 0, nullptr},
    {L"ANGDIR", RTSHORT, Home::Drawing, false, 0, nullptr},
    {L"INSBASE", RT3DPOINT, Home::Drawing, false, 0, nullptr},
    {L"EXTMIN", RT3DPOINT, Home::Drawing, true, 0, nullptr},
    {L"EXTMAX", RT3DPOINT, Home::Drawing, true, 0, nullptr},
    {L"UCSORG", RT3DPOINT, Home::Drawing, true, 0, nullptr},
    {L"UCSXDIR", RT3DPOINT, Home::Drawing, true, 0, nullptr},
    {L"UCSYDIR", RT3DPOINT, Home::Drawing, true, 0, nullptr},
    {L"VIEWSIZE", RTREAL, Home::Drawing, true, 297.0, nullptr},
    {L"VIEWTWIST", RTANG, Home::Drawing, true, 0, nullptr},
    {L"TILEMODE", RTSHORT, Home::Drawing, false, 1, nullptr},
    {L"CVPORT", RTSHORT, Home::Drawing, true, 2, nullptr},
    // Units of numbers and angles as text (rtos, angtos), as a metric drawing starts.
    {L"LUNITS", RTSHORT, Home::Drawing, false, 2, nullptr},
    {L"LUPREC", RTSHORT, Home::Drawing, false, 4, nullptr},
    {L"AUNITS", RTSHORT, Home::Drawing, false, 0, nullptr},
    {L"AUPREC", RTSHORT, Home::Drawing, false, 0, nullptr},
    {L"DIMZIN", RTSHORT, Home::Drawing, false, 8, nullptr},
    {L"PLINEWID", RTREAL, Home::Drawing, false, 0, nullptr},
    {L"OSMODE", RTSHORT, Home::Session, false, 0, nullptr},
    {L"CMDECHO", RTSHORT, Home::Session, false, 1, nullptr},
    {L"PICKBOX", RTSHORT, Home::Session, false, 3, nullptr},
    {L"MODEMACRO", RTSTR, Home::Session, false, 0, L""},
    {L"REGENMODE", RTSHORT, Home::Session, false, 1, nullptr},
    {L"FILEDIA", RTSHORT, Home::Session, false, 1, nullptr},
    {L"CMDDIA", RTSHORT, Home::Session, false, 1, nullptr},
    {L"EXPERT", RTSHORT, Home::Session, false, 0, nullptr},
    {L"HIGHLIGHT", RTSHORT, Home::Session, false, 1, nullptr},
    {L"CIRCLERAD", RTREAL, Home::Session, false, 0, nullptr},
    {L"COPYMODE", RTSHORT, Home::Session, false, 0, nullptr},
    {L"VIEWCTR", RT3DPOINT, Home::Computed, true, 0, nullptr},
    {L"VSMIN", RT3DPOINT, Home::Computed, true, 0, nullptr},
    {L"VSMAX", RT3DPOINT, Home::Computed, true, 0, nullptr},
    {L"SCREENSIZE", RTPOINT, Home::Computed, true, 0, nullptr},
    {L"LASTPOINT", RT3DPOINT, Home::Computed, false, 0, nullptr},
    {L"ERRNO", RTSHORT, Home::Computed, false, 0, nullptr},
    {L"DWGNAME", RTSTR, Home::Computed, true, 0, nullptr},
    {L"DWGPREFIX", RTSTR, Home::Computed, true, 0, nullptr},
    {L"CMDNAMES", RTSTR, Home::Computed, true, 0, nullptr},
};

// A linear search of kVars, ignoring case, where the first match wins. A null name, or one not in
// the table, gives null, which both acedGetVar and acedSetVar turn into RTERROR.
const VarDef* findVar(const ACHAR* name) {
    if (!name) return nullptr;
    for (const auto& def : kVars)
        if (equalsNoCase(def.name, name)) return &def;
    return nullptr;
}

// RTANG counts as a number here, so angles are stored and converted as reals.
bool isNumberType(short type) { return type == RTSHORT || type == RTLONG || type == RTREAL || type == RTANG; }
bool isPointType(short type) { return type == RTPOINT || type == RT3DPOINT; }

// A string default is a fresh acutNewString copy (empty when the row has no text), owned by
// whoever receives the resbuf. Points start at the origin because of value{}. The exceptions are
// UCSXDIR and UCSYDIR, which get unit X and unit Y so that the default UCS axes are not zero
// vectors.
resbuf defaultValue(const VarDef& def) {
    resbuf value{};
    value.restype = def.type;
    if (def.type == RTSTR) {
        value.resval.rstring = acutNewString(def.text ? def.text : L"");
    } else if (def.type == RTSHORT) {
        value.resval.rint = static_cast<short>(def.number);
    } else if (isNumberType(def.type)) {
        value.resval.rreal = def.number;
    } else if (std::wstring_view(def.name) == L"UCSXDIR") {
        value.resval.rpoint[X] = 1.0;
    } else if (std::wstring_view(def.name) == L"UCSYDIR") {
        value.resval.rpoint[Y] = 1.0;
    }
    return value;
}

// A session value; strings are kept as strings (the map outlives no caller).
struct SessionValue {
    // For strings, `value` carries only the restype. acedGetVar copies `text` out on each read, so
    // no caller holds a pointer into the map.
    resbuf value{};  // a string value's text is in `text`
    std::wstring text;
};

// The session's values, made from the defaults on first use.
SessionValue& sessionValue(const VarDef& def) {
    // One map for the whole session, keyed by the table's spelling of the name, so the lookup by
    // findVar's row is exact. A string entry takes its default into `text` and does not go through
    // defaultValue, so no acutNewString copy is made and left unowned.
    static std::map<std::wstring, SessionValue> values;
    auto it = values.find(def.name);
    if (it == values.end()) {
        SessionValue made;
        made.value.restype = def.type;
        if (def.type == RTSTR) {
            made.text = def.text ? def.text : L"";
        } else {
            made.value = defaultValue(def);
        }
        it = values.emplace(def.name, std::move(made)).first;
    }
    return it->second;
}

// All three coordinates are written even for an RTPOINT such as SCREENSIZE, where Z is 0.
void storePoint(resbuf* result, short type, const AcGePoint3d& p) {
    result->restype = type;
    result->resval.rpoint[X] = p.x;
    result->resval.rpoint[Y] = p.y;
    result->resval.rpoint[Z] = p.z;
}

// Fills the result afresh on each call. String results (CMDNAMES, DWGNAME, DWGPREFIX) are new
// acutNewString copies for the caller. Every branch returns RTNORM.
int computedValue(const VarDef& def, resbuf* result) {
    std::wstring_view name = def.name;
    AcDbDatabase* db = editorDatabase();
    if (name == L"VIEWCTR" || name == L"VSMIN" || name == L"VSMAX") {
        // The drawing keeps the view in the WCS; readers get it in the current UCS.
        ViewState view = currentView();
        // The sign picks the point. VIEWCTR takes the centre, VSMIN the centre minus half the
        // width and height, and VSMAX the centre plus them. For example, centre (100,50), width
        // 200 and height 100 give VSMIN (0,0) and VSMAX (200,100), before the conversion to the
        // UCS.
        double sign = name == L"VSMIN" ? -1.0 : name == L"VSMAX" ? 1.0 : 0.0;
        AcGePoint3d point(view.center.x + sign * view.width() / 2, view.center.y + sign * view.height / 2, 0.0);
        storePoint(result, def.type, wcsToUcs(point));
    } else if (name == L"SCREENSIZE") {
        storePoint(result, def.type, AcGePoint3d(kScreenWidth, kScreenHeight, 0));
    } else if (name == L"LASTPOINT") {
        storePoint(result, def.type, lastPointUcs());
    } else if (name == L"ERRNO") {
        result->restype = RTSHORT;
        result->resval.rint = static_cast<short>(editorState().errnoValue);
    } else {
        std::wstring text;
        if (name == L"CMDNAMES") {
            text = editorState().activeCommand;
        } else {
            // With no database, or no file name, the path is empty. DWGPREFIX is then folderOf an
            // empty path, and DWGNAME falls back to "Drawing1.dwg".
            const std::wstring path = db && db->fileName() ? db->fileName() : L"";
            text = name == L"DWGNAME" ? cadhost::fileNameOf(path) : cadhost::folderOf(path);
            if (name == L"DWGNAME" && text.empty()) text = L"Drawing1.dwg";
        }
        result->restype = RTSTR;
        result->resval.rstring = acutNewString(text.c_str());
    }
    return RTNORM;
}

// The value given, in the variable's type; false when it is of another kind.
bool convert(const VarDef& def, const resbuf& value, resbuf& out) {
    // Starting from an empty resbuf leaves no stale bits. The restype is the variable's own, so
    // the stored value takes the variable's type, not the caller's.
    out = resbuf{};
    out.restype = def.type;
    if (isNumberType(def.type)) {
        if (!isNumberType(value.restype)) return false;
        // Any kind of number is accepted for any numeric variable. For example, RTSHORT 3 given to
        // LTSCALE becomes 3.0.
        double n = value.restype == RTSHORT ? value.resval.rint
                   : value.restype == RTLONG ? value.resval.rlong
                                             : value.resval.rreal;
        if (def.type == RTSHORT) {
            // A short variable takes only whole numbers within its range. 2.0 gives 2, while 2.5
            // or 40000 makes acedSetVar return RTERROR.
            if (n != std::floor(n) || n < -32768 || n > 32767) return false;
            out.resval.rint = static_cast<short>(n);
        } else {
            out.resval.rreal = n;
        }
        return true;
    }
    if (isPointType(def.type)) {
        if (!isPointType(value.restype)) return false;
        out.resval = value.resval;
        // A 2D point given to a 3D variable gets Z set to 0, rather than whatever resval held
        // beyond X and Y.
        if (value.restype == RTPOINT) out.resval.rpoint[Z] = 0.0;
        return true;
    }
    // The string pointer is borrowed, not copied, so `out` is good only while the caller's value
    // lives. acedSetVar uses it before returning.
    if (value.restype != RTSTR || !value.resval.rstring) return false;
    out.resval.rstring = value.resval.rstring;
    return true;
}
}  // namespace

// Prefers the editor's current database and falls back to the host's working database. The result
// can still be null, and callers check for that.
AcDbDatabase* editorDatabase() {
    AcDbDatabase* db = editorState().current;
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

}  // namespace cadhost

using namespace cadhost;

// rbnext is cleared so the result is a single item. A Session string comes back as a fresh copy. A
// known Drawing variable is answered even with no database, because a failed header read gives the
// table's default.
int acedGetVar(const ACHAR* name, resbuf* result) {
    const VarDef* def = findVar(name);
    if (!def || !result) return RTERROR;
    result->rbnext = nullptr;
    switch (def->home) {
    case Home::Computed: return computedValue(*def, result);
    case Home::Session: {
        const SessionValue& stored = sessionValue(*def);
        *result = stored.value;
        if (stored.value.restype == RTSTR) result->resval.rstring = acutNewString(stored.text.c_str());
        return RTNORM;
    }
    case Home::Drawing: break;
    }
    AcDbDatabase* db = editorDatabase();
    if (db && db->getHeaderVar(def->name, *result) == Acad::eOk) return RTNORM;
    resbuf value = defaultValue(*def);
    *result = value;
    return RTNORM;
}

// Unknown names, null values, read-only variables and values convert cannot take are all refused
// with RTERROR before anything changes.
int acedSetVar(const ACHAR* name, const resbuf* value) {
    const VarDef* def = findVar(name);
    resbuf converted;
    if (!def || !value || def->readOnly || !convert(*def, *value, converted)) return RTERROR;
    switch (def->home) {
    case Home::Computed:
        // Only two computed variables are writable: ERRNO, the only short, and LASTPOINT, the only
        // point. convert has already widened LASTPOINT's point to 3D.
        if (def->type == RTSHORT) {
            editorState().errnoValue = converted.resval.rint;
        } else {
            setLastPointUcs(asPnt3d(converted.resval.rpoint));
        }
        return RTNORM;
    case Home::Session: {
        SessionValue& stored = sessionValue(*def);
        if (def->type == RTSTR) {
            // The text is copied into the map's own string, so the caller may free its value
            // afterwards.
            stored.text = converted.resval.rstring;
        } else {
            stored.value = converted;
        }
        return RTNORM;
    }
    case Home::Drawing: break;
    }
    AcDbDatabase* db = editorDatabase();
    if (!db) return RTERROR;
    // Switching the layout also switches the space worked in.
    if (equalsNoCase(def->name, L"TILEMODE")) {
        const short on = converted.resval.rint;
        return (on == 0 || on == 1) && db->setTilemode(on == 1) == Acad::eOk ? RTNORM : RTERROR;
    }
    return db->setHeaderVar(def->name, converted) == Acad::eOk ? RTNORM : RTERROR;
}
