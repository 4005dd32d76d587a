// Banks 707, 224, 246, 212, 643 and 604: one digit and free field over agency,
// wallet, agreement and nosso número, each printed its own way.
#include <gtest/gtest.h>

#include "TextoNosTestes.h"

#include "Impressao.h"
#include "core/Error.h"

using namespace billing;
using namespace Qt::StringLiterals;
using impressao::Imprimir;

// The file's own names, apart from those of the units compiled in its batch.
namespace bancosagenciacarteiratest {

namespace {

void Preencher(TboTitulo& t, const QString& ABanco) {
    impressao::DoBanco(t, ABanco);
    t.Carteira = u"101"_s;
    t.Cedente.CodigoConvenio = u"7654321"_s;
    t.Cedente.CodigoCedente = u"9876"_s;
    t.Cedente.DigitoCodigoCedente = u"3"_s;
}

TEST(BancosAgenciaCarteira, SharedDigitAndFreeField) {
    for (const QString& banco : {u"707"_s, u"224"_s, u"246"_s, u"212"_s, u"643"_s, u"604"_s}) {
        TboTitulo t;
        Preencher(t, banco);
        EXPECT_EQ(t.DigitoNossoNumero(), u"2"_s) << banco.toStdString();
        EXPECT_EQ(impressao::CampoLivre(t), u"1234101765432100000001232"_s) << banco.toStdString();
        // A longer nosso número keeps its last ten digits.
        t.NossoNumero = u"990000000123"_s;
        EXPECT_EQ(impressao::CampoLivre(t), u"1234101765432100000001232"_s) << banco.toStdString();
    }
}

TEST(BancosAgenciaCarteira, EachPrintsAgencyPayeeAndNossoNumeroItsOwnWay) {
    struct Caso {
        QString banco;
        QString agenciaCedente;
        QString nossoNumero;
        QString uso;
    } casos[] = {
        {u"707"_s, u"1234-5/0009876-3"_s, u"12345/101/0000000123-2"_s, u" uso "_s},
        {u"224"_s, u"1234/0000098763"_s, u"1234/101/0000000123-2"_s, u" uso "_s},
        {u"246"_s, u"01234/000098763"_s, u"12345/101/0000000123-2"_s, u"uso"_s},
        {u"212"_s, u"01234/000098763"_s, u"12345/101/0000000123-2"_s, u"uso"_s},
        {u"643"_s, u"1234/0009876"_s, u"1234/101/00000001232"_s, u" uso "_s},
        {u"604"_s, u"12345/000098763"_s, u"12345/101/0000000123-2"_s, u"uso"_s},
    };
    for (const Caso& c : casos) {
        TboTitulo t;
        Preencher(t, c.banco);
        EXPECT_EQ(Imprimir(t),
                  (impressao::Impresso{c.agenciaCedente, c.nossoNumero, u"101"_s, u"DM"_s, c.uso}))
            << c.banco.toStdString();
    }
}

TEST(BancosAgenciaCarteira, ANonDigitInTheDigitsInputIsAConversionError) {
    TboTitulo t;
    Preencher(t, u"707"_s);
    t.Carteira = u"1A1"_s;
    EXPECT_THROW(t.DigitoNossoNumero(), plat::ConvertError);
    // Agreement and payee code are only laid out, never checked here.
    Preencher(t, u"707"_s);
    t.Cedente.CodigoConvenio = u"ABC"_s;
    EXPECT_EQ(impressao::CampoLivre(t).mid(7, 7), u"0000ABC"_s);
}

}  // namespace

}  // namespace bancosagenciacarteiratest
