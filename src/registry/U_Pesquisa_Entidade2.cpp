/*
 * Builds a small modeless dialog with one check box per entity role and, on OK, reruns the entity
 * list's query for the ticked roles. A constant table drives the boxes, which are stored by role
 * number rather than by display order. OK walks them in role order and fills the numbered
 * parameters of the query owned by the list form.
 */
#include "registry/U_Pesquisa_Entidade2.h"

#include <QGridLayout>

#include "registry/U_Entidade2.h"
#include "ui/Application.h"

namespace registry {

TF_Pesquisa_Entidade2* F_Pesquisa_Entidade2 = nullptr;

namespace {

struct CaixaPesquisa {
    TTipoEntidade tipo;
    const char* nome;
    const char* rotulo;
};

// The boxes in the order the dialog shows them.
const CaixaPesquisa kCaixasPesquisa[] = {
    {teAssessorPecuario, "cbAssessorPecuario", "Assessor Pecuário"},
    {teCliente, "cbCliente", "Cliente"},
    {teFornecedor, "cbFornecedor", "Fornecedor"},
    {tePecuarista, "cbPecuarista", "Pecuarista"},
    {teRepresentante, "cbRepresentante", "Representante"},
    {teTransportadora, "cbTransportadora", "Transportadora"},
    {teFuncionario, "cbFuncionario", "Funcionário"},
    {teCooperado, "cbCooperado", "Cooperado"},
    {teTerceiro, "cbTerceiro", "Terceiro"},
};

}  // namespace

TF_Pesquisa_Entidade2::TF_Pesquisa_Entidade2(TF_Entidade2* lista, QWidget* owner)
    : forms::TFilter(owner), lista_(lista) {
    setObjectName(QStringLiteral("F_Pesquisa_Entidade2"));
    setCaption(QStringLiteral("Pesquisa Entidade"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    B_Cancela->setVisible(false);
    GroupBox1 = new plat::GroupBox(QStringLiteral("GroupBox1"),
                                   QStringLiteral("Selecionar Entidades do Tipo:"), body());
    auto* grade = new QGridLayout(GroupBox1);
    int i = 0;
    for (const CaixaPesquisa& c : kCaixasPesquisa) {
        auto* box =
            new plat::CheckBox(QString::fromLatin1(c.nome), QString::fromUtf8(c.rotulo), GroupBox1);
        box->setChecked(true);
        // The slot is the role's number, so each role below kTiposEntidade needs a row in the
        // table: B_OKClick reads every slot, and a role without a row would leave a null pointer
        // there.
        cbTipos[size_t(c.tipo)] = box;
        // Three boxes to a row: the fifth box, i = 4, lands in row 1, column 1.
        grade->addWidget(box, i / 3, i % 3);
        ++i;
    }
    bodyLayout()->addWidget(GroupBox1);
    bodyLayout()->addStretch();
    resize(420, 170);
}

void TF_Pesquisa_Entidade2::B_OKClick() {
    // The list's active filter stays as it is, and so does this dialog.
    if (!lista_)
        return;
    plat::Query& q = lista_->qryEntidades;
    plat::WaitCursor wait;
    q.close();
    for (int t = 0; t < kTiposEntidade; ++t) {
        // Roles count from 0 and parameters from 1, so role 0 fills tipo1. An unticked role sends
        // 0 in place of its key.
        const qint64 id = cbTipos[size_t(t)]->checked() ? lista_->idTipo(TTipoEntidade(t)) : 0;
        q.paramByName(QStringLiteral("tipo%1").arg(t + 1)).setAsInteger(id);
    }
    q.open();
}

}  // namespace registry
