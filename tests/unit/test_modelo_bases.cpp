// The bases window driven as a user would: typing bases, Enter and F2, the
// toolbar commands, leaving the window.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "startup/mensajes.h"
#include "tests/comun/navegacion_prueba.h"
#include "ui/screens/frmBases/modelo.h"

using namespace jub;

namespace {

// Three months, latest first: 03/2008 and 01/2008 worked in "General",
// 02/2008 without contribution.
struct ModeloBasesVentana : ::testing::Test {
    // SetUp registers the address of this object as the dialog. Assigning a new Grabadora() to it
    // keeps that address, so the registration holds while the recorded messages and prepared
    // answers are dropped. A question with no prepared answer gets No.
    Grabadora grabadora;
    prueba::NavegacionGrabada nav;
    // The key is year then month, "200803". A month that is not in the map is one without
    // contribution, which is how a test adds or leaves out contributions.
    std::map<std::string, std::string> regimenDelMes = {{"200803", "General"}, {"200801", "General"}};
    // The fill types asked of the engine, in the order of the calls. The engine used here writes
    // no bases, so this list is what shows that a fill was requested.
    std::vector<std::string> rellenos;
    // What the gap fill leaves in LagunasInsertadas, so a test can choose whether some month
    // counts as having received a minimum base.
    bool lagunasTrasRelleno = false;
    // Declared last so that it is destroyed first: it works on nav, and its engine procedures
    // capture the fixture.
    std::unique_ptr<ModeloBases> modelo;

    // Goes through nav at each call, so it may be used only once SetUp has created the scenario.
    clsSupuesto& s() { return *nav.supuesto; }

    // The order matters: the dialog goes in first so that no message escapes the recording, then
    // come the scenario, its rows and the reference figures, and the model is loaded last because
    // it shows what is already there.
    void SetUp() override {
        EstablecerDialogo(&grabadora);
        clsSupuesto& sup = nav.NuevoObjetoSupuesto();
        // Forget whatever creating the scenario recorded, so that a test sees only the requests it
        // causes itself.
        nav.pedidos.clear();
        sup.Numero = 7;
        sup.Nombre = "PÉREZ LÓPEZ, ANA";
        sup.FNacimiento = *Fecha::leer("02/04/1948");
        sup.fJubilacion(*Fecha::leer("31/03/2008"));
        sup.DerechoJubilacion = true;
        sup.BasesMesDesde = 1;
        sup.BasesAnoDesde = 2008;
        sup.BasesMesHasta = 3;
        sup.BasesAnoHasta = 2008;
        // The regulatory base is the sum divided by this: a sum of 3.100,00 gives 775,00.
        sup.BasesDivisor = 4;
        // Row 0 is 03/2008, the only month whose index is not 1: there 2000 gives a total of
        // 2.100,00, while in rows 1 and 2 the total equals the base.
        for (const auto& [mes, porcen] : {std::pair{"03", "1,0500000"}, {"02", "1,0000000"}, {"01", "1,0000000"}}) {
            FilaBase f;
            // Differs on purpose from the scenario's number 7, so that a test can see an accepted
            // base put the scenario's number in the row.
            f.NumSupuesto = 0;
            f.Ano = "2008";
            f.Mes = mes;
            f.Porcen = porcen;
            // Starting as unchanged lets the tests tell which rows an action has marked for
            // writing.
            f.estado = FilaBase::Estado::SinCambios;
            sup.rsBases.filas().push_back(f);
        }
        for (const char* mes : {"01", "02", "03"}) {
            FilaMaxMin mm;
            mm.Maximo = 3074.1f;
            // The maximum is the same in the three months; the "GEN" minimum is 728,1 in 02/2008
            // and 699,9 in the other two, so a message quoting a minimum shows which month was
            // looked up.
            mm.Minimo = {{"GEN", mes == std::string("02") ? 728.1f : 699.9f}, {"AUT", 817.2f}};
            nav.tablas.PonerMaxMin("2008", mes, mm);
        }
        ModeloBases::Motor motor;
        // The answer comes back through the scenario's RegimenCotizado, not as a return value.
        // Empty means that the month has no contribution.
        motor.HallarCotizacionesMes = [this](clsSupuesto& su, std::string_view mes, std::string_view ano) {
            const auto it = regimenDelMes.find(std::string(ano) + std::string(mes));
            su.RegimenCotizado = it == regimenDelMes.end() ? "" : it->second;
        };
        // Only the "Lagunas" fill touches the flag, so a notice about gaps depends on that second
        // call having been made.
        motor.RellenarBases = [this](clsSupuesto& su, std::string_view tipo) {
            rellenos.emplace_back(tipo);
            if (tipo == "Lagunas") su.LagunasInsertadas = lagunasTrasRelleno;
        };
        modelo = std::make_unique<ModeloBases>(nav, motor);
        modelo->Cargar();
        modelo->Activar();
    }
    // The dialog is held by pointer and the recorder dies with the fixture, so it has to be
    // withdrawn before the fixture goes.
    void TearDown() override { EstablecerDialogo(nullptr); }

