#include "platform/automation/model_screen.h"

#include "platform/base/text.h"
#include "platform/shell/folder_browser.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"

namespace platform::automation {
namespace {

WindowLook::Kind KindOf(const ui::Window& window) {
  if (window.dialog) {
    if (window.dialog->isMessageBox) return WindowLook::kMessageBox;
    if (shell::FolderBrowserOf(&window)) return WindowLook::kFolderBrowser;
    if (!window.dialog->templateName.empty()) return WindowLook::kDialog;
    return WindowLook::kOther;
  }
  switch (window.kind()) {
    case ui::WindowKind::Button:
      return WindowLook::kButton;
    case ui::WindowKind::ListBox:
      return WindowLook::kListBox;
    case ui::WindowKind::Edit:
      return WindowLook::kEdit;
    default:
      return WindowLook::kOther;
  }
}

}  // namespace

// Commands reach only windows the screen gave out, which live while they run.
ui::Window& ModelScreen::window(HWND handle) const { return *windows_.find(handle); }

HWND ModelScreen::dialogFrom(const std::string& templateName) const {
  const auto& tops = windows_.topLevels();
  for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
    ui::Window* window = windows_.find(*top);
    if (window && window->dialog && base::NamesEqual(window->dialog->templateName, templateName)) {
      return *top;
    }
  }
  return nullptr;
}

HWND ModelScreen::child(HWND dialog, int id) const {
  ui::Window* control = windows_.child(dialog, id);
  return control ? control->handle() : nullptr;
}

WindowLook ModelScreen::look(HWND handle) const {
  WindowLook look;
  const ui::Window* found = windows_.find(handle);
  if (!found) return look;
  const ui::Window& seen = *found;
  look.kind = KindOf(seen);
  look.className = seen.className();
  look.text = seen.text;
  if (seen.dialog) {
    look.templateName = seen.dialog->templateName;
    if (seen.dialog->isMessageBox) {
      ui::Window* text = windows_.child(handle, ui::kMessageTextId);
      look.message = text ? text->text : "";
      look.icon = ui::IconName(seen.dialog->icon);
    }
  }
  look.id = seen.id;
  look.parent = seen.parent ? seen.parent->handle() : nullptr;
  look.enabled = seen.enabled;
  look.checked = seen.checkState;
  look.selected = seen.currentSelection;
  look.rect = seen.rect;
  return look;
}

std::vector<std::string> ModelScreen::items(HWND list) const { return window(list).items; }

namespace {

ui::Key ModelKey(ScriptKey key) {
  switch (key) {
    case ScriptKey::Enter:
      return ui::Key::Enter;
    case ScriptKey::Escape:
      return ui::Key::Escape;
    case ScriptKey::Tab:
      return ui::Key::Tab;
    case ScriptKey::ShiftTab:
      return ui::Key::ShiftTab;
    case ScriptKey::Space:
      return ui::Key::Space;
    case ScriptKey::Backspace:
      return ui::Key::Backspace;
    case ScriptKey::Delete:
      return ui::Key::Delete;
    case ScriptKey::Up:
      return ui::Key::Up;
    case ScriptKey::Down:
      return ui::Key::Down;
    case ScriptKey::Left:
      return ui::Key::Left;
    case ScriptKey::Right:
      return ui::Key::Right;
    case ScriptKey::Home:
      return ui::Key::Home;
    case ScriptKey::End:
      return ui::Key::End;
    case ScriptKey::PageUp:
      return ui::Key::PageUp;
    case ScriptKey::PageDown:
      return ui::Key::PageDown;
  }
  return ui::Key::Enter;
}

}  // namespace

bool ModelScreen::press(const KeyPress& key) {
  switch (key.kind) {
    case KeyPress::kMnemonic:
      ui::PressMnemonic(windows_, key.character);
      return true;
    case KeyPress::kCharacter:
      ui::TypeCharacter(windows_, key.character);
      return true;
    case KeyPress::kKey:
      ui::PressKey(windows_, ModelKey(key.key));
      return true;
  }
  return false;
}

bool ModelScreen::close(HWND handle) { return ui::ClickCloseBox(windows_, window(handle)); }

void ModelScreen::click(HWND control) { ui::ClickControl(windows_, window(control)); }

void ModelScreen::select(HWND list, int index) { ui::ClickListItem(windows_, window(list), index); }

void ModelScreen::type(HWND edit, const std::string& text) {
  ui::TypeInto(windows_, window(edit), text);
}

bool ModelScreen::browseTo(HWND browser, const std::string& path, std::string& found) {
  found = "no such folder";
  return shell::FolderBrowserOf(&window(browser))->browseTo(path);
}

void ModelScreen::cancelBrowse(HWND browser) { shell::FolderBrowserOf(&window(browser))->cancel(); }

}  // namespace platform::automation
