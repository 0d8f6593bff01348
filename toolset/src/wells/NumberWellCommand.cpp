// "QGNumberWell": well numbers written one by one, with a duplicate check
// among the wells of one type, or automatically along the network.

#include "AcEdDisplay.h"
#include "AdsCodes.h"
#include "QvKeyWordList.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "QvUiPr.h"
#include "plugin/ToolsetCommands.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "wells/WellNumbering.h"
#include "wells/WellRouteOps.h"

namespace {

constexpr int kAutomatic = 0;
constexpr int kOneByOne = 1;
constexpr double kFlagSize = 10.0;

// The mode of this run; -1 ends the command.
int askMode() {
    CQvKeyWordList modes;
    modes.addKeyWord(L"Z", L"Z", L"自动编号(Z)");
    modes.addKeyWord(L"S", L"S", L"逐个编号(S)");
    modes.setDefault(WellNumberingMode());
    CString prompt;
    prompt.Format(L"选择编号方式%s%s", static_cast<LPCTSTR>(modes.getDisplayList()),
                  WellNumberingMode() == kAutomatic ? L"<自动编号>" : L"<逐个编号>");
    CQvUiPrKeyWord ask(prompt, modes.getKeyWordList());
    ask.setAllowNone(true);
    switch (ask.go()) {
    case kQvUiPrOk: return modes.lookup(ask.keyWordPicked());
    case kQvUiPrNone: return WellNumberingMode();
    default: return -1;
    }
}

// The wells of the drawing whose type is the well's, in drawing order.
AcDbObjectIdArray wellsOfTypeOf(AcDbObjectId well) {
    AcDbObjectIdArray all, same;
    const CQvRbList filter(Vemk::BulidWellSelFilter());
    CQvSelSet set;
    if (set.allSelect(filter.data()) == 0) set.asArray(all);
    const ScopedEntitiesVisible visible(all);
    const Vemk::WellType type = Vemk::GetWellType(well);
    for (const AcDbObjectId& id : all)
        if (Vemk::GetWellType(id) == type) same.append(id);
    return same;
}

// Numbers one picked well; false ends the command.
bool numberOneWell(AcDbObjectId well) {
    int own = 0;
    {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
        if (!w.object() || !w->isOpen()) return true;
        own = w->readBh();
    }
    const bool numbered = Vemk::IsValidData(own);
    // The well's own number counts as taken too while another well of its
    // type carries it (a copy, or a second network numbered from 1): kept in
    // silence, the two would go on sharing it.
    AcDbObjectIdArray others = wellsOfTypeOf(well);
    others.remove(well);
    AcArray<int> used;
    int next = 1;
    CollectWellNumbers(others, used, next, true);
    CQvUiPrInt ask(L"输入井的编号", L"", kQvNoZero | kQvNoNegative);
    ask.setDefault(numbered ? own : next);
    if (ask.go() != kQvUiPrOk) return false;
    const int number = ask.value();
    AcGePoint3d position;
    double rotation = 0;
    GetWellPlacement(&well, &position, &rotation);
    if (used.contains(number)) {
        AcGePoint3d other;
        if (FindWellByNumber(number, others, other)) {
            acutPrintf(L"\n坐标(%.3f,%.3f)位置处的井与输入的编号重复。", other.x, other.y);
            Vemk::DrawFlag(other, kFlagSize);
        }
        return true;
    }
    if (numbered && number == own) {
        Vemk::DrawFlag(position, kFlagSize);
        return true;
    }
    {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForWrite, false);
        if (!w.object() || !w->isOpen()) return true;
        w->writeBh(number);
    }
    Vemk::DrawFlag(position, kFlagSize);
    RefreshEntityDims(&well, true);
    return true;
}

// Picks the well to start from and numbers its network.
void numberAutomatically(const CQvRbList& wellFilter) {
    CString keywords;
    AcDbObjectId start;
    AcGePoint3d pick;
    if (Vemk::SelectEnt(L"\n选择要编号的起始井:", keywords, wellFilter.data(), start, pick) == RTNORM)
        NumberWellsAuto(&start);
}

void numberOneByOne(const CQvRbList& wellFilter) {
    for (;;) {
        CString keywords;
        AcDbObjectId well;
        AcGePoint3d pick;
        if (Vemk::SelectEnt(L"\n选择编号的井:", keywords, wellFilter.data(), well, pick) != RTNORM) {
            Vemk::ClearFlag();
            return;
        }
        // Flags drawn so far stay when the command ends at the number prompt.
        if (!numberOneWell(well)) return;
    }
}

}  // namespace

void QGNumberWell() {
    const int mode = askMode();
    if (mode != kAutomatic && mode != kOneByOne) return;
    WellNumberingMode() = mode;
    const CQvRbList wellFilter(Vemk::BulidWellSelFilter());
    if (mode == kAutomatic)
        numberAutomatically(wellFilter);
    else
        numberOneByOne(wellFilter);
}
