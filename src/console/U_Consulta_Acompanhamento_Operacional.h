#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_Consult_Form.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"
#include "ui/GridView.h"
#include "ui/Menus.h"
#include "ui/Timer.h"

namespace frame {
class TEntidade;
}
namespace plat::report {
class Report;
}

namespace console {

class TF_AcompanhamentoCobranca;
class TF_Consulta_Inadimplente;
struct CriteriosRelatorio;

// "Acompanhamento de Inadimplência - Operacional": the collection follow-up
// console. The clerk picks companies, region, team, agent and a criterion
// (days overdue, due period or collection ruler), searches the unsettled
// titles and post-dated cheques, marks rows, and sees the client's summary
// beside the grid.
class TF_Consulta_Acompanhamento_Operacional : public forms::TF_Consult_Form {
    Q_OBJECT
  public:
    explicit TF_Consulta_Acompanhamento_Operacional(QWidget* owner = nullptr);
    ~TF_Consulta_Acompanhamento_Operacional() override;

    // ---- criteria
    plat::Memo* edtEmpresa;
    plat::SpeedButton* btnEmpresa;
    plat::Label* txtEmpresa;
    plat::CurrencyEdit* CEdit3;  // sales region, 0 = all
    plat::SpeedButton* b_regiao;
    plat::Label* lbRegiao;
    plat::CurrencyEdit* CEdit4;  // sales team, 0 = all
    plat::SpeedButton* b_equipe;
    plat::Label* lbEquipe;
    plat::CurrencyEdit* ceRepresentante;  // agent, 0 = all
    plat::SpeedButton* b_Representante;
    plat::Label* lbRepresentante;
    plat::ComboBox* CBCriterio;
    plat::Panel* Panel6;  // days overdue
    plat::CurrencyEdit* CurrencyEdit1;
    plat::CurrencyEdit* CurrencyEdit2;
    plat::DateEdit* edtDataReferencia;
    plat::Panel* Panel5;  // due period
    plat::DateEdit* cxDateEdit1;
    plat::DateEdit* edtFimVencimento;
    plat::CheckBox* CheckBox1;
    plat::Panel* pnlReguaCobranca;

    // ---- tool bar
    plat::SpeedButton* b_Localiza;
    plat::SpeedButton* b_Historico;
    plat::SpeedButton* SpeedButton3;  // "&Título" or "&Cheque"
    plat::SpeedButton* b_Email;
    plat::SpeedButton* b_Vencimento;

    // ---- the grid and what hangs from it
    plat::GroupBox* gbClientes;
    plat::Label* lbAguarde;
    std::unique_ptr<plat::Query> Q_Acompanhamento_Operacional;
    std::unique_ptr<plat::DataSource> DS_Acompanhamento_Operacional;
    plat::GridView* cxGridPrincipalDBTableView1;
    plat::Button* btnSelecionarTodos;
    plat::Button* btnDesmarcarTodos;
    plat::Button* btnInverterSelecao;
    plat::Button* btnSalvarVisao;
    plat::Button* btnRecuperarVisao;
    plat::Button* btnExportar;

    // ---- client summary
    std::unique_ptr<plat::Query> Q_Resumo;
    std::unique_ptr<plat::DataSource> DS_Resumo;
    std::unique_ptr<plat::Query> Q_ResumoRede;
    std::unique_ptr<plat::DataSource> DS_ResumoRede;
    plat::Label* Label10;  // "Em Atraso XX Dias:"
    plat::DBText* dbSaldoCliente;
    plat::DBText* dbAtrasoCliente;
    plat::DBText* dbAtrasoDiasCliente;
    plat::DBText* dbLimiteCliente;
    plat::DBText* dbDisponivelCliente;
    plat::DBText* dbSaldoRede;
    plat::DBText* dbAtrasoRede;
    plat::DBText* dbAtrasoDiasRede;
    plat::DBText* dbLimiteRede;
    plat::DBText* dbDisponivelRede;
    plat::DBText* dbStatus;
    plat::Timer* Timer1;

    // ---- the ruler's bands
    std::unique_ptr<plat::Query> Q_ParametroReguaCobranca;
    // ---- the opening's values: the company's overdue limit, the user as agent
    std::unique_ptr<plat::Query> Q_LimiteAtraso;
    std::unique_ptr<plat::Query> Q_UsuarioRepresentante;

