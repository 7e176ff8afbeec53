// The settings the program starts from: machine.ini, the machine's dosdevices
// and the SETUP_* environment, checked before any window. A wrong one is one
// line on standard error that names it and what it may be, and exit code 3.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/program_process.h"

namespace {

namespace stdfs = std::filesystem;
using testing_support::DemoMachine;

constexpr int kExitBadMachine = 3;

std::string Replaced(std::string text, const std::string& prefix) {
  for (size_t at; (at = text.find("{prefix}")) != std::string::npos;) {
    text.replace(at, 8, prefix);
  }
  return text;
}

struct SettingsCase {
  const char* name;
  const char* machineIni;                // nullptr: the demo's own
  std::vector<std::string> environment;  // NAME=VALUE, after the demo's
  const char* device;                    // an entry added to dosdevices/, or nullptr
  const char* deviceLink;                // its link's target; nullptr: a folder
  const char* message;                   // standard error, after "setup: "
};

const SettingsCase kBadSettings[] = {
    {"a code page that is no number",
     "[system]\ncodepage=abc\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [system] codepage=abc is not a code page the layer supports: "
     "1252, 932, 936, 949, 950"},
    {"a code page the layer lacks",
     "[system]\ncodepage=65001\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [system] codepage=65001 is not a code page the layer supports: "
     "1252, 932, 936, 949, 950"},
    {"a start folder on a drive the machine lacks",
     "[system]\ncwd=q:\\nowhere\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [system] cwd=q:\\nowhere is on drive q:, which the machine does not have "
     "(its drives: c:, d:)"},
    {"a start folder that does not exist",
     "[system]\ncwd=c:\\nowhere\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [system] cwd=c:\\nowhere is not a folder on the machine"},
    {"a start folder on a drive with no disk",
     "[drives]\na=removable\n[system]\ncwd=a:\\\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [system] cwd=a:\\ is on drive a:, which has no disk"},
    {"a Windows folder that is not a full path",
     "[system]\nwindows=WINDOWS\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [system] windows=WINDOWS is not a full path from a drive's root, such as "
     "c:\\WINDOWS"},
    {"a fault on a drive the machine lacks",
     "[faults]\ndeny=q:\\Secret\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [faults] deny=q:\\Secret is on drive q:, which the machine does not have "
     "(its drives: c:, d:)"},
    {"a template the program lacks",
     "[faults]\nno-template=MainDialog\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [faults] no-template=MainDialog is not a dialog template of the program: "
     "MAINDLG, SELECTLANGS, SELECTBROWSE, SEARCHING, SEARCHCOMMON, INSTALLFILES, INFOHELP"},
    {"an unknown section",
     "[sytem]\nwindows=c:\\WINDOWS\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [sytem] is not a section of a machine; the sections are [drives], [system], "
     "[display], [faults]"},
    {"an unknown key",
     "[system]\nwindir=c:\\WINDOWS\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [system] windir=c:\\WINDOWS is not a key of [system]; its keys are windows, "
     "system, path, program, cwd, programs, codepage"},
    {"a drive that is no letter",
     "[drives]\ncd=cdrom\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [drives] cd=cdrom is not a key of [drives]; its keys are the drive letters a "
     "to z"},
    {"a key given twice",
     "[drives]\nd=cdrom\nD=fixed\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [drives] D=fixed comes twice; only the first would count"},
    {"a section given twice",
     "[drives]\nd=cdrom\n[system]\n[Drives]\nc=fixed\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [Drives] comes twice; only the first would count"},
    {"a key outside any section",
     "windows=c:\\WINDOWS\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: windows=c:\\WINDOWS comes before any [section]"},
    {"a line that is no setting",
     "[system]\ncwd d:\\SETUP\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: the line \"cwd d:\\SETUP\" is neither a [section] nor a key=value"},
    {"a drive type the layer lacks",
     "[drives]\nd=dvd\n",
     {},
     nullptr,
     nullptr,
     "machine.ini: [drives] d=dvd is not one of fixed, removable, cdrom, remote, ramdisk"},
    {"a stray entry in dosdevices",
     nullptr,
     {},
     "dd",
     nullptr,
     "the machine prefix's dosdevices/dd is not a drive: its entries are drive letters with a "
     "colon, a: to z:"},
    {"a dangling drive link",
     nullptr,
     {},
     "e:",
     "../drive_e",
     "the machine prefix's dosdevices/e: links to ../drive_e, which is not a folder; a drive's "
     "entry is its folder or a link to one"},
    {"a display of no known kind",
     nullptr,
     {"SETUP_UI=tty"},
     nullptr,
     nullptr,
     "SETUP_UI=tty is neither headless nor window"},
    {"windows shown neither on nor off",
     nullptr,
     {"SETUP_SHOW_WINDOWS=yes"},
     nullptr,
     nullptr,
     "SETUP_SHOW_WINDOWS=yes is neither 0 nor 1"},
    {"a script that is not there",
     nullptr,
     {"SETUP_SCRIPT={prefix}/none.txt"},
     nullptr,
     nullptr,
     "SETUP_SCRIPT={prefix}/none.txt is not a script file that can be read"},
    {"a script that is a folder",
     nullptr,
     {"SETUP_SCRIPT={prefix}"},
     nullptr,
     nullptr,
     "SETUP_SCRIPT={prefix} is not a script file that can be read: it is a folder"},
    {"a transcript that cannot be written",
     nullptr,
     {"SETUP_TRANSCRIPT={prefix}/no/t.txt"},
     nullptr,
     nullptr,
     "SETUP_TRANSCRIPT={prefix}/no/t.txt: cannot write the transcript there"},
    {"a prefix that is not there",
     nullptr,
     {"SETUP_PREFIX={prefix}/none"},
     nullptr,
     nullptr,
     "the machine prefix {prefix}/none is not a folder"},
};

class Settings : public ::testing::Test {
 protected:
  // Sets the case up on the demo machine and runs the demo script there.
  testing_support::ProcessResult run(const SettingsCase& row) {
    std::string prefix = demo_.prefix().string();
    stdfs::copy_file(std::string(SETUP_SOURCE_DIR) + "/samples/machine.ini",
                     demo_.prefix() / "machine.ini", stdfs::copy_options::overwrite_existing);
    if (row.machineIni) std::ofstream(demo_.prefix() / "machine.ini") << row.machineIni;
    stdfs::path device = demo_.prefix() / "dosdevices" / (row.device ? row.device : "");
    if (row.device && row.deviceLink) stdfs::create_directory_symlink(row.deviceLink, device);
    if (row.device && !row.deviceLink) stdfs::create_directory(device);
    std::vector<std::string> environment = demo_.environment();
    environment.push_back("SETUP_SCRIPT=" + std::string(SETUP_SOURCE_DIR) + "/samples/demo.script");
    for (const std::string& variable : row.environment) {
      std::string name = variable.substr(0, variable.find('=') + 1);
      auto same = [&](const std::string& given) { return given.rfind(name, 0) == 0; };
      environment.erase(std::remove_if(environment.begin(), environment.end(), same),
                        environment.end());
      environment.push_back(Replaced(variable, prefix));
    }
    testing_support::ProcessResult result = demo_.run(environment);
    if (row.device) stdfs::remove(device);
    return result;
  }

