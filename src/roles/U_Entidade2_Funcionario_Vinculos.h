#pragma once

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Query.h"

namespace plat {
class DBGrid;
class SpeedButton;
class TabSheet;
}  // namespace plat

namespace roles {

class TF_Entidade2_Funcionario;

// The tabs "Empresas Permitidas" and "Subordinados": the companies the
// employee's user may work in (the list the whole module obeys) and the
// employees under this one. Additions go through their forms; deletions
// reach the database at once, whatever becomes of the employee row.
class VinculosFuncionario {
  public:
    VinculosFuncionario(TF_Entidade2_Funcionario& tela, plat::TabSheet* abaEmpresas,
                        plat::TabSheet* abaSubordinados);

    plat::Query qryFuncEmpresa;
    plat::DataSource dsFuncEmpresa{&qryFuncEmpresa};
    plat::Query qryFuncSubordinado;
    plat::DataSource dsFuncSubordinado{&qryFuncSubordinado};
    plat::DBGrid* grdEmpresa = nullptr;
    plat::SpeedButton* sbAdicionaEmpresa = nullptr;
    plat::SpeedButton* sbModificaEmpresa = nullptr;
    plat::SpeedButton* sbExcluiEmpresa = nullptr;
    plat::DBGrid* grdSubordinado = nullptr;
    plat::SpeedButton* sbAdicionaSubordinado = nullptr;
    plat::SpeedButton* sbModificaSubordinado = nullptr;
    plat::SpeedButton* sbExcluiSubordinado = nullptr;

    void Abre(const plat::Value& codigoFuncionario);
    void Fecha();
    // Read again and placed on the key (on the last line without it).
    void AtualizaGridEmpresa(const plat::Value& sequencial);
    void AtualizaGridSubordinados(const plat::Value& sequencial);

    void AdicionaEmpresa();
    void ExcluiEmpresa();
    void AdicionaSubordinado();
    void ExcluiSubordinado();
    // The delete buttons of an undismissed row follow the lists.
    void AtualizaBotoes();

  private:
    void monta(plat::TabSheet* aba, plat::DBGrid*& grade, plat::DataSource* ds,
               plat::SpeedButton*& adiciona, plat::SpeedButton*& modifica,
               plat::SpeedButton*& exclui, const char* nome);
    void reabre(plat::Query& q, const char* chave, const plat::Value& valor);

    TF_Entidade2_Funcionario& tela_;
    plat::Value codigo_;
};

}  // namespace roles
