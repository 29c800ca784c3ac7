// The summary window without widgets.
#include "ui/screens/frmResumen/modelo.h"

#include <stdexcept>

#include "startup/mensajes.h"
#include "startup/numeros.h"
#include "ui/screens/frmDatosBasicos/modelo.h"

namespace jub {

ModeloResumen::ModeloResumen(Navegacion& nav, Acciones acciones) : nav_(nav), acciones_(std::move(acciones)) {
    if (!acciones_.Guardar) throw std::invalid_argument("ModeloResumen necesita Guardar");
}

clsSupuesto& ModeloResumen::S() {
    clsSupuesto* s = nav_.Supuesto();
    if (!s) throw std::logic_error("No hay ningún supuesto abierto");
    return *s;
}

std::string ModeloResumen::Texto(std::string_view control) const {
    const auto it = textos.find(control);
    return it == textos.end() ? std::string() : it->second;
}

void ModeloResumen::Cargar() {
    const clsSupuesto& s = S();
    lblNombre = s.Nombre;
    lblNtoJub = s.FNacimiento.texto() + " - " + s.fJubilacion().texto();
}

void ModeloResumen::Activar() {
    Cargar();
    const DatosMostrados datos = MostrarDatos(S());
    textos = datos.resumen;
    lblLeyCorta = std::string(S().LeyAplicada().NombreCorto());
    // Each line of the observations is shown without its leading blank.
    if (auto it = textos.find("txtObservaciones"); it != textos.end()) it->second = SinBlancoInicial(it->second);
    const clsSupuesto& s = S();
    lblPensionLimitada =
        s.DerechoJubilacion && s.ImporteTeorico > s.ImportePension ? std::string(kPensionLimitada) : std::string();
    observacionesResaltadas = datos.observacionesResaltadas;
    lblTipoPorcentajeIzquierda = datos.lblTipoPorcentajeIzquierda;
    // An empty box counts as zero.
    complementoOpaco = LeerSng(Texto("lblComplementoaMinimo")).value_or(0.0f) > 0;
}

void ModeloResumen::Inicio() { nav_.PintarPantalla(Ventana::frmSupuestos); }

void ModeloResumen::Anterior() {
    nav_.PintarPantalla(S().DerechoJubilacion ? Ventana::frmOpciones : Ventana::frmPeriodos);
}

void ModeloResumen::Nuevo() {
    // The list, made afresh, takes the request once it has loaded.
    nav_.Estado().ActivarNuevo = true;
    nav_.PintarPantalla(Ventana::frmSupuestos);
}

void ModeloResumen::Modificar() { nav_.PintarPantalla(Ventana::frmDatosBasicos); }

void ModeloResumen::ContinuarEnFecha(const explorador::Punto& punto) {
    const Fecha anterior = S().fJubilacion();
    ModeloDatosBasicos datos(nav_);
    datos.BasadoEnFecha(punto.fecha, [&](clsSupuesto& s) {
        const bool prolongado = explorador::Prolongar(s, punto);
        return explorador::AvisoContinuar(punto, prolongado, anterior);
    });
}

void ModeloResumen::Imprimir() {
    if (!acciones_.Imprimir) return;
    // A right to some modality with none chosen: the report said so, and the
    // person goes to choose one.
    if (acciones_.Imprimir(S()) == ResultadoImpresion::DebeSeleccionarModalidad)
        nav_.PintarPantalla(Ventana::frmOpciones);
}

void ModeloResumen::Salir() {
    // A failed save keeps the program open: nothing typed is lost.
    if (!acciones_.Guardar(S())) return;
    if (!Dialogo().Preguntar("¿Desea salir del programa?", kTituloSalir)) return;
    if (!Cerrar()) return;
    nav_.TerminarPrograma();
}

void ModeloResumen::Barra(std::string_view clave) {
    if (clave == "Nuevo") Nuevo();
    else if (clave == "Modificar") Modificar();
    else if (clave == "Imprimir") Imprimir();
    else if (clave == "Salir") Salir();
}

void ModeloResumen::Escape() {
    try {
        nav_.GuardarCerrarSupuesto();
    } catch (const std::exception& e) {
        MostrarError("frmResumen", "Form_KeyPress", e.what());
    }
}

bool ModeloResumen::Cerrar() { return nav_.GuardarCerrarSupuesto(); }

}  // namespace jub
