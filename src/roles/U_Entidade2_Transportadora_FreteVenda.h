#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

class QWidget;

namespace roles {

class TF_Entidade2_Transportadora;

// The page "Frete" of the carrier's tab "Frete Venda": the freight and
// transhipment methods of each company (rows written at once), the
// subcontract remark, the trip-monitoring fee discounted from its freight
// with the product types it applies to, and the notice e-mail with its
// message template of the carrier notification process.
class AbaFreteVenda {
  public:
    AbaFreteVenda(TF_Entidade2_Transportadora& tela, QWidget* pagina);
    AbaFreteVenda(const AbaFreteVenda&) = delete;
    AbaFreteVenda& operator=(const AbaFreteVenda&) = delete;

    plat::Query Q_Transportadora_Frete_Venda;
    plat::UpdateSql Upd_Transportadora_Frete_Venda;
    plat::DataSource DS_Transportadora_Frete_Venda{&Q_Transportadora_Frete_Venda};

    plat::SpeedButton *b_adiciona, *b_modifica, *b_exclui;
    plat::DBGrid* DBGrid2;
    plat::Label* lblPesquisa;
    plat::DBCheckBox* cbAceitaObsSubcontrato;
    plat::DBCheckBox* CbDescontarTaxaMonitoramento;
    plat::DBEdit* edtTaxaMonitoramento;
    plat::DBRadioGroup* rgFormaDesconto;
    plat::DBCheckBox *cbComestivel, *cbNaoComestivel;
    plat::DBCheckBox* ckbEnviarEmailTransp;
    plat::DBEdit* edtAutoTextoTransp;
    plat::SpeedButton* btnAutoTextoTransp;
    plat::DBText* txtAutoTextoTransp;

    void Abre();
    // The fee and e-mail controls as the row holds them.
    void MostraDaLinha();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void DBGrid2EditButtonClick(int coluna);
    void DBGrid2ColEnter(int coluna);
    void DBGrid2ColExit(int coluna);
    void CbDescontarTaxaMonitoramentoClick();
    void controlaCheckEnvEmail();
    void btnAutoTextoTranspClick();
    void edtAutoTextoTranspExit();
    // A company row still being typed is posted when the screen closes.
    void PostaPendente();

  private:
    void montaConsulta();
    void monta(QWidget* pagina);
    void montaTaxaEEmail(QWidget* pagina, class QVBoxLayout* coluna);
    void liberaTaxa(bool ligado);
    void Q_Transportadora_Frete_VendaBeforePost();
    void refrescaDescricao(int coluna);

    TF_Entidade2_Transportadora& tela_;
};

}  // namespace roles
