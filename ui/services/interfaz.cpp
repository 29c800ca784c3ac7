/*
 * Keeps the state of the wizard (open scenario, state of each window, last focus, toolbar and
 * result texts) and drives the moves between windows. Once constructed, window changes go through
 * Poner, which records the state and then calls the hook that lets the desktop side follow. A
 * forward move runs from GestionarPantalla through Avanzar, where the results are filled and the
 * scenario saved, to PintarPantalla. Loading and copying bases follow a fixed order, because the
 * regulating base needs both the sum of the totals and the count of rows.
 */
#include "ui/services/interfaz.h"

#include "engine/avance.h"

#include <exception>
#include <set>

#include "almacen/persistencia.h"
#include "almacen/tablas.h"
#include "engine/bases.h"
#include "startup/errores.h"
#include "startup/mensajes.h"
#include "startup/texto.h"

namespace jub {
namespace {

// The windows that belong to an open scenario. PintarPantalla closes or hides exactly these, so
// the introduction and the list are handled apart.
constexpr std::array<Ventana, 5> kVentanasSupuesto = {Ventana::frmDatosBasicos, Ventana::frmPeriodos,
                                                      Ventana::frmBases, Ventana::frmOpciones,
                                                      Ventana::frmResumen};

bool EsVentanaSupuesto(Ventana v) {
    for (Ventana w : kVentanasSupuesto)
        if (w == v) return true;
    return false;
}

std::string Descripcion(const std::exception& e) { return DescribirError(e); }

// Runs one step; an error is reported and the caller goes on.
template <class F>
void Paso(std::string_view modulo, std::string_view procedimiento, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        MostrarError(modulo, procedimiento, Descripcion(e));
    }
}

// Messages of one operation, each said once.
class Avisos {
public:
    explicit Avisos(std::string procedimiento) : procedimiento_(std::move(procedimiento)) {}
    void Decir(const std::string& texto) {
        // insert reports true only for a text not yet in the set. The memory lasts as long as the
        // object, so a later operation can say the same text again.
        if (dichos_.insert(texto).second) MostrarError("oI", procedimiento_, texto);
    }

private:
    std::string procedimiento_;
    std::set<std::string> dichos_;
};

}  // namespace

Posicion CentrarPantalla(int anchoPantalla, int altoPantalla, int ancho, int alto) {
    // A window of 800 x 600 on a screen of 1920 x 1080 goes to 560, 240. A window larger than the
    // screen gets a negative offset.
    return {(anchoPantalla - ancho) / 2, (altoPantalla - alto) / 2};
}

// Filled directly and not through Poner, since no hook can be set this early.
clsInterfaz::clsInterfaz() { ventanas_.fill(EstadoVentana::Cerrada); }

bool clsInterfaz::CargarTablas() { return jub::CargarTablas(tablas_); }

// The state is stored before the hook runs, so a hook that asks EstadoDe gets the new value. The
// hook is also called when the state does not change; the desktop side counts on that repeated
// notice.
void clsInterfaz::Poner(Ventana v, EstadoVentana e) {
    ventanas_[static_cast<std::size_t>(v)] = e;
    if (AlCambiarVentana) AlCambiarVentana(v, e);
}

void clsInterfaz::CerrarVentana(Ventana v) { Poner(v, EstadoVentana::Cerrada); }
void clsInterfaz::OcultarVentana(Ventana v) {
    // A closed window stays closed; otherwise it would pass to hidden without having been open.
    if (EstadoDe(v) != EstadoVentana::Cerrada) Poner(v, EstadoVentana::Oculta);
}

void clsInterfaz::TerminarPrograma() {
    // Raised before the hook, so that close events arriving while the program ends can see it and
    // do not start another save.
    estado_.Terminado = true;
    if (AlTerminar) AlTerminar();
}

// The assignment destroys the former scenario, so pointers obtained earlier from Supuesto() are no
// longer valid. The new one points at the tables held here and must not outlive this object.
clsSupuesto& clsInterfaz::NuevoObjetoSupuesto() {
    supuesto_ = std::make_unique<clsSupuesto>();
    supuesto_->Referencia = &tablas_;
    return *supuesto_;
}

// After every fill: the new figures on the bases window, its grid back to
// the first row when there is a right, and the focus on the grid when the
// bases window is the one shown.
void clsInterfaz::TrasRellenarBases() {
    PintarReguladora();
    if (supuesto_ && supuesto_->DerechoJubilacion) ++reiniciosRejillaBases_;
    if (actual_ == Ventana::frmBases && EstadoDe(Ventana::frmBases) == EstadoVentana::Visible)
        foco_ = "frmBases.dbgBases";
}

// ---------------------------------------------------------------------------
// Windows

