#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/Currency.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_Form.h"
#include "ui/Choices.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"
#include "ui/GridView.h"

namespace settlement {

class TF_Instrucao_Titulo_Detalhe;

// The current account chosen for a species change, with the names the
// header shows.
class TContaCorrente {
  public:
    double sequencialContaCorrente = 0;
    double numeroConta = 0;
    double codigoBanco = 0;
    QString descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;

    // Loads the account with that key; an unknown key leaves it empty.
    void carregaDados(double sequencialContaCorrente);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

// A search comparison: the text that follows the column (with the value as
// the parameter :name) and the value to bind. Typed text never enters the
// statement.
struct Comparacao {
    QString texto;
    QString valor;
};
Comparacao Predicado(const QString& operador, const QString& valor,
                     const QString& parametro = QStringLiteral("FILTRO"));

// Rounds to cents by the cents' next digit (5 or more rounds up); a
// negative value is cut towards zero.
plat::Currency Truncar(double valor);

// "Instruções": collection instructions for a batch of receivable titles.
// The user chooses the instruction (and, for a species change, the species
// and the account of its bank), gathers titles into the instruction list,
// each with a complement and an observation, and confirms: one
// INSTRUCAO_TITULO row per listed title. In return mode (devolucao) the
// goods-return wizard sets the title query and the instruction; the rows
// are written into the return's transaction and linked to the return.
class TF_Instrucao_Titulo : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Instrucao_Titulo(QWidget* owner = nullptr);
    ~TF_Instrucao_Titulo() override;

    // ---- public fields
    bool devolucao = false;
    plat::Currency valor_total;
    std::unique_ptr<TContaCorrente> contaCorrenteSelecionada;

    // ---- datasets
    std::unique_ptr<plat::Query> Q_Titulo;
    std::unique_ptr<plat::DataSource> DS_Titulo;
    std::unique_ptr<plat::Query> Q_Titulo_Vencimento;
    std::unique_ptr<plat::Query> Q_Titulo_Emissao;
    std::unique_ptr<plat::Query> Q_PastasFechadas;
    std::unique_ptr<plat::Query> Q_Auxiliar;
    std::unique_ptr<plat::Query> Q_Instrucao;
    plat::UpdateSql Upd_Instrucao;  // no statements: the list is never written back
    std::unique_ptr<plat::DataSource> DS_Instrucao;
    std::unique_ptr<plat::Query> Q_Empresa;
    std::unique_ptr<plat::DataSource> DS_Empresa;
    std::unique_ptr<plat::Query> Q_Parametro;
    std::unique_ptr<plat::Query> Q_Parametros_Financeiro;
    std::unique_ptr<plat::Query> Q_VerificaInstrucao;
    std::unique_ptr<plat::Query> Q_Titulo_Altera;
    std::unique_ptr<plat::Query> Q_Atualiza_Titulo;

    // ---- controls
    plat::SpeedButton* b_confirmar;
    plat::Edit* Edit_Instrucao;
    plat::SpeedButton* b_instrucao;
    plat::Label* Lb_Instrucao;
    plat::Edit* Edit_Especie;
    plat::SpeedButton* b_especie;
    plat::Label* Lb_Especie;
    plat::Panel* pnlContaCorrente;
    plat::Edit* EdtEmpresaLocal;
    plat::SpeedButton* b_pesquisaEmpresaLocal;
    plat::Label* lblDescricaoEmpresaLocal;
    plat::Edit* EdtContaCorrente;
    plat::SpeedButton* b_pesquisaContaCorrente;
    plat::Label* lblDescricaoContaCorrente;
    plat::Label* lblDescricaoBanco;
    plat::Label* lblDescricaoAgencia;
    plat::DBLookupCombo* DBLookupComboBox1;  // "E&mpresa"
    plat::CheckBox* CheckBox1;               // "Período"
    plat::DateEdit* DateEdit1;
    plat::DateEdit* DateEdit2;
    plat::RadioButton* RadioVencimento;
    plat::RadioButton* RadioEmissao;
    plat::CheckBox* CheckBox2;  // "Todos os Títulos de Pastas Fechadas"
    plat::CheckBox* cbEspecie;
    plat::Edit* edEspecie;
    plat::SpeedButton* SpeedButton1;
    plat::Label* lbEspecie;
    plat::ComboBox* ComboBox1;  // field
    plat::ComboBox* ComboBox2;  // operator
    plat::Edit* Word_Search;
    plat::RadioButton* RadioMaiuscula;
    plat::RadioButton* RadioMinuscula;
    plat::RadioButton* RadioIdentico;
    plat::SpeedButton* B_Pesquisa;
    plat::SpeedButton* SpeedButton2;  // "Pesquisar e &Incluir"
    plat::SpeedButton* b_seleciona;
    plat::SpeedButton* b_adiciona;
    plat::SpeedButton* b_remove;
    plat::Label* Label6;  // the total
    plat::GridView* DBGrid1;
    plat::GridView* DBGrid2;

    // ---- title list and instruction list
    void B_PesquisaClick();
    void SpeedButton2Click();
    void b_selecionaClick();
    void b_adicionaClick();
    void b_removeClick();
    void b_confirmarClick();
    void Ordena_Coluna(const QString& campo);
    void CheckBox1Click();
    void CheckBox2Click();
    void cbEspecieClick();
    void SpeedButton1Click();
    void edEspecieExit();
    void Montar_SQL_Titulo();
    void Atualiza_Dados();

    // ---- header: instruction, species, local company, account
    void b_instrucaoClick();
    void Edit_InstrucaoExit();
    void b_especieClick();
    void Edit_EspecieExit();
    void Pesquisa_Empresa_Local(bool pesquisa);
    bool Valida_Conta_Corrente(bool pesquisa);

    // The instruction rows this showing wrote in return mode.
    const QList<qint64>& instrucoesGravadas() const { return gravadas_; }

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;

  private:
    void criaConsultas();
    void criaTela();
    void criaCabecalho(QWidget* painel);
    QString textoFonte() const;
    QString condicaoFiltro(QString* valor) const;
    void preparaTitulo(plat::Query& q, const QString& texto, const QString& filtro);
    QString exclusaoListados() const;
    void atualizaBotoes();
    void abreInstrucaoVazia();
    bool verificaInstrucao();
    void preparaLinha(bool especie);
    void preencheLinha(int linha, const plat::Value& data, const plat::Value& complemento,
                       const plat::Value& observacao);
    plat::Value complementoDevolucao(int linha) const;
    void gravaInstrucoes();
    void alteraEspecie(qint64 titulo, qint64 especie);
    void limpaConta();
    qint64 empresaLocal() const;
    plat::Value escolheConta(const QString& numero, qint64 chave, qint64 banco, qint64 empresa,
                             bool pesquisa);

    QString sql_titulo;       // the design text
    QString sql_pesquisa;     // the last search
    QString filtro_pesquisa;  // its bound value
    QString sql_inclusao;     // the last search and add
    QString filtro_inclusao;  // its bound value
    QString ordem_;           // the field the title list is sorted by
    QString sql_devolucao;    // the wizard's title text
    bool excluiDevolvidos_ = false;
    QString tipoComplemento_;
    bool comComplemento_ = false;
    QList<qint64> gravadas_;
    // Owned: released with the batch (owned forms go first).
    QPointer<TF_Instrucao_Titulo_Detalhe> detalhe_;
};

extern TF_Instrucao_Titulo* F_Instrucao_Titulo;

}  // namespace settlement
