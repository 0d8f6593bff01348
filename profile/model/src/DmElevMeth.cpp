#include "DmElevMeth.h"

#include "DlHdm.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DmSampling.h"
#include "DmZhStrategy.h"
#include "QvGxDesignElevFile.h"
#include "QvGxNatureElevFile.h"
#include "Vemk.h"
#include "VemkStake.h"
#include "VialtoTotal.h"
#include "ZORarTin.h"

#include "AcEdDisplay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

namespace {

stuDmPubParam& pub() { return *GetDmCtData()->GetPubParam(); }

// The reference stake line of the context; none for a pipeline without
// segments.
CVemkStake* MakeStake(const CDmGx* pipe) {
    if (!pipe || pipe->vecGd.empty()) return nullptr;
    return new CVemkStake(pub().idStakeLine);
}

int StakeSourceOk(const CVemkStake* stake, IZhStrategy* strategy) {
    return stake && stake->IsOk(true) && strategy && strategy->IsOk() ? 1 : 0;
}

// Progress line; false on Esc.
bool Progress(const wchar_t* text) { return Vemk::PrintProcessAndCheckEcs(text, 1) != 0; }

int Thin(const std::vector<stuDmSample>& samples, std::vector<stuDmSample>& out) {
    std::vector<stuDmSample> thinned;
    RemoveCollinearSamples(samples, thinned);
    out.swap(thinned);
    return 1;
}

bool Walk(const CDmGx& pipe, std::vector<stuDmCurveSample>& walk) {
    return SampleRouteFromFirstWell(pipe.GetJdIds(), pipe.GetGdIds(), walk) != 0;
}

// The route walk matched to the road: samples that both the centre line
// and the strategy place are kept; Esc ends the matching with what it has
// (and false, so that nothing more is worked out after it).
template <class Record>
bool MatchWalkToRoad(const CDmGx& pipe, const CVemkStake& stake, IZhStrategy& strategy, const wchar_t* text,
                     std::vector<Record>& out) {
    out.clear();
    std::vector<stuDmCurveSample> walk;
    if (!Walk(pipe, walk)) return true;
    for (const stuDmCurveSample& sample : walk) {
        if (!Progress(text)) return false;
        CVemkStake::tdfClosestPoint closest{};
        if (!stake.GetZhAtPoint(sample.pt, closest)) continue;
        double zh = kDmNoValue;
        if (!strategy.GetZhAtPoint(sample.pt, zh, 1)) continue;
        Record record;
        record.dRoadZh = closest.zh;
        record.dZh = zh;
        record.dOffset = closest.distance;
        if constexpr (std::is_same_v<Record, stuDmRoadPtSample>) record.pt = sample.pt;
        out.push_back(record);
    }
    return true;
}

// The road chainages of the pipeline's stakes, where the table rows stand.
std::vector<double> StakeRoadZhs(const CDmGx& pipe) {
    const CDmDimStyle& style = *GetDmCtData()->GetDimStyle();
    double low = kDmNoValue;
    double high = kDmNoValue;
    for (const CDmJd& node : pipe.vecJd) {
        if (!node.pEnt || !Vemk::IsValidData(node.pEnt->GetZh())) continue;
        low = CDmCalc::MinValid(low, node.pEnt->GetZh());
        high = CDmCalc::MaxValid(high, node.pEnt->GetZh());
    }
    std::vector<double> zhs;
    const double step = style.stakeStep;
    if (!style.drawStakes || !(step > 0) || !Vemk::IsValidData(low) || !((high - low) / step < 1e6)) return zhs;
    for (double k = std::ceil(low / step); k * step <= high; ++k) zhs.push_back(k * step);
    return zhs;
}

// A plan point's ground by a source's own rule; false where it gives none.
using PointRule = std::function<bool(const AcGePoint3d&, double&)>;

// Along the pipeline to either side of a road chainage where the ground may
// jump: far enough that the road's data no longer take it for that
// chainage (QVOLD::kSameChainage), near enough that the slope beside it
// changes nothing shown.
constexpr double kJumpReach = 0.01;
// A smaller step between the two sides is no jump.
constexpr double kJumpHeight = 0.001;

// The samples at the given road chainages (the stakes, where the road's data
// change) by the rule itself, at the place of the pipeline where the rows
// look for them (CDmCalc::PipeZhAtRoadZh), not by interpolation between the
// walk's samples a metre apart: at a jump the two would differ by its
// height, at a kink of the grade line by a little. Where the ground jumps
// there, the sides before and after it come with it, one chainage, so that
// the line drawn shows the jump. Every place, a side's too, is the
// strategy's for its chainage, as the walk's are. In chainage order.
std::vector<stuDmSample> SamplesAtRoadZhs(const CDmGx& pipe, IZhStrategy& strategy,
                                          const std::vector<double>& roadZhs, const PointRule& rule) {
    std::vector<double> zhs;
    for (const double roadZh : roadZhs) {
        const double zh = CDmCalc::PipeZhAtRoadZh(pipe, roadZh);
        if (Vemk::IsValidData(zh)) zhs.push_back(zh);
    }
    std::sort(zhs.begin(), zhs.end());
    zhs.erase(std::unique(zhs.begin(), zhs.end(), [](double a, double b) { return b - a < 0.001; }), zhs.end());

    const auto groundAt = [&](double zh, double& elevation) {
        AcGePoint3d point;
        return strategy.GetPointAtZh(zh, point) && rule(point, elevation);
    };
    std::vector<stuDmSample> out;
    for (const double zh : zhs) {
        double at = 0;
        if (!groundAt(zh, at)) continue;
        // The step is what the ground changes over the reach beside the
        // chainage more than over the reach beyond it: a steep grade alone
        // moves a side by more than the least jump (10 % by 0.001).
        const auto side = [&](double along) {
            double elevation = 0;
            if (!groundAt(zh + along, elevation)) return;
            double beyond = 0;
            const double slope = groundAt(zh + 2 * along, beyond) ? elevation - beyond : 0;
            if (std::fabs(at - elevation - slope) > kJumpHeight) out.push_back({zh, elevation, true});
        };
        side(-kJumpReach);
        out.push_back({zh, at});
        side(kJumpReach);
    }
    return out;
}

// The exact samples into the walk's, whose own samples beside them would
// only blur a jump.
void MergeSamples(const std::vector<stuDmSample>& exact, std::vector<stuDmSample>& samples) {
    for (std::size_t i = 0; i < exact.size();) {
        const double zh = exact[i].dZh;
        std::size_t end = i;
        while (end < exact.size() && exact[end].dZh == zh) ++end;
        samples.erase(std::remove_if(samples.begin(), samples.end(),
                                     [zh](const stuDmSample& s) { return std::fabs(s.dZh - zh) < kJumpReach; }),
                      samples.end());
        const auto where =
            std::find_if(samples.begin(), samples.end(), [zh](const stuDmSample& s) { return s.dZh > zh; });
        samples.insert(where, exact.begin() + static_cast<std::ptrdiff_t>(i),
                       exact.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
}

void AddSamplesAtRoadZhs(const CDmGx& pipe, IZhStrategy& strategy, const std::vector<double>& roadZhs,
                         const PointRule& rule, std::vector<stuDmSample>& samples) {
    MergeSamples(SamplesAtRoadZhs(pipe, strategy, roadZhs, rule), samples);
}

// Road chainages this close are one (QVOLD::kSameChainage).
constexpr double kAtChainage = 0.001;

// The natural ground keeps no mark of a jump's sides (stuDmNeBgPt): they
// stand where their ground was taken, just before and after the jump's
// chainage, so that the ground at the chainage itself is the sample there
// whichever way the pipeline runs, and the line still shows the jump.
void SpreadJumpSides(std::vector<stuDmSample>& samples) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!samples[i].bJumpSide) continue;
        const bool before =
            i + 1 < samples.size() && samples[i + 1].dZh == samples[i].dZh && !samples[i + 1].bJumpSide;
        samples[i].dZh += before ? -kJumpReach : kJumpReach;
        samples[i].bJumpSide = false;
    }
}

