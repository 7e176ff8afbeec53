// The commands of the script language and the forms of their arguments: one
// table that reading a line and the messages about a bad line both use.
#pragma once

#include <string>
#include <vector>

#include "platform/automation/script.h"

namespace platform::automation {

// Whether some form of the verb takes these arguments.
bool FitsAForm(const std::string& verb, const std::vector<Argument>& arguments);
bool IsKnownVerb(const std::string& verb);
bool IsActionVerb(const std::string& verb);

// "expect-checked ID 0|1"; several forms joined by " or ".
std::string FormsOf(const std::string& verb);
// "browse, browser, click, ..."
std::string KnownVerbs();

// What a person at the prompt is told by `help`: the actions a person takes,
// a line each, and the prompt's own words.
std::string PersonsActions();

// The dialog template names a command names: `dialog NAME` and the NAME of
// each `NAME:ID`.
std::vector<std::string> TemplatesNamed(const Command& command);

}  // namespace platform::automation
