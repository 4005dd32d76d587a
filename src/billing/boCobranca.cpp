#include "billing/boCobranca.h"

#include <QFileInfo>
#include <QPainter>
#include <QRectF>
#include <cstddef>
#include <map>

#include "billing/boCobCNAB.h"
#include "core/Error.h"
#include "core/Fmt.h"

using namespace Qt::StringLiterals;

namespace billing {

// ---------------------------------------------------------------------------
// Routines

namespace {

// The run time's text for a character that is not a digit where one is needed.
[[noreturn]] void NaoEhInteiro(QChar c) {
    throw plat::ConvertError(u"'%1' is not a valid integer value"_s.arg(c));
}

// The remainder of the weighted sum, weights 2..ABase from the right.
int RestoModulo11(QStringView AValor, int ABase) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = AValor.size() - 1; i >= 0; --i) {
        soma += ValorDigito(AValor[i]) * peso;
        peso = peso >= ABase ? 2 : peso + 1;
    }
    return soma % 11;
}

bool EhLetraOuDigito(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

QChar Maiuscula(QChar c) {
    if (c.unicode() < 0x80)
        return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c;
    return c.toUpper();
}

// Fixed-width fields are plain ASCII: accented capitals lose their accent and
// anything else outside the printable range (and "?") becomes a blank.
QChar Dobrar(QChar c) {
    // Latin-1 capitals from U+00C0 to U+00DF, folded.
    static constexpr char16_t kCapitais[] = u"AAAAA  CEEEEIIII NOOOOO  UUUU   ";
    const char16_t u = c.unicode();
    if (u >= 0x20 && u <= 0x7E && u != u'?')
        return c;
    if (u >= 0xC0 && u <= 0xDF)
        return kCapitais[u - 0xC0];
    return u' ';
}

// An edit mask split into its parts: the mask itself, whether the value
// already carries the literals, and the character for missing positions.
struct Mascara {
    QString Campo;
    bool SalvaLiterais = true;
    QChar Branco = u' ';
};

Mascara LerMascara(const QString& AMascara) {
    Mascara m;
    QStringList partes;
    QString parte;
    for (qsizetype i = 0; i < AMascara.size(); ++i) {
        if (AMascara[i] == u'\\' && i + 1 < AMascara.size()) {
            parte += AMascara.mid(i, 2);
            ++i;
        } else if (AMascara[i] == u';' && partes.size() < 2) {
            partes << parte;
            parte.clear();
        } else {
            parte += AMascara[i];
        }
    }
    partes << parte;
    m.Campo = partes[0];
    if (partes.size() > 1)
        m.SalvaLiterais = partes[1].trimmed() != u"0"_s;
    if (partes.size() > 2 && !partes[2].isEmpty())
        m.Branco = partes[2][0];
    return m;
}

// One element of a mask: a literal to insert, or a position the value fills.
struct ElementoMascara {
    bool Literal;
    QChar Caractere;
};

std::vector<ElementoMascara> ElementosMascara(const QString& ACampo, bool& AReverso) {
    static const QString posicoes = u"09#LlAaCc"_s;
    std::vector<ElementoMascara> elementos;
    AReverso = false;
    for (qsizetype i = 0; i < ACampo.size(); ++i) {
        const QChar c = ACampo[i];
        if (c == u'!') {
            AReverso = true;
        } else if (c == u'>' || c == u'<') {
            continue;
        } else if (c == u'\\' && i + 1 < ACampo.size()) {
            elementos.push_back({true, ACampo[++i]});
        } else if (posicoes.contains(c)) {
            elementos.push_back({false, c});
        } else {
            elementos.push_back({true, c == u'_' ? QChar(u' ') : c});
        }
    }
    return elementos;
}

void InserirPelaFrente(QString& AResultado, const std::vector<ElementoMascara>& AElementos,
                       QChar ABranco) {
    qsizetype posicao = 0;
    for (const ElementoMascara& e : AElementos) {
        if (e.Literal) {
            AResultado.insert(posicao, e.Caractere);
        } else if (posicao >= AResultado.size()) {
            AResultado += ABranco;
        }
        ++posicao;
    }
}

void InserirPeloFim(QString& AResultado, const std::vector<ElementoMascara>& AElementos,
                    QChar ABranco) {
    qsizetype posicao = AResultado.size();
    for (auto e = AElementos.rbegin(); e != AElementos.rend(); ++e) {
        if (e->Literal) {
            AResultado.insert(posicao, e->Caractere);
        } else if (posicao <= 0) {
            AResultado.prepend(ABranco);
        } else {
            --posicao;
        }
    }
}

}  // namespace

QDate DataDoCampo(const QDateTime& AData) {
    return AData.isValid() ? AData.date() : QDate(1899, 12, 30);
}

QString FatorVencimento(const QDateTime& ADataVencimento) {
    const qint64 dias = QDate(1997, 10, 7).daysTo(DataDoCampo(ADataVencimento));
    if (dias < 10000)
        return QString::number(dias);
    return QString::number(1000 + (dias - 10000) % 9000);
}

QString Modulo10(QStringView AValor) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = AValor.size() - 1; i >= 0; --i) {
        const int produto = ValorDigito(AValor[i]) * peso;
        soma += produto / 10 + produto % 10;
        peso = 3 - peso;
    }
    return QString::number((10 - soma % 10) % 10);
}

