#pragma once

#include <QWidget>
#include <utility>
#include <vector>

namespace plat {
class DataSource;
class DBRadioGroup;
}  // namespace plat

// The code choices the editor's tabs offer as radio groups: each stored code
// with its caption, in the order shown.
namespace payment {

using Opcoes = std::vector<std::pair<const char*, const char*>>;

// Bradesco "CNAB 240"'s purposes, offered alike on its transfer and PIX pages.
extern const Opcoes kFinalidadeBradesco240;

// A radio group bound to `coluna` of `ds`, offering `opcoes` in `colunas`
// columns (0: one row up to four choices, else two columns).
plat::DBRadioGroup* CriaEscolha(const char* nome, const char* legenda, const Opcoes& opcoes,
                                plat::DataSource* ds, const char* coluna, QWidget* onde,
                                int colunas = 0);

}  // namespace payment
