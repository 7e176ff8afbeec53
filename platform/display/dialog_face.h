// The dialog font on the window display: the classic "MS Sans Serif" bitmap
// face that Debian's fonts-wine carries, drawn at its 8-point size, whose
// widths are the dialog font's. Without it the display draws a sans face of
// about the same size, which runs wider.
#pragma once

#include <FL/Enumerations.H>

#include <string>

namespace platform::display {

// The FLTK font the face is drawn with, once loaded.
constexpr Fl_Font kDialogFace = FL_FREE_FONT;
// Where the face is looked for.
constexpr const char* kDialogFaceFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// Adds the face to the fonts the display draws with; false when the file is
// not there (or cannot be used), and the display then draws without it.
bool LoadDialogFace(const std::string& file = kDialogFaceFile);
bool DialogFaceLoaded();

}  // namespace platform::display
