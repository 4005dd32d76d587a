#pragma once

#include <vector>

#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"

namespace registry {

class TF_Entidade2_Cliente;

// The client screen's "Preferências" tab: the code edits of the price-table
// type, invoicing type, billing export file, label layout, expedition file
// layout and credit-analysis form, the receiving hours, the ICMS-ST
// anticipation and its reason, and the fixed due days.
class TAbaClientePreferencias {
  public:
    explicit TAbaClientePreferencias(TF_Entidade2_Cliente& tela);

    plat::DBEdit *DBETIPOTAB, *dbeTipoFaturamento, *edtArquivoExportarFaturamento,
        *DBE_LayoutEtiqueta, *DBEdit_LayoutExpedicao;
    plat::SpeedButton *b_tipo_tabela, *b_cad_tipo_tabela, *b_TipoFaturamento,
        *btnArquivoExportarFaturamento, *Btn_LayoutEtiqueta, *btn_LayoutExpedicao;
    plat::DBComboBox* cxDBCB_HorarioRecebimento;
    plat::DBCheckBox* cbNaoCalculaICMSST;
    plat::DBRadioGroup* RdG_MotivoAntecipacaoICMSST;
    plat::GroupBox* grbDiasFixos;
    plat::DBRadioGroup* rdgTipoMes;
    plat::DBEdit* edtDiasPermitidos;
    plat::GroupBox* rdgDiasSemana;
    std::vector<plat::CheckBox*> diasSemana;  // Dom … Sab

    void HabilitaLayoutExpedicao(bool habilitar);
    void HabilitaMotivoICMSST(bool habilitar);
    void P_HorarioRecebimento();
    // The month/week choice enables the days edit or the week days.
    void rdgTipoMesClick();
    // The show steps' part of the tab.
    void aoMostrar();
    // The tab became the active one.
    void abaSelecionada();
    // One of the tab's inner pages became the active one.
    void paginaSelecionada();
    // The days edit's keys: backspace, Enter, comma and digits; no key otherwise.
    static QChar FiltraTeclaDias(QChar key);

    void DBETIPOTABExit();
    void dbeTipoFaturamentoExit();
    void edtArquivoExportarFaturamentoExit();
    void DBE_LayoutEtiquetaExit();
    void DBEdit_LayoutExpedicaoExit();
    void dbeFormaAnaliseCreditoExit();

  private:
    void leDiasSemana();
    void gravaDiasSemana();
    TF_Entidade2_Cliente& tela_;
    bool lendoDias_ = false;
};

}  // namespace registry
