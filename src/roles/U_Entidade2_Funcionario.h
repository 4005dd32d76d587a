#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "roles/DonoPessoa.h"
#include "roles/TelaPapel.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace roles {

class ArquivosFuncionario;
class FolhaFuncionario;
class ObjetosCustoFuncionario;
class PermissoesFuncionario;
class VinculosFuncionario;

// The employee's screen of the entity detail: the party's rows of
// TALDA_RH.FUNCIONARIO of type 'PR', one per company and one more for every
// re-admission. The row is also the permission profile of the database user
// it names, so every post is committed at once.
class TF_Entidade2_Funcionario : public TF_TelaPapel, public TDonoPessoa {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Funcionario(QWidget* owner = nullptr);
    ~TF_Entidade2_Funcionario() override;

    plat::Query qryFuncionario;
    plat::UpdateSql usqlFuncionario;
    plat::DataSource dsFuncionario{&qryFuncionario};
    plat::Query qryParametroFolha;
    plat::Query qryTipoDeficiencia;
    plat::Query Q_RegistroDemissoes;
    plat::DataSource dsRegistroDemissoes{&Q_RegistroDemissoes};

    plat::PageControl* PageControl1;
    plat::TabSheet* tsGeral;
    plat::TabSheet* tsDocumentos;
    plat::TabSheet* tsEmpresasPermitidas;
    plat::TabSheet* tsSubordinados;
    plat::TabSheet* tsObjetosCusto;
    plat::TabSheet* tsPermissoes;
    plat::TabSheet* tsFolhaPagamento;
    plat::TabSheet* tsManutencaoIndustrial;

    // Geral
    plat::DBText* lblEntidade;
    plat::DBEdit* dbeEmpresa;
    plat::SpeedButton* sbEmpresa;
    plat::DBText* txtEmpresa;
    plat::DBEdit* dbeCodigoRE;
    plat::DBEdit* dbeObjetoCusto;
    plat::SpeedButton* sbObjetoCusto;
    plat::DBText* txtObjetoCusto;
    plat::DBEdit* dbeUsername;
    plat::SpeedButton* sbUsername;
    plat::DBEdit* dbeConta;
    plat::SpeedButton* sbConta;
    plat::DBText* txtConta;
    plat::DBEdit* dbeFuncao;
    plat::SpeedButton* sbFuncao;
    plat::DBText* txtFuncao;
    plat::DBEdit* dbeReferencia;
    plat::SpeedButton* sbReferencia;
    plat::DBRadioGroup* rgSituacao;
    // Documentos
    plat::DBEdit* dbePIS;
    plat::DBText* txtRG;
    plat::DBEdit* dbeOrgaoEmissor;
    plat::DBDateEdit* dbeDataEmissaoRG;
    plat::DBEdit* dbeUFEmissao;
    plat::SpeedButton* sbUFEmissao;
    plat::DBEdit* dbeCNH;
    plat::DBDateEdit* dbeValidadeCNH;
    plat::DBEdit* dbeSeguradora;
    plat::SpeedButton* sbSeguradora;
    plat::DBText* txtSeguradora;
    plat::DBEdit* dbeCodigoSeguro;
    plat::DBDateEdit* dbeVigenciaSeguro;
    // Manutenção Industrial
    plat::DBCurrencyEdit* dbeCustoNormal;
    plat::DBCurrencyEdit* dbeCustoExtra;
    plat::DBCurrencyEdit* dbeCustoTerceiro;
    // Folha Pagamento / Demissão
    plat::PageControl* pcFolha;
    plat::TabSheet* tsDemissao;
    plat::TabSheet* tsArquivosDigitais;
    plat::DBText* txtDataDemissao;
    plat::DBText* txtCausaDemissao;
    plat::DBText* txtAvisoPrevio;
    plat::DBText* txtTipoAviso;
    plat::DBText* txtCagedDemissao;
    plat::SpeedButton* sbReadimitirFuncionario;
    plat::DBGrid* grdRegistroDemissoes;
    plat::SpeedButton* SpeedButton1;  // "Exibir Detalhes"
    plat::SpeedButton* B_Retornar;

