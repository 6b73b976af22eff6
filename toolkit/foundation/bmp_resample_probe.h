// The contribution table a pass builds for one direction, whose weights the resampled pixels
// show only summed, for checks of the table itself.
#pragma once

#include "toolkit/foundation/bmp_resample.h"

namespace resampleprobe {

// False when the sizes are not positive or memory runs out (the table is left empty then).
bool BuildWeights(const ResampleKernel& kernel, int sourceSize, int destinationSize, ResampleWeights* table);

}  // namespace resampleprobe