void clsInterfaz::PintarPantalla(Ventana v) {
    const std::string proc = "PintarPantalla " + std::string(NombreVentana(v));
    // Each stage has its own Paso, so a failure is reported and the later stages still run. The
    // boxes are filled before the window becomes visible, because the hook called by Poner may
    // read them at once.
    Paso("oI", proc, [&] {
        if (v == Ventana::frmDatosBasicos && supuesto_) {
            datosBasicos_.txtNombre = supuesto_->Nombre;
            datosBasicos_.mskFNacimiento = supuesto_->FNacimiento.texto();
            datosBasicos_.mskFJubilacion = supuesto_->fJubilacion().texto();
        }
    });
    Paso("oI", proc, [&] {
        Poner(v, EstadoVentana::Visible);
        // Set after Poner, so an exception from the hook leaves the previous window as the current
        // one.
        actual_ = v;
    });
    if (v == Ventana::frmDatosBasicos) foco_ = "frmDatosBasicos.txtNombre";
    Paso("oI", proc, [&] {
        if (ProcesarEventos) ProcesarEventos();
    });
    Paso("oI", proc, [&] {
        if (v == Ventana::frmSupuestos) {
            // While this is up, a window that answers its closing with GuardarCerrarSupuesto gets
            // true at once, without a second save or another painting of the list.
            estado_.CierrePrevio = true;
            for (Ventana w : kVentanasSupuesto) Poner(w, EstadoVentana::Cerrada);
            estado_.CierrePrevio = false;
        } else {
            // Sets the state without asking for the old one: showing frmPeriodos marks the other
            // four as hidden, even those never opened. The window shown is notified as visible a
            // second time.
            for (Ventana w : kVentanasSupuesto) Poner(w, w == v ? EstadoVentana::Visible : EstadoVentana::Oculta);
        }
        // One window at a time: the introduction is hidden and the list
        // closed when the wizard moves on from them; going back to the
        // introduction hides the list.
        if (v != Ventana::frmIntroduc) OcultarVentana(Ventana::frmIntroduc);
        else OcultarVentana(Ventana::frmSupuestos);
        if (EsVentanaSupuesto(v)) Poner(Ventana::frmSupuestos, EstadoVentana::Cerrada);
    });
    Paso("oI", proc, [&] {
        if (v == Ventana::frmPeriodos) {
            foco_ = "frmPeriodos.cboRegimen";
            if (supuesto_) supuesto_->MostrarMsgNoAlta = true;
        } else if (v == Ventana::frmBases) {
            // A disabled grid cannot take the focus, so foco_ then keeps its earlier value.
            if (RejillaBasesHabilitada && EstadoDe(Ventana::frmBases) == EstadoVentana::Visible) {
                ++reiniciosRejillaBases_;
                foco_ = "frmBases.dbgBases";
            }
        }
    });
}

void clsInterfaz::GestionarPantalla(Ventana v) {
    try {
        // A window other than these three asks for the periods step.
        const PasoAsistente paso = v == Ventana::frmBases      ? PasoAsistente::Bases
                                   : v == Ventana::frmOpciones ? PasoAsistente::Opciones
                                   : v == Ventana::frmResumen  ? PasoAsistente::Resumen
                                                               : PasoAsistente::Periodos;
        // The destination can differ from the window asked for, and supuesto_.get() is null when
        // no scenario is open. The first callback fills the result texts and returns whether the
        // save succeeded.
        const auto destino = Avanzar(supuesto_.get(), paso, [&](clsSupuesto& s) {
            estado_.Cargando = true;
            resultados_ = MostrarDatos(s);
            estado_.Cargando = false;
            // Must be up to date before PintarPantalla runs, which reads it to decide whether the
            // bases grid gets the focus.
            RejillaBasesHabilitada = resultados_.dbgBasesHabilitado;
            // A failed save has said why; the window stays, nothing is lost.
            return GuardarSupuesto(s);
        }, [this] { TrasRellenarBases(); });
        if (!destino) return;
        switch (*destino) {
            case PasoAsistente::Periodos: PintarPantalla(Ventana::frmPeriodos); break;
            case PasoAsistente::Bases: PintarPantalla(Ventana::frmBases); break;
            case PasoAsistente::Opciones:
                // The options window is left as it is when already shown; the other destinations
                // are painted again.
                if (actual_ != Ventana::frmOpciones) PintarPantalla(Ventana::frmOpciones);
                break;
            case PasoAsistente::Resumen: PintarPantalla(Ventana::frmResumen); break;
        }
    } catch (const std::exception& e) {
        // MostrarDatos may have thrown with the flag still up; left so, the user's changes would
        // be taken for a fill.
        estado_.Cargando = false;
        MostrarError("oI", "GestionarPantalla", Descripcion(e));
    }
}

