// What a script player sees and does: the windows of the program in front of
// a person, and the person's hands. The layer's player looks at the window
// model; the Win32 player at a real program's windows from outside. The
// commands mean the same over either.
#pragma once

#include <string>
#include <vector>

#include "platform/automation/script_keys.h"
#include "platform/base/rect.h"
#include "platform/win32.h"

namespace platform::automation {

// Pixels: a top-level window's on the screen, a control's in its parent's
// client area.
using ScreenRect = base::Rect;

// What a person can read off one window or control.
struct WindowLook {
  enum Kind { kOther, kDialog, kMessageBox, kFolderBrowser, kButton, kListBox, kEdit };
  Kind kind = kOther;
  std::string className;
  std::string templateName;  // a dialog's
  std::string text;          // the caption or the control's text
  std::string message;       // a message box's text
  // A message box's icon: "none", "error", "question", "exclamation",
  // "information", or "unknown" where the screen cannot tell.
  std::string icon;
  int id = 0;
  HWND parent = nullptr;
  bool enabled = true;
  int checked = 0;
  int selected = -1;
  ScreenRect rect;
};

class Screen {
 public:
  virtual ~Screen() = default;

  // The window a person works in, or null.
  virtual HWND active() const = 0;
  virtual HWND focus() const = 0;
  // The topmost open dialog made from the template, or null.
  virtual HWND dialogFrom(const std::string& templateName) const = 0;
  virtual HWND child(HWND dialog, int id) const = 0;

  virtual WindowLook look(HWND window) const = 0;
  virtual std::vector<std::string> items(HWND list) const = 0;
  // Whether a person can see the window; why not in `why`.
  virtual bool inSight(HWND window, std::string& why) const = 0;
  // Whether the window stands where it should, as precisely as this screen
  // can tell; `note` says what it allowed for.
  virtual bool rectHolds(HWND window, const ScreenRect& wanted, const ScreenRect& seen,
                         std::string& note) const = 0;

  // Presses a key of a script's `key` line for the focused control; false
  // when this screen cannot press it.
  virtual bool press(const KeyPress& key) = 0;
  // False when the window has no close box.
  virtual bool close(HWND window) = 0;
  virtual void click(HWND control) = 0;
  virtual void select(HWND list, int index) = 0;
  virtual void type(HWND edit, const std::string& text) = 0;
  // Chooses the folder in the folder browser and presses OK; false, with
  // what was there in `found`, when the browser cannot show it.
  virtual bool browseTo(HWND browser, const std::string& path, std::string& found) = 0;
  virtual void cancelBrowse(HWND browser) = 0;
  // Takes the disk out of the drive; false when there is none.
  virtual bool eject(char drive) = 0;
  virtual void screenshot(const std::string& path) = 0;
  // Saves the screen as the next dialog from the template last looks while it
  // is active (a page that never waits); a screen that cannot follow a page
  // takes no picture of it.
  virtual void screenshotOfPage(const std::string&, const std::string&) {}
};

}  // namespace platform::automation
