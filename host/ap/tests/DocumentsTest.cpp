#include "AcApDataManager.h"
#include "UiIo.h"
#include "AcEdCommandStack.h"
#include "AfxDlgs.h"
#include "AcApDocManager.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "DialogTemplate.h"
#include "Editor.h"
#include "HostDocuments.h"
#include "CommandLineOutput.h"
#include "DxfFile.h"
#include "HostServices.h"
#include "InputSource.h"
#include "ScratchFiles.h"
#include "ScratchFolder.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

namespace {

// Writes down what the document manager told it, as "event title".
class Recorder : public AcApDocManagerReactor {
public:
    Recorder() { acDocManager->addReactor(this); }
    ~Recorder() override { acDocManager->removeReactor(this); }
    void documentCreated(AcApDocument* doc) override { note(L"created", doc); }
    void documentBecameCurrent(AcApDocument* doc) override { note(L"current", doc); }
    void documentToBeDestroyed(AcApDocument* doc) override { note(L"closing", doc); }
    void documentDestroyed(const ACHAR* fileName) override { events.push_back(std::wstring(L"closed ") + fileName); }
    std::vector<std::wstring> events;

private:
    void note(const wchar_t* what, AcApDocument* doc) { events.push_back(std::wstring(what) + L" " + doc->docTitle()); }
};

class Documents : public ::testing::Test {
protected:
    void TearDown() override { cadhost::closeAllDocuments(); }
};

TEST_F(Documents, TheCurrentDocumentIsTheWorkingDrawingOfHostAndEditor) {
    Recorder recorder;
    AcApDocument* first = cadhost::newDocument();
    AcApDocument* second = cadhost::newDocument();
    EXPECT_EQ(acDocManager->documentCount(), 2);
    EXPECT_EQ(acDocManager->curDocument(), second);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), second->database());
    EXPECT_EQ(cadhost::currentDocument(), second->database());
    EXPECT_EQ(acdbActiveDatabaseArray().length(), 2);
    EXPECT_EQ(acDocManager->document(first->database()), first);

    EXPECT_EQ(acDocManager->activateDocument(first), Acad::eOk);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), first->database());
    EXPECT_EQ(cadhost::currentDocument(), first->database());

    const std::wstring firstTitle = first->docTitle();
    const std::wstring secondTitle = second->docTitle();
    cadhost::closeDocument(first);
    EXPECT_EQ(acDocManager->curDocument(), second);
    EXPECT_EQ(acdbActiveDatabaseArray().length(), 1);
    EXPECT_EQ(recorder.events, (std::vector<std::wstring>{
                                   L"current " + firstTitle, L"created " + firstTitle,
                                   L"current " + secondTitle, L"created " + secondTitle,
                                   L"current " + firstTitle,
                                   L"closing " + firstTitle, L"current " + secondTitle, L"closed " + firstTitle}));

    cadhost::closeDocument(second);
    EXPECT_EQ(acDocManager->curDocument(), nullptr);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
}

TEST_F(Documents, IteratorWalksInOpeningOrder) {
    AcApDocument* a = cadhost::newDocument();
    AcApDocument* b = cadhost::newDocument();
    std::vector<AcApDocument*> seen;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; !it->done(); it->step()) seen.push_back(it->document());
    delete it;
    EXPECT_EQ(seen, (std::vector<AcApDocument*>{a, b}));
}

TEST_F(Documents, LocksNestAndUnlockTakesBackTheLatest) {
    AcApDocument* doc = cadhost::newDocument();
    EXPECT_EQ(doc->lockMode(), AcAp::kNotLocked);
    EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eNotApplicable);
    ASSERT_EQ(acDocManager->lockDocument(doc, AcAp::kRead), Acad::eOk);
    ASSERT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite), Acad::eOk);
    EXPECT_EQ(doc->lockMode(), AcAp::kRead);  // the strongest held: kRead's value is the larger
    EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
    EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
    EXPECT_EQ(doc->lockMode(), AcAp::kNotLocked);
    EXPECT_EQ(acDocManager->lockDocument(nullptr), Acad::eInvalidInput);
}

