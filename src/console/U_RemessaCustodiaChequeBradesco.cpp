#include "console/U_RemessaCustodiaChequeBradesco.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTime>

#include "core/Error.h"
#include "core/TextFile.h"
#include "frame/Rotinas.h"
#include "ui/Dialogs.h"

namespace console {

namespace {

constexpr int kTamanhoRegistro = 250;
constexpr int kTamanhoCmc7 = 30;

// One row of the host's items dataset as the writer reads it: every column as
// its text, dates already as the file writes them. A batch without items
// reads as one of these left empty.
struct ItemCustodia {
    QString codigoEmpresaCustodia, codigoAgencia, numeroConta, digito, codigoFilialCustodia;
    QString codigoBarra, valorCheque, data, vencimento;
    bool emitenteRegistrado = false;
    QString cgc, tipoPessoa;
    QString idCustodiaCheque, idCustodiaChequeItem;
    QString sequencialLinha, totalLinhas, qtdeRegistros, valorTotal;
};

QString texto(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

QDate dia(const CobrancaDateTime& d) {
    return QDate(d.year, d.month, d.day);
}

QTime hora(const CobrancaDateTime& d) {
    return QTime(d.hour, d.minute, d.second);
}

QString aaaammdd(const CobrancaDateTime& d) {
    return dia(d).toString(QStringLiteral("yyyyMMdd"));
}

// An amount the way the host's query formats it ("FM00000000000V00"): 13
// digits, the last two the cents.
QString valorSemVirgula(int64_t centavos) {
    return QString::number(centavos).rightJustified(13, QLatin1Char('0'));
}

ItemCustodia lerItem(const CobrancaCustodyItem& i) {
    ItemCustodia r;
    r.codigoEmpresaCustodia = texto(i.codigo_empresa_custodia);
    r.codigoAgencia = texto(i.codigo_agencia);
    r.numeroConta = texto(i.numero_conta);
    r.digito = texto(i.digito);
    r.codigoFilialCustodia = texto(i.codigo_filial_custodia);
    r.codigoBarra = texto(i.codigo_barra);
    r.valorCheque = valorSemVirgula(i.valor_cheque);
    r.data = aaaammdd(i.data);
    r.vencimento = aaaammdd(i.vencimento);
    r.emitenteRegistrado = i.codigo_cliente_emitente != nullptr;
    r.cgc = texto(i.cgc);
    r.tipoPessoa = texto(i.tipo_pessoa);
    r.idCustodiaCheque = QString::number(i.id_custodia_cheque);
    r.idCustodiaChequeItem = QString::number(i.id_custodia_cheque_item);
    r.sequencialLinha = QString::number(i.sequencial_linha);
    r.totalLinhas = QString::number(i.total_linhas);
    r.qtdeRegistros = QString::number(i.qtde_registros);
    r.valorTotal = valorSemVirgula(i.valor_total);
    return r;
}

QString campoA(const QString& t, int tamanho) {
    return PreencherCampo(t, QLatin1Char('A'), true, tamanho);
}

QString campoN(const QString& t, int tamanho) {
    return PreencherCampo(t, QLatin1Char('N'), true, tamanho);
}

// C(de..ate) of the CMC7 line, 1-based and inclusive.
QString cmc7(const QString& linha, int de, int ate) {
    return linha.mid(de - 1, ate - de + 1);
}

// Header record, type "0":
//   1      "0"                        43-55   NUMERO_CONTA, N
//   2-9    DATA_ENVIO, YYYYMMDD       56      DIGITO, A
//   10-17  "CUSTODIA"                 57      blank
//   18-22  "00000"                    58-62   CODIGO_FILIAL_CUSTODIA, N
//   23-28  CODIGO_EMPRESA_CUSTODIA, N 63-180  blanks
//   29-34  DATA_ENVIO, HHMMSS         181-190 "0000000001" (its line)
//   35-37  "237"                      191-250 blanks
//   38-42  CODIGO_AGENCIA, N
QString registroHeader(const CobrancaDateTime& envio, const ItemCustodia& primeiro) {
    return QStringLiteral("0") + aaaammdd(envio) + QStringLiteral("CUSTODIA") +
           QStringLiteral("00000") + campoN(primeiro.codigoEmpresaCustodia, 6) +
           hora(envio).toString(QStringLiteral("HHmmss")) + QStringLiteral("237") +
           campoN(primeiro.codigoAgencia, 5) + campoN(primeiro.numeroConta, 13) +
           campoA(primeiro.digito, 1) + frame::Espacos(1) +
           campoN(primeiro.codigoFilialCustodia, 5) + frame::Espacos(118) +
           QStringLiteral("0000000001") + frame::Espacos(60);
}

// Issuer document, columns 67-82: CNPJ as 0 + 8 digits, 0 + 4 digits, 2
// check digits; CPF as 9 digits, five zeros, 2 check digits; sixteen zeros
// when the issuer is no registered client.
QString documentoEmitente(const ItemCustodia& i) {
    if (!i.emitenteRegistrado)
        return QStringLiteral("0000000000000000");
    if (i.tipoPessoa == QLatin1String("J"))
        return campoN(i.cgc.mid(0, 8), 9) + campoN(i.cgc.mid(8, 4), 5) +
               campoN(i.cgc.mid(12, 2), 2);
    return campoN(i.cgc.mid(0, 9), 9) + QStringLiteral("00000") + campoN(i.cgc.mid(9, 2), 2);
}

// Detail record, type "1"; C(n) is the n-th character of the CMC7 line
// (bank 1-3, agency 4-7, digit 8, clearing house 9-11, cheque 12-17, type 18,
// digit 19, account 20-29, digit 30):
//   1      "1"                  67-82   issuer document
//   2-4    C(9..11), A          83-85   "000"
//   5-7    C(1..3), A           86-105  zeros
//   8-11   C(4..7), A           106-112 ID_CUSTODIA_CHEQUE, N
//   12     C(19), A             113-115 "000"
//   13-24  C(20..29), N         116-119 "0006" unregistered issuer, else "0004"
//   25     C(8), A              120-131 ID_CUSTODIA_CHEQUE, N
//   26-31  C(12..17), A         132-144 ID_CUSTODIA_CHEQUE_ITEM, N
//   32     C(30), A             145-180 blanks
//   33-49  VALOR_CHEQUE, N      181-190 SEQUENCIAL_LINHA, N
//   50     C(18), as it is      191-250 blanks
//   51-58  DATA, YYYYMMDD
//   59-66  VENCIMENTO, YYYYMMDD
QString registroDetalhe(const ItemCustodia& i) {
    const QString& c = i.codigoBarra;
    return QStringLiteral("1") + campoA(cmc7(c, 9, 11), 3) + campoA(cmc7(c, 1, 3), 3) +
           campoA(cmc7(c, 4, 7), 4) + campoA(cmc7(c, 19, 19), 1) + campoN(cmc7(c, 20, 29), 12) +
           campoA(cmc7(c, 8, 8), 1) + campoA(cmc7(c, 12, 17), 6) + campoA(cmc7(c, 30, 30), 1) +
           campoN(i.valorCheque, 17) + cmc7(c, 18, 18) + i.data + i.vencimento +
           documentoEmitente(i) + QStringLiteral("000") + QString(20, QLatin1Char('0')) +
           campoN(i.idCustodiaCheque, 7) + QStringLiteral("000") +
           (i.emitenteRegistrado ? QStringLiteral("0004") : QStringLiteral("0006")) +
           campoN(i.idCustodiaCheque, 12) + campoN(i.idCustodiaChequeItem, 13) +
           frame::Espacos(36) + campoN(i.sequencialLinha, 10) + frame::Espacos(60);
}

// Trailer record, type "9":
//   1      "9"                  27-43   VALOR_TOTAL, N
//   2-9    DATA_ENVIO, YYYYMMDD 44-180  blanks
//   10-17  "CUSTODIA"           181-190 TOTAL_LINHAS, N
//   18-26  QTDE_REGISTROS, N    191-250 blanks
QString registroTrailer(const CobrancaDateTime& envio, const ItemCustodia& ultimo) {
    return QStringLiteral("9") + aaaammdd(envio) + QStringLiteral("CUSTODIA") +
           campoN(ultimo.qtdeRegistros, 9) + campoN(ultimo.valorTotal, 17) + frame::Espacos(137) +
           campoN(ultimo.totalLinhas, 10) + frame::Espacos(60);
}

// The file's dates carry four-digit years.
bool dataValida(const CobrancaDateTime& d) {
    return dia(d).isValid() && hora(d).isValid() && d.year >= 1000 && d.year <= 9999;
}

// The file's amounts: 13 digits, the last two the cents ("FM00000000000V00").
constexpr int64_t kMaiorValor = 9'999'999'999'999;

bool valorValido(int64_t centavos) {
    return centavos >= 0 && centavos <= kMaiorValor;
}

// Every record is read by column: a CMC7 line of any other length, or with
// anything but digits, would shift the record's later columns.
bool cmc7Valido(const QString& c) {
    if (c.size() != kTamanhoCmc7)
        return false;
    for (QChar ch : c) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

// What in the cheque's row no record can be written from; empty when all is
// well.
QString problemaDoItem(const CobrancaCustodyItem& i) {
    const QString item = QString::number(i.id_custodia_cheque_item);
    if (!cmc7Valido(texto(i.codigo_barra))) {
        return QStringLiteral("O código CMC7 \"%1\" do cheque do item %2 não tem 30 dígitos.")
            .arg(texto(i.codigo_barra), item);
    }
    if (!dataValida(i.data) || !dataValida(i.vencimento)) {
        return QStringLiteral("A data ou o vencimento do cheque do item %1 não é uma data válida.")
            .arg(item);
    }
    if (!valorValido(i.valor_cheque)) {
        return QStringLiteral(
                   "O valor do cheque do item %1 deve estar entre 0,00 e 99.999.999.999,99.")
            .arg(item);
    }
    if (!valorValido(i.valor_total))
        return QStringLiteral("O valor total do lote deve estar entre 0,00 e 99.999.999.999,99.");
    return {};
}

QString problemaDaTela(const CobrancaCustodyBatch& tela) {
    if (tela.item_count > 0 && !tela.itens)
        return QStringLiteral("A tela de custódia não enviou os cheques do lote.");
    if (!dataValida(tela.data_envio))
        return QStringLiteral("A data de envio do lote não é uma data válida.");
    for (uint32_t n = 0; n < tela.item_count; ++n) {
        const QString problema = problemaDoItem(tela.itens[n]);
        if (!problema.isEmpty())
            return problema;
    }
    return {};
}

// A text the bank's code page cannot hold would reach the bank as '?', and a
// control character (a line end above all) would break the record.
bool registroAceito(const QString& registro) {
    if (registro.size() != kTamanhoRegistro || !plat::fitsWindows1252(registro))
        return false;
    for (QChar c : registro) {
        if (c.unicode() < 0x20)
            return false;
    }
    return true;
}

// The records of the file, or the reason none can be written. Every record
// is built before the file is touched.
QString montaRegistros(const CobrancaCustodyBatch& tela, QStringList& registros) {
    const QString problema = problemaDaTela(tela);
    if (!problema.isEmpty())
        return problema;
    std::vector<ItemCustodia> itens;
    for (uint32_t n = 0; n < tela.item_count; ++n)
        itens.push_back(lerItem(tela.itens[n]));
    // The header's account comes from the first row, the trailer's totals from
    // the last; an empty batch reads both from an empty row.
    const ItemCustodia vazio;
    registros.append(registroHeader(tela.data_envio, itens.empty() ? vazio : itens.front()));
    for (const ItemCustodia& item : itens)
        registros.append(registroDetalhe(item));
    registros.append(registroTrailer(tela.data_envio, itens.empty() ? vazio : itens.back()));
    for (qsizetype n = 0; n < registros.size(); ++n) {
        if (!registroAceito(registros[n])) {
            return QStringLiteral("A linha %1 do arquivo contém caracteres que o banco não aceita.")
                .arg(n + 1);
        }
    }
    return {};
}

class ArquivoRemessa {
  public:
    explicit ArquivoRemessa(const QString& caminho) : arquivo_(caminho) {
        if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            falha(QStringLiteral("Não foi possível criar o arquivo"));
    }

    void escreveLinha(const QString& registro) {
        const QByteArray linha = plat::toWindows1252(registro) + "\r\n";
        if (arquivo_.write(linha) != linha.size())
            falha(QStringLiteral("Não foi possível gravar o arquivo"));
    }

    void fecha() {
        if (!arquivo_.flush())
            falha(QStringLiteral("Não foi possível gravar o arquivo"));
        arquivo_.close();
    }

  private:
    [[noreturn]] void falha(const QString& oQue) {
        const QString motivo = arquivo_.errorString();
        arquivo_.close();
        throw plat::Error(QStringLiteral("%1 %2: %3").arg(oQue, arquivo_.fileName(), motivo));
    }

    QFile arquivo_;
};

}  // namespace

QString PreencherCampo(const QString& texto, QChar tipo, bool corta, int tamanho) {
    QString campo = texto.trimmed();
    if (tipo == QLatin1Char('A'))
        campo = campo.leftJustified(tamanho, QLatin1Char(' '));
    else if (tipo == QLatin1Char('N'))
        campo = campo.rightJustified(tamanho, QLatin1Char('0'));
    return corta ? campo.left(tamanho) : campo;
}

bool NomeArquivoCustodiaValido(const QString& nomeArquivo) {
    return !nomeArquivo.trimmed().isEmpty() && nomeArquivo.size() <= 21;
}

void GerarRemessaCustodiaBradesco(const CobrancaCustodyBatch& tela) {
    const QString caminho = texto(tela.nome_arquivo);
    if (!NomeArquivoCustodiaValido(QFileInfo(caminho).fileName())) {
        plat::messageDlg(QStringLiteral("O nome do arquivo não pode exceder 21 caracteres"),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    QStringList registros;
    const QString problema = montaRegistros(tela, registros);
    if (!problema.isEmpty()) {
        plat::messageDlg(problema + QStringLiteral(" O arquivo não foi gerado."),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    ArquivoRemessa arquivo(caminho);
    for (const QString& registro : registros)
        arquivo.escreveLinha(registro);
    arquivo.fecha();
}

}  // namespace console
