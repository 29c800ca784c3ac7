#include "ui/services/entrada.h"

#include "startup/arranque.h"
#include "startup/mensajes.h"
#include "startup/texto.h"
#include "startup/version.h"

namespace jub {
namespace {

constexpr std::string_view kAcento = "´";

std::string reemplazar(std::string_view texto) {
    std::string r;
    for (char c : texto) {
        if (c == '\'' || c == '`') r += kAcento;
        else r += c;
    }
    return r;
}

}  // namespace

std::string CambiaApostrofes(std::string_view texto) { return reemplazar(RTrim(texto)); }
std::string CambiaApostrofesTodo(std::string_view texto) { return reemplazar(texto); }

std::string TextoMsgAgrarioPropia() {
    return Lineas({"Desde el 1/1/2008 el Régimen Especial Agrario por cuenta propia pasa a incluirse ",
                   "en el Régimen Especial de Trabajadores Autónomos a todos los efectos.",
                   "Así, los periodos cotizados al régimen Especial Agrario por cuenta propia pasan ",
                   "a considerarse cotizados al de Autónomos. "});
}

std::string MensajeFechaNoValida(std::string_view mensaje, std::string_view tecleado) {
    const std::string t = Trim(tecleado);
    bool enForma = t.size() == 10;
    for (std::size_t i = 0; enForma && i < t.size(); ++i)
        enForma = (i == 2 || i == 5) ? t[i] == '/' : (t[i] >= '0' && t[i] <= '9');
    std::string r(mensaje);
    if (!enForma) {
        r += "\r\n";
        r += kFormaFecha;
    }
    return r;
}

void MostrarMsgAgrarioPropia() { Dialogo().Informar(TextoMsgAgrarioPropia(), kTituloInformacion); }

ComprobacionSupuesto ErrorNuevoSupuesto(const DatosNuevoSupuesto& datos, Fecha hoy, Fecha fTopeSupuesto,
                                        Fecha fMaxMinReales) {
    auto rechazar = [](std::string_view mensaje, CampoSupuesto foco) {
        Dialogo().Informar(mensaje, kTituloInformacion);
        return ComprobacionSupuesto{true, foco};
    };
    if (Trim(datos.nombre).empty())
        return rechazar("Introduzca un nombre que identifique el supuesto", CampoSupuesto::Nombre);

    const auto nacimiento = Fecha::leer(datos.nacimiento);
    if (datos.nacimiento == kMascaraFechaVacia || !FechaValida(datos.nacimiento) || !nacimiento)
        return rechazar(MensajeFechaNoValida("Debe introducir una fecha de nacimiento válida", datos.nacimiento),
                        CampoSupuesto::Nacimiento);
    if (*nacimiento < Fecha::desdeAMD(1900, 1, 1))
        return rechazar("La fecha de nacimiento no puede ser anterior al año 1900", CampoSupuesto::Nacimiento);
    if (*nacimiento > hoy)
        return rechazar("La fecha de nacimiento no puede ser posterior a hoy", CampoSupuesto::Nacimiento);

    const auto jubilacion = Fecha::leer(datos.jubilacion);
    if (datos.jubilacion == kMascaraFechaVacia || !FechaValida(datos.jubilacion) || !jubilacion)
        return rechazar(MensajeFechaNoValida("Debe introducir una fecha de jubilación válida", datos.jubilacion),
                        CampoSupuesto::Jubilacion);
    if (*jubilacion < Fecha::desdeAMD(2000, 1, 1))
        return rechazar("La fecha de jubilación debe ser posterior a 1/1/2000", CampoSupuesto::Jubilacion);
    if (*jubilacion < *nacimiento)
        return rechazar("La fecha de nacimiento no puede ser mayor que la de jubilación", CampoSupuesto::Nacimiento);
    if (*jubilacion > Fecha::desdeAMD(2100, 12, 31))
        return rechazar("La fecha de jubilación debe ser anterior a 31/12/2100", CampoSupuesto::Jubilacion);

    if (*jubilacion > fTopeSupuesto) {
        const std::string ipc = "Índices de Precios al Consumo (IPC,s) recogidos en esta aplicación (" +
                                std::string(version::UltiIpc) + ").";
        Dialogo().Informar(Lineas({"La fecha de jubilacion introducida supera en más de 2 años los datos de", ipc, "",
                                   "Para los meses cuyo IPC se desconozca, este programa aplicará unos ",
                                   "IPC,s orientativos, calculados de acuerdo al índice promedio de los ",
                                   "12 últimos meses de los que se tienen datos. ", "",
                                   "Estos mismos IPC,s orientativos se aplicarán para calcular los importes ",
                                   "de bases máximas, mínimas, integración de lagunas, topes de pensión, etc."}),
                           kTituloInformacion);
    } else if (*jubilacion > fMaxMinReales) {
        Dialogo().Informar(
            Lineas({"La fecha de jubilacion introducida supera la fecha de aplicación de los importes ",
                    "de bases máximas, mínimas, integración de lagunas, topes de pensión, etc.",
                    "publicados hasta la fecha.", "",
                    "Para los fechas cuyos importes máximos/mínimos no hayan sido todavía publicados, ",
                    "este programa aplicará unos topes orientativos, calculados de acuerdo al Índice de ",
                    "Precios al Consumo (IPC,s) promedio de los 12 últimos meses de los que se tienen datos. "}),
            kTituloInformacion);
    }
    return {};
}

}  // namespace jub