// The wells' elevations at their pipeline chainages.
int InterpolateWells(const CDmGx& pipe, IZhStrategy* strategy, const wchar_t* text, bool natural,
                     std::vector<stuDmSample>& out) {
    out.clear();
    std::vector<stuDmSample> samples;
    for (const CDmJd& node : pipe.vecJd) {
        if (!Progress(text)) return 0;
        if (node.dZh == kDmNoValue || !node.pEnt) continue;
        double zh = kDmNoValue;
        if (strategy) strategy->GetZhAtPoint(node.pEnt->GetInstPoint(), zh, 1);
        if (!Vemk::IsValidData(zh)) zh = node.dZh;
        samples.push_back({zh, natural ? node.pEnt->GetZrbg() : node.pEnt->GetSjbg()});
    }
    return Thin(samples, out);
}

// The road chainage of a well's insertion point, or the fallback.
double WellRoadZh(const CVemkStake& stake, const CDmJd* node, double fallback) {
    double zh = kDmNoValue;
    if (node && node->pEnt && stake.GetZhAtPoint(node->pEnt->GetInstPoint(), zh)) return zh;
    return fallback;
}

}  // namespace

// ---- CRoadHdmFile

CRoadHdmFile::CRoadHdmFile(IZhStrategy* strategy, CDmGx* pipe, stuDmData* data)
    : IElevMeth(strategy), m_pPipe(pipe), m_pStake(MakeStake(pipe)), m_pData(data),
      m_idStakeLine(pub().idStakeLine) {}

