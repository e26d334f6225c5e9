#!/usr/bin/env bash
# The gadget's own instructions per refresh cycle at rest, counted by
# callgrind: a measure of the work done each second that does not depend on
# the machine's load or its scheduler, to judge a change against the last.
#
# The gadget runs under valgrind (Debian's valgrind, installed when missing)
# on a captured machine whose counters go on by a fixed pattern, with every
# row that machine can feed (the footprint's settings), no sound server, on a
# private X server. Once SETTLE seconds have passed (the start
# and the first cycles, which find the sensors, are not counted), every
# instruction of its threads is counted over WINDOW seconds; the count is
# divided by the refresh cycles that ran in that window (the calls of the
# refresh thread's cycle, read from the same profile). Prints the total, the
# areas of the work (inclusive counts: an area's figure holds the areas it
# calls, so that they do not add up to the total) and the functions that
# spend the most of their own instructions. Not part of `make test`.
#
#   bench/instructions.sh [BUILD_DIR] [WINDOW] [SETTLE]
#
# Defaults: build, 30 s, 40 s. The profile is kept as callgrind.out in
# KEEP_DIR when that is set (for callgrind_annotate or kcachegrind).
#
# FLOOR=1 counts BUILD/bench/qt_floor at rest instead (the bare Qt window
# that does only what the gadget must do to the screen each second), in
# instructions per second, with its Qt paint and xcb: the floor under the
# gadget's own count.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD=${1:-$ROOT/build}
WINDOW=${2:-30}
SETTLE=${3:-40}
TELLVANE="$BUILD/src/shell/tellvane"
SENSORS="$BUILD/src/shell/tellvane-sensors"
FLOOR=${FLOOR:-0}
if [ "$FLOOR" = 1 ]; then
  [ -x "$BUILD/bench/qt_floor" ] || { echo "build bench/qt_floor first (make bench)" >&2; exit 1; }
else
  [ -x "$TELLVANE" ] && [ -x "$SENSORS" ] || { echo "build the gadget first (make build)" >&2; exit 1; }
fi

if ! command -v callgrind_control >/dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends valgrind >/tmp/instructions-apt.log 2>&1 ||
    { echo "could not install valgrind" >&2; exit 1; }
fi

. "$ROOT/bench/every-row.sh"
WORK=$(mktemp -d)
PIDS=()
cleanup() { stop_all "${PIDS[@]}"; rm -rf "$WORK"; }
trap cleanup EXIT

# The machine: a captured tree (8 processors, two coretemp packages, disks,
# fans, memory), whose processors' counters go on every second by a fixed
# pattern (each core's load steps through 1 … 4 %, a machine at rest), so that every run shows
# the same readings, bars and glides whatever this machine does meanwhile.
TREE="$WORK/root"
cp -a "$ROOT/tests/fixtures/mixed-2pkg-coretemp-nct6779-applesmc-8cpu" "$TREE"
advance_counters() {
  local n=0
  while :; do
    # In place: the gadget keeps the file open and reads it from its start.
    awk -v n="$n" '
      /^cpu[0-9]/ {k = substr($1, 4) + 0; busy = 1 + (n + k) % 4; $2 += busy; $5 += 100 - busy}
      /^cpu/ {for (f = 2; f <= NF; f++) if ($1 != "cpu") sum[f] += $f}
      {line[NR] = $0; if ($1 == "cpu") {total = NR; width = NF}}
      END {for (i = 1; i <= NR; i++) {
             if (i == total) {o = "cpu "; for (f = 2; f <= width; f++) o = o " " sum[f]; print o} else print line[i]}}' \
      "$TREE/proc/stat" >"$WORK/stat.next"
    cat "$WORK/stat.next" >"$TREE/proc/stat"
    n=$((n + 1))
    sleep 1
  done
}
if [ "$FLOOR" = 1 ]; then
  PROGRAM=("$BUILD/bench/qt_floor" rest)
else
printf '#!/bin/sh\nexec "%s" --root "%s"\n' "$SENSORS" "$TREE" >"$WORK/sensors"
chmod +x "$WORK/sensors"
write_every_row_settings "$WORK/sensors" "$WORK/tellvane.ini"
cp "$TELLVANE" "$WORK/tellvane"
PROGRAM=("$WORK/tellvane" --root "$TREE" --settings "$WORK/tellvane.ini")
advance_counters &
PIDS+=("$!")
fi
start_private_x "$WORK"
PIDS+=("$XPID")

# Counting starts switched off; it is switched on, and the counts so far
# dropped, when the window begins.
DISPLAY="$XDISPLAY" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK" PULSE_SERVER="unix:$WORK/no-sound-server" \
  valgrind --tool=callgrind --instr-atstart=no --compress-strings=no --compress-pos=no \
    --callgrind-out-file="$WORK/callgrind.out" \
  "${PROGRAM[@]}" >"$WORK/valgrind.log" 2>&1 &
APP=$!
PIDS+=("$APP")
sleep "$SETTLE"
kill -0 "$APP" 2>/dev/null || { cat "$WORK/valgrind.log" >&2; exit 1; }
callgrind_control -i on "$APP" >/dev/null
callgrind_control -z "$APP" >/dev/null
sleep "$WINDOW"
callgrind_control -d "$APP" >/dev/null
stop_all "$APP"
# The dump of the window (the profile at the end, written on exit, is not used).
DUMP="$WORK/callgrind.out.1"
[ -s "$DUMP" ] || { echo "no profile was dumped" >&2; cat "$WORK/valgrind.log" >&2; exit 1; }
[ -n "${KEEP_DIR:-}" ] && cp "$DUMP" "$KEEP_DIR/callgrind.out"

