#include "billing/boCob104.h"

#include <utility>

#include "billing/boCnabCampos.h"
#include "billing/boCobCNAB.h"
#include "core/DateTime.h"
#include "core/Error.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado104 = RegistrarClasseBanco(u"TboBanco104"_s, MetodosDe<TboBanco104>());

// The species' abbreviation on the printed boleto; none for any other.
constexpr TCodigoEnum<TEspecieDocumento> kSiglaEspecie104[] = {
    {edApoliceSeguro, u"AP"},
    {edCheque, u"CH"},
    {edDuplicataMercantil, u"DM"},
    {edDuplicataMercantialIndicacao, u"DMI"},
    {edDuplicataRural, u"DR"},
    {edDuplicataServico, u"DS"},
    {edDuplicataServicoIndicacao, u"DSI"},
    {edFatura, u"FAT"},
    {edLetraCambio, u"LC"},
    {edMensalidadeEscolar, u"ME"},
    {edNotaCreditoComercial, u"NCC"},
    {edNotaCreditoExportacao, u"NCE"},
    {edNotaCreditoIndustrial, u"NCI"},
    {edNotaCreditoRural, u"NCR"},
    {edNotaDebito, u"ND"},
    {edNotaPromissoria, u"NP"},
    {edNotaPromissoriaRural, u"NPR"},
    {edNotaSeguro, u"NS"},
    {edParcelaConsorcio, u"PC"},
    {edRecibo, u"RC"},
    {edTriplicataMercantil, u"TM"},
    {edTriplicataServico, u"TS"},
};

}  // namespace

QString TboBanco104::GetNomeBanco() {
    return u"Caixa Econ. Federal"_s;
}

QString TboBanco104::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo11(Zeros(ATitulo.NossoNumero, 17), 9, false);
}

// Free field (25), N the 17-digit nosso número:
//   1-7    payee code (six digits and its digit, or seven digits)
//   8-10   N 3-5
//   11     N 1
//   12-14  N 6-8
//   15     N 2
//   16-24  N 9-17
//   25     modulo 11 of positions 1-24
QString TboBanco104::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const TboCedente& cedente = ATitulo.Cedente;
    const QString codigo = cedente.Cedente7posicoes ? Zeros(cedente.CodigoCedente, 7)
                                                    : Zeros(cedente.CodigoCedente, 6) +
                                                          Zeros(cedente.DigitoCodigoCedente, 1);
    const QString n = Zeros(ATitulo.NossoNumero, 17);
    const QString campo = codigo + n.mid(2, 3) + n[0] + n.mid(5, 3) + n[1] + n.mid(8, 9);
    return campo + Modulo11(campo, 9, false);
}

void TboBanco104::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboCedente& cedente = ATitulo.Cedente;
    const QString codigo = cedente.Cedente7posicoes ? Zeros(cedente.CodigoCedente, 7)
                                                    : Zeros(cedente.CodigoCedente, 6) + u'-' +
                                                          cedente.DigitoCodigoCedente;
    AAgenciaCodigoCedente = Zeros(cedente.ContaBancaria.CodigoAgencia, 4) + u'/' + codigo;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 17) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Formatar(ATitulo.Carteira, 2, true, u' ');
    AEspecieDocumento = CodigoDoValor(kSiglaEspecie104, ATitulo.EspecieDocumento, {});
    AUsoBanco = cedente.ContaBancaria.UsoBanco.trimmed();
}

// ---------------------------------------------------------------------------
// Remittance and return files, CNAB 240 and CNAB 400

bool TboBanco104::GerarRemessa(TboCobranca* ACobranca, QStringList& Remessa) {
    switch (ACobranca->LayoutArquivo) {
        case laCNAB240:
            return GerarRemessaCNAB240(ACobranca, Remessa);
        case laCNAB400:
            return GerarRemessaCNAB400(ACobranca, Remessa);
        case laOutro:
            break;
    }
    return false;
}

bool TboBanco104::LerRetorno(TboCobranca* ACobranca, const QStringList& Retorno) {
    ACobranca->Titulos().Clear();
    if (Retorno.isEmpty())
        throw plat::Error(u"O retorno está vazio. Não há dados para processar"_s);
    const qsizetype tamanho = Retorno[0].size();
    if (tamanho == 240) {
        ACobranca->LayoutArquivo = laCNAB240;
        LerRetornoCNAB240(ACobranca, Retorno);
    } else if (tamanho == 400) {
        ACobranca->LayoutArquivo = laCNAB400;
        LerRetornoCNAB400(ACobranca, Retorno);
    } else {
        ACobranca->LayoutArquivo = laOutro;
        throw plat::Error(u"Tamanho de registro inválido: %1"_s.arg(tamanho));
    }
    return true;
}

