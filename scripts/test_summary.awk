# Reads the JUnit file ctest wrote and prints one summary line of it: the
# stage, its time and the tests run, passed, failed and skipped; with
# -v skips=1, each skipped test with the whole reason it gave instead,
# wrapped at word breaks to lines of at most `width` characters (100).
#   awk -v stage=NAME [-v time=SECONDS] [-v only=PREFIX] [-v except=PREFIX] -f test_summary.awk FILE
# `only` keeps the tests whose names start with PREFIX, `except` drops them.
# Without `time` the time shown is the tests' own, added up.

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
  ownTime += seconds
  if (status == "run") ++passed
  else if (status == "fail") ++failed
  else {
    ++skipped
    why = reason != "" ? reason : last
    skipLines[skipped] = wrap(stage ": " name (why != "" ? " (" why ")" : ""), "  ", "      ")
  }
}

# The text in lines of at most `width` characters, broken at blanks, the
# first line indented by `first` and the others by `indent`; a word longer
# than a line stands alone.
function wrap(text, first, indent,    limit, out, line, words, count, i) {
  limit = width > 0 ? width : 100
  count = split(text, words, / +/)
  line = first words[1]
  for (i = 2; i <= count; ++i) {
    if (length(line) + 1 + length(words[i]) > limit) {
      out = out line "\n"
      line = indent words[i]
    } else {
      line = line " " words[i]
    }
  }
  return out line
}

/<testcase / {
  finish()
  inTest = 1
  name = attribute($0, "name")
  status = attribute($0, "status")
  seconds = attribute($0, "time")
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
    printf "%-18s %7s %6d %7d %7d %8d\n", stage, (time == "" ? sprintf("%d", ownTime + 0.5) : time) "s",
           run, passed, failed, skipped
  }
}
