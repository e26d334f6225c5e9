#!/usr/bin/env bash
# The gadget's footprint beside a peer's, on this machine, one program at a
# time: processor time of each program (all its threads) and of its own
# private X server over DURATION seconds after SETTLE seconds, its resident
# memory, and its wake-ups per second (context switches of all its threads).
# Then the gadget again with a 1000 Hz sine playing into its sound input (the
# tests' private sound server), with that server running but its default
# input silent (the null sink's monitor), and, under a steady light disk load
# (4 KiB written and flushed every second), with its four disk bars on the
# first disk's activity, read, write and write rate, beside conky under the
# same load; and the gadget watching this machine through a node_exporter on
# 127.0.0.1 (the same rows, from its scrapes; the exporter's own processor
# time is not counted). Prints one table with the ratios, and each program's
# share of its own processor time spent in the kernel (from clock ticks:
# coarse, a rough split), and the bytes it writes a second (to its X server
# above all) in how many write calls. The runs alternate: each of
# RUNS rounds measures every row once in turn (the rows under the disk load
# in a second series of rounds), so that a ratio compares programs measured
# over the same minutes, not a quiet stretch of the machine with a busy one;
# each round starts one row further on.
#
#   bench/footprint.sh [BUILD_DIR] [DURATION] [RUNS] [SETTLE]
#
# ROWS, when set, names the rows to run (e.g. ROWS="gadget-rest
# gadget-silent-server conky qt-floor-rest read-floor"): a ratio judged on a few rows
# gets more runs in the same time. The table's ratios are to conky, gkrellm,
# the floor at rest and both floors wherever they stand; without one, its
# column reads 0.
#
# Defaults: build, 60 s, 5 runs, 10 s. The peers are conky (Debian's
# conky-std) with five graphs refreshed once a second, and gkrellm with its
# own defaults (a fresh configuration), both installed when missing. Three
# more rows, when bench/qt_floor is built, give the floor under the gadget's
# figures: a bare Qt window doing only what the gadget must do to the screen
# at rest (one history column and six labels a second), with the sine (a
# spectrum band 40 times a second), and both together, as the gadget does
# them while a sound plays. Two more, when bench/read_floor is built, give
# the floor of what the bare window does not do and the gadget must: reading
# the hardware. read-floor only reads, once a second, the kernel files the
# gadget's refresh thread reads at rest on this machine (READ_FILES, below);
# wake-floor only wakes once a second. The last column is each row against
# the two floors at rest together (qt-floor-rest + read-floor). Not part of
# `make test`.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD=${1:-$ROOT/build}
DURATION=${2:-60}
RUNS=${3:-5}
SETTLE=${4:-10}
TELLVANE="$BUILD/src/shell/tellvane"
SENSORS="$BUILD/src/shell/tellvane-sensors"
LIBBASS="$BUILD/src/shell/libbass.so"
[ -x "$TELLVANE" ] && [ -x "$SENSORS" ] || { echo "build the gadget first (make build)" >&2; exit 1; }

for peer in conky:conky-std gkrellm:gkrellm; do
  command -v "${peer%%:*}" >/dev/null && continue
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${peer#*:}" >/tmp/footprint-apt.log 2>&1 ||
    { echo "could not install ${peer#*:}" >&2; exit 1; }
done

. "$ROOT/bench/every-row.sh"
WORK=$(mktemp -d)
PIDS=()
cleanup() { stop_all "${PIDS[@]}"; rm -rf "$WORK"; }
trap cleanup EXIT

# --- the gadget's settings: every row this machine can feed ---
write_every_row_settings "$SENSORS" "$WORK/tellvane.ini"

cat >"$WORK/conky.conf" <<'CONF'
conky.config = { update_interval = 1, out_to_x = true, own_window = true, own_window_type = 'normal',
                 double_buffer = true, minimum_width = 300, background = false, out_to_console = false }
conky.text = [[
CPU ${cpu}% ${cpugraph 40,280}
RAM ${memperc}% ${memgraph 40,280}
Down ${downspeedgraph eth0 40,280}
Up ${upspeedgraph eth0 40,280}
Disk ${diskiograph 40,280}
]]
CONF

# Processor time in nanoseconds, summed over the live threads (the scheduler's
# own account: clock ticks are too coarse for a program near 0.3 % of a core).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {print s + 0}'; }
rss_mib() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# The program's time in the kernel and in all, in clock ticks (fields 14 and
# 15 of its stat, after the name in parentheses): coarse over one run, a
# fair share over several.
# Bytes the program has written (its X connection's requests above all; with
# no file written at rest, nearly all of them) and its write calls.
written() { awk '/^wchar:/ {print $2}' "/proc/$1/io"; }
write_calls() { awk '/^syscw:/ {print $2}' "/proc/$1/io"; }
kernel_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $13}'; }
all_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

