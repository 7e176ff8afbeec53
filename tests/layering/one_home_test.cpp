// The manifest's names are spelt in one place, manifest/manifest.h (and the
// key pattern of the language list in manifest/manifest.cpp): a second
// spelling elsewhere in the program would let a change miss it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/layering/program_folders.h"

namespace {

namespace fsys = std::filesystem;

using layering::kProgramFolders;
// Each name, quoted as code spells it, and the one file that may spell it.
const struct {
  const char* spelt;
  const char* home;
} kNames[] = {
    {"\"ISCII.INI\"", "manifest/manifest.h"},    {"\"ISCII.NEW\"", "manifest/manifest.h"},
    {"\"LANGLIST\"", "manifest/manifest.h"},     {"\"INSTALLEDLANGS\"", "manifest/manifest.h"},
    {"\"LANGUAGE%d\"", "manifest/manifest.cpp"},
};

// Every "file:line spells NAME" outside the name's home, comments aside.
std::vector<std::string> SpeltElsewhere(const fsys::path& root) {
  std::vector<std::string> found;
  for (const std::string& folder : kProgramFolders) {
    if (!fsys::exists(root / folder)) continue;
    for (const auto& entry : fsys::recursive_directory_iterator(root / folder)) {
      std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::string file = fsys::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      int number = 1;
      for (std::string line; std::getline(in, line); ++number) {
        line = line.substr(0, line.find("//"));
        for (const auto& name : kNames) {
          if (file != name.home && line.find(name.spelt) != std::string::npos) {
            found.push_back(file + ":" + std::to_string(number) + " spells " + name.spelt);
          }
        }
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(OneHome, FindsAManifestNameSpeltOutsideItsHome) {
  fsys::path root = fsys::temp_directory_path() / ("one_home_" + std::to_string(::getpid()));
  fsys::create_directories(root / "manifest");
  fsys::create_directories(root / "install");
  std::ofstream(root / "manifest/manifest.h") << "constexpr auto kName = \"ISCII.INI\";\n";
  std::ofstream(root / "install/plan.cpp")
      << "// the working copy, \"ISCII.INI\"\nRead(\"LANGLIST\", key);\n";
  EXPECT_EQ(SpeltElsewhere(root),
            std::vector<std::string>{"install/plan.cpp:2 spells \"LANGLIST\""});
  fsys::remove_all(root);
}

TEST(OneHome, TheManifestsNamesAreSpeltInOnePlace) {
  std::vector<std::string> found = SpeltElsewhere(SETUP_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
