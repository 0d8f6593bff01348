#pragma once
// Registration of xdata application names in the drawing of an object.

class AcDbObject;

namespace vemk {
// Registers the name in the object's drawing (the working drawing for an
// object outside any); true when it is registered afterwards.
bool RegisterApp(AcDbObject* object, const wchar_t* app);
}  // namespace vemk
