// LISP functions over the drawing: system variables, entity names and their
// DXF lists, and selection sets.

#include <algorithm>
#include <cwchar>

#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcDbEntityList.h"
#include "AcEdSelection.h"
#include "AcEdSysVars.h"
#include "EdText.h"
#include "NoCase.h"
#include "EditorState.h"
#include "EntityPicking.h"
#include "LispBuiltins.h"
#include "ResultBuffers.h"

namespace cadhost {

// Turns an ads_name into a LISP entity name. The value carries the name's first word as its stub
// and the entity's handle value. A name that acdbGetObjectId does not resolve gives nil, so
// callers can pass names straight from the host without checking them first.
LispValue entityNameValue(const long name[2]) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return LispValue::nil();
    return LispValue::entityName(static_cast<std::intptr_t>(name[0]), id.handle().value());
}

namespace {
using namespace lisp;
using Kind = LispValue::Kind;

// Null ids and ids the host cannot turn into an ads_name both give nil, which is what handent and
// entlast return for an entity they cannot name.
LispValue nameOf(AcDbObjectId id) {
    ads_name name;
    if (id.isNull() || acdbGetAdsName(name, id) != Acad::eOk) return LispValue::nil();
    return entityNameValue(name);
}

// Rebuilds an ads_name from an entity-name value: the stub goes into the first word and the second
// word is zeroed. Any other kind fails with a "lentityp" type error written into error.
bool entityArg(const LispValue& v, ads_name name, std::wstring& error) {
    if (v.kind() != Kind::EntityName) return badType(error, L"lentityp", v);
    name[0] = static_cast<long>(v.stub());
    name[1] = 0;
    return true;
}

// Rebuilds a selection set the same way entityArg rebuilds an entity: the stub becomes the first
// word and the second is zeroed. Any other kind is a "lselsetp" type error.
bool selectionArg(const LispValue& v, ads_name ss, std::wstring& error) {
    if (v.kind() != Kind::SelectionSet) return badType(error, L"lselsetp", v);
    ss[0] = static_cast<long>(v.stub());
    ss[1] = 0;
    return true;
}

// Maps the result of acedGetVar to a LISP value. Both integer widths become integers, and reals
// and angles become reals. A null string becomes "", 2D points give two coordinates and 3D points
// give three. Any other result type gives nil.
LispValue valueOfVar(const resbuf& rb) {
    switch (rb.restype) {
    case RTSHORT: return LispValue::integer(rb.resval.rint);
    case RTLONG: return LispValue::integer(rb.resval.rlong);
    case RTREAL:
    case RTANG: return LispValue::real(rb.resval.rreal);
    case RTSTR: return LispValue::string(rb.resval.rstring ? rb.resval.rstring : L"");
    case RTPOINT: return LispValue::point(rb.resval.rpoint[X], rb.resval.rpoint[Y]);
    case RT3DPOINT: return LispValue::point(rb.resval.rpoint[X], rb.resval.rpoint[Y], rb.resval.rpoint[Z]);
    default: return LispValue::nil();
    }
}

// (getvar name): an unknown name, or one the host refuses, is not an error but nil, so the
// function still returns true.
bool getvar(const LispArgs& args, LispValue& value, std::wstring& error) {
    std::wstring name;
    if (!argCount(args, 1, 1, error) || !text(args[0], name, error)) return false;
    resbuf rb{};
    // Set before the host call so the early return below leaves nil.
    value = LispValue::nil();
    if (acedGetVar(name.c_str(), &rb) != RTNORM) return true;
    value = valueOfVar(rb);
    // Only a string result holds a host allocation, and it is released with acutDelString once
    // valueOfVar has built the LISP value from it.
    if (rb.restype == RTSTR) acutDelString(rb.resval.rstring);
    return true;
}

// The value as a variable takes it: a single value, not a list (points excepted).
bool varValue(const LispValue& v, resbuf*& rb) {
    // appendLispArg builds the resbuf chain for the value. The value is accepted only when that
    // chain is a single resbuf that is not an RTLB opener. Otherwise the chain is released and rb
    // is left as it was.
    resbuf* chain = nullptr;
    resbuf** tail = &chain;
    appendLispArg(v, tail);
    if (chain && !chain->rbnext && chain->restype != RTLB) {
        rb = chain;
        return true;
    }
    acutRelRb(chain);
    return false;
}

// (setvar name value) converts the value with varValue and hands it to acedSetVar. On success the
// variable is read back through getvar, so the result is what the host now holds rather than the
// argument itself.
bool setvar(const LispArgs& args, LispValue& value, std::wstring& error) {
    std::wstring name;
    if (!argCount(args, 2, 2, error) || !text(args[0], name, error)) return false;
    resbuf* rb = nullptr;
    const bool taken = varValue(args[1], rb) && acedSetVar(name.c_str(), rb) == RTNORM;
    // Released whether or not the host accepted it, before any error message is built.
    acutRelRb(rb);
    // The message upper-cases the name and prints both arguments as LISP text. For example, a
    // refused (setvar "osmode" "x") reports OSMODE followed by the printed "x".
    if (!taken)
        return fail(error, L"system variable setting rejected: " + printLisp(LispValue::string(upperCase(name))) + L" " +
                               printLisp(args[1]));
    // A one-item argument list rereads the variable under the same name.
    return getvar({args[0]}, value, error);
}

// (handent "hex") looks the handle up in the editor's database. A handle with no entity gives nil
// rather than an error.
bool handent(const LispArgs& args, LispValue& value, std::wstring& error) {
    std::wstring handle;
    if (!argCount(args, 1, 1, error) || !text(args[0], handle, error)) return false;
    value = nameOf(entityByHandle(editorDatabase(), handle));
    return true;
}

// The newest live entity of the drawing, or null: the last one made, or
// when that one is erased, the newest before it that is not.
AcDbObjectId lastLiveEntity() {
    // Without an editor database there is nothing to name, so a null id comes back.
    AcDbDatabase* db = editorDatabase();
    if (!db) return AcDbObjectId();
    // A non-null last entity from the database is returned as it stands. The scan below runs only
    // when the database reports none.
    if (AcDbObjectId last = db->lastEntity(); !last.isNull()) return last;
    AcDbObjectId newest;
    // Walks the layout entities with a callback that receives the result id as its context; the
    // callback returns false for every id.
    layoutEntities(
        db, false,
        [](const AcDbObjectId& id, void* context) {
            auto* found = static_cast<AcDbObjectId*>(context);
            // Keeps the greatest handle seen so far among unerased ids; the first unerased id
            // fills an empty result.
            if (!id.isErased() && (found->isNull() || found->handle() < id.handle())) *found = id;
            return false;
        },
        &newest);
    return newest;
}

// (entlast) takes no arguments and gives nil when there is no live entity.
bool entlast(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 0, 0, error)) return false;
    value = nameOf(lastLiveEntity());
    return true;
}

