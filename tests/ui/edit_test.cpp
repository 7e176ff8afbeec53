// An edit control as a person at the keyboard meets it: the caret keys, with
// Shift to select and Control to move by words; Backspace and Delete; the
// clipboard's keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "tests/support/ui_fixture.h"

namespace {

using platform::ui::kControl;
using platform::ui::Key;
using platform::ui::kShift;

class EditKeys : public testing_support::UiTest {
 protected:
  // A focused edit in an active dialog, with this text and selection (the
  // caret at `caret`, the selection's other end at `anchor`).
  HWND edit(DWORD style, const std::string& text, int anchor, int caret) {
    if (!dialog_) {
      dialog_ = CreateWindowExA(0, "#32770", "dialog", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
    }
    DestroyWindow(edit_);
    // A multi-line edit shows four lines of 14 pixels a page.
    int height = (style & ES_MULTILINE) ? 60 : 20;
    edit_ =
        CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 150,
                        height, dialog_, reinterpret_cast<HMENU>(intptr_t(4)), nullptr, nullptr);
    windows_.activate(dialog_);
    SetFocus(edit_);
    SetWindowTextA(edit_, text.c_str());
    SendMessageA(edit_, EM_SETSEL, WPARAM(anchor), LPARAM(caret));
    return edit_;
  }
  // The text with the selection marked: "[" and "]" around it, "|" at the caret.
  std::string shown() const {
    const platform::ui::Window& window = *windows_.find(edit_);
    std::string text = window.text;
    int caret = platform::ui::EditCaret(window);
    if (window.selectionStart == window.selectionEnd) return text.insert(size_t(caret), "|");
    text.insert(size_t(window.selectionEnd), caret == window.selectionEnd ? "|]" : "]");
    text.insert(size_t(window.selectionStart), caret == window.selectionStart ? "[|" : "[");
    return text;
  }

