// The profile-string functions over files on a test machine: where a bare
// name leads, what a write keeps, when a file is parsed again, and failures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "platform/base/profile_document.h"
#include "platform/base/runtime.h"
#include "platform/base/transcript.h"
#include "platform/profile/profile_cache.h"
#include "tests/support/file_text.h"
#include "tests/support/prefix_fixture.h"

namespace {

class ProfileApi : public testing_support::PrefixTest {
 protected:
  void SetUp() override {
    drive('c');
    folder("c:\\WINDOWS\\Fonts");
    folder("c:\\FULL");
    machineIni("[faults]\nreadonly=c:\\WINDOWS\\Fonts\nfull=c:\\FULL\n");
    boot();
    platform::TheRuntime().profiles = &cache_;
    ASSERT_TRUE(transcript_.open((root_ / "transcript.txt").string()));
    platform::TheRuntime().transcript = &transcript_;
  }
  void TearDown() override {
    platform::TheRuntime().profiles = nullptr;
    platform::TheRuntime().transcript = nullptr;
  }
  std::string read(const char* section, const char* key, const char* file = "ISCII.INI") {
    char value[260];
    GetPrivateProfileStringA(section, key, "<none>", value, sizeof value, file);
    return value;
  }
  std::string transcript() const { return testing_support::FileText(root_ / "transcript.txt"); }

  platform::profile::ProfileCache cache_;
  platform::base::Transcript transcript_;
};

TEST_F(ProfileApi, ABareNameMeansTheFileInTheWindowsDirectory) {
  file("c:\\WINDOWS\\ISCII.INI", "[LANGLIST]\r\nLANGUAGE1=LANGB\r\n");
  file("c:\\Other\\ISCII.INI", "[LANGLIST]\r\nLANGUAGE1=ELSEWHERE\r\n");
  EXPECT_EQ(read("langlist", "language1"), "LANGB");
  EXPECT_EQ(read("LANGLIST", "LANGUAGE1", "c:\\other\\iscii.ini"), "ELSEWHERE");
  EXPECT_EQ(read("LANGLIST", "LANGUAGE1", "MISSING.INI"), "<none>");
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(ProfileApi, ALargeManifestIsParsedOnceWhileItIsUnchanged) {
  std::string text = "[LANGLIST]\r\n";
  for (int n = 1; n <= 88; ++n)
    text += "LANGUAGE" + std::to_string(n) + "=L" + std::to_string(n) + "\r\n";
  for (int n = 1; n <= 88; ++n) {
    text += "[L" + std::to_string(n) + "]\r\nDISPLAYNAME=Language " + std::to_string(n) + "\r\n";
    for (int f = 1; f <= 10; ++f)
      text += "FONT" + std::to_string(f) + "=F" + std::to_string(f) + "\r\n";
  }
  file("c:\\WINDOWS\\ISCII.INI", text);
  for (int round = 0; round < 3; ++round) {
    for (int n = 1; n <= 89; ++n) read("LANGLIST", ("LANGUAGE" + std::to_string(n)).c_str());
  }
  EXPECT_EQ(read("L88", "FONT10"), "F10");
  EXPECT_EQ(cache_.reads(), 1u);
  // A change from outside is seen at the next read.
  file("c:\\WINDOWS\\ISCII.INI", "[LANGLIST]\r\nLANGUAGE1=CHANGED\r\n");
  EXPECT_EQ(read("LANGLIST", "LANGUAGE1"), "CHANGED");
  // So is one of the same size made by the layer itself.
  EXPECT_TRUE(WritePrivateProfileStringA("LANGLIST", "LANGUAGE1", "CHANGES", "ISCII.INI"));
  EXPECT_EQ(read("LANGLIST", "LANGUAGE1"), "CHANGES");
}

// A record written key by key into a large file, by a process killed at a
// random moment: whoever reads the file meanwhile, and whatever the kill
// leaves, finds the file whole, every section as it was, and the record
// holding the first keys written, each with its value.
TEST_F(ProfileApi, AKillWhileARecordIsWrittenLeavesTheFileWhole) {
  std::string text;
  for (int n = 1; n <= 2000; ++n) text += "[L" + std::to_string(n) + "]\r\nNAME=Language\r\n";
  text += "[LAST]\r\nEND=yes\r\n";
  auto recordWhole = [&](int& keys) {
    platform::base::ProfileDocument read =
        platform::base::ProfileDocument::parse(hostContent("c:\\WINDOWS\\ISCII.INI"));
    keys = 0;
    while (read.value("RECORD", "K" + std::to_string(keys + 1)) == std::to_string(keys + 1)) ++keys;
    return read.value("LAST", "END") == "yes" && read.value("L1000", "NAME") == "Language" &&
           read.keyNames("RECORD").size() == size_t(keys);
  };
  std::mt19937 random(26);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    file("c:\\WINDOWS\\ISCII.INI", text);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      for (int n = 1; n <= 400; ++n) {
        std::string key = "K" + std::to_string(n), value = std::to_string(n);
        WritePrivateProfileStringA("RECORD", key.c_str(), value.c_str(), "ISCII.INI");
      }
      _exit(0);
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(random() % 300);
    int keys = 0;
    while (std::chrono::steady_clock::now() < until) ASSERT_TRUE(recordWhole(keys)) << keys;
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_TRUE(recordWhole(keys)) << keys;
    // A kill between a replacement's naming and its rename leaves it under a
    // temporary name; the next write sweeps it.
    EXPECT_TRUE(WritePrivateProfileStringA("OTHER", "K", "v", "ISCII.INI"));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(hostPath("c:\\WINDOWS"))) {
      files += entry.is_regular_file();
    }
    EXPECT_EQ(files, 1u);
  }
}

