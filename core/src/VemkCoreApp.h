#pragma once
// What the core plug-in registers with the host: its LISP functions (the
// table position of each is its function code) and its commands of group
// "VemkCore". Internal to the core library.

namespace VemkLisp {
int qv_getfirstderiv();
int ucsanglexz();
int isuseucs();
int putptinview();
int qventext();
int qvbreakgroup();
int zoome();
int qvgetlayer();
int Vmek_Init();
int Vmek_GetPz();
int Vmek_Test();
}  // namespace VemkLisp

namespace VemkCmd {
void QGSetDimRefDir();
void AboutVemk();
void VemkHelp();
}  // namespace VemkCmd

// Makes the core library's resources current for a dialog, and the previous
// ones again on every way out.
class CVemkResourceScope {
public:
    CVemkResourceScope();
    ~CVemkResourceScope();
    CVemkResourceScope(const CVemkResourceScope&) = delete;
    CVemkResourceScope& operator=(const CVemkResourceScope&) = delete;
};
