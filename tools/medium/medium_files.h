// The files of a medium folder as the program finds them, and the names the
// program can give the files it installs.
#pragma once

#include <filesystem>
#include <string>

namespace medium {

// A name from the manifest below the medium folder: '\' and '/' separate
// folders, each name is found without regard to case, as on Windows.
// Gives the host path, or "" with the reason in `why`.
std::filesystem::path FindOnMedium(const std::filesystem::path& folder, const std::string& name,
                                   std::string& why);

// Why a destination name from the manifest cannot name the installed file,
// or "" when it can: the program makes no copy to a name that is not a plain
// file name, and Windows can have no file of some names.
std::string DestinationNameFault(const std::string& name);

}  // namespace medium
