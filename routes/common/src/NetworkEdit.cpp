#include "NetworkEdit.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbUndo.h"
#include "AcEdDisplay.h"
#include "DimManager.h"
#include "NetworkRules.h"
#include "NetworkWells.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "VemkXL.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <vector>

namespace {

AcDbDatabase* workingDrawing() { return acdbHostApplicationServices()->workingDatabase(); }

// What a changed object is to the network, as one state of the drawing has it.
struct Facts {
    enum Kind { kOther, kWell, kRoute };
    Kind kind = kOther;
    bool live = false;   // there, not erased
    AcGePoint3d at[2];   // a well's point; a route's ends
    CString block;       // a well's
    int stored = 0;      // the kind a well stores
    int number = 0;
    int wellKind = 0;    // the kind numbering and labels take (Vemk::GetWellType)
    int routesEnding = 0;  // an erased well's, as it stood
    bool ductBank = false;
    CString spec;
    double elevations[2] = {0, 0};
    double length = 0;
    AcDbObjectIdArray labels;  // what its label records link

    // Where it stands and what its block shows: what the network's places
    // and kinds are read from.
    bool samePlace(const Facts& o) const {
        return live == o.live && at[0].isEqualTo(o.at[0]) && at[1].isEqualTo(o.at[1]) && length == o.length &&
               block.CompareNoCase(o.block) == 0 && stored == o.stored;
    }
    // What its labels state.
    bool sameLabelled(const Facts& o) const {
        return samePlace(o) && number == o.number && wellKind == o.wellKind && ductBank == o.ductBank &&
               spec == o.spec && elevations[0] == o.elevations[0] && elevations[1] == o.elevations[1];
    }
};

template <class T>
bool isA(const AcDbObject* object) {
    T* wrapper = nullptr;
    const bool found = CVemkEntPointerBase<T>::AcquireEnt(wrapper, object);
    delete wrapper;
    return found;
}

Facts readFacts(AcDbObjectId id) {
    Facts f;
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, /*openErased=*/true);
        if (entity.openStatus() != Acad::eOk) return f;
        f.live = !entity->isErased();
        if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity.object());
            reference && isA<CVemkWell>(entity.object())) {
            f.kind = Facts::kWell;
            f.at[0] = f.at[1] = reference->position();
            f.block = Vemk::GetBlockName(const_cast<AcDbBlockReference*>(reference));
        } else if (const AcDbCurve* curve = AcDbCurve::cast(entity.object()); curve && isA<CVemkXL>(entity.object())) {
            f.kind = Facts::kRoute;
            double endParam = 0;
            curve->getStartPoint(f.at[0]);
            curve->getEndPoint(f.at[1]);
            if (curve->getEndParam(endParam) == Acad::eOk) curve->getDistAtParam(endParam, f.length);
        } else {
            return f;
        }
    }
    if (!f.live) return f;
    CDimManager::GetDimEnts(id, f.labels);
    if (f.kind == Facts::kWell) {
        CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
        if (well.object() && well->isOpen()) {
            f.stored = well->readType();
            f.number = well->readBh();
        }
        if (Vemk::IsValidData(f.number) || !f.labels.isEmpty()) f.wellKind = Vemk::GetWellType(id);
    } else {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        if (route.object() && route->isOpen()) {
            f.ductBank = route->IsKindOf(&CVemkPg::classCVemkPg);
            f.spec = route->readGg();
            f.elevations[0] = route->readStartElev();
            f.elevations[1] = route->readEndElev();
        }
    }
    return f;
}

// One changed object, before the edit and after it.
struct Changed {
    AcDbObjectId id;
    bool created;
    Facts before, after;
    Facts::Kind kind() const { return after.kind != Facts::kOther ? after.kind : before.kind; }
};

// What the edit touched, for the rules: the wells and routes whose place
// changed, the places they left and took, the wells whose numbers and the
// entities whose labels changed.
NetworkScope scopeOf(const std::vector<Changed>& changes) {
    NetworkScope scope;
    scope.kindsOfRoutes = true;
    auto addPlaces = [&](const Facts& f, int count) {
        if (f.kind == Facts::kOther) return;
        for (int i = 0; i < count; ++i) scope.places.append(f.at[i]);
    };
    for (const Changed& c : changes) {
        const int ends = c.kind() == Facts::kWell ? 1 : 2;
        if (c.kind() == Facts::kOther) continue;
        if (!c.before.samePlace(c.after) || c.created) {
            (c.kind() == Facts::kWell ? scope.wells : scope.routes).append(c.id);
            addPlaces(c.before, ends);
            addPlaces(c.after, ends);
        }
        if (c.kind() == Facts::kWell && c.after.live &&
            (!c.before.live || c.before.number != c.after.number || c.before.wellKind != c.after.wellKind))
            scope.numbered.append(c.id);
        if (!c.before.labels.isEmpty() || !c.after.labels.isEmpty()) scope.labelled.append(c.id);
    }
    return scope;
}

// Whether the edit turned the well another kind and gave it another number.
bool turnedAndRenumbered(const Changed& c) {
    return c.kind() == Facts::kWell && c.before.live && c.after.live && c.before.wellKind != c.after.wellKind &&
           c.before.number != c.after.number && Vemk::IsValidData(c.after.number);
}

