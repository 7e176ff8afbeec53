// The medium checker on the demo medium, which passes, and on a table of
// broken ones made from it: each fault the program would pass over in silence
// is named with its line and key, and the checker's exit code says so.
#include "tools/medium/medium_check.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/file_text.h"
#include "tools/medium/machine_check.h"

namespace {

namespace stdfs = std::filesystem;

struct Edit {
  const char* from;  // a text of the demo manifest
  const char* to;
};

struct ExpectedFault {
  const char* line;  // the manifest's line it names, as the edited manifest has it; null: none
  const char* text;  // where and what, as the checker says it
};

struct BrokenMedium {
  const char* name;
  std::vector<Edit> edits;
  std::vector<const char*> removed;  // files taken off the medium
  std::vector<ExpectedFault> faults;
};

// One more character than a manifest value holds.
const std::string kLongName = "DISPLAYNAME=" + std::string(260, 'B');

const BrokenMedium kBrokenMedia[] = {
    {"a language names a section the manifest does not have",
     {{"LANGUAGE1=DEVANAGARI", "LANGUAGE1=GUJARATI"}},
     {},
     {{"LANGUAGE1=GUJARATI",
       "[LANGLIST] LANGUAGE1 names [GUJARATI], which the manifest does not have: its check box "
       "has no label, and ticking it installs nothing"},
      {"[DEVANAGARI]",
       "[DEVANAGARI] is never read: no LANGUAGEn of [LANGLIST] names it, and it is not a section "
       "the program reads"}}},
    {"a language without a name",
     {{"DISPLAYNAME=Bengali\r\n", ""}},
     {},
     {{"[BENGALI]",
       "[BENGALI] has no DISPLAYNAME: its check box on the language page has no "
       "label"}}},
    {"no readme",
     {{"FILE1COMP=README.TXT\r\nFILE1=README.TXT\r\n", ""}},
     {},
     {{"[ADDITIONALFILES]",
       "[ADDITIONALFILES] FILE1 is missing: the medium has no readme, and "
       "the readme page at the end is empty"},
      {"FILE2COMP=LICENSE.TX_",
       "[ADDITIONALFILES] FILE2COMP is never read: the additional files end at FILE1 and "
       "FILE1COMP, a pair with a key missing or empty (and 3 more after it)"}}},
    {"a list that ends early at a gap",
     {{"LANGUAGE2=BENGALI\r\n", ""}},
     {},
     {{"LANGUAGE3=TAMIL",
       "[LANGLIST] LANGUAGE3 is never read: the list ends at LANGUAGE2, which is missing or "
       "empty"},
      {"[BENGALI]", "[BENGALI] is never read: no LANGUAGEn of [LANGLIST] names it"},
      {"[TAMIL]", "[TAMIL] is never read: no LANGUAGEn of [LANGLIST] names it"}}},
    {"fonts that end early at a gap",
     {{"FONT2=DEVAFONT2", "FONT3=DEVAFONT2"}},
     {},
     {{"FONT3=DEVAFONT2",
       "[DEVANAGARI] FONT3 is never read: the fonts end at FONT2, which is missing or empty"}}},
    {"more fonts than a language has",
     {{"FONT2=DEVAFONT2",
       "FONT2=DEVAFONT2\r\nFONT3=DEVAFONT2\r\nFONT4=DEVAFONT2\r\nFONT5=DEVAFONT2\r\n"
       "FONT6=DEVAFONT2\r\nFONT7=DEVAFONT2\r\nFONT8=DEVAFONT2\r\nFONT9=DEVAFONT2\r\n"
       "FONT10=DEVAFONT2\r\nFONT11=DEVAFONT1"}},
     {},
     {{"FONT11=DEVAFONT1", "[DEVANAGARI] FONT11 is never read: a language has at most 10 fonts"}}},
    {"a file named but not on the medium",
     {},
     {"DVSUR.TT_"},
     {{"DEVAFONT1COMP=DVSUR.TT_",
       "[FONTS] DEVAFONT1COMP names DVSUR.TT_, but it is not on the medium: the copy fails"}}},
    {"the readme FILE1 names is not on the medium",
     {{"FILE1=README.TXT", "FILE1=READ.ME"}},
     {},
     {{"FILE1=READ.ME",
       "[ADDITIONALFILES] FILE1 names the readme READ.ME, but it is not on the "
       "medium: the readme page at the end is empty"}}},
    {"destination names that cannot be Windows file names",
     {{"MAP=DEVA.MAP", "MAP=MAPS\\DEVA.MAP"},
      {"RC=BENG.RC", "RC=.."},
      {"FILE2=LICENSE.TXT", "FILE2=CON.TXT"},
      {"FILE3=CHARTS.TXT", "FILE3=CHARTS."},
      {"TOOLEXE=isctool.exe", "TOOLEXE=isc*tool.exe"}},
     {},
     {{"MAP=MAPS\\DEVA.MAP",
       "[DEVANAGARI] MAP MAPS\\DEVA.MAP is not a plain file name (it holds \\, / or :, or is . or "
       "..): the program does not make this copy"},
      {"RC=..", "[BENGALI] RC .. is not a plain file name"},
      {"TOOLEXE=isc*tool.exe",
       "[TOOLS] TOOLEXE isc*tool.exe holds a character Windows allows in no file name"},
      {"FILE2=CON.TXT", "[ADDITIONALFILES] FILE2 CON.TXT is the name of a device on Windows"},
      {"FILE3=CHARTS.", "[ADDITIONALFILES] FILE3 CHARTS. ends in a dot or a space"}}},
    {"a font that FONTS does not have",
     {{"FONT2=TAMLFONT2", "FONT2=TAMLFONT3"}},
     {},
     {{"FONT2=TAMLFONT3",
       "[TAMIL] FONT2 names TAMLFONT3, which [FONTS] does not have: that font "
       "is not installed"},
      {"TAMLFONT2COMP=TMBOLD.TT_", "[FONTS] TAMLFONT2COMP is never read"},
      {"TAMLFONT2=TMSURYAB.TTF", "[FONTS] TAMLFONT2 is never read"}}},
    {"a source without its destination",
     {{"MAP=BENG.MAP\r\n", ""}},
     {},
     {{"MAPCOMP=BENG.MA_",
       "[BENGALI] MAPCOMP names a file on the medium, but MAP is missing or "
       "empty: the file is never copied"}}},
    {"a browser's plug-in without its name",
     {{"NP=npiscii.dll\r\n", ""}},
     {},
     {{"[DLLS]",
       "[DLLS] NP is missing or empty: the Netscape Navigator plug-in cannot be "
       "installed"}}},
    {"an additional file without its source",
     {{"FILE3COMP=CHARTS.TX_\r\n", ""}},
     {},
     {{"FILE3=CHARTS.TXT",
       "[ADDITIONALFILES] FILE3 has no FILE3COMP: the additional files end before it"}}},
    {"a key and a section that come twice, a misspelt key and a stray line",
     {{"DISPLAYNAME=Tamil",
       "DISPLAYNAME=Tamil\r\nDISPLAYNAME=Tamil 2\r\nDISPLAYNAM=Tamil 3\r\nRC TAML"},
      {"[DLLS]", "[tamil]\r\nMAP=X\r\n\r\n[DLLS]"}},
     {},
     {{"DISPLAYNAME=Tamil 2", "[TAMIL] DISPLAYNAME comes again: the program reads only the first"},
      {"DISPLAYNAM=Tamil 3", "[TAMIL] DISPLAYNAM is never read"},
      {"RC TAML", "is neither [SECTION] nor KEY=VALUE: the program never reads it"},
      {"[tamil]", "[tamil] comes again: the program reads only the first"}}},
    {"a value longer than the program reads",
     {{"DISPLAYNAME=Bengali", kLongName.c_str()}},
     {},
     {{"DISPLAYNAME=BBBB",
       "[BENGALI] DISPLAYNAME is 260 characters long: the program reads its "
       "first 259"}}},
    {"no manifest",
     {},
     {"ISCII.INI"},
     {{nullptr, "the manifest ISCII.INI: it is not on the medium"}}},
};

class MediumCheck : public ::testing::Test {
 protected:
  MediumCheck() {
    stdfs::remove_all(folder_);
    stdfs::copy(std::string(SETUP_SOURCE_DIR) + "/samples/medium", folder_);
  }
  ~MediumCheck() override { stdfs::remove_all(folder_); }

