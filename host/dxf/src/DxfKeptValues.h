#pragma once
// Values of groups that a kind writes from defaults of its own, because the
// database has nothing they stand for (a layout's page setup, a viewport's
// stacking order): the file's values are kept and written back, in place,
// while the object is unchanged since it was read.
//
//   dxfKeptGroup<AcDbViewport, writeViewportNumber>(69)

#include "DxfFields.h"

#include "AcDbObject.h"

#include <optional>
#include <string>

namespace cadhost {

// Called by the reader once the object read with load is in the database.
void keepDxfValues(DxfLoad& load, AcDbObjectId id);

// Every value the file gave the object that its kind keeps, while the object
// is unchanged since it was read; nothing when it is changed or kept none.
std::optional<DxfRawGroups> keptDxfValues(const DxfOut& out, AcDbObjectId id);
// The value the file gave the object for a group (its code, or its key), as stored.
std::optional<std::string> keptDxfValue(const DxfOut& out, AcDbObjectId id, int key);
// The same whatever was done to the object since it was read: for a value
// whose meaning outlives a change of the object (a viewport's number).
std::optional<std::string> dxfValueAsRead(const DxfOut& out, AcDbObjectId id, int key);
// The value of a group (code, or key) among kept values; nothing when the file gave none.
std::optional<std::string> keptDxfValue(const DxfRawGroups& kept, int key);

// A true colour goes with the palette colour the file gave beside it (62),
// while the object has that true colour, whatever else was done to it (an
// edit moves an entity, not its colours): kept when the 420 is read, written
// with the 420 after it; false (nothing written) when the file gave none or
// the colour is no longer the true colour it stood beside. A layer's index
// says by its sign whether the layer is off (off given): it is written with
// the sign the layer's state gives.
void keepDxfIndexBesideTrueColor(DxfIn& in);
bool writeKeptDxfIndexBesideTrueColor(DxfOut& out, int code, AcDbObjectId id, const AcCmColor& color,
                                      std::optional<bool> off = std::nullopt);

// A group the object writes as the same value always (a constant of the
// format, flags the host keeps none of): taken when the file gives that
// value; else (the first of its code in its section) kept as the file gave
// it and written back while the object is unchanged, so that a file that
// gives what it means keeps nothing.
void keepDxfConstant(DxfIn& in, double written);
void writeKeptDxfConstant(DxfOut& out, AcDbObjectId id, int code, double written);

template <class T, auto Written>
DxfField<T> dxfKeptConstant(int code) {
    return {code, [](const T& o, DxfOut& out, int c) { writeKeptDxfConstant(out, o.objectId(), c, Written); },
            [](T&, DxfIn& in) { keepDxfConstant(in, Written); }};
}

template <class T>
void readNothingMore(T&, DxfIn&) {}

// Keeps the value of a group as read, and with Read takes it into the object.
template <class T, void (*Read)(T&, DxfIn&), int Key>
void readKeptDxfGroup(T& o, DxfIn& in) {
    // Only the first group of its key is the object's: a second one (a 100
    // marker before it starts the section anew) is kept aside, or the value
    // written back as read and the value the object took would be two
    // different groups.
    if (keptDxfValue(in.load().keptValues(), Key ? Key : in.code())) {
        in.keepAsSpare();
        return;
    }
    in.load().keptValues().add(Key ? Key : in.code(), in.keptValue());
    Read(o, in);
}

// A group written as the file gave it, else as Fallback writes it. Read
// (when given) also takes the value into the object. Key tells apart groups
// of one code in two sections of the object (a layout's two 70 groups).
template <class T, void (*Fallback)(const T&, DxfOut&, int), void (*Read)(T&, DxfIn&) = readNothingMore<T>,
          int Key = 0>
DxfField<T> dxfKeptGroup(int code) {
    return {code,
            [](const T& o, DxfOut& out, int c) {
                if (const auto value = keptDxfValue(out, o.objectId(), Key ? Key : c)) out.writer().raw(c, *value);
                else Fallback(o, out, c);
            },
            readKeptDxfGroup<T, Read, Key>};
}

// A group the file's value of which stands while the object changes: the
// value as read while the object is unchanged, else what Write makes of the
// object and that value (none when the file gave none). Read as dxfKeptGroup.
//
//   dxfLastingGroup<AcDbViewport, writeViewportStatus, readViewportStatus>(68)
template <class T, void (*Write)(const T&, const std::optional<std::string>& asRead, DxfOut&, int),
          void (*Read)(T&, DxfIn&) = readNothingMore<T>>
DxfField<T> dxfLastingGroup(int code) {
    return {code,
            [](const T& o, DxfOut& out, int c) {
                if (const auto value = keptDxfValue(out, o.objectId(), c)) out.writer().raw(c, *value);
                else Write(o, dxfValueAsRead(out, o.objectId(), c), out, c);
            },
            readKeptDxfGroup<T, Read, 0>};
}

}  // namespace cadhost
