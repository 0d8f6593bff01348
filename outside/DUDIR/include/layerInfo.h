#pragma once
// Keeps the current layer of the working drawing for a while:
//
//   {
//       layerInfo keeper;
//       keeper.SetCurLayer(L"0");
//       acedCommandS(...);          // draws on layer "0"
//   }                               // the layer current before is back

#include "AcDbObjectId.h"
#include "CString.h"

class AcDbDatabase;

class layerInfo {
public:
    layerInfo() = default;
    // Puts back the layer that was current before the first SetCurLayer
    // (unless it has been erased since).
    ~layerInfo();
    layerInfo(const layerInfo&) = delete;
    layerInfo& operator=(const layerInfo&) = delete;

    // Makes the layer current; false, with nothing changed, when the working
    // drawing has no such layer or it is frozen (a frozen layer cannot be current).
    bool SetCurLayer(const CString& name);

private:
    AcDbDatabase* m_db = nullptr;
    AcDbObjectId m_previous;
};
