/*
 * Pushes the given resource handle on construction and pops it on destruction.
 */
#include "ResourceScope.h"

#include "AcApDocManager.h"

CResourceScope::CResourceScope(HINSTANCE resources) { acDocManager->pushResourceHandle(resources); }

CResourceScope::~CResourceScope() { acDocManager->popResourceHandle(); }
