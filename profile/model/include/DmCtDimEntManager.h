#pragma once
// The entities drawn for one profile, so that an edit can erase and redraw
// the ones that depend on the pipeline. Stored on the profile's ruler
// outline as the record "VemkDm_DimEnt": one 32-byte chunk per entity, its
// handle as 8-bit hexadecimal text and a zero byte. A list lives for one
// drawing or edit; while it is registered in the profile context every
// entity drawn "to the list" joins it.

#include "AcDbObjectId.h"

#include <vector>

class CDmCtDimEntManager {
public:
    CDmCtDimEntManager() = default;
    virtual ~CDmCtDimEntManager() = default;

    // Null ids are left out.
    void Add(const AcDbObjectId& id);
    // Stores the entities that still open on the carrier, replacing its
    // record; 0 with nothing written for a null carrier, an empty list or
    // when none opens, else whether the record was written.
    int Write(const AcDbObjectId& carrier) const;
    // Replaces the list by the carrier's record, in stored order: a handle
    // that names nothing in the working drawing (reported on the command
    // line) gives a null id at its place. Nonzero when the list is not empty.
    int Read(const AcDbObjectId& carrier);
    // Erases every listed entity that still opens and empties the list; 1.
    int EraseAll();

    const std::vector<AcDbObjectId>& GetIds() const { return m_ids; }

private:
    std::vector<AcDbObjectId> m_ids;
};
