#include "platform/automation/script_forms.h"

#include "platform/automation/script_keys.h"

namespace platform::automation {
namespace {

enum class Kind {
  Template,  // a word: a dialog template's name
  String,    // a quoted string
  Strings,   // any number of quoted strings, to the end of the line
  Control,   // ID or NAME:ID, the identifier decimal
  Integer,   // a decimal number, maybe negative
  Choice,    // one of the words in `shown`, split at '|'
  Key,       // a key word (script_keys.h)

  Letter,  // a drive letter
};

struct Parameter {
  Kind kind;
  const char* shown;  // as messages write it
};

struct Form {
  const char* verb;
  bool action;  // it changes something; otherwise it only looks
  std::vector<Parameter> parameters;
};

const Parameter kId = {Kind::Control, "ID"};

// Every form of every command; a verb with several forms has a row for each.
const std::vector<Form>& Forms() {
  static const std::vector<Form> kForms = {
      {"dialog", false, {{Kind::Template, "NAME"}}},
      {"messagebox", false, {{Kind::String, "\"CAPTION\""}, {Kind::String, "\"TEXT\""}}},
      {"browser", false, {}},
      {"expect-text", false, {kId, {Kind::String, "\"TEXT\""}}},
      {"expect-checked", false, {kId, {Kind::Choice, "0|1"}}},
      {"expect-list", false, {kId, {Kind::Strings, "\"ITEM\" ..."}}},
      {"expect-selected", false, {kId, {Kind::Integer, "N"}}},
      {"expect-focus", false, {kId}},
      {"expect-icon", false, {{Kind::Choice, "error|question|exclamation|information|none"}}},
      {"expect-rect",
       false,
       {kId,
        {Kind::Integer, "X"},
        {Kind::Integer, "Y"},
        {Kind::Integer, "W"},
        {Kind::Integer, "H"}}},
      {"expect-window",
       false,
       {{Kind::Integer, "X"}, {Kind::Integer, "Y"}, {Kind::Integer, "W"}, {Kind::Integer, "H"}}},
      {"click", true, {kId}},
      {"select", true, {kId, {Kind::Integer, "N"}}},
      {"type", true, {kId, {Kind::String, "\"TEXT\""}}},
      {"key", true, {{Kind::Key, KeyWords().c_str()}}},
      {"close", true, {}},
      {"answer", true, {{Kind::Choice, "yes|no|ok"}}},
      {"browse", true, {{Kind::String, "\"PATH\""}}},
      {"browse", true, {{Kind::Choice, "cancel"}}},
      {"eject", true, {{Kind::Letter, "X"}}},
      {"screenshot", true, {{Kind::String, "\"FILE.png\""}}},
      {"screenshot", true, {{Kind::String, "\"FILE.png\""}, {Kind::Template, "NAME"}}},
  };
  return kForms;
}

bool IsInteger(const std::string& text) {
  size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (start == text.size()) return false;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return text.size() < 11;
}

bool IsControl(const std::string& text) {
  size_t colon = text.rfind(':');
  return IsInteger(colon == std::string::npos ? text : text.substr(colon + 1)) && colon != 0;
}

bool IsChoice(const std::string& text, const std::string& choices) {
  size_t start = 0;
  for (;;) {
    size_t bar = choices.find('|', start);
    if (choices.compare(start, bar - start, text) == 0) return true;
    if (bar == std::string::npos) return false;
    start = bar + 1;
  }
}

bool Fits(const Argument& argument, const Parameter& parameter) {
  if (parameter.kind == Kind::String || parameter.kind == Kind::Strings) return argument.quoted;
  if (argument.quoted) return false;
  const std::string& text = argument.text;
  switch (parameter.kind) {
    case Kind::Control:
      return IsControl(text);
    case Kind::Integer:
      return IsInteger(text);
    case Kind::Choice:
      return IsChoice(text, parameter.shown);
    case Kind::Key:
      return ParseKeyPress(text).has_value();
    case Kind::Letter:
      return text.size() == 1 &&
             ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'));
    default:
      return !text.empty();
  }
}

bool FitsForm(const std::vector<Argument>& arguments, const Form& form) {
  size_t at = 0;
  for (const Parameter& parameter : form.parameters) {
    if (parameter.kind == Kind::Strings) {
      for (; at < arguments.size(); ++at) {
        if (!Fits(arguments[at], parameter)) return false;
      }
      return true;
    }
    if (at >= arguments.size() || !Fits(arguments[at++], parameter)) return false;
  }
  return at == arguments.size();
}

std::string Shown(const Form& form) {
  std::string text = form.verb;
  for (const Parameter& parameter : form.parameters) text += std::string(" ") + parameter.shown;
  return text;
}

// The actions in the order a person needs them, each with what it does.
struct PersonsAction {
  const char* verb;
  const char* does;
};

constexpr PersonsAction kPersonsActions[] = {
    {"click", "click control ID of the active window: a button, a check box"},
    {"type", "click into edit ID and replace its text by typing TEXT"},
    {"select", "click item N of list ID (0 is the first item)"},
    {"answer", "click that button of the message box"},
    {"key", "press a key; the focused control takes it"},
    {"browse", "choose the folder in the folder browser, or cancel it"},
    {"eject", "take the disk out of drive X"},
    {"close", "click the close box of the active window"},
};

// "  click ID" and what it does, in a column of their own.
std::string HelpRow(const std::string& form, const char* does) {
  constexpr size_t kColumn = 32;
  std::string row = "  " + form;
  row.append(row.size() < kColumn ? kColumn - row.size() : 2, ' ');
  return row + does + "\n";
}

}  // namespace

std::string PersonsActions() {
  std::string text = "What you can do (ID: a control's number, as the window above shows it):\n";
  for (const PersonsAction& action : kPersonsActions) {
    text += HelpRow(FormsOf(action.verb), action.does);
  }
  return text + HelpRow(kShowWord, "print the active window again") +
         HelpRow(kHelpWord, "this list") +
         "Ctrl+D ends the session. The checks of a script (dialog, expect-text, ...)\n"
         "work here too: docs/automation.md.\n";
}

bool FitsAForm(const std::string& verb, const std::vector<Argument>& arguments) {
  for (const Form& form : Forms()) {
    if (verb == form.verb && FitsForm(arguments, form)) return true;
  }
  return false;
}

bool IsKnownVerb(const std::string& verb) {
  for (const Form& form : Forms()) {
    if (verb == form.verb) return true;
  }
  return false;
}

bool IsActionVerb(const std::string& verb) {
  for (const Form& form : Forms()) {
    if (verb == form.verb) return form.action;
  }
  return false;
}

std::string FormsOf(const std::string& verb) {
  std::string text;
  for (const Form& form : Forms()) {
    if (verb == form.verb) text += (text.empty() ? "" : " or ") + Shown(form);
  }
  return text;
}

std::string KnownVerbs() {
  std::string text;
  const char* last = "";
  for (const Form& form : Forms()) {
    if (std::string(form.verb) != last) text += (text.empty() ? "" : ", ") + std::string(form.verb);
    last = form.verb;
  }
  return text;
}

std::vector<std::string> TemplatesNamed(const Command& command) {
  std::vector<std::string> names;
  for (const Form& form : Forms()) {
    if (command.verb != form.verb || !FitsForm(command.arguments, form)) continue;
    for (size_t i = 0; i < form.parameters.size() && i < command.arguments.size(); ++i) {
      const std::string& text = command.arguments[i].text;
      size_t colon = text.rfind(':');
      if (form.parameters[i].kind == Kind::Template) names.push_back(text);
      if (form.parameters[i].kind == Kind::Control && colon != std::string::npos) {
        names.push_back(text.substr(0, colon));
      }
    }
    break;
  }
  return names;
}

}  // namespace platform::automation