    // ---- menu
    plat::MenuItem* Executa1;
    plat::MenuItem* BloquerCliente1;
    plat::MenuItem* Bloquear1;
    plat::MenuItem* Desbloquear1;
    plat::MenuItem* EnviarEMail1;
    plat::MenuItem* VencimentosAnteriores1;
    plat::MenuItem* Imprime1;
    plat::MenuItem* InserirComentario;
    plat::MenuItem* ConsultaTtulo;
    plat::MenuItem* EnviarJurdico1;
    plat::MenuItem* EnviarPerdasMercantis1;
    plat::MenuItem* EnviarDuvidoso1;

    // ---- the viewers and small dialogs of the current row
    std::unique_ptr<plat::Query> Q_Vencimentos_Anteriores;
    std::unique_ptr<plat::Query> Q_Historico_Cliente_Todos;
    std::unique_ptr<plat::Query> Q_Historico_Cliente_Permissao;
    // Made on first use (consultaInadimplente): the console's first paint does not wait for it.
    TF_Consulta_Inadimplente* F_Consulta_Inadimplente = nullptr;
    TF_Consulta_Inadimplente& consultaInadimplente();
    // "&Título" or "&Cheque": the row's title or cheque, read-only.
    void SpeedButton3Click();
    // "&Histórico": the row client's credit console.
    void SpeedButton2Click();
    // "&Vencimentos Anteriores": the client's less overdue titles.
    void b_VencimentoClick();
    void ConsultaTtuloClick();
    // Enables "&Vencimentos Anteriores" when the row's client has such titles.
    void VerificaVencimentosAnteriores();

    // ---- client blocks
    std::unique_ptr<plat::Query> Q_PermissaoBloqueioDesbloqueio;

    // ---- occurrences and their write-off
    // Only appends: it opens empty and its rows are written through its update object.
    std::unique_ptr<plat::Query> Qfornecedor;
    plat::UpdateSql UpdateFornecedor;
    std::unique_ptr<plat::DataSource> DSfornecedor;
    std::unique_ptr<plat::Query> Q_Parametros;
    std::unique_ptr<plat::Query> Qtitulo;
    std::unique_ptr<plat::Query> QtituloVI;
    // The occurrence action under way: 1 legal, 2 commercial loss, 3 doubtful; 0 none.
    int sender_titulo = 0;
    // The write-off type the confirming login was granted.
    qint64 codigo_tipo_baixa = 0;
    // The user who confirmed the action under way, kept on what it writes.
    QString usuario_aprovacao;

    // ---- operations
    void TipoDaPermissao();
    void HabilitaPesquisa(bool on);
    void HabilitaBotoesRegistro(bool on);
    QString MontaListaEmpresas();
    void CarregaCriterios();
    void AtualizaResumoCliente();
    // 1 marks every row, 2 clears every mark, 3 inverts them.
    void MarcaRegistros(int mode);
    void b_LocalizaClick();
    void CBCriterioChange();
    void SalvarVisaoClick();
    void RecuperarVisaoClick();
    void ExportarClick();
    void b_legendaClick();
    // The folder of this user's layout file for this window.
    QString pastaLayout() const;
    // Client block history of the current row's client.
    void BloquerCliente1Click();
    void Bloquear1Click();
    void bloquear_cliente();
    void Desbloquear1Click();
    // Occurrences of the current row's title or cheque.
    void EnviarJurdico1Click();
    void EnviarPerdasMercantis1Click();
    void EnviarDuvidoso1Click();
    void login();
    bool permissao_baixa_juridico(const QString& usuario, const plat::Value& empresa);
    bool permissao_baixa_perda_mercantil(const QString& usuario, const plat::Value& empresa);
    // The write-off receipt of the current row; raise on database errors.
    void baixa_titulo();
    void baixa_cheque();
    void QfornecedorAfterInsert();

    quint8 FEhRepresentante = 0;
    quint8 PermissaoUsuarioR = 0;
    int indicePrimeiroBtn = 1;
    bool AtivaPesquisaAcaoRealizar = false;

    // ---- collection comments of the current row
    std::unique_ptr<plat::Query> Q_Comentario;
    std::unique_ptr<plat::UpdateSql> Upd_Comentario;
    std::unique_ptr<plat::DataSource> DS_Comentario;
    std::unique_ptr<plat::Query> QParametroVenda;  // who may delete comments
    plat::GroupBox* gbComentarios;
    plat::GridView* cxGridComentarioDBTableView1;
    plat::Button* btnAdiciona;
    plat::Button* btnModifica;
    plat::Button* btnExclui;
    // The comment editor, made on first use (acompanhamentoCobranca).
    TF_AcompanhamentoCobranca* F_AcompanhamentoCobranca = nullptr;
    TF_AcompanhamentoCobranca& acompanhamentoCobranca();
    QString SQL_COMENTARIO;  // the comment list's design text

