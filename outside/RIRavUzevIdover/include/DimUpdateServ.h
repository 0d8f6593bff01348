#pragma once
// The label auto-update service: the facades that rebuild the labels of one
// kind, registered under the kind's name, and the message they are given.
//
//   auto* facade = new CMyLabelFacade;
//   CDimupateRegisiter* registry = CDimUpdateServ::getInstance()->getDimRegServ();
//   if (!registry->regist(L"MyLabel", facade)) delete facade;   // on unload: registry->logout(L"MyLabel")

#include "AcDbObjectId.h"
#include "CString.h"

class AcDbEntity;

#include <vector>

// What a facade is asked to rebuild.
struct StuUDMessage {
    CString strDimName;     // the label kind
    AcDbObjectIdArray ids;  // the labelled entities
    int nForce = 0;         // nonzero: rebuild even when nothing changed
};

// The labels of one kind. CDimManager::UpdateDim calls Redraw directly; go
// is for the facade's own users (a facade may run a command there).
class CDimFacade {
public:
    virtual ~CDimFacade();
    // By default Redraw.
    virtual int go(const StuUDMessage* message);
    // Rebuilds the labels the message names from their records: 1 when one
    // was rebuilt; by default nothing, 0.
    virtual int Redraw(const StuUDMessage* message);
    // Whether an entity linked to a label of this kind is one of the label's
    // own, which its redraw or deletion erases: the list may have been
    // edited by another program and name anything. By default a text, a
    // line or a polyline (a leader line) that carries no extended data; a
    // facade narrows that to its label's layers.
    virtual bool IsLabelEntity(const AcDbEntity* entity) const;
};

// The facades by kind name (without regard to case). A registered facade
// belongs to the registry: logout deletes it once no name holds it any more
// (one facade may serve several kinds). A plug-in logs its facades out when
// it unloads: the registry never deletes one at its own end, as the code of
// a facade still registered then may be gone.
class CDimupateRegisiter {
public:
    CDimupateRegisiter() = default;
    CDimupateRegisiter(const CDimupateRegisiter&) = delete;
    CDimupateRegisiter& operator=(const CDimupateRegisiter&) = delete;

    // Nonzero when registered; 0 for an empty name, a null facade or a name
    // that already has one (the caller still owns the facade then).
    int regist(const ACHAR* name, CDimFacade* facade);
    // The facade of the kind, or null.
    CDimFacade* getAt(const ACHAR* name) const;
    // Withdraws the kind; nonzero when it had a facade.
    int logout(const ACHAR* name);

private:
    struct Entry {
        CString name;
        CDimFacade* facade;
    };
    std::vector<Entry>::const_iterator find(const ACHAR* name) const;
    std::vector<Entry> m_facades;
};

class CDimUpdateServ {
public:
    // The one service of the process.
    static CDimUpdateServ* getInstance();
    CDimupateRegisiter* getDimRegServ() { return &m_registry; }

private:
    CDimUpdateServ() = default;
    CDimupateRegisiter m_registry;
};
