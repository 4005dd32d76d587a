#pragma once

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Query.h"

namespace plat {
class DataSet;
class DBCheckBox;
class DBComboBox;
class DBCurrencyEdit;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class DBText;
class Edit;
class Label;
class PageControl;
class SpeedButton;
class TabSheet;
}  // namespace plat

namespace roles {

class TF_Entidade2_Funcionario;

// The trial-period contract: a first period from the admission date and an
// extension right after it, the two never more than 90 days together.
struct ContratoExperiencia {
    QDate admissao;
    int diasPrimeiroPeriodo = 30;
    std::optional<int> diasProrrogacao;  // empty: 90 less the first period
    QDate inicio, final_;
    QDate inicioProrrogacao, finalProrrogacao;  // null without an extension
};
// The first period's dates, the default extension, then the extension's cap
// and dates.
void CalculaExperiencia(ContratoExperiencia& c);
// The extension alone, after its days were typed: capped so the whole stays
// within 90 days; none (0) clears its dates.
void AjustaProrrogacaoExperiencia(ContratoExperiencia& c);

// The row's columns of the payroll pages, as the row's statements write them.
const QStringList& ColunasFolha();
// What a new employee row takes on the payroll pages.
void PoePadroesFolha(plat::DataSet& funcionario);

// The "Folha Pagamento" tab of the employee screen: the pages
// "Identificação", "Admissão", "Dependentes" and "Cálculo", and the panel
// that copies another employee's payroll data onto this one.
class FolhaFuncionario {
  public:
    FolhaFuncionario(TF_Entidade2_Funcionario& tela, plat::PageControl* paginas,
                     QWidget* painelCopia);

    plat::TabSheet* tsIdentificacao = nullptr;
    plat::TabSheet* tsAdmissao = nullptr;
    plat::TabSheet* tsDependentes = nullptr;
    plat::TabSheet* tsCalculo = nullptr;

    plat::DBEdit* dbeFPAS = nullptr;
    plat::SpeedButton* sbFPAS = nullptr;
    plat::DBDateEdit* dbeDataAdmissao = nullptr;
    plat::DBComboBox* cbDiasPrimeiroPeriodo = nullptr;
    plat::DBEdit* dbeDiasProrrogacao = nullptr;
    plat::DBCurrencyEdit* dbeSalarioContratual = nullptr;
    plat::DBEdit* dbePercentualInsalubridade = nullptr;
    plat::DBCheckBox* cbInsalubridade = nullptr;

    plat::Query qryFuncDependente;
    plat::DataSource dsFuncDependente{&qryFuncDependente};
    plat::DBGrid* grdDependente = nullptr;
    plat::SpeedButton* sbAdicionaDependente = nullptr;
    plat::SpeedButton* sbModificaDependente = nullptr;
    plat::SpeedButton* sbExcluiDependente = nullptr;

    plat::Edit* edtFuncionarioOrigem = nullptr;
    plat::SpeedButton* sbFuncionarioOrigem = nullptr;
    plat::Label* lblFuncionarioOrigem = nullptr;
    plat::SpeedButton* sbCopiarDados = nullptr;

    // Entering the tab: "Identificação" first, the company's FPAS when the
    // row has none.
    void AoEntrar();
    // A page shown: its rules (FPAS lock, trial period, salary lock,
    // insalubrity percentage).
    void AoMostrarPagina();
    // The trial-period dates of the row, from its admission date.
    void AtualizaExperiencia();
    void AjustaProrrogacao();
    void dbeDataAdmissaoExit();

    void AbreDependentes(const plat::Value& codigoFuncionario);
    void AtualizaGridDependente(const plat::Value& idDependente);
    void AdicionaDependente();
    void ModificaDependente();
    // Asked, then gone from the database at once.
    void ExcluiDependente();

    void edtFuncionarioOrigemExit();
    // The database copies; its commit ends the party's transaction too.
    void CopiarDados();

  private:
    void montaIdentificacao();
    void montaAdmissao();
    void montaDependentes();
    void montaCalculo();
    void montaCopia(QWidget* pai);
    void mostraInsalubridade();
    void travaFPAS();
    void fpasDaEmpresa();

    TF_Entidade2_Funcionario& tela_;
    plat::PageControl* paginas_;
};

}  // namespace roles
