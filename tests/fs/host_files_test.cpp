// Writing host files whole or not at all: a process killed at any moment of a
// copy leaves the destination as it was or complete; at most the complete copy
// under a temporary name, which the next replacing write sweeps away.
#include "platform/fs/host_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/fs/descriptor.h"

namespace {

namespace stdfs = std::filesystem;

constexpr const char* kTemporaryPrefix = ".setup-write-";

std::vector<std::string> Names(const stdfs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : stdfs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Copies a file over another in the same folder, as CopyFileA does.
bool CopyBeside(const stdfs::path& folder, const char* source, const char* destination) {
  platform::fs::Descriptor in(platform::fs::OpenRegularFile((folder / source).string()));
  platform::fs::Descriptor place(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  return platform::fs::CopyFileInto(in.get(), place.get(), destination, FILE_ATTRIBUTE_NORMAL);
}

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
      for (;;) CopyBeside(folder, "SOURCE", "DEST");
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (const std::string& name : Names(folder)) {
      if (name == "DEST" || name == "SOURCE") continue;
      EXPECT_EQ(name.rfind(kTemporaryPrefix, 0), 0u) << "round " << round << ": " << name;
      EXPECT_EQ(Content(folder / name), big) << "round " << round << ": " << name;
    }
    std::string left = Content(folder / "DEST");
    EXPECT_TRUE(left == old || left == big) << "round " << round << ": " << left.size() << " bytes";
  }
  stdfs::remove_all(folder);
}

TEST(HostFiles, AReplacingWriteSweepsWhatAKilledOneLeft) {
  stdfs::path folder = stdfs::temp_directory_path() / ("host_sweep_" + std::to_string(getpid()));
  stdfs::remove_all(folder);
  stdfs::create_directories(folder);
  pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  std::string dead = kTemporaryPrefix + std::to_string(gone) + "-1";
  std::string alive = kTemporaryPrefix + std::to_string(getpid()) + "-1";
  for (const char* name : {"SOURCE", "DEST"}) std::ofstream(folder / name) << name;
  std::ofstream(folder / dead) << "left by a killed copy";
  std::ofstream(folder / alive) << "a copy still under way";
  ASSERT_TRUE(CopyBeside(folder, "SOURCE", "DEST"));
  EXPECT_EQ(Names(folder), (std::vector<std::string>{alive, "DEST", "SOURCE"}));
  EXPECT_EQ(Content(folder / "DEST"), "SOURCE");
  stdfs::remove_all(folder);
}

}  // namespace