  DemoMachine demo_{"settings_test"};
};

TEST_F(Settings, AWrongOneStopsTheProgramNamingItAndWhatItMayBe) {
  std::string prefix = demo_.prefix().string();
  for (const SettingsCase& row : kBadSettings) {
    SCOPED_TRACE(row.name);
    testing_support::ProcessResult result = run(row);
    EXPECT_EQ(result.exitCode, kExitBadMachine);
    EXPECT_EQ(result.err, "setup: " + Replaced(row.message, prefix) + "\n");
    EXPECT_EQ(result.out, "");
  }
}

// What a setting names in the place of a regular file.
enum class Entry { kDevice, kFifo, kFolder, kLinkLoop, kLinkToNothing };

struct SpecialCase {
  const char* name;
  const char* variable;  // SETUP_SCRIPT or SETUP_TRANSCRIPT; null: machine.ini itself
  Entry entry;
  const char* device;   // for kDevice
  const char* message;  // after "setup: "; {path} is what the setting names
};

const SpecialCase kSpecialSettings[] = {
    {"a device as the script", "SETUP_SCRIPT", Entry::kDevice, "/dev/zero",
     "SETUP_SCRIPT={path} is not a script file that can be read: it is a character device"},
    {"a FIFO as the script", "SETUP_SCRIPT", Entry::kFifo, nullptr,
     "SETUP_SCRIPT={path} is not a script file that can be read: it is a FIFO"},
    {"a full device as the transcript", "SETUP_TRANSCRIPT", Entry::kDevice, "/dev/full",
     "SETUP_TRANSCRIPT={path}: cannot write the transcript there: it is a character device, not "
     "a regular file"},
    {"a FIFO as the transcript", "SETUP_TRANSCRIPT", Entry::kFifo, nullptr,
     "SETUP_TRANSCRIPT={path}: cannot write the transcript there: it is a FIFO, not a regular "
     "file"},
    {"a folder as the transcript", "SETUP_TRANSCRIPT", Entry::kFolder, nullptr,
     "SETUP_TRANSCRIPT={path}: cannot write the transcript there: it is a folder, not a regular "
     "file"},
    {"a FIFO as machine.ini", nullptr, Entry::kFifo, nullptr,
     "the machine prefix's machine.ini is a FIFO, not a file that can be read"},
    {"a folder as machine.ini", nullptr, Entry::kFolder, nullptr,
     "the machine prefix's machine.ini is a folder, not a file that can be read"},
    {"a link loop as machine.ini", nullptr, Entry::kLinkLoop, nullptr,
     "the machine prefix's machine.ini is a link that leads to no file (machine.ini)"},
    {"a link to nothing as machine.ini", nullptr, Entry::kLinkToNothing, nullptr,
     "the machine prefix's machine.ini is a link that leads to no file (gone.ini)"},
};

// Makes the entry at `path`; gives what the setting names.
std::string MakeEntry(const SpecialCase& row, const stdfs::path& path) {
  stdfs::remove_all(path);
  switch (row.entry) {
    case Entry::kDevice:
      return row.device;
    case Entry::kFifo:
      EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
      break;
    case Entry::kFolder:
      stdfs::create_directory(path);
      break;
    case Entry::kLinkLoop:
      stdfs::create_symlink(path.filename(), path);
      break;
    case Entry::kLinkToNothing:
      stdfs::create_symlink("gone.ini", path);
      break;
  }
  return path.string();
}

// A setting that names a device, a FIFO, a folder or a link that leads
// nowhere is refused at once: none of them holds the program or is taken as
// missing.
TEST_F(Settings, ASettingThatNamesNoRegularFileIsRefused) {
  for (const SpecialCase& row : kSpecialSettings) {
    SCOPED_TRACE(row.name);
    stdfs::path place = demo_.prefix() / (row.variable ? "special" : "machine.ini");
    if (row.variable) {
      stdfs::copy_file(std::string(SETUP_SOURCE_DIR) + "/samples/machine.ini",
                       demo_.prefix() / "machine.ini", stdfs::copy_options::overwrite_existing);
    }
    std::string path = MakeEntry(row, place);
    std::vector<std::string> environment = demo_.environment();
    std::string script = std::string(SETUP_SOURCE_DIR) + "/samples/demo.script";
    if (row.variable) environment.push_back(std::string(row.variable) + "=" + path);
    if (!row.variable || std::string(row.variable) != "SETUP_SCRIPT") {
      environment.push_back("SETUP_SCRIPT=" + script);
    }
    testing_support::ProcessResult result = demo_.run(environment, "", 10);
    EXPECT_EQ(result.exitCode, kExitBadMachine);
    std::string message = row.message;
    size_t at = message.find("{path}");
    if (at != std::string::npos) message.replace(at, 6, path);
    EXPECT_EQ(result.err, "setup: " + message + "\n");
    stdfs::remove_all(place);
  }
}

// A transcript on a disk that stops taking bytes (here: a file that may grow
// no more) loses its lines from then on, and the program says so, once, and
// goes on.
TEST_F(Settings, ATranscriptThatStopsTakingLinesIsSaid) {
  constexpr size_t kLimit = 1 << 20;
  stdfs::path transcript = demo_.prefix() / "transcript.txt";
  std::ofstream(transcript) << std::string(kLimit - 40, '#') << "\n";
  std::vector<std::string> environment = demo_.environment();
  environment.push_back("SETUP_SCRIPT=" + std::string(SETUP_SOURCE_DIR) + "/samples/demo.script");
  environment.push_back("SETUP_TRANSCRIPT=" + transcript.string());
  // The program inherits the limit, and the signal ignored: a write past the
  // limit fails with EFBIG.
  struct rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit limited = {kLimit, before.rlim_max};
  auto handler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  pid_t child = demo_.start(environment);
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, handler);
  testing_support::ProcessResult result = demo_.finish(child);
  EXPECT_EQ(result.exitCode, 1);  // installed
  EXPECT_EQ(result.err, "setup: SETUP_TRANSCRIPT=" + transcript.string() +
                            ": a line could not be written (File too large); the transcript "
                            "misses lines from here on\n");
}

