// The machine a medium is tried on (a machine prefix): the folders the
// program needs there, which it does not make itself.
#pragma once

#include <string>
#include <vector>

#include "tools/medium/medium_check.h"

namespace medium {

// Adds a fault for each folder the machine lacks, or for a prefix the layer
// cannot read.
void CheckMachine(const std::string& prefix, std::vector<Fault>& faults);

}  // namespace medium
