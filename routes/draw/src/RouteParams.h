#pragma once
// What the route dialog chose for every route one "vemk_veve" call draws.

#include "CString.h"
#include "Vemk.h"

struct RouteParams {
    bool existing = false;           // an existing (already built) line
    int kind = Vemk::QgXl;           // Vemk::QgXl or Vemk::PgXl
    CString specification;           // the route's "Gg"
    double cover = 0.0;              // metres; set for duct banks only, so trenches carry 0
};
