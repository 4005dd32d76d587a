#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

class TF_Entidade2_Cliente;

// "Detalhes Espécie Cobrança": one collection species the client may be
// billed with, one of them his default; written in the client screen's list
// without a commit.
class TF_Entidade2_Cliente_Detalhe_Especie_Cobranca : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Detalhe_Especie_Cobranca() override;

    // The client screen's list: its statements, insert defaults and the
    // default-species checks around a post.
    static void LigaConsulta(TF_Entidade2_Cliente& tela);

    plat::DBEdit* DBEdit3;
    plat::SpeedButton* b_especie;
    plat::DBText* DBText1;
    plat::DBCheckBox* DBCheckBox1;

    void b_especieClick();
    void DBEdit3Exit();

  protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;
    void B_GravaClick() override;
    void B_NovoClick() override;
};

extern TF_Entidade2_Cliente_Detalhe_Especie_Cobranca* F_Entidade2_Cliente_Detalhe_Especie_Cobranca;

}  // namespace registry