bool clsInterfaz::GuardarCerrarSupuesto() {
    if (estado_.CierrePrevio) return true;
    // A save that fails keeps the scenario open on its window, so that
    // nothing typed is lost; the error box has said why.
    if (supuesto_ && !GuardarSupuesto(*supuesto_)) return false;
    // The scenario is released only after its windows have been closed, so their handlers still
    // find it. With no scenario open there is nothing to save and the list is shown all the same.
    PintarPantalla(Ventana::frmSupuestos);
    supuesto_.reset();
    Dialogo().PunteroNormal();
    return true;
}

// ---------------------------------------------------------------------------
// Scenario list toolbar

void clsInterfaz::GestionarBotonesEncenderApagar(std::string_view ventana, int boton, bool encender) {
    if (ventana != "frmSupuestos") return;
    // Only "Abrir", "Borrar" and "Cancelar" can be switched here; the limits also keep the index
    // inside the array.
    if (boton < 2 || boton > 4) return;
    botones_.habilitado[static_cast<std::size_t>(boton)] = encender;
}

void clsInterfaz::GestionarBotones(std::string_view ventana) {
    if (ventana != "frmSupuestos") return;
    // The request is used up by this call: it is read here and lowered at the end, so the next
    // call without a new request returns to list mode. With it, the list is disabled and the boxes
    // open; without it, the reverse, and the boxes are to be emptied.
    const bool a = estado_.ActivarNuevo;
    if (!a) botones_.vaciarCajas = true;
    botones_.listaHabilitada = !a;
    botones_.colorLista = a ? kColorGrisVerde : kColorVentanaSistema;
    botones_.nuevoPulsado = a;
    botones_.habilitado[2] = !a;
    botones_.habilitado[3] = !a;
    botones_.habilitado[4] = true;
    botones_.habilitado[5] = true;
    botones_.guardarHabilitado = false;
    botones_.cajasHabilitadas = a;
    botones_.colorCajas = a ? kColorVentanaSistema : kColorGrisVerde;
    estado_.ActivarNuevo = false;
}

// ---------------------------------------------------------------------------
// Periods and bases

void clsInterfaz::CargarPeriodos(std::int32_t numero) {
    try {
        estado_.CambioAgrarioPropia = false;
        if (!supuesto_) throw std::runtime_error("No hay ningún supuesto abierto");
        clsSupuesto& s = *supuesto_;
        Avisos avisos("CargarPeriodos");
        // The stored periods replace the list in memory; they are not added to it.
        s.Periodos.clear();
        LeerPeriodosGuardados(numero, [&](const PeriodoGuardado& guardado) {
            const std::string desdeTexto = Trim(guardado.Desde);
            const std::string hastaTexto = Trim(guardado.Hasta);
            const auto desde = Fecha::leer(desdeTexto);
            const auto hasta = Fecha::leer(hastaTexto);
            const std::string& regimen = guardado.Regimen;
            const std::string& empresa = guardado.Empresa;
            if (!desde || !hasta) {
                avisos.Decir("El período " + Trim(regimen) + ", " + Trim(empresa) + ", " + desdeTexto + " - " +
                             hastaTexto + " tiene una fecha ilegible y no se carga.");
                return;
            }
            // Periods starting before birth or after retirement are left out without a message; a
            // start on either date is kept.
            if (*desde < s.FNacimiento || *desde > s.fJubilacion()) return;
            FilaPeriodo p;
            if (Trim(regimen) == "Agrario propia") {
                p.Regimen = "Autónomos";
                estado_.CambioAgrarioPropia = true;
            } else {
                p.Regimen = regimen;
            }
            p.Empresa = empresa;
            p.FAlta = desde->texto();
            // With retirement on 31 December 2020, a period from January 2019 to June 2021 ends on
            // 31 December 2020 and its days are counted again. One that ends earlier keeps its
            // stored days.
            const Fecha baja = std::min(*hasta, s.fJubilacion());
            p.FBaja = baja.texto();
            p.TiempoParcial = guardado.TiempoParcial;
            p.Dias = guardado.Dias;
            // A period cut at the retirement date counts the days it keeps,
            // as any period added on the periods window does.
            // A percentage that cannot be read is told by the recalculation.
            if (baja < *hasta) {
                try {
                    p.Dias = TextoPorDefecto(
                        clsSupuesto::DiasCotizados(*desde, baja, Trim(p.TiempoParcial), p.Empresa));
                } catch (const std::exception&) {
                }
            }
            // Built from the dates as shown, after the cut, so that the key matches the text.
            p.ClaveAlta = ClaveOrden(p.FAlta);
            p.ClaveBaja = ClaveOrden(p.FBaja);
            s.Periodos.push_back(std::move(p));
        });
        if (!s.Periodos.empty()) {
            s.CalculoDefinitivo = false;
            s.Recalcular();
        }
        if (LimpiarCajasPeriodos) LimpiarCajasPeriodos();
    } catch (const std::exception& e) {
        MostrarError("oI", "CargarPeriodos", Descripcion(e));
    }
}

