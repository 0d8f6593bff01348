#include "DmGx.h"

#include "VemkEntPointer.h"

CVemkWell* OpenWellById(const AcDbObjectId& id) {
    CVemkWell* well = nullptr;
    if (!CVemkEntPointerBase<CVemkWell>::AcquireEnt(well, id)) return nullptr;
    if (!well->Open(AcDb::kForRead)) {
        delete well;
        return nullptr;
    }
    return well;
}

CString CDmJd::GetBhStr() const {
    CString number;
    if (pEnt && Vemk::IsValidData(pEnt->GetBh())) number.Format(L"%d", pEnt->GetBh());
    return number;
}

double CDmGd::GetClipLength() const {
    const double length = pEnt ? pEnt->GetLong() : kDmNoValue;
    if (!Vemk::IsValidData(dClipStartZh) && !Vemk::IsValidData(dClipEndZh)) return length;
    const double from = GetStartJd()->dZh;
    const double to = GetEndJd()->dZh;
    const double a = Vemk::IsValidData(dClipStartZh) ? dClipStartZh : from;
    const double b = Vemk::IsValidData(dClipEndZh) ? dClipEndZh : to;
    return Vemk::LineNC(from, 0, to, length, b) - Vemk::LineNC(from, 0, to, length, a);
}
