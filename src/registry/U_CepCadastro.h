#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "frame/forms/C_EntryGrid2.h"
#include "frame/forms/U_Relatorio_Default.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace registry {

// A postcode typed into its mask "99999-999": nothing typed writes Null, a
// postcode without its eight digits is refused and keeps the focus.
class TDBCepEdit : public plat::DBEdit {
  public:
    TDBCepEdit(const QString& name, QWidget* parent);

  protected:
    void store(plat::Field& f) override;
};

// One postcode of the register: its street and its city.
class TF_CepCadastroDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_CepCadastroDetalhe(plat::DataSource* source, QWidget* owner = nullptr);

    plat::Label* Label1;
    TDBCepEdit* DBEdit1;  // CEP
    plat::Label* Label2;
    plat::DBEdit* DBEdit2;  // LOGRADOURO
    plat::Label* Label3;
    plat::DBEdit* DBEdit3;  // CODIGO_CIDADE
    plat::SpeedButton* B_Cidade;
    plat::DBText* DBText1;  // CIDADE

    // The city look-up: the chosen city's code goes into the record.
    void PesquisaCidade();
    // The city's name beside its code (empty when there is no such city).
    void DBEdit3Exit();
};

// The "Cep" report: every postcode of the register with its city.
class TF_Relatorio_Cep : public forms::TF_Relatorio_Default {
  public:
    explicit TF_Relatorio_Cep(plat::DataSet* cep);

    plat::report::Band* ColumnHeaderBand1;
    plat::report::Band* DetailBand1;
};

// The register of the local postcode table.
class TF_CepCadastro : public forms::TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_CepCadastro(QWidget* owner = nullptr);

    plat::Query Q_Cep;
    plat::UpdateSql Upd_Cep;
    plat::DataSource DS_Cep{&Q_Cep};
    plat::DBGrid* DBGrid1;
    TF_CepCadastroDetalhe* F_CepCadastroDetalhe = nullptr;

    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
};

}  // namespace registry