callgrind_annotate --inclusive=yes --threshold=100 "$DUMP" >"$WORK/inclusive.txt"
callgrind_annotate --inclusive=no --threshold=100 "$DUMP" >"$WORK/self.txt"
if [ "$FLOOR" = 1 ]; then
  TOTAL=$(awk '/^(summary|totals):/ {print $2; exit}' "$DUMP")
  sum() { awk -v re="$1" '$1 ~ /^[0-9,]+$/ && $0 !~ / => / && $0 ~ re {v = $1; gsub(",", "", v); if (v + 0 > m) m = v + 0} END {print m + 0}' "$WORK/inclusive.txt"; }
  echo "qt_floor at rest: instructions counted over ${WINDOW} s: $TOTAL"
  echo
  echo "| area (inclusive) | instructions per second |"
  echo "|---|---|"
  awk -v t="$TOTAL" -v w="$WINDOW" 'BEGIN {printf "| everything | %.0f |\n", t / w}'
  awk -v v="$(sum 'QWidgetRepaintManager::sync[(][)]')" -v w="$WINDOW" 'BEGIN {printf "| Qt'"'"'s paint (widgets onto the backing store) | %.0f |\n", v / w}'
  awk -v v="$(sum 'QLabel::setText[(]')" -v w="$WINDOW" 'BEGIN {printf "| labels given new texts (QLabel::setText) | %.0f |\n", v / w}'
  exit 0
fi

# Calls of the refresh cycle in the window, from the profile's call records.
CYCLES=$(awk '/^cfn=/ {incall = ($0 ~ /TWmiRefresh::Cycle\(\)/); next}
  /^calls=/ {if (incall) {split($0, a, /[= ]/); n += a[2]}; incall = 0}
  END {print n + 0}' "$DUMP")
[ "$CYCLES" -gt 0 ] || { echo "no refresh cycle ran in the window" >&2; exit 1; }
TOTAL=$(awk '/^(summary|totals):/ {print $2; exit}' "$DUMP")

# area LABEL REGEX (parentheses written [(] and [)]): the inclusive instructions of the functions whose whole
# name (without its file) matches REGEX, summed over the functions. The
# profile lists a function once by its object's file and again by its source
# file; the larger of the two counts is taken.
area() {
  awk -v label="$1" -v re="^($2)$" -v c="$CYCLES" -v t="$TOTAL" '
    $1 ~ /^[0-9,]+$/ && $0 !~ / => / {v = $1; gsub(",", "", v); $1 = ""; sub(/^ +\([ 0-9.]+%\) +/, ""); sub(/ \[\/[^ ]*\]$/, "")
                      sub(/^[^:]*:/, ""); if ($0 ~ re && v + 0 > m[$0] + 0) m[$0] = v + 0}
    END {for (f in m) s += m[f]; printf "| %s | %.0f | %.1f %% |\n", label, s / c, 100 * s / t}' "$WORK/inclusive.txt"
}

echo "instructions counted over ${WINDOW} s: $TOTAL, refresh cycles in that time: $CYCLES"
echo
echo "| area (inclusive) | instructions per cycle | share of all |"
echo "|---|---|---|"
awk -v c="$CYCLES" -v t="$TOTAL" 'BEGIN {printf "| everything | %.0f | 100 %% |\n", t / c}'
area "refresh cycle (refresh thread)" 'TWmiRefresh::Cycle[(][)]'
area "  queries" 'TWbemService::ExecQuery[(].*[)] const'
area "    provider: reading kernel files" '(.*::)?ReadOpenFile[(].*[)]'
area "    provider: taking a sample" 'THardwareProvider::TakeSample[(].*[)]'
area "  collectors" 'CollectSlots[(].*[)]'
area "hand-over (window)" 'TWmiRefresh::ServeMainThreadCall[(][)]'
area "  labels and text layout" 'TForm1::UpdateWmiGUI[(][)]|TForm1::UpdateOsGUI[(].*[)]'
area "  drawing the diagrams" 'TForm1::DrawDiagram[(].*[)]'
area "clock (the time and date shown)" 'TForm1::ClockTick[(]QDateTime const&[)]'
area "bars' glide" 'TForm1::Timer2Timer[(][)]'
area "Qt's paint (widgets onto the backing store)" 'QWidgetRepaintManager::sync[(][)]'
area "images put to the X server (xcb_image_put)" 'xcb_image_put'
area "xcb (requests written and events read)" 'xcb_[a-z_]*'
echo
echo "The functions that spend the most of their own instructions, per cycle:"
echo
echo "| instructions per cycle | function |"
echo "|---|---|"
awk -v c="$CYCLES" '$1 ~ /^[0-9,]+$/ && NF >= 2 && n < 20 {
    v = $1; gsub(",", "", v); $1 = ""; sub(/^ +/, ""); sub(/ \[\/[^ ]*\]$/, "")
    printf "| %.0f | `%s` |\n", v / c, $0; n++}' "$WORK/self.txt"
