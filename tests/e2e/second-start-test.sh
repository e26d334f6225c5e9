#!/usr/bin/env bash
# End to end: on a session bus (the test's own), a second start of the same
# gadget brings the running one's window back to the front and ends at once
# with status 0, however the settings file is written (relative, with "..",
# through a link); a copy in another folder, with its own settings file, runs
# beside it. A start that cannot reach the running gadget (the bus gone) says
# so and ends with status 1: two gadgets never run on one settings file.
#
#   second-start-test.sh TELLVANE OUTPUT_DIR
set -euo pipefail

TELLVANE=$1
OUT=$2
mkdir -p "$OUT"
. "$(dirname "$0")/lib.sh"

cp "$TELLVANE" "$WORK/tellvane"
printf '[%s]\r\nTheme=0\r\n' "$(hostname)" > "$WORK/tellvane.ini"
mkdir "$WORK/other"
cp "$TELLVANE" "$WORK/other/tellvane"
cp "$WORK/tellvane.ini" "$WORK/other/tellvane.ini"

start_display
start_window_manager
start_session_bus
BUS=$LAST_PID
start "$WORK/tellvane" >"$OUT/second-start-first.log" 2>&1
FIRST=$LAST_PID
wait_window "My Computer - Hardware Status"
MAIN=$WINDOW

# On a loaded machine the window manager may not yet have taken the new window
# on when the first request comes: it is asked again a few times.
for _ in $(seq 5); do
  xdotool windowminimize --sync "$MAIN" 2>/dev/null || true
  xwininfo -id "$MAIN" | grep >/dev/null "IsViewable" || break
  sleep 0.5
done
xwininfo -id "$MAIN" | grep >/dev/null "IsViewable" && fail "the window did not minimize"

start "$WORK/tellvane" >"$OUT/second-start-second.log" 2>&1
SECOND=$LAST_PID
expect_exit "$SECOND" 5
for _ in $(seq 50); do xwininfo -id "$MAIN" | grep >/dev/null "IsViewable" && break; sleep 0.1; done
xwininfo -id "$MAIN" | grep >/dev/null "IsViewable" || fail "the second start did not bring the first one's window back"
kill -0 "$FIRST" 2>/dev/null || fail "the first gadget ended"
[ "$(xdotool search --onlyvisible --name '^My Computer - Hardware Status$' | wc -l)" -ge 1 ] || fail "no window"

# Another copy keeps its own settings: it runs beside the first.
start "$WORK/other/tellvane" >"$OUT/second-start-other.log" 2>&1
OTHER=$LAST_PID
sleep 3
kill -0 "$OTHER" 2>/dev/null || fail "a copy with its own settings file did not run beside the first: $(cat "$OUT/second-start-other.log")"

kill -TERM "$OTHER"
expect_exit "$OTHER" 5

# One file however its name is written: a gadget with --settings, and starts
# naming the same file another way, each ending at once.
mkdir -p "$WORK/machines/nas" "$WORK/elsewhere"
printf '[%s]\r\nTheme=0\r\n' "$(hostname)" > "$WORK/machines/nas/nas.ini"
ln -s "$WORK/machines/nas/nas.ini" "$WORK/nas-link.ini"
start "$WORK/tellvane" --settings "$WORK/machines/nas/nas.ini" >"$OUT/second-start-nas.log" 2>&1
NAS=$LAST_PID
sleep 3
kill -0 "$NAS" 2>/dev/null || fail "the gadget with --settings did not run: $(cat "$OUT/second-start-nas.log")"
for name in nas.ini ./nas.ini ../nas/nas.ini "$WORK/nas-link.ini"; do
  (cd "$WORK/machines/nas" && exec "$WORK/tellvane" --settings "$name") >"$OUT/second-start-same.log" 2>&1 &
  SAME=$!
  STARTED_PIDS+=("$SAME")
  expect_exit "$SAME" 10
done
kill -0 "$NAS" 2>/dev/null || fail "the gadget with --settings ended"

# The bus goes: a start can no longer reach the running gadget, and does not
# run a second one on its file.
kill -TERM "$BUS"
wait "$BUS" 2>/dev/null || true
status=0
(cd "$WORK/elsewhere" && exec "$WORK/tellvane" --settings ../machines/nas/nas.ini) >"$OUT/second-start-unreached.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a start that could not reach the running gadget ended with $status: $(cat "$OUT/second-start-unreached.log")"
grep -q "runs on $WORK/machines/nas/nas.ini but does not answer" "$OUT/second-start-unreached.log" ||
  fail "the refused start did not say why: $(cat "$OUT/second-start-unreached.log")"
kill -0 "$NAS" 2>/dev/null || fail "the running gadget ended"

kill -TERM "$NAS" "$FIRST"
expect_exit "$NAS" 5
expect_exit "$FIRST" 5
echo "a second start showed the running gadget and ended, however its settings file was named; another copy ran beside it; one that could not reach it did not start"
