#pragma once

#include "frame/forms/C_Filter5.h"

namespace frame {
class TNumEdit;
}
namespace plat {
class Label;
class SpeedButton;
}  // namespace plat

namespace roles {

class AbaFornecimento;

// "Família / Grupo": links the supplier to one family and group, to every
// group of a family (group 0), or to every family and group (both 0), and
// reads the supplier's family/group grid again.
class TF_Entidade2_Fornecedor_Grupo_Adiciona : public forms::TFilter5 {
    Q_OBJECT
  public:
    TF_Entidade2_Fornecedor_Grupo_Adiciona(AbaFornecimento& aba, QWidget* owner = nullptr);

    frame::TNumEdit* edFamilia;
    plat::SpeedButton* sbPesquisaFamilia;
    plat::Label* lblFamilia;
    frame::TNumEdit* edGrupo;
    plat::SpeedButton* sbPesquisaGrupo;
    plat::Label* lblGrupo;

    // The database's own inclusion; no commit.
    static void Incluir(double familia, double fornecedor, double grupo);

    void edFamiliaChange();
    void edFamiliaExit();
    void edGrupoExit();
    void sbPesquisaFamiliaClick();
    void sbPesquisaGrupoClick();
    void SpeedButton2Click() override;

  protected:
    void FormShow() override;

  private:
    void habilitaGrupo(bool sim);
    double familia() const;
    double grupo() const;
    double fornecedor() const;
    AbaFornecimento& aba_;
};

}  // namespace roles