  // The demo manifest with the row's edits, and the row's files taken off.
  std::string applyEdits(const BrokenMedium& row) {
    std::string text = testing_support::FileText(folder_ / "ISCII.INI");
    for (const Edit& edit : row.edits) {
      size_t at = text.find(edit.from);
      EXPECT_NE(at, std::string::npos) << edit.from;
      if (at != std::string::npos) text.replace(at, std::string(edit.from).size(), edit.to);
    }
    std::ofstream(folder_ / "ISCII.INI", std::ios::binary) << text;
    for (const char* file : row.removed) stdfs::remove(folder_ / file);
    return text;
  }

  stdfs::path folder_ = stdfs::temp_directory_path() / ("medium_check_" + std::to_string(getpid()));
};

// The line, from 1, that starts with `start`. The demo manifest's lines end in CR LF.
size_t LineStarting(const std::string& text, const char* start) {
  size_t number = 1;
  for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1, ++number) {
    if (text.compare(at, std::string(start).size(), start) == 0) return number;
    if (text.find('\n', at) == std::string::npos) break;
  }
  return 0;
}

TEST_F(MediumCheck, TheDemoMediumPassesAndIsListed) {
  medium::MediumReport report = medium::CheckMedium(folder_);
  for (const medium::Fault& fault : report.faults) ADD_FAILURE() << fault.where << fault.text;
  EXPECT_EQ(report.languages,
            (std::vector<std::string>{"Devanagari (Hindi, Marathi)", "Bengali", "Tamil"}));
  ASSERT_EQ(report.copies.size(), 20u);
  EXPECT_EQ(report.copies[2].source, "DVSUR.TT_");
  EXPECT_EQ(report.copies[2].destination, "<Windows>\\Fonts\\DVSURYA.TTF");
  EXPECT_EQ(report.copies[2].when, "when Devanagari (Hindi, Marathi) is ticked");
  EXPECT_EQ(report.copies[12].destination, "<plug-in folder>\\ieiscii.dll");
  EXPECT_EQ(report.copies[15].destination, "<Programs>\\Morvane\\ISCII Tool.lnk");
  EXPECT_EQ(report.copies[19].destination, "c:\\iscii_plugin_data\\README.TXT");
}

