// Selection sets: acedSSGet's modes and the user's selection at the
// "Select objects: " prompt, narrowed by a filter.

#include <algorithm>
#include <map>
#include <sstream>
#include <unordered_set>

#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "AcEdSelection.h"
#include "CommandLineOutput.h"
#include "EditorState.h"
#include "EntityPicking.h"
#include "NoCase.h"
#include "PromptInput.h"
#include "SelectionFilter.h"
#include "UserSelection.h"

namespace cadhost {

namespace {
using IdList = std::vector<AcDbObjectId>;

struct SelectionSets {
    std::map<long, IdList> sets;
    long next = 1;
};

SelectionSets& selectionSets() {
    static SelectionSets state;
    return state;
}

IdList* findSet(const ads_name ss) {
    if (!ss) return nullptr;
    auto& sets = selectionSets().sets;
    auto it = sets.find(ss[0]);
    return it == sets.end() ? nullptr : &it->second;
}

void newSet(IdList ids, ads_name ss) {
    auto& state = selectionSets();
    long name = state.next++;
    state.sets[name] = std::move(ids);
    ss[0] = name;
    ss[1] = 0;
}

// The newest live entity ("L"), as acdbEntLast finds it.
AcDbObjectId lastEntity() {
    ads_name name;
    AcDbObjectId id;
    if (acdbEntLast(name) == RTNORM) acdbGetObjectId(id, name);
    return id;
}

void addUnique(IdList& to, const IdList& ids) {
    for (const auto& id : ids)
        if (std::find(to.begin(), to.end(), id) == to.end()) to.push_back(id);
}

// A selection as the user makes it, answer after answer: what each answer
// adds is looked up among the entities held in constant time, so that ALL,
// which adds every entity of a large drawing at once, costs as much as it finds.
class HeldSelection {
public:
    explicit HeldSelection(IdList& selected) : mSelected(selected) {
        mHeld.reserve(selected.size());
        for (const auto& id : selected) mHeld.insert(id.stub());
    }
    void add(const IdList& ids) {
        mHeld.reserve(mHeld.size() + ids.size());
        for (const auto& id : ids)
            if (mHeld.insert(id.stub()).second) mSelected.push_back(id);
    }
    std::size_t size() const { return mSelected.size(); }

private:
    IdList& mSelected;
    std::unordered_set<AcDbStub*> mHeld;
};

// The entity as a read open would give it, for a test that reads it and lets
// go before anything else runs: a pass over a whole drawing needs no open and
// close per entity. Erased entities and those open for write are passed over,
// as a read open refuses them.
const AcDbEntity* peekEntity(const AcDbObjectId& id) {
    const AcDbStub* stub = id.stub();
    const AcDbObject* object = stub ? stub->object : nullptr;
    if (!object || object->isErased() || object->isWriteEnabled()) return nullptr;
    return AcDbEntity::cast(object);
}

IdList passing(const IdList& ids, SelectionFilter& filter) {
    IdList out;
    out.reserve(ids.size());
    for (const auto& id : ids)
        if (filter.matches(peekEntity(id))) out.push_back(id);
    return out;
}

bool passesFilter(const AcDbObjectId& id, void* filter) {
    return static_cast<SelectionFilter*>(filter)->matches(peekEntity(id));
}

// The filter of the last search, kept compiled for the next (commands ask
// for the same filter at every well of a network); a search that starts while
// another is still running (from a selection's prompt) has one of its own.
class KeptFilter {
public:
    KeptFilter() : mShared(!sInUse) { sInUse = true; }
    ~KeptFilter() {
        if (mShared) sInUse = false;
    }
    KeptFilter(const KeptFilter&) = delete;
    KeptFilter& operator=(const KeptFilter&) = delete;

