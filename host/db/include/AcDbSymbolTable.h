#pragma once
// Symbol tables and their records: layers, line types, text styles, blocks,
// registered applications, dimension styles, views, UCSs and viewports.
// Names are looked up without regard to (ASCII) case and kept as written;
// tables and their iterators keep records in creation order.

#include <string>
#include <string_view>
#include <vector>

#include "AcCmColor.h"
#include "AcDbObject.h"
#include "AcGePoint2d.h"
#include "AcGePoint3d.h"
#include "AcGeVector2d.h"
#include "AcGeVector3d.h"

class AcDbSymbolTableIterator;

class AcDbSymbolTableRecord : public AcDbObject {
    CADHOST_RX_DECLARE(AcDbSymbolTableRecord)
public:
    const ACHAR* name() const { return mName.c_str(); }
    Acad::ErrorStatus getName(const ACHAR*& name) const;
    // A copy allocated with new[] (free with acutDelString).
    Acad::ErrorStatus getName(ACHAR*& name) const;
    Acad::ErrorStatus getName(std::wstring& name) const;
    // Names are non-empty and free of <>/\":;?*|,=` (CJK and full-width signs are fine).
    Acad::ErrorStatus setName(const ACHAR* name);
    bool isDependent() const { return false; }
    bool isResolved() const { return true; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::wstring mName;
};

class AcDbSymbolTable : public AcDbObject {
    CADHOST_RX_DECLARE(AcDbSymbolTable)
public:
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRecord = false) const;
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& recordId, bool getErasedRecord = false) const;
    bool has(const ACHAR* name) const;
    bool has(AcDbObjectId id) const;
    // Adds a new record (named, of this table's kind); the table must be open for write.
    Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
    Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbSymbolTableRecord* record);
    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    // The record class this table holds.
    virtual AcRxClass* recordClass() const;
    int numRecords() const { return static_cast<int>(mRecords.size()); }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    friend class cadhost::DbAccess;
    friend class AcDbSymbolTableIterator;
    AcDbStub* find(const ACHAR* name, bool includeErased) const;
    std::vector<AcDbStub*> mRecords;
};

class AcDbSymbolTableIterator {
public:
    virtual ~AcDbSymbolTableIterator() = default;
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode, bool openErasedRecord = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);

protected:
    friend class AcDbSymbolTable;
    explicit AcDbSymbolTableIterator(const AcDbSymbolTable* table) : mTable(table) {}
    void skip(bool forward, bool skipDeleted);
    const AcDbSymbolTable* mTable;
    int mIndex = 0;
};

// Typed record access for each table, as the host declares it.
#define CADHOST_SYMBOL_TABLE(TABLE, RECORD, ITERATOR)                                                     \
    class RECORD;                                                                                          \
    class TABLE;                                                                                           \
    class ITERATOR : public AcDbSymbolTableIterator {                                                      \
    public:                                                                                                \
        using AcDbSymbolTableIterator::getRecord;                                                          \
        Acad::ErrorStatus getRecord(RECORD*& record, AcDb::OpenMode mode, bool openErasedRecord = false) const { \
            return AcDbSymbolTableIterator::getRecord(reinterpret_cast<AcDbSymbolTableRecord*&>(record), mode, \
                                                      openErasedRecord);                                  \
        }                                                                                                  \
                                                                                                           \
    private:                                                                                               \
        friend class TABLE;                                                                                \
        explicit ITERATOR(const AcDbSymbolTable* table) : AcDbSymbolTableIterator(table) {}                \
    };                                                                                                     \
    class TABLE : public AcDbSymbolTable {                                                                 \
        CADHOST_RX_DECLARE(TABLE)                                                                          \
    public:                                                                                                \
        using AcDbSymbolTable::add;                                                                        \
        using AcDbSymbolTable::getAt;                                                                      \
        using AcDbSymbolTable::newIterator;                                                                \
        Acad::ErrorStatus getAt(const ACHAR* name, RECORD*& record, AcDb::OpenMode mode,                  \
                                bool openErasedRecord = false) const {                                     \
            return AcDbSymbolTable::getAt(name, reinterpret_cast<AcDbSymbolTableRecord*&>(record), mode,   \
                                          openErasedRecord);                                               \
        }                                                                                                  \
        Acad::ErrorStatus add(RECORD* record);                                                             \
        Acad::ErrorStatus add(AcDbObjectId& recordId, RECORD* record);                                     \
        Acad::ErrorStatus newIterator(ITERATOR*& iterator, bool atBeginning = true, bool skipDeleted = true) const { \
            iterator = new ITERATOR(this);                                                                 \
            iterator->start(atBeginning, skipDeleted);                                                     \
            return Acad::eOk;                                                                              \
        }                                                                                                  \
        AcRxClass* recordClass() const override;                                                           \
    };

