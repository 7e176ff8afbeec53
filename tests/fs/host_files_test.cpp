// Writing host files whole or not at all: a process killed at any moment of a
// copy leaves the destination as it was or complete; at most the complete copy
// under a temporary name, which the next replacing write sweeps away once its
// writer is gone. Where Linux cannot name an unnamed file, a named temporary
// file serves.
#include "platform/fs/host_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "platform/fs/descriptor.h"
#include "tests/support/file_text.h"

namespace {

namespace stdfs = std::filesystem;
using testing_support::FileText;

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
      EXPECT_EQ(FileText(folder / name), big) << "round " << round << ": " << name;
    }
    std::string left = FileText(folder / "DEST");
    EXPECT_TRUE(left == old || left == big) << "round " << round << ": " << left.size() << " bytes";
  }
  stdfs::remove_all(folder);
}

// A folder of its own for a test, gone with it.
struct Scratch {
  explicit Scratch(const std::string& name)
      : folder(stdfs::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
    stdfs::remove_all(folder);
    stdfs::create_directories(folder);
    for (const char* file : {"SOURCE", "DEST"}) std::ofstream(folder / file) << file;
  }
  ~Scratch() { stdfs::remove_all(folder); }
  stdfs::path folder;
};

// A temporary file found in the folder: the number in its name, and whether
// a live process holds its lock.
struct LeftTemporary {
  const char* what;
  std::string number;
  bool held;
};

TEST(HostFiles, AReplacingWriteSweepsTheTemporariesWhoseWritersAreGone) {
  Scratch scratch("host_sweep");
  pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  std::string self = std::to_string(getpid());
  const LeftTemporary kLeft[] = {
      {"left by a killed writer", std::to_string(gone), false},
      {"left by a killed writer whose number is PID 1's", "1", false},
      {"left by a killed writer whose number is this process's", self, false},
      {"of a live writer", self, true},
      {"of a live writer in another PID namespace, its number no process here",
       std::to_string(gone), true},
  };
  std::vector<std::string> names;
  for (const LeftTemporary& left : kLeft) {
    names.push_back(kTemporaryPrefix + left.number + "-" + std::to_string(names.size()));
    std::ofstream(scratch.folder / names.back()) << left.what;
  }
  // The live writer holds the locks of its files until it is stopped.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    for (size_t i = 0; i < names.size(); ++i) {
      int file = kLeft[i].held ? ::open((scratch.folder / names[i]).c_str(), O_RDONLY) : -1;
      if (file >= 0 && flock(file, LOCK_EX) != 0) _exit(1);
    }
    if (write(ready[1], "x", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char signal = 0;
  ASSERT_EQ(read(ready[0], &signal, 1), 1);
  EXPECT_TRUE(CopyBeside(scratch.folder, "SOURCE", "DEST"));
  EXPECT_EQ(FileText(scratch.folder / "DEST"), "SOURCE");
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(stdfs::exists(scratch.folder / names[i]), kLeft[i].held) << kLeft[i].what;
  }
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
}

// This process no longer sees /proc: a mount namespace of its own with an
// empty /proc. False where the process may not have one.
bool HideProc() {
  return unshare(CLONE_NEWNS) == 0 &&
         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("none", "/proc", "tmpfs", 0, nullptr) == 0 && access("/proc/self/fd", F_OK) != 0;
}

// Every link this process asks for is refused (a seccomp filter).
bool RefuseLinks() {
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
  };
  struct sock_fprog program = {sizeof filter / sizeof filter[0], filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

struct LimitedHost {
  const char* what;
  bool (*limit)();
};

const LimitedHost kLimitedHosts[] = {
    {"without /proc", HideProc},
    {"where every link is refused", RefuseLinks},
};

TEST(HostFiles, WritesGoThroughWhereAnUnnamedFileCannotBeNamed) {
  constexpr int kCannotLimit = 77;
  for (const LimitedHost& host : kLimitedHosts) {
    Scratch scratch("host_limited");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!host.limit()) _exit(kCannotLimit);
      bool copied = CopyBeside(scratch.folder, "SOURCE", "NEW") &&
                    CopyBeside(scratch.folder, "SOURCE", "DEST");
      _exit(copied ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << host.what;
    if (WEXITSTATUS(status) == kCannotLimit) {
      std::printf("cannot run %s here\n", host.what);
      continue;
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << host.what;
    EXPECT_EQ(Names(scratch.folder), (std::vector<std::string>{"DEST", "NEW", "SOURCE"}))
        << host.what;
    EXPECT_EQ(FileText(scratch.folder / "DEST"), "SOURCE") << host.what;
    EXPECT_EQ(FileText(scratch.folder / "NEW"), "SOURCE") << host.what;
  }
}

}  // namespace