# measure NAME COMMAND...: one run under a fresh private X server; prints
# "cpu_percent x_percent rss_mib wakeups_per_s kernel_ticks all_ticks
# bytes_written_per_s writes_per_s".
measure() {
  local xpid app a0 a1 x0 x1 s0 s1 rss k0 k1 t0 t1 w0 w1 c0 c1
  start_private_x "$WORK"
  xpid=$XPID; PIDS+=("$xpid")
  DISPLAY="$XDISPLAY" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK" "$@" >/dev/null 2>&1 &
  app=$!; PIDS+=("$app")
  sleep "$SETTLE"
  a0=$(cpu_ns "$app"); x0=$(cpu_ns "$xpid"); s0=$(switches "$app"); k0=$(kernel_ticks "$app"); t0=$(all_ticks "$app")
  w0=$(written "$app"); c0=$(write_calls "$app")
  sleep "$DURATION"
  a1=$(cpu_ns "$app"); x1=$(cpu_ns "$xpid"); s1=$(switches "$app"); rss=$(rss_mib "$app")
  k1=$(kernel_ticks "$app"); t1=$(all_ticks "$app"); w1=$(written "$app"); c1=$(write_calls "$app")
  kill "$app" "$xpid" 2>/dev/null || true
  wait "$app" "$xpid" 2>/dev/null || true
  awk -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v s=$((s1 - s0)) -v d="$DURATION" -v r="$rss" \
    -v k=$((k1 - k0)) -v t=$((t1 - t0)) -v w=$((w1 - w0)) -v c=$((c1 - c0)) \
    'BEGIN {printf "%.3f %.3f %s %.1f %d %d %.0f %.1f\n", a / 1e9 / d * 100, x / 1e9 / d * 100, r, s / d, k, t, w / d, c / d}'
}

# with_sound_server [silent] COMMAND...: runs COMMAND with the tests' private
# sound server (its default input the sine, or the silent null sink's monitor)
# as PULSE_SERVER, and ends the server after it.
with_sound_server() {
  local server pid status=0
  server=$("$ROOT/scripts/sound-server" "$(mktemp -d "$WORK/sound.XXXX")" ${1:+"$1"})
  pid=$(echo "$server" | sed -n 's/^PID=//p')
  PULSE_SERVER=$(echo "$server" | sed -n 's/^PULSE_SERVER=//p') "${@:2}" || status=$?
  stop_all "$pid"
  return $status
}

# with_node_exporter COMMAND...: runs COMMAND with a node_exporter of this
# machine on 127.0.0.1 at a free port, named as the Server of remote.ini
# (the every-row settings), and ends the exporter after it.
with_node_exporter() {
  local pid port="" _ status=0
  prometheus-node-exporter --web.listen-address=127.0.0.1:0 --log.level=info >"$WORK/exporter.log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    port=$(sed -n 's/.*address=127\.0\.0\.1:\([0-9][0-9]*\).*/\1/p' "$WORK/exporter.log" | head -n1)
    [ -n "$port" ] && break
    sleep 0.1
  done
  awk -v s="Server=127.0.0.1:$port" 'BEGIN {RS = "\r\n"; ORS = "\r\n"} /^Server=/ {next} {print} NR == 1 {print s}' \
    "$WORK/tellvane.ini" >"$WORK/remote.ini"
  "$@" || status=$?
  stop_all "$pid"
  return $status
}

