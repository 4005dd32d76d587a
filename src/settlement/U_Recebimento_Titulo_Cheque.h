#pragma once

#include <memory>

#include "db/Query.h"
#include "frame/forms/C_Filter.h"
#include "settlement/ContaRecebimento.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

namespace settlement {

// "Detalhes Recebimento": settles the workbench's work rows with post-dated
// cheques entered on the spot, one receipt row per title and one link per
// title and cheque, when the titles' net equals the cheques at cents. The
// cheques, the titles' changes and the receipt are one piece of work from
// the screen's opening: OK commits it (during a goods return the return's
// transaction takes it), cancelling leaves nothing of it. The account box
// holds the account the cheques are deposited to.
class TF_Recebimento_Titulo_Cheque : public forms::TFilter, public QuadroContaRecebimento {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo_Cheque(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Cheque() override;

    QString operacao_cheque;
    QString operacao;

    plat::DBGrid* DBGrid1;  // titles
    plat::SpeedButton* b_modifica;
    plat::SpeedButton* b_exclui;
    plat::DBText* DBText1;            // total net of the titles
    plat::DBGrid* DBGrid2;            // cheques
    plat::SpeedButton* SpeedButton1;  // "Adiciona"
    plat::SpeedButton* SpeedButton2;  // "Modifica"
    plat::SpeedButton* SpeedButton3;  // "Exclui"
    plat::Label* lbTotalCheque;
    std::unique_ptr<plat::Query> Q_Total;
    std::unique_ptr<plat::DataSource> DS_Total;
    std::unique_ptr<plat::Query> Q_Sequence;

    // False when the number does not validate (said so only with a sender).
    bool Edit3Exit(bool comSender);
    void b_contaClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void b_modificaClick();
    void b_excluiClick();
    void Valor_Total_Cheque();
    void B_OKClick() override;
    void B_CancelaClick() override;

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

  private:
    void regraUmCheque();
    void gravaRecebimento();
    void Cancelar_Operacao();
    plat::Currency soma(plat::Query& q, const char* campo);

    TransacaoLiquidacao transacao_{"recebimento_titulo_cheque"};
    bool encerrado_ = false;
};

extern TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque;

// What the client pays for the work rows: the sum of each row's net.
plat::Currency LiquidoTitulos(const plat::DataSet& trabalho);

}  // namespace settlement
