// The calculation of one scenario in memory, step by step as the wizard
// takes it: the new scenario, its periods, the move to the bases window, the
// typed bases and the fill, the move to the modality window, the choices and
// the move to the summary.
#include "engine/modalidades.h"
#include "engine/calculo.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <charconv>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <stdexcept>

#include "engine/bases.h"
#include "startup/arranque.h"
#include "startup/conexion.h"
#include "startup/mensajes.h"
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

// Takes every box of the run as a diagnostic; every question is answered No.
class Registro : public Interlocutor {
public:
    explicit Registro(std::vector<Diagnostico>& destino) : d_(destino), anterior_(&Dialogo()) {
        EstablecerDialogo(this);
    }
    ~Registro() override { EstablecerDialogo(anterior_); }
    Registro(const Registro&) = delete;
    Registro& operator=(const Registro&) = delete;

    void Informar(std::string_view texto, std::string_view titulo) override {
        d_.push_back({Severidad::Informacion, std::string(titulo), std::string(texto)});
    }
    void Error(std::string_view texto, std::string_view titulo) override {
        d_.push_back({Severidad::Error, std::string(titulo), std::string(texto)});
    }
    bool Preguntar(std::string_view texto, std::string_view titulo) override {
        d_.push_back({Severidad::Aviso, std::string(titulo), std::string(texto)});
        return false;
    }
    void PunteroReloj() override {}
    void PunteroNormal() override {}

private:
    std::vector<Diagnostico>& d_;
    Interlocutor* anterior_;
};

// The text of the last box (not a question) shown since `desde`.
std::string UltimoMensaje(const std::vector<Diagnostico>& d, std::size_t desde) {
    for (std::size_t i = d.size(); i > desde; --i)
        if (d[i - 1].severidad != Severidad::Aviso) return d[i - 1].texto;
    return {};
}

void Informar(std::string_view texto) { Dialogo().Informar(texto, kTituloInformacion); }

std::string CambiaApostrofesTodo(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (char c : texto) {
        if (c == '\'' || c == '`') r += "´";
        else r += c;
    }
    return r;
}

bool ContieneAlguna(std::string_view texto, std::initializer_list<std::string_view> palabras) {
    for (auto p : palabras)
        if (Contiene(texto, p)) return true;
    return false;
}

std::string TextoMsgAgrarioPropia() {
    return Lineas({"Desde el 1/1/2008 el Régimen Especial Agrario por cuenta propia pasa a incluirse ",
                   "en el Régimen Especial de Trabajadores Autónomos a todos los efectos.",
                   "Así, los periodos cotizados al régimen Especial Agrario por cuenta propia pasan ",
                   "a considerarse cotizados al de Autónomos. "});
}

std::string TextoRecordatorioParo() {
    return Lineas({"Verifique que ha introducido una de estas claves para reflejar",
                   "su situación en este periodo:",
                   "",
                   "- PARO: Está en paro involuntario y ",
                   "           - o bien no recibe ninguna prestación económica del Inem",
                   "           - o bien recibe algún subsidio por desempleo (no prestación) ",
                   "             diferente del subsidio para mayores de 52 años ",
                   "",
                   "- DESEMPLEO: Recibe prestación económica de desempleo por un ",
                   "                        periodo máximo de 24 meses",
                   "",
                   "- SUBSIDIO MAYORES 52 AÑOS: Recibe subsidio por desempleo ",
                   "                                                     para mayores de 52 años."});
}

std::string TextoRecordatorioIncapacidad() {
    return Lineas({"Verifique que ha introducido una de estas claves para reflejar",
                   "su situación en este periodo:",
                   "",
                   "- INCAPACIDAD TEMPORAL -> En su modalidad de Pago directo. ",
                   "                                               Ha causado baja en el régimen y ",
                   "                                               no tiene obligación de cotizar.",
                   "- INVALIDEZ PROVISIONAL -> Antigua prestación de Invalidez Provisional."});
}

std::string TextoPreguntaServicioMilitar() {
    return Lineas({"SERVICIO MILITAR OBLIGATORIO: ",
                   "",
                   "El periodo de Servicio Militar Obligatorio o de Prestación ",
                   "Social Sustitutoria (y con el máximo de 1 año), ",
                   "únicamente se tiene en cuenta en la modalidad de jubilación ",
                   "anticipada sin condición de mutualista, para el cálculo del ",
                   "requisito de 30 años de cotización.",
                   "",
                   "En este periodo, ¿se refiere al Servicio Militar Obligatorio?"});
}

