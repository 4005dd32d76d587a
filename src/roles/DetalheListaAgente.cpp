/*
 * Routes the saving of a list row through GravaLista, whether it starts from a button, from a new
 * row or from the question asked on closing. A write that raises cuts the caller short, so the
 * editor neither closes nor moves to another row.
 */
#include "roles/DetalheListaAgente.h"

#include "db/Query.h"
#include "roles/TelaPapel.h"
#include "ui/Dialogs.h"

namespace roles {

TF_DetalheListaAgente::TF_DetalheListaAgente(QWidget* owner, plat::Query& lista)
    : TF_DetailGrid2(owner), lista_(lista) {}

bool TF_DetalheListaAgente::GravaLista() {
    GravaDetalhe(lista_);
    return true;
}

void TF_DetalheListaAgente::Grava() {
    ExecutaOnExit();
    GravaLista();
    setModalResult(plat::mrOk);
}

void TF_DetalheListaAgente::Novo() {
    if (lista_.editing())
        GravaLista();
    // Follows the write above, so the row being changed is stored before the new one begins.
    lista_.insert();
    if (FirstTabField && FirstTabField->isVisible() && FirstTabField->isEnabled())
        FirstTabField->setFocus();
}

void TF_DetalheListaAgente::B_NovoClick() {
    ExecutaOnExit();
    Novo();
}

void TF_DetalheListaAgente::B_GravaClick() {
    Grava();
}

void TF_DetalheListaAgente::FormShow() {
    TF_DetailGrid2::FormShow();
    if (FirstTabField && FirstTabField->isEnabled())
        FirstTabField->setFocus();
}

void TF_DetalheListaAgente::FormCloseQuery(bool& canClose) {
    if (lista_.editing()) {
        switch (plat::messageBox(QStringLiteral("Deseja gravar os dados?"),
                                 QStringLiteral("Mensagem"), plat::MsgType::Confirmation,
                                 plat::Btn::YesNoCancel)) {
            // Yes writes and No drops the change, both going on to depoisDeGravar; any other
            // answer stops the close before that hook.
            case plat::mrYes:
                ExecutaOnExit();
                GravaLista();
                break;
            case plat::mrNo:
                lista_.cancel();
                lista_.cancelUpdates();
                break;
            default:
                canClose = false;
                return;
        }
    }
    depoisDeGravar();
}

}  // namespace roles