CRoadHdmFile::~CRoadHdmFile() { delete m_pStake; }

int CRoadHdmFile::IsOk() { return StakeSourceOk(m_pStake, m_pStrategy); }

int CRoadHdmFile::GetCalcSamples(std::vector<stuDmSample>& out) {
    out.clear();
    if (!IsOk()) return 0;
    const stuDmPubParam& param = pub();
    CDlHdm hdm(m_idStakeLine);
    if (!hdm.InitData(param.strHdmFile, param.strZdmFile, param.strCgFile, param.strJkFile)) {
        acutPrintf(L"\n 由道路横断面信息文件计算设计标高数据失败");
        return 0;
    }
    hdm.SetWidenType(param.nWidenType);
    static constexpr wchar_t kText[] = L"从路横断面定义文件中提取数据...";
    std::vector<stuDmRoadPtSample> records;
    const bool matched = MatchWalkToRoad(*m_pPipe, *m_pStake, *m_pStrategy, kText, records);
    std::vector<stuDmSample> samples;
    for (const stuDmRoadPtSample& record : records) {
        if (!Progress(kText)) return 0;
        double elevation = 0;
        if (hdm.GetSjElevAtPoint2(record.pt, elevation)) samples.push_back({record.dZh, elevation});
    }
    std::vector<double> roadZhs;
    if (matched) {
        roadZhs = StakeRoadZhs(*m_pPipe);
        const std::vector<double> breaks = hdm.GetBreakZhs();
        roadZhs.insert(roadZhs.end(), breaks.begin(), breaks.end());
    }
    // The rule of "vemk_djsjbg" H for a well there.
    AddSamplesAtRoadZhs(*m_pPipe, *m_pStrategy, roadZhs,
                        [&hdm](const AcGePoint3d& point, double& elevation) {
                            return hdm.GetSjElevAtPoint2(point, elevation) != 0;
                        },
                        samples);
    Thin(samples, out);
    return out.empty() ? 0 : 1;
}

// ---- CRoadInfoFile

CRoadInfoFile::CRoadInfoFile(IZhStrategy* strategy, CDmGx* pipe, stuDmData* data, bool natural)
    : IElevMeth(strategy), m_pPipe(pipe), m_pStake(MakeStake(pipe)), m_pData(data), m_bNature(natural) {}

CRoadInfoFile::~CRoadInfoFile() { delete m_pStake; }

int CRoadInfoFile::IsOk() { return StakeSourceOk(m_pStake, m_pStrategy); }

