/*
 * Reads and writes one application's extended-data groups on a database object, each addressed by
 * group code and its index among groups of that code. Reads duplicate the wanted node from a copy
 * of the application's list and release the copy. Writes edit that copy, hand it back through
 * setXData and release it; they need the object open for write.
 */
#include "VemkEntXdata.h"

#include "AcDbObject.h"
#include "AcDbObjectPointer.h"
#include "AcutWildcard.h"
#include "AdsResBuf.h"
#include "VemkRbList.h"
#include "VemkRegApp.h"

#include <memory>

namespace {

// Left in a number getter's value when no group is found; the int getter narrows it.
constexpr double kMissing = -999999999.0;

// The index-th group of the code in one application's list, or null.
resbuf* findGroup(resbuf* list, int code, int index) {
    // The index counts only groups of the code: in 1001 app, 1002 "{", 1040 a, 1040 b, 1002 "}",
    // code 1040 with index 1 gives b.
    int seen = 0;
    for (resbuf* p = list; p; p = p->rbnext) {
        if (p->restype != code) continue;
        if (seen == index) return p;
        ++seen;
    }
    return nullptr;
}

// Where new values go: before the first closing brace, else at the end.
resbuf* insertBeforeClosingBrace(resbuf* list, resbuf* node) {
    resbuf* prev = nullptr;
    for (resbuf* p = list; p; prev = p, p = p->rbnext) {
        if (p->restype == 1002 && p->resval.rstring && p->resval.rstring[0] == L'}') break;
    }
    // With the brace first or an empty list, the node becomes the new head; with no brace, prev is
    // the last node and the node goes at the end.
    if (!prev) {
        node->rbnext = list;
        return node;
    }
    node->rbnext = prev->rbnext;
    prev->rbnext = node;
    return list;
}

int countGroups(const resbuf* list, int code) {
    int n = 0;
    for (const resbuf* p = list; p; p = p->rbnext) {
        if (p->restype == code) ++n;
    }
    return n;
}

// Hands a list to the object and releases it; 1 when the object took it.
// A chain released however the work on it ends: memory may run out in it.
struct ReleaseChain {
    void operator()(resbuf* chain) const { acutRelRb(chain); }
};
using OwnedChain = std::unique_ptr<resbuf, ReleaseChain>;

int writeAndRelease(AcDbObject* object, resbuf* list) {
    // Released after setXData whether that succeeds or throws.
    const OwnedChain owned(list);
    return object->setXData(list) == Acad::eOk ? 1 : 0;
}

// One group of the code converted to a value; false, and the missing value,
// when there is none.
template <typename V, typename Convert>
bool readGroup(AcDbObject* object, const wchar_t* app, short code, int index, V& value, const V& missing,
               Convert convert) {
    value = missing;
    resbuf* rb = CVemkEntXdata::Get(object, app, code, index);
    if (!rb) return false;
    value = convert(rb->resval);
    acutRelRb(rb);
    return true;
}

// Sets a value made for the purpose and releases it.
int setAndRelease(AcDbObject* object, const wchar_t* app, resbuf* value, int index) {
    const OwnedChain owned(value);
    return CVemkEntXdata::Set(object, app, value, index);
}

}  // namespace

resbuf* CVemkEntXdata::Get(AcDbObject* object, const wchar_t* app, short code, int index) {
    if (!object || !app || index < 0) return nullptr;
    resbuf* list = object->xData(app);
    resbuf* copy = CVemkRbList::DuplicateNode(findGroup(list, code, index));
    acutRelRb(list);
    return copy;
}

bool CVemkEntXdata::Get(AcDbObject* object, const wchar_t* app, CString& value, int index) {
    return readGroup(object, app, 1000, index, value, CString(), [](const resval& v) { return CString(v.rstring); });
}

bool CVemkEntXdata::Get(AcDbObject* object, const wchar_t* app, double& value, int index) {
    return readGroup(object, app, 1040, index, value, kMissing, [](const resval& v) { return v.rreal; });
}

bool CVemkEntXdata::Get(AcDbObject* object, const wchar_t* app, int& value, int index) {
    return readGroup(object, app, 1070, index, value, static_cast<int>(kMissing),
                     [](const resval& v) { return static_cast<int>(v.rint); });
}

