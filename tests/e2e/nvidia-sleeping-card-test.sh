#!/usr/bin/env bash
# End to end: tellvane-sensors on a machine whose drm class shows two NVIDIA
# cards, the second one put to sleep by the kernel. The NVIDIA management
# library is the tests' stand-in, found through LD_LIBRARY_PATH as any
# library is; a private mount namespace shows a drm class and PCI devices of
# the test's own over /sys/class and /sys/bus/pci/devices, without touching
# the machine's. Both cards are listed; only the one awake is asked about.
# Skips (status 77) where mount namespaces cannot be had.
#
#   nvidia-sleeping-card-test.sh TELLVANE_SENSORS STAND_IN_FOLDER
set -euo pipefail

SENSORS=$1
STANDIN=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$WORK/class/drm" "$WORK/devices"
for card in 0:0000:01:00.0:active 1:0000:02:00.0:suspended; do
  number=${card%%:*}; rest=${card#*:}; bus=${rest%:*}; power=${rest##*:}
  mkdir -p "$WORK/class/drm/card$number/device" "$WORK/devices/$bus/power"
  printf 'DRIVER=nvidia\nPCI_SLOT_NAME=%s\n' "$bus" >"$WORK/class/drm/card$number/device/uevent"
  echo "$power" >"$WORK/devices/$bus/power/runtime_status"
done
cat >"$WORK/cards" <<CARDS
0000:01:00.0 NVIDIA_GeForce_RTX_4070 load=42 temperature=61 slowdown=87 shutdown=95 clock_core=1830 clock_memory=7001
0000:02:00.0 NVIDIA_GeForce_RTX_3050_Laptop load=30 temperature=55
CARDS

namespace() {
  unshare -m --propagation private bash -c \
    'mount --bind "$1/class" /sys/class && mount --bind "$1/devices" /sys/bus/pci/devices && shift && exec "$@"' _ "$WORK" "$@"
}
namespace true 2>/dev/null || { echo "SKIP: no private mount namespace here"; exit 77; }

STANDIN_NVML_CARDS="$WORK/cards" STANDIN_NVML_LOG="$WORK/calls" LD_LIBRARY_PATH="$STANDIN" \
  namespace "$SENSORS" >"$WORK/listing" 2>&1 || fail "tellvane-sensors failed: $(cat "$WORK/listing")"
grep -q 'NVIDIA_GeForce_RTX_4070  \[GpuNvidia\]  /gpu-nvidia/0000:01:00.0$' "$WORK/listing" ||
  fail "the card awake is not listed: $(cat "$WORK/listing")"
grep -Eq 'GPU Core +Load +42%  /gpu-nvidia/0000:01:00.0/load/0$' "$WORK/listing" || fail "the card awake shows no load: $(cat "$WORK/listing")"
grep -Eq 'GPU Core +Temperature +61 C  limit 87 C, critical 95 C  /gpu-nvidia/0000:01:00.0/temperature/0$' "$WORK/listing" ||
  fail "the card's temperature has not its limits: $(cat "$WORK/listing")"
grep -q 'NVIDIA GPU  \[GpuNvidia\]  /gpu-nvidia/0000:02:00.0$' "$WORK/listing" || fail "the sleeping card is not listed: $(cat "$WORK/listing")"
grep -Eq 'GPU Core +Load +0%  /gpu-nvidia/0000:02:00.0/load/0$' "$WORK/listing" || fail "the sleeping card shows a load: $(cat "$WORK/listing")"
[ -s "$WORK/calls" ] || fail "the stand-in library was not used"
grep -q 'nvmlDeviceGetHandleByPciBusId_v2 0000:01:00.0' "$WORK/calls" || fail "the card awake was not asked for: $(cat "$WORK/calls")"
if grep -q '0000:02:00.0' "$WORK/calls"; then fail "the sleeping card was asked about: $(grep 0000:02:00.0 "$WORK/calls")"; fi
echo "both cards listed; calls: $(wc -l <"$WORK/calls"), none about the sleeping card"