// (entnext [ename]): with no argument acdbEntNext gets null and starts before the first entity.
// With an argument it gives the next live entity after that one. When there is no next entity the
// result is nil.
bool entnext(const LispArgs& args, LispValue& value, std::wstring& error) {
    ads_name from, next;
    // from is filled only when the argument is present, and it is read only in that case.
    if (!argCount(args, 0, 1, error) || (args.size() == 1 && !entityArg(args[0], from, error))) return false;
    value = acdbEntNext(args.empty() ? nullptr : from, next) == RTNORM ? entityNameValue(next) : LispValue::nil();
    return true;
}

// (entdel ename) returns its argument on success. Through acdbEntDel it toggles, so calling it on
// an erased entity restores that entity.
bool entdel(const LispArgs& args, LispValue& value, std::wstring& error) {
    ads_name name;
    if (!argCount(args, 1, 1, error) || !entityArg(args[0], name, error)) return false;
    value = acdbEntDel(name) == RTNORM ? args[0] : LispValue::nil();
    return true;
}

// Writes two upper-case hex digits per byte, in order: the bytes 0x0A 0xFF give "0AFF". A clen of
// 0 gives "".
std::wstring hexText(const ads_binary& chunk) {
    std::wstring out;
    wchar_t digits[3];
    for (short i = 0; i < chunk.clen; ++i) {
        // The byte goes through unsigned char so values above 0x7F print as exactly two digits.
        // The buffer of 3 holds two digits and the terminator.
        std::swprintf(digits, 3, L"%02X", static_cast<unsigned char>(chunk.buf[i]));
        out += digits;
    }
    return out;
}

