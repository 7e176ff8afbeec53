// An edit control's keys: the caret keys (Page Up and Down by the lines a page
// shows), with Shift to extend the selection and Control to move by words or
// to the ends of the text; Delete; and the
// clipboard's Shift+Delete, Ctrl+Insert and Shift+Insert. A line end's CR LF
// is passed over as one character.
#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/edit_lines.h"
#include "platform/ui/input.h"

namespace platform::ui {
namespace {

// Where the default word-break procedure breaks: at white space alone.
bool BreaksWords(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool LineEndAt(const std::string& text, int at) {
  return at >= 0 && text.compare(size_t(at), 2, "\r\n") == 0;
}

// The start of the next word: past the rest of this one and the blanks after it.
int NextWordStart(const std::string& text, int at) {
  int length = int(text.size());
  while (at < length && !BreaksWords(text[size_t(at)])) ++at;
  while (at < length && BreaksWords(text[size_t(at)])) ++at;
  return at;
}

int WordStartBefore(const std::string& text, int at) {
  while (at > 0 && BreaksWords(text[size_t(at - 1)])) --at;
  while (at > 0 && !BreaksWords(text[size_t(at - 1)])) --at;
  return at;
}

// The caret one line up or down, in the same column or at the line's end.
int OtherLine(const Window& edit, int caret, int step) {
  std::vector<EditLine> lines = EditLines(edit.text);
  int line = LineOfOffset(edit.text, size_t(caret));
  int target = std::max(0, std::min(int(lines.size()) - 1, line + step));
  size_t column = size_t(caret) - lines[size_t(line)].start;
  return int(lines[size_t(target)].start + std::min(column, lines[size_t(target)].length));
}

int LineEdge(const Window& edit, int caret, bool end) {
  const EditLine line = EditLines(edit.text)[size_t(LineOfOffset(edit.text, size_t(caret)))];
  return int(end ? line.start + line.length : line.start);
}

// Where a caret key takes the caret. Without Shift, Left and Right first
// close a selection at its own end.
int CaretAfter(const Window& edit, Key key, unsigned modifiers) {
  const std::string& text = edit.text;
  int caret = EditCaret(edit), length = int(text.size());
  bool control = modifiers & kControl, extend = modifiers & kShift;
  bool selected = edit.selectionStart < edit.selectionEnd;
  bool multiline = edit.isMultilineEdit();
  if (!multiline && key == Key::Up) key = Key::Left;
  if (!multiline && key == Key::Down) key = Key::Right;
  switch (key) {
    case Key::Left:
      if (control) return WordStartBefore(text, caret);
      if (selected && !extend) return edit.selectionStart;
      return std::max(0, caret - (LineEndAt(text, caret - 2) ? 2 : 1));
    case Key::Right:
      if (control) return NextWordStart(text, caret);
      if (selected && !extend) return edit.selectionEnd;
      return std::min(length, caret + (LineEndAt(text, caret) ? 2 : 1));
    case Key::Home:
      return control || !multiline ? 0 : LineEdge(edit, caret, false);
    case Key::End:
      return control || !multiline ? length : LineEdge(edit, caret, true);
    case Key::Up:
    case Key::Down:
      return OtherLine(edit, caret, key == Key::Up ? -1 : 1);
    case Key::PageUp:
    case Key::PageDown: {
      if (!multiline) return caret;
      int page = EditPageLines(edit.rect.height, edit.style & WS_HSCROLL);
      return OtherLine(edit, caret, key == Key::PageUp ? -page : page);
    }
    default:
      return caret;
  }
}

void MoveCaret(WindowSystem& system, Window& edit, Key key, unsigned modifiers) {
  int caret = CaretAfter(edit, key, modifiers);
  int anchor = caret;
  if (modifiers & kShift) anchor = edit.caretAtStart ? edit.selectionEnd : edit.selectionStart;
  system.send(edit.handle(), EM_SETSEL, WPARAM(anchor), caret);
}

// Delete takes the selection, or the character after the caret.
void Delete(WindowSystem& system, Window& edit) {
  if (edit.selectionStart == edit.selectionEnd) {
    int caret = edit.selectionEnd;
    if (caret >= int(edit.text.size())) return;
    system.send(edit.handle(), EM_SETSEL, WPARAM(caret),
                caret + (LineEndAt(edit.text, caret) ? 2 : 1));
  }
  system.send(edit.handle(), WM_CLEAR, 0, 0);
}

}  // namespace

bool IsEditKey(Key key) {
  switch (key) {
    case Key::Enter:
    case Key::Escape:
    case Key::Tab:
    case Key::ShiftTab:
    case Key::Space:
    case Key::Backspace:
      return false;
    default:
      return true;
  }
}

void PressEditKey(WindowSystem& system, Window& edit, Key key, unsigned modifiers) {
  HWND handle = edit.handle();
  if (key == Key::Insert) {
    if (modifiers & kShift) system.send(handle, WM_PASTE, 0, 0);
    if (modifiers & kControl) system.send(handle, WM_COPY, 0, 0);
  } else if (key == Key::Delete) {
    if (modifiers & kShift) {
      system.send(handle, WM_CUT, 0, 0);
    } else if (!(edit.style & ES_READONLY)) {
      Delete(system, edit);
    }
  } else {
    MoveCaret(system, edit, key, modifiers);
  }
}

void SelectWord(WindowSystem& system, Window& edit, int offset) {
  const std::string& text = edit.text;
  int start = std::max(0, std::min(offset, int(text.size())));
  int end = start;
  while (start > 0 && !BreaksWords(text[size_t(start - 1)])) --start;
  while (end < int(text.size()) && !BreaksWords(text[size_t(end)])) ++end;
  system.send(edit.handle(), EM_SETSEL, WPARAM(start), end);
}

}  // namespace platform::ui
