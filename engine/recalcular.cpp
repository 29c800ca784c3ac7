// The recalculation of a whole scenario, in its fixed order.
#include <cmath>
#include <functional>

#include "engine/scenario/clsSupuesto.h"
#include "startup/arranque.h"
#include "startup/diagnostico.h"
#include "startup/texto.h"

namespace jub {
namespace {

constexpr std::string_view CRLF = "\r\n";

// Index of a regime's net list (1..6), or 0 when the name is no regime.
std::size_t listaDeRegimen(std::string_view regimen) {
    const std::string r = Trim(regimen);
    // Starts at 1 because slot 0 holds the list of all regimes, which leaves 0 free to mean that
    // nothing matched.
    for (std::size_t i = 1; i < kNumListasNetas; ++i)
        if (kNombresListasNetas[i] == r) return i;
    return 0;
}

}  // namespace

// Each stage reads members that earlier stages have stored, so the order matters. Every early
// return leaves DerechoJubilacion false.
void clsSupuesto::Recalcular() {
    // A failing step is reported and the run goes on with the next one.
    auto paso = [](const std::function<void()>& f) {
        // Whatever the failed step had not yet stored keeps its cleared value, and later steps
        // work with that.
        try {
            f();
        } catch (const std::exception& e) {
            AnotarError("oS", "Recalcular", e.what());
        }
    };
    // Notes the reason, withdraws the right and then looks at the old-age insurance. The caller
    // still has to return.
    auto salidaRechazo = [this](std::string_view texto) {
        AñadirObservacion(texto, false, false);
        DerechoJubilacion = false;
        ComprobarSovi();
    };
    // A refusal found before the lists are built still tells about the
    // old-age insurance: its days come from the all-regimes list, which is
    // tallied first; the period list stays sorted by end date.
    auto salidaRechazoTemprana = [&](std::string_view texto) {
        // The rows are sorted by start date before the consolidation, as in the main run. The
        // order by end date comes back even when the tally throws, because that sort stands
        // outside the try.
        try {
            OrdenarPeriodosPorAlta();
            ConsolidarLista(0);
        } catch (const std::exception& e) {
            AnotarError("oS", "Recalcular", e.what());
        }
        OrdenarPeriodosPorBaja();
        salidaRechazo(texto);
    };

    // 1. Clear the results.
    TotalDiasCot = TotalAnosCot = AnosPorcentaje = AnosCotizadosEnteros = 0;
    AnosConBonifMutualista = AnosEnterosConBonifMutualista = 0;
    DiasServicioMilitar = TotalDiasEspecifica = DiasCotizadosDesde60 = DiasSovi = DiasCuotaSovi = 0;
    AnosBonifMutualista = DiasBonifMutualista = DiasCuotaEspecifica = DiasCuotaGenerica = 0;
    PorcentajePorEdad = PorcentajePorCotiz = PorcentajeAdicional = PorcentajeTotal = 0;
    ImporteSinAdicional = ImporteTeorico = ImportePension = ComplementoaMinimo = ComplementoExcesoPM = TotalBruto = 0;
    PorcentajeParcialidad = 100;
    AnosUltimaEmpresa = "0";
    EntroPeriodos = PeriodosSuperpuestos = DerechoJubilacion = CondicionMutualista = false;
    CotizoRetiroObrero = TieneBonifMutualista = AplicaBonifMutualista = FaltaServicioMilitar = false;
    fUltimaBaja = Fecha();
    Observaciones.clear();
    RegimenTramitador.clear();
    RegimenTramitadorElegido.clear();
    RegimenUltimaEmpresa.clear();
    UltimaEmpresa.clear();
    TiempoParcialUltimaEmpresa = "0";
    DerechoRegimen.fill(false);
    MutualistaRegimen.fill(false);
    // The age follows from the two dates; keep it in step with them.
    paso([&] { CalcularEdadJubilacion(); });

    // 2. The modality window offers nothing until the end of the run.
    Opciones.DeshabilitarTodas();
    // 3.
    const std::size_t n = Periodos.size();

    // 4.
    if (CalculoDefinitivo) {
        EntroPeriodos = n > 0;
        if (!EntroPeriodos) {
            AnotarInformacion("Debe introducir periodos laborales antes de continuar " + std::string(CRLF) +
                                   "con el jubilómetro de la pensión de jubilación",
                               kTituloInformacion);
            return;
        }
        // Has to come before the checks below, which read fUltimaBaja, RegimenUltimaEmpresa and
        // UltimaEmpresa, all cleared in step 1.
        paso([&] { HallarUltimaEmpresa(); });
        // The notice is for someone below the ordinary age whose last period ended before the
        // retirement date but within the window of kDiasUltimos15Anos. An end on the retirement
        // date itself does not raise it, which is why the text suggests entering that date. The
        // flag is then cleared so that the next run stays silent.
        if (MostrarMsgNoAlta && fUltimaBaja > fJubilacion() - ley::kDiasUltimos15Anos && fUltimaBaja < fJubilacion() &&
            EdadAnos < EdadOrdinaria() &&
            RegimenEntre(RegimenUltimaEmpresa, "GeneralCarbónAgrario ajena")) {
            MostrarMsgNoAlta = false;
            AnotarInformacion("En la fecha de jubilación no se encuentra en ninguna situación laboral." +
                                   std::string(CRLF) + std::string(CRLF) +
                                   "Si estuviera en PARO INVOLUNTARIO introduzca un nuevo periodo laboral " +
                                   std::string(CRLF) +
                                   "en el que la fecha de baja sea la misma que la fecha de jubilación," +
                                   std::string(CRLF) + "y en Empresa escriba PARO.",
                               kTituloInformacion);
        }
        // With the rows in order of end date, n - 1 is the last period and n - 2 the one before
        // it. The test n > 1 keeps that index inside the list.
        OrdenarPeriodosPorBaja();
        if (EnParo(UltimaEmpresa) && n > 1 &&
            RegimenEntre(Trim(Periodos[n - 2].Regimen), "AutónomosEmpleados hogarAgrario propia")) {
            salidaRechazoTemprana(" No reúne el derecho necesario para acceder a la prestación de jubilación porque "
                                  "se encuentra en paro tras cotizar en un régimen por cuenta propia.");
            return;
        }
        // Starts as true so that a step that throws is only reported. Starting as false would turn
        // any such error into a refusal for lack of contributions.
        bool hayCotizaciones = true;
        paso([&] { hayCotizaciones = CalcularInicioEspecifico(); });
        if (!hayCotizaciones) {
            salidaRechazoTemprana(" No tiene períodos con cotizaciones.");
            return;
        }
    } else {
        fInicioEspecifico = Fecha();
    }

    // 5, 6.
    paso([&] { CalcularUnAnoAntes(); });
    OrdenarPeriodosPorAlta();

    // 7. Consolidate and tally each list.
    int regimenesConDerecho = 0;
    // List 0 holds all regimes together and the others one regime each. Each list must be
    // consolidated before its right is tested, since the test takes the days tallied for it.
    for (std::size_t i = 0; i < kNumListasNetas; ++i) {
        paso([&] { ConsolidarLista(i); });
        TotalDiasCot = DiasCotRegimen[0];
        // A calculation that is not definitive needs no more than the total, so it ends in the
        // first pass, just after list 0 has given it.
        if (!CalculoDefinitivo) return;
        paso([&] {
            DerechoRegimen[i] = TieneDerechoEnRegimen(kNombresListasNetas[i], DiasCotRegimen[i], DiasEspRegimen[i],
                                                      DiasCuotaRegimen[i]);
        });
        // back() on an empty list is undefined, so a regime without periods passes an empty
        // company name.
        const std::string empresa = PeriodosNetos[i].empty() ? std::string() : PeriodosNetos[i].back().Empresa;
        MutualistaRegimen[i] = EsCotizacionMutualista(kNombresListasNetas[i], fFinRegimen[i], empresa);
        if (i >= 1 && DerechoRegimen[i]) ++regimenesConDerecho;
    }

    // 8, 9, 10.
    TotalDiasEspecifica = DiasEspRegimen[0];
    // Rounding to two decimals decides whether a few extra days start a new year. 12046 days / 365
    // = 33.003 becomes 33.00, while 12047 days give 33.005, which becomes 33.01.
    TotalAnosCot = RedondearSng((static_cast<Single>(DiasPenosidad()) + TotalDiasCot) / 365.0f, 2);
    AnosCotizadosEnteros = std::floor(TotalAnosCot);
    // A year begun counts as a whole one for the percentage: 33.01 gives 34 here and 33 in
    // AnosCotizadosEnteros, while 33.00 gives 33 in both.
    AnosPorcentaje = EsEntero(TotalAnosCot) ? TotalAnosCot : AnosCotizadosEnteros + 1;
    paso([&] { CalcularDiasCuotaComputables(); });

    // 11. Several pensions.
    if (regimenesConDerecho >= 2) {
        // Counts the regimes with a right of their own whose contributions reach the last end
        // date. With two or more the person is told of the choice between adding them up and
        // separate scenarios; with fewer, only that a second pension may be possible.
        int alFinal = 0;
        for (std::size_t i = 1; i < kNumListasNetas; ++i)
            if (DerechoRegimen[i] && fFinRegimen[i] == fUltimaBaja) ++alFinal;
        if (alFinal < 2)
            AñadirObservacion(" De acuerdo a las cotizaciones introducidas, puede tener derecho a más de una pensión, "
                              "si reune algunas condiciones. Solicite información. " + std::string(CRLF),
                              true, false);
        else
            AñadirObservacion(" Reúne los requisitos para acceder a dos pensiones. Puede optar por sumar las "
                              "cotizaciones en ambos regímenes o calcular cada régimen en supuestos separados." +
                                  std::string(CRLF),
                              true, false);
    }

    // 12. The regime that processes the pension: the latest one with a right
    // of its own and no mutualist contributions, looking at two at most.
    OrdenarPeriodosPorBaja();
    {
        std::string ultimoExaminado;
        int examinados = 0;
        for (std::size_t k = Periodos.size(); k > 0; --k) {
            const FilaPeriodo& f = Periodos[k - 1];
            const std::string regimen = Trim(f.Regimen);
            // A row of the regime just examined is skipped without using up a try: with General,
            // General, Autónomos from the end backwards, General and Autónomos are the two
            // examined. Unemployment, sickness and invalidity rows use up none either.
            if (EnParoIncaInva(f.Empresa) || regimen == ultimoExaminado || examinados >= 2) continue;
            const std::size_t i = listaDeRegimen(regimen);
            // A name that matches no list gives 0, and the first test stops it from taking the
            // slot of the all-regimes list. Such a row still uses up one of the two tries.
            if (i != 0 && DerechoRegimen[i] && !MutualistaRegimen[i]) {
                RegimenTramitador = regimen;
                break;
            }
            ++examinados;
            ultimoExaminado = regimen;
        }
    }
    OrdenarPeriodosPorAlta();
    if (RegimenTramitador.empty()) {
        // Otherwise the regime with most days, without mutualist contributions.
        Single mayor = 0;
        for (std::size_t i = 1; i < kNumListasNetas; ++i) {
            // The comparison is strict, so a regime without days is never chosen.
            if (MutualistaRegimen[i] || !(DiasCotRegimen[i] > mayor)) continue;
            mayor = std::nearbyint(RedondearSng(DiasCotRegimen[i], 0));
            RegimenTramitador = std::string(kNombresListasNetas[i]);
            if (RegimenEntre(RegimenTramitador, "Agrario ajenaAgrario propiaEmpleados hogarAutónomos") &&
                EdadFicAnos < EdadOrdinaria() && CondicionMutualista) {
                // The days of the General and coal regimes against the whole
                // career's, each as the generic period counts them.
                const ley::Legislacion& L = Ley();
                const Single g = L.DiasGenericaComputables(DiasCotRegimen[1] + DiasCotRegimen[2],
                                                           DiasCuotaRegimen[1] + DiasCuotaRegimen[2]);
                const Single todos = L.DiasGenericaComputables(DiasCotRegimen[0], DiasCuotaRegimen[0]);
                // Clearing the name leaves mayor as it is, so only a later list with more days
                // than that can still be chosen. If none is, the run ends in the refusal below.
                if (!L.AjenaBastaAnticipadaMutualista(todos, g, TotalDiasCot)) RegimenTramitador.clear();
            }
        }
    }
    if (RegimenTramitador.empty()) {
        salidaRechazo(" No reúne el derecho necesario para acceder a la prestación de jubilación.");
        return;
    }

    // 13 to 16.
    paso([&] { AplicarBonifMutualista(); });
    // Keeps the regime as it was chosen before coal is turned into General; from here on the steps
    // see only General in RegimenTramitador.
    RegimenTramitadorElegido = RegimenTramitador;
    if (RegimenTramitador == "Carbón") RegimenTramitador = "General";
    paso([&] { CalcularEdadBonifPenosos(); });
    paso([&] { CalcularSituacionAlta(); });

    // 17 to 21.
    ComprobarDerecho();
    if (!DerechoJubilacion) return;
    paso([&] { MostrarOpcionesJubPosibles(); });
    // Needs no paso because it catches its own exceptions. If it fails, the run still goes on to
    // the amount.
    CalcularPorcentajeJubilacion();
    CalcularImportePension();
    DerechoJubilacion = true;
}

}  // namespace jub