// ---- The checks of a new scenario ---------------------------------------------------

// False when the scenario is refused (its box has been shown); `clave` then
// names the box that takes the focus.
bool ComprobarNuevoSupuesto(const std::string& nombre, Fecha nacimiento, Fecha jubilacion, const Parametros& p,
                            std::string& clave) {
    auto rechazar = [&](std::string_view mensaje, std::string_view caja) {
        Informar(mensaje);
        clave = caja;
        return false;
    };
    if (Trim(nombre).empty()) return rechazar("Introduzca un nombre que identifique el supuesto", "Nombre");
    if (nacimiento < Fecha::desdeAMD(1900, 1, 1))
        return rechazar("La fecha de nacimiento no puede ser anterior al año 1900", "FNacimiento");
    if (nacimiento > p.hoy) return rechazar("La fecha de nacimiento no puede ser posterior a hoy", "FNacimiento");
    if (jubilacion < Fecha::desdeAMD(2000, 1, 1))
        return rechazar("La fecha de jubilación debe ser posterior a 1/1/2000", "fJubilacion");
    if (jubilacion < nacimiento)
        return rechazar("La fecha de nacimiento no puede ser mayor que la de jubilación", "FNacimiento");
    if (jubilacion > Fecha::desdeAMD(2100, 12, 31))
        return rechazar("La fecha de jubilación debe ser anterior a 31/12/2100", "fJubilacion");
    if (jubilacion > p.fTopeSupuesto) {
        const std::string ipc = "Índices de Precios al Consumo (IPC,s) recogidos en esta aplicación (" +
                                std::string(version::UltiIpc) + ").";
        Informar(Lineas({"La fecha de jubilacion introducida supera en más de 2 años los datos de", ipc, "",
                         "Para los meses cuyo IPC se desconozca, este programa aplicará unos ",
                         "IPC,s orientativos, calculados de acuerdo al índice promedio de los ",
                         "12 últimos meses de los que se tienen datos. ", "",
                         "Estos mismos IPC,s orientativos se aplicarán para calcular los importes ",
                         "de bases máximas, mínimas, integración de lagunas, topes de pensión, etc."}));
    } else if (jubilacion > p.fMaxMinReales) {
        Informar(Lineas({"La fecha de jubilacion introducida supera la fecha de aplicación de los importes ",
                         "de bases máximas, mínimas, integración de lagunas, topes de pensión, etc.",
                         "publicados hasta la fecha.", "",
                         "Para los fechas cuyos importes máximos/mínimos no hayan sido todavía publicados, ",
                         "este programa aplicará unos topes orientativos, calculados de acuerdo al Índice de ",
                         "Precios al Consumo (IPC,s) promedio de los 12 últimos meses de los que se tienen datos. "}));
    }
    return true;
}

// ---- The check of a period ----------------------------------------------------------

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