// BasesSuma from the totals stored for the current scenario; a total that
// cannot be read is reported once and left out.
void clsInterfaz::SumarTotalesGuardados() {
    // Callers must have checked that a scenario is open.
    clsSupuesto& s = *supuesto_;
    Avisos avisos("CargarBases");
    // Whole cents keep the additions exact: 100.10 and 200.20 add up as 10010 + 20020 = 30030.
    std::int64_t suma = 0;  // cents
    s.BasesDivisor = 0;
    LeerTotalesGuardados(s.Numero, [&](const TotalGuardado& guardado) {
        const std::string& total = guardado.Total;
        if (Trim(total).empty()) return;
        if (const auto v = LeerCentimos(Trim(total))) suma += *v;
        else avisos.Decir("Total ilegible en " + guardado.Mes + "/" + guardado.Ano + ": \"" + total + "\"; no se suma.");
    });
    s.BasesSuma = DeCentimos(suma);
}

// The pending changes of the bases rows, in one transaction.
void clsInterfaz::EscribirBasesPendientes() {
    // The qualifier is needed: the member of the same name hides the free function.
    jub::EscribirBasesPendientes(*supuesto_);
}

void clsInterfaz::DivisorYReguladora() {
    clsSupuesto& s = *supuesto_;
    int filas = 0;
    // Rows marked as deleted do not count towards the divisor, even while they are still in the
    // list.
    for (const auto& f : s.rsBases.filas())
        if (f.estado != FilaBase::Estado::Borrada) ++filas;
    s.BasesDivisor = DivisorBases(filas);
    // Leaves before the division, so BaseReguladora keeps its former value and the caller reports
    // the error.
    if (s.BasesDivisor == 0) throw std::runtime_error("División por cero");
    s.BaseReguladora = BaseReguladoraDe(s.BasesSuma, s.BasesDivisor);
}

// One try block covers all the steps, so the first failure stops the rest; CopiarBases instead
// guards each step separately.
void clsInterfaz::CargarBases() {
    try {
        if (!supuesto_) throw std::runtime_error("No hay ningún supuesto abierto");
        clsSupuesto& s = *supuesto_;
        SumarTotalesGuardados();
        LeerBases(s);
        s.CalcularMesDesdeMesHasta();
        s.RellenarIndiceActualizacion();
        EscribirBasesPendientes();
        DivisorYReguladora();
        PintarReguladora();
    } catch (const std::exception& e) {
        MostrarError("oI", "CargarBases", Descripcion(e));
    }
}

void clsInterfaz::CopiarBases(std::int32_t numeroViejo) {
    if (!supuesto_) {
        MostrarError("oI", "CargarBases", "No hay ningún supuesto abierto");
        return;
    }
    clsSupuesto& s = *supuesto_;
    constexpr std::string_view kProc = "CargarBases";
    // Changes not yet written would be lost when the rows are read again.
    Paso("oI", kProc, [&] {
        // Writing and clearing share one step: if the write throws, the rows are not cleared.
        if (s.rsBases.HayCambiosPendientes()) EscribirBasesPendientes();
        s.rsBases.filas().clear();
    });
    Paso("oI", kProc, [&] {
        // Every month with a base gets its total again with its own index.
        Avisos avisos{std::string(kProc)};
        CopiarBasesGuardadas(s.Numero, numeroViejo, [&](const MesSinTotal& m) {
            avisos.Decir("La base \"" + m.Base + "\" o el índice \"" + m.Porcen + "\" de " + m.Mes + "/" + m.Ano +
                         " no se pueden leer; el mes queda sin total.");
        });
    });
    // Comes after the copy because the sum is taken from the stored totals, not from the rows in
    // memory.
    Paso("oI", kProc, [&] { SumarTotalesGuardados(); });
    Paso("oI", kProc, [&] { LeerBases(s); });
    Paso("oI", kProc, [&] {
        // If the divisor is zero this throws and the painting is skipped, so the former texts
        // stay.
        DivisorYReguladora();
        PintarReguladora();
    });
}

void clsInterfaz::PintarReguladora() {
    if (!supuesto_) return;
    textosBases_["lblBasesSuma"] = Formato(supuesto_->BasesSuma, "###,###,##0.00");
    textosBases_["lblBaseReguladora"] = Formato(supuesto_->BaseReguladora, "###,###,##0.00");
}

clsInterfaz& Interfaz() {
    // Created on the first call and shared by the whole run.
    static clsInterfaz interfaz;
    return interfaz;
}

}  // namespace jub
