// One window of the model: what Win32 keeps for a window and its class state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/rect.h"
#include "platform/win32.h"

namespace platform::ui {

using Rect = base::Rect;

enum class WindowKind { Dialog, Button, Static, Edit, ListBox, TreeView, Other };

// The small picture before a tree view's row.
enum class TreeImage { Folder, FixedDisk, CdRom, RemovableDisk, NetworkDrive, Desktop, Computer };

// One visible row of a tree view.
struct TreeItem {
  std::string text;
  int depth = 0;
  bool expandable = false;
  bool expanded = false;
  std::string data;  // what the tree's owner keeps with the row
  TreeImage image = TreeImage::Folder;
  int id = 0;  // the row's HTREEITEM, given by the tree when the row is added
};

enum class MessageBoxIcon { None, Error, Question, Exclamation, Information };

// What a dialog of the layer's own (the folder browser) keeps beside its
// record; the area that makes the dialog says what it is.
class DialogExtension {
 public:
  virtual ~DialogExtension() = default;
};

// An edit control's one level of undo: putting `removed` back in the place of
// the `insertedLength` characters at `start` takes back the last change, and
// is itself the change the next undo takes back.
struct EditUndo {
  bool can = false;
  int start = 0;
  int insertedLength = 0;
  std::string removed;
  bool typing = false;  // the change is typed characters, which the next one extends
};

// What a dialog (or message box) keeps while it runs modally.
struct DialogState {
  DLGPROC procedure = nullptr;
  std::string templateName;  // empty for message boxes
  bool ended = false;
  INT_PTR result = 0;
  HWND lastFocus = nullptr;  // focus to restore when the dialog is activated again
  // The default push button's identifier, from the template's first
  // BS_DEFPUSHBUTTON; buttons created later do not change it. 0: none.
  int defaultId = 0;
  HFONT ownFont = nullptr;  // the template's font, released with the dialog
  bool isMessageBox = false;
  MessageBoxIcon icon = MessageBoxIcon::None;
  UINT buttons = MB_OK;
  // Not owned: lives while the dialog runs.
  DialogExtension* extension = nullptr;
};

class Window {
 public:
  Window(HWND handle, WindowKind kind, std::string className);

  HWND handle() const { return handle_; }
  WindowKind kind() const { return kind_; }
  const std::string& className() const { return className_; }
  bool isTopLevel() const { return parent == nullptr; }
  bool framed() const;
  DWORD buttonType() const { return style & BS_TYPEMASK; }
  bool isPushButton() const;
  bool isCheckBox() const;
  bool isGroupBox() const { return kind_ == WindowKind::Button && buttonType() == BS_GROUPBOX; }
  bool isMultilineEdit() const { return kind_ == WindowKind::Edit && (style & ES_MULTILINE); }
  bool hasCloseBox() const { return isTopLevel() && (style & WS_SYSMENU); }

  // The client area's size and its place in the outer rectangle; a top-level
  // window's frame and caption lie outside it.
  int clientWidth() const;
  int clientHeight() const;
  int clientLeft() const;
  int clientTop() const;
  // Sizes the outer rectangle for a client area of this size.
  void setClientSize(int width, int height);

  int id = 0;
  std::string text;
  DWORD style = 0;
  Rect rect;  // children: parent's client coordinates; top-level: outer rectangle on the screen
  bool enabled = true;
  bool visible = false;
  HFONT font = nullptr;
  Window* parent = nullptr;
  HWND owner = nullptr;
  std::vector<HWND> children;  // creation order, which is the tab order

  // Class state.
  int checkState = BST_UNCHECKED;
  std::vector<std::string> items;
  std::vector<TreeItem> treeItems;
  int lastTreeId = 0;         // the last row identifier a tree view gave out
  int requestedRow = -1;      // the row a tree view's last request to open or close names
  int currentSelection = -1;  // list box item or tree row
  int topRow = 0;             // list box item or tree row shown at the top
  bool mouseDown = false;     // the left button went down on it and has not come up
  int selectionStart = 0;     // an edit's selection, start <= end
  int selectionEnd = 0;
  bool caretAtStart = false;  // the caret stands at the selection's start, not its end
  EditUndo undo;

  std::unique_ptr<DialogState> dialog;
  // A window of the layer's own (the shell's folder window) may bring its own
  // procedure; it gets the messages before the class does.
  std::function<bool(Window& window, UINT message, WPARAM wParam, LPARAM lParam)> ownProcedure;

 private:
  HWND handle_;
  WindowKind kind_;
  std::string className_;
};

// Frame metrics of a top-level window with a caption, Win9x-like.
constexpr int kFrameWidth = 3;
constexpr int kCaptionHeight = 18;

}  // namespace platform::ui
