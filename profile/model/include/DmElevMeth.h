#pragma once
// The elevation sources of one pipeline: each turns one kind of elevation
// data (a road file, an elevation file, the wells, discrete points) into
// (pipeline chainage, elevation) samples along the pipeline, and the
// factory picks the natural and the design source by the method codes of
// the profile context's public parameters. Sources print a progress line
// before every sample; Esc there ends the call with 0 and no output.
//
//   CElevFactory factory(&data, i, gridPoints, strategy);
//   std::vector<stuDmNeBgPt> ne;
//   if (factory.GetNatureLine(ne)) ...  // ne replaced only on success
#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcGeArrays.h"
#include "DmData.h"
#include "DmParams.h"
#include "DmSamples.h"
#include <memory>
#include <vector>

class CSelectZh;
namespace ZORar {
class CTin;
}
class CVemkStake;
class IZhStrategy;

// A sample of the route walk matched to the road.
struct stuDmRoadSample {
    double dRoadZh = kDmNoValue;
    double dZh = kDmNoValue;      // pipeline chainage
    double dOffset = kDmNoValue;  // plan distance from the centre line, either side
};

// The same with the sample's plan point.
struct stuDmRoadPtSample : stuDmRoadSample {
    AcGePoint3d pt;
};

// A record of the design elevation file placed on the pipeline.
struct stuDmDeFileSample {
    AcGePoint3d pt;
    double dElev = kDmNoValue;       // grade, vertical curve and cross slope
    double dZh = kDmNoValue;         // pipeline chainage
    double dRoadZh = kDmNoValue;
    double dGradeElev = kDmNoValue;  // as read from the file
    double dOffset = kDmNoValue;
};

// One source of ground elevations along a pipeline. Line and calculation
// samples are the same list.
class IElevMeth {
public:
    explicit IElevMeth(IZhStrategy* strategy) : m_pStrategy(strategy) {}
    IElevMeth(const IElevMeth&) = delete;
    IElevMeth& operator=(const IElevMeth&) = delete;
    virtual ~IElevMeth() = default;
    virtual int IsOk() = 0;
    // 1 with out replaced; 0 on failure or Esc, out then empty.
    virtual int GetCalcSamples(std::vector<stuDmSample>& out) = 0;
    virtual int GetLineSamples(std::vector<stuDmSample>& out) = 0;

protected:
    IZhStrategy* m_pStrategy;  // not owned
};

// Design ground from the road cross-section files of the public parameters.
class CRoadHdmFile : public IElevMeth {
public:
    CRoadHdmFile(IZhStrategy* strategy, CDmGx* pipe, stuDmData* data);
    ~CRoadHdmFile() override;
    int IsOk() override;
    int GetCalcSamples(std::vector<stuDmSample>& out) override;
    int GetLineSamples(std::vector<stuDmSample>& out) override { return GetCalcSamples(out); }

private:
    CDmGx* m_pPipe;          // not owned
    CVemkStake* m_pStake;    // owned; null when the pipeline has no segment
    stuDmData* m_pData;      // not owned
    AcDbObjectId m_idStakeLine;
};

// Natural or design ground from the road composite information file.
class CRoadInfoFile : public IElevMeth {
public:
    CRoadInfoFile(IZhStrategy* strategy, CDmGx* pipe, stuDmData* data, bool natural);
    ~CRoadInfoFile() override;
    int IsOk() override;
    int GetCalcSamples(std::vector<stuDmSample>& out) override;
    int GetLineSamples(std::vector<stuDmSample>& out) override { return GetCalcSamples(out); }

private:
    CDmGx* m_pPipe;
    CVemkStake* m_pStake;
    stuDmData* m_pData;
    bool m_bNature;
};

// Natural ground from a natural elevation file by road chainage, each
// record placed on the pipeline across the road.
class CNeElevFile : public IElevMeth {
public:
    CNeElevFile(IZhStrategy* strategy, CDmGx* pipe);
    ~CNeElevFile() override;
    int IsOk() override;
    int GetCalcSamples(std::vector<stuDmSample>& out) override;
    int GetLineSamples(std::vector<stuDmSample>& out) override { return GetCalcSamples(out); }

private:
    CDmGx* m_pPipe;
    CVemkStake* m_pStake;
};

