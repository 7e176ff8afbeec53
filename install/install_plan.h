// The installation page and the install plan it carries out.
#pragma once

#include "manifest/setup_medium.h"
#include "platform/win32.h"

constexpr int kMaxReportedFailures = 15;
// A failure names a path, or one composed too long to be a path: two path
// texts joined, and what the line adds.
constexpr int kFailureSize = 2 * kPathSize + 32;

// What the plan leaves for the finishing steps.
struct InstallOutcome {
  bool mediumFound;
  char windowsDir[kPathSize + 1];  // the Windows directory, base of Fonts and the program group
  int failureCount;                // what the plan meant to put in place and is not there
  char failures[kMaxReportedFailures][kFailureSize];  // the first ones, as full paths
};

// The installation page: the plan and the finishing run on its first timer tick.
INT_PTR CALLBACK InstallFilesDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Creates the folders and copies every file the manifest prescribes for the
// chosen languages and browsers, in a fixed order, and records the installed
// languages. Without the setup medium it does nothing.
void InstallPlan(HWND window, InstallOutcome* outcome);
// Copies a file named in the manifest from the setup medium, overwriting;
// gives whether the destination holds the file afterwards.
bool CopyFromMedium(const SetupMedium& medium, const char* sourceName, const char* destination);
