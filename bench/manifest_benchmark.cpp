// Times the language page and the installation over large manifests, each run
// from start to exit, and prints the figures and their ratios:
//   manifest_benchmark PROGRAM MINIMAL WORK [RUNS]
// PROGRAM is build/setup, MINIMAL build/bench/minimal_dialog, WORK a folder
// for the machine prefixes. The page runs stop when the page is shown: a
// manifest of one language, of 88 with ten fonts each, and of 10,000 (88
// offered). The one-language page is also set against the minimal program
// of the same toolkit that shows one dialog, headless and, with an X display,
// on the window display. The installation installs all 88 languages, about
// 970 copies, and is set against the floor: the same files copied one by one
// by a loop in this process.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/timed_runs.h"

namespace {

namespace fs = std::filesystem;
using bench::Median;
using bench::Run;
using bench::Seconds;

constexpr int kFonts = 10;

std::string Name(const char* stem, int language, int font = 0) {
  char name[32];
  std::snprintf(name, sizeof name, font ? "%s%dF%d" : "%s%d", stem, language, font);
  return name;
}

// The manifest of `languages` languages, each with its map and ten fonts.
std::string Manifest(int languages) {
  std::string text = "[LANGLIST]\r\n", sections, fonts = "[FONTS]\r\n";
  for (int n = 1; n <= languages; ++n) {
    std::string section = Name("L", n);
    text += "LANGUAGE" + std::to_string(n) + "=" + section + "\r\n";
    sections += "[" + section + "]\r\nDISPLAYNAME=Language " + std::to_string(n) +
                "\r\nMAPCOMP=" + Name("M", n) + ".SRC\r\nMAP=" + Name("M", n) + ".MAP\r\n";
    for (int f = 1; f <= kFonts; ++f) {
      std::string font = Name("F", n, f);
      sections += "FONT" + std::to_string(f) + "=" + font + "\r\n";
      fonts += font + "COMP=" + font + ".SRC\r\n" + font + "=" + font + ".TTF\r\n";
    }
  }
  return text + sections + fonts +
         "[DLLS]\r\nIECOMP=IEPLUG.DL_\r\nIE=ieplug.dll\r\n[ADDITIONALFILES]\r\n"
         "FILE1COMP=README.TXT\r\nFILE1=README.TXT\r\n";
}

// The medium's files of the first `languages` languages.
std::vector<std::string> SourceFiles(int languages) {
  std::vector<std::string> files = {"IEPLUG.DL_", "README.TXT"};
  for (int n = 1; n <= languages; ++n) {
    files.push_back(Name("M", n) + ".SRC");
    for (int f = 1; f <= kFonts; ++f) files.push_back(Name("F", n, f) + ".SRC");
  }
  return files;
}

const char kPageScript[] = "dialog SELECTLANGS\n";

std::string InstallScript(int languages) {
  std::string script = "dialog SELECTLANGS\n";
  for (int i = 0; i < languages; ++i) script += "click " + std::to_string(12 + i) + "\n";
  return script +
         "click 100\ndialog SELECTBROWSE\nclick 10\ndialog SEARCHCOMMON\nclick 10\n"
         "messagebox \"Welcome!\" \"Installation Completed!\\nReadME file will be displayed now "
         "and we suggest you to read completely for Info. on how to use....\"\nanswer ok\n"
         "dialog INFOHELP\nclick 10\n";
}

// A machine with the medium on the CD-ROM d: and a browser on c:.
fs::path MakePrefix(const fs::path& prefix, const fs::path& program, int languages,
                    const std::string& script) {
  fs::remove_all(prefix);
  fs::path c = prefix / "drive_c", setup = prefix / "drive_d" / "SETUP";
  for (const char* folder :
       {"WINDOWS/Fonts", "WINDOWS/Start Menu/Programs", "Program Files/Internet Explorer"}) {
    fs::create_directories(c / folder);
  }
  std::ofstream(c / "Program Files/Internet Explorer/IEXPLORE.EXE") << "browser";
  fs::create_directories(setup);
  fs::create_directories(prefix / "dosdevices");
  fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
  fs::create_directory_symlink("../drive_d", prefix / "dosdevices" / "d:");
  fs::copy_file(program, setup / "Setup.EXE");
  std::ofstream(setup / "ISCII.INI", std::ios::binary) << Manifest(languages);
  int installed = std::min(languages, 88);
  for (const std::string& file : SourceFiles(installed)) {
    std::ofstream(setup / file, std::ios::binary) << file << " contents\r\n";
  }
  std::ofstream(prefix / "machine.ini") << "[drives]\nc=fixed\nd=cdrom\n";
  std::ofstream(prefix / "script.txt") << script;
  return setup / "Setup.EXE";
}

struct Setup {
  std::vector<std::string> command;
  std::vector<std::string> environment;
  int expected;
  int run() const { return Run(command, environment); }
};

Setup Prepare(const fs::path& work, const char* name, const fs::path& program, int languages,
              const std::string& script, int expected) {
  fs::path prefix = work / name;
  fs::path exe = MakePrefix(prefix, program, languages, script);
  return Setup{{exe.string()},
               {"SETUP_PREFIX=" + prefix.string(), "SETUP_UI=headless",
                "SETUP_SCRIPT=" + (prefix / "script.txt").string()},
               expected};
}

// The floor: the installation's copies made one by one, fresh each time.
void CopyLoop(const fs::path& medium, const fs::path& destination,
              const std::vector<std::string>& files) {
  fs::remove_all(destination);
  fs::create_directories(destination);
  for (const std::string& file : files) fs::copy_file(medium / file, destination / file);
}

}  // namespace

