#pragma once

#include "frame/forms/C_EntryGrid5.h"
#include "ui/BandedGridView.h"
#include "ui/Containers.h"
#include "ui/Edits.h"

namespace registry {

// "Solicitação de Limite de Crédito": the credit-limit requests of a period,
// of one client or of all, for users who may request credit. Its editor is
// created with it, owned by the application, and outlives it.
class TF_Solicita_Alteracao_Limite_Credito : public forms::TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_Solicita_Alteracao_Limite_Credito(QWidget* owner = nullptr);

    plat::Edit* edtCliente;
    plat::SpeedButton* sbCliente;
    plat::Label* lblRazaoSocial;
    plat::DateEdit* dtInicial;
    plat::DateEdit* dtFinal;
    plat::BandedGridView* cxGrid1DBBandedTableView1;

    // Reopens the list with the client filter (0: every client) and the period.
    void AbreLista();
    // False (after its message and a posted close) when the user may not use the window.
    bool ValidaPermissaoSolicitacao();
    void edtClienteExit();
    void sbClienteClick();
    void B_LocalizaClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;

  private:
    void novaLinha();
};

extern TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito;

// The client's search used by the list and the editor.
plat::Value PesquisaClienteSolicitacao();

}  // namespace registry
