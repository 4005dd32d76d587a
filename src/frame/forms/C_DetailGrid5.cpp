#include "frame/forms/C_DetailGrid5.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "frame/forms/C_Consult_Form5.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace forms {

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner) : TF_DetailGrid2(owner) {
    B_Novo->setHint(QStringLiteral("Gravar e inserir um registro"));
    B_Grava->setHint(QStringLiteral("Gravar e fechar a tela"));
    B_Sair->setHint(QStringLiteral("Fechar a janela"));
    Modifica1->setShortCut(QStringLiteral("Enter"));
}

void TF_DetailGrid5::FormCreate() {
    TF_DetailGrid2::FormCreate();
    // The control the window starts on.
    FirstTabField = focusWidget() != this ? focusWidget() : nullptr;
}

void TF_DetailGrid5::FormShow() {
    if (FirstTabField && FirstTabField->isEnabled() &&
        FirstTabField->focusPolicy() != Qt::NoFocus) {
        FirstTabField->setFocus();
    }
}

void TF_DetailGrid5::NovoRegistro(plat::DataSet& table) {
    MainTable = &table;
    TF_DetailGrid2::NovoRegistro(table);
}

void TF_DetailGrid5::ExcluiRegistro(plat::DataSet& table, bool pergunta, int retorno) {
    const int answer = pergunta ? plat::messageDlg(siLang->str(QStringLiteral("IDS_0")),
                                                   plat::MsgType::Confirmation, plat::Btn::YesNo)
                                : retorno;
    if (answer != plat::mrYes)
        return;
    MainTable = &table;
    deleteAndCommit();
}

void TF_DetailGrid5::ConsultaRegistro(plat::DataSet& table) {
    MainTable = &table;
    const bool grava = Grava1->isEnabled();
    const bool novo = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    showModal();
    B_Grava->setEnabled(grava);
    Grava1->setEnabled(grava);
    B_Novo->setEnabled(novo);
    Novo1->setEnabled(novo);
}

void TF_DetailGrid5::Grava() {
    saveAndCommit();
}

void TF_DetailGrid5::ExecutaOnExit() {
    QWidget* focused = activeControl();
    if (!focused)
        return;
    if (dynamic_cast<plat::DBEdit*>(focused)) {
        runExitHandlerOnce(focused);
        return;
    }
    defocusControl();
    if (focused->isEnabled() && focused->isVisible())
        focused->setFocus();
}

void TF_DetailGrid5::B_NovoClick() {
    ExecutaOnExit();
    TF_DetailGrid2::B_NovoClick();
}

void TF_DetailGrid5::B_GravaClick() {
    ExecutaOnExit();
    TF_DetailGrid2::B_GravaClick();
}

void TF_DetailGrid5::FormClose(plat::CloseAction& action) {
    if (!MainTable || NO_Update)
        return;
    if (MainTable->active() && MainTable->editing())
        ExecutaOnExit();
    if (!askToSave(siLang->str(QStringLiteral("IDS_1"))))
        action = plat::CloseAction::None;
}

void TF_DetailGrid5::CliqueTitulo(plat::DBGrid& grid, const plat::GridColumn& column) {
    auto* query = dynamic_cast<plat::Query*>(grid.dataSet());
    plat::Field* f = query ? query->findField(column.fieldName) : nullptr;
    if (f)
        OrdenaPorCampo(*query, f->fieldName(), QString(), false);
}

}  // namespace forms
