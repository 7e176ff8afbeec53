#include "tests/e2e/disc_image.h"

#include <stdexcept>

#include "tests/e2e/wine_command.h"

namespace e2e {
namespace fs = std::filesystem;
namespace {

bool Succeeds(const std::string& command) { return Shell(command + " > /dev/null 2>&1") == 0; }

std::string UnavailableIn(const std::vector<SetupItem>& items) {
  for (const SetupItem& item : items) {
    if (item.kind != SetupItem::Kind::kImage) continue;
    if (!fs::exists(fs::path(SCENARIO_SOURCE_ROOT) / item.content)) {
      return "no CD image " + item.content + ": scripts/build-windows.sh makes it";
    }
    if (!Succeeds("xorriso -version")) return "xorriso is not installed (scripts/deps.sh)";
  }
  return "";
}

}  // namespace

std::string UnavailableImage(const ScenarioFile& file, const Scenario& scenario) {
  std::string reason = UnavailableIn(file.setup);
  return reason.empty() ? UnavailableIn(scenario.setup) : reason;
}

void ExtractImage(const fs::path& image, const fs::path& folder) {
  if (!Succeeds("xorriso -osirrox on -read_fs norock -indev " + Quote(image.string()) +
                " -extract / " + Quote(folder.string()))) {
    throw std::runtime_error("xorriso cannot extract " + image.string() + " into " +
                             folder.string());
  }
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    fs::permissions(entry.path(),
                    entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_write,
                    fs::perm_options::add);
  }
}

}  // namespace e2e
