// A medium folder checked before it is made into a CD: its manifest read as
// the program reads it (the layer's own profile-text reader), what the
// program will offer and copy, and each fault the program would pass over in
// silence, with its key and line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace medium {

struct Fault {
  std::string file;   // the manifest, or the machine prefix
  size_t line = 0;    // from 1; 0 when there is no line to show
  std::string where;  // "[LANGLIST] LANGUAGE3", "[TAMIL]", or ""
  std::string text;
};

struct Copy {
  std::string when;  // "when Tamil is ticked", "when Internet Explorer is chosen", "always", ...
  std::string source;
  std::string destination;
};

struct MediumReport {
  std::vector<std::string> languages;  // the check boxes' labels, in order
  std::vector<Copy> copies;            // in the order the installation makes them
  std::vector<Fault> faults;
};

MediumReport CheckMedium(const std::filesystem::path& folder);

// The destinations of the copies, as the listing names them.
constexpr const char* kDataDir = "c:\\iscii_plugin_data";
constexpr const char* kFontsDir = "<Windows>\\Fonts";
constexpr const char* kGroupDir = "<Programs>\\Morvane";
constexpr const char* kPluginDir = "<plug-in folder>";

}  // namespace medium
