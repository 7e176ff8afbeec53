// What machine.ini says of the screen and of the dialogs. The file system
// reads it with the rest of the machine; the entry point hands it to the
// window system, which knows nothing of machine.ini.
#pragma once

#include <string>
#include <vector>

namespace platform::base {

struct ScreenSettings {
  int width = 800;
  int height = 600;
  bool given = false;                         // machine.ini names the size, else the display's
  std::vector<std::string> deniedTemplates;  // dialog templates that cannot be created
};

}  // namespace platform::base
