#!/usr/bin/env bash
# Times `jubilometro-cli calcular --lote` on 1000 varied careers
# (bench/carreras.py 1000 17: many periods, typed bases, gaps) on one core,
# five times, and prints the medians: scenarios per second of processor
# time, and by the clock. With ANTES=program, that other build is timed too
# on the same careers, alternately with this one, and the ratio of the two
# medians of processor time is printed.
# Usage: [ANTES=/path/jubilometro-cli] bench/lote.sh [build folder]
# The program runs on one thread, pinned to one core: the last one, or the
# one NUCLEO names (core 0 often also serves the machine's interrupts).
set -euo pipefail
build=${1:-build}
n=${N:-1000}
entrada=$(mktemp)
tiempos=$(mktemp)
trap 'rm -f "$entrada" "$tiempos"' EXIT
python3 "$(dirname "$0")/carreras.py" "$n" 17 > "$entrada"
nucleo=${NUCLEO:-$(( $(nproc) - 1 ))}
# One run: "processor wall" in seconds. A batch with refused lines exits
# with 2: the time is what counts here.
uno() {
  /usr/bin/time -o "$tiempos" -f '%U %S %e' taskset -c "$nucleo" "$1" calcular --lote \
    --instalacion "$build/JubilmatInst.mdb" "$entrada" >/dev/null 2>&1 || true
  tail -1 "$tiempos" | awk '{print $1 + $2, $3}'
}
mediana() { printf '%s\n' "$@" | sort -g | sed -n 3p; }
informe() {  # name, then five processor times, then five wall times
  local nombre=$1; shift
  local c r
  c=$(mediana "${@:1:5}"); r=$(mediana "${@:6:5}")
  awk -v nom="$nombre" -v c="$c" -v r="$r" -v n="$n" 'BEGIN {
    printf "%s: %d escenarios, medianas de 5: %.3f s de procesador (%.0f escenarios por segundo de procesador), %.3f s de reloj (%.0f por segundo)\n", nom, n, c, n / c, r, n / r }'
}
esta_cpu=(); esta_reloj=(); antes_cpu=(); antes_reloj=()
for _ in 1 2 3 4 5; do
  if [ -n "${ANTES:-}" ]; then read -r c r < <(uno "$ANTES"); antes_cpu+=("$c"); antes_reloj+=("$r"); fi
  read -r c r < <(uno "$build/jubilometro-cli"); esta_cpu+=("$c"); esta_reloj+=("$r")
done
if [ -n "${ANTES:-}" ]; then
  informe "$ANTES" "${antes_cpu[@]}" "${antes_reloj[@]}"
  informe "$build/jubilometro-cli" "${esta_cpu[@]}" "${esta_reloj[@]}"
  awk -v a="$(mediana "${antes_cpu[@]}")" -v b="$(mediana "${esta_cpu[@]}")" \
    'BEGIN { printf "razón de tiempo de procesador (antes / ahora): %.1f×\n", a / b }'
else
  informe "$build/jubilometro-cli" "${esta_cpu[@]}" "${esta_reloj[@]}"
fi
