#pragma once

#include "core/Value.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"

namespace registry {

class TF_Entidade2_Cliente;

// The client screen's "Contabilidade" tab: the client's ledger account (a
// last-level account enabled for clients, of the company's group) and, where
// the company's accounting parameters ask for it, the panel that has the
// database create an analytic account for the client under a synthetic one.
// That creation commits.
class TAbaClienteContabilidade {
  public:
    explicit TAbaClienteContabilidade(TF_Entidade2_Cliente& tela);

    plat::SpeedButton* b_conta_contabil;
    plat::Panel* pnlContaAnalitica;
    plat::Edit* Edt_ContaSintetica;
    plat::SpeedButton* SpB_ContaSintetica;
    plat::Label* Lbl_ContaAnalitica;
    plat::SpeedButton* SpB_ConfirmaContaAnalitica;

    static void VerificaPermissaoContaCliente(const plat::Value& empresa);
    static bool UtilizaContaAnaliticaAutomatica(const plat::Value& empresa);
    static bool ExisteContaContabilCliente(const plat::Value& empresa, const plat::Value& cliente);
    static bool ExisteContaVinculada(const plat::Value& empresa, const plat::Value& cliente);
    static bool ValidaTipoClassificacaoConta(const QString& tipo, const plat::Value& empresa);
    void InsereContaAnaliticaCliente(double sintetica, const plat::Value& empresa,
                                     const plat::Value& cliente);
    void CarregaContaContabilCliente(const plat::Value& cliente);
    void HabilitaContaSintetica();

    // The tab became the active one: the panel by the accounting parameters.
    void abaSelecionada();
    void dbeContaExit();
    void b_conta_contabilClick();
    void Edt_ContaSinteticaExit();
    void SpB_ContaSinteticaClick();
    void SpB_ConfirmaContaAnaliticaClick();

  private:
    void gravaCliente();
    TF_Entidade2_Cliente& tela_;
};

}  // namespace registry
