// Entity names as LISP values and as typed answers.

#include "AcDbDatabase.h"
#include "AcEdSelection.h"
#include "EditorState.h"
#include "EntityPicking.h"
#include "LispBuiltins.h"
#include "NoCase.h"
#include "ResultBuffers.h"

namespace cadhost {

// A name the database cannot resolve to an object id gives nil; otherwise the LISP value carries
// the name's first word and the entity's handle.
LispValue entityNameValue(const long name[2]) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return LispValue::nil();
    return LispValue::entityName(static_cast<std::intptr_t>(name[0]), id.handle().value());
}

namespace {
LispValue nameOf(AcDbObjectId id) {
    ads_name name;
    if (id.isNull() || acdbGetAdsName(name, id) != Acad::eOk) return LispValue::nil();
    return entityNameValue(name);
}

bool handent(const std::vector<LispValue>& args, LispValue& value, std::wstring& error) {
    if (args.size() != 1 || args[0].kind() != LispValue::Kind::String) {
        // The count is checked first, so a wrong count is never reported as a type error.
        error = args.size() != 1 ? L"too few arguments" : L"bad argument type: stringp " + printLisp(args[0]);
        return false;
    }
    // An unknown, malformed, erased or unreadable handle gives a null id, which nameOf turns into
    // nil rather than an error.
    value = nameOf(entityByHandle(editorDatabase(), args[0].text()));
    return true;
}

// The newest live entity of the drawing, or null.
AcDbObjectId lastLiveEntity() {
    AcDbDatabase* db = editorDatabase();
    AcDbObjectId last = db ? db->lastEntity() : AcDbObjectId();
    // An erased last entity counts as none, so entlast gives nil and acdbEntLast gives RTERROR.
    return last.isValid() && !last.isErased() ? last : AcDbObjectId();
}

bool entlast(const std::vector<LispValue>& args, LispValue& value, std::wstring& error) {
    if (!args.empty()) {
        error = L"too many arguments";
        return false;
    }
    value = nameOf(lastLiveEntity());
    return true;
}
}  // namespace

// Names match without regard to case, so HANDENT and handent find the same builtin; an unknown
// name gives nullptr.
LispBuiltin findLispBuiltin(std::wstring_view name) {
    if (equalsNoCase(name, L"handent")) return handent;
    if (equalsNoCase(name, L"entlast")) return entlast;
    return nullptr;
}

}  // namespace cadhost

int acdbEntLast(ads_name result) {
    if (!result) return RTERROR;
    const AcDbObjectId last = cadhost::lastLiveEntity();
    // RTNORM only when a live last entity exists and its ads name could be filled into result.
    return !last.isNull() && acdbGetAdsName(result, last) == Acad::eOk ? RTNORM : RTERROR;
}
