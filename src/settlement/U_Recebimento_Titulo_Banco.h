#pragma once

#include <memory>
#include <vector>

#include "db/Query.h"
#include "frame/forms/C_Filter.h"
#include "settlement/ContaRecebimento.h"
#include "settlement/TransacaoLiquidacao.h"
#include "settlement/ValoresLiquidacao.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"
#include "ui/Menus.h"

namespace settlement {

// "Recebimento Título": settles the workbench's work rows by one credit
// movement in a bank account, one receipt row per title pointing to it.
// Outside a goods return the movement and its receipts are written in one
// transaction; inside one they join the return's transaction, and "&Cancela"
// undoes only what was done since the screen opened.
class TF_Recebimento_Titulo_Banco : public forms::TFilter, public QuadroContaRecebimento {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo_Banco(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Banco() override;

    QString operacao;
    double seq_conta = 0;
    double seq_movimento_bancario = 0;

    plat::Edit* Edit5;  // history
    plat::SpeedButton* b_historico;
    plat::Label* Label13;
    plat::Edit* Edit6;  // species
    plat::SpeedButton* b_especie;
    plat::Edit* Edit7;  // document
    plat::DateEdit* DateEdit1;
    plat::Label* Label9;   // total
    plat::Label* Label14;  // currency index
    plat::DBGrid* DBGrid1;
    plat::SpeedButton* b_modifica;
    plat::SpeedButton* b_exclui;
    std::unique_ptr<plat::Query> Q_Work_Recebimento;

    void Edit3Exit(bool comSender);
    void Edit5Exit(bool comSender);
    void Edit7Exit(bool comSender);
    void b_contaClick();
    void b_historicoClick();
    void b_especieClick();
    void b_modificaClick();
    void b_excluiClick();
    void B_OKClick() override;
    void B_CancelaClick() override;

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;

  private:
    void totaliza();
    void gravaRecebimento();
    std::vector<BaixaDocumento> baixas();
    // "Já existe este nº de documento…": focus on the document, action abandoned.
    [[noreturn]] void recusaDocumento();

    // Outside a goods return the OK's writes are a transaction of their own;
    // during one, a savepoint taken when the screen shows marks what it adds.
    TransacaoLiquidacao transacao_{"recebimento_titulo_banco"};
};

extern TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco;

}  // namespace settlement
