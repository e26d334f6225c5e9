#!/usr/bin/env bash
# End to end: the gadget lets an idle NVIDIA card fall asleep. The card and
# its library are the tests' own (the stand-in library, found through
# LD_LIBRARY_PATH by the product's own loading code; a drm class and PCI
# devices of the test's own over /sys/class and /sys/bus/pci/devices in a
# private mount namespace), and so is the kernel's runtime power management:
# a loop here suspends the card once no handle has been attached to it for
# its autosuspend delay (2 s), as the stand-in counts them. The card idle:
# read once at the start, let go, asleep, and not asked about while it
# sleeps. Put to use (woken, with a load): read again within a few seconds
# and held while in use. Idle again: let go within 10 s and asleep again.
# Skips (status 77) where mount namespaces cannot be had.
#
#   nvidia-runtime-power-test.sh TELLVANE STAND_IN_FOLDER OUTPUT_DIR
set -euo pipefail

TELLVANE=$1
STANDIN=$2
OUT=$3
mkdir -p "$OUT"
. "$(dirname "$0")/lib.sh"

BUS=0000:01:00.0
mkdir -p "$WORK/class/drm/card0/device" "$WORK/devices/$BUS/power" "$WORK/attached"
printf 'DRIVER=nvidia\nPCI_SLOT_NAME=%s\n' "$BUS" >"$WORK/class/drm/card0/device/uevent"
echo active >"$WORK/devices/$BUS/power/runtime_status"
cards() { echo "$BUS NVIDIA_GeForce_RTX_3050_Laptop load=$1 temperature=50 memory_used=1073741824 memory_total=4294967296" >"$WORK/cards"; }
cards 0

# The command in a private mount namespace that shows the test's cards; the
# command keeps the process id it is started with.
NAMESPACE=(unshare -m --propagation private bash -c
  'mount --bind "$1/class" /sys/class && mount --bind "$1/devices" /sys/bus/pci/devices && shift && exec "$@"' _ "$WORK")
namespace() { "${NAMESPACE[@]}" "$@"; }
namespace true 2>/dev/null || { echo "SKIP: no private mount namespace here"; exit 77; }

# The kernel: suspends the card after 2 s without an attached handle; the
# card's state and the times it changed go to a log of the test's own.
now_ms() { date +%s%3N; }
kernel() {
  local free_since="" status
  while true; do
    status=$(cat "$WORK/devices/$BUS/power/runtime_status")
    if [ "$(cat "$WORK/attached/$BUS" 2>/dev/null || echo 0)" != 0 ] || [ -e "$WORK/in-use" ]; then
      free_since=""
    elif [ -z "$free_since" ]; then
      free_since=$(now_ms)
    elif [ "$status" = active ] && [ $(( $(now_ms) - free_since )) -ge 2000 ]; then
      echo suspended >"$WORK/devices/$BUS/power/runtime_status"
      echo "$(now_ms) suspended" >>"$WORK/kernel.log"
    fi
    sleep 0.1
  done
}
# Waits up to $1 seconds for the card's runtime state to be $2.
wait_status() {
  local _
  for _ in $(seq $(( $1 * 10 ))); do
    [ "$(cat "$WORK/devices/$BUS/power/runtime_status")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

cp "$TELLVANE" "$WORK/tellvane"
# The card's load and temperature in the window: the refresh cycle reads it.
printf '[%s]\r\nTheme=0\r\nGPUload=/gpu-nvidia/%s/load/0\r\nGPUtemp=/gpu-nvidia/%s/temperature/0\r\n' \
  "$(hostname)" "$BUS" "$BUS" > "$WORK/tellvane.ini"
start_display
start kernel
export STANDIN_NVML_CARDS="$WORK/cards" STANDIN_NVML_LOG="$WORK/calls" STANDIN_NVML_ATTACHED="$WORK/attached"
start env LD_LIBRARY_PATH="$STANDIN" "${NAMESPACE[@]}" "$WORK/tellvane" --settings "$WORK/tellvane.ini" \
  >"$OUT/nvidia-runtime-power.log" 2>&1
APP_PID=$LAST_PID
wait_window "My Computer - Hardware Status"

# Idle from the start: read once, let go, asleep within its delay.
wait_status 8 suspended || fail "the idle card did not fall asleep; the stand-in's calls: $(cat "$WORK/calls" 2>/dev/null)"
grep -q "nvmlDeviceGetHandleByPciBusId_v2 $BUS" "$WORK/calls" || fail "the card was never read: $(cat "$WORK/calls")"
: >"$WORK/calls"
sleep 5
if grep -q "$BUS" "$WORK/calls"; then fail "the sleeping card was asked about: $(cat "$WORK/calls")"; fi

# Put to use by another program: woken, with a load; read again and held.
cards 60
touch "$WORK/in-use"
echo active >"$WORK/devices/$BUS/power/runtime_status"
for _ in $(seq 40); do [ "$(cat "$WORK/attached/$BUS")" != 0 ] && break; sleep 0.1; done
[ "$(cat "$WORK/attached/$BUS")" != 0 ] || fail "the card in use was not read again within 4 s"
sleep 3
[ "$(cat "$WORK/attached/$BUS")" != 0 ] || fail "the card in use was let go"

# Idle again: let go within 10 s (and a cycle), then asleep.
cards 0
rm "$WORK/in-use"
started=$(now_ms)
wait_status 16 suspended || fail "the card idle again was held: $(cat "$WORK/attached/$BUS") handles"
echo "the idle card slept, was read again in use, and slept again $(( ($(now_ms) - started) / 1000 )) s after it went idle"
kill -TERM "$APP_PID"
expect_exit "$APP_PID" 5