QString Modulo11(QStringView AValor, int ABase, bool AResto) {
    const int resto = RestoModulo11(AValor, ABase);
    if (AResto)
        return QString::number(resto);
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

QString Modulo11Peso9(const QString& AValor) {
    return Modulo11(AValor, 9, false);
}

QString Modulo10Peso1973(const QString& AValor) {
    static const QString pesos = u"019731973197319731973"_s;
    if (AValor.size() > pesos.size()) {
        throw plat::ConvertError(u"'%1' has more digits than the 21 weights"_s.arg(AValor));
    }
    int soma = 0;
    for (qsizetype i = 0; i < AValor.size(); ++i) {
        soma += ValorDigito(AValor[i]) * ValorDigito(pesos[i]);
    }
    return QString::number(soma % 10);
}

QString Modulo11Safra(QStringView AValor, int ABase, bool AResto) {
    const int resto = RestoModulo11(AValor, ABase);
    if (AResto)
        return QString::number(resto);
    if (resto == 0)
        return u"1"_s;
    if (resto == 1)
        return u"0"_s;
    return QString::number(11 - resto);
}

QString DigitosAsbace(const QString& AValor) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = AValor.size() - 1; i >= 0; --i) {
        const int produto = ValorDigito(AValor[i]) * peso;
        soma += produto > 9 ? produto - 9 : produto;
        peso = 3 - peso;
    }
    int primeiro = (10 - soma % 10) % 10;
    // d1 stands last with weight 2, so at most one value of it leaves remainder 1.
    for (;;) {
        const int resto = RestoModulo11(AValor + QString::number(primeiro), 7);
        if (resto != 1) {
            return QString::number(primeiro) + QString::number(resto == 0 ? 0 : 11 - resto);
        }
        primeiro = (primeiro + 1) % 10;
    }
}

QString Formatar(const QString& AValor, int ATamanho, bool AEsquerda, QChar APreencher) {
    if (ATamanho <= 0)
        return {};
    const QChar preencher = EhLetraOuDigito(APreencher) ? APreencher.toUpper() : QChar(u' ');
    // Upper-casing leaves blanks and control characters alone, so trimming first
    // gives the same text; one pass then upper-cases and folds each character.
    qsizetype inicio = 0;
    qsizetype fim = AValor.size();
    while (inicio < fim && AValor[inicio] <= u' ')
        ++inicio;
    while (fim > inicio && AValor[fim - 1] <= u' ')
        --fim;
    const qsizetype usados = std::min<qsizetype>(fim - inicio, ATamanho);
    if (!AEsquerda)
        inicio = fim - usados;
    QString resultado(ATamanho, preencher);
    const qsizetype destino = AEsquerda ? 0 : ATamanho - usados;
    for (qsizetype i = 0; i < usados; ++i) {
        resultado[destino + i] = Dobrar(Maiuscula(AValor[inicio + i]));
    }
    return resultado;
}

QString FormatarMascara(const QString& AMascara, const QString& AValor) {
    const Mascara mascara = LerMascara(AMascara);
    if (mascara.SalvaLiterais)
        return AValor;
    bool reverso = false;
    const std::vector<ElementoMascara> elementos = ElementosMascara(mascara.Campo, reverso);
    QString resultado = AValor;
    if (reverso) {
        InserirPeloFim(resultado, elementos, mascara.Branco);
    } else {
        InserirPelaFrente(resultado, elementos, mascara.Branco);
    }
    return resultado;
}

QString ExtrairNumero(const QString& AValor) {
    for (qsizetype i = 0; i < AValor.size(); ++i) {
        const QChar c = AValor[i];
        if (c == u'-' || (c >= u'1' && c <= u'9'))
            return AValor.mid(i);
    }
    return {};
}

int ValorDigito(QChar c) {
    if (c < u'0' || c > u'9')
        NaoEhInteiro(c);
    return c.unicode() - u'0';
}

QString Zeros(const QString& AValor, int ATamanho) {
    return Formatar(AValor, ATamanho, false, u'0');
}

// ---------------------------------------------------------------------------
// Bank rule registry and dispatch

namespace {

std::map<QString, TboMetodosBanco>& Registro() {
    static std::map<QString, TboMetodosBanco> registro;
    return registro;
}

// Bank codes that another bank's rules bill: the code the bar code carries and
// the error texts name.
QString CodigoCobranca(const QString& ACodigoConta) {
    return ACodigoConta == u"229"_s ? u"237"_s : ACodigoConta;
}

QString CodigoConta(const TboTitulo& ATitulo) {
    return Zeros(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3);
}

// The bank method a title operation needs, or the operation's refusal naming
// the billing bank.
template <class F>
F* MetodoDoTitulo(const TboTitulo& ATitulo, F* TboMetodosBanco::*AMetodo,
                  const QString& ASemMetodo) {
    const QString conta = CodigoConta(ATitulo);
    const QString cobranca = CodigoCobranca(conta);
    const TboMetodosBanco* classe = ClasseBanco(u"TboBanco"_s + conta);
    if (!classe)
        throw plat::Error(u"Os boletos para o banco %1 não estão disponíveis"_s.arg(cobranca));
    F* metodo = classe->*AMetodo;
    if (!metodo)
        throw plat::Error(ASemMetodo.arg(cobranca));
    return metodo;
}

}  // namespace

