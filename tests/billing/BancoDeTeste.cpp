#include "BancoDeTeste.h"

#include "billing/boCobranca.h"
#include "core/DateTime.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace {

struct TboBanco998 {
    static QString GetNomeBanco() { return u"Banco de Teste"_s; }
    static QString CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
        return Modulo11(ATitulo.NossoNumero, 9, false);
    }
    static QString GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
        return ATitulo.NossoNumero;
    }
    static void FormatarBoleto(const TboTitulo& ATitulo, QString&, QString& ANossoNumero, QString&,
                               QString&, QString&) {
        ANossoNumero = ATitulo.NossoNumero + u'-' + CalcularDigitoNossoNumero(ATitulo);
    }
    static bool GerarRemessa(TboCobranca*, QStringList&) { return false; }
    static bool LerRetorno(TboCobranca*, const QStringList&) { return false; }
};

const bool registrados = RegistrarClasseBanco(u"TboBanco998"_s, MetodosDe<TboBanco998>()) &&
                         RegistrarClasseBanco(u"TboBanco997"_s, TboMetodosBanco{});

}  // namespace

namespace bancodeteste {

void Preencher(TboTitulo& ATitulo, const QString& ACampoLivre) {
    ATitulo.Cedente.ContaBancaria.Banco.SetCodigo(kCodigoCompleto);
    ATitulo.NossoNumero = ACampoLivre;
    ATitulo.DataVencimento = plat::makeDateTime(QDate(2009, 8, 14));
}

}  // namespace bancodeteste
