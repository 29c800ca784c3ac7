#!/usr/bin/env python3
"""Writes N varied careers (JSON Lines, the command line's input form) to
standard output: several periods per career with part-time work, gaps,
unemployment, other regimes, typed bases, both fillings, every modality
choice and partial percentages. The same seed gives the same careers, so
the output of two builds can be compared line by line.

Usage: bench/carreras.py [N] [seed]
"""
import json
import random
import sys

REGIMENES = ["General"] * 6 + ["Autónomos", "Agrario ajena", "Empleados hogar", "Carbón"]


def fecha(d, m, a):
    return f"{d:02d}/{m:02d}/{a:04d}"


def dias_mes(m, a):
    return [31, 29 if a % 4 == 0 else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1]


def carrera(i, rnd):
    ano_nac = rnd.randint(1936, 1962)
    mes_nac = rnd.randint(1, 12)
    dia_nac = rnd.randint(1, 28)
    edad_jub = rnd.choice([60, 61, 62, 63, 64, 64, 65, 65, 65, 66, 67, 68])
    ano_jub = max(ano_nac + edad_jub, 2000)
    mes_jub = rnd.randint(1, 12)
    dia_jub = rnd.choice([1, 15, 28, dias_mes(mes_jub, ano_jub)])
    if (ano_jub, mes_jub, dia_jub) <= (2000, 1, 1):
        dia_jub = 2
    jub = (ano_jub, mes_jub, dia_jub)
    # Periods from about 18 to the retirement date, with gaps.
    ano = ano_nac + rnd.randint(16, 30)
    mes = rnd.randint(1, 12)
    periodos = []
    for k in range(rnd.randint(1, 12)):
        if (ano, mes) >= (ano_jub, mes_jub):
            break
        dur = rnd.randint(3, 150)
        fin_m = mes + dur
        fin_a = ano + (fin_m - 1) // 12
        fin_m = (fin_m - 1) % 12 + 1
        if (fin_a, fin_m) >= (ano_jub, mes_jub):
            fin_a, fin_m, fin_d = jub
        else:
            fin_d = rnd.choice([dias_mes(fin_m, fin_a), 15, 3])
        empresa = rnd.choice(["ACME", "BETA", "GAMMA", "DELTA", "PARO", "DESEMPLEO"]) if k else "ACME"
        regimen = rnd.choice(REGIMENES)
        if regimen == "Empleados hogar" and ano < 1960:
            regimen = "General"
        p = {"Regimen": regimen, "Empresa": f"{empresa}" if empresa in ("PARO", "DESEMPLEO") else f"{empresa} {k}",
             "Desde": fecha(rnd.choice([1, 1, 4, 16]), mes, ano), "Hasta": fecha(fin_d, fin_m, fin_a),
             "TiempoParcial": rnd.choice(["100"] * 5 + ["50", "75", "33,33", "62,5"]) if ano >= 1983 else "100"}
        if empresa in ("PARO", "DESEMPLEO"):
            p["Regimen"] = "General"
        periodos.append(p)
        salto = rnd.choice([1, 1, 1, 2, 7, 30])
        mes = fin_m + salto
        ano = fin_a + (mes - 1) // 12
        mes = (mes - 1) % 12 + 1
    if not periodos:
        periodos.append({"Regimen": "General", "Empresa": "ACME", "Desde": fecha(1, 1, ano_jub - 30),
                         "Hasta": fecha(*reversed(jub)) if False else fecha(jub[2], jub[1], jub[0])})
    e = {"Nombre": f"C{i}", "FNacimiento": fecha(dia_nac, mes_nac, ano_nac),
         "fJubilacion": fecha(jub[2], jub[1], jub[0]), "periodos": periodos}
    meses = []
    for _ in range(rnd.choice([0, 0, 1, 3, 10])):
        a = ano_jub - rnd.randint(0, 14)
        m = rnd.randint(1, 12)
        meses.append({"Ano": str(a), "Mes": f"{m:02d}",
                      "Base": rnd.choice(["1003", "850,5", "1234,56", "2000", "640,13", "1500"])})
    bases = {}
    if meses:
        bases["meses"] = meses
    relleno = rnd.choice([None, "Máximas", "Mínimas"])
    if relleno:
        bases["relleno"] = relleno
    if bases:
        e["bases"] = bases
    # Mostly the modality the program offers first; sometimes partial
    # retirement, which is refused where it is not open.
    e["OpcionJubilacion"] = rnd.choice([0] * 6 + [1, 3, 3])
    if e["OpcionJubilacion"] in (3, 4) and rnd.random() < 0.5:
        e["PorcentajeJubParcial"] = rnd.choice(["25", "50", "85", "75"])
    if rnd.random() < 0.3:
        e["Conyuge"] = rnd.randint(0, 1)
    return e


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
    rnd = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 17)
    for i in range(n):
        print(json.dumps(carrera(i, rnd), ensure_ascii=False))


if __name__ == "__main__":
    main()
