#pragma once

#include <QHash>
#include <vector>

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

namespace plat {
class PopupMenu;
}

namespace roles {

class TF_Entidade2_Funcionario_Referencias;
struct CampoTerceiro;
struct PesquisaTerceiro;

// The third party's screen of the entity detail: an outside person (a
// contracted driver, typically) kept in TALDA_RH.FUNCIONARIO with TIPO 'TR'.
// One row per party is edited; once stored its company never changes. A
// stored row is committed at once, with whatever the party had pending.
class TF_Entidade2_Terceiro : public TF_TelaPapel, public TDonoPessoa {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Terceiro(QWidget* owner = nullptr);
    ~TF_Entidade2_Terceiro() override;

    plat::Query qryFuncionario;
    plat::UpdateSql usqlFuncionario;
    plat::DataSource dsFuncionario{&qryFuncionario};
    plat::Query qryFuncEmpresa;
    plat::DataSource dsFuncEmpresa{&qryFuncEmpresa};
    plat::Query qryFuncDependente;
    plat::DataSource dsFuncDependente{&qryFuncDependente};
    plat::Query qryReferencias;
    plat::UpdateSql usqlReferencias;
    plat::DataSource dsReferencias{&qryReferencias};
    plat::Query Q_Historico;
    plat::DataSource dsHistorico{&Q_Historico};
    plat::Query Q_Arquivo;
    plat::UpdateSql usqlArquivo;
    plat::DataSource dsArquivo{&Q_Arquivo};
    plat::Query qryTipoDeficiencia;
    plat::DataSource dsTipoDeficiencia{&qryTipoDeficiencia};

    plat::PageControl* PageControl3;
    plat::TabSheet* tsDadosPessoais;
    plat::TabSheet* tsDocumentos;
    plat::TabSheet* tsIdentificacao;
    plat::TabSheet* tsDependentes;
    plat::TabSheet* tsFotos;
    plat::TabSheet* tsReferencias;
    plat::TabSheet* tsHistoricoBloqueio;

    plat::DBEdit* dbeEmpresa = nullptr;
    plat::SpeedButton* sbEmpresa = nullptr;
    plat::DBEdit* dbeReferencia = nullptr;
    plat::SpeedButton* sbReferencia = nullptr;
    plat::DBEdit* dbePIS = nullptr;
    plat::DBCheckBox* cbDeficiente = nullptr;
    plat::DBLookupCombo* cbxTipoDeficiencia = nullptr;
    plat::Image* imgFoto = nullptr;
    plat::Image* imgAssinatura = nullptr;
    plat::DBGrid* grdDependentes = nullptr;
    plat::SpeedButton* B_AdicionaDependente = nullptr;
    plat::SpeedButton* B_ModificaDependente = nullptr;
    plat::SpeedButton* B_ExcluiDependente = nullptr;
    plat::DBGrid* grdReferencias = nullptr;
    plat::SpeedButton* B_AdicionaReferencia = nullptr;
    plat::SpeedButton* B_ModificaReferencia = nullptr;
    plat::SpeedButton* B_ExcluiReferencia = nullptr;
    plat::SpeedButton* B_AdicionaArquivo = nullptr;
    plat::SpeedButton* B_ExcluiArquivo = nullptr;
    // The photo files two by two; the first shown is the list's current.
    std::vector<plat::Image*> imgArquivos;
    plat::DBText* txtSituacaoAtual = nullptr;
    plat::DBGrid* grdHistorico = nullptr;
    plat::PopupMenu* pmHistorico = nullptr;

    // The edit and the look-up button of a column, by the column's name.
    plat::DBEdit* Edit(const QString& coluna) const { return edits_.value(coluna); }
    plat::SpeedButton* Botao(const QString& coluna) const { return botoes_.value(coluna); }

    // Opens the party's row; 0 in codigoEmpresa or codigoRe means any.
    void AbreQuery(qint64 codigoEmpresa, qint64 codigoRe, qint64 idEntidade);
    // Stored and committed; true when stored or nothing to store, raises on
    // failure with the row back in edit.
    bool GravaTerceiro();
    void AtualizaParametros();
    void CarregaFoto();

    // TDonoPessoa
    plat::Value CodigoFuncionario() override;
    bool GravaPessoa() override;
    void AtualizaGridDependente(const plat::Value& idDependente) override;
    void AtualizaGridEmpresa(const plat::Value& sequencial) override;

    void sbReferenciaClick();
    void dbePISExit();
    void dbeEmpresaExit();
    void AdicionaDependente();
    void ModificaDependente();
    void ExcluiDependente();
    void AdicionaEmpresa();
    void ExcluiEmpresa();
    void AdicionaReferencia();
    void ModificaReferencia();
    void ExcluiReferencia();
    void imgFotoDblClick();
    void imgAssinaturaDblClick();
    void AdicionaArquivo();
    void ExcluiArquivo();
    void AbreArquivo();

  protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void B_GravaClick() override;
    TelaPapel& papel() override { return papel_; }

  private:
    void montaConsultas();
    void montaConsultasListas();
    void montaTela();
    void montaDadosPessoais();
    void montaDocumentos();
    void montaIdentificacao();
    void montaDependentes();
    void montaFotos();
    void montaReferencias();
    void montaHistorico();
    void ligaPesquisas();
    void poeCampos(QWidget* pagina, const std::vector<CampoTerceiro>& campos);
    void pesquisa(const PesquisaTerceiro& p);
    void saidaPesquisa(const PesquisaTerceiro& p);
    void aoMudarDados();
    void PageControl3Change();
    void poeFpasDaEmpresa();
    void qryFuncionarioAfterInsert();
    void qryFuncionarioBeforePost();
    void codigosNovaLinha();
    void checaEmpresaRepetida();
    void checaReferenciaNumerica();
    void checaMotorista();
    void resolveCodigos();
    void checaPis();
    void checaNomeMae();
    void checaSeguradora();
    void avisaReferencias();
    bool linhaPrimeiro();
    void abreReferencias();
    void abreArquivos();
    void mostraArquivos();
    void poeEmEdicao();
    bool demitido() const;
    qint64 proximoRegistro(const plat::Value& empresa);

    TelaPapel papel_{*this, qryFuncionario, dsFuncionario, registry::teTerceiro};
    TF_Entidade2_Funcionario_Referencias* referencias_ = nullptr;
    QHash<QString, plat::DBEdit*> edits_;
    QHash<QString, plat::SpeedButton*> botoes_;
    qint64 entidade_ = 0;
    bool mostrando_ = false;
};

extern TF_Entidade2_Terceiro* F_Entidade2_Terceiro;

// The hub's road to this screen, made for the open party.
plat::Form* CriaTelaTerceiro();
void RegistraTelaTerceiro();

}  // namespace roles
