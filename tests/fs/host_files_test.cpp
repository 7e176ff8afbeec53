// Writing host files whole or not at all: a process killed at any moment of a
// copy leaves the destination as it was or complete, and no other file.
#include "platform/fs/host_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace {

namespace stdfs = std::filesystem;

std::string Content(const stdfs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HostFiles, AKilledCopyLeavesNothingHalfWritten) {
  stdfs::path folder = stdfs::temp_directory_path() / ("host_files_" + std::to_string(getpid()));
  stdfs::remove_all(folder);
  stdfs::create_directories(folder);
  const std::string big(32 << 20, 'n'), old = "the earlier file";
  std::ofstream(folder / "SOURCE", std::ios::binary) << big;
  std::mt19937 random(3);
  for (int round = 0; round < 12; ++round) {
    std::ofstream(folder / "DEST", std::ios::binary) << old;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;)
        platform::fs::CopyHostFile((folder / "SOURCE").string(), (folder / "DEST").string(),
                                   FILE_ATTRIBUTE_NORMAL);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DEST", "SOURCE"})) << "round " << round;
    std::string left = Content(folder / "DEST");
    EXPECT_TRUE(left == old || left == big) << "round " << round << ": " << left.size() << " bytes";
  }
  stdfs::remove_all(folder);
}

}  // namespace
