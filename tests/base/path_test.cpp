// Paths taken apart and joined as text, and names compared as Windows does.
#include "platform/base/path.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "platform/win32.h"

namespace {

using platform::base::CompareFolded;
using platform::base::FinalComponent;
using platform::base::FolderOfPath;
using platform::base::JoinPath;

TEST(Path, FolderAndFinalComponent) {
  struct Case {
    const char* path;
    const char* folder;
    const char* last;
  };
  const Case cases[] = {
      {"c:\\a\\b", "c:\\a", "b"},      {"c:\\b", "c:\\", "b"},
      {"c:/a/b.exe", "c:/a", "b.exe"}, {"c:\\", "c:\\", ""},
      {"setup.exe", "", "setup.exe"},  {"\\\\server\\share\\x", "\\\\server\\share", "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
    EXPECT_EQ(FinalComponent(c.path), c.last) << c.path;
  }
}

TEST(Path, JoinPutsOneSeparatorBetween) {
  EXPECT_EQ(JoinPath("c:\\a", "b"), "c:\\a\\b");
  EXPECT_EQ(JoinPath("c:\\", "b"), "c:\\b");
  EXPECT_EQ(JoinPath("c:/a/", "b"), "c:/a/b");
  EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(Text, ComparesWithTheLettersFoldedAndOtherBytesAsTheyAre) {
  EXPECT_EQ(CompareFolded("Setup.EXE", "setup.exe"), 0);
  EXPECT_LT(CompareFolded("abc", "ABD"), 0);
  EXPECT_GT(CompareFolded("abcd", "ABC"), 0);
  // '_' (0x5F) sorts after 'A'-'Z' but before 'a'-'z': folding decides the order.
  EXPECT_LT(CompareFolded("A_", "AB"), 0);
  EXPECT_GT(CompareFolded("a", "_"), 0);
  EXPECT_NE(CompareFolded("\xC9", "\xE9"), 0);  // only A-Z fold
  EXPECT_GT(CompareFolded("\xE9", "z"), 0);     // bytes compare unsigned
  EXPECT_EQ(_stricmp("KEYBOARD", "keyboard"), 0);
}

}  // namespace
