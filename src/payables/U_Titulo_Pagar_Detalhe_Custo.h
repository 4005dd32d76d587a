#pragma once

#include "core/Value.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"

namespace payables {

class TF_Titulo_Pagar_Detalhe;

// "Distribuição Financeira": one cost row of the title open in the detail
// (its Q_Custo_Titulo_Pagar): the value, the commitment (under the unified
// chart, the ledger account) and the cost object the user may use, the
// account the row posts to, a remark and an accounting history.
class TF_Titulo_Pagar_Detalhe_Custo : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* detalhe);

    int plano_contas_unificado = 0;
    // The account facts of the last commitment `verifica_conta_contabil` read.
    qint64 possui_centro_custo = 0;
    qint64 possui_objeto_custo = 0;
    plat::Value codigo_conta_contabil;

    plat::Label* lbDistribuido;
    plat::Label* lbADistribuir;
    plat::DBEdit* DBEdit1;  // value
    plat::GroupBox* gbDestino;
    plat::Label* lbEmpenho;
    plat::DBEdit* DBEdit2;  // commitment
    plat::SpeedButton* b_empenho;
    plat::DBEdit* DBEdit3;  // cost object
    plat::SpeedButton* b_objeto;
    plat::Label* L_Conta_Contabil;
    plat::DBMemo* DBMemo1;  // remark
    plat::Panel* Panelhistorico;
    plat::DBEdit* edtHistorico;
    plat::SpeedButton* btn_historico;

    void verifica_conta_contabil(const plat::Value& empenho);
    void MostraTotais(const QString& distribuido, const QString& falta);
    void EmpenhoExit();
    void ObjetoExit();
    void HistoricoExit();

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void B_GravaClick() override;

  private:
    plat::DataSet& linha() const;
    plat::Field& campo(const char* nome) const;
    void criaControles();
    void criaPesquisas();
    void travaObjeto(bool travado);
    void mostraConta(bool soDoEmpenho);
    // The company, commitment and account reach the look-ups' texts through
    // the session's key lists.
    void listaCodigos();
    QString sqlEmpenhos() const;
    QString sqlObjetos() const;

    TF_Titulo_Pagar_Detalhe* detalhe_;
};

}  // namespace payables