# with_fleet COUNT COMMAND...: runs COMMAND with a Prometheus server on
# 127.0.0.1 scraping every second COUNT machines served by one small server
# (bench/many_machines, honor_labels), named as the Server of fleet.ini with
# the fleet window shown (ShowFleet=1); ends both after it. The server's and
# the machines' processor time is not counted.
with_fleet() {
  local count=$1 many prom port status=0 _ address
  shift
  "$BUILD/bench/many_machines" "$count" >"$WORK/many.out" 2>&1 &
  many=$!
  for _ in $(seq 100); do [ -s "$WORK/many.out" ] && break; sleep 0.1; done
  address=$(head -n1 "$WORK/many.out")
  port=$(shuf -i 20000-60000 -n 1)
  mkdir -p "$WORK/fleet"
  printf 'global:\n  scrape_interval: 1s\n  scrape_timeout: 1s\nscrape_configs:\n  - job_name: many\n    honor_labels: true\n    static_configs:\n      - targets: [%s]\n' \
    "'$address'" >"$WORK/fleet/prometheus.yml"
  rm -rf "$WORK/fleet/tsdb"
  prometheus --config.file="$WORK/fleet/prometheus.yml" --storage.tsdb.path="$WORK/fleet/tsdb" \
    --web.listen-address="127.0.0.1:$port" --log.level=error >"$WORK/fleet/prometheus.log" 2>&1 &
  prom=$!
  for _ in $(seq 100); do (exec 9<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.2; done
  awk -v s="Server=http://127.0.0.1:$port" 'BEGIN {RS = "\r\n"; ORS = "\r\n"} /^(Server|ShowFleet)=/ {next} {print} NR == 1 {print s; print "ShowFleet=1"}' \
    "$WORK/tellvane.ini" >"$WORK/fleet.ini"
  "$@" || status=$?
  stop_all "$prom" "$many"
  return $status
}

# run_row NAME: one run of the row NAME, each under its own conditions.
NO_SOUND_SERVER="unix:$WORK/no-sound-server"
run_row() {
  case "$1" in
    # At rest: no sound server reachable, so the sound panel stands still.
    gadget-rest) PULSE_SERVER=$NO_SOUND_SERVER measure "$WORK/tellvane" ;;
    conky | conky-disk-load) measure conky -c "$WORK/conky.conf" ;;
    gkrellm) HOME="$WORK/gkrellm-home" measure gkrellm ;;
    gadget-sine) with_sound_server "" measure "$WORK/tellvane" ;;
    gadget-silent-server) with_sound_server silent measure "$WORK/tellvane" ;;
    gadget-4-disk-bars) PULSE_SERVER=$NO_SOUND_SERVER measure "$WORK/tellvane" --settings "$WORK/disk-bars.ini" ;;
    gadget-node-exporter) PULSE_SERVER=$NO_SOUND_SERVER with_node_exporter measure "$WORK/tellvane" --settings "$WORK/remote.ini" ;;
    # The fleet window shown, 100 machines (the gadget shows the first of them).
    gadget-fleet-100) PULSE_SERVER=$NO_SOUND_SERVER with_fleet 100 measure "$WORK/tellvane" --settings "$WORK/fleet.ini" ;;
    qt-floor-*) measure "$BUILD/bench/qt_floor" "${1#qt-floor-}" ;;
    read-floor) measure "$BUILD/bench/read_floor" "${READ_FILES[@]}" ;;
    wake-floor) measure "$BUILD/bench/read_floor" ;;
  esac
}

