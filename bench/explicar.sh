#!/usr/bin/env bash
# What the explanation adds to a batch: 1000 varied careers through --lote
# with and without --explicar, alternated, five times each on one core;
# prints the medians of processor time and their ratio.
# Usage: bench/explicar.sh [build folder]   (needs python3 for the careers)
set -euo pipefail
build=${1:-build}
entrada=$(mktemp)
trap 'rm -f "$entrada"' EXIT
python3 "$(dirname "$0")/carreras.py" 1000 17 > "$entrada"
nucleo=${NUCLEO:-$(( $(nproc) - 1 ))}
tiempos=$(mktemp)
trap 'rm -f "$entrada" "$tiempos"' EXIT
# A batch with refused lines exits with 2: the time is what counts here.
uno() {
  /usr/bin/time -o "$tiempos" -f '%U %S' taskset -c "$nucleo" "$build/jubilometro-cli" calcular --lote $1 \
    --instalacion "$build/JubilmatInst.mdb" "$entrada" >/dev/null 2>&1 || true
  tail -1 "$tiempos" | awk '{print $1 + $2}'
}
sin=(); con=()
for _ in 1 2 3 4 5; do sin+=("$(uno "")"); con+=("$(uno --explicar)"); done
mediana() { printf '%s\n' "$@" | sort -g | sed -n 3p; }
m1=$(mediana "${sin[@]}"); m2=$(mediana "${con[@]}")
awk -v a="$m1" -v b="$m2" 'BEGIN { printf "sin explicación %.2f s, con explicación %.2f s de procesador (medianas): +%.0f %%\n", a, b, (b / a - 1) * 100 }'