TEST_F(Documents, ResourceStackSetsWhereDialogsLook) {
    const HINSTANCE host = cadhost::currentResourceHandle();
    const HINSTANCE core = cadhost::newResourceHandle(L"DocumentsTestCore");
    const HINSTANCE route = cadhost::newResourceHandle(L"DocumentsTestRoute");
    acDocManager->pushResourceHandle(core);
    acDocManager->pushResourceHandle(route);
    EXPECT_EQ(cadhost::currentResourceHandle(), route);
    acDocManager->popResourceHandle();
    EXPECT_EQ(cadhost::currentResourceHandle(), core);
    acDocManager->popResourceHandle();
    acDocManager->popResourceHandle();  // one pop too many changes nothing
    EXPECT_EQ(cadhost::currentResourceHandle(), host);
}

TEST_F(Documents, SentStringsAreReadBeforeTheScript) {
    cadhost::InputSource& input = cadhost::editorInput();
    input.clear();
    input.setScript({L"LINE"});
    AcApDocument* doc = cadhost::newDocument();
    EXPECT_EQ(acDocManager->sendStringToExecute(doc, L"(bzlspg) ", false, false, false), Acad::eOk);
    EXPECT_EQ(input.next()->text, L"(bzlspg) ");
    EXPECT_EQ(input.next()->text, L"LINE");
    EXPECT_EQ(acDocManager->sendStringToExecute(nullptr, L"X"), Acad::eInvalidInput);
    input.clear();
}

TEST_F(Documents, DataManagerKeepsOneValuePerDocumentWhileItLives) {
    struct Data {
        int count = 0;
    };
    AcApDataManager<Data> data;
    AcApDocument* a = cadhost::newDocument();
    AcApDocument* b = cadhost::newDocument();
    data.docData().count = 2;  // b is current
    data.docData(a).count = 1;
    EXPECT_EQ(data.docData(b).count, 2);
    cadhost::closeDocument(b);
    EXPECT_EQ(data.dataMap().size(), 1u);
    EXPECT_EQ(data.docData().count, 1);
}

TEST_F(Documents, ReadingAMissingOrUnreadableDrawingSaysWhy) {
    std::wstring error;
    EXPECT_EQ(cadhost::openDocument(L"no/such/drawing.dxf", error), nullptr);
    EXPECT_EQ(error, L"cannot find the drawing no/such/drawing.dxf");
    EXPECT_EQ(acDocManager->documentCount(), 0);
    EXPECT_FALSE(cadhost::saveDocument(nullptr, L"out.dxf", error));
}

// SAVE asks for a name once, QSAVE then saves under it; QUIT ends the run
// with the lines after it unread.
TEST_F(Documents, SaveKeepsTheDrawingsNameAndQuitEndsTheRun) {
    ScratchFiles scratch;
    const std::wstring path = static_cast<const wchar_t*>(scratch.path("saved.dxf"));
    cadhost::registerDocumentCommands();
    cadhost::newDocument();
    cadhost::InputSource& input = cadhost::editorInput();
    input.clear();
    input.setScript({L"SAVE", path, L"LINE", L"0,0", L"1,0", L"", L"QSAVE", L"QUIT", L"NOSUCHCOMMAND"});
    cadhost::CapturedOutput output;
    EXPECT_TRUE(cadhost::runCommandLoop().ok);
    EXPECT_TRUE(input.hasPending());
    const std::string text = output.text();
    EXPECT_EQ(text.find("Save drawing as: "), text.rfind("Save drawing as: ")) << text;
    const std::string saved = "Saved " + cadhost::wideToUtf8(path);
    EXPECT_NE(text.find(saved), text.rfind(saved)) << text;
    EXPECT_TRUE(scratch.has("saved.dxf"));
    input.clear();
}

