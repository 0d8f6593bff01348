#pragma once
// What every edit of the package leaves whole in a cable network, checked
// over the whole drawing apart from the code under test: the package's own
// rules of the network (routes/common NetworkRules.h: every route end in a
// well at its point, no route of length 0 nor through a well it does not end
// in, no two wells within the well symbol, each well's block the kind it is,
// no number twice in a kind, no label record naming what is gone), and,
// written out here as an oracle of their own, the numbers of a kind 1..n
// after numbering or erasing and the labels whole: no label entity named by
// no record, and a label's texts its route's or well's values now. Each
// broken rule comes back as one line naming the place, for a failure
// message; none when the network is whole.
//
// Every entity on the label layer counts as a label that some record must
// name: the labels drawn once (distances, corners, sections) are for
// drawings this check is not run on.
//
//   EXPECT_THAT(NetworkProblems(Numbering::kOneToN), IsEmpty()) << step;

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbObjectPointer.h"
#include "AcDbText.h"
#include "AdsResBuf.h"
#include "SpaceEntities.h"
#include "TextEncoding.h"
#include "ArxDbgRbList.h"
#include "QvSelSet.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "VemkXL.h"
#include "NetworkRules.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

enum class Numbering {
    kUnique,  // no two wells of a kind share a number
    kOneToN,  // and the numbered wells of a kind are 1..n
};

namespace network_invariants {

inline AcDbObjectIdArray allOf(resbuf* filter) {
    const ArxDbgRbList owned(filter);
    CQvSelSet set;
    AcDbObjectIdArray ids;
    if (set.allSelect(owned.data()) == 0) set.asArray(ids);
    return ids;
}

inline double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline std::string at(const AcGePoint3d& p) {
    std::ostringstream out;
    out << "(" << p.x << "," << p.y << ")";
    return out.str();
}

// What the labels of the drawing need, written out here rather than asked
// of the package: the label layer, the label service's records and kinds,
// and the display names of the well kinds.
constexpr const wchar_t* kLabelLayer = L"Kelvo-标注";
constexpr const wchar_t* kRecordsKey = L"RIRavUzevIdover";
constexpr const wchar_t* kKindNames[] = {L"未知井", L"T口", L"浅井", L"排管检查井", L"临时检查井", L"三通井", L"四通井"};
constexpr double kNoValue = -999999999;

inline std::string utf8(const std::wstring& text) { return cadhost::wideToUtf8(text); }

// The entities a label kind of the entity's records links, by kind.
inline std::map<std::wstring, AcDbObjectIdArray> labelLinks(AcDbObjectId entity) {
    std::map<std::wstring, AcDbObjectIdArray> links;
    AcDbObjectId xdict, records;
    {
        AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForRead);
        if (object.openStatus() != Acad::eOk) return links;
        xdict = object->extensionDictionary();
    }
    AcDbObjectPointer<AcDbDictionary> extension(xdict, AcDb::kForRead);
    if (extension.openStatus() != Acad::eOk || extension->getAt(kRecordsKey, records) != Acad::eOk) return links;
    extension.close();
    AcDbObjectPointer<AcDbDictionary> kinds(records, AcDb::kForRead);
    if (kinds.openStatus() != Acad::eOk) return links;
    AcDbDictionaryIterator* it = kinds->newIterator();
    for (; !it->done(); it->next()) {
        AcDbObjectPointer<AcDbDictionary> kind(it->objectId(), AcDb::kForRead);
        AcDbObjectId entitiesId;
        if (kind.openStatus() != Acad::eOk || kind->getAt(L"Entities", entitiesId) != Acad::eOk) continue;
        AcDbObjectPointer<AcDbXrecord> entities(entitiesId, AcDb::kForRead);
        resbuf* chain = nullptr;
        if (entities.openStatus() != Acad::eOk || entities->rbChain(&chain) != Acad::eOk) continue;
        AcDbObjectIdArray& ids = links[it->name()];
        for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
            AcDbObjectId id;
            if (rb->restype == 330 && acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk) ids.append(id);
        }
        acutRelRb(chain);
    }
    delete it;
    return links;
}

inline std::vector<std::wstring> textsOf(const AcDbObjectIdArray& ids) {
    std::vector<std::wstring> texts;
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
        if (text.openStatus() == Acad::eOk) texts.emplace_back(text->textString());
    }
    return texts;
}

