#!/usr/bin/env bash
# Times the moves between the wizard's windows with two builds of
# bench_ventanas, run alternately in one go, and prints for each move the
# median of the runs' medians of each build.
# Usage: bench/ventanas/comparar.sh ANTES DESPUES [rondas=5] [vueltas=40]
set -euo pipefail
antes=$1
despues=$2
rondas=${3:-5}
vueltas=${4:-40}
salida=$(mktemp -d)
trap 'rm -rf "$salida"' EXIT
for ((i = 0; i < rondas; i++)); do
  QT_QPA_PLATFORM=offscreen "$antes" "$vueltas" 2>/dev/null | sed -n '/^Medianas/,$p' | tail -n +2 > "$salida/antes.$i"
  QT_QPA_PLATFORM=offscreen "$despues" "$vueltas" 2>/dev/null | sed -n '/^Medianas/,$p' | tail -n +2 > "$salida/despues.$i"
done
mediana() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
printf '%-42s %9s %9s\n' "movimiento (ms, mediana de $rondas rondas)" antes después
# A line is "  <move, 40 wide> <ms>".
valores() { awk -v m="$1" '{n = substr($0, 3, 40); sub(/ +$/, "", n); if (n == m) print $NF}'; }
cut -c3-42 "$salida/antes.0" | sed 's/ *$//' | while read -r movimiento; do
  a=$(cat "$salida"/antes.* | valores "$movimiento" | mediana)
  d=$(cat "$salida"/despues.* | valores "$movimiento" | mediana)
  printf '%-42s %9.2f %9.2f\n' "$movimiento" "$a" "$d"
done
