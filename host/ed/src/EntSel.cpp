// acedEntSel: one entity by a pick or by its handle.

#include <algorithm>

#include "AcDbDatabase.h"
#include "AcEdPrompts.h"
#include "EditorState.h"
#include "EdText.h"
#include "EntityPicking.h"
#include "PromptInput.h"

using namespace cadhost;

namespace {
// Asks until an answer settles it: a pick, a handle, a keyword or a cancel. When wanted is given,
// it prefers a hit it accepts but otherwise returns the first entity under the point.
int entSel(const ACHAR* prompt, ads_name ent, ads_point pickPoint, WantedEntity wanted, const void* context) {
    if (!ent || !pickPoint) return RTERROR;
    // Taken once before the loop, so every retry matches the same keywords and flags.
    PromptSettings settings = takePromptSettings();
    EditorState& state = editorState();
    // Cleared first, so an earlier call's errno is not reported after a success.
    state.errnoValue = kErrnoNone;
    AcDbDatabase* db = editorDatabase();
    AcDbObjectId picked;
    std::optional<AcGePoint3d> point;
    for (;;) {
        Answer answer = readAnswer(prompt ? prompt : L"\nSelect object: ");
        if (answer.kind == Answer::Cancel) return RTCAN;
        if (answer.kind == Answer::Enter) {
            state.errnoValue = kErrnoEnter;
            return RTERROR;
        }
        if (auto keyword = matchKeyword(settings, answer.text)) {
            setLastInput(*keyword);
            return RTKWORD;
        }
        std::wstring_view text = trimBlanks(answer.text);
        // A "#1A" answer alone takes a point on that entity. With "#1A 5,5" the typed point is
        // used, and an unreadable point is rejected and asked again.
        if (!text.empty() && text.front() == L'#') {
            // "#HANDLE" or "#HANDLE x,y": an unknown handle is a missed pick.
            std::size_t space = text.find_first_of(L" \t");
            picked = entityByHandle(db, text.substr(0, space));
            if (space == std::wstring_view::npos) {
                if (!picked.isNull()) point = pointOnEntity(picked);
                break;
            }
            if ((point = pickedPoint(text.substr(space + 1)))) break;
        } else if ((point = pickedPoint(text))) {
            const auto hits = entitiesAtPoint(db, *point);
            const auto ofKind = std::find_if(hits.begin(), hits.end(), [&](const AcDbObjectId& id) {
                return !wanted || wanted(id, context);
            });
            // The wanted test only chooses among the hits and never turns a pick into a miss.
            if (!hits.empty()) picked = ofKind != hits.end() ? *ofKind : hits.front();
            break;
        } else if (settings.flags & RSG_OTHER) {
            setLastInput(answer.text);
            return RTKWORD;
        }
        if (rejectAnswer(answer, L"*Invalid selection*")) return RTCAN;
    }
    // An unknown handle or an empty pick ends here with errno set to a missed pick.
    if (picked.isNull() || acdbGetAdsName(ent, picked) != Acad::eOk) {
        state.errnoValue = kErrnoMissedPick;
        return RTERROR;
    }
    // The origin is used only when a handle gave no point on its entity.
    AcGePoint3d at = point.value_or(AcGePoint3d::kOrigin);
    pickPoint[X] = at.x;
    pickPoint[Y] = at.y;
    pickPoint[Z] = at.z;
    return RTNORM;
}
}  // namespace

int acedEntSel(const ACHAR* prompt, ads_name ent, ads_point pickPoint) {
    return entSel(prompt, ent, pickPoint, nullptr, nullptr);
}

int cadhost::entSelOfKind(const ACHAR* prompt, ads_name ent, ads_point pickPoint, WantedEntity wanted,
                          const void* context) {
    return entSel(prompt, ent, pickPoint, wanted, context);
}