    SelectionFilter& get() { return mShared ? sKept : mOwn; }
    // Only between searches: one running holds it.
    static void forget() noexcept {
        if (!sInUse) sKept.forget();
    }

private:
    static inline SelectionFilter sKept;
    static inline bool sInUse = false;
    const bool mShared;
    SelectionFilter mOwn;
};

// A search of the filter's entities: the filter is asked before any outline is drawn.
Search through(SelectionFilter& filter) { return Search{&passesFilter, &filter}; }

std::vector<AcGePoint2d> polygonOf(const resbuf* points) {
    std::vector<AcGePoint2d> polygon;
    for (const resbuf* rb = points; rb; rb = rb->rbnext)
        if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) polygon.emplace_back(rb->resval.rpoint[X], rb->resval.rpoint[Y]);
    return polygon;
}

std::vector<std::wstring> words(std::wstring_view text) {
    std::wistringstream in{std::wstring(text)};
    std::vector<std::wstring> out;
    for (std::wstring word; in >> word;) out.push_back(word);
    return out;
}

enum class Picked { Ok, Invalid, Cancelled };

// The corners of a window, or the points of a polygon up to Enter, asked for
// one at a time (as "C" alone, or a command run from code, gives them).
int askArea(bool polygon, std::vector<AcGePoint3d>& points) {
    ads_point p;
    int rc = acedGetPoint(nullptr, polygon ? L"\nFirst polygon point: " : L"\nSpecify first corner: ", p);
    if (rc != RTNORM) return rc;
    points.push_back(asPnt3d(p));
    if (!polygon) {
        rc = acedGetCorner(p, L"\nSpecify opposite corner: ", p);
        if (rc == RTNORM) points.push_back(asPnt3d(p));
        return rc;
    }
    while ((rc = acedGetPoint(p, L"\nSpecify endpoint of line: ", p)) == RTNORM) points.push_back(asPnt3d(p));
    return rc == RTNONE ? RTNORM : rc;
}

// Entities blanked on the screen are not picked.
void dropBlanked(IdList& found) { std::erase_if(found, [](const AcDbObjectId& id) { return isBlanked(id); }); }

// One answer at the "Select objects: " prompt: what it names (unfiltered;
// a single pick takes the topmost entity the filter passes, if any), and the
// window or polygon it used.
Picked pickFromAnswer(AcDbDatabase* db, const std::wstring& text, bool everythingInBox, SelectionFilter& filter,
                      IdList& found, std::vector<SelectionArea>& areas) {
    auto parts = words(text);
    if (parts.empty()) return Picked::Invalid;
    std::wstring option = upperCase(parts[0]);
    auto pointsFrom = [&](std::size_t first, std::vector<AcGePoint3d>& points) {
        for (std::size_t i = first; i < parts.size(); ++i) {
            auto p = pickedPoint(parts[i]);
            if (!p) return false;
            points.push_back(*p);
        }
        return true;
    };
    if (option == L"W" || option == L"C" || option == L"WP" || option == L"CP") {
        std::vector<AcGePoint3d> points;
        bool polygon = option.size() == 2;
        if (parts.size() == 1 && askArea(polygon, points) != RTNORM) return Picked::Cancelled;
        if (!pointsFrom(1, points) || (polygon ? points.size() < 3 : points.size() != 2)) return Picked::Invalid;
        std::vector<AcGePoint2d> area;
        if (polygon) {
            for (const auto& p : points) area.emplace_back(p.x, p.y);
        } else {
            area = windowPolygon(points[0], points[1]);
        }
        found = entitiesInArea(db, area, option[0] == L'W' ? AreaMode::Window : AreaMode::Crossing);
        dropBlanked(found);
        areas.push_back(std::move(area));
        return Picked::Ok;
    }
    if (parts.size() == 1 && (option == L"ALL")) {
        found = layoutEntities(db, /*currentSpaceOnly=*/true);
        std::erase_if(found, [](const AcDbObjectId& id) { return id.isErased(); });
        return Picked::Ok;
    }
    if (parts.size() == 1 && (option == L"L" || option == L"LAST")) {
        if (AcDbObjectId last = lastEntity(); !last.isNull()) found = {last};
        return Picked::Ok;
    }
    if (parts.size() == 1 && (option == L"P" || option == L"PREVIOUS")) {
        found = currentDocumentState().previousSelection;
        std::erase_if(found, [](const AcDbObjectId& id) { return !id.isValid() || id.isErased(); });
        return Picked::Ok;
    }
    if (option.front() == L'#') {
        AcDbObjectId id = entityByHandle(db, parts[0]);
        if (!id.isNull()) found = {id};
        return parts.size() <= 2 ? Picked::Ok : Picked::Invalid;
    }
    if (parts.size() != 1) return Picked::Invalid;
    auto point = pickedPoint(parts[0]);
    if (!point) return Picked::Invalid;
    found = entitiesAtPoint(db, *point);
    dropBlanked(found);
    if (!everythingInBox && found.size() > 1) {
        const auto ofKind = std::find_if(found.begin(), found.end(), [&](const AcDbObjectId& id) { return passesFilter(id, &filter); });
        found = {ofKind != found.end() ? *ofKind : found.front()};
    }
    return Picked::Ok;
}

// How the user selects: the modes of acedSSGet that shape the prompt.
struct UserMode {
    bool single = false;           // ":S": the first answer that finds something ends it
    bool everythingInBox = false;  // ":E": a pick takes everything in the pick box
    const ACHAR* prompt = nullptr; // ":$": the caller's prompt instead of "Select objects: "
    bool keywords = false;         // ":K": keywords of acedInitGet go to the keyword callback
    PromptSettings settings;       // the keywords
};

SelectionKeywordCallback& keywordCallback() {
    static SelectionKeywordCallback callback = nullptr;
    return callback;
}

// A keyword answer under ":K": the callback is told; true when it cancels the selection.
bool keywordCancels(const std::wstring& keyword) {
    SelectionKeywordCallback callback = keywordCallback();
    resbuf* answer = callback ? callback(keyword.c_str()) : nullptr;
    const bool cancel = answer && answer->restype == RTCAN;
    acutRelRb(answer);
    return cancel;
}

// The user's selection: answers until an empty line.
int userSelection(AcDbDatabase* db, const UserMode& mode, SelectionFilter& filter, IdList& selected,
                  std::vector<SelectionArea>& areas) {
    HeldSelection held(selected);
    for (;;) {
        Answer answer = readAnswer(mode.prompt ? mode.prompt : L"\nSelect objects: ");
        if (answer.kind == Answer::Cancel) return RTCAN;
        if (answer.kind == Answer::Enter) return RTNORM;
        if (mode.keywords) {
            if (auto keyword = matchKeyword(mode.settings, answer.text)) {
                if (keywordCancels(*keyword)) return RTCAN;
                continue;
            }
        }
        IdList found;
        const Picked picked = pickFromAnswer(db, answer.text, mode.everythingInBox, filter, found, areas);
        if (picked == Picked::Cancelled) return RTCAN;
        if (picked == Picked::Invalid) {
            if (rejectAnswer(answer, L"*Invalid selection*")) return RTCAN;
            continue;
        }
        IdList kept = passing(found, filter);
        std::size_t before = held.size();
        held.add(kept);
        std::wstring report = std::to_wstring(found.size()) + L" found";
        if (held.size() - before < kept.size())
            report += L" (" + std::to_wstring(kept.size() - (held.size() - before)) + L" duplicate)";
        if (before > 0) report += L", " + std::to_wstring(held.size()) + L" total";
        printText(L"\n" + report);
        if (std::size_t out = found.size() - kept.size(); out > 0)
            printText(L"\n" + std::to_wstring(out) + (out == 1 ? L" was" : L" were") + L" filtered out.");
        if (mode.single && !kept.empty()) return RTNORM;
    }
}

// The options of a user selection (":$:K:S", in any order); false for one
// the host does not know. The settings of acedInitGet are taken either way,
// as every prompt takes them.
bool readUserMode(const std::wstring& modes, const void* arg1, UserMode& how) {
    how.settings = takePromptSettings();
    for (std::size_t at = 0; at < modes.size(); at += 2) {
        if (modes[at] != L':' || at + 1 >= modes.size()) return false;
        switch (modes[at + 1]) {
        case L'S': how.single = true; break;
        case L'E': how.everythingInBox = true; break;
        case L'K': how.keywords = true; break;
        case L'$': {
            const auto* prompts = static_cast<const ACHAR* const*>(arg1);
            if (!prompts) return false;
            how.prompt = prompts[0];
            break;
        }
        default: return false;
        }
    }
    return true;
}
}  // namespace