// The periods window's checks of one period, in order; on success the row
// is appended with its day count. False when the period is refused (its box
// has been shown); `clave` then names the box the window points to (it is
// left as it was when the window points to none).
bool ComprobarYAñadirPeriodo(clsSupuesto& s, std::string_view R, std::string empresa, Fecha fAlta, Fecha fBaja,
                             std::string tiempoParcial, std::string& clave) {
    std::string_view caja = "Empresa";
    auto rechazar = [&](std::string_view mensaje) {
        Informar(mensaje);
        clave = caja;
        return false;
    };
    // 1, 2. The employer.
    const std::string recortada = Trim(empresa);
    if (recortada.empty())
        return rechazar(R == "Autónomos" ? "Escriba un nombre indicativo de su profesión"
                                         : "Escriba el nombre de la empresa");
    if (Longitud(recortada) > 32) return rechazar("Escriba el nombre de la empresa con un máximo de 32 caracteres");

    // 3. The normalised text, padded with one blank on each side.
    const std::string P = " " + LTrim(Mayusculas(RTrim(CambiaApostrofesTodo(empresa)))) + " ";
    empresa = P;

    // 4 to 7. Regime and situation.
    if (Contiene(P, " PARO ") && !(R == "General" || R == "Agrario ajena" || R == "Carbón"))
        return rechazar(Lineas({"La situación de PARO debe referirse ", "únicamente a los regímenes de:", "",
                                "General,", "Agrario por cuenta ajena, o", "Minería del Carbón"}));
    if ((P == " DESEMPLEO " || P == " PARO ") && R == "Autónomos")
        return rechazar(Lineas({"Las situaciones de DESEMPLEO o PARO no son ", "compatibles con el régimen de Autónomos.",
                                "Corrija el régimen o la situación."}));
    if ((P == " INVALIDEZ PROVISIONAL " || P == " SUBSIDIO MAYORES 52 AÑOS " || P == " DESEMPLEO ") &&
        R == "Empleados hogar")
        return rechazar(Lineas({"Las situaciones de DESEMPLEO, SUBSIDIO MAYORES 52 AÑOS ",
                                "o INVALIDEZ PROVISIONAL no son compatibles con el régimen",
                                "de Empleados del hogar. Corrija el régimen o la situación."}));
    if (P == " SERVICIO MILITAR OBLIGATORIO " && R != "General")
        return rechazar(Lineas({"La situación de  SERVICIO MILITAR OBLIGATORIO  ",
                                "debe introducirse con el Régimen General ", "Corrija el régimen o la situación."}));

    // 8. Reminders, whole words only.
    if (ContieneAlguna(P, {" PARADO ", " PARO ", " EMPLEO ", " INEM ", " ATUR ", " DESEMPLEO ", " DESEMPLEADO ",
                           " SUBSIDIO "}))
        Informar(TextoRecordatorioParo());
    if (ContieneAlguna(P, {" INCAPACIDAD ", " INVALIDEZ ", " IT ", " IP ", " BAJA ", " ENFERMEDAD ", " ENFERMO ",
                           " ILT "}))
        Informar(TextoRecordatorioIncapacidad());
    if (ContieneAlguna(P, {" MILITAR ", " MILI ", " SERVICIO MILITAR ", " EJÉRCITO ", " EJERCITO ", " MARINA ",
                           " AVIACIÓN ", " AVIACION ", " INFANTERÍA ", " INFANTERIA ", " ARTILLERÍA ",
                           " ARTILLERIA "})) {
        if (Dialogo().Preguntar(TextoPreguntaServicioMilitar(), kTituloInformacion))
            empresa = "SERVICIO MILITAR OBLIGATORIO";
    }

    // 9 to 15. The dates (read dates: only their order and limits remain).
    caja = "Hasta";
    if (fAlta > fBaja) return rechazar("La fecha de alta debe ser anterior a la fecha de baja");
    caja = "Desde";
    if (fAlta < s.FNacimiento) return rechazar("La fecha de alta no puede ser anterior a la fecha de nacimiento.");
    caja = "Hasta";
    if (fBaja > s.fJubilacion()) return rechazar("La fecha de baja no puede ser posterior a la fecha de jubilación");

    // 16. The regimes' dates of creation.
    caja = "Desde";
    if (R == "Autónomos" && fAlta < Fecha::desdeAMD(1952, 1, 1))
        return rechazar(Lineas({"La fecha introducida es anterior a la creación de la mutualidad ",
                                "de Autónomos (1/1/1962) y la de Agraria por Cuenta Propia (1/1/1952)"}));
    if (R == "Agrario ajena" && fAlta < Fecha::desdeAMD(1952, 5, 1))
        return rechazar(Lineas({"La fecha es anterior a la entrada en vigor de la ",
                                "mutualidad Agraria por Cuenta Ajena (1/5/1952) "}));
    if (R == "Empleados hogar" && fAlta < Fecha::desdeAMD(1960, 1, 1))
        return rechazar("La fecha es anterior a la entrada en vigor de la mutualidad de Empleados del Hogar (1/1/1960) ");

    // 17. The part-time percentage.
    caja = "TiempoParcial";
    if (Trim(tiempoParcial).empty())
        return rechazar("El tiempo parcial no puede estar en blanco, introduzca el porcentaje de ocupación");
    std::string porcentaje;
    for (char c : tiempoParcial) {
        if (std::string_view("0123456789.,").find(c) == std::string_view::npos)
            return rechazar("Introduzca un porcentaje a tiempo parcial válido");
        porcentaje += c == '.' ? ',' : c;
    }
    const auto valor = LeerSng(porcentaje);
    if (!valor) return rechazar("Introduzca un porcentaje a tiempo parcial válido");
    if (*valor > 100) return rechazar("El tiempo parcial no puede ser superior a 100 %");
    if (!(*valor > 0)) return rechazar("El tiempo parcial no puede ser cero");
    if (*valor < 100 && fAlta < Fecha::desdeAMD(1982, 2, 1))
        return rechazar("No pueden existir cotizaciones a tiempo parcial anteriores a 1/2/1982");
    if (*valor < 30 && fBaja > Fecha::desdeAMD(1993, 12, 7) && fAlta < Fecha::desdeAMD(1998, 5, 1)) {
        // The window keeps the focus where it was.
        Informar(Lineas({"Las cotizaciones a tiempo parcial inferiores a ",
                         "12 horas semanales o 48 horas mensuales ",
                         "(o sea, inferiores al 30% de la jornada) ",
                         "no cotizan a efectos de la prestación de jubilación",
                         "según legislación, entre 8/12/1993 y 30/4/1998"}));
        return false;
    }

    // 18. The coal-mining note.
    if (R == "Carbón")
        Informar(Lineas({"Las cotización al régimen de la Minería del Carbón ",
                         "pueden dar derecho a reducciones en la edad mínima ",
                         "de jubilación (Días penosidad). Solicite información."}));

    // 19, 20. The new row.
    std::string textoPorcentaje = Formato(*valor, "##0.00");
    if (clsSupuesto::EnParoIncaInva(empresa)) textoPorcentaje = std::string(kPorcentajeCompleto);
    const Single dias = clsSupuesto::DiasCotizados(fAlta, fBaja, textoPorcentaje, empresa);
    std::string alta = fAlta.texto(), baja = fBaja.texto();
    std::string claveAlta = ClaveOrden(alta), claveBaja = ClaveOrden(baja);
    s.Periodos.push_back({std::string(R), std::move(empresa), std::move(alta), std::move(baja),
                          std::move(textoPorcentaje), TextoPorDefecto(dias), std::move(claveAlta),
                          std::move(claveBaja)});
    return true;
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
        MostrarError("oI", "CargarBases", DescribirError(e));
    }
}