int CRoadInfoFile::GetCalcSamples(std::vector<stuDmSample>& out) {
    out.clear();
    if (!IsOk()) return 0;
    const CString path = m_bNature ? pub().GetNeFile() : pub().GetDeFile();
    CVialtoTotal total;
    if (!total.ReadVialtoTotalFile(path)) {
        acutPrintf(L"从路综合信息文件%s取数据失败", static_cast<LPCTSTR>(path));
        return 0;
    }
    std::vector<stuDmRoadSample> records;
    const bool matched =
        MatchWalkToRoad(*m_pPipe, *m_pStake, *m_pStrategy, L"从路综合信息文件中提取数据...", records);
    std::vector<stuDmSample> samples;
    for (const stuDmRoadSample& record : records) {
        double design = 0;
        double natural = 0;
        if (total.GetSjgZrg(record.dRoadZh, record.dOffset, design, natural))
            samples.push_back({record.dZh, m_bNature ? natural : design});
    }
    // The rule of "vemk_djsjbg" M for a well there.
    AddSamplesAtRoadZhs(*m_pPipe, *m_pStrategy, matched ? StakeRoadZhs(*m_pPipe) : std::vector<double>(),
                        [&](const AcGePoint3d& point, double& elevation) {
                            CVemkStake::tdfClosestPoint closest{};
                            double design = 0;
                            double natural = 0;
                            if (!m_pStake->GetZhAtPoint(point, closest) ||
                                !total.GetSjgZrg(closest.zh, closest.distance, design, natural))
                                return false;
                            elevation = m_bNature ? natural : design;
                            return true;
                        },
                        samples);
    Thin(samples, out);
    return out.empty() ? 0 : 1;
}

// ---- CNeElevFile

CNeElevFile::CNeElevFile(IZhStrategy* strategy, CDmGx* pipe)
    : IElevMeth(strategy), m_pPipe(pipe), m_pStake(MakeStake(pipe)) {}

CNeElevFile::~CNeElevFile() { delete m_pStake; }

int CNeElevFile::IsOk() { return StakeSourceOk(m_pStake, m_pStrategy); }

int CNeElevFile::GetCalcSamples(std::vector<stuDmSample>& out) {
    out.clear();
    if (!IsOk()) return 0;
    double start = kDmNoValue;
    double end = kDmNoValue;
    if (!m_pStake->GetStakeRange(start, end)) return 0;
    if (GetDmCtData()->GetZhDirection() == 0) std::swap(start, end);
    const double zh1 = WellRoadZh(*m_pStake, m_pPipe->vecGd.front().GetStartJd(), start);
    const double zh2 = WellRoadZh(*m_pStake, m_pPipe->vecGd.back().GetEndJd(), end);

    CQvGxNatureElevFile file(pub().GetNeFile());
    std::vector<tdfBgzData> records;
    if (!file.Ok() || !file.GetBgzData(zh1, zh2, records)) return 0;
    const bool againstChainage = zh2 < zh1;
    if (againstChainage) std::reverse(records.begin(), records.end());

    // The file's ground is found by road chainage: between its points
    // straight in road chainage, which beside a bend is not straight along
    // the pipeline, so the ground is taken along the whole pipeline (the
    // walk) and exactly at the file's points, the stakes and the wells, as
    // the rows read it there; at a step the side a place lies on by
    // chainage, so that a stake's ground is the same from either end.
    static constexpr wchar_t kText[] = L"从自标高文件提取数据...";
    const auto groundAt = [&file](double roadZh, double& elevation) {
        tdfBgzData ground;
        if (!file.GetBgzData(roadZh, ground, false)) return false;
        elevation = ground.y;  // at a step itself its first elevation, as "vemk_djzrbg" gives a well there
        return true;
    };
    std::vector<stuDmRoadSample> walk;
    if (!MatchWalkToRoad(*m_pPipe, *m_pStake, *m_pStrategy, kText, walk)) return 0;
    // Only beside the road between the wells, as far as the file's points
    // are taken, and within the reach of a cross line.
    const double low = std::min(zh1, zh2) - kAtChainage;
    const double high = std::max(zh1, zh2) + kAtChainage;
    std::vector<stuDmSample> samples;
    for (const stuDmRoadSample& sample : walk) {
        double elevation = 0;
        if (sample.dOffset <= kDmZhReach && sample.dRoadZh >= low && sample.dRoadZh <= high &&
            groundAt(sample.dRoadZh, elevation))
            samples.push_back({sample.dZh, elevation});
    }

    std::vector<double> roadZhs = StakeRoadZhs(*m_pPipe);
    for (const CDmJd& node : m_pPipe->vecJd)
        if (node.pEnt && Vemk::IsValidData(node.pEnt->GetZh())) roadZhs.push_back(node.pEnt->GetZh());
    // A point of the file the rows cannot place is placed across the road.
    std::vector<stuDmSample> across;
    for (const tdfBgzData& record : records) {
        if (!Progress(kText)) return 0;
        if (Vemk::IsValidData(CDmCalc::PipeZhAtRoadZh(*m_pPipe, record.x))) {
            roadZhs.push_back(record.x);
            continue;
        }
        AcGePoint3d point;
        double angle = 0;
        if (!m_pStake->GetPointAtZh(record.x, point) || !m_pStake->GetRoadAng(record.x, angle)) continue;
        double zh = kDmNoValue;
        if (!m_pStrategy->GetZhOnCrossLine(point, angle, zh)) continue;
        // A step is met from the side of the smaller chainage when the
        // pipeline runs along the road's chainage, else from the other.
        across.push_back({zh, record.step && againstChainage ? record.z : record.y});
        if (record.step) across.push_back({zh, againstChainage ? record.y : record.z});
    }
    MergeSamples(across, samples);
    AddSamplesAtRoadZhs(*m_pPipe, *m_pStrategy, roadZhs,
                        [&](const AcGePoint3d& point, double& elevation) {
                            CVemkStake::tdfClosestPoint closest{};
                            return m_pStake->GetZhAtPoint(point, closest) && closest.distance <= kDmZhReach &&
                                   groundAt(closest.zh, elevation);
                        },
                        samples);
    SpreadJumpSides(samples);
    return Thin(samples, out);
}