bool RegistrarClasseBanco(const QString& ANomeClasse, const TboMetodosBanco& AMetodos) {
    Registro()[ANomeClasse] = AMetodos;
    return true;
}

const TboMetodosBanco* ClasseBanco(const QString& ANomeClasse) {
    const auto& registro = Registro();
    const auto i = registro.find(ANomeClasse);
    return i == registro.end() ? nullptr : &i->second;
}

const TboMetodosBanco* ClasseDoBanco(const QString& ACodigoBanco) {
    return ClasseBanco(u"TboBanco"_s + Zeros(ACodigoBanco, 3));
}

QStringList ClassesRegistradas() {
    QStringList nomes;
    for (const auto& [nome, metodos] : Registro())
        nomes << nome;
    return nomes;
}

void RecusarRemessa(const QString& ACodigo, const QString& ANome) {
    throw plat::Error(u"Geração de arquivo remessa não está disponível para o banco %1 - %2"_s.arg(
        ACodigo, ANome));
}

void RecusarRetorno(const QString& ACodigo, const QString& ANome) {
    throw plat::Error(
        u"Processamento de arquivo retorno não está disponível para o banco %1 - %2"_s.arg(ACodigo,
                                                                                           ANome));
}

// ---------------------------------------------------------------------------
// Model

namespace {

void VerificarIndiceLista(int AIndex, int ALimite) {
    if (AIndex < 0 || AIndex > ALimite) {
        throw plat::Error(u"List index out of bounds (%1)"_s.arg(AIndex));
    }
}

}  // namespace

void TboEndereco::Assign(const TboEndereco& AEndereco) {
    Rua = AEndereco.Rua;
    Numero = AEndereco.Numero;
    Complemento = AEndereco.Complemento;
    Bairro = AEndereco.Bairro;
    Cidade = AEndereco.Cidade;
    Estado = AEndereco.Estado;
    CEP = AEndereco.CEP;
    EMail = AEndereco.EMail;
}

void TboBanco::Assign(const TboBanco& ABanco) {
    SetCodigo(ABanco.Codigo());
}

void TboBanco::SetCodigo(const QString& ACodigo) {
    const QString codigo = Zeros(ACodigo, 3);
    FCodigo = codigo == u"000"_s ? QString() : codigo;
}

QString TboBanco::Digito() const {
    if (FCodigo.isEmpty())
        return {};
    return Modulo11(FCodigo, 9, false);
}

QString TboBanco::Nome() const {
    const QString codigo = Zeros(FCodigo, 3);
    const TboMetodosBanco* classe = ClasseBanco(u"TboBanco"_s + codigo);
    if (!classe)
        throw plat::Error(u"O banco %1 não está disponível"_s.arg(codigo));
    if (!classe->GetNomeBanco) {
        throw plat::Error(u"O nome do banco %1 não está disponível"_s.arg(codigo));
    }
    return classe->GetNomeBanco();
}

void TboContaBancaria::Assign(const TboContaBancaria& AContaBancaria) {
    Banco.Assign(AContaBancaria.Banco);
    CodigoAgencia = AContaBancaria.CodigoAgencia;
    DigitoAgencia = AContaBancaria.DigitoAgencia;
    PostoAgencia = AContaBancaria.PostoAgencia;
    NumeroConta = AContaBancaria.NumeroConta;
    DigitoConta = AContaBancaria.DigitoConta;
    NomeCliente = AContaBancaria.NomeCliente;
    TipoConta = AContaBancaria.TipoConta;
    UsoBanco = AContaBancaria.UsoBanco;
    TipoContrato = AContaBancaria.TipoContrato;
    NumeroContrato = AContaBancaria.NumeroContrato;
    DigitoContrato = AContaBancaria.DigitoContrato;
}

void TboPessoa::Assign(const TboPessoa& APessoa) {
    TipoInscricao = APessoa.TipoInscricao;
    NumeroCPFCGC = APessoa.NumeroCPFCGC;
    Nome = APessoa.Nome;
    EnderecoCedente = APessoa.EnderecoCedente;
    RazaoSocial = APessoa.RazaoSocial;
    Endereco.Assign(APessoa.Endereco);
    ContaBancaria.Assign(APessoa.ContaBancaria);
}

void TboCedente::Assign(const TboCedente& ACedente) {
    TboPessoa::Assign(ACedente);
    CodigoConvenio = ACedente.CodigoConvenio;
    CodigoCedente = ACedente.CodigoCedente;
    DigitoCodigoCedente = ACedente.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = ACedente.LinhaDigitavelRecibPagador;
    Cedente7posicoes = ACedente.Cedente7posicoes;
}

TboTitulo::TboTitulo(QObject* AOwner)
    : QObject(AOwner), LocalPagamento(u"PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"_s) {}

