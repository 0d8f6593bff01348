#pragma once
// What a route command writes on every route it makes: kind, existing state,
// specification and cover (the choices of its dialog).

#include "CString.h"
#include "Vemk.h"

struct RouteParams {
    bool existing = false;           // an existing (already built) line
    int kind = Vemk::QgXl;           // Vemk::QgXl or Vemk::PgXl
    CString specification;           // the route's "Gg"
    double cover = 0.0;              // metres; set for duct banks only, so trenches carry 0
};
