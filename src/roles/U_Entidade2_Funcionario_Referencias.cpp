/*
 * Builds the editor for one reference of an employee and ties it to a list that the caller owns.
 * The constructor only lays out the controls, so they show no data until Liga hands them a data
 * source. From then on they read and write the current row of that source directly, and no field
 * value is kept here.
 */
#include "roles/U_Entidade2_Funcionario_Referencias.h"

#include <QGridLayout>

#include "registry/LinhaRotulada.h"

namespace roles {

TF_Entidade2_Funcionario_Referencias::TF_Entidade2_Funcionario_Referencias(QWidget* owner)
    : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Funcionario_Referencias"));
    setCaption(QStringLiteral("Detalhes da Referência"));
    QWidget* p = body();
    auto* grade = new QGridLayout;
    bodyLayout()->addLayout(grade);
    // LinhaGrade moves this counter on by itself; a row placed by hand, such as the radio group
    // below, has to advance it or the next row would land on the same grid line.
    int linha = 0;
    txtCodigo = new plat::DBText(QStringLiteral("txtCodigo"), p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Código"), {txtCodigo});
    edtNome = new plat::DBEdit(QStringLiteral("edtNome"), p);
    edtNome->setCharCase(plat::CharCase::Upper);
    registry::LinhaGrade(grade, linha, QStringLiteral("Nome"), {edtNome});
    rgReferencia = new plat::DBRadioGroup(QStringLiteral("rgReferencia"),
                                          QStringLiteral("Tipo de Referência"), p);
    rgReferencia->setItems({QStringLiteral("Pessoal"), QStringLiteral("Comercial")}, 2);
    // Same order as the items: the first choice stores P and the second C.
    rgReferencia->values = {QStringLiteral("P"), QStringLiteral("C")};
    grade->addWidget(rgReferencia, linha++, 1, 1, 2);
    edtFone1 = new plat::DBEdit(QStringLiteral("edtFone1"), p);
    edtFone2 = new plat::DBEdit(QStringLiteral("edtFone2"), p);
    for (plat::DBEdit* e : {edtFone1, edtFone2})
        e->setCharCase(plat::CharCase::Upper);
    registry::LinhaGrade(grade, linha, QStringLiteral("Telefones"), {edtFone1, edtFone2});
    mmObservacao = new plat::DBMemo(QStringLiteral("mmObservacao"), p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Observação"), {mmObservacao});
    resize(520, 320);
}

void TF_Entidade2_Funcionario_Referencias::Liga(plat::DataSource& referencias) {
    txtCodigo->setDataField(&referencias, QStringLiteral("ID_FUNCIONARIO_REFERENCIA"));
    edtNome->setDataField(&referencias, QStringLiteral("NOME"));
    rgReferencia->setDataField(&referencias, QStringLiteral("REFERENCIA"));
    edtFone1->setDataField(&referencias, QStringLiteral("FONE1"));
    edtFone2->setDataField(&referencias, QStringLiteral("FONE2"));
    mmObservacao->setDataField(&referencias, QStringLiteral("OBSERVACAO"));
}

}  // namespace roles