const SettingsCase kGoodSettings[] = {
    {"the demo machine", nullptr, {}, nullptr, nullptr, ""},
    {"the display named in capitals", nullptr, {"SETUP_UI=HEADLESS"}, nullptr, nullptr, ""},
    {"the display named in mixed case", nullptr, {"SETUP_UI=Headless"}, nullptr, nullptr, ""},
    {"windows not shown", nullptr, {"SETUP_SHOW_WINDOWS=0"}, nullptr, nullptr, ""},
    {"an empty setting takes the default",
     "[drives]\nc=\n[system]\ncodepage=\n[display]\nscreen=\n",
     {},
     nullptr,
     nullptr,
     ""},
    {"names in any case, comments, a double-byte code page and a start folder",
     "; the demo machine\n[DRIVES]\nD=CDROM\n[System]\nCWD=C:\\windows\\system\nCodePage=932\n"
     "Path=c:\\WINDOWS;x:\\TOOLS\n",
     {},
     nullptr,
     nullptr,
     ""},
    {"a drive in capitals", nullptr, {}, "E:", "../drive_d", ""},
};

TEST_F(Settings, GoodOnesStartTheDemo) {
  for (const SettingsCase& row : kGoodSettings) {
    SCOPED_TRACE(row.name);
    testing_support::ProcessResult result = run(row);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 1);  // the installation completed
  }
}

}  // namespace
