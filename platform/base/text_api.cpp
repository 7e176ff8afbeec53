// The C run-time's case-blind comparison, folding A-Z as Windows names do.
#include "platform/base/text.h"
#include "platform/win32.h"

int _stricmp(const char* a, const char* b) { return platform::base::CompareFolded(a, b); }