namespace {

const QString kCodigo = u"104"_s;

[[noreturn]] void RecusarRetornoDeOutroBanco() {
    throw plat::Error(u"Este não é um retorno de cobrança do banco %1 - %2"_s.arg(
        kCodigo, TboBanco104::GetNomeBanco()));
}

bool DoBanco104(const TboTitulo& ATitulo) {
    return Zeros(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3) == kCodigo;
}

// A model date as a point in time; an unset one is the run time's day zero.
QDateTime Instante(const QDateTime& AData) {
    return AData.isValid() ? AData : plat::makeDateTime(QDate(1899, 12, 30));
}

// Whole days from ADe to AAte, when AAte lies after ADe; -1 otherwise.
qint64 DiasDepois(const QDateTime& ADe, const QDateTime& AAte) {
    const QDateTime de = Instante(ADe);
    const QDateTime ate = Instante(AAte);
    if (!(ate > de))
        return -1;
    return de.msecsTo(ate) / (24LL * 60 * 60 * 1000);
}

// ---------------------------------------------------------------------------
// CNAB 240

// Inscription type (240), both ways; any other type is written "3" for the
// payee, "9" for the payer.
constexpr TCodigoEnum<TTipoInscricao> kInscricao240[] = {
    {tiPessoaFisica, u"1"},
    {tiPessoaJuridica, u"2"},
};

// The digit of agency (5) and account (12) together, in the headers and in
// segment P.
QString DigitoAgenciaConta(const TboContaBancaria& AConta) {
    return Modulo11(Zeros(AConta.CodigoAgencia, 5) + Zeros(AConta.NumeroConta, 12), 9, false);
}

// Movement code (240) of segments P and Q; any other occurrence is refused.
constexpr TCodigoEnum<TTipoOcorrencia> kMovimento104[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaConcederDesconto, u"07"},
    {toRemessaCancelarDesconto, u"08"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"10"},
    {toRemessaDispensarJuros, u"31"},
    {toRemessaAlterarNomeEnderecoSacado, u"31"},
};

// Issue and distribution of the boleto, positions 61 and 62 of segment P.
constexpr TCodigoEnum<TEmissaoBoleto> kEmissaoDistribuicao104[] = {
    {ebBancoEmite, u"11"},
    {ebClienteEmite, u"22"},
    {ebBancoReemite, u"41"},
    {ebBancoNaoReemite, u"52"},
};

QString EmissaoDistribuicao(const TboTitulo& ATitulo) {
    if (const QStringView* codigo = CodigoDoValor(kEmissaoDistribuicao104, ATitulo.EmissaoBoleto))
        return codigo->toString();
    throw plat::Error(
        u"Identificação inválida de emissão de boleto em remessa - Nosso número: %1 / Seu número: %2"_s
            .arg(ATitulo.NossoNumero, ATitulo.SeuNumero));
}

// Species (240) of segment P, "99" for any other.
constexpr TCodigoEnum<TEspecieDocumento> kEspecie240[] = {
    {edCheque, u"01"},
    {edDuplicataMercantil, u"02"},
    {edDuplicataMercantialIndicacao, u"03"},
    {edDuplicataServico, u"04"},
    {edDuplicataServicoIndicacao, u"05"},
    {edDuplicataRural, u"06"},
    {edLetraCambio, u"07"},
    {edNotaCreditoComercial, u"08"},
    {edNotaCreditoExportacao, u"09"},
    {edNotaCreditoIndustrial, u"10"},
    {edNotaCreditoRural, u"11"},
    {edNotaPromissoria, u"12"},
    {edNotaPromissoriaRural, u"13"},
    {edTriplicataMercantil, u"14"},
    {edTriplicataServico, u"15"},
    {edNotaSeguro, u"16"},
    {edRecibo, u"17"},
    {edFatura, u"18"},
    {edNotaDebito, u"19"},
    {edApoliceSeguro, u"20"},
    {edMensalidadeEscolar, u"21"},
    {edParcelaConsorcio, u"22"},
};

// The payee in both headers (240): its code (16), blanks (4), agency (5) and
// its digit, account (12) and its digit, the agency/account digit, its name
// (30).
QString ContaCedente240(const TboCedente& ACedente) {
    const TboContaBancaria& conta = ACedente.ContaBancaria;
    return Zeros(ACedente.CodigoCedente, 16) + Brancos(4) + Zeros(conta.CodigoAgencia, 5) +
           Zeros(conta.DigitoAgencia, 1) + Zeros(conta.NumeroConta, 12) +
           Zeros(conta.DigitoConta, 1) + DigitoAgenciaConta(conta) + Esquerda(ACedente.Nome, 30);
}

// File header (240), from the first title:
//   1-3      "104"
//   4-7      "0000" batch
//   8        "0" file header
//   9-17     blanks
//   18       payee inscription type (1 CPF, 2 CNPJ, 3 other)
//   19-32    payee CPF/CNPJ
//   33-48    payee code
//   49-52    blanks
//   53-57    agency
//   58       agency digit
//   59-70    account
//   71       account digit
//   72       agency/account digit
//   73-102   payee name
//   103-132  "CAIXA ECONOMICA FEDERAL"
//   133-142  blanks
//   143      "1" remittance
//   144-151  file date, ddmmyyyy
//   152-157  file time, hhmmss
//   158-163  file number
//   164-166  "030" layout version
//   167-171  zeros: density
//   172-191  blanks
//   192-211  "REMESSA-TESTE" in a test remittance, else blanks
//   212-240  blanks
QString CabecalhoArquivo240(const TboCobranca& ACobranca, const TboTitulo& ATitulo) {
    const TboCedente& cedente = ATitulo.Cedente;
    QString r;
    r.reserve(240);
    r += u"10400000"_s;
    r += Brancos(9);
    r += CodigoDoValor(kInscricao240, cedente.TipoInscricao, u"3");
    r += Zeros(cedente.NumeroCPFCGC, 14);
    r += ContaCedente240(cedente);
    r += Esquerda(u"CAIXA ECONOMICA FEDERAL"_s, 30);
    r += Brancos(10);
    r += u'1';
    r += DataDDMMAAAA(ACobranca.DataArquivo);
    r += ACobranca.DataArquivo.isValid() ? ACobranca.DataArquivo.time().toString(u"HHmmss"_s)
                                         : u"000000"_s;
    r += Zeros(QString::number(ACobranca.NumeroArquivo), 6);
    r += u"030"_s;
    r += u"00000"_s;
    r += Brancos(20);
    r += Esquerda(ACobranca.TipoMovimento == tmRemessaTeste ? u"REMESSA-TESTE"_s : QString(), 20);
    r += Brancos(29);
    return r;
}

