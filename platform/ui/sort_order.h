// The order in which a sorted list box keeps its strings: CompareStringA with
// NORM_IGNORECASE in code page 1252. Letters compare first without their
// accents and case, expansions (ae, oe, ss, th) as their two letters; then the
// accents; then the characters that only break ties (hyphen, apostrophe,
// control characters), where one earlier in the string sorts later. The
// weights were observed from the system's own CompareStringA for every
// character of the code page and checked against it on random strings.
#pragma once

#include <string>

namespace platform::ui {

// Less than, equal to or greater than 0, as CompareStringA's result less 2.
int CompareForSort(const std::string& a, const std::string& b);

}  // namespace platform::ui
