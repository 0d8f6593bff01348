#include "Vemk.h"

#include "AcDbObjectId.h"
#include "VemkStake.h"

CString Vemk::GetBgFile(const CString& dict, const AcDbObjectId& centreLine) {
    return ReadNamedDictionary(dict, CVemkStake(centreLine).GetRoadStakeCode());
}

bool Vemk::GLBgFile(const CString& dict, const CString& path, const AcDbObjectId& centreLine) {
    return WriteNamedDictionary(dict, CVemkStake(centreLine).GetRoadStakeCode(), path);
}
