#pragma once

#include <QPointer>
#include <array>

#include "frame/forms/C_Filter.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "ui/Choices.h"
#include "ui/Containers.h"

namespace registry {

class TF_Entidade2;

// "Pesquisa Entidade": a small dialog, always on top and shown without
// waiting, that refilters the entity list by the roles ticked; it stays open
// after OK.
class TF_Pesquisa_Entidade2 : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_Pesquisa_Entidade2(TF_Entidade2* lista, QWidget* owner = nullptr);

    plat::GroupBox* GroupBox1;  // "Selecionar Entidades do Tipo:"
    // The boxes by role (TTipoEntidade order).
    std::array<plat::CheckBox*, kTiposEntidade> cbTipos{};

    void B_OKClick() override;

  private:
    QPointer<TF_Entidade2> lista_;
};

extern TF_Pesquisa_Entidade2* F_Pesquisa_Entidade2;

}  // namespace registry
