// Host permissions as an ordinary user meets them: under root the checks run
// in a child process that has become nobody, as wine does.
#include "tests/e2e/host_modes.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "tests/support/file_text.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testing_support::FileText;

constexpr uid_t kNobody = 65534;

// Whether `body` returns true when run as an ordinary user.
bool AsOrdinaryUser(const std::function<bool()>& body) {
  if (geteuid() != 0) return body();
  pid_t child = fork();
  if (child == 0) {
    bool ok = setgid(kNobody) == 0 && setuid(kNobody) == 0 && body();
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool CanOpen(const fs::path& path, int flags) {
  int fd = open(path.c_str(), flags, 0644);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

bool CanList(const fs::path& path) {
  DIR* dir = opendir(path.c_str());
  if (dir) closedir(dir);
  return dir != nullptr;
}

bool OwnerMayWrite(const fs::path& path) {
  return (fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
}

class HostModesTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ =
        fs::temp_directory_path() / ("host_modes_test-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    RemoveTree(root_);
    fs::create_directories(shared());
    fs::create_directories(top() / "sub");
  }
  void TearDown() override { RemoveTree(root_); }

  fs::path shared() const { return root_ / "shared"; }  // as a template prefix is
  fs::path top() const { return root_ / "top"; }

  void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
  // Gives the folder's entries to the ordinary user, as the runner does.
  void GiveAway() {
    if (geteuid() != 0) return;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_)) {
      ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
    }
    ASSERT_EQ(lchown(root_.c_str(), kNobody, kNobody), 0);
  }

  fs::path root_;
};

TEST_F(HostModesTest, ReadOnlyRefusesWritesBelowAndKeepsOtherNamesOfAFile) {
  Write(shared() / "a.txt", "shared");
  fs::create_hard_link(shared() / "a.txt", top() / "a.txt");
  Write(top() / "sub" / "b.txt", "b");
  Write(shared() / "outside.txt", "outside");
  fs::create_symlink(shared() / "outside.txt", top() / "sub" / "link.txt");
  GiveAway();

  MakeReadOnly(top());

  EXPECT_TRUE(OwnerMayWrite(shared() / "a.txt"));
  EXPECT_TRUE(OwnerMayWrite(shared() / "outside.txt"));
  EXPECT_EQ(fs::hard_link_count(shared() / "a.txt"), 1u);
  EXPECT_EQ(FileText(top() / "a.txt"), "shared");
  struct stat info;
  ASSERT_EQ(lstat((top() / "a.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, geteuid() == 0 ? kNobody : geteuid());
  EXPECT_TRUE(AsOrdinaryUser([this] {
    return CanOpen(top() / "a.txt", O_RDONLY) && !CanOpen(top() / "a.txt", O_WRONLY) &&
           !CanOpen(top() / "sub" / "b.txt", O_WRONLY) &&
           !CanOpen(top() / "sub" / "new.txt", O_WRONLY | O_CREAT) &&
           !CanOpen(top() / "new.txt", O_WRONLY | O_CREAT) && CanList(top() / "sub");
  }));
}

TEST_F(HostModesTest, DeniedEntriesCannotBeListedOrOpened) {
  Write(top() / "sub" / "inside.txt", "inside");
  Write(shared() / "file.txt", "shared");
  fs::create_hard_link(shared() / "file.txt", top() / "file.txt");
  GiveAway();

  Deny(top() / "sub");
  Deny(top() / "file.txt");

  EXPECT_TRUE(OwnerMayWrite(shared() / "file.txt"));
  EXPECT_TRUE(AsOrdinaryUser([this] {
    return !CanList(top() / "sub") && !CanOpen(top() / "sub" / "inside.txt", O_RDONLY) &&
           !CanOpen(top() / "file.txt", O_RDONLY) && CanList(top());
  }));
}

// What an ordinary user was refused, that user can still remove.
TEST_F(HostModesTest, RemoveTreeRemovesDeniedAndReadOnlyFolders) {
  fs::create_directories(top() / "sub" / "deep");
  Write(top() / "sub" / "deep" / "c.txt", "c");
  Write(top() / "d.txt", "d");
  GiveAway();
  MakeReadOnly(top() / "sub");
  Deny(top() / "sub" / "deep");
  Deny(top());

  EXPECT_TRUE(AsOrdinaryUser([this] {
    RemoveTree(top());
    return !fs::exists(top());
  }));
  EXPECT_FALSE(fs::exists(top()));
}

}  // namespace
}  // namespace e2e