# interleaved NAME...: RUNS rounds, each measuring every row once in turn, so
# that the rows compared share the same stretch of the machine's time (its
# load drifts over minutes); each round starts one row further on, so that no
# row always follows the same one (a busy row leaves the machine warm or cold
# for the next). Then the mean of each column, one line a row, and the lowest
# and highest "together" of the runs: how far a single run strays, against
# which a difference between two rows can be judged.
interleaved() {
  local i k row rows=("$@") out=""
  for i in $(seq 0 $((RUNS - 1))); do
    for k in $(seq 0 $((${#rows[@]} - 1))); do
      row=${rows[$(((i + k) % ${#rows[@]}))]}
      out+="$row $(run_row "$row")"$'\n'
    done
  done
  for row in "$@"; do
    echo "$out" | awk -v n="$row" '$1 == n && NF == 9 {a += $2; x += $3; r += $4; w += $5; kt += $6; at += $7; b += $8; c += $9; k++; t = $2 + $3
        if (k == 1 || t < lo) lo = t; if (k == 1 || t > hi) hi = t}
      END {printf "%s %.3f %.3f %.1f %.1f %.3f %.3f %.0f %.0f %.1f\n", n, a / k, x / k, r / k, w / k, lo, hi, (at > 0 ? 100 * kt / at : 0), b / k, c / k}'
  done
}

cp "$TELLVANE" "$WORK/tellvane"
[ -f "$LIBBASS" ] && cp "$LIBBASS" "$WORK/"
mkdir -p "$WORK/gkrellm-home"
FLOOR_ROWS=()
[ -x "$BUILD/bench/qt_floor" ] && FLOOR_ROWS=(qt-floor-rest qt-floor-spectrum qt-floor-both)
[ -x "$BUILD/bench/read_floor" ] && FLOOR_ROWS+=(read-floor wake-floor)
# What the gadget's refresh thread reads each second at rest with every row
# on this machine: the kernel's four tables and the speed of each adapter
# that is a device (a virtual one has its kind read at discovery only).
READ_FILES=(/proc/stat /proc/meminfo /proc/net/dev /proc/diskstats)
for adapter in /sys/class/net/*; do
  [[ $(readlink -f "$adapter") == */devices/virtual/* ]] || [ ! -r "$adapter/speed" ] || READ_FILES+=("$adapter/speed")
done
# chosen NAME...: those of the rows named that ROWS names, all without ROWS.
chosen() {
  local row
  for row in "$@"; do
    [ -z "${ROWS:-}" ] || [[ " $ROWS " == *" $row "* ]] && echo "$row"
  done
  return 0
}
mapfile -t QUIET_ROWS < <(chosen gadget-rest conky gkrellm gadget-sine gadget-silent-server gadget-node-exporter gadget-fleet-100 "${FLOOR_ROWS[@]}")
mapfile -t LOADED_ROWS < <(chosen gadget-4-disk-bars conky-disk-load)
QUIET=""
[ ${#QUIET_ROWS[@]} -gt 0 ] && QUIET=$(interleaved "${QUIET_ROWS[@]}")
row() { echo "$QUIET" | awk -v n="$1" '$1 == n'; }

# The four disk bars on the first disk, beside conky, under a steady light load.
LOADED=""
if [ ${#LOADED_ROWS[@]} -gt 0 ]; then
DISK=$("$SENSORS" | awk '/ Total Activity +Load / {sub(/\/load\/0$/, "", $NF); print $NF; exit}')
awk -v d="$DISK" 'BEGIN {RS = "\r\n"; ORS = "\r\n"} /^HDD[1-4x]=|^DiskDiagram=/ {next} {print}
  END {print "HDD1=" d "/load/0"; print "HDD2=" d "/load/1"; print "HDD3=" d "/load/2"; print "HDD4=" d "/throughput/1"
       print "DiskDiagram=0"}' "$WORK/tellvane.ini" >"$WORK/disk-bars.ini"
disk_load() { while :; do dd if=/dev/zero of="$WORK/disk-load" bs=4k count=1 oflag=dsync conv=notrunc status=none; sleep 1; done; }
disk_load &
LOAD_PID=$!
PIDS+=("$LOAD_PID")
LOADED=$(interleaved "${LOADED_ROWS[@]}")
stop_all "$LOAD_PID"
fi

REST=$(row gadget-rest); PEER=$(row conky); SECOND_PEER=$(row gkrellm); SOUND=$(row gadget-sine)
SILENT=$(row gadget-silent-server); REMOTE=$(row gadget-node-exporter); FLEET=$(row gadget-fleet-100)
DISK_BARS=$(echo "$LOADED" | awk '$1 == "gadget-4-disk-bars"'); DISK_PEER=$(echo "$LOADED" | awk '$1 == "conky-disk-load"')
FLOOR=""
for r in "${FLOOR_ROWS[@]}"; do FLOOR+="$(row "$r")"$'\n'; done

printf '%s\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n' "$REST" "$PEER" "$SECOND_PEER" "$SOUND" "$SILENT" "$REMOTE" "$FLEET" "$DISK_BARS" "$DISK_PEER" "$FLOOR" | awk -v d="$DURATION" -v r="$RUNS" '
  NF == 10 {k++; name[k] = $1; cpu[k] = $2; x[k] = $3; rss[k] = $4; wake[k] = $5; total[k] = $2 + $3; lo[k] = $6; hi[k] = $7; kern[k] = $8
           bytes[k] = $9; writes[k] = $10
           if ($1 == "conky") conky = total[k]; if ($1 == "gkrellm") gkrellm = total[k]; if ($1 == "qt-floor-rest") floor = total[k]
           if ($1 == "read-floor") reading = total[k]}
  END {
    printf "%d run(s) of %d s each, CPU in %% of one core\n\n", r, d
    printf "| program | CPU | its kernel share | its X server | together | together, lowest-highest run | resident MiB | wake-ups/s | bytes written/s | writes/s | together / conky | together / gkrellm | together / qt-floor-rest | together / both floors |\n"
    printf "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n"
    both = (floor > 0 && reading > 0) ? floor + reading : 0
    for (i = 1; i <= k; i++)
      printf "| %s | %.3f | %d %% | %.3f | %.3f | %.3f-%.3f | %.1f | %.1f | %.0f | %.1f | %.2f | %.2f | %.2f | %.2f |\n", name[i], cpu[i], kern[i], x[i], total[i], lo[i], hi[i],
             rss[i], wake[i], bytes[i], writes[i], (conky > 0 ? total[i] / conky : 0), (gkrellm > 0 ? total[i] / gkrellm : 0),
             (floor > 0 ? total[i] / floor : 0), (both > 0 ? total[i] / both : 0)
    if (both > 0) printf "\nboth floors: qt-floor-rest %.3f + read-floor %.3f = %.3f\n", floor, reading, both
  }'
