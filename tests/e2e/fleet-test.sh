#!/usr/bin/env bash
# End to end: the fleet of a real Prometheus server. Three real
# node_exporters on captured trees (a coretemp server whose package
# temperature the test sets, and two machines without hwmon); the server
# scrapes them every second, evaluates rules of the test's own (a processor
# above 50 C, critical; the same as a warning, which a real Alertmanager holds
# silenced; a machine down) and sends its alerts to that Alertmanager. The
# gadget shows the fleet window at start (ShowFleet=1) on a private session
# bus with the tests' notification service:
# - the processor heats up: one notification (critical), none for the
#   silenced alert; it cools down: one more, its resolution;
# - a node_exporter stops: its row is drawn in the warning colour and the
#   desktop is told; it starts again: the colour goes and the end is told;
# - Return on a row starts a gadget of its own for that machine
#   (its settings file in the machines folder, the first run's choices
#   written at its end); Return again only raises it.
#
#   fleet-test.sh TELLVANE SCREENSHOT_CHECK NOTIFICATION_SERVICE FIXTURES OUTPUT_DIR
set -euo pipefail

TELLVANE=$1
CHECK=$2
SERVICE=$3
FIXTURES=$4
OUT=$5
mkdir -p "$OUT"
. "$(dirname "$0")/lib.sh"

wait_answers() {
  local _
  for _ in $(seq 100); do answers "$1" && return 0; sleep 0.2; done
  fail "$2 did not start: $(cat "$3")"
}

cp -r "$FIXTURES/dell-r720-xeon-coretemp-6core" "$WORK/hot"
chmod -R u+w "$WORK/hot"
mkdir -p "$WORK/hot/proc" # a tree of sysfs alone: node_exporter needs the folder
# Every sensor of the package at 45 C; the test heats the package's own.
for t in "$WORK"/hot/sys/class/hwmon/hwmon0/temp*_input; do echo 45000 >"$t"; done
TEMP="$WORK/hot/sys/class/hwmon/hwmon0/temp1_input"

# Starts node_exporter $1 on port $2 for tree $3; its id in LAST_PID.
exporter() {
  start prometheus-node-exporter --web.listen-address="127.0.0.1:$2" --path.procfs="$3/proc" --path.sysfs="$3/sys" \
    --path.rootfs="$3" --log.level=error >"$WORK/exporter-$1.log" 2>&1
}
HOT=$(free_port); BUSY=$(free_port); VM=$(free_port); AM=$(free_port); PROM=$(free_port)
exporter hot "$HOT" "$WORK/hot"
exporter busy "$BUSY" "$FIXTURES/procfs-8cpu-amdgpu-vega10-busy-nohwmon"
exporter vm "$VM" "$FIXTURES/vm-debian12-2cpu-virtio-no-hwmon"
VM_PID=$LAST_PID

cat >"$WORK/alertmanager.yml" <<YML
route:
  receiver: none
receivers:
  - name: none
YML
start prometheus-alertmanager --config.file="$WORK/alertmanager.yml" --storage.path="$WORK/am" \
  --web.listen-address="127.0.0.1:$AM" --cluster.listen-address= --log.level=error >"$WORK/alertmanager.log" 2>&1
wait_answers "$AM" alertmanager "$WORK/alertmanager.log"

cat >"$WORK/rules.yml" <<'YML'
groups:
  - name: fleet
    rules:
      - alert: HotProcessor
        expr: max by (instance, job) (node_hwmon_temp_celsius{chip="coretemp"}) > 50
        for: 0s
        labels:
          severity: critical
      - alert: HotProcessorQuiet
        expr: max by (instance, job) (node_hwmon_temp_celsius{chip="coretemp"}) > 50
        for: 0s
        labels:
          severity: warning
      - alert: MachineDown
        expr: up{job="node"} == 0
        for: 0s
        labels:
          severity: warning
YML
cat >"$WORK/prometheus.yml" <<YML
global:
  scrape_interval: 1s
  scrape_timeout: 1s
  evaluation_interval: 1s
rule_files: ['$WORK/rules.yml']
alerting:
  alertmanagers:
    - static_configs:
        - targets: ['127.0.0.1:$AM']
