#include "billing/boCob341.h"

#include <algorithm>

#include "billing/boCnabCampos.h"
#include "billing/boCobCNAB.h"
#include "core/Error.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado341 = RegistrarClasseBanco(u"TboBanco341"_s, MetodosDe<TboBanco341>());

QString AgenciaConta341(const TboTitulo& ATitulo) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    return Zeros(conta.CodigoAgencia, 4) + Zeros(conta.NumeroConta, 5);
}

}  // namespace

QString TboBanco341::GetNomeBanco() {
    return u"Banco Itaú S.A."_s;
}

QString TboBanco341::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo10(AgenciaConta341(ATitulo) + Zeros(ATitulo.Carteira, 3) +
                    Zeros(ATitulo.NossoNumero, 8));
}

// Free field (25):
//   1-3    wallet
//   4-11   nosso número
//   12     its digit (agency, account, wallet and nosso número)
//   13-16  agency
//   17-21  account
//   22     modulo 10 of agency and account
//   23-25  "000"
QString TboBanco341::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const QString agenciaConta = AgenciaConta341(ATitulo);
    return Zeros(ATitulo.Carteira, 3) + Zeros(ATitulo.NossoNumero, 8) +
           CalcularDigitoNossoNumero(ATitulo) + agenciaConta + Modulo10(agenciaConta) + u"000"_s;
}

void TboBanco341::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'/' +
                            Zeros(ATitulo.Cedente.CodigoCedente, 5) + u'-' +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ACarteira = Zeros(ATitulo.Carteira, 3);
    ANossoNumero = ACarteira + u'/' + Zeros(ATitulo.NossoNumero, 8) + u'-' +
                   CalcularDigitoNossoNumero(ATitulo);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco341::GerarRemessa(TboCobranca* ACobranca, QStringList& Remessa) {
    return GerarRemessaCNAB400Itau(ACobranca, Remessa, u"341"_s, GetNomeBanco());
}

bool TboBanco341::LerRetorno(TboCobranca* ACobranca, const QStringList& Retorno) {
    return LerRetornoCNAB400Itau(ACobranca, Retorno, u"341"_s, GetNomeBanco());
}

// ---------------------------------------------------------------------------
// CNAB 400 of Itaú (and of bank 653)

