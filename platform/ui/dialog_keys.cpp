// The dialog manager's keys: Tab and Shift+Tab among the tab stops, Space on
// buttons, Enter for the focused or default push button (else IDOK), Escape
// for IDCANCEL, and mnemonics.
#include <algorithm>
#include <vector>

#include "platform/base/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"

namespace platform::ui {
namespace {

std::vector<Window*> TabStops(WindowSystem& system, Window& dialog) {
  std::vector<Window*> stops;
  for (HWND handle : dialog.children) {
    Window* control = system.find(handle);
    if (control && control->visible && control->enabled && (control->style & WS_TABSTOP)) {
      stops.push_back(control);
    }
  }
  return stops;
}

void MoveFocus(WindowSystem& system, Window& dialog, bool forward) {
  std::vector<Window*> stops = TabStops(system, dialog);
  if (stops.empty()) return;
  int count = int(stops.size());
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (stops[i]->handle() == system.focus()) at = i;
  }
  int next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
  Window* target = stops[next];
  HWND handle = target->handle();
  system.setFocus(handle);
  // An edit control reached with the keyboard has its whole text selected.
  if (target->kind() == WindowKind::Edit) system.send(handle, EM_SETSEL, 0, -1);
}

void SendCommand(WindowSystem& system, Window& dialog, int id) {
  Window* control = system.child(dialog.handle(), id);
  system.send(dialog.handle(), WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED),
              reinterpret_cast<LPARAM>(control ? control->handle() : nullptr));
}

// A multi-line edit takes Enter itself: it ends a line with ES_WANTRETURN,
// else it hands the key on to the default button.
void PressEnter(WindowSystem& system, Window& dialog, Window* focused) {
  if (focused && focused->isMultilineEdit()) {
    bool wantsReturn = focused->style & ES_WANTRETURN;
    system.send(focused->handle(), wantsReturn ? WM_CHAR : WM_KEYDOWN,
                wantsReturn ? '\r' : VK_RETURN, 1);
    return;
  }
  Window* button = DefaultButton(system, dialog);
  if (button && !button->enabled) return;
  SendCommand(system, dialog, button ? button->id : IDOK);
}

// The letter that "&" underlines in a control's text, or 0.
char MnemonicOf(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return base::FoldCase(text[i + 1]);
  }
  return 0;
}

bool WantsCharacters(const Window* focused) {
  return focused && (focused->kind() == WindowKind::Edit);
}

bool IsKeyMessage(UINT message) { return message >= WM_KEYDOWN && message <= WM_SYSCHAR; }

}  // namespace

Window* DefaultButton(WindowSystem& system, Window& dialog) {
  Window* focused = system.find(system.focus());
  if (focused && focused->parent == &dialog && focused->isPushButton()) return focused;
  if (!dialog.dialog || dialog.dialog->defaultId == 0) return nullptr;
  Window* button = system.child(dialog.handle(), dialog.dialog->defaultId);
  return button && button->visible && button->isPushButton() ? button : nullptr;
}

void PressKey(WindowSystem& system, Key key, unsigned modifiers) {
  Window* dialog = system.find(system.active());
  if (dialog) PressDialogKey(system, *dialog, key, modifiers);
}

void PressDialogKey(WindowSystem& system, Window& dialogWindow, Key key, unsigned modifiers) {
  Window* dialog = &dialogWindow;
  if (!dialog->enabled) return;
  Window* focused = system.find(system.focus());
  if (focused && focused->parent != dialog) focused = nullptr;
  switch (key) {
    case Key::Tab:
    case Key::ShiftTab:
      MoveFocus(system, *dialog, key == Key::Tab);
      break;
    case Key::Space:
      if (focused && (focused->isPushButton() || focused->isCheckBox())) {
        ClickButton(system, *focused);
      } else if (WantsCharacters(focused)) {
        system.send(focused->handle(), WM_CHAR, ' ', 0);
      }
      break;
    case Key::Enter:
      PressEnter(system, *dialog, focused);
      break;
    case Key::Escape:
      // A multi-line edit takes Escape itself.
      if (focused && focused->isMultilineEdit()) {
        system.send(focused->handle(), WM_KEYDOWN, VK_ESCAPE, 1);
      } else {
        SendCommand(system, *dialog, IDCANCEL);
      }
      break;
    case Key::Backspace:
      if (WantsCharacters(focused)) system.send(focused->handle(), WM_CHAR, '\b', 0);
      break;
    case Key::Up:
    case Key::Down:
      if (focused && focused->kind() == WindowKind::ListBox) {
        system.send(focused->handle(), WM_KEYDOWN, key == Key::Down ? VK_DOWN : VK_UP, 1);
        break;
      }
      [[fallthrough]];
    default:  // the caret and editing keys
      if (WantsCharacters(focused) && IsEditKey(key))
        PressEditKey(system, *focused, key, modifiers);
      if (focused && focused->kind() == WindowKind::TreeView) PressTreeKey(system, *focused, key);
      break;
  }
}

