#include "platform/automation/player.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/text.h"
#include "platform/ui/message_box.h"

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
                   describeActive().c_str());
      std::exit(kExitInputEnded);
    }
    std::string expected, found;
    bool done = perform(*command, expected, found);
    if (!done) {
      std::fprintf(stderr, "setup: script line %d: expected %s, found %s\n", command->line,
                   expected.c_str(), found.c_str());
      // A person at the prompt tries again; a script ends here.
      if (!script_.prompting()) std::exit(kExitScriptFailed);
    }
    if (done && IsAction(*command)) return;
  }
}

std::string MessageText(const ui::WindowSystem& windows, const ui::Window& box) {
  ui::Window* text = windows.child(box.handle(), ui::kMessageTextId);
  return text ? text->text : "";
}

bool Player::perform(const Command& command, std::string& expected, std::string& found) {
  return IsAction(command) ? action(command, expected, found)
                           : expectation(command, expected, found);
}

std::string Player::describeActive() const {
  ui::Window* window = windows_.find(windows_.active());
  if (!window) return "no active window";
  if (window->dialog && window->dialog->isMessageBox) {
    return "messagebox " + base::Quoted(window->text) + " " +
           base::Quoted(MessageText(windows_, *window));
  }
  if (window->dialog && !window->dialog->templateName.empty()) {
    return "dialog " + window->dialog->templateName;
  }
  return "window " + base::Quoted(window->text);
}

// A control of the active window ("12"), or of the topmost dialog made from a
// template ("INSTALLFILES:1").
ui::Window* Player::control(const std::string& reference, std::string& found) {
  size_t colon = reference.rfind(':');
  std::string number = colon == std::string::npos ? reference : reference.substr(colon + 1);
  int id = std::atoi(number.c_str()) & 0xFFFF;
  ui::Window* dialog = windows_.find(windows_.active());
  if (colon != std::string::npos) {
    std::string name = reference.substr(0, colon);
    dialog = nullptr;
    const auto& tops = windows_.topLevels();
    for (auto top = tops.rbegin(); top != tops.rend() && !dialog; ++top) {
      ui::Window* window = windows_.find(*top);
      if (window && window->dialog && base::NamesEqual(window->dialog->templateName, name)) {
        dialog = window;
      }
    }
    if (!dialog) {
      found = "no open dialog " + name;
      return nullptr;
    }
  }
  if (!dialog) {
    found = "no active window";
    return nullptr;
  }
  ui::Window* window = windows_.child(dialog->handle(), id);
  if (!window) found = "no control " + number + " in " + describeActive();
  return window;
}

ui::Window* Player::activeMessageBox(std::string& found) {
  ui::Window* window = windows_.find(windows_.active());
  if (window && window->dialog && window->dialog->isMessageBox) return window;
  found = describeActive();
  return nullptr;
}

}  // namespace platform::automation
