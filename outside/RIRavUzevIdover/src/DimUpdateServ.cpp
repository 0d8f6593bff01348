/*
 * Defines the base label facade, a registry that maps label kind names to facades, and the service
 * that reaches that registry. The base facade's go forwards to Redraw, which does nothing and
 * returns 0, and its IsLabelEntity accepts a text, mtext, line or polyline that carries no
 * extended data. The registry keeps name and facade pairs in a vector, matches names regardless of
 * case, and rejects a null or empty name, a null facade or a name already present. One facade may
 * serve several names, so logout deletes a facade only when no remaining name still refers to it.
 */
#include "DimUpdateServ.h"

#include "AcDbLine.h"
#include "AcDbPolyline.h"
#include "AcDbText.h"
#include "AdsResBuf.h"

#include <algorithm>

CDimFacade::~CDimFacade() = default;

int CDimFacade::go(const StuUDMessage* message) { return Redraw(message); }

int CDimFacade::Redraw(const StuUDMessage*) { return 0; }

// Returns false for null and for any entity other than text, mtext, line or polyline, so an entity
// only counts as a label when it has one of those types and also carries no extended data.
bool CDimFacade::IsLabelEntity(const AcDbEntity* entity) const {
    if (!entity || !(AcDbText::cast(entity) || AcDbMText::cast(entity) || AcDbLine::cast(entity) ||
                     AcDbPolyline::cast(entity)))
        return false;
    // Cable objects and other programs' objects carry extended data; labels carry none.
    resbuf* data = entity->xData();
    const bool carriesData = data != nullptr;
    // The flag is read before the chain is released, so the result does not depend on memory that
    // has already been freed.
    acutRelRb(data);
    return !carriesData;
}

// This is a linear, case-insensitive search. A null name is compared as an empty string, which
// never matches, because regist refuses empty names.
std::vector<CDimupateRegisiter::Entry>::const_iterator CDimupateRegisiter::find(const ACHAR* name) const {
    return std::find_if(m_facades.begin(), m_facades.end(),
                        [&](const Entry& entry) { return entry.name.CompareNoCase(name ? name : L"") == 0; });
}

// Returns 1 and takes ownership of the facade. Returns 0 without taking ownership for a null or
// empty name, a null facade, or a name already registered in any case, so the caller must delete a
// rejected facade itself.
int CDimupateRegisiter::regist(const ACHAR* name, CDimFacade* facade) {
    if (!name || !*name || !facade || find(name) != m_facades.end()) return 0;
    m_facades.push_back({name, facade});
    return 1;
}

CDimFacade* CDimupateRegisiter::getAt(const ACHAR* name) const {
    const auto found = find(name);
    return found == m_facades.end() ? nullptr : found->facade;
}

int CDimupateRegisiter::logout(const ACHAR* name) {
    const auto found = find(name);
    if (found == m_facades.end()) return 0;
    // The pointer is copied first because erasing the entry makes found invalid.
    CDimFacade* facade = found->facade;
    m_facades.erase(found);
    // The entry is erased before the scan so that it does not count itself. For example, a facade
    // under "KindA" and "KindB" survives the logout of KindA and is deleted when KindB is logged
    // out.
    const bool stillServes = std::any_of(m_facades.begin(), m_facades.end(),
                                         [&](const Entry& entry) { return entry.facade == facade; });
    if (!stillServes) delete facade;
    return 1;
}

CDimUpdateServ* CDimUpdateServ::getInstance() {
    // This function-local static is built on the first call and lasts until the process exits, so
    // every caller, including each test, shares one registry.
    static CDimUpdateServ service;
    return &service;
}
