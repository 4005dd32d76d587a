#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"

class QWidget;

namespace roles {

class TF_Entidade2_Transportadora;
class TF_Entidade2_Transportadora_Seguro;
class TF_Entidade2_Transportadora_CND;

// The carrier's pages "Seguro" and "CND": its cargo insurance policies,
// changed only by staff allowed to change insurance data, and its
// debt-clearance certificates, each edited in its own record editor and
// written at once.
class AbaApolices {
  public:
    AbaApolices(TF_Entidade2_Transportadora& tela, QWidget* paginaSeguro, QWidget* paginaCnd);
    ~AbaApolices();
    AbaApolices(const AbaApolices&) = delete;
    AbaApolices& operator=(const AbaApolices&) = delete;

    plat::Query qryTransportadora_Seguro;
    plat::UpdateSql updQryTransportadora_Seguro;
    plat::DataSource DsQryTransportadora_Seguro{&qryTransportadora_Seguro};
    plat::Query Q_PermissaoFuncionario;
    plat::Query qryCND;
    plat::UpdateSql updCND;
    plat::DataSource dsCND{&qryCND};

    plat::Panel* pnlSeguro;
    plat::SpeedButton *btnIncluirSeguro, *btnAlteraSeguro, *btnExcluiSeguro;
    plat::DBGrid* grdSeguro;
    plat::SpeedButton *btnIncluirCND, *btnAlterarCND, *btnExcluiCND;
    plat::DBGrid* grdCND;

    TF_Entidade2_Transportadora& tela() { return tela_; }

    void Abre();
    // Whether the current database user may change insurance data.
    bool PodeAlterarSeguro() const;
    // The insurance buttons follow the transport-document switch.
    void LiberaSeguro(bool ligado);
    void btnIncluirSeguroClick();
    void btnAlteraSeguroClick();
    void btnExcluiSeguroClick();
    void btnIncluirCNDClick();
    void btnAlterarCNDClick();
    void btnExcluiCNDClick();

  private:
    void montaSeguro();
    void montaCnd();
    void monta(QWidget* paginaSeguro, QWidget* paginaCnd);
    void reabre(plat::Query& q);
    bool permitido();
    void qryTransportadora_SeguroBeforePost();
    void checaSobreposicao();
    void qryCNDBeforePost();

    TF_Entidade2_Transportadora& tela_;
    TF_Entidade2_Transportadora_Seguro* seguro_ = nullptr;
    TF_Entidade2_Transportadora_CND* cnd_ = nullptr;
};

}  // namespace roles
