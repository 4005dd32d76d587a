#include "billing/boCob237.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado237 = RegistrarClasseBanco(u"TboBanco237"_s, MetodosDe<TboBanco237>());

QString Correspondente(const TboTitulo& ATitulo) {
    return ATitulo.Cedente.ContaBancaria.BancoCorrespondente;
}

// Safra's titles billed through Bradesco carry a two-digit year. It is the
// year of the boleto's processing date, so that printing the boleto again
// later gives the same code; only a title without that date takes today's.
QString AnoSafra(const TboTitulo& ATitulo) {
    const QDate data = ATitulo.DataProcessamento.isValid() ? ATitulo.DataProcessamento.date()
                                                           : QDate::currentDate();
    return data.toString(u"yy"_s);
}

// Year, nosso número and its Safra digit: what stands where the 11-digit
// nosso número would for correspondent 422.
QString NossoNumeroSafra(const TboTitulo& ATitulo) {
    const QString n8 = Zeros(ATitulo.NossoNumero, 8);
    return AnoSafra(ATitulo) + n8 + Modulo11Safra(n8, 9, false);
}

QString Agencia(const TboTitulo& ATitulo) {
    return Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4);
}

}  // namespace

QString TboBanco237::GetNomeBanco() {
    return u"BRADESCO S.A."_s;
}

QString TboBanco237::DigitoP(const QString& AValor) {
    const int resto = Modulo11(AValor, 7, true).toInt();
    if (resto == 1)
        return u"P"_s;
    return QString::number(resto == 0 ? 0 : 11 - resto);
}

QString TboBanco237::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    const QString correspondente = Correspondente(ATitulo);
    const QString carteira = Zeros(ATitulo.Carteira, 2);
    if (correspondente == u"320"_s) {
        return DigitoP(carteira +
                       Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgenciaCorrespondente, 2) +
                       Zeros(ATitulo.NossoNumero, 9));
    }
    if (correspondente == u"422"_s)
        return DigitoP(carteira + NossoNumeroSafra(ATitulo));
    return DigitoCarteiraNossoNumero(ATitulo);
}

QString TboBanco237::DigitoCarteiraNossoNumero(const TboTitulo& ATitulo) {
    return DigitoP(Zeros(ATitulo.Carteira, 2) + Zeros(ATitulo.NossoNumero, 11));
}

// Free field (25), by correspondent bank:
//   1-4    agency
//   5-6    wallet
//   7-17   nosso número (422: two-digit year, 8 digits and their Safra digit)
//   18-24  account (229 and 707: the payee code)
//   25     "0"
QString TboBanco237::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const QString correspondente = Correspondente(ATitulo);
    const QString inicio = Agencia(ATitulo) + Zeros(ATitulo.Carteira, 2);
    if (correspondente == u"229"_s || correspondente == u"707"_s) {
        return inicio + Zeros(ATitulo.NossoNumero, 11) + Zeros(ATitulo.Cedente.CodigoCedente, 7) +
               u'0';
    }
    if (correspondente == u"422"_s) {
        return inicio + NossoNumeroSafra(ATitulo) +
               Zeros(ATitulo.Cedente.ContaBancaria.NumeroConta, 7) + u'0';
    }
    return CampoLivreConta(ATitulo);
}

QString TboBanco237::CampoLivreConta(const TboTitulo& ATitulo) {
    return Agencia(ATitulo) + Zeros(ATitulo.Carteira, 2) + Zeros(ATitulo.NossoNumero, 11) +
           Zeros(ATitulo.Cedente.ContaBancaria.NumeroConta, 7) + u'0';
}

QString TboBanco237::CodigoCedenteImpresso(const TboTitulo& ATitulo) {
    const QString& codigo = ATitulo.Cedente.CodigoCedente;
    return Zeros(codigo, codigo.size() < 8 ? 7 : int(codigo.size())) + u'-' +
           ATitulo.Cedente.DigitoCodigoCedente;
}

QString TboBanco237::AgenciaCodigoCedente(const TboTitulo& ATitulo) {
    return Agencia(ATitulo) + u'-' + ATitulo.Cedente.ContaBancaria.DigitoAgencia + u'/' +
           CodigoCedenteImpresso(ATitulo);
}

void TboBanco237::UsoBancoSeteDigitos(const TboTitulo& ATitulo, QString& AUsoBanco) {
    const QString& uso = ATitulo.Cedente.ContaBancaria.UsoBanco;
    if (!uso.trimmed().isEmpty())
        AUsoBanco = Zeros(uso, 7);
}

void TboBanco237::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString digito = CalcularDigitoNossoNumero(ATitulo);
    AAgenciaCodigoCedente = AgenciaCodigoCedente(ATitulo);
    AEspecieDocumento = u"DM"_s;
    if (conta.BancoCorrespondente.isEmpty() && conta.NossoNumeroRegraPadrao == 1) {
        ACarteira = Zeros(ATitulo.Carteira, 3);
        ANossoNumero = ACarteira + u'/' + Zeros(ATitulo.NossoNumero.left(4), 4) + u'/' +
                       Zeros(ATitulo.NossoNumero, 7) + u'-' + digito;
        UsoBancoSeteDigitos(ATitulo, AUsoBanco);
        return;
    }
    ACarteira = Zeros(ATitulo.Carteira, 2);
    if (conta.BancoCorrespondente != u"422"_s) {
        ANossoNumero = ACarteira + u'/' + Zeros(ATitulo.NossoNumero, 11) + u'-' + digito;
        AUsoBanco = conta.UsoBanco;
        return;
    }
    ANossoNumero = ACarteira + u'/' + AnoSafra(ATitulo) + Zeros(ATitulo.NossoNumero, 8) +
                   Modulo11Safra(ATitulo.NossoNumero, 9, false) + u'-' + digito;
    const QString uso = conta.UsoBanco.trimmed();
    AUsoBanco = uso.isEmpty() ? u"CIP130"_s : uso;
}

bool TboBanco237::GerarRemessa(TboCobranca*, QStringList&) {
    return false;
}

bool TboBanco237::LerRetorno(TboCobranca*, const QStringList&) {
    return false;
}

}  // namespace billing