    std::vector<std::string> textos() const {
        std::vector<std::string> v;
        for (const auto& m : grabadora.mensajes) v.push_back(m.texto);
        return v;
    }
};

const std::string kNoNumerico = "Esta base no tiene formato numérico";
// This message gives the maximum without padding its decimals, "3074,1", unlike the question about
// a point, which writes the minimum as "699,90".
const std::string kMaxima =
    "La base de cotización introducida es superior a la base máxima.\r\nLa base máxima es : 3074,1 euros";

}  // namespace

TEST_F(ModeloBasesVentana, TheWindowShowsTheScenarioAndKeepsTheCurrentCellInBase) {
    EXPECT_EQ(modelo->lblNombre, "PÉREZ LÓPEZ, ANA");
    EXPECT_EQ(modelo->lblNtoJub, "02/04/1948 - 31/03/2008");
    EXPECT_EQ(modelo->lblDesde, "01/2008");
    EXPECT_EQ(modelo->lblHasta, "03/2008");
    EXPECT_EQ(modelo->lblDivisor, "4");
    EXPECT_EQ(modelo->NumFilas(), 3);
    EXPECT_EQ(modelo->Celda(1, 2), "02");
    EXPECT_EQ(ModeloBases::kColumnas[3], "Base");
    EXPECT_TRUE(ModeloBases::Editable(3));
    EXPECT_FALSE(ModeloBases::Editable(4));
    EXPECT_EQ(modelo->foco, ModeloBases::Foco::Rejilla);
    // Column 5 holds the total and is not where one types: the row asked for is taken, but the
    // column goes back to the base.
    modelo->CambiarCelda(2, 5);
    EXPECT_EQ(modelo->filaActual, 2);
    EXPECT_EQ(modelo->columnaActual, ModeloBases::kColumnaBase);
}

TEST_F(ModeloBasesVentana, AcceptedBasesAreNormalizedAndUpdateTheTotals) {
    struct Caso {
        const char* tecleado;
        const char* base;
        const char* total;  // with the index 1,05 of 03/2008
    };
    // Base and total are each cut to the cent, and the total is worked out from the value typed,
    // not from the base already cut. So 1.234.567 reads as 1234,567: the base is 1234,56 and the
    // total 1296,295 cut to 1.296,29, whereas 1.234,56 gives 1296,288 and 1.296,28.
    const Caso casos[] = {
        {"1.234,56", "1234,56", "1.296,28"},
        {"1,234", "1,23", "1,29"},
        {"1.234", "1,23", "1,29"},  // asked about 1.234,00 below: answered No
        {"1.234.567", "1234,56", "1.296,29"},  // the last separator is the decimal point
        {"0,29", "0,29", "0,30"},              // 0,29 is kept whole despite the binary error
        {"2000", "2000,00", "2.100,00"},
        {"3.074", "3,07", "3,22"},  // a single separator is the decimal point
        {" 3074,1 ", "3074,10", "3.227,80"},  // the maximum itself is allowed
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // With the previous case's total still in the row, the model would take it out of the sum
        // and the check against 100 would fail.
        s().rsBases.filas()[0].Base.clear();
        s().rsBases.filas()[0].Total.clear();
        // Starting from a sum that is not zero shows that the total is added to it and does not
        // replace it.
        s().BasesSuma = 100;
        grabadora = Grabadora();
        EXPECT_TRUE(modelo->ValidarBase(0, c.tecleado));
        // A question is allowed, since 1.234 and 3.074 read as less than the minimum of 699,90,
        // but a refusal is not.
        for (const auto& m : grabadora.mensajes) EXPECT_EQ(m.tipo, Grabadora::Tipo::Pregunta);
        EXPECT_EQ(modelo->Celda(0, 3), c.base);
        EXPECT_EQ(modelo->Celda(0, 5), c.total);
        EXPECT_EQ(modelo->Celda(0, 0), "7");
        EXPECT_FLOAT_EQ(s().BasesSuma, 100 + *LeerSng(c.total));
        EXPECT_EQ(s().rsBases.filas()[0].estado, FilaBase::Estado::Modificada);
    }
}

