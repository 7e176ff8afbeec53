// Automation scripts: one command a line, '#' starts a comment, strings in
// double quotes with \\, \", \n and \r escapes.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::automation {

struct Argument {
  bool quoted = false;
  std::string text;
};

struct Command {
  int line = 0;
  std::string verb;
  std::vector<Argument> arguments;
};

// Whether the command changes anything (an action) or only looks (an expectation).
bool IsAction(const Command& command);

// Parses one line; an empty or comment line gives no command. On a syntax
// error returns false with the reason.
bool ParseLine(const std::string& text, int line, std::optional<Command>& command,
               std::string& error);

// What to say of a line that cannot be played: where it is, the reason, and
// what its command takes ("script line 3: wrong arguments for click; expected
// click ID, found click ten").
std::string LineError(const std::string& text, const std::string& where, const std::string& reason);

// Words a person types at the prompt besides the commands: `help` lists the
// actions, `show` prints the active window.
constexpr const char* kHelpWord = "help";
constexpr const char* kShowWord = "show";

// The lines of a script file, checked when it is opened, or of standard input,
// read as they are needed so that a person can type them.
class Script {
 public:
  // The dialog templates that `dialog NAME` and `NAME:ID` may name; without
  // them any name is taken.
  void setTemplates(std::vector<std::string> names) { templates_ = std::move(names); }
  // A person types the lines: `prompt` is written before each one, and a bad
  // line is said on standard error and asked for again.
  void setPrompt(std::string prompt) { prompt_ = std::move(prompt); }
  bool prompting() const { return fromInput_ && !prompt_.empty(); }
  // How messages name a line: "script line 3", or "line 3" at the prompt.
  std::string lineName(int line) const;

  // path "-" reads standard input.
  bool open(const std::string& path, std::string& error);
  // The next command; nothing when the script has ended. A bad line read from
  // standard input is reported in `error`. At the prompt, `help` is answered
  // here and `show` is given as a command of that verb, which only the
  // player knows.
  std::optional<Command> next(std::string& error);

 private:
  // Parses a line and checks it against the templates; the error is LineError's.
  bool read(const std::string& text, int line, std::optional<Command>& command,
            std::string& error) const;
  bool isTemplate(const std::string& name) const;

  std::vector<Command> commands_;
  std::vector<std::string> templates_;
  std::string prompt_;
  size_t position_ = 0;
  bool fromInput_ = false;
  int line_ = 0;
};

}  // namespace platform::automation
