#!/usr/bin/env bash
# The installed programs work from their own place, whatever the prefix:
# installs the build under a staging folder (DESTDIR) for a prefix that is
# not where it ends up, makes the tree read-only, and then
#  - runs the installed jubilometro-cli from another folder on scenarios of
#    the corpus, alone and in a batch: the same output as the build's;
#  - starts the installed desktop program offscreen with HOME an empty
#    folder: its working database is made under HOME/.local/share/jubilometro
#    from the installed copy, and an earlier database left next to the
#    installed program is neither moved nor changed;
#  - nothing in the installed tree changed.
# Usage: instalar.sh BUILD ESCENARIOS VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
escenarios=$(cd "$2" && pwd)
version=$3

tmp=$(mktemp -d "${TMPDIR:-/tmp}/jub-instalar-XXXXXX")
limpiar() {
    chmod -R u+w "$tmp" 2>/dev/null || true
    rm -rf "$tmp"
}
trap limpiar EXIT
fallos=0
falla() {
    echo "FALLO: $*" >&2
    fallos=$((fallos + 1))
}

# The staging folder stands for a package's tree; the prefix named at install
# time (/opt/jub) is not where the programs run from.
DESTDIR="$tmp/raiz" cmake --install "$build" --prefix /opt/jub >"$tmp/instalar.log"
prefijo="$tmp/raiz/opt/jub"
mv "$prefijo" "$tmp/movido"
prefijo="$tmp/movido"
for f in bin/jubilometro bin/jubilometro-cli share/jubilometro/JubilmatInst.mdb share/jubilometro/ayuda/index.html \
         share/applications/es.jubilometro.Jubilometro.desktop share/metainfo/es.jubilometro.Jubilometro.metainfo.xml \
         share/icons/hicolor/scalable/apps/es.jubilometro.Jubilometro.svg \
         share/icons/hicolor/48x48/apps/es.jubilometro.Jubilometro.png \
         share/man/man1/jubilometro.1.gz share/man/man1/jubilometro-cli.1.gz; do
    [ -e "$prefijo/$f" ] || falla "no se ha instalado $f"
done
# Nothing of the build's working files goes into the installation.
[ -e "$prefijo/bin/Jubilmat.mdb" ] && falla "se ha instalado una base de datos de trabajo"

# An earlier installation's database next to the program.
cp "$build/JubilmatInst.mdb" "$prefijo/bin/Jubilmat.mdb"
sha_anterior=$(sha256sum <"$prefijo/bin/Jubilmat.mdb")

chmod -R a-w "$prefijo"
estado_arbol() { (cd "$prefijo" && find . -printf '%p %s %T@ %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }
antes=$(estado_arbol)

otra="$tmp/otra carpeta"
mkdir -p "$otra"
lote="$otra/lote.jsonl"
: >"$lote"
casos=(anticipada-cese-involuntario ordinaria-tope parcial-conserva-25 rechazo-menor-60)
for caso in "${casos[@]}"; do
    archivo="$escenarios/$caso.json"
    [ -f "$archivo" ] || { falla "no existe el escenario $caso"; continue; }
    tr -d '\n' <"$archivo" >>"$lote"
    echo >>"$lote"
    esperado=$(cd "$otra" && "$build/jubilometro-cli" calcular "$archivo")
    obtenido=$(cd "$otra" && env -u XDG_DATA_HOME HOME="$tmp/casa-cli" "$prefijo/bin/jubilometro-cli" calcular "$archivo") ||
        falla "el programa instalado falla en $caso"
    [ -n "$esperado" ] || falla "la compilación no da resultado en $caso"
    [ "$obtenido" == "$esperado" ] || falla "resultado distinto en $caso"
done
esperado=$(cd "$otra" && "$build/jubilometro-cli" calcular --lote "$lote")
obtenido=$(cd "$otra" && "$prefijo/bin/jubilometro-cli" calcular --lote "$lote") || falla "el lote instalado falla"
[ "$obtenido" == "$esperado" ] || falla "lote distinto"
[ "$(printf '%s\n' "$obtenido" | wc -l)" -eq "${#casos[@]}" ] || falla "el lote no da una línea por escenario"
# The calculation without a database writes nothing anywhere.
[ -e "$tmp/casa-cli" ] && falla "jubilometro-cli sin --db ha creado la carpeta de datos"

# The version, with the date of the reference figures.
textoVersion=$("$prefijo/bin/jubilometro-cli" --version)
grep -q "Versión ${version/./-}" <<<"$textoVersion" || falla "--version no da la versión ${version/./-}: $textoVersion"
grep -q "Datos de referencia: " <<<"$textoVersion" || falla "--version no da los datos de referencia"

# The desktop program for a person who never used it.
casa="$tmp/casa"
mkdir -p "$casa"
salida=$(cd "$otra" && env -u XDG_DATA_HOME HOME="$casa" QT_QPA_PLATFORM=offscreen \
    "$prefijo/bin/jubilometro" --comprobar-arranque 2>"$tmp/escritorio.err") ||
    falla "el programa de escritorio instalado no arranca: $(cat "$tmp/escritorio.err")"
datos="$casa/.local/share/jubilometro"
[ -f "$datos/Jubilmat.mdb" ] || falla "no se ha creado $datos/Jubilmat.mdb"
[ "$salida" == "Base de datos de trabajo: $datos/Jubilmat.mdb" ] || falla "dice otra base de datos: $salida"
[ "$(stat -c %a "$datos")" == 700 ] || falla "la carpeta de datos no es privada"
[ "$(stat -c %a "$datos/Jubilmat.mdb")" == 600 ] || falla "la base de datos no es privada"
[ "$(head -c 15 "$datos/Jubilmat.mdb")" == "SQLite format 3" ] || falla "la base de datos no es SQLite"
# Its help says where the database is.
grep -qF "$datos/Jubilmat.mdb" <<<"$(env -u XDG_DATA_HOME HOME="$casa" "$prefijo/bin/jubilometro" --help)" ||
    falla "--help no dice dónde está la base de datos"
grep -qF "$datos/Jubilmat.mdb" <<<"$(env -u XDG_DATA_HOME HOME="$casa" "$prefijo/bin/jubilometro-cli" calcular --help)" ||
    falla "jubilometro-cli calcular --help no dice dónde está la base de datos"
# A second start finds it and leaves it.
(cd "$otra" && env -u XDG_DATA_HOME HOME="$casa" QT_QPA_PLATFORM=offscreen \
    "$prefijo/bin/jubilometro" --comprobar-arranque >/dev/null 2>&1) || falla "el segundo arranque falla"
# XDG_DATA_HOME chooses another folder.
(cd "$otra" && HOME="$casa" XDG_DATA_HOME="$tmp/xdg" QT_QPA_PLATFORM=offscreen \
    "$prefijo/bin/jubilometro" --comprobar-arranque >/dev/null 2>&1) || falla "el arranque con XDG_DATA_HOME falla"
[ -f "$tmp/xdg/jubilometro/Jubilmat.mdb" ] || falla "no se ha usado XDG_DATA_HOME"

# The earlier database was offered (nobody can answer offscreen: No) and
# left where it was, as it was.
[ "$(sha256sum <"$prefijo/bin/Jubilmat.mdb")" == "$sha_anterior" ] || falla "la base de datos anterior ha cambiado"
[ "$(estado_arbol)" == "$antes" ] || falla "ha cambiado algo en la instalación"

if [ "$fallos" -ne 0 ]; then
    echo "$fallos fallos" >&2
    exit 1
fi
echo "Instalación comprobada en $prefijo"
