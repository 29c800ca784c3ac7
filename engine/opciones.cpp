// What the modality window offers and how its choices behave.
#include "engine/modalidades.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/diagnostico.h"
#include "startup/texto.h"

namespace jub {
namespace {
constexpr std::string_view CRLF = "\r\n";
}  // namespace

// Each rule of the law's table is run once and its verdict becomes the enabled state of that
// option. The periods stay sorted by baja while the rules and the checks after them run, and go
// back to alta order at the end. There is no early return in between, and one added later would
// leave them in the wrong order.
void clsSupuesto::MostrarOpcionesJubPosibles() {
    OrdenarPeriodosPorBaja();
    EstadoOpciones& o = Opciones;
    int cuantas = 0, ultima = 0;
    // The modalities of the body of law that works out the amount; a
    // number it does not have is not offered.
    o.DeshabilitarTodas();
    for (const Modalidad& m : TablaModalidades(*this)) {
        const bool abierta = m.regla(*this).abierta;
        // The modality's number is itself the index, so the array needs a place for the highest
        // number in either table, not just as many places as one table has rows.
        o.habilitada[static_cast<std::size_t>(m.numero)] = abierta;
        if (abierta) {
            ++cuantas;
            ultima = m.numero;
        }
    }
    // Has to be set before any option is selected below: selecting partial retirement runs the
    // percentage check, which reads it to decide whether to mention the years in the company.
    RequisitoAntiguedad = modalidad::AntiguedadParcial(*this);
    // Only ever raised here; a false answer leaves the flag as it was.
    if (modalidad::FaltaServicioMilitar(*this)) FaltaServicioMilitar = true;
    if (!o.habilitada[kJubParcial] && !o.habilitada[kJubParcialLeyAnterior]) o.fraReduccionJornadaVisible = false;
    if (!o.habilitada[kJubAnticipadaConMutual]) o.fraCesePactoVisible = false;
    if (!o.habilitada[kJubAnticipadaPactoColectivo]) o.fraPactoColectivoVisible = false;
    // With nothing selected, the selection below does not count as leaving partial retirement, so
    // the text in the percentage box is not replaced on that account.
    o.seleccionada = 0;
    o.chkConyugeHabilitado = true;
    // A single open modality is taken without asking and overwrites the earlier choice. With
    // several open, the earlier choice is selected again if it is still open; otherwise no option
    // is marked.
    if (cuantas == 1) SeleccionarOpcionJubilacion(ultima);
    // The lookup comes first so that a number naming no modality is never used as an index.
    if (ModalidadDe(OpcionJubilacion) != nullptr && o.habilitada[OpcionJubilacion]) {
        SeleccionarOpcionJubilacion(OpcionJubilacion);
        if (OpcionJubilacion == kJubParcial || OpcionJubilacion == kJubParcialLeyAnterior)
            ValidarPorcentajeJubParcial();
    }
    OrdenarPeriodosPorAlta();
}

// Returns true only when the chosen modality had to be dropped. False covers both an unchanged law
// and a recount in which the choice survived, so it does not tell the caller that nothing was
// recalculated.
bool clsSupuesto::DeclararClausulaTransitoria(bool declarada) {
    const ley::Legislacion& antes = LeyAplicada();
    ClausulaTransitoria = declarada;
    // Laws are compared by address, which relies on each body of law being one single object. The
    // declaration is stored even when it changes nothing.
    if (&antes == &LeyAplicada()) return false;
    // Another body of law works out the amount: the count again as the step
    // forward makes it, with the right and the modalities of that body and
    // their verdicts.
    const int elegida = OpcionJubilacion;
    // Looked up in the former law's table, because the new one may lack the number or give it
    // another caption, as happens with the involuntary cessation.
    const Modalidad* m = ModalidadDe(antes.Modalidades(), elegida);
    Recalcular();
    if (elegida == kSinModalidad || (DerechoJubilacion && Opciones.habilitada[static_cast<std::size_t>(elegida)]))
        return false;
    // The modality chosen is not offered now: nothing is chosen (not even
    // the one modality open, which the window's opening would take), and
    // the person is told so.
    OpcionJubilacion = kSinModalidad;
    Opciones.seleccionada = 0;
    Opciones.fraReduccionJornadaVisible = Opciones.fraCesePactoVisible = Opciones.fraPactoColectivoVisible =
        Opciones.fraParcialVisible = false;
    AnotarInformacion("La modalidad elegida" + (m ? " («" + std::string(m->titulo) + "»)" : std::string()) +
                          " no se ofrece con la ley que ahora se aplica (" + std::string(LeyAplicada().Nombre()) +
                          ")." + std::string(CRLF) + "Seleccione otra modalidad de jubilación.",
                      kTituloInformacion);
    return true;
}

// Marks the cessation option. Only a choice by the user is stored in CeseForzoso, so a
// preselection made by the program does not later pass for the person's answer. A number outside 1
// to 3 leaves the current option alone.
void clsSupuesto::SeleccionarCese(int k, bool porUsuario) {
    if (k < 1 || k > 3) return;
    Opciones.ceseSeleccionado = k;
    if (porUsuario) CeseForzoso = static_cast<Byte>(k);
}

void clsSupuesto::SeleccionarOpcionJubilacion(int k) {
    if (ModalidadDe(k) == nullptr) return;
    EstadoOpciones& o = Opciones;
    // Leaving partial retirement: the box goes back to the last percentage
    // accepted (none: the box is blank and takes the year's minimum when
    // partial retirement is chosen again), so that a text the check refused
    // is neither kept nor used.
    const bool eraParcial = o.seleccionada == kJubParcial || o.seleccionada == kJubParcialLeyAnterior;
    if (eraParcial && k != kJubParcial && k != kJubParcialLeyAnterior)
        o.txtPorcentajeJubParcial = PorcentajeJubParcial > 0 ? TextoPorDefecto(PorcentajeJubParcial) : std::string();
    // Both numbers are written before the switch because the percentage check called from it reads
    // both of them.
    o.seleccionada = k;
    OpcionJubilacion = static_cast<Byte>(k);
    o.fraCesePactoVisible = false;
    o.fraReduccionJornadaVisible = false;
    o.fraPactoColectivoVisible = false;
    switch (k) {
        case kJubOrdinaria:
            o.fraParcialVisible = false;
            break;
        case kJubEspecial64:
            SeleccionarCese(1, false);
            o.fraParcialVisible = false;
            break;
        case kJubParcial:
        case kJubParcialLeyAnterior: {
            SeleccionarCese(1, false);
            // The check accepts at once, without reading the box, while this frame is hidden, so
            // it must be shown first.
            o.fraReduccionJornadaVisible = true;
            const auto valor = LeerSng(Trim(o.txtPorcentajeJubParcial));
            if (!valor || *valor == 0) o.txtPorcentajeJubParcial = PorcentajePorDefecto(EdadAnos > 64);
            // The box's text becomes the scenario's percentage only once the
            // check accepts it: a refused text is never kept.
            if (!ValidarPorcentajeJubParcial()) return;
            // The check also accepts without storing anything when the person has no right to
            // partial retirement by either route; this line covers that path.
            PorcentajeJubParcial = LeerSng(Trim(o.txtPorcentajeJubParcial)).value_or(0.0f);
            break;
        }
        case kJubAnticipadaConMutual: {
            o.fraParcialVisible = false;
            // Where the type of unemployment settles the cause, the cessation is fixed and its
            // frame stays hidden; otherwise the frame is shown for the person to choose, with the
            // first option marked.
            switch (TipoParo()) {
                case 2:
                case 4:
                    o.fraCesePactoVisible = false;
                    SeleccionarCese(2, false);
                    CeseForzoso = kCeseInvoluntario;
                    break;
                case 5:
                    o.fraCesePactoVisible = false;
                    SeleccionarCese(1, false);
                    CeseForzoso = kCeseVoluntario;
                    break;
                default:
                    o.fraCesePactoVisible = true;
                    SeleccionarCese(1, false);
                    break;
            }
            o.fraReduccionJornadaVisible = false;
            o.fraPactoColectivoVisible = false;
            break;
        }
        case kJubAnticipadaCeseInvoluntario:
            o.fraParcialVisible = false;
            SeleccionarCese(2, false);
            break;
        case kJubAnticipadaVoluntaria:
            o.fraParcialVisible = false;
            SeleccionarCese(1, false);
            break;
        case kJubAnticipadaPactoColectivo:
            o.fraParcialVisible = false;
            SeleccionarCese(2, false);
            o.fraPactoColectivoVisible = true;
            break;
        default:
            break;
    }
    // Goes last so that a cessation already stored prevails over the option the switch has just
    // preselected.
    if (CeseForzoso != 0) SeleccionarCese(CeseForzoso, false);
}

// False means that a message was given and the percentage refused. True means accepted or nothing
// to check. The old explanation is cleared first, so no early exit leaves it on view.
bool clsSupuesto::ValidarPorcentajeJubParcial() {
    EstadoOpciones& o = Opciones;
    o.lblParcial.clear();
    o.fraParcialVisible = false;
    const bool parcial = OpcionJubilacion == kJubParcial || OpcionJubilacion == kJubParcialLeyAnterior;
    if (!o.fraReduccionJornadaVisible || !parcial) return true;
    if (!DerechoJubParcial() && !DerechoJubParcialOptandoLeyAnterior()) return true;

    auto informar = [](std::string_view texto) {
        AnotarInformacion(texto, kTituloInformacion);
        return false;
    };
    std::string normalizado;
    int separadores = 0;
    // Point and comma both become a comma: "18.5" turns into "18,5", while "1.234,5" turns into
    // "1,234,5" and is refused for its two separators. A sign, a percent symbol or an inner space
    // is refused here, with the box left as typed.
    for (char c : Trim(o.txtPorcentajeJubParcial)) {
        if (c == '.' || c == ',') {
            normalizado += ',';
            ++separadores;
        } else if (c >= '0' && c <= '9') {
            normalizado += c;
        } else {
            return informar("Introduzca sólo caracteres numéricos");
        }
    }
    o.txtPorcentajeJubParcial = normalizado;
    if (separadores >= 2) return informar("Introduzca punto o coma sólo para separar los decimales");
    const auto valor = LeerSng(normalizado);
    if (!valor) return informar(Trim(normalizado).empty() ? "Introduzca el porcentaje." : "Introduzca caracteres numéricos");
    const Single p = *valor;
    // Both limits are themselves accepted. The message has them written out as text, so it must
    // change together with the constants.
    if (p < ley::kParcialMinimo || p > ley::kParcialMaximo)
        return informar("El porcentaje de jornada ha de estar entre un 15% y un 75%." + std::string(CRLF) +
                        "Rectifique el porcentaje introducido");

    if (Ley().ParcialGradual() && o.seleccionada == kJubParcial) {
        if (!DerechoJubParcial())
            return informar("Con los datos introducidos no reune los requisitos para " + std::string(CRLF) +
                            "tener derecho a la Jubilación Parcial");
        bool pordebajo = LeerSng(PorcentajePorDefecto(EdadAnos > 64)).value_or(0.0f) > p;
        // Over 64 the percentage counts as low only if it is under both defaults, that is, under
        // the smaller of the two.
        if (EdadAnos > 64 && pordebajo) pordebajo = LeerSng(PorcentajePorDefecto(false)).value_or(0.0f) > p;
        // A low percentage is refused only with less than 30 years contributed. With 30 or more it
        // is accepted, and the text built below states the conditions it carries.
        if (TotalDiasCot < ley::kDiasTreintaAnos && pordebajo) {
            AnotarInformacion("Para tener derecho a la pensión de jubilación parcial con el porcentaje de jornada " +
                                   std::string(CRLF) +
                                   "que ha introducido, será necesario que acredite 30 años de cotización, 6 años "
                                   "de " + std::string(CRLF) +
                                   "antigüedad en la empresa, y que el relevista esté contratado a jornada completa "
                                   "y " + std::string(CRLF) + "por tiempo indefinido",
                               "");
            return false;
        }
        const ley::ReglaParcial regla = Ley().Parcial(fJubilacion().ano());
        const int antiguedad = regla.antiguedad;
        const bool edadCumplida =
            EdadNoMenor(static_cast<Integer>(regla.edadAnos), static_cast<Integer>(regla.edadMeses));
        std::string texto;
        if (EdadAnos > 64 && pordebajo)
            texto += " Si desea mantener este porcentaje de ocupación es necesario que la empresa formalice un "
                     "contrato de relevo." + std::string(CRLF);
        const bool faltaEdad = !edadCumplida && !CondicionMutualista;
        // From here on nothing is refused; only the explanation is composed. The years in the
        // company get their own sentence only when neither age nor percentage is at issue, since
        // the longer sentence already names them.
        if (faltaEdad || pordebajo) {
            texto += " Para tener derecho a la pensión de jubilación parcial con ";
            if (faltaEdad) texto += "la edad ";
            if (faltaEdad && pordebajo) texto += "y ";
            if (pordebajo) texto += "el porcentaje de jornada ";
            texto += "que ha introducido, será necesario que acredite 30 años de cotización, 6 años de antigüedad en "
                     "la empresa, y que el relevista esté contratado a jornada completa y por tiempo indefinido";
        } else if (!RequisitoAntiguedad) {
            texto += " Para tener derecho a la pensión de jubilación parcial, además de los requisitos que ya "
                     "acredita, debe tener una antigüedad en la empresa de al menos " +
                     std::to_string(antiguedad) + " años";
        }
        o.lblParcial = texto;
        o.fraParcialVisible = !texto.empty();
    }
    if (o.seleccionada == kJubParcialLeyAnterior) {
        o.lblParcial += " Para tener derecho a la pensión de jubilación parcial, por la legislación anterior, además "
                        "de los requisitos que ya acredita, tiene que estar recogida esta posibilidad en Convenio o "
                        "Acuerdo Colectivo, adoptado con anterioridad a 1/1/2008 y vigente en la fecha de la "
                        "jubilación";
        o.fraParcialVisible = true;
    }
    // Every refusal has returned before this point, so the field keeps the last accepted
    // percentage, the one the box goes back to on leaving partial retirement.
    PorcentajeJubParcial = p;
    return true;
}

}  // namespace jub
