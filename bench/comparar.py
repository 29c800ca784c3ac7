#!/usr/bin/env python3
"""Compares two outputs of `jubilometro-cli calcular --lote` line by line and
counts, per field, the lines where it differs (the scenario number aside).
With -v it prints each difference.

Usage: bench/comparar.py ANTES.jsonl DESPUES.jsonl [-v]
"""
import json
import sys
from collections import Counter


def aplanar(v, ruta=""):
    if isinstance(v, dict):
        for k, x in v.items():
            yield from aplanar(x, f"{ruta}.{k}" if ruta else k)
    elif isinstance(v, list) and ruta.endswith("bases"):
        for x in v:
            yield from aplanar(x, f"{ruta}[{x.get('Mes')}/{x.get('Ano')}]")
    else:
        yield ruta, v


def main():
    antes, despues = sys.argv[1], sys.argv[2]
    detalle = "-v" in sys.argv
    campos = Counter()
    lineas = 0
    with open(antes) as a, open(despues) as d:
        for n, (la, ld) in enumerate(zip(a, d), 1):
            ja, jd = dict(aplanar(json.loads(la))), dict(aplanar(json.loads(ld)))
            distintos = sorted(k for k in set(ja) | set(jd)
                               if ja.get(k) != jd.get(k) and not k.endswith("Numero"))
            if distintos:
                lineas += 1
            for k in distintos:
                general = k.split("[")[0] + ("[]" + k.split("]")[1] if "[" in k else "")
                campos[general] += 1
                if detalle:
                    print(f"{n}: {k}: {ja.get(k)!r} -> {jd.get(k)!r}")
    print(f"{lineas} líneas con diferencias")
    for k, c in campos.most_common():
        print(f"{c:6d}  {k}")


if __name__ == "__main__":
    main()
