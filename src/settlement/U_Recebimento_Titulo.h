#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

#include "core/Currency.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_Form.h"
#include "settlement/TransacaoLiquidacao.h"
#include "settlement/ValoresLiquidacao.h"
#include "ui/Choices.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"
#include "ui/GridView.h"

class QHBoxLayout;
class QVBoxLayout;

namespace plat {
class GroupBox;
}

namespace settlement {

// The company parameters a settlement's amounts follow: the ledger account
// code of each increment and discount (0 when none) and where fine,
// interest, early-payment discount and abatement go.
struct ParametrosRecebimento {
    qint64 contaAcrescimo1 = 0, contaAcrescimo2 = 0, contaDesconto1 = 0, contaDesconto2 = 0;
    bool acrescimo1Multa = false, acrescimo1Mora = false;
    bool acrescimo2Multa = false, acrescimo2Mora = false;
    bool desconto1DescontoAte = false, desconto1Abatimento = false;
    bool desconto2DescontoAte = false, desconto2Abatimento = false;
};

// What a pending title brings to its settlement.
struct TituloPendente {
    plat::Currency valorAberto, valorMulta, valorMora, abatimento;
    plat::Currency descontoPercentual;  // percentage of the gross amount
    QDate dataDesconto;                 // invalid when the title has none
    qint64 diasAtraso = 0;
};

// The amounts of one work row.
struct ValoresRecebimento {
    plat::Currency bruto, liquido, acrescimo1, acrescimo2, desconto1, desconto2;
    qint64 contaAcrescimo1 = 0, contaAcrescimo2 = 0, contaDesconto1 = 0, contaDesconto2 = 0;
};

// Gross is the open value at the base date; fine and interest only for an
// overdue title; the early-payment discount up to its date; the abatement
// always, each where the parameters put it; net is what that leaves to pay.
ValoresRecebimento RegraValores(const TituloPendente& titulo, const ParametrosRecebimento& p,
                                const QDate& dataBase);

// The amounts of a work (or settled) row as it stands; empty ones count as 0.
ValoresBaixa ValoresDoTrabalho(const plat::DataSet& linha);

// The receipt's work rows as a settling screen shows them: a read-only grid
// ("DBGrid1") in a group box ("GroupBox1") whose layout takes what goes below
// the grid. The caller places the group.
struct GradeTrabalho {
    plat::GroupBox* grupo = nullptr;
    QVBoxLayout* layout = nullptr;
    plat::DBGrid* grade = nullptr;
};
GradeTrabalho MontaGradeTrabalho(QWidget* pai, const QString& titulo,
                                 const std::vector<plat::GridColumn>& colunas);
// "Modifica" and "Exclui" on a row under the grid (the caller may add to the
// row), offered too by the grid's menu, with the screen's captions, and by a
// double click (Modifica).
QHBoxLayout* AcoesTrabalho(const GradeTrabalho& g, plat::SpeedButton*& modifica,
                           plat::SpeedButton*& exclui, const QString& menuModifica,
                           const QString& menuExclui);
// Species, title, gross (its caption is the screen's), increments, discounts
// and net of each work row.
std::vector<plat::GridColumn> ColunasValoresTrabalho(const QString& rotuloBruto);

// "Liquidação de Títulos": gathers open receivable titles into a pending
// list, values them at a base date into the connection's work table and
// settles them by the chosen settlement type's kind. In return mode it works
// inside the goods-return's transaction and commits nothing. The "&Baixar"
// action is defined in U_Recebimento_Titulo_Baixa.cpp, the "Títulos
// Liquidados" tab in U_Recebimento_Titulo_Liquidados.cpp.
class TF_Recebimento_Titulo : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo() override;

    // ---- public fields
    bool devolucao = false;
    bool devolucao_integral = false;
    QString v_tipo_baixa;
    double v_total_cheques_inserido = 0;
    int permite_cancelar = 0;

    // ---- datasets
    std::unique_ptr<plat::Query> Q_Recebimento_Titulo;  // work rows
    plat::UpdateSql Upd_Recebimento_Titulo;
    std::unique_ptr<plat::DataSource> DS_Recebimento_Titulo;
    std::unique_ptr<plat::Query> Q_Titulo_Aberto;  // pending list
    std::unique_ptr<plat::DataSource> DS_Titulo_Aberto;
    std::unique_ptr<plat::Query> Q_Local;
    std::unique_ptr<plat::DataSource> DS_Local;
    std::unique_ptr<plat::Query> Q_Empresa;
    std::unique_ptr<plat::DataSource> DS_Empresa;
    std::unique_ptr<plat::Query> Q_Movimento;
    plat::UpdateSql Upd_Movimento;
    std::unique_ptr<plat::Query> Q_Cheque_Pre;
    plat::UpdateSql Upd_Cheque_Pre;
    std::unique_ptr<plat::DataSource> DS_Cheque_Pre;
    std::unique_ptr<plat::Query> Q_Soma_Liquido;
    // The settled tab: the settlements of a period and the titles of one.
    std::unique_ptr<plat::Query> Q_Baixa;
    std::unique_ptr<plat::DataSource> DS_Baixa;
    std::unique_ptr<plat::Query> Q_Recebimento_Fatura;
    std::unique_ptr<plat::Query> Q_Recebimento;
    std::unique_ptr<plat::Query> Q_Recebimento_Titulo_Cheque;
    std::unique_ptr<plat::Query> Q_Recebimento_Conversao;
    std::unique_ptr<plat::DataSource> DS_Detalhe;
    std::unique_ptr<plat::Query> Q_Tipo_Baixa;
    std::unique_ptr<plat::DataSource> DS_Tipo_Baixa;
    // The corrections of a settled title's accounts, by row kind.
    plat::UpdateSql Upd_Recebimento_Fatura;
    plat::UpdateSql Upd_Recebimento;
    plat::UpdateSql Upd_Recebimento_Cheque;

