#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace plat {
class BandedGridView;
}

namespace registry {

class TDBMaskEdit;
class TF_PropriedadeRuralDetalhe;
class TF_Entidade2_Cliente_Agente;
class TEntidade2ClienteParametroConta;
class TF_Entidade2_Cliente_Dependente;
class TF_Entidade2_Cliente_Proprietario;
class TF_Entidade2_Cliente_Informacao;
class TClienteListas;
class TAbaClienteECF;
class TAbaClienteComercial;
class TAbaClienteContabilidade;
class TAbaClientePreferencias;

// The client role of the party open in the entity detail form: one row of
// TALDA_FIN.CLIENTE keyed by the party, with the lists of the client's
// sub-records on its tabs. It saves inside the party's transaction and never
// commits it (a few database calls it makes do).
class TF_Entidade2_Cliente : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente() override;

    // Read-only opening (the credit console): set before showing. The show
    // steps run once, then every control is disabled but B_Sair, the classic
    // grids and the map buttons; the record is left unedited and closing asks
    // nothing.
    void setSomenteLeitura(bool on) { somenteLeitura_ = on; }
    bool somenteLeitura() const { return somenteLeitura_; }

    // The record.
    plat::Query qryCliente;
    plat::UpdateSql upd_Cliente;
    plat::DataSource dsCliente{&qryCliente};

    // Lists and look-ups.
    plat::Query qryLocalEntrega, qryGrupoCliente, Q_ParametroConta, Q_ValidaPanel, Q_Dependentes,
        Q_Bloqueio, Q_Instrucao_Cliente, Q_Especie_Cobranca, Q_Ocorrencia, Q_Entidade2_Proprietario,
        Q_Entidade2_Fornecedor, Q_Entidade2_Informacao, Q_Cliente_Linha, Q_Modelo_Etiqueta,
        Q_Categoria_Pedido_Cliente, qryContatoCliente, Q_Secao, Q_CategoriaSaida, qryCND,
        Q_TabelaPreco, Q_CNAECliente, Q_RestricaoSIFCliente, Q_Tipo_Entidade, Q_Parametros,
        Q_Limite, Q_Documentacao, Q_Propriedade, Q_ParametrosVenda, Q_ModalidadeFrete,
        Q_HorarioRecebimento, Q_ClienteRepresentante, qryMatriz, qryFilial, qryCEP, qryCidade;
    plat::DataSource dsModalidadeFrete{&Q_ModalidadeFrete};
    plat::DataSource dsMatriz{&qryMatriz};
    plat::DataSource dsFilial{&qryFilial};

    // Form state.
    QString MASK_CNPJ, MASK_CPF;
    bool inserindoNovo = false;
    bool SolicitouAlteracaoCredito() const { return FSolicitouAlteracaoCredito; }
    QString GuardaValorCredito() const { return FGuardaValorCredito; }
    double vIdTipoAtendimentoOld = 0, vCodigoTipoClienteOld = 0, V_SequencialTipoCliente_OLD = 0;
    bool V_UtilizaTabelaPrecoPadrao = false;
    QString cidade;