// One group of a DXF chain: (code . value), (code x y z) for points.
LispValue groupValue(const resbuf& rb, bool planPoints) {
    // The group code is the resbuf's restype, and valueKindOf maps that code to one of the value
    // shapes below.
    const LispValue code = LispValue::integer(rb.restype);
    const resval& v = rb.resval;
    switch (valueKindOf(rb.restype)) {
    case ValueKind::String: return LispValue::cons(code, LispValue::string(v.rstring ? v.rstring : L""));
    case ValueKind::Real: return LispValue::cons(code, LispValue::real(v.rreal));
    case ValueKind::Int16: return LispValue::cons(code, LispValue::integer(v.rint));
    case ValueKind::Int32: return LispValue::cons(code, LispValue::integer(v.rlong));
    // 64-bit integers come back as reals, so values beyond 2^53 lose their low-order digits.
    case ValueKind::Int64: return LispValue::cons(code, LispValue::real(static_cast<double>(v.mnInt64)));
    // A referenced entity becomes an entity name, or nil when the host cannot resolve it.
    case ValueKind::Name: return LispValue::cons(code, entityNameValue(v.rlname));
    // Binary chunks come back as hex strings; see hexText.
    case ValueKind::Binary: return LispValue::cons(code, LispValue::string(hexText(v.rbinary)));
    case ValueKind::Point:
        // planPoints drops Z. entityList sets it only for a lightweight polyline's vertices.
        return LispValue::cons(code, planPoints ? LispValue::point(v.rpoint[X], v.rpoint[Y])
                                                : LispValue::point(v.rpoint[X], v.rpoint[Y], v.rpoint[Z]));
    case ValueKind::None: break;
    }
    // A code with no value kind gives a one-item list holding only the code, e.g. (102).
    return LispValue::list({code});
}

// An entity's DXF chain as its association list; the extended data after -3
// as (-3 ("APP" groups...) ...).
LispValue entityList(const resbuf* chain) {
    // items collects the ordinary groups. apps holds the finished per-application lists, and app
    // is the one being built.
    std::vector<LispValue> items, apps, app;
    bool lwpolyline = false, xdata = false;
    auto closeApp = [&] {
        if (!app.empty()) apps.push_back(LispValue::list(std::move(app)));
        app.clear();
    };
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        // The type is taken from each group 0 seen. Only an LWPOLYLINE's code 10 groups are made
        // 2D.
        if (rb->restype == 0 && rb->resval.rstring) lwpolyline = std::wstring_view(rb->resval.rstring) == L"LWPOLYLINE";
        // The -3 marker is not emitted itself. It switches every later group into the
        // extended-data branch.
        if (rb->restype == -3) {
            xdata = true;
        } else if (!xdata) {
            items.push_back(groupValue(*rb, lwpolyline && rb->restype == 10));
        } else if (rb->restype == 1001) {
            closeApp();
            app.push_back(LispValue::string(rb->resval.rstring ? rb->resval.rstring : L""));
        } else {
            // Extended-data points always keep all three coordinates.
            app.push_back(groupValue(*rb, false));
        }
    }
    // Closes the last application; an empty app is dropped.
    closeApp();
    // The applications end up under a single -3 entry: one application with a 1000 group gives (-3
    // ("APP" (1000 . "x"))) as the last item.
    if (xdata) items.push_back(LispValue::cons(LispValue::integer(-3), LispValue::list(std::move(apps))));
    return LispValue::list(std::move(items));
}

// (entget ename [apps]).
bool entget(const LispArgs& args, LispValue& value, std::wstring& error) {
    // (entget ename [apps]): given a second argument, the application names go into an RTSTR chain
    // and acdbEntGetX is called. That way the extended data of those applications comes back as
    // well.
    ads_name name;
    if (!argCount(args, 1, 2, error) || !entityArg(args[0], name, error)) return false;
    resbuf* apps = nullptr;
    resbuf** tail = &apps;
    if (args.size() == 2) {
        // The application list must be a proper list, and each of its items must be a string.
        if (!args[1].isList() || args[1].isDotted()) return badType(error, L"listp", args[1]);
        for (const auto& app : args[1].items()) {
            std::wstring appName;
            if (!text(app, appName, error)) {
                // Frees the chain built so far before returning the type error that text wrote.
                acutRelRb(apps);
                return false;
            }
            *tail = acutNewRb(RTSTR);
            (*tail)->resval.rstring = acutNewString(appName.c_str());
            // tail always points at the link to fill next, so names are appended in argument
            // order.
            tail = &(*tail)->rbnext;
        }
    }
    resbuf* chain = args.size() == 2 ? acdbEntGetX(name, apps) : acdbEntGet(name);
    // The apps chain is needed only for the call, so it is freed before the result is built.
    acutRelRb(apps);
    // A null chain from the host gives nil, not an error.
    value = chain ? entityList(chain) : LispValue::nil();
    acutRelRb(chain);
    return true;
}