CADHOST_SYMBOL_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator)
CADHOST_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)
CADHOST_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
CADHOST_SYMBOL_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator)
CADHOST_SYMBOL_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator)
CADHOST_SYMBOL_TABLE(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator)
CADHOST_SYMBOL_TABLE(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator)
CADHOST_SYMBOL_TABLE(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator)
CADHOST_SYMBOL_TABLE(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator)

#define ACDB_MODEL_SPACE L"*Model_Space"
#define ACDB_PAPER_SPACE L"*Paper_Space"

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
    CADHOST_RX_DECLARE(AcDbLayerTableRecord)
public:
    bool isFrozen() const { return mFrozen; }
    Acad::ErrorStatus setIsFrozen(bool frozen);
    bool isOff() const { return mOff; }
    void setIsOff(bool off);
    bool isLocked() const { return mLocked; }
    void setIsLocked(bool locked);
    bool isPlottable() const { return mPlottable; }
    Acad::ErrorStatus setIsPlottable(bool plottable);
    // A new layer is colour 7.
    AcCmColor color() const { return mColor; }
    void setColor(const AcCmColor& color);
    AcDbObjectId linetypeObjectId() const { return AcDbObjectId(mLinetype); }
    void setLinetypeObjectId(AcDbObjectId id);
    AcDb::LineWeight lineWeight() const { return mLineWeight; }
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
    // The layer is used when something references it (always true: the host keeps no counts).
    bool isInUse() const { return true; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcCmColor mColor = sevenColor();
    AcDbStub* mLinetype = nullptr;
    AcDb::LineWeight mLineWeight = AcDb::kLnWtByLwDefault;
    bool mFrozen = false;
    bool mOff = false;
    bool mLocked = false;
    bool mPlottable = true;
    static AcCmColor sevenColor() { AcCmColor c; c.setColorIndex(7); return c; }
};

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
    CADHOST_RX_DECLARE(AcDbLinetypeTableRecord)
public:
    const ACHAR* comments() const { return mComments.c_str(); }
    Acad::ErrorStatus setComments(const ACHAR* text);
    const ACHAR* asciiDescription() const { return comments(); }
    Acad::ErrorStatus setAsciiDescription(const ACHAR* text) { return setComments(text); }
    double patternLength() const { return mPatternLength; }
    void setPatternLength(double length);
    int numDashes() const { return static_cast<int>(mDashes.size()); }
    void setNumDashes(int count);
    // Positive: a dash; negative: a gap; zero: a dot.
    double dashLengthAt(int index) const;
    Acad::ErrorStatus setDashLengthAt(int index, double length);
    // What a dash draws besides its length: a text (a gas line's "GAS") in
    // the text style shapeStyleAt, or shape shapeNumberAt of the shape file
    // shapeStyleAt names, scaled, rotated (radians; from the line's
    // direction unless UCS-oriented, upright turned to read from below) and
    // moved by the offset. A dash draws a text when it has one, a shape when
    // it has a shape number or style, else nothing. An index out of range
    // reads as a plain dash and is not set.
    AcDbObjectId shapeStyleAt(int index) const;
    void setShapeStyleAt(int index, AcDbObjectId id);
    int shapeNumberAt(int index) const;
    void setShapeNumberAt(int index, int shapeNumber);
    AcGeVector2d shapeOffsetAt(int index) const;
    void setShapeOffsetAt(int index, const AcGeVector2d& offset);
    double shapeScaleAt(int index) const;
    void setShapeScaleAt(int index, double scale);
    double shapeRotationAt(int index) const;
    void setShapeRotationAt(int index, double rotation);
    bool shapeIsUcsOrientedAt(int index) const;
    void setShapeIsUcsOrientedAt(int index, bool isUcsOriented);
    bool shapeIsUprightAt(int index) const;
    void setShapeIsUprightAt(int index, bool isUpright);
    // The text is valid while the record is unchanged.
    Acad::ErrorStatus textAt(int index, const ACHAR*& text) const;
    Acad::ErrorStatus setTextAt(int index, const ACHAR* text);
    bool isScaledToFit() const { return mScaledToFit; }
    void setIsScaledToFit(bool scaled);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    struct Dash {
        double length = 0.0;
        AcDbObjectId style;
        int shapeNumber = 0;
        AcGeVector2d offset;
        double scale = 1.0;
        double rotation = 0.0;
        bool ucsOriented = false;
        bool upright = false;
        std::wstring text;
    };
    // The dash at index for setting it; null when out of range or not open for write.
    Dash* dashToSet(int index);
    const Dash* dashAt(int index) const {
        return index >= 0 && index < numDashes() ? &mDashes[static_cast<size_t>(index)] : nullptr;
    }

    std::wstring mComments;
    std::vector<Dash> mDashes;
    double mPatternLength = 0.0;
    bool mScaledToFit = false;
};

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
    CADHOST_RX_DECLARE(AcDbTextStyleTableRecord)
