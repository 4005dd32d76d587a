#include "console/U_RetornoCustodiaChequeBradesco.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <vector>

#include "core/Error.h"
#include "core/TextFile.h"
#include "db/Query.h"
#include "ui/Dialogs.h"

namespace console {

namespace {

constexpr int kDigitosCmc7 = 30;

// Return file, as read here (columns 1-based, inclusive).
// Line 1, header:
//   48-51   agency, 4 digits       78-82  "COMPE"
//   56-65   account, 10 digits
// Every further line (skipped when columns 1-47 hold only nines or nothing:
// the trailer and blank lines):
//   1-3     clearing house (CMC7 9-11)   24      check digit (CMC7 19)
//   4-6     bank (CMC7 1-3)              25-30   cheque number (CMC7 12-17)
//   7-10    agency (CMC7 4-7)            31      check digit (CMC7 30)
//   11      check digit (CMC7 8)         51      cheque type (CMC7 18)
//   12-23   account; 14-23 CMC7 20-29    132-144 custody item key, zero-filled
QString colunas(const QString& linha, int de, int ate) {
    return linha.mid(de - 1, ate - de + 1);
}

QString textoDe(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

bool somenteDigitos(const QString& t, QChar digito) {
    for (QChar c : t) {
        if (c != digito)
            return false;
    }
    return true;
}

bool numero(const QString& t) {
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Where the item key sits; a line that ends inside it would give a shorter key
// and name another item.
constexpr int kChaveDe = 132;
constexpr int kChaveAte = 144;

TLinhaRetornoCustodia lerDetalhe(const QString& linha, int numeroLinha) {
    TLinhaRetornoCustodia d;
    d.linha = numeroLinha;
    d.texto = colunas(linha, 1, 53).trimmed();
    if (linha.size() >= kChaveDe && linha.size() < kChaveAte) {
        d.recusa = QStringLiteral(
                       "O registro tem %1 caracteres e termina dentro do código do item "
                       "(colunas %2 a %3). Linha: %4")
                       .arg(linha.size())
                       .arg(kChaveDe)
                       .arg(kChaveAte)
                       .arg(numeroLinha);
        return d;
    }
    d.chave = RemoverZerosEsquerda(colunas(linha, kChaveDe, kChaveAte).trimmed());
    if (d.chave.isEmpty()) {
        const QString& t = d.texto;
        d.cmc7 = colunas(t, 4, 6) + colunas(t, 7, 10) + colunas(t, 11, 11) + colunas(t, 1, 3) +
                 colunas(t, 25, 30) + colunas(t, 51, 51) + colunas(t, 24, 24) + colunas(t, 14, 23) +
                 colunas(t, 31, 31);
    }
    return d;
}

// The file's bytes, read whole: the file is closed before any line is looked
// at, whatever happens next.
QByteArray lerArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    auto falha = [&arquivo](const QString& oQue) {
        throw plat::Error(QStringLiteral("Não foi possível %1 o arquivo %2: %3")
                              .arg(oQue, arquivo.fileName(), arquivo.errorString()));
    };
    if (!arquivo.open(QIODevice::ReadOnly))
        falha(QStringLiteral("abrir"));
    const QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        falha(QStringLiteral("ler"));
    return bytes;
}

// The header's agency and account as the host's screen holds them, formatted
// like the file's ("0000", "0000000000").
QString formatado(qint64 valor, int casas) {
    return QStringLiteral("%1").arg(valor, casas, 10, QLatin1Char('0'));
}

// A PostgreSQL array of the texts, every element quoted: one bound parameter
// carries all the values a look-up needs, so a file of any size costs one
// round trip per look-up.
QString arrayDeTextos(const QStringList& textos) {
    QString r = QStringLiteral("{");
    for (const QString& t : textos) {
        if (r.size() > 1)
            r += QLatin1Char(',');
        QString e = t;
        e.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), "\\\"");
        r += QLatin1Char('"') + e + QLatin1Char('"');
    }
    return r + QLatin1Char('}');
}

// The first column of each row of the query, run with the texts bound as one
// array parameter :VALORES.
QStringList consultaColuna(const QString& sql, const QStringList& valores,
                           QStringList* segundaColuna = nullptr) {
    plat::Query q;
    q.sql().setText(sql);
    q.paramByName(QStringLiteral("VALORES")).setAsString(arrayDeTextos(valores));
    q.open();
    QStringList r;
    for (; !q.eof(); q.next()) {
        r.append(q.field(0).asString());
        if (segundaColuna)
            segundaColuna->append(q.field(1).asString());
    }
    return r;
}

// What the database knows of the file's lines, asked once for all of them.
struct Correspondencias {
    QSet<QString> existentes;         // item keys of the file that exist
    QHash<QString, QString> porCmc7;  // CMC7 -> newest custody item of that cheque
    QSet<QString> jaImportados;       // items some return already holds
};

// The line's custody item; empty when there is none.
QString itemDaLinha(const TLinhaRetornoCustodia& d, const Correspondencias& c) {
    if (!d.recusa.isEmpty())
        return {};
    if (d.chave.isEmpty())
        return c.porCmc7.value(d.cmc7);
    return c.existentes.contains(d.chave) ? d.chave : QString();
}

Correspondencias buscaCorrespondencias(const std::vector<TLinhaRetornoCustodia>& detalhes) {
    QStringList chaves, codigos;
    for (const TLinhaRetornoCustodia& d : detalhes) {
        // A key with anything but digits names no item, and a line too short
        // to rebuild a whole CMC7 names no cheque; nor does a NUL, which no
        // stored text holds.
        if (numero(d.chave))
            chaves.append(d.chave);
        else if (d.chave.isEmpty() && d.cmc7.size() == kDigitosCmc7 && !d.cmc7.contains(QChar()))
            codigos.append(d.cmc7);
    }
    Correspondencias c;
    const QStringList existentes = consultaColuna(
        QStringLiteral(
            "select CAST(ID_CUSTODIA_CHEQUE_ITEM AS varchar) AS ID_CUSTODIA_CHEQUE_ITEM\n"
            "  from TALDA_FIN.CUSTODIA_CHEQUE_ITEM\n"
            " where ID_CUSTODIA_CHEQUE_ITEM = ANY (CAST(:VALORES AS numeric[]))"),
        chaves);
    c.existentes = QSet<QString>(existentes.begin(), existentes.end());
    QStringList itens;
    const QStringList cmc7 = consultaColuna(
        QStringLiteral(
            "select CP.CODIGO_BARRA,\n"
            "       CAST(MAX(I.ID_CUSTODIA_CHEQUE_ITEM) AS varchar) AS ID_CUSTODIA_CHEQUE_ITEM\n"
            "  from TALDA_FIN.CUSTODIA_CHEQUE_ITEM I\n"
            "  join TALDA_FIN.CHEQUE_PRE CP on CP.SEQUENCIAL_CHEQUE_PRE = I.SEQUENCIAL_CHEQUE_PRE\n"
            " where CP.CODIGO_BARRA = ANY (CAST(:VALORES AS varchar[]))\n"
            " group by CP.CODIGO_BARRA"),
        codigos, &itens);
    for (int i = 0; i < cmc7.size(); ++i)
        c.porCmc7.insert(cmc7[i], itens[i]);

    QStringList encontrados;
    for (const TLinhaRetornoCustodia& d : detalhes) {
        const QString item = itemDaLinha(d, c);
        if (!item.isEmpty())
            encontrados.append(item);
    }
    const QStringList importados = consultaColuna(
        QStringLiteral(
            "select distinct CAST(ID_CUSTODIA_CHEQUE_ITEM AS varchar) AS ID_CUSTODIA_CHEQUE_ITEM\n"
            "  from TALDA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM\n"
            " where ID_CUSTODIA_CHEQUE_ITEM = ANY (CAST(:VALORES AS numeric[]))"),
        encontrados);
    c.jaImportados = QSet<QString>(importados.begin(), importados.end());
    return c;
}

// Why the line cannot be imported; empty when it can. The same item twice in
// one file would record one cheque's return twice, so it counts as imported.
QString motivoRecusa(const TLinhaRetornoCustodia& d, const QString& item, const Correspondencias& c,
                     const TItensRetornoCustodia& itens) {
    if (!d.recusa.isEmpty())
        return d.recusa;
    const QString linha = QString::number(d.linha);
    if (item.isEmpty() && !d.chave.isEmpty())
        return QStringLiteral("Item da custódia não encontrado: %1. Linha: %2").arg(d.chave, linha);
    if (item.isEmpty())
        return QStringLiteral("Cheque não encontrado: %1. Linha: %2").arg(d.texto, linha);
    if (c.jaImportados.contains(item) || itens.contains(item))
        return QStringLiteral("Existem registros que já foram importados anteriormente. Linha: ") +
               linha;
    return {};
}

}  // namespace