scrape_configs:
  - job_name: node
    static_configs:
      - targets: ['127.0.0.1:$HOT', '127.0.0.1:$BUSY', '127.0.0.1:$VM']
YML
start prometheus --config.file="$WORK/prometheus.yml" --storage.tsdb.path="$WORK/tsdb" \
  --web.listen-address="127.0.0.1:$PROM" --log.level=error >"$WORK/prometheus.log" 2>&1
wait_answers "$PROM" prometheus "$WORK/prometheus.log"

# The Alertmanager's one silence.
NOW=$(date -u +%Y-%m-%dT%H:%M:%SZ); LATER=$(date -u -d '+1 hour' +%Y-%m-%dT%H:%M:%SZ)
curl -sf -X POST -H 'Content-Type: application/json' "http://127.0.0.1:$AM/api/v2/silences" \
  -d "{\"matchers\":[{\"name\":\"alertname\",\"value\":\"HotProcessorQuiet\",\"isRegex\":false,\"isEqual\":true}],
       \"startsAt\":\"$NOW\",\"endsAt\":\"$LATER\",\"createdBy\":\"fleet-test\",\"comment\":\"a silence of the test\"}" \
  >/dev/null || fail "the Alertmanager took no silence"
# Every machine up before the gadget starts.
for _ in $(seq 100); do
  [ "$(curl -sf "http://127.0.0.1:$PROM/api/v1/targets?state=active" | grep -o '"health":"up"' | wc -l)" = 3 ] && break
  sleep 0.2
done

start_display
start_window_manager
start_session_bus
start "$SERVICE" >"$WORK/notices.txt" 2>"$WORK/service.log"
for _ in $(seq 50); do grep -q '^ready$' "$WORK/notices.txt" && break; sleep 0.1; done
grep -q '^ready$' "$WORK/notices.txt" || fail "the notification service did not start: $(cat "$WORK/service.log")"
notices() { grep -c '^Notify' "$WORK/notices.txt" || true; }
wait_notices() {
  local _
  for _ in $(seq 200); do [ "$(notices)" -ge "$1" ] && return 0; sleep 0.1; done
  fail "$2 (notifications: $(grep '^Notify' "$WORK/notices.txt" || true))"
}

export XDG_CONFIG_HOME="$WORK/config"
cp "$TELLVANE" "$WORK/tellvane"
printf '[%s]\r\nTheme=0\r\nServer=http://127.0.0.1:%s\r\nInstance=127.0.0.1:%s\r\nJob=node\r\nShowFleet=1\r\nAlertmanager=127.0.0.1:%s\r\n' \
  "$(hostname)" "$PROM" "$VM" "$AM" >"$WORK/tellvane.ini"
start "$WORK/tellvane" --settings "$WORK/tellvane.ini" >"$WORK/gadget.log" 2>&1
APP_PID=$LAST_PID
wait_window "Fleet - Hardware Status"
FLEET=$WINDOW
sleep 3
[ "$(notices)" = 0 ] || fail "notifications before any alert: $(cat "$WORK/notices.txt")"

SHOT="$WORK/shot.png"
# Whether the fleet window holds a pixel of Light's warning colour ("~") or none ("!").
warning_colour() {
  INFO=$(xwininfo -id "$FLEET")
  import -window root "$SHOT"
  "$CHECK" "$SHOT" "$(field "Absolute upper-left X")" "$(field "Absolute upper-left Y")" "$(field "Width")" \
    "$(field "Height")" "0,0,$(field "Width"),$(field "Height")$1#C62828" 2>"$WORK/check.log"
}
wait_colour() {
  local _
  for _ in $(seq 30); do warning_colour "$1" && return 0; sleep 0.5; done
  cp "$SHOT" "$OUT/fleet-$2.png"
  fail "$3 ($(cat "$WORK/check.log"))"
}
wait_colour "!" calm "the fleet window shows the warning colour with every machine well"

# Hot: one notification, critical; none for the silenced warning.
echo 55000 >"$TEMP"
wait_notices 1 "no notification when the processor ran hot"
sleep 3
[ "$(notices)" = 1 ] || fail "more than one notification (the silenced alert told?): $(cat "$WORK/notices.txt")"
grep '^Notify' "$WORK/notices.txt" | grep -qP '^Notify\tTellvane\torg\.tellvane\.Tellvane\tHotProcessor on [^\t]+\tseverity=critical\t2$' ||
  fail "the notification does not say what it should: $(grep '^Notify' "$WORK/notices.txt")"
wait_colour "~" hot "the critical alert is not drawn in the warning colour"
cp "$SHOT" "$OUT/fleet-hot.png"
echo 45000 >"$TEMP"
wait_notices 2 "the alert's end was not told"
grep '^Notify' "$WORK/notices.txt" | sed -n 2p | grep -qP '\tResolved: HotProcessor on ' || fail "the second notification is not the resolution"
wait_colour "!" cooled "the warning colour stays after the alert resolved"

# A machine down: its row warns and the desktop is told; back, both end.
kill "$VM_PID"
wait_colour "~" down "a machine down is not drawn in the warning colour"
cp "$SHOT" "$OUT/fleet-down.png"
wait_notices 3 "the machine down was not told"
grep '^Notify' "$WORK/notices.txt" | sed -n 3p | grep -qP '\tMachineDown on [^\t]+\t[^\t]*\t1$' || fail "the third notification is not the machine down"
exporter vm "$VM" "$FIXTURES/vm-debian12-2cpu-virtio-no-hwmon"
wait_notices 4 "the machine's return was not told"
wait_colour "!" back "the row of a machine back stays in the warning colour"

# Down and Return: the second row (after the warmest machine, one of the
# two with /proc) in a gadget of its own.
xdotool windowactivate --sync "$FLEET" 2>/dev/null || true
xdotool key --clearmodifiers Down Return
for _ in $(seq 150); do [ "$(xdotool search --onlyvisible --name '^My Computer - Hardware Status$' | wc -l)" -ge 2 ] && break; sleep 0.1; done
[ "$(xdotool search --onlyvisible --name '^My Computer - Hardware Status$' | wc -l)" -ge 2 ] ||
  fail "Return started no gadget for the machine: $(cat "$WORK/gadget.log")"
MACHINE=$(ls "$XDG_CONFIG_HOME"/tellvane/machines/*.ini 2>/dev/null || true)
case "$MACHINE" in
  */127.0.0.1:$BUSY-node.ini) INSTANCE=127.0.0.1:$BUSY ;;
  */127.0.0.1:$VM-node.ini) INSTANCE=127.0.0.1:$VM ;;
  *) fail "not one settings file of the second row's machine: '$MACHINE'" ;;
