/*
 * Keeps the drawing-setup object in the named-object dictionary and files its fields. GetSetupId
 * finds it under kDictionaryKey or makes it there; callers open the id themselves and use the
 * setters only while it is open for write. Switch names are upper-cased on every set, get and DXF
 * read, so the map holds one entry per name in any case. DWG filing is by position and must read
 * in the order it writes; DXF filing goes by group code.
 */
#include "RidizIvVarsDwgSetup.h"

#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbFiler.h"
#include "AdsResBuf.h"
#include "NoCase.h"


CADHOST_RX_DEFINE_NAMED(Quorvel::CRidizIvVarsDwgSetup, AcDbObject, L"CRidizIvVarsDwgSetup",
                        []() -> AcRxObject* { return new Quorvel::CRidizIvVarsDwgSetup; }, L"QVDWGSETUP",
                        L"ZeDeduReda10")

namespace Quorvel {

namespace {

std::wstring upper(const ACHAR* name) { return cadhost::upperCase(name ? name : L""); }

// DXF groups of the object's fields.
constexpr int kScaleGroup = 40;
constexpr int kTextHeightGroup = 41;
constexpr int kTextStyleGroup = 340;
constexpr int kPrecisionGroup = 70;
constexpr int kVarNameGroup = 1;
constexpr int kVarValueGroup = 90;

// Registered when the library loads, so that a drawing read before any
// call still knows the class.
const bool registered = (CRidizIvVarsDwgSetup::rxInit(), true);

}  // namespace

const ACHAR* const CRidizIvVarsDwgSetup::kDictionaryKey = L"QV_DWGSETUP";

CRidizIvVarsDwgSetup::CRidizIvVarsDwgSetup() = default;

AcDbObjectId CRidizIvVarsDwgSetup::GetSetupId(AcDbDatabase* db, int create) {
    AcDbObjectId id;
    AcDbDictionary* named = nullptr;
    // A null database or an unreadable dictionary gives the null id.
    if (!db || db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk) return id;
    if (named->getAt(kDictionaryKey, id) != Acad::eOk) id.setNull();
    // Write access is needed only to add the object, so the dictionary is upgraded only when one
    // must be made.
    if (id.isNull() && create && named->upgradeOpen() == Acad::eOk) {
        auto* setup = new CRidizIvVarsDwgSetup;
        // A new object starts with the drawing's current text style; its other fields keep their
        // defaults.
        setup->mTextStyle = db->textstyle();
        if (named->setAt(kDictionaryKey, setup, id) == Acad::eOk) {
            // The dictionary now owns the object. If setAt failed, it was never added, so it is
            // deleted here.
            setup->close();
        } else {
            delete setup;
            id.setNull();
        }
    }
    named->close();
    return id;
}

double CRidizIvVarsDwgSetup::GetScale() const { return mScale; }

void CRidizIvVarsDwgSetup::SetScale(double scale) {
    if (assertWriteEnabled()) mScale = scale;
}

double CRidizIvVarsDwgSetup::GetTextHeight() const { return mTextHeight; }

void CRidizIvVarsDwgSetup::SetTextHeight(double height) {
    if (assertWriteEnabled()) mTextHeight = height;
}

AcDbObjectId CRidizIvVarsDwgSetup::GetTextStyleId() const { return mTextStyle; }

void CRidizIvVarsDwgSetup::SetTextStyleId(AcDbObjectId styleId) {
    if (assertWriteEnabled()) mTextStyle = styleId;
}

int CRidizIvVarsDwgSetup::GetPrecision() const { return mPrecision; }

void CRidizIvVarsDwgSetup::SetPrecision(int places) {
    // The range is checked first: 9 or -1 is dropped before write access is tested.
    if (places >= 0 && places <= kMaxPrecision && assertWriteEnabled()) mPrecision = places;
}

int CRidizIvVarsDwgSetup::GetIntVar(const ACHAR* name, int defaultValue) const {
    const auto found = mIntVars.find(upper(name));
    return found == mIntVars.end() ? defaultValue : found->second;
}

void CRidizIvVarsDwgSetup::SetIntVar(const ACHAR* name, int value) {
    // An empty or null name is ignored, so no switch has an empty key.
    if (upper(name).empty() || !assertWriteEnabled()) return;
    mIntVars[upper(name)] = value;
}

Acad::ErrorStatus CRidizIvVarsDwgSetup::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbObject::dwgOutFields(filer);
    filer->writeDouble(mScale);
    filer->writeDouble(mTextHeight);
    // Written as a hard pointer, so the style counts as referenced by this object.
    filer->writeHardPointerId(mTextStyle);
    filer->writeInt32(static_cast<Adesk::Int32>(mIntVars.size()));
    for (const auto& [name, value] : mIntVars) {
        filer->writeString(name);
        filer->writeInt32(value);
    }
    // In DWG data, precision comes after the switches, unlike in DXF; dwgInFields reads it from
    // the same place.
    filer->writeInt16(static_cast<Adesk::Int16>(mPrecision));
    return filer->filerStatus();
}

