/*
 * Wires four lists of the client screen (product lines, accounts per company, accounts per sales
 * category and CND certificates) to their queries, buttons and editors. ligaLinhasContasCND sets
 * everything up; after that a menu item clicks its button, the button runs a handler here, and the
 * handler passes the list's query to an editor form or deletes the row itself. The lists share the
 * client code taken from qryCliente, so handlers that add or change a row save the client before
 * opening the editor. A button's enabled state is the common gate, tested by the menus and by the
 * handlers.
 */
#include "registry/U_Entidade2_Cliente.h"

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "registry/U_Entidade2ClienteContaCategoria.h"
#include "registry/U_Entidade2_ClienteLinha.h"
#include "registry/U_Entidade2_Cliente_CND.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "registry/U_Entidade2_Cliente_ParametroConta.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The client screen's product lines, accounts per company and per sales
// category, and CND certificates.

namespace registry {

using namespace cliente_interno;

// ---------------------------------------------------------------- product lines, accounts
// per company and per sales category, CND certificates

plat::Value TF_Entidade2_Cliente::codigoClienteSatelite() {
    // Null while no client row is loaded. The lists receive this as a callback, not as a value, so
    // they follow the client as it changes.
    return qryCliente.isEmpty() ? plat::Value()
                                : campoCliente(qryCliente, "CODIGO_CLIENTE").value();
}

bool TF_Entidade2_Cliente::PreparaClienteSatelite() {
    // With no client on the screen an empty one is inserted first, so that the save has a row to
    // work on. A false result means the client was not saved, and SpeedButton23Click then stops.
    if (qryCliente.isEmpty())
        qryCliente.insert();
    return SalvaClienteAntes();
}

void TF_Entidade2_Cliente::ligaLinhasContasCND() {
    // These callbacks outlive this method, so they capture only the screen and read its state at
    // each call. A second run of this method would create the menus and editor forms again.
    const auto cliente = [this] { return codigoClienteSatelite(); };
    const auto leitura = [this] { return somenteLeitura_; };
    // A pop-up menu whose items press their button only while it is enabled.
    const auto menu = [this](const char* grade, const char* nome,
                             std::vector<std::tuple<const char*, const char*, const char*>> itens) {
        plat::DBGrid* g = satelite(QString::fromLatin1(grade));
        auto* popup = new plat::PopupMenu(QString::fromLatin1(nome), g);
        for (const auto& [botao, titulo, atalho] : itens) {
            // The button is found while wiring and its pointer is copied into the action, because
            // the loop variables are gone by the time the item is chosen.
            plat::SpeedButton* b = botaoSatelite(QString::fromLatin1(botao));
            // The item's name joins menu and caption, giving for instance PopupMenu11Adiciona,
            // which keeps equal captions in different menus apart.
            popup->addItem(QString::fromLatin1(nome) + QString::fromUtf8(titulo),
                           QString::fromUtf8(titulo), QString::fromLatin1(atalho), [b] {
                               if (b->isEnabled())
                                   b->click();
                           });
        }
        plat::attachPopup(g, popup);
    };
    const auto liga = [this](const char* nome, const char* titulo,
                             void (TF_Entidade2_Cliente::*acao)()) {
        plat::SpeedButton* b = botaoSatelite(QString::fromLatin1(nome));
        b->setText(QString::fromUtf8(titulo));
        // The method pointer is copied into the handler, as acao ends with this call.
        b->onClick = [this, acao](QWidget&) { (this->*acao)(); };
    };

    // Product lines and the plants refused for each.
    TF_Entidade2_ClienteLinha::LigaConsultas(Q_Cliente_Linha, Q_RestricaoSIFCliente, cliente);
    liga("B_Adiciona_linha", "Adiciona", &TF_Entidade2_Cliente::B_Adiciona_linhaClick);
    liga("b_modifica_linha", "Modifica", &TF_Entidade2_Cliente::b_modifica_linhaClick);
    liga("B_Exclui_Linha", "Exclui", &TF_Entidade2_Cliente::B_Exclui_LinhaClick);
    menu("DBGrid_Linha", "PopupMenu11",
         {{"B_Adiciona_linha", "Adiciona", "Ins"},
          {"b_modifica_linha", "Modifica", ""},
          {"B_Exclui_Linha", "Exclui", "Ctrl+Del"}});
    satelite(QStringLiteral("DBGrid_Linha"))->onTitleClick = forms::CliqueTituloGrid;

    // Accounts per company, typed in the grid.
    ParametroConta = new TEntidade2ClienteParametroConta(this);
    // The structure is filled completely before Liga receives it at the end of this block, since
    // Liga is the only call that passes these pointers and callbacks on.
    TEntidade2ClienteParametroConta::Ligacao contas;
    contas.query = &Q_ParametroConta;
    contas.grade = satelite(QStringLiteral("DBGrid15"));
    contas.adiciona = botaoSatelite(QStringLiteral("SpeedButton21"));
    contas.exclui = botaoSatelite(QStringLiteral("SpeedButton22"));
    contas.adiciona->setText(QStringLiteral("Adiciona"));
    contas.exclui->setText(QStringLiteral("Excluir"));
    contas.cliente = cliente;
    contas.contaUnica = [this] {
        return qryCliente.isEmpty() ? plat::Value() : campoCliente(qryCliente, "CONTA").value();
    };
    // Unlike the product lines, this list is given the means to save the client itself, and to
    // insert one when the screen is empty.
    contas.preparaCliente = [this] { return PreparaClienteSatelite(); };
    contas.somenteLeitura = leitura;
    ParametroConta->Liga(contas);

    // Accounts per sales category.
    auto* categoria = plat::Form::create<TF_Entidade2ClienteContaCategoria>(this);
    categoria->LigaConsulta(Q_CategoriaSaida, cliente);
    liga("SpeedButton23", "Adiciona", &TF_Entidade2_Cliente::SpeedButton23Click);
    liga("SpeedButton19", "Modifica", &TF_Entidade2_Cliente::SpeedButton19Click);
    liga("Sb_ExcluiContaCategoria", "Excluir", &TF_Entidade2_Cliente::Sb_ExcluiContaCategoriaClick);
    menu(
        "DBGrid18", "PopupMenu18",
        {{"SpeedButton23", "Adiciona", "Ins"}, {"Sb_ExcluiContaCategoria", "Excluir", "Ctrl+Del"}});
    // Events for a changed field or a record update are left out, because they do not alter
    // whether the list has rows, which is what the delete button depends on.
    categoria->dsCategoriaSaida.listen([this](plat::DataEvent ev, plat::Field*) {
        if (ev != plat::DataEvent::FieldChanged && ev != plat::DataEvent::UpdateRecord)
            habilitaLinhasContasCND();
    });

    // CND certificates.
    auto* cnd = plat::Form::create<TF_Entidade2_Cliente_CND>(this);
    cnd->LigaConsulta(qryCND, cliente);
    liga("btnIncluirCND", "Inclui", &TF_Entidade2_Cliente::btnIncluirCNDClick);
    liga("btnAlterarCND", "Altera", &TF_Entidade2_Cliente::btnAlterarCNDClick);
    liga("btnExcluiCND", "Exclui", &TF_Entidade2_Cliente::btnExcluiCNDClick);
    botaoSatelite(QStringLiteral("btnIncluirCND"))->setHint(QStringLiteral("Inclui CND"));
    botaoSatelite(QStringLiteral("btnAlterarCND"))->setHint(QStringLiteral("Altera CND"));
    botaoSatelite(QStringLiteral("btnExcluiCND"))->setHint(QStringLiteral("Exclui CND"));
    menu("cxGridDBTableView2", "popCND",
         {{"btnIncluirCND", "Adiciona", "Ins"},
          {"btnAlterarCND", "Modifica", "Alt+Enter"},
          {"btnExcluiCND", "Exclui", "Ctrl+Del"}});
    // A double-click takes the same way as the Altera button, but only with the list open and
    // holding a row, so that the editor is not opened on nothing.
    satelite(QStringLiteral("cxGridDBTableView2"))->onDblClick = [this](QWidget&) {
        plat::SpeedButton* b = botaoSatelite(QStringLiteral("btnAlterarCND"));
        if (qryCND.active() && !qryCND.isEmpty() && b->isEnabled())
            b->click();
    };
}

// The delete buttons of the accounts follow their lists' rows.
void TF_Entidade2_Cliente::habilitaLinhasContasCND() {
    // Deleting needs an open list, at least one row and a screen that is not read-only. An empty
    // list therefore disables the menu entry too, since it tests the same button.
    botaoSatelite(QStringLiteral("Sb_ExcluiContaCategoria"))
        ->setEnabled(Q_CategoriaSaida.active() && !Q_CategoriaSaida.isEmpty() && !somenteLeitura_);
    // ParametroConta is created in ligaLinhasContasCND; the test covers a call made before that.
    if (ParametroConta)
        ParametroConta->HabilitaExclui();
}

// The editor works on the list's row; whatever its entry raises is left
// there, and the list is read again.
void TF_Entidade2_Cliente::editaLinha(bool nova) {
    // A client with unsaved changes is written first, so the line is edited against the stored
    // client.
    if (qryCliente.editing())
        GravaCliente();
    auto* editor = plat::Form::create<TF_Entidade2_ClienteLinha>(
        this, Q_Cliente_Linha, Q_RestricaoSIFCliente, [this] { return codigoClienteSatelite(); });
    try {
        if (nova)
            editor->NovoRegistro(Q_Cliente_Linha);
        else
            editor->AlteraRegistro(Q_Cliente_Linha);
    } catch (...) {
    }
    // Placed after the catch, so the form is released and the list reread whether the editor
    // finished or threw.
    editor->release();
    abreSatelite(Q_Cliente_Linha);
}

void TF_Entidade2_Cliente::B_Adiciona_linhaClick() {
    // The state is tested here as well, so a direct call obeys the same gate as a click.
    if (botaoSatelite(QStringLiteral("B_Adiciona_linha"))->isEnabled())
        editaLinha(true);
}

void TF_Entidade2_Cliente::b_modifica_linhaClick() {
    if (botaoSatelite(QStringLiteral("b_modifica_linha"))->isEnabled())
        editaLinha(false);
}

// Written at once, without a commit.
void TF_Entidade2_Cliente::B_Exclui_LinhaClick() {
    // Leaves before the question when there is no row, so the user is not asked to confirm a
    // deletion of nothing.
    if (!botaoSatelite(QStringLiteral("B_Exclui_Linha"))->isEnabled() || Q_Cliente_Linha.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    // The three steps depend on their order: the row is removed from the list, the deletion is
    // sent to the database, and only then is it dropped from the pending changes.
    Q_Cliente_Linha.remove();
    Q_Cliente_Linha.applyUpdates();
    Q_Cliente_Linha.commitUpdates();
}

void TF_Entidade2_Cliente::SpeedButton23Click() {
    // Adding goes through PreparaClienteSatelite, which can start a new client, while changing
    // needs only SalvaClienteAntes because a row to change already has its client.
    if (!botaoSatelite(QStringLiteral("SpeedButton23"))->isEnabled() || !PreparaClienteSatelite())
        return;
    F_Entidade2ClienteContaCategoria->NovoRegistro(Q_CategoriaSaida);
}

void TF_Entidade2_Cliente::SpeedButton19Click() {
    if (!botaoSatelite(QStringLiteral("SpeedButton19"))->isEnabled() || !SalvaClienteAntes())
        return;
    F_Entidade2ClienteContaCategoria->AlteraRegistro(Q_CategoriaSaida);
}

void TF_Entidade2_Cliente::Sb_ExcluiContaCategoriaClick() {
    if (botaoSatelite(QStringLiteral("Sb_ExcluiContaCategoria"))->isEnabled())
        F_Entidade2ClienteContaCategoria->ExcluiRegistro(Q_CategoriaSaida);
}

void TF_Entidade2_Cliente::btnIncluirCNDClick() {
    // The button test stands first, so a disabled button does not cause the client to be saved.
    if (botaoSatelite(QStringLiteral("btnIncluirCND"))->isEnabled() && SalvaClienteAntes())
        F_Entidade2_Cliente_CND->NovoRegistro(qryCND);
}

void TF_Entidade2_Cliente::btnAlterarCNDClick() {
    if (botaoSatelite(QStringLiteral("btnAlterarCND"))->isEnabled() && SalvaClienteAntes())
        F_Entidade2_Cliente_CND->AlteraRegistro(qryCND);
}

void TF_Entidade2_Cliente::btnExcluiCNDClick() {
    if (botaoSatelite(QStringLiteral("btnExcluiCND"))->isEnabled() && SalvaClienteAntes())
        F_Entidade2_Cliente_CND->ExcluiRegistro(qryCND, true, 0);
}

}  // namespace registry
