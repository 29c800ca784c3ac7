#!/usr/bin/env bash
# Starts the program under a virtual X display and saves a screenshot.
# Usage: scripts/screenshot.sh OUT.png [seconds to wait] [program args...]
# With TECLAS set (key names of xdotool, separated by blanks, e.g.
# TECLAS="Return F1"), those keys are typed one by one, a second apart,
# once the wait is over, and the picture is taken a second later; a name
# clic:X,Y clicks at that point of the screen instead.
# PANTALLA chooses the virtual display (":97" unless set), so that two
# sessions on one machine do not share it. PROGRAMA names another program
# than ./build/jubilometro (a portable copy with its own scenarios, an
# installed one).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-/tmp/jubilometro.png}
espera=${2:-2}
shift 2 2>/dev/null || shift $#
pantalla=${PANTALLA:-:97}
Xvfb "$pantalla" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$pantalla "${PROGRAMA:-./build/jubilometro}" "$@" >/dev/null 2>&1 &
prog=$!
sleep "$espera"
# Without a window manager the keys go to the window under the pointer.
[ -n "${TECLAS:-}" ] && DISPLAY=$pantalla xdotool mousemove 512 384
for tecla in ${TECLAS:-}; do
  case $tecla in
    clic:*)  # clic:X,Y clicks there (the pointer then stays there)
      xy=${tecla#clic:}
      DISPLAY=$pantalla xdotool mousemove "${xy%,*}" "${xy#*,}" click 1 ;;
    *) DISPLAY=$pantalla xdotool key "$tecla" ;;
  esac
  sleep 1
done
DISPLAY=$pantalla xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out"
kill "$prog" 2>/dev/null || true
echo "$out"
