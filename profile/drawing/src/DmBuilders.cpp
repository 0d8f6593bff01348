// The engine's element builders: each makes its element through the
// element's factory, draws with it and lets it go.

#include "DmDraw.h"

#include "AcGeArrays.h"
#include "BiaoChi.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DmDrawCalc.h"
#include "DmEnt.h"
#include "DmPipeWell.h"
#include "DmGrid.h"
#include "DmGround.h"
#include "DmTable.h"
#include "JDBiaoZhu.h"
#include "Vemk.h"

namespace {

// Rows this low share one band with the low rows above them.
constexpr double kLowRowMm = 5.0;

CDmCtData* ctx() { return GetDmCtData(); }
ICalculate* calc() { return GetDmCtData()->GetCalculate(); }

// Each run of samples between gaps (an elevation of exactly no value) as one
// line of the element; a run of one sample draws nothing (the element's rule).
template <class Element, class Line>
int DrawGroundRuns(Element& element, const std::vector<Line>& lines) {
    AcGePoint3dArray points(0, 8);
    const auto flush = [&] {
        element.DrawLine(points);
        points.setLogicalLength(0);
    };
    for (const Line& line : lines) {
        for (const auto& sample : line) {
            if (sample.dElev == kDmNoValue) {
                flush();
                continue;
            }
            points.append(AcGePoint3d(calc()->ZhToX(sample.dZh), calc()->ElevToY(sample.dElev), 0));
        }
        flush();
    }
    return 1;
}

// Every node of every pipeline that lies in the drawn range.
template <class Visit>
void ForEachDrawnJd(Visit visit) {
    for (CDmGx& gx : ctx()->GetDataContext()->GetDmData()->vecGx)
        for (CDmJd& jd : gx.vecJd)
            if (calc()->IsZhInRange(jd.dZh)) visit(jd);
}

}  // namespace

int DrawRuler(AcDbObjectId& outline) { return CreateBiaoChi()->DrawRuler(outline); }

int DrawGrid() {
    if (!ctx()->GetDataContext()->GetPubParam()->bDrawGrid) return 0;
    return CreateDmGrid()->Draw();
}

int DrawTableHead() { return CreateTableHead()->Insert(); }

std::vector<bool> GetTableLineBoundaries(const stuDmTableHead& head) {
    const std::size_t n = head.vecRows.size();
    std::vector<bool> drawn(n + 1, false);
    bool allowLow = true;
    for (std::size_t b = 0; b <= n; ++b) {
        const double height = b < n ? head.vecRows[b].dHeight : kDmNoValue;
        if (b + 1 == n) {
            drawn[b] = true;
        } else if (height >= kLowRowMm) {
            drawn[b] = true;
            allowLow = true;
        } else if (allowLow) {
            drawn[b] = true;
            allowLow = false;
        }
    }
    return drawn;
}

std::vector<std::pair<double, double>> GetTableLineRanges(const stuDmData& data, const stuDmPubParam& pub,
                                                          const stuDmDrawData& drawData) {
    std::vector<std::pair<double, double>> ranges;
    if (pub.nSectionType != kDmSelected) {
        ranges.emplace_back(drawData.dStartZh, drawData.dEndZh);
        return ranges;
    }
    for (const CDmGx& gx : data.vecGx) {
        if (gx.vecGd.empty()) continue;
        const CDmGd& first = gx.vecGd.front();
        const CDmGd& last = gx.vecGd.back();
        ranges.emplace_back(Vemk::IsValidData(first.dClipStartZh) ? first.dClipStartZh : first.pStartJd->dZh,
                            Vemk::IsValidData(last.dClipEndZh) ? last.dClipEndZh : last.pEndJd->dZh);
    }
    return ranges;
}

int DrawTableLines() {
    IDataContext* context = ctx()->GetDataContext();
    const stuDmTableHead& head = *ctx()->GetTableHead();
    const stuDmDrawData& drawData = *ctx()->GetDrawData();
    const std::vector<std::pair<double, double>> ranges =
        GetTableLineRanges(*context->GetDmData(), *context->GetPubParam(), drawData);
    const std::vector<bool> drawn = GetTableLineBoundaries(head);
    std::unique_ptr<CTableLine> line = CreateTableLine();
    double y = drawData.ptInsert.y;
    for (std::size_t b = 0; b < drawn.size(); ++b) {
        if (drawn[b]) {
            for (const auto& [zh1, zh2] : ranges)
                line->DrawLine(AcGePoint3d(calc()->ZhToX(zh1), y, 0), AcGePoint3d(calc()->ZhToX(zh2), y, 0));
        }
        if (b < head.vecRows.size()) y += calc()->PaperToDraw(head.vecRows[b].dHeight);
    }
    return 1;
}

int DrawNatureGround() {
    std::unique_ptr<CNatureGround> ground = CreateNatureGround();
    return DrawGroundRuns(*ground, ctx()->GetDataContext()->GetNatureElevSet()->vecLines);
}

int DrawDesignGround() {
    std::unique_ptr<CDesignGround> ground = CreateDesignGround();
    return DrawGroundRuns(*ground, ctx()->GetDataContext()->GetDesignElevSet()->vecLines);
}

int GetGdPositionCode(std::size_t j, std::size_t n) {
    if (n == 1) return 3;
    if (j == 0) return 0;
    return j + 1 == n ? 1 : 2;
}

int DrawGds() {
    for (CDmGx& gx : ctx()->GetDataContext()->GetDmData()->vecGx) {
        const std::size_t n = gx.vecGd.size();
        for (std::size_t j = 0; j < n; ++j) {
            CDmGd* gd = &gx.vecGd[j];
            CreateGdEnt(gd)->Draw(gd, GetGdPositionCode(j, n));
        }
    }
    return 1;
}

int DrawWells() {
    ForEachDrawnJd([](CDmJd& jd) {
        std::unique_ptr<CDmNormalWellEnt> well = CreateNormalWellEnt();
        well->SetJd(&jd);
        well->Draw();
    });
    return 1;
}

int DrawJdLabels() {
    if (!ctx()->GetDimStyle()->drawNodeLabels) return 0;
    std::unique_ptr<CJDBiaoZhuForCd> label = CreateJDBiaoZhuForCd();
    ForEachDrawnJd([&label](CDmJd& jd) {
        label->SetJd(&jd);
        label->Draw();
    });
    return 1;
}
