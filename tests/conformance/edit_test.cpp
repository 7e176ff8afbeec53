// An edit control's selection and caret as EM_SETSEL leaves them, and the
// lines of a multi-line edit: where a line ends and how long it is.
#include <string>
#include <vector>

#include "tests/conformance/posted_keys.h"
#include "tests/conformance/scratch_folder.h"

namespace conformance {
namespace {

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
    make(WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, row.text);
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