esac
grep -q "^Instance=$INSTANCE" "$MACHINE" || fail "the machine's file names another instance: $(cat "$MACHINE")"
OWN=$(pgrep -f -- "--settings $MACHINE" | head -n1)
[ -n "$OWN" ] || fail "no gadget runs with $MACHINE"
STARTED_PIDS+=("$OWN") # ended at the clean-up whatever happens
xdotool windowactivate --sync "$FLEET" 2>/dev/null || true
xdotool key --clearmodifiers Return
sleep 3
[ "$(pgrep -f -- "--settings $MACHINE" | wc -l)" = 1 ] || fail "a second gadget for the machine kept running"
[ "$(xdotool search --onlyvisible --name '^My Computer - Hardware Status$' | wc -l)" = 2 ] || fail "Return again opened another window"

# Its end writes the first run's choices into its file (once it has read its machine).
sleep 6
kill -TERM "$OWN"
for _ in $(seq 100); do kill -0 "$OWN" 2>/dev/null || break; sleep 0.1; done
kill -0 "$OWN" 2>/dev/null && fail "the machine's gadget did not end"
grep -q '^CPUload=.' "$MACHINE" || fail "the machine's gadget kept no sensor choices: $(cat "$MACHINE") $(cat "$WORK/gadget.log")"

[ -n "$(xdotool search --onlyvisible --name '^Fleet - Hardware Status$')" ] || fail "the fleet window went"
kill -TERM "$APP_PID"
expect_exit "$APP_PID" 10
grep -q '^ShowFleet=1' "$WORK/tellvane.ini" || fail "the fleet window's being shown was not kept: $(cat "$WORK/tellvane.ini")"
grep -q '^FleetWidth=' "$WORK/tellvane.ini" || fail "the fleet window's size was not kept"
echo "fleet: four notifications, the machine's gadget opened and raised"
