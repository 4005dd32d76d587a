#pragma once

#include <memory>

#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_Filter.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace settlement {

// "Detalhes Recebimento": replaces the workbench's titles of one client by
// new titles of the same client, promissory notes by default, and records
// the conversion when the new titles add up to the old ones' gross at cents.
// The new titles and the conversion are one piece of work from the screen's
// opening: OK commits it (during a goods return the return's transaction
// takes it), cancelling leaves nothing of it.
class TF_Recebimento_Titulo_Conversao : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo_Conversao(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Conversao() override;

    double valor_novo_titulo = 0;

    plat::Label* lbCliente;
    plat::DBGrid* DBGrid1;  // origins
    plat::SpeedButton* b_exclui_origem;
    plat::DBText* DBText1;
    plat::DBGrid* DBGrid2;  // destinations
    plat::SpeedButton* b_adiciona;
    plat::SpeedButton* b_modifica;
    plat::SpeedButton* b_exclui;
    plat::SpeedButton* B_Imprime;
    plat::Label* lbTotalTitulo;
    std::unique_ptr<plat::Query> Q_Total;
    std::unique_ptr<plat::DataSource> DS_Total;
    std::unique_ptr<plat::Query> Q_Titulo_Destino;
    plat::UpdateSql Upd_Titulo_Destino;
    std::unique_ptr<plat::DataSource> DS_Titulo_Destino;

    void b_exclui_origemClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void Total_Titulo();
    void B_ImprimeClick();
    void B_OKClick() override;
    void B_CancelaClick() override;

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;

  private:
    void Q_Titulo_DestinoBeforeInsert();
    void Q_Titulo_DestinoAfterInsert();
    void Q_Titulo_DestinoBeforePost();
    plat::Currency somaDestinos() const;
    void gravaConversao();
    void Cancelar_Operacao();

    TransacaoLiquidacao transacao_{"recebimento_titulo_conversao"};
    bool encerrado_ = false;
};

extern TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao;

}  // namespace settlement
