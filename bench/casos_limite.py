#!/usr/bin/env python3
"""Writes N scenarios (JSON Lines, the command line's input form) built to
reach the checks and the rarer paths rather than to look like real careers:
odd names and dates, every regime and situation keyword, employers the
periods window refuses or asks about, part-time texts of every shape,
hazardous-work days over the limit, typed bases and months of every shape,
and every modality, cessation, spouse and kept percentage. The same seed
gives the same scenarios.

Usage: bench/casos_limite.py [N] [seed]
"""
import json
import random
import sys

REGIMENES = ["General"] * 5 + ["Autónomos", "Agrario ajena", "Agrario propia", "Empleados hogar", "Carbón",
                               "General ", "Funcionarios"]
EMPRESAS = ["ACME"] * 12 + ["BETA SA"] * 6 + ["ACME", "ACME'S", "PARO", "DESEMPLEO", "SUBSIDIO MAYORES 52 AÑOS", "CONVENIO ESPECIAL",
            "INCAPACIDAD TEMPORAL", "INVALIDEZ PROVISIONAL", "SERVICIO MILITAR OBLIGATORIO", "MILI", "BAJA MÉDICA",
            "INEM", "", "   ", "UNA EMPRESA CON UN NOMBRE DEMASIADO LARGO PARA LA CAJA", "paro", "  acme  "]
PARCIALES = ["100"] * 20 + ["50", "75"] * 4 + ["100", "50", "75", "33,33", "62,5", "29", "30", "20", "", "abc", "0", "150", "33,333", "1.5", "50.",
             ",5", "100,00", "12,5"]
BASES = ["1003", "850,5", "1234,56", "2000", "640,13", "1500", "abc", "", "1.234,56", "99999", "1500.555",
         "0", "12,3,4", "700"]


def fecha(d, m, a):
    return f"{d:02d}/{m:02d}/{a:04d}"


def caso(i, rnd):
    ano_nac = rnd.choice([1899, 1975] + [1930, 1940, 1943, 1946, 1950, 1960] * 4)
    nac = (rnd.randint(1, 28), rnd.randint(1, 12), ano_nac)
    ano_jub = rnd.choice([1999, 2001, 2005, 2007, 2008, 2009, 2011, 2020, 2035, 2101] + [max(ano_nac + a, 2000) for a in range(60, 68)] * 3)
    jub = (rnd.randint(1, 28), rnd.randint(1, 12), ano_jub)
    e = {"Nombre": rnd.choice([f"L{i}"] * 10 + [f"O'NEIL {i}", " ", "N" * 50 + str(i)]),
         "FNacimiento": fecha(*nac), "fJubilacion": fecha(*jub), "periodos": []}
    if rnd.random() < 0.2:
        e["DiasPenosidad"] = rnd.choice([0, 365, 9490, 9491, 20000])
    ano = max(nac[2] + 16, 1940)
    for k in range(rnd.choice([0, 1, 2, 4, 8, 12])):
        d1 = (rnd.choice([1, 15]), rnd.randint(1, 12), ano)
        dur = rnd.randint(0, 12)
        d2 = (rnd.choice([1, 28]), rnd.randint(1, 12), ano + dur)
        if rnd.random() < 0.05:
            d1, d2 = d2, d1
        if rnd.random() < 0.3 or d2[2] >= jub[2]:
            d2 = jub
        p = {"Regimen": rnd.choice(REGIMENES), "Empresa": rnd.choice(EMPRESAS), "Desde": fecha(*d1),
             "Hasta": fecha(*d2)}
        if rnd.random() < 0.4 and d1[2] >= 1982:
            p["TiempoParcial"] = rnd.choice(PARCIALES)
        e["periodos"].append(p)
        ano += dur + rnd.choice([0, 0, 1, 2])
        if ano >= jub[2]:
            break
    meses = []
    for _ in range(rnd.choice([0, 1, 3, 8])):
        a = jub[2] - rnd.randint(0, 16)
        m = rnd.randint(1, 12)
        meses.append({"Ano": rnd.choice([str(a)] * 5 + [str(a)[2:]]),
                      "Mes": rnd.choice([f"{m:02d}"] * 5 + [str(m)]), "Base": rnd.choice(BASES)})
    bases = {}
    if meses:
        bases["meses"] = meses
    relleno = rnd.choice([None, "Máximas", "Mínimas"])
    if relleno:
        bases["relleno"] = relleno
    if bases:
        e["bases"] = bases
    e["OpcionJubilacion"] = rnd.choice([0, 0, 1, 2, 3, 4, 5, 6, 7])
    if rnd.random() < 0.5:
        e["CeseForzoso"] = rnd.randint(0, 3)
    if rnd.random() < 0.5:
        e["Conyuge"] = rnd.randint(0, 2)
    if rnd.random() < 0.5:
        e["PorcentajeJubParcial"] = rnd.choice(["10", "15", "25", "50", "75", "80", "85", "abc", "25,5", "", "100000"])
    return e


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
    rnd = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 5)
    for i in range(n):
        print(json.dumps(caso(i, rnd), ensure_ascii=False))


if __name__ == "__main__":
    main()
