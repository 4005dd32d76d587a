/*
 * Lists the clients that share an address and hands the user's decision back. The rows come from a
 * data source of F_Entidade2_Detalhe, and the answer goes both into that form's
 * cadastraEnderecoCliente flag and into the modal result. The form runs no query of its own, so
 * its rows are whatever that data source supplies.
 */
#include "registry/U_Entidade2_Cliente_EnderecoR.h"

#include <QHBoxLayout>

#include "registry/U_Entidade2_Detalhe.h"

namespace registry {

TF_Entidade2_Cliente_EnderecoR::TF_Entidade2_Cliente_EnderecoR(QWidget* owner)
    : TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_EnderecoR"));
    setCaption(QStringLiteral("Entidade - Clientes com mesmo endereço"));
    pnlAtencao = new plat::Panel(QStringLiteral("pnlAtencao"), body());
    pnlAtencao->setColor(Qt::red);
    auto* atencao = new QHBoxLayout(pnlAtencao);
    atencao->addWidget(new plat::Label(
        QStringLiteral("lblAtencao"),
        QStringLiteral("Atenção, clientes cadastrados com o mesmo endereço!"), pnlAtencao));
    bodyLayout()->addWidget(pnlAtencao);
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    // The detail form must exist before this one is built for the grid to get its rows; without it
    // the grid stays without a source.
    if (F_Entidade2_Detalhe)
        DBGrid1->setDataSource(&F_Entidade2_Detalhe->dsLocalizaEnderecoClientes);
    DBGrid1->setColumns(
        {plat::GridColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), 60),
         plat::GridColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 200),
         plat::GridColumn(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 120),
         plat::GridColumn(QStringLiteral("CEP"), QStringLiteral("CEP"), 70),
         plat::GridColumn(QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), 200),
         plat::GridColumn(QStringLiteral("NUMERO"), QStringLiteral("Número"), 60),
         plat::GridColumn(QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 120),
         plat::GridColumn(QStringLiteral("DATA_CADASTRO"), QStringLiteral("Data Cadastro"), 90)});
    // The list is only there to inform the decision, so its rows cannot be edited.
    DBGrid1->setReadOnly(true);
    bodyLayout()->addWidget(DBGrid1);
    auto* botoes = new QHBoxLayout;
    B_Confirmar =
        new plat::Button(QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"), body());
    B_Cancelar =
        new plat::Button(QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"), body());
    B_Confirmar->onClick = [this](QWidget&) { B_ConfirmarClick(); };
    B_Cancelar->onClick = [this](QWidget&) { B_CancelarClick(); };
    botoes->addStretch();
    botoes->addWidget(B_Confirmar);
    botoes->addWidget(B_Cancelar);
    bodyLayout()->addLayout(botoes);
    resize(760, 300);
}

void TF_Entidade2_Cliente_EnderecoR::B_ConfirmarClick() {
    // The flag is written before the form closes, so it is already set when the opener goes on.
    if (F_Entidade2_Detalhe)
        F_Entidade2_Detalhe->cadastraEnderecoCliente = true;
    setModalResult(plat::mrOk);
    closeForm();
}

void TF_Entidade2_Cliente_EnderecoR::B_CancelarClick() {
    // Written explicitly, because the flag lives in the detail form and may still be true from an
    // earlier confirmation.
    if (F_Entidade2_Detalhe)
        F_Entidade2_Detalhe->cadastraEnderecoCliente = false;
    setModalResult(plat::mrCancel);
    closeForm();
}

}  // namespace registry