// The greatest number the wells of a kind carry; 0 for none.
int greatestNumberOf(int kind) {
    AcDbObjectIdArray wells;
    Vemk::GetWellsOfType(static_cast<Vemk::WellType>(kind), wells);
    int greatest = 0;
    for (const AcDbObjectId& id : wells) {
        CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
        if (well.object() && well->isOpen() && Vemk::IsValidData(well->readBh()))
            greatest = std::max(greatest, well->readBh());
    }
    return greatest;
}

// A well turned another kind and given another number takes the next of its
// new kind: the wells so turned into a kind carry numbers no greater than
// the greatest its wells carried before, one more for each of them.
void checkNextNumbers(const std::vector<Changed>& changes, const std::map<int, int>& greatestBefore,
                      std::vector<NetworkBreak>& breaks) {
    std::map<int, int> turned;
    for (const Changed& c : changes)
        if (turnedAndRenumbered(c)) ++turned[c.after.wellKind];
    for (const Changed& c : changes) {
        if (!turnedAndRenumbered(c)) continue;
        const auto before = greatestBefore.find(c.after.wellKind);
        const int greatest = before == greatestBefore.end() ? 0 : before->second;
        if (c.after.number > greatest + turned[c.after.wellKind])
            breaks.push_back({NetworkBreak::kNumberNotNext, c.after.at[0], c.id, AcDbObjectId(), 0});
    }
}

// A well or route whose labelled values changed has its labels drawn again:
// some entity of them is among those the edit made or changed.
void checkRedrawnLabels(const std::vector<Changed>& changes, std::vector<NetworkBreak>& breaks) {
    std::set<AcDbObjectId> touched;
    for (const Changed& c : changes) touched.insert(c.id);
    for (const Changed& c : changes) {
        if (c.kind() == Facts::kOther || !c.before.live || !c.after.live || c.after.labels.isEmpty() ||
            c.before.sameLabelled(c.after))
            continue;
        const bool redrawn = std::any_of(c.after.labels.begin(), c.after.labels.end(),
                                         [&](const AcDbObjectId& label) { return touched.count(label) > 0; });
        if (!redrawn) breaks.push_back({NetworkBreak::kLabelNotRedrawn, c.after.at[0], c.id, AcDbObjectId(), 0});
    }
}

bool allowedOpenEnd(const NetworkBreak& b, const std::vector<Changed>& changes) {
    if (b.rule != NetworkBreak::kOpenEnd) return false;
    return std::any_of(changes.begin(), changes.end(), [&](const Changed& c) {
        return c.kind() == Facts::kWell && c.before.live && !c.after.live && c.before.routesEnding == 1 &&
               SameBreak(b, {NetworkBreak::kOpenEnd, c.before.at[0], AcDbObjectId(), AcDbObjectId(), 0});
    });
}

}  // namespace

CNetworkEdit::CNetworkEdit(const wchar_t* command, int allowed)
    : m_command(command), m_allowed(allowed), m_db(workingDrawing()), m_unwinding(std::uncaught_exceptions()) {
    if (m_db) m_db->undoJournal().mark();
}

CNetworkEdit::~CNetworkEdit() {
    // A failure on its way out (memory run out) cancels the whole command,
    // which the host takes back once it has given the memory back.
    if (m_done || !m_db || std::uncaught_exceptions() > m_unwinding) return;
    m_db->undoJournal().backToMark();
}

bool CNetworkEdit::Keep() {
    if (m_done || !m_db) return true;
    m_done = true;
    cadhost::UndoJournal& journal = m_db->undoJournal();
    std::vector<Changed> changes;
    for (const cadhost::UndoJournal::Change& c : journal.changesSinceMark())
        changes.push_back({c.id, c.created, Facts(), readFacts(c.id)});
    if (changes.empty()) return true;
    std::map<int, int> greatestBefore;  // of the kinds wells were turned into
    journal.lookAtMark([&] {
        for (Changed& c : changes) {
            if (c.created) continue;
            c.before = readFacts(c.id);
            if (c.before.kind == Facts::kWell && c.before.live && !c.after.live)
                c.before.routesEnding = static_cast<int>(RouteKindsAt(c.before.at[0]).GetSize());
        }
        for (const Changed& c : changes)
            if (turnedAndRenumbered(c) && !greatestBefore.count(c.after.wellKind))
                greatestBefore[c.after.wellKind] = greatestNumberOf(c.after.wellKind);
    });
    const NetworkScope scope = scopeOf(changes);
    std::vector<NetworkBreak> made;
    checkNextNumbers(changes, greatestBefore, made);
    checkRedrawnLabels(changes, made);
    const std::vector<NetworkBreak> after = FindNetworkBreaks(scope);
    if (!after.empty()) {
        std::vector<NetworkBreak> before;
        journal.lookAtMark([&] { before = FindNetworkBreaks(scope); });
        for (const NetworkBreak& b : after) {
            const bool old = std::any_of(before.begin(), before.end(),
                                         [&](const NetworkBreak& was) { return SameBreak(was, b); });
            if (!old && !((m_allowed & kOpenEndOfALoneRoute) && allowedOpenEnd(b, changes))) made.push_back(b);
        }
    }
    if (made.empty()) return true;
    for (const NetworkBreak& b : made)
        acutPrintf(L"\n Quorvel提示: %s在(%.3f,%.3f)处会使%s, 已撤销!", static_cast<LPCTSTR>(m_command), b.at.x,
                   b.at.y, BrokenRuleText(b.rule));
    journal.backToMark();
    return false;
}

bool CNetworkEdit::TakeBackLast() {
    AcDbDatabase* db = workingDrawing();
    if (!db) return false;
    db->undoJournal().backToMark();
    return true;
}
