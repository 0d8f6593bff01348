/*
 * Gives the settings sheet the caption stored as IDS_SHEET_CAPTION in the plug-in's resources, or
 * no caption if it is missing.
 */
#include "MyPropertySheet.h"

#include "DialogTemplate.h"
#include "DmResources.h"

namespace {
CString sheetCaption() {
    const std::wstring* caption = cadhost::findStringResource(dmres::IDS_SHEET_CAPTION, DmResources());
    return caption ? CString(*caption) : CString();
}
}  // namespace

CMyPropertySheet::CMyPropertySheet() : CPropertySheet(sheetCaption()) {}
