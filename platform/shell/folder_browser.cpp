#include "platform/shell/folder_browser.h"

#include <algorithm>

#include "platform/base/path.h"
#include "platform/base/text.h"
#include "platform/fs/file_system.h"
#include "platform/fs/virtual_path.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

namespace platform::shell {
namespace {

constexpr int kTitleId = 0x3742;
constexpr int kTreeId = 0x3741;

// A drive as the shell names it: its kind, then its letter.
std::string DriveLabel(fs::DriveType type, char letter) {
  const char* kind = type == fs::DriveType::CdRom       ? "CD Drive"
                     : type == fs::DriveType::Removable ? "Removable Disk"
                     : type == fs::DriveType::Remote    ? "Network Drive"
                     : type == fs::DriveType::RamDisk   ? "RAM Disk"
                                                        : "Local Disk";
  return std::string(kind) + " (" + base::UpperCase(letter) + ":)";
}

ui::TreeImage DriveImage(fs::DriveType type) {
  return type == fs::DriveType::CdRom       ? ui::TreeImage::CdRom
         : type == fs::DriveType::Removable ? ui::TreeImage::RemovableDisk
         : type == fs::DriveType::Remote    ? ui::TreeImage::NetworkDrive
                                            : ui::TreeImage::FixedDisk;
}

// The shell's namespace from its root: the desktop, which holds My Computer.
// Neither is a folder of a drive, so neither can be chosen.
constexpr int kDesktopDepth = 0;
constexpr int kComputerDepth = 1;

std::vector<ui::TreeItem> NamespaceRows() {
  return {ui::TreeItem{"Desktop", kDesktopDepth, true, true, "", ui::TreeImage::Desktop},
          ui::TreeItem{"My Computer", kComputerDepth, true, false, "", ui::TreeImage::Computer}};
}

std::vector<std::string> Subfolders(const std::string& path);

// A drive shows a box unless its disk is in and holds no folders: one
// without a disk says so when it is opened.
bool DriveHasBox(const std::string& root) {
  fs::Resolved resolved;
  DWORD error = ERROR_SUCCESS;
  if (!fs::Files().resolve(root, resolved, error)) return error == ERROR_NOT_READY;
  return !Subfolders(root).empty();
}

std::vector<ui::TreeItem> DriveRows() {
  std::vector<ui::TreeItem> rows;
  const fs::Machine& machine = fs::Files().machine();
  for (int index = 0; index < 26; ++index) {
    const fs::Drive& drive = machine.drives[size_t(index)];
    if (drive.type == fs::DriveType::None) continue;
    char letter = char('a' + index);
    std::string root = std::string(1, base::UpperCase(letter)) + ":\\";
    rows.push_back(ui::TreeItem{DriveLabel(drive.type, letter), kComputerDepth + 1,
                                DriveHasBox(root), false, root, DriveImage(drive.type)});
  }
  return rows;
}

bool IsDrive(const ui::TreeItem& row) { return row.depth == kComputerDepth + 1; }

// A drive with no disk in it cannot be opened: the shell says so.
bool DriveIsReady(HWND dialog, const std::string& root) {
  fs::Resolved resolved;
  DWORD error = ERROR_SUCCESS;
  if (fs::Files().resolve(root, resolved, error) || error != ERROR_NOT_READY) return true;
  std::string text = root + " is not accessible.\n\nThe device is not ready.";
  MessageBoxA(dialog, text.c_str(), "Browse for Folder", MB_OK | MB_ICONHAND);
  return false;
}

// The folders in a folder, sorted without regard to case; hidden ones left out.
std::vector<std::string> Subfolders(const std::string& path) {
  std::vector<std::string> names;
  fs::Resolved resolved;
  DWORD error;
  std::vector<fs::ListedEntry> entries;
  if (!fs::Files().resolve(path, resolved, error) || !resolved.exists || !resolved.isDirectory ||
      !fs::ListHostDirectory(resolved.host, resolved.path.isRoot(), "*",
                             fs::Files().machine().codePage, entries)) {
    return names;
  }
  for (const fs::ListedEntry& entry : entries) {
    if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && entry.name[0] != '.') {
      names.push_back(entry.name);
    }
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return _stricmp(a.c_str(), b.c_str()) < 0;
  });
  return names;
}

bool IsChoosable(const ui::TreeItem& row) {
  fs::Resolved resolved;
  DWORD error;
  return fs::Files().resolve(row.data, resolved, error) && resolved.exists && resolved.isDirectory;
}

}  // namespace

void FolderBrowser::command(int id, int code) {
  int selected = tree().currentSelection;
  if (id == kTreeId && code == ui::kTreeSelectionChanged) updateOk();
  if (id == kTreeId && code == ui::kTreeToggleRequested) toggle(tree().requestedRow);
  if (id == IDOK && selected >= 0 && IsChoosable(tree().treeItems[size_t(selected)])) {
    chosen_ = tree().treeItems[size_t(selected)].data;
    EndDialog(dialog_, IDOK);
  }
  if (id == IDCANCEL) EndDialog(dialog_, IDCANCEL);
}

void FolderBrowser::updateOk() {
  int selected = tree().currentSelection;
  bool choosable = selected >= 0 && IsChoosable(tree().treeItems[size_t(selected)]);
  if (ui::Window* ok = windows_.child(dialog_, IDOK)) windows_.enable(*ok, choosable);
}

