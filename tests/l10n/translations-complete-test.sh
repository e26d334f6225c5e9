#!/usr/bin/env bash
# Every English text of the sources has a finished translation in every
# language: lupdate gathers the texts as the build's update_translations does,
# into copies of the translation files, and lrelease must find no text there
# unfinished. A text added to the code without its translations fails here.
#
#   translations-complete-test.sh LUPDATE LRELEASE SOURCE_DIR TS_FILE...
set -euo pipefail
LUPDATE=$1 LRELEASE=$2 SOURCES=$3
shift 3
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

copies=()
for ts in "$@"; do
  cp "$ts" "$WORK/"
  copies+=("$WORK/$(basename "$ts")")
done
# The same options as the build's update_translations (src/shell/CMakeLists.txt).
find "$SOURCES/src" -name '*.cpp' -o -name '*.h' >"$WORK/sources.lst"
"$LUPDATE" @"$WORK/sources.lst" -no-obsolete -locations none -silent \
  -tr-function-alias tr+=Tr,tr+=QTr,QT_TR_NOOP+=Tn -ts "${copies[@]}" >"$WORK/lupdate.log" 2>&1 ||
  fail "lupdate failed: $(cat "$WORK/lupdate.log")"
for ts in "${copies[@]}"; do
  out=$("$LRELEASE" "$ts" -qm "$WORK/out.qm" 2>&1)
  echo "$(basename "$ts"): $(echo "$out" | grep Generated)"
  echo "$out" | grep -q " 0 unfinished" || fail "$(basename "$ts") has unfinished texts: $out
$(grep -B2 'type="unfinished"' "$ts" | grep '<source>' | head -20)"
  if echo "$out" | grep -q "untranslated"; then fail "$(basename "$ts") leaves texts untranslated: $out"; fi
done
echo "every text of the sources is translated in every language"
