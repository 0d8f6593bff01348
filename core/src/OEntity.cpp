/*
 * Wraps one database object, opening it by entity name or by object id and closing it whenever it
 * is reopened, reassigned or destroyed, so at most one object is held open. Each call keeps its
 * status in m_es for errorStatus and errorStatusText. save records the current id and mode so that
 * reopen can open the same object again after close has cleared the id.
 */
#include "OEntity.h"

#include "AcDbCurve.h"
#include "AcDbObject.h"

OEntity::OEntity(const ads_name name, AcDb::OpenMode mode) { open(name, mode); }

OEntity::OEntity(const OEntity& other) { *this = other; }

OEntity& OEntity::operator=(const OEntity& other) {
    if (this == &other) return *this;
    close();
    m_savedId = other.m_savedId;
    m_savedMode = other.m_savedMode;
    m_mode = other.m_mode;
    m_es = other.m_es;
    // A copy opens its own handle to the same object in the same mode instead of sharing the
    // pointer, which each destructor closes; an unopened source passes only its id.
    if (other.m_pObject) open(other.m_id, other.m_mode);
    else m_id = other.m_id;
    return *this;
}

OEntity::~OEntity() { close(); }

bool OEntity::open(const ads_name name, AcDb::OpenMode mode) {
    AcDbObjectId id;
    m_es = acdbGetObjectId(id, name);
    if (m_es != Acad::eOk) {
        close();
        return false;
    }
    return open(id, mode);
}

bool OEntity::open(AcDbObjectId id, AcDb::OpenMode mode) {
    close();
    AcDbObject* object = nullptr;
    m_es = acdbOpenAcDbObject(object, id, mode, false);
    // On failure nothing stays open, because close ran first, and m_es holds the error.
    if (m_es != Acad::eOk) return false;
    m_pObject = object;
    m_id = id;
    m_mode = mode;
    return true;
}

void OEntity::close() {
    if (m_pObject) m_pObject->close();
    m_pObject = nullptr;
    m_id.setNull();
}

void OEntity::save() {
    m_savedId = m_id;
    m_savedMode = m_mode;
}

bool OEntity::reopen(AcDb::OpenMode mode) { return open(m_savedId, mode); }

bool OEntity::reopen() { return open(m_savedId, m_savedMode); }

Acad::ErrorStatus OEntity::upgradeOpen() {
    // With nothing open the status is eNullObjectPointer and m_mode is left as it was.
    m_es = m_pObject ? m_pObject->upgradeOpen() : Acad::eNullObjectPointer;
    if (m_es == Acad::eOk) m_mode = AcDb::kForWrite;
    return m_es;
}

Acad::ErrorStatus OEntity::downgradeOpen() {
    m_es = m_pObject ? m_pObject->downgradeOpen() : Acad::eNullObjectPointer;
    if (m_es == Acad::eOk) m_mode = AcDb::kForRead;
    return m_es;
}

Acad::ErrorStatus OEntity::errorStatus() const { return m_es; }

CString OEntity::errorStatusText() const {
    CString text;
    text.Format(L"OE 错误状态文本：[%s]", acadErrorStatusText(m_es));
    return text;
}

AcDbCurve* OEntity::curve() const { return AcDbCurve::cast(m_pObject); }
