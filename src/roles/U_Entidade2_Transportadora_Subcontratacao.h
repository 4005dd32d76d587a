#pragma once

#include <QString>

#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"

class QWidget;

namespace roles {

class TF_Entidade2_Transportadora;

// The carrier's page "Subcontratação" of the tab "Frete Venda": whether the
// carrier works as a subcontractor, how it is paid (index 0 "CC" Conta
// Corrente, 1 "CF" Carta Frete, 2 "CI" CIOT Manual, 3 "CA" CIOT Automático)
// and, for the paid kinds, the company, title species and payable account of
// its freight titles. With CTE_VALIDA_CAD_SUBCONTRATADO on, a legal entity
// is paid by freight letter only and a person by current account or manual
// CIOT. The freight-card group shows for "CA" only.
class AbaSubcontratacao {
  public:
    AbaSubcontratacao(TF_Entidade2_Transportadora& tela, QWidget* pagina);
    AbaSubcontratacao(const AbaSubcontratacao&) = delete;
    AbaSubcontratacao& operator=(const AbaSubcontratacao&) = delete;

    plat::PageControl* PageControlFrete;
    plat::TabSheet *tsFreteVenda, *tsSubcontratacao;
    plat::DBCheckBox* cbxSubcontratado;
    plat::DBRadioGroup* rdgTipoSubcontrato;
    plat::DBEdit* dbeEmpresaLocalPag;
    plat::SpeedButton* btnEmpresaLocalPag;
    plat::DBText* txtEmpresaLocalPag;
    plat::DBEdit* dbeEspecieTituloPag;
    plat::SpeedButton* btnEspecieTituloPag;
    plat::DBText* txtEspecieTituloPag;
    plat::DBEdit* dbeContaContabilPag;
    plat::SpeedButton* btnContaContabilPag;
    plat::DBText* txtContaContabilPag;
    plat::GroupBox* gbCartao;

    void cbxSubcontratadoClick();
    void rdgTipoSubcontratoClick();
    bool ValidaTipoSubcontratacao(int indice);
    void PreencheDadosSubcontratacao();
    void PageControlFreteChanging();
    void dbeEmpresaLocalPagExit();
    void dbeEspecieTituloPagExit();
    void dbeContaContabilPagExit();
    void btnEmpresaLocalPagClick();
    void btnEspecieTituloPagClick();
    void btnContaContabilPagClick();
    // The row's subcontracting data before it is stored: a paid kind needs
    // its company, species and a valid payable account.
    void ChecaAntesDeGravar();

  private:
    void monta(QWidget* pagina);
    void defineTipo(int indice);
    void liberaPagamento(bool livre);
    void limpaPagamento();
    void preenche(const char* empresa, const char* especie);

    TF_Entidade2_Transportadora& tela_;
    // The kind the rules last let stand: the group writes a click into the
    // row before its rules run, and a refused kind goes back to this one.
    QString tipoAceito_;
};

}  // namespace roles
