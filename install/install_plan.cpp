#include "install/install_plan.h"

#include "common/file_steps.h"
#include "common/setup_state.h"
#include "install/finishing.h"
#include "install/folder_levels.h"
#include "resources/control_ids.h"

namespace {

constexpr UINT_PTR kPlanTimer = 1;
constexpr UINT kPlanDelay = 50;  // ms: the page is on the screen before the work starts

// The medium every source lies on, and the outcome being recorded.
struct Plan {
  SetupMedium medium;
  InstallOutcome& outcome;
};

// A destination as the plan composed it. It is usable when it fits in a
// path and the name read from the manifest is a plain file name; else it is
// not copied to, and named as composed.
struct Destination {
  char text[kFailureSize];
  bool usable;
};

// The entry that names a destination, or the count when none does.
int FailureOf(const InstallOutcome& outcome, const char* what) {
  int at = 0;
  while (at < outcome.failureCount && _stricmp(outcome.failures[at], what) != 0) ++at;
  return at;
}

// A destination is named once, where it was first missed; it is in use when
// its last miss was. The list holds every destination the plan can name.
void RecordFailure(Plan& plan, const char* what, bool inUse = false) {
  InstallOutcome& outcome = plan.outcome;
  int at = FailureOf(outcome, what);
  if (at == kMaxPlanDestinations) return;
  outcome.failureInUse[at] = inUse;
  if (at < outcome.failureCount) return;
  snprintf(outcome.failures[at], kFailureSize, "%s", what);
  ++outcome.failureCount;
}

// A destination that a later copy put in place is missing no longer: every
// copy overwrites, so the last one to a destination tells whether it holds
// what the plan meant it to.
void RecordInPlace(Plan& plan, const char* what) {
  InstallOutcome& outcome = plan.outcome;
  int at = FailureOf(outcome, what);
  if (at == outcome.failureCount) return;
  memmove(outcome.failures[at], outcome.failures[at + 1],
          size_t(outcome.failureCount - at - 1) * sizeof outcome.failures[at]);
  memmove(&outcome.failureInUse[at], &outcome.failureInUse[at + 1],
          size_t(outcome.failureCount - at - 1) * sizeof outcome.failureInUse[at]);
  --outcome.failureCount;
}

// A folder and every level above it that is missing; the level that cannot
// be made is named. An empty folder names nothing to make: its files go to
// the current drive's root.
void MakeFolders(Plan& plan, const char* path) {
  char failed[kPathSize];
  if (!MakeFolderLevels(path, failed)) RecordFailure(plan, failed);
}

Destination Compose(const char* format, const char* a, const char* b = "") {
  Destination destination;
  int length = snprintf(destination.text, sizeof destination.text, format, a, b);
  destination.usable = length >= 0 && length < kPathSize;
  return destination;
}

// A destination in the Windows directory; without one it cannot be had, and
// it is named under kNoWindowsDir.
Destination ComposeInWindows(const Plan& plan, const char* format, const char* name = "") {
  Destination destination =
      Compose(format, plan.outcome.haveWindowsDir ? plan.outcome.windowsDir : kNoWindowsDir, name);
  destination.usable = destination.usable && plan.outcome.haveWindowsDir;
  return destination;
}

// The destination of a name read from the manifest in a folder.
Destination NamedIn(Destination destination, const char* name) {
  destination.usable = destination.usable && IsPlainFileName(name);
  return destination;
}

// A destination that cannot be used is left out, and named as composed. A
// copy that another program's open of the destination refused is named as
// in use.
void RecordCopy(Plan& plan, const Destination& destination, const char* source) {
  if (destination.usable && CopyIntoPlace(source, destination.text)) {
    RecordInPlace(plan, destination.text);
  } else {
    RecordFailure(plan, destination.text,
                  destination.usable && GetLastError() == ERROR_SHARING_VIOLATION);
  }
}

void CopyToDestination(Plan& plan, const char* sourceName, const Destination& destination) {
  char source[kPathSize];
  MediumPath(plan.medium, sourceName, source);
  RecordCopy(plan, destination, source);
}

bool Present(const char* section, const char* key, char* value) {
  return ReadManifestValue(section, key, value) > 0;
}

// A copy runs when its destination-name key is present; its destination is
// the name in a folder, or in the Windows directory's folder given.
void CopyNamed(Plan& plan, const char* section, const char* sourceKey, const char* destinationKey,
               const char* folder, const char* windowsFormat = nullptr) {
  char name[kValueSize], sourceName[kValueSize];
  if (!Present(section, destinationKey, name)) return;
  ReadManifestValue(section, sourceKey, sourceName);
  CopyToDestination(plan, sourceName,
                    NamedIn(windowsFormat ? ComposeInWindows(plan, windowsFormat, name)
                                          : Compose("%s\\%s", folder, name),
                            name));
}

// A font key without its entry in FONTS is passed over; the list ends at the
// first absent FONTn.
void CopyFonts(Plan& plan, const char* section) {
  for (int j = 1; j <= kMaxFonts; ++j) {
    char key[32], font[kValueSize], sourceKey[kValueSize + 8];
    snprintf(key, sizeof key, "FONT%d", j);
    if (!Present(section, key, font)) return;
    snprintf(sourceKey, sizeof sourceKey, "%sCOMP", font);
    CopyNamed(plan, "FONTS", sourceKey, font, nullptr, "%s\\Fonts\\%s");
  }
}

void CopyLanguageFiles(Plan& plan) {
  // Planning writes nothing, so the count is taken once for the whole plan.
  int offered = OfferedLanguages();
  for (int i = 0; i < offered; ++i) {
    if (setupState.languageSelected[i] != 1) continue;
    char section[kValueSize];
    ReadLanguageSection(i + 1, section);
    CopyNamed(plan, section, "MAPCOMP", "MAP", setupState.dataDir);
    CopyNamed(plan, section, "RCCOMP", "RC", setupState.dataDir);
    CopyFonts(plan, section);
  }
}

// The plug-in library's keys are not tested: absent, the copy fails.
void CopyPlugin(HWND window, Plan& plan, const char* sourceKey, const char* destinationKey,
                const char* folder) {
  char sourceName[kValueSize], name[kValueSize], source[kPathSize];
  ReadManifestValue("DLLS", sourceKey, sourceName);
  ReadManifestValue("DLLS", destinationKey, name);
  MediumPath(plan.medium, sourceName, source);
  Destination destination = NamedIn(Compose("%s\\%s", folder, name), name);
  SetDlgItemTextA(window, IDC_INSTALL_SOURCE, source);
  SetDlgItemTextA(window, IDC_INSTALL_DESTINATION, destination.text);
  RecordCopy(plan, destination, source);
}

// The group goes into the Start menu's Programs folder as the shell names it,
// or under the Windows directory as Windows 9x keeps it when the shell names
// none. It is made whether or not a shortcut follows.
void CopyToolAndProgramGroup(HWND window, Plan& plan) {
  CopyNamed(plan, "TOOLS", "TOOLEXECOMP", "TOOLEXE", setupState.dataDir);
  char programs[kPathSize];
  Destination group = SHGetSpecialFolderPathA(window, programs, CSIDL_PROGRAMS, FALSE)
                          ? Compose("%s\\Morvane", programs)
                          : ComposeInWindows(plan, "%s\\Start Menu\\Programs\\Morvane");
  if (!group.usable) {
    RecordFailure(plan, group.text);
    return;
  }
  // Only the group's own level is made: a Windows directory without the
  // Start menu's folders has no Start menu to add to.
  if (!MakeFolderLevel(group.text)) RecordFailure(plan, group.text);
  CopyNamed(plan, "TOOLS", "TOOLLNKCOMP", "TOOLLNK", group.text);
}

// The list ends at the first pair with an absent key.
void CopyAdditionalFiles(Plan& plan) {
  for (int n = 1; n <= kMaxAdditionalFiles; ++n) {
    char key[32], sourceKey[40], name[kValueSize], sourceName[kValueSize];
    snprintf(key, sizeof key, "FILE%d", n);
    snprintf(sourceKey, sizeof sourceKey, "%sCOMP", key);
    if (!Present("ADDITIONALFILES", key, name) ||
        !Present("ADDITIONALFILES", sourceKey, sourceName)) {
      return;
    }
    CopyToDestination(plan, sourceName, NamedIn(Compose("%s\\%s", setupState.dataDir, name), name));
  }
}

// The readme is FILE1 itself on the medium; the viewer shows it from there.
// Its copy refreshes the one the additional files put in place, or puts it in
// place where that one failed; failing, it takes nothing away, so it is no
// failure of its own. A name that is not a plain file name is named, as
// every such name is.
void CopyReadme(Plan& plan) {
  char name[kValueSize];
  if (!Present("ADDITIONALFILES", "FILE1", name)) return;
  MediumPath(plan.medium, name, setupState.readmePath);
  Destination destination = Compose("%s\\%s", setupState.dataDir, name);
  if (!IsPlainFileName(name)) {
    RecordFailure(plan, destination.text);
  } else if (destination.usable && CopyIntoPlace(setupState.readmePath, destination.text)) {
    RecordInPlace(plan, destination.text);
  }
}

// A record that could not be written is named by the working copy it belongs in.
void RecordLanguages(Plan& plan) {
  if (RecordInstalledLanguages()) return;
  char record[64];
  snprintf(record, sizeof record, "%s [%s]", kManifestName, kRecordSection);
  RecordFailure(plan, ComposeInWindows(plan, "%s\\%s", record).text);
}

// The working copy is renewed from the medium; one that does not hold the
// medium's manifest afterwards is a failure.
void RenewWorkingCopy(Plan& plan) {
  bool inPlace = false;
  CopyManifestToWindowsDir(&plan.medium, &inPlace);
  InstallOutcome& outcome = plan.outcome;
  UINT length = GetWindowsDirectoryA(outcome.windowsDir, sizeof outcome.windowsDir);
  outcome.haveWindowsDir = length > 0 && length < sizeof outcome.windowsDir;
  if (!outcome.haveWindowsDir) outcome.windowsDir[0] = '\0';
  if (!inPlace) RecordFailure(plan, ComposeInWindows(plan, "%s\\%s", kManifestName).text);
}

}  // namespace

