#include "frame/U_ProcessarContabilizacaoInconsistencia.h"

#include "core/Fmt.h"
#include "frame/U_TALDA.h"
#include "report/Printing.h"
#include "report/Report.h"

namespace frame {

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : forms::TF_Single_Form5(owner),
      Q_Inconsistencia(std::make_unique<plat::Query>(QStringLiteral("Data_Base"))) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setCaption(QStringLiteral("Inconsistências Contábeis"));
    resize(885, 560);
    setSizeGripEnabled(true);
    Q_Inconsistencia->setName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->sql().setLines(
        {QStringLiteral("select i.*,"),
         QStringLiteral("substr(i.descricao_erro, 1, 250) descricao"),
         QStringLiteral("from talda_fis.inconsistencia_contabilizacao i"),
         QStringLiteral("order by i.data,"), QStringLiteral("i.especie")});
    DS_Inconsistencia.setDataSet(Q_Inconsistencia.get());
    B_Imprime = ToolBar1->insertButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprimir o relatório"), B_Sair);
    B_Imprime->onClick = [this](QWidget&) { B_ImprimeClick(); };
    cxGrid1 = new plat::DBGrid(QStringLiteral("cxGrid1"), body());
    cxGrid1->setReadOnly(true);
    cxGrid1->setColumns({{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60},
                         {QStringLiteral("DATA"), QStringLiteral("Data"), 80},
                         {QStringLiteral("CHAVE"), QStringLiteral("Chave"), 120},
                         {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 90},
                         {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 110},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380}});
    cxGrid1->setDataSource(&DS_Inconsistencia);
    LabelTotal = new plat::Label(QStringLiteral("LabelTotal"), QStringLiteral("Total: 0"), body());
    bodyLayout()->addWidget(cxGrid1, 1);
    bodyLayout()->addWidget(LabelTotal);
    montaRelatorio();
    DS_Inconsistencia.listen([this](plat::DataEvent e, plat::Field*) {
        if (e == plat::DataEvent::Opened || e == plat::DataEvent::Closed ||
            e == plat::DataEvent::DataChanged) {
            LabelTotal->setCaption(
                QStringLiteral("Total: %1")
                    .arg(Q_Inconsistencia->active() ? Q_Inconsistencia->recordCount() : 0));
        }
    });
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    forms::TF_Single_Form5::FormCreate();
    sEmpresaContabil = CompanyName(CurrentCompany().toInt());
    const QString today = plat::fmt::dateToStr(ServerNow());
    sPeriodoContabil = today + QStringLiteral(" a ") + today;
}

void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio() {
    using namespace plat::report;
    Relatorio = std::make_unique<Report>();
    Relatorio->title = QStringLiteral("Relação Inconsistências Contabilização");
    Relatorio->dataSet = Q_Inconsistencia.get();
    const double w = Relatorio->contentWidth();
    Band& header = Relatorio->addBand(BandKind::PageHeader, QStringLiteral("Cabecalho"), 70);
    Label& titulo =
        header.addLabel(QStringLiteral("QRLabelTitulo"), QRectF(0, 0, w, 22), Relatorio->title);
    titulo.font.setPointSize(12);
    titulo.font.setBold(true);
    titulo.alignment = Qt::AlignHCenter;
    header.addLabel(QStringLiteral("QRLabelEmpresa"), QRectF(0, 28, w / 2, 16),
                    QStringLiteral("Empresa:"));
    header.addLabel(QStringLiteral("QRLabelPeriodo"), QRectF(w / 2, 28, w / 2, 16),
                    QStringLiteral("Período:"));
    Band& columns = Relatorio->addBand(BandKind::ColumnHeader, QStringLiteral("Colunas"), 20);
    Band& detail = Relatorio->addBand(BandKind::Detail, QStringLiteral("Detalhe"), 18);
    const struct {
        const char* title;
        const char* field;
        double width;
    } cols[] = {{"Empresa", "CODIGO_EMPRESA", 50}, {"Data", "DATA", 70},
                {"Chave", "CHAVE", 100},           {"Espécie", "ESPECIE", 70},
                {"Documento", "DOCUMENTO", 80},    {"Descrição", "DESCRICAO_ERRO", 0}};
    double x = 0;
    for (const auto& c : cols) {
        const double width = c.width > 0 ? c.width : w - x;
        Label& t = columns.addLabel(QStringLiteral("QRLabel_%1").arg(QLatin1String(c.field)),
                                    QRectF(x, 2, width, 16), QString::fromUtf8(c.title));
        t.font.setBold(true);
        DataText& d = detail.addDataText(QStringLiteral("QRDBText_%1").arg(QLatin1String(c.field)),
                                         QRectF(x, 1, width - 4, 16), Q_Inconsistencia.get(),
                                         QLatin1String(c.field));
        if (QLatin1String(c.field) == QLatin1String("DATA"))
            d.mask = QStringLiteral("dd/mm/yyyy");
        if (c.width == 0) {
            d.wordWrap = true;  // the whole description, over as many lines as it takes
            d.autoStretch = true;
        }
        x += width;
    }
    Band& footer = Relatorio->addBand(BandKind::PageFooter, QStringLiteral("Rodape"), 20);
    SysData& data = footer.add<SysData>(QStringLiteral("QRSysData1"), QRectF(0, 2, w / 2, 16));
    data.data = SysData::Data::DateTime;
    data.prefix = QStringLiteral("Emissão: ");
    SysData& page = footer.add<SysData>(QStringLiteral("QRSysData2"), QRectF(w / 2, 2, w / 2, 16));
    page.data = SysData::Data::PageNumber;
    page.prefix = QStringLiteral("Página: ");
    page.alignment = Qt::AlignRight;
    Relatorio->beforePrint = [this](Report& r, bool&) {
        r.findItemAs<Label>(QStringLiteral("QRLabelEmpresa"))->caption =
            QStringLiteral("Empresa: ") + sEmpresaContabil;
        r.findItemAs<Label>(QStringLiteral("QRLabelPeriodo"))->caption =
            QStringLiteral("Período: ") + sPeriodoContabil;
    };
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    // Straight to the printer, without a preview.
    plat::report::printReport(*Relatorio);
}

}  // namespace frame
