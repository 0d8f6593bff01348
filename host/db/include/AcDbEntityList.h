#pragma once
// Entity lists by entity name (the LISP view of an object) and application
// registration in the working drawing.

#include "AdsResBuf.h"

class AcDbDxfFiler;
class AcDbObject;

// Registers the application in the working drawing: RTNORM when it was new,
// RTERROR when it was already there (the registered spelling stays) or no
// drawing is current.
int acdbRegApp(const ACHAR* appName);

// The object's groups: (-1 name) (0 type) (5 handle) [reactors] (330 owner)
// (100 AcDbEntity) (67 paper space) (410 layout) (8 layer) [6 62 370 48 60
// when not the defaults] then the class's own groups; angles in radians.
// Null for a name without a live object. Release with acutRelRb.
resbuf* acdbEntGet(const ads_name entity);
// The same, followed by (-3 (1001 app) ...) for the applications named in
// apps (RTSTR nodes, wildcards allowed).
resbuf* acdbEntGetX(const ads_name entity, const resbuf* apps);

namespace cadhost {
// How an object's own groups reach its entity list: the DXF module, which
// knows the host classes' groups, installs the writer when the host library
// loads (this layer cannot call it). Without one, dxfOutFields writes them.
using ClassGroupsWriter = void (*)(const AcDbObject& object, AcDbDxfFiler& filer);
void setClassGroupsWriter(ClassGroupsWriter writer);
}  // namespace cadhost
