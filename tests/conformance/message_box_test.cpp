// What MessageBoxA answers to the keys and the close box: a dialog owns the
// box, and a timer of the dialog posts one step on each tick to the box's
// focused button (or the close to the box itself) until the box returns.
#include <string>
#include <vector>

#include "tests/conformance/posted_keys.h"
#include "tests/conformance/scratch_folder.h"

namespace conformance {
namespace {

constexpr UINT_PTR kOpenTimer = 98;
constexpr UINT_PTR kStepTimer = 99;

struct Asked {
  UINT type = MB_OK;
  std::vector<Step> steps;
  size_t next = 0;
  std::string log;
};
Asked* asked = nullptr;

void Record(const std::string& event) { AddEvent(asked->log, event); }

// One step to the box; a step after the last means the box did not answer.
void TakeStep(HWND dialog) {
  HWND focus = GetFocus();
  HWND box = focus ? GetParent(focus) : nullptr;
  if (asked->next == asked->steps.size()) {
    Record("still open");
    KillTimer(dialog, kStepTimer);
    if (box) PostMessageA(GetDlgItem(box, asked->type == MB_YESNO ? IDNO : IDOK), BM_CLICK, 0, 0);
    return;
  }
  if (asked->next > 0) Record("open");
  PostStep(asked->steps[asked->next++], box, focus);
}

INT_PTR CALLBACK OwnerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetTimer(dialog, kOpenTimer, 10, nullptr);
      return TRUE;
    case WM_TIMER:
      if (wParam == kStepTimer) TakeStep(dialog);
      if (wParam == kOpenTimer) {
        KillTimer(dialog, kOpenTimer);
        SetTimer(dialog, kStepTimer, 20, nullptr);
        int answer = MessageBoxA(dialog, "Text", "Caption", asked->type);
        KillTimer(dialog, kStepTimer);
        Record("answer " + std::to_string(answer));
        EndDialog(dialog, 0);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

struct Row {
  const char* what;
  UINT type;
  std::vector<Step> steps;
  const char* expected;
  // Where wine answers otherwise: MessageBoxA is documented to give IDOK for
  // Escape where OK is the only button, and to ignore Escape where there is
  // no Cancel button (its close box is then disabled); wine's box gives
  // IDCANCEL for both and for the close box.
  const char* onWine = nullptr;
};

// The scratch folder's machine is the one whose windows the boxes are.
class MessageBoxAnswers : public ScratchFolder {
 protected:
  std::string ask(const Row& row) {
    Asked played;
    played.type = row.type;
    played.steps = row.steps;
    asked = &played;
    INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), "KEYS", nullptr, OwnerProc, 0);
    asked = nullptr;
    if (result == -1) return "no dialog";
    return played.log;
  }
};

TEST_F(MessageBoxAnswers, KeysAndTheCloseBoxGiveWhatUser32Gives) {
  const Row rows[] = {
      {"Enter on OK", MB_OK, {kEnter}, "answer 1"},
      {"Escape where OK is the only button", MB_OK, {kEscape}, "answer 1", "answer 2"},
      {"the close box where OK is the only button", MB_OK, {kClose}, "answer 1", "answer 2"},
      {"Enter on Yes, the first button", MB_YESNO, {kEnter}, "answer 6"},
      {"Tab to No and Enter", MB_YESNO, {kTab, kEnter}, "open, answer 7"},
      {"Escape and the close box do nothing where the box asks Yes or No",
       MB_YESNO,
       {kEscape, kClose},
       "open, still open, answer 7",
       "answer 2"},
      {"the letters of Yes and No", MB_YESNO, {Char('n')}, "answer 7"},
  };
  for (const Row& row : rows) {
    const char* expected = OnWine() && row.onWine ? row.onWine : row.expected;
    EXPECT_EQ(ask(row), expected) << row.what;
  }
}

// Where a box puts its parts, as a person sees them: the client area's size,
// then the text's and each button's rectangle in it ("x,y wxh").
struct Measured {
  const char* text;
  const char* caption;
  UINT type;
  std::string layout;
};
Measured* measured = nullptr;

std::string RectIn(HWND box, HWND control) {
  RECT outer, client, rect;
  GetWindowRect(box, &outer);
  GetClientRect(box, &client);
  GetWindowRect(control, &rect);
  // The client area lies in the frame's middle, its bottom on the bottom frame.
  int frame = ((outer.right - outer.left) - client.right) / 2;
  int left = outer.left + frame, top = outer.bottom - frame - client.bottom;
  return std::to_string(rect.left - left) + "," + std::to_string(rect.top - top) + " " +
         std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

std::string LayoutOf(HWND box) {
  RECT client;
  GetClientRect(box, &client);
  std::string layout = std::to_string(client.right) + "x" + std::to_string(client.bottom);
  if (HWND text = GetDlgItem(box, 0xFFFF)) layout += " text " + RectIn(box, text);
  for (int id : {IDOK, IDYES, IDNO}) {
    if (HWND button = GetDlgItem(box, id)) layout += " button " + RectIn(box, button);
  }
  return layout;
}

INT_PTR CALLBACK MeasuringProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetTimer(dialog, kOpenTimer, 10, nullptr);
      return TRUE;
    case WM_TIMER:
      if (wParam == kStepTimer) {
        KillTimer(dialog, kStepTimer);
        HWND box = GetParent(GetFocus());
        measured->layout = LayoutOf(box);
        HWND answer = GetDlgItem(box, IDOK) ? GetDlgItem(box, IDOK) : GetDlgItem(box, IDNO);
        PostMessageA(answer, BM_CLICK, 0, 0);
      }
      if (wParam == kOpenTimer) {
        KillTimer(dialog, kOpenTimer);
        SetTimer(dialog, kStepTimer, 20, nullptr);
        MessageBoxA(dialog, measured->text, measured->caption, measured->type);
        EndDialog(dialog, 0);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

// Wine's buttons stand 3 pixels right of the middle of the client area.
std::string CentredAsWine(const std::string& layout) {
  std::string shifted;
  size_t at = 0;
  for (size_t found; (found = layout.find("button ", at)) != std::string::npos;) {
    size_t x = found + 7, comma = layout.find(',', x);
    shifted +=
        layout.substr(at, x - at) + std::to_string(std::stoi(layout.substr(x, comma - x)) + 3);
    at = comma;
  }
  return shifted + layout.substr(at);
}

// A box writes its text in the system's message font. The layer's is the
// dialog font, 8 pt "MS Sans Serif", as on Windows 95; on Windows the rows set
// that font while they run, so that both measure the same text alike.
class DialogMessageFont {
#ifdef _WIN32
 public:
  DialogMessageFont() {
    saved_.cbSize = sizeof saved_;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
    NONCLIENTMETRICSA metrics = saved_;
    metrics.lfMessageFont.lfHeight = -11;
    metrics.lfMessageFont.lfWeight = FW_NORMAL;
    lstrcpyA(metrics.lfMessageFont.lfFaceName, "MS Sans Serif");
    SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  }
  ~DialogMessageFont() {
    SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
  }

 private:
  NONCLIENTMETRICSA saved_ = {};
#endif
};

// Windows documents no layout for its message boxes; these rows hold what
// wine makes, which breaks the text as DrawText does in lines of at most 264
// pixels (a space that ends a line counts), with margins of 12 pixels at the
// sides and 8 above, below and between, and buttons of 52 x 26 pixels 17
// apart, centred.
TEST_F(MessageBoxAnswers, LayoutIsWhatUser32Makes) {
  struct Row {
    const char* what;
    const char* text;
    const char* caption;
    UINT type;
    const char* expected;
  };
  const Row rows[] = {
      {"a word: the button's row sets the width", "Text", "Caption", MB_OK,
       "98x63 text 12,8 74x13 button 23,29 52x26"},
      {"a line beside the icon", "There is no Internet Explorer in your system", "Info!",
       MB_OK | MB_ICONINFORMATION, "270x82 text 56,17 202x13 button 109,48 52x26"},
      {"a line that wraps", "Select atleast one option to install plugin or Use Cancel to Exit!",
       "Just a moment please...", MB_OK | MB_ICONQUESTION,
       "330x82 text 56,11 262x26 button 139,48 52x26"},
      {"two lines, the second wrapped: the icon is centred on the text",
       "Installation Completed!\nReadME file will be displayed now and we suggest you to read "
       "completely for Info. on how to use....",
       "Welcome!", MB_OK | MB_ICONEXCLAMATION, "329x89 text 56,8 261x39 button 138,55 52x26"},
      {"Yes and No", "Do you want to Exit from Setup?", "Are you sure?", MB_YESNO | MB_ICONQUESTION,
       "220x82 text 56,17 152x13 button 49,48 52x26 button 118,48 52x26"},
      {"a list of lines",
       "Installation finished, but some files could not be installed:\nc:\\WINDOWS\\Fonts\\"
       "ISCII01.TTF\nc:\\Program Files\\Netscape\\Plugins\\npiscii.dll\n\nSetup ends.",
       "Welcome!", MB_OK | MB_ICONEXCLAMATION, "292x128 text 56,8 224x78 button 120,94 52x26"},
      {"a word longer than a line stays whole",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ", "Welcome!", MB_OK,
       "400x63 text 12,8 376x13 button 174,29 52x26"},
      {"no text", "", "Welcome!", MB_OK, "98x50 text 12,8 74x0 button 23,16 52x26"},
      {"the caption does not widen the box", "Text", "A caption that is wider than the text it has",
       MB_OK, "98x63 text 12,8 74x13 button 23,29 52x26"},
  };
  [[maybe_unused]] DialogMessageFont font;
  for (const Row& row : rows) {
    Measured box{row.text, row.caption, row.type, ""};
    measured = &box;
    DialogBoxParamA(GetModuleHandleA(nullptr), "KEYS", nullptr, MeasuringProc, 0);
    measured = nullptr;
    EXPECT_EQ(box.layout, OnWine() ? CentredAsWine(row.expected) : row.expected) << row.what;
  }
}

}  // namespace
}  // namespace conformance
