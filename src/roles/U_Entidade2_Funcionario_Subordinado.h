#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

// "Subordinado": puts one more employee under the chief the employee screen
// shows, with the flag that lets the chief approve the subordinate's
// payable titles. Its save writes in the transaction the screen holds and
// shows the new line on the screen's list.
class TF_Entidade2_Funcionario_Subordinado : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Funcionario_Subordinado(QWidget* owner = nullptr);
    ~TF_Entidade2_Funcionario_Subordinado() override;

    // Opens the chief's links; Insere adds a new one.
    void PreparaDetalhe(const plat::Value& codigoFuncionario, bool Insere);
    // Stored under a key drawn for this attempt; raises on failure with the
    // row back in edit ("Este subordinado já está cadastrado." for a
    // subordinate the chief has already).
    bool GravaSubordinado();

    plat::Query qrySubordinado;
    plat::UpdateSql usqlSubordinado;
    plat::DataSource dsSubordinado{&qrySubordinado};

    plat::DBEdit* edtCodigoSubordinado;
    plat::SpeedButton* sbSubordinado;
    plat::Label* lblNomeSubordinado;
    plat::DBCheckBox* cbAprovacaoTitulo;

    void sbSubordinadoClick();
    // The name shows only for an employee of the current company.
    void edtCodigoSubordinadoExit();

  protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

  private:
    void mudouLinha();

    plat::Value codigoFuncionario_;
    int escuta_ = 0;
};

extern TF_Entidade2_Funcionario_Subordinado* F_Entidade2_Funcionario_Subordinado;

}  // namespace roles
