// A wine prefix made from a scenario's machine: the layer's set-up builds the
// machine's drives, and wine gets the same drives, types, files, Programs
// folder, read-only media and faults.
#pragma once

#include <filesystem>
#include <string>

#include "platform/fs/machine.h"
#include "tests/e2e/scenario_file.h"
#include "tests/e2e/wine_command.h"

namespace e2e {

// The folders of one scenario on wine.
struct WineFolders {
  std::filesystem::path root;  // <work>/<file stem>/<scenario name>
  // The machine as the layer's set-up builds it; wine uses its drives other than c:.
  std::filesystem::path machine() const { return root / "machine"; }
  std::filesystem::path prefix() const { return root / "wine"; }
  std::filesystem::path home() const { return root / "home"; }  // the wine user's
};

// A virtual path's host entry: on wine's own c: for drive c:, else in the
// drive's folder of the layer's machine; each component is matched without
// regard to case, and a missing one keeps the case given.
std::filesystem::path HostOf(const VirtualPath& path, const WineFolders& folders);

// Furnishes a freshly copied prefix with the machine: drive c:'s files go into
// wine's own c:, the other drives are links to their folders, each drive has
// its type, the current user's Programs folder is the machine's, and wine's
// own browsers are gone, as is its Fonts folder where the machine has none.
void FurnishPrefix(const platform::fs::Machine& machine, const WineFolders& folders,
                   const WineSession& wine);

// Makes the machine's media and faults real on the host for the wine user:
// every CD-ROM drive becomes read-only, each [faults] deny= entry gets no
// permissions and each readonly= entry loses its write bits. Gives "" or what
// could not be done.
std::string ApplyModes(const platform::fs::Machine& machine, const WineFolders& folders);

// "d=Z:\...\drive_d;e=..." for the player: the folder of each drive other
// than c:, which `eject` moves aside.
std::string DriveFolders(const platform::fs::Machine& machine);

}  // namespace e2e
