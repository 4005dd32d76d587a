#pragma once

#include "frame/forms/C_EntryGrid5.h"
#include "ui/DBGrid.h"

namespace roles {

class TF_Entidade2_Funcionario;

// The companies where the open party is an employee, one line each (the
// latest employment there): the employee screen is opened from a line, or
// empty for a company still to be chosen. The hub shows it instead of the
// screen when payroll is used and the party has employee rows.
class TF_Entidade2_Detalhe_Funcionario_Empresa : public forms::TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Detalhe_Funcionario_Empresa(QWidget* owner = nullptr);
    ~TF_Entidade2_Detalhe_Funcionario_Empresa() override;

    plat::DBGrid* DBGrid1;

    void B_NovoClick();
    // The line's company, on its highest registration number, in edit.
    void B_AlteraClick() override;
    // Asks naming the employment it removes: the company's highest employee
    // code, which may be another row than the line's registration number.
    void B_ExcluiClick() override;
    // The list read again, on the company it was on.
    void AtualizaLista();
    // The company of the current line; 0 without lines.
    qint64 EmpresaAtual();

  protected:
    void FormShow() override;
    void FormDestroy() override;

  private:
    // The employee screen, opened by abre and shown while this list shows.
    void mostraTela(const std::function<void(TF_Entidade2_Funcionario&)>& abre);
    qint64 entidade();
};

extern TF_Entidade2_Detalhe_Funcionario_Empresa* F_Entidade2_Detalhe_Funcionario_Empresa;

// The hub's road to the chooser: made for the open party.
plat::Form* CriaTelaEscolhaEmpresaFuncionario();
void RegistraTelaEscolhaEmpresaFuncionario();

}  // namespace roles
