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

// One line of a source file, its comment cut off.
struct CodeLine {
  std::string file;  // relative to the tree's root
  int number;
  std::string code;

  std::string where() const { return file + ":" + std::to_string(number); }
};

// Every line of every file under the tree's `folders` that it has.
std::vector<CodeLine> CodeLines(const fsys::path& root, const std::vector<std::string>& folders) {
  std::vector<CodeLine> lines;
  for (const std::string& folder : folders) {
    if (!fsys::exists(root / folder)) continue;
    for (const auto& entry : fsys::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      std::string file = fsys::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      int number = 1;
      for (std::string line; std::getline(in, line); ++number) {
        lines.push_back({file, number, line.substr(0, line.find("//"))});
      }
    }
  }
  return lines;
}

// Every "file:line spells NAME" outside the name's home, comments aside.
std::vector<std::string> SpeltElsewhere(const fsys::path& root) {
  std::vector<std::string> found;
  for (const CodeLine& line : CodeLines(root, kProgramFolders)) {
    std::string extension = fsys::path(line.file).extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    for (const auto& name : kNames) {
      if (line.file != name.home && line.code.find(name.spelt) != std::string::npos) {
        found.push_back(line.where() + " spells " + name.spelt);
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

// A kind of code that has its homes: where it is looked for, the files that
// may hold it, what it looks like, and what a line holding it does.
struct Homed {
  std::vector<std::string> folders;
  std::vector<std::string> homes;
  std::regex pattern;
  const char* does;
};

// Every "file:line DOES" outside the homes, comments aside.
std::vector<std::string> FoundElsewhere(const fsys::path& root, const Homed& kind) {
  std::vector<std::string> found;
  for (const CodeLine& line : CodeLines(root, kind.folders)) {
    bool home = std::count(kind.homes.begin(), kind.homes.end(), line.file) != 0;
    if (!home && std::regex_search(line.code, kind.pattern)) {
      found.push_back(line.where() + " " + kind.does);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

constexpr const char* kDescriptorHome = "platform/fs/descriptor.h";

// A host descriptor closed under platform/ outside its owner type: a call of
// close() on a name, not a method of that name.
const Homed kClosedByHand = {{"platform"},
                             {kDescriptorHome},
                             std::regex(R"((^|[^\w.>:])(::)?close\(\w+\))"),
                             "closes a descriptor"};

TEST(OneHome, FindsADescriptorClosedByHand) {
  fsys::path root = fsys::temp_directory_path() / ("one_owner_" + std::to_string(::getpid()));
  fsys::create_directories(root / "platform/fs");
  std::ofstream(root / kDescriptorHome) << "~Descriptor() { ::close(descriptor_); }\n";
  std::ofstream(root / "platform/fs/lock.cpp")
      << "bool Files::close(HANDLE file);\nfiles.close(handle);\n"
         "if (held) ::close(descriptor_);\n";
  std::ofstream(root / "platform/fs/read.cpp") << "int f = open(path);\nclose(f);\n";
  EXPECT_EQ(FoundElsewhere(root, kClosedByHand),
            (std::vector<std::string>{"platform/fs/lock.cpp:3 closes a descriptor",
                                      "platform/fs/read.cpp:2 closes a descriptor"}));
  fsys::remove_all(root);
}

TEST(OneHome, TheLayerClosesDescriptorsThroughTheirOwner) {
  std::vector<std::string> found = FoundElsewhere(SETUP_SOURCE_DIR, kClosedByHand);
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// A whole file read by the tools, the tests or the benchmarks: a stream's
// buffer copied out, or a stream iterated to its end. Its one home, and this
// test, which spells what it looks for.
const Homed kWholeFileRead = {{"tests", "tools", "bench"},
                              {"tools/file_text.h", "tests/layering/one_home_test.cpp"},
                              std::regex(R"(rdbuf\(\)|istreambuf_iterator)"),
                              "reads a whole file"};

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
  EXPECT_EQ(FoundElsewhere(root, kWholeFileRead),
            (std::vector<std::string>{"tests/e2e/run.cpp:1 reads a whole file",
                                      "tools/medium/check.cpp:3 reads a whole file"}));
  fsys::remove_all(root);
}

TEST(OneHome, ToolsAndTestsReadAWholeFileInOnePlace) {
  std::vector<std::string> found = FoundElsewhere(SETUP_SOURCE_DIR, kWholeFileRead);
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
