#include "VemkTypeManage.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "AcDbObjectPointer.h"
#include "AdsResBuf.h"
#include "VemkEnt.h"
#include "VemkEntXdata.h"
#include "VemkRegApp.h"
#include "XDataApps.h"

VEMK_IMPLEMENT_RUNTIME(CVemkTypeManage, &CVemkObj::classCVemkObj, nullptr)
VEMK_IMPLEMENT_RUNTIME(CVemkTypeCustomManage, &CVemkTypeManage::classCVemkTypeManage, nullptr)

namespace {

constexpr const wchar_t* kTagPrefix = L"Type__";
constexpr int kTagPrefixLength = 6;
// The same prefix as the drawing stores the names (UTF-8).
constexpr std::string_view kTagPrefixUtf8 = "Type__";

// The wild-card pattern that matches exactly this name.
CString literalPattern(const wchar_t* name) {
    CString pattern;
    for (const wchar_t* p = name; *p; ++p) {
        if (wcschr(L"#@.*?~[],`", *p)) pattern += L'`';
        pattern += *p;
    }
    return pattern;
}

// The type name of a tag as AnalyzeAppName splits it, on the name as the
// drawing stores it (UTF-8); nullopt when the name is no tag.
std::optional<std::string_view> tagTypeName(std::string_view app) {
    if (app.substr(0, kTagPrefixUtf8.size()) != kTagPrefixUtf8) return std::nullopt;
    const std::string_view rest = app.substr(kTagPrefixUtf8.size());
    return rest.substr(0, std::min(rest.rfind('-'), rest.size()));
}

// Whether name is the record's type name as GetTypeNameFromRunType spells
// it, compared class by class from the record up instead of spelt for every
// test. Class names are C++ identifiers: the same bytes in UTF-8.
bool isTypeNameOf(std::string_view name, const CVemkDynCreate* record) {
    for (const CVemkDynCreate* p = record; p; p = p->m_pBaseClass) {
        const std::string_view className = p->m_lpszClassName;
        if (!name.ends_with(className)) return false;
        name.remove_suffix(className.size());
        if (p == &CVemkEnt::classCVemkEnt || !p->m_pBaseClass) return name.empty();
        if (!name.ends_with('_')) return false;
        name.remove_suffix(1);
    }
    return false;
}

}  // namespace

CVemkTypeManage::CVemkTypeManage(CVemkDynCreate* runType, const wchar_t* exTypeName)
    : m_strExTypeName(exTypeName), m_pRunType(runType) {}

CVemkTypeManage* CVemkTypeManage::Clone() const { return new CVemkTypeManage(*this); }

CString CVemkTypeManage::GetClassNameW() const {
    return m_pRunType ? CString(m_pRunType->m_lpszClassName) : CString();
}

CString CVemkTypeManage::GetTypeNameFromRunType(const CVemkDynCreate* record) {
    // Spelt base first; every type test asks for it, so no formatting.
    CString result;
    for (const CVemkDynCreate* p = record; p; p = p->m_pBaseClass) {
        CString name(p->m_lpszClassName);
        if (!result.IsEmpty()) name += L'_';
        result = name + result;
        if (p == &CVemkEnt::classCVemkEnt) break;
    }
    return result;
}

CString CVemkTypeManage::GetTypeName() const { return GetTypeNameFromRunType(m_pRunType); }

CVemkEnt* CVemkTypeManage::GetTempEnt() const {
    if (!m_pRunType) return nullptr;
    CVemkObj* object = m_pRunType->CreateObject();
    if (object && object->IsKindOf(&CVemkEnt::classCVemkEnt)) return static_cast<CVemkEnt*>(object);
    delete object;
    return nullptr;
}

bool CVemkTypeManage::IsRightTypeInfo() const {
    std::unique_ptr<CVemkEnt> ent(GetTempEnt());
    return ent && ent->IsHaveTypeInfo();
}