// A filter or point list group as a DXF resbuf: (0 . "LINE"), (62 . 1), (10 x y z) ...
bool appendGroup(const LispValue& group, resbuf**& tail, std::wstring& error) {
    // Groups arrive as (code . value) or (code v1 v2 ...), and the first item must be an integer
    // code.
    const auto& items = group.items();
    if (group.kind() != Kind::List || items.front().kind() != Kind::Int) return badType(error, L"consp", group);
    const int code = static_cast<int>(items.front().asInt());
    LispValue rest;
    // A dotted pair's value is its second item. Otherwise the remaining items are rebuilt as a
    // list, so (10 1.0 2.0) yields the point (1.0 2.0).
    if (group.isDotted() && items.size() == 2) rest = items[1];
    else rest = LispValue::list(std::vector<LispValue>(items.begin() + 1, items.end()));
    // The new resbuf is linked in before its value is checked. On a type error below it is already
    // in the chain, and filterChain's release frees it.
    resbuf* rb = acutNewRb(code);
    *tail = rb;
    tail = &rb->rbnext;
    switch (valueKindOf(code)) {
    case ValueKind::String:
        if (rest.kind() != Kind::String) return badType(error, L"stringp", rest);
        rb->resval.rstring = acutNewString(rest.text().c_str());
        return true;
    // Any number is accepted for a real: (40 . 2) stores 2.0.
    case ValueKind::Real:
        if (!rest.isNumber()) return badType(error, L"numberp", rest);
        rb->resval.rreal = rest.asReal();
        return true;
    case ValueKind::Int16:
    case ValueKind::Int32:
        if (rest.kind() != Kind::Int) return badType(error, L"fixnump", rest);
        // One integer check serves both widths; the code's kind decides which field is written.
        if (valueKindOf(code) == ValueKind::Int16) rb->resval.rint = static_cast<short>(rest.asInt());
        else rb->resval.rlong = static_cast<std::int32_t>(rest.asInt());
        return true;
    case ValueKind::Point: {
        AcGePoint3d p;
        bool is3d;
        // A 2D point is stored with Z 0, as point() gives it.
        if (!point(rest, p, is3d, error)) return false;
        rb->resval.rpoint[X] = p.x;
        rb->resval.rpoint[Y] = p.y;
        rb->resval.rpoint[Z] = p.z;
        return true;
    }
    case ValueKind::Name:
        if (rest.kind() != Kind::EntityName) return badType(error, L"lentityp", rest);
        rb->resval.rlname[0] = static_cast<long>(rest.stub());
        return true;
    default:
        break;
    }
    // Of the codes with no value kind, only -3 is accepted. Any other such code is an error naming
    // the whole group.
    if (code != -3) return fail(error, L"bad DXF group: " + printLisp(group));
    // (-3 ("APP" ...) ...): the applications the entity must have data of.
    for (const auto& app : rest.items()) {
        // Each application may be given as a string or as a list whose first item is the name. For
        // example, (-3 ("APP1") "APP2") yields two 1001 groups.
        const LispValue& appName = app.kind() == Kind::List ? app.items().front() : app;
        if (appName.kind() != Kind::String) return badType(error, L"stringp", appName);
        resbuf* name = acutNewRb(1001);
        name->resval.rstring = acutNewString(appName.text().c_str());
        *tail = name;
        tail = &name->rbnext;
    }
    return true;
}