namespace {

// Occurrence (109-110) of a remittance detail; any other is refused.
constexpr TCodigoEnum<TTipoOcorrencia> kOcorrenciaRemessa341[] = {
    {toRemessaRegistrar, u"01"},          {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"}, {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},  {toRemessaAlterarNumeroControle, u"08"},
    {toRemessaProtestar, u"09"},          {toRemessaCancelarInstrucaoProtesto, u"18"},
    {toRemessaDispensarJuros, u"47"},
};

// Species (148-149) of a remittance detail, "99" for any other; read back
// from 174-175 of a return detail.
constexpr TCodigoEnum<TEspecieDocumento> kEspecie341[] = {
    {edDuplicataMercantil, u"01"},
    {edDuplicataMercantialIndicacao, u"01"},
    {edNotaPromissoria, u"02"},
    {edNotaPromissoriaRural, u"02"},
    {edNotaSeguro, u"03"},
    {edMensalidadeEscolar, u"04"},
    {edRecibo, u"05"},
    {edContrato, u"06"},
    {edCosseguros, u"07"},
    {edDuplicataServico, u"08"},
    {edDuplicataServicoIndicacao, u"08"},
    {edLetraCambio, u"09"},
    {edNotaDebito, u"13"},
};

// Positions 31-46 of the header and 22-37 of a detail: "00", the account (5)
// and its digit, blanks (8).
QString Conta341(const TboTitulo& ATitulo) {
    return u"00"_s + ContaRemessa400(ATitulo.Cedente.ContaBancaria, 5) + Brancos(8);
}

// Remittance header (400), from the first title:
//   1        "0" header
//   2        "1" remittance
//   3-9      "REMESSA"
//   10-11    "01" collection
//   12-26    "COBRANCA"
//   27-30    agency
//   31-32    "00"
//   33-37    account
//   38       account digit
//   39-46    blanks
//   47-76    payee name
//   77-79    bank code
//   80-94    bank name
//   95-100   file date, ddmmyy
//   101-394  blanks
//   395-400  "000001" sequence
QString CabecalhoRemessa(const TboCobranca& ACobranca, const TboTitulo& ATitulo) {
    QString r;
    r.reserve(400);
    r += InicioCabecalhoRemessa400(ATitulo);
    r += Conta341(ATitulo);
    r += CedenteCabecalhoRemessa400(ATitulo, ATitulo.Cedente.ContaBancaria.Banco.Nome(),
                                    ACobranca.DataArquivo);
    r += Brancos(294);
    r += u"000001"_s;
    return r;
}

// Remittance detail (400), one per title:
//   1        "1" detail
//   2-3      payee inscription type (01 CPF, 02 CNPJ, 03 other)
//   4-17     payee CPF/CNPJ
//   18-21    agency
//   22-23    "00"
//   24-28    account
//   29       account digit
//   30-37    blanks
//   38-62    seu número
//   63-70    nosso número
//   71-83    zeros: quantity of currency
//   84-86    wallet
//   87-107   blanks
//   108      "I" wallet code
//   109-110  occurrence
//   111-120  document number
//   121-126  due date, ddmmyy
//   127-139  ValorDocumento, cents
//   140-142  bank code
//   143-147  zeros: collecting agency
//   148-149  species
//   150      acceptance, A or N
//   151-156  document date, ddmmyy
//   157-160  blanks: instructions 1 and 2
//   161-173  ValorMoraJuros (per day), cents
//   174-179  discount date, ddmmyy, zeros when unset
//   180-192  ValorDesconto, cents
//   193-205  ValorIOF, cents
//   206-218  ValorAbatimento, cents
//   219-220  payer inscription type
//   221-234  payer CPF/CNPJ
//   235-264  payer name
//   265-274  blanks
//   275-314  payer street, number and complement
//   315-326  district
//   327-334  postcode, zero-filled on the right
//   335-349  city
//   350-351  state, right-aligned
//   352-394  blanks
//   395-400  sequence: title index + 2
QString DetalheRemessa(const TboTitulo& t, int AIndice) {
    QString r;
    r.reserve(400);
    r += InicioDetalheRemessa400(t);
    r += Conta341(t);
    r += Esquerda(t.SeuNumero, 25);
    r += Zeros(t.NossoNumero, 8);
    r += QString(13, u'0');
    r += Zeros(t.Carteira, 3);
    r += Brancos(21);
    r += u'I';
    r += CodigoOcorrencia(kOcorrenciaRemessa341, t);
    r += Esquerda(t.NumeroDocumento, 10);
    r += VencimentoValorRemessa400(t);
    r += CodigoDoValor(kEspecie341, t.EspecieDocumento, u"99");
    r += t.AceiteDocumento == adSim ? u'A' : u'N';
    r += DataDDMMAA(t.DataDocumento);
    r += Brancos(4);
    r += CampoCentavos(t, t.ValorMoraJuros, 13, u"ValorMoraJuros"_s);
    r += DataVazia(t.DataDesconto) ? u"000000"_s : DataDDMMAA(t.DataDesconto);
    r += CampoCentavos(t, t.ValorDesconto, 13, u"ValorDesconto"_s);
    r += CampoCentavos(t, t.ValorIOF, 13, u"ValorIOF"_s);
    r += CampoCentavos(t, t.ValorAbatimento, 13, u"ValorAbatimento"_s);
    r += SacadoRemessa400(t.Sacado, 30);
    r += Brancos(43);
    r += Zeros(QString::number(AIndice + 2), 6);
    return r;
}

// Occurrence (109-110) of a return detail, apart from the tariff codes
// (OcorrenciaRetorno); a code in neither is another occurrence.
constexpr TCodigoEnum<TTipoOcorrencia, int> kOcorrenciaRetorno341[] = {
    {toRetornoRegistroConfirmado, 2},
    {toRetornoRegistroRecusado, 3},
    {toRetornoLiquidado, 6},
    {toRetornoLiquidado, 8},
    {toRetornoBaixado, 9},
    {toRetornoTituloEmSer, 11},
    {toRetornoAbatimentoConcedido, 12},
    {toRetornoAbatimentoCancelado, 13},
    {toRetornoVencimentoAlterado, 14},
    {toRetornoComandoRecusado, 16},
    {toRetornoComandoRecusado, 17},
    {toRetornoRecebimentoInstrucaoProtestar, 19},
    {toRetornoRecebimentoInstrucaoSustarProtesto, 20},
    {toRetornoEncaminhadoACartorio, 23},
    {toRetornoProtestado, 32},
    {toRetornoDespesasProtesto, 34},
    {toRetornoDespesasProtesto, 45},
    {toRetornoDespesasSustacaoProtesto, 35},
    {toRetornoDespesasSustacaoProtesto, 46},
};

TTipoOcorrencia OcorrenciaRetorno(int ACodigo) {
    if ((ACodigo >= 26 && ACodigo <= 30) || ACodigo == 33 || (ACodigo >= 36 && ACodigo <= 44) ||
        ACodigo == 48 || (ACodigo >= 51 && ACodigo <= 56)) {
        return toRetornoDebitoTarifas;
    }
    return ValorDoCodigo(kOcorrenciaRetorno341, ACodigo, toRetornoOutrasOcorrencias);
}

// Species (174-175) of a return detail: none when blank, else a number.
TEspecieDocumento EspecieRetorno(const TRegistroRetorno& ARegistro) {
    if (ARegistro.Texto(174, 2).trimmed().isEmpty())
        return edOutros;
    const int codigo = ARegistro.Inteiro(174, 2, "EspecieDocumento");
    return ValorDoCodigo(kEspecie341, Zeros(QString::number(codigo), 2), edOutros);
}

// Return detail (400), as read:
//   2-3      payee inscription type
//   4-17     payee CPF/CNPJ
//   18-21    agency
//   24-28    account, also the payee code
//   29       account digit, also the payee code's digit
//   38-62    seu número
//   63-70    nosso número
//   83-85    wallet
//   109-110  occurrence
//   153-165  ValorDocumento, cents
//   174-175  species
//   176-188  ValorDespesaCobranca, cents
//   215-227  ValorIOF, cents
//   228-240  ValorAbatimento, cents
//   241-253  ValorDesconto, cents
//   267-279  ValorMoraJuros, cents
//   280-292  ValorOutrosCreditos, cents
//   296-301  credit date, ddmmyy
//   325-354  payer name
std::unique_ptr<TboTitulo> DetalheRetorno(const TRegistroRetorno& d, const QString& ANomeCedente,
                                          const QString& ACodigo) {
    auto t = TituloRetorno400(d, ANomeCedente, ACodigo);
    TboCedente& cedente = t->Cedente;
    TboContaBancaria& conta = cedente.ContaBancaria;
    conta.NumeroConta = d.Texto(24, 5);
    cedente.CodigoCedente = conta.NumeroConta;
    conta.DigitoConta = d.Texto(29, 1);
    cedente.DigitoCodigoCedente = conta.DigitoConta;
    t->NossoNumero = d.Texto(63, 8);
    t->Carteira = d.Texto(83, 3);
    t->TipoOcorrencia = OcorrenciaRetorno(d.Inteiro(109, 2, "TipoOcorrencia"));
    t->ValorDocumento = d.Centavos(153, 13, "ValorDocumento");
    t->EspecieDocumento = EspecieRetorno(d);
    LerValoresRetorno400(d, *t);
    t->DataCredito = d.DataDDMMAA(296, "DataCredito");
    t->Sacado.TipoInscricao = tiOutro;
    return t;
}

}  // namespace

bool GerarRemessaCNAB400Itau(TboCobranca* ACobranca, QStringList& Remessa, const QString& ACodigo,
                             const QString& ANome) {
    Remessa.clear();
    const TboTituloList& titulos = ACobranca->Titulos();
    Remessa << CabecalhoRemessa(*ACobranca, titulos.Items(0));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TboTitulo& titulo = titulos.Items(i);
        if (Zeros(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3) != ACodigo) {
            throw plat::Error(u"Titulo não pertence ao banco %1 - %2"_s.arg(ACodigo, ANome));
        }
        Remessa << DetalheRemessa(titulo, i);
    }
    Remessa << TrailerRemessa400(titulos.Count());
    return true;
}