TEST_F(MediumCheck, EachFaultIsNamedWithItsLineAndKey) {
  stdfs::path pristine = folder_.string() + ".pristine";
  stdfs::remove_all(pristine);
  stdfs::copy(folder_, pristine);
  for (const BrokenMedium& row : kBrokenMedia) {
    SCOPED_TRACE(row.name);
    stdfs::remove_all(folder_);
    stdfs::copy(pristine, folder_);
    std::string text = applyEdits(row);
    medium::MediumReport report = medium::CheckMedium(folder_);
    ASSERT_EQ(report.faults.size(), row.faults.size());
    for (size_t i = 0; i < row.faults.size(); ++i) {
      const medium::Fault& fault = report.faults[i];
      std::string said = (fault.where.empty() ? "" : fault.where + " ") + fault.text;
      EXPECT_EQ(fault.line, row.faults[i].line ? LineStarting(text, row.faults[i].line) : 0u)
          << said;
      EXPECT_EQ(said.rfind(row.faults[i].text, 0), 0u) << said;
    }
  }
  stdfs::remove_all(pristine);
}

TEST_F(MediumCheck, TheMachineMustHaveTheFoldersTheProgramDoesNotMake) {
  stdfs::path prefix = folder_.string() + ".prefix";
  std::string make = std::string(SETUP_SOURCE_DIR) + "/samples/make_demo_prefix.sh '" +
                     prefix.string() + "' '" + SETUP_PROGRAM + "'";
  ASSERT_EQ(std::system(make.c_str()), 0);
  std::vector<medium::Fault> faults;
  medium::CheckMachine(prefix.string(), faults);
  EXPECT_TRUE(faults.empty());
  stdfs::rename(prefix / "drive_c" / "WINDOWS", prefix / "drive_c" / "OTHER");
  medium::CheckMachine(prefix.string(), faults);
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0].text,
            "the Windows directory c:\\WINDOWS is not on the machine: the manifest cannot be "
            "copied there, and the language page offers no language");
  EXPECT_EQ(faults[1].text.rfind("the Fonts folder c:\\WINDOWS\\Fonts is not on the machine", 0),
            0u);
  EXPECT_EQ(faults[2].text.rfind("the Start menu's Programs folder", 0), 0u);
  stdfs::remove_all(prefix);
}