    // Controls.
    plat::PageControl* PageControl1;
    plat::TabSheet *tsDadosPessoais, *tsEnderecoCobranca, *TbSCredito, *tsPreferencias, *tsCND,
        *tsSuframa, *tsInformacoesComerciais, *tsContabilidade, *tsRede, *tsFamiliaGrupo,
        *tsAgentes, *tsBloqueios, *tsOcorrencias, *tsDependentes, *tsInformacoes, *tsPropriedades,
        *tsContatos, *tsSecoes, *tsECF, *tsObservacoes;
    // The inner pages of "Preferências".
    plat::PageControl* pgPreferencias;
    plat::TabSheet *tsEspecieCobranca, *tsInstrucaoCobranca, *tsLinhaProduto, *tsDiasFixos,
        *tsModeloEtiqueta, *tsCategoriaPedido, *tsTabelaPreco, *tsFrete, *tsCNAE;
    plat::Label* Label5;
    TDBMaskEdit* dbeCGC;
    plat::DBEdit* dbeInscricaoEstadual;
    TDBMaskEdit* dbeCNPJMatriz;
    plat::DBEdit* dbeRegiaoVenda;
    plat::SpeedButton* sbPesquisaRegiao;
    plat::DBText* txtDescricaoRegiao;
    plat::Label* lblSituacao;
    plat::DBEdit* DBESITUACAO;
    plat::SpeedButton* sbPesquisaSituacao;
    plat::DBText* txtDescricaoSituacao;
    plat::DBEdit *dbeSuframa, *dbeSetor, *dbeSequenciaEntrega, *edtRota, *dbeContato,
        *dbeCargoContato, *dbeTipoCadastro, *dbeInscricaoMunicipal, *dbeCodigoEan;
    plat::DBDateEdit* dbeValidadeSuframa;
    plat::SpeedButton *b_Setor, *btnRota, *b_tipo_cadastro;
    plat::DBText *txtDescricaoSetor, *txtDescricaoRota, *txtDescricaoTipoCadastro;
    plat::DBCheckBox* cbOrgaoPublico;
    plat::Label* lblInscricaoMunicipal;
    plat::Panel* panLimiteCredito;
    plat::Panel* panAbaixoCredito;
    plat::DBEdit* DBE_LimiteCliente;
    plat::DBText* DBT_InfoSituacao;
    plat::Button* B_SolicitarCredito;
    plat::Button* btnAnexarArquivo;

    plat::DBEdit *dbeEnderecoCobranca, *dbeNumeroCobranca, *dbeBairroCobranca, *dbeCidadeCobranca,
        *dbeUFCobranca, *dbeLatitude, *dbeLongitude, *dbeLatitudeCobranca, *dbeLongitudeCobranca;
    plat::DBEdit* dbeCEP;
    plat::SpeedButton *btnPesquisaCEPCobranca, *sbPesquisaCEP, *btnMapsPrincipal, *btnMapsCobranca;

    plat::DBCheckBox *cbIncluirTaxaAdicional, *cbIncluirTelemarketing, *cbConsumidorFinal,
        *cbEnviarArquivoExpedicao, *cbExportarModuloPDV, *cbBeneficioPisCofins, *cbObsPisCofins,
        *cbUtilizaDiasFixos, *cbCobrarFrete;
    QWidget* dbeHorarioRecebimento;  // the receiving-hours box
    plat::DBEdit *dbeAliquotaPis, *dbeAliquotaCofins, *dbeDescontoVendaECF, *dbeConta,
        *dbeFormaAnaliseCredito;
    plat::SpeedButton* btnFormaAnaliseCredito;
    plat::DBLookupCombo* dblcModalidadeFrete;
    plat::DBGrid* dbgRede;
    plat::SpeedButton* btnArquivo;

    // The satellite grids and their buttons, in the order they were made.
    struct Satelite {
        plat::DBGrid* grid;
        plat::Query* query;
        std::vector<plat::SpeedButton*> botoes;
    };
    std::vector<Satelite> satelites;
    plat::DBGrid* satelite(const QString& grid) const;
    plat::SpeedButton* botaoSatelite(const QString& nome) const;
    plat::DataSource dsGrupoCliente{&qryGrupoCliente};

    // Before a satellite action: the client row, when it is being inserted or
    // changed, is saved; true when it was saved or nothing was pending.
    bool SalvaClienteAntes();
    // Family/group satellite.
    void sbInsFamiliaGrupoClick();
    void sbEditFamiliaGrupoClick();
    void sbDelFamiliaGrupoClick();
    // Reads the list again and stands on the pair, or on the last row.
    void AtualizaGridFamiliaGrupo(const plat::Value& cliente, const plat::Value& familia,
                                  const plat::Value& grupo);

