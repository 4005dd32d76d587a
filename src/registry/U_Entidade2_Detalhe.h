#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace registry {

class TF_CEP;
class TF_SEFAZ;

// The identity snapshot of a party, copied from the open entity row.
struct TEntidade {
    qint32 ID = 0;
    qint32 CodigoEntidade = 0;
    QString Aprovacao;
    QString TipoPessoa;
    QString CGC;
    QString IE;
    QString Nome;
    QDateTime DataNascimento;
    QString Fantasia;
    QString CEP;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString UF;
    QString CaixaPostal;
    QString EMail;
    QString Fone;
    QString FAX;
    QString Obs;
    QString Celular;
    QDateTime DataValidade;
};

enum TTipoConsulta { Cadastro, Consulta, Pesquisa, ConsultaParcial };

// The nine roles, by their bit in a role set.
enum TTipoEntidade {
    teAssessorPecuario = 0,
    teCliente,
    teFornecedor,
    teFuncionario,
    tePecuarista,
    teRepresentante,
    teTransportadora,
    teCooperado,
    teTerceiro,
};
constexpr int kTiposEntidade = 9;

// A set of roles, one bit per role.
using TTiposEntidade = quint16;
void IncluiTipoEntidade(TTiposEntidade& set, TTipoEntidade tipo);
bool ContemTipoEntidade(TTiposEntidade set, TTipoEntidade tipo);
void LimpaTiposEntidade(TTiposEntidade& set);

// What the hub knows of each role: its fixed code, its column of
// Q_Parametro_Setup and the class of the screen that maintains it.
struct TPapelEntidade {
    int codigo;
    const char* colunaSetup;
    const char* telaClasse;
};
const TPapelEntidade& PapelEntidade(TTipoEntidade tipo);

// Role screens are not part of this unit: each registers how it is made,
// under its class name ("TF_Entidade2_Fornecedor", the employee chooser
// "TF_Entidade2_Detalhe_Funcionario_Empresa"). The hub shows the form
// modally and releases it. An empty factory removes the registration.
using TFabricaTelaEntidade = std::function<plat::Form*()>;
void RegistraTelaEntidade(const QString& classe, TFabricaTelaEntidade fabrica);
bool TelaEntidadeRegistrada(const QString& classe);

// The cattle farmer's row keeps its own copy of the party's document; the
// farmer unit registers how that copy follows a changed document (old, new)
// inside the party's save. An empty function removes it.
using TDocumentoPecuarista = std::function<void(const QString& antigo, const QString& novo)>;
void RegistraDocumentoPecuarista(TDocumentoPecuarista atualiza);

// What a role screen does when it saves inside the open detail form: its
// cached changes written, the party's relationship row for the role added
// when missing, its cache cleared; never a commit. On an error the row goes
// back into edit and the error propagates.
void GravaPapelEntidade(plat::DataSet& papel, TTipoEntidade tipo);

// Masked edit over a record field. The mask is given in the configuration's
// notation ("99.999.999/9999-99;1;_"); a text without any digit or letter
// stores Null.
class TDBMaskEdit : public plat::DBEdit {
  public:
    TDBMaskEdit(const QString& name, QWidget* parent);
    void setEditMask(const QString& mask);
    QString editMask() const { return mask_; }

  protected:
    void store(plat::Field& f) override;

  private:
    QString mask_;
};

