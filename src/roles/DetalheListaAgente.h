#pragma once

#include "frame/forms/C_DetailGrid2.h"

namespace plat {
class Query;
}

namespace roles {

// The editor of one row of a sales agent's list that is written into the
// party's open transaction, never committed here: "Grava" writes the row
// and closes, "Novo" writes the row being changed and starts another, and
// closing with a change pending asks whether to keep it. A refused row
// stays in the editor as typed.
class TF_DetalheListaAgente : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_DetalheListaAgente(QWidget* owner, plat::Query& lista);

    // The pending row written; a refusal puts it back into edit and raises.
    bool GravaLista();
    void Grava() override;
    void Novo() override;

  protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void B_NovoClick() override;
    // "Grava" closes with OK, not through the base's close.
    void B_GravaClick() override;
    // Whenever the editor closes, saved or not.
    virtual void depoisDeGravar() {}

    plat::Query& lista_;
};

}  // namespace roles
