#include "payables/HistoricoPagamentoRelatorio.h"

#include "report/Page.h"

namespace payables {

using namespace plat::report;

namespace {

const QString kValor = QStringLiteral("#,0.00;-#,0.00");

// The summary's five lines, from the top of its band.
constexpr double kLinhas[] = {9.26, 13.494, 17.727, 21.96, 26.194};

}  // namespace

RelatorioHistoricoPagamento::RelatorioHistoricoPagamento(plat::DataSet& titulo,
                                                         plat::DataSet& baixas,
                                                         plat::DataSet& resumo)
    : forms::TF_Relatorio_Default(QStringLiteral("TALDA - Sistemas Corporativos (RB)"),
                                  QStringLiteral("Histórico Pagamento")) {
    margins = QMarginsF(mm(6.35), mm(6.35), mm(6.35), mm(6.35));
    QRLabel1->caption = QStringLiteral("Histórico Pagamento");
    QRLabel5->caption = QStringLiteral("Emissão :");
    dataSet = &baixas;
    const double w = contentWidth();

    Band& cab = addBand(BandKind::Title, QStringLiteral("TitleBand1"), 56);
    auto dado = [&](Band& b, const char* nome, double x, double y, double largura,
                    plat::DataSet* ds, const char* campo, bool valor) -> DataText& {
        DataText& t =
            b.addDataText(QLatin1String(nome), QRectF(x, y, largura, 14), ds, QLatin1String(campo));
        t.font.setPointSize(8);
        t.autoSize = false;
        t.setWidth(largura);
        if (valor) {
            t.mask = kValor;
            t.alignment = Qt::AlignRight;
        }
        return t;
    };
    auto rotulo = [](Band& b, const char* nome, double x, double y, const QString& texto,
                     double largura = 0) -> Label& {
        Label& l = b.addLabel(QLatin1String(nome), QRectF(x, y, largura, 14), texto);
        l.font.setPointSize(8);
        if (largura > 0) {
            l.autoSize = false;
            l.setWidth(largura);
            l.alignment = Qt::AlignRight;
        }
        return l;
    };
    rotulo(cab, "QRLabelEmpresaTitulo", 0, 2, QStringLiteral("Empresa:"));
    dado(cab, "QRDBTextEmpresa", 60, 2, 300, &titulo, "RAZAO_SOCIAL_EMPRESA", false);
    rotulo(cab, "QRLabelNumero", 380, 2, QStringLiteral("N° Título:"));
    dado(cab, "QRDBTextNumero", 440, 2, 120, &titulo, "NUMERO_TITULO", false);
    rotulo(cab, "QRLabelFornecedor", 0, 20, QStringLiteral("Fornecedor:"));
    dado(cab, "QRDBTextFornecedor", 60, 20, 300, &titulo, "RAZAO_SOCIAL_FORNECEDOR", false);
    rotulo(cab, "QRLabelVencimento", 380, 20, QStringLiteral("Vencimento:"));
    dado(cab, "QRDBTextVencimento", 440, 20, 80, &titulo, "DATA_VENCIMENTO", false);
    rotulo(cab, "QRLabelValor", 560, 20, QStringLiteral("Valor:"));
    dado(cab, "QRDBTextValor", 600, 20, 90, &titulo, "VALOR", true);

    struct Coluna {
        const char* titulo;
        const char* campo;
        double largura;
        bool valor;
    };
    static const Coluna kColunas[] = {
        {"Conc.", "CONCILIADO", 26, false},       {"Data", "DATA", 52, false},
        {"Tipo", "CODIGO_TIPO_BAIXA", 30, false}, {"Moeda", "CIFRA", 32, false},
        {"Bruto", "VALOR_BRUTO", 56, true},       {"Acréscimos", "ACRESCIMOS", 56, true},
        {"Descontos", "DESCONTOS", 52, true},     {"Líquido", "VALOR_LIQUIDO", 56, true},
        {"Banco", "CODIGO_BANCO", 32, false},     {"Agência", "CODIGO_AGENCIA", 40, false},
        {"Conta", "NUMERO_CONTA", 52, false},     {"Documento", "DOCUMENTO", 106, false},
        {"Usuário", "USUARIO", 60, false},
    };
    ColumnHeaderBand1 = &addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 18);
    DetailBand1 = &addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 16);
    double x = 0;
    int n = 0;
    for (const Coluna& c : kColunas) {
        const QByteArray cab = "QRLabelCol" + QByteArray::number(n);
        const QByteArray det = "QRDBTextCol" + QByteArray::number(n++);
        rotulo(*ColumnHeaderBand1, cab.constData(), x, 2, QString::fromUtf8(c.titulo),
               c.valor ? c.largura : 0);
        dado(*DetailBand1, det.constData(), x, 1, c.largura, &baixas, c.campo, c.valor);
        x += c.largura + 2;
    }
    ColumnHeaderBand1->add<Line>(QStringLiteral("QRShapeCab"), QRectF(0, 16, w, 2));

    SummaryBand1 = &addBand(BandKind::Summary, QStringLiteral("SummaryBand1"), mm(32));
    SummaryBand1->add<Line>(QStringLiteral("QRShapeResumo"), QRectF(0, 0, w, 2));
    const double xr = w - 260;
    auto linha = [&](int i, const char* nomeRotulo, const QString& texto, const char* nomeValor,
                     plat::DataSet* ds, const char* campo) {
        Label& l = rotulo(*SummaryBand1, nomeRotulo, xr, mm(kLinhas[i]), texto);
        DataText& t =
            dado(*SummaryBand1, nomeValor, xr + 110, mm(kLinhas[i]), 140, ds, campo, true);
        return std::pair<Label*, DataText*>(&l, &t);
    };
    linha(0, "QRLabelOriginal", QStringLiteral("Original"), "QRDBTextOriginal", &titulo, "VALOR");
    linha(1, "QRLabelAtualizado", QStringLiteral("Atualizado"), "QRDBTextAtualizado", &titulo,
          "VALOR_LIQUIDO");
    lbLiquidadoNacional = linha(2, "QRLabelLiquidadoN", QStringLiteral("Liquidado"),
                                "QRDBTextLiquidadoN", &resumo, "VALOR_LIQUIDADO_N")
                              .first;
    std::tie(lbLiquidadoEstrangeiro, txLiquidadoEstrangeiro) =
        linha(3, "QRLabelLiquidadoE", QStringLiteral("Liquidado"), "QRDBTextLiquidadoE", &resumo,
              "VALOR_LIQUIDADO1_E");
    std::tie(lbEmAberto, txEmAberto) = linha(4, "QRLabelEmAberto", QStringLiteral("Em Aberto"),
                                             "QRDBTextEmAberto", &baixas, "VALOR_ABERTO");
}

void RelatorioHistoricoPagamento::SemLinhaEstrangeira(const QString& legendaNacional) {
    lbLiquidadoEstrangeiro->enabled = false;
    txLiquidadoEstrangeiro->enabled = false;
    lbEmAberto->setTop(mm(kLinhas[3]));
    txEmAberto->setTop(mm(kLinhas[3]));
    lbLiquidadoNacional->caption = legendaNacional;
}

}  // namespace payables
