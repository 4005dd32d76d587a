#pragma once

// The bank-billing engine: the boleto model, the check-digit and field routines,
// the bar code with its typed line and picture, and the registry through which
// every bank's rules are reached by bank code.

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/Currency.h"

class QPainter;
class QRectF;

namespace billing {

class TBoleto;
class TBoleto021;
class TBoletoSemRegistro;
class TBoleto104;

// ---------------------------------------------------------------------------
// Routines shared by the bank rules, the bar code and the layouts. A check-digit
// routine meeting a character that is not a decimal digit raises
// plat::ConvertError, never skips it.

// The banks' due-date factor: days since 1997-10-07, restarting at 1000 once it
// would pass 9999 (2025-02-22 is 1000 again). A date before the base gives a
// negative text, which the bar code then refuses as a non-digit.
QString FatorVencimento(const QDateTime& ADataVencimento);
// The day of a model date; an unset one is the run time's day zero, 1899-12-30.
QDate DataDoCampo(const QDateTime& AData);
QString Modulo10(QStringView AValor);
// Weights 2..ABase from the right; with AResto the remainder itself (may be "10").
QString Modulo11(QStringView AValor, int ABase, bool AResto);
QString Modulo11Peso9(const QString& AValor);
// Weights 0,1,9,7,3,1,9,7,3… from the left; the sum modulo 10 as it is.
QString Modulo10Peso1973(const QString& AValor);
// Safra's variant: remainder 0 gives 1 and remainder 1 gives 0.
QString Modulo11Safra(QStringView AValor, int ABase, bool AResto);
// The two-digit key that closes bank 021's free field.
QString DigitosAsbace(const QString& AValor);
// A fixed-width field: upper case, accents folded, AEsquerda keeps the first
// characters and fills on the right, otherwise the last ones filled on the left.
QString Formatar(const QString& AValor, int ATamanho, bool AEsquerda, QChar APreencher);
// The text laid into an edit mask ("00000-000;0; ", "!000\.000\.000\-00;0; ").
QString FormatarMascara(const QString& AMascara, const QString& AValor);
// The text from its first minus sign or digit 1-9 on ("AB0012-3" gives "12-3").
QString ExtrairNumero(const QString& AValor);
// The value of a decimal digit; any other character is a conversion error.
int ValorDigito(QChar c);
// A numeric field zero-filled to ATamanho digits, its last ones kept: the form
// the bank rules use for nearly every field.
QString Zeros(const QString& AValor, int ATamanho);

// ---------------------------------------------------------------------------
// Enumerations and short texts of the boleto model.

enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TImprimeComprovanteEntrega { aSim, aNao };
enum TImprimeFichaRegistro { tSim, tNao };
enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };

enum TEspecieDocumento {
    edAluguel,
    edApoliceSeguro,
    edCheque,
    edContrato,
    edContribuicaoConfederativa,
    edCosseguros,
    edDividaAtivaEstado,
    edDividaAtivaMunicipio,
    edDividaAtivaUniao,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataRural,
    edDuplicataServico,
    edDuplicataServicoIndicacao,
    edFatura,
    edLetraCambio,
    edMensalidadeEscolar,
    edNotaCreditoComercial,
    edNotaCreditoExportacao,
    edNotaCreditoIndustrial,
    edNotaCreditoRural,
    edNotaDebito,
    edNotaPromissoria,
    edNotaPromissoriaRural,
    edNotaSeguro,
    edOutros,
    edParcelaConsorcio,
    edRecibo,
    edTriplicataMercantil,
    edTriplicataServico,
    edWarrant,
};

// Remittance instructions first, then the occurrences a bank's return file reports.
enum TTipoOcorrencia {
    toRemessaRegistrar,
    toRemessaBaixar,
    toRemessaDebitarEmConta,
    toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento,
    toRemessaConcederDesconto,
    toRemessaCancelarDesconto,
    toRemessaAlterarVencimento,
    toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado,
    toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    toRetornoRegistroConfirmado,
    toRetornoRegistroRecusado,
    toRetornoComandoRecusado,
    toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada,
    toRetornoBaixado,
    toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
    toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio,
    toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor,
    toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias,
};

