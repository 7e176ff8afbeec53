// The window model without pixels. Time is virtual: waiting for a timer jumps
// the clock to it, so scripted runs are fast and repeatable. Asked to, it
// prints each top-level window as text when it first comes on the screen, and
// again when it is the active window once more while the program waits.
#pragma once

#include <cstdio>
#include <set>

#include "platform/ui/display.h"

namespace platform::display {

class HeadlessDisplay final : public ui::Display {
 public:
  HeadlessDisplay() = default;
  explicit HeadlessDisplay(std::FILE* showWindowsTo) : showTo_(showWindowsTo) {}

  uint64_t now() const override { return now_; }
  void waitUntil(uint64_t deadline) override;
  void sleep(uint32_t milliseconds) override { now_ += milliseconds; }
  void handlePending() override {}
  bool waitForInput() override { return false; }
  void windowChanged(HWND window) override;
  void windowDestroyed(HWND window) override;
  // Asked `always`, it prints even when it shows no windows of itself: on
  // standard output, where a person at the prompt reads.
  void printActive(bool always) override;
  bool screenshot(const std::string&) override { return false; }
  void screenshotOfPage(const std::string&, const std::string&) override {}
  bool screenSize(int&, int&) const override { return false; }
  void clipboardChanged(const std::string&) override {}

 private:
  void print(HWND window, std::FILE* to);

  uint64_t now_ = 0;
  std::FILE* showTo_ = nullptr;
  std::set<HWND> shown_;
  HWND lastPrinted_ = nullptr;
};

}  // namespace platform::display
