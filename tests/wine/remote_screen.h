// The screen of a real Win32 program, seen and worked from outside its
// process: what the script's commands mean on the program's real windows.
#pragma once

#include "platform/automation/screen.h"
#include "platform/ui/dialog_template.h"
#include "tests/wine/remote_windows.h"

namespace wine_player {

class RemoteScreen final : public platform::automation::Screen {
 public:
  RemoteScreen(PROCESS_INFORMATION process, const platform::ui::ResourceTable& templates)
      : process_(process), templates_(templates), windows_(process.dwProcessId, templates) {}

  HWND active() const override { return windows_.active(); }
  HWND focus() const override;
  HWND dialogFrom(const std::string& templateName) const override {
    return windows_.dialogFrom(templateName);
  }
  HWND child(HWND dialog, int id) const override { return GetDlgItem(dialog, id); }

  platform::automation::WindowLook look(HWND window) const override;
  std::vector<std::string> items(HWND list) const override;
  bool inSight(HWND window, std::string& why) const override;
  // Wine draws captions and some fonts in other sizes than the layer:
  // geometry.h says what is allowed for.
  bool rectHolds(HWND window, const platform::automation::ScreenRect& wanted,
                 const platform::automation::ScreenRect& seen, std::string& note) const override;

  // Keys go in as the person's, to the program's window in front.
  bool press(const platform::automation::KeyPress& key) override;
  bool close(HWND window) override;
  void click(HWND control) override;
  void select(HWND list, int index) override;
  void type(HWND edit, const std::string& text) override;
  bool browseTo(HWND browser, const std::string& path, std::string& found) override;
  void cancelBrowse(HWND browser) override;
  bool eject(char drive) override;
  // Screenshots are the layer's; the Win32 player takes none.
  void screenshot(const std::string&) override {}

 private:
  PROCESS_INFORMATION process_;
  const platform::ui::ResourceTable& templates_;
  RemoteWindows windows_;
};

}  // namespace wine_player
