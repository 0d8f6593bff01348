#pragma once
// A selection of drawing entities made without user interaction.

#include "AcDbObjectId.h"

struct resbuf;

class CQvSelSet {
public:
    CQvSelSet() = default;

    // Selects every entity of the working drawing's model space that the filter
    // accepts: groups 0 (entity types, wildcards), 8 (layers, wildcards) and
    // -3 followed by 1001 application names; all given groups must match.
    // Returns 0 when at least one entity was selected, 1 otherwise.
    int allSelect(const resbuf* filter);
    // Appends the selected ids, in creation order.
    void asArray(AcDbObjectIdArray& ids) const;
    int length() const { return mIds.length(); }

private:
    AcDbObjectIdArray mIds;
};
