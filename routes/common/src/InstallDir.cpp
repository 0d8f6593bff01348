/*
 * Gives the route plug-ins the host's installation folder for building paths.
 */
#include "InstallDir.h"

#include "VIDora.h"

CString GetInstallDirOrEmpty() { return QV::GetInstallDir(); }
