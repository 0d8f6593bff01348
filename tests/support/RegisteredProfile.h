#pragma once
// A profile registered in the profile context the way a drawing registers
// it: parameters, data context, calculator and (when placed) the placement.
// Everything registered is taken back at the end of the test.

#include "CommandLineOutput.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DmDrawCalc.h"

#include <memory>

class RegisteredProfile {
public:
    RegisteredProfile() : m_savedPub(*ctx()->GetPubParam()), m_savedCt(*ctx()->GetCtParam()) {
        pub.dHorzScale = 1000;
        pub.dVertScale = 100;
        pub.dDrawScale = 1000;
        pub.nDrawDir = 1;
    }
    ~RegisteredProfile() {
        ctx()->SetDataContext(nullptr);
        ctx()->SetCalculate(nullptr);
        ctx()->SetPubParam(m_savedPub);
        ctx()->SetCtParam(m_savedCt);
        ctx()->SetDrawData(stuDmDrawData());
    }
    RegisteredProfile(const RegisteredProfile&) = delete;
    RegisteredProfile& operator=(const RegisteredProfile&) = delete;

    // Registers data, pub and ct as they stand now (again after changes).
    void Register() {
        m_calc = std::make_unique<CDmDrawCalc>(&m_context);
        ctx()->SetPubParam(pub);
        ctx()->SetCtParam(ct);
        ctx()->SetDataContext(&m_context);
        ctx()->SetCalculate(m_calc.get());
    }
    // Registers, then places the table's corner at insert under a head of two
    // 10 mm rows; false when the placement fails.
    bool Place(const AcGePoint3d& insert = AcGePoint3d(1000, 2000, 0)) {
        Register();
        stuDmTableHead head;
        head.vecRows.resize(2);
        head.vecRows[0].dHeight = head.vecRows[1].dHeight = 10;
        stuDmDrawData drawn;
        cadhost::CapturedOutput quiet;  // the ruler's note
        if (!CDmCalc::CalcDrawData(data, pub, ct, insert, head, drawn)) return false;
        ctx()->SetDrawData(drawn);
        return true;
    }
    ICalculate& calc() { return *m_calc; }
    const stuDmDrawData& drawn() { return *ctx()->GetDrawData(); }

    stuDmData data;
    stuDmPubParam pub;
    stuDmCtParam ct;

private:
    static CDmCtData* ctx() { return GetDmCtData(); }

    stuDmPubParam m_savedPub;
    stuDmCtParam m_savedCt;
    CDmDrawData m_context{&data, &pub, &ct};
    std::unique_ptr<CDmDrawCalc> m_calc;
};

// For the tests that draw a whole profile: a table head of two 10 mm rows
// ("节点编号" first), 30 mm wide, without a head drawing, in place of the
// installation's; the installation's head and no ruler again afterwards.
class TwoRowTableHeadScope {
public:
    TwoRowTableHeadScope() : m_saved(*GetDmCtData()->GetTableHead()) {
        stuDmTableHead head;
        head.dHeadValue = 30;
        head.vecRows.resize(2);
        head.vecRows[0].strName = head.vecRows[0].strCode = L"节点编号";
        head.vecRows[0].dHeight = head.vecRows[1].dHeight = 10;
        GetDmCtData()->SetTableHead(head);
    }
    ~TwoRowTableHeadScope() {
        GetDmCtData()->SetTableHead(m_saved);
        GetDmCtData()->SetBiaoChiId(AcDbObjectId());
    }
    TwoRowTableHeadScope(const TwoRowTableHeadScope&) = delete;
    TwoRowTableHeadScope& operator=(const TwoRowTableHeadScope&) = delete;

private:
    stuDmTableHead m_saved;
};
