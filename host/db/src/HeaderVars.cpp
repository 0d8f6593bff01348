/*
 * Reads and writes the database's header variables by name, through resbufs and through typed
 * accessors. CLAYER, TEXTSTYLE and CELTYPE are kept as record stubs in the database and exchanged
 * as record names. Every other variable lives in a named store, with a type fixed by its first
 * write. Each successful change is wrapped in notify calls. Before the change, the journal records
 * the variable when recording and reactors get headerSysVarWillChange; afterwards they get
 * headerSysVarChanged. The typed setters build RTREAL or RT3DPOINT resbufs and go through
 * setHeaderVar, so they share its checks.
 */
#include <cstring>
#include <limits>

#include "AdsResBuf.h"
#include "DbInternal.h"

using cadhost::DatabaseImpl;
using cadhost::HeaderVar;

namespace {
// The three variables kept as record ids, read and set by name.
AcDbStub** recordVar(DatabaseImpl& impl, const ACHAR* name, AcDbStub*& table) {
    // Names match without regard to case. table is set only when a record variable matches, and
    // nullptr is returned for any other name.
    if (cadhost::equalsNoCase(name, L"CLAYER")) { table = impl.layerTable; return &impl.clayer; }
    if (cadhost::equalsNoCase(name, L"TEXTSTYLE")) { table = impl.textStyleTable; return &impl.textstyle; }
    if (cadhost::equalsNoCase(name, L"CELTYPE")) { table = impl.linetypeTable; return &impl.celtype; }
    return nullptr;
}

// RTANG counts as a number, so the four numeric types can stand in for one another.
bool isNumber(short type) { return type == RTSHORT || type == RTLONG || type == RTREAL || type == RTANG; }
bool isPoint(short type) { return type == RTPOINT || type == RT3DPOINT; }

double numberOf(const resbuf& rb) {
    switch (rb.restype) {
    case RTSHORT: return rb.resval.rint;
    case RTLONG: return rb.resval.rlong;
    // RTREAL, RTANG and any other type are read from rreal.
    default: return rb.resval.rreal;
    }
}

bool fitsInt(double n) {
    // For example, 3e9 fails and 2147483647.0 passes.
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();  // false for NaN
}

void notify(const AcDbDatabase* db, const ACHAR* name, bool before, bool ok = true) {
    DatabaseImpl& impl = cadhost::implOf(db);
    if (before && impl.recording()) impl.journal->recordVariable(name);
    // Reactors are called from a copy of the list, so one that adds or removes reactors during its
    // callback doesn't disturb this loop.
    const std::vector<AcDbDatabaseReactor*> reactors = impl.reactors;
    for (AcDbDatabaseReactor* r : reactors) {
        if (before) r->headerSysVarWillChange(db, name);
        else r->headerSysVarChanged(db, name, ok);
    }
}
}  // namespace

