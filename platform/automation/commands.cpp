#include "platform/automation/commands.h"

#include <cstdlib>

#include "platform/base/text.h"

namespace platform::automation {
namespace {

using base::Quoted;

// One command being performed.
struct Turn {
  Screen& screen;
  const Command& command;
  std::string& expected;
  std::string& found;
  HWND active;

  const std::string& arg(size_t index) const { return command.arguments[index].text; }
  int number(size_t index) const { return std::atoi(arg(index).c_str()); }
  std::string describeActive() const { return Describe(screen, active); }
};

// The arguments from `from` on, as the line gives them.
std::string Rest(const Turn& turn, size_t from) {
  std::string text;
  for (size_t i = from; i < turn.command.arguments.size(); ++i) {
    text += (text.empty() ? "" : " ") + turn.arg(i);
  }
  return text;
}

ScreenRect RectFrom(const Turn& turn, size_t first) {
  return {turn.number(first), turn.number(first + 1), turn.number(first + 2),
          turn.number(first + 3)};
}

std::string RectText(const ScreenRect& rect) {
  return std::to_string(rect.x) + " " + std::to_string(rect.y) + " " + std::to_string(rect.width) +
         " " + std::to_string(rect.height);
}

std::string ListText(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : " ") + Quoted(item);
  return text.empty() ? "no items" : text;
}

int AnswerId(const std::string& word) {
  if (word == "yes") return IDYES;
  if (word == "no") return IDNO;
  return IDOK;
}

bool InSight(Turn& turn, HWND window) {
  std::string why;
  if (turn.screen.inSight(window, why)) return true;
  turn.found += " out of sight: " + why;
  return false;
}

// A control of the active window ("12"), or of the topmost dialog made from a
// template ("INSTALLFILES:1").
HWND Control(Turn& turn, const std::string& reference) {
  size_t colon = reference.rfind(':');
  std::string number = colon == std::string::npos ? reference : reference.substr(colon + 1);
  HWND dialog = turn.active;
  if (colon != std::string::npos) {
    std::string name = reference.substr(0, colon);
    dialog = turn.screen.dialogFrom(name);
    if (!dialog) {
      turn.found = "no open dialog " + name;
      return nullptr;
    }
  }
  if (!dialog) {
    turn.found = "no active window";
    return nullptr;
  }
  HWND control = turn.screen.child(dialog, std::atoi(number.c_str()) & 0xFFFF);
  if (!control) turn.found = "no control " + number + " in " + turn.describeActive();
  return control;
}

HWND ActiveMessageBox(Turn& turn) {
  if (turn.active && turn.screen.look(turn.active).kind == WindowLook::kMessageBox) {
    return turn.active;
  }
  turn.found = turn.describeActive();
  return nullptr;
}

// The control an action works on: one of the active window's, which must be
// enabled.
HWND ActiveControl(Turn& turn) {
  if (!turn.active || !turn.screen.look(turn.active).enabled) {
    turn.expected = "an active window";
    turn.found = turn.describeActive();
    return nullptr;
  }
  turn.expected = "control " + turn.arg(0);
  HWND control = Control(turn, turn.arg(0));
  if (control && turn.screen.look(control).parent != turn.active) {
    turn.found = "control " + turn.arg(0) + " outside the active window";
    return nullptr;
  }
  return control;
}

bool ExpectDialog(Turn& turn) {
  turn.expected = "dialog " + turn.arg(0);
  turn.found = turn.describeActive();
  if (!turn.active) return false;
  WindowLook look = turn.screen.look(turn.active);
  return look.kind == WindowLook::kDialog && base::NamesEqual(look.templateName, turn.arg(0)) &&
         InSight(turn, turn.active);
}

// A box with other words is named with its own.
bool ExpectMessageBox(Turn& turn) {
  turn.expected = "messagebox " + Quoted(turn.arg(0)) + " " + Quoted(turn.arg(1));
  turn.found = turn.describeActive();
  HWND box = ActiveMessageBox(turn);
  if (!box) return false;
  WindowLook look = turn.screen.look(box);
  return look.text == turn.arg(0) && look.message == turn.arg(1) && InSight(turn, box);
}

bool ExpectBrowser(Turn& turn) {
  turn.expected = "the folder browser";
  turn.found = turn.describeActive();
  return turn.active && turn.screen.look(turn.active).kind == WindowLook::kFolderBrowser;
}

// A screen that cannot tell a message box's icon says "unknown", and the line holds.
bool ExpectIcon(Turn& turn) {
  turn.expected = "icon " + turn.arg(0);
  HWND box = ActiveMessageBox(turn);
  if (!box) return false;
  std::string icon = turn.screen.look(box).icon;
  turn.found = "icon " + icon;
  return icon == turn.arg(0) || icon == "unknown";
}

bool ExpectWindow(Turn& turn) {
  turn.expected = "window at " + Rest(turn, 0);
  if (!turn.active) {
    turn.found = "no active window";
    return false;
  }
  ScreenRect seen = turn.screen.look(turn.active).rect;
  turn.found = RectText(seen);
  std::string note;
  bool holds = turn.screen.rectHolds(turn.active, RectFrom(turn, 0), seen, note);
  turn.expected += note;
  return holds;
}

bool ExpectFocus(Turn& turn) {
  turn.expected = "focus on control " + turn.arg(0);
  HWND wanted = Control(turn, turn.arg(0));
  if (!wanted) return false;
  HWND focused = turn.screen.focus();
  WindowLook look = focused ? turn.screen.look(focused) : WindowLook{};
  turn.found = focused && look.parent ? "focus on control " + std::to_string(look.id)
                                      : "focus on no control";
  return focused == wanted;
}

bool ExpectText(Turn& turn) {
  turn.expected = "control " + turn.arg(0) + " text " + Quoted(turn.arg(1));
  HWND control = Control(turn, turn.arg(0));
  if (!control) return false;
  std::string text = turn.screen.look(control).text;
  turn.found = "text " + Quoted(text);
  return text == turn.arg(1);
}

// A control's number as a person reads it: "checked 1", "selected 0".
bool ExpectNumber(Turn& turn, const std::string& what, int WindowLook::*number) {
  turn.expected = "control " + turn.arg(0) + " " + what + " " + turn.arg(1);
  HWND control = Control(turn, turn.arg(0));
  if (!control) return false;
  int value = turn.screen.look(control).*number;
  turn.found = what + " " + std::to_string(value);
  return value == turn.number(1);
}

bool ExpectChecked(Turn& turn) { return ExpectNumber(turn, "checked", &WindowLook::checked); }

bool ExpectList(Turn& turn) {
  std::vector<std::string> wanted;
  for (size_t i = 1; i < turn.command.arguments.size(); ++i) wanted.push_back(turn.arg(i));
  turn.expected = "list " + ListText(wanted);
  HWND control = Control(turn, turn.arg(0));
  if (!control) return false;
  std::vector<std::string> items = turn.screen.items(control);
  turn.found = "list " + ListText(items);
  return items == wanted;
}

bool ExpectSelected(Turn& turn) { return ExpectNumber(turn, "selected", &WindowLook::selected); }

bool ExpectRect(Turn& turn) {
  turn.expected = "control " + turn.arg(0) + " at " + Rest(turn, 1);
  HWND control = Control(turn, turn.arg(0));
  if (!control) return false;
  ScreenRect seen = turn.screen.look(control).rect;
  turn.found = RectText(seen);
  std::string note;
  bool holds = turn.screen.rectHolds(control, RectFrom(turn, 1), seen, note);
  turn.expected += note;
  return holds;
}

bool Key(Turn& turn) {
  turn.expected = "an active window";
  turn.found = turn.describeActive();
  if (!turn.active) return false;
  std::optional<KeyPress> key = ParseKeyPress(turn.arg(0));
  turn.expected = "a key this screen can press";
  turn.found = turn.arg(0);
  return key && turn.screen.press(*key);
}

bool Close(Turn& turn) {
  turn.expected = "a window with a close box";
  turn.found = turn.describeActive();
  return turn.active && turn.screen.close(turn.active);
}

bool Answer(Turn& turn) {
  turn.expected = "a message box with the button " + turn.arg(0);
  HWND box = ActiveMessageBox(turn);
  HWND button = box ? turn.screen.child(box, AnswerId(turn.arg(0))) : nullptr;
  if (box && !button) turn.found = turn.describeActive() + " without that button";
  if (!button) return false;
  turn.screen.click(button);
  return true;
}

bool Browse(Turn& turn) {
  if (!ExpectBrowser(turn)) return false;
  if (!turn.command.arguments[0].quoted) {  // "cancel"
    turn.screen.cancelBrowse(turn.active);
    return true;
  }
  turn.expected = "a folder " + Quoted(turn.arg(0)) + " in the folder browser";
  return turn.screen.browseTo(turn.active, turn.arg(0), turn.found);
}

bool Eject(Turn& turn) {
  turn.expected = "a drive letter with a drive";
  turn.found = turn.arg(0);
  return turn.arg(0).size() == 1 && turn.screen.eject(turn.arg(0)[0]);
}

// With a template, the picture is taken later, of that page as it last looks.
bool Screenshot(Turn& turn) {
  if (turn.command.arguments.size() == 2) {
    turn.screen.screenshotOfPage(turn.arg(0), turn.arg(1));
  } else {
    turn.screen.screenshot(turn.arg(0));
  }
  return true;
}

bool Click(Turn& turn) {
  HWND control = ActiveControl(turn);
  if (!control) return false;
  turn.screen.click(control);
  return true;
}

bool Select(Turn& turn) {
  HWND list = ActiveControl(turn);
  if (!list) return false;
  int index = turn.number(1);
  size_t count = turn.screen.items(list).size();
  turn.expected = "item " + turn.arg(1) + " in list " + turn.arg(0);
  turn.found = std::to_string(count) + " items";
  if (turn.screen.look(list).kind != WindowLook::kListBox || index < 0 || size_t(index) >= count) {
    return false;
  }
  turn.screen.select(list, index);
  return true;
}

bool Type(Turn& turn) {
  HWND edit = ActiveControl(turn);
  if (!edit) return false;
  WindowLook look = turn.screen.look(edit);
  turn.expected = "an edit control " + turn.arg(0);
  turn.found = "a " + look.className + " control";
  if (look.kind != WindowLook::kEdit) return false;
  turn.screen.type(edit, turn.arg(1));
  return true;
}

struct Meaning {
  const char* verb;
  bool (*perform)(Turn& turn);
};

// Every command; the forms of their arguments were checked when the line was read.
constexpr Meaning kMeanings[] = {
    {"dialog", ExpectDialog},
    {"messagebox", ExpectMessageBox},
    {"browser", ExpectBrowser},
    {"expect-icon", ExpectIcon},
    {"expect-window", ExpectWindow},
    {"expect-focus", ExpectFocus},
    {"expect-text", ExpectText},
    {"expect-checked", ExpectChecked},
    {"expect-list", ExpectList},
    {"expect-selected", ExpectSelected},
    {"expect-rect", ExpectRect},
    {"key", Key},
    {"close", Close},
    {"answer", Answer},
    {"browse", Browse},
    {"eject", Eject},
    {"screenshot", Screenshot},
    {"click", Click},
    {"select", Select},
    {"type", Type},
};

}  // namespace

bool Perform(Screen& screen, const Command& command, std::string& expected, std::string& found) {
  // A player that tries a line again passes what the last try said: none of it stands.
  expected.clear();
  found.clear();
  Turn turn{screen, command, expected, found, screen.active()};
  for (const Meaning& meaning : kMeanings) {
    if (command.verb == meaning.verb) return meaning.perform(turn);
  }
  expected = "a known command";
  found = command.verb;
  return false;
}

std::string Describe(const Screen& screen, HWND window) {
  if (!window) return "no active window";
  WindowLook look = screen.look(window);
  if (look.kind == WindowLook::kMessageBox) {
    return "messagebox " + Quoted(look.text) + " " + Quoted(look.message);
  }
  if (look.kind == WindowLook::kDialog) return "dialog " + look.templateName;
  return "window " + Quoted(look.text);
}

}  // namespace platform::automation