// A drawing's file is the one the bytes of its name name: 井1 and 管1 in GBK
// are two files, and out\xFF.dxf is saved as those bytes.
TEST_F(Documents, ADrawingIsOpenedAndSavedByTheBytesOfItsName) {
    ScratchFolder scratch;
    const auto wide = [&scratch](const std::string& name) { return cadhost::bytesToWide(scratch.path() + name); };
    const std::string well = "\xBE\xAE" "1.dxf", pipe = "\xB9\xDC" "1.dxf";
    cadhost::registerDocumentCommands();
    cadhost::newDocument();
    cadhost::InputSource& input = cadhost::editorInput();
    input.clear();
    input.setScript({L"SAVEAS", wide(pipe), L"LINE", L"0,0", L"1,0", L"", L"SAVEAS", wide(well), L"OPEN", wide(well),
                     L"SAVEAS", wide("out\xFF.dxf")});
    cadhost::CapturedOutput output;
    ASSERT_TRUE(cadhost::runCommandLoop().ok) << output.text();
    EXPECT_NE(scratch.contentOf("out\xFF.dxf").find("\nLINE\n"), std::string::npos);
    EXPECT_EQ(scratch.contentOf(pipe).find("\nLINE\n"), std::string::npos);
    EXPECT_EQ(scratch.entryCount(), 3u);
    input.clear();
}

