// The later law's stage: the inputs of the rules of ley2013.h gathered from
// the record and the reference tables, and their figures put together.
#include "engine/cuantia2013.h"

#include <algorithm>

#include "engine/ley/desde2013/tablas.h"
#include "engine/scenario/tipos.h"
#include "startup/arranque.h"
#include "startup/texto.h"

namespace jub {
namespace {

namespace l13 = ley::desde2013;
using Centimos = l13::Centimos;

int Clave(Fecha f) { return f.ano() * 10000 + f.mes() * 100 + f.dia(); }
Centimos CentimosDe(Single v) { return DecimalExacto::De(v).Centimos(); }
DecimalExacto Euros(Centimos c) { return DecimalExacto::Unidades(c, 2); }

// The non-contributory pension of a year (€/year), the limit of the
// complement to the minimum of pensions caused from 2013 (art. 59.2 LGSS as
// worded by Ley 27/2011), for the years whose amount has a source: L22-2013,
// L6-2018 DA 51.4, the 2023 amount of RDL 20/2022 (as the press gives it),
// RDL 8/2023 and RDL 3/2026 art. 2.5.
std::optional<Centimos> PensionNoContributiva(int ano) {
    switch (ano) {
        case 2014: return 512260;
        case 2018: return 532140;
        case 2023: return 678454;
        case 2024: return 725060;
        case 2026: return 880320;
        default: return std::nullopt;
    }
}

// The longest window of bases that the rules of the causing date may read.
int MesesMasLargos(Fecha hc) {
    const int k = Clave(hc);
    int meses = 0;
    for (const auto& f : l13::tablas::Ventanas())
        if (f.desde <= k && (f.hasta == 0 || k <= f.hasta)) meses = std::max(meses, f.meses);
    return meses;
}

// A stretch of the net periods, read once.
struct Tramo {
    Fecha alta, baja;
    bool cotiza = true;       // not unemployment without benefit, sickness nor invalidity
    bool demandante = false;  // registered as a job seeker (PARO, DESEMPLEO, subsidy)
};

// The stretches of a list of periods.
std::vector<Tramo> Tramos(const ListaPeriodos& lista) {
    std::vector<Tramo> t;
    for (const auto& f : lista) {
        const auto alta = Fecha::leer(Trim(f.FAlta)), baja = Fecha::leer(Trim(f.FBaja));
        if (!alta || !baja) continue;
        t.push_back({*alta, *baja, !clsSupuesto::EnParoIncaInva(f.Empresa), clsSupuesto::EnParoDeseSubs(f.Empresa)});
    }
    return t;
}

// The base of a month from the scenario's bases window, in cents: the row's
// base (typed, the maximum, the minimum or the proportional minimum); no
// value for a month outside the window or without a base, or whose base is
// the earlier law's filling of a gap.
std::optional<Centimos> BaseDeLaFila(const clsSupuesto& s, int ano, int mes) {
    const std::string a = strZero(ano, 4), m = strZero(mes, 2);
    for (const auto& f : s.rsBases.filas()) {
        if (f.estado == FilaBase::Estado::Borrada || f.Ano != a || f.Mes != m) continue;
        if (f.origen == FilaBase::Origen::Laguna || Trim(f.Base).empty()) return std::nullopt;
        return LeerCentimos(Trim(f.Base));
    }
    return std::nullopt;
}

Centimos MinimaGeneral(const FilaMaxMin* fila) {
    if (!fila) return 0;
    const auto it = fila->Minimo.find("GEN");
    return it == fila->Minimo.end() ? 0 : CentimosDe(it->second);
}

// The kind of early retirement: the modality the person chose (art. 207 or
// art. 208); a scenario without one of them (stored by an earlier release)
// is told by its cessation as before.
l13::Modalidad2013 ModalidadAnticipada(const clsSupuesto& s) {
    if (s.OpcionJubilacion == kJubAnticipadaVoluntaria) return l13::Modalidad2013::AnticipadaVoluntaria;
    if (s.OpcionJubilacion == kJubAnticipadaCeseInvoluntario) return l13::Modalidad2013::AnticipadaInvoluntaria;
    const bool involuntaria = s.CeseForzoso == kCeseInvoluntario || s.CeseForzoso == kCesePacto ||
                              s.OpcionJubilacion == kJubAnticipadaPactoColectivo;
    return involuntaria ? l13::Modalidad2013::AnticipadaInvoluntaria : l13::Modalidad2013::AnticipadaVoluntaria;
}

}  // namespace

SituacionLey2013 SituacionAlHechoCausante(const clsSupuesto& s, Fecha hc) {
    // The net periods (what was contributed) and the periods as given (the
    // stretches as a job seeker, which contribute nothing without benefit).
    SituacionLey2013 r;
    for (const Tramo& x : Tramos(s.PeriodosNetos[0]))
        if (x.cotiza && !(x.baja + 1 < hc)) r.alta = true;
    for (const Tramo& x : Tramos(s.Periodos))
        if (x.demandante && x.alta < hc) r.diasDemandante += std::min(x.baja, hc - 1) - x.alta + 1;
    return r;
}

int MesesCotizacionEfectiva(int dias, int diasServicioMilitar, bool involuntaria) {
    if (involuntaria) dias += std::clamp(diasServicioMilitar, 0, 365);
    return l13::CarreraDeDias(dias).mesesTotales;
}

std::vector<l13::MesDeBases> MesesLey2013(const clsSupuesto& s, Fecha hc, const TablasReferencia& t) {
    std::vector<l13::MesDeBases> meses;
    const int n = MesesMasLargos(hc);
    if (n == 0) return meses;
    const l13::AnoMes ultimo = l13::UltimoMesVentana(hc);
    const l13::AnoMes r = l13::AnoMes::DeOrdinal(ultimo.Ordinal() - 24);  // month 25: the index of reference
    // The indices of one continuous series: from 2002 the series of
    // wjIpc2100; a month of 2001 or before joined to it through the bridge
    // row of the reference month (wjFicticios2100: the index of the month of
    // reference times the link of base 1992), so that I(25) / I(month) is the
    // ratio of the one series.
    const auto* ipcR = t.Ipc("wjIpc2100", r.ano);
    const DecimalExacto iR = ipcR ? DecimalExacto::De((*ipcR)[static_cast<std::size_t>(r.mes - 1)]) : DecimalExacto();
    const FilaFicticios* puente = t.Ficticios(strZero(r.ano, 4) + strZero(r.mes, 2));
    const bool conLagunas = [&] {
        const std::string rt = RTrim(s.RegimenTramitador);
        return rt == "General" || rt == "Carbón" || rt == "Agrario ajena";
    }();

    clsSupuesto copia = s;  // HallarCotizacionesMes leaves its figures in the record
    for (int o = ultimo.Ordinal() - n + 1; o <= ultimo.Ordinal(); ++o) {
        const l13::AnoMes am = l13::AnoMes::DeOrdinal(o);
        l13::MesDeBases m;
        m.mes = am;
        const std::string ano = strZero(am.ano, 4), mes = strZero(am.mes, 2);
        const FilaMaxMin* ref = t.MaxMin(ano, mes);
        m.baseMinima = MinimaGeneral(ref);
        if (am.ano >= 2002) {
            if (const auto* f = t.Ipc("wjIpc2100", am.ano)) m.ipc.numerador = DecimalExacto::De((*f)[static_cast<std::size_t>(am.mes - 1)]);
        } else if (const auto* f = t.Ipc("wjIpc92", am.ano); f && puente) {
            m.ipc.numerador = iR * DecimalExacto::De((*f)[static_cast<std::size_t>(am.mes - 1)]);
            m.ipc.denominador = DecimalExacto::De(puente->M[am.ano == 2001 ? static_cast<std::size_t>(am.mes) : 0]);
        }
        copia.HallarCotizacionesMes(mes, ano);
        const bool cotizado = !copia.RegimenCotizado.empty();
        if (!cotizado && conLagunas) {
            m.base = std::nullopt;  // a month without obligation to contribute
        } else if (!cotizado) {
            m.base = 0;
        } else {
            m.parcial = copia.DiasCotizadosMes < DiasDelMes(am.mes, am.ano) && conLagunas;
            std::optional<Centimos> base = BaseDeLaFila(s, am.ano, am.mes);
            if (!base && ref) {
                // Outside the earlier law's window: the fill chosen.
                if (s.RellenoElegido == "Máximas") {
                    base = CentimosDe(ref->Maximo);
                } else if (s.RellenoElegido == "Mínimas") {
                    const std::string_view codigo = CodigoRegimen(RTrim(copia.RegimenCotizado));
                    if (const auto it = ref->Minimo.find(codigo); !codigo.empty() && it != ref->Minimo.end())
                        base = (DecimalExacto::De(copia.TiempoParcialMes) * DecimalExacto::De(it->second))
                                   .EntreCien()
                                   .Centimos();
                }
            }
            m.base = base.value_or(0);
        }
        meses.push_back(m);
    }
    return meses;
}

Ley2013 CalcularLey2013(const clsSupuesto& s, const PersonaLey2013& persona, const TablasReferencia& t) {
    Ley2013 l;
    const Fecha hc = s.fJubilacion();
    l.hechoCausante = hc;
    l.reglas = l13::ReglasDelHechoCausante(hc, false);
    l.traza.Sumar(l.reglas.traza);

    // The count: the days of the earlier stage, as whole years and months.
    const int dias = static_cast<int>(s.TotalDiasCot);
    l.carrera = l13::CarreraDeDias(dias);
    l.traza.Sumar(l.carrera.traza);
    const SituacionLey2013 situacion = SituacionAlHechoCausante(s, hc);
    const bool alta = situacion.alta;  // contributing up to the causing date
    const int diasDemandante = situacion.diasDemandante;
    l.edadOrdinaria = l13::FechaDeEdadOrdinaria(s.FNacimiento, dias, hc, alta, true);
    l.traza.Sumar(l.edadOrdinaria.traza);
    l.carencia = l13::Carencia2013(dias, static_cast<int>(std::min<Single>(s.TotalDiasEspecifica, dias)));
    l.traza.Sumar(l.carencia.traza);

    // The reference figures of the year.
    const FilaMaxMinJub* limites = t.MaxMinJub(strZero(hc.ano(), 4));
    const Centimos maxima = limites ? CentimosDe(limites->Tope) : 0;
    const FilaMaxMin* basesMes = t.MaxMin(strZero(hc.ano(), 4), strZero(hc.mes(), 2));
    const Centimos baseMaxima = basesMes ? CentimosDe(basesMes->Maximo) : 0;
    const bool conConyuge = s.Conyuge == kConConyuge;
    const Centimos min65 = limites ? CentimosDe(conConyuge ? limites->MinCon65 : limites->MinSin65) : 0;
    const Centimos min60 = limites ? CentimosDe(conConyuge ? limites->MinCon60 : limites->MinSin60) : 0;

    if (!l.carencia.cumple) l.motivos.push_back("No reúne el periodo mínimo de cotización (art. 205.1.b LGSS).");

    // The regulatory base.
    l13::EntradaBaseReguladora eb;
    eb.hechoCausante = hc;
    eb.meses = MesesLey2013(s, hc, t);
    eb.dt41 = persona.mujer;
    l.base = l13::CalcularBaseReguladora(eb);
    l.traza.Sumar(l.base.traza);
    l.porcentaje = l13::PorcentajePorMeses(hc.ano(), l.carrera.mesesTotales);
    l.traza.Sumar(l.porcentaje.traza);
    const Centimos br = l.base.importe;

    const bool parcial = s.OpcionJubilacion == kJubParcial || s.OpcionJubilacion == kJubParcialLeyAnterior;
    const bool anticipada = hc < l.edadOrdinaria.fecha;
    std::optional<Centimos> minimo;
    if (parcial) {
        l.modalidad = l13::Modalidad2013::Parcial;
        const l13::Parcial p = l13::JubilacionParcial2013(hc, false, false);
        l.traza.Sumar(p.traza);
        l.motivos.push_back("La jubilación parcial desde 2013 no se estima con estas reglas.");
        for (const auto& m : p.motivos) l.motivos.push_back(m);
    } else if (anticipada) {
        l.modalidad = ModalidadAnticipada(s);
        const auto tipo = l.modalidad == l13::Modalidad2013::AnticipadaInvoluntaria ? l13::Anticipada::Involuntaria
                                                                                    : l13::Anticipada::Voluntaria;
        l.reduccion = l13::ReduccionAnticipada(tipo, hc, l.edadOrdinaria.fecha, l.carrera.mesesTotales);
        l.anticipada = l13::ImporteAnticipada2013(*l.reduccion, hc, br, l.porcentaje.porcentaje, maxima);
        l.traza.Sumar(l.reduccion->traza);
        l.traza.Sumar(l.anticipada->traza);
        l13::EntradaAccesoAnticipada ea;
        ea.tipo = tipo;
        ea.hechoCausante = hc;
        ea.nacimiento = s.FNacimiento;
        ea.edadOrdinaria = l.edadOrdinaria.edad;
        ea.mesesCotizados = MesesCotizacionEfectiva(dias, static_cast<int>(s.DiasServicioMilitar),
                                                    tipo == l13::Anticipada::Involuntaria);
        ea.causaInvoluntaria = tipo == l13::Anticipada::Involuntaria;
        ea.mesesDemandante = l13::CarreraDeDias(diasDemandante).mesesTotales;
        ea.pension = l.anticipada->importe;
        ea.minimo65 = min65;
        l.acceso = l13::AccesoAnticipada2013(ea);
        l.traza.Sumar(l.acceso->traza);
        for (const auto& f : l.acceso->faltas) l.motivos.push_back(f);
        l.porcentajeTotal = (l.porcentaje.porcentaje * (DecimalExacto::Unidades(100) - l.reduccion->coeficiente)).EntreCien();
        l.antesDelTope = l.anticipada->reducido;
        l.trasTope = l.anticipada->importe;
        minimo = l13::LapsoEntre(s.FNacimiento, hc).anos >= 65 ? min65 : min60;
    } else {
        const l13::Lapso retraso = l13::LapsoEntre(l.edadOrdinaria.fecha, hc);
        const int diasEnEdad = alta ? dias - (hc - l.edadOrdinaria.fecha) : dias;
        l13::EntradaDemora ed;
        ed.hechoCausante = hc;
        ed.fechaEdadOrdinaria = l.edadOrdinaria.fecha;
        ed.carenciaEnEdadOrdinaria = diasEnEdad >= 15 * 365;
        ed.mesesCotizadosEnEdadOrdinaria = l13::CarreraDeDias(diasEnEdad).mesesTotales;
        ed.pensionInicial = (Euros(br) * l.porcentaje.porcentaje).EntreCien().Centimos();
        ed.pensionMaxima = maxima;
        l13::Demora d = l13::BonificacionDemora(ed);
        l.porcentajeTotal = l.porcentaje.porcentaje;
        if (d.procede && retraso.anos >= 1) {
            l.modalidad = l13::Modalidad2013::Demorada;
            l.traza.Sumar(d.traza);
            l.porcentajeTotal = l.porcentaje.porcentaje + d.porcentajeAdicional;
            l.demoraConTope = l13::AplicarDemoraConTope(br, l.porcentaje.porcentaje, d.porcentajeAdicional, maxima, baseMaxima);
            l.traza.Sumar(l.demoraConTope->traza);
            l.demora = std::move(d);
        } else {
            l.modalidad = l13::Modalidad2013::Ordinaria;
        }
        l.antesDelTope = (Euros(br) * l.porcentajeTotal).EntreCien().Centimos();
        l.trasTope = std::min(l.antesDelTope, maxima);
        minimo = min65;
    }

    l.conPension = l.motivos.empty();
    if (!l.conPension) {
        l.porcentajeTotal = DecimalExacto();
        l.antesDelTope = l.trasTope = 0;
        return l;
    }
    // Without the year's non-contributory pension the limit is not known:
    // the complement is left unlimited (a limit of the minimum itself).
    const std::optional<Centimos> pnc = PensionNoContributiva(hc.ano());
    l.cuantia = l13::TopeYMinimos(hc, l.trasTope, maxima, minimo, pnc ? *pnc : minimo.value_or(0) * 14);
    if (l.cuantia.complementoMinimos > 0 && !pnc)
        l.cuantia.traza.Incierto("sin el importe de la pensión no contributiva del año, el complemento a mínimos no se limita");
    l.traza.Sumar(l.cuantia.traza);
    l.complementoMinimos = l.cuantia.complementoMinimos;

    l.maternidad = l13::ComplementoMaternidad(hc, persona.mujer, persona.hijos, l.modalidad, l.antesDelTope, maxima);
    l.brecha = l13::ComplementoBrecha(hc, persona.mujer, false, persona.hijos, l.modalidad);
    if (l.maternidad.aplica) l.traza.Sumar(l.maternidad.traza);
    if (l.brecha.aplica) l.traza.Sumar(l.brecha.traza);
    l.pension = l.cuantia.importe + (l.maternidad.aplica ? l.maternidad.importe : 0) +
                (l.brecha.aplica ? l.brecha.importe : 0);
    return l;
}

namespace {

constexpr std::string_view kCRLF = "\r\n";

// The notes of the earlier law's amount about the cap (the pension above it,
// the estimated cap, the complement for exceeding it) told again with the
// later law's figures: the amount it caps, and the estimate when the
// earlier note said so.
void NotasDelTope(clsSupuesto& s, const Ley2013& l) {
    const std::string& o = s.Observaciones;
    std::string r;
    bool estimado = false;
    for (std::size_t i = 0; i < o.size();) {
        const std::size_t j = o.find(kCRLF, i);
        const std::size_t fin = j == std::string::npos ? o.size() : j + 2;
        const std::string linea = o.substr(i, fin - i);
        i = fin;
        if (linea.rfind(" La pensión resultante (", 0) == 0 || linea.rfind(" El Complemento por Exceso", 0) == 0)
            continue;
        if (linea.rfind(" Los topes máximos aplicados", 0) == 0) {
            estimado = true;
            continue;
        }
        r += linea;
    }
    if (l.trasTope < l.antesDelTope) {
        r += " La pensión resultante (" + TextoPorDefecto(DeCentimos(l.antesDelTope)) +
             ") superaba el tope máximo de pensiones, por lo que se ajusta para que no rebase dicho tope." +
             std::string(kCRLF);
        if (estimado)
            r += " Los topes máximos aplicados tienen un valor estimativo, puesto que se desconoce cuál será el que le "
                 "asignará la correspondiente Ley de Presupuestos Generales del Estado. " +
                 std::string(kCRLF);
    }
    s.Observaciones = std::move(r);
}

}  // namespace

void AplicarLey2013(clsSupuesto& s, const Ley2013& l) {
    NotasDelTope(s, l);
    // No amount under the later law: the summary and the report say why.
    if (!l.conPension)
        for (const std::string& m : l.motivos) s.Observaciones += " " + m + std::string(kCRLF);
    // The complements of art. 60 have no box of their own: the total that
    // includes them says so.
    auto complemento = [&](const ley::desde2013::Complemento& c, const char* nombre) {
        if (c.aplica && c.importe > 0)
            s.Observaciones += " El total incluye el " + std::string(nombre) + ": " +
                               Formato(DeCentimos(c.importe), "###,##0.00") + " euros al mes (art. 60 LGSS)." +
                               std::string(kCRLF);
    };
    complemento(l.maternidad, "complemento por maternidad");
    complemento(l.brecha, "complemento para la reducción de la brecha de género");
    auto euros = [](Centimos c) { return static_cast<Money>(DeCentimos(c)); };
    s.BaseReguladora = euros(l.base.importe);
    s.PorcentajeTotal = static_cast<Single>(l.porcentajeTotal.ComoDouble());
    // The part by years (the scale with the delay bonus) and the part by age
    // (100 less the early-retirement reduction): their product over 100 is
    // the percentage applied, as under the earlier law.
    s.PorcentajePorCotiz = static_cast<Single>(
        (l.porcentaje.porcentaje + (l.demora ? l.demora->porcentajeAdicional : DecimalExacto())).ComoDouble());
    s.PorcentajePorEdad = static_cast<Single>(
        (DecimalExacto::Unidades(100) - (l.reduccion ? l.reduccion->coeficiente : DecimalExacto())).ComoDouble());
    s.ImporteSinAdicional = euros((Euros(l.base.importe) * l.porcentaje.porcentaje).EntreCien().Centimos());
    s.ImporteTeorico = euros(l.antesDelTope);
    s.ImportePension = euros(l.trasTope);
    s.ComplementoaMinimo = euros(l.complementoMinimos);
    s.ComplementoExcesoPM = 0;
    s.TotalBruto = euros(l.pension);
}

namespace {

// The note of the summary on the two laws compared under the transitional
// clause: which one is applied, and the other one's monthly pension.
std::string NotaClausula(const ComparacionClausula& c) {
    const std::string eleccion =
        c.importeTomada > c.importeOtraLey || !c.otraConPension
            ? "se aplica la más favorable, " + c.leyTomada
            : "las dos dan la misma pensión y se aplica la declarada, " + c.leyTomada;
    std::string otra;
    if (c.otraConPension) {
        otra = " sería de " + Formato(DeCentimos(c.importeOtraLey), "###,##0.00") + " euros al mes.";
    } else {
        otra = " no resultaría pensión.";
        for (const std::string& m : c.motivosOtraLey) otra += " " + m;
    }
    return " Con la cláusula transitoria declarada se ha calculado la pensión por las dos leyes y " + eleccion +
           "; por " + c.otraLey + otra + std::string(kCRLF);
}

}  // namespace

bool CuantiaPorLaLeyDeLaFecha(clsSupuesto& s) {
    s.Ley2013Aplicada.reset();
    s.Clausula.reset();
    if (!s.DerechoJubilacion || s.OpcionJubilacion == kSinModalidad || s.Referencia == nullptr) return false;
    const PersonaLey2013 persona{s.Sexo == kMujer, s.Hijos};
    const ley::Legislacion& fecha = s.Ley();
    const ley::Legislacion& aplicada = s.LeyAplicada();
    if (aplicada.CuantiaPorReglasDesde2013()) {
        auto l = std::make_shared<Ley2013>(CalcularLey2013(s, persona, *s.Referencia));
        AplicarLey2013(s, *l);
        s.Ley2013Aplicada = std::move(l);
        return true;
    }
    // The transitional clause declared: the record holds the earlier law's
    // figures; from 2021 the law of the date is worked out too, and the
    // higher monthly pension taken (the declared one on a tie).
    if (!s.ClausulaTransitoria || !fecha.CuantiaPorReglasDesde2013() ||
        !fecha.ClausulaConLaMasFavorable(s.fJubilacion()))
        return false;
    auto l = std::make_shared<Ley2013>(CalcularLey2013(s, persona, *s.Referencia));
    const Centimos anterior = CentimosDe(s.TotalBruto);
    ComparacionClausula c;
    c.tomadaLeyDeLaFecha = l->pension > anterior;
    const ley::Legislacion& tomada = c.tomadaLeyDeLaFecha ? fecha : aplicada;
    const ley::Legislacion& otra = c.tomadaLeyDeLaFecha ? aplicada : fecha;
    c.leyTomada = std::string(tomada.Nombre());
    c.otraLey = std::string(otra.Nombre());
    c.importeTomada = c.tomadaLeyDeLaFecha ? l->pension : anterior;
    c.importeOtraLey = c.tomadaLeyDeLaFecha ? anterior : l->pension;
    if (!c.tomadaLeyDeLaFecha && !l->conPension) {
        c.otraConPension = false;
        c.motivosOtraLey = l->motivos;
    }
    if (c.tomadaLeyDeLaFecha) {
        AplicarLey2013(s, *l);
        s.Ley2013Aplicada = std::move(l);
    }
    s.Observaciones += NotaClausula(c);
    s.Clausula = std::move(c);
    return s.Clausula->tomadaLeyDeLaFecha;
}

}  // namespace jub
