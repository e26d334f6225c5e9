#!/usr/bin/env bash
# Both programs speak the user's language as Qt reads it from the
# environment (LANGUAGE first, then LC_ALL, LC_MESSAGES, LANG), from the
# translations beside them in the build folder; English where the user asks
# for it or where no translation exists. A table of environments, each with
# the first words --help prints and the start of a refusal.
#
#   language-choice-test.sh TELLVANE TELLVANE_SENSORS
set -euo pipefail
TELLVANE=$1 SENSORS=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# environment | first words of tellvane --help | start of tellvane-sensors' refusal of --bogus
while IFS='|' read -r environment help refusal; do
  [ -n "$environment" ] || continue
  run() { env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $environment "$@"; }
  got=$(run "$TELLVANE" --help | head -n1)
  [[ "$got" == "$help"* ]] || fail "with $environment, tellvane --help begins '$got', not '$help'"
  got=$(run "$SENSORS" --help | head -n1)
  [[ "$got" == "${help%% *}"* ]] || fail "with $environment, tellvane-sensors --help begins '$got'"
  status=0
  got=$(run "$SENSORS" --bogus 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "with $environment, a wrong option ends with $status"
  [[ "$got" == "tellvane-sensors: $refusal"* ]] || fail "with $environment, the refusal reads '$got'"
  echo "$environment: $got"
done <<'TABLE'
LANG=C|Usage: tellvane|unknown option '--bogus'
LANG=de_DE.UTF-8|Aufruf: tellvane|unbekannte Option '--bogus'
LANG=fr_FR.UTF-8|Usage : tellvane|option inconnue '--bogus'
LANG=es_ES.UTF-8|Uso: tellvane|opción desconocida '--bogus'
LANG=ru_RU.UTF-8|Использование: tellvane|неизвестный параметр '--bogus'
LANG=de_AT.UTF-8|Aufruf: tellvane|unbekannte Option
LC_ALL=es_ES.UTF-8 LANG=de_DE.UTF-8|Uso: tellvane|opción desconocida
LC_MESSAGES=fr_FR.UTF-8 LANG=C|Usage : tellvane|option inconnue
LANGUAGE=ru:fr LANG=de_DE.UTF-8|Использование: tellvane|неизвестный параметр
LANGUAGE=pt:fr LANG=de_DE.UTF-8|Usage : tellvane|option inconnue
LANGUAGE=en:de LANG=de_DE.UTF-8|Usage: tellvane|unknown option
LANG=pt_BR.UTF-8|Usage: tellvane|unknown option
TABLE
echo "both programs speak the language the environment asks for"
