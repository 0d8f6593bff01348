#include "DmDraw.h"

#include "AcEdDisplay.h"
#include "DataStorage.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DmCtDimEntManager.h"
#include "DmDrawCalc.h"
#include "DmPrimitives.h"
#include "DmEnt.h"
#include "DmSupport.h"
#include "DmTable.h"
#include "Vemk.h"
#include "VemkBounds.h"

#include <cmath>
#include <set>

namespace {

// The band under the table that the title and scale captions take.
constexpr double kCaptionBandMm = 25.2;
// A stake this close to a node would write over the node's texts.
constexpr double kStakeNodeGap = 2.0;

// The registrations of one drawing call: its data context, calculator and
// entity list while it runs; afterwards the data context and calculator
// registered before it (an edit's own, or none) and no entity list.
class CallRegistration {
public:
    CallRegistration(CDmDrawData* context, CDmDrawCalc* calc, CDmCtDimEntManager* list)
        : m_pPrevContext(ctx()->GetDataContext()), m_pPrevCalc(ctx()->GetCalculate()) {
        ctx()->SetDataContext(context);
        ctx()->SetCalculate(calc);
        ctx()->SetDimEntManager(list);
    }
    ~CallRegistration() {
        ctx()->ClearDimEntManager();
        ctx()->SetDataContext(m_pPrevContext);
        ctx()->SetCalculate(m_pPrevCalc);
    }
    CallRegistration(const CallRegistration&) = delete;
    CallRegistration& operator=(const CallRegistration&) = delete;

private:
    static CDmCtData* ctx() { return GetDmCtData(); }
    CDmDrawData* m_pPrevContext;
    CDmDrawCalc* m_pPrevCalc;
};

// The list on the outline, then the model and the records it was drawn with.
void StoreProfile(const AcDbObjectId& outline, const CDmCtDimEntManager& list, const stuDmData* data,
                  const stuDmPubParam* pub, const stuDmCtParam* ct, const stuDmDrawData* drawData) {
    GetDmCtData()->ClearDimEntManager();
    list.Write(outline);
    DataStorage storage(outline);
    storage.SaveDmData(data);
    storage.WritePubParam(pub);
    storage.WriteCtParam(ct);
    storage.WriteTableHead(GetDmCtData()->GetTableHead());
    storage.WriteDrawData(drawData);
}

}  // namespace

int CDmDraw::Draw(AcGePoint3d insert) {
    CDmCtData* ctx = GetDmCtData();
    insert.y += CDmCalc::PaperMmToDrawing(kCaptionBandMm, *m_pPub);
    stuDmDrawData drawData;
    if (!CDmCalc::CalcDrawData(*m_pData, *m_pPub, *m_pCt, insert, *ctx->GetTableHead(), drawData)) return 0;
    ctx->SetDrawData(drawData);

    CDmDrawData context(m_pData, m_pPub, m_pCt);
    CDmDrawCalc calc(&context);
    if (!context.IsOk() || !calc.IsOk()) return 0;
    CDmCtDimEntManager list;
    CallRegistration registration(&context, &calc, &list);

    if (!CompletePgElevs(m_pData)) {
        acutPrintf(L"\n 排管没有定义标高，并且又没有地面标高，自动计算排管标高失败");
        return 0;
    }
    AcDbObjectId outline;
    DrawRuler(outline);
    if (outline.isNull()) {
        acutPrintf(L"未知原因，绘纵断失败!");
        return 0;
    }
    ctx->SetBiaoChiId(outline);
    DrawGrid();
    DrawTableHead();
    DrawTableLines();
    DrawScaleCaptions();
    DrawRecordedParts();
    StoreProfile(outline, list, m_pData, m_pPub, m_pCt, &drawData);
    return 0;
}

int CDmDraw::Redraw(stuDmTableHead head, stuDmDrawData drawData, AcDbObjectId outline) {
    CDmCtData* ctx = GetDmCtData();
    ctx->SetTableHead(head);
    ctx->SetDrawData(drawData);
    CDmDrawData context(m_pData, m_pPub, m_pCt);
    CDmDrawCalc calc(&context);
    if (!context.IsOk() || !calc.IsOk()) return 0;
    CDmCtDimEntManager list;
    CallRegistration registration(&context, &calc, &list);
    redrawMode = 1;
    ctx->SetBiaoChiId(outline);
    DrawRecordedParts();
    StoreProfile(outline, list, m_pData, m_pPub, m_pCt, &drawData);
    redrawMode = 0;
    return 1;
}

void CDmDraw::DrawRecordedParts() {
    DrawNatureGround();
    DrawDesignGround();
    DrawGds();
    DrawWells();
    DrawTableCells();
    DrawJdLabels();
}

