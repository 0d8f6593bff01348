#pragma once
// Entities shown highlighted for a while: what the set still holds when it
// goes is unhighlighted.
//
//   CQvHighlightSet shown;
//   for (const AcDbObjectId& id : path) shown.add(id);
//   ...                                   // the user answers the prompts
//   shown.removeAll();                    // or simply leave the scope

#include "AcDbObjectId.h"

class CQvHighlightSet {
public:
    CQvHighlightSet() = default;
    ~CQvHighlightSet() { removeAll(); }
    CQvHighlightSet(const CQvHighlightSet&) = delete;
    CQvHighlightSet& operator=(const CQvHighlightSet&) = delete;

    // Highlights the entity and keeps it; false when it cannot be read (an
    // entity already held stays once).
    bool add(AcDbObjectId id);
    // Unhighlights the entity and lets it go; false when the set did not hold it.
    bool remove(AcDbObjectId id);
    void removeAll();
    int length() const { return m_ids.length(); }

private:
    AcDbObjectIdArray m_ids;
};
