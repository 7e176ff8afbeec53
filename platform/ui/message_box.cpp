// MessageBoxA: a modal dialog of its own with the text, an icon and buttons.
#include "platform/ui/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/base/runtime.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_font.h"

namespace platform::ui {
namespace {

// Layout in pixels, the text in the dialog font: margins of 12 at the sides
// and 8 above, between and below; a line is at most kLineWidth wide; the
// buttons are centred in a row, which leaves kButtonsMargin at least on
// either side.
constexpr int kSideMargin = 12;
constexpr int kMargin = 8;
constexpr int kIconSize = 32;
constexpr int kLineWidth = 264;
constexpr int kButtonWidth = 52;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 17;
constexpr int kButtonsMargin = 23;
constexpr int kMessageIconId = 20;

struct ButtonSpec {
  int id;
  const char* text;
};

std::vector<ButtonSpec> ButtonsOf(UINT buttons) {
  if (buttons == MB_YESNO) return {{IDYES, "&Yes"}, {IDNO, "&No"}};
  return {{IDOK, "OK"}};
}

MessageBoxIcon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return MessageBoxIcon::Error;
    case MB_ICONQUESTION:
      return MessageBoxIcon::Question;
    case MB_ICONEXCLAMATION:
      return MessageBoxIcon::Exclamation;
    case MB_ICONINFORMATION:
      return MessageBoxIcon::Information;
    default:
      return MessageBoxIcon::None;
  }
}

INT_PTR CALLBACK MessageBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  WindowSystem& system = Windows();
  Window* box = system.find(window);
  int id = LOWORD(wParam);
  if (id == IDCANCEL) {
    // Escape and the close box mean OK where OK is the only button, and
    // nothing where the box asks Yes or No.
    if (box->dialog->buttons != MB_OK) return TRUE;
    id = IDOK;
  }
  if (id == IDOK || id == IDYES || id == IDNO) EndDialog(window, id);
  return TRUE;
}

// The text and the icon side by side, each centred on the other's height,
// then the buttons below them.
void LayOut(WindowSystem& system, Window& box, const std::string& text) {
  const auto buttons = ButtonsOf(box.dialog->buttons);
  bool hasIcon = box.dialog->icon != MessageBoxIcon::None;
  int textX = kSideMargin + (hasIcon ? kIconSize + kSideMargin : 0);
  std::vector<std::string> lines = BreakDialogText(text, kLineWidth);
  int textWidth = 0;
  for (const std::string& line : lines) textWidth = std::max(textWidth, DialogTextWidth(line));
  int textHeight = text.empty() ? 0 : int(lines.size()) * kDialogFontHeight;
  int iconHeight = hasIcon ? kIconSize : 0;
  int contentHeight = std::max(textHeight, iconHeight);
  int rowWidth = int(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  int clientWidth = std::max(textX + textWidth + kSideMargin, rowWidth + 2 * kButtonsMargin);
  int buttonsY = kMargin + contentHeight + kMargin;
  int clientHeight = buttonsY + kButtonHeight + kMargin;

  if (hasIcon) {
    AddChildControl(
        system, box, WindowKind::Static, "STATIC", kMessageIconId, "", SS_ICON,
        Rect{kSideMargin, kMargin + (contentHeight - iconHeight) / 2, kIconSize, kIconSize});
  }
  // The text's control reaches the right margin.
  AddChildControl(system, box, WindowKind::Static, "STATIC", kMessageTextId, text,
                  SS_LEFT | SS_NOPREFIX,
                  Rect{textX, kMargin + (contentHeight - textHeight) / 2,
                       clientWidth - textX - kSideMargin, textHeight});
  int x = (clientWidth - rowWidth) / 2;
  for (size_t i = 0; i < buttons.size(); ++i) {
    DWORD style = WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    AddChildControl(system, box, WindowKind::Button, "BUTTON", buttons[i].id, buttons[i].text,
                    style, Rect{x, buttonsY, kButtonWidth, kButtonHeight});
    x += kButtonWidth + kButtonGap;
  }
  PlaceCentred(system, box, clientWidth, clientHeight);
}

}  // namespace

const char* IconName(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Error:
      return "error";
    case MessageBoxIcon::Question:
      return "question";
    case MessageBoxIcon::Exclamation:
      return "exclamation";
    case MessageBoxIcon::Information:
      return "information";
    case MessageBoxIcon::None:
      break;
  }
  return "none";
}

const char* ButtonsName(UINT buttons) { return buttons == MB_YESNO ? "yesno" : "ok"; }

int ShowMessageBox(WindowSystem& system, HWND owner, const std::string& text,
                   const std::string& caption, UINT type) {
  Window& box = CreateLayerDialog(
      system, owner, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER, MessageBoxProcedure);
  box.dialog->isMessageBox = true;
  box.dialog->icon = IconOf(type);
  box.dialog->buttons = (type & MB_TYPEMASK) == MB_YESNO ? MB_YESNO : MB_OK;
  LayOut(system, box, text);
  if (Window* first = FirstTabStop(system, box)) {
    box.dialog->lastFocus = first->handle();
    box.dialog->defaultId = first->id;
  }
  TranscribeEvent("messagebox", {caption, text},
                  std::string(IconName(box.dialog->icon)) + " " + ButtonsName(box.dialog->buttons));
  return int(RunModal(system, box));
}

}  // namespace platform::ui

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  using namespace platform::ui;
  return ShowMessageBox(Windows(), owner, text ? text : "", caption ? caption : "Error", type);
}
