// What the script's commands mean, over a screen of a few made-up windows:
// the meaning both players share.
#include "platform/automation/commands.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/automation/script_forms.h"

namespace {

using platform::automation::Command;
using platform::automation::KeyPress;
using platform::automation::ScreenRect;
using platform::automation::ScriptKey;
using platform::automation::WindowLook;

HWND Handle(int n) { return reinterpret_cast<HWND>(static_cast<intptr_t>(n)); }

// Windows in a map; the actions are written down instead of done.
class FakeScreen final : public platform::automation::Screen {
 public:
  HWND activeWindow = nullptr;
  HWND focused = nullptr;
  std::map<HWND, WindowLook> windows;
  std::map<HWND, std::vector<std::string>> lists;
  std::vector<std::string> done;
  std::vector<KeyPress> pressed;
  bool pressable = true;  // whether press() can press a key

  HWND add(int n, WindowLook look) {
    windows[Handle(n)] = std::move(look);
    return Handle(n);
  }

  HWND active() const override { return activeWindow; }
  HWND focus() const override { return focused; }
  HWND dialogFrom(const std::string& name) const override {
    for (const auto& [handle, look] : windows) {
      if (look.kind == WindowLook::kDialog && look.templateName == name) return handle;
    }
    return nullptr;
  }
  HWND child(HWND dialog, int id) const override {
    for (const auto& [handle, look] : windows) {
      if (look.parent == dialog && look.id == id) return handle;
    }
    return nullptr;
  }
  WindowLook look(HWND window) const override { return windows.at(window); }
  std::vector<std::string> items(HWND list) const override {
    auto found = lists.find(list);
    return found == lists.end() ? std::vector<std::string>{} : found->second;
  }
  bool inSight(HWND, std::string&) const override { return true; }
  bool rectHolds(HWND, const ScreenRect& wanted, const ScreenRect& seen,
                 std::string&) const override {
    return wanted == seen;
  }
  bool press(const KeyPress& key) override {
    pressed.push_back(key);
    return pressable;
  }
  bool close(HWND) override { return false; }
  void click(HWND control) override { done.push_back("click " + look(control).text); }
  void select(HWND, int index) override { done.push_back("select " + std::to_string(index)); }
  void type(HWND, const std::string& text) override { done.push_back("type " + text); }
  bool browseTo(HWND, const std::string&, std::string& found) override {
    found = "no such folder";
    return false;
  }
  void cancelBrowse(HWND) override { done.push_back("cancel"); }
  bool eject(char) override { return false; }
  void screenshot(const std::string& path) override { done.push_back("screenshot " + path); }
  void screenshotOfPage(const std::string& path, const std::string& page) override {
    done.push_back("screenshot " + path + " of " + page);
  }
};

WindowLook Dialog(const std::string& name) {
  WindowLook look;
  look.kind = WindowLook::kDialog;
  look.templateName = name;
  look.text = name;
  return look;
}

WindowLook Control(HWND parent, int id, WindowLook::Kind kind, const std::string& text) {
  WindowLook look;
  look.kind = kind;
  look.className = kind == WindowLook::kEdit ? "Edit" : "Button";
  look.parent = parent;
  look.id = id;
  look.text = text;
  return look;
}

struct Played {
  bool done;
  std::string expected;
  std::string found;
};

Played Play(FakeScreen& screen, const std::string& line) {
  std::optional<Command> command;
  std::string error;
  EXPECT_TRUE(platform::automation::ParseLine(line, 1, command, error)) << error;
  Played played{false, "", ""};
  played.done = platform::automation::Perform(screen, *command, played.expected, played.found);
  return played;
}

// Two dialogs: PAGE in front with a button, an edit and a list; BACK behind it.
class Commands : public ::testing::Test {
 protected:
  Commands() {
    page_ = screen_.add(1, Dialog("PAGE"));
    back_ = screen_.add(2, Dialog("BACK"));
    screen_.add(10, Control(page_, 10, WindowLook::kButton, "OK"));
    screen_.add(11, Control(page_, 11, WindowLook::kEdit, "old"));
    HWND list = screen_.add(12, Control(page_, 12, WindowLook::kListBox, ""));
    screen_.lists[list] = {"Hindi", "Tamil"};
    screen_.add(20, Control(back_, 10, WindowLook::kButton, "Behind"));
    screen_.activeWindow = page_;
  }