// A text of bounded length: what does not fit is cut off on assignment, so a
// state abbreviation or a postcode never grows past its field.
template <int N>
class TTextoCurto {
  public:
    TTextoCurto() = default;
    TTextoCurto(const QString& AValor) : FValor(AValor.left(N)) {}
    TTextoCurto& operator=(const QString& AValor) {
        FValor = AValor.left(N);
        return *this;
    }
    operator const QString&() const { return FValor; }
    const QString& Texto() const { return FValor; }

  private:
    QString FValor;
};

using TEstado = TTextoCurto<2>;
using TCEP = TTextoCurto<8>;

// A table between an enumeration's values and their codes in a layout (or
// their texts on a report), C being the code's type: one row a pair. A value
// or a code may stand in several rows; a lookup takes the first.
template <typename E, typename C = QStringView>
struct TCodigoEnum {
    E Valor;
    C Codigo;
};

// The code of AValor; null when the table has no row for it.
template <typename E, typename C, std::size_t N>
const C* CodigoDoValor(const TCodigoEnum<E, C> (&ATabela)[N], E AValor) {
    const auto linha = std::find_if(std::begin(ATabela), std::end(ATabela),
                                    [&](const TCodigoEnum<E, C>& l) { return l.Valor == AValor; });
    return linha == std::end(ATabela) ? nullptr : &linha->Codigo;
}

// The text of AValor; APadrao when the table has none.
template <typename E, std::size_t N>
QString CodigoDoValor(const TCodigoEnum<E> (&ATabela)[N], E AValor, QStringView APadrao) {
    const QStringView* codigo = CodigoDoValor(ATabela, AValor);
    return (codigo ? *codigo : APadrao).toString();
}

// The value of ACodigo; APadrao when the table has none.
template <typename E, typename C, std::size_t N, typename K>
E ValorDoCodigo(const TCodigoEnum<E, C> (&ATabela)[N], const K& ACodigo, E APadrao) {
    const auto linha =
        std::find_if(std::begin(ATabela), std::end(ATabela),
                     [&](const TCodigoEnum<E, C>& l) { return l.Codigo == ACodigo; });
    return linha == std::end(ATabela) ? APadrao : linha->Valor;
}

// ---------------------------------------------------------------------------
// The boleto model. Fields are free text as the caller gives them; widths apply
// only when a rule or a layout uses a field. The objects own their parts by
// value and copy each other only through Assign, which leaves out what a copy
// must not carry (a title's ASBACE key, an account's correspondent bank).

class TboEndereco {
  public:
    TboEndereco() = default;
    TboEndereco(const TboEndereco&) = delete;
    TboEndereco& operator=(const TboEndereco&) = delete;
    void Assign(const TboEndereco& AEndereco);

    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    TEstado Estado;
    TCEP CEP;
    QString EMail;
};

class TboBanco {
  public:
    TboBanco() = default;
    TboBanco(const TboBanco&) = delete;
    TboBanco& operator=(const TboBanco&) = delete;
    void Assign(const TboBanco& ABanco);

    // Empty or three characters: "1" is kept as "001", "0237" as "237", "0" as empty.
    const QString& Codigo() const { return FCodigo; }
    void SetCodigo(const QString& ACodigo);
    QString Digito() const;
    // The name the bank's rule class gives.
    QString Nome() const;

  private:
    QString FCodigo;
};

class TboContaBancaria {
  public:
    TboContaBancaria() = default;
    TboContaBancaria(const TboContaBancaria&) = delete;
    TboContaBancaria& operator=(const TboContaBancaria&) = delete;
    void Assign(const TboContaBancaria& AContaBancaria);

    TboBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString PostoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString BancoCorrespondente;
    QString CodigoAgenciaCorrespondente;
    QString DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente;
    QString DigitoContaCorrespondente;
    QString CIP;
    QString NomeCliente;
    QString TipoConta;
    QString UsoBanco;
    QString TipoContrato;
    QString NumeroContrato;
    QString DigitoContrato;
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;
    QString BoletoResponsabilidade;
};

class TboPessoa {
  public:
    TboPessoa() = default;
    TboPessoa(const TboPessoa&) = delete;
    TboPessoa& operator=(const TboPessoa&) = delete;
    void Assign(const TboPessoa& APessoa);

    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString EnderecoCedente;
    QString RazaoSocial;
    TboEndereco Endereco;
    TboContaBancaria ContaBancaria;
};

class TboCedente : public TboPessoa {
  public:
    void Assign(const TboCedente& ACedente);

