/*
 * Edits one order category of an agent, as the current row of Q_Categoria_Pedido in the
 * TRepresentanteListas passed to the constructor. The form holds that object by reference, so it
 * has to outlive the form. The controls are bound to the row through DS_Categoria_Pedido and carry
 * no state of their own. A typed code and a searched one both end in dbSequencialCategExit, which
 * fills DESCRICAO from the active categories.
 */
#include "roles/U_Entidade2_RepresentanteCateg.h"

#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/RepresentanteComum.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Representante_Listas.h"

namespace roles {

TF_Entidade2_RepresentanteCateg* F_Entidade2_RepresentanteCateg = nullptr;

TF_Entidade2_RepresentanteCateg::TF_Entidade2_RepresentanteCateg(QWidget* owner,
                                                                 TRepresentanteListas& listas)
    : TF_DetailGrid5(owner), listas_(listas) {
    setObjectName(QStringLiteral("F_Entidade2_RepresentanteCateg"));
    setCaption(QStringLiteral("Categorias do Representante"));
    F_Entidade2_RepresentanteCateg = this;
    plat::DataSource* ds = &listas.DS_Categoria_Pedido;
    dbSequencialCateg = new plat::DBEdit(QStringLiteral("dbSequencialCateg"), body());
    dbSequencialCateg->setDataField(ds, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    btnPesquisaCategoria = new plat::SpeedButton(QStringLiteral("btnPesquisaCategoria"),
                                                 QStringLiteral("..."), body());
    txtDescricaoCategoria = new plat::DBText(QStringLiteral("txtDescricaoCategoria"), body());
    txtDescricaoCategoria->setDataField(ds, QStringLiteral("DESCRICAO"));
    Destaca(txtDescricaoCategoria);
    registry::LinhaRotulada(*this, "Código",
                            {dbSequencialCateg, btnPesquisaCategoria, txtDescricaoCategoria});
    cbCategoriaPadrao = new plat::DBCheckBox(QStringLiteral("cbCategoriaPadrao"),
                                             QStringLiteral("Categoria Padrão"), body());
    // The box reads and writes DEFAULT as the texts 1 and 0, so ticking it puts 1 in the row.
    cbCategoriaPadrao->valueChecked = QStringLiteral("1");
    cbCategoriaPadrao->valueUnchecked = QStringLiteral("0");
    cbCategoriaPadrao->setDataField(ds, QStringLiteral("DEFAULT"));
    bodyLayout()->addWidget(cbCategoriaPadrao);
    bodyLayout()->addStretch();
    LigaPesquisa(
        dbSequencialCateg, btnPesquisaCategoria, [this] { btnPesquisaCategoriaClick(); },
        [this] { dbSequencialCategExit(); });
    FirstTabField = dbSequencialCateg;
    resize(520, 150);
}

TF_Entidade2_RepresentanteCateg::~TF_Entidade2_RepresentanteCateg() {
    // A second editor created meanwhile has already taken over the global pointer; clearing it
    // unconditionally would lose that one.
    if (F_Entidade2_RepresentanteCateg == this)
        F_Entidade2_RepresentanteCateg = nullptr;
}

// Showing the editor starts on the code.
void TF_Entidade2_RepresentanteCateg::FormCreate() {
    TF_DetailGrid5::FormCreate();
    // Set again after the base's FormCreate, so the code stays the first field whatever the base
    // does there.
    FirstTabField = dbSequencialCateg;
}

// An inactive or unknown category shows no description; the post refuses it.
void TF_Entidade2_RepresentanteCateg::dbSequencialCategExit() {
    plat::Query& q = listas_.Q_Categoria_Pedido;
    // Passing through the field while the row is merely shown must not write to DESCRICAO.
    if (!q.editing())
        return;
    const plat::Value categoria = Campo(q, "SEQUENCIAL_CATEGORIA_PEDIDO").value();
    // txtDescricaoCategoria is bound to DESCRICAO, so this write is what makes the name appear. A
    // cleared code clears the name too, without a look-up.
    Campo(q, "DESCRICAO")
        .setValue(categoria.isNull()
                      ? plat::Value()
                      : frame::LookupValue(QStringLiteral("TALDA_VEN.CATEGORIA_PEDIDO"),
                                           QStringLiteral("DESCRICAO"),
                                           QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                           QStringLiteral("ATIVA = 1"), categoria));
}

void TF_Entidade2_RepresentanteCateg::btnPesquisaCategoriaClick() {
    frame::PesquisaCampo c;
    c.edit = dbSequencialCateg;
    // Offers active categories not yet linked to this agent, whose code replaces %1. The exit
    // look-up has no such link test, so a typed code that is already linked still shows its
    // description.
    c.sql = QStringLiteral(
                "SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\"\n"
                "  FROM TALDA_VEN.CATEGORIA_PEDIDO C\n"
                " WHERE C.ATIVA = 1\n"
                "   AND NOT EXISTS (SELECT 1 FROM TALDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X\n"
                "                    WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO =\n"
                "                          C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                "                      AND X.CODIGO_REPRESENTANTE = %1)")
                .arg(listas_.codigoRepresentante());
    c.dialogo = frame::PesquisaDialogo::Global5;
    c.campo = QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO");
    // A picked code takes the same path as a typed one, so the description follows it.
    c.saida = [this] { dbSequencialCategExit(); };
    frame::Pesquisa(listas_.Q_Categoria_Pedido, c);
}

}  // namespace roles