  FakeScreen screen_;
  HWND page_;
  HWND back_;
};

TEST_F(Commands, EveryVerbOfTheLanguageHasAMeaning) {
  const char* const kLines[] = {
      "dialog PAGE",
      "messagebox \"a\" \"b\"",
      "browser",
      "expect-text 10 \"\"",
      "expect-checked 10 0",
      "expect-list 12",
      "expect-selected 12 0",
      "expect-focus 10",
      "expect-icon none",
      "expect-rect 10 0 0 0 0",
      "expect-window 0 0 0 0",
      "click 10",
      "select 12 0",
      "type 11 \"x\"",
      "key enter",
      "close",
      "answer ok",
      "browse \"c:\\\\\"",
      "browse cancel",
      "eject a",
      "screenshot \"a.png\"",
  };
  std::string covered;
  for (const char* line : kLines) {
    Played played = Play(screen_, line);
    EXPECT_NE(played.expected, "a known command") << line;
    std::string verb = std::string(line).substr(0, std::string(line).find(' '));
    if (covered.find(verb + ",") == std::string::npos) covered += verb + ",";
  }
  std::stringstream known(platform::automation::KnownVerbs());
  for (std::string verb; std::getline(known >> std::ws, verb, ',');) {
    EXPECT_NE(covered.find(verb + ","), std::string::npos) << verb << " is not tried here";
  }
}

// The key words are one list: each word the forms show reaches the screen
// as its key, and a key the screen cannot press fails the line.
TEST_F(Commands, EveryKeyWordReachesTheScreenAndAKeyItCannotPressFails) {
  struct Row {
    const char* word;
    KeyPress::Kind kind;
    ScriptKey key;
    char character;
  };
  const Row rows[] = {
      {"enter", KeyPress::kKey, ScriptKey::Enter, 0},
      {"shift-tab", KeyPress::kKey, ScriptKey::ShiftTab, 0},
      {"page-down", KeyPress::kKey, ScriptKey::PageDown, 0},
      {"alt-o", KeyPress::kMnemonic, ScriptKey::Enter, 'o'},
      {"q", KeyPress::kCharacter, ScriptKey::Enter, 'q'},
      {"+", KeyPress::kCharacter, ScriptKey::Enter, '+'},
  };
  for (const Row& row : rows) {
    screen_.pressed.clear();
    EXPECT_TRUE(Play(screen_, std::string("key ") + row.word).done) << row.word;
    ASSERT_EQ(screen_.pressed.size(), 1u) << row.word;
    EXPECT_EQ(screen_.pressed[0].kind, row.kind) << row.word;
    EXPECT_EQ(screen_.pressed[0].character, row.character) << row.word;
    if (row.kind == KeyPress::kKey) {
      EXPECT_EQ(screen_.pressed[0].key, row.key) << row.word;
    }
  }
  // Every named word of the forms' list is a key.
  std::stringstream words(platform::automation::KeyWords());
  for (std::string word; std::getline(words, word, '|');) {
    if (word == "alt-X" || word == "X") continue;
    std::optional<KeyPress> key = platform::automation::ParseKeyPress(word);
    ASSERT_TRUE(key) << word;
    EXPECT_EQ(key->kind, KeyPress::kKey) << word;
  }
  for (const char* word : {"f1", "alt-", "alt-&", "ctrl-z", "*"}) {
    EXPECT_FALSE(platform::automation::ParseKeyPress(word)) << word;
  }
  screen_.pressable = false;
  Played refused = Play(screen_, "key enter");
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(refused.expected, "a key this screen can press");
  EXPECT_EQ(refused.found, "enter");
}

TEST_F(Commands, ActionsReachOnlyTheEnabledActiveWindowsControls) {
  EXPECT_TRUE(Play(screen_, "click PAGE:10").done);
  Played behind = Play(screen_, "click BACK:10");
  EXPECT_FALSE(behind.done);
  EXPECT_EQ(behind.found, "control BACK:10 outside the active window");
  screen_.windows[page_].enabled = false;
  Played disabled = Play(screen_, "click 10");
  EXPECT_FALSE(disabled.done);
  EXPECT_EQ(disabled.expected, "an active window");
  EXPECT_EQ(disabled.found, "dialog PAGE");
  EXPECT_EQ(screen_.done, std::vector<std::string>{"click OK"});
}

// A page that never waits is taken when it comes, not when the line is played.
TEST_F(Commands, AScreenshotNowOrOfAPageToCome) {
  EXPECT_TRUE(Play(screen_, "screenshot \"now.png\"").done);
  EXPECT_TRUE(Play(screen_, "screenshot \"later.png\" SEARCHING").done);
  EXPECT_EQ(screen_.done,
            (std::vector<std::string>{"screenshot now.png", "screenshot later.png of SEARCHING"}));
}

TEST_F(Commands, ExpectationsSayWhatTheyWantedAndWhatTheyFound) {
  struct Case {
    const char* line;
    bool done;
    const char* expected;
    const char* found;
  };
  const Case cases[] = {
      {"dialog page", true, "dialog page", "dialog PAGE"},
      {"dialog BACK", false, "dialog BACK", "dialog PAGE"},
      {"expect-text 11 \"new\"", false, "control 11 text \"new\"", "text \"old\""},
      {"expect-list 12 \"Hindi\" \"Tamil\"", true, "list \"Hindi\" \"Tamil\"",
       "list \"Hindi\" \"Tamil\""},
      {"expect-list 12", false, "list no items", "list \"Hindi\" \"Tamil\""},
      {"expect-text 99 \"\"", false, "control 99 text \"\"", "no control 99 in dialog PAGE"},
      {"expect-text NONE:1 \"\"", false, "control NONE:1 text \"\"", "no open dialog NONE"},
      {"expect-focus 10", false, "focus on control 10", "focus on no control"},
      {"messagebox \"a\" \"b\"", false, "messagebox \"a\" \"b\"", "dialog PAGE"},
  };
  for (const Case& c : cases) {
    Played played = Play(screen_, c.line);
    EXPECT_EQ(played.done, c.done) << c.line;
    EXPECT_EQ(played.expected, c.expected) << c.line;
    EXPECT_EQ(played.found, c.found) << c.line;
  }
}

// The Win32 player tries a line again while the program comes towards it,
// with what the last try said: the box in front is named as it is now.
TEST_F(Commands, AMessageBoxOfOtherWordsIsNamedByItsOwn) {
  WindowLook box;
  box.kind = WindowLook::kMessageBox;
  box.text = "Welcome!";
  box.message = "Installation Completed!";
  screen_.activeWindow = screen_.add(3, box);
  const struct {
    const char* line;
    bool done;
    const char* found;
  } cases[] = {
      {"messagebox \"Info!\" \"Installation Completed!\"", false,
       "messagebox \"Welcome!\" \"Installation Completed!\""},
      {"messagebox \"Welcome!\" \"wrong text\"", false,
       "messagebox \"Welcome!\" \"Installation Completed!\""},
      {"messagebox \"Welcome!\" \"Installation Completed!\"", true,
       "messagebox \"Welcome!\" \"Installation Completed!\""},
  };
  for (const auto& c : cases) {
    std::optional<Command> command;
    std::string error;
    ASSERT_TRUE(platform::automation::ParseLine(c.line, 1, command, error)) << error;
    std::string expected = "stale", found = "dialog INSTALLFILES";
    EXPECT_EQ(platform::automation::Perform(screen_, *command, expected, found), c.done) << c.line;
    EXPECT_EQ(expected, c.line);
    EXPECT_EQ(found, c.found) << c.line;
  }
}

TEST_F(Commands, ListsAndEditsTakeOnlyWhatTheyCanHold) {
  Played beyond = Play(screen_, "select 12 2");
  EXPECT_FALSE(beyond.done);
  EXPECT_EQ(beyond.found, "2 items");
  EXPECT_FALSE(Play(screen_, "select 10 0").done);  // a button is no list
  Played notEdit = Play(screen_, "type 10 \"x\"");
  EXPECT_FALSE(notEdit.done);
  EXPECT_EQ(notEdit.found, "a Button control");
  EXPECT_TRUE(Play(screen_, "select 12 1").done);
  EXPECT_TRUE(Play(screen_, "type 11 \"x\"").done);
  EXPECT_EQ(screen_.done, (std::vector<std::string>{"select 1", "type x"}));
}

TEST_F(Commands, AMessageBoxIconTheScreenCannotTellHolds) {
  WindowLook box;
  box.kind = WindowLook::kMessageBox;
  box.text = "Setup";
  box.message = "Sure?";
  box.icon = "unknown";
  screen_.activeWindow = screen_.add(3, box);
  EXPECT_TRUE(Play(screen_, "expect-icon question").done);
  screen_.windows[Handle(3)].icon = "error";
  Played wrong = Play(screen_, "expect-icon question");
  EXPECT_FALSE(wrong.done);
  EXPECT_EQ(wrong.found, "icon error");
  EXPECT_EQ(platform::automation::Describe(screen_, Handle(3)), "messagebox \"Setup\" \"Sure?\"");
  EXPECT_FALSE(Play(screen_, "answer yes").done);  // it has no Yes button
}

}  // namespace
