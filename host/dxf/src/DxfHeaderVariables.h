#pragma once
// Header variables as the file gives them. Each is written with the group
// code of the format for the variables it has (a current colour is 62, a
// 64-bit number 160), else with the code the file gave it, kept beside its
// value as it is read. The drawing's code page ($DWGCODEPAGE) is kept as the
// file names it, though its texts are saved in UTF-8.

#include <string>
#include <string_view>

class AcDbDatabase;

namespace cadhost {

// The format's group code of a variable (its name without the $), 0 for one
// the format does not have.
int dxfHeaderCode(std::wstring_view name);

// The result buffer type (RTPOINT, RTANG, RTSHORT ...) of a header variable
// whose first group has the code, as the code says: a point (RT3DPOINT
// when it has a z), an angle, a real, a 16-bit number (a flag too), a 32-bit
// one, else RTSTR (a 64-bit number, a handle or a chunk is kept as its text).
// What the reader makes of a variable and the groups the writer may give it.
short dxfHeaderValueType(int code, bool hasZ);

// The group a variable of db was read with; 0 for none (made here, or db not read).
void keepDxfHeaderCode(AcDbDatabase* db, std::wstring_view name, int code);
int keptDxfHeaderCode(AcDbDatabase* db, std::wstring_view name);

// The code page the file db was read from names, as a UTF-8 file stores it;
// empty when it names none (db then has the host's, see dxfHostCodePageName).
void keepDxfCodePage(AcDbDatabase* db, std::string codePage);
std::string keptDxfCodePage(AcDbDatabase* db);

}  // namespace cadhost