QString RemoverZerosEsquerda(const QString& texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == QLatin1Char('0'))
        ++i;
    return texto.mid(i);
}

void TItensRetornoCustodia::append(const QString& idCustodiaChequeItem) {
    itens_.append(idCustodiaChequeItem);
    presentes_.insert(idCustodiaChequeItem);
}

void TItensRetornoCustodia::cancelUpdates() {
    itens_.clear();
    presentes_.clear();
}

void TItensRetornoCustodia::applyUpdates(qint64 idCustodiaChequeRetorno) {
    if (itens_.isEmpty())
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "insert into TALDA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM\n"
        "       (ID_CUSTODIA_RETORNO_ITEM, ID_CUSTODIA_CHEQUE_RETORNO, ID_CUSTODIA_CHEQUE_ITEM)\n"
        "select nextval('talda_fin.sq_custodia_retorno_item'), :ID_CUSTODIA_CHEQUE_RETORNO, "
        "ITEM.ID\n"
        "  from unnest(CAST(:ITENS AS numeric[])) WITH ORDINALITY AS ITEM (ID, ORDEM)\n"
        " order by ITEM.ORDEM"));
    q.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO"))
        .setAsInteger(idCustodiaChequeRetorno);
    q.paramByName(QStringLiteral("ITENS")).setAsString(arrayDeTextos(itens_));
    q.execSql();
    cancelUpdates();
}

