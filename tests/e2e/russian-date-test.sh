#!/usr/bin/env bash
# End to end, in Russian (LANG=ru_RU.UTF-8), over several starts: within one
# second of the window showing, the date and the week are written out, not
# the "..." the window holds before its first date. The date's line is
# pictured from the first character after where "..." would end to the
# window's right half: it holds text.
#
#   russian-date-test.sh TELLVANE SCREENSHOT_CHECK FIXTURE_ROOT OUTPUT_DIR
set -euo pipefail

TELLVANE=$1
CHECK=$2
FIXTURE=$3
OUT=$4
mkdir -p "$OUT"
. "$(dirname "$0")/lib.sh"

printf '[%s]\r\nTheme=1\r\nCPUload=/cpu/0/load/0\r\n' "$(hostname)" >"$WORK/tellvane.ini"
start_display
start_window_manager
# The date stands at 358,44 in the date's font: "..." takes its first few
# pixels, a date runs on well past them. The rectangle starts past the dots.
DATE_LINE="380,46,160,14/2>12"
for run in 1 2 3 4 5; do
  start env -u LC_MESSAGES LANG=ru_RU.UTF-8 "$TELLVANE" --root "$FIXTURE" --settings "$WORK/tellvane.ini" >"$WORK/gadget.log" 2>&1
  APP_PID=$LAST_PID
  # (xdotool's name pattern matches no Cyrillic letter: the window is the
  # only one of the display whose title has the title's dash.)
  wait_window ".+ - .+"
  xdotool getwindowname "$WINDOW" | grep -q "^Мой компьютер - состояние оборудования$" ||
    fail "the window's title is not Russian: $(xdotool getwindowname "$WINDOW")"
  LEFT=$(field "Absolute upper-left X"); TOP=$(field "Absolute upper-left Y")
  WIDTH=$(field "Width"); HEIGHT=$(field "Height")
  sleep 1
  import -window root "$WORK/shot.png"
  cp "$WORK/shot.png" "$OUT/russian-date-$run.png"
  "$CHECK" "$WORK/shot.png" "$LEFT" "$TOP" "$WIDTH" "$HEIGHT" "$DATE_LINE" ||
    fail "start $run: a second after the window showed, the date line holds no date (see $OUT/russian-date-$run.png)"
  kill -TERM "$APP_PID"
  expect_exit "$APP_PID" 5
done
echo "russian date: whole within a second of the window showing, over five starts"
