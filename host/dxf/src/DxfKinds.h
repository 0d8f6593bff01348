#pragma once
// The kinds of object the DXF module reads and writes by their group tables,
// found by class (writing) and by DXF type name (reading).

#include "DxfFields.h"

#include <string_view>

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

private:
    DxfGroupTable<T> table_;
};

// The kind of exactly this class (a derived custom class has none of its own).
const DxfKind* dxfKindOf(const AcRxClass* cls);
const DxfKind* dxfKindNamed(std::string_view dxfName);

// The group tables of each family, registered once on first use.
void addDxfTableKinds(std::vector<const DxfKind*>& kinds);
void addDxfObjectKinds(std::vector<const DxfKind*>& kinds);
void addDxfEntityKinds(std::vector<const DxfKind*>& kinds);

}  // namespace cadhost
