#include "frame/U_ProcessarContabilizacaoInconsistencia.h"

#include "core/Fmt.h"
#include "frame/U_TALDA.h"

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

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {}

}  // namespace frame