// "1.500" reads as 1,50. Below the month's minimum the person is asked
// whether 1.500,00 was meant, and what the answer says is stored (or
// refused, as any typed base).
TEST_F(ModeloBasesVentana, APointBeforeThreeDigitsBelowTheMinimumAsksWhatWasMeant) {
    struct Caso {
        int fila;  // 0: 03/2008 with contribution (index 1,05); 1: 02/2008 without (minimum 728,1)
        const char* tecleado;
        bool respuesta;
        const char* pregunta;  // "" when nothing is asked
        const char* base;
        const char* total;
        const char* otroMensaje;
    };
    // The question needs a single point followed by exactly three digits and a reading below the
    // month's minimum. A Yes is then checked like any other base: 12.000,00 is above the maximum
    // of 3074,1, and 1.500,00 is above the 728,1 allowed to a month without contribution, so both
    // leave the cells empty.
    const Caso casos[] = {
        {0, "1.500", true,
         "Ha escrito 1.500, que se lee como 1,50 euros, menos que la base mínima de este mes (699,90 euros).\r\n\r\n"
         "¿Quería decir 1.500,00 euros?",
         "1500,00", "1.575,00", ""},
        {0, "1.500", false, "¿Quería decir 1.500,00 euros?", "1,50", "1,57", ""},
        {0, "12.000", true, "¿Quería decir 12.000,00 euros?", "", "", kMaxima.c_str()},
        {0, "800.000", true, "", "800,00", "840,00", ""},  // 800,00 is above the minimum: nothing asked
        {0, "1.500,00", true, "", "1500,00", "1.575,00", ""},
        {0, "1,500", true, "", "1,50", "1,57", ""},  // a comma is the Spanish decimal mark
        {0, "1.50", true, "", "1,50", "1,57", ""},
        {1, "1.500", true, "de este mes (728,10 euros)", "", "",
         "La base de cotización supera la base mínima y no tiene cotizaciones en este mes: \r\n"
         "La base mínima de cotización es: 728,1 euros"},
        {1, "0.500", false, "¿Quería decir 500,00 euros?", "0,50", "0,50", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // The cases use rows 0 and 1 in turn, so all the rows are emptied to keep one case from
        // showing through in the next.
        for (auto& f : s().rsBases.filas()) f.Base.clear(), f.Total.clear();
        s().BasesSuma = 0;
        grabadora = Grabadora();
        // Prepared even where no question is expected; the new recorder of the next case discards
        // an answer left unused.
        grabadora.PrepararRespuesta(c.respuesta);
        modelo->ValidarBase(c.fila, c.tecleado);
        const auto& m = grabadora.mensajes;
        // Position of the message that follows the question: 1 when something was asked and 0
        // otherwise. The exact sizes checked with it also rule out extra messages.
        std::size_t siguiente = 0;
        if (*c.pregunta) {
            ASSERT_GE(m.size(), 1u);
            EXPECT_EQ(m[0].tipo, Grabadora::Tipo::Pregunta);
            EXPECT_EQ(m[0].titulo, "Información");
            // Some cases give only a fragment of the question, hence a search and not a
            // comparison.
            EXPECT_NE(m[0].texto.find(c.pregunta), std::string::npos) << m[0].texto;
            siguiente = 1;
        }
        if (*c.otroMensaje) {
            ASSERT_EQ(m.size(), siguiente + 1);
            EXPECT_EQ(m[siguiente].texto, c.otroMensaje);
        } else {
            EXPECT_EQ(m.size(), siguiente);
        }
        EXPECT_EQ(modelo->Celda(c.fila, 3), c.base);
        EXPECT_EQ(modelo->Celda(c.fila, 5), c.total);
    }
    // "Repetir" offers what was stored, not the text that was asked about.
    grabadora = Grabadora();
    grabadora.PrepararRespuesta(true);
    modelo->ValidarBase(0, "1.500");
    // After a Yes the clipboard holds the amount meant, without the point, so repeating it raises
    // no question.
    EXPECT_EQ(s().PortaPapeles, "1500");
    grabadora = Grabadora();  // No: 1,50 it is, and it is not asked again
    modelo->ValidarBase(0, "1.500");
    // After a No the point becomes a comma, which can be read in one way only: row 2 then takes
    // 1,50 with no second question, and the count of messages stays at 1.
    EXPECT_EQ(s().PortaPapeles, "1,500");
    modelo->ValidarBase(2, s().PortaPapeles);
    EXPECT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(modelo->Celda(2, 3), "1,50");
}

TEST_F(ModeloBasesVentana, ChangingABaseReplacesItsTotalInTheSumAndTheRegulatoryBase) {
    modelo->ValidarBase(0, "2000");  // 2.100,00
    modelo->ValidarBase(2, "1000");  // 1.000,00
    EXPECT_FLOAT_EQ(s().BasesSuma, 3100);
    EXPECT_EQ(modelo->lblBasesSuma, "3.100,00");
    EXPECT_EQ(modelo->lblBaseReguladora, "775,00");
    // The row's old total leaves the sum before the new one enters: 3.100,00 - 2.100,00 + 1,05 =
    // 1.001,05.
    modelo->ValidarBase(0, "1.000");  // asked about 1.000,00, answered No: 1,00 → 1,05
    EXPECT_FLOAT_EQ(s().BasesSuma, 1001.05f);
    EXPECT_EQ(modelo->lblBaseReguladora, "250,26");  // 250,2625 to the even cent
    EXPECT_EQ(s().PortaPapeles, "1,000");  // the value answered, repeated without asking
}

// Around 654.321 consecutive Single values are 0,0625 apart, more than a cent, so a sum kept in
// that type would not give these labels.
TEST_F(ModeloBasesVentana, TheSumStaysExactToTheCentWhateverItsSize) {
    // 654.321,37 is beyond what a Single holds to the cent.
    s().BasesSuma = DeCentimos(65432137);
    modelo->ValidarBase(0, "2000");  // 2.100,00
    EXPECT_EQ(modelo->lblBasesSuma, "656.421,37");
    modelo->ValidarBase(0, "1.000");  // 1,05 replaces 2.100,00
    EXPECT_EQ(modelo->lblBasesSuma, "654.322,42");
    EXPECT_EQ(modelo->lblBaseReguladora, "163.580,60");  // 654.322,42 / 4 = 163.580,605, to the even cent
    // Clearing takes out exactly the 1,05 that was put in, and the sum is back at its starting
    // figure with no residue.
    modelo->ValidarBase(0, "");
    EXPECT_EQ(modelo->lblBasesSuma, "654.321,37");
}

TEST_F(ModeloBasesVentana, ClearingABaseRemovesItsTotalAndEmptiesBothCells) {
    modelo->ValidarBase(0, "2000");
    modelo->ValidarBase(2, "1000");
    // An empty text is a request to clear, not a base that is not numeric, so no message is shown.
    // The sum goes from 3.100,00 to 1.000,00.
    modelo->ValidarBase(0, "");
    EXPECT_EQ(modelo->Celda(0, 3), "");
    EXPECT_EQ(modelo->Celda(0, 5), "");
    EXPECT_FLOAT_EQ(s().BasesSuma, 1000);
    EXPECT_EQ(modelo->lblBasesSuma, "1.000,00");
    EXPECT_EQ(modelo->lblBaseReguladora, "250,00");
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(ModeloBasesVentana, RefusedBasesLeaveTheCellAsItWas) {
    struct Caso {
        int fila;
        const char* tecleado;
        std::string mensaje;
    };
    // 3074,11 is one cent over the maximum, and 3.100,01 shows the point taken as a thousands
    // separator when a comma follows. 2500 is under the maximum but over the 728,1 that a month
    // without contribution may carry.
    const Caso casos[] = {
        {0, "12a", kNoNumerico},
        {0, "-5", kNoNumerico},
        {0, "3074,11", kMaxima},
        {0, "3.100,01", kMaxima},
        {1, "2500",
         "La base de cotización supera la base mínima y no tiene cotizaciones en este mes: \r\n"
         "La base mínima de cotización es: 728,1 euros"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        grabadora.mensajes.clear();
        FilaBase& f = s().rsBases.filas()[static_cast<std::size_t>(c.fila)];
        // Base, total and sum are set to agree with each other, so a refusal that had already
        // taken the old total out of the sum would show.
        f.Base = "500,00";
        f.Total = "500,00";
        f.estado = FilaBase::Estado::SinCambios;
        s().BasesSuma = 500;
        // Set to true so that the false expected below can only come from the call.
        s().MostrarMsgNoAlta = true;
        s().PortaPapeles = "antes";
        // The result is true for a refused base as well, so it does not tell whether the base was
        // stored; the message and the cells do.
        EXPECT_TRUE(modelo->ValidarBase(c.fila, c.tecleado));
        ASSERT_EQ(grabadora.mensajes.size(), 1u);
        EXPECT_EQ(grabadora.mensajes[0].texto, c.mensaje);
        EXPECT_EQ(grabadora.mensajes[0].titulo, "Información");
        EXPECT_EQ(f.Base, "500,00");
        EXPECT_EQ(f.Total, "500,00");
        EXPECT_FLOAT_EQ(s().BasesSuma, 500);
        EXPECT_FALSE(s().MostrarMsgNoAlta);
        // A refused text does not reach the clipboard, so "Repetir" goes on offering the last base
        // accepted.
        EXPECT_EQ(s().PortaPapeles, "antes");
    }
}

TEST_F(ModeloBasesVentana, AMonthWithoutContributionTakesUpToItsMinimum) {
    // The minimum of 02/2008 is 728,1 as stored in single precision.
    modelo->ValidarBase(1, "728,1");
    EXPECT_TRUE(grabadora.mensajes.empty());
    EXPECT_EQ(modelo->Celda(1, 3), "728,10");
    EXPECT_EQ(modelo->Celda(1, 5), "728,10");
    // One cent over the minimum is refused, and the 728,10 accepted before stays in the cell.
    modelo->ValidarBase(1, "728,11");
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(modelo->Celda(1, 3), "728,10");
}

TEST_F(ModeloBasesVentana, AMonthWithContributionMayCarryLessThanTheMinimum) {
    // The minimum is a ceiling for months without contribution and not a floor for the others: 100
    // is below the 699,9 of 01/2008 and is still stored without a word.
    modelo->ValidarBase(2, "100");
    EXPECT_TRUE(grabadora.mensajes.empty());
    EXPECT_EQ(modelo->Celda(2, 3), "100,00");
}

TEST_F(ModeloBasesVentana, TheMinimumOfTheRegimeContributedIsTheOneThatApplies) {
    // With a regime found for the month, the ceiling at the minimum no longer applies, and 2500
    // only has to stay within the maximum of 3074,1.
    regimenDelMes["200802"] = "Autónomos";
    modelo->ValidarBase(1, "2500");  // no minimum check: the month has contributions
    EXPECT_TRUE(grabadora.mensajes.empty());
    EXPECT_EQ(modelo->Celda(1, 3), "2500,00");
}

TEST_F(ModeloBasesVentana, AMonthWithoutReferenceFiguresRefusesAnyBaseAboveZero) {
    // Without figures the maximum reads as 0, so even a base of 10 is above it and the message
    // quotes 0 euros.
    nav.tablas = TablasReferencia();
    modelo->ValidarBase(0, "10");
    ASSERT_EQ(textos().size(), 1u);
    EXPECT_EQ(textos()[0],
              "La base de cotización introducida es superior a la base máxima.\r\nLa base máxima es : 0 euros");
    EXPECT_EQ(modelo->Celda(0, 3), "");
}

TEST_F(ModeloBasesVentana, EnterCommitsMovesDownAndF2RepeatsTheLastBase) {
    modelo->CambiarCelda(0, 3);
    modelo->Intro(std::string("1.234,56"));
    EXPECT_EQ(modelo->Celda(0, 3), "1234,56");
    EXPECT_EQ(modelo->filaActual, 1);
    // Enter keeps the text as it was typed, with its point, and not the normalized 1234,56 of the
    // cell.
    EXPECT_EQ(s().PortaPapeles, "1.234,56");
    // The next month has no contribution: the repeated base is refused there.
    modelo->F2();
    EXPECT_EQ(textos().size(), 1u);
    EXPECT_EQ(modelo->Celda(1, 3), "");
    // The current row moves down even though the base was refused, and the clipboard keeps its
    // text, so the next F2 can use it in 01/2008.
    EXPECT_EQ(modelo->filaActual, 2);
    modelo->F2();
    EXPECT_EQ(modelo->Celda(2, 3), "1234,56");
    EXPECT_EQ(modelo->Celda(2, 5), "1.234,56");
    EXPECT_EQ(modelo->filaActual, 2);  // the last month stays current
}

TEST_F(ModeloBasesVentana, ALongBaseIsRepeatedByItsFirstEightCharacters) {
    // Row 1 needs a contribution, or the repeated 1234,56 would be refused for being above its
    // minimum of 728,1.
    regimenDelMes["200802"] = "General";
    modelo->Intro(std::string("1234,5678"));
    // The text typed has nine characters, so the last digit is lost. It makes no difference to the
    // base, which is cut to the cent anyway.
    EXPECT_EQ(s().PortaPapeles, "1234,567");
    modelo->Barra("Repetir");
    EXPECT_EQ(modelo->Celda(1, 3), "1234,56");
    EXPECT_EQ(modelo->Celda(1, 5), "1.234,56");
}

TEST_F(ModeloBasesVentana, EnterOnAnUneditedCellOffersItsBaseAgain) {
    modelo->ValidarBase(0, "1500");
    // Validating has just filled the clipboard with the typed "1500"; emptying it shows that the
    // "1500,00" below comes from the cell.
    s().PortaPapeles.clear();
    modelo->CambiarCelda(0, 3);
    modelo->Intro();
    EXPECT_EQ(s().PortaPapeles, "1500,00");
    EXPECT_EQ(modelo->filaActual, 1);
}

TEST_F(ModeloBasesVentana, RepeatWithAnEmptyClipboardOnlyMovesOn) {
    // The clipboard is empty because SetUp ended by activating the window.
    modelo->F2();
    EXPECT_EQ(modelo->Celda(0, 3), "");
    EXPECT_EQ(modelo->filaActual, 1);
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(ModeloBasesVentana, ActivationClearsTheClipboard) {
    modelo->Intro(std::string("1000"));
    ASSERT_FALSE(s().PortaPapeles.empty());
    modelo->Activar();
    EXPECT_TRUE(s().PortaPapeles.empty());
}

TEST_F(ModeloBasesVentana, MaximumsTellAboutGapsOnlyWhenSomeMonthReceivedAMinimum) {
    for (bool lagunas : {false, true}) {
        SCOPED_TRACE(lagunas);
        grabadora.mensajes.clear();
        rellenos.clear();
        lagunasTrasRelleno = lagunas;
        modelo->Barra("Maximas");
        // The gap fill goes after the maximums. The toolbar key is written without an accent,
        // "Maximas", while the engine is given "Máximas".
        EXPECT_EQ(rellenos, (std::vector<std::string>{"Máximas", "Lagunas"}));
        if (lagunas)
            EXPECT_EQ(textos(), std::vector<std::string>{
                                    "Se han aplicado las bases máximas.\r\n"
                                    "En los meses en que no existió obligación de cotizar\r\n"
                                    "se han asignado bases mínimas ('integración de lagunas')"});
        else
            EXPECT_TRUE(textos().empty());
    }
}

TEST_F(ModeloBasesVentana, MinimumsSayNothing) {
    // With the flag raised the maximums would show their notice, so the silence here belongs to
    // this command and not to a lack of gaps.
    lagunasTrasRelleno = true;
    modelo->Barra("Minimas");
    EXPECT_EQ(rellenos, (std::vector<std::string>{"Mínimas", "Lagunas"}));
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(ModeloBasesVentana, DeleteAllEmptiesEveryBaseThenFillsTheGaps) {
    modelo->ValidarBase(0, "2000");
    modelo->ValidarBase(2, "1000");
    // Leaves the last row current so that the return to row 0 after the deletion can be seen.
    modelo->CambiarCelda(2, 3);
    lagunasTrasRelleno = true;
    // Asked first, as deleting every period is: No leaves everything.
    modelo->Barra("BorrarTodas");
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].tipo, Grabadora::Tipo::Pregunta);
    EXPECT_EQ(grabadora.mensajes[0].texto, "¿Realmente desea eliminar todas las bases?");
    EXPECT_EQ(grabadora.mensajes[0].titulo, "Confirmación de borrado");
    EXPECT_EQ(modelo->Celda(0, 3), "2000,00");
    EXPECT_FLOAT_EQ(s().BasesSuma, 3100);
    EXPECT_TRUE(rellenos.empty());
    // The new recorder forgets the first question and its No; the answer prepared next is the Yes
    // for the second attempt.
    grabadora = Grabadora();
    grabadora.PrepararRespuesta(true);
    modelo->Barra("BorrarTodas");
    // The confirmation is recorded first; taking it out leaves only the closing notice for the
    // comparison of texts.
    grabadora.mensajes.erase(grabadora.mensajes.begin());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(modelo->Celda(i, 3), "");
        EXPECT_EQ(modelo->Celda(i, 5), "");
    }
    EXPECT_EQ(s().BasesSuma, 0);
    EXPECT_EQ(s().BaseReguladora, 0);
    EXPECT_EQ(modelo->lblBasesSuma, "0,00");
    EXPECT_EQ(modelo->lblBaseReguladora, "0,00");
    EXPECT_EQ(modelo->filaActual, 0);
    EXPECT_TRUE(modelo->dbgBasesVisible);
    // Nothing was added to this list by the attempt answered No, so the single entry belongs to
    // the confirmed deletion, whose gap fill runs alone, without maximums or minimums.
    EXPECT_EQ(rellenos, std::vector<std::string>{"Lagunas"});
    EXPECT_EQ(textos(), std::vector<std::string>{"Se han borrado todas las bases introducidas\r\n"
                                                 "excepto las bases mínimas asignadas a los periodos \r\n"
                                                 "sin obligación de cotizar ('lagunas')"});
    // Only the rows that held something are to be written back.
    EXPECT_EQ(s().rsBases.filas()[1].estado, FilaBase::Estado::SinCambios);
}

TEST_F(ModeloBasesVentana, NavigationAndLeaving) {
    modelo->Anterior();
    modelo->Siguiente();
    modelo->Barra("Salir");  // answered No
    EXPECT_EQ(nav.pedidos, (std::vector<std::string>{"PintarPantalla frmPeriodos", "GestionarPantalla frmOpciones"}));
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].tipo, Grabadora::Tipo::Pregunta);
    EXPECT_EQ(grabadora.mensajes[0].texto, "¿Desea salir del programa?");
    EXPECT_EQ(grabadora.mensajes[0].titulo, "Jubilometro");
    // Answers are used up in the order prepared: the first exit gets No and requests nothing, the
    // second gets Yes.
    grabadora.PrepararRespuesta(false);
    grabadora.PrepararRespuesta(true);
    nav.pedidos.clear();
    modelo->Salir();
    EXPECT_TRUE(nav.pedidos.empty());
    modelo->Salir();
    // The scenario is saved and closed before the program is ended; the other way round there
    // would be no scenario work left to do safely.
    EXPECT_EQ(nav.pedidos, (std::vector<std::string>{"GuardarCerrarSupuesto", "TerminarPrograma"}));
    nav.pedidos.clear();
    modelo->Cerrar();
    // Closing the window saves the scenario but does not ask for the program to end.
    EXPECT_EQ(nav.pedidos, std::vector<std::string>{"GuardarCerrarSupuesto"});
}