void TboTitulo::Assign(const TboTitulo& ATitulo) {
    OcorrenciaOriginal = ATitulo.OcorrenciaOriginal;
    TipoOcorrencia = ATitulo.TipoOcorrencia;
    MotivoRejeicaoComando = ATitulo.MotivoRejeicaoComando;
    Cedente.Assign(ATitulo.Cedente);
    Sacado.Assign(ATitulo.Sacado);
    SacadoAvalista.Assign(ATitulo.SacadoAvalista);
    LocalPagamento = ATitulo.LocalPagamento;
    SeuNumero = ATitulo.SeuNumero;
    NossoNumero = ATitulo.NossoNumero;
    NumeroDocumento = ATitulo.NumeroDocumento;
    Carteira = ATitulo.Carteira;
    AceiteDocumento = ATitulo.AceiteDocumento;
    ImprimeComprovanteEntrega = ATitulo.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = ATitulo.ImprimeFichaRegistro;
    EspecieDocumento = ATitulo.EspecieDocumento;
    DataProcessamento = ATitulo.DataProcessamento;
    DataDocumento = ATitulo.DataDocumento;
    DataVencimento = ATitulo.DataVencimento;
    DataOcorrencia = ATitulo.DataOcorrencia;
    DataCredito = ATitulo.DataCredito;
    DataAbatimento = ATitulo.DataAbatimento;
    DataDesconto = ATitulo.DataDesconto;
    DataMoraJuros = ATitulo.DataMoraJuros;
    DataProtesto = ATitulo.DataProtesto;
    DataBaixa = ATitulo.DataBaixa;
    ValorDocumento = ATitulo.ValorDocumento;
    ValorDespesaCobranca = ATitulo.ValorDespesaCobranca;
    ValorAbatimento = ATitulo.ValorAbatimento;
    ValorDesconto = ATitulo.ValorDesconto;
    ValorMoraJuros = ATitulo.ValorMoraJuros;
    ValorIOF = ATitulo.ValorIOF;
    ValorOutrasDespesas = ATitulo.ValorOutrasDespesas;
    ValorOutrosCreditos = ATitulo.ValorOutrosCreditos;
    Instrucoes = ATitulo.Instrucoes;
    EmissaoBoleto = ATitulo.EmissaoBoleto;
    DescontoAbatimento = ATitulo.DescontoAbatimento;
    ValorCobrado = ATitulo.ValorCobrado;
    Parcela = ATitulo.Parcela;
    TipoIdentificadorBoleto = ATitulo.TipoIdentificadorBoleto;
    CobrancaRegistrada = ATitulo.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = ATitulo.GeraObsevacaoPadraoVariaveis;
}

QString TboTitulo::CalcularDigitoNossoNumero() const {
    TCalcularDigitoNossoNumero* metodo = MetodoDoTitulo(
        *this, &TboMetodosBanco::CalcularDigitoNossoNumero,
        u"O cálculo do dígito do nosso número para o banco %1 não está disponível"_s);
    return metodo(*this);
}

int TboTituloList::Add(const TboTitulo& ATitulo) {
    auto copia = std::make_unique<TboTitulo>();
    copia->Assign(ATitulo);
    FItens.push_back(std::move(copia));
    return Count() - 1;
}

void TboTituloList::Insert(int AIndex, std::unique_ptr<TboTitulo> ATitulo) {
    VerificarIndiceLista(AIndex, Count());
    FItens.insert(FItens.begin() + AIndex, std::move(ATitulo));
}

TboTitulo& TboTituloList::Items(int AIndex) const {
    VerificarIndiceLista(AIndex, Count() - 1);
    return *FItens[size_t(AIndex)];
}

void TboTituloList::SetItem(int AIndex, std::unique_ptr<TboTitulo> ATitulo) {
    VerificarIndiceLista(AIndex, Count() - 1);
    FItens[size_t(AIndex)] = std::move(ATitulo);
}

int TboTituloList::IndexOf(const TboTitulo* ATitulo) const {
    for (int i = 0; i < Count(); ++i) {
        if (FItens[size_t(i)].get() == ATitulo)
            return i;
    }
    return -1;
}

int TboTituloList::Remove(const TboTitulo* ATitulo) {
    const int indice = IndexOf(ATitulo);
    if (indice >= 0)
        FItens.erase(FItens.begin() + indice);
    return indice;
}

// ---------------------------------------------------------------------------
// Remittance and return component