// Builds the whole filter chain in argument order. At the first bad group it frees what was built
// and leaves chain null, with the message written by appendGroup.
bool filterChain(const LispValue& list, resbuf*& chain, std::wstring& error) {
    chain = nullptr;
    if (!list.isList() || list.isDotted()) return badType(error, L"listp", list);
    resbuf** tail = &chain;
    for (const auto& group : list.items()) {
        if (!appendGroup(group, tail, error)) {
            acutRelRb(chain);
            chain = nullptr;
            return false;
        }
    }
    return true;
}

// Whether an argument is a filter list: a list of groups (not a point).
bool isFilter(const LispValue& v) {
    // Tells the optional filter apart from a point argument: ((0 . "LINE")) starts with a list,
    // while (1.0 2.0) starts with a number. An empty list is not a filter.
    return v.kind() == Kind::List && !v.items().empty() && v.items().front().kind() == Kind::List;
}

// Every item becomes an RT3DPOINT, with Z 0 for 2D items. One bad item frees the chain and returns
// null, with error set.
resbuf* pointChain(const LispValue& points, std::wstring& error) {
    resbuf* chain = nullptr;
    resbuf** tail = &chain;
    for (const auto& item : points.items()) {
        AcGePoint3d p;
        bool is3d;
        if (!point(item, p, is3d, error)) {
            acutRelRb(chain);
            return nullptr;
        }
        *tail = acutNewRb(RT3DPOINT);
        (*tail)->resval.rpoint[X] = p.x;
        (*tail)->resval.rpoint[Y] = p.y;
        (*tail)->resval.rpoint[Z] = p.z;
        tail = &(*tail)->rbnext;
    }
    return chain;
}

// (ssget [mode] [pt1 [pt2]] [filter]): nil when nothing is selected.
bool ssget(const LispArgs& args, LispValue& value, std::wstring& error) {
    // The filter, when there is one, is the last argument and is taken off first. After that,
    // count covers only the mode and the points.
    if (!argCount(args, 0, 4, error)) return false;
    std::size_t count = args.size();
    resbuf* filter = nullptr;
    if (count > 0 && isFilter(args[count - 1])) {
        if (!filterChain(args[--count], filter, error)) return false;
    }
    std::wstring mode;
    // The first remaining argument must be the mode string.
    if (count > 0 && !text(args[0], mode, error)) {
        acutRelRb(filter);
        return false;
    }
    while (!mode.empty() && (mode.front() == L'_' || mode.front() == L'.')) mode.erase(0, 1);
    mode = upperCase(mode);
    const bool corners = mode == L"W" || mode == L"C", polygon = mode == L"WP" || mode == L"CP";
    // wanted counts the mode plus its point arguments: 3 for W or C (mode and two corners), 2 for
    // WP or CP (mode and one list), 1 for any other mode, and 0 with no arguments. For example,
    // (ssget "X" '(0 0)) reports too many arguments.
    const std::size_t wanted = corners ? 3 : polygon ? 2 : count == 0 ? 0 : 1;
    AcGePoint3d p1, p2;
    bool is3d;
    resbuf* points = nullptr;
    // fail returns false, so ok becomes false, with error set, whenever the count differs.
    bool ok = count == wanted || fail(error, count < wanted ? L"too few arguments" : L"too many arguments");
    if (ok && corners) ok = point(args[1], p1, is3d, error) && point(args[2], p2, is3d, error);
    if (ok && polygon) ok = (args[1].isList() || badType(error, L"listp", args[1])) && (points = pointChain(args[1], error));
    // Every failure path here frees the filter. points is non-null only after a successful
    // pointChain.
    if (!ok) {
        acutRelRb(filter);
        return false;
    }
    ads_point a = {p1.x, p1.y, p1.z}, b = {p2.x, p2.y, p2.z};
    ads_name ss;
    // The first point argument is the first corner for W and C, and the point chain for WP and CP
    // (null otherwise).
    const void* arg1 = corners ? static_cast<const void*>(a) : points;
    // An empty mode is passed as null; the second corner is passed only for W and C.
    const int rc = acedSSGet(mode.empty() ? nullptr : mode.c_str(), arg1, corners ? b : nullptr, filter, ss);
    acutRelRb(filter);
    acutRelRb(points);
    // Only the set's first word is kept in the value, and selectionArg rebuilds it from that word.
    value = rc == RTNORM ? LispValue::selectionSet(ss[0]) : LispValue::nil();
    return true;
}

