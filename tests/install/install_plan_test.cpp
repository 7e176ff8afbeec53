// The install plan over what an earlier installation, or an older installer,
// left read-only or hidden: everything is replaced, nothing is reported, and
// what is installed can be written afterwards.
#include "install/install_plan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/setup_state.h"
#include "tests/support/program_fixture.h"

namespace {

class InstallPlanTest : public testing_support::ProgramTest {
 protected:
  void SetUp() override {
    drive('c');
    drive('d');
    folder("c:\\WINDOWS\\Fonts");
    folder("c:\\Programs");
    file("d:\\SETUP\\Setup.EXE");
    file("d:\\SETUP\\ISCII.INI",
         "[LANGLIST]\r\nLANGUAGE1=LANGB\r\n[LANGB]\r\nDISPLAYNAME=Language B\r\n"
         "MAPCOMP=B_MAP.SRC\r\nMAP=LANGB.MAP\r\nFONT1=FONTB1\r\n"
         "[FONTS]\r\nFONTB1COMP=B_F1.SRC\r\nFONTB1=LANGB1.TTF\r\n"
         "[DLLS]\r\nIECOMP=IEPLUG.DL_\r\nIE=ieplug.dll\r\n"
         "[TOOLS]\r\nTOOLLNKCOMP=TOOL.LN_\r\nTOOLLNK=Tool.lnk\r\n");
    for (const char* name : {"B_MAP.SRC", "B_F1.SRC", "IEPLUG.DL_", "TOOL.LN_"}) {
      file(std::string("d:\\SETUP\\") + name, std::string("new ") + name);
    }
    machineIni(
        "[drives]\nd=cdrom\n[system]\nprogram=d:\\SETUP\\Setup.EXE\nprograms=c:\\Programs\n");
    boot();
    setupState.languageSelected[0] = 1;
    snprintf(setupState.iePluginDir, kPathSize, "c:\\Plugins");
  }
  // An earlier file at the destination, with these attributes.
  void earlier(const char* path, DWORD attributes) {
    file(path, "earlier");
    ASSERT_TRUE(SetFileAttributesA(path, attributes)) << path;
  }
};

TEST_F(InstallPlanTest, ReplacesReadOnlyAndHiddenFilesAndLeavesThemWritable) {
  folder("c:\\iscii_plugin_data");
  folder("c:\\Plugins");
  folder("c:\\Programs\\Morvane");
  earlier("c:\\WINDOWS\\ISCII.INI", FILE_ATTRIBUTE_READONLY);
  earlier("c:\\iscii_plugin_data\\LANGB.MAP", FILE_ATTRIBUTE_READONLY);
  earlier("c:\\WINDOWS\\Fonts\\LANGB1.TTF", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  earlier("c:\\Plugins\\ieplug.dll", FILE_ATTRIBUTE_HIDDEN);
  static InstallOutcome outcome;  // too large for the stack
  InstallPlan(nullptr, &outcome);
  EXPECT_EQ(outcome.failureCount, 0) << outcome.failures[0];
  const struct {
    const char* path;
    const char* content;
  } installed[] = {
      {"c:\\iscii_plugin_data\\LANGB.MAP", "new B_MAP.SRC"},
      {"c:\\WINDOWS\\Fonts\\LANGB1.TTF", "new B_F1.SRC"},
      {"c:\\Plugins\\ieplug.dll", "new IEPLUG.DL_"},
      {"c:\\Programs\\Morvane\\Tool.lnk", "new TOOL.LN_"},
  };
  for (const auto& file : installed) {
    SCOPED_TRACE(file.path);
    EXPECT_EQ(hostContent(file.path), file.content);
    EXPECT_EQ(GetFileAttributesA(file.path), DWORD(FILE_ATTRIBUTE_NORMAL));
  }
  EXPECT_EQ(GetFileAttributesA("c:\\WINDOWS\\ISCII.INI"), DWORD(FILE_ATTRIBUTE_NORMAL));
  char value[64];
  GetPrivateProfileStringA("INSTALLEDLANGS", "LANG1ACTUAL", "", value, sizeof value, "ISCII.INI");
  EXPECT_STREQ(value, "LANGB");
}

TEST_F(InstallPlanTest, NamesWhatIsNotInPlaceOnce) {
  // The Fonts folder is a file: the font alone is named, by its full path.
  std::filesystem::remove_all(hostPath("c:\\WINDOWS\\Fonts"));
  file("c:\\WINDOWS\\Fonts", "not a folder");
  static InstallOutcome outcome;  // too large for the stack
  InstallPlan(nullptr, &outcome);
  ASSERT_EQ(outcome.failureCount, 1);
  EXPECT_STREQ(outcome.failures[0], "c:\\WINDOWS\\Fonts\\LANGB1.TTF");
}

}  // namespace
