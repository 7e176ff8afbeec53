#include "platform/automation/script.h"

#include <fstream>
#include <iostream>

#include "platform/automation/script_forms.h"
#include "platform/base/text.h"

namespace platform::automation {
namespace {

bool ReadString(const std::string& text, size_t& at, std::string& out, std::string& error) {
  ++at;  // the opening quote
  while (at < text.size()) {
    char c = text[at++];
    if (c == '"') return true;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (at >= text.size()) break;
    char escaped = text[at++];
    if (escaped == 'n')
      out += '\n';
    else if (escaped == 'r')
      out += '\r';
    else if (escaped == '\\' || escaped == '"')
      out += escaped;
    else {
      error = std::string("unknown escape \\") + escaped;
      return false;
    }
  }
  error = "a string has no closing quote";
  return false;
}

// The line's words up to a comment: strings in quotes, other words up to a
// blank or a quote.
bool SplitWords(const std::string& raw, std::vector<Argument>& words, std::string& error) {
  std::string text = raw;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  for (size_t at = 0; at < text.size() && text[at] != '#';) {
    if (text[at] == ' ' || text[at] == '\t') {
      ++at;
      continue;
    }
    Argument word;
    word.quoted = text[at] == '"';
    if (word.quoted && !ReadString(text, at, word.text, error)) return false;
    while (!word.quoted && at < text.size() && text[at] != ' ' && text[at] != '\t' &&
           text[at] != '"') {
      word.text += text[at++];
    }
    words.push_back(word);
  }
  return true;
}

}  // namespace

bool IsAction(const Command& command) { return IsActionVerb(command.verb); }

bool ParseLine(const std::string& raw, int line, std::optional<Command>& command,
               std::string& error) {
  command.reset();
  std::vector<Argument> words;
  if (!SplitWords(raw, words, error)) return false;
  if (words.empty()) return true;
  if (words[0].quoted) {
    error = "a line must start with a command";
    return false;
  }
  Command parsed{line, words[0].text, std::vector<Argument>(words.begin() + 1, words.end())};
  if (!IsKnownVerb(parsed.verb)) {
    error = "unknown command \"" + parsed.verb + "\"";
    return false;
  }
  if (!FitsAForm(parsed.verb, parsed.arguments)) {
    error = "wrong arguments for " + parsed.verb;
    return false;
  }
  command = parsed;
  return true;
}

std::string LineError(const std::string& text, const std::string& where,
                      const std::string& reason) {
  std::string shown(base::TrimBlanks(text));
  while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n')) shown.pop_back();
  std::string verb = shown.substr(0, shown.find_first_of(" \t\""));
  std::string message = where + ": " + reason;
  if (IsKnownVerb(verb)) return message + "; expected " + FormsOf(verb) + ", found " + shown;
  return message + "; the commands are " + KnownVerbs();
}

bool Script::read(const std::string& text, int line, std::optional<Command>& command,
                  std::string& error) const {
  if (!ParseLine(text, line, command, error)) {
    error = LineError(text, lineName(line), error);
    return false;
  }
  if (!command || templates_.empty()) return true;
  for (const std::string& name : TemplatesNamed(*command)) {
    if (isTemplate(name)) continue;
    std::string all;
    for (const std::string& known : templates_) all += (all.empty() ? "" : ", ") + known;
    error = LineError(text, lineName(line),
                      name + " is not a dialog template of the program (" + all + ")");
    command.reset();
    return false;
  }
  return true;
}

std::string Script::lineName(int line) const {
  return (prompting() ? "line " : "script line ") + std::to_string(line);
}

bool Script::isTemplate(const std::string& name) const {
  for (const std::string& known : templates_) {
    if (base::NamesEqual(name, known)) return true;
  }
  return false;
}

bool Script::open(const std::string& path, std::string& error) {
  if (path == "-") {
    fromInput_ = true;
    return true;
  }
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the script " + path;
    return false;
  }
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    std::optional<Command> command;
    if (!read(text, ++line, command, error)) return false;
    if (command) commands_.push_back(*command);
  }
  return true;
}

std::optional<Command> Script::next(std::string& error) {
  error.clear();
  if (!fromInput_) {
    if (position_ >= commands_.size()) return std::nullopt;
    return commands_[position_++];
  }
  std::string text;
  for (;;) {
    if (prompting()) {
      std::fputs(prompt_.c_str(), stdout);
      std::fflush(stdout);
    }
    if (!std::getline(std::cin, text)) break;
    ++line_;
    if (prompting()) {
      std::string word(base::TrimBlanks(text.substr(0, text.find('\r'))));
      if (word == kShowWord) return Command{line_, kShowWord, {}};
      if (word == kHelpWord) {
        std::fputs(PersonsActions().c_str(), stdout);
        continue;
      }
    }
    std::optional<Command> command;
    if (read(text, line_, command, error)) {
      if (command) return command;
      continue;
    }
    if (!prompting()) return std::nullopt;
    // A person is told what was wrong and types the line again.
    std::fprintf(stderr, "setup: %s\n", error.c_str());
    error.clear();
  }
  if (prompting()) std::fputs("\n", stdout);  // the end of input ends the prompt's line
  return std::nullopt;
}

}  // namespace platform::automation