// (sslength ss) gives nil when the host does not report a length.
bool sslength(const LispArgs& args, LispValue& value, std::wstring& error) {
    ads_name ss;
    Adesk::Int32 length = 0;
    if (!argCount(args, 1, 1, error) || !selectionArg(args[0], ss, error)) return false;
    value = acedSSLength(ss, &length) == RTNORM ? LispValue::integer(length) : LispValue::nil();
    return true;
}

// (ssname ss index): a negative index gives nil without calling the host. Any other index gives
// nil whenever acedSSName fails.
bool ssname(const LispArgs& args, LispValue& value, std::wstring& error) {
    ads_name ss, entity;
    std::int64_t index;
    if (!argCount(args, 2, 2, error) || !selectionArg(args[0], ss, error) || !integer(args[1], index, error))
        return false;
    value = index >= 0 && acedSSName(ss, static_cast<Adesk::Int32>(index), entity) == RTNORM ? entityNameValue(entity)
                                                                                           : LispValue::nil();
    return true;
}

// findLispBuiltin searches this table by name, without regard to case, through
// lispDrawingFunctions.
const LispBuiltinEntry kFunctions[] = {
    {L"getvar", getvar},     {L"setvar", setvar},     {L"handent", handent}, {L"entlast", entlast},
    {L"entnext", entnext},   {L"entdel", entdel},     {L"entget", entget},   {L"ssget", ssget},
    {L"sslength", sslength}, {L"ssname", ssname},
};
}  // namespace

std::span<const LispBuiltinEntry> lispDrawingFunctions() { return kFunctions; }

}  // namespace cadhost

using namespace cadhost;

// The ads-level counterpart of entlast: RTERROR for a null result pointer or when there is no live
// entity.
int acdbEntLast(ads_name result) {
    if (!result) return RTERROR;
    const AcDbObjectId last = lastLiveEntity();
    return !last.isNull() && acdbGetAdsName(result, last) == Acad::eOk ? RTNORM : RTERROR;
}

// A null or nil entity starts the search below every handle, because the default AcDbHandle is
// used. Otherwise the entity must resolve, or the result is RTERROR.
int acdbEntNext(const ads_name entity, ads_name result) {
    if (!result) return RTERROR;
    AcDbDatabase* db = editorDatabase();
    AcDbObjectId after;
    if (entity && !acdbNameNil(entity) && acdbGetObjectId(after, entity) != Acad::eOk) return RTERROR;
    // Search carries the starting handle and the best candidate so far into the callback through
    // its context pointer.
    struct Search {
        AcDbHandle after;
        AcDbObjectId next;
    } search{after.isNull() ? AcDbHandle() : after.handle(), AcDbObjectId()};
    // One pass that keeps nothing: the first live entity after the given one.
    layoutEntities(
        db, false,
        [](const AcDbObjectId& id, void* context) {
            auto* s = static_cast<Search*>(context);
            // Skips erased ids and ids whose handle is not above the start.
            if (id.isErased() || !(s->after < id.handle())) return false;
            // Keeps the smallest handle above the start. For example, with a start handle of 5 and
            // live handles 3, 9 and 7, the result is 7, found without sorting.
            if (s->next.isNull() || id.handle() < s->next.handle()) s->next = id;
            return false;
        },
        &search);
    // When no later entity exists the result is RTERROR, which entnext turns into nil.
    return !search.next.isNull() && acdbGetAdsName(result, search.next) == Acad::eOk ? RTNORM : RTERROR;
}

int acdbEntDel(const ads_name entity) {
    AcDbObjectId id;
    if (!entity || acdbGetObjectId(id, entity) != Acad::eOk) return RTERROR;
    AcDbEntity* object = nullptr;
    // Opened with openErased so an already erased entity can be reached too.
    if (acdbOpenAcDbEntity(object, id, AcDb::kForWrite, /*openErased=*/true) != Acad::eOk) return RTERROR;
    // erase(!isErased()) toggles: a live entity is erased and an erased one is restored, so two
    // entdel calls on one name leave it live.
    const Acad::ErrorStatus es = object->erase(!object->isErased());
    // Closed whatever erase returned, before the status is mapped.
    object->close();
    return es == Acad::eOk ? RTNORM : RTERROR;
}
