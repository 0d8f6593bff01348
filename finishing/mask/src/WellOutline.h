#pragma once
// The outline of a well symbol: its size from the well outline table
// ("User\WellBlockinfo.txt", one line "block,CIRCLE|RECT,size" per well
// block), the well's type and block, the outline drawn about the well and
// the well block scaled to it (symbol size at the output scale, or the
// well's real size from the well specification table).

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AfxCollections.h"
#include "CString.h"
#include "Vemk.h"
#include "WellOutlineTable.h"

namespace wellmask {

// What FitWellOutline does with the outline it computes.
enum OutlineUse {
    kScaleOnly = 0,     // the well block's scale is set; nothing drawn
    kMaskOutline = 1,   // an outline in the well's colour, and the scale set
    kPreviewOutline = 2 // an outline on the preview layer in colour 3; the well unchanged
};

inline constexpr const wchar_t* kPreviewLayer = L"井实际大小预览";

using ::FindWellInfoLine;
using ::ReadWellInfoTable;

// The well's kind as Vemk::GetWellType answers it (stored, else its block's,
// else its routes'); 0 for a well that cannot be opened.
Vemk::WellType ResolveWellType(AcDbObjectId well);
// The kinds and specification names of the routes ending at the well;
// false when none is found.
bool GetWellLinks(AcDbObjectId well, CArray<Vemk::Xltype>& kinds, CStringArray& specs);
// Gives the well the block of its type (loaded from the block library when
// the drawing lacks it) and refreshes its labels; blockName is the block the
// well has afterwards. False, silently, when that cannot be done.
bool NormaliseWellBlock(AcDbObjectId well, CString& blockName);
// Computes the well's outline from its table line and size mode and uses it
// as outlineUse says; outline is the new outline (uses 1 and 2). untyped
// tells a well of undetermined type, which is sized by its symbol and, with
// markUntyped, marked in the drawing.
bool FitWellOutline(AcDbObjectId well, const CString& infoLine, bool realSize, OutlineUse outlineUse,
                    AcDbObjectId& outline, bool& untyped, bool markUntyped);
// The mark of a well of undetermined type at its position: a leader, an
// underline and "未知类型井" on the problem-mark layer.
bool MarkUntypedWell(const AcGePoint3d& position);

}  // namespace wellmask
