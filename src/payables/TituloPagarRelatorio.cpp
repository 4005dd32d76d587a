#include "payables/TituloPagarRelatorio.h"

#include "core/Fmt.h"
#include "db/DataSet.h"
#include "db/Field.h"

namespace payables {

using namespace plat::report;

namespace {

constexpr int kFonte = 7;
const QString kMoeda = QStringLiteral("##,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");

Label& rotulo(Band& band, const QString& nome, const QRectF& r, const QString& texto,
              bool negrito = false) {
    Label& l = band.addLabel(nome, r, texto);
    l.font.setPointSize(kFonte);
    l.font.setBold(negrito);
    l.autoSize = false;
    return l;
}

struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
    bool valor;  // an amount: right-aligned, summed
    bool data;
};

const Coluna kColunas[] = {
    {"Emp.", "CODIGO_EMPRESA", 22, false, false},
    {"Chave", "SEQUENCIAL_TITULO_PAGAR", 40, false, false},
    {"Esp.", "CODIGO_ESPECIE", 24, false, false},
    {"Número", "NUMERO_TITULO", 56, false, false},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 120, false, false},
    {"Emissão", "DATA_EMISSAO", 44, false, true},
    {"Vencimento", "DATA_VENCIMENTO", 46, false, true},
    {"Vr. Original", "VALOR", 52, true, false},
    {"Vr. Aberto", "VALOR_ABERTO", 52, true, false},
    {"Vr. Atualizado", "VALOR_ATUALIZADO", 54, true, false},
    {"Vr.Pago", "VALOR_PAGO", 50, true, false},
};
constexpr int kPrimeiroValor = 7;
constexpr double kEspaco = 3;

double esquerdaDa(int coluna) {
    double x = 0;
    for (int i = 0; i < coluna; ++i)
        x += kColunas[i].largura + kEspaco;
    return x;
}

CheckBox& caixa(Band& band, const QString& nome, const QString& texto, double x, double y) {
    CheckBox& c = band.add<CheckBox>(nome, QRectF(x, y + 1, 10, 10));
    rotulo(band, nome + QStringLiteral("Label"), QRectF(x + 14, y, 60, 12), texto);
    return c;
}

}  // namespace

