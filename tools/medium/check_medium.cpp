// check_medium MEDIUM [PREFIX]: what the program will read and copy from a
// medium folder, and each fault the program would pass over in silence; with
// a machine prefix, also the folders that machine lacks. Exit code 0 when
// there is no fault, 1 when there is one, 2 for a wrong command line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/medium/machine_check.h"
#include "tools/medium/medium_check.h"

namespace {

void PrintLanguages(const medium::MediumReport& report) {
  std::printf("The language page (LANGLIST): %zu check boxes\n", report.languages.size());
  int id = 12;
  for (const std::string& label : report.languages) {
    std::printf("  %d  %s\n", id++, label.empty() ? "(no label)" : label.c_str());
  }
}

void PrintCopies(const medium::MediumReport& report) {
  std::printf("\nThe copies, in the order the installation makes them:\n");
  std::string when;
  for (const medium::Copy& copy : report.copies) {
    if (copy.when != when) std::printf("  %s:\n", copy.when.c_str());
    when = copy.when;
    std::printf("    %-14s -> %s\n", copy.source.empty() ? "(none)" : copy.source.c_str(),
                copy.destination.c_str());
  }
  std::printf(
      "  <Windows> is the Windows directory, <Programs> the Start menu's Programs folder;\n"
      "  the target machine must have both, with a Fonts folder in the Windows directory,\n"
      "  and a drive c:.\n");
}

void PrintFaults(const medium::MediumReport& report) {
  if (report.faults.empty()) {
    std::printf("\nNo faults.\n");
    return;
  }
  std::printf("\n%zu fault%s:\n", report.faults.size(), report.faults.size() == 1 ? "" : "s");
  for (const medium::Fault& fault : report.faults) {
    std::string at = fault.file + (fault.line ? ":" + std::to_string(fault.line) : "");
    std::string where = fault.where.empty() ? "" : fault.where + " ";
    std::printf("%s: %s%s\n", at.c_str(), where.c_str(), fault.text.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || !std::filesystem::is_directory(argv[1])) {
    std::fprintf(stderr, "usage: check_medium MEDIUM_FOLDER [MACHINE_PREFIX]\n");
    return 2;
  }
  std::printf("Medium %s\n", argv[1]);
  medium::MediumReport report = medium::CheckMedium(argv[1]);
  if (argc == 3) medium::CheckMachine(argv[2], report.faults);
  PrintLanguages(report);
  PrintCopies(report);
  PrintFaults(report);
  return report.faults.empty() ? 0 : 1;
}
