#include "billing/boCobCNAB.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

#include "core/DateTime.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "core/TextFile.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

QString TextoValor(plat::Currency AValor) {
    return plat::fmt::formatFloat(u"#,##0.00"_s, AValor);
}

QString IdentificacaoTitulo(const TboTitulo& ATitulo) {
    return u"Nosso número: %1 / Seu número: %2"_s.arg(ATitulo.NossoNumero, ATitulo.SeuNumero);
}

bool SoDigitos(QStringView ATexto) {
    for (QChar c : ATexto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The value of a run of digits already known to be digits.
int64_t ValorDigitos(QStringView ADigitos) {
    int64_t valor = 0;
    for (QChar c : ADigitos)
        valor = valor * 10 + (c.unicode() - u'0');
    return valor;
}

}  // namespace

// ---------------------------------------------------------------------------
// Writing

int64_t CentavosPar(plat::Currency AValor) {
    constexpr int64_t kPorCentavo = plat::Currency::kScale / 100;
    const int64_t raw = AValor.raw();
    int64_t centavos = raw / kPorCentavo;
    const int64_t resto = raw % kPorCentavo;  // carries the sign of raw
    const int64_t meio = kPorCentavo / 2;
    const int64_t sentido = raw < 0 ? -1 : 1;
    const int64_t restoAbs = resto * sentido;
    if (restoAbs > meio || (restoAbs == meio && centavos % 2 != 0))
        centavos += sentido;
    return centavos;
}

QString CampoCentavos(const TboTitulo& ATitulo, plat::Currency AValor, int ADigitos,
                      const QString& ACampo) {
    const int64_t centavos = CentavosPar(AValor);
    if (centavos < 0) {
        throw plat::Error(u"Valor negativo em remessa (%1: %2) - %3"_s.arg(
            ACampo, TextoValor(AValor), IdentificacaoTitulo(ATitulo)));
    }
    int64_t limite = 1;
    for (int i = 0; i < ADigitos; ++i)
        limite *= 10;
    if (centavos >= limite) {
        throw plat::Error(
            u"Valor maior do que o arquivo remessa comporta (%1: %2, até %3 dígitos) - %4"_s.arg(
                ACampo, TextoValor(AValor), QString::number(ADigitos),
                IdentificacaoTitulo(ATitulo)));
    }
    return QString::number(centavos).rightJustified(ADigitos, u'0');
}

QString CampoNossoNumero(const TboTitulo& ATitulo, int ATamanho) {
    const QString numero = ATitulo.NossoNumero.trimmed();
    qsizetype inicio = 0;
    while (inicio < numero.size() && numero[inicio] == u'0')
        ++inicio;
    if (numero.size() - inicio > ATamanho) {
        throw plat::Error(u"Nosso número com mais de %1 dígitos em remessa - %2"_s.arg(
            QString::number(ATamanho), IdentificacaoTitulo(ATitulo)));
    }
    return Zeros(numero, ATamanho);
}

QString DataDDMMAA(const QDateTime& AData) {
    return DataDoCampo(AData).toString(u"ddMMyy"_s);
}

QString DataDDMMAAAA(const QDateTime& AData) {
    return DataDoCampo(AData).toString(u"ddMMyyyy"_s);
}

bool DataVazia(const QDateTime& AData) {
    return !AData.isValid() || (AData.date() == QDate(1899, 12, 30) && AData.time() == QTime(0, 0));
}

QString Esquerda(const QString& AValor, int ATamanho) {
    return Formatar(AValor, ATamanho, true, u' ');
}

QString Brancos(int ATamanho) {
    return QString(ATamanho, u' ');
}

void RecusarOcorrencia(const TboTitulo& ATitulo) {
    throw plat::Error(u"Ocorrência inválida em remessa - "_s + IdentificacaoTitulo(ATitulo));
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// The years a bank return can carry in a four-digit date: a year outside is
// a misplaced field or damage, not a date.
constexpr int kPrimeiroAnoRetorno = 1990;
constexpr int kUltimoAnoRetorno = 2100;

QString PrefixoLinhaRetorno(int ALinha) {
    return u"Linha %1 do arquivo retorno: "_s.arg(ALinha);
}

// The line's length once the blanks after its form's length are set aside.
qsizetype TamanhoSemBrancosAposOLayout(const QString& ATexto, int ATamanho) {
    qsizetype fim = ATexto.size();
    while (fim > ATamanho && ATexto[fim - 1] == u' ')
        --fim;
    return fim;
}

}  // namespace

TRegistroRetorno::TRegistroRetorno(QString ATexto, int ALinha, TFormaRegistro AForma)
    : FTexto(std::move(ATexto)), FLinha(ALinha) {
    if (FTexto.size() < AForma.Preenchido) {
        throw plat::Error(PrefixoLinhaRetorno(FLinha) +
                          u"registro incompleto, com %1 dos %2 caracteres do layout"_s.arg(
                              QString::number(FTexto.size()), QString::number(AForma.Tamanho)));
    }
    if (TamanhoSemBrancosAposOLayout(FTexto, AForma.Tamanho) > AForma.Tamanho) {
        throw plat::Error(PrefixoLinhaRetorno(FLinha) +
                          u"registro com %1 caracteres, mais do que os %2 do layout"_s.arg(
                              QString::number(FTexto.size()), QString::number(AForma.Tamanho)));
    }
}

QStringView TRegistroRetorno::Campo(int APosicao, int ATamanho) const {
    return QStringView(FTexto).mid(APosicao - 1, ATamanho);
}

QString TRegistroRetorno::Texto(int APosicao, int ATamanho) const {
    return Campo(APosicao, ATamanho).toString();
}

QChar TRegistroRetorno::Caractere(int APosicao) const {
    return APosicao >= 1 && APosicao <= FTexto.size() ? FTexto[APosicao - 1] : QChar(u' ');
}

void TRegistroRetorno::Recusar(int APosicao, int ATamanho, const char* ACampo,
                               const QString& AOQueDeveriaSer) const {
    throw plat::ConvertError(
        u"Linha %1 do arquivo retorno, campo %2 (posições %3 a %4): \"%5\" não é %6"_s.arg(
            QString::number(FLinha), QString::fromLatin1(ACampo), QString::number(APosicao),
            QString::number(APosicao + ATamanho - 1), Texto(APosicao, ATamanho), AOQueDeveriaSer));
}

void TRegistroRetorno::RecusarConferencia(int APosicao, int ATamanho, const char* ACampo,
                                          const QString& AInformado,
                                          const QString& ANoArquivo) const {
    throw plat::Error(
        u"Linha %1 do arquivo retorno, campo %2 (posições %3 a %4): o trailer informa %5 e o arquivo tem %6"_s
            .arg(QString::number(FLinha), QString::fromLatin1(ACampo), QString::number(APosicao),
                 QString::number(APosicao + ATamanho - 1), AInformado, ANoArquivo));
}

int TRegistroRetorno::Inteiro(int APosicao, int ATamanho, const char* ACampo,
                              bool AVazioZero) const {
    const QStringView campo = Campo(APosicao, ATamanho).trimmed();
    if (campo.isEmpty() && AVazioZero)
        return 0;
    if (campo.isEmpty() || !SoDigitos(campo))
        Recusar(APosicao, ATamanho, ACampo, u"um número"_s);
    return int(ValorDigitos(campo));
}

plat::Currency TRegistroRetorno::Centavos(int APosicao, int ATamanho, const char* ACampo) const {
    const QStringView campo = Campo(APosicao, ATamanho).trimmed();
    if (!SoDigitos(campo))
        Recusar(APosicao, ATamanho, ACampo, u"um número"_s);
    return plat::Currency::fromRaw(ValorDigitos(campo) * (plat::Currency::kScale / 100));
}

void TRegistroRetorno::ConferirContagem(int APosicao, int ATamanho, const char* ACampo,
                                        int64_t ANoArquivo) const {
    const QStringView campo = Campo(APosicao, ATamanho).trimmed();
    if (campo.isEmpty())
        return;
    if (!SoDigitos(campo))
        Recusar(APosicao, ATamanho, ACampo, u"um número"_s);
    if (ValorDigitos(campo) != ANoArquivo) {
        RecusarConferencia(APosicao, ATamanho, ACampo, QString::number(ValorDigitos(campo)),
                           QString::number(ANoArquivo));
    }
}

void TRegistroRetorno::ConferirTotal(int APosicao, int ATamanho, const char* ACampo,
                                     plat::Currency ANoArquivo) const {
    if (Campo(APosicao, ATamanho).trimmed().isEmpty())
        return;
    const plat::Currency informado = Centavos(APosicao, ATamanho, ACampo);
    if (informado != ANoArquivo)
        RecusarConferencia(APosicao, ATamanho, ACampo, TextoValor(informado),
                           TextoValor(ANoArquivo));
}

QDateTime TRegistroRetorno::Data(int APosicao, int ATamanho, const char* ACampo) const {
    const QStringView campo = Campo(APosicao, ATamanho);
    bool vazia = true;
    for (QChar c : campo)
        vazia = vazia && (c == u'0' || c == u' ');
    if (vazia)
        return {};
    if (campo.size() != ATamanho || !SoDigitos(campo))
        Recusar(APosicao, ATamanho, ACampo, u"uma data válida"_s);
    const int dia = int(ValorDigitos(campo.mid(0, 2)));
    const int mes = int(ValorDigitos(campo.mid(2, 2)));
    int ano = int(ValorDigitos(campo.mid(4)));
    if (ATamanho == 6)
        ano += ano > 69 ? 1900 : 2000;
    const QDate data(ano, mes, dia);
    if (!data.isValid())
        Recusar(APosicao, ATamanho, ACampo, u"uma data válida"_s);
    // Two-digit years stand for 1970 to 2069 whatever they hold.
    if (ATamanho == 8 && (ano < kPrimeiroAnoRetorno || ano > kUltimoAnoRetorno)) {
        Recusar(APosicao, ATamanho, ACampo,
                u"uma data de %1 a %2"_s.arg(kPrimeiroAnoRetorno).arg(kUltimoAnoRetorno));
    }
    return plat::makeDateTime(data);
}

QDateTime TRegistroRetorno::DataDDMMAA(int APosicao, const char* ACampo) const {
    return Data(APosicao, 6, ACampo);
}

QDateTime TRegistroRetorno::DataDDMMAAAA(int APosicao, const char* ACampo) const {
    return Data(APosicao, 8, ACampo);
}

bool LinhaEmBranco(const QString& ALinha) {
    for (QChar c : ALinha) {
        if (c != u' ')
            return false;
    }
    return true;
}

int ContarRegistros(const QStringList& ALinhas, qsizetype AInicio, qsizetype AFim) {
    int registros = 0;
    for (qsizetype i = AInicio; i <= AFim && i < ALinhas.size(); ++i) {
        if (!LinhaEmBranco(ALinhas[i]))
            ++registros;
    }
    return registros;
}

namespace {

// The index of the last line before AAntesDe that holds a record, -1 when
// none does.
qsizetype UltimoRegistro(const QStringList& ALinhas, qsizetype AAntesDe) {
    qsizetype i = std::min(AAntesDe, ALinhas.size()) - 1;
    while (i >= 0 && LinhaEmBranco(ALinhas[i]))
        --i;
    return i;
}

}  // namespace

qsizetype IndiceDoTrailer(const QStringList& ALinhas, qsizetype AAntesDe, int APosicao, QChar ATipo,
                          const char* ANome) {
    const qsizetype indice = UltimoRegistro(ALinhas, AAntesDe);
    // The header is never a trailer.
    if (indice < 1 || ALinhas[indice].mid(APosicao - 1, 1) != QString(ATipo)) {
        throw plat::Error(PrefixoLinhaRetorno(int(std::max<qsizetype>(indice, 0) + 1)) +
                          u"o arquivo termina sem o %1 (registro tipo %2)"_s.arg(
                              QString::fromUtf8(ANome), QString(ATipo)));
    }
    return indice;
}

TRegistroRetorno PercorrerRetornoCNAB400(
    const QStringList& ARetorno, const std::function<void(const TRegistroRetorno&)>& ADetalhe) {
    const qsizetype fim = IndiceDoTrailer(ARetorno, ARetorno.size(), 1, u'9', "registro trailer");
    for (qsizetype i = 1; i < fim; ++i) {
        if (LinhaEmBranco(ARetorno[i]))
            continue;
        const TRegistroRetorno registro(ARetorno[i], int(i + 1), kRegistro400);
        if (registro.Caractere(1) == u'1')
            ADetalhe(registro);
    }
    const TRegistroRetorno trailer(ARetorno[fim], int(fim + 1), kRegistro400);
    trailer.ConferirContagem(395, 6, "NumeroSequencial", ContarRegistros(ARetorno, 0, fim));
    return trailer;
}

void EntregarTitulos(TboCobranca& ACobranca, TTitulosLidos& ATitulos) {
    TboTituloList& lista = ACobranca.Titulos();
    for (std::unique_ptr<TboTitulo>& titulo : ATitulos)
        lista.Insert(lista.Count(), std::move(titulo));
    ATitulos.clear();
}

// ---------------------------------------------------------------------------
// Files

namespace {

QStringList LinhasUtf8(const QByteArray& ABytes) {
    QStringList linhas;
    for (const QByteArray& linha : plat::splitLines(ABytes))
        linhas << QString::fromUtf8(linha);
    return linhas;
}

}  // namespace

QStringList LerArquivoTexto(const QString& ANomeArquivo) {
    QFile arquivo(ANomeArquivo);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw plat::Error(
            u"Não foi possível ler o arquivo %1: %2"_s.arg(ANomeArquivo, arquivo.errorString()));
    }
    const QByteArray bytes = arquivo.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return LinhasUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        const QString texto = utf16.decode(bytes.mid(2));
        return LinhasUtf8(texto.toUtf8());
    }
    QStringList linhas;
    const QList<QByteArray> brutas = plat::splitLines(bytes);
    linhas.reserve(brutas.size());
    for (const QByteArray& linha : brutas)
        linhas << plat::fromWindows1252(linha);
    return linhas;
}

void GravarArquivoTexto(const QString& ANomeArquivo, const QStringList& ALinhas) {
    QByteArray bytes;
    qsizetype tamanho = 0;
    for (const QString& linha : ALinhas)
        tamanho += linha.size() + 2;
    bytes.reserve(tamanho);
    for (const QString& linha : ALinhas) {
        bytes += plat::toWindows1252(linha);
        bytes += "\r\n";
    }
    QSaveFile arquivo(ANomeArquivo);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() ||
        !arquivo.commit()) {
        const QString motivo = arquivo.errorString();
        arquivo.cancelWriting();
        throw plat::Error(u"Não foi possível gravar o arquivo %1: %2"_s.arg(ANomeArquivo, motivo));
    }
}

}  // namespace billing
