/*
 * Builds the divergence report once and prints it on demand. The constructor creates the query and
 * then lays out the bands, whose data items hold a plain pointer to that query.
 * Pr_ImprimeDivergenciaHomologacao reads the rows afresh, fills in the captions that the layout
 * left empty, fetches the logo on the first run and hands the report to the preview. The query is
 * open just for that call and is closed again whether the call ends normally or by an exception.
 */
#include "boleto/U_Rel_DivergenciaHomologacao.h"

#include "frame/U_TALDA.h"
#include "frame/forms/U_Preview.h"

namespace boleto {

namespace {

// The session's divergences with the names of what they belong to.
const char* const kSqlDivergencia =
    R"SQL(SELECT /*PRG# 9070*/ '(' || LPAD(CAST(E.CODIGO_EMPRESA AS VARCHAR), 2, '0') || ')' || E.RAZAO_SOCIAL EMPRESA,
       B.CODIGO_BANCO || ' - ' || B.NOME BANCO,
       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA,
       C.NUMERO_CONTA || '-' || C.DIGITO_CONTA || ' - ' || C.NOME CONTA_CORRENTE,
       EC.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO ESPECIE_COBRANCA,
       D.SEQUENCIAL_TITULO_RECEBER,
       T.NUMERO_TITULO,
       D.CAMPO_ALTERADO,
       D.VALOR_ANTIGO,
       D.VALOR_NOVO
  FROM TALDA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D
  JOIN TALDA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE
  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER
  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  JOIN TALDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA
  JOIN TALDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
  JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
 ORDER BY D.CAMPO_ALTERADO, D.ID_DIVERGENCIA_HOMOLOGACAO)SQL";

}  // namespace

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(QWidget* owner)
    : forms::TF_Print_Form5(owner) {
    setObjectName(QStringLiteral("F_Rel_DivergenciaHomologacao"));
    setCaption(QStringLiteral("Divergências Homologação Boleto"));
    Q_DivergenciaHomologacaoBoleto = std::make_unique<plat::Query>();
    Q_DivergenciaHomologacaoBoleto->setName(QStringLiteral("Q_DivergenciaHomologacaoBoleto"));
    // The statement is just stored here; no rows are read until the report is printed.
    Q_DivergenciaHomologacaoBoleto->sql().setText(QString::fromUtf8(kSqlDivergencia));
    montaRelatorio();
}

// Members are released in reverse order of declaration, so the report goes before the query it
// points to. Swapping the two in the header would leave the report with a dangling pointer while
// it is destroyed.
TF_Rel_DivergenciaHomologacao::~TF_Rel_DivergenciaHomologacao() = default;

