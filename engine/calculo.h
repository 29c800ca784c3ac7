#pragma once
// The calculation of one scenario as a function: what the person gave
// (Entrada), the reference figures shared by every calculation of a run
// (Parametros) and everything the calculation produces (Resultado), with the
// messages it raises as diagnostics in the order they arise.
//
// Calcular takes the scenario through the same steps as the wizard does when
// a person creates it, types its periods, its bases and its choices and moves
// forward window by window: the same checks, the same recalculations, fills
// and choices, in the same order, on a record held in memory. Nothing is read
// from or written to a database while it runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/cuantia2013.h"
#include "engine/resultados.h"
#include "engine/scenario/clsSupuesto.h"
#include "engine/tablas.h"
#include "startup/diagnostico.h"
#include "startup/fecha.h"

namespace jub::calculo {

// ---- What the person gave ----------------------------------------------------

struct PeriodoEntrada {
    std::string regimen;  // one of the names of the periods window's list
    std::string empresa;  // employer, profession or situation, as typed
    Fecha desde, hasta;
    // Share of the working day in hundredths of a percent (10000 = full time).
    std::int32_t tiempoParcial = 10000;
    // The percentage as typed when it does not read as hundredths (a blank,
    // a letter, more than two decimals); empty otherwise. The periods check
    // takes it as the window would.
    std::string tiempoParcialTecleado;
};

struct BaseEntrada {
    int ano = 0, mes = 0;  // 0 when the text named no month of the window
    std::string etiqueta;  // "mm/yyyy" as given, for the messages
    // The base in cents; nothing for a base that does not read as a number
    // with at most two decimals (or a blank one, which clears the month).
    std::optional<std::int64_t> centimos;
    // The base as typed, when it is not the cents' own text ("1234,56"): the
    // bases window checks the text, and the clipboard keeps it.
    std::string texto;
};

enum class Relleno { Ninguno, Maximas, Minimas };
enum class Sexo { NoDado, Hombre, Mujer };

struct Entrada {
    std::int32_t numero = 1;  // scenario number the record carries
    std::string nombre;
    Fecha nacimiento, jubilacion;
    int diasPenosidad = 0;
    std::vector<PeriodoEntrada> periodos;
    std::vector<BaseEntrada> bases;
    Relleno relleno = Relleno::Ninguno;
    int modalidad = 0;  // 0: none chosen
    int cese = 0;       // 0: not given
    int conyuge = kConyugeSinContestar;
    // The kept partial percentage as typed; empty: not given.
    std::string porcentajeParcial;
    // What the later law asks of retirements from 1-1-2013 and the earlier
    // one did not: the person's sex and number of children (the complements
    // of art. 60 LGSS, DT 41), and whether the person declares that the
    // transitional clause covers them (Ley 27/2011 DF 12.2, LGSS DT 4.5:
    // the earlier rules then apply). The months as a job seeker of early
    // retirement come from the PARO and DESEMPLEO periods, the kind of
    // cessation from `cese`.
    Sexo sexo = Sexo::NoDado;
    int hijos = 0;
    bool clausulaTransitoria = false;
};

// ---- The reference figures of the run -----------------------------------------

struct Parametros {
    TablasReferencia tablas;
    // Last date of the known reference figures (the notice about estimated
    // indices) and of the published maximum and minimum amounts.
    Fecha fTopeSupuesto;
    Fecha fMaxMinReales;
    // Today, for the check that a birth date is not in the future.
    Fecha hoy;
};

// ---- The result -------------------------------------------------------------------

// The messages of the calculation, as the wizard shows them in boxes:
// information and error boxes, and the questions (answered No), which are
// warnings.
using jub::Diagnostico;
using jub::Severidad;

// What a refusal concerns: the scenario, a period or the modality stop the
// calculation; the hazardous-work days (kept at the limit), a typed base (or
// its month) and the kept partial percentage are refused by their windows
// and the calculation goes on without them, as it goes on when a window
// does not let the person move forward (no periods, the bases window, no
// modality chosen or a kept percentage out of its limits).
enum class CampoRechazo {
    Supuesto,
    Periodo,
    Modalidad,
    Base,
    PorcentajeParcial,
    DiasPenosidad,
    Periodos,  // the periods window does not move forward
    Bases,     // the bases window does not move forward
    Opciones,  // the modality window does not move forward
};

struct Rechazo {
    CampoRechazo campo = CampoRechazo::Supuesto;
    // Index of the period or of the typed base (from 0).
    std::size_t periodo = 0;
    // The message of the box that refused it (empty when none was shown); for
    // an unknown regime or an unavailable modality, the description.
    std::string mensaje;
    // Regime not in the list / modality not offered.
    bool regimenDesconocido = false;
    std::vector<int> modalidadesHabilitadas;
    // The messages of the refused step are the diagnostics [desde, hasta):
    // those shown from the moment the value was given to its refusal.
    std::size_t desde = 0, hasta = 0;
    // The box the window points to after the refusal, by the scenario's key
    // ("Nombre", "Desde", "PorcentajeJubParcial"...); empty when none.
    std::string clave;
    // The kept percentage is longer than its box takes.
    bool recortado = false;
};

struct Resultado {
    // Set when the input is refused; the rest is then not meaningful.
    std::optional<Rechazo> rechazo;
    // The typed bases and the kept percentage that their windows refused, in
    // order; the calculation went on without them.
    std::vector<Rechazo> rehusados;
    // The record as the calculation left it: every input, working value and
    // figure, the month rows of the bases window and the observations.
    clsSupuesto supuesto;
    // The texts of the bases window's figures and of the summary window.
    TextosControles pantallaBases, pantallaResumen;
    // Modalities offered, by code.
    std::vector<int> modalidadesHabilitadas;
    // The window the wizard ends on.
    std::string ventanaFinal;
    // Every message in the order it arose.
    std::vector<Diagnostico> diagnosticos;
    // The body of law applied, by its name (the earlier one when the person
    // declares the transitional clause), and, for a retirement from 2013
    // under the later law that reached the summary, every figure of that
    // law's stage (which the record's visible amounts then show).
    std::string ley;
    std::optional<Ley2013> ley2013;
    // With the transitional clause declared for a causing date from 2021,
    // the two laws' pensions compared at the summary (the law taken is `ley`).
    std::optional<ComparacionClausula> clausula;
};

Resultado Calcular(const Entrada& e, const Parametros& p);

// The calculation in two parts: up to the modality window (the new
// scenario, its periods, its bases and the fill) and from there (the
// choices of the modality window and the summary). Calcular is the two in a
// row; one scenario calculated with several modalities shares the first.
struct HastaOpciones {
    Resultado resultado;
    // Refused before the modality window: `resultado` is the whole calculation.
    bool acabado = false;
    int pantalla = 0;  // the window the wizard reached
};
HastaOpciones CalcularHastaOpciones(const Entrada& e, const Parametros& p);
// The rest for the choices of `e` (spouse, modality, kept percentage,
// cessation), on a copy of the first part of the same `e`.
Resultado CalcularDesdeOpciones(const HastaOpciones& h, const Entrada& e, const Parametros& p);
Resultado CalcularDesdeOpciones(HastaOpciones&& h, const Entrada& e, const Parametros& p);
// The modalities the modality window offers after the first part, by code.
std::vector<int> ModalidadesOfrecidas(const HastaOpciones& h);

}  // namespace jub::calculo
