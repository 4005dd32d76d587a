#pragma once

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Global_Form.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"

namespace console {

// "Consulta Acompanhamento de Inadimplência": the console client's titles
// that are less overdue than the console's range, with their total.
class TF_Consulta_Inadimplente : public forms::TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Consulta_Inadimplente(QWidget* owner = nullptr);
    ~TF_Consulta_Inadimplente() override;

    std::unique_ptr<plat::Query> Q_Todos;  // the statement as designed
    std::unique_ptr<plat::Query> Q_Acompanhamento_Operacional;
    std::unique_ptr<plat::DataSource> DS_Acompanhamento_Operacional;
    plat::DBGrid* DBGrid1;
    plat::Label* lbRegiao;
    plat::Label* lbNomeRegiao;
    plat::Label* lbRepresentante;
    plat::Label* lbNomeRepresentante;
    plat::Label* lbData;  // "Data:" or "Período Vencto: "
    plat::Label* lbValorData;
    plat::Label* lbDias1;  // "Vencido a menos que"
    plat::Label* lbDias;
    plat::Label* lbDias2;  // "dias"
    plat::Label* lbTotal;  // "Total" and SALDO_DEVEDOR_TOTAL
    plat::SpeedButton* B_Sair;

    void DBGrid1TitleClick(const plat::GridColumn& column);
    void Q_Acompanhamento_OperacionalAfterOpen();
};

}  // namespace console
