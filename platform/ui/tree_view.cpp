// SysTreeView32, as far as the folder browser needs it: rows with a depth,
// one selected row, and requests to expand or collapse a row, which the
// tree's owner carries out; its keys, as a person uses them; and the
// messages that read it and move about it, as a program sends them.

#include "platform/base/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"

namespace platform::ui {
namespace {

// The row that holds this one, or -1 at the top.
int ParentRow(const std::vector<TreeItem>& rows, int row) {
  for (int i = row - 1; i >= 0; --i) {
    if (rows[size_t(i)].depth < rows[size_t(row)].depth) return i;
  }
  return -1;
}

bool HasChildBelow(const std::vector<TreeItem>& rows, int row) {
  return row + 1 < int(rows.size()) && rows[size_t(row + 1)].depth > rows[size_t(row)].depth;
}

// Right (or +) opens a closed row and then goes to its first child; Left (or
// -) closes an open row and otherwise goes to its parent.
void Open(WindowSystem& system, Window& tree, int row, bool open) {
  const TreeItem& item = tree.treeItems[size_t(row)];
  if (open && item.expanded) {
    if (HasChildBelow(tree.treeItems, row)) SelectTreeItem(system, tree, row + 1);
  } else if (open) {
    ToggleTreeItem(system, tree, row);
  } else if (item.expanded) {
    ToggleTreeItem(system, tree, row);
  } else if (int parent = ParentRow(tree.treeItems, row); parent >= 0) {
    SelectTreeItem(system, tree, parent);
  }
}

int FirstChild(const std::vector<TreeItem>& rows, int row) {
  return HasChildBelow(rows, row) ? row + 1 : -1;
}

int NextSibling(const std::vector<TreeItem>& rows, int row) {
  for (size_t i = size_t(row) + 1; i < rows.size(); ++i) {
    if (rows[i].depth < rows[size_t(row)].depth) return -1;
    if (rows[i].depth == rows[size_t(row)].depth) return int(i);
  }
  return -1;
}

// The row of an item handle, or -1.
int RowOf(const Window& tree, LPARAM item) {
  for (size_t i = 0; i < tree.treeItems.size(); ++i) {
    if (LPARAM(tree.treeItems[i].id) == item) return int(i);
  }
  return -1;
}

LRESULT HandleOf(const Window& tree, int row) {
  return row < 0 ? 0 : LRESULT(tree.treeItems[size_t(row)].id);
}

// The row's owner is asked to open or close it.
void RequestToggle(WindowSystem& system, Window& tree, int row) {
  tree.requestedRow = row;
  system.notifyParent(tree, kTreeToggleRequested);
}

// A selection a program makes: the row is selected where the focus is.
void SetSelection(WindowSystem& system, Window& tree, int row) {
  if (tree.currentSelection == row) return;
  tree.currentSelection = row;
  system.changed(tree);
  system.notifyParent(tree, kTreeSelectionChanged);
}

LRESULT NextItem(const Window& tree, WPARAM relation, LPARAM item) {
  const std::vector<TreeItem>& rows = tree.treeItems;
  if (relation == TVGN_ROOT) return HandleOf(tree, rows.empty() ? -1 : 0);
  if (relation == TVGN_CARET) return HandleOf(tree, tree.currentSelection);
  int row = RowOf(tree, item);
  if (row < 0) return 0;
  switch (relation) {
    case TVGN_CHILD:
      return HandleOf(tree, FirstChild(rows, row));
    case TVGN_NEXT:
      return HandleOf(tree, NextSibling(rows, row));
    case TVGN_PARENT:
      return HandleOf(tree, ParentRow(rows, row));
    default:
      return 0;
  }
}

// TVM_GETITEMA: the text, the open and selected states and whether the row
// has a box.
BOOL GetItem(const Window& tree, TVITEMA* item) {
  int row = item ? RowOf(tree, reinterpret_cast<LPARAM>(item->hItem)) : -1;
  if (row < 0) return FALSE;
  const TreeItem& data = tree.treeItems[size_t(row)];
  if (item->mask & TVIF_TEXT) CopyText(data.text, item->pszText, item->cchTextMax);
  if (item->mask & TVIF_STATE) {
    UINT state =
        (data.expanded ? TVIS_EXPANDED : 0) | (row == tree.currentSelection ? TVIS_SELECTED : 0);
    item->state = state & item->stateMask;
  }
  if (item->mask & TVIF_CHILDREN) item->cChildren = data.expandable ? 1 : 0;
  return TRUE;
}

}  // namespace

void InsertTreeRows(Window& tree, int after, std::vector<TreeItem> rows) {
  for (TreeItem& row : rows) row.id = ++tree.lastTreeId;
  if (tree.currentSelection > after) tree.currentSelection += int(rows.size());
  tree.treeItems.insert(tree.treeItems.begin() + (after + 1), rows.begin(), rows.end());
}

void RemoveTreeRowsBelow(WindowSystem& system, Window& tree, int row) {
  std::vector<TreeItem>& rows = tree.treeItems;
  int end = row + 1;
  while (end < int(rows.size()) && rows[size_t(end)].depth > rows[size_t(row)].depth) ++end;
  rows.erase(rows.begin() + (row + 1), rows.begin() + end);
  int& selected = tree.currentSelection;
  if (selected >= end) {
    selected -= end - row - 1;
  } else if (selected > row) {  // a row closed over the selection takes it
    SetSelection(system, tree, row);
  }
}

LRESULT TreeViewProcedure(WindowSystem& system, Window& window, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  switch (message) {
    case TVM_GETNEXTITEM:
      return NextItem(window, wParam, lParam);
    case TVM_GETITEMA:
      return GetItem(window, reinterpret_cast<TVITEMA*>(lParam));
    case TVM_EXPAND: {
      int row = RowOf(window, lParam);
      if (row < 0) return FALSE;
      bool open = window.treeItems[size_t(row)].expanded;
      if ((wParam == TVE_EXPAND && !open) || (wParam == TVE_COLLAPSE && open)) {
        RequestToggle(system, window, row);
      }
      return TRUE;
    }
    case WM_SETFOCUS:  // a tree that takes the focus with no row selected selects its first
      if (window.currentSelection < 0 && !window.treeItems.empty()) SetSelection(system, window, 0);
      return 0;
    case TVM_SELECTITEM: {
      int row = RowOf(window, lParam);
      if (wParam != TVGN_CARET || (row < 0 && lParam != 0)) return FALSE;
      SetSelection(system, window, row);
      return TRUE;
    }
    default:
      return DefaultProcedure(system, window, message, wParam, lParam);
  }
}

void SelectTreeItem(WindowSystem& system, Window& tree, int index) {
  HWND handle = tree.handle();
  system.setFocus(handle);
  Window* still = system.find(handle);
  if (!still || index < 0 || index >= int(still->treeItems.size())) return;
  bool changed = still->currentSelection != index;
  still->currentSelection = index;
  system.changed(*still);
  if (changed) system.notifyParent(*still, kTreeSelectionChanged);
}

void ToggleTreeItem(WindowSystem& system, Window& tree, int index) {
  HWND handle = tree.handle();
  SelectTreeItem(system, tree, index);
  Window* still = system.find(handle);
  if (!still || index < 0 || index >= int(still->treeItems.size())) return;
  if (still->treeItems[size_t(index)].expandable) RequestToggle(system, *still, index);
}

void PressTreeKey(WindowSystem& system, Window& tree, Key key) {
  int count = int(tree.treeItems.size()), row = tree.currentSelection;
  if (count == 0) return;
  if (row < 0) {  // with nothing selected, any key selects the first row
    SelectTreeItem(system, tree, 0);
    return;
  }
  switch (key) {
    case Key::Up:
      if (row > 0) SelectTreeItem(system, tree, row - 1);
      break;
    case Key::Down:
      if (row + 1 < count) SelectTreeItem(system, tree, row + 1);
      break;
    case Key::Home:
      SelectTreeItem(system, tree, 0);
      break;
    case Key::End:
      SelectTreeItem(system, tree, count - 1);
      break;
    case Key::Right:
    case Key::Left:
      Open(system, tree, row, key == Key::Right);
      break;
    default:
      break;
  }
}

// + and - open and close; a letter goes to the next row whose text starts
// with it, from the one after the selection round to it.
void TypeTreeCharacter(WindowSystem& system, Window& tree, char c) {
  int count = int(tree.treeItems.size()), row = tree.currentSelection;
  if (count == 0) return;
  if ((c == '+' || c == '-') && row >= 0) {
    Open(system, tree, row, c == '+');
    return;
  }
  char wanted = base::FoldCase(c);
  for (int step = 1; step <= count; ++step) {
    int candidate = (row + step + count) % count;
    const std::string& text = tree.treeItems[size_t(candidate)].text;
    if (!text.empty() && base::FoldCase(text[0]) == wanted) {
      SelectTreeItem(system, tree, candidate);
      return;
    }
  }
}

}  // namespace platform::ui