// docs/medium.md's worked example: Gujarati added to the demo medium passes,
// and the demo machine made with that medium installs it when it is ticked.
TEST_F(MediumCheck, ALanguageAddedAsTheDocsSayPassesAndIsInstalled) {
  for (const char* file : {"GUJR.MA_", "GUJR.RC_", "GJSUR.TT_"}) {
    std::ofstream(folder_ / file) << file;
  }
  applyEdits({"Gujarati",
              {{"LANGUAGE3=TAMIL", "LANGUAGE3=TAMIL\r\nLANGUAGE4=GUJARATI"},
               {"[FONTS]",
                "[GUJARATI]\r\nDISPLAYNAME=Gujarati\r\nMAPCOMP=GUJR.MA_\r\nMAP=GUJR.MAP\r\n"
                "RCCOMP=GUJR.RC_\r\nRC=GUJR.RC\r\nFONT1=GUJRFONT1\r\n\r\n[FONTS]\r\n"
                "GUJRFONT1COMP=GJSUR.TT_\r\nGUJRFONT1=GJSURYA.TTF"}},
              {},
              {}});
  medium::MediumReport report = medium::CheckMedium(folder_);
  for (const medium::Fault& fault : report.faults) ADD_FAILURE() << fault.where << fault.text;
  ASSERT_EQ(report.languages.size(), 4u);
  EXPECT_EQ(report.languages[3], "Gujarati");

  stdfs::path prefix = folder_.string() + ".prefix";
  std::string run = std::string(SETUP_SOURCE_DIR) + "/samples/make_demo_prefix.sh '" +
                    prefix.string() + "' '" + SETUP_PROGRAM + "' '" + folder_.string() + "'";
  ASSERT_EQ(std::system(run.c_str()), 0);
  std::ofstream(prefix / "script.txt")
      << "dialog SELECTLANGS\nexpect-text 15 \"Gujarati\"\nclick 15\nclick 100\n"
         "click 10\nclick 10\nanswer ok\nclick 10\n";
  run = "SETUP_PREFIX='" + prefix.string() + "' SETUP_UI=headless SETUP_SCRIPT='" +
        (prefix / "script.txt").string() + "' '" + (prefix / "drive_d/SETUP/Setup.EXE").string() +
        "'";
  EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 1);  // installed
  for (const char* installed :
       {"drive_c/iscii_plugin_data/GUJR.MAP", "drive_c/iscii_plugin_data/GUJR.RC",
        "drive_c/WINDOWS/Fonts/GJSURYA.TTF"}) {
    EXPECT_TRUE(stdfs::exists(prefix / installed)) << installed;
  }
  stdfs::remove_all(prefix);
}

TEST_F(MediumCheck, TheExitCodeSaysWhetherThereIsAFault) {
  std::string check = std::string(CHECK_MEDIUM) + " '" + folder_.string() + "' > /dev/null";
  EXPECT_EQ(std::system(check.c_str()), 0);
  applyEdits({"no readme", {{"FILE1=README.TXT", "FILE1="}}, {}, {}});
  EXPECT_EQ(WEXITSTATUS(std::system(check.c_str())), 1);
}

}  // namespace
