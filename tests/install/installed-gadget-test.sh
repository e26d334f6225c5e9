#!/usr/bin/env bash
# The installed program, as a desktop user meets it: `cmake --install` into a
# temporary prefix; the desktop's validators pass on its launcher and its
# metadata and its manual pages render without warnings; then the installed
# gadget runs under a private X server as a user who does not own the prefix,
# answers the first-run question, presses OK and ends: its settings file is in
# that user's ~/.config/tellvane and its audio library was mapped from the
# private library folder. Then the same user tries a captured tree (--root):
# its OK writes a settings file of the tree's own, and the user's file is
# left as it was. Needs root to run as another user (skipped without).
#
#   installed-gadget-test.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail

BUILD=$1
OUT=$2
mkdir -p "$OUT"
. "$(dirname "$0")/../e2e/lib.sh"
chmod 0755 "$WORK"

PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$OUT/install.log" 2>&1 || fail "cmake --install failed: $(tail -5 "$OUT/install.log")"
APP=org.tellvane.Tellvane
for file in bin/tellvane bin/tellvane-sensors share/applications/$APP.desktop share/metainfo/$APP.metainfo.xml \
            share/icons/hicolor/scalable/apps/$APP.svg share/icons/hicolor/48x48/apps/$APP.png \
            share/icons/hicolor/256x256/apps/$APP.png share/man/man1/tellvane.1.gz share/man/man1/tellvane-sensors.1.gz \
            share/doc/tellvane/copyright; do
  [ -f "$PREFIX/$file" ] || fail "not installed: $file"
done
LIBRARY=$(find "$PREFIX" -name libbass.so)
[ -n "$LIBRARY" ] || fail "libbass.so is not installed"
case "$LIBRARY" in "$PREFIX"/bin/*) fail "libbass.so is installed among the programs: $LIBRARY" ;; esac

desktop-file-validate "$PREFIX/share/applications/$APP.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$PREFIX/share/metainfo/$APP.metainfo.xml" >"$OUT/appstream.log" 2>&1 \
  || fail "appstreamcli validate: $(cat "$OUT/appstream.log")"
for page in tellvane tellvane-sensors; do
  man --warnings -l -Tutf8 "$PREFIX/share/man/man1/$page.1.gz" >/dev/null 2>"$OUT/man-$page.log"
  [ ! -s "$OUT/man-$page.log" ] || fail "man $page: $(cat "$OUT/man-$page.log")"
done
"$PREFIX/bin/tellvane-sensors" --version | grep >/dev/null "^tellvane-sensors " || fail "the installed tellvane-sensors does not run"
# The translations are installed in the data folder and found there; the
# launcher and the software centre's entry speak the same languages.
for language in de fr es ru; do
  [ -f "$PREFIX/share/tellvane/translations/tellvane_$language.qm" ] || fail "not installed: the $language translation"
  grep -q "^Comment\[$language\]=" "$PREFIX/share/applications/$APP.desktop" || fail "the launcher has no $language comment"
  grep -q "<summary xml:lang=\"$language\">" "$PREFIX/share/metainfo/$APP.metainfo.xml" || fail "the metadata has no $language summary"
done
USAGE=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 "$PREFIX/bin/tellvane-sensors" --help | head -n1)
[[ "$USAGE" == "Aufruf: tellvane-sensors"* ]] || fail "the installed tellvane-sensors speaks no German: $USAGE"

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: running as another user needs root"
  exit 77
fi

# A user who may not write the prefix, with a home of its own.
USER_HOME="$WORK/home"
mkdir -p "$USER_HOME/run"
chown -R nobody "$USER_HOME"
chmod 0700 "$USER_HOME/run"
start_display
# first_run LOG ARGUMENTS...: the installed gadget as that user, answered as a
# new user answers its first run: Yes to the question, the welcome message
# closed, OK in the settings (before OK, AT_SETTINGS runs when set). Its
# process id is in APP_PID.
first_run() {
  local log=$1
  shift
  start setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$USER_HOME" XDG_RUNTIME_DIR="$USER_HOME/run" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
    PATH=/usr/bin:/bin "$PREFIX/bin/tellvane" "$@" >"$OUT/$log" 2>&1
  APP_PID=$LAST_PID
  wait_window "Tellvane"               # the first-run question
  xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
  xdotool key Return                   # Yes
  wait_window "Settings"
  local dialog=$WINDOW
  wait_window "Tellvane"               # the welcome message
  xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
  xdotool key Return
  [ -z "${AT_SETTINGS:-}" ] || $AT_SETTINGS
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool key Return                   # OK
}
library_mapped() { grep >/dev/null " $LIBRARY\$" "/proc/$APP_PID/maps" || fail "the audio library was not mapped from $LIBRARY"; }
AT_SETTINGS=library_mapped first_run installed-gadget.log
SETTINGS="$USER_HOME/.config/tellvane/tellvane.ini"
for _ in $(seq 50); do [ -f "$SETTINGS" ] && break; sleep 0.1; done
[ -f "$SETTINGS" ] || fail "OK wrote no settings file in the user's home; the log: $(cat "$OUT/installed-gadget.log")"
kill -TERM "$APP_PID"
expect_exit "$APP_PID" 5
grep >/dev/null "^Theme=" "$SETTINGS" || fail "the exit did not write the window's keys: $(cat "$SETTINGS")"
[ "$(stat -c %U "$SETTINGS")" = nobody ] || fail "the settings file is not the user's"
[ -z "$(find "$PREFIX" -name '*.ini')" ] || fail "a settings file was written into the prefix"

# A captured tree: the first run of its gadget, Yes and OK; the user's own
# settings stay as they were.
cp -r "$(dirname "$0")/../fixtures/vm-debian12-2cpu-virtio-no-hwmon" "$WORK/tree"
chmod -R a+rX "$WORK/tree"
BEFORE=$(sha256sum <"$SETTINGS")
first_run installed-gadget-tree.log --root "$WORK/tree"   # the tree's own first run
TREE_SETTINGS=""
for _ in $(seq 50); do
  TREE_SETTINGS=$(find "$USER_HOME/.config/tellvane/trees" -name 'tree-*.ini' 2>/dev/null | head -n1)
  [ -n "$TREE_SETTINGS" ] && break
  sleep 0.1
done
[ -n "$TREE_SETTINGS" ] || fail "OK wrote no settings file of the tree's own; the log: $(cat "$OUT/installed-gadget-tree.log")"
kill -TERM "$APP_PID"
expect_exit "$APP_PID" 5
[ "$(sha256sum <"$SETTINGS")" = "$BEFORE" ] || fail "the gadget showing a tree changed the user's settings: $(cat "$SETTINGS")"
echo "the installed gadget kept its settings in the user's home and its audio library in its private folder; a captured tree kept its own"
