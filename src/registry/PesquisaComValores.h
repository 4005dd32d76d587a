#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "core/Value.h"

namespace registry {

using ValoresPesquisa = std::vector<std::pair<QString, plat::Value>>;

// The classic look-up (frame::PesquisaClassica's dialog) over a statement
// with values of its own bound by name: the chosen row's column `resultado`,
// or Null on cancel. The statement filters by :WordSearch unless
// buscaPalavra is false, when the dialog shows no search panel.
plat::Value PesquisaComValores(const QString& sql, int resultado, const ValoresPesquisa& valores,
                               bool buscaPalavra = true);

}  // namespace registry