  HWND dialog_ = nullptr;
  HWND edit_ = nullptr;
};

TEST_F(EditKeys, MoveTheCaretAndSelectAsWindowsDoes) {
  const std::string kPath = "c:\\Program Files\\IE";
  const std::string kLines = "one two\r\nthree";
  const std::string kTen = "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9";
  const struct {
    const char* name;
    DWORD style;
    std::string text;
    int anchor, caret;
    Key key;
    unsigned modifiers;
    const char* shown;
  } rows[] = {
      {"left", 0, kPath, 4, 4, Key::Left, 0, "c:\\|Program Files\\IE"},
      {"left closes a selection at its start", 0, kPath, 3, 6, Key::Left, 0,
       "c:\\|Program Files\\IE"},
      {"right closes it at its end", 0, kPath, 6, 3, Key::Right, 0, "c:\\Pro|gram Files\\IE"},
      {"shift+right selects", 0, kPath, 3, 3, Key::Right, kShift, "c:\\[P|]rogram Files\\IE"},
      {"shift+left shrinks from the caret", 0, kPath, 3, 6, Key::Left, kShift,
       "c:\\[Pr|]ogram Files\\IE"},
      {"shift+home selects back to the start", 0, kPath, 3, 3, Key::Home, kShift,
       "[|c:\\]Program Files\\IE"},
      {"shift+end", 0, kPath, 3, 3, Key::End, kShift, "c:\\[Program Files\\IE|]"},
      {"end", 0, kPath, 0, 0, Key::End, 0, "c:\\Program Files\\IE|"},
      {"ctrl+right goes to the next word", 0, kPath, 0, 0, Key::Right, kControl,
       "c:\\Program |Files\\IE"},
      {"ctrl+left to the word's start", 0, kPath, 18, 18, Key::Left, kControl,
       "c:\\Program |Files\\IE"},
      {"up in a single line is left", 0, kPath, 4, 4, Key::Up, 0, "c:\\|Program Files\\IE"},
      {"home in a line", ES_MULTILINE, kLines, 12, 12, Key::Home, 0, "one two\r\n|three"},
      {"end in a line", ES_MULTILINE, kLines, 1, 1, Key::End, 0, "one two|\r\nthree"},
      {"ctrl+end ends the text", ES_MULTILINE, kLines, 1, 1, Key::End, kControl,
       "one two\r\nthree|"},
      {"down keeps the column", ES_MULTILINE, kLines, 2, 2, Key::Down, 0, "one two\r\nth|ree"},
      {"up to a shorter line ends it", ES_MULTILINE, "ab\r\nlonger", 9, 9, Key::Up, 0,
       "ab|\r\nlonger"},
      {"right passes a line end at once", ES_MULTILINE, kLines, 7, 7, Key::Right, 0,
       "one two\r\n|three"},
      {"left too", ES_MULTILINE, kLines, 9, 9, Key::Left, 0, "one two|\r\nthree"},
      {"page down moves by the lines in view", ES_MULTILINE, kTen, 1, 1, Key::PageDown, 0,
       "l0\r\nl1\r\nl2\r\nl3\r\nl|4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9"},
      {"page up stops at the first line", ES_MULTILINE, kTen, 9, 9, Key::PageUp, kShift,
       "l[|0\r\nl1\r\nl]2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9"},
      {"delete takes the next character", 0, kPath, 3, 3, Key::Delete, 0, "c:\\|rogram Files\\IE"},
      {"delete takes a line end whole", ES_MULTILINE, kLines, 7, 7, Key::Delete, 0,
       "one two|three"},
      {"backspace takes a line end whole", ES_MULTILINE, kLines, 9, 9, Key::Backspace, 0,
       "one two|three"},
      {"backspace takes the selection", 0, kPath, 3, 11, Key::Backspace, 0, "c:\\|Files\\IE"},
      {"a read-only edit keeps its text", ES_READONLY, kPath, 3, 3, Key::Delete, 0,
       "c:\\|Program Files\\IE"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    edit(row.style, row.text, row.anchor, row.caret);
    platform::ui::PressKey(windows_, row.key, row.modifiers);
    EXPECT_EQ(shown(), row.shown);
  }
}

TEST_F(EditKeys, TheClipboardsKeysCopyCutAndPaste) {
  using platform::ui::TypeCharacter;
  edit(0, "c:\\Program Files\\IE", 3, 10);
  TypeCharacter(windows_, 0x03);  // Ctrl+C
  EXPECT_EQ(windows_.clipboard(), "Program");
  platform::ui::PressKey(windows_, Key::End);
  TypeCharacter(windows_, 0x16);  // Ctrl+V
  EXPECT_EQ(shown(), "c:\\Program Files\\IEProgram|");
  edit(0, "c:\\Program Files\\IE", 0, 3);
  TypeCharacter(windows_, 0x18);  // Ctrl+X
  EXPECT_EQ(shown(), "|Program Files\\IE");
  EXPECT_EQ(windows_.clipboard(), "c:\\");
  platform::ui::PressKey(windows_, Key::Insert, kShift);  // Shift+Insert pastes
  EXPECT_EQ(shown(), "c:\\|Program Files\\IE");
  // A single line takes the first line of what is pasted; a read-only edit
  // gives its text but takes none.
  windows_.clipboardFromHost("d:\\New\r\nsecond line");
  edit(0, "", 0, 0);
  platform::ui::PressKey(windows_, Key::Insert, kShift);
  EXPECT_EQ(shown(), "d:\\New|");
  edit(ES_MULTILINE, "", 0, 0);
  TypeCharacter(windows_, 0x16);
  EXPECT_EQ(shown(), "d:\\New\r\nsecond line|");
  edit(ES_READONLY, "readme", 0, 4);
  TypeCharacter(windows_, 0x18);
  platform::ui::PressKey(windows_, Key::Insert, kControl);  // Ctrl+Insert copies
  EXPECT_EQ(shown(), "[read|]me");
  EXPECT_EQ(windows_.clipboard(), "read");
}

TEST_F(EditKeys, ADoubleClickSelectsAWord) {
  edit(0, "c:\\Program Files\\Internet Explorer", 0, 0);
  platform::ui::SelectWord(windows_, *windows_.find(edit_), 12);
  EXPECT_EQ(shown(), "c:\\Program [Files\\Internet|] Explorer");
}

}  // namespace
