// The release's CD image as a user burns or mounts it, read back with
// xorriso: its label, \SETUP\ holding the demo medium and the release's own
// Setup.EXE under Joliet and ISO 9660 names, each file with the bytes it was
// made from, AUTORUN.INF and the demo CD's README.TXT at the root, and the
// sums beside the image. Skipped where scripts/build-windows.sh has not run
// or xorriso is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "tests/e2e/host_modes.h"
#include "tests/support/file_text.h"

namespace {
namespace fs = std::filesystem;
using testing_support::FileText;

// What a shell command prints on standard output; `status` its exit status.
std::string OutputOf(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, read);
  int result = pclose(pipe);
  *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return output;
}

// xorriso on the image: `load` says how to read it (-read_fs, -osirrox),
// `command` what to do with it.
std::string Xorriso(const std::string& load, const std::string& command, int* status) {
  return OutputOf("xorriso " + load + " -indev '" RELEASE_CD_IMAGE "' " + command, status);
}

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The medium's files by name; dot files belong to the repository.
std::set<std::string> MediumNames() {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(RELEASE_MEDIUM)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name[0] != '.') names.insert(name);
  }
  return names;
}

class CdImage : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(RELEASE_CD_IMAGE)) {
      GTEST_SKIP() << RELEASE_CD_IMAGE " is not there: scripts/build-windows.sh makes it";
    }
    int status = 0;
    OutputOf("xorriso -version", &status);
    if (status != 0) GTEST_SKIP() << "xorriso is not installed (scripts/deps.sh installs it)";
  }
};

TEST_F(CdImage, IsLabelledWithItsVolumeId) {
  int status = 0;
  std::string info = Xorriso("", "-pvd_info", &status);
  ASSERT_EQ(status, 0) << "xorriso cannot read the image";
  EXPECT_NE(info.find("Volume Id    : " RELEASE_CD_VOLUME "\n"), std::string::npos) << info;
}

// The files as each kind of reader lists them: Windows reads the Joliet
// names, a reader of plain ISO 9660 the upper-case ones.
TEST_F(CdImage, SetupHoldsTheMediumAndTheProgram) {
  struct Tree {
    const char* readFs;
    bool upper;
  };
  for (const Tree& tree : {Tree{"norock", false}, Tree{"ecma119", true}}) {
    SCOPED_TRACE(std::string("-read_fs ") + tree.readFs);
    std::set<std::string> expected = {"/AUTORUN.INF", "/README.TXT", "/SETUP/Setup.EXE"};
    for (const std::string& name : MediumNames()) expected.insert("/SETUP/" + name);
    if (tree.upper) {
      std::set<std::string> upper;
      for (const std::string& path : expected) upper.insert(Upper(path));
      expected = upper;
    }
    int status = 0;
    std::istringstream listing(
        Xorriso(std::string("-read_fs ") + tree.readFs, "-find / -type f", &status));
    ASSERT_EQ(status, 0) << "xorriso cannot list the image";
    std::set<std::string> listed;
    for (std::string line; std::getline(listing, line);) {
      if (line.size() > 2) listed.insert(line.substr(1, line.size() - 2));  // 'quoted'
    }
    EXPECT_EQ(listed, expected);
  }
}

// Extracted as a user copies the disc: the medium's bytes, and the program
// the build made last, not an older one.
TEST_F(CdImage, FilesHaveTheBytesTheyWereMadeFrom) {
  fs::path folder = fs::path(testing::TempDir()) / "release-cd-image-test";
  e2e::RemoveTree(folder);
  int status = 0;
  Xorriso("-osirrox on -read_fs norock", "-extract / '" + folder.string() + "'", &status);
  ASSERT_EQ(status, 0) << "xorriso cannot extract the image into " << folder;
  for (const std::string& name : MediumNames()) {
    EXPECT_EQ(FileText(folder / "SETUP" / name), FileText(fs::path(RELEASE_MEDIUM) / name)) << name;
  }
  std::string program = FileText(RELEASE_SETUP_EXE);
  EXPECT_FALSE(program.empty());
  EXPECT_TRUE(FileText(folder / "SETUP" / "Setup.EXE") == program)
      << "\\SETUP\\Setup.EXE is not " RELEASE_SETUP_EXE;
  EXPECT_EQ(FileText(folder / "README.TXT"), FileText(fs::path(RELEASE_CD_ROOT) / "README.TXT"));
  e2e::RemoveTree(folder);
}

// AutoPlay offers to run the setup from \SETUP\ with its icon; Windows reads
// the file's lines as they end on a disc made there, in CR LF.
TEST_F(CdImage, AutorunOpensTheSetup) {
  fs::path folder = fs::path(testing::TempDir()) / "release-cd-autorun-test";
  e2e::RemoveTree(folder);
  int status = 0;
  Xorriso("-osirrox on -read_fs norock", "-extract /AUTORUN.INF '" + folder.string() + "'",
          &status);
  ASSERT_EQ(status, 0) << "xorriso cannot extract AUTORUN.INF";
  std::string autorun = FileText(folder);
  for (const char* line : {"[autorun]\r\n", "\r\nopen=SETUP\\Setup.EXE\r\n",
                           "\r\nicon=SETUP\\Setup.EXE\r\n", "\r\nlabel="}) {
    EXPECT_NE(autorun.find(line), std::string::npos) << testing::PrintToString(line) << " in\n"
                                                     << autorun;
  }
  for (size_t at = autorun.find('\n'); at != std::string::npos; at = autorun.find('\n', at + 1)) {
    EXPECT_TRUE(at > 0 && autorun[at - 1] == '\r') << "a line ends in a bare LF at " << at;
  }
  fs::remove(folder);
}

TEST_F(CdImage, SumsBesideTheImageHold) {
  fs::path sums = fs::path(RELEASE_CD_IMAGE).parent_path() / "SHA256SUMS";
  std::string listed = FileText(sums);
  EXPECT_NE(listed.find(fs::path(RELEASE_CD_IMAGE).filename().string()), std::string::npos)
      << listed;
  EXPECT_NE(listed.find("Setup.EXE"), std::string::npos) << listed;
  int status = 0;
  OutputOf("cd '" + sums.parent_path().string() + "' && sha256sum --quiet -c SHA256SUMS", &status);
  EXPECT_EQ(status, 0) << "sha256sum -c " << sums << " fails:\n" << listed;
}

}  // namespace
