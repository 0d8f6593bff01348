#pragma once
// The records of an end-elevation label, kept on its duct bank by the label
// service under the label's kind: how it was placed, and its entities.

#include "AcDbObjectId.h"

#include "DimXdBgContext.h"

// The six values and the label's entities, under context.kind(). 1 when the
// duct bank's records cannot be opened (the label then stays as drawn and
// is never rebuilt), else 0.
int WriteLabelRecords(const stuContext& context);

// The label of kind on the duct bank into context, set up for a rebuild
// (nMode 1024, idsGroup and idPg the duct bank, the road's stake line when
// the label followed one). Nonzero when there is no such label.
int ReadLabelRecords(const ACHAR* kind, stuContext& context, AcDbObjectId ductBank);
