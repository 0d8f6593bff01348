#pragma once
// Wells and routes of a small network in the editor's current drawing, and
// what masking leaves: wipeouts, groups, scales.

#include <string>
#include <utility>
#include <vector>

#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDictionary.h"
#include "AcDbGroup.h"
#include "AcDbObjectPointer.h"
#include "AcDbWipeout.h"
#include "CableNetworkFixture.h"
#include "CommandLineOutput.h"
#include "InputSource.h"
#include "SpaceEntities.h"
#include "TextEncoding.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"

class MaskTest : public CableNetworkTest {
protected:
    // A well of the block with its stored type (0 leaves it unset).
    AcDbObjectId addTypedWell(const AcGePoint3d& at, const wchar_t* block, int type) {
        const AcDbObjectId id = addWell(at, block);
        if (type != 0) {
            CVemkEntPointer<CVemkWell> well(id, AcDb::kForWrite, false);
            EXPECT_TRUE(well->isOpen());
            well->writeType(type);
        }
        return id;
    }

    // Runs body on the scripted answers; what it printed.
    template <class Body>
    std::string run(std::vector<std::wstring> answers, Body body) {
        cadhost::editorInput().setScript(std::move(answers));
        cadhost::CapturedOutput out;
        body();
        EXPECT_FALSE(cadhost::editorInput().failed());
        return out.text();
    }

    static bool printed(const std::string& text, const wchar_t* what) {
        return text.find(cadhost::wideToUtf8(what)) != std::string::npos;
    }

    // The live entities of the model space of a class, in creation order.
    template <class T>
    std::vector<AcDbObjectId> entitiesOf() {
        return EntitiesIn<T>(db->modelSpaceId());
    }

    // Group names with their members, in dictionary order.
    std::vector<std::pair<std::wstring, std::vector<AcDbObjectId>>> groups() {
        std::vector<std::pair<std::wstring, std::vector<AcDbObjectId>>> result;
        AcDbDictionary* dict = nullptr;
        if (db->getGroupDictionary(dict, AcDb::kForRead) != Acad::eOk) return result;
        AcDbDictionaryIterator* it = dict->newIterator();
        for (; !it->done(); it->next()) {
            AcDbObjectPointer<AcDbGroup> group(it->objectId(), AcDb::kForRead);
            if (group.openStatus() != Acad::eOk) continue;
            AcDbObjectIdArray members;
            group->allEntityIds(members);
            result.emplace_back(it->name(), std::vector<AcDbObjectId>(members.begin(), members.end()));
        }
        delete it;
        dict->close();
        return result;
    }

    AcGeScale3d scaleOf(AcDbObjectId well) {
        AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForRead);
        return reference->scaleFactors();
    }

    static bool isErased(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
        return entity.openStatus() == Acad::eOk && entity->isErased();
    }

    static AcGePoint3d at(double x, double y) { return AcGePoint3d(x, y, 0); }
};
