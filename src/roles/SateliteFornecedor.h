#pragma once

#include <functional>
#include <type_traits>

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/TelaComum.h"
#include "frame/forms/C_DetailGrid5.h"
#include "roles/U_Entidade2_Fornecedor_Fornecimento.h"
#include "ui/Form.h"

class QBoxLayout;

namespace plat {
class DBGrid;
class SpeedButton;
}  // namespace plat

// What the supplier's satellite lists (occurrences, warehouses, bank
// accounts) do alike: "Adiciona", "Modifica" and "Exclui" under the list,
// also on its menu, each storing the supplier first and then handing the
// list to its record editor, which commits.
namespace roles {

enum class OperacaoSatelite { Novo, Altera, Exclui };

struct BotoesSatelite {
    plat::SpeedButton *adiciona, *modifica, *exclui;
};

// The three buttons in a row under the grid, with the grid's menu (Ins,
// Enter, Ctrl+Del) and its double click on "Modifica"; their captions with
// accelerators ("&Adiciona") unless `semAcelerador`.
BotoesSatelite MontaBotoesSatelite(QWidget* pagina, QBoxLayout* layout, plat::DBGrid* grade,
                                   const QString& prefixo,
                                   std::function<void(OperacaoSatelite)> acao,
                                   bool semAcelerador = false);

// The supplier stored first (false: the action stops); then `abre`, which
// reads the list again when it is not read for the stored supplier. False
// too when there is no row to change.
bool PreparaSatelite(FornecedorDaAba& fornecedor, plat::Query& lista,
                     const std::function<void()>& abre, OperacaoSatelite operacao);

// The editor of type Editor over the list's data source, owned by `dono`,
// released when it returns.
template <class Editor>
void EditaSatelite(FornecedorDaAba& fornecedor, QWidget* dono, plat::Query& lista,
                   plat::DataSource* fonte, const std::function<void()>& abre,
                   OperacaoSatelite operacao) {
    if (!PreparaSatelite(fornecedor, lista, abre, operacao))
        return;
    frame::LiberaJanela libera(plat::Form::create<Editor>(dono, fonte));
    auto* editor = static_cast<Editor*>(libera.form);
    switch (operacao) {
        case OperacaoSatelite::Novo:
            editor->NovoRegistro(lista);
            break;
        case OperacaoSatelite::Altera:
            editor->AlteraRegistro(lista);
            break;
        case OperacaoSatelite::Exclui:
            if constexpr (std::is_base_of_v<forms::TF_DetailGrid5, Editor>)
                editor->ExcluiRegistro(lista, true, 0);
            else
                editor->ExcluiRegistro(lista);
            break;
    }
}

}  // namespace roles
