#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "frame/forms/C_EntryGrid2.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace registry {

// One price-table type: its description and flags.
class TF_Tipo_Tabela_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Tipo_Tabela_Detalhe(plat::DataSource* source, QWidget* owner = nullptr);

    plat::Label* Label1;
    plat::DBText* DBText1;  // ID_TIPO_TABELA
    plat::Label* Label2;
    plat::DBEdit* DBEdit1;          // DESCRICAO
    plat::DBCheckBox* DBCheckBox1;  // NECESSITA_APROVACAO
    plat::DBCheckBox* DBCheckBox2;  // PERMITIR_ALTERAR_PRECO
    plat::DBCheckBox* DBCheckBox3;  // TABELA_CUSTO
    plat::DBCheckBox* DBCheckBox4;  // CAMPANHA_VENDA
    plat::DBCheckBox* DBCheckBox5;  // TABELA_VENDA
};

// The register of price-table types.
class TF_Tipo_Tabela : public forms::TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Tipo_Tabela(QWidget* owner = nullptr);

    plat::Query Q_Tipo_Tabela;
    plat::UpdateSql Upd_Tipo_Tabela;
    plat::DataSource DS_Tipo_Tabela{&Q_Tipo_Tabela};
    plat::DBGrid* DBGrid1;

    // New, change, delete and the grid's double-click: one editor per action.
    void B_NovoClick(QWidget& sender);
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void Q_Tipo_TabelaAfterInsert(plat::DataSet& ds);
    void Q_Tipo_TabelaBeforePost(plat::DataSet& ds);

  protected:
    void FormCreate() override;
    void FormShow() override;
};

}  // namespace registry