// A name a script line gives is the line's bytes, as one on the command line
// is, whichever encoding its text was read in: a Latin-1 café.dxf is no
// caf\uFFFD.dxf, nor is cafè.dxf, a GBK 井1.dxf is found beside 管1.dxf, and
// a UTF-8 one is found too; so at OPEN, SAVEAS, INSERT, SWITCH and a file
// dialog, and after a command on its line. A name holding U+FFFD that was
// made by reading bytes no encoding reads (a LISP string) names no file.
TEST_F(Documents, ANameInAScriptIsTheBytesOfItsLine) {
    const std::string latin1E = "caf\xE9.dxf", latin1Grave = "caf\xE8.dxf", replaced = "caf\xEF\xBF\xBD.dxf";
    const std::string gbkWell = "\xBE\xAE" "1.dxf", gbkPipe = "\xB9\xDC" "1.dxf", utf8Well = "\xE4\xBA\x95" "1.dxf";
    // 淺溝.dxf and 溝淺.dxf in GBK: 淺 is 9C 5C, its second byte that of `\`,
    // beside a folder named by the byte 9C that a cut at it would reach.
    const std::string gbkTrench = "\x9C\x5C\x9C\xCF.dxf", gbkTrench2 = "\x9C\xCF\x9C\x5C.dxf", cutFolder = "\x9C";
    const std::string drawLine = "LINE\n0,0\n1,0\n\n";
    struct Case {
        const char* what;
        std::string script;  // '@' the scratch folder
        std::string drawn;   // the file the line is saved in
        std::string stopped; // the start of why the run stopped; empty: it ran to its end
    };
    const Case kCases[] = {
        {"Latin-1 at SAVEAS", drawLine + "SAVEAS\n@" + latin1E + "\n", latin1E, ""},
        {"Latin-1 after SAVEAS on its line", drawLine + "SAVEAS @" + latin1E + "\n", latin1E, ""},
        {"Latin-1 at OPEN beside a name holding U+FFFD", "OPEN\n@" + latin1Grave + "\n" + drawLine + "QSAVE\n",
         latin1Grave, ""},
        {"GBK at OPEN beside another GBK name", "OPEN\n@" + gbkWell + "\n" + drawLine + "QSAVE\n", gbkWell, ""},
        {"UTF-8 at OPEN", "OPEN\n@" + utf8Well + "\n" + drawLine + "QSAVE\n", utf8Well, ""},
        {"Latin-1 at SWITCH", "OPEN\n@" + latin1Grave + "\nOPEN\n@" + replaced + "\nSWITCH\n" + latin1Grave + "\n" +
                                  drawLine + "QSAVE\n", latin1Grave, ""},
        {"Latin-1 at a file dialog", drawLine + "SAVETOFILE\n@" + latin1E + "\n", latin1E, ""},
        {"Latin-1 at INSERT, block=file", "INSERT\nB=@" + latin1Grave + "\n0,0\n\n\n\n" + drawLine + "SAVEAS\n@" +
                                              latin1E + "\n", latin1E, ""},
        {"GBK at INSERT, a file", "INSERT\n@" + gbkWell + "\n0,0\n\n\n\n" + drawLine + "SAVEAS\n@" + latin1E + "\n",
         latin1E, ""},
        {"GBK holding a \\ byte at OPEN", "OPEN\n@" + gbkTrench + "\n" + drawLine + "QSAVE\n", gbkTrench, ""},
        {"GBK holding a \\ byte at SAVEAS", drawLine + "SAVEAS\n@" + gbkTrench2 + "\n", gbkTrench2, ""},
        {"GBK holding a \\ byte at a file dialog", drawLine + "SAVETOFILE\n@" + gbkTrench2 + "\n", gbkTrench2, ""},
        {"Latin-1 in a LISP string", drawLine + "(command \"SAVEAS\" \"@" + latin1E + "\")\n", "",
         "script line 5 \"@" + replaced + "\": The name holds bytes no encoding reads"},
    };
    const std::string untouched[] = {replaced, gbkPipe};
    cadhost::registerDocumentCommands();
    acedRegCmds->addCommand(L"NameTest", L"SAVETOFILE", L"SAVETOFILE", ACRX_CMD_MODAL, [] {
        CFileDialog dialog(FALSE, L"dxf");
        std::wstring error;
        if (dialog.DoModal() == IDOK) cadhost::saveDocument(acDocManager->curDocument(), dialog.GetPathName().GetString(), error);
    });
    cadhost::answerDialogsFromEditor();
    cadhost::InputSource& input = cadhost::editorInput();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        const auto inScratch = [&scratch](std::string text) {
            for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, scratch.path());
            return text;
        };
        scratch.makeFolder(cutFolder);
        for (const std::string& name : {latin1Grave, replaced, gbkWell, gbkPipe, utf8Well, gbkTrench}) {
            std::wstring error;
            ASSERT_TRUE(cadhost::saveDocument(cadhost::newDocument(), cadhost::bytesToWide(scratch.path() + name), error));
        }
        cadhost::closeAllDocuments();
        cadhost::newDocument();
        scratch.makeFile("run.scr", inScratch(c.script));
        input.clear();
        ASSERT_TRUE(input.loadScript(cadhost::utf8ToWide(scratch.path() + "run.scr")));
        cadhost::CapturedOutput output;
        const cadhost::LoopResult result = cadhost::runCommandLoop();
        EXPECT_EQ(result.ok, c.stopped.empty()) << output.text();
        EXPECT_TRUE(cadhost::wideToBytes(result.message).starts_with(inScratch(c.stopped))) << output.text();
        if (!c.drawn.empty()) {
            EXPECT_NE(scratch.contentOf(c.drawn).find("\nLINE\n"), std::string::npos) << output.text();
        }
        for (const std::string& name : untouched) EXPECT_EQ(scratch.contentOf(name).find("\nLINE\n"), std::string::npos) << name;
        EXPECT_EQ(scratch.entryCount(cutFolder), 0u);
        if (std::string(c.what).find("INSERT") != std::string::npos) {
            EXPECT_NE(scratch.contentOf(c.drawn).find("\nINSERT\n"), std::string::npos);
        }
        cadhost::closeAllDocuments();
        input.clear();
    }
    acedRegCmds->removeGroup(L"NameTest");
    cadhost::setUiIo(nullptr);
}

