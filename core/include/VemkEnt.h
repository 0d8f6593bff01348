#pragma once
// Base of the cable objects: a transient wrapper that views one drawing
// entity (a curve or a block reference carrying a type tag and attribute
// xdata) while a command works on it. The drawing owns the entity; the
// wrapper keeps its id, the entity while it is open, its type manager and
// cached attribute values.
//
// Members come in three families per attribute: Get/Set touch the cached
// copy only, read/write the drawing (the open entity), upDate copies the
// drawing's value into the cache. Nothing writes the cache back by itself.

#include "AcDbDefs.h"
#include "AcDbObjectId.h"
#include "AdsResBuf.h"
#include "VemkObj.h"

class AcDbObject;
class CVemkTypeManage;

class CVemkEnt : public CVemkObj {
    VEMK_DECLARE_RUNTIME(CVemkEnt)
public:
    CVemkEnt();
    // A copy takes the id, the layer name and a clone of the type manager,
    // never the open entity: it starts closed.
    CVemkEnt(const CVemkEnt& other);
    // Keeps its own open entity.
    CVemkEnt& operator=(const CVemkEnt& other);
    // Closes the entity, then deletes the type manager.
    ~CVemkEnt() override;

    AcDbObjectId GetId() const { return m_id; }
    void SetId(const AcDbObjectId& id) { m_id = id; }

    // Opening keeps the entity only when the wrapper's own type manager
    // accepts it; 1 when kept. openErased 1 lets erased entities open.
    virtual int Open(AcDb::OpenMode mode, int openErased = 0);
    virtual int Open(const AcDbObjectId& id, AcDb::OpenMode mode, int openErased = 0);
    int Open(const ads_name name, AcDb::OpenMode mode, int openErased = 0);
    // 1 when nothing is open or the host closed the entity; the wrapper
    // forgets the entity in every case.
    virtual int close();
    virtual bool isOpen() const { return m_pObj != nullptr; }
    virtual AcDbObject* getObject() const { return m_pObj; }

    // Puts the open entity on the class's own layer (none for the core classes).
    virtual int makeBaseProp();
    // A new copy of the same class, closed; the caller owns it.
    virtual CVemkEnt* Clone() const;

    // The type manager's type name is the one of the wrapper's own class.
    bool IsHaveTypeInfo() const;
    // The test every plug-in uses: is this entity of the wrapper's kind?
    bool IsObj(const AcDbObject* object) const;
    CVemkTypeManage* GetTypeManager() const { return m_pTypeManage; }
    CString GetDescription() const { return GetExClassName(); }

    CString GetLayerName() const { return m_strLayerName; }
    void SetLayerName(const wchar_t* name) { m_strLayerName = name; }
    virtual CString readLayerName() const;
    // Layers are not written through the wrapper: always 0.
    virtual int writeLayerName(const wchar_t* name);
    int upDateLayerName();

protected:
    virtual int makeBaseProp(AcDbObject* object);
    virtual bool IsCadTypeOk(const AcDbObject* object) const;
    virtual CString retBasePropLayerName() const;
    // -999999999: leave a new layer's colour at the host's default.
    virtual int retBasePropLayerColor() const;
    virtual CString retBasePropLayerLineType() const;

    // Takes ownership of the manager, deleting the current one.
    void SetTypeManager(CVemkTypeManage* manager);

private:
    friend class CVemkTypeManage;

    CString m_strLayerName;
    AcDbObjectId m_id;
    CVemkTypeManage* m_pTypeManage = nullptr;
    AcDbObject* m_pObj = nullptr;
};
