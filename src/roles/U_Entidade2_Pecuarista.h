#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "roles/TelaPapel.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"

namespace roles {

// The cattle farmer's screen of the entity detail: the party's row of
// TALDA_PEC.PECUARISTA with its document, the firm's CNPJ for counter-notes,
// the Funrural settings and the reserved slaughter batches. The row is made
// ready by the constructor alone, so the hub can also save it unshown.
class TF_Entidade2_Pecuarista : public TF_TelaPapel {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Pecuarista(QWidget* owner = nullptr);
    ~TF_Entidade2_Pecuarista() override;

    plat::Query Q_Pecuarista;
    plat::UpdateSql Upd_Pecuarista;
    plat::DataSource DS_Pecuarista{&Q_Pecuarista};
    plat::Query Q_Previdencia;
    plat::DataSource DS_Previdencia{&Q_Previdencia};

    plat::PageControl* PageControl1;
    plat::TabSheet* tsDados;
    plat::TabSheet* tsCartaoAssinatura;
    plat::TabSheet* tsDocumentos;
    plat::TabSheet* tsProcessos;

    plat::DBText* lblEntidade;
    plat::DBText* txtCodigo;
    plat::Label* lblCPF_CNPJ;
    registry::TDBMaskEdit* edtCPF_CNPJ;
    plat::GroupBox* gbCNPJ;
    registry::TDBMaskEdit* edtCNPJ;
    plat::DBCheckBox* cbPossuiCNPJ;
    plat::DBCheckBox* cbUtilizaCNPJSefaz;
    plat::DBRadioGroup* rgTipoPessoa;
    plat::DBLookupCombo* cbPrevidencia;
    plat::DBCheckBox* DBCheckBox1;  // "Destaca Funrural"
    plat::DBRadioGroup* cxDBRGpFunrural;
    plat::DBEdit* edtAliquota;
    plat::GroupBox* gbLotes;
    plat::DBEdit* edtLoteInicial;
    plat::DBEdit* edtLoteFinal;

    bool GravaPecuarista();
    void DBCheckBox1Click();
    void cxDBRGpFunruralClick();

  protected:
    void FormShow() override;
    void FormDestroy() override;
    TelaPapel& papel() override { return papel_; }

  private:
    void montaConsulta();
    void montaTela();
    void montaDados(QWidget* pagina);
    void Q_PecuaristaAfterInsert();
    void Q_PecuaristaAfterOpen();
    void Q_PecuaristaBeforePost();
    void conferePessoaJuridicaExterior();
    void confereCNPJ();
    void confereLotes();
    void ajustaFunrural(bool destaca);

    TelaPapel papel_{*this, Q_Pecuarista, DS_Pecuarista, registry::tePecuarista};
};

extern TF_Entidade2_Pecuarista* F_Entidade2_Pecuarista;

// The hub's road to this screen, and its unshown save of a changed document.
plat::Form* CriaTelaPecuarista();
void AtualizaDocumentoPecuarista(const QString& antigo, const QString& novo);
void RegistraTelaPecuarista();

}  // namespace roles
