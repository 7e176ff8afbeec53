// What a display must do for the window system: keep time, wait, and show the
// model's windows. The headless and the FLTK displays are two such drivers;
// the model never includes either.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32.h"

namespace platform::ui {

class Display {
 public:
  virtual ~Display() = default;

  // Milliseconds on the display's clock.
  virtual uint64_t now() const = 0;
  // Lets time pass until the deadline (a timer is due then).
  virtual void waitUntil(uint64_t deadline) = 0;
  // Holds the thread without handling any message.
  virtual void sleep(uint32_t milliseconds) = 0;
  // Handles the input that has come, without waiting for more.
  virtual void handlePending() = 0;
  // The program waits for a person; returns when some input was handled.
  // Returns false when the display has no person to ask.
  virtual bool waitForInput() = 0;

  // The model changed the window (text, state, geometry, visibility).
  virtual void windowChanged(HWND window) = 0;
  virtual void windowDestroyed(HWND window) = 0;
  // A display that prints windows as text prints the active one: when it is
  // not the window it printed last, or at once when `always`. The window
  // system asks before each wait for the user's next command; a person at
  // the prompt asks with `show`.
  virtual void printActive(bool always) = 0;

  // Saves an image of the screen; false when the display has no pixels.
  virtual bool screenshot(const std::string& path) = 0;
  // For a page that never waits for the user (a search, the installation):
  // saves the screen each time the next dialog made from the template
  // changes while it is the active window, up to its end, so that the file
  // shows the page as it last looked. A display without pixels does nothing.
  virtual void screenshotOfPage(const std::string& path, const std::string& templateName) = 0;
  // A window put text on the clipboard.
  virtual void clipboardChanged(const std::string& text) = 0;
  // The size of the screen the display shows windows on; false when it has
  // none of its own and the machine's is taken.
  virtual bool screenSize(int& width, int& height) const = 0;
};

}  // namespace platform::ui