// A save makes the name it is given, never a file of that name in another
// case; QSAVE writes the file the drawing was read from, whatever case its
// OPEN gave.
TEST_F(Documents, ASaveMakesTheNameGivenAndQsaveTheFileRead) {
    ScratchFolder scratch;
    const auto path = [&scratch](const std::string& name) { return cadhost::bytesToWide(scratch.path() + name); };
    cadhost::registerDocumentCommands();
    cadhost::newDocument();
    cadhost::InputSource& input = cadhost::editorInput();
    input.clear();
    input.setScript({L"SAVEAS", path("notes.DXF"), L"SAVEAS", path("Plan.dxf"), L"LINE", L"0,0", L"1,0", L"",
                     L"SAVEAS", path("notes.dxf"), L"OPEN", path("plan.dxf"), L"LINE", L"0,0", L"1,0", L"", L"QSAVE"});
    cadhost::CapturedOutput output;
    ASSERT_TRUE(cadhost::runCommandLoop().ok) << output.text();
    const auto hasLine = [&scratch](const std::string& name) {
        return scratch.contentOf(name).find("\nLINE\n") != std::string::npos;
    };
    EXPECT_TRUE(hasLine("notes.dxf"));
    EXPECT_FALSE(hasLine("notes.DXF"));
    EXPECT_TRUE(hasLine("Plan.dxf"));
    EXPECT_EQ(scratch.entryCount(), 3u);  // and no plan.dxf
    EXPECT_NE(output.text().find("Current drawing: Plan.dxf"), std::string::npos) << output.text();
    input.clear();
}

// Saving takes no undo step, so that U and UNDO n over saves reach the
// commands before them, and undoing says which commands it took back.
TEST_F(Documents, SavingIsNoUndoStep) {
    ScratchFiles scratch;
    const std::wstring path = static_cast<const wchar_t*>(scratch.path("saved.dxf"));
    cadhost::registerDocumentCommands();
    const struct {
        const char* name;
        std::vector<std::wstring> after;  // lines after a save, three lines and a circle drawn
        int entitiesLeft;
        const char* said;
    } cases[] = {
        {"U right after SAVEAS", {L"SAVEAS", path, L"U"}, 3, "\nCIRCLE"},
        {"U right after QSAVE", {L"QSAVE", L"U"}, 3, "\nCIRCLE"},
        {"UNDO 2 over saves", {L"QSAVE", L"SAVE", L"UNDO", L"2"}, 2, "\nCIRCLE LINE"},
        {"UNDO 9 with four to undo", {L"QSAVE", L"UNDO", L"9", L"SAVEAS", path, L"U"}, 0,
         "\nCIRCLE LINE LINE LINE\nEverything has been undone\nCommand: SAVEAS"},
    };
    for (const auto& c : cases) {
        cadhost::newDocument();
        cadhost::InputSource& input = cadhost::editorInput();
        input.clear();
        // Named first, so that no save asks for a name.
        std::vector<std::wstring> lines = {L"SAVEAS", path, L"LINE", L"0,0", L"1,0", L"", L"LINE", L"0,1", L"1,1", L"",
                                           L"LINE", L"0,2", L"1,2", L"", L"CIRCLE", L"5,5", L"1"};
        lines.insert(lines.end(), c.after.begin(), c.after.end());
        input.setScript(lines);
        cadhost::CapturedOutput output;
        EXPECT_TRUE(cadhost::runCommandLoop().ok) << c.name;
        AcDbBlockTableRecord* space = nullptr;
        AcDbDatabase* db = acDocManager->curDocument()->database();
        ASSERT_EQ(acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead), Acad::eOk);
        int entities = 0;
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) ++entities;
        delete it;
        space->close();
        EXPECT_EQ(entities, c.entitiesLeft) << c.name;
        EXPECT_NE(output.text().find(c.said), std::string::npos) << c.name << "\n" << output.text();
        input.clear();
        cadhost::closeAllDocuments();
    }
}

