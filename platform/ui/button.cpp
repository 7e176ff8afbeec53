// BUTTON: push buttons, default push buttons, check boxes and group boxes.
#include "platform/ui/controls.h"

namespace platform::ui {

void ClickButton(WindowSystem& system, Window& button) {
  if (button.isGroupBox() || !button.enabled) return;
  HWND handle = button.handle();
  system.setFocus(handle);
  Window* still = system.find(handle);
  if (!still) return;
  if (still->buttonType() == BS_AUTOCHECKBOX) {
    still->checkState = still->checkState == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    system.changed(*still);
  }
  system.notifyParent(*still, BN_CLICKED);
}

namespace {

// The button is pushed in while the mouse holds it and clicked if the button
// comes up over it.
void Press(WindowSystem& system, Window& button) {
  if (button.isGroupBox()) return;
  HWND handle = button.handle();
  system.setFocus(handle);
  if (Window* still = system.find(handle)) {
    still->mouseDown = true;
    system.changed(*still);
  }
}

void Release(WindowSystem& system, Window& button, int x, int y) {
  if (!button.mouseDown) return;
  button.mouseDown = false;
  system.changed(button);
  if (x >= 0 && y >= 0 && x < button.rect.width && y < button.rect.height) {
    ClickButton(system, button);
  }
}

}  // namespace

LRESULT ButtonProcedure(WindowSystem& system, Window& window, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK:
      return window.isCheckBox() ? window.checkState : BST_UNCHECKED;
    case BM_SETCHECK:
      if (window.isCheckBox()) {
        window.checkState = wParam == BST_UNCHECKED ? BST_UNCHECKED : BST_CHECKED;
        system.changed(window);
      }
      return 0;
    case BM_CLICK:
      ClickButton(system, window);
      return 0;
    case BM_SETSTYLE:
      // Only the look changes: the dialog's default button is DM_SETDEFID's.
      window.style = (window.style & ~DWORD(BS_TYPEMASK)) | (DWORD(wParam) & BS_TYPEMASK);
      if (lParam) system.changed(window);
      return 0;
    case WM_LBUTTONDOWN:
      Press(system, window);
      return 0;
    case WM_LBUTTONUP:
      Release(system, window, PointX(lParam), PointY(lParam));
      return 0;
    default:
      return DefaultProcedure(system, window, message, wParam, lParam);
  }
}

}  // namespace platform::ui