public:
    // 0: the height is given with each text.
    double textSize() const { return mTextSize; }
    Acad::ErrorStatus setTextSize(double size);
    double priorSize() const { return mPriorSize; }
    Acad::ErrorStatus setPriorSize(double size);
    // The width factor.
    double xScale() const { return mXScale; }
    Acad::ErrorStatus setXScale(double factor);
    double obliquingAngle() const { return mOblique; }
    Acad::ErrorStatus setObliquingAngle(double angle);
    Adesk::UInt8 flagBits() const { return mFlagBits; }
    void setFlagBits(Adesk::UInt8 bits);
    bool isShapeFile() const { return mShapeFile; }
    void setIsShapeFile(bool shape);
    bool isVertical() const { return mVertical; }
    void setIsVertical(bool vertical);
    Acad::ErrorStatus fileName(const ACHAR*& name) const { name = mFileName.c_str(); return Acad::eOk; }
    Acad::ErrorStatus setFileName(const ACHAR* name);
    Acad::ErrorStatus bigFontFileName(const ACHAR*& name) const { name = mBigFontFileName.c_str(); return Acad::eOk; }
    Acad::ErrorStatus setBigFontFileName(const ACHAR* name);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::wstring mFileName = L"txt";
    std::wstring mBigFontFileName;
    double mTextSize = 0.0;
    double mPriorSize = 2.5;
    double mXScale = 1.0;
    double mOblique = 0.0;
    Adesk::UInt8 mFlagBits = 0;
    bool mShapeFile = false;
    bool mVertical = false;
};

class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
    CADHOST_RX_DECLARE(AcDbRegAppTableRecord)
};

// Dimension style: the variables the aligned dimension uses (data only).
// The defaults are those of a metric drawing; the colours of the lines and
// the text are by block, the format's default in any drawing.
class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
    CADHOST_RX_DECLARE(AcDbDimStyleTableRecord)
