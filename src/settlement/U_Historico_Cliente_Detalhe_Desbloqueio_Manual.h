#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Filter.h"
#include "ui/Choices.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

namespace frame {
class TNumEdit;
}

namespace settlement {

// "Desbloqueio Manual de Clientes": a release that leaves the client without
// credit until the limit asked for here is approved.
class TF_Historico_Cliente_Detalhe_Desbloqueio_Manual : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_Historico_Cliente_Detalhe_Desbloqueio_Manual(QWidget* owner = nullptr);
    ~TF_Historico_Cliente_Detalhe_Desbloqueio_Manual() override;

    plat::Query Q_Motivos;  // the reasons of a release
    plat::DataSource DS_Motivos{&Q_Motivos};
    plat::DBLookupCombo* CbBloqueioCliente;
    plat::Edit* Edt_Motivo;
    plat::Edit* Edt_Situacao;
    plat::SpeedButton* b_situacao;
    plat::Label* lbDescricaoSituacao;
    plat::Memo* edtObservacao;
    plat::CurrencyEdit* Edt_LimiteSolicitado;
    plat::Label* Lbl_LimiteAguardandoAprovacao;

    void CbBloqueioClienteClick();
    void CbBloqueioClienteExit();
    void b_situacaoClick();
    void Edt_SituacaoExit();
    void B_OKClick() override;
};

extern TF_Historico_Cliente_Detalhe_Desbloqueio_Manual*
    F_Historico_Cliente_Detalhe_Desbloqueio_Manual;

}  // namespace settlement
