// The manifest's names are spelt in one place, manifest/manifest.h (and the
// key pattern of the language list in manifest/manifest.cpp): a second
// spelling elsewhere in the program would let a change miss it. And the
// layer closes a host descriptor only through its owner type,
// platform/fs/descriptor.h, so that no path can leak one or close it twice.
// The tools and the tests read a whole file into a string only through
// tools/file_text.h (the tests through tests/support/file_text.h).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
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

constexpr const char* kDescriptorHome = "platform/fs/descriptor.h";

// Every "file:line closes a descriptor" under platform/ outside the owner
// type: a call of close() on a name, not a method of that name.
std::vector<std::string> ClosedByHand(const fsys::path& root) {
  static const std::regex kClose(R"((^|[^\w.>:])(::)?close\(\w+\))");
  std::vector<std::string> found;
  for (const auto& entry : fsys::recursive_directory_iterator(root / "platform")) {
    std::string file = fsys::relative(entry.path(), root).generic_string();
    if (!entry.is_regular_file() || file == kDescriptorHome) continue;
    std::ifstream in(entry.path());
    int number = 1;
    for (std::string line; std::getline(in, line); ++number) {
      if (std::regex_search(line.substr(0, line.find("//")), kClose)) {
        found.push_back(file + ":" + std::to_string(number) + " closes a descriptor");
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(OneHome, FindsADescriptorClosedByHand) {
  fsys::path root = fsys::temp_directory_path() / ("one_owner_" + std::to_string(::getpid()));
  fsys::create_directories(root / "platform/fs");
  std::ofstream(root / kDescriptorHome) << "~Descriptor() { ::close(descriptor_); }\n";
  std::ofstream(root / "platform/fs/lock.cpp")
      << "bool Files::close(HANDLE file);\nfiles.close(handle);\n"
         "if (held) ::close(descriptor_);\n";
  std::ofstream(root / "platform/fs/read.cpp") << "int f = open(path);\nclose(f);\n";
  EXPECT_EQ(ClosedByHand(root),
            (std::vector<std::string>{"platform/fs/lock.cpp:3 closes a descriptor",
                                      "platform/fs/read.cpp:2 closes a descriptor"}));
  fsys::remove_all(root);
}

TEST(OneHome, TheLayerClosesDescriptorsThroughTheirOwner) {
  std::vector<std::string> found = ClosedByHand(SETUP_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// Where the tools, the tests and the benchmarks read a whole file: its one
// home, and this test, which spells what it looks for.
const char* const kWholeFileFolders[] = {"tests", "tools", "bench"};
const char* const kWholeFileHomes[] = {"tools/file_text.h", "tests/layering/one_home_test.cpp"};

// Every "file:line reads a whole file" outside its homes: a stream's buffer
// copied out, or a stream iterated to its end.
std::vector<std::string> WholeFileReadElsewhere(const fsys::path& root) {
  static const std::regex kWholeRead(R"(rdbuf\(\)|istreambuf_iterator)");
  std::vector<std::string> found;
  for (const char* folder : kWholeFileFolders) {
    if (!fsys::exists(root / folder)) continue;
    for (const auto& entry : fsys::recursive_directory_iterator(root / folder)) {
      std::string file = fsys::relative(entry.path(), root).generic_string();
      if (!entry.is_regular_file() ||
          std::count(std::begin(kWholeFileHomes), std::end(kWholeFileHomes), file) != 0) {
        continue;
      }
      std::ifstream in(entry.path());
      int number = 1;
      for (std::string line; std::getline(in, line); ++number) {
        if (std::regex_search(line.substr(0, line.find("//")), kWholeRead)) {
          found.push_back(file + ":" + std::to_string(number) + " reads a whole file");
        }
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(OneHome, FindsAWholeFileReadOutsideItsHome) {
  fsys::path root = fsys::temp_directory_path() / ("one_reader_" + std::to_string(::getpid()));
  fsys::create_directories(root / "tools/medium");
  fsys::create_directories(root / "tests/e2e");
  std::ofstream(root / "tools/file_text.h") << "text << in.rdbuf();\n";
  std::ofstream(root / "tools/medium/check.cpp")
      << "// as text << in.rdbuf() would\nstd::string all = ReadFileText(path);\n"
         "  buffer << file.rdbuf();\n";
  std::ofstream(root / "tests/e2e/run.cpp")
      << "std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});\n";
  EXPECT_EQ(WholeFileReadElsewhere(root),
            (std::vector<std::string>{"tests/e2e/run.cpp:1 reads a whole file",
                                      "tools/medium/check.cpp:3 reads a whole file"}));
  fsys::remove_all(root);
}

TEST(OneHome, ToolsAndTestsReadAWholeFileInOnePlace) {
  std::vector<std::string> found = WholeFileReadElsewhere(SETUP_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
