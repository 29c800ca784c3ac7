/*
 * Keeps the state of the introduction window without widgets. The version, rules and note texts
 * are built once in the constructor; afterwards only PulsarNota changes what is shown, and the
 * remaining actions hand over to the navigation.
 */
#include "ui/screens/frmIntroduc/modelo.h"

#include "ui/services/navegacion.h"

namespace jub {

// The texts are copied into the model's own strings, so textos need not outlive the constructor;
// nav must outlive the model, since it is kept by reference.
ModeloIntroduc::ModeloIntroduc(Navegacion& nav, const TextosVersion& textos)
    : nav_(nav),
      lblVersion_(textos.CadVersion),
      lblNormativa_("Aplicada la normativa vigente a " + textos.Normativa),
      txtCuadro1_(TextoNota(textos.Normativa)) {}

std::string ModeloIntroduc::TextoNota(std::string_view normativa) {
    // The copy lets + join the date to the literals around it in the sixth paragraph, the only one
    // that uses it.
    const std::string n(normativa);
    const std::string parrafos[] = {
        "El Sistema Español de Seguridad Social concibe la jubilación como una decisión personal y voluntaria del "
        "trabajador. Por esta razón, es necesario que toda persona que se acerca a la edad ordinaria de jubilación "
        "disponga de los suficientes elementos de juicio que le permitan adoptar la decisión más acertada en su "
        "tránsito "
        "hacia la jubilación.",
        "A esta finalidad responde el programa 'Jubilómetro de la Pensión de Jubilación', con el que el usuario "
        "podrá "
        "hacer un cálculo aproximado de la cuantía de la pensión que, en su caso, pueda corresponderle. ",
        "Esta aplicación calculará el importe de la pensión conforme a los datos que introduzca el usuario  (edad, "
        "fecha "
        "teórica de jubilación, períodos cotizados y  bases de cotización), de forma que el resultado obtenido no "
        "genera "
        "derechos ni obligaciones en materia de seguridad social. ",
        "El programa actualiza automáticamente las bases de cotización conforme a la normativa vigente, a cuyo "
        "efecto "
        "incorpora los correspondientes índices de actualización (IPC) conocidos a la fecha de finalización de la "
        "versión. ",
        "No obstante, para permitir al usuario estimar una teórica jubilación a tres o más años vista, el programa "
        "aplicará "
        "unos IPC,s teóricos, calculados por extensión del promedio de los últimos 12 meses conocidos. ",
        "La aplicación ha sido desarrollada en base a la normativa vigente a " + n +
            ". Cualquier modificación "
            "normativa de la jubilación, posterior a dicha fecha, se incorporará en la siguiente versión. ",
        "Siga las instrucciones que aparecen en cada pantalla y consulte la información sobre la prestación de "
        "jubilación, "
        "mediante el botón 'Ayuda' o la tecla 'F1'. ",
    };
    std::string nota;
    for (const auto& p : parrafos) {
        // The separator goes before each paragraph except the first, so the seven paragraphs get
        // six separators and the note neither starts nor ends with an empty line.
        if (!nota.empty()) nota += "\r\n\r\n";
        nota += p;
    }
    return nota;
}

// The flag and the caption change together, since the caption has to name what the next click will
// do.
void ModeloIntroduc::PulsarNota() {
    if (fraNotaVisible_) {
        fraNotaVisible_ = false;
        cmdNota_ = ">> Nota importante <<";
    } else {
        fraNotaVisible_ = true;
        cmdNota_ = ">> Cerrar nota <<";
        // The hint to read the note goes when the note is first opened, and closing the note does
        // not bring it back.
        lblPrimeraVezVisible_ = false;
    }
}

void ModeloIntroduc::Siguiente() { nav_.PintarPantalla(Ventana::frmSupuestos); }

// Esc and closing end the program at once: no question is asked here.
void ModeloIntroduc::Esc() { nav_.TerminarPrograma(); }

void ModeloIntroduc::Cerrar() { nav_.TerminarPrograma(); }

}  // namespace jub
