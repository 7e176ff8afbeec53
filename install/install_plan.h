// The installation page and the install plan it carries out.
#pragma once

#include "manifest/manifest.h"
#include "manifest/setup_medium.h"
#include "platform/win32.h"

constexpr int kMaxFonts = 10;  // of one language
constexpr int kMaxAdditionalFiles = 20;
// What the plan can name: per language its map, resource file and fonts; the
// two plug-ins, the tool and its shortcut; the additional files; the working
// copy and its record; the data directory, two plug-in folders and the group.
constexpr int kMaxPlanDestinations =
    kMaxOfferedLanguages * (2 + kMaxFonts) + 4 + kMaxAdditionalFiles + 2 + 4;
constexpr int kMaxReportedFailures = 15;
// A failure names a path, or one composed too long to be a path: two path
// texts joined, and what the line adds.
constexpr int kFailureSize = 2 * kPathSize + 32;
constexpr const char* kNoWindowsDir = "(no Windows directory)";

// What the plan leaves for the finishing steps.
struct InstallOutcome {
  bool mediumFound;
  // The Windows directory, base of Fonts and the program group; when the
  // system gives none, what is meant for it is named under kNoWindowsDir.
  bool haveWindowsDir;
  char windowsDir[kPathSize + 1];
  // What the plan meant to put in place and is not there when it ends, as
  // full paths, each once, in the order they were first missed.
  int failureCount;
  char failures[kMaxPlanDestinations][kFailureSize];
  // Which of them another program held open, so that the copy could not replace it.
  bool failureInUse[kMaxPlanDestinations];
};

// The installation page: the plan and the finishing run on its first timer tick.
INT_PTR CALLBACK InstallFilesDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Creates the folders and copies every file the manifest prescribes for the
// chosen languages and browsers, in a fixed order, and records the installed
// languages. Without the setup medium it does nothing.
void InstallPlan(HWND window, InstallOutcome* outcome);
