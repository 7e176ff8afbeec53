// Where the setup medium is and how manifest names become paths on it.
#include "manifest/setup_medium.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/file_steps.h"
#include "manifest/manifest.h"
#include "tests/support/program_fixture.h"

namespace {

struct SplitRow {
  const char* fullPath;
  const char* drive;
  const char* directory;
};

const SplitRow kSplits[] = {
    {"D:\\SETUP\\Setup.EXE", "D:", "\\SETUP\\"},
    {"D:\\Setup.EXE", "D:", "\\"},
    {"D:/SETUP/DISK1\\Setup.EXE", "D:", "/SETUP/DISK1\\"},
    {"\\\\server\\share\\setup\\Setup.EXE", "", "\\\\server\\share\\setup\\"},
};

struct JoinRow {
  SetupMedium medium;
  const char* name;
  const char* path;
};

const JoinRow kJoins[] = {
    {{"D:", "\\SETUP\\"}, "ISCII.INI", "D:\\SETUP\\ISCII.INI"},
    {{"D:", "\\"}, "ISCII.INI", "D:\\ISCII.INI"},
    {{"", "\\\\server\\share\\"}, "ISCII.INI", "\\\\server\\share\\ISCII.INI"},
    {{"D:", "\\SETUP\\"}, "FONTS\\B1.TTF", "D:\\SETUP\\FONTS\\B1.TTF"},
    {{"D:", "\\SETUP\\"}, "", "D:\\SETUP\\"},
    {{"D:", "\\SETUP"}, "ISCII.INI", "D:\\SETUP\\ISCII.INI"},  // a separator is added
    {{"D:", ""}, "ISCII.INI", "D:ISCII.INI"},
};

class SetupMediumTest : public testing_support::ProgramTest {};

TEST_F(SetupMediumTest, SplitsAndJoinsPaths) {
  drive('c');
  boot();
  for (const SplitRow& row : kSplits) {
    SetupMedium medium;
    SplitMediumPath(row.fullPath, &medium);
    EXPECT_STREQ(medium.drive, row.drive) << row.fullPath;
    EXPECT_STREQ(medium.directory, row.directory) << row.fullPath;
  }
  for (const JoinRow& row : kJoins) {
    char path[kPathSize];
    EXPECT_TRUE(MediumPath(row.medium, row.name, path)) << row.name;
    EXPECT_STREQ(path, row.path) << row.name;
  }
  SetupMedium deep{"D:", "\\"};
  std::string name(258, 'n');
  char path[kPathSize] = "x";
  EXPECT_FALSE(MediumPath(deep, name.c_str(), path));  // 261 characters
  EXPECT_STREQ(path, "");
  name.resize(256);
  EXPECT_TRUE(MediumPath(deep, name.c_str(), path));  // 259 characters
}

TEST_F(SetupMediumTest, TheSecondByteOfADoubleByteCharacterIsNoSeparator) {
  drive('c');
  machineIni("[system]\ncodepage=932\n");
  boot();
  SetupMedium medium;
  SplitMediumPath("D:\\\x95\x5CSetup.EXE", &medium);  // 0x95 0x5C is one character
  EXPECT_STREQ(medium.directory, "\\");
  SplitMediumPath("D:\\\x95\x5C\\Setup.EXE", &medium);
  EXPECT_STREQ(medium.directory, "\\\x95\x5C\\");
  SetupMedium ending{"D:", "\\\x95\x5C"};
  char path[kPathSize];
  ASSERT_TRUE(MediumPath(ending, "ISCII.INI", path));
  EXPECT_STREQ(path, "D:\\\x95\x5C\\ISCII.INI");
}

// The working copy is the medium's manifest with the record of the copy it
// replaces, and can be written although the medium is a CD.
// A record larger than the program keeps whole.
std::string LargeRecord() {
  std::string record = "[INSTALLEDLANGS]\r\n";
  for (int k = 1; k <= 300; ++k) {
    record += "LANG" + std::to_string(k) + "=" + std::string(250, 'x') + "\r\n";
  }
  return record;
}

TEST_F(SetupMediumTest, TheManifestIsCopiedAndTheLastRecordKept) {
  const std::string kMedium = "[LANGLIST]\r\nLANGUAGE1=LANGB\r\n";
  const std::string kRecord = "[INSTALLEDLANGS]\r\nLANG1=Hindi\r\nLANG1ACTUAL=HI\r\n";
  const std::string kLarge = LargeRecord();
  const struct {
    std::string name;
    const char* earlier;  // the working copy before, or null: none
    std::string medium;
    bool blocked;  // a folder has the name the renewed copy is made under
    bool inPlace;
    std::string after;
  } rows[] = {
      {"no earlier copy", nullptr, kMedium, false, true, kMedium},
      {"an earlier record", kRecord.c_str(), kMedium, false, true, kMedium + kRecord},
      {"an earlier copy without one", "[LANGLIST]\r\n",
       "[LANGLIST]\r\nLANGUAGE1=LANGB\r\n[INSTALLEDLANGS]\r\nLANG1=Stale\r\n", false, true,
       kMedium},
      {"the same record", "[INSTALLEDLANGS]\r\nLANG1=Same\r\n",
       "[INSTALLEDLANGS]\r\nLANG1=Same\r\n", false, true, "[INSTALLEDLANGS]\r\nLANG1=Same\r\n"},
      {"a record that cannot be carried", kRecord.c_str(), kMedium, true, false, kRecord},
      {"a record too large to carry whole", kLarge.c_str(), kMedium, false, false, kLarge},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "dosdevices");
    drive('c');
    drive('d');
    folder("c:\\WINDOWS");
    if (row.earlier) file("c:\\WINDOWS\\ISCII.INI", row.earlier);
    if (row.blocked) folder("c:\\WINDOWS\\ISCII.NEW");
    file("d:\\SETUP\\Setup.EXE");
    file("d:\\SETUP\\ISCII.INI", row.medium);
    machineIni("[drives]\nd=cdrom\n[system]\nprogram=D:\\SETUP\\Setup.EXE\n");
    boot();
    SetupMedium medium;
    bool inPlace = !row.inPlace;
    ASSERT_TRUE(CopyManifestToWindowsDir(&medium, &inPlace));
    EXPECT_EQ(inPlace, row.inPlace);
    EXPECT_STREQ(medium.drive, "D:");
    EXPECT_STREQ(medium.directory, "\\SETUP\\");
    EXPECT_EQ(hostContent("c:\\WINDOWS\\ISCII.INI"), row.after);
    EXPECT_EQ(GetFileAttributesA("c:\\WINDOWS\\ISCII.INI"), DWORD(FILE_ATTRIBUTE_NORMAL));
    // The renewed copy is made under a name of its own, and never left there.
    EXPECT_EQ(GetFileAttributesA("c:\\WINDOWS\\ISCII.NEW"),
              row.blocked ? DWORD(FILE_ATTRIBUTE_DIRECTORY) : INVALID_FILE_ATTRIBUTES);
  }
}