// Batch header (240), from the first title:
//   1-3      "104"
//   4-7      "0001" batch
//   8        "1" batch header
//   9        "R" remittance
//   10-11    "01" collection
//   12-13    "00"
//   14-16    "020" layout version
//   17       blank
//   18       payee inscription type
//   19-33    payee CPF/CNPJ
//   34-49    payee code
//   50-53    blanks
//   54-58    agency
//   59       agency digit
//   60-71    account
//   72       account digit
//   73       agency/account digit
//   74-103   payee name
//   104-183  blanks: messages 1 and 2
//   184-191  file number
//   192-199  file date, ddmmyyyy
//   200-240  blanks
QString CabecalhoLote240(const TboCobranca& ACobranca, const TboTitulo& ATitulo) {
    const TboCedente& cedente = ATitulo.Cedente;
    QString r;
    r.reserve(240);
    r += u"10400011R0100020 "_s;
    r += CodigoDoValor(kInscricao240, cedente.TipoInscricao, u"3");
    r += Zeros(cedente.NumeroCPFCGC, 15);
    r += ContaCedente240(cedente);
    r += Brancos(80);
    r += Zeros(QString::number(ACobranca.NumeroArquivo), 8);
    r += DataDDMMAAAA(ACobranca.DataArquivo);
    r += Brancos(41);
    return r;
}

// Positions 1-17 of segments P and Q: "10400013", the sequence in the batch
// (5), the segment, a blank, the movement code.
QString InicioSegmento240(const TboTitulo& ATitulo, int ASequencia, QChar ASegmento) {
    return u"10400013"_s + Zeros(QString::number(ASequencia), 5) + ASegmento + u' ' +
           CodigoOcorrencia(kMovimento104, ATitulo);
}

// Interest or discount in segment P: "1", the date (zeros when unset) and the
// value (15) when there is a value; else ASem and zeros.
QString Condicao240(const TboTitulo& ATitulo, plat::Currency AValor, const QDateTime& AData,
                    const QString& ACampo, QChar ASem) {
    // Checked even when not written: a negative value is refused.
    const QString valor = CampoCentavos(ATitulo, AValor, 15, ACampo);
    if (AValor > plat::Currency())
        return u'1' + (DataVazia(AData) ? QString(8, u'0') : DataDDMMAAAA(AData)) + valor;
    return ASem + QString(23, u'0');
}

// Segment P (240), the first record of a title:
//   1-3      "104"
//   4-7      "0001"
//   8        "3" detail
//   9-13     sequence in the batch: 2i + 1
//   14       "P"
//   15       blank
//   16-17    movement code
//   18-22    agency
//   23       agency digit
//   24-35    account
//   36       account digit
//   37       agency/account digit
//   38-46    blanks
//   47-57    nosso número
//   58-60    "111": wallet, registration, document type
//   61       boleto issue
//   62       boleto distribution
//   63-73    seu número, zero-filled
//   74-77    blanks
//   78-85    due date, ddmmyyyy
//   86-100   ValorDocumento, cents
//   101-105  zeros: collecting agency
//   106      blank
//   107-108  species
//   109      acceptance, A or N
//   110-117  document date, ddmmyyyy
//   118      interest code: 1 with interest, else 4
//   119-126  interest date, zeros without
//   127-141  ValorMoraJuros (per day), cents, zeros without
//   142      discount code: 1 with discount, else 0
//   143-150  discount date, zeros without
//   151-165  ValorDesconto, cents, zeros without
//   166-180  ValorIOF, cents
//   181-195  ValorAbatimento, cents
//   196-220  seu número
//   221      protest: 1 when after the due date, else 3
//   222-223  days to protest, else "00"
//   224      write-off: 1 when after the due date, else 2
//   225-227  days to write-off, else "000"
//   228-229  "09" currency, real
//   230-240  blanks
QString SegmentoP(const TboTitulo& t, int AIndice) {
    const TboContaBancaria& conta = t.Cedente.ContaBancaria;
    QString r;
    r.reserve(240);
    r += InicioSegmento240(t, 2 * AIndice + 1, u'P');
    r += Zeros(conta.CodigoAgencia, 5);
    r += Zeros(conta.DigitoAgencia, 1);
    r += Zeros(conta.NumeroConta, 12);
    r += Zeros(conta.DigitoConta, 1);
    r += DigitoAgenciaConta(conta);
    r += Brancos(9);
    r += CampoNossoNumero(t, 11);
    r += u"111"_s;
    r += EmissaoDistribuicao(t);
    r += Zeros(t.SeuNumero, 11);
    r += Brancos(4);
    r += DataDDMMAAAA(t.DataVencimento);
    r += CampoCentavos(t, t.ValorDocumento, 15, u"ValorDocumento"_s);
    r += u"00000 "_s;
    r += CodigoDoValor(kEspecie240, t.EspecieDocumento, u"99");
    r += t.AceiteDocumento == adSim ? u'A' : u'N';
    r += DataDDMMAAAA(t.DataDocumento);
    r += Condicao240(t, t.ValorMoraJuros, t.DataMoraJuros, u"ValorMoraJuros"_s, u'4');
    r += Condicao240(t, t.ValorDesconto, t.DataDesconto, u"ValorDesconto"_s, u'0');
    r += CampoCentavos(t, t.ValorIOF, 15, u"ValorIOF"_s);
    r += CampoCentavos(t, t.ValorAbatimento, 15, u"ValorAbatimento"_s);
    r += Esquerda(t.SeuNumero, 25);
    const qint64 protesto = DiasDepois(t.DataVencimento, t.DataProtesto);
    r += protesto >= 0 ? u'1' + Zeros(QString::number(protesto), 2) : u"300"_s;
    const qint64 baixa = DiasDepois(t.DataVencimento, t.DataBaixa);
    r += baixa >= 0 ? u'1' + Zeros(QString::number(baixa), 3) : u"2000"_s;
    r += u"09"_s;
    r += Brancos(11);
    return r;
}

