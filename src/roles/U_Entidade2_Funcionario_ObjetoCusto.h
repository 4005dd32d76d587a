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

// The "Objetos de Custo" tab: every active cost object as an indented tree
// with a tick for those the employee may use. A tick is a row of
// TALDA_GER.OBJETO_CUSTO_FUNCIONARIO, written and committed on its own the
// moment it changes, whatever becomes of the employee row.
class ObjetosCustoFuncionario {
  public:
    ObjetosCustoFuncionario(TF_Entidade2_Funcionario& tela, plat::TabSheet* aba);

    plat::Query qryFuncObjCusto;
    plat::DataSource dsFuncObjCusto{&qryFuncObjCusto};
    plat::DBGrid* grdObjetoCusto = nullptr;
    plat::SpeedButton* sbSelecionarTodos = nullptr;
    plat::SpeedButton* sbDesmarcarTodos = nullptr;
    plat::SpeedButton* sbInverterSelecao = nullptr;

    void Abre(const plat::Value& codigoFuncionario);
    void Fecha() { qryFuncObjCusto.close(); }
    // The tick column cannot be changed while the row is read-only.
    void SomenteLeitura(bool somente);

    // Each link committed on its own; an insert's failure is raised as
    // "Erro ao incluir Objeto de Custo !" and the database's text.
    static void IncluiObjetoCustoFuncionario(const plat::Value& funcionario,
                                             const plat::Value& objeto);
    static void ExcluiObjetoCustoFuncionario(const plat::Value& funcionario,
                                             const plat::Value& objeto);

    enum class Marca { Todos, Nenhum, Inverte };
    // The bulk buttons, line by line in the order shown; a failure stops
    // there and leaves the earlier lines changed.
    void Marcar(Marca marca);

  private:
    void aposTick();
    void grava(const plat::Value& funcionario, int permitido);
    int permitidoGuardado();

    TF_Entidade2_Funcionario& tela_;
    bool gravando_ = false;
};

}  // namespace roles
