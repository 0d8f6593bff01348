#pragma once
// The type tag of a cable object: one xdata application on the entity whose
// name is "Type__" and the type name of the wrapper class, optionally followed
// by "-" and an extension type. The type names are stored in every drawing.

#include "VemkObj.h"

class AcDbObject;
class AcDbObjectId;
class CVemkEnt;

class CVemkTypeManage : public CVemkObj {
    VEMK_DECLARE_RUNTIME(CVemkTypeManage)
public:
    // A null extension type name gives an empty one.
    explicit CVemkTypeManage(CVemkDynCreate* runType = nullptr, const wchar_t* exTypeName = nullptr);
    CVemkTypeManage(const CVemkTypeManage&) = default;
    CVemkTypeManage& operator=(const CVemkTypeManage&) = default;
    ~CVemkTypeManage() override = default;

    // A new copy the caller owns.
    virtual CVemkTypeManage* Clone() const;

    CVemkDynCreate* GetRunType() const { return m_pRunType; }
    void SetRunType(CVemkDynCreate* runType) { m_pRunType = runType; }
    CString GetExTypeName() const { return m_strExTypeName; }
    void SetExTypeName(const wchar_t* exTypeName) { m_strExTypeName = exTypeName; }

    // The run type's class name; empty without a run type.
    CString GetClassNameW() const;
    // The class names from the record up to CVemkEnt (or to the root outside
    // the cable-object branch), base first, joined with "_".
    static CString GetTypeNameFromRunType(const CVemkDynCreate* record);
    CString GetTypeName() const;

    // The run type makes a cable-object wrapper that knows its own type.
    bool IsRightTypeInfo() const;
    // The object carries a tag of this type name (the extension plays no part).
    bool Is(const AcDbObject* object) const;
    // Opens the object for write to test it.
    bool Is(const AcDbObjectId& id) const;
    // The extension of the first type tag of the object, of whatever type.
    CString ReadExType(const AcDbObject* object) const;
    CString ReadExType(const AcDbObjectId& id) const;
    // Replaces every type tag of an object open for write by this manager's
    // tag; 0 when the manager cannot describe a cable object, the object is
    // not open for write or the drawing refuses the change.
    int WriteType(AcDbObject* object) const;
    int WriteType(AcDbObjectId id) const;

protected:
    // A new wrapper of the run type (the caller owns it), or null.
    CVemkEnt* GetTempEnt() const;

private:
    friend struct CVemkTypeManagePeer;
    // Splits a tag name at its last "-"; false when the name is no tag.
    static bool AnalyzeAppName(const wchar_t* appName, CString& typeName, CString& exTypeName);

    CString m_strExTypeName;
    CVemkDynCreate* m_pRunType;
};

// A manager whose type test is the class's own instead of the xdata tag.
class CVemkTypeCustomManage : public CVemkTypeManage {
    VEMK_DECLARE_RUNTIME(CVemkTypeCustomManage)
public:
    explicit CVemkTypeCustomManage(CVemkDynCreate* runType = nullptr, const wchar_t* exTypeName = nullptr);

    // Null: a custom manager is not copied through the base.
    CVemkTypeManage* Clone() const override;
    virtual bool CustomIs(const AcDbObject* object) const = 0;
    // Opens the object for read; false when it cannot be opened.
    virtual bool CustomIs(const AcDbObjectId& id) const;
};