// Segment Q (240), the payer of a title:
//   1-3      "104"
//   4-7      "0001"
//   8        "3" detail
//   9-13     sequence in the batch: 2i + 2
//   14       "Q"
//   15       blank
//   16-17    movement code
//   18       payer inscription type (1 CPF, 2 CNPJ, 9 other)
//   19-33    payer CPF/CNPJ
//   34-73    payer name
//   74-113   street, number and complement
//   114-128  district
//   129-136  postcode, zero-filled on the right
//   137-151  city
//   152-153  state, right-aligned
//   154      "0" guarantor inscription type
//   155-169  zeros: guarantor inscription
//   170-240  blanks
QString SegmentoQ(const TboTitulo& t, int AIndice) {
    const TboPessoa& sacado = t.Sacado;
    const TboEndereco& endereco = sacado.Endereco;
    QString r;
    r.reserve(240);
    r += InicioSegmento240(t, 2 * AIndice + 2, u'Q');
    r += CodigoDoValor(kInscricao240, sacado.TipoInscricao, u"9");
    r += Zeros(sacado.NumeroCPFCGC, 15);
    r += Esquerda(sacado.Nome, 40);
    r += EnderecoSacado(endereco, 15);
    r += u'0';
    r += QString(15, u'0');
    r += Brancos(71);
    return r;
}

// Batch trailer (240):
//   1-3      "104"
//   4-7      "0001"
//   8        "5" batch trailer
//   9-17     blanks
//   18-23    records of the batch, this one included
//   24-46    zeros
//   47-69    blanks
//   70-92    zeros
//   93-240   blanks
QString TrailerLote240(qsizetype ARegistros) {
    return u"10400015"_s + Brancos(9) + Zeros(QString::number(ARegistros), 6) + QString(23, u'0') +
           Brancos(23) + QString(23, u'0') + Brancos(148);
}

// File trailer (240):
//   1-3      "104"
//   4-7      "9999"
//   8        "9" file trailer
//   9-17     blanks
//   18-23    "000001" batches
//   24-29    records of the file, this one included
//   30-240   blanks
QString TrailerArquivo240(qsizetype ARegistros) {
    return u"10499999"_s + Brancos(9) + u"000001"_s + Zeros(QString::number(ARegistros), 6) +
           Brancos(211);
}

// Movement code (240) of segment T; any other is another occurrence.
constexpr TCodigoEnum<TTipoOcorrencia, int> kMovimentoRetorno104[] = {
    {toRetornoRegistroConfirmado, 2},
    {toRetornoRegistroRecusado, 3},
    {toRetornoRegistroRecusado, 30},
    {toRetornoLiquidado, 6},
    {toRetornoLiquidado, 17},
    {toRetornoBaixado, 9},
    {toRetornoRecebimentoInstrucaoConcederAbatimento, 12},
    {toRetornoRecebimentoInstrucaoCancelarAbatimento, 13},
    {toRetornoRecebimentoInstrucaoAlterarVencimento, 14},
    {toRetornoRecebimentoInstrucaoProtestar, 19},
    {toRetornoRecebimentoInstrucaoSustarProtesto, 20},
    {toRetornoEncaminhadoACartorio, 23},
    {toRetornoRetiradoDeCartorio, 24},
    {toRetornoProtestado, 25},
    {toRetornoComandoRecusado, 26},
    {toRetornoRecebimentoInstrucaoAlterarDados, 27},
    {toRetornoDebitoTarifas, 28},
    {toRetornoRecebimentoInstrucaoConcederDesconto, 36},
    {toRetornoRecebimentoInstrucaoCancelarDesconto, 37},
    {toRetornoProtestoOuSustacaoEstornado, 43},
    {toRetornoBaixaOuLiquidacaoEstornada, 44},
    {toRetornoDadosAlterados, 45},
};

