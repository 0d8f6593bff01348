#pragma once
// What every drawing element of a profile asks while one profile (or one
// sheet) is drawn: the data context hands out the profile's data and
// parameters, the calculator turns chainages and elevations into drawing
// coordinates and answers elevation, depth and length questions at a
// chainage. The drawing makes both on its stack, registers them (with the
// placement, CDmCalc::CalcDrawData) in the profile context before the first
// question and drops them after the last:
//
//   CDmDrawData context(&data, &pub, &ct);
//   CDmDrawCalc calc(&context);
//   GetDmCtData()->SetDataContext(&context);
//   GetDmCtData()->SetCalculate(&calc);
//   double x = calc.ZhToX(120.0);
//
// The operations read the scales, the drawing direction and the section
// type through the registered data context, the placement from the profile
// context, and ask one another through the registered calculator; using
// them unregistered is the caller's error. An answer that cannot be given
// is kDmNoValue (or false).

#include "AfxMsgMap.h"
#include "DmData.h"
#include "DmParams.h"
#include "DmSectionCalc.h"

#include <vector>

class IDataContext : public CObject {
public:
    virtual int IsOk() = 0;
    virtual stuDmPubParam* GetPubParam() = 0;
    virtual stuDmCtParam* GetCtParam() = 0;
    virtual stuDmData* GetDmData() = 0;
    virtual CNatureElevSet* GetNatureElevSet() = 0;
    virtual CDesignElevSet* GetDesignElevSet() = 0;
    virtual std::vector<stuDmNeBgPt>* GetNatureCalc() = 0;
    virtual std::vector<stuDmDeBgPt>* GetDesignCalc() = 0;
    virtual std::vector<stuDmGdLong>* GetGdLongs() = 0;
};

// The data context over borrowed records; the sets and samples are the
// profile data's own members.
class CDmDrawData : public IDataContext {
public:
    CDmDrawData(stuDmData* data, stuDmPubParam* pub, stuDmCtParam* ct) : m_pData(data), m_pPub(pub), m_pCt(ct) {}

    int IsOk() override { return 1; }
    stuDmPubParam* GetPubParam() override { return m_pPub; }
    stuDmCtParam* GetCtParam() override { return m_pCt; }
    stuDmData* GetDmData() override { return m_pData; }
    CNatureElevSet* GetNatureElevSet() override { return &m_pData->setNature; }
    CDesignElevSet* GetDesignElevSet() override { return &m_pData->setDesign; }
    std::vector<stuDmNeBgPt>* GetNatureCalc() override { return &m_pData->vecNatureCalc; }
    std::vector<stuDmDeBgPt>* GetDesignCalc() override { return &m_pData->vecDesignCalc; }
    std::vector<stuDmGdLong>* GetGdLongs() override { return &m_pData->vecGdLong; }

private:
    stuDmData* m_pData;
    stuDmPubParam* m_pPub;
    stuDmCtParam* m_pCt;
};

class ICalculate {
public:
    // Deleting a calculator through this base must be defined.
    virtual ~ICalculate() = default;

    virtual int IsOk() = 0;
    // Slope angles in degrees; 90 stays 90.
    virtual double RealToDrawAngle(double angle);
    virtual double DrawToRealAngle(double angle);
    virtual double PaperToDraw(double mm);
    // Horizontal lengths pass unscaled in section types 3 and 5.
    virtual double RealToDrawX(double length);
    virtual double DrawToRealX(double length);
    virtual double RealToDrawY(double length);
    virtual double DrawToRealY(double length);
    virtual double ElevToY(double elev) = 0;
    virtual double YToElev(double y) = 0;
    virtual double ZhToX(double zh) = 0;
    virtual double XToZh(double x) = 0;
    // The first segment (with its pipeline) whose node chainages hold the
    // chainage; node: its start node at the chainage, else its end node and
    // then next: the following segment of the pipeline. Outputs are null
    // when not found.
    virtual bool GetGdAtZh(double zh, CDmGd*& gd, CDmGd*& next, CDmGx*& gx, CDmJd*& jd);
    // fallback: the design elevation (wells included) when nothing natural.
    virtual bool GetNatureElevAtZh(double zh, double& elev, bool fallback) = 0;
    // useWells: a well's own design elevation within 0.1 of its node.
    virtual bool GetDesignElevAtZh(double zh, double& elev, bool useWells) = 0;
    // The ground samples at both chainages (interpolated) and between; true
    // with at least two.
    virtual bool GetGroundSamples(double zh1, double zh2, std::vector<stuDmNeBgPt>& samples) = 0;
    // Plan length from the start of the segment at the chainage.
    virtual bool GetGdLongAtZh(double zh, double& length) = 0;
    // Pipe elevation of the segment at the chainage and of the next one
    // (when the chainage is at a node between them); true when the first is
    // a value.
    virtual bool GetGdElevAtZh(double zh, double& elev, double& elevNext);
    virtual bool GetRoadZhAtZh(double zh, double& roadZh);
    virtual bool GetMileageAtZh(double zh, double& mileage);
    // On a drawn design (natural) ground line; no value when none holds it.
    virtual double GetLineElevAtZh(double zh, bool design) = 0;
    virtual int IsZhInRange(double zh) = 0;
    virtual double ClampZh(double zh) = 0;
    // The segments before and after the node in its pipeline.
    virtual bool GetAdjacentGds(const CDmJd* jd, CDmGd*& before, CDmGd*& after);
    // The bottom of the node's well: its lowest pipe (branches included)
    // less its sump.
    virtual double GetJdBottomElev(const CDmJd* jd);
    // Ground less the bottom of the excavation at the chainage.
    virtual bool GetWaShenAtZh(double zh, double& depth);

    bool GetGdAtZh(double zh, CDmGd*& gd, CDmGd*& next);
};

class CDmDrawCalc : public ICalculate {
public:
    // Samples from the context, which must outlive the calculator.
    explicit CDmDrawCalc(IDataContext* context);
    CDmDrawCalc(const CDmDrawCalc&) = delete;
    CDmDrawCalc& operator=(const CDmDrawCalc&) = delete;

    using ICalculate::GetGdAtZh;
    int IsOk() override { return 1; }
    double ElevToY(double elev) override;
    double YToElev(double y) override;
    double ZhToX(double zh) override;
    double XToZh(double x) override;
    bool GetNatureElevAtZh(double zh, double& elev, bool fallback) override;
    bool GetDesignElevAtZh(double zh, double& elev, bool useWells) override;
    bool GetGroundSamples(double zh1, double zh2, std::vector<stuDmNeBgPt>& samples) override;
    bool GetGdLongAtZh(double zh, double& length) override;
    double GetLineElevAtZh(double zh, bool design) override;
    int IsZhInRange(double zh) override;
    double ClampZh(double zh) override;
    ~CDmDrawCalc() override = default;

private:
    IDataContext* m_pContext;  // not owned
    CSectionCalc m_sectionCalc;
};
