#pragma once

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/NumEdit.h"
#include "frame/forms/C_Filter.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

namespace console {

// "Consulta Títulos Inadimplêntes": the console's search by document, client
// and company. OK puts the result in the console's grid.
class TF_Consulta_Acompanhamento_Operacional_Titulo : public forms::TFilter {
    Q_OBJECT
  public:
    // consulta: the console's main query, which OK reopens with the result.
    TF_Consulta_Acompanhamento_Operacional_Titulo(QWidget* owner, plat::Query* consulta);
    ~TF_Consulta_Acompanhamento_Operacional_Titulo() override;

    std::unique_ptr<plat::Query> Q_Empresa;  // permitted companies, 0 first (none)
    std::unique_ptr<plat::DataSource> DS_Empresa;
    std::unique_ptr<plat::Query> Q_Titulos;  // the statement as designed
    plat::DBLookupCombo* DBLookupComboBox1;  // "Empresa"
    plat::Edit* Edit1;                       // "Documento"
    frame::TNumEdit* NumEdit2;               // "Cliente"
    plat::SpeedButton* b_cliente;
    plat::Label* lbCliente;  // the client's name, or "Todos"

    void b_clienteClick();
    void NumEdit2Exit();
    void NumEdit2KeyDown(int& key);
    void B_OKClick() override;

  protected:
    void FormCreate() override;

  private:
    plat::Query* consulta_;
};

}  // namespace console
