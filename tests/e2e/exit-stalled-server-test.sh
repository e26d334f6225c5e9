#!/usr/bin/env bash
# End to end: the gadget's end never waits on the network. It watches a
# node_exporter that then hangs (SIGSTOP: connections are taken, nothing is
# answered), with the settings dialog open on its page "Machine", which asks
# the hung server what it is; SIGTERM ends the gadget within a second, as
# every transfer under way (the refresh cycle's, the dialog's) is ended.
#
#   exit-stalled-server-test.sh TELLVANE FIXTURE OUTPUT_DIR
set -euo pipefail

TELLVANE=$1
FIXTURE=$2
OUT=$3
mkdir -p "$OUT"
. "$(dirname "$0")/lib.sh"

cp -r "$FIXTURE" "$WORK/tree"
start prometheus-node-exporter --web.listen-address=127.0.0.1:0 --path.procfs="$WORK/tree/proc" \
  --path.sysfs="$WORK/tree/sys" --path.rootfs="$WORK/tree" --log.level=info >"$WORK/exporter.log" 2>&1
EXPORTER_PID=$LAST_PID
PORT=""
for _ in $(seq 100); do
  PORT=$(sed -n 's/.*address=127\.0\.0\.1:\([0-9][0-9]*\).*/\1/p' "$WORK/exporter.log" | head -n1)
  [ -n "$PORT" ] && break
  sleep 0.1
done
[ -n "$PORT" ] || fail "node_exporter did not start: $(cat "$WORK/exporter.log")"
# A stopped server is let go on again before the clean-up ends it.
trap 'kill -CONT "$EXPORTER_PID" 2>/dev/null || true; cleanup' EXIT

cp "$TELLVANE" "$WORK/tellvane"
printf '[%s]\r\nServer=127.0.0.1:%s\r\nTheme=0\r\nCPUload=/cpu/0/load/0\r\n' "$(hostname)" "$PORT" >"$WORK/tellvane.ini"
start_display
start_window_manager
start "$WORK/tellvane" >"$OUT/exit-stalled-server.log" 2>&1
APP_PID=$LAST_PID
wait_window "My Computer - Hardware Status"
MAIN=$WINDOW
sleep 2 # a few scrapes

kill -STOP "$EXPORTER_PID"
xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1 || true
xdotool key F2
wait_window "Settings"
DIALOG=$WINDOW
xdotool windowactivate --sync "$DIALOG" >/dev/null 2>&1 || true
# The page "Machine", the last: its question to the hung server goes out a
# moment after the page shows.
xdotool key ctrl+Page_Up
sleep 2

now_ms() { date +%s%3N; }
asked=$(now_ms)
kill -TERM "$APP_PID"
for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.05; done
took=$(( $(now_ms) - asked ))
kill -0 "$APP_PID" 2>/dev/null && fail "the gadget did not end within 5 s of SIGTERM while the server hung"
status=0
wait "$APP_PID" || status=$?
[ "$status" -eq 0 ] || fail "the gadget ended with status $status"
echo "SIGTERM ended the gadget in $took ms while its server hung and the page Machine asked it"
[ "$took" -lt 1000 ] || fail "the end took $took ms: it waited on the network"
