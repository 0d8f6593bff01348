#pragma once

#include "AcArray.h"
#include "AcGePoint3d.h"

using AcGeDoubleArray = AcArray<double>;
using AcGeIntArray = AcArray<int>;
using AcGePoint2dArray = AcArray<AcGePoint2d>;
using AcGePoint3dArray = AcArray<AcGePoint3d>;
using AcGeVector2dArray = AcArray<AcGeVector2d>;
using AcGeVector3dArray = AcArray<AcGeVector3d>;