    // ---- controls
    plat::DBLookupCombo* DBLookupComboBox1;  // "&Local"
    plat::DBLookupCombo* DBLookupComboBox3;  // "&Empresa"
    plat::DateEdit* DataBase;
    plat::ComboBox* ComboBox1;  // "&Critério"
    plat::Edit* Edit1;          // title key
    plat::Edit* Edit4;          // title number or bank number
    plat::Edit* Edit2;          // client or representative code
    plat::SpeedButton* b_cliente;
    plat::Label* Label2;
    plat::Edit* Edit_Mes;
    plat::DateEdit* DateEdit1;
    plat::DateEdit* DateEdit2;
    plat::SpeedButton* b_executa;
    plat::Edit* Edit3;  // settlement type
    plat::SpeedButton* b_tipobaixa;
    plat::Label* Label4;
    plat::SpeedButton* b_baixar;
    plat::SpeedButton* b_detalhes;
    plat::GridView* DBGrid3;
    plat::PageControl* PageControl1;
    plat::TabSheet* TabSheet1;  // "Títulos Pendentes"
    plat::TabSheet* TabSheet2;  // "Títulos Liquidados"
    plat::SpeedButton* b_reimprime;
    plat::DateEdit* DateEdit3;  // settled period
    plat::DateEdit* DateEdit4;
    plat::DBLookupCombo* DBLookupComboBox2;  // "Tipo Baixa"
    plat::SpeedButton* SpeedButton1;         // settled search
    plat::DBGrid* DBGrid1;                   // settlements
    plat::DBText* DBTextQuantidade;
    plat::DBText* DBTextValorTotal;
    plat::SpeedButton* b_cancelar;
    plat::SpeedButton* B_Imprime;
    plat::DBGrid* DBGrid2;            // titles of the settlement
    plat::SpeedButton* SpeedButton2;  // take a title out of a bank movement
    plat::SpeedButton* b_modifica;

    // Row kinds of the settled list.
    enum class TipoLiquidado { Nenhum, Titulo, Movimento, Cheque, Conversao };

    // ---- operations
    void ComboBox1Change();
    void b_executaClick();
    void Reativa_Sql();
    void Edit1Exit();
    void Edit4Exit();
    void Edit2Exit();
    void Edit_MesExit();
    void DataBaseEnter();
    void DataBaseExit();
    void DBLookupComboBox1CloseUp();
    void b_clienteClick();
    void b_tipobaixaClick();
    void Edit3Exit();
    void b_baixarClick();
    void b_detalhesClick();
    void PageControl1Change();
    void SpeedButton1Click();
    void Q_BaixaAfterScroll();
    void b_cancelarClick();
    void SpeedButton2Click();
    void b_modificaClick();
    void B_ImprimeClick();
    TipoLiquidado tipoLiquidado() const;

    // The reference company: the Local choice, or in return mode the local
    // company of the current pending row.
    qint64 empresaReferencia() const;
    qint64 localEscolhido() const;
    // The work query's design text and update statements, and opened.
    void restauraTrabalho();

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

  private:
    void criaConsultas();
    void criaTela();
    void criaLiquidados();
    void abreLiquidados();
    plat::Query* detalheDe(TipoLiquidado tipo) const;
    QString textoPendentes() const;
    void abrePendentes(const QString& condicao);
    void insereChave(plat::Edit* edit, const QString& coluna, bool soAbertos,
                     const QString& mensagem);
    QString condicaoPesquisa() const;
    void ajustaDetalhes();
    bool verificaTipo();
    ParametrosRecebimento leParametros(qint64 empresa);
    void preencheTrabalho(const ParametrosRecebimento& p);
    void gravaTrabalho();
    void liquidacaoDireta(const ParametrosRecebimento& p);
    void gravaLiquidacaoDireta();
    void recebimentoBanco(plat::Currency total);
    void recebimentoCheque();
    void recebimentoConversao();
    void Q_Recebimento_TituloBeforePost();
    void Q_Cheque_PreBeforeInsert();
    void Q_Cheque_PreAfterInsert();
    void Q_Cheque_PreBeforePost();

    QString sql_anterior;
    QString sql_anterior_titulo;
    QString sql_anterior_cheque;
    QString clausula_in_titulo;
    QDate v_data_base;
    QString condicao_;  // the condition the pending list was opened with
};

extern TF_Recebimento_Titulo* F_Recebimento_Titulo;

}  // namespace settlement
