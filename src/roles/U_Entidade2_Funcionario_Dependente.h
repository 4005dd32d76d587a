#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace registry {
class TDBMaskEdit;
}

namespace roles {

class TDonoPessoa;

// "Detalhes do Dependente": one dependant of a person of TALDA_RH.FUNCIONARIO
// (an employee's or a third party's), with what payroll needs of it. Its
// save writes in whatever transaction the owner's screen holds and refreshes
// the owner's list.
class TF_Entidade2_Funcionario_Dependente : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Funcionario_Dependente(QWidget* owner = nullptr);
    ~TF_Entidade2_Funcionario_Dependente() override;

    // The owner's "&Adiciona" and "&Modifica": the person's row made safe
    // first; only then this form, shown and released.
    static void Adiciona(QWidget* telaDono, TDonoPessoa& dono);
    static void Modifica(QWidget* telaDono, TDonoPessoa& dono, const plat::Value& idDependente);

    // CSeq is not used; Insere adds a new dependant of CFunc.
    void PreparaDetalhe(const plat::Value& CFunc, int CSeq, bool Insere);
    void PreparaDetalheAltera(const plat::Value& CFunc, const plat::Value& CDependente, int CSeq,
                              bool Edita);
    // Stored, and the owner's list shown again on it; raises on failure with
    // the row back in edit.
    bool GravaDependente();

    // Who opened the form: "Funcionario" the employee screen, any other
    // value the third party's.
    QString Entidade;

    plat::Query qryDependente;
    plat::UpdateSql usqlDependente;
    plat::DataSource dsDependente{&qryDependente};

    plat::DBEdit* edtNome;
    registry::TDBMaskEdit* edtCPF;
    plat::DBDateEdit* dedtDataNascimento;
    plat::DBEdit* edtLocalNascimento;
    plat::DBEdit* edtCodigoNacionalidade;
    plat::SpeedButton* sbNacionalidade;
    plat::DBText* txtNacionalidade;
    plat::DBEdit* edtCodigoEstadoCivil;
    plat::SpeedButton* sbEstadoCivil;
    plat::DBText* txtEstadoCivil;
    plat::DBRadioGroup* rgGrauParentesco;
    plat::DBRadioGroup* rgSexo;
    plat::DBCheckBox* cbDependeSalarioFamilia;
    plat::DBCheckBox* cbDependeImpostoRenda;
    plat::DBCheckBox* cbDependePlanoSaude;
    plat::DBDateEdit* dedtDataEntregaCertidao;
    plat::DBEdit* edtCartorio;
    plat::DBEdit* edtNumeroRegistro;
    plat::DBEdit* edtNumeroLivro;
    plat::DBEdit* edtNumeroFolha;
    plat::DBEdit* edtUF;
    plat::SpeedButton* sbUF;
    plat::DBText* txtNomeEstado;
    plat::DBDateEdit* dedtDataFrequenciaEscolar;
    plat::DBDateEdit* dedtDataUltimaVacinacao;

    // Only a child keeps the school-attendance and vaccination dates.
    void rgGrauParentescoClick();
    void sbNacionalidadeClick();
    void sbEstadoCivilClick();
    void sbUFClick();
    void edtCodigoNacionalidadeExit();
    void edtCodigoEstadoCivilExit();
    void edtUFExit();

  protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

  private:
    void montaConsulta();
    void montaTela();
    void novaLinha();
    void antesDeGravar();
    void abre(const plat::Value& cfunc, const plat::Value& dependente);

    plat::Value codigoFuncionario_;
};

extern TF_Entidade2_Funcionario_Dependente* F_Entidade2_Funcionario_Dependente;

}  // namespace roles
