// The program's folders, for the tests of how its code is arranged.
#pragma once

#include <string>
#include <vector>

namespace layering {

inline const std::vector<std::string> kProgramFolders = {"wizard",  "manifest",  "search",
                                                         "install", "resources", "common"};

}  // namespace layering
