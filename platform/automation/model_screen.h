// The layer's screen: the window model, and the person's hands through the
// same input procedures as a person's mouse and keys.
#pragma once

#include "platform/automation/screen.h"
#include "platform/fs/machine.h"
#include "platform/ui/window_system.h"

namespace platform::automation {

class ModelScreen final : public Screen {
 public:
  ModelScreen(ui::WindowSystem& windows, fs::Machine& machine)
      : windows_(windows), machine_(machine) {}

  HWND active() const override { return windows_.active(); }
  HWND focus() const override { return windows_.focus(); }
  HWND dialogFrom(const std::string& templateName) const override;
  HWND child(HWND dialog, int id) const override;

  WindowLook look(HWND window) const override;
  std::vector<std::string> items(HWND list) const override;
  // The model's windows are all in sight, where they are drawn.
  bool inSight(HWND, std::string&) const override { return true; }
  bool rectHolds(HWND, const ScreenRect& wanted, const ScreenRect& seen,
                 std::string&) const override {
    return wanted == seen;
  }

  bool press(const KeyPress& key) override;
  bool close(HWND window) override;
  void click(HWND control) override;
  void select(HWND list, int index) override;
  void type(HWND edit, const std::string& text) override;
  bool browseTo(HWND browser, const std::string& path, std::string& found) override;
  void cancelBrowse(HWND browser) override;
  bool eject(char drive) override { return machine_.eject(drive); }
  void screenshot(const std::string& path) override { windows_.display().screenshot(path); }
  void screenshotOfPage(const std::string& path, const std::string& templateName) override {
    windows_.display().screenshotOfPage(path, templateName);
  }

 private:
  ui::Window& window(HWND handle) const;

  ui::WindowSystem& windows_;
  fs::Machine& machine_;
};

}  // namespace platform::automation
