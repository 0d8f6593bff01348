// The duct-bank elevations completed before a profile is drawn the first
// time: the plan keeps the bottom of a duct bank, the profile its top.

#include "DmDraw.h"

#include "DmCtData.h"
#include "DmDrawCalc.h"
#include "Vemk.h"

namespace {

bool IsDuctBank(const CDmGd& gd) { return gd.nXlType == Vemk::PgXl; }

bool HasBothElevs(const CDmGd& gd) {
    return Vemk::IsValidData(gd.pStartJd->pEnt->GetDownbg()) && Vemk::IsValidData(gd.pEndJd->pEnt->GetUpbg());
}

// Design ground (wells included), else natural ground (with its fallback).
bool GroundAt(ICalculate& calc, double zh, double& elev) {
    elev = kDmNoValue;
    if (calc.GetDesignElevAtZh(zh, elev, true) && Vemk::IsValidData(elev)) return true;
    return calc.GetNatureElevAtZh(zh, elev, true) && Vemk::IsValidData(elev);
}

}  // namespace

bool CompletePgElevs(stuDmData* data) {
    ICalculate* calc = GetDmCtData()->GetCalculate();
    IDataContext* context = GetDmCtData()->GetDataContext();
    if (!data || !calc || !context) return false;
    const double curb = context->GetPubParam()->dCurbHeight;
    for (CDmGx& gx : data->vecGx) {
        std::vector<CDmGd>& gds = gx.vecGd;
        for (std::size_t i = 0; i < gds.size(); ++i) {
            if (!IsDuctBank(gds[i])) continue;
            if (HasBothElevs(gds[i])) {
                const double rise = gds[i].dPipeSize / 1000;
                CVemkWell* start = gds[i].pStartJd->pEnt;
                CVemkWell* end = gds[i].pEndJd->pEnt;
                start->SetDownbg(start->GetDownbg() + rise);
                end->SetUpbg(end->GetUpbg() + rise);
                continue;
            }
            std::size_t k = i;
            while (k + 1 < gds.size() && IsDuctBank(gds[k + 1]) && !HasBothElevs(gds[k + 1])) ++k;
            const double zh1 = gds[i].pStartJd->dZh, zh2 = gds[k].pEndJd->dZh;
            double e1, e2;
            if (!GroundAt(*calc, zh1, e1) || !GroundAt(*calc, zh2, e2)) return false;
            // Half a metre of cover under the curb; the section height is not added here.
            const double y1 = e1 - curb - 0.5, y2 = e2 - curb - 0.5;
            for (std::size_t j = i; j <= k; ++j) {
                gds[j].pStartJd->pEnt->SetDownbg(Vemk::LineNC(zh1, y1, zh2, y2, gds[j].pStartJd->dZh));
                gds[j].pEndJd->pEnt->SetUpbg(Vemk::LineNC(zh1, y1, zh2, y2, gds[j].pEndJd->dZh));
            }
            i = k;
        }
    }
    return true;
}