RelatorioTitulosPagar::RelatorioTitulosPagar(plat::DataSet& titulos) : titulos_(titulos) {
    title = QStringLiteral("Listagem de Títulos a Pagar");
    margins = QMarginsF(mm(6.35), mm(6.35), mm(6.35), mm(6.35));
    dataSet = &titulos;
    const double w = contentWidth();

    Band& cabecalho = addBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand"), 58);
    ppLogo = &cabecalho.add<Image>(QStringLiteral("ppLogo"), QRectF(0, 0, 90, 44));
    ppLogo->stretch = true;
    ppLogo->keepAspect = true;
    Label& titulo =
        cabecalho.addLabel(QStringLiteral("ppTitulo"), QRectF(100, 0, w - 100, 20), title);
    titulo.font.setPointSize(12);
    titulo.font.setBold(true);
    titulo.autoSize = false;
    ppAbertos = &caixa(cabecalho, QStringLiteral("ppAbertos"), QStringLiteral("Abertos"), 100, 24);
    ppLiquidados =
        &caixa(cabecalho, QStringLiteral("ppLiquidados"), QStringLiteral("Liquidados"), 180, 24);
    ppVencidos =
        &caixa(cabecalho, QStringLiteral("ppVencidos"), QStringLiteral("Vencidos"), 260, 24);
    ppPagFor = &caixa(cabecalho, QStringLiteral("ppPagFor"), QStringLiteral("PagFor"), 340, 24);
    rotulo(cabecalho, QStringLiteral("ppLabelEmpresa"), QRectF(100, 40, 44, 12),
           QStringLiteral("Empresa:"), true);
    ppLblEmpresa =
        &rotulo(cabecalho, QStringLiteral("ppLblEmpresa"), QRectF(146, 40, w - 146, 12), QString());
    cabecalho.add<Line>(QStringLiteral("ppLinhaCabecalho"), QRectF(0, 55, w, 2));

    Band& colunas = addBand(BandKind::ColumnHeader, QStringLiteral("ppColumnHeaderBand"), 16);
    Band& detalhe = addBand(BandKind::Detail, QStringLiteral("ppDetailBand"), 12);
    for (int i = 0; i < int(std::size(kColunas)); ++i) {
        const Coluna& c = kColunas[i];
        const QRectF r(esquerdaDa(i), 0, c.largura, 12);
        Label& l = rotulo(colunas, QStringLiteral("ppLabel_") + QString::fromLatin1(c.campo), r,
                          QString::fromUtf8(c.titulo), true);
        DataText& t = detalhe.addDataText(QStringLiteral("ppDB_") + QString::fromLatin1(c.campo), r,
                                          &titulos, QString::fromLatin1(c.campo));
        t.font.setPointSize(kFonte);
        t.autoSize = false;
        if (c.valor) {
            l.alignment = Qt::AlignRight;
            t.alignment = Qt::AlignRight;
            t.mask = kMoeda;
        } else if (c.data) {
            t.mask = kData;
        }
    }
    colunas.add<Line>(QStringLiteral("ppLinhaColunas"), QRectF(0, 13, w, 2));

    Band& resumo = addBand(BandKind::Summary, QStringLiteral("ppSummaryBand"), 20);
    resumo.add<Line>(QStringLiteral("ppLinhaTotal"), QRectF(0, 0, w, 2));
    rotulo(resumo, QStringLiteral("ppLabelTotal"),
           QRectF(esquerdaDa(kPrimeiroValor) - 64, 4, 60, 12), QStringLiteral("Total"), true)
        .alignment = Qt::AlignRight;
    for (int i = kPrimeiroValor; i < int(std::size(kColunas)); ++i) {
        rotulo(resumo, QStringLiteral("ppTotal_") + QString::fromLatin1(kColunas[i].campo),
               QRectF(esquerdaDa(i), 4, kColunas[i].largura, 12), QString(), true)
            .alignment = Qt::AlignRight;
    }
    resumo.beforePrint = [this](Band& b, bool&) { somaTotais(b); };

    Band& rodape = addBand(BandKind::PageFooter, QStringLiteral("ppFooterBand"), 18);
    rodape.add<Line>(QStringLiteral("ppLinhaRodape"), QRectF(0, 0, w, 2));
    rotulo(rodape, QStringLiteral("ppLabelSistema"), QRectF(0, 4, 180, 12),
           QStringLiteral("TALDA - Sistemas Corporativos"));
    rotulo(rodape, QStringLiteral("ppLabelEmissao"), QRectF(200, 4, 40, 12),
           QStringLiteral("Emissão:"));
    SysData& hora =
        rodape.add<SysData>(QStringLiteral("ppSystemVariableData"), QRectF(242, 4, 100, 12));
    hora.font.setPointSize(kFonte);
    hora.autoSize = false;
    hora.format = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    SysData& pagina =
        rodape.add<SysData>(QStringLiteral("ppSystemVariablePagina"), QRectF(360, 4, 80, 12));
    pagina.font.setPointSize(kFonte);
    pagina.autoSize = false;
    pagina.data = SysData::Data::PageNumber;
    pagina.prefix = QStringLiteral("Página: ");
    ppNomeUsuario =
        &rotulo(rodape, QStringLiteral("ppNomeUsuario"), QRectF(w - 160, 4, 160, 12), QString());
    ppNomeUsuario->alignment = Qt::AlignRight;
}

// The sums of the rows the report went through: all of them, fetched by now.
void RelatorioTitulosPagar::somaTotais(Band& band) {
    for (int i = kPrimeiroValor; i < int(std::size(kColunas)); ++i) {
        const QString campo = QString::fromLatin1(kColunas[i].campo);
        plat::Currency soma;
        if (plat::Field* f = titulos_.findField(campo)) {
            for (int r = 0; r < titulos_.recordCount(); ++r)
                soma += titulos_.valueAt(r, f->index()).toCurrency();
        }
        band.itemAs<Label>(QStringLiteral("ppTotal_") + campo)->caption =
            plat::fmt::formatFloat(kMoeda, soma);
    }
}

}  // namespace payables