Acad::ErrorStatus AcDbDatabase::getHeaderVar(const ACHAR* name, resbuf& value) const {
    if (!name) return Acad::eInvalidInput;
    value.rbnext = nullptr;
    AcDbStub* table = nullptr;
    if (AcDbStub** rec = recordVar(*mImpl, name, table)) {
        auto* r = cadhost::peek<AcDbSymbolTableRecord>(*rec);
        value.restype = RTSTR;
        // A record variable comes back as the record's name, in a new string the caller owns. An
        // unloaded record gives an empty name.
        value.resval.rstring = acutNewString(r ? r->name() : L"");
        return Acad::eOk;
    }
    const HeaderVar* v = mImpl->var(name);
    if (!v) return Acad::eKeyNotFound;
    value.restype = v->type;
    switch (v->type) {
    // RTSHORT variables narrow the stored integer to short.
    case RTSHORT: value.resval.rint = static_cast<short>(v->integer); break;
    case RTLONG: value.resval.rlong = v->integer; break;
    case RTSTR: value.resval.rstring = acutNewString(v->text.c_str()); break;
    case RTPOINT:
    case RT3DPOINT:
        value.resval.rpoint[0] = v->point.x;
        value.resval.rpoint[1] = v->point.y;
        value.resval.rpoint[2] = v->point.z;
        break;
    // RTREAL, RTANG and any other type come back through rreal.
    default: value.resval.rreal = v->real; break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setHeaderVar(const ACHAR* name, const resbuf& value) {
    if (!name || !*name) return Acad::eInvalidInput;
    AcDbStub* table = nullptr;
    if (AcDbStub** rec = recordVar(*mImpl, name, table)) {
        // A record variable accepts only a record name, which must already exist in that
        // variable's table.
        if (value.restype != RTSTR || !value.resval.rstring) return Acad::eInvalidInput;
        auto* t = cadhost::peek<AcDbSymbolTable>(table);
        AcDbStub* found = t ? cadhost::DbAccess::findRecord(t, value.resval.rstring, false) : nullptr;
        if (!found) return Acad::eKeyNotFound;
        notify(this, name, true);
        *rec = found;
        notify(this, name, false);
        return Acad::eOk;
    }
    HeaderVar* v = mImpl->var(name);
    // An unknown name takes the type of the value given and becomes a new variable below.
    const short type = v ? v->type : value.restype;
    // RTSHORT, RTLONG, RTREAL and RTANG are interchangeable, as are RTPOINT and RT3DPOINT. Any
    // other type must match exactly.
    if (isNumber(type) ? !isNumber(value.restype) : isPoint(type) ? !isPoint(value.restype) : value.restype != type)
        return Acad::eInvalidInput;
    if (type == RTSTR && !value.resval.rstring) return Acad::eInvalidInput;
    // Only numbers, points and strings can be stored.
    if (!isNumber(type) && !isPoint(type) && type != RTSTR) return Acad::eInvalidInput;
    // A whole-number variable takes no real beyond what it can hold.
    if ((type == RTSHORT || type == RTLONG) && !fitsInt(numberOf(value))) return Acad::eInvalidInput;
    // The new variable is stored under the upper-case name and keeps this type for all later
    // writes.
    if (!v) {
        HeaderVar made;
        made.name = cadhost::upperCase(name);
        made.type = type;
        v = &mImpl->vars.add(std::move(made));
    }
    // Reactors are notified with the stored upper-case name, whatever case the caller used.
    notify(this, v->name.c_str(), true);
    if (isNumber(type)) {
        const double n = numberOf(value);
        // Both views are kept for every number. Setting an RTLONG variable to 2.7 stores real 2.7
        // and integer 2, while a real variable set to 1e12 gets integer 0.
        v->real = n;
        const int whole = fitsInt(n) ? static_cast<int>(n) : 0;  // a real variable's whole-number view
        v->integer = type == RTSHORT ? static_cast<short>(whole) : whole;
    } else if (isPoint(type)) {
        // A 2D value written into a 3D variable keeps the old z, so (1,2,5) set with (7,8) becomes
        // (7,8,5).
        v->point.set(value.resval.rpoint[0], value.resval.rpoint[1], value.restype == RTPOINT && type == RT3DPOINT ? v->point.z : value.resval.rpoint[2]);
    } else {
        v->text = value.resval.rstring;
    }
    notify(this, v->name.c_str(), false);
    return Acad::eOk;
}

bool AcDbDatabase::hasHeaderVar(const ACHAR* name) const {
    AcDbStub* table = nullptr;
    // The three record names always exist.
    return name && (recordVar(*mImpl, name, table) || mImpl->var(name));
}

void AcDbDatabase::headerVarNames(AcArray<std::wstring>& names) const {
    names.removeAll();
    // The record variables are listed first, then the stored ones in the store's order.
    names.append(L"CLAYER");
    names.append(L"TEXTSTYLE");
    names.append(L"CELTYPE");
    for (const HeaderVar& v : mImpl->vars.all()) names.append(v.name);
}

// --- typed access ---

namespace {
double realVar(const DatabaseImpl& impl, const ACHAR* name) {
    const HeaderVar* v = impl.var(name);
    // A missing variable reads as 0.0. real is kept for every numeric type, so integer variables
    // can be read here too.
    return v ? v->real : 0.0;
}

AcGePoint3d pointVar(const DatabaseImpl& impl, const ACHAR* name) {
    const HeaderVar* v = impl.var(name);
    // A missing variable reads as the origin.
    return v ? v->point : AcGePoint3d();
}

Acad::ErrorStatus setReal(AcDbDatabase* db, const ACHAR* name, double value) {
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    return db->setHeaderVar(name, rb);
}

Acad::ErrorStatus setPoint(AcDbDatabase* db, const ACHAR* name, const AcGePoint3d& p) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = p.x;
    rb.resval.rpoint[1] = p.y;
    rb.resval.rpoint[2] = p.z;
    return db->setHeaderVar(name, rb);
}

Acad::ErrorStatus setRecord(AcDbDatabase* db, AcDbStub*& slot, AcDbStub* table, AcDbObjectId id, const ACHAR* name) {
    auto* t = cadhost::peek<AcDbSymbolTable>(table);
    // The id must belong to a record in that variable's table. No name lookup happens here.
    if (!t || !t->has(id)) return Acad::eInvalidInput;
    notify(db, name, true);
    slot = id.stub();
    notify(db, name, false);
    return Acad::eOk;
}
}  // namespace

AcDbObjectId AcDbDatabase::clayer() const { return mImpl->clayer; }
Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId id) { return setRecord(this, mImpl->clayer, mImpl->layerTable, id, L"CLAYER"); }
AcDbObjectId AcDbDatabase::textstyle() const { return mImpl->textstyle; }
Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId id) { return setRecord(this, mImpl->textstyle, mImpl->textStyleTable, id, L"TEXTSTYLE"); }
AcDbObjectId AcDbDatabase::celtype() const { return mImpl->celtype; }
Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId id) { return setRecord(this, mImpl->celtype, mImpl->linetypeTable, id, L"CELTYPE"); }