int selectObjects(std::vector<AcDbObjectId>& ids, std::vector<SelectionArea>& areas) {
    AcDbDatabase* db = editorDatabase();
    SelectionFilter everything;
    std::wstring error;
    if (!db || !everything.compile(nullptr, error)) return RTERROR;
    const int rc = userSelection(db, UserMode{}, everything, ids, areas);
    if (rc == RTNORM && !ids.empty()) currentDocumentState().previousSelection = ids;
    return rc;
}

void forgetKeptSelectionFilter() noexcept { KeptFilter::forget(); }

}  // namespace cadhost

using namespace cadhost;

int acedSSGet(const ACHAR* mode, const void* arg1, const void* arg2, const resbuf* filter, ads_name ss) {
    if (!ss) return RTERROR;
    AcDbDatabase* db = editorDatabase();
    KeptFilter kept;
    SelectionFilter& compiled = kept.get();
    std::wstring error;
    if (!db || !compiled.compile(filter, error)) {
        if (!error.empty()) printText(L"\nInvalid selection filter: " + error);
        return RTERROR;
    }
    std::wstring m = upperCase(mode ? mode : L"");
    if (!m.empty() && m.front() == L'_') m.erase(0, 1);
    IdList ids;
    int rc = RTNORM;
    bool user = m.empty() || m.front() == L':';
    if (m == L"X") {
        ids = layoutEntities(db, false, &passesFilter, &compiled);
    } else if (m == L"L") {
        if (AcDbObjectId last = lastEntity(); !last.isNull()) ids = passing({last}, compiled);
    } else if (m == L"P") {
        ids = passing(currentDocumentState().previousSelection, compiled);
        std::erase_if(ids, [](const AcDbObjectId& id) { return id.isErased(); });
    } else if (m == L"W" || m == L"C") {
        if (!arg1 || !arg2) return RTERROR;
        auto area = windowPolygon(asPnt3d(static_cast<const double*>(arg1)), asPnt3d(static_cast<const double*>(arg2)));
        ids = entitiesInArea(db, area, m == L"W" ? AreaMode::Window : AreaMode::Crossing, through(compiled));
    } else if (m == L"WP" || m == L"CP") {
        auto area = polygonOf(static_cast<const resbuf*>(arg1));
        if (area.size() < 3) return RTERROR;
        ids = entitiesInArea(db, area, m == L"WP" ? AreaMode::Window : AreaMode::Crossing, through(compiled));
    } else if (m == L"F") {
        auto fence = polygonOf(static_cast<const resbuf*>(arg1));
        if (fence.size() < 2) return RTERROR;
        ids = entitiesOnFence(db, fence, through(compiled));
    } else if (m.empty() && arg1) {
        ids = entitiesAtPoint(db, asPnt3d(static_cast<const double*>(arg1)), through(compiled));
        dropBlanked(ids);
        if (ids.size() > 1) ids.resize(1);
    } else if (user) {
        UserMode how;
        if (!readUserMode(m, arg1, how)) return RTERROR;
        std::vector<SelectionArea> areas;
        rc = userSelection(db, how, compiled, ids, areas);
    } else {
        return RTERROR;
    }
    if (rc != RTNORM) return rc;
    if (ids.empty()) return RTERROR;
    if (user) currentDocumentState().previousSelection = ids;
    newSet(std::move(ids), ss);
    return RTNORM;
}