bool CVemkTypeManage::AnalyzeAppName(const wchar_t* appName, CString& typeName, CString& exTypeName) {
    if (!appName || wcsncmp(appName, kTagPrefix, kTagPrefixLength) != 0) return false;
    const CString rest(appName + kTagPrefixLength);
    const int dash = rest.ReverseFind(L'-');
    if (dash < 0) {
        typeName = rest;
    } else {
        typeName = rest.Left(dash);
        exTypeName = rest.Mid(dash + 1);
    }
    return true;
}

bool CVemkTypeManage::Is(const AcDbObject* object) const {
    std::unique_ptr<CVemkEnt> ent(GetTempEnt());
    if (!ent || !object || !ent->IsCadTypeOk(object)) return false;
    if (IsKindOf(&CVemkTypeCustomManage::classCVemkTypeCustomManage))
        return static_cast<const CVemkTypeCustomManage*>(this)->CustomIs(object);
    // Every route and well found by a search is tested, often several times
    // (the derived-class search of CVemkEntPointer): the tag is told by the
    // applications' names alone, read in place instead of unpacking the data.
    bool found = false;
    cadhost::forEachXDataApp(object, [&](std::string_view app) {
        const std::optional<std::string_view> typeName = tagTypeName(app);
        found = typeName && !typeName->empty() && isTypeNameOf(*typeName, m_pRunType);
        return !found;
    });
    return found;
}

bool CVemkTypeManage::Is(const AcDbObjectId& id) const {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
    return object.openStatus() == Acad::eOk && Is(object);
}

CString CVemkTypeManage::ReadExType(const AcDbObject* object) const {
    CString exTypeName;
    if (!object) return exTypeName;
    resbuf* all = object->xData();
    for (const resbuf* p = all; p; p = p->rbnext) {
        CString typeName;
        if (p->restype == 1001 && AnalyzeAppName(p->resval.rstring, typeName, exTypeName)) break;
    }
    acutRelRb(all);
    return exTypeName;
}

CString CVemkTypeManage::ReadExType(const AcDbObjectId& id) const {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
    return object.openStatus() == Acad::eOk ? ReadExType(object) : CString();
}

int CVemkTypeManage::WriteType(AcDbObject* object) const {
    if (!IsRightTypeInfo() || !object || !object->isWriteEnabled()) return 0;
    CString tag;
    if (m_strExTypeName.IsEmpty()) tag.Format(L"%s%s", kTagPrefix, GetTypeName().GetString());
    else tag.Format(L"%s%s%c%s", kTagPrefix, GetTypeName().GetString(), L'-', m_strExTypeName.GetString());
    // Registered before the old tags go, so that a refusal leaves the entity as it was.
    if (!vemk::RegisterApp(object, tag)) return 0;

    resbuf* all = object->xData();
    int result = 1;
    for (const resbuf* p = all; p && result; p = p->rbnext) {
        CString typeName, exTypeName;
        if (p->restype == 1001 && AnalyzeAppName(p->resval.rstring, typeName, exTypeName))
            result = CVemkEntXdata::DelAlL(object, literalPattern(p->resval.rstring));
    }
    acutRelRb(all);
    return result ? CVemkEntXdata::Set(object, tag, 1, 0) : 0;
}

int CVemkTypeManage::WriteType(AcDbObjectId id) const {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
    return object.openStatus() == Acad::eOk ? WriteType(object) : 0;
}

CVemkTypeCustomManage::CVemkTypeCustomManage(CVemkDynCreate* runType, const wchar_t* exTypeName)
    : CVemkTypeManage(runType, exTypeName) {}

CVemkTypeManage* CVemkTypeCustomManage::Clone() const { return nullptr; }

bool CVemkTypeCustomManage::CustomIs(const AcDbObjectId& id) const {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    return object.openStatus() == Acad::eOk && CustomIs(object);
}