Acad::ErrorStatus CRidizIvVarsDwgSetup::dwgInFields(AcDbDwgFiler* filer) {
    AcDbObject::dwgInFields(filer);
    filer->readDouble(&mScale);
    filer->readDouble(&mTextHeight);
    filer->readHardPointerId(&mTextStyle);
    Adesk::Int32 count = 0;
    filer->readInt32(&count);
    mIntVars.clear();
    // The loop stops at the first filer error, so a damaged count cannot run on. Names are stored
    // as read, already upper case from the map keys.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        std::wstring name;
        Adesk::Int32 value = 0;
        filer->readString(name);
        filer->readInt32(&value);
        mIntVars[name] = value;
    }
    Adesk::Int16 precision = 3;
    filer->readInt16(&precision);
    mPrecision = precision;
    return filer->filerStatus();
}

Acad::ErrorStatus CRidizIvVarsDwgSetup::dxfOutFields(AcDbDxfFiler* filer) const {
    AcDbObject::dxfOutFields(filer);
    filer->writeItem(AcDb::kDxfSubclass, L"CRidizIvVarsDwgSetup");
    filer->writeDouble(kScaleGroup, mScale);
    filer->writeDouble(kTextHeightGroup, mTextHeight);
    filer->writeObjectId(kTextStyleGroup, mTextStyle);
    filer->writeInt16(kPrecisionGroup, static_cast<Adesk::Int16>(mPrecision));
    // Each switch is a name in group 1 followed by its value in group 90.
    for (const auto& [name, value] : mIntVars) {
        filer->writeString(kVarNameGroup, name);
        filer->writeInt32(kVarValueGroup, value);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CRidizIvVarsDwgSetup::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"CRidizIvVarsDwgSetup")) return filer->filerStatus();
    mIntVars.clear();
    std::wstring name;
    resbuf rb{};
    while (!filer->atEOF() && filer->readItem(&rb) == Acad::eOk) {
        switch (rb.restype) {
        case kScaleGroup: mScale = rb.resval.rreal; break;
        case kTextHeightGroup: mTextHeight = rb.resval.rreal; break;
        case kTextStyleGroup: acdbGetObjectId(mTextStyle, rb.resval.rlname); break;
        case kPrecisionGroup:
            // An out-of-range precision keeps the current value, as SetPrecision does; scale and
            // text height are taken unchecked.
            if (rb.resval.rint >= 0 && rb.resval.rint <= kMaxPrecision) mPrecision = rb.resval.rint;
            break;
        case kVarNameGroup: name = upper(rb.resval.rstring); break;
        case kVarValueGroup:
            // A value applies to the last name read. A value before any name is dropped, and a
            // second value for one name overwrites the first.
            if (!name.empty()) mIntVars[name] = rb.resval.rlong;
            break;
        default: break;
        }
    }
    return filer->filerStatus();
}

}  // namespace Quorvel
