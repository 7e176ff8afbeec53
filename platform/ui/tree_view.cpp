// SysTreeView32, as far as the folder browser needs it: rows with a depth,
// one selected row, and requests to expand or collapse a row, which the
// tree's owner carries out; its keys, as a person uses them.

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

}  // namespace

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
  if (still->treeItems[size_t(index)].expandable) system.notifyParent(*still, kTreeToggleRequested);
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
