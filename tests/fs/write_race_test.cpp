// Writes that cannot leave their drive: while another process exchanges a
// folder of the drive with a link to a folder outside the machine, over and
// over, every kind of write the layer makes lands in the drive's folder or
// fails, and nothing outside changes. scripts/write_race.sh runs the same
// race against whole installations.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "tests/support/prefix_fixture.h"

namespace {

namespace stdfs = std::filesystem;

struct RaceRow {
  const char* name;
  // Writes in the folder; true when the write was made.
  std::function<bool(const std::string& folder, int round)> write;
};

const RaceRow kWrites[] = {
    {"a copy to a new name",
     [](const std::string& folder, int round) {
       std::string name = folder + "\\NEW" + std::to_string(round) + ".TXT";
       return CopyFileA("c:\\SOURCE.TXT", name.c_str(), FALSE) != FALSE;
     }},
    {"a copy over a file",
     [](const std::string& folder, int) {
       return CopyFileA("c:\\SOURCE.TXT", (folder + "\\COPY.TXT").c_str(), FALSE) != FALSE;
     }},
    {"a profile write",
     [](const std::string& folder, int round) {
       std::string value = std::to_string(round);
       return WritePrivateProfileStringA("S", "K", value.c_str(), (folder + "\\P.INI").c_str()) !=
              FALSE;
     }},
    {"a folder",
     [](const std::string& folder, int round) {
       return _mkdir((folder + "\\D" + std::to_string(round)).c_str()) == 0;
     }},
    {"an attribute change",
     [](const std::string& folder, int round) {
       DWORD attributes =
           round % 2 ? FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL;
       return SetFileAttributesA((folder + "\\ATTR.TXT").c_str(), attributes) != FALSE;
     }},
};

class WriteRace : public testing_support::PrefixTest {
 protected:
  void SetUp() override {
    drive('c');
    file("c:\\SOURCE.TXT", "source");
    file("c:\\DATA\\ATTR.TXT", "on the drive");
    file("c:\\DATA\\COPY.TXT", "on the drive");
    outside_ = root_ / "outside";
    makeOutside();
    stdfs::create_directory_symlink(outside_, hostPath("c:\\SWAP"));
    boot();
    exchanges_ = static_cast<std::atomic<long>*>(mmap(nullptr, sizeof(std::atomic<long>),
                                                      PROT_READ | PROT_WRITE,
                                                      MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(exchanges_, MAP_FAILED);
    new (exchanges_) std::atomic<long>(0);
  }
  void TearDown() override {
    stopExchanging();
    munmap(exchanges_, sizeof(std::atomic<long>));
  }

  // The folder outside the machine: one file of the name that a write on the
  // drive changes.
  void makeOutside() {
    stdfs::remove_all(outside_);
    stdfs::create_directories(outside_);
    std::ofstream(outside_ / "ATTR.TXT") << "outside";
    stdfs::permissions(outside_ / "ATTR.TXT", stdfs::perms(0644));
  }

  // Another process swaps c:\DATA and c:\SWAP, a link out of the machine, in
  // a loop.
  void startExchanging() {
    exchanges_->store(0);
    std::string data = hostPath("c:\\DATA"), swap = hostPath("c:\\SWAP");
    exchanger_ = fork();
    ASSERT_GE(exchanger_, 0);
    if (exchanger_ > 0) return;
    for (;;) {
      if (renameat2(AT_FDCWD, data.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE) != 0) _exit(1);
      exchanges_->fetch_add(1);
    }
  }
  // Stops it with c:\DATA the drive's own folder again.
  void stopExchanging() {
    if (exchanger_ <= 0) return;
    kill(exchanger_, SIGKILL);
    waitpid(exchanger_, nullptr, 0);
    exchanger_ = 0;
    if (stdfs::is_symlink(hostPath("c:\\DATA"))) {
      renameat2(AT_FDCWD, hostPath("c:\\DATA").c_str(), AT_FDCWD, hostPath("c:\\SWAP").c_str(),
                RENAME_EXCHANGE);
    }
  }

  // What the outside folder holds: its one file as it was, and nothing else.
  void expectOutsideUntouched(const char* row) {
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(outside_)) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"ATTR.TXT"}) << row;
    struct stat info;
    ASSERT_EQ(stat((outside_ / "ATTR.TXT").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u) << row;
    EXPECT_LT(getxattr((outside_ / "ATTR.TXT").c_str(), "user.setup.hidden", nullptr, 0), 0) << row;
  }

  stdfs::path outside_;
  std::atomic<long>* exchanges_ = nullptr;
  pid_t exchanger_ = 0;
};

TEST_F(WriteRace, NoWriteLeavesTheDriveWhileAFolderIsSwappedForALinkOutside) {
  constexpr auto kRaceTime = std::chrono::milliseconds(400);
  for (const RaceRow& row : kWrites) {
    startExchanging();
    int made = 0, round = 0;
    auto end = std::chrono::steady_clock::now() + kRaceTime;
    while (std::chrono::steady_clock::now() < end) made += row.write("c:\\DATA", round++) ? 1 : 0;
    long exchanges = exchanges_->load();
    stopExchanging();
    expectOutsideUntouched(row.name);
    makeOutside();
    // The race was run: the folder went to and fro, and writes got through.
    EXPECT_GT(exchanges, 100) << row.name;
    EXPECT_GT(made, 0) << row.name << " in " << round << " tries";
  }
}

// The walk that cannot leave the drive still follows a link that stays on
// it, written relative or absolute: every kind of write lands where the link
// leads.
TEST_F(WriteRace, AWriteThroughALinkThatStaysOnTheDriveLandsThere) {
  const struct {
    const char* name;
    std::string target;
  } kLinks[] = {
      {"a relative link", "DATA"},
      {"an absolute link", stdfs::canonical(hostPath("c:\\DATA")).string()},
  };
  for (const auto& link : kLinks) {
    SCOPED_TRACE(link.name);
    stdfs::remove(hostPath("c:\\LINK"));
    stdfs::create_directory_symlink(link.target, hostPath("c:\\LINK"));
    for (const RaceRow& row : kWrites) EXPECT_TRUE(row.write("c:\\LINK", 1)) << row.name;
    EXPECT_EQ(hostContent("c:\\DATA\\NEW1.TXT"), "source");
    EXPECT_TRUE(stdfs::is_directory(hostPath("c:\\DATA\\D1")));
    stdfs::remove(hostPath("c:\\DATA\\NEW1.TXT"));
    stdfs::remove(hostPath("c:\\DATA\\D1"));
  }
}

}  // namespace