    void CarregaComentarios();
    void Q_ComentarioAfterInsert();
    void Q_ComentarioAfterPost();
    void AdicionaComentarioClick();
    void ModificaComentarioClick();
    void ExcluiComentarioClick();

    // ---- the collection ruler: seven band panels, pnlFiltroRegua_1 … _7
    static constexpr int kPaineisRegua = 7;
    std::array<plat::Panel*, kPaineisRegua> pnlFiltroRegua{};
    std::array<plat::Label*, kPaineisRegua> lblPeriodo{};
    std::array<plat::Label*, kPaineisRegua> lblDescricaoPeriodo{};
    std::array<plat::Label*, kPaineisRegua> lblQtdeTitulo{};
    plat::SpeedButton* btnAnterior;
    plat::SpeedButton* btnPosterior;
    plat::Panel* Panel29;  // the strip's right-hand spacer
    plat::Panel* btnReguaSelecionado = nullptr;
    plat::GroupBox* gbAcaoRealizar;
    std::unique_ptr<plat::Query> Q_AcaoRealizar;
    std::unique_ptr<plat::DataSource> DS_AcaoRealizar;
    plat::GridView* cxGridAcaoRealizarDBTableView1;
    plat::Button* B_ConfirmaAcao;

    // 0 redraws the strip, 1 shows the previous band, 2 the next one.
    void MontaReguaCobranca(int move);
    void ContaTitulosRegua(plat::DataSet& resultado);
    void SomaTituloFaixa(qint64 dias);
    void SelecionaFaixaRegua(plat::Panel* painel);
    // The grid keeps the rows with a <= ATRASO <= b of the range "a - b".
    void FiltraFaixaRegua(const QString& faixa);
    void CarregaAcoesRegua();
    void B_ConfirmaAcaoClick();
    // ---- printing, and the e-mail of the marked rows to their agents
    // The synthetic report's statements: through every user's regions or the
    // user's own, with cheques or (_Aux) without.
    std::unique_ptr<plat::Query> Q_Rel_Todos_Todos;
    std::unique_ptr<plat::Query> Q_Rel_Todos_Permissao;
    std::unique_ptr<plat::Query> Q_Rel_Todos_Todos_Aux;
    std::unique_ptr<plat::Query> Q_Rel_Todos_Permissao_Aux;
    std::unique_ptr<plat::Query> Q_Representante;  // the agents of the marked rows
    std::unique_ptr<plat::Query> Q_Notify;         // the company's overdue-collection text
    plat::Panel* pnlMensagem;                      // shown while the e-mail's files are made
    void b_imprimeClick();
    void SpeedButton1Click();
    void GeraEmailRepresentantes();
    // One recipient per agent, with his statement's path at the same place.
    void EnviaNotificacaoRepresentantes(
        const std::vector<std::shared_ptr<frame::TEntidade>>& representantes,
        const QStringList& pdfs);
    // The prepared report as a PDF file, replacing one of that name.
    static void ExportaRelatorioPdf(plat::report::Report& relatorio, const QString& caminho);

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void FormKeyPress(QChar& key) override;

