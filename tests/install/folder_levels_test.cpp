// The folders the installation makes: every missing level, from the top
// down, and the level that cannot be made.
#include "install/folder_levels.h"

#include <gtest/gtest.h>

#include "common/setup_state.h"
#include "tests/support/prefix_fixture.h"

namespace {

class FolderLevels : public testing_support::PrefixTest {};

TEST_F(FolderLevels, MakesEveryMissingLevelOrNamesTheOneThatCannotBe) {
  const struct {
    const char* name;
    const char* path;
    const char* failed;  // "": every level is there afterwards
    const char* there;   // the folder that is there afterwards, or "" for none
  } rows[] = {
      {"three new levels", "c:\\Program Files\\IE\\Plugins\\ISCII\\Bengali", "",
       "c:\\Program Files\\IE\\Plugins\\ISCII\\Bengali"},
      {"a final separator", "c:\\Trail\\Sub\\", "", "c:\\Trail\\Sub"},
      {"forward slashes", "c:/Forward/Sub", "", "c:\\Forward\\Sub"},
      {"rooted on the current drive", "\\Rooted\\Sub", "", "c:\\Rooted\\Sub"},
      {"relative to the current folder", "Relative\\Sub", "", "c:\\Relative\\Sub"},
      {"there already", "c:\\Program Files", "", "c:\\Program Files"},
      {"empty", "", "", ""},
      {"a double-byte name", "c:\\\x95\x5C\\Sub", "", "c:\\\x95\x5C\\Sub"},
      {"a file above", "c:\\Program Files\\IE\\iexplore.exe\\Plugins",
       "c:\\Program Files\\IE\\iexplore.exe", ""},
      {"a file at the end", "c:\\Program Files\\IE\\iexplore.exe",
       "c:\\Program Files\\IE\\iexplore.exe", ""},
      {"a read-only folder", "c:\\Locked\\Plugins\\ISCII", "c:\\Locked\\Plugins", ""},
      {"a drive the machine lacks", "q:\\Plugins\\ISCII", "q:\\Plugins", ""},
  };
  drive('c');
  file("c:\\Program Files\\IE\\iexplore.exe");
  folder("c:\\Locked");
  machineIni("[system]\ncodepage=932\n[faults]\nreadonly=c:\\Locked\n");
  boot();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    char failed[kPathSize] = "";
    EXPECT_EQ(MakeFolderLevels(row.path, failed), !*row.failed);
    EXPECT_STREQ(failed, row.failed);
    if (*row.there) {
      DWORD attributes = GetFileAttributesA(row.there);
      EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
      EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
  }
  EXPECT_FALSE(hostExists("c:\\Locked\\Plugins"));
}

}  // namespace
