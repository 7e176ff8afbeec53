// The window display: every top-level window of the model is an undecorated
// FLTK window at the model's outer rectangle, painted from the model, its
// caption and frame drawn by us so that the geometry is exact with or without
// a window manager. A person's mouse and keys go through the same input
// procedures as a script's.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "platform/display/painter.h"
#include "platform/ui/display.h"

namespace platform::display {

class ModelWindow;

class FltkDisplay final : public ui::Display {
 public:
  FltkDisplay();
  ~FltkDisplay() override;
  FltkDisplay(const FltkDisplay&) = delete;
  FltkDisplay& operator=(const FltkDisplay&) = delete;

  // Connects to the X display; false, with the reason, when there is none.
  static bool Open(std::string& error);

  uint64_t now() const override;
  void waitUntil(uint64_t deadline) override;
  void sleep(uint32_t milliseconds) override;
  void handlePending() override;
  bool waitForInput() override;
  void windowChanged(HWND window) override;
  void windowDestroyed(HWND window) override;
  void printActive(bool) override {}  // its windows are on the screen
  bool screenshot(const std::string& path) override;
  void screenshotOfPage(const std::string& path, const std::string& templateName) override;
  bool screenSize(int& width, int& height) const override;
  void clipboardChanged(const std::string& text) override;

  ViewState& view() { return view_; }

 private:
  void sync(const ui::Window& topLevel);
  void followPages(const ui::Window& topLevel);
  void keepInView(ui::Window& control);
  void flushSoon();

  // The pages whose screenshots are taken as they change.
  struct PageShot {
    std::string templateName;
    std::string path;
    HWND page = nullptr;  // once it came
  };
  std::vector<PageShot> pageShots_;
  std::map<HWND, ModelWindow*> windows_;
  HWND raised_ = nullptr;
  ViewState view_;
  std::chrono::steady_clock::time_point start_;
  uint64_t lastFlush_ = 0;
};

}  // namespace platform::display