// ---- CDeElevFile

CDeElevFile::CDeElevFile(IZhStrategy* strategy, CDmGx* pipe)
    : IElevMeth(strategy), m_pRecords(std::make_unique<std::vector<stuDmDeFileSample>>()), m_pPipe(pipe),
      m_pStake(MakeStake(pipe)) {}

CDeElevFile::~CDeElevFile() { delete m_pStake; }

int CDeElevFile::IsOk() { return m_pRecords && StakeSourceOk(m_pStake, m_pStrategy) ? 1 : 0; }

int CDeElevFile::BuildRecords() {
    static constexpr wchar_t kText[] = L"从设计高文件中提取数据...";
    if (!IsOk()) return 0;
    std::vector<stuDmCurveSample> walk;
    if (!Walk(*m_pPipe, walk)) return 0;
    const stuDmPubParam& param = pub();
    CQvGxDesignElevFile file(param.GetDeFile());
    if (!file.Ok()) return 0;
    std::vector<stuDmDeFileSample> records;
    for (const stuDmCurveSample& sample : walk) {
        if (!Progress(kText)) return 0;
        CVemkStake::tdfClosestPoint closest{};
        if (!m_pStake->GetZhAtPoint(sample.pt, closest)) continue;
        tdfBgsData grade;
        if (!file.GetBgsData(closest.zh, grade)) continue;
        double zh = kDmNoValue;
        if (!m_pStrategy->GetZhAtPoint(sample.pt, zh, 1)) continue;
        stuDmDeFileSample record;
        record.pt = sample.pt;
        record.dElev = grade.y;
        record.dZh = zh;
        record.dRoadZh = closest.zh;
        record.dGradeElev = grade.y;
        record.dOffset = closest.distance;
        records.push_back(record);
    }
    // The field holds the typed cross slope negated: the road falls (or
    // rises) away from the centre line alike on both sides.
    const auto designAt = [&](double roadZh, double grade, double offset) {
        return grade + file.CalDeltaY(roadZh) - param.dCrossSlope * offset;
    };
    for (stuDmDeFileSample& record : records) record.dElev = designAt(record.dRoadZh, record.dElev, record.dOffset);
    m_pRecords->swap(records);

    // The stakes and the grade points, where the grade line kinks (or
    // steps), by the rule of "vemk_djsjbg" for a well there.
    std::vector<double> roadZhs = StakeRoadZhs(*m_pPipe);
    std::vector<tdfBgsData> points;
    double first = kDmNoValue;
    double last = kDmNoValue;
    for (const stuDmDeFileSample& record : *m_pRecords) {
        first = CDmCalc::MinValid(first, record.dRoadZh);
        last = CDmCalc::MaxValid(last, record.dRoadZh);
    }
    if (Vemk::IsValidData(first) && file.GetBgsData(first, last, points))
        for (const tdfBgsData& point : points) roadZhs.push_back(point.x);
    m_atRoadZhs = SamplesAtRoadZhs(*m_pPipe, *m_pStrategy, roadZhs, [&](const AcGePoint3d& point, double& elevation) {
        CVemkStake::tdfClosestPoint closest{};
        tdfBgsData grade;
        if (!m_pStake->GetZhAtPoint(point, closest) || !file.GetBgsData(closest.zh, grade)) return false;
        elevation = designAt(closest.zh, grade.y, closest.distance);
        return true;
    });
    return 1;
}