// The entity detail form: one party with its contacts and roles, edited in
// one database transaction, and the hub that opens each role's screen.
class TF_Entidade2_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Detalhe(QWidget* owner = nullptr);
    ~TF_Entidade2_Detalhe() override;

    // Datasets.
    plat::Query qryEntidade;
    plat::UpdateSql usqlEntidade;
    plat::DataSource dsEntidade{&qryEntidade};
    plat::Query Q_ConfigTalda;
    plat::Query Q_Parametro_Setup;
    plat::Query qrySetupEntidade;
    plat::Query qryCPF_CNPJ;
    plat::Query qryDelRelacEntidade;
    plat::Query qryLocalizaEnderecoClientes;
    plat::DataSource dsLocalizaEnderecoClientes{&qryLocalizaEnderecoClientes};
    plat::Query Q_BloqueioDesbloqueio;
    plat::Query Q_Proprietario;
    plat::Query qryCEP;
    plat::Query qryCidade;
    plat::Query Q_Email;
    plat::UpdateSql Upd_Email;
    plat::DataSource dsEmail{&Q_Email};
    plat::Query Q_TipoEmail;
    plat::DataSource dsTipoEmail{&Q_TipoEmail};
    plat::Query Q_Telefones;
    plat::UpdateSql Upd_Telefones;
    plat::DataSource dsTelefones{&Q_Telefones};

    // Role rows, by role bit, with their update objects.
    plat::Query qryAssessorPecuario, qryCliente, qryFornecedor, qryFuncionario, qryPecuarista,
        qryRepresentante, qryTransportadora, qry_Cooperado, qryTerceiro;
    plat::UpdateSql usqlAssessorPecuario, usqlCliente, usqlFornecedor, usqlFuncionario,
        usqlPecuarista, usqlRepresentante, usqlTransportadora, UsqlCooperado, usqlTerceiro;
    plat::Query& qryTipo(TTipoEntidade tipo);

    // Public members the openers and role screens use.
    QString situacao;
    QString cidade;
    QString endereco;
    double codigoFuncionarioVeiculo = 0;
    bool ativandoDaTelaVeiculos = false;
    bool alterandoCliente = false;
    bool cadastraEnderecoCliente = false;
    bool FlagAnaliseCreditoDetalhes() const { return FFlagAnaliseCreditoDetalhes; }
    void setFlagAnaliseCreditoDetalhes(bool on) { FFlagAnaliseCreditoDetalhes = on; }
    TTiposEntidade TiposPermitidos = 0;  // the roles the user may register
    TF_CEP* F_CEP = nullptr;
    TF_SEFAZ* F_SEFAZ = nullptr;

    // Controls.
    plat::PageControl* PageControl1;
    plat::TabSheet* tsDados;
    plat::TabSheet* tsEmail;
    plat::TabSheet* tsTelefones;
    plat::GroupBox* gbTiposEntidade;
    std::array<plat::RadioButton*, kTiposEntidade> rbTipos{};
    std::array<plat::CheckBox*, kTiposEntidade> cbTipos{};
    plat::RadioButton *rbAssessorPecuario, *rbCliente, *rbFornecedor, *rbFuncionario, *rbPecuarista,
        *rbRepresentante, *rbTransportadora, *rbCooperado, *rbTerceiro;
    plat::CheckBox *cbAssessorPecuario, *cbCliente, *cbFornecedor, *cbFuncionario, *cbPecuarista,
        *cbRepresentante, *cbTransportadora, *cbCooperado, *cbTerceiro;
    plat::Button* bbEditTipoEntidade;
    plat::Button* bbDelTipoEntidade;
    plat::SpeedButton* B_Historico;
    plat::SpeedButton* B_Bloquear;
    plat::Panel* PnlEntidadeBloqueada;
    plat::DBRadioGroup* dbrgFormaJuridica;
    plat::Label* lblCodigo;
    plat::DBEdit* edtCodigoEntidade;
    plat::Label* lblDocumento;
    TDBMaskEdit* edtCPF_CNPJ;
    plat::SpeedButton* btnPesquisaCPF_CNPJ;
    plat::DBCheckBox* CB_DocumentoTemporario;
    plat::Label* lblInscricaoEstadual;
    plat::DBEdit* edtRG_Inscricao;
    plat::DBEdit* edtInscricaoMunicipal;
    plat::Label* lblNome;
    plat::DBEdit* edtNome;
    plat::DBEdit* edtFantasia;
    TDBMaskEdit* edtCEP;
    plat::SpeedButton* btnPesquisaCEP;
    plat::SpeedButton* sbCadastroCep;
    plat::DBEdit* edtEndereco;
    plat::DBEdit* edtNumero;
    plat::DBEdit* edtComplemento;
    plat::DBEdit* edtBairro;
    plat::DBEdit* edtCidade;
    TDBMaskEdit* edtUF;
    plat::DBEdit* edtCodigoPais;
    plat::SpeedButton* btnPais;
    plat::DBText* txtDescricaoPais;
    plat::DBEdit* edtFone;
    plat::DBEdit* edtFax;
    plat::DBEdit* edtCelular;
    plat::Label *lblFone, *lblFax, *lblCelular;
    plat::DBEdit* edtEmail;
    plat::DBEdit* edtContato;
    plat::DBEdit* edtCaixaPostal;
    plat::DBMemo* memObservacao;
    plat::GroupBox* gbDadosAdicionais;
    plat::Panel* pnlPessoaJuridica;
    plat::SpeedButton* SpeedButton1;  // taxpayer-registry refresh
    plat::DBCheckBox* cbSimplesNacional;
    plat::DBEdit* edtCNAE;
    plat::Panel* pnlPessoaFisica;
    plat::DBDateEdit* edtDataNascimento;
    plat::Panel* pnlNumeroRG;
    plat::DBEdit* edtNumeroRG;
    plat::Panel* pnlRegimeEspecial;
    plat::DBCheckBox* cbRegimeEspecial;
    plat::Panel* pnlConsultaSefaz;
    plat::DBGrid* dbgEmail;
    plat::Button* B_AdicionaEmail;
    plat::Button* B_ExcluiEmail;
    plat::DBGrid* dbgTelefones;
    plat::Button* B_Adiciona;
    plat::Button* B_Exclui;

    // Hand-over to role screens and openers.
    void PreparaDetalhe(int IDEnt, bool Insere);
    void PegaDadosEntidade(TEntidade& Entidade);
    bool Verifica_Permissao_Manutencao_Agente();
    // The client's initial credit-limit request ('EN', pending), for the
    // adjusted limit of the client's record; the client screen asks it too.
    static void InsereLimiteCredito(plat::DataSet& AQuery);
    void DetalhesAnaliseCredito();

    // The hub and the save.
    bool GravaEntidade();
    // Commits the party's transaction in the middle of its edit (a record
    // editor's save, a database call that commits) and opens the next one.
    // A commit that fails took the edit with it: the user is told, the party
    // and the client screen are read again in a new transaction, and the
    // action ends silently.
    void ConfirmaTransacaoEntidade();
    void bbEditTipoEntidadeClick();
    void bbDelTipoEntidadeClick();
    void B_BloquearClick();
    void B_HistoricoClick();
    void RadioTipoClick();
    void HabilitaTiposEntidade();
    QString ListaCodigosTipoEntidade();

    // Identity.
    bool ValidaCPFCNPJ();
    bool VerificaCPFCNPJDuplicado();
    void ValidaTelefone(int modo, const QString& texto, QChar tipo);
    void dbrgFormaJuridicaClick();
    void dbrgFormaJuridicaExit();
    void edtCPF_CNPJExit();
    void edtNomeExit();
    void edtRG_InscricaoExit();
    void btnPesquisaCPF_CNPJClick();

    // Contacts and addresses.
    void B_AdicionaEmailClick();
    void B_ExcluiEmailClick();
    void B_AdicionaClick();
    void B_ExcluiClick();
    void VerificaEmailFaturamento();
    void PostaEmailPendente();
    bool VerificaCEPCadastrado(const QString& cep);
    void edtCEPExit();
    void btnPesquisaCEPClick();
    void sbCadastroCepClick();
    void btnPaisClick();
    void edtCodigoPaisExit();

    // Taxpayer registry.
    void ConsultarDadosSefaz(const QString& CNPJ, const QString& UF, double codigoEmpresa,
                             double codigoCliente, TTipoConsulta tipo);
    void SpeedButton1Click();

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

  private:
    void montaTela();
    void montaConsultas();
    void montaPapeis();
    void AbreTiposEntidade(bool abre);
    void CarregaPermissoesTipoEntidade();
    void MarcaTiposEntidade();
    void aplicaEntidade();
    // The party's identity into the rows of the roles it holds; false, with
    // the user told which role refused, when one did (its rows back as read).
    bool copiaParaPapeis();
    void descartaEdicao();
    void recarregaEntidade();
    void reabreContatos();
    void qryEntidadeNewRecord();
    void qryEntidadeAfterInsert();
    void qryEntidadeBeforePost();
    void aplicaMascaras();
    void comitaTransacao();
    bool algumPapelMarcado() const;
    bool papelMarcado(TTipoEntidade t) const;
    int tipoSelecionado() const;
    void abreTela(const QString& classe);
    bool brasil();
    int configInt(const QString& coluna);
    void focaCampo(QWidget* w);
    void fecha(int resultado);
    void mostraInativa(bool inativa);
    void apagaPapel(TTipoEntidade t);
    void InsereOcorrenciaSefaz(double codigoCliente, const QString& CNPJ);
    void BloqueiaClienteSefaz(double codigoCliente);

    QString cnpj;
    QString MASK_CPF;
    QString MASK_CNPJ;
    QString cpfCnpjLido_;  // the document as the row was read
    bool FFlagAnaliseCreditoDetalhes = false;
};

extern TF_Entidade2_Detalhe* F_Entidade2_Detalhe;

}  // namespace registry
