#!/usr/bin/env bash
# End to end: a slow kernel read never stalls the window. The gadget runs on a
# captured tree whose /proc/stat takes 1.5 s to read (every read of it held
# back by strace's fault injection, as a busy disk or a hung driver holds a
# read back), and F2 still opens the settings at once, again and again, with
# the machine's sensor tree: the window's thread reads no file, it shows what
# the refresh thread read last.
#
#   slow-read-test.sh TELLVANE FIXTURE OUTPUT_DIR
set -euo pipefail

TELLVANE=$1
FIXTURE=$2
OUT=$3
mkdir -p "$OUT"
. "$(dirname "$0")/lib.sh"
command -v strace >/dev/null || fail "strace is not installed (scripts/install-deps --tests)"

cp -r "$FIXTURE" "$WORK/tree"
chmod -R u+w "$WORK/tree"
cp "$TELLVANE" "$WORK/tellvane"
# A settings file, so that neither the first-run question nor the welcome message shows.
printf '[%s]\r\nTheme=0\r\n' "$(hostname)" > "$WORK/tellvane.ini"

start_display
start_window_manager
start strace -f -qq -o /dev/null -e trace=read,pread64 -e inject=read,pread64:delay_enter=1500000 -P "$WORK/tree/proc/stat" \
  "$WORK/tellvane" --root "$WORK/tree" --settings "$WORK/tellvane.ini" >"$OUT/slow-read.log" 2>&1
APP_PID=$LAST_PID

wait_window "My Computer - Hardware Status"
MAIN=$WINDOW
# The refresh thread's first readings (each 1.5 s or more) are under way.
sleep 2

now_ms() { date +%s%3N; }
slowest=0
for press in 1 2 3 4 5 6; do
  xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1 || true
  pressed=$(now_ms)
  xdotool key F2
  wait_window "Settings"
  took=$(( $(now_ms) - pressed ))
  echo "F2 $press: the settings showed after $took ms"
  [ "$took" -gt "$slowest" ] && slowest=$took
  DIALOG=$WINDOW
  xdotool windowactivate --sync "$DIALOG" >/dev/null 2>&1 || true
  xdotool key Escape
  for _ in $(seq 50); do
    xwininfo -id "$DIALOG" 2>/dev/null | grep >/dev/null "Map State: IsViewable" || break
    sleep 0.1
  done
  # Presses at different points of the refresh cycle's 1.5-s read.
  sleep 0.$((3 + press))
done
# A read on the window's thread holds it 1.5 s at least (3 s and more seen):
# 1 s leaves room for a loaded machine and none for a stalled read.
[ "$slowest" -lt 1000 ] || fail "F2 took $slowest ms to show the settings while /proc/stat reads slowly"
kill -0 "$APP_PID" 2>/dev/null || fail "the gadget ended"
kill -TERM "$APP_PID"
for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
echo "F2 showed the settings within $slowest ms each time while every read of /proc/stat took 1.5 s"