namespace {

const QString kSemClasseCNAB =
    u"Processamento de arquivos remessa / retorno para o banco %1 não está disponível"_s;

// The report's texts of the file's layout and movement and of a title's
// occurrence.
const TCodigoEnum<TLayoutArquivo> kTextoLayout[] = {
    {laCNAB240, u"CNAB240"},
    {laCNAB400, u"CNAB400"},
};

const TCodigoEnum<TTipoMovimento> kTextoMovimento[] = {
    {tmRemessa, u"Remessa"},
    {tmRetorno, u"Retorno"},
    {tmRemessaTeste, u"Remessa - Teste"},
    {tmRetornoTeste, u"Retorno - Teste"},
};

const TCodigoEnum<TTipoOcorrencia> kTextoOcorrencia[] = {
    {toRemessaRegistrar, u"Registrar o título no banco"},
    {toRemessaBaixar, u"Baixar o título no banco"},
    {toRemessaDebitarEmConta, u"Debitar em conta"},
    {toRemessaConcederAbatimento, u"Conceder abatimento"},
    {toRemessaCancelarAbatimento, u"Cancelar abatimento"},
    {toRemessaConcederDesconto, u"Conceder desconto"},
    {toRemessaCancelarDesconto, u"Cancelar desconto"},
    {toRemessaAlterarVencimento, u"Alterar vencimento"},
    {toRemessaProtestar, u"Protestar o título"},
    {toRemessaCancelarInstrucaoProtesto, u"Cancelar instrução de protesto"},
    {toRemessaDispensarJuros, u"Dispensar juros"},
    {toRemessaAlterarNomeEnderecoSacado, u"Alterar nome e endereço do sacado"},
    {toRemessaOutrasOcorrencias, u"Outras ocorrências de remessa"},
    {toRetornoRegistroConfirmado, u"Registro do título foi confirmado"},
    {toRetornoRegistroRecusado, u"Registro do título foi recusado"},
    {toRetornoComandoRecusado, u"Comando recusado"},
    {toRetornoLiquidado, u"O título foi liquidado"},
    {toRetornoBaixado, u"O título foi baixado"},
    {toRetornoRecebimentoInstrucaoBaixar, u"Recebimento de instrução para baixar título"},
    {toRetornoBaixaOuLiquidacaoEstornada, u"Baixa / liquidação estornada"},
    {toRetornoTituloEmSer, u"Título em ser"},
    {toRetornoRecebimentoInstrucaoConcederAbatimento,
     u"Recebimento de instrução para conceder abatimento"},
    {toRetornoAbatimentoConcedido, u"Abatimento concedido"},
    {toRetornoRecebimentoInstrucaoCancelarAbatimento,
     u"Recebimento de instrução para cancelar abatimento"},
    {toRetornoAbatimentoCancelado, u"Abatimento cancelado"},
    {toRetornoRecebimentoInstrucaoConcederDesconto,
     u"Recebimento de instrução para conceder desconto"},
    {toRetornoDescontoConcedido, u"Desconto concedido"},
    {toRetornoRecebimentoInstrucaoCancelarDesconto,
     u"Recebimento de instrução para cancelar desconto"},
    {toRetornoDescontoCancelado, u"Desconto cancelado"},
    {toRetornoRecebimentoInstrucaoAlterarDados, u"Recebimento de instrução para alterar dados"},
    {toRetornoDadosAlterados, u"Dados alterados"},
    {toRetornoRecebimentoInstrucaoAlterarVencimento,
     u"Recebimento de instrução para alterar vencimento"},
    {toRetornoVencimentoAlterado, u"Vencimento alterado"},
    {toRetornoRecebimentoInstrucaoProtestar, u"Recebimento de instrução para protestar título"},
    {toRetornoProtestado, u"Título protestado"},
    {toRetornoRecebimentoInstrucaoSustarProtesto, u"Recebimento de instrução para sustar protesto"},
    {toRetornoProtestoSustado, u"Protesto sustado"},
    {toRetornoDebitoEmConta, u"Debitado em conta"},
    {toRetornoRecebimentoInstrucaoAlterarNomeSacado,
     u"Recebimento de instrução para alterar nome do sacado"},
    {toRetornoNomeSacadoAlterado, u"Nome do sacado alterado"},
    {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
     u"Recebimento instrução para alterar endereço do sacado"},
    {toRetornoEnderecoSacadoAlterado, u"Endereço do sacado alterado"},
    {toRetornoEncaminhadoACartorio, u"Título encaminhado para cartório"},
    {toRetornoRetiradoDeCartorio, u"Título retirado do cartório"},
    {toRetornoRecebimentoInstrucaoDispensarJuros, u"Recebimento de instrucão para dispensar juros"},
    {toRetornoJurosDispensados, u"Juros dispensados"},
    {toRetornoManutencaoTituloVencido, u"Manutenção de título vencido"},
    {toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
     u"Recebimento de instrução para alterar tipo de cobrança"},
    {toRetornoTipoCobrancaAlterado, u"Tipo de cobrança alterado"},
    {toRetornoDespesasProtesto, u"Despesas com protesto"},
    {toRetornoDespesasSustacaoProtesto, u"Despesas com sustação de protesto"},
    {toRetornoProtestoOuSustacaoEstornado, u"Protesto ou sustação estornado"},
    {toRetornoDebitoTarifas, u"Débito de tarifas"},
    {toRetornoOutrasOcorrencias, u"Outra ocorrência de retorno"},
};

bool Branco(const QString& ATexto) {
    return ATexto.trimmed().isEmpty();
}

QString Moeda(plat::Currency AValor) {
    return plat::fmt::formatFloat(u"#,##0.00"_s, AValor);
}

// The person block of the report; the payee code line is the payee's alone.
void AnexarPessoa(QStringList& ARelatorio, const TboPessoa& APessoa, const TboCedente* ACedente) {
    switch (APessoa.TipoInscricao) {
        case tiPessoaFisica:
            ARelatorio << u" Nome / CPF      : "_s + APessoa.Nome + u" / "_s +
                              FormatarMascara(u"!###\\.###\\.###\\.###\\-##;0; "_s,
                                              APessoa.NumeroCPFCGC);
            break;
        case tiPessoaJuridica:
            ARelatorio << u" Nome / CNPJ     : "_s + APessoa.Nome + u" / "_s +
                              FormatarMascara(u"!##\\.###\\.###\\/####\\-##;0; "_s,
                                              APessoa.NumeroCPFCGC);
            break;
        case tiOutro:
            ARelatorio << u" Nome / Inscrição: "_s + APessoa.Nome + u" / "_s + APessoa.NumeroCPFCGC;
            break;
    }
    const TboEndereco& e = APessoa.Endereco;
    if (!Branco(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.Texto() +
                e.CEP.Texto())) {
        ARelatorio << u" Endereço        : "_s + e.Rua + u' ' + e.Numero + u' ' + e.Complemento +
                          u" - "_s + e.Bairro + u" - "_s + e.Cidade + u" - "_s + e.Estado.Texto() +
                          u" - "_s + FormatarMascara(u"#####\\-##;0; "_s, e.CEP);
    }
    const TboContaBancaria& conta = APessoa.ContaBancaria;
    if (!Branco(conta.Banco.Codigo())) {
        ARelatorio << u" Banco/Ag./Conta : "_s + conta.Banco.Codigo() + u'-' +
                          conta.Banco.Digito() + u" - "_s + conta.Banco.Nome() + u" / "_s +
                          conta.CodigoAgencia.trimmed() + u" / "_s + conta.NumeroConta.trimmed() +
                          u'-' + conta.DigitoConta.trimmed();
    }
    if (ACedente && !Branco(ACedente->CodigoCedente + ACedente->DigitoCodigoCedente)) {
        ARelatorio << u" Código cedente  : "_s + ACedente->CodigoCedente.trimmed() + u'-' +
                          ACedente->DigitoCodigoCedente.trimmed();
    }
}

void AnexarData(QStringList& ARelatorio, const QString& ARotulo, const QDateTime& AData) {
    if (!DataVazia(AData))
        ARelatorio << ARotulo + plat::fmt::dateToStr(AData);
}

void AnexarValor(QStringList& ARelatorio, const QString& ARotulo, plat::Currency AValor) {
    if (AValor > plat::Currency())
        ARelatorio << ARotulo + Moeda(AValor);
}

void AnexarTitulo(QStringList& ARelatorio, const TboTitulo& t) {
    ARelatorio << QString()
               << u"Tipo ocorrência  : "_s + CodigoDoValor(kTextoOcorrencia, t.TipoOcorrencia,
                                                           u"Outra ocorrência não identificada");
    if (!Branco(t.MotivoRejeicaoComando))
        ARelatorio << u"Motivo rejeição  : "_s + t.MotivoRejeicaoComando;
    if (!Branco(t.SeuNumero))
        ARelatorio << u"Seu número       : "_s + t.SeuNumero;
    if (!Branco(t.NossoNumero)) {
        QString linha = u"Nosso número     : "_s + t.NossoNumero;
        if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
            linha += u'-' + t.DigitoNossoNumero();
        ARelatorio << linha;
    }
    if (!Branco(t.Carteira))
        ARelatorio << u"Carteira         : "_s + t.Carteira;
    if (!Branco(t.NumeroDocumento))
        ARelatorio << u"Número documento : "_s + t.NumeroDocumento;
    AnexarData(ARelatorio, u"Data documento   : "_s, t.DataDocumento);
    AnexarData(ARelatorio, u"Data vencimento  : "_s, t.DataVencimento);
    AnexarData(ARelatorio, u"Data ocorrência  : "_s, t.DataOcorrencia);
    AnexarData(ARelatorio, u"Data crédito     : "_s, t.DataCredito);
    ARelatorio << u"Valor documento  : "_s + Moeda(t.ValorDocumento);
    AnexarValor(ARelatorio, u"Despesa cobrança : "_s, t.ValorDespesaCobranca);
    AnexarData(ARelatorio, u"Abatimento até   : "_s, t.DataAbatimento);
    AnexarValor(ARelatorio, u"Valor abatimento : "_s, t.ValorAbatimento);
    if (t.ValorDesconto > plat::Currency()) {
        if (!DataVazia(t.DataDesconto)) {
            AnexarData(ARelatorio, u"Desconto até     : "_s, t.DataDesconto);
            ARelatorio << u"Vr. desconto/dia : "_s + Moeda(t.ValorDesconto);
        } else {
            ARelatorio << u"Valor desconto   : "_s + Moeda(t.ValorDesconto);
        }
    }
    if (t.ValorMoraJuros > plat::Currency()) {
        if (!DataVazia(t.DataMoraJuros)) {
            AnexarData(ARelatorio, u"Juros a partir de: "_s, t.DataMoraJuros);
            ARelatorio << u"Valor juros/dia  : "_s + Moeda(t.ValorMoraJuros);
        } else {
            ARelatorio << u"Valor mora/juros : "_s + Moeda(t.ValorMoraJuros);
        }
    }
    AnexarValor(ARelatorio, u"Outros acréscimos: "_s, t.ValorOutrosCreditos);
    AnexarValor(ARelatorio, u"Valor IOF        : "_s, t.ValorIOF);
    if (!DataVazia(t.DataCredito)) {
        const plat::Currency credito = t.ValorDocumento - t.ValorDespesaCobranca -
                                       t.ValorAbatimento - t.ValorDesconto + t.ValorMoraJuros +
                                       t.ValorOutrosCreditos - t.ValorOutrasDespesas;
        ARelatorio << u"Valor do crédito : "_s + Moeda(credito);
    }
    AnexarData(ARelatorio, u"Protestar em     : "_s, t.DataProtesto);
    AnexarData(ARelatorio, u"Baixar em        : "_s, t.DataBaixa);
    ARelatorio << u"CEDENTE"_s;
    AnexarPessoa(ARelatorio, t.Cedente, &t.Cedente);
    ARelatorio << u"SACADO"_s;
    AnexarPessoa(ARelatorio, t.Sacado, nullptr);
    if (!t.Instrucoes.isEmpty()) {
        // The whole instruction text as one entry, each line with its break.
        const QString instrucoes = t.Instrucoes.join(u"\r\n"_s) + u"\r\n"_s;
        if (!Branco(instrucoes))
            ARelatorio << u"<INSTRUÇÕES>     :"_s << instrucoes;
    }
    ARelatorio << QString() << QString(80, u'-');
}

}  // namespace

