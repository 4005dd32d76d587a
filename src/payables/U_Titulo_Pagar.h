#pragma once

#include <QPointer>
#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_EntryGrid2.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

namespace payables {

class TF_Titulo_Pagar_Detalhe;

// "Título a Pagar": the list of payable titles and the owner of the title
// record. Q_TituloPagar is the one dataset of a title: the detail editor and
// every payables screen read and post the current title through it, and its
// events give a new title its defaults and check a title before it is posted.
// The goods-return screens create the list without showing it.
class TF_Titulo_Pagar : public forms::TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar() override;

    // ---- the title record
    std::unique_ptr<plat::Query> Q_TituloPagar;
    plat::UpdateSql Upd_TituloPagar;
    std::unique_ptr<plat::DataSource> DS_TituloPagar;
    std::unique_ptr<plat::Query> Q_Empresa;  // permitted companies and "<Todas>"
    std::unique_ptr<plat::DataSource> DS_Empresa;
    std::unique_ptr<plat::Query> Q_BloqueiaAlteracaoTitulo;

    // ---- search panel
    plat::ComboBox* ComboBox1;  // field
    plat::ComboBox* ComboBox2;  // operator
    plat::Edit* Word_Search;
    plat::RadioButton* RadioMaiuscula;
    plat::RadioButton* RadioMinuscula;
    plat::RadioButton* RadioIdentico;
    plat::CheckBox* CheckBox1;  // "Abertos"
    plat::CheckBox* CheckBox2;  // "Liquidados"
    plat::CheckBox* CheckBox3;  // "Vencidos"
    plat::CheckBox* CheckBox4;  // "PagFor"
    plat::DBLookupCombo* Combo_Empresa;
    plat::SpeedButton* B_Pesquisa;
    plat::SpeedButton* B_Recibo;
    plat::SpeedButton* b_solicitacao;  // "Solicitação de C&heque", hidden

    // ---- public fields
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    QString v_origem;
    QString sql_titulo_pagar;  // the statement as designed

    // ---- operations
    void B_PesquisaClick();
    void Combo_EmpresaChange();
    void ComboBox1Change();
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    // The supplier payment receipt of the selected titles
    // (U_Titulo_Pagar_DataPagamento.cpp).
    void B_ReciboClick();
    // Prints the cheque request of the selected titles and marks them
    // (U_Relatorio_Solicitacao_Cheque.cpp).
    void b_solicitacaoClick();
    // The user sees only the titles he created.
    bool FiltraTitulosDoUsuario();
    // Rewrites the comparison of the search block named by the marker,
    // always from the designed statement.
    void AplicaPalavraPesquisa(const QString& marcador);
    void Registra_Log_Talda(QString& log, const QString& acao, const QString& form);
    void InserirTituloPagar(double chave);

    // ---- the emission-date window of a typed title
    bool habilitarDataEmissao(const plat::DataSet& titulo);
    int DiasEmissaoTituloAvulso();
    bool ValidaDataEmissao(plat::DataSet& titulo);

    // ---- the record's events
    void Q_TituloPagarBeforeOpen();
    void Q_TituloPagarAfterOpen();
    void Q_TituloPagarAfterInsert();
    void Q_TituloPagarBeforePost();
    void Q_TituloPagarAfterPost();
    void Q_TituloPagarAfterEdit();
    void Q_TituloPagarBeforeDelete();

    TF_Titulo_Pagar_Detalhe* detalhe() const;

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

  private:
    void criaConsultas();
    void criaPesquisa();
    void criaGrade();
    void ligaEventos();
    void statusClick(plat::CheckBox* box);
    void montaBlocos(plat::Query& q);
    void aplicaPalavra(plat::Query& q);
    void corLinha(int row, const plat::GridColumn& column, plat::CellStyle& style);
    void abandona(const QString& text, plat::MsgType type);
    // The checks before a post, in their order.
    void verificaFornecedor(plat::Query& q);
    void verificaMatricula(plat::Query& q);
    void verificaPrazoVencimento(plat::Query& q);
    void verificaContrato(plat::Query& q);
    void recalculaAbatimento(plat::Query& q);
    void verificaEmpresas(plat::Query& q);
    void verificaEspeciePermitida(plat::Query& q);
    void ligaContaFavorecido(plat::Query& q);
    void verificaFavorecidoAprovado(plat::Query& q);
    QString logDoTitulo(const QString& primeiro) const;

    QPointer<TF_Titulo_Pagar_Detalhe> detalhe_;
    plat::Value favorecidoNaEdicao_;
};

extern TF_Titulo_Pagar* F_Titulo_Pagar;

}  // namespace payables
