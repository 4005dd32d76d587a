/*
 * Ties the client screen's rural property list to one editor form. montaAbaPropriedades must run
 * first, because the three button handlers use the editor pointer it fills in. Each handler passes
 * Q_Propriedade to the editor and then rereads the list through reabrePropriedades.
 */
#include "registry/U_Entidade2_Cliente.h"

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "registry/U_PropriedadeRuralDetalhe.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The client screen's "Propriedades Rurais" tab.

namespace registry {

using namespace cliente_interno;

// ---------------------------------------------------------------- rural properties

// The property editor is made once per screen and works on Q_Propriedade.
void TF_Entidade2_Cliente::montaAbaPropriedades() {
    F_PropriedadeRuralDetalhe = plat::Form::create<TF_PropriedadeRuralDetalhe>(this);
    // The callback looks at qryCliente when it is called, not now, so it follows the current
    // client. With no client row it gives Null.
    F_PropriedadeRuralDetalhe->LigaConsulta(Q_Propriedade, [this] {
        return qryCliente.isEmpty() ? plat::Value()
                                    : campoCliente(qryCliente, "ID_ENTIDADE").value();
    });
    ligaSatelite(
        "DBGrid_Propriedade", "PopupMenuPropriedade",
        {[this] { B_AdicionaPropriedadeClick(); }, [this] { B_ModificaPropriedadeClick(); },
         [this] { B_ExcluiPropriedadeClick(); }});
}

// Read again, so the list shows what is stored, on the same property.
void TF_Entidade2_Cliente::reabrePropriedades() {
    // The key has to be taken before the query is closed. An empty list gives Null, and the locate
    // below is then skipped.
    const plat::Value chave =
        Q_Propriedade.isEmpty()
            ? plat::Value()
            : Q_Propriedade.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).value();
    Q_Propriedade.close();
    Q_Propriedade.open();
    if (!chave.isNull())
        Q_Propriedade.locate(QStringLiteral("ID_PROPRIEDADE_RURAL"), {chave});
}

void TF_Entidade2_Cliente::B_AdicionaPropriedadeClick() {
    // A client still being edited is saved first, and if that save returns false no property is
    // added.
    if (editando() && !GravaCliente())
        return;
    F_PropriedadeRuralDetalhe->NovoRegistro(Q_Propriedade);
    reabrePropriedades();
}

void TF_Entidade2_Cliente::B_ModificaPropriedadeClick() {
    if (Q_Propriedade.isEmpty())
        return;
    F_PropriedadeRuralDetalhe->AlteraRegistro(Q_Propriedade);
    reabrePropriedades();
}

void TF_Entidade2_Cliente::B_ExcluiPropriedadeClick() {
    if (Q_Propriedade.isEmpty())
        return;
    F_PropriedadeRuralDetalhe->ExcluiRegistro(Q_Propriedade);
    reabrePropriedades();
}

}  // namespace registry
