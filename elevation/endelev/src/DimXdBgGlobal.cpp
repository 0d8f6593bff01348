#include "DimXdBgGlobal.h"

#include "DUDIR.h"
#include "DimFacadeXdBg.h"
#include "DimUpdateServ.h"

void CDimXdBgGlobal::ResetUndo() {
    QV::UndoM();
    nUndoMarks = 0;
}

void CDimXdBgGlobal::UndoMark() {
    QV::UndoM();
    ++nUndoMarks;
}

bool CDimXdBgGlobal::UndoBack() {
    if (nUndoMarks <= 0) return false;
    QV::UndoB();
    --nUndoMarks;
    return true;
}

CDimFacadeXdBg* CDimXdBgGlobal::facade() {
    if (!m_facade) m_facade = new CDimFacadeXdBg;
    return m_facade;
}

void CDimXdBgGlobal::Register() {
    CDimupateRegisiter* registry = CDimUpdateServ::getInstance()->getDimRegServ();
    // Either may already be taken; the facade is the registry's once one holds it.
    const bool start = registry->regist(kXdBgStartKind, facade()) != 0;
    const bool end = registry->regist(kXdBgEndKind, facade()) != 0;
    m_registered = start || end;
}

void CDimXdBgGlobal::Unregister() {
    CDimupateRegisiter* registry = CDimUpdateServ::getInstance()->getDimRegServ();
    if (m_registered) {
        // The registry deletes the facade when the last of its kinds goes.
        if (registry->getAt(kXdBgStartKind) == m_facade) registry->logout(kXdBgStartKind);
        if (registry->getAt(kXdBgEndKind) == m_facade) registry->logout(kXdBgEndKind);
    } else {
        delete m_facade;
    }
    m_facade = nullptr;
    m_registered = false;
}

CDimXdBgGlobal& DimXdBgGlobal() {
    static CDimXdBgGlobal global;
    return global;
}
