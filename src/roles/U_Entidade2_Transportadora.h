#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "roles/TelaPapel.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"

namespace registry {
class TDBMaskEdit;
}

namespace roles {

class AbaSubcontratacao;
class AbaCartao;
class AbaConhecimento;
class AbaManifesto;
class AbaApolices;
class AbaFreteCompra;
class AbaFreteVenda;

// The carrier's screen of the entity detail: the party's row of
// TALDA_VEN.TRANSPORTADORA with its vehicle, manager and account in the
// header, and the tabs of freight, subcontracting with the freight card,
// transport documents, cargo manifests, insurance and trip monitoring. The
// row's code is the party's code; the party's identity is copied into it
// when it is first made.
class TF_Entidade2_Transportadora : public TF_TelaPapel {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Transportadora(QWidget* owner = nullptr);
    ~TF_Entidade2_Transportadora() override;

    plat::Query QryTransportadora;
    plat::UpdateSql UpdQryTransportadora;
    plat::DataSource DsqryTransportadora{&QryTransportadora};
    // The subcontracting switches and defaults of TALDA.CONFIG_TALDA.
    plat::Query Q_ConfigTalda;

    // The current company's CNPJ, sent with every freight-card call.
    QString CNPJ_Empresa;
    QString MASK_CPF;
    // Whether the document check boxes act on the row: not while the screen
    // sets them from it.
    bool AcionaEventoChkBox = false;
    bool AcionaEventoCbxManifesto = false;

    // Header.
    plat::DBText* lblEntidade;
    registry::TDBMaskEdit* dbePlaca;
    plat::DBEdit* dbeUfPlaca;
    plat::DBEdit* dbeCapacidadeCarga;
    plat::DBEdit* dbeCapacidadeM3;
    plat::DBEdit* edtGerente;
    plat::SpeedButton* btnGerente;
    plat::DBText* txtNomeGerente;

    plat::PageControl* PageControl1;
    plat::TabSheet *tsFreteCompra, *tsFreteVenda, *tsConhecimento, *tsManifesto, *tsMonitoramento;
    plat::DBCheckBox* cbxMonitoramento;

    std::unique_ptr<AbaSubcontratacao> Subcontratacao;
    std::unique_ptr<AbaCartao> Cartao;
    std::unique_ptr<AbaConhecimento> Conhecimento;
    std::unique_ptr<AbaManifesto> Manifesto;
    std::unique_ptr<AbaApolices> Apolices;
    std::unique_ptr<AbaFreteCompra> FreteCompra;
    std::unique_ptr<AbaFreteVenda> FreteVenda;

    bool GravaTransportadora();
    // The PIS/COFINS situation of the transport documents must exist and be
    // an exit one; an empty one ends the caller's action silently.
    bool ValidaSituacaoTributaria();
    void btnGerenteClick();
    void edtGerenteExit();
    // The row in edit (a new one when the party has none yet).
    void EditaLinha();

    // The carrier's code, which is the party's: the lists' key, also before
    // the row exists.
    qint64 CodigoTransportadora() const;
    // The row in edit or insert goes into its cache (its checks run) and
    // back into edit: an editor that commits next keeps what was typed.
    void GuardaLinha();
    // A carrier row not stored yet is stored (with its relationship row)
    // and put back in edit: the freight lists hang on it.
    void GravaLinhaNova();

    // Focuses a control the clerk must correct, where it can take the focus.
    static void Foca(QWidget* w);
    // A code or series not given: empty or 0.
    static bool VazioOuZero(const plat::Field& f);
    // A list's pop-up menu: its items and their shortcuts ("Ins", "Ctrl+Del").
    struct ItemMenu {
        const char* legenda;
        const char* atalho;
        std::function<void()> acao;
    };
    static void MenuDaLista(QWidget* lista, std::initializer_list<ItemMenu> itens);
    // Enabled and white, or disabled and grey.
    static void Libera(QWidget* w, bool ligado);

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void B_GravaClick() override;
    void FormCloseQuery(bool& canClose) override;
    TelaPapel& papel() override { return papel_; }

  private:
    void montaConsulta();
    void montaCabecalho();
    void montaAbas();
    void leConfiguracao();
    bool leEmpresa();
    void QryTransportadoraAfterInsert();
    void QryTransportadoraBeforePost();
    void checaContaContabil();
    void checaConhecimento();
    void checaGerente();
    void checaSemTipo();
    void PageControl1Change();

    TelaPapel papel_{*this, QryTransportadora, DsqryTransportadora, registry::teTransportadora};
};

extern TF_Entidade2_Transportadora* F_Entidade2_Transportadora;

// The hub's road to this screen.
plat::Form* CriaTelaTransportadora();
void RegistraTelaTransportadora();

}  // namespace roles
