// The player: the input source that performs a script's lines on the screen
// whenever the program waits for the user.
#pragma once

#include "platform/automation/screen.h"
#include "platform/automation/script.h"
#include "platform/base/exit_codes.h"
#include "platform/ui/window_system.h"

namespace platform::automation {

class Player final : public ui::InputSource {
 public:
  Player(Script& script, Screen& screen) : script_(script), screen_(screen) {}

  // Runs expectations up to and including the next action; ends the process
  // when the script has ended (124) or a line fails (125). A person at the
  // prompt is told why a line failed and types another.
  void onIdle() override;

 private:
  Script& script_;
  Screen& screen_;
};

}  // namespace platform::automation
