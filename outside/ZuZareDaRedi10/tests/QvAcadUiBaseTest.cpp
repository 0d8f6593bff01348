#include "CurrentDrawingTest.h"
#include "QvAcadUiBase.h"

#include "CommandLineOutput.h"
#include "TextEncoding.h"

namespace {

using QvAcadUiBaseTest = CurrentDrawingTest;

TEST_F(QvAcadUiBaseTest, SystemVariablesByKind) {
    using QvAcadUiBase::getSysVar;
    using QvAcadUiBase::setSysVar;
    EXPECT_EQ(setSysVar(L"INSBASE", AcGePoint3d(1, 2, 3)), Acad::eOk);
    AcGePoint3d base;
    EXPECT_EQ(getSysVar(L"INSBASE", base), Acad::eOk);
    EXPECT_EQ(base, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(setSysVar(L"UCSORG", AcGePoint3d(1, 2, 3)), Acad::eInvalidInput);  // read-only
    AcGePoint3d origin(9, 9, 9);
    EXPECT_EQ(getSysVar(L"UCSORG", origin), Acad::eOk);
    EXPECT_EQ(origin, AcGePoint3d(0, 0, 0));

    EXPECT_EQ(setSysVar(L"MODEMACRO", L"出图比例<500>"), Acad::eOk);
    CString text;
    EXPECT_EQ(getSysVar(L"modemacro", text), Acad::eOk);
    EXPECT_EQ(text, CString(L"出图比例<500>"));

    EXPECT_EQ(setSysVar(L"ORTHOMODE", 1), Acad::eOk);
    int ortho = 0;
    EXPECT_EQ(getSysVar(L"ORTHOMODE", ortho), Acad::eOk);
    EXPECT_EQ(ortho, 1);
    double asReal = 0;
    EXPECT_EQ(getSysVar(L"ORTHOMODE", asReal), Acad::eOk);
    EXPECT_EQ(asReal, 1.0);

    EXPECT_EQ(setSysVar(L"SNAPANG", 0.5), Acad::eOk);
    double snap = 0;
    EXPECT_EQ(getSysVar(L"SNAPANG", snap), Acad::eOk);
    EXPECT_DOUBLE_EQ(snap, 0.5);

    // Unknown names and other kinds leave the value alone.
    int untouched = 7;
    EXPECT_EQ(getSysVar(L"NOSUCHVAR", untouched), Acad::eInvalidInput);
    EXPECT_EQ(getSysVar(L"MODEMACRO", untouched), Acad::eInvalidInput);
    EXPECT_EQ(untouched, 7);
    EXPECT_EQ(getSysVar(L"SNAPANG", text), Acad::eInvalidInput);
    EXPECT_EQ(setSysVar(L"NOSUCHVAR", 1), Acad::eInvalidInput);
    EXPECT_EQ(setSysVar(L"ORTHOMODE", L"text"), Acad::eInvalidInput);
}

TEST_F(QvAcadUiBaseTest, YesNoAnswersWithTheDefaultOnEnter) {
    cadhost::CapturedOutput out;
    cadhost::editorInput().setScript({L"y", L"No", L"", L"", L"^C"});
    struct Case { bool defaultYes; int status; bool answer; };
    const Case cases[] = {{false, 3, true}, {true, 3, false}, {true, 3, true}, {false, 3, false}, {true, 0, false}};
    for (const Case& c : cases) {
        bool answer = !c.answer;
        const bool before = answer;
        EXPECT_EQ(QvAcadUiBase::yesNo(L"是否统计现状线路", answer, c.defaultYes), c.status);
        EXPECT_EQ(answer, c.status == 3 ? c.answer : before);
    }
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"\n是否统计现状线路 [是(Y)/否(N)] <否>: ")), std::string::npos);
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"[是(Y)/否(N)] <是>: ")), std::string::npos);
}

}  // namespace