// A drawing OPEN cannot read stops the script at its line: what follows
// would edit and save the drawing that was current instead.
TEST_F(Documents, AFailedOpenStopsTheScriptAtItsLine) {
    cadhost::registerDocumentCommands();
    ScratchFolder scratch;
    scratch.makeFile("broken.dxf", "garbage\n");
    std::wstring error;
    AcApDocument* doc = cadhost::newDocument();
    const std::wstring opened = cadhost::utf8ToWide(scratch.path() + "opened.dxf");
    ASSERT_TRUE(cadhost::saveDocument(doc, opened, error)) << cadhost::wideToUtf8(error);
    const std::string before = scratch.contentOf("opened.dxf");
    const std::pair<std::string, std::wstring> kCases[] = {{"missing.dxf", L"cannot find the drawing "},
                                                           {"broken.dxf", L"cannot read the drawing "}};
    for (const auto& [name, reason] : kCases) {
        SCOPED_TRACE(name);
        const std::wstring path = cadhost::utf8ToWide(scratch.path() + name);
        cadhost::InputSource& input = cadhost::editorInput();
        input.clear();
        input.setScript({L"OPEN", path, L"LINE", L"0,0", L"1,0", L"", L"QSAVE"});
        cadhost::CapturedOutput output;
        const cadhost::LoopResult result = cadhost::runCommandLoop();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.line, 2);
        EXPECT_TRUE(result.message.starts_with(L"script line 2 \"" + path + L"\": " + reason + path))
            << cadhost::wideToUtf8(result.message);
        EXPECT_TRUE(input.hasPending());  // the LINE and the QSAVE after it
        EXPECT_EQ(acDocManager->curDocument(), doc);
        EXPECT_EQ(scratch.contentOf("opened.dxf"), before);
        input.clear();
    }
    cadhost::closeAllDocuments();
}

// A save that fails stops the script at the line that asked for it: the
// drawing keeps its name, and nothing after the line runs (the QSAVE that
// would write the changed drawing over the file it was opened from).
TEST_F(Documents, AFailedSaveStopsTheScriptAtItsLine) {
    cadhost::registerDocumentCommands();
    struct Case {
        const char* what;
        std::vector<std::string> save;  // the lines that save, after a line is drawn
        const char* failedText;         // "@" the scratch folder
        std::string reason;
    };
    const Case kCases[] = {
        {"SAVEAS to a missing folder", {"SAVEAS", "@none/out.dxf"}, "@none/out.dxf",
         "cannot save the drawing as @none/out.dxf: the folder @none does not exist (eFileAccessErr)"},
        {"SAVEAS over a read-only file", {"SAVEAS", "@locked.dxf"}, "@locked.dxf",
         "cannot save the drawing as @locked.dxf: @locked.dxf is read-only (eFileAccessErr)"},
        {"SAVEAS with its name on the line", {"SAVEAS @none/out.dxf"}, "@none/out.dxf",
         "cannot save the drawing as @none/out.dxf: the folder @none does not exist (eFileAccessErr)"},
        {"QSAVE of a read-only drawing", {"QSAVE"}, "QSAVE",
         "cannot save the drawing as @opened.dxf: @opened.dxf is read-only (eFileAccessErr)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        const auto inScratch = [&scratch](std::string text) {
            for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, scratch.path());
            return cadhost::utf8ToWide(text);
        };
        std::wstring error;
        AcApDocument* doc = cadhost::newDocument();
        ASSERT_TRUE(cadhost::saveDocument(doc, inScratch("@opened.dxf"), error)) << cadhost::wideToUtf8(error);
        scratch.makeFile("locked.dxf", "kept");
        ::chmod((scratch.path() + "locked.dxf").c_str(), 0444);
        if (c.save.front() == "QSAVE") ::chmod((scratch.path() + "opened.dxf").c_str(), 0444);
        const std::string opened = scratch.contentOf("opened.dxf");

        std::vector<std::wstring> lines = {L"LINE", L"0,0", L"1,0", L""};
        for (const std::string& line : c.save) lines.push_back(inScratch(line));
        lines.push_back(L"QSAVE");
        cadhost::InputSource& input = cadhost::editorInput();
        input.clear();
        input.setScript(lines);
        cadhost::CapturedOutput output;
        const cadhost::LoopResult result = cadhost::runCommandLoop();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.line, static_cast<int>(c.save.size() == 1 ? 5 : 6));
        EXPECT_EQ(result.message, L"script line " + std::to_wstring(result.line) + L" \"" + inScratch(c.failedText) +
                                      L"\": " + inScratch(c.reason));
        EXPECT_TRUE(input.hasPending());  // the QSAVE after it
        EXPECT_EQ(std::wstring(doc->fileName()), inScratch("@opened.dxf"));
        EXPECT_EQ(scratch.contentOf("opened.dxf"), opened);
        EXPECT_EQ(scratch.contentOf("locked.dxf"), "kept");
        input.clear();
        cadhost::closeAllDocuments();
    }
}

