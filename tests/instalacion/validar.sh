#!/usr/bin/env bash
# The files of the desktop integration pass their validators, and each manual
# page says what the program's --help says: every option that --help lists
# is in the page with the same description, and the page lists no option
# that --help does not.
# The pages and the AppStream release name the program's version.
# Usage: validar.sh FUENTES_PAQUETE CONSTRUCCION_PAQUETE JUBILOMETRO JUBILOMETRO_CLI VERSION
set -euo pipefail
fuentes=$1
construidos=$2
escritorio=$3
cli=$4
version=$5
fallos=0
falla() {
    echo "FALLO: $*" >&2
    fallos=$((fallos + 1))
}

desktop-file-validate "$fuentes/es.jubilometro.Jubilometro.desktop" || falla "desktop-file-validate"
appstreamcli validate --no-net "$construidos/es.jubilometro.Jubilometro.metainfo.xml" || falla "appstreamcli validate"

# One line per entry of the options' lists of a --help text: "NAMES<TAB>DESCRIPTION",
# the description's continuation lines joined, blanks collapsed.
entradas_ayuda() {
    awk '
        function sale() { if (nombres != "") { gsub(/ +/, " ", desc); sub(/ $/, "", desc); print nombres "\t" desc } nombres = "" }
        /^  [^ ]/ {
            sale()
            linea = substr($0, 3)
            # The names end at the first run of two blanks.
            n = match(linea, /  +/)
            if (n == 0) { nombres = linea; desc = ""; next }
            nombres = substr(linea, 1, n - 1)
            desc = substr(linea, n + RLENGTH)
            next
        }
        /^   +[^ ]/ && nombres != "" { t = $0; sub(/^ +/, "", t); desc = desc " " t; next }
        { sale() }
        END { sale() }'
}

# The manual page as plain text, each paragraph on one line.
pagina() { MANWIDTH=4000 man -l "$1" 2>/dev/null | col -b | sed 's/[[:space:]]\+/ /g'; }

# The long options named at the start of the list entries of a text.
opciones_listadas() { grep -oE '^ *(-[A-Za-z], ?)?--[a-z][a-z-]*' | grep -oE -- '--[a-z][a-z-]*' | sort -u; }

comparar() {
    local manual=$1
    shift
    local texto ayudas
    texto=$(pagina "$manual")
    [ -n "$texto" ] || { falla "$manual no se puede leer con man"; return; }
    ayudas=$(for orden in "$@"; do eval "$orden"; done)
    while IFS=$'\t' read -r nombres desc; do
        [ -n "$desc" ] || continue
        grep -qF -- "$desc" <<<"$texto" || falla "$(basename "$manual"): falta la descripción de $nombres: $desc"
    done < <(entradas_ayuda <<<"$ayudas")
    local en_ayuda en_manual
    en_ayuda=$(opciones_listadas <<<"$ayudas")
    en_manual=$(MANWIDTH=4000 man -l "$manual" 2>/dev/null | col -b | opciones_listadas)
    [ "$en_ayuda" == "$en_manual" ] ||
        falla "$(basename "$manual"): opciones distintas: --help [$(echo $en_ayuda)], manual [$(echo $en_manual)]"
}

for manual in "$fuentes"/man/*.1; do
    grep -q "^\.TH .*\"Jubilómetro ${version/./-}\"" "$manual" || falla "$(basename "$manual") no es de la versión ${version/./-}"
done
grep -q "<release version=\"$version\"" "$construidos/es.jubilometro.Jubilometro.metainfo.xml" ||
    falla "AppStream no tiene la versión $version"
grep -q "Versión ${version/./-}\$" <<<"$("$cli" --version)" || falla "jubilometro-cli --version no es la versión ${version/./-}"

comparar "$fuentes/man/jubilometro.1" "'$escritorio' --help"
comparar "$fuentes/man/jubilometro-cli.1" "'$cli' --help" "'$cli' calcular --help" "'$cli' explorar --help"

if [ "$fallos" -ne 0 ]; then
    echo "$fallos fallos" >&2
    exit 1
fi
echo "Entrada de menú, AppStream y manuales comprobados"
