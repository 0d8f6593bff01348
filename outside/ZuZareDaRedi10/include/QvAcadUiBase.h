#pragma once
// Editor helpers of the CAD interface library: typed system variables and
// the yes/no question.

#include "AcGePoint3d.h"
#include "AcadErrorStatus.h"
#include "CString.h"

namespace QvAcadUiBase {

// One system variable, typed. eInvalidInput when the variable is unknown or
// holds another kind of value (an integer also reads as a real); the value
// is then left as it was.
Acad::ErrorStatus getSysVar(const ACHAR* name, AcGePoint3d& value);
Acad::ErrorStatus getSysVar(const ACHAR* name, CString& value);
Acad::ErrorStatus getSysVar(const ACHAR* name, int& value);
Acad::ErrorStatus getSysVar(const ACHAR* name, double& value);
// eInvalidInput when the host refuses the value (unknown, read-only or of
// another kind).
Acad::ErrorStatus setSysVar(const ACHAR* name, const AcGePoint3d& value);
Acad::ErrorStatus setSysVar(const ACHAR* name, const ACHAR* value);
Acad::ErrorStatus setSysVar(const ACHAR* name, int value);
Acad::ErrorStatus setSysVar(const ACHAR* name, double value);

// Asks "question [是(Y)/否(N)] <default>: ". 3 when answered (Enter takes
// the default) with the answer in answer; 0 when cancelled, answer unchanged.
int yesNo(const ACHAR* question, bool& answer, bool defaultYes);

}  // namespace QvAcadUiBase