    // Delivery places, collection instructions and species, occurrences and
    // sales agents: their editors work on these lists.
    plat::UpdateSql Upd_LocalEntrega, UPD_Instrucao_Cliente, Upd_Especie_Cobranca, Upd_Ocorrencia,
        Upd_ClienteRepresentante;
    plat::DataSource dsLocalEntrega{&qryLocalEntrega};
    plat::DataSource DS_Instrucao_Cliente{&Q_Instrucao_Cliente};
    plat::DataSource DS_Especie_Cobranca{&Q_Especie_Cobranca};
    plat::DataSource DS_Ocorrencia{&Q_Ocorrencia};
    plat::DataSource DS_ClienteRepresentante{&Q_ClienteRepresentante};
    plat::BandedGridView* view_LocalEntrega = nullptr;
    TF_Entidade2_Cliente_Agente* F_Agente = nullptr;
    void sbInsLocalEntregaClick();
    void sbEditLocalEntregaClick();
    void editaLocalEntrega(const char* botao, bool novo);
    void sbDelLocalEntregaClick();
    void view_LocalEntregaLocalizacaoPropertiesButtonClick();
    enum class AcaoSatelite { Adiciona, Modifica, Exclui };
    void SpeedButton7Click(AcaoSatelite acao);
    void SpeedButto11Click(AcaoSatelite acao);
    void SpeedButton14Click(AcaoSatelite acao);
    // False when more than one species is the client's default.
    bool ValidaEspeciePadrao();
    void SpeedButton1Click();
    void SpeedButton8Click();
    void SpeedButton3Click();
    void SpeedButton17Click();
    // Brings back the client's excluded link to the agent while a new one is
    // being added; true when it did.
    bool AtualizaDataExclusaoAgente(const plat::Value& p_codigo_representante,
                                    const plat::Value& p_codigo_cliente);

    // Operations.
    bool GravaCliente();
    bool CEPCadastrado(const QString& cep);
    bool ValidaCNPJMatriz();
    void HabilitaSituacao(double idEntidade);
    bool PermiteAlterarRegiao();
    void AtualizaConsumidorFinal();
    // A database call that commits in the middle of the party's edit: the
    // commit goes through the entity detail form, which opens the next
    // transaction (and, when the commit fails, tells the user and reads the
    // party and this screen again).
    void ConfirmaTransacaoEntidade();
    // Reads the record and the lists again, as when the screen was opened.
    void RecarregaTela();
    void PreparaDetalhe(const QString& formaJuridica, const QString& cnpj);
    void InsereLimiteCredito(plat::DataSet& AQuery);
    void HabilitaEnderecoCobranca(bool habilitar);
    // The key filter of the coordinate edits: the key as it goes on, or no key.
    static QChar FiltraTeclaCoordenada(const QString& texto, QChar key);

    // Handlers.
    void B_SolicitarCreditoClick();
    void sbPesquisaRegiaoClick();
    void sbPesquisaSituacaoClick();
    void b_SetorClick();
    void b_tipo_cadastroClick();
    void btnRotaClick();
    void dbeRegiaoVendaExit();
    void DBESITUACAOExit();
    void dbeSetorExit();
    void dbeTipoCadastroExit();
    void edtRotaExit();
    void BeneficioPisCofinsClick();
    bool dbeCEPExit();  // false refuses the exit
    void btnPesquisaCEPCobrancaClick();
    void sbPesquisaCEPClick();
    void btnMapsClick(const char* latitude, const char* longitude);
    void btnArquivoClick();
    void PageControl1Change();
    // The "Crédito" tab's request list.
    void B_AdicionaLimiteClick();
    void B_ModificaLimiteClick();
    void B_ExcluiLimiteClick();
    void B_AdicionaDocumentoClick();
    void B_RegistrarDocumentoClick();
    void B_ExcluiDocumentoClick();

    // The "Propriedades Rurais" tab.
    TF_PropriedadeRuralDetalhe* F_PropriedadeRuralDetalhe = nullptr;
    void B_AdicionaPropriedadeClick();
    void B_ModificaPropriedadeClick();
    void B_ExcluiPropriedadeClick();

    // Product lines, accounts per company and per sales category, CND.
    TEntidade2ClienteParametroConta* ParametroConta = nullptr;
    // Inserts the client row when there is none, then saves it first.
    bool PreparaClienteSatelite();
    void B_Adiciona_linhaClick();
    void b_modifica_linhaClick();
    void B_Exclui_LinhaClick();
    void SpeedButton23Click();
    void SpeedButton19Click();
    void Sb_ExcluiContaCategoriaClick();
    void btnIncluirCNDClick();
    void btnAlterarCNDClick();
    void btnExcluiCNDClick();
    void ligaLinhasContasCND();
    void habilitaLinhasContasCND();
    void editaLinha(bool nova);
    plat::Value codigoClienteSatelite();