    QString CodigoConvenio;
    QString IdentificacaoEmpresa;
    QString CodigoEmpresaBanco;
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;
};

// The bar-code picture: Width x Height pixels of bars. A code that cannot be
// encoded has no pixels (0 wide) and only the caption "Erro" for the layout.
struct TboImagem {
    QImage Bitmap;
    int Width = 0;
    int Height = 0;
    QString Texto;
};

class TboCobCodBar {
  public:
    TboCobCodBar() = default;
    explicit TboCobCodBar(QString ACodigo) : Codigo(std::move(ACodigo)) {}

    QString Codigo;

    // "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D EEEEEEEEEEEEEE" of Codigo.
    QString LinhaDigitavel() const;
    // Interleaved 2 of 5 at one pixel per narrow element, three per wide, 50 high.
    TboImagem Imagem() const;
    // The same bars as vectors, stretched over ARect: for layouts that print at
    // any size and want sharp bars with the same narrow:wide ratio.
    void Desenhar(QPainter& APainter, const QRectF& ARect) const;

  private:
    QString CodificarI25() const;
};

class TboTitulo : public QObject {
  public:
    explicit TboTitulo(QObject* AOwner = nullptr);
    void Assign(const TboTitulo& ATitulo);

    // The component's name is the QObject's objectName.
    QString Name() const { return objectName(); }
    int Tag = 0;

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString LocalPagamento;
    TboCedente Cedente;
    TboPessoa Sacado;
    TboPessoa SacadoAvalista;
    QString SeuNumero;
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    QDateTime DataProcessamento;
    QDateTime DataDocumento;
    QDateTime DataVencimento;
    QDateTime DataOcorrencia;
    QDateTime DataCredito;
    QDateTime DataAbatimento;
    QDateTime DataDesconto;
    QDateTime DataMoraJuros;
    QDateTime DataProtesto;
    QDateTime DataBaixa;
    plat::Currency ValorDocumento;
    plat::Currency ValorDespesaCobranca;
    plat::Currency ValorAbatimento;
    plat::Currency ValorDesconto;
    plat::Currency ValorMoraJuros;
    plat::Currency ValorIOF;
    plat::Currency ValorOutrasDespesas;
    plat::Currency ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    plat::Currency DescontoAbatimento;
    plat::Currency ValorCobrado;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;
    QString DataJuliana;
    QString ChaveASBACE;
    int GeraObsevacaoPadraoVariaveis = 0;

    // A new bar code of the title's current values on every call. Also keeps
    // bank 021's free field in ChaveASBACE, which its layout prints.
    TboCobCodBar CodigoBarra();
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

    // The printed boleto. Each filler fills a fresh layout of its kind from
    // the title (boBoleto.cpp and its sister units).
    void PrepararBoleto(TBoleto& ABoleto);
    void PrepararBoleto021(TBoleto021& ABoleto);
    void PrepararBoletoSemRegistro(TBoletoSemRegistro& ABoleto);
    void PrepararBoleto104(TBoleto104& ABoleto);
    // Output in the layout of the title's bank (boBoletoSaida.cpp).
    void Visualizar();
    void Imprimir();
    // Writes the PDF in the temporary folder and returns its path; Operacao
    // "I" also prints it, "V" also previews it. MensagemInstrucao receives
    // the instruction lines the layout printed.
    QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao,
                     QStringList& MensagemInstrucao);
    // The sum of three pt-BR decimal texts, as text.
    QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const;
    // The first page of the general layout, and its compensation slip.
    QImage ImagemBoleto();
    QImage ImagemFichaCompensacao();
};

// An owning list of titles.
class TboTituloList {
  public:
    int Count() const { return int(FItens.size()); }
    // Appends a copy (Assign) of ATitulo; the caller keeps its own title.
    int Add(const TboTitulo& ATitulo);
    // Takes ATitulo itself; the list owns it from then on.
    void Insert(int AIndex, std::unique_ptr<TboTitulo> ATitulo);
    TboTitulo& Items(int AIndex) const;
    // Stores ATitulo itself at AIndex, freeing the title it replaces.
    void SetItem(int AIndex, std::unique_ptr<TboTitulo> ATitulo);
    int IndexOf(const TboTitulo* ATitulo) const;
    // Removes and frees that very title; its former index, or -1.
    int Remove(const TboTitulo* ATitulo);
    void Clear() { FItens.clear(); }