    // Opens the party's rows; 0 in codigoRe or codigoEmpresa means any.
    void AbreQuery(qint64 idEntidade, qint64 codigoRe, qint64 codigoEmpresa);
    bool GravaFuncionario();
    void AtualizaParametros();
    void AtualizaComponente(bool ativa);
    // "Permissões" is shown to a TALDA_ADMIN holder or the user TALDA.
    static bool PodeVerPermissoes();

    void dbeEmpresaExit();
    void dbeObjetoCustoExit();
    void dbeUsernameExit();
    void dbeContaExit();
    void dbeFuncaoExit();
    void dbePISExit();
    void dbeSeguradoraExit();
    void sbReferenciaClick();
    void sbReadimitirFuncionarioClick();
    void SpeedButton1Click();
    void B_RetornarClick();

    // Set by the per-company chooser while it shows: the company of its
    // current line, and what reads its list again when this screen closes.
    std::function<qint64()> EmpresaDaEscolha;
    std::function<void()> AoFecharEscolha;

    PermissoesFuncionario& permissoes() { return *permissoes_; }
    FolhaFuncionario& folha() { return *folha_; }
    VinculosFuncionario& vinculos() { return *vinculos_; }
    ObjetosCustoFuncionario& objetosCusto() { return *objetos_; }
    ArquivosFuncionario& arquivos() { return *arquivos_; }

    // The satellites' view of the row.
    plat::Value CodigoFuncionario() override;
    // The row exists (an empty screen starts one) and is stored when being
    // changed; a refused save raises.
    bool GravaPessoa() override;
    void AtualizaGridDependente(const plat::Value& idDependente) override;
    void AtualizaGridEmpresa(const plat::Value& sequencial) override;
    void AtualizaGridSubordinados(const plat::Value& sequencial);
    bool LinhaExiste() const;
    bool DemissaoVazia();
    // "Geral" shown and the company field focused.
    void FocaEmpresa();
    // The payroll parameters' company: the row's, else the current one.
    plat::Value EmpresaDaFolha();
    void GuardaDataAdmissao();
    // The last exam follows a changed admission date while none is set.
    void ExameDaAdmissao();
    // The rows read again for the party, with the filters they had.
    void ReabreFuncionario();

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void FormCloseQuery(bool& canClose) override;
    void FormDestroy() override;
    void B_GravaClick() override;
    TelaPapel& papel() override { return papel_; }

  private:
    void montaConsultas();
    void montaTela();
    void montaGeral();
    void montaDocumentos();
    void montaManutencao();
    void montaDemissao();
    void ligaPesquisas();
    void qryFuncionarioAfterInsert();
    void qryFuncionarioBeforePost();
    void qryFuncionarioAfterOpen();
    void aoMudarDados();
    void aplicaModoDaAba();
    void PageControl1Change();
    void pcFolhaChange();
    void reabreParametroFolha();
    // The checks before post, in their order; each refusal has shown its
    // message and aborts.
    void checaEmpresaRepetida();
    void checaReferenciaNumerica();
    void checaMotorista();
    void checaRegistroRepetido();
    void resolveCodigos();
    void resolveContaContabil();
    void checaDeficiencia();
    void checaUsername();
    void checaSeguradora();
    void codigosNovaLinha();
    qint64 codigoRe(const plat::Value& empresa, qint64 codigoFuncionario);
    qint64 proximoRegistroEmpresa(const plat::Value& empresa);
    bool mostraRetorno() const;

    TelaPapel papel_{*this, qryFuncionario, dsFuncionario, registry::teFuncionario};
    std::unique_ptr<PermissoesFuncionario> permissoes_;
    std::unique_ptr<FolhaFuncionario> folha_;
    std::unique_ptr<VinculosFuncionario> vinculos_;
    std::unique_ptr<ObjetosCustoFuncionario> objetos_;
    std::unique_ptr<ArquivosFuncionario> arquivos_;
    qint64 filtroRe_ = 0;
    qint64 filtroEmpresa_ = 0;
    bool mostrando_ = false;
    QDateTime oldDataAdmissao;
    qint64 entidade_ = 0;
};

extern TF_Entidade2_Funcionario* F_Entidade2_Funcionario;

// The hub's road to this screen: made for the open party, all its companies.
plat::Form* CriaTelaFuncionario();
void RegistraTelaFuncionario();

}  // namespace roles
