#include "cli/flujo.h"

#include <optional>

#include "cli/salida.h"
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
    explicit ConGrabadora(Grabadora& g) { EstablecerDialogo(&g); }
    ~ConGrabadora() { EstablecerDialogo(nullptr); }
    ConGrabadora(const ConGrabadora&) = delete;
    ConGrabadora& operator=(const ConGrabadora&) = delete;
};

std::string ultimoMensaje(const Grabadora& g, std::size_t desde) {
    for (std::size_t i = g.mensajes.size(); i > desde; --i) {
        const auto& m = g.mensajes[i - 1];
        if (m.tipo != Grabadora::Tipo::Pregunta) return m.texto;
    }
    return "sin mensaje";
}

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

ResultadoFlujo rechazo(std::string mensaje) {
    ResultadoFlujo r;
    r.codigo = 2;
    r.mensaje = std::move(mensaje);
    return r;
}

}  // namespace

ResultadoFlujo Calcular(const EscenarioEntrada& e, const std::string& pdf) {
    Grabadora g;
    ConGrabadora activa(g);
    clsInterfaz& nav = Interfaz();

    // 1. A new scenario from the list window.
    nav.PintarPantalla(Ventana::frmSupuestos);
    ModeloSupuestos lista(nav);
    lista.Cargar();
    lista.PulsarBoton("Nuevo");
    lista.CambiarNombre(e.Nombre);
    lista.CambiarNacimiento(e.FNacimiento);
    lista.CambiarJubilacion(e.fJubilacion);
    std::size_t antes = g.mensajes.size();
    lista.PulsarGuardar();
    if (nav.Supuesto() == nullptr || nav.Actual() != Ventana::frmPeriodos)
        return rechazo("El supuesto no se ha podido crear: " + ultimoMensaje(g, antes));
    clsSupuesto& s = *nav.Supuesto();

    // 2. The periods window: hazardous days, then each period through "Añadir".
    ModeloPeriodos periodos(nav);
    periodos.Cargar();
    periodos.Activar();
    periodos.RecibirFoco(ControlPeriodos::txtDiasPenosidad);
    periodos.CambiarDiasPenosidad(std::to_string(e.DiasPenosidad));
    periodos.PerderFoco(ControlPeriodos::txtDiasPenosidad);
    for (std::size_t i = 0; i < e.periodos.size(); ++i) {
        const PeriodoEntrada& p = e.periodos[i];
        const std::string donde = "Periodo " + std::to_string(i + 1) + ": ";
        if (!periodos.ElegirRegimen(p.Regimen))
            return rechazo(donde + "el régimen \"" + p.Regimen + "\" no es uno de los de la lista.");
        periodos.CambiarEmpresa(p.Empresa);
        periodos.CambiarAlta(p.Desde);
        periodos.CambiarBaja(p.Hasta);
        if (periodos.TiempoParcialVisible()) periodos.CambiarTiempoParcial(p.TiempoParcial);
        const std::size_t filas = periodos.Filas().size();
        antes = g.mensajes.size();
        periodos.AñadirPeriodo();
        if (periodos.Filas().size() == filas) return rechazo(donde + ultimoMensaje(g, antes));
    }
    periodos.Siguiente();

    // 3. The bases window, when the person qualifies.
    if (nav.Actual() == Ventana::frmBases) {
        ModeloBases::Motor motor{
            [](clsSupuesto& sup, std::string_view tipo) { sup.RellenarBases(tipo); },
            [](clsSupuesto& sup, std::string_view mes, std::string_view ano) { sup.HallarCotizacionesMes(mes, ano); }};
        ModeloBases bases(nav, motor);
        bases.Cargar();
        bases.Activar();
        for (const BaseEntrada& m : e.meses) {
            int fila = -1;
            for (int r = 0; r < bases.NumFilas(); ++r) {
                if (bases.Celda(r, 1) == m.Ano && bases.Celda(r, 2) == m.Mes) {
                    fila = r;
                    break;
                }
            }
            if (fila < 0) {
                g.mensajes.push_back({Grabadora::Tipo::Informacion, "El mes " + m.Mes + "/" + m.Ano +
                                                                         " no pertenece al periodo de bases.",
                                      "jubilometro-cli"});
                continue;
            }
            bases.CambiarCelda(fila, ModeloBases::kColumnaBase);
            bases.ValidarBase(fila, m.Base);
        }
        if (e.relleno == "Máximas") bases.Maximas();
        else if (e.relleno == "Mínimas") bases.Minimas();
        bases.Siguiente();
    }

    // 4. The modality window.
    if (nav.Actual() == Ventana::frmOpciones) {
        ModeloOpciones opciones(nav);
        opciones.Cargar();
        opciones.Activar();
        opciones.ClicConyuge(e.Conyuge);
        if (e.OpcionJubilacion != 0) {
            if (!opciones.OpcionHabilitada(e.OpcionJubilacion)) {
                std::string habilitadas;
                for (int k = 1; k <= 7; ++k)
                    if (opciones.OpcionHabilitada(k)) habilitadas += (habilitadas.empty() ? "" : ", ") + std::to_string(k);
                return rechazo("La modalidad " + std::to_string(e.OpcionJubilacion) +
                               " no está disponible; las disponibles son: " +
                               (habilitadas.empty() ? std::string("ninguna") : habilitadas) + ".");
            }
            opciones.ClicOpcion(e.OpcionJubilacion);
            if ((e.OpcionJubilacion == 3 || e.OpcionJubilacion == 4) && !e.PorcentajeJubParcial.empty()) {
                opciones.CambiarPorcentaje(e.PorcentajeJubParcial);
                opciones.PorcentajePierdeFoco();
            }
            if (e.OpcionJubilacion >= 5 && e.CeseForzoso != 0) opciones.ClicCese(e.CeseForzoso);
        }
        opciones.Siguiente();
    }

    // 5. The result, as the scenario and the summary window hold it.
    ModeloResumen::Acciones acciones;
    acciones.Guardar = [](clsSupuesto& sup) { return sup.Guardar(cnBaseDatos.Base()); };
    std::optional<ResultadoImpresion> impreso;
    if (!pdf.empty()) {
        acciones.Imprimir = [&](clsSupuesto& sup) {
            impreso = ImprimirPdf(sup, pdf);
            return *impreso;
        };
    }
    ModeloResumen resumen(nav, acciones);
    resumen.Activar();
    if (!pdf.empty()) {
        resumen.Imprimir();
        if (!impreso || *impreso != ResultadoImpresion::Impreso) {
            nav.GuardarCerrarSupuesto();
            ResultadoFlujo r;
            r.mensaje = "No se ha podido escribir el informe en \"" + pdf + "\": " + ultimoMensaje(g, 0);
            return r;
        }
    }
    const DatosMostrados datos = MostrarDatos(s);
    nlohmann::json pantalla = nlohmann::json::object();
    for (const auto& [control, texto] : datos.bases) pantalla["bases." + control] = texto;
    for (const auto& [control, texto] : resumen.textos) pantalla[control] = texto;
    nlohmann::json habilitadas = nlohmann::json::array();
    for (int k = 1; k <= 7; ++k)
        if (s.Opciones.habilitada[static_cast<std::size_t>(k)]) habilitadas.push_back(k);

    ResultadoFlujo r;
    r.codigo = 0;
    r.bases = BasesJson(s);
    r.salida = {{"resultado", ResultadoJson(s)},
                {"opcionesHabilitadas", habilitadas},
                {"pantalla", pantalla},
                {"pantallaFinal", std::string(NombreVentana(nav.Actual()))}};
    // Leaving the scenario as a closed window would: saved, back to the list.
    nav.GuardarCerrarSupuesto();
    r.salida["avisos"] = avisos(g);
    return r;
}

}  // namespace jub::cli
