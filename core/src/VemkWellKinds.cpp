#include "Vemk.h"
#include "VemkAttr.h"
#include "VemkData.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"

#include <iterator>
#include <optional>

namespace {

struct WellKind {
    Vemk::WellType type;
    const wchar_t* blockName;
    const wchar_t* displayName;
};

// Index 0 is what any unknown value gets.
constexpr WellKind kKinds[] = {
    {Vemk::UnknownWell, L"TempWell", L"未知井"},
    {Vemk::TkWell, L"TkWell", L"T口"},
    {Vemk::QjWell, L"QjWell", L"浅井"},
    {Vemk::PgJcjWell, L"PgJcjWell", L"排管检查井"},
    {Vemk::TempJcqWell, L"TempJcqWell", L"临时检查井"},
    {Vemk::SanTongWell, L"SanTongWell", L"三通井"},
    {Vemk::SiTongWell, L"SiTongWell", L"四通井"},
};

const WellKind& kindOf(Vemk::WellType type) {
    for (const WellKind& kind : kKinds)
        if (kind.type == type) return kind;
    return kKinds[0];
}

// The kind named by a library block; "TempWell" names none.
Vemk::WellType kindFromBlockName(const CString& name) {
    for (size_t i = 1; i < std::size(kKinds); ++i)
        if (name.CompareNoCase(kKinds[i].blockName) == 0) return kKinds[i].type;
    return Vemk::UnknownWell;
}

}  // namespace

CString Vemk::GetWellBlackName(WellType type) { return kindOf(type).blockName; }

CString Vemk::GetWellName(WellType type) { return kindOf(type).displayName; }

Vemk::WellType Vemk::GetWellType(const CArray<Xltype>& kinds) {
    if (kinds.IsEmpty()) return UnknownWell;
    int ductBanks = 0;
    int others = 0;
    for (INT_PTR i = 0; i < kinds.GetSize(); ++i) ++(kinds[i] == PgXl ? ductBanks : others);
    if (ductBanks == 1 && others == 1) return QjWell;
    if (ductBanks == 1 && others == 0) return TempJcqWell;
    if (others == 2) return ductBanks <= 1 ? TkWell : UnknownWell;
    if (others != 0) return UnknownWell;
    switch (ductBanks) {
    case 2: return PgJcjWell;
    case 3: return SanTongWell;
    case 4: return SiTongWell;
    default: return UnknownWell;
    }
}

namespace {

// The kind a well tells by itself: its stored kind, else the kind its block
// shows, so that what the plan shows is what is numbered, labelled and
// counted, whatever became of its routes since. A "TempWell" or a block of
// no kind tells none (nullopt: its routes tell), or the unknown kind while
// CVemkData asks for the block's word alone.
std::optional<Vemk::WellType> ownWellType(AcDbObjectId wellId) {
    CString blockName;
    {
        CVemkEntPointer<CVemkWell> well(wellId, AcDb::kForRead, false);
        if (!well.object() || !well->isOpen()) return Vemk::UnknownWell;
        const int stored = well->readType();
        if (stored != vemk::kMissingInt && stored != 0) return static_cast<Vemk::WellType>(stored);
        blockName = well->readBlockName();
    }
    if (const Vemk::WellType shown = kindFromBlockName(blockName); shown != Vemk::UnknownWell) return shown;
    if (CVemkData::Instance().WellTypeUseBlkName()) return Vemk::UnknownWell;
    return std::nullopt;
}

Vemk::WellType typeFromRoutes(const AcArray<AcDbObjectId>& routes) {
    CArray<Vemk::Xltype> kinds;
    Vemk::GetRouteKinds(routes, kinds);
    return Vemk::GetWellType(kinds);
}

}  // namespace

Vemk::WellType Vemk::GetWellType(AcDbObjectId wellId) {
    if (const std::optional<WellType> own = ownWellType(wellId)) return *own;
    AcArray<AcDbObjectId> routes;
    GetWellRoutes(wellId, routes);
    return typeFromRoutes(routes);
}

Vemk::WellType Vemk::GetWellType(AcDbObjectId wellId, const AcArray<AcDbObjectId>& routesAtWell) {
    if (const std::optional<WellType> own = ownWellType(wellId)) return *own;
    return typeFromRoutes(routesAtWell);
}