// Moving forward to window `v`: the definitive recalculation, the save, and
// the fill of the gaps when there is a right.
void Avanzar(clsSupuesto& s, Pantalla v, Pantalla& actual) {
    try {
        if (Trim(s.Nombre).empty()) {
            Informar("Debe crear un supuesto nuevo o escoger uno de los existentes");
            return;
        }
        s.CalculoDefinitivo = true;
        s.Recalcular();
        Guardado(s);
        if (!s.EntroPeriodos) return;
        if (s.DerechoJubilacion) {
            if (v == Pantalla::Resumen && !s.HaSeleccionadoOpcionJubilacion()) {
                Informar("Debe seleccionar una modalidad de jubilación");
                actual = Pantalla::Opciones;
                return;
            }
            s.RellenarBases("Lagunas");
        }
        actual = (v == Pantalla::Bases && !s.DerechoJubilacion) ? Pantalla::Resumen : v;
    } catch (const std::exception& e) {
        MostrarError("oI", "GestionarPantalla", DescribirError(e));
    }
}

// The bases window's check of a typed base; the row takes it when it is
// acceptable. False when the window refuses it (its box has been shown).
bool ValidarBase(clsSupuesto& s, FilaBase& f, std::string_view tecleado, const Parametros& p) {
    if (f.NumSupuesto != s.Numero) {
        f.NumSupuesto = s.Numero;
        CursorBases::MarcarModificada(f);
    }
    const std::string texto = Trim(tecleado);
    auto recalcularReguladora = [&] {
        if (s.BasesDivisor == 0) {
            MostrarError("frmBases", "ValidarBase", "División por cero");
            return;
        }
        s.BaseReguladora = BaseReguladoraDe(s.BasesSuma, s.BasesDivisor);
    };
    if (texto.empty()) {
        if (const auto total = LeerCentimos(f.Total)) s.BasesSuma = DeCentimos(CentimosSuma(s.BasesSuma) - *total);
        recalcularReguladora();
        if (!f.Base.empty() || !f.Total.empty()) {
            f.Base.clear();
            f.origen = FilaBase::Origen::Ninguno;
            f.Total.clear();
            CursorBases::MarcarModificada(f);
        }
        return true;
    }
    auto rechazar = [&](const std::string& mensaje) {
        Informar(mensaje);
        s.MostrarMsgNoAlta = false;
        return false;
    };
    const std::string kNoNumerico = "Esta base no tiene formato numérico";
    if (!LeerSng(texto)) return rechazar(kNoNumerico);
    std::string plano;
    for (char c : texto) {
        if (c >= '0' && c <= '9') {
            plano += c;
        } else if (c == '.' || c == ',') {
            std::erase(plano, '.');
            plano += '.';
        } else {
            return rechazar(kNoNumerico);
        }
    }
    double v = 0;
    const auto [fin, error] = std::from_chars(plano.data(), plano.data() + plano.size(), v);
    if (error != std::errc() || fin != plano.data() + plano.size()) return rechazar(kNoNumerico);
    const Single vSng = static_cast<Single>(v);

    s.HallarCotizacionesMes(f.Mes, f.Ano);
    const bool sinCotizacion = s.RegimenCotizado.empty();
    const std::string_view codigo = sinCotizacion ? std::string_view("GEN") : CodigoRegimen(RTrim(s.RegimenCotizado));
    const FilaMaxMin* referencia = p.tablas.MaxMin(f.Ano, f.Mes);
    Single minimo = 0, maximo = 0;
    if (referencia) {
        maximo = referencia->Maximo;
        if (const auto it = referencia->Minimo.find(codigo); it != referencia->Minimo.end()) minimo = it->second;
    }
    if (sinCotizacion && vSng > minimo)
        return rechazar("La base de cotización supera la base mínima y no tiene cotizaciones en este mes: " +
                        std::string(CRLF) + "La base mínima de cotización es: " + TextoPorDefecto(minimo) +
                        " euros");
    if (vSng > maximo)
        return rechazar("La base de cotización introducida es superior a la base máxima." + std::string(CRLF) +
                        "La base máxima es : " + TextoPorDefecto(maximo) + " euros");

    s.PortaPapeles = Izquierda(texto, 8);
    std::string decimalComa = plano;
    for (char& c : decimalComa)
        if (c == '.') c = ',';
    const std::int64_t totalViejo = LeerCentimos(f.Total).value_or(0);
    std::string totalNuevo = TotalBase(decimalComa, f.Porcen);
    s.BasesSuma = DeCentimos(CentimosSuma(s.BasesSuma) - totalViejo + LeerCentimos(totalNuevo).value_or(0));
    f.Total = std::move(totalNuevo);
    recalcularReguladora();
    f.Base = Formato(std::floor((v + 0.001) * 100.0) / 100.0, "###0.00");
    f.origen = FilaBase::Origen::Tecleada;
    CursorBases::MarcarModificada(f);
    return true;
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
        MostrarError("frmOpciones", "txtPorcentajeJubParcial_LostFocus", e.what());
        return false;
    }
}

}  // namespace

