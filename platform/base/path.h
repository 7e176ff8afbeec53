// Windows paths taken apart as text, with '\' or '/' between components.
#pragma once

#include <string>
#include <string_view>

namespace platform::base {

// The folder that holds the last component: "c:\a" of "c:\a\b", the root
// "c:\" of "c:\b"; empty when the path has no separator.
std::string FolderOfPath(std::string_view path);
// The last component: "b" of "c:\a\b"; the whole path when it has no separator.
std::string_view FinalComponent(std::string_view path);
// The name in the folder, with one '\' between them; a folder that ends in a
// separator ("c:\") takes the name as it is, an empty one gives the name.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace platform::base
