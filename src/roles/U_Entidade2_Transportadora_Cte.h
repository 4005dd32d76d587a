#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

class QWidget;

namespace roles {

class TF_Entidade2_Transportadora;
class TF_Entidade2_Transportadora_Serie;

// The carrier's tab "Conhecimento de Transporte": whether transport
// documents are issued for it, their series (one for services starting
// outside the state too), the PIS/COFINS exit situation and rates, the
// RNTRC, and the series per company in TALDA_VEN.TRANSPORTADORA_CTE, whose
// rows also hold the cargo-manifest series. The tab also holds the pages of
// insurance and certificates, which the carrier screen fills.
class AbaConhecimento {
  public:
    AbaConhecimento(TF_Entidade2_Transportadora& tela, QWidget* pagina);
    ~AbaConhecimento();
    AbaConhecimento(const AbaConhecimento&) = delete;
    AbaConhecimento& operator=(const AbaConhecimento&) = delete;

    plat::Query qryTransportadora_Serie;
    plat::UpdateSql updQryTransportadora_Serie;
    plat::DataSource dsQryTransportadora_Serie{&qryTransportadora_Serie};

    plat::PageControl* pcConhecimento;
    plat::TabSheet *tsGeral, *tsSeguro, *tsCND;
    plat::CheckBox* chkGerarConhecimentoTransporte;
    plat::DBEdit* edtSerie;
    plat::CheckBox* ckbUtilizaSerieForaDoEstado;
    plat::DBEdit* edtSerieForaEstado;
    plat::DBEdit* edtSituacaoTributariaPisCofins;
    plat::SpeedButton* btnPesquisaSituacaoTributariaPisCofins;
    plat::DBText* txtSituacaoTributaria;
    plat::DBEdit *edtAliquotaPis, *edtAliquotaCofins;
    plat::DBEdit* edtRTNRC;
    plat::DBText *txtRntrcValidade, *txtRntrcSituacao;
    plat::Panel* pnlConfigEmpresa;
    plat::SpeedButton *btnIncluirconfempresa, *btnAlterarconfempresa, *btnExcluirconfempresa;
    plat::DBGrid* cxgConfigEmpresa;

    TF_Entidade2_Transportadora& tela() { return tela_; }

    void Abre();
    // The boxes from the row, as the screen shows it; the row stays as read.
    void MostraDaLinha();
    void chkGerarConhecimentoTransporteClick();
    void ckbUtilizaSerieForaDoEstadoClick();
    void btnPesquisaSituacaoTributariaPisCofinsClick();
    void edtSituacaoTributariaPisCofinsExit();
    void btnIncluirconfempresaClick();
    void btnAlterarconfempresaClick();
    void btnExcluirconfempresaClick();
    void cxgConfigEmpresaExit();

  private:
    void montaConsulta();
    void monta(QWidget* pagina);
    void liberaConhecimento(bool ligado);
    void liberaForaDoEstado(bool ligado);
    void qryTransportadora_SerieBeforePost();
    void gravaTransportadoraAntes();

    TF_Entidade2_Transportadora& tela_;
    TF_Entidade2_Transportadora_Serie* serie_ = nullptr;
};

}  // namespace roles
