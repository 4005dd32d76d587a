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

// The carrier's tab "Manifesto de Documentos Fiscais": whether cargo
// manifests are issued for it, its RNTRC, emitter and carrier types, the
// order category and the automatic issue at invoicing, and each company's
// manifest series. The series live in the rows of TALDA_VEN.TRANSPORTADORA_CTE
// shared with the transport-document series; they stay pending until the
// grid is left or the carrier is saved.
class AbaManifesto {
  public:
    AbaManifesto(TF_Entidade2_Transportadora& tela, QWidget* pagina);
    AbaManifesto(const AbaManifesto&) = delete;
    AbaManifesto& operator=(const AbaManifesto&) = delete;

    plat::Query qryTipoEmitente;
    plat::DataSource dsTipoEmitente{&qryTipoEmitente};
    plat::Query Q_tipoTransportador;
    plat::DataSource DS_tipoTransportador{&Q_tipoTransportador};
    plat::Query Q_SerieEmpresa;
    plat::UpdateSql UPD_SerieEmpresa;
    plat::DataSource DS_SerieEmpresa{&Q_SerieEmpresa};

    plat::CheckBox* cbxGerarManifesto;
    plat::DBEdit* edtRntrcManifesto;
    plat::DBLookupCombo* cbxTipoEmitente;
    plat::DBLookupCombo* dbTpTrnsp;
    plat::DBEdit* edtCategoriaPedido;
    plat::SpeedButton* btnCategoriaPedido;
    plat::DBText* txtCategoriaPedido;
    plat::DBCheckBox* cbxMDFeAutomatico;
    plat::SpeedButton *B_IncluiSerieEmpresa, *B_ExcluiSerieEmpresa;
    plat::DBGrid* cxGridSerieEmpresa;

    // The series list read again for the carrier (closed while manifests
    // are off).
    void Abre();
    void MostraDaLinha();
    void cbxGerarManifestoClick();
    void cbxTipoEmitenteCloseUp();
    void btnCategoriaPedidoClick();
    void edtCategoriaPedidoExit();
    void B_IncluiSerieEmpresaClick();
    void B_ExcluiSerieEmpresaClick();
    void cxGridSerieEmpresaExit();
    void HabilitaExclusaoSerieEmpresa();
    // Writes the series typed in the grid; the carrier's save needs them
    // stored to see a manifest series.
    void GravaSeries();
    // The carrier row before it is stored, with manifests on: a series, the
    // RNTRC of a transport provider, the emitter type and the category.
    void ChecaAntesDeGravar();

  private:
    void montaConsultas();
    void monta(QWidget* pagina);
    void libera(bool ligado);

    TF_Entidade2_Transportadora& tela_;
};

}  // namespace roles