// The renewal reads the earlier working copy and the medium's copy once each;
// the record's writes hand their text to the profile cache, and the renewed
// copy, once renamed into place, is read from memory, however often.
TEST_F(SetupMediumTest, EachCopyOfTheManifestIsReadOnce) {
  std::string manifest = "[LANGLIST]\r\n";
  for (int n = 1; n <= 88; ++n) {
    manifest += "LANGUAGE" + std::to_string(n) + "=L" + std::to_string(n) + "\r\n";
  }
  const struct {
    const char* name;
    std::string earlier;
  } rows[] = {
      {"an earlier record", "[INSTALLEDLANGS]\r\nLANG1=Hindi\r\nLANG1ACTUAL=HI\r\n"},
      {"no earlier record", manifest},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "dosdevices");
    drive('c');
    drive('d');
    file("c:\\WINDOWS\\ISCII.INI", row.earlier);
    file("d:\\SETUP\\Setup.EXE");
    file("d:\\SETUP\\ISCII.INI", manifest);
    machineIni("[drives]\nd=cdrom\n[system]\nprogram=D:\\SETUP\\Setup.EXE\n");
    boot();
    size_t before = profiles_.reads();
    SetupMedium medium;
    ASSERT_TRUE(CopyManifestToWindowsDir(&medium));
    for (int click = 0; click < 20; ++click) EXPECT_EQ(OfferedLanguages(), 88);
    EXPECT_EQ(profiles_.reads() - before, 2u);  // the earlier copy and the medium's
  }
}