// Positions count from the left edge, or back from the content width w for items that belong at
// the right or span the page. Item names matter beyond the layout, as the print method looks two
// of them up.
void TF_Rel_DivergenciaHomologacao::montaRelatorio() {
    using namespace plat::report;
    ppR_DivergenciaHomologacao = std::make_unique<Report>();
    Report& r = *ppR_DivergenciaHomologacao;
    r.title = QStringLiteral("Divergências Homologação Boleto");
    r.paper = Report::Paper::Letter;
    // 6.35 mm is a quarter of an inch, which leaves 8 by 10.5 inches of a Letter page for the
    // content.
    r.margins = QMarginsF(mm(6.35), mm(6.35), mm(6.35), mm(6.35));
    r.dataSet = Q_DivergenciaHomologacaoBoleto.get();
    plat::DataSet* d = Q_DivergenciaHomologacaoBoleto.get();
    const double w = r.contentWidth();

    Band& header = r.addBand(BandKind::PageHeader, QStringLiteral("Cabecalho"), 150);
    ppImgLogo = &header.add<Image>(QStringLiteral("ppImgLogo"), QRectF(0, 0, 120, 44));
    ppImgLogo->stretch = true;
    ppImgLogo->keepAspect = true;
    // Keeping 130 free on both sides clears the 120-wide logo and still centres the title on the
    // page.
    Label& titulo = header.addLabel(QStringLiteral("ppLbl_TituRelatorio"),
                                    QRectF(130, 10, w - 260, 22), QString());
    titulo.font.setPointSize(12);
    titulo.font.setBold(true);
    titulo.alignment = Qt::AlignHCenter;
    const struct {
        const char* rotulo;
        const char* campo;
    } linhas[] = {{"Empresa:", "EMPRESA"},
                  {"Banco:", "BANCO"},
                  {"Agência:", "AGENCIA"},
                  {"Conta Corrente:", "CONTA_CORRENTE"},
                  {"Espécie Cobrança:", "ESPECIE_COBRANCA"}};
    // The rows start below the 44-high logo, at 50, 65, 80, 95 and 110, and leave y at 125. The
    // column titles then sit at 129 and end at 143, inside the band's 150; a sixth row would push
    // them to 158, past its end.
    double y = 50;
    for (const auto& l : linhas) {
        // Captions carry accents and are read as UTF-8. The field names are plain ASCII and also
        // make the item names, such as ppLbl_BANCO and ppDB_BANCO.
        header
            .addLabel(QStringLiteral("ppLbl_%1").arg(QLatin1String(l.campo)), QRectF(0, y, 110, 14),
                      QString::fromUtf8(l.rotulo))
            .font.setBold(true);
        header.addDataText(QStringLiteral("ppDB_%1").arg(QLatin1String(l.campo)),
                           QRectF(112, y, w - 112, 14), d, QLatin1String(l.campo));
        y += 15;
    }
    // x and largura are shares of w, and the shares add up to 1. With w = 800 the columns start at
    // 0, 272 and 536 and are 268, 260 and 260 wide, the 4 taken off being the gap between
    // neighbours.
    const struct {
        const char* titulo;
        const char* campo;
        double x;
        double largura;
    } colunas[] = {{"Campo Alterado", "CAMPO_ALTERADO", 0, 0.34},
                   {"Valor Antigo", "VALOR_ANTIGO", 0.34, 0.33},
                   {"Valor Novo", "VALOR_NOVO", 0.67, 0.33}};
    Band& detail = r.addBand(BandKind::Detail, QStringLiteral("Detalhe"), 16);
    // The title goes into the page header and the value into the detail band with the same x and
    // width, so that they line up.
    for (const auto& c : colunas) {
        header
            .addLabel(QStringLiteral("ppLbl_%1").arg(QLatin1String(c.campo)),
                      QRectF(c.x * w, y + 4, c.largura * w - 4, 14), QString::fromUtf8(c.titulo))
            .font.setBold(true);
        detail.addDataText(QStringLiteral("ppDB_%1").arg(QLatin1String(c.campo)),
                           QRectF(c.x * w, 1, c.largura * w - 4, 14), d, QLatin1String(c.campo));
    }

    Band& footer = r.addBand(BandKind::PageFooter, QStringLiteral("Rodape"), 20);
    footer.addLabel(QStringLiteral("ppLbl_Morvanti"), QRectF(0, 2, 130, 16),
                    QStringLiteral("MORVANTI Software"));
    footer.addLabel(QStringLiteral("ppLbl_Usuario"), QRectF(135, 2, 50, 16),
                    QStringLiteral("Usuário:"));
    footer.addLabel(QStringLiteral("ppabl_USUARIO"), QRectF(185, 2, 120, 16), QString());
    footer.addLabel(QStringLiteral("ppLbl_Emissao"), QRectF(310, 2, 55, 16),
                    QStringLiteral("Emissão:"));
    footer.add<SysData>(QStringLiteral("ppSysEmissao"), QRectF(365, 2, 130, 16)).data =
        SysData::Data::DateTime;
    // The two items read as one text, such as "Página 1 de 3": this one ends at w - 50,
    // right-aligned, and the page count starts at w - 48.
    SysData& pagina =
        footer.add<SysData>(QStringLiteral("ppSysPagina"), QRectF(w - 120, 2, 70, 16));
    pagina.data = SysData::Data::PageNumber;
    pagina.prefix = QStringLiteral("Página ");
    pagina.alignment = Qt::AlignRight;
    SysData& total = footer.add<SysData>(QStringLiteral("ppSysTotal"), QRectF(w - 48, 2, 48, 16));
    total.data = SysData::Data::PageCount;
    total.prefix = QStringLiteral("de ");
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() {
    plat::Query& q = *Q_DivergenciaHomologacaoBoleto;
    try {
        // Closing first makes the open run the statement again, so a second print shows the
        // current rows.
        q.close();
        q.open();
        plat::report::Report& r = *ppR_DivergenciaHomologacao;
        // The result is used without a null check, so both names must stay the same as in
        // montaRelatorio.
        r.findItemAs<plat::report::Label>(QStringLiteral("ppabl_USUARIO"))->caption =
            frame::CurrentDbUser();
        r.findItemAs<plat::report::Label>(QStringLiteral("ppLbl_TituRelatorio"))->caption =
            QStringLiteral("Divergências Homologação Boleto");
        // The flag is set before the load, so the logo is asked for once per form, even when that
        // load throws.
        if (!logoCarregado_) {
            logoCarregado_ = true;
            // A company without a logo prints without one.
            ppImgLogo->picture = frame::CompanyLogo();
        }
        forms::TF_Preview::Mostra(r, this);
    } catch (...) {
        // The error still reaches the caller; closing here just keeps the query from staying open
        // behind it.
        q.close();
        throw;
    }
    q.close();
}

}  // namespace boleto
