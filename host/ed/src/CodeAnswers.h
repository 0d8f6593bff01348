#pragma once
// Values that code passes to a host command, as the answers a user would type.

#include <string>

namespace cadhost {
// A number in full precision ("%.17g").
std::wstring numberAnswer(double value);
// "x,y" or "x,y,z".
std::wstring pointAnswer(const double* p, bool is3d);
// "#HANDLE" of an entity name; false for a name of no object.
bool entityAnswer(const long* name, std::wstring& text);
}  // namespace cadhost
