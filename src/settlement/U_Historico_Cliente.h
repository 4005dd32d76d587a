#pragma once

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_EntryGrid2.h"
#include "settlement/U_Instrucao_Titulo.h"
#include "ui/BandedGridView.h"
#include "ui/Choices.h"
#include "ui/Edits.h"

namespace frame {
class TNumEdit;
}

namespace settlement {

class TF_Historico_Cliente_Detalhe;

// "Histórico Cliente": the clients with their credit position, overdue
// titles and latest block. Callers may replace the text of Q_Cliente (any
// text returning the columns the credit console reads), set its parameters
// dia_final, dia_inicial, dias_atraso, regiao_venda, representante,
// tipo_motivo, tipo_bloqueio and Chave, open it and click B_Novo
// ("&Histórico"), which shows the current client's credit console.
class TF_Historico_Cliente : public forms::TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Historico_Cliente(QWidget* owner = nullptr);
    ~TF_Historico_Cliente() override;

    bool AprovacaoPedido_Showing = false;

    std::unique_ptr<plat::Query> Q_Cliente;
    plat::UpdateSql updCliente;
    std::unique_ptr<plat::DataSource> DS_Cliente;
    plat::Query Q_ClientePermissao;
    plat::Query Q_ClienteSemPermissao;
    plat::Query Q_PermissaoUsuario;
    plat::Query Q_Titulo_Estat;
    plat::Query Q_Cheque_Estat;

    plat::BandedGridView* grdClientes;
    frame::TNumEdit* CEdit3;  // sales region, 0 = all
    plat::SpeedButton* SpeedButton3;
    plat::Label* lbRegiao;
    frame::TNumEdit* ceRepresentante;
    plat::SpeedButton* b_Representante;
    plat::Label* lbRepresentante;
    plat::CheckBox* CheckBox1;  // "Dias Atraso"
    frame::TNumEdit* SpinEdit1;
    plat::Label* lbAte;
    frame::TNumEdit* SpinEdit2;
    plat::CheckBox* CheckBox2;  // "Bloqueados"
    plat::ComboBox* ComboBox1;  // block motive
    plat::ComboBox* ComboCampo;
    plat::ComboBox* ComboBox2;  // operator
    plat::Edit* edPesquisa;
    plat::SpeedButton* btnLocalizar;
    plat::SpeedButton* btnNotificar;
    plat::Button* btnMarcarTodosImportar;
    plat::Button* btnDesmarcarTodosImportar;
    plat::Button* btnInverterTodosImportar;
    plat::PopupMenu* PopupMenu2;
    plat::MenuItem* Histrico1;
    plat::MenuItem* Filtro2;
    plat::MenuItem* Sair2;

    // The console of this list (one for the list's whole life).
    TF_Historico_Cliente_Detalhe* F_Historico_Cliente_Detalhe = nullptr;

    void B_NovoClick();
    void btnLocalizarClick();
    void btnNotificarClick();
    void btnMarcarTodosImportarClick();
    void btnDesmarcarTodosImportarClick();
    void btnInverterTodosImportarClick();
    void SpeedButton3Click();
    void CEdit3Exit();
    void b_RepresentanteClick();
    void ceRepresentanteExit();
    void CheckBox1Click();
    void CheckBox2Click();
    void ComboCampoChange();
    void Detalhe_Historico_Cliente(const QString& Codigo_Cliente);
    // The comparison of a search: the text after the column, with the typed
    // value as the parameter :PESQUISA, and the value to bind.
    Comparacao Predicado(const QString& operador, const QString& valor) const;

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

  private:
    void montaCriterios();
    void montaGrade();
    bool veTodasRegioes();
    void passaParaDetalhe();
    // Every row the grid shows, in its order, gets the mark from the rule.
    void marca(int (*regra)(int atual));
};

extern TF_Historico_Cliente* F_Historico_Cliente;

}  // namespace settlement
