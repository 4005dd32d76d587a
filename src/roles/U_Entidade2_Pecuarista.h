/*
 * Ties a tabbed Qt form to five queries, each exposed to the data-aware controls through its own
 * data source. Every query except Q_Previdencia is paired with an UpdateSql. The main query, its
 * source and the form itself are handed to papel_, which the base class reaches through papel().
 * Free functions at the end let other code use the screen without touching its members.
 */
#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "roles/TelaPapel.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace roles {

// The forward declaration is enough for the pointer kept below. Code that calls into the object or
// deletes it needs the full class definition.
class TF_EntidadePecuaristaDocumentos;

// The cattle farmer's screen of the entity detail: the party's row of
// TALDA_PEC.PECUARISTA with its document, the firm's CNPJ for counter-notes,
// the Funrural settings and the reserved slaughter batches. The row is made
// ready by the constructor alone, so the hub can also save it unshown.
class TF_Entidade2_Pecuarista : public TF_TelaPapel5 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Pecuarista(QWidget* owner = nullptr);
    ~TF_Entidade2_Pecuarista() override;

    // Declaration order matters: members are built from top to bottom and destroyed in reverse, so
    // each query exists before the DataSource that takes its address and outlives it.
    plat::Query Q_Pecuarista;
    plat::UpdateSql Upd_Pecuarista;
    plat::DataSource DS_Pecuarista{&Q_Pecuarista};
    plat::Query Q_Previdencia;
    plat::DataSource DS_Previdencia{&Q_Previdencia};
    plat::Query Q_CartaoAssinatura;
    plat::UpdateSql Upd_CartaoAssinatura;
    plat::DataSource DS_CartaoAssinatura{&Q_CartaoAssinatura};
    plat::Query Q_Documentos;
    plat::UpdateSql Upd_Documentos;
    plat::DataSource dtsDocumentos{&Q_Documentos};
    plat::Query Q_Processos;
    plat::UpdateSql Upd_Processos;
    plat::DataSource DS_Processos{&Q_Processos};

    // These widget pointers have no initialiser, so they hold indeterminate values until assigned.
    // Nothing may read one before then, not even to test it for null.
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

    plat::SpeedButton* btnIncluirCartaoAssinatura;
    plat::SpeedButton* btnArquivo;
    plat::SpeedButton* btnExcluiCartaoAssinatura;
    plat::DBGrid* grdCartaoAssinatura;
    plat::SpeedButton* btnInserirDocumento;
    plat::SpeedButton* btnAlterarDocumentos;
    plat::SpeedButton* btnExcluirDocumento;
    plat::DBGrid* grdDocumentos;
    plat::SpeedButton* SpeedButton1;
    plat::SpeedButton* SpeedButton2;
    plat::DBGrid* grdProcessos;

    bool GravaPecuarista();
    // The handlers are ordinary methods, not declared as slots, so Qt cannot find them by name.
    // Connect them by member pointer or lambda.
    void DBCheckBox1Click();
    void cxDBRGpFunruralClick();
    void btnIncluirCartaoAssinaturaClick();
    void btnArquivoClick();
    void btnExcluiCartaoAssinaturaClick();
    void btnInserirDocumentoClick();
    void btnAlterarDocumentosClick();
    void btnExcluirDocumentoClick();
    void grdDocumentosLinkClick();
    void SpeedButton1Click();
    void SpeedButton2Click();

  protected:
    void FormShow() override;
    void FormDestroy() override;
    // Gives the base class access to the member below. It is not usable from the base constructor,
    // which runs before papel_ exists.
    TelaPapel& papel() override { return papel_; }

  private:
    void montaConsulta();
    void montaTela();
    void montaDados(QWidget* pagina);
    void montaListas();
    void montaCartoes(QWidget* pagina);
    void montaDocumentos(QWidget* pagina);
    void montaProcessos(QWidget* pagina);
    void abreListas();
    void armazenaPecuarista();
    void liberaDocumentos();
    qint64 idPecuarista();
    void Q_DocumentosAfterInsert();
    void Q_DocumentosBeforePost();
    void Q_ProcessosAfterInsert();
    void Q_ProcessosBeforePost();
    void Q_PecuaristaAfterInsert();
    void Q_PecuaristaAfterOpen();
    void Q_PecuaristaBeforePost();
    void conferePessoaJuridicaExterior();
    void confereCNPJ();
    void confereLotes();
    void ajustaFunrural(bool destaca);

    // Starts as null, so unlike the widget pointers it can be tested before first use.
    TF_EntidadePecuaristaDocumentos* documentos_ = nullptr;
    // Declared last because it takes Q_Pecuarista and DS_Pecuarista, which must already be built.
    // It is also destroyed before them.
    TelaPapel papel_{*this, Q_Pecuarista, DS_Pecuarista, registry::tePecuarista};
};

// Only a declaration; exactly one source file must define the pointer.
extern TF_Entidade2_Pecuarista* F_Entidade2_Pecuarista;

// The hub's road to this screen, and its unshown save of a changed document.
plat::Form* CriaTelaPecuarista();
void AtualizaDocumentoPecuarista(const QString& antigo, const QString& novo);
void RegistraTelaPecuarista();

}  // namespace roles
