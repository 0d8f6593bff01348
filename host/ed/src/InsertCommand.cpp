// INSERT: a block of the drawing, or a drawing file read in as a block, placed
// with its attributes.

#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbSymbolTable.h"
#include "AcEdPrompts.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "DxfFile.h"
#include "EdText.h"
#include "EditCommands.h"
#include "EditorState.h"
#include "NoCase.h"
#include "TextEncoding.h"

namespace cadhost {

namespace {
// What INSERT's name answer names: a block and, for a drawing file, where it is.
struct BlockSource {
    std::wstring name;
    std::wstring file;  // empty: a block of the drawing
};

// The block's name is the answer's text; the file is the name it gives
// (getFileName), which holds the same '=' and separators, as ASCII.
BlockSource blockSource(std::wstring_view answer, std::wstring_view named) {
    answer = trimBlanks(answer);
    named = trimBlanks(named);
    if (const auto equals = answer.find(L'='); equals != std::wstring_view::npos)
        return {std::wstring(trimBlanks(answer.substr(0, equals))),
                std::wstring(trimBlanks(named.substr(named.find(L'=') + 1)))};
    if (answer.find_first_of(L"\\/") == std::wstring_view::npos && !endsWithNoCase(answer, L".dwg") &&
        !endsWithNoCase(answer, L".dxf"))
        return {std::wstring(answer), {}};
    std::wstring_view stem = answer.substr(answer.find_last_of(L"\\/") + 1);
    stem = stem.substr(0, stem.rfind(L'.'));
    return {std::wstring(stem), std::wstring(named)};
}

// The block definition named, read from its drawing file when the drawing
// has none of that name yet; null with a message when there is none.
AcDbObjectId blockDefinition(AcDbDatabase* db, const BlockSource& source) {
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (!source.name.empty() && db->getBlockTable(table) == Acad::eOk) {
        if (table->getAt(source.name.c_str(), id) != Acad::eOk) id.setNull();
        table->close();
    }
    if (!id.isNull()) return id;
    if (source.file.empty()) {
        printText(L"\nBlock \"" + source.name + L"\" not found.");
        return id;
    }
    AcDbDatabase drawing(false, true);
    if (drawing.readDwgFile(source.file.c_str()) != Acad::eOk) {
        // Why the file is no drawing (a FIFO, a folder, a damaged file).
        printText(L"\nCannot insert \"" + source.file + L"\": " + utf8ToWide(lastDxfError()) + L".");
        id.setNull();
    } else if (db->insert(id, source.name.c_str(), &drawing) != Acad::eOk) {
        printText(L"\nCannot insert \"" + source.file + L"\".");
        id.setNull();
    }
    return id;
}

// Attributes for the definition's variable attribute definitions, with their defaults.
void appendAttributes(const AcDbObjectId& referenceId, const AcDbObjectId& blockId) {
    AcDbBlockReference* reference = nullptr;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->hasAttributeDefinitions() && block->newIterator(it) == Acad::eOk &&
        acdbOpenObject(reference, referenceId, AcDb::kForWrite) == Acad::eOk) {
        const AcGeMatrix3d transform = reference->blockTransform();
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* definition = AcDbAttributeDefinition::cast(entity); definition && !definition->isConstant()) {
                auto* attribute = new AcDbAttribute;
                attribute->setAttributeFromBlock(definition, transform);
                if (reference->appendAttribute(attribute) == Acad::eOk) attribute->close();
                else delete attribute;
            }
            entity->close();
        }
        reference->close();
    }
    delete it;
    block->close();
}
}  // namespace

int insertCommand() {
    AcDbDatabase* db = editorDatabase();
    if (!db) return RTERROR;
    std::wstring answer, named;
    int rc = getFileName(L"\nEnter block name: ", named, &answer);
    if (rc != RTNORM) return rc;
    const AcDbObjectId blockId = blockDefinition(db, blockSource(answer, named));
    if (blockId.isNull()) return RTERROR;
    ads_point at;
    rc = acedGetPoint(nullptr, L"\nSpecify insertion point: ", at);
    if (rc != RTNORM) return rc == RTNONE ? RTERROR : rc;
    double xScale = 1.0, yScale = 1.0, angle = 0.0;
    acedInitGet(RSG_NOZERO, nullptr);
    if ((rc = acedGetReal(L"\nEnter X scale factor <1>: ", &xScale)) != RTNORM && rc != RTNONE) return rc;
    yScale = xScale;
    acedInitGet(RSG_NOZERO, nullptr);
    if ((rc = acedGetReal(L"\nEnter Y scale factor <use X scale factor>: ", &yScale)) != RTNORM && rc != RTNONE) return rc;
    if ((rc = acedGetAngle(at, L"\nSpecify rotation angle <0>: ", &angle)) != RTNORM && rc != RTNONE) return rc;

    auto* reference = new AcDbBlockReference(ucsToWcs(asPnt3d(at)), blockId);
    reference->setScaleFactors(AcGeScale3d(xScale, yScale, xScale));
    reference->setRotation(ucsAngleToWcs(angle));
    const AcDbObjectId referenceId = appendToCurrentSpace(reference);
    if (referenceId.isNull()) {
        delete reference;
        return RTERROR;
    }
    appendAttributes(referenceId, blockId);
    return RTNORM;
}

}  // namespace cadhost
