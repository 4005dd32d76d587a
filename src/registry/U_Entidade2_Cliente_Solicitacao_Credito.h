#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"

namespace registry {

// "Solicitação de Crédito": one credit-limit request of the client screen's
// own request list. A new request starts pending, with no origin; an existing
// one only takes a new observation.
class TF_Entidade2_Cliente_Solicitacao_Credito : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Solicitacao_Credito(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Solicitacao_Credito() override;

    // The request list's statements: every column of the client's requests,
    // newest first, with the state text and the requested client situation.
    static QString SqlLimite();

    // Makes the client screen's request list this editor's table: its update
    // object and new-row defaults. cliente gives the client's code.
    void LigaConsulta(plat::Query& q, std::function<plat::Value()> cliente);

    plat::UpdateSql upd_Limite;
    plat::DataSource dsLimite;

    plat::DBMemo* dbmObservacao;
    plat::DBEdit* dbeValorSolicitado;
    plat::DBEdit* dbeCodigoSituacao;
    plat::SpeedButton* sbSituacao;
    plat::Label* lblDescricaoSituacao;
    plat::SpeedButton* btnSimulador;

    void dbeCodigoSituacaoExit();
    void sbSituacaoClick();
    void btnSimuladorClick();

  protected:
    void FormShow() override;

  private:
    void novaLinha();
    void antesDoPost();
    std::function<plat::Value()> cliente_;
};

extern TF_Entidade2_Cliente_Solicitacao_Credito* F_Entidade2_Cliente_Solicitacao_Credito;

}  // namespace registry