Parametros CargarParametros(SQLite::Database& db) {
    Parametros p;
    p.tablas = TablasReferencia(db);
    SQLite::Statement q(db, "SELECT TopeSupuesto FROM wjMaestro");
    if (q.executeStep() && !q.getColumn(0).isNull())
        p.fTopeSupuesto = Fecha::leer(q.getColumn(0).getString()).value_or(Fecha());
    if (auto f = Fecha::leer(Version().fMaxMinReales)) p.fMaxMinReales = *f;
    else p.fMaxMinReales = *Fecha::leer(version::fMaxMinReales);
    p.hoy = Hoy();
    return p;
}

Resultado Calcular(const Entrada& e, const Parametros& p) {
    Resultado r;
    Registro registro(r.diagnosticos);
    clsSupuesto& s = r.supuesto;
    s.Referencia = &p.tablas;
    Pantalla actual = Pantalla::Supuestos;
    // A refusal of what was given from the diagnostic `desde` on.
    auto refusal = [&](CampoRechazo campo, std::size_t indice, std::size_t desde, std::string clave = {}) {
        Rechazo x;
        x.campo = campo;
        x.periodo = indice;
        x.mensaje = UltimoMensaje(r.diagnosticos, desde);
        x.desde = desde;
        x.hasta = r.diagnosticos.size();
        x.clave = std::move(clave);
        return x;
    };
    auto rechazo = [&](CampoRechazo campo, std::size_t desde, std::string clave = {}) {
        r.rechazo = refusal(campo, 0, desde, std::move(clave));
        return std::move(r);
    };

    // 1. The new scenario.
    const std::string nombre = Izquierda(e.nombre, kMaxNombre);
    if (std::string clave; !ComprobarNuevoSupuesto(nombre, e.nacimiento, e.jubilacion, p, clave))
        return rechazo(CampoRechazo::Supuesto, 0, std::move(clave));
    try {
        s.Nombre = CambiaApostrofesTodo(nombre);
        s.FNacimiento = e.nacimiento;
        s.fJubilacion(e.jubilacion);
        s.CalcularEdadJubilacion();
        s.Opciones.txtPorcentajeJubParcial = MostrarDatosBasicos(s).txtPorcentajeJubParcial;
        s.Numero = e.numero;
        s.IpcsEstimados = s.fJubilacion() > p.fTopeSupuesto;
        CargarBases(s);
        Guardado(s);
        actual = Pantalla::Periodos;
        s.MostrarMsgNoAlta = true;
    } catch (const std::exception& ex) {
        MostrarError("frmSupuestos", "CrearSupuesto", DescribirError(ex));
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
        MostrarError("frmperiodos", "txtDiasPenosidad_LostFocus", ex.what());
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
            return r;
        }
        if (kRegimenesLista[indice] == "Agrario propia") {
            Informar(TextoMsgAgrarioPropia());
            indice = 1;  // Autónomos
        }
        const std::string_view R = kRegimenesLista[indice];
        const bool conPorcentaje = !(R == "Autónomos" || R == "Empleados hogar");
        const std::string porcentaje = conPorcentaje ? TextoTiempoParcial(pe) : std::string(kPorcentajeCompleto);
        const std::size_t desde = r.diagnosticos.size();
        const std::size_t filas = s.Periodos.size();
        // The window points to the regime after a period is added.
        std::string clave = i == 0 ? "" : "Regimen";
        try {
            ComprobarYAñadirPeriodo(s, R, pe.empresa, pe.desde, pe.hasta, porcentaje, clave);
        } catch (const std::exception& ex) {
            MostrarError("frmperiodos", "AñadirPeriodo", ex.what());
        }
        if (s.Periodos.size() == filas) {
            r.rechazo = refusal(CampoRechazo::Periodo, i, desde, std::move(clave));
            return r;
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
            MostrarError("frmperiodos", "AñadirPeriodo", ex.what());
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
                Dialogo().Informar("El mes " + b.etiqueta + " no pertenece al periodo de bases.", kTituloMesFuera);
                rehusar();
                continue;
            }
            try {
                const std::string texto = b.texto.empty() && b.centimos ? TextoDeCentimos(*b.centimos) : b.texto;
                if (!ValidarBase(s, *fila, texto, p)) rehusar();
            } catch (const std::exception& ex) {
                MostrarError("frmBases", "ValidarBase", ex.what());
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

    // 4. The modality window: spouse, modality, kept percentage, cessation.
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
                for (const Modalidad& m : kModalidades)
                    if (s.Opciones.habilitada[static_cast<std::size_t>(m.numero)])
                        x.modalidadesHabilitadas.push_back(m.numero);
                r.rechazo = std::move(x);
                return r;
            }
            try {
                s.SeleccionarOpcionJubilacion(k);
            } catch (const std::exception& ex) {
                MostrarError("frmOpciones", "optJubilacion_Click", ex.what());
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
            if (k >= kJubAnticipadaConMutual && e.cese != 0) s.SeleccionarCese(e.cese, true);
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

    // 5. What the windows show.
    DatosMostrados datos = MostrarDatos(s);
    r.pantallaBases = std::move(datos.bases);
    r.pantallaResumen = std::move(datos.resumen);
    for (const Modalidad& m : kModalidades)
        if (s.Opciones.habilitada[static_cast<std::size_t>(m.numero)]) r.modalidadesHabilitadas.push_back(m.numero);
    r.ventanaFinal = std::string(NombrePantalla(actual));
    // Leaving the scenario saves it.
    Guardado(s);
    return r;
}

}  // namespace jub::calculo
