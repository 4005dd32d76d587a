/*
 * Lays out two printed reports of titles to receive, the list and the sheet of a single title, and
 * writes the rows of a title dataset to a comma-separated file. The list only supplies its columns
 * and leaves the layout to its base class. The sheet is laid out once in its constructor and bound
 * to the query it is given, whose columns must have the names that SqlRelatorioTituloReceber
 * returns; the logo and the user name are filled in just before each print. The export stands
 * apart from both reports and reads the rows by position.
 */
#include "receivables/TituloReceberRelatorios.h"

#include <QSaveFile>

#include "core/Error.h"
#include "core/Fmt.h"
#include "core/TextFile.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"

namespace receivables {

using namespace plat::report;

namespace {

constexpr int kFonte = 7;
const QString kData = QStringLiteral("dd/mm/yyyy");

// Sets the small font and switches autoSize off, so the text keeps the rectangle it was given. It
// resets the size, so a caller wanting another one must set it afterwards, as the single title's
// sheet does with its 9 points.
void pequeno(TextItem& t, bool negrito = false) {
    t.font.setPointSize(kFonte);
    t.font.setBold(negrito);
    t.autoSize = false;
}

// Returns the label itself, so the caller can still change its font or alignment.
Label& rotulo(Band& band, const QString& nome, const QRectF& r, const QString& texto,
              bool negrito = false) {
    Label& l = band.addLabel(nome, r, texto);
    pequeno(l, negrito);
    return l;
}

// Each entry holds a caption, a field and a width, then a flag set on the amounts and one set on
// the dates. The ten widths add up to 636, so a wider column has to take its room from another or
// from the free space of the page.
const frame::ColunaListagem kColunas[] = {
    {"Emp.", "CODIGO_EMPRESA", 26, false, false},
    {"Chave", "CHAVE", 44, false, false},
    {"Esp.", "CODIGO_ESPECIE", 26, false, false},
    {"Número", "NUMERO_TITULO", 70, false, false},
    {"Favorecido", "DESCRICAO_TITULO", 168, false, false},
    {"Emissão", "DATA_EMISSAO", 50, false, true},
    {"Vencimento", "DATA_VENCIMENTO", 54, false, true},
    {"Vr. Original", "VALOR", 66, true, false},
    {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 66, true, false},
    {"Vr. Atualizado", "VALOR_ATUALIZADO", 66, true, false},
};
// Position of "Vr. Original", counted from zero: seven columns come before it and the amounts run
// from there to the end. A column added or removed before the amounts must change this number too.
constexpr int kPrimeiroValor = 7;
constexpr double kEspaco = 4;

// The company logo at the left of the page header, the report's title in
// bold beside it.
Image* logoETitulo(Band& cabecalho, const QString& nomeLogo, const QString& titulo, double largura,
                   double topo, double altura, int pontos) {
    // The image is returned without a picture; the caller has to keep the pointer and load the
    // logo later.
    Image* logo = &cabecalho.add<Image>(nomeLogo, QRectF(0, 0, 90, 44));
    logo->stretch = true;
    logo->keepAspect = true;
    // The logo is 90 wide, so a title starting at 100 leaves a gap of 10, and a width of largura -
    // 100 ends it at the right edge of the contents.
    Label& texto = cabecalho.addLabel(QStringLiteral("ppTitulo"),
                                      QRectF(100, topo, largura - 100, altura), titulo);
    texto.font.setPointSize(pontos);
    texto.font.setBold(true);
    texto.autoSize = false;
    return logo;
}

}  // namespace

// ------------------------------------------------------------------ the list

RelatorioTitulos::RelatorioTitulos(plat::DataSet& titulos)
    : frame::RelatorioListagemTitulos(titulos, QStringLiteral("Listagem de Títulos a Receber"),
                                      kColunas, kPrimeiroValor, kEspaco) {}

// ------------------------------------------------------------------ one manual title

QString SqlRelatorioTituloReceber() {
    // Takes :CHAVE, the title's key, and :HOJE, the day for the updated value. The left joins keep
    // a title whose client, bank or account is missing, but its company must exist and be among
    // the permitted ones, otherwise no row comes back. For a title in another currency the open
    // balance is multiplied by the day's index: 100.00 less 40.00 settled, at 5.25, gives 315.00.
    // A title in the national currency, or with no index at all, takes the ELSE branch. The cross
    // join expects a single configuration row, since two would return the title twice.
    return QStringLiteral(R"SQL(SELECT /*Q_RelatorioTituloReceber*/
       T.SEQUENCIAL_TITULO_RECEBER CHAVE,
       T.NUMERO_TITULO,
       '(' || TO_CHAR(T.CODIGO_EMPRESA_LOCAL, 'FM00') || ') ' || EMPRESA_LOCAL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,
       '(' || TO_CHAR(T.CODIGO_EMPRESA, 'FM00') || ') ' || EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       ESPECIE_TITULO.CODIGO_ESPECIE || ' - ' || ESPECIE_TITULO.DESCRICAO DESCRICAO_ESPECIE_TITULO,
       T.CODIGO_CLIENTE || ' - ' || CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
       T.CODIGO_CLIENTE_EMITENTE || ' - ' || EMITENTE.RAZAO_SOCIAL RAZAO_SOCIAL_EMITENTE,
       T.CODIGO_REPRESENTANTE || ' - ' || REPRESENTANTE.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE,
       T.CODIGO_EMPENHO || ' - ' || EMPENHO.DESCRICAO DESCRICAO_EMPENHO,
       T.CODIGO_BANCO || ' - ' || BANCO.NOME NOME_BANCO,
       CONTA_CORRENTE.NUMERO_CONTA || ' - ' || CONTA_CORRENTE.NOME NOME_CONTA_CORRENTE,
       T.DATA_EMISSAO,
       T.DATA_VENCIMENTO_ORIGINAL,
       T.DATA_VENCIMENTO,
       INDICE.DESCRICAO DESCRICAO_INDICE,
       T.VALOR,
       T.MULTA,
       T.MORA_DIARIA,
       T.DESCONTO,
       T.DATA_DESCONTO,
       T.ABATIMENTO,
       MOEDA_NACIONAL.CIFRA CIFRA_MOEDA_NACIONAL,
       CASE WHEN T.CODIGO_INDICE <> CFG.MOEDA_NACIONAL
            THEN ROUND((T.VALOR - ROUND(PKG_TITULO_RECEBER.LIQUIDADO(T, CAST(:HOJE AS TIMESTAMP)), 2))
                       * TALDA_FIN.VALOR_INDICE(T.CODIGO_INDICE, CAST(:HOJE AS TIMESTAMP)), 2)
            ELSE PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, CAST(:HOJE AS TIMESTAMP))
       END VALOR_ATUALIZADO,
       T.USUARIO_CRIACAO || ' ' || TO_CHAR(T.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO,
       T.OBSERVACAO,
       'TR' || T.SEQUENCIAL_TITULO_RECEBER || '_' || TO_CHAR(LOCALTIMESTAMP, 'DDMMYYYY_HH24MISS') ARQUIVO,
       TRIM(SESSION_USER) USUARIO
  FROM TALDA_FIN.TITULO_RECEBER T
  CROSS JOIN TALDA.CONFIG_TALDA CFG
  JOIN TALDA_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  LEFT JOIN TALDA_FIS.EMPRESA EMPRESA_LOCAL ON EMPRESA_LOCAL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL
  LEFT JOIN TALDA_FIN.ESPECIE_TITULO ESPECIE_TITULO
       ON ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN TALDA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  LEFT JOIN TALDA_FIN.CLIENTE EMITENTE ON EMITENTE.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE
  LEFT JOIN TALDA_FIN.REPRESENTANTE REPRESENTANTE ON REPRESENTANTE.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
  LEFT JOIN TALDA_GER.EMPENHO EMPENHO ON EMPENHO.CODIGO_EMPENHO = T.CODIGO_EMPENHO
  LEFT JOIN TALDA_FIN.BANCO BANCO ON BANCO.CODIGO_BANCO = T.CODIGO_BANCO
  LEFT JOIN TALDA_FIN.CONTA_CORRENTE CONTA_CORRENTE
       ON CONTA_CORRENTE.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN TALDA_FIN.INDICE INDICE ON INDICE.CODIGO_INDICE = T.CODIGO_INDICE
  LEFT JOIN TALDA_FIN.INDICE MOEDA_NACIONAL ON MOEDA_NACIONAL.CODIGO_INDICE = CFG.MOEDA_NACIONAL
 WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE
   AND T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS P))SQL");
}

