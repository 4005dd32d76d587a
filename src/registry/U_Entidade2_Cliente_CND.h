#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid5.h"
#include "ui/DataControls.h"

namespace registry {

// "Certidão de Negatividade de Débitos": one debt-clearance certificate of
// the client screen's qryCND. A change or a delete finds its row by every
// value it was read with, so a certificate another user changed meanwhile
// fails as an update error and nothing is written.
class TF_Entidade2_Cliente_CND : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_CND(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_CND() override;

    // The client's certificates, the newest expiry first.
    static QString SqlCND();

    // Makes the client screen's list this editor's table: statement, update
    // object, new-row defaults and the checks before post.
    void LigaConsulta(plat::Query& q, std::function<plat::Value()> cliente);

    plat::UpdateSql updCND;
    plat::DataSource dsCND;

    plat::DBText* txtCodigo;
    plat::DBEdit* edtNome;
    plat::DBEdit* edtProtocolo;
    plat::DBDateEdit* edtDataValidade;

  private:
    void qryCNDAfterInsert();
    void qryCNDBeforePost();
    std::function<plat::Value()> cliente_;
};

extern TF_Entidade2_Cliente_CND* F_Entidade2_Cliente_CND;

}  // namespace registry
