#include "AcApDataManager.h"
#include "AcApDocManager.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "DialogTemplate.h"
#include "Editor.h"
#include "HostDocuments.h"
#include "CommandLineOutput.h"
#include "InputSource.h"
#include "ScratchFiles.h"

#include <gtest/gtest.h>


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

}  // namespace
