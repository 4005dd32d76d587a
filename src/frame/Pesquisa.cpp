#include "frame/Pesquisa.h"

#include <QWidget>

#include "db/DataSet.h"
#include "db/Query.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "frame/forms/U_PesquisaGlobal5.h"

namespace frame {

plat::Value PesquisaClassica(const QString& sql, int resultado) {
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(sql);
    p.ResultField = resultado;
    p.WordSearch = true;
    return p.Open();
}

plat::Value PesquisaValor(const PesquisaCampo& c) {
    if (c.edit && c.edit->isVisible() && c.edit->isEnabled())
        c.edit->setFocus();
    switch (c.dialogo) {
        case PesquisaDialogo::Global:
            return PesquisaClassica(c.sql, c.resultado);
        case PesquisaDialogo::Global2:
            return forms::F_PesquisaGlobal2->Open(c.sql, c.resultado, c.campoPadrao,
                                                  c.operadorPadrao, forms::pgWordSearch);
        case PesquisaDialogo::Global5:
            break;
    }
    return forms::F_PesquisaGlobal5->Open(c.sql, c.resultado, c.campoPadrao, c.operadorPadrao,
                                          forms::pgWordSearch);
}

bool Pesquisa(plat::DataSet& registro, const PesquisaCampo& c, const std::function<void()>& edita) {
    const plat::Value v = PesquisaValor(c);
    if (v.isNull())
        return false;
    if (edita)
        edita();
    else if (!registro.editing())
        registro.edit();
    registro.fieldByName(c.campo).setValue(v);
    if (c.saida)
        c.saida();
    return true;
}

}  // namespace frame
