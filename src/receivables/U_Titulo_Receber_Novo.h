#pragma once

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_EntryGrid2.h"
#include "ui/BandedGridView.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

namespace receivables {

class TF_Titulo_Receber_Novo_Detalhe;

// "Títulos a Receber": the list of receivable titles and the owner of the
// title record. Its query is the one dataset of a title: the detail form
// binds every control to DS_Titulo_Receber, and the query's events give a new
// title its defaults, check it before it is posted and finish it after.
// Other screens create the list without showing it, open the query on one
// key and show the detail.
class TF_Titulo_Receber_Novo : public forms::TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    // ---- the title record
    std::unique_ptr<plat::Query> Q_Titulo_Receber;
    plat::UpdateSql Upd_Titulo_Receber;
    std::unique_ptr<plat::DataSource> DS_Titulo_Receber;
    // Companies the user may see, with the row 0 "<Todas>".
    std::unique_ptr<plat::Query> Q_Empresa;
    std::unique_ptr<plat::DataSource> DS_Empresa;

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
    plat::DBLookupCombo* DBLookupComboBox1;
    plat::Panel* pnlPeriodo;
    plat::DateEdit* edtDataInicial;
    plat::DateEdit* edtDataFinal;
    plat::CheckBox* ToggleSwitchFiltros;  // "Opções de filtragem"
    plat::SpeedButton* B_Pesquisa;

    // ---- grid and the list's other actions
    plat::BandedGridView* view_TituloReceber;
    plat::Button* b_SelecionarTodos;
    plat::Button* b_DesmarcarTodos;
    plat::Button* b_InverterSelecao;
    plat::SpeedButton* b_Boleto;
    plat::SpeedButton* b_exportar;
    plat::SpeedButton* b_reabertura;

    // ---- public fields
    QString sql_anterior;  // the statement as designed
    bool vSelecao = false;
    double id_adiantamento_fornecedor = 0;
    QString OrdenacaoCxGrid;
    bool fg_OrdenacaoGrid = false;
    QString cxcampoGrid;
    bool consulta = false;
    bool ConsultaParametrosCobranca = false;
    bool AdiantamentoFornecedorDetalhe = false;
    int plano_contas_unificado = 0;
    QString ImprimeVisualiza;  // "V" preview, "I" print
    QString ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
    QDateTime ImpressaoBoletoDataBase;
    int BoletosNovos = 0;

    // ---- operations
    void B_PesquisaClick();
    void ComboBox1Change();
    void DBLookupComboBox1Change();
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    // The issue date may be typed: a manual title being inserted while the
    // company sets a window on issue dates.
    bool habilitarDataEmissao();
    // One inconsistency row for the title; commits nothing.
    void InsereInconsistencia(double sequencial_titulo_receber, const QString& msg);

    // ---- the grid: ticking, ordering by a column title, the boletos of the
    // ticked titles
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void view_TituloReceberTitleClick(const plat::GridViewColumn& column);
    // Opens the inconsistencies of the title the "Gerado" cell belongs to.
    void GeradoButtonClick();
    void b_BoletoClick();

    // ---- export, printing, the manual title's report and reopening
    std::unique_ptr<plat::Query> Q_RelatorioTituloReceber;
    plat::MenuItem* Exportar1 = nullptr;
    // The listed titles to a comma-separated file the user names.
    void b_exportarClick();
    // The list report, in the grid's order, in the preview.
    void B_PrintClick() override;
    // The report of one manual title: GeraArquivo 1 stores it as the title's
    // PDF attachment (and commits), 0 shows it; Data is the reference date of
    // the updated value.
    void GeraRelatorio(int GeraArquivo, const QDate& Data, double Chave);
    // A new title copied from the current one, completed in the detail.
    void b_reaberturaClick();

    // ---- the record's events
    void Q_Titulo_ReceberBeforeOpen();
    void Q_Titulo_ReceberAfterOpen();
    void Q_Titulo_ReceberAfterInsert();
    void Q_Titulo_ReceberAfterEdit();
    void Q_Titulo_ReceberBeforePost();
    void Q_Titulo_ReceberAfterPost();

    TF_Titulo_Receber_Novo_Detalhe* detalhe() const;

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

  private:
    void criaConsultas();
    void criaPesquisa();
    void criaGrade();
    void criaBarra();
    void ligaEventos();
    void statusClick(plat::CheckBox* box);
    void normalizaBoletoGerado();
    void montaCriterios(plat::Query& q);
    void aplicaPalavra(plat::Query& q);
    void aplicaOrdenacao(plat::Query& q);
    void abandona(const QString& text, plat::MsgType type);
    void validaContaGrupo();
    void validaContaContabil(bool inserindo);
    void validaAdiantamento();
    void validaPartes();
    void validaDataEmissao();
    void prorrogaVencimento();
    int diasEmissaoTituloAvulso();
    void criaSelecao();
    void criaExportacao();
    void habilitaImpressao();
    void marcaLinhas(const std::function<int(int atual)>& novo);
    void corLinha(const plat::GridViewColumn& column, plat::CellStyle& style);
    // The rows ticked in "Gerar", in view order, as dataset rows.
    std::vector<int> linhasMarcadas() const;
    void boletoGeradoLinha(double chave);

    QPointer<TF_Titulo_Receber_Novo_Detalhe> detalhe_;
    bool prorrogando_ = false;
};

extern TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo;

// The title of that key in its detail, to look at only (nothing to edit or
// save), shown modal over owner; the list behind it goes when it closes.
void MostraTituloParaConsulta(QWidget* owner, const plat::Value& chave);

}  // namespace receivables
