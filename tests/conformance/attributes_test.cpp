// File attributes through the Win32 functions: what a CD-ROM's files carry,
// what CopyFileA copies and refuses, what READONLY keeps from writing and how
// it is taken off, and where the Start menu's programs are.
#include <string>

#include "tests/conformance/scratch_folder.h"
#include "tests/conformance/win32_functions.h"

namespace {

using conformance::ScratchFolder;

constexpr DWORD kReadOnly = FILE_ATTRIBUTE_READONLY;
constexpr DWORD kHidden = FILE_ATTRIBUTE_HIDDEN;

class Attributes : public ScratchFolder {
 protected:
  // The attributes this table is about, of a file that exists.
  DWORD kept(const std::string& relative) const {
    DWORD attributes = GetFileAttributesA(path(relative).c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << relative;
    return attributes & (kReadOnly | kHidden | FILE_ATTRIBUTE_DIRECTORY);
  }
  void set(const std::string& relative, DWORD attributes) const {
    ASSERT_TRUE(SetFileAttributesA(path(relative).c_str(), attributes)) << relative;
  }
};

TEST_F(Attributes, AreReadAsWin32GivesThem) {
  makeFile("File.txt", "file");
  makeFolder("Folder");
  EXPECT_EQ(kept("File.txt"), 0u);
  EXPECT_EQ(kept("Folder"), DWORD(FILE_ATTRIBUTE_DIRECTORY));
  const struct {
    const char* path;
    DWORD error;
  } missing[] = {{"None.txt", ERROR_FILE_NOT_FOUND}, {"None\\File.txt", ERROR_PATH_NOT_FOUND}};
  for (const auto& row : missing) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(GetFileAttributesA(path(row.path).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), row.error);
    EXPECT_FALSE(SetFileAttributesA(path(row.path).c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetLastError(), row.error);
  }
}

TEST_F(Attributes, ACdRomsFilesAreReadOnlyAndTheirCopiesToo) {
  if (cdromFile().empty()) GTEST_SKIP() << "no CD-ROM: set CONFORMANCE_CDROM to its drive";
  EXPECT_TRUE(GetFileAttributesA(cdromFile().c_str()) & kReadOnly);
  ASSERT_TRUE(CopyFileA(cdromFile().c_str(), path("Copy.txt").c_str(), FALSE));
  EXPECT_EQ(content("Copy.txt"), "cd");
  EXPECT_EQ(kept("Copy.txt"), kReadOnly);
  // So a second copy over the first is refused, until READONLY is taken off.
  makeFile("Other.txt", "other");
  EXPECT_FALSE(CopyFileA(path("Other.txt").c_str(), path("Copy.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_EQ(content("Copy.txt"), "cd");
  set("Copy.txt", FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(kept("Copy.txt"), 0u);
  EXPECT_TRUE(CopyFileA(path("Other.txt").c_str(), path("Copy.txt").c_str(), FALSE));
  EXPECT_EQ(content("Copy.txt"), "other");
}

TEST_F(Attributes, CopyFileRefusesWhatItMayNotReplace) {
  struct Row {
    const char* name;
    DWORD attributes;  // of the destination before the copy
    const char* to;    // the destination as the copy names it
    DWORD error;       // ERROR_SUCCESS: the copy is made
    // Where wine answers otherwise, why, and its error.
    const char* wineDiffers = nullptr;
    DWORD wineError = 0;
  };
  const Row rows[] = {
      {"a plain file", FILE_ATTRIBUTE_NORMAL, "Target.txt", ERROR_SUCCESS},
      {"a READONLY file", kReadOnly, "Target.txt", ERROR_ACCESS_DENIED},
      {"a HIDDEN file", kHidden, "Target.txt", ERROR_ACCESS_DENIED, "wine replaces a HIDDEN file",
       ERROR_SUCCESS},
      {"both", kReadOnly | kHidden, "Target.txt", ERROR_ACCESS_DENIED},
      {"the source itself", FILE_ATTRIBUTE_NORMAL, "sub\\..\\SOURCE.TXT", ERROR_SHARING_VIOLATION},
  };
  makeFolder("Sub");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    DWORD error = row.wineDiffers && conformance::OnWine() ? row.wineError : row.error;
    makeFile("Source.txt", "source");
    if (GetFileAttributesA(path("Target.txt").c_str()) != INVALID_FILE_ATTRIBUTES) {
      set("Target.txt", FILE_ATTRIBUTE_NORMAL);
    }
    makeFile("Target.txt", "target");
    set("Target.txt", row.attributes);
    BOOL copied = CopyFileA(path("Source.txt").c_str(), path(row.to).c_str(), FALSE);
    EXPECT_EQ(copied, error == ERROR_SUCCESS);
    if (!copied) {
      EXPECT_EQ(GetLastError(), error);
    }
    EXPECT_EQ(content("Target.txt"), error == ERROR_SUCCESS ? "source" : "target");
    EXPECT_EQ(content("Source.txt"), "source");
  }
}

TEST_F(Attributes, CopyFileGivesTheCopyTheSourcesAttributes) {
  struct Row {
    DWORD attributes;
    // Where wine answers otherwise, why, and what the copy gets there.
    const char* wineDiffers = nullptr;
    DWORD wineAttributes = 0;
  };
  const Row rows[] = {
      {kReadOnly},
      {kHidden},
      {kReadOnly | kHidden, "wine loses HIDDEN when it copies a READONLY file", kReadOnly},
  };
  for (const auto& row : rows) {
    DWORD attributes = row.attributes;
    SCOPED_TRACE(attributes);
    std::string copy = "Copy" + std::to_string(attributes) + ".txt";
    makeFile("Source.txt", "source");
    set("Source.txt", attributes);
    ASSERT_TRUE(CopyFileA(path("Source.txt").c_str(), path(copy).c_str(), TRUE));
    EXPECT_EQ(kept(copy),
              row.wineDiffers && conformance::OnWine() ? row.wineAttributes : attributes);
    set("Source.txt", FILE_ATTRIBUTE_NORMAL);
    set(copy, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(kept(copy), 0u);
  }
}

TEST_F(Attributes, ReadOnlyKeepsWritersOutUntilItIsTakenOff) {
  makeFile("Manifest.ini", "[S]\r\nK=old\r\n");
  set("Manifest.ini", kReadOnly);
  EXPECT_EQ(kept("Manifest.ini"), kReadOnly);
  std::string manifest = path("Manifest.ini");
  EXPECT_FALSE(WritePrivateProfileStringA("S", "K", "new", manifest.c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  HANDLE file = CreateFileA(manifest.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_EQ(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  char value[16];
  GetPrivateProfileStringA("S", "K", "", value, sizeof value, manifest.c_str());
  EXPECT_STREQ(value, "old");
  set("Manifest.ini", FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(WritePrivateProfileStringA("S", "K", "new", manifest.c_str()));
  GetPrivateProfileStringA("S", "K", "", value, sizeof value, manifest.c_str());
  EXPECT_STREQ(value, "new");
}

TEST_F(Attributes, TheStartMenusProgramsFolderExists) {
  char programs[MAX_PATH] = "";
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, programs, CSIDL_PROGRAMS, FALSE));
  DWORD attributes = GetFileAttributesA(programs);
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << programs;
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << programs;
}

}  // namespace
