#pragma once
// The status line of the core plug-in: "出图比例<n>" in MODEMACRO, the output
// scale of the current drawing. The document reactor keeps one database
// reactor per open drawing; each rewrites the status line when the working
// drawing's setup object changes.

#include "AcApDocManager.h"
#include "AcDbDatabase.h"
#include "AfxCollections.h"

// The output scale labels are drawn with for the one a setup object holds:
// that one within vemk::kScale, else the default 500. The status line shows
// it, and Vemk::GetCtbl gives it.
double UsedOutputScale(double stored);

class CVemkDbReactor : public AcDbDatabaseReactor {
    CADHOST_RX_DECLARE(CVemkDbReactor)
public:
    // Registers with db when it is not null.
    explicit CVemkDbReactor(AcDbDatabase* db = nullptr);
    ~CVemkDbReactor() override;
    CVemkDbReactor(const CVemkDbReactor&) = delete;
    CVemkDbReactor& operator=(const CVemkDbReactor&) = delete;

    void objectModified(const AcDbDatabase* db, const AcDbObject* object) override;
    // The drawing goes: there is nothing left to detach from.
    void goodbye(const AcDbDatabase* db) override;

    virtual void attach(AcDbDatabase* db);
    virtual void detach();
    virtual AcDbDatabase* database() const;
    virtual bool isAttached() const;

private:
    AcDbDatabase* m_pDb = nullptr;
};

class CVemkDocReactor : public AcApDocManagerReactor {
    CADHOST_RX_DECLARE(CVemkDocReactor)
public:
    // Registers with the document manager only when asked to.
    explicit CVemkDocReactor(bool autoAttach = true);
    ~CVemkDocReactor() override;
    CVemkDocReactor(const CVemkDocReactor&) = delete;
    CVemkDocReactor& operator=(const CVemkDocReactor&) = delete;

    void documentToBeDestroyed(AcApDocument* doc) override;
    void documentBecameCurrent(AcApDocument* doc) override;

    // Registers with the document manager, watches every open drawing and
    // shows the working drawing's scale.
    virtual void attach();
    // Unregisters from the document manager; the database reactors stay.
    virtual void detach();
    virtual AcApDocManager* docManager() const;
    virtual bool isAttached() const;

    // Deletes every database reactor: nothing reacts any more.
    void removeDbReactors();

private:
    // Registers with the document manager, when there is one.
    void listenToDocManager();
    // The index of db in the table, -1 when it is not there.
    INT_PTR indexOf(const AcDbDatabase* db) const;
    void watch(AcDbDatabase* db);

    bool m_bAttached = false;
    CArray<CVemkDbReactor*> m_dbReactors;
    CArray<AcDbDatabase*> m_databases;
    friend struct VemkDocReactorAccess;
};

// Writes "出图比例<scale>" to MODEMACRO from the setup object of db; a drawing
// without a readable setup object leaves the status line as it was.
void VemkShowCtblStatus(AcDbDatabase* db);
