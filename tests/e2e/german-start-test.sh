#!/usr/bin/env bash
# End to end, as a German-speaking new user (LANG=de_DE.UTF-8): the gadget's
# --help is German; at the first start its question's buttons are Qt's German
# ones (Alt+J presses "Ja"), the settings dialog opens under its German
# caption "Einstellungen", Escape leaves it, and the window's title is German.
# With LANG=C the same start shows the English window title of today. Every
# key is a real key event (the X test extension).
#
#   german-start-test.sh TELLVANE OUTPUT_DIR
set -euo pipefail

TELLVANE=$1
OUT=$2
mkdir -p "$OUT"
. "$(dirname "$0")/lib.sh"

german() { env -u LC_MESSAGES LANG=de_DE.UTF-8 "$@"; }

USAGE=$(german "$TELLVANE" --help | head -n1)
[[ "$USAGE" == "Aufruf: tellvane"* ]] || fail "tellvane --help is not German: $USAGE"

start_display
start_window_manager

key_in() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  shift
  xdotool key "$@"
}

# The program's own build folder holds its translations: it runs from there,
# its settings in a file of the test's own.
start env -u LC_MESSAGES LANG=de_DE.UTF-8 "$TELLVANE" --settings "$WORK/german.ini" >"$OUT/german-start.log" 2>&1
APP_PID=$LAST_PID
wait_window "Tellvane"                  # the first-run question
key_in "$WINDOW" alt+j                  # "Ja": Qt's German buttons
wait_window "Einstellungen"             # the settings dialog's German caption
DIALOG=$WINDOW
wait_window "Tellvane"                  # the welcome message
key_in "$WINDOW" Return
key_in "$DIALOG" Escape
wait_window "Mein Computer - Hardware-Status"
kill -TERM "$APP_PID"
expect_exit "$APP_PID" 5

# The same start in English: the window's title of today.
start env -u LC_MESSAGES LANG=C "$TELLVANE" --settings "$WORK/german.ini" >"$OUT/english-start.log" 2>&1
APP_PID=$LAST_PID
wait_window "My Computer - Hardware Status"
kill -TERM "$APP_PID"
expect_exit "$APP_PID" 5
echo "started in German: --help, the first question's buttons, the dialog's caption and the window's title; in English with LANG=C"
