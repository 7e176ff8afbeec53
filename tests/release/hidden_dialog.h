// A copy of a Windows program whose named dialog templates cannot be found:
// how a template that cannot be made looks on Windows, where DialogBoxParamA
// then gives -1.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace release {

// The name a hidden template gets: its first letter becomes '~', which no
// name the program asks for matches.
std::string HiddenName(const std::string& templateName);

// Copies `program` to `copy` with each named RT_DIALOG template renamed (the
// names in any case); false, with `error` saying why, when one is not there.
bool HideDialogs(const std::filesystem::path& program, const std::filesystem::path& copy,
                 const std::vector<std::string>& templateNames, std::string* error);

}  // namespace release
