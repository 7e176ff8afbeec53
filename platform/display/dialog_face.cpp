#include "platform/display/dialog_face.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <fontconfig/fontconfig.h>

#include "platform/ui/dialog_font.h"

namespace platform::display {
namespace {

bool loaded = false;

}  // namespace

// The face counts as loaded only when it measures as the dialog font does: a
// face that fontconfig takes but draws with other widths is no use.
bool LoadDialogFace(const std::string& file) {
  if (loaded) return true;
  if (!FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.c_str()))) {
    return false;
  }
  Fl::set_font(kDialogFace, " MS Sans Serif");
  fl_font(kDialogFace, ui::kDialogFontHeight);
  const char* sample = "Destination :";
  loaded =
      int(fl_width(sample)) == ui::DialogTextWidth(sample) && fl_height() == ui::kDialogFontHeight;
  return loaded;
}

bool DialogFaceLoaded() { return loaded; }

}  // namespace platform::display
