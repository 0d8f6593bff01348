#pragma once
// The documents: one per open drawing, one of them current. The current
// document's database is the working database, the editor works on it, and
// the document manager's reactors hear when documents come, go and become
// current. The host opens several drawings at once (the OPEN, NEW, SWITCH and
// CLOSE commands, or a plug-in's request); plug-in statics are per process.

#include "AcRxObject.h"
#include "AcadErrorStatus.h"
#include "WinTypes.h"

#include <string>
#include <vector>

class AcDbDatabase;
class AcApDocManagerReactor;

namespace AcAp {
enum DocLockMode {
    kNone = 0x00,
    kAutoWrite = 0x01,
    kNotLocked = 0x02,
    kWrite = 0x04,
    kProtectedAutoWrite = 0x14,
    kRead = 0x20,
    kXWrite = 0x40,
};
}  // namespace AcAp

class AcApDocument {
public:
    AcDbDatabase* database() const { return mDatabase; }
    // The full path of the drawing file; "DrawingN.dwg" for a new drawing.
    const ACHAR* fileName() const { return mFileName.c_str(); }
    // The file name without its folder.
    const ACHAR* docTitle() const { return mTitle.c_str(); }
    // The strongest lock held, kNotLocked when none.
    AcAp::DocLockMode lockMode(bool includeMyLocks = true) const;
    AcAp::DocLockMode myLockMode() const { return lockMode(); }
    bool isReadOnly() const { return false; }

    // The host's own: documents are made and closed by the document manager.
    AcApDocument(AcDbDatabase* database, std::wstring fileName);
    ~AcApDocument();
    AcApDocument(const AcApDocument&) = delete;
    AcApDocument& operator=(const AcApDocument&) = delete;
    void setFileName(std::wstring fileName);
    std::vector<AcAp::DocLockMode>& locks() { return mLocks; }

private:
    AcDbDatabase* mDatabase;
    std::wstring mFileName;
    std::wstring mTitle;
    std::vector<AcAp::DocLockMode> mLocks;
};

class AcApDocManagerReactor : public AcRxObject {
    CADHOST_RX_DECLARE(AcApDocManagerReactor)
public:
    virtual void documentCreateStarted(AcApDocument*) {}
    virtual void documentCreated(AcApDocument*) {}
    virtual void documentToBeDestroyed(AcApDocument*) {}
    virtual void documentDestroyed(const ACHAR* fileName) { (void)fileName; }
    virtual void documentLockModeChanged(AcApDocument*, AcAp::DocLockMode myPrevious, AcAp::DocLockMode myCurrent,
                                         AcAp::DocLockMode current, const ACHAR* globalCmdName) {
        (void)myPrevious, (void)myCurrent, (void)current, (void)globalCmdName;
    }
    virtual void documentBecameCurrent(AcApDocument*) {}
    virtual void documentToBeActivated(AcApDocument*) {}
    virtual void documentToBeDeactivated(AcApDocument*) {}
    virtual void documentActivated(AcApDocument*) {}
};

class AcApDocumentIterator {
public:
    virtual ~AcApDocumentIterator() = default;
    virtual bool done() = 0;
    virtual void step() = 0;
    virtual AcApDocument* document() = 0;
};

class AcApDocManager : public AcRxObject {
    CADHOST_RX_DECLARE(AcApDocManager)
public:
    AcApDocument* curDocument() const;
    AcApDocument* mdiActiveDocument() const { return curDocument(); }
    AcApDocument* document(const AcDbDatabase* database) const;
    int documentCount() const;
    // In opening order; the caller deletes the iterator.
    AcApDocumentIterator* newAcApDocumentIterator();

    // Makes the document current (and active: there is one window).
    Acad::ErrorStatus setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kNone, bool activate = false);
    Acad::ErrorStatus activateDocument(AcApDocument* doc, bool passScript = false);

    // Locks nest; each unlock takes back the latest lock. eLockViolation for
    // a second writer's lock is not needed here: the host has one command thread.
    Acad::ErrorStatus lockDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kWrite,
                                   const ACHAR* globalCmdName = nullptr, const ACHAR* localCmdName = nullptr,
                                   bool prompt = true);
    Acad::ErrorStatus unlockDocument(AcApDocument* doc);

    void addReactor(AcApDocManagerReactor* reactor);
    void removeReactor(AcApDocManagerReactor* reactor);

    // The resource handle dialogs take their templates from: a plain stack.
    void pushResourceHandle(HINSTANCE resources);
    void pushAcadResourceHandle();
    void popResourceHandle();

    // Queues text for the command line, read before the next script line;
    // a line end in the text ends a line.
    Acad::ErrorStatus sendStringToExecute(AcApDocument* doc, const ACHAR* text, bool activate = true,
                                          bool wrapUpInactiveDoc = false, bool echoString = true);

    // A new drawing or a drawing file, opened as a new current document.
    Acad::ErrorStatus appContextNewDocument(const ACHAR* templateName);
    Acad::ErrorStatus appContextOpenDocument(const ACHAR* fileName);
    Acad::ErrorStatus closeDocument(AcApDocument* doc);
    bool isApplicationContext() const { return false; }
};

AcApDocManager* acDocManagerPtr();
#define acDocManager (acDocManagerPtr())
