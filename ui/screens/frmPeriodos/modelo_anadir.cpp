// Adding a work period: the period check, the focus after a refusal, and
// the new row.
#include "engine/comprobaciones.h"
#include "startup/diagnostico.h"
#include "startup/mensajes.h"
#include "startup/texto.h"
#include "ui/screens/frmPeriodos/modelo.h"

namespace jub {
namespace {

// The program's boxes, with the bell before the messages that sound it.
class ConPitido final : public DestinoDiagnosticos {
public:
    // Both arguments are held by reference, so the object must not outlive either;
    // ComprobarYAñadir keeps it on its stack for a single check.
    ConPitido(DestinoDiagnosticos& cajas, const std::function<void()>& pitar) : cajas_(cajas), pitar_(pitar) {}
    void Anotar(const Diagnostico& d) override {
        if (d.pitido && pitar_) pitar_();
        cajas_.Anotar(d);
    }
    bool Consultar(const Diagnostico& d) override { return cajas_.Consultar(d); }
    void Ocupado(bool si) override { cajas_.Ocupado(si); }

private:
    DestinoDiagnosticos& cajas_;
    const std::function<void()>& pitar_;
};

// A field without a case of its own falls to the regime box, so a refusal still has a box to put
// the focus in.
ControlPeriodos ControlDe(CampoComprobado c) {
    switch (c) {
        case CampoComprobado::Empresa: return ControlPeriodos::cboEmpresa;
        case CampoComprobado::Alta: return ControlPeriodos::mskfAlta;
        case CampoComprobado::Baja: return ControlPeriodos::mskfBaja;
        case CampoComprobado::TiempoParcial: return ControlPeriodos::mkbTiempoParcial;
        default: return ControlPeriodos::cboRegimen;
    }
}

}  // namespace

// Returns true only once a row has been added; without a scenario, or after a refusal, the list of
// periods is not touched.
bool ModeloPeriodos::ComprobarYAñadir() {
    clsSupuesto* s = supuesto();
    if (!s) return false;
    const std::string R(cboRegimen());
    PeriodoComprobado c;
    {
        // Being declared after cajas, destino is destroyed before it, and both are gone before the
        // focus or the list changes.
        ConPitido cajas(Diagnosticos(), Pitar);
        const DiagnosticosHacia destino(cajas);
        c = ComprobarPeriodo({R, empresa_, FechaDada::DeTexto(alta_), FechaDada::DeTexto(baja_), tiempoParcial_},
                             s->FNacimiento, s->fJubilacion());
    }
    // Done before the refusal is looked at, so the employer text handed back by the check is kept
    // even when the period is turned down.
    if (!c.empresa.empty()) CambiarEmpresa(c.empresa);
    if (c.negativa) {
        // A blank percentage box is selected whole (its three places).
        const bool enBlanco = c.negativa->campo == CampoComprobado::TiempoParcial && Trim(tiempoParcial_).empty();
        Enfocar(ControlDe(c.negativa->campo), enBlanco ? 3 : -1);
        return false;
    }
    tiempoParcial_ = c.tiempoParcial;
    // Both dereferences need texts that Fecha::leer can read, so they must stay below the return
    // for a refused period.
    const Fecha alta = *Fecha::leer(alta_), baja = *Fecha::leer(baja_);
    s->Periodos.push_back(FilaDePeriodo(R, c, alta, baja));

    // The boxes are emptied only after the row has taken its values from them.
    RecalcularDias();
    LimpiarCajas();
    Enfocar(ControlPeriodos::cboRegimen);
    return true;
}

}  // namespace jub
