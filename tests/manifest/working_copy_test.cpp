// The working copy of the manifest in the Windows directory and the record of
// an earlier installation in it, as the running program keeps them on the
// demo machine: a kill at any moment of the start keeps the record, and a
// process that takes the Windows directory's lock and stops delays the
// program by seconds, never for good. scripts/start_kills.sh kills many more
// starts, with a larger manifest.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/base/profile_document.h"
#include "tests/support/file_text.h"
#include "tests/support/program_process.h"

namespace {

namespace stdfs = std::filesystem;
using testing_support::DemoMachine;
using testing_support::FileText;

constexpr const char* kRecord = "[INSTALLEDLANGS]\r\nLANG1=Tamil\r\nLANG1ACTUAL=TAMIL\r\n";

class WorkingCopy : public ::testing::Test {
 protected:
  stdfs::path windows() const { return demo_.prefix() / "drive_c" / "WINDOWS"; }
  stdfs::path medium() const { return demo_.prefix() / "drive_d" / "SETUP" / "ISCII.INI"; }

  // The working copy an earlier installation left: the medium's manifest
  // and its record.
  void earlierInstallation() const {
    std::ofstream(windows() / "ISCII.INI", std::ios::binary) << FileText(medium()) << kRecord;
  }
  // The medium's manifest made larger by sections that nothing reads.
  void growMedium(size_t bytes) const {
    std::ofstream out(medium(), std::ios::binary | std::ios::app);
    for (size_t n = 0, written = 0; written < bytes; ++n) {
      std::string section =
          "[UNUSED" + std::to_string(n) + "]\r\nKEY=" + std::string(200, 'u') + "\r\n";
      out << section;
      written += section.size();
    }
  }
  std::string recordedLanguage() const {
    auto working = platform::base::ProfileDocument::parse(FileText(windows() / "ISCII.INI"));
    return working.value("INSTALLEDLANGS", "LANG1").value_or("");
  }
  // The environment of a run that plays `script`.
  std::vector<std::string> playing(const std::string& script) const {
    stdfs::path file = demo_.prefix() / "test.script";
    std::ofstream(file) << script;
    std::vector<std::string> environment = demo_.environment();
    environment.push_back("SETUP_SCRIPT=" + file.string());
    return environment;
  }

  DemoMachine demo_{"working_copy_test"};
};

TEST_F(WorkingCopy, AKillAtAnyMomentOfTheStartKeepsTheRecord) {
  growMedium(4 << 20);
  // The start up to the first page, whose script then ends (exit code 124).
  std::vector<std::string> environment = playing("dialog SELECTLANGS\n");
  earlierInstallation();
  auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(demo_.run(environment).exitCode, 124);
  auto start = std::chrono::steady_clock::now() - begin;
  ASSERT_EQ(recordedLanguage(), "Tamil");
  std::mt19937 random(24);
  constexpr int kKills = 10;
  for (int kill = 0; kill < kKills; ++kill) {
    earlierInstallation();
    pid_t child = demo_.start(environment);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(start * (random() % 1000) / 1000);
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(recordedLanguage(), "Tamil") << "kill " << kill;
  }
}

// Another process takes the Windows directory's lock and stops: each write
// of the record fails after a few seconds, the working copy is not renewed
// but keeps its record, and the installation ends with the report that
// names both.
TEST_F(WorkingCopy, ALockHeldByAStoppedProcessEndsInTheReport) {
  earlierInstallation();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    int folder = ::open(windows().c_str(), O_RDONLY | O_DIRECTORY);
    if (folder < 0 || flock(folder, LOCK_EX) != 0 || write(ready[1], "x", 1) != 1) _exit(1);
    raise(SIGSTOP);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  std::string script = FileText(std::string(SETUP_SOURCE_DIR) + "/samples/demo.script");
  script = script.substr(0, script.find("messagebox \"Welcome!\""));
  script +=
      "messagebox \"Welcome!\" \"Installation finished, but some files could not be "
      "installed:\\nc:\\\\WINDOWS\\\\ISCII.INI\\nc:\\\\WINDOWS\\\\ISCII.INI [INSTALLEDLANGS]\"\n"
      "answer ok\ndialog INFOHELP\nclick 10\n";
  auto begin = std::chrono::steady_clock::now();
  testing_support::ProcessResult result = demo_.run(playing(script), "", 60);
  auto took = std::chrono::steady_clock::now() - begin;
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_LT(took, std::chrono::seconds(30));
  EXPECT_EQ(recordedLanguage(), "Tamil");
  EXPECT_FALSE(stdfs::exists(windows() / "ISCII.NEW"));
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
