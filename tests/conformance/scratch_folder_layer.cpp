// The scratch folder on the layer: c:\conform on a test machine of its own,
// with the file system, the profile cache and a headless window system set up
// over it, a Start menu as Windows 9x lays it out, r: a CD-ROM, the test
// program in c:\TESTS, and the dialogs of dialogs.rc.
#include <unistd.h>

#include <cctype>
#include <fstream>

#include "platform/base/runtime.h"
#include "platform/display/headless_display.h"
#include "platform/fs/file_system.h"
#include "platform/fs/machine.h"
#include "platform/profile/profile_cache.h"
#include "platform/ui/rc_reader.h"
#include "platform/ui/window_system.h"
#include "tests/conformance/scratch_folder.h"
#include "tests/support/file_text.h"

namespace conformance {

namespace stdfs = std::filesystem;

bool OnWine() { return false; }

struct ScratchFolder::Machine {
  stdfs::path prefix;
  platform::fs::Machine machine;
  std::unique_ptr<platform::fs::FileSystem> files;
  platform::profile::ProfileCache profiles;
  platform::display::HeadlessDisplay display;
  platform::ui::WindowSystem windows{display, 800, 600};
};

ScratchFolder::ScratchFolder() : machine_(std::make_unique<Machine>()), root_("c:\\conform") {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  machine_->prefix =
      stdfs::temp_directory_path() / ("conform_" + std::to_string(getpid()) + "_" + name);
  stdfs::remove_all(machine_->prefix);
  stdfs::create_directories(machine_->prefix / "dosdevices");
  stdfs::create_directories(machine_->prefix / "drive_c" / "WINDOWS" / "Start Menu" / "Programs");
  stdfs::create_directory_symlink("../drive_c", machine_->prefix / "dosdevices" / "c:");
  stdfs::create_directories(machine_->prefix / "drive_r");
  std::ofstream(machine_->prefix / "drive_r" / "CD.TXT", std::ios::binary) << "cd";
  stdfs::create_directory_symlink("../drive_r", machine_->prefix / "dosdevices" / "r:");
  // The test program lies on c: as it would on Windows; the current
  // directory stays the drive's root.
  stdfs::create_directories(machine_->prefix / "drive_c" / "TESTS");
  std::ofstream(machine_->prefix / "drive_c" / "TESTS" / "conformance_test.exe") << "program";
  std::ofstream(machine_->prefix / "machine.ini")
      << "[drives]\nr=cdrom\n[system]\nprogram=c:\\TESTS\\conformance_test.exe\ncwd=C:\\\n";
  cdromFile_ = "r:\\CD.TXT";
  hostRoot_ = machine_->prefix / "drive_c" / "conform";
  stdfs::create_directories(hostRoot_);
  std::string error;
  if (!platform::fs::LoadMachine(machine_->prefix.string(), "", machine_->machine, error)) {
    ADD_FAILURE() << error;
    return;
  }
  machine_->files = std::make_unique<platform::fs::FileSystem>(machine_->machine);
  platform::fs::SetFiles(machine_->files.get());
  platform::TheRuntime().profiles = &machine_->profiles;
  platform::ui::SetWindows(&machine_->windows);
  // The dialogs that the Windows build compiles into the test program.
  std::string script = testing_support::FileText(SETUP_SOURCE_DIR "/tests/conformance/dialogs.rc");
  if (!platform::ui::ReadResourceScript({{"dialogs.rc", script}}, "dialogs.rc",
                                        machine_->windows.resources(), error)) {
    ADD_FAILURE() << error;
  }
}

ScratchFolder::~ScratchFolder() {
  platform::ui::SetWindows(nullptr);
  platform::TheRuntime().profiles = nullptr;
  platform::fs::SetFiles(nullptr);
  stdfs::remove_all(machine_->prefix);
}

}  // namespace conformance