// From here on the process is ended by any system call but write and exit.
bool AllowOnlyWriteAndExit() {
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 3, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_exit, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_exit_group, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  struct sock_fprog program = {sizeof filter / sizeof filter[0], filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Reads of files that have not changed since they were last read make no
// system call: a process that any other call than write and exit ends reads
// them, by a bare name and by a full path, and tells what it read.
TEST_F(ProfileApi, AReadOfAnUnchangedFileMakesNoSystemCall) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator maps memory for the reads' strings; the plain build "
                  "runs this";
#endif
  file("c:\\WINDOWS\\ISCII.INI", "[LANGLIST]\r\nLANGUAGE1=LANGB\r\n");
  file("c:\\Other\\Deep\\OTHER.INI", "[S]\r\nK=other\r\n");
  const char* kOther = "c:\\other\\deep\\other.ini";
  EXPECT_EQ(read("LANGLIST", "LANGUAGE1"), "LANGB");
  EXPECT_EQ(read("S", "K", kOther), "other");
  int answer[2];
  ASSERT_EQ(pipe(answer), 0);
  pid_t reader = fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    std::string warm = read("S", "K", kOther);  // the heap has room for a read's strings
    bool same = AllowOnlyWriteAndExit();
    for (int n = 0; n < 100 && same; ++n) {
      same = read("LANGLIST", "LANGUAGE1") == "LANGB" && read("S", "K", kOther) == "other" &&
             read("S", "MISSING", kOther) == "<none>";
    }
    char byte = same ? 'y' : 'n';
    if (write(answer[1], &byte, 1) != 1) _exit(2);
    _exit(0);
  }
  int status = 0;
  waitpid(reader, &status, 0);
  char byte = 0;
  close(answer[1]);
  EXPECT_TRUE(WIFEXITED(status)) << "the reads made a system call (signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
  EXPECT_EQ(::read(answer[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  close(answer[0]);
}

// An open that denies reading, made after the file was read and kept, is met
// by the next read, whether this process or another holds it; once it is
// closed, the file is read again.
TEST_F(ProfileApi, AnOpenThatDeniesReadingIsMetByTheNextReadOfAnUnchangedFile) {
  file("c:\\WINDOWS\\ISCII.INI", "[S]\r\nK=kept\r\n");
  auto holdWithoutSharing = [] {
    return CreateFileA("c:\\WINDOWS\\ISCII.INI", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  for (bool another : {false, true}) {
    SCOPED_TRACE(another ? "another process" : "this process");
    EXPECT_EQ(read("S", "K"), "kept");
    EXPECT_EQ(read("S", "K"), "kept");
    int held[2], done[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t holder = another ? fork() : 0;
    ASSERT_GE(holder, 0);
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (holder == 0) {
      handle = holdWithoutSharing();
      char byte = handle != INVALID_HANDLE_VALUE ? 'y' : 'n';
      if (write(held[1], &byte, 1) != 1 && another) _exit(2);
      if (another) {
        if (::read(done[0], &byte, 1) != 1) _exit(2);
        _exit(0);
      }
    }
    char byte = 0;
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    EXPECT_EQ(read("S", "K"), "<none>");
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
    if (another) {
      EXPECT_EQ(write(done[1], "x", 1), 1);
      waitpid(holder, nullptr, 0);
    } else {
      CloseHandle(handle);
    }
    EXPECT_EQ(read("S", "K"), "kept");
    for (int end : {held[0], held[1], done[0], done[1]}) close(end);
  }
}

// The notices a cache needs are set up by its first read, not before: a run
// that reads no profile file has none to let go of at its end.
TEST_F(ProfileApi, ACacheSetsUpItsNoticesAtItsFirstRead) {
  auto notices = [] {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      count += std::filesystem::read_symlink(entry.path(), error).string() == "anon_inode:inotify";
    }
    return count;
  };
  file("c:\\WINDOWS\\ISCII.INI", "[S]\r\nK=v\r\n");
  size_t before = notices();
  platform::profile::ProfileCache fresh;
  EXPECT_EQ(notices(), before);
  platform::TheRuntime().profiles = &fresh;
  EXPECT_EQ(read("S", "K"), "v");
  EXPECT_EQ(notices(), before + 1);
  platform::TheRuntime().profiles = &cache_;
}

// Whatever another process changes on the way to a file read before, the
// next read sees the file as it is now.
TEST_F(ProfileApi, AChangeByAnotherProcessIsSeenAtTheNextRead) {
  namespace fsys = std::filesystem;
  const struct {
    const char* change;
    std::function<void()> make;
    const char* expected;
  } rows[] = {
      {"rewritten in place, same size",
       [&] {
         std::fstream(hostPath("c:\\A\\B\\F.INI"), std::ios::in | std::ios::out)
             << "[S]\r\nK=new\r\n";
       },
       "new"},
      {"replaced by a rename",
       [&] {
         std::ofstream(hostPath("c:\\A\\B\\T.tmp")) << "[S]\r\nK=renamed\r\n";
         fsys::rename(hostPath("c:\\A\\B\\T.tmp"), hostPath("c:\\A\\B\\F.INI"));
       },
       "renamed"},
      {"deleted", [&] { fsys::remove(hostPath("c:\\A\\B\\F.INI")); }, "<none>"},
      {"its folder swapped for another of the name in other letters",
       [&] {
         fsys::rename(hostPath("c:\\A\\B"), hostPath("c:\\A\\Old"));
         fsys::create_directory(hostPath("c:\\A") + "/b");
         std::ofstream(hostPath("c:\\A") + "/b/f.ini") << "[S]\r\nK=other folder\r\n";
       },
       "other folder"},
      {"a folder above turned into a link to another",
       [&] {
         fsys::rename(hostPath("c:\\A"), hostPath("c:\\Gone"));
         fsys::create_directories(hostPath("c:\\Elsewhere\\B"));
         std::ofstream(hostPath("c:\\Elsewhere\\B") + "/F.INI") << "[S]\r\nK=linked\r\n";
         fsys::create_directory_symlink("Elsewhere", hostPath("c:\\") + "/A");
       },
       "linked"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.change);
    fsys::remove_all(hostPath("c:\\A"));
    fsys::remove_all(hostPath("c:\\Gone"));
    fsys::remove_all(hostPath("c:\\Elsewhere"));
    file("c:\\A\\B\\F.INI", "[S]\r\nK=old\r\n");
    EXPECT_EQ(read("S", "K", "c:\\a\\b\\f.ini"), "old");
    EXPECT_EQ(read("S", "K", "c:\\a\\b\\f.ini"), "old");
    pid_t changer = fork();
    ASSERT_GE(changer, 0);
    if (changer == 0) {
      row.make();
      _exit(0);
    }
    int status = 0;
    waitpid(changer, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read("S", "K", "c:\\a\\b\\f.ini"), row.expected);
  }
}

TEST_F(ProfileApi, WritesKeepEveryOtherLineAndAreTranscribed) {
  file("c:\\WINDOWS\\ISCII.INI",
       "; the manifest\r\n[LANGLIST]\r\nLANGUAGE1=LANGB\r\n\r\n[INSTALLEDLANGS]\r\nLANG1=Old\r\n"
       "LANG3=Older\r\n\r\n[DLLS]\r\nIE = npiscii.dll  \r\n");
  EXPECT_TRUE(WritePrivateProfileStringA("INSTALLEDLANGS", nullptr, nullptr, "ISCII.INI"));
  EXPECT_TRUE(WritePrivateProfileStringA("INSTALLEDLANGS", "LANG1", "Language B", "ISCII.INI"));
  EXPECT_TRUE(WritePrivateProfileStringA("INSTALLEDLANGS", "LANG1ACTUAL", "LANGB", "ISCII.INI"));
  EXPECT_EQ(
      hostContent("c:\\WINDOWS\\ISCII.INI"),
      "; the manifest\r\n[LANGLIST]\r\nLANGUAGE1=LANGB\r\n\r\n[DLLS]\r\nIE = npiscii.dll  \r\n"
      "[INSTALLEDLANGS]\r\nLANG1=Language B\r\nLANG1ACTUAL=LANGB\r\n");
  EXPECT_EQ(read("INSTALLEDLANGS", "LANG3"), "<none>");
  EXPECT_EQ(transcript(),
            "profile-delete \"INSTALLEDLANGS\" ok\n"
            "profile-write \"INSTALLEDLANGS\" \"LANG1\" \"Language B\" ok\n"
            "profile-write \"INSTALLEDLANGS\" \"LANG1ACTUAL\" \"LANGB\" ok\n");
}

// Two processes writing keys of their own into one file at once: every write
// is a read, a change and a replacement no other can come between, so no key
// is lost.
TEST_F(ProfileApi, TwoProcessesWritingAtOnceLoseNothing) {
  file("c:\\WINDOWS\\SHARED.INI", "[S]\r\n");
  constexpr int kKeys = 300;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  const char* who = child == 0 ? "B" : "A";
  bool all = true;
  for (int n = 0; n < kKeys; ++n) {
    std::string key = who + std::to_string(n);
    all &= WritePrivateProfileStringA("S", key.c_str(), "v", "SHARED.INI") != FALSE;
  }
  if (child == 0) _exit(all ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(all);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* writer : {"A", "B"}) {
    for (int n = 0; n < kKeys; ++n) {
      std::string key = writer + std::to_string(n);
      EXPECT_EQ(read("S", key.c_str(), "SHARED.INI"), "v") << key;
    }
  }
}

// Another process that takes the folder's lock and stops makes a write fail
// as a sharing violation after a few seconds, with the file as it was; once
// that process is gone, writes go through again.
TEST_F(ProfileApi, ALockHeldTooLongIsASharingViolation) {
  const std::string kText = "[S]\r\nK=old\r\n";
  file("c:\\WINDOWS\\ISCII.INI", kText);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    int folder = ::open(hostPath("c:\\WINDOWS").c_str(), O_RDONLY | O_DIRECTORY);
    if (folder < 0 || flock(folder, LOCK_EX) != 0 || write(ready[1], "x", 1) != 1) _exit(1);
    raise(SIGSTOP);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  // A write that waited on would go through once this ends the holder.
  pid_t watchdog = fork();
  ASSERT_GE(watchdog, 0);
  if (watchdog == 0) {
    sleep(20);
    kill(holder, SIGKILL);
    _exit(0);
  }
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(WritePrivateProfileStringA("S", "K", "new", "ISCII.INI"));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::seconds(2));
  EXPECT_LT(waited, std::chrono::seconds(10));
  EXPECT_EQ(hostContent("c:\\WINDOWS\\ISCII.INI"), kText);
  for (pid_t child : {holder, watchdog}) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  EXPECT_TRUE(WritePrivateProfileStringA("S", "K", "new", "ISCII.INI"));
  EXPECT_EQ(read("S", "K"), "new");
  close(ready[0]);
  close(ready[1]);
}

TEST_F(ProfileApi, AFileMarkedAsUtf8IsReadAndWrittenInTheCodePage) {
  file("c:\\WINDOWS\\U.INI", "\xEF\xBB\xBF[S\xC3\xA9]\r\nK=caf\xC3\xA9\r\n");
  EXPECT_EQ(read("S\xE9", "K", "U.INI"), "caf\xE9");
  EXPECT_TRUE(WritePrivateProfileStringA("S\xE9", "N", "\x80", "U.INI"));
  EXPECT_EQ(hostContent("c:\\WINDOWS\\U.INI"),
            "\xEF\xBB\xBF[S\xC3\xA9]\r\nK=caf\xC3\xA9\r\nN=\xE2\x82\xAC\r\n");
  EXPECT_EQ(read("S\xE9", "N", "U.INI"), "\x80");
}

TEST_F(ProfileApi, WritesThatCannotBeMadeFailAndLeaveTheFileAsItWas) {
  const std::string kText = "[S]\r\nK=old\r\n";
  file("c:\\WINDOWS\\RO.INI", kText);
  std::filesystem::permissions(hostPath("c:\\WINDOWS\\RO.INI"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  file("c:\\FULL\\X.INI", kText);
  const struct {
    const char* file;
    const char* key;  // null: the section is deleted
    DWORD error;
  } rows[] = {
      {"c:\\WINDOWS\\Fonts\\X.INI", "K", ERROR_ACCESS_DENIED},  // a read-only folder
      {"c:\\NONE\\X.INI", "K", ERROR_PATH_NOT_FOUND},
      {"RO.INI", "K", ERROR_ACCESS_DENIED},  // a READONLY file, whoever runs the tests
      {"RO.INI", nullptr, ERROR_ACCESS_DENIED},
      {"c:\\FULL\\X.INI", "K", ERROR_DISK_FULL},
  };
  std::string expected;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    EXPECT_FALSE(WritePrivateProfileStringA("S", row.key, "new", row.file));
    EXPECT_EQ(GetLastError(), row.error);
    expected +=
        row.key ? "profile-write \"S\" \"K\" \"new\" failed\n" : "profile-delete \"S\" failed\n";
  }
  EXPECT_FALSE(hostExists("c:\\WINDOWS\\Fonts\\X.INI"));
  EXPECT_EQ(hostContent("c:\\WINDOWS\\RO.INI"), kText);
  EXPECT_EQ(hostContent("c:\\FULL\\X.INI"), kText);
  EXPECT_EQ(transcript(), expected);
  // A new file is made for a write, not for a deletion.
  EXPECT_TRUE(WritePrivateProfileStringA("S", nullptr, nullptr, "NEW.INI"));
  EXPECT_FALSE(hostExists("c:\\WINDOWS\\NEW.INI"));
  EXPECT_TRUE(WritePrivateProfileStringA("S", "K", "V", "NEW.INI"));
  EXPECT_EQ(hostContent("c:\\WINDOWS\\NEW.INI"), "[S]\r\nK=V\r\n");
}

}  // namespace
