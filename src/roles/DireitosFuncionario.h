#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace plat {
class DataSet;
}

// The permission profile an employee row carries for the database user it
// names: every right and mode, its box or group on the "Permissões" tab, its
// value on a new row and the box that governs it. The row's statements, its
// insert defaults, the tab and the checks before post all read this one
// table.
namespace roles {

// How a column follows the column that governs it.
enum class DependenciaDireito {
    Nenhuma,
    // Enabled only while the governing box is ticked; every click on that
    // box clears it; stored 0 when the governing column is 0.
    LimpaACadaClique,
    // Enabled only while ticked; unticking clears it, ticking leaves it;
    // stored 0 when the governing column is 0.
    LimpaAoDesmarcar,
    // Enabled only while ticked; unticking clears it (the row being changed).
    ZeraAoDesmarcar,
    // Shown only while the governing box is ticked.
    VisivelSeMarcado,
    // No control of its own; stored empty when the governing column is 0.
    ZeraNaGravacao,
};

enum class TipoDireito {
    Caixa,        // a check box
    Modo,         // a radio group of one-letter or numeric values
    SemControle,  // kept with the row, never shown
};

struct DireitoFuncionario {
    const char* coluna;
    const char* legenda;  // the box's caption, or the group's for a mode
    const char* pagina;   // the page of "Permissões"
    const char* grupo;    // the box group inside the page, or null
    const char* padrao;   // the value of a new row
    const char* governa;  // the column this one depends on, or null
    DependenciaDireito dependencia = DependenciaDireito::Nenhuma;
    const char* marcado = "1";  // a box: the value when ticked
    const char* desmarcado = "0";
    TipoDireito tipo = TipoDireito::Caixa;
    // A mode: its items as "caption=value|caption=value".
    const char* opcoes = nullptr;
};

// Every right and mode of the profile, page by page.
const std::vector<DireitoFuncionario>& DireitosFuncionario();
const DireitoFuncionario* DireitoPorColuna(const QString& coluna);
// The pages of "Permissões", in order.
const QStringList& PaginasPermissoes();
// The profile's columns, as the row's statements write them.
QStringList ColunasPerfil();
// A new row's rights and modes.
void PoePadroesPerfil(plat::DataSet& funcionario);
// Before a post: a right whose governing right is off is stored off.
void ConfirmaDependenciasPerfil(plat::DataSet& funcionario);

}  // namespace roles
