#pragma once
// The kinds of object the DXF module reads and writes by their group tables,
// found by class (writing) and by DXF type name (reading).

#include "DxfFields.h"

#include "AcDbObjectIterator.h"
#include "AcadErrorStatus.h"

#include <functional>
#include <memory>
#include <string_view>

class AcDbLayout;
class AcDbObject;
class AcRxClass;

namespace cadhost {

class DxfKind {
public:
    DxfKind(const char* dxfName, AcRxClass* cls) : dxfName_(dxfName), class_(cls) {}
    virtual ~DxfKind() = default;

    const char* dxfName() const { return dxfName_; }
    AcRxClass* rxClass() const { return class_; }
    virtual AcDbObject* create() const = 0;
    virtual void write(const AcDbObject& object, DxfOut& out) const = 0;
    virtual void read(AcDbObject& object, DxfIn& in) const = 0;
    // The (100) marker of the subclass section whose field reads a group of
    // the code (a point's x, y or z); null for none.
    virtual const char* markerOf(int code) const {
        (void)code;
        return nullptr;
    }

    // Entities that own the records after them up to a SEQEND: a block
    // reference its attributes (when group 66 says so), a polyline its vertices.
    virtual const DxfKind* followerKind() const { return nullptr; }
    virtual bool followedWhen(bool flag66) const { (void)flag66; return false; }
    // Whether the entity ends with a sequence (to its SEQEND), and the
    // records in it, into followers (emptied first).
    virtual bool sequence(const AcDbObject&, std::vector<AcDbObjectId>& followers) const {
        followers.clear();
        return false;
    }

private:
    const char* dxfName_;
    AcRxClass* class_;
};

template <class T>
class DxfKindOf : public DxfKind {
public:
    DxfKindOf(const char* dxfName, DxfGroupTable<T> table) : DxfKind(dxfName, T::desc()), table_(std::move(table)) {}
    AcDbObject* create() const override { return new T; }
    void write(const AcDbObject& object, DxfOut& out) const override {
        writeDxfGroups(table_, static_cast<const T&>(object), out);
    }
    void read(AcDbObject& object, DxfIn& in) const override { readDxfGroups(table_, static_cast<T&>(object), in); }
    const char* markerOf(int code) const override { return table_.markerOf(code); }

protected:
    const DxfGroupTable<T>& table() const { return table_; }

private:
    DxfGroupTable<T> table_;
};

// The kind of exactly this class (a derived custom class has none of its own).
const DxfKind* dxfKindOf(const AcRxClass* cls);
const DxfKind* dxfKindNamed(std::string_view dxfName);
// POLYLINE names three classes; its flags (group 70) tell which. Null for
// meshes, which are kept as they are.
const DxfKind* dxfPolylineKind(long long flags);
// DIMENSION: the host has aligned dimensions only; the others are kept as they are.
const DxfKind* dxfDimensionKind(long long flags);

// The block record a layout names, when the file holds it and it is one (a
// damaged file may name another object); else null.
AcDbObjectId dxfLayoutNamedBlock(const AcDbLayout& layout, const DxfOut& out);
// The block record a layout is written with: the one it names (as above),
// else one the file holds that names the layout (a file may name a record
// it lacks), else the paper space's while no other layout that is saved has
// it; null for none, and the layout is left out. saved tells whether a
// layout is saved (by default: written).
AcDbObjectId dxfLayoutBlock(const AcDbLayout& layout, const DxfOut& out,
                            const std::function<bool(AcDbObjectId)>& saved = nullptr);

// Whether what the block holds is in paper space (67), its BLOCK and ENDBLK
// too: the paper space's block, and any other but the model space's whose
// layout the file holds.
bool dxfIsPaperSpaceBlock(AcDbObjectId block, const DxfOut& out);

// A kind whose entities own the records after them (see DxfKind).
template <class T, class Child>
class DxfOwnerKindOf : public DxfKindOf<T> {
public:
    using Iterate = AcDbObjectIterator* (T::*)() const;
    DxfOwnerKindOf(const char* dxfName, DxfGroupTable<T> table, Iterate iterate, bool always)
        : DxfKindOf<T>(dxfName, std::move(table)), iterate_(iterate), always_(always) {}

    const DxfKind* followerKind() const override { return dxfKindOf(Child::desc()); }
    bool followedWhen(bool flag66) const override { return always_ || flag66; }
    bool sequence(const AcDbObject& o, std::vector<AcDbObjectId>& followers) const override {
        followers.clear();
        const std::unique_ptr<AcDbObjectIterator> it((static_cast<const T&>(o).*iterate_)());
        for (; it && !it->done(); it->step()) followers.push_back(it->objectId());
        return always_ || !followers.empty();
    }

private:
    Iterate iterate_;
    bool always_;
};

// The group tables of each family, registered once on first use.
void addDxfTableKinds(std::vector<const DxfKind*>& kinds);
void addDxfObjectKinds(std::vector<const DxfKind*>& kinds);
void addDxfEntityKinds(std::vector<const DxfKind*>& kinds);
void addDxfTextKinds(std::vector<const DxfKind*>& kinds);
void addDxfCurveKinds(std::vector<const DxfKind*>& kinds);

}  // namespace cadhost