void PressMnemonic(WindowSystem& system, char letter) {
  Window* dialog = system.find(system.active());
  if (dialog) PressDialogMnemonic(system, *dialog, letter);
}

void PressDialogMnemonic(WindowSystem& system, Window& dialogWindow, char letter) {
  Window* dialog = &dialogWindow;
  if (!dialog->enabled) return;
  char wanted = base::FoldCase(letter);
  const std::vector<HWND> children = dialog->children;
  for (size_t i = 0; i < children.size(); ++i) {
    Window* control = system.find(children[i]);
    if (!control || !control->visible || !control->enabled) continue;
    if (MnemonicOf(control->text) != wanted) continue;
    if (control->isPushButton() || control->isCheckBox()) {
      ClickButton(system, *control);
      return;
    }
    // A label's mnemonic moves the focus to the next control that takes it.
    for (size_t j = i + 1; j < children.size(); ++j) {
      Window* next = system.find(children[j]);
      if (next && next->visible && next->enabled && (next->style & WS_TABSTOP)) {
        system.setFocus(next->handle());
        return;
      }
    }
    return;
  }
}

void TypeCharacter(WindowSystem& system, char c) {
  Window* dialog = system.find(system.active());
  if (dialog) TypeDialogCharacter(system, *dialog, c);
}

void TypeDialogCharacter(WindowSystem& system, Window& dialogWindow, char c) {
  Window* dialog = &dialogWindow;
  if (!dialog->enabled) return;
  Window* focused = system.find(system.focus());
  if (WantsCharacters(focused) && focused->parent == dialog) {
    system.send(focused->handle(), WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 0);
    return;
  }
  if (focused && focused->kind() == WindowKind::TreeView && focused->parent == dialog) {
    TypeTreeCharacter(system, *focused, c);
    return;
  }
  // Where the focused control takes no characters, a letter acts as a mnemonic.
  PressDialogMnemonic(system, *dialog, c);
}

bool HandleDialogMessage(WindowSystem& system, Window& dialog, const MSG& message) {
  Window* target = system.find(message.hwnd);
  if (!target || system.topLevelOf(target->handle()) != &dialog) return false;
  if (!IsKeyMessage(message.message)) {
    system.send(message.hwnd, message.message, message.wParam, message.lParam);
    return true;
  }
  Window* focused = system.find(system.focus());
  switch (message.message) {
    case WM_KEYDOWN:
      // A button is clicked when Space comes up, as it was pushed when it
      // went down; a character's key gives its WM_CHAR as well.
      if (auto key = KeyOfVirtualKey(message.wParam)) {
        unsigned held = HeldModifiers(system);
        if (*key == Key::Tab && (held & kShift)) key = Key::ShiftTab;
        PressDialogKey(system, dialog, *key, held);
      }
      break;
    case WM_KEYUP:
      if (message.wParam == VK_SPACE && focused && focused->parent == &dialog &&
          (focused->isPushButton() || focused->isCheckBox())) {
        ClickButton(system, *focused);
      }
      break;
    case WM_CHAR:
      // Tab, Enter and Escape did their work as keys.
      if (message.wParam != '\t' && message.wParam != '\r' && message.wParam != 0x1B) {
        TypeDialogCharacter(system, dialog, char(message.wParam));
      }
      break;
    case WM_SYSCHAR:
      PressDialogMnemonic(system, dialog, char(message.wParam));
      break;
    default:
      break;
  }
  return true;
}

}  // namespace platform::ui
