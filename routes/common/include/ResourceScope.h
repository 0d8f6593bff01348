#pragma once
// Makes a plug-in's own resources (its dialog templates) current for as long
// as the scope lives: the constructor pushes the handle on the host document
// manager's resource stack, the destructor pops it, on every way out.
//
//   CResourceScope resources(routeDrawResources());
//   CBZGDDlg dlg(acedGetAcadFrame());
//   if (dlg.DoModal() != IDOK) return;   // popped here too

#include "WinTypes.h"

class CResourceScope {
public:
    explicit CResourceScope(HINSTANCE resources);
    ~CResourceScope();
    CResourceScope(const CResourceScope&) = delete;
    CResourceScope& operator=(const CResourceScope&) = delete;
};