// CLOSE and QUIT ask before a drawing that changed goes, as a CAD program
// does: Yes saves it under its name (asking for one when it has none), No
// lets the changes go, Cancel keeps it open and the run going; a script that
// ends at the question stops there, and a save that fails stops it at the
// answer. Unchanged drawings, and the one --save writes when the run ends,
// are not asked about. The run starts with a new drawing and site.dxf, opened
// second and current; each script but the one ending at the question ends
// with a REDRAW.
TEST_F(Documents, ClosingAChangedDrawingAsksWhetherToSaveIt) {
    cadhost::registerDocumentCommands();
    cadhost::answerDialogsFromEditor();
    struct Case {
        const char* what;
        std::vector<std::wstring> lines;
        bool savedAtEnd;      // site.dxf is the drawing --save writes
        std::string asked;    // the drawings asked about, in order; "%" the new drawing
        bool quit;            // the run ended at QUIT, before the REDRAW
        bool siteOpen;        // site.dxf is open afterwards
        bool siteSaved;       // its file holds the line drawn
        std::wstring stopped; // why the run stopped; "@" the scratch folder
    };
    const std::vector<std::wstring> drawn = {L"LINE", L"0,0", L"1,0", L""};
    const auto with = [&drawn](std::vector<std::wstring> after) {
        std::vector<std::wstring> lines = drawn;
        lines.insert(lines.end(), after.begin(), after.end());
        return lines;
    };
    const Case kCases[] = {
        {"CLOSE, No", with({L"CLOSE", L"NO"}), false, "site.dxf", false, false, false, L""},
        {"CLOSE, Yes", with({L"CLOSE", L"yes"}), false, "site.dxf", false, false, true, L""},
        {"CLOSE, Cancel", with({L"CLOSE", L"CANCEL"}), false, "site.dxf", false, true, false, L""},
        {"CLOSE, Esc", with({L"CLOSE", L"^C"}), false, "site.dxf", false, true, false, L""},
        {"CLOSE unchanged", {L"CLOSE"}, false, "", false, false, false, L""},
        {"CLOSE at the end of the script", with({L"CLOSE"}), false, "site.dxf", false, true, false,
         L"the script ended while the message box \"Save changes to site.dxf?\" waited for an answer"},
        {"CLOSE, Yes over a read-only file", with({L"CLOSE", L"YES"}), false, "site.dxf", false, true, false,
         L"script line 6 \"YES\": cannot save the drawing as @site.dxf: @site.dxf is read-only (eFileAccessErr)"},
        {"QUIT, Yes for both", with({L"SWITCH", L"1", L"CIRCLE", L"0,0", L"1", L"QUIT", L"YES", L"@new.dxf", L"YES"}),
         false, "% site.dxf", true, true, true, L""},
        {"QUIT, Cancel", with({L"QUIT", L"CANCEL"}), false, "site.dxf", false, true, false, L""},
        {"QUIT with the drawing --save writes", with({L"QUIT"}), true, "", true, true, false, L""},
        {"QUIT unchanged", {L"QUIT"}, false, "", true, true, false, L""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        const auto inScratch = [&scratch](std::wstring text) {
            for (size_t at; (at = text.find(L'@')) != std::wstring::npos;) text.replace(at, 1, scratch.wpath());
            return text;
        };
        std::wstring error;
        AcApDocument* made = cadhost::newDocument();
        ASSERT_TRUE(cadhost::saveDocument(made, inScratch(L"@site.dxf"), error)) << cadhost::wideToUtf8(error);
        cadhost::closeDocument(made);
        if (c.stopped.starts_with(L"script line")) ::chmod((scratch.path() + "site.dxf").c_str(), 0444);
        const std::string before = scratch.contentOf("site.dxf");
        AcApDocument* fresh = cadhost::newDocument();
        const std::string freshTitle = cadhost::wideToUtf8(fresh->docTitle());
        AcApDocument* site = cadhost::openDocument(inScratch(L"@site.dxf"), error);
        ASSERT_NE(site, nullptr) << cadhost::wideToUtf8(error);
        cadhost::setDrawingSavedAtEnd(c.savedAtEnd ? site : nullptr);

        std::vector<std::wstring> lines;
        for (const std::wstring& line : c.lines) lines.push_back(inScratch(line));
        const bool endsAtTheQuestion = c.stopped.starts_with(L"the script ended");
        if (!endsAtTheQuestion) lines.push_back(L"REDRAW");
        cadhost::InputSource& input = cadhost::editorInput();
        input.clear();
        input.setScript(lines);
        cadhost::CapturedOutput output;
        const cadhost::LoopResult result = cadhost::runCommandLoop();

        EXPECT_EQ(result.message, inScratch(c.stopped));
        EXPECT_EQ(result.ok, c.stopped.empty());
        std::string asked;
        const std::string text = output.text();
        const std::string question = "Save changes to ";
        for (size_t at = text.find(question); at != std::string::npos; at = text.find(question, at + 1)) {
            const size_t start = at + question.size();
            asked.append(asked.empty() ? "" : " ").append(text, start, text.find('?', start) - start);
        }
        std::string expectedAsked = c.asked;
        if (const size_t at = expectedAsked.find('%'); at != std::string::npos)
            expectedAsked.replace(at, 1, freshTitle);
        EXPECT_EQ(asked, expectedAsked) << text;
        EXPECT_EQ(input.hasPending(), c.quit || (!c.stopped.empty() && !endsAtTheQuestion)) << text;
        const std::vector<AcApDocument*> open = cadhost::openDocuments();
        EXPECT_EQ(std::find(open.begin(), open.end(), site) != open.end(), c.siteOpen);
        EXPECT_EQ(scratch.contentOf("site.dxf") != before, c.siteSaved);
        if (c.asked.find('%') != std::string::npos) {
            EXPECT_TRUE(scratch.has("new.dxf"));
        }
        input.clear();
        cadhost::setDrawingSavedAtEnd(nullptr);
        cadhost::closeAllDocuments();
    }
}

// Only a regular file is read as a drawing: anything else is refused at once,
// saying what it is, before a byte is read (a FIFO would wait for a writer for
// ever, a device give bytes for ever).
TEST_F(Documents, OnlyARegularFileOpensAsADrawing) {
    ScratchFolder scratch;
    scratch.makeFolder("folder.dxf");
    ASSERT_EQ(::mkfifo((scratch.path() + "fifo.dxf").c_str(), 0600), 0);
    std::filesystem::create_symlink("loop.dxf", scratch.path() + "loop.dxf");
    const std::string socketPath = scratch.path() + "socket.dxf";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    struct Case {
        std::string path;
        std::string error;
    };
    const Case kCases[] = {
        {scratch.path() + "folder.dxf", "a directory, not a drawing"},
        {scratch.path() + "fifo.dxf", "a FIFO (named pipe), not a drawing"},
        {"/dev/zero", "a device, not a drawing"},
        {socketPath, "a socket, not a drawing"},
        {scratch.path() + "loop.dxf", "a loop of symbolic links"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        const std::wstring path = cadhost::utf8ToWide(c.path);
        const std::wstring expected = L"cannot read the drawing " + path + L": " + cadhost::utf8ToWide(c.error);
        EXPECT_EQ(cadhost::unreadableDrawing(path), expected);
        std::wstring error;
        EXPECT_EQ(cadhost::openDocument(path, error), nullptr);
        EXPECT_EQ(error, expected);
        // Read by the drawing's own reader, as INSERT and plug-ins read a drawing file.
        AcDbDatabase db(false, true);
        EXPECT_NE(db.readDwgFile(path.c_str()), Acad::eOk);
        EXPECT_EQ(cadhost::lastDxfError(), c.error);
    }
    EXPECT_EQ(acDocManager->documentCount(), 0);
    ::close(listening);
}

}  // namespace
