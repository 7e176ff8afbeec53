// The layer's scenario runner over a stand-in program: a shell script that
// counts its runs in a file on drive c:, writes its script to standard error
// and its run number to the transcript, and exits with that number.
#include "tests/e2e/scenario_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/file_text.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testing_support::FileText;
using Strings = std::vector<std::string>;

const char kCountingProgram[] = R"(#!/bin/sh
count="$SETUP_PREFIX/drive_c/count.txt"
n=$(( $(cat "$count" 2>/dev/null || echo 0) + 1 ))
echo "$n" > "$count"
cat "$SETUP_SCRIPT" >&2
echo "run $n" >> "$SETUP_TRANSCRIPT"
exit "$n"
)";

class ScenarioRunTest : public testing::Test {
 protected:
  void SetUp() override {
    work_ =
        fs::temp_directory_path() / ("scenario_run_test-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(work_);
    fs::create_directories(work_);
    options_.program = work_ / "program.sh";
    writeFile(options_.program, kCountingProgram);
    fs::permissions(options_.program, fs::perms::owner_all);
    options_.work = work_ / "runs";
    options_.timeoutSeconds = 10;
  }
  void TearDown() override { fs::remove_all(work_); }

  // Plays the file's only scenario.
  Strings Play(const std::string& text) {
    ParseResult parsed = parseScenarioFile(text);
    if (parsed.error) return {"parse error: " + parsed.error->message};
    return runScenario(parsed.file, "file", parsed.file.scenarios.at(0), options_);
  }
  fs::path Folder() const { return runFolder(options_, "file", "twice"); }

  fs::path work_;
  RunOptions options_;
};

// The second run finds what the first left, and each run keeps its own files.
TEST_F(ScenarioRunTest, LaterRunsStartOnTheMachineAsLeft) {
  Strings failures = Play(R"(=== drive c
=== scenario twice
--- script
first
--- exit 1
--- transcript
run 1
--- stderr
first
--- file-content c:\count.txt
1
--- writable c:\count.txt
--- run
--- script
second
--- exit 2
--- transcript
run 2
--- stderr
second
--- file-content c:\count.txt
2
)");
  EXPECT_EQ(failures, Strings{});
  EXPECT_EQ(FileText(Folder() / "script.txt"), "first\n");
  EXPECT_EQ(FileText(Folder() / "script-2.txt"), "second\n");
  EXPECT_EQ(FileText(Folder() / "transcript.txt"), "run 1\n");
  EXPECT_EQ(FileText(Folder() / "transcript-2.txt"), "run 2\n");
  EXPECT_EQ(FileText(Folder() / "stderr-2.txt"), "second\n");
}

// Each failure names its run; a check after the first run sees the first
// run's outcome, not the last's.
TEST_F(ScenarioRunTest, FailuresNameTheirRun) {
  Strings failures = Play(R"(=== drive c
=== scenario twice
--- script
--- exit 1
--- file-content c:\count.txt
2
--- run
--- script
--- exit 3
--- no-file c:\count.txt
)");
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_EQ(failures[0].rfind("run 1: file c:\\count.txt differs", 0), 0u) << failures[0];
  EXPECT_EQ(failures[1].rfind("run 2: exit status: expected 3, found 2", 0), 0u) << failures[1];
  EXPECT_EQ(failures[2], "run 2: file c:\\count.txt: exists, expected none");
}

// One run is reported as before, without a number.
TEST_F(ScenarioRunTest, ASingleRunIsNotNumbered) {
  Strings failures = Play("=== drive c\n=== scenario twice\n--- script\n--- exit 0\n");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].rfind("exit status: expected 0, found 1", 0), 0u) << failures[0];
}

// A file its owner may not write is read-only; a missing one is no file at all.
TEST_F(ScenarioRunTest, WritableNeedsTheOwnersWriteBit) {
  fs::path file = work_ / "file.txt";
  writeFile(file, "x");
  FileCheck check;
  check.kind = FileCheck::Kind::kWritable;
  check.path = *parseVirtualPath("c:\\file.txt");
  Strings failures;
  checkFile(check, file, failures);
  EXPECT_EQ(failures, Strings{});
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
  fs::permissions(file, fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
  checkFile(check, file, failures);
  checkFile(check, work_ / "missing.txt", failures);
  EXPECT_EQ(failures, (Strings{"file c:\\file.txt: read-only, expected its owner to be able to "
                               "write it",
                               "file c:\\file.txt: expected a file, found none"}));
}

}  // namespace
}  // namespace e2e
