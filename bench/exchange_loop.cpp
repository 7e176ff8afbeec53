// Exchanges two entries of one folder over and over until it is stopped
// (SIGTERM or SIGINT), then puts them back as they were: the other process
// of scripts/write_race.sh, which swaps a drive's folder for a link out of
// the machine while installations run. Prints how many exchanges it made.
//   exchange_loop FIRST SECOND
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>

#include <cstdio>

namespace {

volatile sig_atomic_t stopped = 0;

void Stop(int) { stopped = 1; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: exchange_loop FIRST SECOND\n");
    return 2;
  }
  signal(SIGTERM, Stop);
  signal(SIGINT, Stop);
  long exchanges = 0;
  while (!stopped) {
    if (renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0) {
      std::perror("exchange_loop");
      return 1;
    }
    ++exchanges;
  }
  // An odd count leaves them exchanged.
  if (exchanges % 2 && renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) == 0) {
    ++exchanges;
  }
  std::printf("%ld\n", exchanges);
  return 0;
}
