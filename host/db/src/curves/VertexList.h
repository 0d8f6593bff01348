#pragma once

#include <vector>

#include "AcDbObjectIterator.h"
#include "AcDbVertex.h"

class AcDbDwgFiler;

namespace cadhost::curves {

// The vertices a 2-D or 3-D polyline owns. Until the polyline is in a
// database they are kept here in memory; from then on they are objects of the
// database, owned by the polyline and opened through the usual rules.
class VertexList {
public:
    VertexList() = default;
    ~VertexList();
    VertexList(const VertexList&) = delete;
    VertexList& operator=(const VertexList&) = delete;

    // Into the owner's database when it is in one (the id is set), kept in
    // memory otherwise. Takes the vertex. A vertex already in the owner's
    // database (open for write) joins as it is, keeping its handle.
    Acad::ErrorStatus append(AcDbEntity& owner, AcDbVertex* vertex, AcDbObjectId* id);
    // Moves the vertices kept in memory into the owner's database.
    void settle(AcDbEntity& owner);
    // Forgets the vertices without touching them (a copy that read the
    // original's ids), deleting those in memory.
    void forget();
    // Copies of every vertex, in memory, into `to`.
    void copyTo(VertexList& to) const;
    Acad::ErrorStatus eraseAll(bool erasing);
    AcDbObjectIterator* iterator() const;
    // Opens an object by id as the owner's openVertex does: a vertex of the
    // owner's, for write, as a part of it (see write), so that the lock of
    // the owner's layer is the one that counts (an owner open for write has
    // answered it: eOnLockedLayer only while it is not); anything else by
    // the usual rules.
    static Acad::ErrorStatus open(const AcDbEntity& owner, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                  AcDbObject*& vertex);

    // Calls visit(vertex) for each live vertex in order, opened for read;
    // false when one cannot be opened.
    template <typename Visit>
    bool read(Visit visit) const;
    // The same opened for write, as parts of the polyline: the lock of its
    // layer is the one that counts, not a vertex's own. Every vertex is
    // opened before the first is visited, so that the vertices change all
    // or none: false, and none visited, when one cannot be opened.
    template <typename Visit>
    bool write(Visit visit);

    void fileOut(AcDbDwgFiler* filer) const;
    void fileIn(AcDbDwgFiler* filer);

private:
    // The vertices in the database, opened for write (closed again when
    // they go, whatever is thrown meanwhile); false when one cannot be.
    class OpenForWrite {
    public:
        explicit OpenForWrite(const std::vector<AcDbObjectId>& ids);
        ~OpenForWrite() noexcept(false);
        OpenForWrite(const OpenForWrite&) = delete;
        OpenForWrite& operator=(const OpenForWrite&) = delete;
        bool ok() const { return mOk; }
        const std::vector<AcDbVertex*>& vertices() const { return mVertices; }

    private:
        std::vector<AcDbVertex*> mVertices;
        bool mOk = true;
    };

    std::vector<AcDbObjectId> mIds;
    std::vector<AcDbVertex*> mInMemory;
};

template <typename Visit>
bool VertexList::read(Visit visit) const {
    for (AcDbObjectId id : mIds) {
        AcDbVertex* vertex = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(vertex, id, AcDb::kForRead);
        if (es == Acad::eWasErased) continue;
        if (es != Acad::eOk) return false;
        visit(*vertex);
        vertex->close();
    }
    for (const AcDbVertex* vertex : mInMemory) visit(*vertex);
    return true;
}

template <typename Visit>
bool VertexList::write(Visit visit) {
    const OpenForWrite opened(mIds);
    if (!opened.ok()) return false;
    for (AcDbVertex* vertex : opened.vertices()) visit(*vertex);
    for (AcDbVertex* vertex : mInMemory) visit(*vertex);
    return true;
}

}  // namespace cadhost::curves
