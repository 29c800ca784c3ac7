#!/usr/bin/env bash
# Writes again the expectation of every scenario of tests/escenarios/ from
# what the built calculator prints now, in place, so that the change shows up
# in `git diff` for review.
#
#   scripts/regenerar-escenarios.sh [carpeta-de-compilación]   (por defecto: build)
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$raiz/build}" 2>/dev/null && pwd)" || {
  echo "No existe la carpeta de compilación \"${1:-$raiz/build}\": compile antes con scripts/build.sh." >&2
  exit 1
}
cmake --build "$build" -j"$(nproc)" --target comparar_escenario jubilometro-cli instalacion >/dev/null

comparador="$build/tests/comparar_escenario"
cli="$build/jubilometro-cli"
instalacion="$build/JubilmatInst.mdb"
n=0
for escenario in "$raiz"/tests/escenarios/*.json; do
  case "$escenario" in *.esperado.json) continue ;; esac
  "$comparador" --cli "$cli" --instalacion "$instalacion" --escribir \
    "$escenario" "${escenario%.json}.esperado.json"
  n=$((n + 1))
done
echo "Escritas $n expectativas. Revise los cambios antes de confirmarlos:"
git -C "$raiz" status --short -- tests/escenarios
git -C "$raiz" diff --stat -- tests/escenarios
