#pragma once

#include "frame/forms/C_DetailGrid2.h"

namespace plat {
class DBGrid;
struct GridColumn;
}  // namespace plat

namespace forms {

// The record editor of the newer family: translated messages, the value being
// typed reaches the record before the buttons act, and a delete may skip its
// question.
class TF_DetailGrid5 : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_DetailGrid5(QWidget* owner = nullptr);

    void NovoRegistro(plat::DataSet& table);
    // Asks the question when pergunta is true; otherwise retorno is the answer.
    void ExcluiRegistro(plat::DataSet& table, bool pergunta, int retorno);
    void ConsultaRegistro(plat::DataSet& table);
    void Grava() override;
    void ExecutaOnExit() override;
    void CliqueTitulo(plat::DBGrid& grid, const plat::GridColumn& column);

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void B_NovoClick() override;
    void B_GravaClick() override;
};

}  // namespace forms
