// The names of host folders kept current by the kernel's notice of changes:
// the notices and the names read are those of one folder, even when another
// process exchanges a folder above it for another while it is being read.
#include "platform/fs/folder_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace stdfs = std::filesystem;

// Exchanges two folders over and over while asked to.
class Exchanger {
 public:
  Exchanger(const stdfs::path& a, const stdfs::path& b)
      : a_(a.string()), b_(b.string()), thread_([this] { loop(); }) {}
  ~Exchanger() {
    wanted_ = kQuit;
    thread_.join();
  }
  // Returns once the folders have been exchanged at least once.
  void start() {
    long before = exchanges_;
    wanted_ = kRun;
    while (exchanges_ == before) std::this_thread::yield();
  }
  // Returns once no exchange is under way.
  void stop() {
    wanted_ = kRest;
    while (!resting_) std::this_thread::yield();
  }

 private:
  enum { kRest, kRun, kQuit };
  void loop() {
    for (int wanted; (wanted = wanted_) != kQuit;) {
      if (wanted == kRest) {
        resting_ = true;
        std::this_thread::yield();
        continue;
      }
      resting_ = false;
      renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE);
      ++exchanges_;
    }
  }

  std::string a_, b_;
  std::atomic<int> wanted_{kRest};
  std::atomic<bool> resting_{true};
  std::atomic<long> exchanges_{0};
  std::thread thread_;
};

TEST(FolderNames, AFolderWhoseParentIsExchangedWhileItIsReadIsKeptCurrent) {
  stdfs::path base = stdfs::temp_directory_path() / ("folder_names_" + std::to_string(getpid()));
  stdfs::remove_all(base);
  stdfs::create_directories(base / "P" / "F");
  stdfs::create_directories(base / "Q" / "F");
  std::string folder = (base / "P" / "F").string();
  constexpr int kRounds = 300;
  int stale = 0;
  {
    Exchanger exchanger(base / "P", base / "Q");
    for (int round = 0; round < kRounds; ++round) {
      platform::fs::FolderNames names;
      exchanger.start();
      names.find(folder, "NOTHING");
      exchanger.stop();
      // A file made in the folder that the path names now is found.
      std::string name = "New" + std::to_string(round);
      std::ofstream(base / "P" / "F" / name) << round;
      if (names.find(folder, "NEW" + std::to_string(round)) != name) ++stale;
    }
  }
  EXPECT_EQ(stale, 0) << "of " << kRounds << " folders read while a parent was exchanged";
  stdfs::remove_all(base);
}

}  // namespace