int CDeElevFile::GetCalcSamples(std::vector<stuDmSample>& out) {
    out.clear();
    if (m_pRecords->empty() && !BuildRecords()) return 0;
    std::vector<stuDmSample> samples;
    for (const stuDmDeFileSample& record : *m_pRecords) {
        if (!Progress(L"从设计高文件中提取数据...")) return 0;
        samples.push_back({record.dZh, record.dElev});
    }
    MergeSamples(m_atRoadZhs, samples);
    return Thin(samples, out);
}

// ---- interpolation between the wells

int CNeNeiCha::IsOk() { return m_pPipe && m_pPipe->vecJd.size() > 1 ? 1 : 0; }

int CNeNeiCha::GetCalcSamples(std::vector<stuDmSample>& out) {
    out.clear();
    if (!IsOk()) return 0;
    return InterpolateWells(*m_pPipe, m_pStrategy, L"内差方法计算地面数据...", true, out);
}

int CDeNeiCha::IsOk() { return m_pPipe && m_pPipe->vecJd.size() > 1 ? 1 : 0; }

int CDeNeiCha::GetCalcSamples(std::vector<stuDmSample>& out) {
    out.clear();
    if (!IsOk()) return 0;
    return InterpolateWells(*m_pPipe, m_pStrategy, L"用内差方法计算标高数据...", false, out);
}

// ---- CNeLiSanDian

CNeLiSanDian::CNeLiSanDian(IZhStrategy* strategy, CDmGx* pipe, const AcGePoint3dArray& gridPoints)
    : IElevMeth(strategy), m_pPipe(pipe), m_pTin(std::make_unique<ZORar::CTin>(gridPoints)) {}

CNeLiSanDian::~CNeLiSanDian() = default;

int CNeLiSanDian::IsOk() { return m_pStrategy && m_pStrategy->IsOk() && m_pTin && m_pTin->Create() ? 1 : 0; }

int CNeLiSanDian::GetCalcSamples(std::vector<stuDmSample>& out) {
    out.clear();
    if (!IsOk()) return 0;
    std::vector<stuDmCurveSample> walk;
    if (!Walk(*m_pPipe, walk)) return 0;
    std::vector<stuDmSample> samples;
    for (const stuDmCurveSample& sample : walk) {
        if (!Progress(L"从离散点提取数据...")) return 0;
        double zh = kDmNoValue;
        if (!m_pStrategy->GetZhAtPoint(sample.pt, zh, 1)) continue;
        AcGePoint3d point = sample.pt;
        if (m_pTin->Interpolate(point) > 0) samples.push_back({zh, point.z});
    }
    return Thin(samples, out);
}

// ---- the road files, checked before the profile is made

namespace {

// Method codes that read a road file.
constexpr int kRoadInfoMethod = 0;
constexpr int kElevFileMethod = 1;

// Why the file the method reads cannot be used; empty when it reads.
CString ElevSourceFileProblem(int method, bool nature, const CString& path) {
    if (method == kRoadInfoMethod) {
        CVialtoTotal total;
        return total.ReadVialtoTotalFile(path) ? CString() : total.GetReadError();
    }
    const bool ok = nature ? CQvGxNatureElevFile(path).Ok() : CQvGxDesignElevFile(path).Ok();
    return ok ? CString() : ElevFileProblem(path);
}

}  // namespace

