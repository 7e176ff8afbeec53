// An edit control's selection and caret as EM_SETSEL leaves them, and the
// lines of a multi-line edit: where a line ends and how long it is.
#include <string>
#include <vector>

#include "tests/conformance/posted_keys.h"
#include "tests/conformance/scratch_folder.h"

namespace conformance {
namespace {

// A multi-line edit that scrolls rather than wraps.
constexpr DWORD kMultiline =
    WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL;

class EditControls : public ScratchFolder {
 protected:
  ~EditControls() override {
    if (edit_) DestroyWindow(edit_);
  }
  HWND make(DWORD style, const char* text) {
    if (edit_) DestroyWindow(edit_);
    edit_ =
        CreateWindowExA(0, "EDIT", "", style, 0, 0, 600, 200, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(edit_, nullptr);
    SendMessageA(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    return edit_;
  }
  std::string selection() const {
    DWORD start = 0, end = 0;
    SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return std::to_string(start) + "-" + std::to_string(end);
  }
  std::string text() const {
    char buffer[64] = "";
    GetWindowTextA(edit_, buffer, sizeof buffer);
    return buffer;
  }
  // The text with the selection in brackets, or "|" at the caret.
  std::string shown() const {
    DWORD start = 0, end = 0;
    SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    std::string shown = text();
    if (start == end) return shown.insert(start, "|");
    return shown.insert(end, "]").insert(start, "[");
  }

  HWND edit_ = nullptr;
};

// Each row selects, then extends the selection with Shift+Right from where
// the caret stands, then types over it: the selection after each, and the text.
TEST_F(EditControls, SelectionAndCaretFollowEmSetSel) {
  struct Selection {
    int start;
    int end;
  };
  struct Row {
    const char* what;
    std::vector<Selection> selections;
    const char* expected;
  };
  const Row rows[] = {
      {"the caret at the end given", {{2, 4}}, "2-4 2-5 abxf"},
      {"an end before the start: the caret at the start", {{4, 2}}, "2-4 3-4 abcxef"},
      {"0 and -1 select everything", {{0, -1}}, "0-6 0-6 x"},
      {"-1 and any end -1 reach the end", {{2, -1}}, "2-6 2-6 abx"},
      {"a start of -1 takes the selection away and keeps the caret",
       {{1, 3}, {-1, 0}},
       "3-3 3-4 abcxef"},
      {"positions past the text stand at its end", {{9, 20}}, "6-6 6-6 abcdefx"},
  };
  for (const Row& row : rows) {
    make(ES_AUTOHSCROLL, "abcdef");
    for (const Selection& selection : row.selections) {
      SendMessageA(edit_, EM_SETSEL, WPARAM(selection.start), LPARAM(selection.end));
    }
    std::string seen = selection();
    HoldShift(true);
    SendMessageA(edit_, WM_KEYDOWN, VK_RIGHT, 1);
    HoldShift(false);
    seen += " " + selection();
    SendMessageA(edit_, WM_CHAR, 'x', 1);
    EXPECT_EQ(seen + " " + text(), row.expected) << row.what;
  }
}

// The caret keys as WM_KEYDOWN brings them to the edit, with Shift and Control
// held in the keyboard state; Backspace comes as its character. Each row
// shows the text with the selection in brackets, or "|" where the caret
// stands when nothing is selected.
TEST_F(EditControls, CaretKeysMoveAndSelectAsUser32Does) {
  const std::string kPath = "c:\\Program Files\\IE";
  const std::string kLines = "one two\r\nthree";
  struct Row {
    const char* what;
    DWORD style;
    std::string text;
    int anchor, caret;
    UINT key;
    bool shift, control;
    const char* shown;
    // Where wine's edit control answers otherwise. Its Ctrl+arrows stop at
    // punctuation as well, where Windows' default word-break function breaks
    // at spaces only; and without Shift its arrows move the caret on from
    // where it stands, where Windows' close a selection at its own end.
    const char* onWine = nullptr;
  };
  const Row rows[] = {
      {"left", 0, kPath, 4, 4, VK_LEFT, false, false, "c:\\|Program Files\\IE"},
      {"left closes a selection at its start", 0, kPath, 3, 6, VK_LEFT, false, false,
       "c:\\|Program Files\\IE", "c:\\Pr|ogram Files\\IE"},
      {"right closes it at its end", 0, kPath, 6, 3, VK_RIGHT, false, false,
       "c:\\Pro|gram Files\\IE", "c:\\P|rogram Files\\IE"},
      {"shift+left shrinks from the caret", 0, kPath, 3, 6, VK_LEFT, true, false,
       "c:\\[Pr]ogram Files\\IE"},
      {"shift+home selects back to the start", 0, kPath, 3, 3, VK_HOME, true, false,
       "[c:\\]Program Files\\IE"},
      {"shift+end", 0, kPath, 3, 3, VK_END, true, false, "c:\\[Program Files\\IE]"},
      {"ctrl+right goes to the next word", 0, kPath, 0, 0, VK_RIGHT, false, true,
       "c:\\Program |Files\\IE", "c:|\\Program Files\\IE"},
      {"ctrl+left to the word's start", 0, kPath, 18, 18, VK_LEFT, false, true,
       "c:\\Program |Files\\IE", "c:\\Program Files|\\IE"},
      {"home in a line", kMultiline, kLines, 12, 12, VK_HOME, false, false, "one two\r\n|three"},
      {"end in a line", kMultiline, kLines, 1, 1, VK_END, false, false, "one two|\r\nthree"},
      {"ctrl+end ends the text", kMultiline, kLines, 1, 1, VK_END, false, true,
       "one two\r\nthree|"},
      {"down keeps the column", kMultiline, "one\r\none two", 2, 2, VK_DOWN, false, false,
       "one\r\non|e two"},
      {"up to a shorter line ends it", kMultiline, "ab\r\nlonger", 9, 9, VK_UP, false, false,
       "ab|\r\nlonger"},
      {"right passes a line end at once", kMultiline, kLines, 7, 7, VK_RIGHT, false, false,
       "one two\r\n|three"},
      {"left too", kMultiline, kLines, 9, 9, VK_LEFT, false, false, "one two|\r\nthree"},
      {"delete takes the next character", 0, kPath, 3, 3, VK_DELETE, false, false,
       "c:\\|rogram Files\\IE"},
      {"delete takes a line end whole", kMultiline, kLines, 7, 7, VK_DELETE, false, false,
       "one two|three"},
      {"backspace takes a line end whole", kMultiline, kLines, 9, 9, VK_BACK, false, false,
       "one two|three"},
      {"backspace takes the selection", 0, kPath, 3, 11, VK_BACK, false, false, "c:\\|Files\\IE"},
      {"a read-only edit keeps its text", ES_READONLY, kPath, 3, 3, VK_DELETE, false, false,
       "c:\\|Program Files\\IE"},
  };
  for (const Row& row : rows) {
    make(ES_AUTOHSCROLL | row.style, row.text.c_str());
    SendMessageA(edit_, EM_SETSEL, WPARAM(row.anchor), LPARAM(row.caret));
    HoldKeys(row.shift, row.control);
    if (row.key == VK_BACK) {
      SendMessageA(edit_, WM_CHAR, '\b', 1);
    } else {
      SendMessageA(edit_, WM_KEYDOWN, row.key, 1);
    }
    HoldKeys(false, false);
    EXPECT_EQ(shown(), OnWine() && row.onWine ? row.onWine : row.shown) << row.what;
  }
}

// One level of undo. Each row sets the text and the selection, then takes its
// steps: "type TEXT" sends the characters (and writes the last one's answer),
// "delete", "cut", "select START END", "settext TEXT" and "empty"
// (EM_EMPTYUNDOBUFFER) change without a word, "can" writes EM_CANUNDO's
// answer, "undo" EM_UNDO's and the text after it, "ctrl-z" the text after
// Ctrl+Z's character.
TEST_F(EditControls, UndoTakesBackTheLastChange) {
  struct Row {
    const char* what;
    DWORD style;
    const char* text;
    int anchor, caret;
    std::vector<std::string> steps;
    const char* expected;
    // With nothing to undo, wine's edit control moves the caret to where the
    // last change began (the start of the text when there was none), and a
    // multi-line one answers TRUE; Windows documents FALSE for an undo that
    // fails, and nothing that moves the caret.
    const char* onWine = nullptr;
  };
  const Row rows[] = {
      {"text set is no change",
       0,
       "abc",
       3,
       3,
       {"can", "undo"},
       "can 0, undo 1 abc|",
       "can 0, undo 1 |abc"},
      {"a multi-line edit says it undid nothing",
       kMultiline,
       "abc",
       3,
       3,
       {"undo"},
       "undo 0 abc|",
       "undo 1 |abc"},
      {"typing is one change, and undoing it is one too: what comes back is selected",
       0,
       "ab",
       2,
       2,
       {"type cd", "can", "undo", "can", "undo"},
       "typed 1, can 1, undo 1 ab|, can 1, undo 1 ab[cd]"},
      {"typing over a selection gives it back",
       0,
       "abcdef",
       1,
       4,
       {"type x", "undo"},
       "typed 1, undo 1 a[bcd]ef"},
      {"typing elsewhere is a change of its own",
       0,
       "ab",
       2,
       2,
       {"type c", "select 0 0", "type d", "undo"},
       "typed 1, typed 1, undo 1 |abc"},
      {"Delete", 0, "abc", 1, 1, {"delete", "undo"}, "undo 1 a[b]c"},
      {"a cut", 0, "abcd", 1, 3, {"cut", "undo"}, "undo 1 a[bc]d"},
      {"Ctrl+Z", kMultiline, "one", 3, 3, {"type two", "ctrl-z"}, "typed 1, ctrl-z one|"},
      {"EM_EMPTYUNDOBUFFER forgets the change",
       kMultiline,
       "ab",
       2,
       2,
       {"type c", "empty", "can", "undo"},
       "typed 1, can 0, undo 0 abc|",
       "typed 1, can 0, undo 1 ab|c"},
      {"WM_SETTEXT forgets it", 0, "ab", 2, 2, {"type c", "settext xy", "can"}, "typed 1, can 0"},
  };
  for (const Row& row : rows) {
    make(ES_AUTOHSCROLL | row.style, row.text);
    SendMessageA(edit_, EM_SETSEL, WPARAM(row.anchor), LPARAM(row.caret));
    std::string log;
    for (const std::string& step : row.steps) {
      std::string verb = step.substr(0, step.find(' '));
      std::string rest = step.size() > verb.size() ? step.substr(verb.size() + 1) : "";
      if (verb == "type") {
        LRESULT answer = 0;
        for (char c : rest) {
          answer = SendMessageA(edit_, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
        }
        AddEvent(log, "typed " + std::to_string(answer));
      } else if (verb == "delete") {
        SendMessageA(edit_, WM_KEYDOWN, VK_DELETE, 1);
      } else if (verb == "cut") {
        SendMessageA(edit_, WM_CUT, 0, 0);
      } else if (verb == "select") {
        int start = std::stoi(rest), end = std::stoi(rest.substr(rest.find(' ') + 1));
        SendMessageA(edit_, EM_SETSEL, WPARAM(start), LPARAM(end));
      } else if (verb == "settext") {
        SendMessageA(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(rest.c_str()));
      } else if (verb == "empty") {
        SendMessageA(edit_, EM_EMPTYUNDOBUFFER, 0, 0);
      } else if (verb == "can") {
        AddEvent(log, "can " + std::to_string(SendMessageA(edit_, EM_CANUNDO, 0, 0)));
      } else if (verb == "undo") {
        LRESULT answer = SendMessageA(edit_, EM_UNDO, 0, 0);
        AddEvent(log, "undo " + std::to_string(answer) + " " + shown());
      } else if (verb == "ctrl-z") {
        SendMessageA(edit_, WM_CHAR, 0x1A, 1);
        AddEvent(log, "ctrl-z " + shown());
      }
    }
    EXPECT_EQ(log, OnWine() && row.onWine ? row.onWine : row.expected) << row.what;
  }
}

// The lines as EM_GETLINECOUNT, EM_LINEINDEX and EM_LINELENGTH give them:
// "start+length" for each.
TEST_F(EditControls, OnlyCrLfEndsALine) {
  struct Row {
    const char* text;
    const char* expected;
    // Wine's edit control ends a line at a bare LF as well; Windows' shows
    // the LF as a character of its line.
    const char* onWine = nullptr;
  };
  const Row rows[] = {
      {"one\r\ntwo", "0+3 5+3"}, {"one\ntwo", "0+7", "0+3 4+3"},    {"one\rtwo", "0+7"},
      {"one\r\n", "0+3 5+0"},    {"one\r\n\r\ntwo", "0+3 5+0 7+3"}, {"", "0+0"},
  };
  for (const Row& row : rows) {
    make(kMultiline, row.text);
    int count = int(SendMessageA(edit_, EM_GETLINECOUNT, 0, 0));
    std::string lines;
    for (int line = 0; line < count; ++line) {
      LRESULT start = SendMessageA(edit_, EM_LINEINDEX, WPARAM(line), 0);
      LRESULT length = SendMessageA(edit_, EM_LINELENGTH, WPARAM(start), 0);
      if (!lines.empty()) lines += " ";
      lines += std::to_string(start) + "+" + std::to_string(length);
    }
    const char* expected = OnWine() && row.onWine ? row.onWine : row.expected;
    EXPECT_EQ(lines, expected) << row.text;
  }
}

}  // namespace
}  // namespace conformance
