// "DmHz": the profile extracted from the plan, sampled, checked and divided
// into sheets.

#include "DmHz.h"

#include "AcEdDisplay.h"
#include "DmCtData.h"
#include "DmElevMeth.h"
#include "DmGetData.h"
#include "DmZhStrategy.h"
#include "Vemk.h"

int ExtractDmData(const std::vector<CDmGx>& pipelines, stuDmData& dm, double size) {
    dm.vecGx.clear();
    dm.vecGdLong.clear();
    const AcDbObjectId stakeLine = GetDmCtData()->GetPubParam()->idStakeLine;
    for (const CDmGx& pipeline : pipelines) {
        // Esc is not acted on here: the extraction is short.
        Vemk::PrintProcessAndCheckEcs(L"提取线路数据...", 1);
        const AcDbObjectIdArray routes = pipeline.GetGdIds();
        const AcDbObjectIdArray wells = pipeline.GetJdIds();
        CSelectZh strategy(wells, routes, stakeLine);
        CGetData get(routes, wells, &strategy);
        std::vector<CDmJd> nodes;
        std::vector<CDmGd> segments;
        std::vector<stuDmGdLong> lengths;
        if (!get.GetJdData(nodes, size)) {
            acutPrintf(L"提取井类数据出错");
            return 0;
        }
        if (!get.GetGdData(segments) || !get.GetGdLongData(lengths)) {
            acutPrintf(L"提取管道数据出错");
            return 0;
        }
        dm.vecGx.emplace_back(segments, nodes);
        dm.vecGdLong.insert(dm.vecGdLong.end(), lengths.begin(), lengths.end());
    }
    return static_cast<int>(dm.vecGx.size());
}

namespace {

// A road file that reads but gives the pipeline no elevation (a composite
// file of half width 0, a pipeline beside the road's data) leaves the rows to
// the wells' own values: said, so that no one takes them for the file's.
void SayWhereFileGaveNothing(const stuDmPubParam& pub, bool nature, bool gotSamples) {
    const wchar_t* kind = ElevSourceFileKind(nature ? pub.nNatureMethod : pub.nDesignMethod, nature);
    if (gotSamples || !kind || pub.bNoStakeLine != 0) return;
    const CString path = nature ? pub.GetNeFile() : pub.GetDeFile();
    if (nature)
        acutPrintf(L"\n%s%s在管线处没有自然标高数据, 自然标高取自井的自然标高", kind, static_cast<LPCTSTR>(path));
    else
        acutPrintf(L"\n%s%s在管线处没有设计标高数据, 设计标高和挖深取自井的设计标高", kind,
                   static_cast<LPCTSTR>(path));
}

}  // namespace

int SampleElevations(stuDmData& dm, const AcGePoint3dArray& points) {
    dm.setNature.vecLines.clear();
    dm.setDesign.vecLines.clear();
    dm.vecNatureCalc.clear();
    dm.vecDesignCalc.clear();
    const stuDmPubParam& pub = *GetDmCtData()->GetPubParam();
    const bool withDesign = pub.bNoStakeLine == 0 || pub.nSectionType == kDmPipeMileage;
    for (unsigned i = 0; i < dm.vecGx.size(); ++i) {
        CSelectZh strategy(dm.vecGx[i].GetJdIds(), dm.vecGx[i].GetGdIds(), pub.idStakeLine);
        CElevFactory factory(&dm, i, points, &strategy);
        std::vector<stuDmNeBgPt> natureLine;
        std::vector<stuDmNeBgPt> natureCalc;
        std::vector<stuDmDeBgPt> designLine;
        std::vector<stuDmDeBgPt> designCalc;
        factory.GetNatureLine(natureLine);
        SayWhereFileGaveNothing(pub, true, factory.GetNatureCalc(natureCalc) != 0);
        if (withDesign) {
            factory.GetDesignLine(designLine);
            SayWhereFileGaveNothing(pub, false, factory.GetDesignCalc(designCalc) != 0);
        }
        dm.setNature.vecLines.push_back(std::move(natureLine));
        dm.setDesign.vecLines.push_back(std::move(designLine));
        dm.vecNatureCalc.insert(dm.vecNatureCalc.end(), natureCalc.begin(), natureCalc.end());
        dm.vecDesignCalc.insert(dm.vecDesignCalc.end(), designCalc.begin(), designCalc.end());
    }
    return 1;
}

int CollectCutLines(const stuDmData& dm, std::vector<stuDmCutLine>& out) {
    out.clear();
    return dm.vecGx.empty() ? 0 : 1;
}

bool ExtractAndDivide(const std::vector<CDmGx>& pipelines, const AcGePoint3dArray& points,
                      std::vector<stuDmData>& sheets, double size) {
    stuDmData dm;
    if (!ExtractDmData(pipelines, dm, size) || !ComputeZhDirection(dm) || !SampleElevations(dm, points))
        return false;
    std::vector<stuDmCutLine> cutLines;
    if (!CollectCutLines(dm, cutLines) || !NeatenDmData(dm)) return false;
    if (GetDmCtData()->GetPubParam()->bNoDivide) {
        sheets.push_back(dm);
    } else {
        CDivideDm divider(&dm, &cutLines);
        if (!divider.Divide(sheets)) return false;
    }
    return !sheets.empty();
}
