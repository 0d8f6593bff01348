#pragma once
// The drawing-setup object: one per drawing, kept in the named-object
// dictionary and saved with the drawing. It holds what every labelling
// command needs: the output scale, the text height on paper, the text style,
// the decimal places of labels and a few named integer switches.

#include "AcDbObject.h"
#include "AcDbObjectId.h"

#include <map>
#include <string>

class AcDbDatabase;

namespace Quorvel {

class CRidizIvVarsDwgSetup : public AcDbObject {
    CADHOST_RX_DECLARE(CRidizIvVarsDwgSetup)
public:
    // The key of the object in the named-object dictionary.
    static const ACHAR* const kDictionaryKey;

    CRidizIvVarsDwgSetup();

    // The setup object of db, or a null id when it has none; with create
    // non-zero a missing object is made with the defaults first.
    static AcDbObjectId GetSetupId(AcDbDatabase* db, int create);

    // Output scale: the denominator (500 for 1:500). Labels are drawn with
    // one above kSmallestScale and at most kLargestScale; the command refuses
    // any other, and a drawing that holds one (never set, or from another
    // program) is labelled at the default 1:500.
    static constexpr double kSmallestScale = 1;
    static constexpr double kLargestScale = 100000;
    double GetScale() const;
    void SetScale(double scale);
    // Text height in paper millimetres: from kSmallestTextHeight to
    // kLargestTextHeight, both included; the default is 2.8.
    static constexpr double kSmallestTextHeight = 1;
    static constexpr double kLargestTextHeight = 100;
    double GetTextHeight() const;
    void SetTextHeight(double height);
    AcDbObjectId GetTextStyleId() const;
    void SetTextStyleId(AcDbObjectId styleId);
    // Decimal places of the numbers labels show, 0 to kMaxPrecision.
    static constexpr int kMaxPrecision = 8;
    int GetPrecision() const;
    // A value outside 0 to kMaxPrecision changes nothing.
    void SetPrecision(int places);
    // Named integer switches ("DimRefDir" ...); names without regard to case.
    // A switch never set reads as defaultValue.
    int GetIntVar(const ACHAR* name, int defaultValue = 0) const;
    void SetIntVar(const ACHAR* name, int value);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    double mScale = 500.0;
    double mTextHeight = 2.8;
    AcDbObjectId mTextStyle;
    int mPrecision = 3;
    std::map<std::wstring, int> mIntVars;  // keys upper case
};

}  // namespace Quorvel