TEST(ModeloBasesSinMotor, TheEngineProceduresAreRequired) {
    prueba::NavegacionGrabada nav;
    // An engine without its procedures is refused when the model is built, not at the first base
    // typed.
    EXPECT_THROW(ModeloBases(nav, ModeloBases::Motor{}), std::invalid_argument);
}

TEST_F(ModeloBasesVentana, AFailureWhileCheckingABaseIsReportedAndTheCellKept) {
    ModeloBases::Motor motor;
    motor.HallarCotizacionesMes = [](clsSupuesto&, std::string_view, std::string_view) {
        throw std::runtime_error("Fila ilegible");
    };
    motor.RellenarBases = [](clsSupuesto&, std::string_view) {};
    // A second model over the same navigation and scenario as the fixture's, differing only in its
    // engine, so the rows and figures are those of SetUp.
    ModeloBases conFallo(nav, motor);
    // The exception does not leave the call: it becomes an error message naming the window and the
    // procedure, and the result is true as for a refused base.
    EXPECT_TRUE(conFallo.ValidarBase(0, "1000"));
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].tipo, Grabadora::Tipo::Error);
    EXPECT_EQ(grabadora.mensajes[0].texto,
              "Formulario: frmBases\r\nProcedimiento: ValidarBase\r\n \r\nError Fila ilegible\r\n");
    EXPECT_EQ(conFallo.Celda(0, 3), "");
    EXPECT_EQ(conFallo.Celda(0, 5), "");
}