// An inscription type (240) as read, the payee's or the payer's.
TTipoInscricao Inscricao240(QChar ACodigo) {
    return ValorDoCodigo(kInscricao240, QString(ACodigo), tiOutro);
}

// The payee as the return's file header gives it, for every title:
//   1-3      bank code, "104"
//   8        "0" file header
//   18       payee inscription type
//   19-32    payee CPF/CNPJ
//   33-48    payee code
//   53-57    agency
//   58       agency digit
//   59-70    account
//   71       account digit
//   73-102   payee name
//   143      "2" return
void LerCedente240(const TRegistroRetorno& h, TboCedente& ACedente) {
    TboContaBancaria& conta = ACedente.ContaBancaria;
    ACedente.TipoInscricao = Inscricao240(h.Caractere(18));
    ACedente.NumeroCPFCGC = h.Texto(19, 14);
    ACedente.CodigoCedente = h.Texto(33, 16);
    conta.Banco.SetCodigo(h.Texto(1, 3));
    conta.CodigoAgencia = h.Texto(53, 5);
    conta.DigitoAgencia = h.Texto(58, 1);
    conta.NumeroConta = h.Texto(59, 12);
    conta.DigitoConta = h.Texto(71, 1);
    ACedente.Nome = h.Texto(73, 30).trimmed();
}

// Segment T (240), as read:
//   14       "T"
//   16-17    movement code
//   47-56    nosso número
//   59-69    seu número
//   74-81    due date, ddmmyyyy
//   82-96    ValorDocumento, cents
//   133      payer inscription type
//   134-148  payer CPF/CNPJ
//   149-188  payer name
//   199-213  ValorDespesaCobranca (tariff), cents
//   214-223  rejection reasons
void LerSegmentoT(const TRegistroRetorno& d, TboTitulo& t) {
    t.TipoOcorrencia = ValorDoCodigo(kMovimentoRetorno104, d.Inteiro(16, 2, "TipoOcorrencia"),
                                     toRetornoOutrasOcorrencias);
    t.NossoNumero = d.Texto(47, 10);
    t.SeuNumero = d.Texto(59, 11);
    t.DataVencimento = d.DataDDMMAAAA(74, "DataVencimento");
    t.ValorDocumento = d.Centavos(82, 15, "ValorDocumento");
    t.Sacado.TipoInscricao = Inscricao240(d.Caractere(133));
    t.Sacado.NumeroCPFCGC = d.Texto(134, 15);
    t.Sacado.Nome = d.Texto(149, 40).trimmed();
    t.ValorDespesaCobranca = d.Centavos(199, 15, "ValorDespesaCobranca");
    t.MotivoRejeicaoComando = d.Texto(214, 10);
}

// Segment U (240), as read:
//   14       "U"
//   18-32    ValorMoraJuros (interest, fine and charges), cents
//   33-47    ValorDesconto, cents
//   48-62    ValorAbatimento, cents
//   63-77    ValorIOF, cents
//   108-122  ValorOutrasDespesas, cents
//   123-137  ValorOutrosCreditos, cents
//   146-153  credit date, ddmmyyyy
void LerSegmentoU(const TRegistroRetorno& d, TboTitulo& t) {
    t.ValorMoraJuros = d.Centavos(18, 15, "ValorMoraJuros");
    t.ValorDesconto = d.Centavos(33, 15, "ValorDesconto");
    t.ValorAbatimento = d.Centavos(48, 15, "ValorAbatimento");
    t.ValorIOF = d.Centavos(63, 15, "ValorIOF");
    t.ValorOutrasDespesas = d.Centavos(108, 15, "ValorOutrasDespesas");
    t.ValorOutrosCreditos = d.Centavos(123, 15, "ValorOutrosCreditos");
    t.DataCredito = d.DataDDMMAAAA(146, "DataCredito");
}

// What a return record of CNAB 240 must hold: after these positions every
// generation of the layout (FEBRABAN's and the bank's own) leaves blanks.
constexpr TFormaRegistro kSegmentoT{240, 223};
constexpr TFormaRegistro kSegmentoU{240, 233};
constexpr TFormaRegistro kTrailerLote240{240, 123};
constexpr TFormaRegistro kTrailerArquivo240{240, 35};

// Where the two trailers, the last two records, stand.
struct TTrailers240 {
    qsizetype Lote;
    qsizetype Arquivo;
};

TTrailers240 Trailers240(const QStringList& ARetorno) {
    TTrailers240 t{};
    t.Arquivo = IndiceDoTrailer(ARetorno, ARetorno.size(), 8, u'9', "trailer de arquivo");
    t.Lote = IndiceDoTrailer(ARetorno, t.Arquivo, 8, u'5', "trailer de lote");
    return t;
}

