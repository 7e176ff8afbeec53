// A machine prefix's machine.ini: its sections and keys, read into the
// machine and each checked, so that a wrong or unknown setting stops the
// program before it starts rather than passing unnoticed.
#pragma once

#include <string>

#include "platform/fs/machine.h"

namespace platform::fs {

// Reads the text over a machine whose dosdevices drives are already known.
// On failure returns false and says why in `error` ("machine.ini: [system]
// codepage=abc is not ...").
bool ReadMachineIni(const std::string& text, const std::string& executablePath, Machine& machine,
                    std::string& error);

}  // namespace platform::fs
