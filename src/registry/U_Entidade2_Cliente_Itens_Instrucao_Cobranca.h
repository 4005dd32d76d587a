#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

class TF_Entidade2_Cliente;

// "Itens das Instruções de Cobrança": one collection instruction of the
// client, edited in the client screen's list and written there without a
// commit.
class TF_Entidade2_Cliente_Itens_Instrucao_Cobranca : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Itens_Instrucao_Cobranca() override;

    // The client screen's list: its statements and insert defaults.
    static void LigaConsulta(TF_Entidade2_Cliente& tela);
    // Writes the list's pending row and clears it; a failed write leaves the
    // row in edit and raises. No commit.
    static bool GravaItemSatelite(plat::DataSet& q);
    // The code list without a search panel, its second column chosen: on a
    // choice the row goes into edit and takes the code. False on cancel.
    static bool EscolheItemSatelite(plat::DataSet& q, const QString& sql, const QString& campo);
    // The editors' close question: true when the window may close.
    static bool PerguntaGravar(plat::DataSet& q);

    plat::DBEdit* DBEdit3;
    plat::SpeedButton* b_familia;
    plat::DBText* DBText1;
    plat::DBEdit* DBEdit5;

    void b_familiaClick();
    void DBEdit3Exit();
    // The complement is closed for an instruction that carries a value.
    void regraComplemento();

  protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;
    void B_GravaClick() override;
    void B_NovoClick() override;
};

extern TF_Entidade2_Cliente_Itens_Instrucao_Cobranca* F_Entidade2_Cliente_Itens_Instrucao_Cobranca;

}  // namespace registry
