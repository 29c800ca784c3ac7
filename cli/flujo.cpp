/*
 * Computes one scenario by driving the window models as a user would, from the list through
 * periods, bases and modalities to the summary, and gathers the result from what the scenario and
 * the summary hold. Calcular installs a recorder as the dialogue; flujo marks a point in its
 * messages before a step and then reads what was said since. Whether a step was accepted shows in
 * the messages, in the row count or in the window where the shared interface stands. A step that
 * fails throws a Parada, which Calcular turns into a code and a message.
 */
#include "cli/flujo.h"

#include <optional>

#include "cli/salida.h"
#include "engine/modalidades.h"
#include "engine/resultados.h"
#include "startup/conexion.h"
#include "startup/mensajes.h"
#include "ui/screens/frmBases/modelo.h"
#include "ui/screens/frmOpciones/modelo.h"
#include "ui/screens/frmPeriodos/modelo.h"
#include "ui/screens/frmResumen/modelo.h"
#include "ui/screens/frmSupuestos/modelo.h"
#include "ui/impresion/impresora_qt.h"
#include "ui/services/interfaz.h"

namespace jub::cli {
namespace {

// Sets the recorder as the run's interlocutor for one flow.
class ConGrabadora {
public:
    // The recorder is held by pointer and must outlive this object. The destructor sets null and
    // does not restore an earlier dialogue, so two of these cannot be nested.
    explicit ConGrabadora(Grabadora& g) { EstablecerDialogo(&g); }
    ~ConGrabadora() { EstablecerDialogo(nullptr); }
    // A copy would take the recorder away when it is destroyed, while the original still counts on
    // it.
    ConGrabadora(const ConGrabadora&) = delete;
    ConGrabadora& operator=(const ConGrabadora&) = delete;
};

// The flow stops: a refusal of the input (2) or a failure (1).
struct Parada {
    int codigo;
    std::string mensaje;
};

// What the windows said from one point of the flow on.
class Registro {
public:
    explicit Registro(const Grabadora& g) : g_(g) {}
    // A mark is the number of messages so far, which is also the index of the next one: after
    // three messages it is 3, and a scan from 3 sees just the later ones.
    std::size_t Marca() const { return g_.mensajes.size(); }
    // A failure (an error box) since the mark stops the run.
    void SinErrores(std::size_t desde) const {
        for (std::size_t i = desde; i < g_.mensajes.size(); ++i)
            if (g_.mensajes[i].tipo == Grabadora::Tipo::Error)
                throw Parada{1, DescripcionError(g_.mensajes[i].texto)};
    }
    // The messages of the windows since the mark, one after the other.
    std::string Mensajes(std::size_t desde) const {
        std::string r;
        for (std::size_t i = desde; i < g_.mensajes.size(); ++i) {
            // Questions are left out of the text, though HuboMensajes counts them; a step that
            // raised nothing but a question is thus refused with the default text.
            if (g_.mensajes[i].tipo == Grabadora::Tipo::Pregunta) continue;
            if (!r.empty()) r += ' ';
            r += UnaLinea(g_.mensajes[i].texto);
        }
        return r;
    }
    // Whether any window spoke since the mark.
    bool HuboMensajes(std::size_t desde) const { return g_.mensajes.size() > desde; }
    // The input is refused at `donde`, with what the windows said since the
    // mark (or `porDefecto` when they said nothing).
    [[noreturn]] void Rechazar(const std::string& donde, std::size_t desde, const std::string& porDefecto = "") const {
        // An error box among the messages turns the refusal, code 2, into a failure, code 1, so
        // this goes first.
        SinErrores(desde);
        std::string m = Mensajes(desde);
        if (m.empty()) m = porDefecto.empty() ? std::string("la ventana no admite el dato.") : porDefecto;
        throw Parada{2, donde + ": " + m};
    }

private:
    const Grabadora& g_;
};

nlohmann::json avisos(const Grabadora& g) {
    nlohmann::json lista = nlohmann::json::array();
    for (const auto& m : g.mensajes) {
        const char* tipo = m.tipo == Grabadora::Tipo::Informacion ? "informacion"
                           : m.tipo == Grabadora::Tipo::Error     ? "error"
                                                                  : "pregunta";
        lista.push_back({{"tipo", tipo}, {"titulo", m.titulo}, {"texto", m.texto}});
    }
    return lista;
}

std::string clave(std::string_view nombre) { return "\"" + std::string(nombre) + "\""; }

// The key of the scenario that names the box the list window points to.
std::string claveCreacion(Control foco) {
    switch (foco) {
        case Control::txtNombre: return clave("Nombre");
        case Control::mskfNacimiento: return clave("FNacimiento");
        case Control::mskfJubilacion: return clave("fJubilacion");
        default: return "El supuesto";
    }
}

// The key of a period that names the box the periods window points to.
std::string clavePeriodo(ControlPeriodos foco) {
    switch (foco) {
        case ControlPeriodos::cboRegimen: return clave("Regimen");
        case ControlPeriodos::cboEmpresa: return clave("Empresa");
        case ControlPeriodos::mskfAlta: return clave("Desde");
        case ControlPeriodos::mskfBaja: return clave("Hasta");
        case ControlPeriodos::mkbTiempoParcial: return clave("TiempoParcial");
        default: return {};
    }
}

std::string mesAno(const BaseEntrada& m) { return m.Mes + "/" + m.Ano; }

// The steps share a pattern: take a mark, act, let SinErrores stop on an error box, then see
// whether the window moved on. A new step needs its own mark, or its refusal would quote messages
// of an earlier one.
ResultadoFlujo flujo(const EscenarioEntrada& e, const std::string& pdf, bool explicar, bool otrasFechas,
                     Grabadora& g) {
    const Registro registro(g);
    clsInterfaz& nav = Interfaz();

    // 1. A new scenario from the list window, as "Siguiente >>" creates it:
    //    the window's own checks of the name and the dates come first.
    nav.PintarPantalla(Ventana::frmSupuestos);
    ModeloSupuestos lista(nav);
    lista.Cargar();
    lista.PulsarBoton("Nuevo");
    lista.CambiarNombre(e.Nombre);
    lista.PierdeFoco(Control::txtNombre);
    lista.CambiarNacimiento(e.FNacimiento);
    lista.CambiarJubilacion(e.fJubilacion);
    // Taken after the fields are filled, so a refusal quotes what Siguiente says and not earlier
    // messages. Error boxes from before the mark are still caught by the SinErrores(0) ahead of
    // the summary.
    std::size_t marca = registro.Marca();
    lista.Siguiente();
    registro.SinErrores(marca);
    if (nav.Supuesto() == nullptr || nav.Actual() != Ventana::frmPeriodos)
        registro.Rechazar(claveCreacion(lista.Foco()), marca, "el supuesto no se ha podido crear.");
    clsSupuesto& s = *nav.Supuesto();

    // 2. The periods window: hazardous days, then each period through "Añadir".
    ModeloPeriodos periodos(nav);
    periodos.Cargar();
    periodos.Activar();
    periodos.RecibirFoco(ControlPeriodos::txtDiasPenosidad);
    periodos.CambiarDiasPenosidad(std::to_string(e.DiasPenosidad));
    marca = registro.Marca();
    periodos.PerderFoco(ControlPeriodos::txtDiasPenosidad);
    if (registro.HuboMensajes(marca)) registro.Rechazar(clave("DiasPenosidad"), marca);
    for (std::size_t i = 0; i < e.periodos.size(); ++i) {
        const PeriodoEntrada& p = e.periodos[i];
        const std::string donde = "Periodo " + std::to_string(i + 1);
        if (!periodos.ElegirRegimen(p.Regimen))
            throw Parada{2, donde + ": el régimen \"" + p.Regimen + "\" no es uno de los de la lista."};
        marca = registro.Marca();
        periodos.CambiarEmpresa(p.Empresa);
        periodos.PerderFoco(ControlPeriodos::cboEmpresa);
        periodos.CambiarAlta(p.Desde);
        periodos.PerderFoco(ControlPeriodos::mskfAlta);
        periodos.CambiarBaja(p.Hasta);
        periodos.PerderFoco(ControlPeriodos::mskfBaja);
        // The percentage reaches the window only when its box is shown; otherwise the scenario's
        // value is not used.
        if (periodos.TiempoParcialVisible()) periodos.CambiarTiempoParcial(p.TiempoParcial);
        // The row count is the test of acceptance: from 2 to 3 the period was added, still 2 means
        // the window declined it. The focus then names the box concerned, as in Periodo 3
        // ("Hasta").
        const std::size_t filas = periodos.Filas().size();
        periodos.AñadirPeriodo();
        registro.SinErrores(marca);
        if (periodos.Filas().size() == filas) {
            const std::string campo = clavePeriodo(periodos.Foco());
            registro.Rechazar(campo.empty() ? donde : donde + " (" + campo + ")", marca);
        }
    }
    marca = registro.Marca();
    periodos.Siguiente();
    registro.SinErrores(marca);
    // Leaving the window is what counts, not where it leads: the bases and the modality steps each
    // run only if the interface stands at their window.
    if (nav.Actual() == Ventana::frmPeriodos) registro.Rechazar(clave("periodos"), marca);

    // 3. The bases window, when the person qualifies: each typed base goes
    //    through the window's own check.
    if (nav.Actual() == Ventana::frmBases) {
        ModeloBases::Motor motor{
            [](clsSupuesto& sup, std::string_view tipo) { sup.RellenarBases(tipo); },
            [](clsSupuesto& sup, std::string_view mes, std::string_view ano) { sup.HallarCotizacionesMes(mes, ano); }};
        ModeloBases bases(nav, motor);
        bases.Cargar();
        bases.Activar();
        for (const BaseEntrada& m : e.meses) {
            // The match is by text, year in column 1 and month in column 2, so the month must be
            // written as the grid has it: "3" does not find "03".
            int fila = -1;
            for (int r = 0; r < bases.NumFilas(); ++r) {
                if (bases.Celda(r, 1) == m.Ano && bases.Celda(r, 2) == m.Mes) {
                    fila = r;
                    break;
                }
            }
            const std::string donde = "Base de " + mesAno(m) + " (\"" + m.Base + "\")";
            if (fila < 0) {
                std::string periodo;
                // The last row gives the start of the range and row 0 its end: with 01/1998 in the
                // last and 12/2012 in the first, the text is (de 01/1998 a 12/2012). An empty grid
                // leaves the range out.
                if (const int n = bases.NumFilas(); n > 0)
                    periodo = " (de " + bases.Celda(n - 1, 2) + "/" + bases.Celda(n - 1, 1) + " a " +
                              bases.Celda(0, 2) + "/" + bases.Celda(0, 1) + ")";
                throw Parada{2, donde + ": el mes no pertenece al periodo de bases" + periodo + "."};
            }
            marca = registro.Marca();
            bases.CambiarCelda(fila, ModeloBases::kColumnaBase);
            bases.ValidarBase(fila, m.Base);
            if (registro.HuboMensajes(marca)) registro.Rechazar(donde, marca);
        }
        marca = registro.Marca();
        if (e.relleno == "Máximas") bases.Maximas();
        else if (e.relleno == "Mínimas") bases.Minimas();
        registro.SinErrores(marca);
        marca = registro.Marca();
        bases.Siguiente();
        registro.SinErrores(marca);
        if (nav.Actual() == Ventana::frmBases) registro.Rechazar(clave("bases"), marca);
    }

    // 4. The modality window.
    if (nav.Actual() == Ventana::frmOpciones) {
        ModeloOpciones opciones(nav);
        opciones.Cargar();
        marca = registro.Marca();
        opciones.Activar();
        opciones.ClicConyuge(e.Conyuge);
        if (e.OpcionJubilacion != 0) {
            // Asked before the click so that the refusal can list what is open: with 1 and 4
            // enabled it ends in "1, 4.", in the order of kModalidades.
            if (!opciones.OpcionHabilitada(e.OpcionJubilacion)) {
                std::string habilitadas;
                for (const Modalidad& m : kModalidades)
                    if (opciones.OpcionHabilitada(m.numero))
                        habilitadas += (habilitadas.empty() ? "" : ", ") + std::to_string(m.numero);
                throw Parada{2, "La modalidad " + std::to_string(e.OpcionJubilacion) +
                                    " no está disponible; las disponibles son: " +
                                    (habilitadas.empty() ? std::string("ninguna") : habilitadas) + "."};
            }
            opciones.ClicOpcion(e.OpcionJubilacion);
            registro.SinErrores(marca);
            const bool parcial = e.OpcionJubilacion == kJubParcial || e.OpcionJubilacion == kJubParcialLeyAnterior;
            if (parcial && !e.PorcentajeJubParcial.empty()) {
                marca = registro.Marca();
                opciones.CambiarPorcentaje(e.PorcentajeJubParcial);
                // The box keeps five characters: a longer text is not the
                // one the person gave.
                if (opciones.txtPorcentajeJubParcial() != e.PorcentajeJubParcial)
                    throw Parada{2, clave("PorcentajeJubParcial") + ": \"" + e.PorcentajeJubParcial +
                                        "\" tiene más de " + std::to_string(ModeloOpciones::kLongitudPorcentaje) +
                                        " caracteres."};
                if (!opciones.PorcentajePierdeFoco()) registro.Rechazar(clave("PorcentajeJubParcial"), marca);
            }
            // This leans on the numbering: modalities from kJubAnticipadaConMutual upwards get the
            // ClicCese, so a new constant must be placed with that in mind. Zero means no click.
            if (e.OpcionJubilacion >= kJubAnticipadaConMutual && e.CeseForzoso != 0) opciones.ClicCese(e.CeseForzoso);
        }
        marca = registro.Marca();
        opciones.Siguiente();
        registro.SinErrores(marca);
        // Stricter than the earlier steps: the interface must stand at the summary, not merely
        // have left this window. The box with the focus decides which key the refusal names.
        if (nav.Actual() != Ventana::frmResumen)
            registro.Rechazar(opciones.foco == ModeloOpciones::Foco::txtPorcentajeJubParcial
                                  ? clave("PorcentajeJubParcial")
                                  : clave("OpcionJubilacion"),
                              marca);
    }
    // Nothing before the summary may have failed, even where the window
    // went on.
    registro.SinErrores(0);

    // 5. The result, as the scenario and the summary window hold it.
    ModeloResumen::Acciones acciones;
    acciones.Guardar = [](clsSupuesto& sup) { return sup.Guardar(cnBaseDatos.Base()); };
    std::optional<ResultadoImpresion> impreso;
    if (!pdf.empty()) {
        // Captures by reference, so it must not be called once flujo has returned. The outcome is
        // kept in impreso as well as handed to the window, because the check after printing needs
        // it.
        acciones.Imprimir = [&](clsSupuesto& sup) {
            impreso = ImprimirPdf(sup, pdf, Hoy(), PrepararAnexos(sup, {explicar, otrasFechas}, cnBaseDatos.Base()));
            return *impreso;
        };
    }
    ModeloResumen resumen(nav, acciones);
    resumen.Activar();
    if (!pdf.empty()) {
        marca = registro.Marca();
        resumen.Imprimir();
        registro.SinErrores(marca);
        if (!impreso || *impreso != ResultadoImpresion::Impreso)
            throw Parada{1, "No se ha podido escribir el informe en \"" + pdf + "\": " +
                                (registro.HuboMensajes(marca) ? registro.Mensajes(marca) : "sin motivo conocido.")};
    }
    const DatosMostrados datos = MostrarDatos(s);
    nlohmann::json pantalla = nlohmann::json::object();
    // The prefix keeps a control of the bases apart from one of the summary with the same name.
    for (const auto& [control, texto] : datos.bases) pantalla["bases." + control] = texto;
    for (const auto& [control, texto] : resumen.textos) pantalla[control] = texto;
    nlohmann::json habilitadas = nlohmann::json::array();
    for (const Modalidad& m : kModalidades)
        if (s.Opciones.habilitada[static_cast<std::size_t>(m.numero)]) habilitadas.push_back(m.numero);

    ResultadoFlujo r;
    r.codigo = 0;
    r.bases = BasesJson(s);
    // pantallaFinal is read now, before the closing can move the interface to another window.
    r.salida = {{"resultado", ResultadoJson(s)},
                {"opcionesHabilitadas", habilitadas},
                {"pantalla", pantalla},
                {"pantallaFinal", std::string(NombreVentana(nav.Actual()))}};
    if (explicar) r.explicacion = ExplicacionTexto(Explicar(s));
    // Leaving the scenario as a closed window would: saved, back to the list.
    // A save that fails is a failure of the run, never a result.
    marca = registro.Marca();
    const bool guardado = nav.GuardarCerrarSupuesto();
    // Looked at before guardado, because an error box carries the reason and the general message
    // below does not.
    registro.SinErrores(0);
    if (!guardado) throw Parada{1, "No se ha podido guardar el supuesto."};
    r.salida["avisos"] = avisos(g);
    return r;
}

}  // namespace

// The text of a box on one line: its line breaks become blanks, runs of
// blanks one.
std::string UnaLinea(std::string_view texto) {
    // Leading blanks never enter and a blank after a blank is dropped: " a\r\n b " becomes "a b",
    // the final blank being removed at the end.
    std::string r;
    for (char c : texto) {
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        if (c == ' ' && (r.empty() || r.back() == ' ')) continue;
        r += c;
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

// An error box as one line: its description, then where it arose.
std::string DescripcionError(std::string_view caja) {
    const std::string texto(caja);
    // Takes what follows the prefix up to the next line break, or to the end of the text if there
    // is none, because substr clips an oversized count. A prefix that is absent gives an empty
    // string.
    const auto linea = [&](std::string_view prefijo) -> std::string {
        const auto i = texto.find(prefijo);
        if (i == std::string::npos) return {};
        const auto inicio = i + prefijo.size();
        return texto.substr(inicio, texto.find(kSaltoLinea, inicio) - inicio);
    };
    const std::string modulo = linea("Formulario: ");
    const std::string procedimiento = linea("Procedimiento: ");
    const auto e = texto.find(std::string(kSaltoLinea) + "Error ");
    if (modulo.empty() || e == std::string::npos) return UnaLinea(texto);
    // The 6 is the length of "Error ". The description runs to the end of the box: Formulario:
    // frmX, Procedimiento: Guardar and Error disco lleno, on three lines, give "disco lleno (frmX,
    // Guardar)".
    const std::string descripcion = UnaLinea(texto.substr(e + kSaltoLinea.size() + 6));
    if (descripcion.empty()) return procedimiento + " (" + modulo + ")";
    return descripcion + " (" + modulo + ", " + procedimiento + ")";
}

ResultadoFlujo Calcular(const EscenarioEntrada& e, const std::string& pdf, bool explicar, bool otrasFechas) {
    Grabadora g;
    // Declared after g, so it is destroyed first and the recorder is never gone while still
    // installed.
    ConGrabadora activa(g);
    ResultadoFlujo r;
    try {
        return flujo(e, pdf, explicar, otrasFechas, g);
    } catch (const Parada& p) {
        // Anything flujo had gathered is lost with the exception; r carries just the code and the
        // message.
        r.codigo = p.codigo;
        r.mensaje = p.mensaje;
    } catch (const std::exception& ex) {
        r.codigo = 1;
        r.mensaje = DescribirError(ex);
    }
    return r;
}

}  // namespace jub::cli
