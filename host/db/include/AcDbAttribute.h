#pragma once
// Attribute definitions (in block definitions) and attributes (owned by block
// references). Both are texts with a tag.

#include "AcDbText.h"

class AcDbAttributeDefinition : public AcDbText {
    CADHOST_RX_DECLARE(AcDbAttributeDefinition)
public:
    AcDbAttributeDefinition();
    AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, const ACHAR* prompt,
                            AcDbObjectId style = AcDbObjectId::kNull);

    const ACHAR* tag() const { return mTag.c_str(); }
    Acad::ErrorStatus setTag(const ACHAR* tag);
    const ACHAR* prompt() const { return mPrompt.c_str(); }
    Acad::ErrorStatus setPrompt(const ACHAR* prompt);
    bool isInvisible() const { return (mFlags & 1) != 0; }
    Acad::ErrorStatus setInvisible(bool invisible);
    bool isConstant() const { return (mFlags & 2) != 0; }
    Acad::ErrorStatus setConstant(bool constant);
    bool isVerifiable() const { return (mFlags & 4) != 0; }
    Acad::ErrorStatus setVerifiable(bool verify);
    bool isPreset() const { return (mFlags & 8) != 0; }
    Acad::ErrorStatus setPreset(bool preset);
    Adesk::UInt16 fieldLength() const { return mFieldLength; }
    Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    // The small fields first: they fill the end of the text's last word.
    Adesk::UInt8 mFlags = 0;
    Adesk::UInt16 mFieldLength = 0;
    cadhost::CompactWString mTag;
    cadhost::CompactWString mPrompt;
};

class AcDbAttribute : public AcDbText {
    CADHOST_RX_DECLARE(AcDbAttribute)
public:
    AcDbAttribute();
    AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                  AcDbObjectId style = AcDbObjectId::kNull);

    const ACHAR* tag() const { return mTag.c_str(); }
    Acad::ErrorStatus setTag(const ACHAR* tag);
    bool isInvisible() const { return (mFlags & 1) != 0; }
    Acad::ErrorStatus setInvisible(bool invisible);
    bool isConstant() const { return (mFlags & 2) != 0; }
    Acad::ErrorStatus setConstant(bool constant);
    bool isVerifiable() const { return (mFlags & 4) != 0; }
    bool isPreset() const { return (mFlags & 8) != 0; }
    Adesk::UInt16 fieldLength() const { return mFieldLength; }
    Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);
    // Takes the definition's text properties, tag, flags and default value,
    // placed by the block reference's transform.
    Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* definition, const AcGeMatrix3d& blockTransform);
    // A text that draws as the attribute does, in no database (the caller's):
    // its text, place, properties and extended data; the text of an
    // invisible attribute is invisible. What an exploded reference leaves of
    // its attributes.
    Acad::ErrorStatus getAsText(AcDbText*& text) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    // The small fields first: they fill the end of the text's last word.
    Adesk::UInt8 mFlags = 0;
    Adesk::UInt16 mFieldLength = 0;
    cadhost::CompactWString mTag;
};