void ErroImportacaoRetornoCustodia(const QString& motivo, TItensRetornoCustodia& itens) {
    plat::messageDlg(
        QStringLiteral("Não foi possível importar os dados do arquivo selecionado! ") + motivo,
        plat::MsgType::Error, plat::Btn::Ok);
    itens.cancelUpdates();
}

TArquivoRetornoCustodia LerArquivoRetornoCustodia(const QByteArray& bytes) {
    TArquivoRetornoCustodia arquivo;
    const QList<QByteArray> linhas = plat::splitLines(bytes);
    if (linhas.isEmpty())
        return arquivo;  // an empty file has an empty header
    arquivo.cabecalho = plat::fromWindows1252(linhas.front());
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString linha = plat::fromWindows1252(linhas[i]);
        if (!somenteDigitos(colunas(linha, 1, 47).trimmed(), QLatin1Char('9')))
            arquivo.detalhes.push_back(lerDetalhe(linha, int(i + 1)));
    }
    return arquivo;
}

QString RecusaCabecalhoRetornoCustodia(const QString& cabecalho, qint64 codigoAgencia,
                                       qint64 numeroConta) {
    if (colunas(cabecalho, 78, 82).trimmed() != QLatin1String("COMPE")) {
        return QStringLiteral(
            "O Arquivo que está sendo importado não satisfaz o layout de retorno. Por favor "
            "verifique!");
    }
    if (colunas(cabecalho, 48, 51).trimmed() != formatado(codigoAgencia, 4)) {
        return QStringLiteral(
            "O Arquivo que está sendo importado pertence a outra Agência. Por favor verifique!");
    }
    if (colunas(cabecalho, 56, 65).trimmed() != formatado(numeroConta, 10)) {
        return QStringLiteral(
            "O Arquivo que está sendo importado não pertence a Conta Corrente informada. Por "
            "favor verifique a Conta!");
    }
    return {};
}

void ImportarRetornoCustodiaBradesco(const CobrancaCustodyReturn& tela) {
    const TArquivoRetornoCustodia arquivo =
        LerArquivoRetornoCustodia(lerArquivo(textoDe(tela.nome_arquivo)));
    const QString aviso =
        RecusaCabecalhoRetornoCustodia(arquivo.cabecalho, tela.codigo_agencia, tela.numero_conta);
    if (!aviso.isEmpty()) {
        plat::messageDlg(aviso, plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    const Correspondencias c = buscaCorrespondencias(arquivo.detalhes);

    TItensRetornoCustodia itens;
    for (const TLinhaRetornoCustodia& d : arquivo.detalhes) {
        const QString item = itemDaLinha(d, c);
        const QString motivo = motivoRecusa(d, item, c, itens);
        if (!motivo.isEmpty()) {
            ErroImportacaoRetornoCustodia(motivo, itens);
            return;
        }
        itens.append(item);
    }
    itens.applyUpdates(tela.id_custodia_cheque_retorno);
}

}  // namespace console