void FolderBrowser::toggle(int row) {
  std::vector<ui::TreeItem>& rows = tree().treeItems;
  if (row < 0 || row >= int(rows.size())) return;
  if (!rows[size_t(row)].expanded) {
    expand(row);
    return;
  }
  ui::RemoveTreeRowsBelow(windows_, tree(), row);
  tree().treeItems[size_t(row)].expanded = false;
  windows_.changed(tree());
}

// A folder shows a box when it holds folders; one that turns out to hold none
// when it is opened loses its box.
void FolderBrowser::expand(int row) {
  const ui::TreeItem& item = tree().treeItems[size_t(row)];
  if (item.expanded || (IsDrive(item) && !DriveIsReady(dialog_, item.data))) return;
  ui::TreeItem& parent = tree().treeItems[size_t(row)];
  std::vector<ui::TreeItem> children;
  if (parent.depth == kDesktopDepth) children = {NamespaceRows()[1]};
  if (parent.depth == kComputerDepth) children = DriveRows();
  for (const std::string& name :
       parent.data.empty() ? std::vector<std::string>{} : Subfolders(parent.data)) {
    std::string path = base::JoinPath(parent.data, name);
    children.push_back(
        ui::TreeItem{name, parent.depth + 1, !Subfolders(path).empty(), false, path});
  }
  parent.expanded = !children.empty();
  parent.expandable = !children.empty();
  ui::InsertTreeRows(tree(), row, std::move(children));
  windows_.changed(tree());
}

int FolderBrowser::childNamed(int row, const std::string& name) {
  const std::vector<ui::TreeItem>& rows = tree().treeItems;
  for (size_t i = size_t(row) + 1; i < rows.size() && rows[i].depth > rows[size_t(row)].depth;
       ++i) {
    if (rows[i].depth == rows[size_t(row)].depth + 1 && base::NamesEqual(rows[i].text, name)) {
      return int(i);
    }
  }
  return -1;
}

bool FolderBrowser::browseTo(const std::string& path) {
  fs::VirtualPath target;
  DWORD error;
  if (!fs::MakeFullPath(path, fs::Files().currentDirectory(), target, error,
                        fs::Files().machine().codePage)) {
    return false;
  }
  std::string drive = std::string(1, base::UpperCase(target.drive)) + ":\\";
  expand(0);
  int computer = childNamed(0, "My Computer");
  if (computer < 0) return false;
  expand(computer);
  int row = -1;
  for (size_t i = 0; i < tree().treeItems.size(); ++i) {
    if (IsDrive(tree().treeItems[i]) && tree().treeItems[i].data == drive) row = int(i);
  }
  for (size_t part = 0; row >= 0 && part < target.components.size(); ++part) {
    expand(row);
    row = childNamed(row, target.components[part]);
  }
  if (row < 0 || !IsChoosable(tree().treeItems[size_t(row)])) return false;
  ui::SelectTreeItem(windows_, tree(), row);
  command(IDOK, BN_CLICKED);
  return true;
}

void FolderBrowser::cancel() { EndDialog(dialog_, IDCANCEL); }

FolderBrowser* FolderBrowserOf(const ui::Window* window) {
  if (!window || !window->dialog) return nullptr;
  return dynamic_cast<FolderBrowser*>(window->dialog->extension);
}

namespace {

INT_PTR CALLBACK BrowserProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  if (FolderBrowser* browser = FolderBrowserOf(ui::Windows().find(dialog))) {
    browser->command(LOWORD(wParam), HIWORD(wParam));
  }
  return TRUE;
}

ui::Window& CreateBrowserWindow(ui::WindowSystem& windows, HWND owner, const std::string& title) {
  ui::Window& dialog =
      ui::CreateLayerDialog(windows, owner, "Browse for Folder",
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER, BrowserProcedure);
  ui::PlaceCentred(windows, dialog, 296, 290);
  ui::AddChildControl(windows, dialog, ui::WindowKind::Static, "STATIC", kTitleId, title,
                      SS_LEFT | SS_NOPREFIX, {12, 12, 272, 26});
  ui::Window& tree = ui::AddChildControl(windows, dialog, ui::WindowKind::TreeView, "SysTreeView32",
                                         kTreeId, "", WS_BORDER | WS_TABSTOP, {12, 44, 272, 190});
  ui::InsertTreeRows(tree, -1, NamespaceRows());
  ui::Window& ok = ui::AddChildControl(windows, dialog, ui::WindowKind::Button, "BUTTON", IDOK,
                                       "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, {128, 250, 75, 23});
  ok.enabled = false;
  ui::AddChildControl(windows, dialog, ui::WindowKind::Button, "BUTTON", IDCANCEL, "Cancel",
                      WS_TABSTOP | BS_PUSHBUTTON, {209, 250, 75, 23});
  dialog.dialog->lastFocus = tree.handle();
  dialog.dialog->defaultId = IDOK;
  return dialog;
}

}  // namespace

std::optional<std::string> BrowseForFolder(ui::WindowSystem& windows, HWND owner,
                                           const std::string& title) {
  ui::Window& dialog = CreateBrowserWindow(windows, owner, title);
  FolderBrowser browser(windows, dialog.handle(),
                        windows.child(dialog.handle(), kTreeId)->handle());
  dialog.dialog->extension = &browser;
  ui::RunModal(windows, dialog);
  return browser.chosen();
}

}  // namespace platform::shell