    // The first index from AStartAt whose title is exactly a T (AExact) or a T
    // or a descendant of it; -1 when none.
    template <class T>
    int FindInstanceOf(bool AExact = true, int AStartAt = 0) const {
        for (int i = std::max(AStartAt, 0); i < Count(); ++i) {
            TboTitulo* item = FItens[size_t(i)].get();
            if (AExact ? typeid(*item) == typeid(T) : dynamic_cast<T*>(item) != nullptr)
                return i;
        }
        return -1;
    }

  private:
    std::vector<std::unique_ptr<TboTitulo>> FItens;
};

// ---------------------------------------------------------------------------
// The remittance and return component: a list of titles turned into a bank's
// remittance file, a bank's return file read back into titles, and a plain
// report of the titles held. The file layouts belong to each bank's rules.

enum TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

class TboCobranca : public QObject {
  public:
    explicit TboCobranca(QObject* AOwner = nullptr);

    QString Name() const { return objectName(); }
    int Tag = 0;

    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;

    TboTituloList& Titulos() { return *FTitulos; }
    const TboTituloList& Titulos() const { return *FTitulos; }
    // Replaces the held list, freeing the one held until now.
    void SetTitulos(std::unique_ptr<TboTituloList> ATitulos);
    // A new report on every read.
    QStringList Relatorio() const { return GerarRelatorio(); }

    // Writes NomeArquivo for Titulos through the first title's bank; answers
    // what the bank's writer answers. A file is replaced only once complete.
    bool GerarRemessa();
    // Reads NomeArquivo into Titulos through the bank its header names; False
    // when the file has fewer than three lines or the bank's reader says so.
    bool LerRetorno();
    QStringList GerarRelatorio() const;

  private:
    std::unique_ptr<TboTituloList> FTitulos;
};

// ---------------------------------------------------------------------------
// Bank rules. Each bank's rules are a class TboBancoNNN of static methods in a
// unit boCobNNN that registers its methods under the class name when the
// library loads; the engine finds them by "TboBanco" + bank code, so adding a
// bank never touches this unit. A method a class lacks stays null and the
// operation that needs it fails with its own text.

class TboCobranca;  // the remittance and return component the CNAB methods fill

using TGetNomeBanco = QString();
using TCalcularDigitoNossoNumero = QString(const TboTitulo& ATitulo);
using TGetCampoLivreCodigoBarra = QString(const TboTitulo& ATitulo);
// Writes the five printed texts a bank lays out its own way; a text the bank
// does not write keeps what the caller passed in.
using TFormatarBoleto = void(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                             QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                             QString& AUsoBanco);
using TGerarRemessa = bool(TboCobranca* ACobranca, QStringList& Remessa);
using TLerRetorno = bool(TboCobranca* ACobranca, const QStringList& Retorno);

struct TboMetodosBanco {
    TGetNomeBanco* GetNomeBanco = nullptr;
    TCalcularDigitoNossoNumero* CalcularDigitoNossoNumero = nullptr;
    TGetCampoLivreCodigoBarra* GetCampoLivreCodigoBarra = nullptr;
    TFormatarBoleto* FormatarBoleto = nullptr;
    TGerarRemessa* GerarRemessa = nullptr;
    TLerRetorno* LerRetorno = nullptr;
};

template <class T>
TboMetodosBanco MetodosDe() {
    return {&T::GetNomeBanco,
            &T::CalcularDigitoNossoNumero,
            &T::GetCampoLivreCodigoBarra,
            &T::FormatarBoleto,
            &T::GerarRemessa,
            &T::LerRetorno};
}

// Registers (or re-registers) a class; answers true so that a unit can do it
// while its globals are initialised.
bool RegistrarClasseBanco(const QString& ANomeClasse, const TboMetodosBanco& AMetodos);
// Null when no class bears the name.
const TboMetodosBanco* ClasseBanco(const QString& ANomeClasse);
// The class of an account bank code, zero-filled to three digits; null when none.
const TboMetodosBanco* ClasseDoBanco(const QString& ACodigoBanco);
// Every registered class name, sorted.
QStringList ClassesRegistradas();

// The refusal of banks that have no remittance or return file.
[[noreturn]] void RecusarRemessa(const QString& ACodigo, const QString& ANome);
[[noreturn]] void RecusarRetorno(const QString& ACodigo, const QString& ANome);

}  // namespace billing