TEST_F(ModeloBasesVentana, TheMaximumAlsoBindsAMonthWithoutContribution) {
    FilaMaxMin mm;
    // The maximum is set below the minimum, so that 710 passes the limit of a month without
    // contribution (728,1) and can be refused only by the maximum.
    mm.Maximo = 700;
    mm.Minimo = {{"GEN", 728.1f}};
    nav.tablas.PonerMaxMin("2008", "02", mm);
    modelo->ValidarBase(1, "710");
    EXPECT_EQ(textos(), std::vector<std::string>{
                            "La base de cotización introducida es superior a la base máxima.\r\n"
                            "La base máxima es : 700 euros"});
    EXPECT_EQ(modelo->Celda(1, 3), "");
}

TEST_F(ModeloBasesVentana, ThePictureShowsTheMonthsOldestFirstWithGapsAndLimitsMarked) {
    ASSERT_TRUE(modelo->ValidarBase(0, "3074,1"));  // 03/2008 at the maximum
    ASSERT_TRUE(modelo->ValidarBase(1, "728,1"));   // 02/2008, no contribution, at its minimum
    // Written straight into the row, without validating, so no total is worked out; that is why
    // the month's total is expected to have no value.
    s().rsBases.filas()[2].Base = "699,90";         // 01/2008 at the minimum of "General"
    // The lookup of each month writes its answer in this same field, so the picture has to put the
    // earlier value back. "Autónomos" is not the regime of any month here, which makes a value
    // left behind visible.
    s().RegimenCotizado = "Autónomos";
    const auto meses = modelo->Grafico();
    ASSERT_EQ(meses.size(), 3u);
    EXPECT_EQ(meses[0].mes, "01");
    EXPECT_EQ(meses[2].mes, "03");
    EXPECT_TRUE(meses[0].enMinimo);
    EXPECT_FALSE(meses[0].sinCotizacion);
    EXPECT_FALSE(meses[0].total.has_value());
    EXPECT_TRUE(meses[1].sinCotizacion);
    EXPECT_TRUE(meses[1].enMinimo);
    EXPECT_TRUE(meses[2].enMaximo);
    EXPECT_FALSE(meses[2].enMinimo);
    // 3074,1 by the index 1,05 is 3227,805, cut to the cent.
    EXPECT_FLOAT_EQ(*meses[2].total, 3227.8f);
    // The month lookups leave the scenario's own regime as it was.
    EXPECT_EQ(s().RegimenCotizado, "Autónomos");
    // A row marked as deleted is still in the set but is left out of the picture, so two months
    // remain.
    s().rsBases.filas()[1].estado = FilaBase::Estado::Borrada;
    EXPECT_EQ(modelo->Grafico().size(), 2u);
}