// The program's own folder is the medium when the manifest is there, under
// whatever name the program was saved; else "Setup.EXE" is searched for.
TEST_F(SetupMediumTest, TheMediumIsTheProgramsFolderWhenItHoldsTheManifest) {
  const std::string deep = "c:\\" + std::string(247, 'P');  // with "\\ISCII.INI", 260 characters
  const struct {
    const char* name;
    std::string program;
    std::vector<std::string> files;
    const char* drive;  // null: no medium
    const char* directory;
  } rows[] = {
      {"renamed, beside the manifest",
       "d:\\SETUP\\ISCII-Setup.exe",
       {"d:\\SETUP\\ISCII-Setup.exe", "d:\\SETUP\\ISCII.INI"},
       "d:",
       "\\SETUP\\"},
      {"beside the manifest, no file of its own",
       "d:\\SETUP\\Setup.EXE",
       {"d:\\SETUP\\ISCII.INI", "c:\\WINDOWS\\Setup.EXE"},
       "d:",
       "\\SETUP\\"},
      {"no manifest beside it",
       "c:\\TEMP\\ISCII-Setup.exe",
       {"c:\\TEMP\\ISCII-Setup.exe", "c:\\WINDOWS\\Setup.EXE"},
       "c:",
       "\\WINDOWS\\"},
      {"a folder named as the manifest",
       "c:\\TEMP\\ISCII-Setup.exe",
       {"c:\\TEMP\\ISCII.INI\\inside", "c:\\WINDOWS\\Setup.EXE"},
       "c:",
       "\\WINDOWS\\"},
      {"a folder too deep for the manifest's path",
       deep + "\\S.exe",
       {deep + "\\ISCII.INI", "c:\\WINDOWS\\Setup.EXE"},
       "c:",
       "\\WINDOWS\\"},
      {"neither", "c:\\TEMP\\ISCII-Setup.exe", {"c:\\TEMP\\ISCII-Setup.exe"}, nullptr, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "dosdevices");
    drive('c');
    drive('d');
    folder("c:\\WINDOWS");
    for (const std::string& path : row.files) file(path);
    machineIni("[drives]\nd=cdrom\n[system]\nprogram=" + row.program + "\n");
    boot();
    SetupMedium medium{};
    ASSERT_EQ(LocateSetupMedium(&medium), row.drive != nullptr);
    if (!row.drive) continue;
    EXPECT_STREQ(medium.drive, row.drive);
    EXPECT_STREQ(medium.directory, row.directory);
  }
}

// A copy that puts its file in place leaves it writable; one that fails
// leaves the destination as it was, attributes included.
TEST_F(SetupMediumTest, AFailedCopyLeavesItsDestinationAsItWas) {
  constexpr DWORD kBoth = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
  const struct {
    const char* name;
    const char* source;
    const char* destination;  // in c:\Full the disk is full
    const char* earlier;
    DWORD before;
    bool inPlace;
    const char* content;
    DWORD after;
  } rows[] = {
      {"replaced", "d:\\SETUP\\NEW.SRC", "c:\\Dest\\A", "earlier", kBoth, true, "new",
       FILE_ATTRIBUTE_NORMAL},
      {"no source", "d:\\SETUP\\GONE.SRC", "c:\\Dest\\B", "earlier", kBoth, false, "earlier",
       kBoth},
      {"a folder for a source", "d:\\SETUP", "c:\\Dest\\C", "earlier", FILE_ATTRIBUTE_HIDDEN, false,
       "earlier", FILE_ATTRIBUTE_HIDDEN},
      {"a full disk", "d:\\SETUP\\NEW.SRC", "c:\\Full\\D", "earlier", kBoth, false, "earlier",
       kBoth},
      {"a full disk, the file in place", "d:\\SETUP\\NEW.SRC", "c:\\Full\\E", "new", kBoth, true,
       "new", FILE_ATTRIBUTE_HIDDEN},
  };
  drive('c');
  drive('d');
  file("d:\\SETUP\\NEW.SRC", "new");
  folder("c:\\Dest");
  folder("c:\\Full");
  for (const auto& row : rows) file(row.destination, row.earlier);
  machineIni("[drives]\nd=cdrom\n[faults]\nfull=c:\\Full\n");
  boot();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(SetFileAttributesA(row.destination, row.before));
    EXPECT_EQ(CopyIntoPlace(row.source, row.destination), row.inPlace);
    EXPECT_EQ(hostContent(row.destination), row.content);
    EXPECT_EQ(GetFileAttributesA(row.destination), row.after);
  }
}

TEST_F(SetupMediumTest, NoMediumNoCopy) {
  drive('c');
  folder("c:\\WINDOWS");
  file("c:\\WINDOWS\\ISCII.INI", "earlier copy");
  machineIni("[system]\nprogram=D:\\SETUP\\Setup.EXE\n");
  boot();
  SetupMedium medium;
  EXPECT_FALSE(LocateSetupMedium(&medium));
  EXPECT_FALSE(CopyManifestToWindowsDir(&medium));
  EXPECT_EQ(hostContent("c:\\WINDOWS\\ISCII.INI"), "earlier copy");
}

}  // namespace
