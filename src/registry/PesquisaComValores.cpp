/*
 * Runs the shared look-up dialog over a caller's statement. The query is closed and given its text
 * before the named values, and the dialog's answer is returned as it comes.
 */
#include "registry/PesquisaComValores.h"

#include "db/Query.h"
#include "frame/forms/U_PesquisaGlobal.h"

namespace registry {

plat::Value PesquisaComValores(const QString& sql, int resultado, const ValoresPesquisa& valores,
                               bool buscaPalavra) {
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(sql);
    for (const auto& [nome, valor] : valores)
        p.Query->paramByName(nome).setValue(valor);
    p.ResultField = resultado;
    p.WordSearch = buscaPalavra;
    return p.Open();
}

}  // namespace registry
