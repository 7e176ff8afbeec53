// A whole file read into a string for the tests: the tools' reader, and a
// form for the tests that take an unreadable file as empty.
#pragma once

#include <filesystem>
#include <string>

#include "tools/file_text.h"

namespace testing_support {

// The file's bytes, or nothing when it cannot be opened or read.
using tools::ReadFileText;

// The file's bytes, or "" when it cannot be read.
inline std::string FileText(const std::filesystem::path& path) {
  return ReadFileText(path).value_or("");
}

}  // namespace testing_support
