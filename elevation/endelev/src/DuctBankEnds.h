#pragma once
// What the end-elevation labels read of a duct bank: its ends, their
// elevations, its direction at an end; and the number of decimals shown.

#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "AcadErrorStatus.h"
#include "CString.h"

#include "DimXdBgContext.h"

// The end of context.idPg nearer the pick point in plan into ptAt and nAt
// (1 the end, 0 the start; a tie labels the start). The open status when
// it is no curve that opens.
Acad::ErrorStatus FindNearestEnd(stuContext& context, const AcGePoint3d& pick);

// The elevation and point of the end nAt names (the start for 0). A duct
// bank missing the elevation of that end asks for one (also during a
// rebuild); the value typed stands for both ends. False when the duct bank
// does not open or no number is typed.
bool GetEndElev(const stuContext& context, double& elevation, AcGePoint3d& point);

// The first derivative of the curve at its point closest to point. False
// when the curve does not open or has no direction there.
bool GetCurveTangent(const AcDbObjectId& curve, const AcGePoint3d& point, AcGeVector3d& direction);

// Whether the label must be rebuilt: the duct bank does not open, or the
// elevation of its labelled end is no longer the one shown (beyond 1e-5).
bool IsLabelElevChanged(const stuContext& context);

// The decimals of the labels: section "Dimension", key "ElevDimXsw" of the
// settings file, read once per process, as ElevDecimalsFrom takes it.
int GetElevDecimals();
// The count the text holds (vemk::SettingDecimals); 3, said naming the file
// and key, when it is no count from 0 to 15.
int ElevDecimalsFrom(const CString& text);