// Design ground from a design elevation file (grade line, vertical curves
// and the road cross slope); the records are built once and kept.
class CDeElevFile : public IElevMeth {
public:
    CDeElevFile(IZhStrategy* strategy, CDmGx* pipe);
    ~CDeElevFile() override;
    int IsOk() override;
    int GetCalcSamples(std::vector<stuDmSample>& out) override;
    int GetLineSamples(std::vector<stuDmSample>& out) override { return GetCalcSamples(out); }

private:
    int BuildRecords();

    std::unique_ptr<std::vector<stuDmDeFileSample>> m_pRecords;
    CDmGx* m_pPipe;
    CVemkStake* m_pStake;
    // Kept with the records: the samples at the stakes and grade points.
    std::vector<stuDmSample> m_atRoadZhs;
};

// Natural ground: the wells' natural elevations at their chainages, no
// value included.
class CNeNeiCha : public IElevMeth {
public:
    CNeNeiCha(IZhStrategy* strategy, CDmGx* pipe) : IElevMeth(strategy), m_pPipe(pipe) {}
    int IsOk() override;
    int GetCalcSamples(std::vector<stuDmSample>& out) override;
    int GetLineSamples(std::vector<stuDmSample>& out) override { return GetCalcSamples(out); }

private:
    CDmGx* m_pPipe;
};

// The same with the wells' design elevations.
class CDeNeiCha : public IElevMeth {
public:
    CDeNeiCha(IZhStrategy* strategy, CDmGx* pipe) : IElevMeth(strategy), m_pPipe(pipe) {}
    int IsOk() override;
    int GetCalcSamples(std::vector<stuDmSample>& out) override;
    int GetLineSamples(std::vector<stuDmSample>& out) override { return GetCalcSamples(out); }

private:
    CDmGx* m_pPipe;
};

// Natural ground from discrete points: the terrain model over the grid
// points, triangulated on every IsOk.
class CNeLiSanDian : public IElevMeth {
public:
    CNeLiSanDian(IZhStrategy* strategy, CDmGx* pipe, const AcGePoint3dArray& gridPoints);
    ~CNeLiSanDian() override;
    int IsOk() override;
    int GetCalcSamples(std::vector<stuDmSample>& out) override;
    int GetLineSamples(std::vector<stuDmSample>& out) override { return GetCalcSamples(out); }

private:
    CDmGx* m_pPipe;
    std::unique_ptr<ZORar::CTin> m_pTin;
};

// The road file a method code reads for the natural (nature) or design
// ground, as the messages name it ("路综合信息文件", "自然标高文件",
// "设计标高文件"); nullptr for a method that reads none.
const wchar_t* ElevSourceFileKind(int method, bool nature);

// The road files the chosen methods read (the parameters' natural and, with a
// road, design file), each read once as its source reads it, before anything
// is drawn: false, after saying on a line of its own which file, why and
// where (a refused line of an elevation file its reader names itself) and
// "命令退出", when one cannot be read. A profile is never drawn from a file
// its readers refuse. The cross-section method's files are not read here:
// their dialog (CHddbgGetDataDlg) reads them at OK and keeps itself open for
// another file after a refusal.
bool CheckElevSourceFiles(const stuDmPubParam& pub);

// Picks and owns the two sources of one pipeline of the profile data.
class CElevFactory {
public:
    // gridPoints: the discrete-point grid of natural method 3.
    CElevFactory(stuDmData* data, unsigned pipeIndex, const AcGePoint3dArray& gridPoints, CSelectZh* strategy);
    CElevFactory(const CElevFactory&) = delete;
    CElevFactory& operator=(const CElevFactory&) = delete;
    virtual ~CElevFactory();

    // 1 with the target replaced; 0 with it untouched.
    int GetNatureLine(std::vector<stuDmNeBgPt>& out);
    int GetNatureCalc(std::vector<stuDmNeBgPt>& out);
    int GetDesignLine(std::vector<stuDmDeBgPt>& out);
    int GetDesignCalc(std::vector<stuDmDeBgPt>& out);

    IElevMeth* GetNatureSource() const { return m_pNature; }
    IElevMeth* GetDesignSource() const { return m_pDesign; }

private:
    IElevMeth* m_pNature = nullptr;  // owned
    IElevMeth* m_pDesign = nullptr;  // owned
    unsigned m_nIndex;
    stuDmData* m_pData;              // not owned
};
