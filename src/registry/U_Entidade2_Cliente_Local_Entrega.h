#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

class TDBMaskEdit;
class TF_Entidade2_Cliente;

// "Local de entrega": one delivery place of the client, edited in the client
// screen's list. The address comes from the postcode (the postcode service or
// the local tables); the billing document is labelled and masked by the
// party's legal form and the company's country.
class TF_Entidade2_Cliente_Local_Entrega : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Local_Entrega(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Local_Entrega() override;

    // The client screen's list: its statements, masks and insert defaults.
    static void LigaConsulta(TF_Entidade2_Cliente& tela);

    TDBMaskEdit* dbeCEP;
    plat::SpeedButton* sbPesquisaCEP;
    plat::DBEdit *dbeEndereco, *DBENUMERO, *dbeBairro, *dbeCidade, *dbeUF, *DBEPONTOREFERENCIA,
        *dbeItinerario, *dbeTelefone, *dbeRazaoSocial, *dbeInscricaoEstadual, *dbeNumeroMatricula,
        *edtLatitude, *edtLongitude;
    TDBMaskEdit* dbeCnpj;
    plat::Label *Label1, *Label5;

    void HabilitaCamposEndereco(bool Habilitar);
    void sbPesquisaCEPClick();
    // False keeps the focus on the postcode.
    bool dbeCEPExit();

  protected:
    void FormShow() override;

  private:
    plat::DataSet& local() const;
    bool servicoCep() const;
    bool estrangeiro() const;
    void editaLocal();
    void legendaDocumento();
    void aplicaServico();
    void exitLocal();
};

extern TF_Entidade2_Cliente_Local_Entrega* F_Entidade2_Cliente_Local_Entrega;

}  // namespace registry