int CDmDraw::GetDrawExtent(double& width, double& height, double& planOffset, double& headWidth,
                           double& rulerGap) {
    width = height = planOffset = headWidth = rulerGap = 0;
    if (m_pData->vecGx.empty() && m_pData->setNature.vecLines.empty() && m_pData->setDesign.vecLines.empty())
        return 0;
    stuDmDrawData block;
    if (!CDmCalc::CalcDrawExtent(*m_pData, *m_pPub, *m_pCt, *GetDmCtData()->GetTableHead(), block)) return 0;
    const stuDmPubParam& pub = *m_pPub;
    headWidth = CDmCalc::PaperMmToDrawing(GetDmCtData()->GetTableHead()->dHeadValue, pub);
    rulerGap = pub.dPubFactor3 * block.dStepDrawn;
    width = headWidth + CDmCalc::HorzToDrawing(std::fabs(block.dEndZh - block.dStartZh), pub) + rulerGap;
    height = CDmCalc::PaperMmToDrawing(block.dHeadHeight, pub) +
             CDmCalc::VertToDrawing(std::fabs(block.dTopElev - block.dBaseElev), pub) + rulerGap +
             CDmCalc::PaperMmToDrawing(kCaptionBandMm, pub);
    if (IsPlanSheetMode(pub, *m_pCt))
        planOffset = CDmCalc::HorzToDrawing(std::fabs(block.dStartZh - m_pData->dRefZh), pub);
    return 1;
}

int CDmDraw::DrawTableCells() {
    CDmCtData* ctx = GetDmCtData();
    const stuDmTableHead& head = *ctx->GetTableHead();
    AcGePoint3d base = ctx->GetDrawData()->ptInsert;
    std::vector<stuDmCellPos> positions;
    for (const stuDmTableHeadRow& row : head.vecRows) {
        if (std::unique_ptr<CTableContentEnt> cells = CreateTableContentEnt(row.strName)) {
            CollectCellPositions(positions, base, row.dHeight, ctx->GetDimStyle()->drawStakes, 1);
            cells->SetRow(base, row, positions);
            if (cells->listFlag || redrawMode == 0) cells->Draw();
        }
        base.y += CDmCalc::PaperMmToDrawing(row.dHeight, *m_pPub);
    }
    return 1;
}

int CDmDraw::CollectCellPositions(std::vector<stuDmCellPos>& out, AcGePoint3d rowBase, double rowHeightMm,
                                  int withStakes, int withNodes) {
    out.clear();
    std::set<double> nodeZhs;
    ICalculate* calc = GetDmCtData()->GetCalculate();
    const auto position = [&](double zh, CDmGd* gd, CDmGx* gx, CDmJd* jd, CDmGd* next, int isStake) {
        stuDmCellPos pos;
        pos.dZh = zh;
        pos.ptText = CDmCalc::GetRowTextPoint(rowBase.y, zh, rowHeightMm);
        pos.pGd = gd;
        pos.pGx = gx;
        pos.pJd = jd;
        pos.pNextGd = next;
        pos.isStake = isStake;
        return pos;
    };
    if (withNodes) {
        for (CDmGx& gx : m_pData->vecGx) {
            const std::size_t n = gx.vecGd.size();
            for (std::size_t s = 0; s < n; ++s) {
                CDmGd& gd = gx.vecGd[s];
                const auto node = [&](CDmJd* jd, CDmGd* next) {
                    if (!calc->IsZhInRange(jd->dZh)) return;
                    out.push_back(position(jd->dZh, &gd, &gx, jd, next, 0));
                    nodeZhs.insert(jd->dZh);
                };
                node(gd.pStartJd, s + 1 < n ? &gx.vecGd[s + 1] : nullptr);
                if (s + 1 == n) node(gd.pEndJd, nullptr);
            }
        }
    }

    const std::vector<CDmGx>& gxs = m_pData->vecGx;
    if (!withStakes || !m_pPub->idStakeLine.isValid() || gxs.empty() || gxs.front().vecGd.empty() ||
        gxs.back().vecGd.empty())
        return 1;
    const double zh1 = gxs.front().vecJd.front().pEnt->GetZh();
    const double zh2 = gxs.front().vecJd.back().pEnt->GetZh();
    if (!Vemk::IsValidData(zh1) || !Vemk::IsValidData(zh2)) return 1;
    const double step = GetDmCtData()->GetDimStyle()->stakeStep;
    if (!(step > 0)) return 1;  // a step of nothing would never reach the last well
    const auto nearNode = [&nodeZhs](double zh) {
        const auto above = nodeZhs.lower_bound(zh - kStakeNodeGap);
        return above != nodeZhs.end() && std::fabs(*above - zh) < kStakeNodeGap;
    };
    const auto stake = [&](double roadZh) {
        const double zh = CDmCalc::RoadZhToDmZh(roadZh);
        if (!Vemk::IsValidData(zh) || !calc->IsZhInRange(zh) || nearNode(zh)) return;
        CDmGd* gd = nullptr;
        CDmGd* next = nullptr;
        CDmGx* gx = nullptr;
        CDmJd* jd = nullptr;
        calc->GetGdAtZh(zh, gd, next, gx, jd);
        out.push_back(position(zh, gd, gx, jd, next, 1));
    };
    // The last well is always tried: the stepping runs one step past it.
    const double along = zh2 > zh1 ? step : -step;
    const double first = RoundToMultiple(zh1, step, zh2 > zh1 ? 1 : 0);
    for (long i = 0, n = vemk::WalkCount(first, zh2 + along, along); i < n; ++i) {
        const double b = first + i * along;
        stake(zh2 > zh1 ? std::min(b, zh2) : std::max(b, zh2));
    }
    return 1;
}
