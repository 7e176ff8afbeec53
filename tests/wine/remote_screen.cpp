#include "tests/wine/remote_screen.h"

#include <sstream>
#include <vector>

#include "platform/automation/commands.h"
#include "platform/base/text.h"
#include "tests/wine/geometry.h"
#include "tests/wine/remote_tree.h"

namespace wine_player {
namespace {

using platform::automation::ScreenRect;
using platform::automation::WindowLook;
using platform::base::NamesEqual;

bool IsChild(HWND window) { return GetWindowLongA(window, GWL_STYLE) & WS_CHILD; }

// A list item's text. Across processes the text arrives as UTF-16, so it is
// asked for that way and turned back into the program's code page.
std::string ListItem(HWND list, int index) {
  wchar_t wide[1024] = L"";
  DWORD_PTR length = 0;
  SendMessageTimeoutW(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(wide),
                      SMTO_ABORTIFHUNG, 2000, &length);
  char text[2048] = "";
  WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
  return text;
}

BOOL CALLBACK FindIcon(HWND child, LPARAM found) {
  if (NamesEqual(ClassOf(child), "Static") &&
      (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
  }
  return TRUE;
}

// The message box's icon: its icon control's picture, one of the system's. A
// message box's icon handle belongs to its own process: when it is none of
// the system's icons here, the icon cannot be told from outside.
const char* IconName(HWND box) {
  HWND icon = nullptr;
  EnumChildWindows(box, FindIcon, reinterpret_cast<LPARAM>(&icon));
  if (!icon) return "none";
  HICON shown = reinterpret_cast<HICON>(Ask(icon, STM_GETICON, 0, 0));
  if (shown == LoadIcon(nullptr, IDI_QUESTION)) return "question";
  if (shown == LoadIcon(nullptr, IDI_EXCLAMATION)) return "exclamation";
  if (shown == LoadIcon(nullptr, IDI_ASTERISK)) return "information";
  return "unknown";
}

// A top-level window's rectangle on the screen; a control's in its parent's
// client area.
ScreenRect RectOf(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  POINT corner = {rect.left, rect.top};
  if (IsChild(window)) ScreenToClient(GetParent(window), &corner);
  return {corner.x, corner.y, rect.right - rect.left, rect.bottom - rect.top};
}

RECT RectFrom(const ScreenRect& rect) {
  return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

WindowLook::Kind ControlKind(const std::string& className) {
  if (NamesEqual(className, "Button")) return WindowLook::kButton;
  if (NamesEqual(className, "ListBox")) return WindowLook::kListBox;
  if (NamesEqual(className, "Edit")) return WindowLook::kEdit;
  return WindowLook::kOther;
}

// Presses the keys in order and lets them go in the reverse order; false when
// the system took not all of it.
bool SendKeys(const std::vector<WORD>& keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  return SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

}  // namespace

HWND RemoteScreen::focus() const {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(process_.dwThreadId, &info);
  return info.hwndFocus;
}

WindowLook RemoteScreen::look(HWND window) const {
  WindowLook look;
  look.className = ClassOf(window);
  look.text = TextOf(window);
  look.id = GetDlgCtrlID(window);
  look.enabled = IsWindowEnabled(window);
  look.rect = RectOf(window);
  if (IsChild(window)) {
    look.parent = GetParent(window);
    look.kind = ControlKind(look.className);
    if (look.kind == WindowLook::kButton) look.checked = int(Ask(window, BM_GETCHECK, 0, 0));
    if (look.kind == WindowLook::kListBox) look.selected = int(Ask(window, LB_GETCURSEL, 0, 0));
    return look;
  }
  look.templateName = windows_.templateOf(window);
  if (!look.templateName.empty()) {
    look.kind = WindowLook::kDialog;
  } else if (windows_.isMessageBox(window)) {
    look.kind = WindowLook::kMessageBox;
    look.message = MessageTextOf(window);
    look.icon = IconName(window);
  } else if (look.className == "#32770" && look.text == "Browse for Folder") {
    look.kind = WindowLook::kFolderBrowser;
  }
  return look;
}

bool RemoteScreen::inSight(HWND window, std::string& why) const {
  HWND above = nullptr;
  if (windows_.inSight(window, above)) return true;
  why = above ? platform::automation::Describe(*this, above) + " lies above it" : "";
  return false;
}

std::vector<std::string> RemoteScreen::items(HWND list) const {
  std::vector<std::string> items;
  int count = int(Ask(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) items.push_back(ListItem(list, i));
  return items;
}

bool RemoteScreen::rectHolds(HWND window, const ScreenRect& wanted, const ScreenRect& seen,
                             std::string& note) const {
  if (!IsChild(window)) {
    return WindowRectHolds(window, templates_.findDialog(windows_.templateOf(window)),
                           RectFrom(wanted), RectFrom(seen), note);
  }
  const platform::ui::DialogTemplate* dialog =
      templates_.findDialog(windows_.templateOf(GetParent(window)));
  return ControlRectHolds(dialog, RectFrom(wanted), RectFrom(seen), note);
}

namespace {

using platform::automation::KeyPress;
using platform::automation::ScriptKey;

// The virtual keys a person presses for a key of the script.
std::vector<WORD> VirtualKeys(ScriptKey key) {
  switch (key) {
    case ScriptKey::Enter:
      return {VK_RETURN};
    case ScriptKey::Escape:
      return {VK_ESCAPE};
    case ScriptKey::Tab:
      return {VK_TAB};
    case ScriptKey::ShiftTab:
      return {VK_SHIFT, VK_TAB};
    case ScriptKey::Space:
      return {VK_SPACE};
    case ScriptKey::Backspace:
      return {VK_BACK};
    case ScriptKey::Delete:
      return {VK_DELETE};
    case ScriptKey::Up:
      return {VK_UP};
    case ScriptKey::Down:
      return {VK_DOWN};
    case ScriptKey::Left:
      return {VK_LEFT};
    case ScriptKey::Right:
      return {VK_RIGHT};
    case ScriptKey::Home:
      return {VK_HOME};
    case ScriptKey::End:
      return {VK_END};
    case ScriptKey::PageUp:
      return {VK_PRIOR};
    case ScriptKey::PageDown:
      return {VK_NEXT};
  }
  return {};
}

// A letter or digit is its own key; + and - are the keypad's, which open
// and close a tree's rows.
WORD CharacterKey(char c) {
  if (c == '+') return VK_ADD;
  if (c == '-') return VK_SUBTRACT;
  return WORD(platform::base::UpperCase(c));
}

}  // namespace

bool RemoteScreen::press(const KeyPress& key) {
  std::vector<WORD> keys;
  switch (key.kind) {
    case KeyPress::kKey:
      keys = VirtualKeys(key.key);
      break;
    case KeyPress::kMnemonic:
      keys = {VK_MENU, CharacterKey(key.character)};
      break;
    case KeyPress::kCharacter:
      keys = {CharacterKey(key.character)};
      break;
  }
  SetForegroundWindow(windows_.active());
  return !keys.empty() && SendKeys(keys);
}

bool RemoteScreen::close(HWND window) {
  if (!(GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU)) return false;
  PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

void RemoteScreen::click(HWND control) {
  if (NamesEqual(ClassOf(control), "Button")) {
    PostMessageA(control, BM_CLICK, 0, 0);
    return;
  }
  PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  PostMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

void RemoteScreen::select(HWND list, int index) {
  Ask(list, LB_SETCURSEL, WPARAM(index), 0);
  PostMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
}

// A click into the box first, as the layer's typing does; the caret ends
// after the text.
void RemoteScreen::type(HWND edit, const std::string& text) {
  Ask(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  Ask(edit, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  Ask(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  WPARAM end = WPARAM(text.size());
  Ask(edit, EM_SETSEL, end, LPARAM(end));
}

bool RemoteScreen::browseTo(HWND browser, const std::string& path, std::string& found) {
  std::string detail;
  if (!SelectFolder(process_.hProcess, browser, path, detail)) {
    found = "no such folder (" + detail + ")";
    return false;
  }
  PostMessageA(GetDlgItem(browser, IDOK), BM_CLICK, 0, 0);
  return true;
}

void RemoteScreen::cancelBrowse(HWND browser) {
  PostMessageA(GetDlgItem(browser, IDCANCEL), BM_CLICK, 0, 0);
}

// Takes the disk out of a drive: the folder the runner made for it (given in
// PLAYER_DRIVES as "d=FOLDER;...") moves aside, so that the drive is empty.
bool RemoteScreen::eject(char drive) {
  char list[4096] = "";
  GetEnvironmentVariableA("PLAYER_DRIVES", list, sizeof list);
  std::stringstream entries(list);
  std::string entry;
  while (std::getline(entries, entry, ';')) {
    if (entry.size() < 3 || platform::base::FoldCase(entry[0]) != platform::base::FoldCase(drive)) {
      continue;
    }
    std::string folder = entry.substr(2);
    return MoveFileA(folder.c_str(), (folder + ".ejected").c_str());
  }
  return false;
}

}  // namespace wine_player