  private:
    void criaCriterios();
    void criaBarra();
    void criaGrade();
    void criaResumo();
    void criaMenu();
    void criaConsultas();
    // Sends the opening's statements before the widgets are built: the
    // server answers them meanwhile and FormShow takes the answers.
    void enviaConsultasDeAbertura();
    void criaConsultasAcoes();
    void ligaEventos();
    void configuraColunas();
    // Date and amount columns wide enough for a date and the result's largest
    // amount; a width the user chose stays.
    void ajustaLarguras();
    QWidget* linhaCriterio(QWidget* parent, const QString& caption, QWidget* edit, QWidget* button,
                           QWidget* label);
    void fixaRepresentante();
    void AcompanhamentoAfterOpen();
    // Refuses, with its message, a date of the criteria that does not exist.
    void recusaDatasImpossiveis();
    // SALDO, the running balance per client, and the result's due-date range,
    // in one pass over the rows in the result's order.
    void calculaSaldos();
    void AcompanhamentoBeforeScroll();
    void AcompanhamentoAfterScroll();
    // No row shown: its summary, comments and actions go, and so do the
    // buttons that act on it.
    void limpaLinhaAtual();
    void mostraEspecieDaLinha(bool cheque);
    // Runs passo, which moves the cursor over rows, as no row change: the
    // cursor comes back to its row and nothing that follows the row reloads.
    void percorreLinhas(const std::function<void()>& passo);
    bool naPontaDoResultado() const;
    void cellStyle(int row, const plat::GridViewColumn& column, plat::CellStyle& style);
    void exitRegiao();
    void exitEquipe();
    void exitRepresentante();
    void exitEmpresa();
    void lookupEmpresa();
    void lookupRegiao();
    void lookupEquipe();
    void lookupRepresentante();
    void mostraGrades(bool on);
    // The search itself, between hiding the grid and showing it again.
    void pesquisa();
    void criaImpressaoEmail();
    void mostraTitulo(const plat::Value& chave);
    void mostraCheque(const plat::Value& empresa, const plat::Value& cheque);
    void imprimeAnalitico(bool comentarios);
    void imprimeSintetico();
    // The criteria as a report prints them; empresas is the company list's text.
    void preencheCriterios(CriteriosRelatorio& criterios, const QString& empresas);
    void mostraRelatorio(plat::report::Report& relatorio);
    // The console's criteria into a report's statement (and, for the e-mail,
    // the marks and one agent).
    void aplicaCriterios(plat::Query& q, const QString& empresas, bool marcados,
                         qint64 representante);
    // The criteria's parts and values into a statement of the console's
    // shape; data is the reference date its days count to.
    void ligaCriterios(plat::Query& q, bool comEmpresas, bool marcados, qint64 representante,
                       const QDate& data);
    // The user may block, release and negativate clients; otherwise says so.
    bool permissaoBloqueio(const QString& acao);
    void mudaBloqueio(const QString& verbo, const QString& motivo, const QString& tipo,
                      int tipoMotivo);
    // Appends a row to the current client's block history, committed on its own;
    // id, when not Null, is the row's key read beforehand.
    void insereHistoricoBloqueio(const QString& sql, const plat::Value& id);
    // Reopens the main query with its text and values and goes back to the row it was on.
    void reabreNaLinha();
    void enviaOcorrencia(int sender);
    // Locks the current row's title or cheque for its write-off and refuses
    // it (plat::SilentAbort, after its message) when less of it is open now
    // than the console listed.
    void travaDocumentoListado(bool cheque);
    bool permissaoBaixa(const QString& usuario, const plat::Value& empresa, const char* tipo);

    // ---- comments and ruler
    void criaComentarios();
    void criaRegua();
    void criaAcoesRegua();
    void ligaComentariosERegua();
    // The grid shows a row and the dataset stands on one.
    bool temLinhaAtual() const;
    bool podeExcluirComentario();
    // The active bands' first and last days, in order.
    std::vector<std::pair<qint64, qint64>> faixasRegua() const;
    // The band (0-based, in order) that counts the days; -1 when none does.
    static int faixaDosDias(qint64 dias, const std::vector<std::pair<qint64, qint64>>& faixas);
    void marcaPainelRegua(plat::Panel* painel, bool selecionado);
    void limpaSelecaoRegua();
    // The search's end for the comments and the ruler: boxes shown, band
    // reselected. True when a band was selected (its first row then brought
    // its comments and actions).
    bool reabreComentariosERegua(plat::Panel* faixa);
    bool registraAcoes();
    QString faixaDoPainel(const plat::Panel* painel) const;
    // Closes the band's actions, keeping what is ticked in "Registrar Ação".
    void fechaAcoesRegua();
    void reaplicaMarcasAcoes();
    void ajustaEspacoRegua();

    QString recebe;
    // A search ran: the main query has a text and values to reopen with.
    bool pesquisou_ = false;
    std::pair<qint64, qint64> faixaFiltro_{0, 0};  // the band the grid shows
    // The actions ticked in "Registrar Ação" (ID_PARAM_REGUA_COBRANCA_ROTINA)
    // and the band they belong to.
    std::set<qint64> acoesMarcadas_;
    QString faixaDasMarcas_;
    // The client whose earlier dues b_Vencimento shows, within this result.
    std::optional<QString> clienteVerificado_;
    // By column index: its design width and the width ajustaLarguras gave it last.
    struct Largura {
        int minima;
        int dada;
    };
    std::map<int, Largura> larguras_;
};

extern TF_Consulta_Acompanhamento_Operacional* F_Consulta_Acompanhamento_Operacional;

}  // namespace console
