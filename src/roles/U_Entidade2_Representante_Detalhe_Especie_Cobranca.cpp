/*
 * Lets the user choose one charge kind for an agent and give it a minimum order, editing the
 * current row of Q_Especie_Pagamento. The query, its data source and the agent number belong to
 * the TRepresentanteListas passed in, so that object must stay alive while the form is in use. A
 * code typed in the field and a code picked in the search both end in edtCodigoEspecieExit, which
 * fetches the description into the row or stops the operation. Once the base calls depoisDeGravar,
 * the list of kinds is reopened.
 */
#include "roles/U_Entidade2_Representante_Detalhe_Especie_Cobranca.h"

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Representante_Listas.h"

namespace roles {

TF_Entidade2_Representante_Detalhe_Especie_Cobranca*
    F_Entidade2_Representante_Detalhe_Especie_Cobranca = nullptr;

TF_Entidade2_Representante_Detalhe_Especie_Cobranca::
    TF_Entidade2_Representante_Detalhe_Especie_Cobranca(QWidget* owner,
                                                        TRepresentanteListas& listas)
    : TF_DetalheListaAgente(owner, listas.Q_Especie_Pagamento), listas_(listas) {
    setObjectName(QStringLiteral("F_Entidade2_Representante_Detalhe_Especie_Cobranca"));
    setCaption(QStringLiteral("Detalhe Cobrança Entidade Representante"));
    F_Entidade2_Representante_Detalhe_Especie_Cobranca = this;
    plat::DataSource* ds = &listas.DS_Especie_Pagamento;
    edtCodigoEspecie = new plat::DBEdit(QStringLiteral("edtCodigoEspecie"), body());
    edtCodigoEspecie->setDataField(ds, QStringLiteral("ID_ESPECIE_COBRANCA"));
    btnPesquisaEspecie =
        new plat::SpeedButton(QStringLiteral("btnPesquisaEspecie"), QStringLiteral("..."), body());
    txtDescricaoEspecie = new plat::DBText(QStringLiteral("txtDescricaoEspecie"), body());
    txtDescricaoEspecie->setDataField(ds, QStringLiteral("DESCRICAO"));
    Destaca(txtDescricaoEspecie);
    registry::LinhaRotulada(*this, "Código",
                            {edtCodigoEspecie, btnPesquisaEspecie, txtDescricaoEspecie});
    edtPedidoMinimo = new plat::DBEdit(QStringLiteral("edtPedidoMinimo"), body());
    edtPedidoMinimo->setDataField(ds, QStringLiteral("PEDIDO_MINIMO"));
    registry::LinhaRotulada(*this, "Pedido Mínimo", {edtPedidoMinimo});
    bodyLayout()->addStretch();
    // The field and its button are wired together here; the second callback is the check that also
    // serves as the exit routine of the search, so both routes apply one rule.
    LigaPesquisa(
        edtCodigoEspecie, btnPesquisaEspecie, [this] { btnPesquisaEspecieClick(); },
        [this] { edtCodigoEspecieExit(); });
    FirstTabField = edtCodigoEspecie;
    resize(560, 160);
}

TF_Entidade2_Representante_Detalhe_Especie_Cobranca::
    ~TF_Entidade2_Representante_Detalhe_Especie_Cobranca() {
    // A newer instance overwrites the global pointer in its constructor. Without this test,
    // destroying the older form would clear a pointer that already belongs to the newer one.
    if (F_Entidade2_Representante_Detalhe_Especie_Cobranca == this)
        F_Entidade2_Representante_Detalhe_Especie_Cobranca = nullptr;
}

void TF_Entidade2_Representante_Detalhe_Especie_Cobranca::btnPesquisaEspecieClick() {
    frame::PesquisaCampo c;
    c.edit = edtCodigoEspecie;
    // Kinds already linked to this agent are left out. If agent 7 holds kinds 1 and 3 out of 1, 2
    // and 3, the search offers just 2.
    c.sql = QStringLiteral(
                "SELECT E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\",\n"
                "       E.TIPO \"Tipo\"\n"
                "  FROM TALDA_FIN.ESPECIE_COBRANCA E\n"
                " WHERE NOT EXISTS (SELECT 1 FROM TALDA_FIN.ESPECIE_COBRANCA_REPRES X\n"
                "                    WHERE X.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
                "                      AND X.CODIGO_REPRESENTANTE = %1)")
                .arg(listas_.codigoRepresentante());
    c.dialogo = frame::PesquisaDialogo::Global2;
    c.campo = QStringLiteral("ID_ESPECIE_COBRANCA");
    c.saida = [this] { edtCodigoEspecieExit(); };
    frame::Pesquisa(lista_, c);
}

void TF_Entidade2_Representante_Detalhe_Especie_Cobranca::edtCodigoEspecieExit() {
    // Leaving the field while the list is merely being browsed must not raise an error or write to
    // the row.
    if (!lista_.editing())
        return;
    const plat::Value especie = Campo(lista_, "ID_ESPECIE_COBRANCA").value();
    // A null code skips the look-up and gives a null description, so an empty field meets the same
    // error as an unknown code.
    const plat::Value descricao =
        especie.isNull() ? plat::Value()
                         : frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_COBRANCA"),
                                              QStringLiteral("DESCRICAO"),
                                              QStringLiteral("ID_ESPECIE_COBRANCA"), {}, especie);
    if (descricao.isNull()) {
        frame::erro(QStringLiteral("Espécie Cobrança não Cadastrada !"));
        // Focus goes back to the code only if the control can take it, since the check may also
        // run while the field is hidden or disabled.
        if (edtCodigoEspecie->isVisible() && edtCodigoEspecie->isEnabled())
            edtCodigoEspecie->setFocus();
        // Without this call control would fall through and store the null description in the row.
        frame::aborta();
    }
    Campo(lista_, "DESCRICAO").setValue(descricao);
}

void TF_Entidade2_Representante_Detalhe_Especie_Cobranca::depoisDeGravar() {
    listas_.Reabre(TRepresentanteListas::Especies);
}

}  // namespace roles
