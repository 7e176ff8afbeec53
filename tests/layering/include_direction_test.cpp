// The layer's areas include only the areas below them, and the program's
// folders include nothing of the layer but platform/win32.h.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fsys = std::filesystem;

// The layer's areas from the bottom up.
const std::vector<std::string> kAreas = {"base",    "fs",    "profile",    "ui",
                                         "display", "shell", "automation", "entry"};
const std::vector<std::string> kProgramFolders = {"wizard", "manifest", "search", "install",
                                                  "resources"};

int RankOf(const std::string& area) {
  if (area.empty()) return -1;
  for (size_t i = 0; i < kAreas.size(); ++i) {
    if (kAreas[i] == area) return int(i);
  }
  return int(kAreas.size());
}

struct Include {
  std::string file;  // relative to the root
  int line;
  std::string header;
};

// Every #include "platform/..." of the C++ files under root/folder.
std::vector<Include> PlatformIncludes(const fsys::path& root, const std::string& folder) {
  static const std::regex include(R"(^\s*#\s*include\s*"(platform/[^"]+)\")");
  std::vector<Include> found;
  if (!fsys::exists(root / folder)) return found;
  for (const auto& entry : fsys::recursive_directory_iterator(root / folder)) {
    std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    std::smatch match;
    for (int number = 1; std::getline(in, text); ++number) {
      if (std::regex_search(text, match, include)) {
        found.push_back({fsys::relative(entry.path(), root).generic_string(), number, match[1]});
      }
    }
  }
  return found;
}

// "platform/ui/window.h" is in area "ui"; "platform/win32.h", which every
// area may include, below them all.
std::string AreaOf(const std::string& path) {
  size_t first = path.find('/');
  size_t second = path.find('/', first + 1);
  return second == std::string::npos ? "" : path.substr(first + 1, second - first - 1);
}

std::string Describe(const Include& include) {
  return include.file + ":" + std::to_string(include.line) + " includes " + include.header;
}

std::vector<std::string> UpwardIncludes(const fsys::path& root) {
  std::vector<std::string> wrong;
  for (const Include& include : PlatformIncludes(root, "platform")) {
    int from = RankOf(AreaOf(include.file));
    int to = RankOf(AreaOf(include.header));
    if (to > from) wrong.push_back(Describe(include));
  }
  std::sort(wrong.begin(), wrong.end());
  return wrong;
}

std::vector<std::string> ProgramIncludesOfTheLayer(const fsys::path& root) {
  std::vector<std::string> wrong;
  for (const std::string& folder : kProgramFolders) {
    for (const Include& include : PlatformIncludes(root, folder)) {
      if (include.header != "platform/win32.h") wrong.push_back(Describe(include));
    }
  }
  std::sort(wrong.begin(), wrong.end());
  return wrong;
}

void WriteFile(const fsys::path& path, const std::string& text) {
  fsys::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(IncludeDirection, FindsAnIncludeOfAnAreaAboveAndOfTheLayerFromTheProgram) {
  fsys::path root = fsys::temp_directory_path() / ("layering_" + std::to_string(::getpid()));
  WriteFile(root / "platform/fs/ok.cpp", "#include \"platform/base/text.h\"\n");
  WriteFile(root / "platform/fs/up.cpp", "// a file\n  #include \"platform/ui/window.h\"\n");
  WriteFile(root / "platform/win32.h", "#include \"platform/base/text.h\"\n");
  WriteFile(root / "wizard/ok.cpp", "#include \"platform/win32.h\"\n");
  WriteFile(root / "install/deep.cpp", "#include \"platform/fs/machine.h\"\n");
  EXPECT_EQ(UpwardIncludes(root),
            (std::vector<std::string>{"platform/fs/up.cpp:2 includes platform/ui/window.h",
                                      "platform/win32.h:1 includes platform/base/text.h"}));
  EXPECT_EQ(ProgramIncludesOfTheLayer(root),
            std::vector<std::string>{"install/deep.cpp:1 includes platform/fs/machine.h"});
  fsys::remove_all(root);
}

TEST(IncludeDirection, TheLayerIncludesOnlyDownward) {
  std::vector<std::string> wrong = UpwardIncludes(SETUP_SOURCE_DIR);
  EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(IncludeDirection, TheProgramIncludesOnlyWin32H) {
  std::vector<std::string> wrong = ProgramIncludesOfTheLayer(SETUP_SOURCE_DIR);
  EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(IncludeDirection, EveryFolderOfTheLayerIsAnArea) {
  for (const auto& entry : fsys::directory_iterator(fsys::path(SETUP_SOURCE_DIR) / "platform")) {
    if (entry.is_directory()) {
      std::string name = entry.path().filename().string();
      EXPECT_NE(std::find(kAreas.begin(), kAreas.end(), name), kAreas.end()) << name;
    }
  }
}

}  // namespace