const wchar_t* ElevSourceFileKind(int method, bool nature) {
    if (method == kRoadInfoMethod) return L"路综合信息文件";
    if (method == kElevFileMethod) return nature ? L"自然标高文件" : L"设计标高文件";
    return nullptr;
}

bool CheckElevSourceFiles(const stuDmPubParam& pub) {
    struct Source { int method; bool nature; CString path; bool used; };
    const bool withRoad = pub.bNoStakeLine == 0;
    const Source sources[] = {
        {pub.nNatureMethod, true, pub.GetNeFile(), withRoad || pub.nNatureMethod == kElevFileMethod},
        {pub.nDesignMethod, false, pub.GetDeFile(), withRoad},
    };
    for (const Source& source : sources) {
        const wchar_t* kind = ElevSourceFileKind(source.method, source.nature);
        if (!kind || !source.used || source.path.IsEmpty()) continue;
        const CString why = ElevSourceFileProblem(source.method, source.nature, source.path);
        if (why.IsEmpty()) continue;
        acutPrintf(L"\n读取%s%s失败: %s, 命令退出", kind, static_cast<LPCTSTR>(source.path),
                   static_cast<LPCTSTR>(why));
        return false;
    }
    return true;
}

// ---- CElevFactory

CElevFactory::CElevFactory(stuDmData* data, unsigned pipeIndex, const AcGePoint3dArray& gridPoints,
                           CSelectZh* strategy)
    : m_nIndex(pipeIndex), m_pData(data) {
    if (!data || pipeIndex >= data->vecGx.size()) return;
    CDmGx* pipe = &data->vecGx[pipeIndex];
    const stuDmPubParam& param = pub();
    const bool withRoad = param.bNoStakeLine == 0;
    switch (param.nNatureMethod) {
        case 0: m_pNature = new CRoadInfoFile(strategy, pipe, data, true); break;
        case 1: m_pNature = new CNeElevFile(strategy, pipe); break;
        case 3: m_pNature = new CNeLiSanDian(strategy, pipe, gridPoints); break;
        default:
            if (withRoad) m_pNature = new CNeNeiCha(strategy, pipe);
            else m_pNature = new CDeNeiCha(strategy, pipe);
            break;
    }
    if (!withRoad) return;
    switch (param.nDesignMethod) {
        case 0: m_pDesign = new CRoadInfoFile(strategy, pipe, data, false); break;
        case 1: m_pDesign = new CDeElevFile(strategy, pipe); break;
        case 4: m_pDesign = new CRoadHdmFile(strategy, pipe, data); break;
        default: m_pDesign = new CDeNeiCha(strategy, pipe); break;
    }
    if (!m_pDesign->IsOk()) {
        delete m_pDesign;
        m_pDesign = nullptr;
    }
}

CElevFactory::~CElevFactory() {
    delete m_pNature;
    delete m_pDesign;
}

namespace {

template <class Point, class Copy>
int TakeSamples(IElevMeth* source, bool line, std::vector<Point>& out, Copy copy) {
    if (!source) return 0;
    std::vector<stuDmSample> samples;
    if (!(line ? source->GetLineSamples(samples) : source->GetCalcSamples(samples))) return 0;
    copy(samples, out);
    return 1;
}

}  // namespace

int CElevFactory::GetNatureLine(std::vector<stuDmNeBgPt>& out) {
    return TakeSamples(m_pNature, true, out, CopySamplesToNeBgPts);
}

int CElevFactory::GetNatureCalc(std::vector<stuDmNeBgPt>& out) {
    return TakeSamples(m_pNature, false, out, CopySamplesToNeBgPts);
}

int CElevFactory::GetDesignLine(std::vector<stuDmDeBgPt>& out) {
    return TakeSamples(m_pDesign, true, out, CopySamplesToDeBgPts);
}

int CElevFactory::GetDesignCalc(std::vector<stuDmDeBgPt>& out) {
    return TakeSamples(m_pDesign, false, out, CopySamplesToDeBgPts);
}