// The two trailers checked against the file.
// Batch trailer, as checked:
//   8        "5"
//   18-23    records of the batch, its header and this trailer included
// File trailer, as checked:
//   8        "9"
//   18-23    batches
//   24-29    records of the file, this one included
void ConferirTrailers240(const QStringList& ARetorno, const TTrailers240& ATrailers) {
    const TRegistroRetorno lote(ARetorno[ATrailers.Lote], int(ATrailers.Lote + 1), kTrailerLote240);
    const TRegistroRetorno arquivo(ARetorno[ATrailers.Arquivo], int(ATrailers.Arquivo + 1),
                                   kTrailerArquivo240);
    int lotes = 0;
    qsizetype inicioLote = 1;
    for (qsizetype i = 1; i < ATrailers.Lote; ++i) {
        if (ARetorno[i].mid(7, 1) == u"1"_s) {
            ++lotes;
            inicioLote = i;
        }
    }
    lote.ConferirContagem(18, 6, "QuantidadeRegistrosLote",
                          ContarRegistros(ARetorno, inicioLote, ATrailers.Lote));
    arquivo.ConferirContagem(18, 6, "QuantidadeLotes", lotes);
    arquivo.ConferirContagem(24, 6, "QuantidadeRegistros",
                             ContarRegistros(ARetorno, 0, ATrailers.Arquivo));
}

QChar Segmento240(const QString& ALinha) {
    return ALinha.size() >= 14 ? ALinha[13] : QChar(u' ');
}

// The next line from AInicio on that holds a record; AFim when none before it.
qsizetype ProximoRegistro240(const QStringList& ALinhas, qsizetype AInicio, qsizetype AFim) {
    while (AInicio < AFim && LinhaEmBranco(ALinhas[AInicio]))
        ++AInicio;
    return AInicio;
}

// The titles of the segments from AInicio up to the batch trailer (AFim): one
// per T, with the U right after it. Other segment kinds carry nothing this
// reader keeps, but must be whole records too.
TTitulosLidos LerSegmentos240(const QStringList& ARetorno, qsizetype AInicio, qsizetype AFim,
                              const TboCedente& ACedente) {
    TTitulosLidos titulos;
    qsizetype i = ProximoRegistro240(ARetorno, AInicio, AFim);
    while (i < AFim) {
        const QChar segmento = Segmento240(ARetorno[i]);
        if (segmento == u'U') {
            // A U belongs to the T before it; alone it would be counted as
            // another title.
            throw plat::Error(
                u"Linha %1 do arquivo retorno: segmento U sem o segmento T do seu título"_s.arg(i +
                                                                                                1));
        }
        if (segmento != u'T') {
            TRegistroRetorno(ARetorno[i], int(i + 1), kRegistro240);
            i = ProximoRegistro240(ARetorno, i + 1, AFim);
            continue;
        }
        // A fresh title for every T, so one without its U carries nothing of
        // the title before it.
        auto titulo = std::make_unique<TboTitulo>();
        LerSegmentoT(TRegistroRetorno(ARetorno[i], int(i + 1), kSegmentoT), *titulo);
        titulo->Cedente.Assign(ACedente);
        i = ProximoRegistro240(ARetorno, i + 1, AFim);
        if (i < AFim && Segmento240(ARetorno[i]) == u'U') {
            LerSegmentoU(TRegistroRetorno(ARetorno[i], int(i + 1), kSegmentoU), *titulo);
            i = ProximoRegistro240(ARetorno, i + 1, AFim);
        }
        titulos.push_back(std::move(titulo));
    }
    return titulos;
}

// ---------------------------------------------------------------------------
// CNAB 400

// Remittance header (400), from the first title:
//   1        "0" header
//   2        "1" remittance
//   3-9      "REMESSA"
//   10-11    "01" collection
//   12-26    "COBRANCA"
//   27-30    agency
//   31-41    account
//   42       account digit
//   43-46    blanks
//   47-76    payee name
//   77-79    bank code
//   80-94    "C ECON FEDERAL"
//   95-100   file date, ddmmyy
//   101-389  blanks
//   390-394  file number
//   395-400  "000001" sequence
QString CabecalhoRemessa400(const TboCobranca& ACobranca, const TboTitulo& ATitulo) {
    QString r;
    r.reserve(400);
    r += InicioCabecalhoRemessa400(ATitulo);
    r += ContaRemessa400(ATitulo.Cedente.ContaBancaria, 11);
    r += Brancos(4);
    r += CedenteCabecalhoRemessa400(ATitulo, u"C ECON FEDERAL"_s, ACobranca.DataArquivo);
    r += Brancos(289);
    r += Zeros(QString::number(ACobranca.NumeroArquivo), 5);
    r += u"000001"_s;
    return r;
}

