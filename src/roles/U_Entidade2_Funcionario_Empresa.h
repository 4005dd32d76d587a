#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

class TDonoPessoa;

// "Detalhes Empresa": links one more company to a person of
// TALDA_RH.FUNCIONARIO (an employee or a third party). Its save writes in
// whatever transaction the owner's screen holds and refreshes the owner's
// company list.
class TF_Entidade2_Funcionario_Empresa : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Funcionario_Empresa(QWidget* owner = nullptr);
    ~TF_Entidade2_Funcionario_Empresa() override;

    // The owner's "Adiciona": the person's row made safe first; only then
    // this form, shown and released.
    static void Adiciona(QWidget* telaDono, TDonoPessoa& dono);

    // Opens the link (CFunc, CSeq); Insere adds a new one for CFunc.
    void PreparaDetalhe(const plat::Value& CFunc, const plat::Value& CSeq, bool Insere);
    // Stored under a key drawn for this attempt, and the owner's list shown
    // again on it; raises on failure with the row back in edit.
    bool GravaFuncionarioEmpresa();

    // Who opened the form: "Funcionario" the employee screen, any other
    // value the third party's.
    QString Entidade;

    plat::Query qryFuncionarioEmpresa;
    plat::UpdateSql usqlFuncionarioEmpresa;
    plat::DataSource dsFuncionarioEmpresa{&qryFuncionarioEmpresa};

    plat::DBEdit* edtCodigoEmpresa;
    plat::SpeedButton* sbEmpresa;
    plat::Label* lblNomeEmpresa;

    void sbEmpresaClick();
    // The company's name beside its code, empty when no company has it.
    void edtCodigoEmpresaExit();

  protected:
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

  private:
    void mudouLinha();

    plat::Value codigoFuncionario_;
    plat::Value sequencial_;
    int escuta_ = 0;
};

extern TF_Entidade2_Funcionario_Empresa* F_Entidade2_Funcionario_Empresa;

}  // namespace roles