// Whether a text reads prefix, a number and suffix, the number within half
// a unit of its last decimal of the value.
inline bool showsValue(const std::wstring& text, const std::wstring& prefix, const std::wstring& suffix,
                       double value) {
    if (text.size() <= prefix.size() + suffix.size() || text.compare(0, prefix.size(), prefix) != 0 ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::wstring number = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    wchar_t* end = nullptr;
    const double shown = std::wcstod(number.c_str(), &end);
    if (*end) return false;
    const std::size_t point = number.find(L'.');
    const int decimals = point == std::wstring::npos ? 0 : static_cast<int>(number.size() - point - 1);
    return std::fabs(shown - value) <= 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

// The route's plan length, 0 when it cannot be measured.
inline double lengthOf(const AcDbCurve& curve) {
    double endParam = 0, length = 0;
    if (curve.getEndParam(endParam) != Acad::eOk || curve.getDistAtParam(endParam, length) != Acad::eOk) return 0;
    return length;
}

// What a label of its kind on the entity must read, as far as the entity
// tells it now; empty when the texts read it.
inline std::string labelTextProblem(AcDbObjectId entity, const std::wstring& kind,
                                    const std::vector<std::wstring>& texts) {
    auto has = [&](auto shows) { return std::any_of(texts.begin(), texts.end(), shows); };
    if (kind == L"WellDim") {
        int number = 0;
        {
            CVemkEntPointer<CVemkWell> well(entity, AcDb::kForRead, false);
            if (!well.object() || !well->isOpen()) return "a well label on no well";
            number = well->readBh();
        }
        const int type = Vemk::GetWellType(entity);
        const std::wstring name = kKindNames[type >= 0 && type < 7 ? type : 0];
        const std::wstring wanted = number != static_cast<int>(kNoValue) ? std::to_wstring(number) + L"#" + name : name;
        return has([&](const std::wstring& t) { return t == wanted; }) ? "" : "a well label without " + utf8(wanted);
    }
    bool ductBank = false;
    double start = 0, end = 0, length = 0;
    std::wstring spec;
    {
        CVemkEntPointer<CVemkXL> route(entity, AcDb::kForRead, false);
        if (!route.object() || !route->isOpen()) return "a label of " + utf8(kind) + " on no route";
        ductBank = route->IsKindOf(&CVemkPg::classCVemkPg);
        start = route->readStartElev();
        end = route->readEndElev();
        if (const AcDbCurve* curve = AcDbCurve::cast(route->getObject())) length = lengthOf(*curve);
        spec = static_cast<LPCTSTR>(route->readGg());
    }
    if (kind == L"xdbg_st" || kind == L"xdbg_ed") {
        const double elevation = kind == L"xdbg_st" ? start : end;
        if (elevation <= -9999999) return "";  // typed when it was labelled: nothing to hold it to
        return has([&](const std::wstring& t) { return showsValue(t, L"", L"", elevation); })
                   ? ""
                   : "an end-elevation label without " + std::to_string(elevation);
    }
    if (kind != L"XzDim") return "";
    if (ductBank) {
        for (std::size_t at = spec.find(L"φ"); at != std::wstring::npos; at = spec.find(L"φ", at))
            spec.replace(at, 1, L"%%C");
        spec += L"排管";
    }
    if (!has([&](const std::wstring& t) { return t == spec; })) return "a route label without " + utf8(spec);
    if (!has([&](const std::wstring& t) { return showsValue(t, L"", L"m", length); }))
        return "a route label without its length " + std::to_string(length);
    if (ductBank && start > -9999999 && end > -9999999 && length > 0 &&
        !has([&](const std::wstring& t) { return showsValue(t, L"i=", L"", std::fabs(end - start) / length); }))
        return "a duct bank's label without its slope";
    return "";
}

// The broken label rules of the drawing's model space.
inline void labelProblems(std::vector<std::string>& problems) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    std::set<AcDbObjectId> named;
    std::vector<AcDbObjectId> onLabelLayer;
    for (const AcDbObjectId& id : EntitiesIn(db->modelSpaceId())) {
        std::wstring layer;
        AcGePoint3d where;
        {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            if (entity.openStatus() != Acad::eOk) continue;
            layer = entity->layer();
            if (auto* reference = AcDbBlockReference::cast(entity.object())) where = reference->position();
            if (auto* curve = AcDbCurve::cast(entity.object())) curve->getStartPoint(where);
        }
        if (layer == kLabelLayer) onLabelLayer.push_back(id);
        for (const auto& [kind, links] : labelLinks(id)) {
            for (const AcDbObjectId& link : links) {
                AcDbObjectPointer<AcDbEntity> label(link, AcDb::kForRead);
                if (label.openStatus() == Acad::eOk) named.insert(link);
            }
            const std::string wrong = labelTextProblem(id, kind, textsOf(links));
            if (!wrong.empty()) problems.push_back(wrong + " at " + at(where));
        }
    }
    for (const AcDbObjectId& id : onLabelLayer) {
        if (named.count(id)) continue;
        AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
        problems.push_back("a label entity named by no record" +
                           (text.openStatus() == Acad::eOk ? ": " + utf8(text->textString()) : std::string()));
    }
}

}  // namespace network_invariants

inline std::vector<std::string> NetworkProblems(Numbering numbering = Numbering::kUnique) {
    using namespace network_invariants;
    std::vector<std::string> problems;
    for (const NetworkBreak& broken : FindNetworkBreaks(WholeDrawing()))
        problems.push_back(utf8(BrokenRuleText(broken.rule)) + " at " + at(broken.at));
    if (numbering == Numbering::kOneToN) {
        std::map<int, std::vector<int>> numbers;
        for (const AcDbObjectId& id : allOf(Vemk::BulidWellSelFilter())) {
            CVemkEntPointer<CVemkWell> w(id, AcDb::kForRead, false);
            const int number = w.object() && w->isOpen() ? w->readBh() : static_cast<int>(kNoValue);
            if (number != static_cast<int>(kNoValue)) numbers[Vemk::GetWellType(id)].push_back(number);
        }
        for (auto& [kind, list] : numbers) {
            std::sort(list.begin(), list.end());
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i] != static_cast<int>(i) + 1) {
                    problems.push_back("kind " + std::to_string(kind) + ": numbers not 1.." +
                                       std::to_string(list.size()));
                    break;
                }
        }
    }
    labelProblems(problems);
    return problems;
}
