/*
 * Builds the tabs of the client screen that live in their own classes, and gives the order
 * category list its columns, buttons, double click and pop-up menu. Category actions all pass
 * through acaoCategoriaCliente, which makes an editor for one action, points it at the screen's
 * query and releases it. Adding and modifying first save a client that is being edited. The
 * attachments open in a modal list form that receives the client code before it is shown.
 */
#include "registry/U_Entidade2_Cliente.h"

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_ClienteCateg.h"
#include "registry/U_Entidade2_Cliente_Anexo.h"
#include "registry/U_Entidade2_Cliente_Comercial.h"
#include "registry/U_Entidade2_Cliente_Contabilidade.h"
#include "registry/U_Entidade2_Cliente_ECF.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "registry/U_Entidade2_Cliente_Preferencias.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The client screen's commercial, accounting, preference and point-of-sale
// tabs, the order categories and the attached files list.

namespace registry {

using namespace cliente_interno;

namespace {

// The editor's own errors are its to show; the list is read again after it.
void acaoCategoriaCliente(TF_Entidade2_Cliente& tela,
                          const std::function<void(TF_Entidade2_ClienteCateg&)>& acao) {
    // The editor lives for one action only. As the catch below lets nothing out, the release at
    // the end is reached after success and failure alike.
    auto* editor = plat::Form::create<TF_Entidade2_ClienteCateg>(&tela);
    try {
        // The editor must be given the screen's query and data source before the action runs,
        // since the action works on that same query.
        editor->usaLista(tela.Q_Categoria_Pedido_Cliente, tela.dsCategoriaPedidoCliente);
        acao(*editor);
    } catch (...) {
    }
    editor->release();
}

}  // namespace

// ---------------------------------------------------------------- commercial, accounting,
// preference and point-of-sale tabs, order categories, attachments

void TF_Entidade2_Cliente::montaAbasCliente() {
    abaECF = std::make_unique<TAbaClienteECF>(*this);
    abaComercial = std::make_unique<TAbaClienteComercial>(*this);
    abaContabilidade = std::make_unique<TAbaClienteContabilidade>(*this);
    abaPreferencias = std::make_unique<TAbaClientePreferencias>(*this);
    // The handler uses abaPreferencias, so it is set only after that object has been made.
    pgPreferencias->onPageChange = [this](plat::PageControl&) {
        abaPreferencias->paginaSelecionada();
    };

    // Order categories: the list with its statements, a modify button
    // between add and delete, the double click and the pop-up menu.
    TF_Entidade2_ClienteCateg::PreparaLista(
        Q_Categoria_Pedido_Cliente, upd_Categoria_Pedido_Cliente, [this] {
            // Read at call time, so the categories follow whichever client is current; Null stands
            // for no client.
            return qryCliente.isEmpty() ? plat::Value()
                                        : campoCliente(qryCliente, "CODIGO_CLIENTE").value();
        });
    // Only the grid named DBGrid14 gets the category set-up; the other entries of satelites are
    // passed over untouched.
    for (Satelite& s : satelites) {
        if (s.grid->objectName() != QLatin1String("DBGrid14"))
            continue;
        s.grid->setColumns(
            {plat::GridColumn(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                              QStringLiteral("Código"), 70),
             plat::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 250),
             plat::GridColumn(QStringLiteral("DESCRICAO_DEFAULT"), QStringLiteral("Padrão"), 60)});
        // The tool bar is reached through the parent of the first button, so the entry must
        // already have its add and delete buttons.
        QWidget* barra = s.botoes.front()->parentWidget();
        auto* modifica = new plat::SpeedButton(QStringLiteral("B_ModificaCategoria"),
                                               QStringLiteral("Modifica"), barra);
        // The cast is unchecked and relies on the bar having a box layout. Position 1 places the
        // new button straight after add.
        static_cast<QBoxLayout*>(barra->layout())->insertWidget(1, modifica);
        // The vector is kept in the same order as the bar. After this insert 0 is add, 1 is modify
        // and 2 is delete, so the delete button used below has moved from 1 to 2.
        s.botoes.insert(s.botoes.begin() + 1, modifica);
        s.botoes[0]->onClick = [this](QWidget&) { B_AdicionaCategoriaClick(); };
        modifica->onClick = [this](QWidget&) { B_ModificaCategoriaClick(); };
        s.botoes[2]->onClick = [this](QWidget&) { B_ExcluiCategoriaClick(); };
        // A double click goes through the button, so it does nothing while modifying is disabled.
        s.grid->onDblClick = [modifica](QWidget&) {
            if (modifica->isEnabled())
                modifica->click();
        };
        auto* popup = new plat::PopupMenu(QStringLiteral("PopupMenuCategoria"), s.grid);
        // Each item is named from its label, so "Exclui" becomes "PopupMenuCategoriaExclui". The
        // button pointer is captured by value because the action runs long after this helper has
        // returned.
        const auto item = [popup](const char* nome, const char* atalho, plat::SpeedButton* b) {
            popup->addItem(QStringLiteral("PopupMenuCategoria") + QString::fromLatin1(nome),
                           QString::fromLatin1(nome), QString::fromLatin1(atalho), [b] {
                               if (b->isEnabled())
                                   b->click();
                           });
        };
        item("Adiciona", "Ins", s.botoes[0]);
        item("Exclui", "Ctrl+Del", s.botoes[2]);
        plat::attachPopup(s.grid, popup);
    }
}

void TF_Entidade2_Cliente::B_AdicionaCategoriaClick() {
    // The client is saved before the category editor opens, and editaSeNecessario is called
    // afterwards because the user was in the middle of an edit. A client that is not being edited
    // skips both steps.
    if (qryCliente.editing()) {
        GravaCliente();
        editaSeNecessario();
    }
    acaoCategoriaCliente(*this, [this](TF_Entidade2_ClienteCateg& e) {
        e.NovoRegistro(Q_Categoria_Pedido_Cliente);
    });
}

void TF_Entidade2_Cliente::B_ModificaCategoriaClick() {
    if (qryCliente.editing()) {
        GravaCliente();
        editaSeNecessario();
    }
    acaoCategoriaCliente(*this, [this](TF_Entidade2_ClienteCateg& e) {
        e.AlteraRegistro(Q_Categoria_Pedido_Cliente);
    });
}

void TF_Entidade2_Cliente::B_ExcluiCategoriaClick() {
    // The active test comes first, so isEmpty is asked only of an open query. Both cases end in
    // the same warning, before an editor is made.
    if (!Q_Categoria_Pedido_Cliente.active() || Q_Categoria_Pedido_Cliente.isEmpty()) {
        plat::messageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"),
                         QStringLiteral(".:: Advertência ::."), plat::MsgType::Warning,
                         plat::Btn::Ok);
        return;
    }
    acaoCategoriaCliente(*this, [this](TF_Entidade2_ClienteCateg& e) {
        e.ExcluiRegistro(Q_Categoria_Pedido_Cliente);
    });
}

void TF_Entidade2_Cliente::btnAnexarArquivoClick() {
    auto* lista = plat::Form::create<TF_Entidade2_Cliente_Anexo>(this);
    try {
        // The code must be set before showModal, because the list form binds it to its query when
        // it is shown.
        lista->CodigoCliente = campoCliente(qryCliente, "CODIGO_CLIENTE").value();
        lista->showModal();
    } catch (...) {
        // Unlike the category actions, an error here goes on to the caller, so the form is
        // released on this path as well.
        lista->release();
        throw;
    }
    lista->release();
}

}  // namespace registry
