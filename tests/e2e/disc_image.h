// A CD image on a scenario's machine: its files extracted with the names
// Windows reads from the disc (Joliet), as a user's disc in the drive.
#pragma once

#include <filesystem>
#include <string>

#include "tests/e2e/scenario_file.h"

namespace e2e {

// Why the scenario's CD images cannot be extracted here, or "" when they can:
// an image the source tree does not have (yet), or no xorriso.
std::string UnavailableImage(const ScenarioFile& file, const Scenario& scenario);

// Extracts the image's files into `folder`, each writable by its owner as a
// copied medium's are: a CD-ROM drive's type is what makes them read-only.
// Throws std::runtime_error when xorriso fails.
void ExtractImage(const std::filesystem::path& image, const std::filesystem::path& folder);

}  // namespace e2e
