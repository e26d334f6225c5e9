#!/usr/bin/env bash
# End to end: the gadget watches a machine through a real Prometheus server
# (scraping every second a real node_exporter on a copy of a captured tree
# whose processor a loop here keeps half busy). The server has watched the
# machine for some 20 seconds before the gadget starts; within 3 s of the
# window showing, the processor diagram draws load in columns older than the
# gadget itself: the history came from the server. The computer line names
# the instance.
#
#   prometheus-history-test.sh TELLVANE SCREENSHOT_CHECK FIXTURE_ROOT OUTPUT_DIR
set -euo pipefail

TELLVANE=$1
CHECK=$2
FIXTURE=$3
OUT=$4
mkdir -p "$OUT"
. "$(dirname "$0")/lib.sh"

start_busy_tree "$FIXTURE"

NODE=$(free_port)
start prometheus-node-exporter --web.listen-address="127.0.0.1:$NODE" --path.procfs="$WORK/tree/proc" \
  --path.sysfs="$WORK/tree/sys" --path.rootfs="$WORK/tree" --log.level=error >"$WORK/exporter.log" 2>&1
PROM=$(free_port)
cat >"$WORK/prometheus.yml" <<YML
global:
  scrape_interval: 1s
  scrape_timeout: 1s
scrape_configs:
  - job_name: node
    static_configs:
      - targets: ['127.0.0.1:$NODE']
YML
start prometheus --config.file="$WORK/prometheus.yml" --storage.tsdb.path="$WORK/tsdb" \
  --web.listen-address="127.0.0.1:$PROM" --log.level=error >"$WORK/prometheus.log" 2>&1
for _ in $(seq 100); do answers "$PROM" && break; sleep 0.2; done
answers "$PROM" || fail "prometheus did not start: $(cat "$WORK/prometheus.log")"
# The server's history of the machine.
sleep 20

cp "$TELLVANE" "$WORK/tellvane"
printf '[%s]\r\nServer=http://127.0.0.1:%s\r\nInstance=127.0.0.1:%s\r\nTheme=0\r\nCPUload=/cpu/0/load/0\r\nRAMused=/ram/data/0\r\nRAMfree=/ram/data/1\r\n' \
  "$(hostname)" "$PROM" "$NODE" >"$WORK/tellvane.ini"
start_display
start_window_manager
start "$WORK/tellvane" >"$OUT/prometheus-history.log" 2>&1
wait_window "My Computer - Hardware Status"
SHOWN=$(date +%s%N)
LEFT=$(field "Absolute upper-left X"); TOP=$(field "Absolute upper-left Y")
WIDTH=$(field "Width"); HEIGHT=$(field "Height")

SHOT="$WORK/shot.png"
# The processor diagram is at (8,112), 300 x 71, three pixels a column; the
# first cycle writes column 0 and the past comes with the next, in columns
# 1..99, k seconds old in column 100 - k. Columns 80..95 (5 to 20 s old, older
# than the gadget) are looked at in the lower part that a half-busy processor fills.
old_load() { "$CHECK" "$SHOT" "$LEFT" "$TOP" "$WIDTH" "$HEIGHT" "$((8 + 240)),$((112 + 45)),45,20~#0066AA" 2>/dev/null; }
found=""
for _ in $(seq 12); do
  import -window root "$SHOT"
  if old_load; then found=yes; break; fi
  sleep 0.25
done
ELAPSED_MS=$((($(date +%s%N) - SHOWN) / 1000000))
cp "$SHOT" "$OUT/prometheus-history.png"
[ -n "$found" ] || fail "no history older than the gadget in the processor diagram within ${ELAPSED_MS} ms of the window showing"
[ "$ELAPSED_MS" -le 3500 ] || fail "the history showed only ${ELAPSED_MS} ms after the window"
echo "the history showed ${ELAPSED_MS} ms after the window"
