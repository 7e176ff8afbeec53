// The modal "Browse for Folder" dialog over the virtual drives: drives, then
// their folders; only an existing folder can be chosen.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/window_system.h"

namespace platform::shell {

// The chosen folder's full path ("C:\Netscape\Plugins"), or nothing when the
// user cancelled.
std::optional<std::string> BrowseForFolder(ui::WindowSystem& windows, HWND owner,
                                           const std::string& title);

// The browser's state while it runs, for whoever drives it as a person would.
class FolderBrowser final : public ui::DialogExtension {
 public:
  FolderBrowser(ui::WindowSystem& windows, HWND dialog, HWND tree)
      : windows_(windows), dialog_(dialog), tree_(tree) {}

  // Opens the tree along the path, selects its folder and presses OK; false
  // when the path names no folder the tree can show.
  bool browseTo(const std::string& path);
  void cancel();
  void command(int id, int code);
  const std::optional<std::string>& chosen() const { return chosen_; }

 private:
  ui::Window& tree() { return *windows_.find(tree_); }
  void toggle(int row);
  void expand(int row);
  void updateOk();
  int childNamed(int row, const std::string& name);

  ui::WindowSystem& windows_;
  HWND dialog_;
  HWND tree_;
  std::optional<std::string> chosen_;
};

// The folder browser that the window is, or null.
FolderBrowser* FolderBrowserOf(const ui::Window* window);

}  // namespace platform::shell
