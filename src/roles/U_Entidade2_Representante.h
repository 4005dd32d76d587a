#pragma once

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Representante_Clientes.h"
#include "roles/U_Entidade2_Representante_Equipe.h"
#include "roles/U_Entidade2_Representante_Listas.h"
#include "roles/U_Entidade2_Representante_Preferencias.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace roles {

class TF_Entidade2_Representante_Detalhe_Regiao;
class TRepresentanteClientes;

// The sales agent's ("Agente") screen of the entity detail: the party's row
// of TALDA_FIN.REPRESENTANTE with its commission and sales settings, and the
// rows keyed by the agent's code: commission payment criteria, order
// numbering, grouping, sales regions, the client portfolio, the blocking
// history, its commercial lists, its sales team and its substitutes. No control is bound to the
// party: its identity is copied into the agent row when the row is saved.
class TF_Entidade2_Representante : public TF_TelaPapel, public AgenteDasListas {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Representante(QWidget* owner = nullptr);
    ~TF_Entidade2_Representante() override;

    plat::Query qryRepresentante;
    plat::UpdateSql usqlRepresentante;
    plat::DataSource dsRepresentante{&qryRepresentante};
    plat::Query Q_Tipo_Comissao;
    plat::DataSource DS_Tipo_Comissao{&Q_Tipo_Comissao};
    plat::Query Q_Comissao_Variavel;
    plat::DataSource DS_Comissao_Variavel{&Q_Comissao_Variavel};
    plat::Query Q_PagamentoComissao;
    plat::UpdateSql Upd_PagamentoComissao;
    plat::DataSource DS_PagamentoComissao{&Q_PagamentoComissao};
    plat::Query Q_Setor;
    plat::DataSource DS_Setor{&Q_Setor};
    plat::Query Q_Regiao_Venda;
    plat::UpdateSql UPD_Regiao_Venda;
    plat::DataSource DS_Regiao_Venda{&Q_Regiao_Venda};
    plat::Query Q_Bloqueio;
    plat::DataSource DS_Bloqueio{&Q_Bloqueio};

    plat::PageControl* PageControl1;
    plat::TabSheet *tsComissoes, *tsClientes, *tsHistoricoBloqueio, *tsPreferencias,
        *tsEquipeVendas, *tsSuplente;
    plat::PageControl* PageControl2;
    plat::TabSheet *tsCategoriaPedido, *tsLinhas, *tsTabelasPreco, *tsCondicoesPagamento,
        *tsRegioesVenda, *tsEspeciePagamento, *tsCotas;
    plat::PageControl* PageControl3;  // the commission tab's sub-pages
    plat::TabSheet *tsComposicao, *tsComissaoVariavel, *tsCriterioPagamento;

    // Commissions.
    plat::DBEdit* edtTipoComissao;
    plat::SpeedButton* btnTipoComissao;
    plat::DBEdit* edtTipoFechamento;
    plat::SpeedButton* btnTipoFechamento;
    plat::DBRadioGroup* dbrgTipoAgente;
    plat::GroupBox* gbComissaoEquipe;
    plat::DBCheckBox* cbRecebeComissaoEquipe;
    plat::DBEdit* edtTipoComissaoEquipe;
    plat::SpeedButton* btnTipoComissaoEquipe;
    plat::DBRadioGroup* rgBaseCalculo;
    plat::Panel* PnlBaseCalculo;
    plat::DBEdit* edtGerente;
    plat::SpeedButton* btnGerente;
    plat::Label* lblNomeGerente;
    plat::DBCheckBox* cbBloqueioAutomatico;
    plat::DBCheckBox* cbVerificaLimiteCredito;
    plat::DBGrid* grdPagamentoComissao;
    plat::SpeedButton *btnAdicionaCriterio, *btnModificaCriterio, *btnExcluiCriterio;
    plat::DBText* txtPercentualTotal;

    // Regions.
    plat::DBGrid *grdSetor, *grdRegiao;
    plat::SpeedButton *btnAdicionaRegiao, *btnExcluiRegiao, *btnAdicionarTodas;

    std::unique_ptr<TRepresentanteClientes> clientes;
    std::unique_ptr<TRepresentantePreferencias> preferencias;
    std::unique_ptr<TRepresentanteListas> listas;
    std::unique_ptr<TRepresentanteEquipe> equipe;
    plat::DBGrid* grdBloqueio;

    bool Excluiu_Regiao_Representante = false;
    plat::Value tipoComissaoAnterior;

    bool GravaRepresentante();
    // The agent's code; 0 while it has no row.
    qint64 codigoRepresentante() const override;
    void HabilitaComissaoEquipe(int flag);

    void dbrgTipoAgenteChange();
    void edtTipoComissaoExit();
    void edtTipoComissaoEquipeExit();
    void edtGerenteExit();
    void CriterioClick(plat::SpeedButton* sender);
    void btnAdicionaRegiaoClick();
    void btnExcluiRegiaoClick();
    void btnAdicionarTodasClick();
    void PageControl1Change();
    // Saves the agent row first when it is being changed, then puts it back
    // into edit when asked; an agent without a row gets one with its defaults.
    void gravaAntes(bool voltaEdicao = true) override;
    // Not read-only and the party active: the tabs may write.
    bool escreve() const;

  protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void B_GravaClick() override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    TelaPapel& papel() override { return papel_; }

  private:
    void montaConsultas();
    void montaSatelites();
    void montaTela();
    void montaComissoes(QWidget* pagina);
    void montaRegioes(QWidget* pagina);
    void liberaRegiao();
    void qryRepresentanteAfterInsert();
    void qryRepresentanteBeforePost();
    void confereConta();
    void defineCodigo();
    void copiaIdentidade();
    void abreSatelites();
    void abreRegioes();
    void abreTipoComissao();
    bool confereTotais();
    bool confereParametros();

    TF_Entidade2_Representante_Detalhe_Regiao* regiao_ = nullptr;
    bool somenteLeitura_ = false;
    TelaPapel papel_{*this, qryRepresentante, dsRepresentante, registry::teRepresentante};
};

extern TF_Entidade2_Representante* F_Entidade2_Representante;

// The hub's road to this screen.
plat::Form* CriaTelaRepresentante();
void RegistraTelaRepresentante();

}  // namespace roles
