#pragma once

#include <QString>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace plat {
class DBGrid;
class Edit;
class Label;
class Panel;
class SpeedButton;
}  // namespace plat

namespace roles {

class TF_Entidade2_Fornecedor;

// The supplier's tab "Contabilidade" below the single account and history:
// the look-ups and exits of those two boxes, the accounts per company (typed
// in the grid, each posted row written at once), the panel that has the
// database create the supplier's analytic account (that creation commits
// the party's edit), and the accounts per entry category.
class AbaContabilidadeFornecedor {
  public:
    enum Coluna { kColEmpresa = 0, kColRazao = 1, kColConta = 2, kColDescricao = 3 };

    // The boxes of the single account and history are the screen's, in
    // `grade`; the rest goes into `coluna`.
    AbaContabilidadeFornecedor(TF_Entidade2_Fornecedor& tela, QWidget* pagina, QGridLayout* grade,
                               QVBoxLayout* coluna);
    AbaContabilidadeFornecedor(const AbaContabilidadeFornecedor&) = delete;
    AbaContabilidadeFornecedor& operator=(const AbaContabilidadeFornecedor&) = delete;

    void Abre();
    void Fecha();
    // The tab became the active one: the analytic panel by the parameters.
    void AbaSelecionada();

    // Tells the user when no usable supplier account exists (of the company
    // when one is given); the caller goes on.
    static void VerificaContasFornecedor(const plat::Value& empresa = {});
    static bool UsaContaAnaliticaAutomatica();
    static bool ValidaTipoContaSintetica(const QString& tipo);
    void PreparaContaAnaliticaAutomatica();
    void InsereContaAnaliticaFornecedor(double sintetica);
    void AtualizaContaContabilFornecedor();
    void AtualizaGridContabilidade();

    // Single account and history boxes.
    void b_conta_contabilClick();
    void edtContaContabilExit();
    void b_historicoClick();
    void edtHistoricoExit();
    // Accounts per company.
    void btnAdicionaContaClick();
    void btnExcluiContaClick();
    void dbgParametroContaColExit(int coluna);
    void dbgParametroContaLookup(int coluna);
    // Automatic analytic account.
    void Edt_ContaSinteticaExit();
    void SpB_ContaSinteticaClick();
    void SpB_ConfirmaContaAnaliticaClick();
    // Accounts per entry category.
    void btnAdicionaCategoriaClick();
    void btnModificaCategoriaClick();
    void btnExcluiCategoriaClick();

    plat::Query Q_ParametroConta, Q_ContaCategoria;
    plat::UpdateSql Upd_ParametroConta;
    plat::DataSource DS_ParametroConta{&Q_ParametroConta}, DS_ContaCategoria{&Q_ContaCategoria};
    plat::SpeedButton *b_conta_contabil, *b_historico;
    plat::DBGrid* dbgParametroConta;
    plat::SpeedButton *btnAdicionaConta, *btnExcluiConta;
    plat::Panel* pnlContaAnalitica;
    plat::Edit* Edt_ContaSintetica;
    plat::SpeedButton* SpB_ContaSintetica;
    plat::Label* Lbl_ContaAnalitica;
    plat::SpeedButton* SpB_ConfirmaContaAnalitica;
    plat::DBGrid* dbgContaCategoria;
    plat::SpeedButton *btnAdicionaCategoria, *btnModificaCategoria, *btnExcluiCategoria;

  private:
    void montaUnica(QGridLayout* grade);
    void montaPorEmpresa(QWidget* pagina, QVBoxLayout* coluna);
    void montaAnalitica(QWidget* pagina, QVBoxLayout* coluna);
    void montaPorCategoria(QWidget* pagina, QVBoxLayout* coluna);
    plat::Value codigo() const;
    void reabre(plat::Query& q);
    void novaLinhaConta();
    void antesDeGravarConta();
    void confereEmpresa();
    void confereConta();
    void abreCategoria(const plat::Value& chave, bool insere);
    void habilitaExclusoes();

    TF_Entidade2_Fornecedor& tela_;
    bool permiteAdicionar_ = false;
};

}  // namespace roles
