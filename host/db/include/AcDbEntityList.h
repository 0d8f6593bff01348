#pragma once
// Entity lists by entity name (the LISP view of an object) and application
// registration in the working drawing.

#include "AdsResBuf.h"

class AcDbObject;

// Registers the application in the working drawing: RTNORM when it was new,
// RTERROR when it was already there (the registered spelling stays) or no
// drawing is current.
int acdbRegApp(const ACHAR* appName);

// The object's groups: (-1 name), then those of its record as a saved DXF
// file gives them: (0 type) (5 handle) [reactors] [extension dictionary] (330
// owner) (100 AcDbEntity) [67 paper space] (410 layout, which the file does
// not give) (8 layer) [6 62 370 48 60 when not the defaults] then its class's
// own; a point's groups as one point, angles in radians, references as entity
// names. Null for a name without a live object. Release with acutRelRb.
resbuf* acdbEntGet(const ads_name entity);
// The same, followed by (-3 (1001 app) ...) for the applications named in
// apps (RTSTR nodes, wildcards allowed).
resbuf* acdbEntGetX(const ads_name entity, const resbuf* apps);

namespace cadhost {
// What follows the name in an object's entity list: its record's groups
// (see acdbEntGet). The DXF module, which writes records, installs the writer
// when the host library loads (this layer cannot call it).
using EntityListWriter = resbuf* (*)(const AcDbObject& object);
void setEntityListWriter(EntityListWriter writer);
}  // namespace cadhost
