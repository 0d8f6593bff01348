#pragma once

#include "CurvePath.h"

namespace cadhost::curves {

// The curve moved sideways in its plane by `distance`: a positive distance
// goes to the right of the walking direction about the curve's normal, which
// is outwards for a counter-clockwise loop and a larger radius for an arc or a
// circle. Polyline segments are moved one by one; where they no longer meet,
// they are extended or trimmed to their crossing, and where they have none
// the gap is filled with an arc about the original vertex. An arc whose radius
// shrinks to nothing is dropped, as is a segment that the trimming of its
// neighbours swallows. Loops the offset makes across the whole curve are kept.
// False when nothing is left or the curve has no plane to offset in.
bool offset(const Path& path, double distance, Path& result);

}  // namespace cadhost::curves
