#!/usr/bin/env bash
# Times jubilometro-cli --lote on 1000 varied scenarios (one core) and prints
# scenarios per second. Usage: bench/lote.sh [build folder]
# The program runs on one thread, pinned to one core: the last one, or the
# one NUCLEO names (core 0 often also serves the machine's interrupts).
set -euo pipefail
build=${1:-build}
entrada=$(mktemp)
tiempos=$(mktemp)
trap 'rm -f "$entrada" "$tiempos"' EXIT
for i in $(seq 0 ${N:-999}); do
  ano=$((1940 + i % 20)); mes=$((1 + i % 12)); desde=$((1960 + i % 25)); jub=$((ano + 60 + i % 8))
  [ "$jub" -lt 2001 ] && jub=2001
  parcial=$(( i % 3 == 0 ? 50 : 100 ))
  # The modality a person of that age would choose: ordinary from 65,
  # partial at half time before (refused where it is not offered).
  if [ $((jub - ano)) -ge 65 ]; then modalidad='"OpcionJubilacion":1'
  else modalidad='"OpcionJubilacion":3,"PorcentajeJubParcial":"50"'; fi
  printf '{"Nombre":"P%d","FNacimiento":"15/%02d/%d","fJubilacion":"15/%02d/%d","periodos":[' "$i" "$mes" "$ano" "$mes" "$jub"
  printf '{"Regimen":"General","Empresa":"EMPRESA %d","Desde":"01/03/%d","Hasta":"31/12/1989"},' "$i" "$desde"
  printf '{"Regimen":"Autónomos","Empresa":"TALLER","Desde":"01/01/1988","Hasta":"31/12/1995"},'
  printf '{"Regimen":"General","Empresa":"OTRA","Desde":"01/01/1996","Hasta":"15/%02d/%d","TiempoParcial":"%d"}' "$mes" "$jub" "$parcial"
  printf '],"bases":{"relleno":"Mínimas"},"Conyuge":%d,%s}\n' $((i % 3)) "$modalidad"
done > "$entrada"
TIMEFORMAT='%R %U %S'
nucleo=${NUCLEO:-$(( $(nproc) - 1 ))}
{ time taskset -c "$nucleo" "$build/jubilometro-cli" calcular --lote --instalacion "$build/JubilmatInst.mdb" < "$entrada" > /dev/null || true; } 2> "$tiempos"
read -r real usuario sistema < <(tail -1 "$tiempos")
# Wall time counts waiting for a busy core; processor time does not.
awk -v r="$real" -v u="$usuario" -v s="$sistema" -v n="$(( ${N:-999} + 1 ))" 'BEGIN {
  printf "%d escenarios en %.2f s: %.0f escenarios por segundo (reloj)\n", n, r, n / r
  printf "tiempo de procesador %.2f s: %.0f escenarios por segundo de procesador\n", u + s, n / (u + s) }'