TboCobranca::TboCobranca(QObject* AOwner)
    : QObject(AOwner), FTitulos(std::make_unique<TboTituloList>()) {}

void TboCobranca::SetTitulos(std::unique_ptr<TboTituloList> ATitulos) {
    FTitulos = ATitulos ? std::move(ATitulos) : std::make_unique<TboTituloList>();
}

bool TboCobranca::GerarRemessa() {
    if (FTitulos->Count() == 0) {
        throw plat::Error(
            u"Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"_s);
    }
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    const QString codigo = Zeros(FTitulos->Items(0).Cedente.ContaBancaria.Banco.Codigo(), 3);
    const TboMetodosBanco* classe = ClasseBanco(u"TboBanco"_s + codigo);
    if (!classe)
        throw plat::Error(kSemClasseCNAB.arg(codigo));
    if (!classe->GerarRemessa) {
        throw plat::Error(
            u"A geração de arquivo remessa para o banco %1 não está disponível"_s.arg(codigo));
    }
    QStringList remessa;
    const bool gerou = classe->GerarRemessa(this, remessa);
    if (gerou)
        GravarArquivoTexto(NomeArquivo, remessa);
    return gerou;
}

bool TboCobranca::LerRetorno() {
    FTitulos->Clear();
    if (!QFileInfo(NomeArquivo).isFile())
        throw plat::Error(u"O arquivo %1 não foi localizado"_s.arg(NomeArquivo));
    const QStringList linhas = LerArquivoTexto(NomeArquivo);
    if (linhas.size() < 3)
        return false;
    // The record length of the first line tells the layout; the header then
    // names the bank whose reader goes on.
    const QString& primeira = linhas[0];
    QString codigo;
    if (primeira.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (primeira[142] != u'2') {
            throw plat::Error(NomeArquivo +
                              u" não é um arquivo de retorno de cobrança com layout CNAB240"_s);
        }
        codigo = primeira.left(3);
    } else if (primeira.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!primeira.startsWith(u"02RETORNO01COBRANCA"_s)) {
            throw plat::Error(NomeArquivo +
                              u" não é um arquivo de retorno de cobrança com layout CNAB400"_s);
        }
        codigo = primeira.mid(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw plat::Error(
            NomeArquivo +
            u" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"_s);
    }
    TipoMovimento = tmRetorno;
    const TboMetodosBanco* classe = ClasseBanco(u"TboBanco"_s + codigo);
    if (!classe)
        throw plat::Error(kSemClasseCNAB.arg(codigo));
    if (!classe->LerRetorno) {
        throw plat::Error(
            u"O processamento de arquivo retorno do banco %1 não está disponível"_s.arg(codigo));
    }
    return classe->LerRetorno(this, linhas);
}

