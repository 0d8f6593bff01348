#pragma once
// The layers and line types the profile's drawing elements draw on, made
// usable on every call: nothing is cached between drawings.

#include "AcDbDefs.h"
#include "AcDbObjectId.h"
#include "DmParams.h"

#include <initializer_list>

// Paper millimetres to the host's lineweight: -1 and below the default,
// up to 0 none, else the first standard weight not thinner (2.11 mm, the
// thickest, for anything above it).
AcDb::LineWeight DmLineWeight(double mm);

// The layer of the record: a missing layer is added with the record's name,
// colour and lineweight, thawed, on and unlocked; an existing one gets the
// record's colour and lineweight again and keeps its other states. A null
// id when the layer can be neither opened nor added.
AcDbObjectId PrepareDmLayer(const stuDmLayer& layer);
// The layer of that name in the working drawing; null when it has none.
AcDbObjectId FindDmLayer(const wchar_t* name);

// The line type of that name: the drawing's own, else loaded from the
// linetype file, else defined here with a pattern length of 1 and the
// dashes (comments: the name and five full stops). A null id when it
// cannot be added.
AcDbObjectId PrepareDmLineType(const wchar_t* name, const wchar_t* linFile, std::initializer_list<double> dashes);

// LTSCALE of the working drawing; 1 when it cannot be read.
double DmLtScale();
