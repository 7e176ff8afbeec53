// The exit codes of the layer itself; the program's own are never these.
#pragma once

namespace platform {

// A setting of the machine, the environment or the display is wrong.
constexpr int kExitBadMachine = 3;
// The window display lost its connection to the X server.
constexpr int kExitDisplayLost = 4;
// The program waits for input and nothing is left to give it: the script has
// ended, or there is neither a script nor a person.
constexpr int kExitInputEnded = 124;
// A line of the script failed, or the script cannot be read.
constexpr int kExitScriptFailed = 125;

}  // namespace platform