QStringList TboCobranca::GerarRelatorio() const {
    const QString igual(80, u'=');
    QStringList relatorio;
    relatorio << igual << QString() << u"Nome do arquivo  : "_s + NomeArquivo
              << u"Número do arquivo: "_s + QString::number(NumeroArquivo)
              << u"Data do arquivo  : "_s + plat::fmt::dateTimeToStr(DataArquivo)
              << u"Layout do arquivo: "_s + CodigoDoValor(kTextoLayout, LayoutArquivo, u"Outro")
              << u"Tipo de movimento: "_s + CodigoDoValor(kTextoMovimento, TipoMovimento, u"Outro")
              << QString() << igual;
    for (int i = 0; i < FTitulos->Count(); ++i)
        AnexarTitulo(relatorio, FTitulos->Items(i));
    return relatorio;
}

// ---------------------------------------------------------------------------
// Bar code

namespace {

// "123.456.789,00" of an amount in cents.
QString TextoCentavos(int64_t ACentavos) {
    QString inteiro = QString::number(std::abs(ACentavos) / 100);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    const QString sinal = ACentavos < 0 ? u"-"_s : QString();
    return sinal + inteiro + u',' +
           QString::number(std::abs(ACentavos) % 100).rightJustified(2, u'0');
}

// The amount field of the bar code: ten digits of cents. A larger amount would
// push the free field out of place, so it is refused instead of encoded.
QString CampoValor(plat::Currency AValor) {
    constexpr int64_t kMaximo = 9'999'999'999;
    const int64_t centavos = AValor.rounded(2).raw() / (plat::Currency::kScale / 100);
    if (centavos < 0 || centavos > kMaximo) {
        throw plat::Error(
            u"O valor do documento (%1) está fora da faixa que o código de barras comporta (0,00 a %2)"_s
                .arg(TextoCentavos(centavos), TextoCentavos(kMaximo)));
    }
    return QString::number(centavos).rightJustified(10, u'0');
}

// The factor's four digits. A due date before the base is refused even when the
// last four characters of its negative factor happen to be digits.
QString CampoFator(const QDateTime& ADataVencimento) {
    const QString fator = FatorVencimento(ADataVencimento);
    if (fator.startsWith(u'-'))
        NaoEhInteiro(u'-');
    return Zeros(fator, 4);
}

const char* const kPadroesI25[10] = {"00110", "10001", "01001", "11000", "00101",
                                     "10100", "01100", "00011", "10010", "01010"};

const QString kErroI25 = u"Erro"_s;

int LarguraPadrao(const QString& APadrao) {
    int largura = 0;
    for (QChar c : APadrao)
        largura += c == u'1' ? 3 : 1;
    return largura;
}

// A field of the typed line: its digits and their modulo 10 digit, with a
// point after the fifth character.
void AnexarCampoLinha(QString& ALinha, QStringView ADigitos) {
    const QString digito = Modulo10(ADigitos);
    ALinha += ADigitos.left(5);
    ALinha += u'.';
    ALinha += ADigitos.mid(5);
    ALinha += digito;
}

}  // namespace

