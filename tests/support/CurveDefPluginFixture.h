#pragma once
// A curve-definition plug-in ("vemk_dypg", "vemk_dyqg") loaded after the
// core and called by name, its dialog and prompts answered from a list of
// lines. The cable network of the route tests is built in a document of the
// host's (selections by the user, and LISP functions, belong to documents):
// the fixture's drawing is that document's database.

#include "CurveDefFixture.h"

#include "AfxWinApp.h"
#include "CommandLineOutput.h"
#include "AcApDocManager.h"
#include "HostDocuments.h"
#include "HostServices.h"
#include "LispValue.h"
#include "PluginHost.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "UiIo.h"

class CurveDefPluginTest : public CurveDefTest {
protected:
    explicit CurveDefPluginTest(const wchar_t* plugin) {
        cadhost::documentClosed(db.get());
        db.reset(cadhost::newDocument()->database());
        cadhost::setProfileFolder(std::wstring(files.path("profile")));
        cadhost::answerDialogsFromEditor();
        for (const wchar_t* name : {L"libVemkCore.so", plugin}) {
            std::wstring error;
            EXPECT_TRUE(cadhost::loadPlugin(name, error)) << cadhost::wideToUtf8(error);
        }
    }
    ~CurveDefPluginTest() override {
        (void)db.release();  // the document's
        cadhost::closeAllDocuments();
        cadhost::unloadAllPlugins();
        cadhost::setUiIo(nullptr);
        cadhost::setProfileFolder(L"");
    }

    // Evaluates the LISP expression with the answer lines, every one of
    // which must be read; what it printed.
    static std::string call(const wchar_t* expression, std::vector<std::wstring> answers) {
        cadhost::CapturedOutput output;
        cadhost::editorInput().setScript(std::move(answers));
        cadhost::LispValue value;
        EXPECT_EQ(cadhost::evaluateLisp(expression, value), RTNORM);
        EXPECT_EQ(cadhost::printLisp(value), L"");  // no value, as acedRetVoid gives
        EXPECT_FALSE(cadhost::editorInput().hasPending());
        return output.text();
    }

    static int profileInt(const wchar_t* section, const wchar_t* key) {
        return static_cast<int>(AfxGetApp()->GetProfileInt(section, key, -99));
    }
    static CString profileString(const wchar_t* section, const wchar_t* key) {
        return AfxGetApp()->GetProfileString(section, key, L"?");
    }

    ScratchFiles files;
};