RelatorioTituloManual::RelatorioTituloManual(plat::Query& titulo) {
    // The title is set first because the page header below prints it.
    title = QStringLiteral("Título a Receber Manual");
    // The report and its data texts keep the address of the query, so the query must outlive the
    // report.
    dataSet = &titulo;
    const double w = contentWidth();

    Band& cabecalho = addBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 50);
    ppImage = logoETitulo(cabecalho, QStringLiteral("ppImage"), title, w, 10, 22, 14);
    cabecalho.add<Line>(QStringLiteral("ppLinhaCabecalho"), QRectF(0, 47, w, 2));

    struct Par {
        const char* rotulo;
        const char* campo;
        // Null prints the value as the field gives it, without a mask.
        const QString* mascara;
    };
    static const QString kValor = QStringLiteral("##,###,##0.00");
    // Four decimals for the fine, daily interest and discount: a rate of 0.0333 would show as 0.03
    // under the two-decimal mask of the amounts.
    static const QString kTaxa = QStringLiteral("##,###,##0.0000");
    // Printed from top to bottom in this order. Each field name must be a column of the query, and
    // it also goes into the names of the label and the data text, so it must not occur twice.
    const Par pares[] = {
        {"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM", nullptr},
        {"Chave", "CHAVE", nullptr},
        {"Número", "NUMERO_TITULO", nullptr},
        {"Empresa", "RAZAO_SOCIAL_EMPRESA", nullptr},
        {"Espécie", "DESCRICAO_ESPECIE_TITULO", nullptr},
        {"Cliente", "RAZAO_SOCIAL_CLIENTE", nullptr},
        {"Emitente", "RAZAO_SOCIAL_EMITENTE", nullptr},
        {"Agente", "RAZAO_SOCIAL_REPRESENTANTE", nullptr},
        {"Conta Contábil", "DESCRICAO_EMPENHO", nullptr},
        {"Banco", "NOME_BANCO", nullptr},
        {"Movimento", "DATA_EMISSAO", &kData},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", &kData},
        {"Vencimento", "DATA_VENCIMENTO", &kData},
        {"Moeda", "DESCRICAO_INDICE", nullptr},
        {"Valor", "VALOR", &kValor},
        {"Multa", "MULTA", &kTaxa},
        {"Mora Diária", "MORA_DIARIA", &kTaxa},
        {"Desconto", "DESCONTO", &kTaxa},
        {"Abatimento", "ABATIMENTO", &kValor},
        {"Valor Atualizado", "VALOR_ATUALIZADO", &kValor},
        {"Criação", "CRIACAO", nullptr},
        {"Conta Corrente", "NOME_CONTA_CORRENTE", nullptr},
    };
    constexpr double kLinha = 16;
    // The height follows the table: 22 pairs plus the observation line give 23 lines of 16, and
    // with 40 to spare that is 408. A new pair makes the band grow by itself.
    Band& detalhe = addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"),
                            kLinha * (std::size(pares) + 1) + 40);
    double y = 4;
    for (const Par& p : pares) {
        const QString campo = QString::fromLatin1(p.campo);
        Label& l = rotulo(detalhe, QStringLiteral("ppLabel_") + campo, QRectF(0, y, 124, 13),
                          QString::fromUtf8(p.rotulo) + QLatin1Char(':'), true);
        // Must come after rotulo, which has already set the smaller font.
        l.font.setPointSize(9);
        DataText& t = detalhe.addDataText(QStringLiteral("ppDB_") + campo, QRectF(130, y, 286, 13),
                                          &titulo, campo);
        pequeno(t);
        t.font.setPointSize(9);
        if (p.mascara)
            t.mask = *p.mascara;
        // The discount's date shares the line of its rate. The value box ends at 416 (130 + 286)
        // and the date starts at 420, so the two do not overlap.
        if (campo == QLatin1String("DESCONTO")) {
            DataText& data =
                detalhe.addDataText(QStringLiteral("ppDB_DATA_DESCONTO"), QRectF(420, y, 100, 13),
                                    &titulo, QStringLiteral("DATA_DESCONTO"));
            pequeno(data);
            data.font.setPointSize(9);
            data.mask = kData;
        }
        // Starting at 4 and moving 16 for each of the 22 pairs, y ends at 356, where the
        // observation goes.
        y += kLinha;
    }
    Label& obs = rotulo(detalhe, QStringLiteral("ppLabel_OBSERVACAO"), QRectF(0, y, 124, 13),
                        QStringLiteral("Observação:"), true);
    obs.font.setPointSize(9);
    DataText& observacao =
        detalhe.addDataText(QStringLiteral("ppDB_OBSERVACAO"), QRectF(130, y, w - 130, 13), &titulo,
                            QStringLiteral("OBSERVACAO"));
    pequeno(observacao);
    observacao.font.setPointSize(9);
    // The observation can be long, so it wraps across the rest of the page and stretches
    // downwards. It comes last in the band, with no field below for the longer text to run into.
    observacao.wordWrap = true;
    observacao.autoStretch = true;

    Band& rodape = addBand(BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 18);
    rodape.add<Line>(QStringLiteral("ppLinhaRodape"), QRectF(0, 0, w, 2));
    rotulo(rodape, QStringLiteral("ppLabelSistema"), QRectF(0, 4, 150, 12),
           QStringLiteral("MORVANTI Software"));
    rotulo(rodape, QStringLiteral("ppLabelEmissao"), QRectF(160, 4, 40, 12),
           QStringLiteral("Emissão:"));
    SysData& hora =
        rodape.add<SysData>(QStringLiteral("ppSystemVariableData"), QRectF(202, 4, 100, 12));
    pequeno(hora);
    SysData& pagina =
        rodape.add<SysData>(QStringLiteral("ppSystemVariablePagina"), QRectF(320, 4, 80, 12));
    pequeno(pagina);
    pagina.data = SysData::Data::PageNumber;
    pagina.prefix = QStringLiteral("Página: ");
    // The caption stays empty here and is filled before printing; the pointer is kept for that.
    ppUsuario =
        &rotulo(rodape, QStringLiteral("ppUsuario"), QRectF(w - 180, 4, 180, 12), QString());
    ppUsuario->alignment = Qt::AlignRight;

    // The logo once, whatever fails; the user as the database knows him.
    beforePrint = [this](Report&, bool&) {
        // A picture once loaded is reused on the next print. If loading fails the report prints
        // without a logo and, as the picture is still null, the next print tries again.
        if (ppImage->picture.isNull()) {
            try {
                ppImage->picture = frame::CompanyLogo();
            } catch (...) {
            }
        }
        // Read on every print. The handler holds this report's address, so the report must stay
        // where it is and not be copied or moved after construction.
        ppUsuario->caption = QStringLiteral("Usuário: ") + frame::CurrentDbUser().trimmed();
    };
}

