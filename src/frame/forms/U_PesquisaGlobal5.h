#pragma once

#include "frame/forms/U_PesquisaGlobal2.h"

namespace forms {

// The look-up of the newer screens: the field search of the second one with
// its operators in another order, a search that finds one row accepted at
// once, an optional order, and a ROWID column kept out of sight.
class TF_PesquisaGlobal5 : public TF_PesquisaCampos {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

    plat::DBGrid* DBGrid1;
    plat::SpeedButton* B_Localiza;
    int Tag = 0;  // 1 while the search panel is offered

    // The chosen row's ResultField column, or Null on cancel; fields and
    // operators are 1-based; a non-empty OrderField orders the rows.
    plat::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                     pgStyle Style, const QString& OrderField = QString());
    void B_LocalizaClick();

  protected:
    void FormShow() override;
    void Pesquisa() override { B_LocalizaClick(); }
};

extern LazyForm<TF_PesquisaGlobal5> F_PesquisaGlobal5;

// The operators of the fifth look-ups, in their order.
QStringList OperadoresPesquisa5();

}  // namespace forms
