#pragma once
// Filling a database from a file. The reader makes the database empty
// (AcDbDatabase(false, true)), then for each object read:
//   - creates it (AcRxClass::create() of cadhost::rxClassByDxfName, or new),
//     sets its fields with the ordinary setters while it is still new (open for
//     write), references as ids from loader.idOf(handle) (forward references
//     are fine: the id gets its object when that one is added);
//   - adds it with loader.add(object, handle, ownerId) (closes it);
//   - puts it in its container: appendToTable, appendToBlock, setDictionaryEntry,
//     appendSubEntity (attributes and vertices keep the handles of the file);
//   - links it to its extension dictionary with setExtensionDictionary;
//   - names the database's roots with setRoot.
// finish() checks references, sets the handle seed past the largest handle,
// builds whatever default the file lacked (layer "0", model space ...), and
// turns undo recording back on. Nothing is journalled while loading. A file
// found bad half-way is taken back with abandon(), leaving the database empty.

#include "AcArray.h"
#include "AcDbObjectId.h"
#include "AcadErrorStatus.h"

#include <functional>
#include <utility>
#include <vector>
#include <memory>

class AcDbDatabase;
class AcDbObject;

namespace cadhost {
class DbLoader {
public:
    enum class Root {
        BlockTable, LayerTable, LinetypeTable, TextStyleTable, RegAppTable, DimStyleTable, ViewTable, UCSTable,
        ViewportTable, NamedObjects, ModelSpace, PaperSpace, Clayer, Textstyle, Celtype
    };

    // Filling an empty database, unjournalled (as above); or looking up only
    // (ids by handle, for copies filed in within a drawing), which leaves
    // undo as it is: what is added then is journalled as any edit.
    enum class Use { kFill, kLookUp };
    explicit DbLoader(AcDbDatabase* db, Use use = Use::kFill);
    ~DbLoader();
    DbLoader(const DbLoader&) = delete;
    DbLoader& operator=(const DbLoader&) = delete;

    // The id for a handle, made empty if the object is not read yet.
    AcDbObjectId idOf(const AcDbHandle& handle);
    // Adds the object under the handle (a null handle takes the next free one)
    // with its owner, and closes it. eHandleInUse when the handle already has
    // an object (the object is then left to the caller).
    Acad::ErrorStatus add(AcDbObject* object, const AcDbHandle& handle, AcDbObjectId ownerId, AcDbObjectId& id);
    Acad::ErrorStatus appendToTable(AcDbObjectId tableId, AcDbObjectId recordId);
    Acad::ErrorStatus appendToBlock(AcDbObjectId blockId, AcDbObjectId entityId);
    Acad::ErrorStatus setDictionaryEntry(AcDbObjectId dictionaryId, const ACHAR* key, AcDbObjectId entryId);
    // The same for a key the dictionary does not hold yet (the caller made
    // sure), in constant time however many entries it has.
    Acad::ErrorStatus appendDictionaryEntry(AcDbObjectId dictionaryId, const ACHAR* key, AcDbObjectId entryId);
    // Puts an added entity in the list of the entity that owns it: an attribute
    // in its block reference, a vertex in its polyline.
    Acad::ErrorStatus appendSubEntity(AcDbObjectId ownerId, AcDbObjectId entityId);
    // The dictionary may be one not read yet.
    Acad::ErrorStatus setExtensionDictionary(AcDbObjectId objectId, AcDbObjectId dictionaryId);
    void setRoot(Root root, AcDbObjectId id);
    // Gives objects added under stand-in handles their handles for good (a
    // file's handle-less objects, numbered once its largest handle is known).
    // Each new handle must be free; the handle seed follows the largest handle
    // then given. eHandleInUse (and no change) when one is not free.
    Acad::ErrorStatus rehandle(const std::vector<std::pair<AcDbObjectId, AcDbHandle>>& moves);
    // Changes an object already added as if it were still new: no open rules
    // (a locked layer does not stop it), nothing journalled or notified. For
    // what only the end of the file tells (a name given after its user).
    Acad::ErrorStatus amend(AcDbObjectId id, const std::function<void(AcDbObject&)>& change);
    // Handles referenced so far but never read are listed in unresolved and
    // are no handles of the drawing from now on: their ids stay (they open
    // with ePermanentlyErased), the handle seed goes back to after the largest
    // handle read (a reference to FFFFFFFFFFFFFFFF left none), and a new
    // object may take such a handle. Before rehandle and finish, once every
    // object is read.
    void setAsideUnresolved(AcArray<AcDbHandle>& unresolved);
    // Handles referenced but never read are listed in unresolved (their ids open
    // with ePermanentlyErased): eBrokenHandle. eOutOfRange when the file's
    // handles reach FFFFFFFFFFFFFFFF and leave none for a default it lacks:
    // the drawing is not whole, to be abandoned.
    Acad::ErrorStatus finish(AcArray<AcDbHandle>* unresolved = nullptr);
    // Deletes every object added and restores the header variables and the
    // handle seed: the database is as empty as it was given (before or after
    // finish). Ids handed out stay invalid; no later object takes them over.
    void abandon();

private:
    struct Saved;
    AcDbDatabase* mDb;
    std::unique_ptr<Saved> mSaved;
    bool mFinished = false;
    bool mUndoWasDisabled = false;
};
}  // namespace cadhost
