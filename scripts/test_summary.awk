# Reads the JUnit file ctest wrote and prints one summary line of it: the
# stage, its time and the tests run, passed, failed and skipped; with
# -v skips=1, each skipped test with the reason it gave instead.
#   awk -v stage=NAME [-v time=SECONDS] [-v only=PREFIX] [-v except=PREFIX] -f test_summary.awk FILE
# `only` keeps the tests whose names start with PREFIX, `except` drops them.

function unescape(text) {
  gsub(/&lt;/, "<", text)
  gsub(/&gt;/, ">", text)
  gsub(/&quot;/, "\"", text)
  gsub(/&apos;/, "'", text)
  gsub(/&amp;/, "\\&", text)
  return text
}

function attribute(line, key,    rest) {
  rest = substr(line, index(line, key "=\"") + length(key) + 2)
  return unescape(substr(rest, 1, index(rest, "\"") - 1))
}

# A skipped GoogleTest prints "FILE:LINE: Skipped" and its message on the next
# line; a test skipped by its exit code says why in its last line.
function remember(line) {
  if (!inTest || line ~ /^\[/ || line ~ /^[ \t]*$/) return
  if (afterSkipped && reason == "") reason = line
  afterSkipped = line ~ /: Skipped$/
  if (!afterSkipped && !sawSkipped) last = line
  if (afterSkipped) sawSkipped = 1
}

function finish() {
  if (!inTest) return
  inTest = 0
  if (only != "" && index(name, only) != 1) return
  if (except != "" && index(name, except) == 1) return
  ++run
  if (status == "run") ++passed
  else if (status == "fail") ++failed
  else {
    ++skipped
    why = reason != "" ? reason : last
    line = "  " stage ": " name (why != "" ? " (" why ")" : "")
    # One screen line each: a long reason is cut (the whole one is in the log).
    if (length(line) > 118) line = substr(line, 1, 114) "...)"
    skipLines[skipped] = line
  }
}

/<testcase / {
  finish()
  inTest = 1
  name = attribute($0, "name")
  status = attribute($0, "status")
  reason = ""; last = ""; afterSkipped = 0; sawSkipped = 0
  next
}
/<\/testcase>/ { finish(); next }
{
  line = $0
  sub(/^[ \t]*<system-out>/, "", line)
  sub(/<\/system-out>[ \t]*$/, "", line)
  if (line ~ /^[ \t]*<(skipped|failure)/) next
  remember(unescape(line))
}

END {
  finish()
  if (skips) {
    for (i = 1; i <= skipped; ++i) print skipLines[i]
  } else {
    printf "%-18s %7s %6d %7d %7d %8d\n", stage, time == "" ? "" : time "s", run, passed, failed,
           skipped
  }
}
