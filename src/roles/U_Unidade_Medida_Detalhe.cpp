/*
 * Edits one unit of measure directly on the data set of the register's list. The CT-e unit is
 * entered either by typing its code or by picking it in the search window, and both ways end in
 * DBUnidMedCteExit, which checks the code and fills the description beside it. Code and
 * description are kept in step: both are set, or both are cleared.
 */
#include "roles/U_Unidade_Medida_Detalhe.h"

#include "db/DataSource.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "registry/LinhaRotulada.h"
#include "roles/TelaPapel.h"
#include "ui/Dialogs.h"

namespace roles {

// The data set is taken once as a reference, so the source must already have one, and that data
// set must outlive the form.
TF_Unidade_Medida_Detalhe::TF_Unidade_Medida_Detalhe(QWidget* owner, plat::DataSource* lista)
    : TF_DetailGrid2(owner), lista_(*lista->dataSet()) {
    setObjectName(QStringLiteral("F_Unidade_Medida_Detalhe"));
    setCaption(QStringLiteral("Detalhe de Unidade de Medida"));
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), body());
    DBEdit1->setCharCase(plat::CharCase::Upper);
    DBEdit1->setDataField(lista, QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    registry::LinhaRotulada(*this, "Sigla", {DBEdit1});
    DBEdit2 = new plat::DBEdit(QStringLiteral("DBEdit2"), body());
    DBEdit2->setDataField(lista, QStringLiteral("DESCRICAO"));
    registry::LinhaRotulada(*this, "Descrição", {DBEdit2});
    DBRadioGroup1 =
        new plat::DBRadioGroup(QStringLiteral("DBRadioGroup1"), QStringLiteral("Fator"), body());
    DBRadioGroup1->setItems({QStringLiteral("Inteiro"), QStringLiteral("Decimal")}, 2);
    DBRadioGroup1->values = {QStringLiteral("I"), QStringLiteral("D")};
    DBRadioGroup1->setDataField(lista, QStringLiteral("FATOR"));
    bodyLayout()->addWidget(DBRadioGroup1);
    DBUnidMedCte = new plat::DBEdit(QStringLiteral("DBUnidMedCte"), body());
    DBUnidMedCte->setDataField(lista, QStringLiteral("UNIDADE_MEDIDA_CTE"));
    b_unidadeCTE =
        new plat::SpeedButton(QStringLiteral("b_unidadeCTE"), QStringLiteral("..."), body());
    txtUnidadeCte = new plat::DBText(QStringLiteral("txtUnidadeCte"), body());
    // This column comes from the list's join, which is not computed again while a row is edited;
    // DBUnidMedCteExit writes it by hand.
    txtUnidadeCte->setDataField(lista, QStringLiteral("DESCRICAO_UNIDADE_CTE"));
    Destaca(txtUnidadeCte);
    registry::LinhaRotulada(*this, "Unidade Medida CTe",
                            {DBUnidMedCte, b_unidadeCTE, txtUnidadeCte});
    bodyLayout()->addStretch();
    LigaPesquisa(
        DBUnidMedCte, b_unidadeCTE, [this] { b_unidadeCTEClick(); },
        [this] { DBUnidMedCteExit(); });
    FirstTabField = DBEdit1;
}

void TF_Unidade_Medida_Detalhe::b_unidadeCTEClick() {
    DBUnidMedCte->setFocus();
    const plat::Value codigo = forms::F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA \"Código\", DESCRICAO \"Descrição\"\n"
                       "  FROM TALDA_FIS.V_CTE_UNIDADE_MEDIDA\n"
                       " ORDER BY DESCRICAO"),
        1, 2, 3, forms::pgWordSearch);
    // Nothing was picked, so the row is left as it was and is not put into edit state.
    if (codigo.isNull())
        return;
    // The field can be written only in edit state, and DBUnidMedCteExit would return at once
    // without it.
    if (!lista_.editing())
        lista_.edit();
    Campo(lista_, "UNIDADE_MEDIDA_CTE").setValue(codigo);
    DBUnidMedCte->setFocus();
    // Called directly because setting the code does not bring its description along.
    DBUnidMedCteExit();
}

void TF_Unidade_Medida_Detalhe::DBUnidMedCteExit() {
    // Leaving the field while merely browsing must not change the row or raise a warning.
    if (!lista_.editing())
        return;
    plat::Field& cte = Campo(lista_, "UNIDADE_MEDIDA_CTE");
    if (cte.asString().trimmed().isEmpty()) {
        // A code of spaces becomes null, so blanks are not stored as if they were a unit.
        cte.clear();
        Campo(lista_, "DESCRICAO_UNIDADE_CTE").clear();
        return;
    }
    const plat::Value descricao = frame::LookupValue(
        QStringLiteral("TALDA_FIS.V_CTE_UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
        QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {}, cte.value());
    if (!descricao.isNull()) {
        Campo(lista_, "DESCRICAO_UNIDADE_CTE").setValue(descricao);
        return;
    }
    // The unknown code is dropped from the row before the warning shows, so the row is left with
    // no CT-e unit rather than a wrong one.
    cte.clear();
    Campo(lista_, "DESCRICAO_UNIDADE_CTE").clear();
    plat::messageDlg(QStringLiteral("ATENÇÃO! Unidade Medida não localizada, por favor verifique!"),
                     plat::MsgType::Warning, plat::Btn::Ok);
}

}  // namespace roles