TboCobCodBar TboTitulo::CodigoBarra() {
    const QString conta = CodigoConta(*this);
    // The bank first: a title of a bank without rules is refused naming the
    // bank, whatever else is wrong with it.
    TGetCampoLivreCodigoBarra* metodo = MetodoDoTitulo(
        *this, &TboMetodosBanco::GetCampoLivreCodigoBarra,
        u"A geração de código de barras para títulos do banco %1 não está disponível"_s);
    const QString fator = CampoFator(DataVencimento);
    const QString valor = CampoValor(ValorDocumento);
    const QString campoLivre = metodo(*this);
    ChaveASBACE = conta == u"021"_s ? campoLivre : QString();
    const QString semDigito = CodigoCobranca(conta) + u'9' + fator + valor + campoLivre;
    QString digito = Modulo11(semDigito, 9, false);
    if (digito == u"0"_s)
        digito = u"1"_s;
    return TboCobCodBar(semDigito.left(4) + digito + semDigito.mid(4));
}

QString TboCobCodBar::LinhaDigitavel() const {
    const QStringView c(Codigo);
    QString linha;
    linha.reserve(54);
    AnexarCampoLinha(linha, Codigo.left(4) + Codigo.mid(19, 5));
    linha += u' ';
    AnexarCampoLinha(linha, c.mid(24, 10));
    linha += u' ';
    AnexarCampoLinha(linha, c.mid(34, 10));
    linha += u' ';
    linha += c.mid(4, 1);
    linha += u' ';
    linha += c.mid(5, 14);
    return linha;
}

QString TboCobCodBar::CodificarI25() const {
    for (QChar c : Codigo) {
        if (c < u'0' || c > u'9')
            return kErroI25;
    }
    const QString digitos = Codigo.size() % 2 ? u'0' + Codigo : Codigo;
    QString padrao = u"0000"_s;
    padrao.reserve(4 + digitos.size() * 5 + 3);
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        const char* barras = kPadroesI25[digitos[i].unicode() - u'0'];
        const char* espacos = kPadroesI25[digitos[i + 1].unicode() - u'0'];
        for (int k = 0; k < 5; ++k) {
            padrao += QChar(barras[k]);
            padrao += QChar(espacos[k]);
        }
    }
    return padrao + u"100"_s;
}

void TboCobCodBar::Desenhar(QPainter& APainter, const QRectF& ARect) const {
    const QString padrao = CodificarI25();
    if (padrao == kErroI25) {
        APainter.drawText(ARect, Qt::AlignLeft | Qt::AlignTop, padrao);
        return;
    }
    const double modulo = ARect.width() / LarguraPadrao(padrao);
    double x = ARect.left();
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const double largura = (padrao[i] == u'1' ? 3 : 1) * modulo;
        // Even elements are bars, odd ones the spaces between them.
        if (i % 2 == 0)
            APainter.fillRect(QRectF(x, ARect.top(), largura, ARect.height()), Qt::black);
        x += largura;
    }
}

TboImagem TboCobCodBar::Imagem() const {
    TboImagem imagem;
    imagem.Height = 50;
    const QString padrao = CodificarI25();
    if (padrao == kErroI25) {
        imagem.Texto = padrao;
        return imagem;
    }
    imagem.Width = LarguraPadrao(padrao);
    imagem.Bitmap = QImage(imagem.Width, imagem.Height, QImage::Format_RGB32);
    imagem.Bitmap.fill(Qt::white);
    QPainter painter(&imagem.Bitmap);
    Desenhar(painter, QRectF(0, 0, imagem.Width, imagem.Height));
    return imagem;
}

}  // namespace billing