// A copy of a run on the window display.
Setup OnWindowDisplay(Setup setup, const char* display) {
  setup.environment[1] = "SETUP_UI=window";
  setup.environment.push_back(std::string("DISPLAY=") + display);
  if (const char* authority = std::getenv("XAUTHORITY")) {
    setup.environment.push_back(std::string("XAUTHORITY=") + authority);
  }
  return setup;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: manifest_benchmark PROGRAM MINIMAL WORK [RUNS]\n");
    return 2;
  }
  fs::path program = argv[1], work = argv[3];
  int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
  const Setup one = Prepare(work, "one", program, 1, kPageScript, 124);
  Setup minimal = one;
  minimal.command[0] = (work / "one" / "minimal_dialog").string();
  fs::copy_file(argv[2], minimal.command[0]);
  std::ofstream(work / "one" / "minimal.txt") << "dialog MAINDLG\n";
  minimal.environment[2] = "SETUP_SCRIPT=" + (work / "one" / "minimal.txt").string();
  const Setup many = Prepare(work, "many", program, 88, kPageScript, 124);
  const Setup huge = Prepare(work, "huge", program, 10000, kPageScript, 124);
  const Setup install = Prepare(work, "install", program, 88, InstallScript(88), 1);
  fs::path medium = work / "install" / "drive_d" / "SETUP";
  std::vector<std::string> copies = SourceFiles(88);
  const char* display = std::getenv("DISPLAY");
  std::vector<Setup> windowed;  // the first page and the minimal dialog
  if (display) windowed = {OnWindowDisplay(one, display), OnWindowDisplay(minimal, display)};

  std::vector<const Setup*> all = {&one, &minimal, &many, &huge, &install};
  for (const Setup& setup : windowed) all.push_back(&setup);
  for (const Setup* setup : all) {
    int status = setup->run();
    if (status != setup->expected) {
      std::fprintf(stderr, "%s %s ended with exit %d, not %d\n", setup->command[0].c_str(),
                   setup->environment[0].c_str(), status, setup->expected);
      return 1;
    }
  }
  std::vector<double> oneTimes, minimalTimes, manyTimes, hugeTimes, installTimes, floorTimes;
  std::vector<double> windowTimes[2];
  for (int run = 0; run < runs; ++run) {
    oneTimes.push_back(Seconds([&] { one.run(); }));
    minimalTimes.push_back(Seconds([&] { minimal.run(); }));
    manyTimes.push_back(Seconds([&] { many.run(); }));
    hugeTimes.push_back(Seconds([&] { huge.run(); }));
    // Each installation starts on a machine without the earlier one's files.
    Prepare(work, "install", program, 88, InstallScript(88), 1);
    installTimes.push_back(Seconds([&] { install.run(); }));
    floorTimes.push_back(Seconds([&] { CopyLoop(medium, work / "floor", copies); }));
    for (size_t i = 0; i < windowed.size(); ++i) {
      windowTimes[i].push_back(Seconds([&] { windowed[i].run(); }));
    }
  }
  double page = Median(oneTimes), page88 = Median(manyTimes), page10k = Median(hugeTimes);
  double installed = Median(installTimes), floor = Median(floorTimes);
  double least = Median(minimalTimes);
  std::printf(
      "runs: %d (medians)\n"
      "language page, 1 language:        %.3f s\n"
      "language page, 88 languages:      %.3f s   ratio to 1: %.2f\n"
      "language page, 10,000 languages:  %.3f s   ratio to 1: %.2f\n"
      "installation of 88 languages:     %.3f s (%zu files)\n"
      "the same copies in a loop:        %.3f s   ratio: %.2f\n"
      "one dialog of the toolkit:        %.3f s   first page / it: %.2f (headless)\n",
      runs, page, page88, page88 / page, page10k, page10k / page, installed, copies.size(), floor,
      installed / floor, least, page / least);
  if (!windowed.empty()) {
    double pageWindow = Median(windowTimes[0]), leastWindow = Median(windowTimes[1]);
    std::printf(
        "first page, window display:       %.3f s\n"
        "one dialog, window display:       %.3f s   first page / it: %.2f\n",
        pageWindow, leastWindow, pageWindow / leastWindow);
  }
  return 0;
}
