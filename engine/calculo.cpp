// The calculation of one scenario in memory, step by step as the wizard
// takes it: the new scenario, its periods, the move to the bases window, the
// typed bases and the fill, the move to the modality window, the choices and
// the move to the summary.
#include "engine/modalidades.h"
#include "engine/calculo.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <stdexcept>

#include "engine/avance.h"
#include "engine/bases.h"
#include "engine/comprobaciones.h"
#include "startup/arranque.h"
#include "startup/errores.h"
#include "startup/diagnostico.h"
#include "startup/numeros.h"
#include "startup/texto.h"
#include "startup/version.h"

namespace jub::calculo {
namespace {

constexpr std::string_view CRLF = "\r\n";
constexpr std::size_t kMaxNombre = 40;
constexpr int kMaxDiasPenosidad = 9490;
constexpr std::string_view kPorcentajeCompleto = "100,00";
// The note about a typed month outside the window carries the command
// line's title, as it always has.
constexpr std::string_view kTituloMesFuera = "jubilometro-cli";
// Regimes in the order of the periods window's drop-down list.
constexpr std::array<std::string_view, 6> kRegimenesLista = {"General",        "Autónomos", "Agrario ajena",
                                                             "Agrario propia", "Carbón",    "Empleados hogar"};

enum class Pantalla { Supuestos, Periodos, Bases, Opciones, Resumen };

std::string_view NombrePantalla(Pantalla p) {
    switch (p) {
        case Pantalla::Supuestos: return "frmSupuestos";
        case Pantalla::Periodos: return "frmPeriodos";
        case Pantalla::Bases: return "frmBases";
        case Pantalla::Opciones: return "frmOpciones";
        case Pantalla::Resumen: return "frmResumen";
    }
    return "";
}

// Keeps every message of the calculation as a diagnostic; every question is
// answered No.
class Registro final : public DestinoDiagnosticos {
public:
    explicit Registro(std::vector<Diagnostico>& destino) : d_(destino), activo_(*this) {}
    Registro(const Registro&) = delete;
    Registro& operator=(const Registro&) = delete;