double AcDbDatabase::ltscale() const { return realVar(*mImpl, L"LTSCALE"); }
Acad::ErrorStatus AcDbDatabase::setLtscale(double scale) {
    // Zero, negative and NaN scales are refused, because the comparison is false for all of them.
    return scale > 0.0 ? setReal(this, L"LTSCALE", scale) : Acad::eInvalidInput;
}
// A stored number reads as on when it is nonzero.
bool AcDbDatabase::orthomode() const { return realVar(*mImpl, L"ORTHOMODE") != 0.0; }
Acad::ErrorStatus AcDbDatabase::setOrthomode(bool on) { return setReal(this, L"ORTHOMODE", on ? 1.0 : 0.0); }
double AcDbDatabase::textsize() const { return realVar(*mImpl, L"TEXTSIZE"); }
Acad::ErrorStatus AcDbDatabase::setTextsize(double size) {
    return size > 0.0 ? setReal(this, L"TEXTSIZE", size) : Acad::eInvalidInput;
}
AcGePoint3d AcDbDatabase::insbase() const { return pointVar(*mImpl, L"INSBASE"); }
Acad::ErrorStatus AcDbDatabase::setInsbase(const AcGePoint3d& base) { return setPoint(this, L"INSBASE", base); }
AcGePoint3d AcDbDatabase::extmin() const { return pointVar(*mImpl, L"EXTMIN"); }
AcGePoint3d AcDbDatabase::extmax() const { return pointVar(*mImpl, L"EXTMAX"); }
AcGePoint3d AcDbDatabase::ucsorg() const { return pointVar(*mImpl, L"UCSORG"); }
AcGeVector3d AcDbDatabase::ucsxdir() const { return pointVar(*mImpl, L"UCSXDIR").asVector(); }
AcGeVector3d AcDbDatabase::ucsydir() const { return pointVar(*mImpl, L"UCSYDIR").asVector(); }

Acad::ErrorStatus AcDbDatabase::setUcs(const AcGePoint3d& origin, const AcGeVector3d& xDir, const AcGeVector3d& yDir) {
    // Zero-length or parallel directions can't define a plane, so they are refused before anything
    // changes.
    if (xDir.isZeroLength() || yDir.isZeroLength() || xDir.isParallelTo(yDir)) return Acad::eInvalidInput;
    setPoint(this, L"UCSORG", origin);
    const AcGeVector3d x = xDir.normal();
    // Y made perpendicular to X in the plane of the two.
    const AcGeVector3d y = (yDir - x * x.dotProduct(yDir)).normal();
    // The three variables are set one at a time, each with its own notifications, and only the
    // last status is returned.
    setPoint(this, L"UCSXDIR", AcGePoint3d(x.x, x.y, x.z));
    return setPoint(this, L"UCSYDIR", AcGePoint3d(y.x, y.y, y.z));
}

// The argument is ignored, and the extents are always rebuilt from scratch.
Acad::ErrorStatus AcDbDatabase::updateExt(bool) {
    AcDbExtents ext;
    auto* ms = cadhost::peek<AcDbBlockTableRecord>(mImpl->modelSpace);
    if (ms) {
        // Only model space entities contribute. Erased entities and those whose extents fail are
        // skipped.
        for (AcDbStub* s : cadhost::DbAccess::entities(ms)) {
            auto* e = static_cast<AcDbEntity*>(s->object);
            AcDbExtents one;
            if (e && !e->isErased() && e->getGeomExtents(one) == Acad::eOk) ext.addExt(one);
        }
    }
    // With nothing to measure, EXTMIN is set above EXTMAX, an inverted box that marks the extents
    // as empty.
    if (ext.isEmpty()) {
        const double big = 1e20;
        setPoint(this, L"EXTMIN", AcGePoint3d(big, big, big));
        return setPoint(this, L"EXTMAX", AcGePoint3d(-big, -big, -big));
    }
    setPoint(this, L"EXTMIN", ext.minPoint());
    return setPoint(this, L"EXTMAX", ext.maxPoint());
}
