#pragma once
// One drawing object held open, with the way it was opened remembered, so a
// caller can close it for a while (save, close, reopen) or change its mode.
// The object is closed when the OEntity goes.

#include "AcDbDefs.h"
#include "AcDbObjectId.h"
#include "AcadErrorStatus.h"
#include "AdsResBuf.h"
#include "CString.h"

class AcDbCurve;
class AcDbObject;

class OEntity {
public:
    OEntity() = default;
    // Converts the name and opens the object; errorStatus tells the result.
    OEntity(const ads_name name, AcDb::OpenMode mode);
    // Another OEntity's id, modes and saved pair; its object is opened anew
    // here, so the two never close the same open object.
    OEntity(const OEntity& other);
    OEntity& operator=(const OEntity& other);
    virtual ~OEntity();

    virtual bool open(const ads_name name, AcDb::OpenMode mode);
    // Erased objects do not open.
    virtual bool open(AcDbObjectId id, AcDb::OpenMode mode);
    // Closes the object and forgets it and its id.
    virtual void close();
    // Remembers the id and mode, for reopen.
    virtual void save();
    virtual bool reopen(AcDb::OpenMode mode);
    virtual bool reopen();
    // eNullObjectPointer when nothing is open.
    virtual Acad::ErrorStatus upgradeOpen();
    virtual Acad::ErrorStatus downgradeOpen();
    virtual Acad::ErrorStatus errorStatus() const;
    // "OE 错误状态文本：[...]" with the host's text for the last status.
    virtual CString errorStatusText() const;

    AcDbObject* object() const { return m_pObject; }
    // Null when nothing is open or the object is not a curve.
    AcDbCurve* curve() const;
    AcDbObjectId objectId() const { return m_id; }
    AcDb::OpenMode openMode() const { return m_mode; }

private:
    AcDbObjectId m_id;
    AcDb::OpenMode m_mode = AcDb::kForRead;
    Acad::ErrorStatus m_es = Acad::eOk;
    AcDbObject* m_pObject = nullptr;
    AcDbObjectId m_savedId;
    AcDb::OpenMode m_savedMode = AcDb::kForRead;
};
