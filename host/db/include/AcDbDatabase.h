#pragma once
// The drawing database: symbol tables, the named-object dictionary, every
// object by id and handle, drawing-level header variables, database reactors
// and the undo journal.

#include <cstdint>
#include <memory>
#include <string>

#include "AcDbObject.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"

class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbRegAppTable;
class AcDbDimStyleTable;
class AcDbViewTable;
class AcDbUCSTable;
class AcDbViewportTable;
class AcDbSymbolTable;
class AcDbDictionary;
class AcDbDatabaseReactor;
struct resbuf;

#ifndef _SH_DENYRW
#define _SH_DENYRW 0x10
#define _SH_DENYWR 0x20
#define _SH_DENYRD 0x30
#define _SH_DENYNO 0x40
#endif

namespace cadhost {
class UndoJournal;
struct DatabaseImpl;

// How a drawing file is taken (the DXF module's rule, DxfFile.h): kMend, for
// every drawing a user opens, mends what it can with a warning; kAsWritten,
// for a drawing of the installation's library, which goes into a block of the
// drawing worked on and whose warnings no one sees, refuses what it would
// have to mend.
enum class DrawingRead { kMend, kAsWritten };
}  // namespace cadhost

class AcDbDatabase : public AcRxObject {
    CADHOST_RX_DECLARE(AcDbDatabase)
public:
    // buildDefaultDrawing: layer "0", line types Continuous/ByLayer/ByBlock,
    // text style and dimension style "Standard", regapp "ACAD", model and paper
    // space with layouts "Model" and "Layout1", the named-object dictionary with
    // ACAD_GROUP and ACAD_LAYOUT, "*Active" viewport. Without it the database is
    // empty, for a reader to fill.
    explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    ~AcDbDatabase() override;
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    // Tables and dictionaries.
    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getUCSTable(AcDbUCSTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getBlockTable(t, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getLayerTable(t, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getLinetypeTable(t, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getTextStyleTable(t, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getRegAppTable(t, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getDimStyleTable(t, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbViewTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getViewTable(t, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbUCSTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getUCSTable(t, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbViewportTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getViewportTable(t, mode); }
    Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getGroupDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLayoutDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);

    AcDbObjectId blockTableId() const;
    AcDbObjectId layerTableId() const;
    AcDbObjectId linetypeTableId() const;
    AcDbObjectId textStyleTableId() const;
    AcDbObjectId regAppTableId() const;
    AcDbObjectId dimStyleTableId() const;
    AcDbObjectId viewTableId() const;
    AcDbObjectId UCSTableId() const;
    AcDbObjectId viewportTableId() const;
    AcDbObjectId namedObjectsDictionaryId() const;
    AcDbObjectId groupDictionaryId() const;
    AcDbObjectId layoutDictionaryId() const;
    AcDbObjectId modelSpaceId() const;
    AcDbObjectId paperSpaceId() const;
    AcDbObjectId byLayerLinetype() const;
    AcDbObjectId byBlockLinetype() const;
    AcDbObjectId continuousLinetype() const;
    AcDbObjectId layerZero() const;

    // The space new entities go to: the current layout's block when its sheet
    // is worked on (TILEMODE 0, CVPORT 1), else model space. Setting a paper
    // layout's block makes that layout current, on its sheet; setting model
    // space makes the Model layout current.
    AcDbObjectId currentSpaceId() const;
    Acad::ErrorStatus setCurrentSpaceId(AcDbObjectId blockId);
    // The block of the current layout: model space while TILEMODE is 1.
    AcDbObjectId currentLayoutBlockId() const;
    // TILEMODE: 1 works in the Model layout, 0 in a paper layout; switching
    // sets CVPORT to 2 (model) or 1 (the sheet).
    bool tilemode() const;
    Acad::ErrorStatus setTilemode(bool on);
    // CVPORT: 1 the sheet of a paper layout, 2 or more the number of the
    // viewport model space is worked through.
    int cvport() const;
    Acad::ErrorStatus setCvport(int number);

    // Objects. addAcDbObject gives the object an id and a handle (owner unset).
    // Once the handle FFFFFFFFFFFFFFFF is given no handle is left: every add
    // then fails with eOutOfRange (the object left to the caller), and the
    // user is told once per run (Notice.h).
    Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* object);
    Acad::ErrorStatus addAcDbObject(AcDbObject* object);
    // The id of a handle; with createIfNotFound an empty id is made for a
    // handle that has no object yet (a reference read before its object).
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                      Adesk::UInt32 xRefId = 0);
    // The next handle that will be given; null when none is left. A seed must
    // lie above every handle in use (eInvalidInput otherwise, and for null).
    AcDbHandle handseed() const;
    Acad::ErrorStatus setHandseed(const AcDbHandle& seed);
    // Every object in handle order (erased ones when asked).
    void getObjectIds(AcDbObjectIdArray& ids, bool includeErased = false) const;
    int numObjects() const;

    // Drawing-level variables.
    AcDbObjectId clayer() const;
    Acad::ErrorStatus setClayer(AcDbObjectId layerId);
    AcDbObjectId textstyle() const;
    Acad::ErrorStatus setTextstyle(AcDbObjectId styleId);
    AcDbObjectId celtype() const;
    Acad::ErrorStatus setCeltype(AcDbObjectId linetypeId);
    double ltscale() const;
    Acad::ErrorStatus setLtscale(double scale);
    bool orthomode() const;
    Acad::ErrorStatus setOrthomode(bool on);
    double textsize() const;
    Acad::ErrorStatus setTextsize(double size);
    AcGePoint3d insbase() const;
    Acad::ErrorStatus setInsbase(const AcGePoint3d& base);
    AcGePoint3d extmin() const;
    AcGePoint3d extmax() const;
    // Recomputes EXTMIN/EXTMAX from model space.
    Acad::ErrorStatus updateExt(bool bBestFit = false);
    AcGePoint3d ucsorg() const;
    AcGeVector3d ucsxdir() const;
    AcGeVector3d ucsydir() const;
    Acad::ErrorStatus setUcs(const AcGePoint3d& origin, const AcGeVector3d& xDir, const AcGeVector3d& yDir);

    // The typed store of header variables by name (case-insensitive): the
    // value comes back as a resbuf of RTSHORT, RTLONG, RTREAL, RTANG, RTSTR,
    // RTPOINT or RT3DPOINT. CLAYER, TEXTSTYLE and CELTYPE read and take names
    // (the record must exist). setHeaderVar creates a variable not yet known,
    // typed by the value given; a known one keeps its type (numbers convert).
    Acad::ErrorStatus getHeaderVar(const ACHAR* name, resbuf& value) const;
    Acad::ErrorStatus setHeaderVar(const ACHAR* name, const resbuf& value);
    bool hasHeaderVar(const ACHAR* name) const;
    // Names of every variable, in a stable order.
    void headerVarNames(AcArray<std::wstring>& names) const;

    // Drawing files: through the reader and writer the DXF module installs
    // (cadhost::setDrawingFileIo); eNotImplementedYet until then. Neither
    // reading nor saving is a step to undo.
    Acad::ErrorStatus readDwgFile(const ACHAR* fileName, int shareMode = _SH_DENYWR, bool allowCPConversion = false,
                                  const ACHAR* password = L"");
    Acad::ErrorStatus readDwgFile(const ACHAR* fileName, cadhost::DrawingRead how);
    Acad::ErrorStatus saveAs(const ACHAR* fileName);
    const ACHAR* fileName() const;
    void setFileName(const ACHAR* fileName);

    // Loads the line types matching ltName (wildcards allowed) from a .lin
    // file: the path as given, else beside the installation root or in its
    // Sys folder; the standard files acad.lin and acadiso.lin are built in
    // when not found. eUndefinedLineType when no definition matches,
    // eDuplicateRecordName when all that match are loaded already.
    Acad::ErrorStatus loadLineTypeFile(const ACHAR* ltName, const ACHAR* fileName);

    // Copies model space of source into this database as a new block
    // definition named blockName (entities with their layers, line types,
    // styles and nested blocks, attribute definitions included).
    Acad::ErrorStatus insert(AcDbObjectId& blockId, const ACHAR* blockName, AcDbDatabase* source,
                             bool preserveSourceDatabase = true);

    void addReactor(AcDbDatabaseReactor* reactor) const;
    void removeReactor(AcDbDatabaseReactor* reactor) const;

    cadhost::UndoJournal& undoJournal() const;
    // Whether undo records changes (DBMOD-style bookkeeping); on by default
    // for a database with a document, off for a side database.
    bool undoRecording() const;
    void disableUndoRecording(bool disable);

    // Last entity appended to model or paper space (for acdbEntLast).
    AcDbObjectId lastEntity() const;

    cadhost::DatabaseImpl& impl() const { return *mImpl; }

private:
    std::unique_ptr<cadhost::DatabaseImpl> mImpl;
};

class AcDbDatabaseReactor : public AcRxObject {
    CADHOST_RX_DECLARE(AcDbDatabaseReactor)
public:
    virtual void objectAppended(const AcDbDatabase*, const AcDbObject*) {}
    virtual void objectUnAppended(const AcDbDatabase*, const AcDbObject*) {}
    virtual void objectReAppended(const AcDbDatabase*, const AcDbObject*) {}
    virtual void objectOpenedForModify(const AcDbDatabase*, const AcDbObject*) {}
    virtual void objectModified(const AcDbDatabase*, const AcDbObject*) {}
    virtual void objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean = true) {}
    virtual void headerSysVarWillChange(const AcDbDatabase*, const ACHAR*) {}
    virtual void headerSysVarChanged(const AcDbDatabase*, const ACHAR*, Adesk::Boolean) {}
    virtual void goodbye(const AcDbDatabase*) {}
};

class AcDbLayoutManager;

class AcDbHostApplicationServices {
public:
    virtual ~AcDbHostApplicationServices() = default;
    AcDbDatabase* workingDatabase() const { return mWorking; }
    void setWorkingDatabase(AcDbDatabase* db) { mWorking = db; }
    AcDbLayoutManager* layoutManager() const;

private:
    AcDbDatabase* mWorking = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
AcDbDatabase* acdbCurDwg();

// The open databases (documents); the application module adds and removes them.
AcArray<AcDbDatabase*>& acdbActiveDatabaseArray();

namespace cadhost {
// Installed by the DXF module: read a drawing file into an empty database
// (made with buildDefaultDrawing = false), and write a database to a file.
using DrawingReader = Acad::ErrorStatus (*)(AcDbDatabase* db, const ACHAR* fileName, DrawingRead how);
using DrawingWriter = Acad::ErrorStatus (*)(AcDbDatabase* db, const ACHAR* fileName);
void setDrawingFileIo(DrawingReader reader, DrawingWriter writer);

// Closes every object of the database left open, for read or for write, by
// code that a failure unwound, so that undo and saving can read them again;
// nothing a close runs is run (what was changed is for the undo journal to
// take back). Returns how many were left open. For the editor, once a command
// it ran has failed: no object is open then but those it left.
std::size_t closeObjectsLeftOpen(AcDbDatabase* db) noexcept;

// How many new objects can still be given a handle: the handles from the
// seed to FFFFFFFFFFFFFFFF, 0 once none is left. For work that must add all
// of its objects or none (a save's dimension pictures), asked before any add.
std::uint64_t handlesLeft(const AcDbDatabase* db);
}  // namespace cadhost