int acedSSFree(const ads_name ss) {
    if (!findSet(ss)) return RTERROR;
    selectionSets().sets.erase(ss[0]);
    return RTNORM;
}

int acedSSLength(const ads_name ss, Adesk::Int32* length) {
    IdList* set = findSet(ss);
    if (!set || !length) return RTERROR;
    *length = static_cast<Adesk::Int32>(set->size());
    return RTNORM;
}

int acedSSLength(const ads_name ss, long* length) {
    Adesk::Int32 n = 0;
    if (!length || acedSSLength(ss, &n) != RTNORM) return RTERROR;
    *length = n;
    return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 index, ads_name entity) {
    IdList* set = findSet(ss);
    if (!set || !entity || index < 0 || static_cast<std::size_t>(index) >= set->size()) return RTERROR;
    return acdbGetAdsName(entity, (*set)[static_cast<std::size_t>(index)]) == Acad::eOk ? RTNORM : RTERROR;
}

int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result) {
    if (!result) return RTERROR;
    AcDbObjectId id;
    bool hasEntity = entity && !acdbNameNil(entity);
    if (hasEntity && acdbGetObjectId(id, entity) != Acad::eOk) return RTERROR;
    if (!ss || acdbNameNil(ss)) {
        newSet(hasEntity ? IdList{id} : IdList{}, result);
        return RTNORM;
    }
    IdList* set = findSet(ss);
    if (!set) return RTERROR;
    if (hasEntity) addUnique(*set, {id});
    if (result != ss) acdbNameSet(ss, result);
    return RTNORM;
}

int acedSSDel(const ads_name entity, const ads_name ss) {
    IdList* set = findSet(ss);
    AcDbObjectId id;
    if (!set || !entity || acdbGetObjectId(id, entity) != Acad::eOk) return RTERROR;
    auto it = std::find(set->begin(), set->end(), id);
    if (it == set->end()) return RTERROR;
    set->erase(it);
    return RTNORM;
}

int acedSSMemb(const ads_name entity, const ads_name ss) {
    IdList* set = findSet(ss);
    AcDbObjectId id;
    if (!set || !entity || acdbGetObjectId(id, entity) != Acad::eOk) return RTERROR;
    return std::find(set->begin(), set->end(), id) != set->end() ? RTNORM : RTERROR;
}

int acedSSSetKwordCallbackPtr(SelectionKeywordCallback callback) {
    keywordCallback() = callback;
    return RTNORM;
}

int acedSSGetKwordCallbackPtr(SelectionKeywordCallback* callback) {
    if (!callback) return RTERROR;
    *callback = keywordCallback();
    return RTNORM;
}

namespace cadhost {

bool passesSelectionFilter(const AcDbObjectId& id, const resbuf* filter) {
    KeptFilter kept;
    SelectionFilter& compiled = kept.get();
    std::wstring error;
    if (!compiled.compile(filter, error)) return false;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool passes = compiled.matches(entity);
    entity->close();
    return passes;
}

}  // namespace cadhost
