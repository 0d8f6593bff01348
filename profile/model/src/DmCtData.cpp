/*
 * Reads the regional dimension style codes from the user settings file, and keeps one shared
 * CDmCtData that collects dimension entity ids and writes ruler xdata. ReadBzStyle walks a table
 * of key, field, value and code rows against the VertSect section. GetDmCtData hands every caller
 * the same function-local static instance.
 */
#include "DmCtData.h"

#include "AcDbObjectPointer.h"
#include "DmXrecord.h"
#include "INISetting.h"

namespace {

// One code of a regional style: the field it sets when the key has the value.
struct stuBzCode {
    const wchar_t* key;
    int stuDmBzStyle::*field;
    const wchar_t* value;
    int code;
};
// Rows are grouped by key, so each key is read once for its run. A field whose setting matches
// none of its rows keeps the caller's value: nBzStyle3 stays as it was for "CD".
const stuBzCode kBzCodes[] = {
    {L"Bz-Zdjcgjrgbz", &stuDmBzStyle::nBzStyle1, L"SH", 1},
    {L"Bz-Zdjcgjrgbz", &stuDmBzStyle::nBzStyle1, L"CD", 7},
    {L"Bz-Zdjcgjrgbz", &stuDmBzStyle::nBzStyle2, L"SH", 1},
    {L"Bz-Zdjcgjrgbz", &stuDmBzStyle::nBzStyle2, L"XI-AN", 2},
    {L"Bz-Zdjcgjrgbz", &stuDmBzStyle::nBzStyle2, L"TJ", 3},
    {L"Bz-Zdjcgjrgbz", &stuDmBzStyle::nBzStyle2, L"WH", 6},
    {L"Bz-Zdjcgjrgbz", &stuDmBzStyle::nBzStyle2, L"CD", 7},
    {L"Bz-Zdjdycb", &stuDmBzStyle::nBzStyle3, L"SH", 1},
    {L"Bz-Zdjdycb", &stuDmBzStyle::nBzStyle3, L"TJ", 3},
    {L"Bz-Zdjdycb", &stuDmBzStyle::nBzStyle3, L"DL", 4},
    {L"Bz-Zdjdycb", &stuDmBzStyle::nBzStyle3, L"BJ", 5},
};
const wchar_t kSection[] = L"VertSect";
const wchar_t kMissing[] = L"GB";

}  // namespace

int ReadBzStyle(stuDmBzStyle& style) {
    const INISetting ini(GetDmInstallDir() + L"User\\qvzrtpz.ini");
    CString key;
    CString value;
    for (const stuBzCode& code : kBzCodes) {
        if (key != code.key) value = ini.GetSetting(key = code.key, kMissing, kSection);
        if (value == code.value) style.*code.field = code.code;
    }
    // Always overwritten: 5 for "BJ", else 0, including when the key is missing.
    style.nBzStyle4 = ini.GetSetting(L"BiaoChi", kMissing, kSection) == L"BJ" ? 5 : 0;
    return 1;
}

int CDmCtData::AddDimEnt(const AcDbObjectId& id) {
    if (m_pDimEntManager) m_pDimEntManager->Add(id);
    return 0;
}

void CDmCtData::SetBiaoChiXdata(const AcDbObjectId& entity) {
    if (m_idBiaoChi.isNull()) return;
    {
        AcDbObjectPointer<AcDbObject> ruler(m_idBiaoChi, AcDb::kForRead);
        if (ruler.openStatus() != Acad::eOk) return;
    }
    WriteBiaoChiXdata(m_idBiaoChi, entity);
}

CDmCtData* GetDmCtData() {
    static CDmCtData context;
    return &context;
}