    // Dependants, owners and supplier information: editors made once.
    TF_Entidade2_Cliente_Dependente* F_Dependente = nullptr;
    TF_Entidade2_Cliente_Proprietario* F_Proprietario = nullptr;
    TF_Entidade2_Cliente_Informacao* F_Informacao = nullptr;
    void b_adiciona_dependenteClick();
    void b_modifica_dependenteClick();
    void b_exclui_dependenteClick();
    void B_ADICIONA2Click();
    void B_MODIFICA2Click();
    void B_EXCLUI2Click();
    void B_Adiciona_Info_EspecificasClick();
    void B_modifica_Info_EspecificasClick();
    void B_Exclui_Info_EspecificasClick();
    // Label models, CNAE codes, price tables, sections, contacts, SIF codes.
    std::unique_ptr<TClienteListas> Listas;
    friend class TClienteListas;

    // The commercial, accounting, preference and point-of-sale tabs, the
    // order categories and the attached files.
    std::unique_ptr<TAbaClienteECF> abaECF;
    std::unique_ptr<TAbaClienteComercial> abaComercial;
    std::unique_ptr<TAbaClienteContabilidade> abaContabilidade;
    std::unique_ptr<TAbaClientePreferencias> abaPreferencias;
    plat::UpdateSql upd_Categoria_Pedido_Cliente;
    plat::DataSource dsCategoriaPedidoCliente{&Q_Categoria_Pedido_Cliente};
    void montaAbasCliente();
    void btnAnexarArquivoClick();
    void B_AdicionaCategoriaClick();
    void B_ModificaCategoriaClick();
    void B_ExcluiCategoriaClick();

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void B_GravaClick() override;

  private:
    void montaConsultas();
    void montaTela();
    void abreRegistro();
    void montaSatelites();
    void montaAbaCredito();
    void montaAbaPropriedades();
    void reabrePropriedades();
    // One pending request at a time: "Adiciona" off and "Exclui" on while the
    // newest request is pending.
    void regraBotoesLimite();
    void regraBotoesDocumento();
    void ligaSatelitesProntos();
    // Dependants, owners and supplier information.
    void ligaSatelitesPessoas();
    // The satellite's buttons run the actions; its pop-up menu's items click
    // a button only while it is enabled.
    void ligaSatelite(const char* grade, const char* menu,
                      const std::vector<std::function<void()>>& acoes);
    void habilitaFamiliaGrupo();
    void habilitaBotoesCredito();
    void montaSatelitesCobranca();
    void montaLocalEntrega();
    bool salvaClienteCobranca();
    plat::SpeedButton* botaoCobranca(const char* nome) const;
    void qryClienteAfterOpen();
    void qryClienteAfterInsert();
    void qryClienteBeforePost();
    void qryClienteUpdateError(const plat::DbError& e, plat::DataSet::UpdateAction& action);
    void dsClienteDataChange();
    void legendaDocumento(bool nDocumento);
    void regraPainelCredito();
    void abreSatelite(plat::Query& q);
    bool editando() const { return qryCliente.editing(); }
    void editaSeNecessario();
    bool fechamentoPermitido();
    int configInt(const QString& coluna);
    int webserviceCep();
    QString formaJuridica();
    void aplicaRespostaCep();
    void liberaMapas();

    bool somenteLeitura_ = false;
    std::vector<plat::Value> ultimoGrupoGravado_;
    bool FSolicitouAlteracaoCredito = false;
    QString FGuardaValorCredito;
};

extern TF_Entidade2_Cliente* F_Entidade2_Cliente;

// The screen as the entity detail's role hub makes it for the client role
// (into F_Entidade2_Cliente); RegistraTelaCliente puts that road back.
plat::Form* CriaTelaCliente();
void RegistraTelaCliente();

}  // namespace registry