int CVemkEntXdata::Set(AcDbObject* object, const wchar_t* app, const resbuf* value, int index) {
    // Every input is checked before any data is read; an object not open for write gives 0.
    if (!object || !app || !*app || !value || index < 0 || !object->isWriteEnabled()) return 0;
    OwnedChain list(object->xData(app));
    if (!list) {
        // An application with no data yet is registered and given an empty brace pair to hold its
        // groups.
        if (!vemk::RegisterApp(object, app)) return 0;
        list.reset(acutBuildList(1001, app, 1002, L"{", 1002, L"}", 0));
        if (!list) return 0;
    }
    const int code = value->restype;
    if (resbuf* existing = findGroup(list.get(), code, index)) {
        // The group already at the index receives the value.
        CVemkRbList::CopyNode(value, existing);
    } else {
        // Short of the index, copies of the value pad the list: with one 1070 group and index 3,
        // three copies are added, at indexes 1, 2 and 3. A failed copy stops the padding, and what
        // was added is still written.
        for (int n = index - countGroups(list.get(), code) + 1; n > 0; --n) {
            resbuf* copy = CVemkRbList::DuplicateNode(value);
            if (!copy) break;
            list.reset(insertBeforeClosingBrace(list.release(), copy));
        }
    }
    return writeAndRelease(object, list.release());
}

int CVemkEntXdata::Set(AcDbObject* object, const wchar_t* app, const wchar_t* text, int index) {
    return setAndRelease(object, app, acutBuildList(1000, text ? text : L"", 0), index);
}

int CVemkEntXdata::Set(AcDbObject* object, const wchar_t* app, int value, int index) {
    resbuf* rb = acutNewRb(1070);
    // Group 1070 holds a 16-bit integer, so the value is narrowed to short.
    rb->resval.rint = static_cast<short>(value);
    return setAndRelease(object, app, rb, index);
}

int CVemkEntXdata::Set(AcDbObject* object, const wchar_t* app, double value, int index) {
    resbuf* rb = acutNewRb(1040);
    rb->resval.rreal = value;
    return setAndRelease(object, app, rb, index);
}

int CVemkEntXdata::DelAlL(AcDbObject* object, CString pattern) {
    if (!object || !object->isWriteEnabled()) return 0;
    // An empty pattern means every application; both sides are upper-cased so the match ignores
    // case.
    if (pattern.IsEmpty()) pattern = L"*";
    pattern.MakeUpper();
    resbuf* all = object->xData();
    resbuf* removal = nullptr;
    for (const resbuf* p = all; p; p = p->rbnext) {
        if (p->restype != 1001 || !p->resval.rstring) continue;
        CString name(p->resval.rstring);
        name.MakeUpper();
        // Only the name is kept: an application listed with no data has its extended data removed
        // by setXData.
        if (acutWcMatch(name, pattern) == RTNORM) CVemkRbList::Append(removal, acutBuildList(1001, p->resval.rstring, 0));
    }
    acutRelRb(all);
    // No match writes nothing and still reports success.
    return removal ? writeAndRelease(object, removal) : 1;
}

int CVemkEntXdata::Copy(AcDbObject* from, AcDbObject* to) {
    if (!from || !to) return 0;
    resbuf* all = from->xData();
    // A source without extended data leaves the target untouched and reports 1.
    return all ? writeAndRelease(to, all) : 1;
}

int CVemkEntXdata::Copy(AcDbObject* from, AcDbObjectId to) {
    // The target stays open for write only while this call runs; a failed open or a null source
    // gives 0.
    AcDbObjectPointer<AcDbObject> target(to, AcDb::kForWrite);
    return from && target.openStatus() == Acad::eOk ? Copy(from, target) : 0;
}

int CVemkEntXdata::Copy(AcDbObjectId from, AcDbObject* to) {
    AcDbObjectPointer<AcDbObject> source(from, AcDb::kForWrite);
    return to && source.openStatus() == Acad::eOk ? Copy(source, to) : 0;
}

int CVemkEntXdata::Copy(AcDbObjectId from, AcDbObjectId to) {
    AcDbObjectPointer<AcDbObject> source(from, AcDb::kForWrite);
    return source.openStatus() == Acad::eOk ? Copy(source, to) : 0;
}