void InstallPlan(HWND window, InstallOutcome* outcome) {
  outcome->haveWindowsDir = false;
  outcome->windowsDir[0] = '\0';
  outcome->failureCount = 0;
  Plan plan{SetupMedium{}, *outcome};
  // Without the medium nothing can be copied: nothing is made, nothing recorded.
  outcome->mediumFound = LocateSetupMedium(&plan.medium);
  if (!outcome->mediumFound) return;
  snprintf(setupState.dataDir, kPathSize, "c:\\iscii_plugin_data");
  MakeFolders(plan, setupState.dataDir);
  if (setupState.installIE == 1) MakeFolders(plan, setupState.iePluginDir);
  if (setupState.installNetscape == 1) MakeFolders(plan, setupState.netscapePluginDir);
  RenewWorkingCopy(plan);
  CopyLanguageFiles(plan);
  RecordLanguages(plan);
  if (setupState.installIE == 1) CopyPlugin(window, plan, "IECOMP", "IE", setupState.iePluginDir);
  if (setupState.installNetscape == 1) {
    CopyPlugin(window, plan, "NPCOMP", "NP", setupState.netscapePluginDir);
  }
  CopyToolAndProgramGroup(window, plan);
  CopyAdditionalFiles(plan);
  CopyReadme(plan);
}

INT_PTR CALLBACK InstallFilesDlgProc(HWND window, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetTimer(window, kPlanTimer, kPlanDelay, nullptr);
      return TRUE;
    case WM_TIMER: {
      KillTimer(window, kPlanTimer);
      static InstallOutcome outcome;  // too large for the stack
      InstallPlan(window, &outcome);
      FinishInstallation(window, outcome);  // ends the process
      return TRUE;
    }
    default:
      return FALSE;
  }
}
