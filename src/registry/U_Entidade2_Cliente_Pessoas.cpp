/*
 * Connects the client screen's lists of dependants, owners and supplier information to the forms
 * that edit them. ligaSatelitesPessoas must run first, because it creates the three forms that the
 * button handlers use without testing for null. Each handler then prepares what its form needs,
 * such as the former share or the state of the key, and passes the list's query to the form's add,
 * change or delete method.
 */
#include "registry/U_Entidade2_Cliente.h"

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente_Dependente.h"
#include "registry/U_Entidade2_Cliente_Informacao.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "registry/U_Entidade2_Cliente_Proprietario.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The client screen's dependants, owners and supplier information.

namespace registry {

using namespace cliente_interno;

// ---------------------------------------------------------------- dependants, owners, information

void TF_Entidade2_Cliente::ligaSatelitesPessoas() {
    // Read at each call rather than once, so the forms follow the client record currently open.
    // With no client record the answer is null.
    const auto cliente = [this] {
        return qryCliente.isEmpty() ? plat::Value()
                                    : campoCliente(qryCliente, "CODIGO_CLIENTE").value();
    };
    F_Dependente = plat::Form::create<TF_Entidade2_Cliente_Dependente>(this);
    F_Dependente->LigaConsulta(Q_Dependentes, cliente);
    F_Proprietario = plat::Form::create<TF_Entidade2_Cliente_Proprietario>(this);
    // The owners' form can ask for the document number held by the detail screen; while that
    // screen does not exist it gets an empty text.
    F_Proprietario->LigaConsulta(Q_Entidade2_Proprietario, cliente, [] {
        return F_Entidade2_Detalhe ? textoCliente(detalhe().qryEntidade, "CPF_CNPJ") : QString();
    });
    F_Informacao = plat::Form::create<TF_Entidade2_Cliente_Informacao>(this);
    F_Informacao->LigaConsultas(Q_Entidade2_Fornecedor, Q_Entidade2_Informacao, cliente);

    // The three handlers go in the order add, change, delete, here and in the two calls below.
    ligaSatelite(
        "DBGrid9", "PopupMenu9",
        {[this] { b_adiciona_dependenteClick(); }, [this] { b_modifica_dependenteClick(); },
         [this] { b_exclui_dependenteClick(); }});
    ligaSatelite("DBGrid10", "PopupMenu13",
                 {[this] { B_ADICIONA2Click(); }, [this] { B_MODIFICA2Click(); },
                  [this] { B_EXCLUI2Click(); }});
    ligaSatelite("DBGrid12", "PopupMenu10",
                 {[this] { B_Adiciona_Info_EspecificasClick(); },
                  [this] { B_modifica_Info_EspecificasClick(); },
                  [this] { B_Exclui_Info_EspecificasClick(); }});
    // An inactive dependant is drawn red, but for the focused grid's current row.
    if (plat::DBGrid* grade = satelite(QStringLiteral("DBGrid9"))) {
        grade->onCellStyle = [this, grade](int row, const plat::GridColumn&,
                                           plat::CellStyle& style) {
            // The value comes from the query's current record and not from the row number, so the
            // painted row has to be the current record at that moment.
            if (campoCliente(Q_Dependentes, "INATIVO").asInteger() != 1)
                return;
            // Leaves the current row's colour alone while the grid has the focus; once the focus
            // goes elsewhere that row turns red too.
            if (grade->hasFocus() && grade->currentIndex().row() == row)
                return;
            style.foreground = QColor(Qt::red);
        };
    }
}

// abreSatelite runs on the list whether the form returns or throws, and an exception is passed on
// afterwards. Changing a dependant follows the same pattern.
void TF_Entidade2_Cliente::b_adiciona_dependenteClick() {
    try {
        F_Dependente->NovoRegistro(Q_Dependentes);
    } catch (...) {
        abreSatelite(Q_Dependentes);
        throw;
    }
    abreSatelite(Q_Dependentes);
}

void TF_Entidade2_Cliente::b_modifica_dependenteClick() {
    if (Q_Dependentes.isEmpty())
        return;
    try {
        F_Dependente->AlteraRegistro(Q_Dependentes);
    } catch (...) {
        abreSatelite(Q_Dependentes);
        throw;
    }
    abreSatelite(Q_Dependentes);
}

void TF_Entidade2_Cliente::b_exclui_dependenteClick() {
    if (!Q_Dependentes.isEmpty())
        F_Dependente->ExcluiRegistro(Q_Dependentes);
}

void TF_Entidade2_Cliente::B_ADICIONA2Click() {
    // The client has to be saved before an owner is added; when that does not happen, nothing is
    // opened.
    if (!SalvaClienteAntes())
        return;
    // A new owner had no share before.
    F_Proprietario->PercentualAntigo = 0;
    F_Proprietario->NovoRegistro(Q_Entidade2_Proprietario);
    // The limit and documentation lists are handled again only for a client that has a
    // registration type.
    if (!qryCliente.isEmpty() && !campoCliente(qryCliente, "ID_TIPO_CADASTRO").isNull()) {
        abreSatelite(Q_Limite);
        abreSatelite(Q_Documentacao);
    }
}

void TF_Entidade2_Cliente::B_MODIFICA2Click() {
    // The share must be stored before the form opens, as it is the value before the change. An
    // owner with 25 gives 25, and an empty list gives 0.
    F_Proprietario->PercentualAntigo =
        Q_Entidade2_Proprietario.isEmpty()
            ? 0
            : campoCliente(Q_Entidade2_Proprietario, "PERCENTUAL").asFloat();
    F_Proprietario->AlteraRegistro(Q_Entidade2_Proprietario);
}

void TF_Entidade2_Cliente::B_EXCLUI2Click() {
    if (!Q_Entidade2_Proprietario.isEmpty())
        F_Proprietario->ExcluiRegistro(Q_Entidade2_Proprietario);
}

void TF_Entidade2_Cliente::B_Adiciona_Info_EspecificasClick() {
    // The same form serves adding and changing, so each handler sets the key's state before
    // opening it: true for a new row, false for an existing one.
    F_Informacao->HabilitaChave(true);
    F_Informacao->NovoRegistro(Q_Entidade2_Informacao);
}

void TF_Entidade2_Cliente::B_modifica_Info_EspecificasClick() {
    if (Q_Entidade2_Informacao.isEmpty())
        return;
    F_Informacao->HabilitaChave(false);
    F_Informacao->AlteraRegistro(Q_Entidade2_Informacao);
}

void TF_Entidade2_Cliente::B_Exclui_Info_EspecificasClick() {
    if (!Q_Entidade2_Informacao.isEmpty())
        F_Informacao->ExcluiRegistro(Q_Entidade2_Informacao);
}

}  // namespace registry
