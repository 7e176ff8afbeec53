#include "platform/automation/player.h"

#include <cstdio>
#include <cstdlib>

#include "platform/automation/commands.h"

namespace platform::automation {

void Player::onIdle() {
  for (;;) {
    std::string error;
    std::optional<Command> command = script_.next(error);
    if (!error.empty()) {
      std::fprintf(stderr, "setup: %s\n", error.c_str());
      std::exit(kExitScriptFailed);
    }
    if (!command) {
      std::fprintf(stderr, "setup: script ended while the program waits for the user (%s)\n",
                   Describe(screen_, screen_.active()).c_str());
      std::exit(kExitInputEnded);
    }
    if (command->verb == kShowWord) {
      ui::Windows().display().printActive(true);
      continue;
    }
    std::string expected, found;
    bool done = Perform(screen_, *command, expected, found);
    if (!done) {
      std::fprintf(stderr, "setup: %s: expected %s, found %s\n",
                   script_.lineName(command->line).c_str(), expected.c_str(), found.c_str());
      // A person at the prompt tries again; a script ends here.
      if (!script_.prompting()) std::exit(kExitScriptFailed);
    }
    if (done && IsAction(*command)) return;
  }
}

}  // namespace platform::automation
