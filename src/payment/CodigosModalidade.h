#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

namespace plat {
class DataSet;
}

namespace payment {

// When a change of a list item applies.
enum class Quando {
    Sempre,
    Inserindo,          // only while the row is being inserted
    SeNulo,             // only when the column is still null
    SeIgual,            // clears the column when it holds `valor`
    InserindoComFgts,   // inserting and PAGAMENTO_FGTS is not 0
    InserindoSemFgts,   // inserting and PAGAMENTO_FGTS is 0
    SeVazioFornecedor,  // an empty column takes the supplier's column `valor`
};

// One change a list item makes to the modality row. A null `valor` clears the
// column; numbers are given as text.
struct Efeito {
    const char* coluna;
    const char* valor = nullptr;
    Quando quando = Quando::Sempre;
};

// What an item does to a control of its tab; Igual leaves it as it stands.
enum class Edicao : signed char { Igual, Editavel, SoLeitura };
enum class Exibicao : signed char { Igual, Mostra, Esconde };

// The state the Bradesco PAGFOR and HSBC items put the tab's controls in,
// both when picked and when a stored row is shown.
struct ControlesItem {
    Edicao valor = Edicao::Igual;
    Edicao agencia = Edicao::Igual;  // agency and its digit
    Edicao conta = Edicao::Igual;    // account and its digit
    // The purpose group; on the PAGFOR DOC/TED page also the DOC/TED type.
    Edicao finalidade = Edicao::Igual;
    Exibicao tipoDocumento = Exibicao::Igual;
    Exibicao hora = Exibicao::Igual;  // the balance-check hour
    Exibicao inss = Exibicao::Igual;  // the INSS payment code's controls
};

// An item of a bank's modality list, with the code it stores and what else it
// sets. `pagina`/`legenda`: the sub-page a tab with pages shows for it.
struct ItemModalidade {
    QString texto;
    const char* codigo;  // nullptr: the item writes no code
    std::vector<Efeito> efeitos;
    const char* pagina = nullptr;
    const char* legenda = nullptr;
    ControlesItem controles = {};
};

// The modality list of one paying bank tab.
struct ListaModalidade {
    int banco;
    bool cnab240;  // 237 only: the "CNAB 240" layout's list
    const char* controle;
    std::vector<Efeito> antes;  // before the item's own changes
    std::vector<ItemModalidade> itens;
    // After the item: the INSS columns cleared unless the code is "16".
    bool limpaInssSalvo16 = false;
    // Every list but the two Bradesco PAGFOR and HSBC ones refreshes panels.
    bool mostraPaineis = true;
    // Banco do Brasil: nothing happens unless the row's paying bank is this one.
    bool soDoBanco = false;
};

// The fixed lists of the nine banks whose code sets are part of the module
// (Banrisul, Safra, Sofisa and Sicoob read theirs from the database).
const std::vector<ListaModalidade>& ListasModalidade();
// The list of a paying bank, or nullptr when its codes are data.
const ListaModalidade* ListaDoBanco(int banco, bool cnab240);

// Applies the list's before-changes, item `indice` (outside the list: no
// code, no changes) and the after-rule to the row, which is in insert or edit.
// `fornecedor` reads a column of the title's supplier (TALDA_MAT.FORNECEDOR).
// Columns the row lacks are passed over.
void AplicaItem(const ListaModalidade& lista, int indice, plat::DataSet& row,
                const std::function<QString(const char*)>& fornecedor);

// True when `codigo` is one of the whole codes of `lista` ("45" is not "4").
bool CodigoNaLista(const QString& codigo, std::initializer_list<const char*> lista);

}  // namespace payment
