/*
 * Builds the about box from the launcher's own registered dialog template.
 */
#include "AboutDlg.h"

#include "StartResources.h"

CAboutDlg::CAboutDlg() : CDialog(IDD) { SetTemplateResource(StartResources()); }