public:
    double dimscale() const { return mDimscale; }
    Acad::ErrorStatus setDimscale(double v);
    double dimtxt() const { return mDimtxt; }
    Acad::ErrorStatus setDimtxt(double v);
    double dimasz() const { return mDimasz; }
    Acad::ErrorStatus setDimasz(double v);
    double dimexo() const { return mDimexo; }
    Acad::ErrorStatus setDimexo(double v);
    double dimexe() const { return mDimexe; }
    Acad::ErrorStatus setDimexe(double v);
    double dimgap() const { return mDimgap; }
    Acad::ErrorStatus setDimgap(double v);
    int dimdec() const { return mDimdec; }
    Acad::ErrorStatus setDimdec(int v);
    int dimtad() const { return mDimtad; }
    Acad::ErrorStatus setDimtad(int v);
    double dimdli() const { return mDimdli; }
    Acad::ErrorStatus setDimdli(double v);
    bool dimtih() const { return mDimtih; }
    Acad::ErrorStatus setDimtih(bool v);
    bool dimtoh() const { return mDimtoh; }
    Acad::ErrorStatus setDimtoh(bool v);
    int dimtdec() const { return mDimtdec; }
    Acad::ErrorStatus setDimtdec(int v);
    bool dimtix() const { return mDimtix; }
    Acad::ErrorStatus setDimtix(bool v);
    bool dimtofl() const { return mDimtofl; }
    Acad::ErrorStatus setDimtofl(bool v);
    // The arrow block record; null: the closed filled arrow.
    AcDbObjectId dimblk() const { return AcDbObjectId(mDimblk); }
    Acad::ErrorStatus setDimblk(AcDbObjectId blockId);
    // The arrow by block name: "" or "." is the closed filled arrow; the
    // predefined "_OBLIQUE" (a tick at 45 degrees) is made in the record's
    // drawing when the drawing lacks it; any other name must name a block of
    // the drawing (eKeyNotFound). eNoDatabase while the record is in no drawing.
    Acad::ErrorStatus setDimblk(const ACHAR* name);
    AcDbObjectId dimtxsty() const { return AcDbObjectId(mDimtxsty); }
    Acad::ErrorStatus setDimtxsty(AcDbObjectId styleId);
    AcCmColor dimclrd() const { return mDimclrd; }
    Acad::ErrorStatus setDimclrd(const AcCmColor& c);
    AcCmColor dimclre() const { return mDimclre; }
    Acad::ErrorStatus setDimclre(const AcCmColor& c);
    AcCmColor dimclrt() const { return mDimclrt; }
    Acad::ErrorStatus setDimclrt(const AcCmColor& c);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    double mDimscale = 1.0;
    double mDimtxt = 2.5;
    double mDimasz = 2.5;
    double mDimexo = 0.625;
    double mDimexe = 1.25;
    double mDimgap = 0.625;
    int mDimdec = 2;
    int mDimtad = 0;
    double mDimdli = 3.75;
    bool mDimtih = false;
    bool mDimtoh = false;
    int mDimtdec = 2;
    bool mDimtix = false;
    bool mDimtofl = true;
    AcDbStub* mDimblk = nullptr;
    AcDbStub* mDimtxsty = nullptr;
    AcCmColor mDimclrd = byBlock();
    AcCmColor mDimclre = byBlock();
    AcCmColor mDimclrt = byBlock();

    static AcCmColor byBlock() { AcCmColor c; c.setByBlock(); return c; }
};

// Views and viewports: centre and size of the visible area.
class AcDbAbstractViewTableRecord : public AcDbSymbolTableRecord {
    CADHOST_RX_DECLARE(AcDbAbstractViewTableRecord)
public:
    AcGePoint2d centerPoint() const { return mCenter; }
    void setCenterPoint(const AcGePoint2d& center);
    double height() const { return mHeight; }
    void setHeight(double height);
    double width() const { return mWidth; }
    void setWidth(double width);
    AcGePoint3d target() const { return mTarget; }
    void setTarget(const AcGePoint3d& target);
    AcGeVector3d viewDirection() const { return mDirection; }
    void setViewDirection(const AcGeVector3d& direction);
    double viewTwist() const { return mTwist; }
    void setViewTwist(double angle);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcGePoint2d mCenter;
    double mHeight = 1.0;
    double mWidth = 1.0;
    AcGePoint3d mTarget;
    AcGeVector3d mDirection = AcGeVector3d(0, 0, 1);
    double mTwist = 0.0;
};

class AcDbViewTableRecord : public AcDbAbstractViewTableRecord {
    CADHOST_RX_DECLARE(AcDbViewTableRecord)
};

class AcDbViewportTableRecord : public AcDbAbstractViewTableRecord {
    CADHOST_RX_DECLARE(AcDbViewportTableRecord)
};

class AcDbUCSTableRecord : public AcDbSymbolTableRecord {
    CADHOST_RX_DECLARE(AcDbUCSTableRecord)
public:
    AcGePoint3d origin() const { return mOrigin; }
    void setOrigin(const AcGePoint3d& origin);
    AcGeVector3d xAxis() const { return mXAxis; }
    void setXAxis(const AcGeVector3d& axis);
    AcGeVector3d yAxis() const { return mYAxis; }
    void setYAxis(const AcGeVector3d& axis);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcGePoint3d mOrigin;
    AcGeVector3d mXAxis = AcGeVector3d(1, 0, 0);
    AcGeVector3d mYAxis = AcGeVector3d(0, 1, 0);
};

namespace cadhost {

// The name as a symbol table record can take it: the characters no record
// name may hold (<>/\":;?*|,=` and control characters; * but as the first)
// become "_". Empty stays empty.
std::wstring validSymbolName(std::wstring_view name);

}  // namespace cadhost
