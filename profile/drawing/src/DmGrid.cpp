#include "DmGrid.h"

#include "AcDbLine.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DmDrawCalc.h"
#include "DmPrimitives.h"
#include "DmSupport.h"
#include "DmSymbols.h"
#include "Vemk.h"
#include "VemkBounds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr const wchar_t* kGridLayer = L"DMZBWG";
constexpr const wchar_t* kGridLinetype = L"DOT_gszd";
constexpr double kPaperStepMm = 10.0;
constexpr double kChainageStep = 10.0;
constexpr double kSizeLimit = 99999999;

// Positions 0, step, 2 step … up to and including the edge, the last on it.
std::vector<double> gridPositions(double size, double step) {
    std::vector<double> out;
    if (!(step > 0)) return out;
    for (long i = 0, n = vemk::WalkCount(0, size + step, step); i < n; ++i) out.push_back(std::min(i * step, size));
    return out;
}

// The profile chainages of every 10 m of road chainage between the first
// and the last well of the main pipeline, and of the last well itself, as
// far as the drawn range holds them; none when a well has no road chainage.
std::vector<double> roadChainageLines(ICalculate& calc) {
    std::vector<double> out;
    const std::vector<CDmGx>& gxs = GetDmCtData()->GetDataContext()->GetDmData()->vecGx;
    if (gxs.empty() || gxs.front().vecGd.empty() || gxs.back().vecGd.empty()) return out;
    const CDmJd* first = gxs.front().vecGd.front().GetStartJd();
    const CDmJd* last = gxs.front().vecGd.back().GetEndJd();
    const double a = first->pEnt ? first->pEnt->GetZh() : kDmNoValue;
    const double b = last->pEnt ? last->pEnt->GetZh() : kDmNoValue;
    if (!Vemk::IsValidData(a) || !Vemk::IsValidData(b)) return out;
    const bool up = a < b;
    const double step = up ? kChainageStep : -kChainageStep;
    const double from = RoundToMultiple(a, kChainageStep, up ? 1 : 0);
    for (long i = 0, n = vemk::WalkCount(from, b + step, step); i < n; ++i) {
        const double c = from + i * step;
        const double zh = CDmCalc::RoadZhToDmZh(up ? std::min(c, b) : std::max(c, b));
        if (Vemk::IsValidData(zh) && calc.IsZhInRange(zh)) out.push_back(zh);
    }
    return out;
}

}  // namespace

std::unique_ptr<CDmGrid> CreateDmGrid() { return std::make_unique<CDmGrid>(); }

AcDbObjectId CDmGrid::PrepareLayer() {
    const AcDbObjectId present = FindDmLayer(kGridLayer);
    if (!present.isNull()) return present;
    PrepareDmLineType(kGridLinetype, L"acad.lin", {0, -6.35});
    return Vemk::CreateLayer(kGridLayer, 8, kGridLinetype);
}

int CDmGrid::Draw() {
    CDmCtData* context = GetDmCtData();
    const stuDmDrawData& drawn = *context->GetDrawData();
    const stuDmPubParam& pub = *context->GetPubParam();
    ICalculate& calc = *context->GetCalculate();
    const AcGePoint3d origin = drawn.ptGridOrigin;
    double width = calc.RealToDrawX(drawn.dLength);
    double height = calc.RealToDrawY(std::fabs(drawn.dTopElev - drawn.dBaseElev));
    if (std::fabs(width) > kSizeLimit) width = 100.0;
    if (std::fabs(height) > kSizeLimit) height = 100.0;

    const AcDbObjectId layer = PrepareLayer();
    // The dots of "DOT_gszd" are 6.35 apart: one paper millimetre on paper.
    const double ltScale = 1.0 * pub.dDrawScale / (DmLtScale() * 1000 * 6.35);
    auto line = [&](const AcGePoint3d& from, const AcGePoint3d& to) {
        auto entity = std::make_unique<AcDbLine>(from, to);
        entity->setLayer(layer);
        entity->setLinetypeScale(ltScale);
        if (!AppendAndClose(entity.get(), 0).isNull()) entity.release();
    };
    const AcGeVector3d x = AcGeVector3d::kXAxis * width;
    const AcGeVector3d y = AcGeVector3d::kYAxis * height;
    const double paperStep = kPaperStepMm * pub.dDrawScale / 1000;

    if (pub.nGridMode == 0 || pub.nGridMode == 1)
        for (double d : gridPositions(height, paperStep))
            line(origin + AcGeVector3d::kYAxis * d, origin + AcGeVector3d::kYAxis * d + x);
    if (pub.nGridMode != 0 && pub.nGridMode != 2) return 1;

    const auto vertical = [&](double at) {
        line(origin + AcGeVector3d::kXAxis * at, origin + AcGeVector3d::kXAxis * at + y);
    };
    if (context->GetBzStyle()->nBzStyle2 != 7) {
        for (double d : gridPositions(width, paperStep)) vertical(d);
    } else if (pub.idStakeLine.isValid()) {
        for (double zh : roadChainageLines(calc)) vertical(calc.ZhToX(zh) - origin.x);
    } else {
        for (double d : gridPositions(width, calc.RealToDrawX(kChainageStep))) vertical(d);
    }
    return 1;
}
