#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

// "Cliente - Documento Crédito": one credit document of the client screen's
// documentation list. A new document is due by its type's delivery term.
class TF_Entidade2_Cliente_Documento_Credito : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Documento_Credito(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Documento_Credito() override;

    // The client's documents with their type's description.
    static QString SqlDocumentacao();

    // Makes the client screen's documentation list this editor's table.
    // cliente gives the client's code, tipoCadastro its registration type.
    void LigaConsulta(plat::Query& q, std::function<plat::Value()> cliente,
                      std::function<plat::Value()> tipoCadastro);

    plat::UpdateSql upd_Documentacao;
    plat::DataSource dsDocumentacao;

    plat::DBEdit* dbeTipoDocumento;
    plat::SpeedButton* sbTipoDocumento;
    plat::DBText* txtDescricao;

    // False when the typed type is not of the client's registration type.
    bool dbeTipoDocumentoExit();
    void sbTipoDocumentoClick();
    void Grava() override;

  private:
    void novaLinha();
    std::function<plat::Value()> cliente_;
    std::function<plat::Value()> tipoCadastro_;
};

extern TF_Entidade2_Cliente_Documento_Credito* F_Entidade2_Cliente_Documento_Credito;

}  // namespace registry