// Remittance detail (400), one per title; every one asks to register:
//   1        "1" detail
//   2-3      payee inscription type (01 CPF, 02 CNPJ, 03 other)
//   4-17     payee CPF/CNPJ
//   18-21    agency
//   22-32    account
//   33       account digit
//   34-35    blanks
//   36-37    "00"
//   38-62    seu número
//   63-72    nosso número
//   73       its digit
//   74-76    blanks
//   77-106   instruction lines, joined
//   107-108  wallet
//   109-110  "01" register
//   111-120  seu número
//   121-126  due date, ddmmyy
//   127-139  ValorDocumento, cents
//   140-142  bank code
//   143-147  zeros
//   148-149  "09" species
//   150      "N" not accepted
//   151-156  document date, ddmmyy
//   157-160  blanks
//   161-218  zeros
//   219-220  payer inscription type
//   221-234  payer CPF/CNPJ
//   235-274  payer name
//   275-314  street, number and complement
//   315-326  district
//   327-334  postcode, zero-filled on the right
//   335-349  city
//   350-351  state, right-aligned
//   352-367  zeros
//   368-389  blanks
//   390-393  "0000"
//   394      "1"
//   395-400  sequence: title index + 2
QString DetalheRemessa400(const TboTitulo& t, int AIndice) {
    QString r;
    r.reserve(400);
    r += InicioDetalheRemessa400(t);
    r += ContaRemessa400(t.Cedente.ContaBancaria, 11);
    r += u"  00"_s;
    r += Esquerda(t.SeuNumero, 25);
    r += CampoNossoNumero(t, 10);
    r += Zeros(t.DigitoNossoNumero(), 1);
    r += Brancos(3);
    // The lines with their breaks, which the field turns into blanks.
    r +=
        Esquerda(t.Instrucoes.isEmpty() ? QString() : t.Instrucoes.join(u"\r\n"_s) + u"\r\n"_s, 30);
    r += Zeros(t.Carteira, 2);
    r += u"01"_s;
    r += Esquerda(t.SeuNumero, 10);
    r += VencimentoValorRemessa400(t);
    r += u"09N"_s;
    r += DataDDMMAA(t.DataDocumento);
    r += Brancos(4);
    r += QString(58, u'0');
    r += SacadoRemessa400(t.Sacado, 40);
    r += QString(16, u'0');
    r += Brancos(22);
    r += u"00001"_s;
    r += Zeros(QString::number(AIndice + 2), 6);
    return r;
}

// Occurrence (400) of a return detail, apart from the data changes
// (OcorrenciaRetorno400); a code in neither is another occurrence.
constexpr TCodigoEnum<TTipoOcorrencia, int> kOcorrenciaRetorno104[] = {
    {toRetornoRegistroConfirmado, 1},
    {toRetornoBaixado, 2},
    {toRetornoBaixado, 23},
    {toRetornoBaixado, 24},
    {toRetornoAbatimentoConcedido, 3},
    {toRetornoAbatimentoCancelado, 4},
    {toRetornoVencimentoAlterado, 5},
    {toRetornoTituloEmSer, 20},
    {toRetornoLiquidado, 21},
    {toRetornoLiquidado, 22},
    {toRetornoProtestado, 25},
    {toRetornoEncaminhadoACartorio, 26},
    {toRetornoProtestoSustado, 27},
    {toRetornoProtestoOuSustacaoEstornado, 28},
    {toRetornoProtestoOuSustacaoEstornado, 29},
    {toRetornoDadosAlterados, 30},
    {toRetornoDebitoTarifas, 31},
    {toRetornoDebitoTarifas, 32},
    {toRetornoBaixaOuLiquidacaoEstornada, 33},
    {toRetornoRegistroRecusado, 99},
};

TTipoOcorrencia OcorrenciaRetorno400(int ACodigo) {
    if (ACodigo >= 6 && ACodigo <= 12)
        return toRetornoDadosAlterados;
    return ValorDoCodigo(kOcorrenciaRetorno104, ACodigo, toRetornoOutrasOcorrencias);
}

// Return detail (400), as read. The bank writes the occurrence at 109-110
// and the rejection reason at 80-82:
//   2-3      payee inscription type
//   4-17     payee CPF/CNPJ
//   18-21    agency
//   22-32    account
//   33       account digit
//   38-62    seu número
//   63-72    nosso número
//   80-82    rejection reason
//   107-108  wallet
//   109-110  occurrence
//   153-165  ValorDocumento, cents
//   176-188  ValorDespesaCobranca, cents
//   215-227  ValorIOF, cents
//   228-240  ValorAbatimento, cents
//   241-253  ValorDesconto, cents
//   267-279  ValorMoraJuros, cents
//   280-292  ValorOutrosCreditos, cents
//   294-299  credit date, ddmmyy
//   325-354  payer name
std::unique_ptr<TboTitulo> DetalheRetorno400(const TRegistroRetorno& d,
                                             const QString& ANomeCedente) {
    auto t = TituloRetorno400(d, ANomeCedente, kCodigo);
    TboContaBancaria& conta = t->Cedente.ContaBancaria;
    conta.NumeroConta = d.Texto(22, 11);
    conta.DigitoConta = d.Texto(33, 1);
    t->NossoNumero = d.Texto(63, 10);
    t->MotivoRejeicaoComando = d.Texto(80, 3);
    t->Carteira = d.Texto(107, 2);
    t->TipoOcorrencia = OcorrenciaRetorno400(d.Inteiro(109, 2, "TipoOcorrencia"));
    t->ValorDocumento = d.Centavos(153, 13, "ValorDocumento");
    LerValoresRetorno400(d, *t);
    t->DataCredito = d.DataDDMMAA(294, "DataCredito");
    return t;
}

}  // namespace