// ------------------------------------------------------------------ export

namespace {

// A value holding the separator, a quote or a line break is quoted, so the
// columns after it stay in place; every other value goes as it is.
QString celula(const QString& texto) {
    // For example, a "b", c comes out as "a ""b"", c" while plain text is returned untouched.
    if (!texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) &&
        !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r'))) {
        return texto;
    }
    QString dentro = texto;
    // Inner quotes are doubled before the outer pair is added; in the other order the outer quotes
    // would be doubled as well.
    dentro.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + dentro + QLatin1Char('"');
}

// Dates are written without their time. In this Qt format the capital MM is the month, as the
// small mm would give the minutes.
QString texto(const plat::Value& v) {
    if (v.type() == plat::Value::Type::DateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// A decimal comma would split the amount into two columns, so it becomes a point: 1234,5 is
// written as 1234.50. The mask has no thousands separator, so the decimal comma is the only one
// that can be replaced, and the result needs no quoting.
QString valorComPonto(const plat::Value& v) {
    return plat::fmt::formatFloat(QStringLiteral("0.00"), v.toCurrency())
        .replace(QLatin1Char(','), QLatin1Char('.'));
}

}  // namespace

void ExportaTitulosCsv(plat::DataSet& titulos, const QString& arquivo) {
    // The order is that of the first ten captions in the header line below, so a field added here
    // needs its caption at the same place.
    static const char* const kTexto[] = {"codigo_empresa",   "CHAVE",
                                         "codigo_especie",   "numero_titulo",
                                         "descricao_titulo", "codigo_cliente",
                                         "codigo_empenho",   "data_emissao",
                                         "data_vencimento",  "data_vencimento_original"};
    // Field names are turned into positions once, before the loop, because the rows are read by
    // row and column number.
    auto coluna = [&](const char* nome) {
        return titulos.fieldByName(QString::fromLatin1(nome)).index();
    };
    std::vector<int> textos;
    for (const char* nome : kTexto)
        textos.push_back(coluna(nome));
    const int valor = coluna("valor");
    const int dataBaixa = coluna("data_baixa");
    const int valorRecebido = coluna("valor_recebido");
    const int tipoBaixa = coluna("codigo_tipo_baixa");
    const int especieCobranca = coluna("descricao_especie_cobranca");

    // QSaveFile writes to a temporary file and puts it in place of the target only on commit, so a
    // failed export leaves an earlier file of that name as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw plat::Error(QStringLiteral("Não foi possível criar o arquivo ") + arquivo +
                          QStringLiteral(": ") + f.errorString());
    // The header stays in the buffer and goes out with the first block of rows. Its fifteen
    // captions match the ten text columns and the five values that each row adds after them.
    QString linhas = QStringLiteral(
        "Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,Vencimento ,"
        "Vencimento Original ,Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, Espécie Cobrança \r\n");
    const int total = titulos.recordCount();
    for (int r = 0; r < total; ++r) {
        // Each text column ends with its own comma, so the amount that follows needs none before
        // it.
        for (int c : textos) {
            linhas += celula(texto(titulos.valueAt(r, c)));
            linhas += QLatin1Char(',');
        }
        linhas += valorComPonto(titulos.valueAt(r, valor));
        linhas += QLatin1Char(',');
        linhas += celula(texto(titulos.valueAt(r, dataBaixa)));
        linhas += QLatin1Char(',');
        linhas += valorComPonto(titulos.valueAt(r, valorRecebido));
        linhas += QLatin1Char(',');
        linhas += celula(texto(titulos.valueAt(r, tipoBaixa)));
        linhas += QStringLiteral(", ");
        linhas += celula(texto(titulos.valueAt(r, especieCobranca)));
        linhas += QStringLiteral("\r\n");
        // Rows are gathered and written in blocks of a little over 1,048,576 characters, which
        // keeps memory low on a long list. The last row always flushes what is left.
        if (linhas.size() > (1 << 20) || r + 1 == total) {
            f.write(plat::toWindows1252(linhas));
            linhas.clear();
        }
    }
    // Reached with text only when there are no rows: the loop never ran, and the file then holds
    // the header alone.
    if (!linhas.isEmpty())
        f.write(plat::toWindows1252(linhas));
    // The results of the writes are not looked at one by one, because commit also fails when an
    // earlier write did; the target is then not replaced.
    if (!f.commit())
        throw plat::Error(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo +
                          QStringLiteral(": ") + f.errorString());
}

}  // namespace receivables