// Return header (400), as read:
//   1-19     "02RETORNO01COBRANCA"
//   47-76    payee name
//   77-79    bank code
//   95-100   file date, ddmmyy
//   109-113  file number
// Details are the lines between the header and the trailer that start with
// "1"; any other record is passed over.
// Return trailer (400), as checked:
//   1        "9" trailer
//   213-220  number of details
//   221-234  sum of the details' ValorDocumento, cents
//   395-400  sequence: number of records
bool LerRetornoCNAB400Itau(TboCobranca* ACobranca, const QStringList& Retorno,
                           const QString& ACodigo, const QString& ANome) {
    ACobranca->Titulos().Clear();
    if (Retorno.isEmpty())
        throw plat::Error(u"O retorno está vazio. Não há dados para processar"_s);
    const TRegistroRetorno cabecalho(Retorno[0], 1, kRegistro400);
    if (cabecalho.Texto(1, 19) != u"02RETORNO01COBRANCA"_s) {
        throw plat::Error(ACobranca->NomeArquivo + u" não é um arquivo de retorno de cobrança"_s);
    }
    if (cabecalho.Texto(77, 3) != ACodigo) {
        throw plat::Error(
            u"Este não é um retorno de cobrança do banco %1 - %2"_s.arg(ACodigo, ANome));
    }
    const QString nomeCedente = cabecalho.Texto(47, 30).trimmed();
    const QDateTime data = cabecalho.DataDDMMAA(95, "DataArquivo");
    const int numero = cabecalho.Inteiro(109, 5, "NumeroArquivo", true);
    TTitulosLidos titulos;
    titulos.reserve(size_t(std::max<qsizetype>(Retorno.size() - 2, 0)));
    plat::Currency total;
    const TRegistroRetorno trailer =
        PercorrerRetornoCNAB400(Retorno, [&](const TRegistroRetorno& ADetalhe) {
            titulos.push_back(DetalheRetorno(ADetalhe, nomeCedente, ACodigo));
            total += titulos.back()->ValorDocumento;
        });
    trailer.ConferirContagem(213, 8, "QuantidadeDetalhes", int64_t(titulos.size()));
    trailer.ConferirTotal(221, 14, "ValorTotal", total);
    ACobranca->DataArquivo = data;
    ACobranca->NumeroArquivo = numero;
    EntregarTitulos(*ACobranca, titulos);
    return true;
}

}  // namespace billing
