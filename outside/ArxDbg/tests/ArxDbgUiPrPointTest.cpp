#include "ArxDbgUiPrKeyWord.h"
#include "ArxDbgUiPrPoint.h"

#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "CurrentDrawingTest.h"
#include "GeMath.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class ArxDbgUiPrPointTest : public CurrentDrawingTest {};

TEST_F(ArxDbgUiPrPointTest, AnswersComeBackAsTheStatusOfTheirKind) {
    const struct {
        const char* name;
        std::vector<std::wstring> answers;
        bool allowNone;
        ArxDbgUiPrBase::Status status;
        AcGePoint3d value;
        const wchar_t* keyword;
    } kCases[] = {
        {"point", {L"3,4"}, false, ArxDbgUiPrBase::kOk, {3, 4, 0}, L""},
        {"keyword", {L"u"}, false, ArxDbgUiPrBase::kKeyWord, {}, L"Undo"},
        {"Enter allowed", {L""}, true, ArxDbgUiPrBase::kNone, {}, L""},
        {"Esc", {L"^C"}, false, ArxDbgUiPrBase::kCancel, {}, L""},
        {"end of input", {}, false, ArxDbgUiPrBase::kCancel, {}, L""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        cadhost::editorInput().clear();
        cadhost::editorInput().setScript(c.answers);
        ArxDbgUiPrPoint prompt(L"\n点示布置方向", L"Undo");
        prompt.setAllowNone(c.allowNone);
        EXPECT_EQ(prompt.go(), c.status);
        EXPECT_EQ(prompt.value(), c.value);
        EXPECT_EQ(prompt.keyWordPicked(), CString(c.keyword));
    }
}

TEST_F(ArxDbgUiPrPointTest, EnterIsAskedAgainWhenNotAllowedAndPointsStayInTheUcs) {
    cadhost::UcsState ucs;
    ucs.origin = AcGePoint3d(10, 0, 0);
    ucs.rotation = cadhost::kPi / 2;
    cadhost::setCurrentUcs(ucs);
    std::istringstream typed("\n1,2\n");
    cadhost::editorInput().setKeyboard(&typed);
    cadhost::CapturedOutput out;
    ArxDbgUiPrPoint prompt(L"\n点示布置方向", nullptr);
    prompt.setBasePt(AcGePoint3d(0, 0, 0));
    EXPECT_EQ(prompt.go(), ArxDbgUiPrBase::kOk);
    EXPECT_EQ(prompt.value(), AcGePoint3d(1, 2, 0));
    EXPECT_NE(out.text().find("点示布置方向"), std::string::npos);
    cadhost::setCurrentUcs({});
}

TEST_F(ArxDbgUiPrPointTest, KeyWordPromptAnswers) {
    const struct {
        const char* name;
        std::vector<std::wstring> answers;
        bool allowNone;
        ArxDbgUiPrBase::Status status;
        const wchar_t* keyword;
    } kCases[] = {
        {"keyword in any case", {L"p"}, false, ArxDbgUiPrBase::kOk, L"P"},
        {"Enter allowed", {L""}, true, ArxDbgUiPrBase::kNone, L""},
        {"whole keyword", {L"H"}, false, ArxDbgUiPrBase::kOk, L"H"},
        {"Esc", {L"^C"}, true, ArxDbgUiPrBase::kCancel, L""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        cadhost::editorInput().clear();
        cadhost::editorInput().setScript(c.answers);
        cadhost::CapturedOutput out;
        ArxDbgUiPrKeyWord prompt(L"选择标注方式：[引线水平标(Y)/引线平行管标(P)/水平标注(H)]<平行管线标注>", L"Y P H");
        prompt.setAllowNone(c.allowNone);
        EXPECT_EQ(prompt.go(), c.status);
        EXPECT_EQ(prompt.keyWordPicked(), CString(c.keyword));
        EXPECT_NE(out.text().find("选择标注方式"), std::string::npos);
    }
}

}  // namespace
