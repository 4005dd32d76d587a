#pragma once

#include <memory>
#include <vector>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_Filter.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace forms {

// The row-based criteria grid: connector, field, operator and one or two
// values per row, rewriting the query's own SQL below its
// "/* Clausula WHERE */" marker. Every value goes to the server as a bound
// parameter of the field's type; the new SQL is tried read-only before the
// query takes it.
class TF_FiltroGlobal2 : public TFilter {
    Q_OBJECT
  public:
    explicit TF_FiltroGlobal2(QWidget* owner = nullptr);
    ~TF_FiltroGlobal2() override;

    std::unique_ptr<plat::Query> Q_Criterio;
    plat::UpdateSql Upd_Criterio;
    plat::DataSource DS_Criterio;
    plat::DBGrid* DBCtrlGrid1;
    plat::DBComboBox* DBComboBox3;  // CONECTOR
    plat::DBComboBox* DBComboBox1;  // CAMPO
    plat::DBComboBox* DBComboBox2;  // OPERADOR
    plat::DBEdit* DBEdit1;          // VALOR1
    plat::DBEdit* DBEdit2;          // VALOR2
    plat::Navigator* DBNavigator1;
    std::unique_ptr<plat::Query> QryTeste;

    std::vector<plat::Value> ParametersValues;
    QString CampoDefault;
    bool OK = false;

    // Shows the criteria; on OK applies them to the query and opens it.
    void Filtro(plat::Query& MTable);
    bool TestaCriterio(plat::Query& query);
    void B_OKClick() override;
    void B_CancelaClick() override;

  private:
    struct Built {
        QStringList lines;
        std::vector<std::pair<QString, plat::Value>> params;
        std::vector<std::pair<QString, plat::FieldType>> types;
    };
    Built montaCriterios(plat::Query& query, const QStringList& head);
    void restoreParams(plat::Query& query, const Built& built);
    void editorsFollowOperator();
    plat::Query* MTable_ = nullptr;
};

}  // namespace forms
