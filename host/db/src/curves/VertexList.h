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
    // memory otherwise. Takes the vertex.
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

    // Calls visit(vertex) for each live vertex in order, opened for read (or
    // write); false when one cannot be opened.
    template <typename Visit>
    bool read(Visit visit) const { return each(AcDb::kForRead, [&](AcDbVertex* v) { visit(*v); }); }
    template <typename Visit>
    bool write(Visit visit) { return each(AcDb::kForWrite, [&](AcDbVertex* v) { visit(*v); }); }

    void fileOut(AcDbDwgFiler* filer) const;
    void fileIn(AcDbDwgFiler* filer);

private:
    template <typename Use>
    bool each(AcDb::OpenMode mode, Use use) const;

    std::vector<AcDbObjectId> mIds;
    std::vector<AcDbVertex*> mInMemory;
};

template <typename Use>
bool VertexList::each(AcDb::OpenMode mode, Use use) const {
    for (AcDbObjectId id : mIds) {
        AcDbVertex* vertex = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(vertex, id, mode);
        if (es == Acad::eWasErased) continue;
        if (es != Acad::eOk) return false;
        use(vertex);
        vertex->close();
    }
    for (AcDbVertex* vertex : mInMemory) use(vertex);
    return true;
}

}  // namespace cadhost::curves