bool TboBanco104::GerarRemessaCNAB240(TboCobranca* ACobranca, QStringList& Remessa) {
    Remessa.clear();
    const TboTituloList& titulos = ACobranca->Titulos();
    if (titulos.Count() == 0)
        throw plat::Error(u"Não há títulos para gerar remessa"_s);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TboTitulo& titulo = titulos.Items(i);
        if (!DoBanco104(titulo)) {
            throw plat::Error(u"O título (Nosso Número: %1) não pertence ao banco %2 (%3)"_s.arg(
                titulo.NossoNumero, kCodigo, GetNomeBanco()));
        }
        if (i == 0) {
            Remessa << CabecalhoArquivo240(*ACobranca, titulo);
            Remessa << CabecalhoLote240(*ACobranca, titulo);
        }
        Remessa << SegmentoP(titulo, i) << SegmentoQ(titulo, i);
    }
    Remessa << TrailerLote240(Remessa.size());
    Remessa << TrailerArquivo240(Remessa.size() + 1);
    return true;
}

bool TboBanco104::GerarRemessaCNAB400(TboCobranca* ACobranca, QStringList& Remessa) {
    Remessa.clear();
    const TboTituloList& titulos = ACobranca->Titulos();
    Remessa << CabecalhoRemessa400(*ACobranca, titulos.Items(0));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TboTitulo& titulo = titulos.Items(i);
        if (!DoBanco104(titulo)) {
            throw plat::Error(
                u"Titulo não pertence ao banco %1 - %2"_s.arg(kCodigo, GetNomeBanco()));
        }
        // The layout has a single occurrence, registration: any other
        // instruction would reach the bank as a new registration.
        if (titulo.TipoOcorrencia != toRemessaRegistrar)
            RecusarOcorrencia(titulo);
        Remessa << DetalheRemessa400(titulo, i);
    }
    Remessa << TrailerRemessa400(titulos.Count());
    return true;
}

// Return (240): file header, batch header, then T and U segment pairs up to
// the batch trailer and the file trailer, the last two records.
// Batch header, as read:
//   9-11     "T01": return, collection
//   184-191  file number
//   192-199  file date, ddmmyyyy
bool TboBanco104::LerRetornoCNAB240(TboCobranca* ACobranca, const QStringList& Retorno) {
    IniciarRetorno(*ACobranca, Retorno, 240, laCNAB240);
    const TRegistroRetorno arquivo(Retorno[0], 1, kRegistro240);
    if (arquivo.Caractere(143) != u'2') {
        throw plat::Error(ACobranca->NomeArquivo +
                          u" não é um arquivo de retorno de cobrança com layout CNAB240"_s);
    }
    if (arquivo.Texto(1, 3) != kCodigo)
        RecusarRetornoDeOutroBanco();
    if (arquivo.Caractere(8) != u'0') {
        throw plat::Error(
            u"Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"_s);
    }
    TboCedente cedente;
    LerCedente240(arquivo, cedente);
    // The batch header is the record after the file header.
    const qsizetype inicio = ProximoRegistro240(Retorno, 1, Retorno.size());
    if (Retorno.value(inicio).mid(8, 3) != u"T01"_s)
        throw plat::Error(u"Este não é um lote de retorno de cobrança"_s);
    const TRegistroRetorno lote(Retorno[inicio], int(inicio + 1), kRegistro240);
    const int numero = lote.Inteiro(184, 8, "NumeroArquivo", true);
    const QDateTime data = lote.DataDDMMAAAA(192, "DataArquivo");
    const TTrailers240 trailers = Trailers240(Retorno);
    TTitulosLidos titulos = LerSegmentos240(Retorno, inicio + 1, trailers.Lote, cedente);
    ConferirTrailers240(Retorno, trailers);
    ACobranca->DataArquivo = data;
    ACobranca->NumeroArquivo = numero;
    EntregarTitulos(*ACobranca, titulos);
    return true;
}

// Return header (400), as read:
//   1-19     "02RETORNO01COBRANCA"
//   47-76    payee name
//   77-79    bank code, "104"
//   95-100   file date, ddmmyy
//   390-394  file number
// Details are the lines between the header and the trailer that start with
// "1"; any other record is passed over. The trailer ("9", its sequence at
// 395-400 counting the records) carries no other count.
bool TboBanco104::LerRetornoCNAB400(TboCobranca* ACobranca, const QStringList& Retorno) {
    IniciarRetorno(*ACobranca, Retorno, 400, laCNAB400);
    const TRegistroRetorno cabecalho(Retorno[0], 1, kRegistro400);
    if (cabecalho.Texto(1, 19) != u"02RETORNO01COBRANCA"_s) {
        throw plat::Error(ACobranca->NomeArquivo +
                          u" não é um arquivo de retorno de cobrança com layout CNAB400"_s);
    }
    if (cabecalho.Texto(77, 3) != kCodigo)
        RecusarRetornoDeOutroBanco();
    const QString nomeCedente = cabecalho.Texto(47, 30).trimmed();
    const QDateTime data = cabecalho.DataDDMMAA(95, "DataArquivo");
    const int numero = cabecalho.Inteiro(390, 5, "NumeroArquivo", true);
    TTitulosLidos titulos;
    PercorrerRetornoCNAB400(Retorno, [&](const TRegistroRetorno& ADetalhe) {
        titulos.push_back(DetalheRetorno400(ADetalhe, nomeCedente));
    });
    ACobranca->DataArquivo = data;
    ACobranca->NumeroArquivo = numero;
    EntregarTitulos(*ACobranca, titulos);
    return true;
}

}  // namespace billing
