/*
 * Stores on the duct bank, under the label's kind, the context fields a rebuild needs, and reads
 * them back into a context set for kModeRebuild.
 */
#include "LabelRecords.h"

#include "DimManager.h"

namespace {

// The names the records are kept under in drawings; changing them leaves existing labels' records
// unreadable.
const ACHAR* const kAccordAng = L"stuContext.dAccordAng";
const ACHAR* const kAccordDist = L"stuContext.dAccordDist";
const ACHAR* const kAt = L"stuContext.nAt";
const ACHAR* const kDimStyle = L"stuContext.nDimStyle";
const ACHAR* const kZhName = L"stuContext.sZhName";
const ACHAR* const kElevtAt = L"stuContext.dElevtAt";

}  // namespace

int WriteLabelRecords(const stuContext& context) {
    CDimManager records(context.idPg);
    if (records.openStatus() != Acad::eOk) return 1;
    const ACHAR* kind = context.kind();
    records.dimDrawRec(kind, kAccordAng, context.dAccordAng);
    records.dimDrawRec(kind, kAccordDist, context.dAccordDist);
    records.dimDrawRec(kind, kAt, static_cast<long>(context.nAt));
    records.dimDrawRec(kind, kDimStyle, static_cast<long>(context.nDimStyle));
    records.dimDrawRec(kind, kZhName, context.sZhName.GetString());
    records.dimDrawRec(kind, kElevtAt, context.dElevtAt);
    for (int i = 0; i < context.idsDimEnt.length(); ++i) records.dimEntRec(kind, context.idsDimEnt[i]);
    return 0;
}

int ReadLabelRecords(const ACHAR* kind, stuContext& context, AcDbObjectId ductBank) {
    CDimManager records(ductBank);
    if (records.openStatus() != Acad::eOk) return 1;
    // idsGroup holds just this duct bank, so DrawGroupRest draws it as the only member.
    context.idsGroup.removeAll();
    context.idsGroup.append(ductBank);
    context.idPg = ductBank;
    long at = 0, style = 0;
    // Any of these five missing returns 1, with the context partly filled.
    if (records.getDimDrawRec(kind, kAccordAng, context.dAccordAng) != Acad::eOk ||
        records.getDimDrawRec(kind, kAccordDist, context.dAccordDist) != Acad::eOk ||
        records.getDimDrawRec(kind, kAt, at) != Acad::eOk || records.getDimDrawRec(kind, kDimStyle, style) != Acad::eOk ||
        records.getDimDrawRec(kind, kElevtAt, context.dElevtAt) != Acad::eOk)
        return 1;
    context.nAt = static_cast<int>(at);
    context.nDimStyle = static_cast<int>(style);
    // The stake code is optional; an empty one means the label did not follow a road.
    records.getDimDrawRec(kind, kZhName, context.sZhName);
    if (!context.sZhName.IsEmpty()) {
        // The stake is set up again from the stored code unless it already holds that road,
        // compared ignoring case.
        if (!context.stake.IsOk(false) || context.stake.GetRoadStakeCode().CompareNoCase(context.sZhName) != 0) {
            context.stake.clear();
            context.stake.initStake(context.sZhName);
        }
    }
    // Marks the context so drawing skips the drag and places the label from the stored distance
    // and angle.
    context.nMode = kModeRebuild;
    return 0;
}