    void Anotar(const Diagnostico& d) override { d_.push_back({d.severidad, d.titulo, d.texto}); }
    bool Consultar(const Diagnostico& d) override {
        d_.push_back({Severidad::Aviso, d.titulo, d.texto});
        return false;
    }

private:
    std::vector<Diagnostico>& d_;
    DiagnosticosHacia activo_;
};

// The text of the last box (not a question) shown since `desde`.
std::string UltimoMensaje(const std::vector<Diagnostico>& d, std::size_t desde) {
    for (std::size_t i = d.size(); i > desde; --i)
        if (d[i - 1].severidad != Severidad::Aviso) return d[i - 1].texto;
    return {};
}

void Informar(std::string_view texto) { AnotarInformacion(texto); }

// The scenario's key of the box a refusal concerns.
std::string ClaveDe(CampoComprobado c) {
    switch (c) {
        case CampoComprobado::Nombre: return "Nombre";
        case CampoComprobado::Nacimiento: return "FNacimiento";
        case CampoComprobado::Jubilacion: return "fJubilacion";
        case CampoComprobado::Empresa: return "Empresa";
        case CampoComprobado::Alta: return "Desde";
        case CampoComprobado::Baja: return "Hasta";
        case CampoComprobado::TiempoParcial: return "TiempoParcial";
        case CampoComprobado::Ninguno: break;
    }
    return {};
}

// The percentage box's text of a period.
std::string TextoTiempoParcial(const PeriodoEntrada& p) {
    if (!p.tiempoParcialTecleado.empty()) return p.tiempoParcialTecleado;
    const std::int32_t c = p.tiempoParcial;
    std::string t = std::to_string(c / 100) + ",";
    const int decimas = static_cast<int>(c % 100);
    t += static_cast<char>('0' + decimas / 10);
    t += static_cast<char>('0' + decimas % 10);
    return t;
}

// ---- The record's steps outside the engine --------------------------------------------

// What a save leaves in memory: the periods by start date, the bases rows
// without pending changes.
void Guardado(clsSupuesto& s) {
    std::stable_sort(s.Periodos.begin(), s.Periodos.end(),
                     [](const FilaPeriodo& a, const FilaPeriodo& b) { return a.ClaveAlta < b.ClaveAlta; });
    s.rsBases.ConfirmarCambios();
}

// Opening the bases of a new scenario: the window, the rows with their
// update index, the divisor and the regulatory base.
void CargarBases(clsSupuesto& s) {
    try {
        s.BasesSuma = DeCentimos(0);
        s.BasesDivisor = 0;
        s.rsBases.filas().clear();
        s.CalcularMesDesdeMesHasta();
        s.RellenarIndiceActualizacion();
        s.rsBases.ConfirmarCambios();
        int filas = 0;
        for (const auto& f : s.rsBases.filas())
            if (f.estado != FilaBase::Estado::Borrada) ++filas;
        s.BasesDivisor = DivisorBases(filas);
        if (s.BasesDivisor == 0) throw std::runtime_error("División por cero");
        s.BaseReguladora = BaseReguladoraDe(s.BasesSuma, s.BasesDivisor);
    } catch (const std::exception& e) {
        AnotarError("oI", "CargarBases", DescribirError(e));
    }
}

// Moving forward to window `v` as the windows do; the save is the one in
// memory.
void Avanzar(clsSupuesto& s, Pantalla v, Pantalla& actual) {
    try {
        const PasoAsistente paso = v == Pantalla::Bases      ? PasoAsistente::Bases
                                   : v == Pantalla::Opciones ? PasoAsistente::Opciones
                                   : v == Pantalla::Resumen  ? PasoAsistente::Resumen
                                                             : PasoAsistente::Periodos;
        const auto destino = jub::Avanzar(&s, paso, [](clsSupuesto& x) {
            Guardado(x);
            return true;
        });
        if (!destino) return;
        switch (*destino) {
            case PasoAsistente::Periodos: actual = Pantalla::Periodos; break;
            case PasoAsistente::Bases: actual = Pantalla::Bases; break;
            case PasoAsistente::Opciones: actual = Pantalla::Opciones; break;
            case PasoAsistente::Resumen: actual = Pantalla::Resumen; break;
        }
    } catch (const std::exception& e) {
        AnotarError("oI", "GestionarPantalla", DescribirError(e));
    }
}

// The text of an amount in cents: "1234,56".
std::string TextoDeCentimos(std::int64_t c) {
    std::string t = std::to_string(c / 100) + ",";
    t += static_cast<char>('0' + (c % 100) / 10);
    t += static_cast<char>('0' + c % 10);
    return t;
}

std::string DosCifras(int n) {
    std::string t(2, '0');
    t[0] = static_cast<char>('0' + (n / 10) % 10);
    t[1] = static_cast<char>('0' + n % 10);
    return t;
}

// The modality window's check of the kept percentage.
bool ValidarPorcentaje(clsSupuesto& s) {
    try {
        return s.ValidarPorcentajeJubParcial();
    } catch (const std::exception& e) {
        AnotarError("frmOpciones", "txtPorcentajeJubParcial_LostFocus", e.what());
        return false;
    }
}

}  // namespace

namespace {

// A refusal of what was given, from the diagnostic `desde` on.
Rechazo Negar(const Resultado& r, CampoRechazo campo, std::size_t indice, std::size_t desde, std::string clave = {}) {
    Rechazo x;
    x.campo = campo;
    x.periodo = indice;
    x.mensaje = UltimoMensaje(r.diagnosticos, desde);
    x.desde = desde;
    x.hasta = r.diagnosticos.size();
    x.clave = std::move(clave);
    return x;
}

}  // namespace

HastaOpciones CalcularHastaOpciones(const Entrada& e, const Parametros& p) {
    HastaOpciones h;
    Resultado& r = h.resultado;
    Registro registro(r.diagnosticos);
    clsSupuesto& s = r.supuesto;
    s.Referencia = &p.tablas;
    Pantalla actual = Pantalla::Supuestos;
    auto refusal = [&](CampoRechazo campo, std::size_t indice, std::size_t desde, std::string clave = {}) {
        return Negar(r, campo, indice, desde, std::move(clave));
    };
    // The calculation ends here, refused.
    auto acabar = [&]() -> HastaOpciones {
        h.acabado = true;
        return std::move(h);
    };
    auto rechazo = [&](CampoRechazo campo, std::size_t desde, std::string clave = {}) {
        r.rechazo = refusal(campo, 0, desde, std::move(clave));
        return acabar();
    };

    // 1. The new scenario.
    const std::string nombre = Izquierda(e.nombre, kMaxNombre);
    if (const auto negativa = ComprobarNuevoSupuesto(nombre, FechaDada::De(e.nacimiento), FechaDada::De(e.jubilacion),
                                                     {p.hoy, p.fTopeSupuesto, p.fMaxMinReales}))
        return rechazo(CampoRechazo::Supuesto, 0, ClaveDe(negativa->campo));
    try {
        s.Nombre = CambiaApostrofesTodo(nombre);
        s.FNacimiento = e.nacimiento;
        s.fJubilacion(e.jubilacion);
        // The body of law that works out the amount, and with it the
        // modalities counted, is known from the start, as for a scenario
        // reopened in the windows.
        s.ClausulaTransitoria = e.clausulaTransitoria;
        s.CalcularEdadJubilacion();
        s.Opciones.txtPorcentajeJubParcial = MostrarDatosBasicos(s).txtPorcentajeJubParcial;
        s.Numero = e.numero;
        s.IpcsEstimados = s.fJubilacion() > p.fTopeSupuesto;
        CargarBases(s);
        Guardado(s);
        actual = Pantalla::Periodos;
        s.MostrarMsgNoAlta = true;
    } catch (const std::exception& ex) {
        AnotarError("frmSupuestos", "CrearSupuesto", DescribirError(ex));
        return rechazo(CampoRechazo::Supuesto, 0);
    }

    // 2. The periods window: the hazardous-work days, then each period.
    try {
        int dias = e.diasPenosidad < 0 ? 0 : e.diasPenosidad;
        if (dias > kMaxDiasPenosidad) {
            const std::size_t desde = r.diagnosticos.size();
            Informar(Lineas({"Revise el número de días de bonificación.", "Recuerde que debe introducir el número de días",
                             "de bonificación y no los días efectivamente trabajados"}));
            r.rehusados.push_back(refusal(CampoRechazo::DiasPenosidad, 0, desde, "DiasPenosidad"));
            dias = kMaxDiasPenosidad;
        }
        s.DiasPenosidad(static_cast<Single>(dias));
    } catch (const std::exception& ex) {
        AnotarError("frmperiodos", "txtDiasPenosidad_LostFocus", ex.what());
    }
    s.Periodos.reserve(e.periodos.size());
    for (std::size_t i = 0; i < e.periodos.size(); ++i) {
        const PeriodoEntrada& pe = e.periodos[i];
        const std::string buscado = RTrim(pe.regimen);
        std::size_t indice = kRegimenesLista.size();
        for (std::size_t k = 0; k < kRegimenesLista.size(); ++k)
            if (kRegimenesLista[k] == buscado) indice = k;
        if (indice == kRegimenesLista.size()) {
            r.rechazo = refusal(CampoRechazo::Periodo, i, r.diagnosticos.size());
            r.rechazo->mensaje.clear();
            r.rechazo->regimenDesconocido = true;
            return acabar();
        }
        if (kRegimenesLista[indice] == "Agrario propia") {
            Informar(TextoMsgAgrarioPropia());
            indice = 1;  // Autónomos
        }
        const std::string_view R = kRegimenesLista[indice];
        const bool conPorcentaje = !(R == "Autónomos" || R == "Empleados hogar");
        const std::string porcentaje = conPorcentaje ? TextoTiempoParcial(pe) : std::string(kPorcentajeCompleto);
        const std::size_t desde = r.diagnosticos.size();
        // The window points to the regime after a period is added.
        std::string clave = i == 0 ? "" : "Regimen";
        bool añadido = false;
        try {
            const PeriodoComprobado c = ComprobarPeriodo(
                {std::string(R), pe.empresa, FechaDada::De(pe.desde), FechaDada::De(pe.hasta), porcentaje},
                s.FNacimiento, s.fJubilacion());
            if (c.negativa) {
                clave = ClaveDe(c.negativa->campo);
            } else {
                s.Periodos.push_back(FilaDePeriodo(R, c, pe.desde, pe.hasta));
                añadido = true;
            }
        } catch (const std::exception& ex) {
            AnotarError("frmperiodos", "AñadirPeriodo", ex.what());
        }
        if (!añadido) {
            r.rechazo = refusal(CampoRechazo::Periodo, i, desde, std::move(clave));
            return acabar();
        }
    }
    // Each period added is followed by a recalculation of the days, which
    // sorts the list by start date (stably): one recalculation over the whole
    // list leaves the record as the last of them does.
    if (!s.Periodos.empty()) {
        try {
            s.CalculoDefinitivo = false;
            s.Recalcular();
        } catch (const std::exception& ex) {
            AnotarError("frmperiodos", "AñadirPeriodo", ex.what());
        }
    }
    {
        const std::size_t desde = r.diagnosticos.size();
        Avanzar(s, Pantalla::Bases, actual);
        if (actual == Pantalla::Periodos) r.rehusados.push_back(refusal(CampoRechazo::Periodos, 0, desde, "periodos"));
    }

    // 3. The bases window: the typed bases, then the fill.
    if (actual == Pantalla::Bases) {
        s.PortaPapeles.clear();
        auto& filas = s.rsBases.filas();
        for (std::size_t i = 0; i < e.bases.size(); ++i) {
            const BaseEntrada& b = e.bases[i];
            const std::size_t desde = r.diagnosticos.size();
            auto rehusar = [&] { r.rehusados.push_back(refusal(CampoRechazo::Base, i, desde)); };
            FilaBase* fila = nullptr;
            if (b.ano > 0 && b.mes > 0) {
                const std::string ano = std::to_string(b.ano), mes = DosCifras(b.mes);
                for (auto& f : filas) {
                    if (f.estado != FilaBase::Estado::Borrada && f.Ano == ano && f.Mes == mes) {
                        fila = &f;
                        break;
                    }
                }
            }
            if (!fila) {
                AnotarInformacion("El mes " + b.etiqueta + " no pertenece al periodo de bases.", kTituloMesFuera);
                rehusar();
                continue;
            }
            try {
                const std::string texto = b.texto.empty() && b.centimos ? TextoDeCentimos(*b.centimos) : b.texto;
                if (ValidarBaseTecleada(s, *fila, texto, p.tablas,
                                        [](clsSupuesto& x, std::string_view mes, std::string_view ano) {
                                            x.HallarCotizacionesMes(mes, ano);
                                        }))
                    rehusar();
            } catch (const std::exception& ex) {
                AnotarError("frmBases", "ValidarBase", ex.what());
            }
        }
        if (e.relleno == Relleno::Maximas) {
            s.RellenarBases("Máximas");
            s.RellenarBases("Lagunas");
            if (s.LagunasInsertadas)
                Informar("Se han aplicado las bases máximas." + std::string(CRLF) +
                         "En los meses en que no existió obligación de cotizar" + std::string(CRLF) +
                         "se han asignado bases mínimas ('integración de lagunas')");
        } else if (e.relleno == Relleno::Minimas) {
            s.RellenarBases("Mínimas");
            s.RellenarBases("Lagunas");
        }
        const std::size_t desde = r.diagnosticos.size();
        Avanzar(s, Pantalla::Opciones, actual);
        if (actual == Pantalla::Bases) r.rehusados.push_back(refusal(CampoRechazo::Bases, 0, desde, "bases"));
    }

    h.pantalla = static_cast<int>(actual);
    return h;
}

namespace {

// The modality window and the summary, on the record `r` left at window
// `actual`.
Resultado DesdeOpciones(Resultado r, Pantalla actual, const Entrada& e) {
    Registro registro(r.diagnosticos);
    clsSupuesto& s = r.supuesto;
    auto refusal = [&](CampoRechazo campo, std::size_t indice, std::size_t desde, std::string clave = {}) {
        return Negar(r, campo, indice, desde, std::move(clave));
    };

    // 4. The modality window: spouse, modality, kept percentage, cessation,
    // and what the law of retirements from 2013 asks (sex, children, the
    // transitional clause).
    s.Sexo = e.sexo == Sexo::Mujer ? kMujer : e.sexo == Sexo::Hombre ? kHombre : kSexoSinIndicar;
    s.Hijos = e.hijos;
    s.ClausulaTransitoria = e.clausulaTransitoria;
    if (actual == Pantalla::Opciones) {
        if (s.DerechoJubilacion && s.Opciones.NingunaHabilitada())
            Informar("Con los datos introducidos, no reúne los requisitos necesarios " + std::string(CRLF) +
                     "para poder acceder a algún tipo de jubilación. " + std::string(CRLF) + std::string(CRLF) +
                     "Compruebe los periodos laborales o bien la última situación laboral.");
        if (s.Opciones.chkConyugeHabilitado && e.conyuge >= kSinConyuge && e.conyuge <= kConyugeSinContestar)
            s.Conyuge = static_cast<Byte>(e.conyuge);
        const int k = e.modalidad;
        if (k != 0) {
            const bool habilitada = ModalidadDe(k) != nullptr && s.Opciones.habilitada[static_cast<std::size_t>(k)];
            if (!habilitada) {
                Rechazo x = refusal(CampoRechazo::Modalidad, 0, r.diagnosticos.size());
                x.mensaje.clear();
                for (const Modalidad& m : TablaModalidades(s))
                    if (s.Opciones.habilitada[static_cast<std::size_t>(m.numero)])
                        x.modalidadesHabilitadas.push_back(m.numero);
                r.rechazo = std::move(x);
                return r;
            }
            try {
                s.SeleccionarOpcionJubilacion(k);
            } catch (const std::exception& ex) {
                AnotarError("frmOpciones", "optJubilacion_Click", ex.what());
            }
            if ((k == kJubParcial || k == kJubParcialLeyAnterior) && !e.porcentajeParcial.empty()) {
                s.Opciones.txtPorcentajeJubParcial = Izquierda(e.porcentajeParcial, 5);
                const std::size_t desde = r.diagnosticos.size();
                // The box keeps five characters: a longer text is not the
                // one the person gave.
                if (s.Opciones.txtPorcentajeJubParcial != e.porcentajeParcial) {
                    r.rehusados.push_back(refusal(CampoRechazo::PorcentajeParcial, 0, desde, "PorcentajeJubParcial"));
                    r.rehusados.back().mensaje.clear();
                    r.rehusados.back().recortado = true;
                }
                if (!ValidarPorcentaje(s))
                    r.rehusados.push_back(
                        refusal(CampoRechazo::PorcentajeParcial, 0, desde, "PorcentajeJubParcial"));
            }
            if (k >= kJubAnticipadaConMutual && k <= kJubAnticipadaPactoColectivo && e.cese != 0)
                s.SeleccionarCese(e.cese, true);
        }
        const std::size_t desde = r.diagnosticos.size();
        if (ValidarPorcentaje(s)) {
            if (s.OpcionJubilacion == kJubAnticipadaConMutual || s.OpcionJubilacion == kJubAnticipadaCeseInvoluntario ||
                s.OpcionJubilacion == kJubAnticipadaPactoColectivo)
                s.CeseForzoso = static_cast<Byte>(s.Opciones.ceseSeleccionado);
            Avanzar(s, Pantalla::Resumen, actual);
            if (actual != Pantalla::Resumen)
                r.rehusados.push_back(refusal(CampoRechazo::Opciones, 0, desde, "OpcionJubilacion"));
        } else {
            r.rehusados.push_back(refusal(CampoRechazo::Opciones, 0, desde, "PorcentajeJubParcial"));
        }
    }

    // 5. The body of law applied, and the later law's figures when the step
    // into the summary worked out the amount by them (a retirement from
    // 2013 that the transitional clause does not keep under the earlier
    // rules).
    r.ley = std::string(s.LeyAplicada().Nombre());
    if (actual == Pantalla::Resumen && s.Ley2013Aplicada) r.ley2013 = *s.Ley2013Aplicada;
    if (actual == Pantalla::Resumen) r.clausula = s.Clausula;

    // 6. What the windows show.
    DatosMostrados datos = MostrarDatos(s);
    r.pantallaBases = std::move(datos.bases);
    r.pantallaResumen = std::move(datos.resumen);
    for (const Modalidad& m : TablaModalidades(s))
        if (s.Opciones.habilitada[static_cast<std::size_t>(m.numero)]) r.modalidadesHabilitadas.push_back(m.numero);
    r.ventanaFinal = std::string(NombrePantalla(actual));
    // Leaving the scenario saves it.
    Guardado(s);
    return r;
}

}  // namespace

Resultado CalcularDesdeOpciones(const HastaOpciones& h, const Entrada& e, const Parametros&) {
    if (h.acabado) return h.resultado;
    return DesdeOpciones(h.resultado, static_cast<Pantalla>(h.pantalla), e);
}

Resultado CalcularDesdeOpciones(HastaOpciones&& h, const Entrada& e, const Parametros&) {
    if (h.acabado) return std::move(h.resultado);
    return DesdeOpciones(std::move(h.resultado), static_cast<Pantalla>(h.pantalla), e);
}

std::vector<int> ModalidadesOfrecidas(const HastaOpciones& h) {
    std::vector<int> r;
    if (h.acabado) return r;
    for (const Modalidad& m : TablaModalidades(h.resultado.supuesto))
        if (h.resultado.supuesto.Opciones.habilitada[static_cast<std::size_t>(m.numero)]) r.push_back(m.numero);
    return r;
}

Resultado Calcular(const Entrada& e, const Parametros& p) {
    return CalcularDesdeOpciones(CalcularHastaOpciones(e, p), e, p);
}

}  // namespace jub::calculo
