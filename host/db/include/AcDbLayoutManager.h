#pragma once
// The layouts of a drawing by name: finding, making and making current.
// Each call works on the database given, else the working database.

#include "AcDbObjectId.h"
#include "AcadErrorStatus.h"
#include "WinTypes.h"

class AcDbDatabase;

class AcDbLayoutManager {
public:
    // The layout's id; a null id when the drawing has none of that name.
    AcDbObjectId findLayoutNamed(const ACHAR* name, AcDbDatabase* db = nullptr) const;
    // A new paper layout with a block of its own, last in tab order.
    // eDuplicateKey when the name is taken.
    Acad::ErrorStatus createLayout(const ACHAR* name, AcDbObjectId& layoutId, AcDbObjectId& blockId,
                                   AcDbDatabase* db = nullptr);
    // "Model" works in model space (TILEMODE 1); a paper layout on its sheet.
    Acad::ErrorStatus setCurrentLayout(const ACHAR* name, AcDbDatabase* db = nullptr);
};
