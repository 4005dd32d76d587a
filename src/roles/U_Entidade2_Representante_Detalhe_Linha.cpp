/*
 * Edits the link between an agent and one product line, working on the current row of Q_Linha in
 * the TRepresentanteListas it was given. SqlLinhasLivres defines which lines may be linked, and
 * both the search button and the check on leaving the code field are built on it, so what is
 * offered and what is accepted cannot drift apart. The check turns the code into the line's
 * description and its SEQUENCIAL_LINHA, which is the value the link is compared by.
 */
#include "roles/U_Entidade2_Representante_Detalhe_Linha.h"

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "registry/LinhaRotulada.h"
#include "roles/RepresentanteComum.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Representante_Listas.h"

namespace roles {

TF_Entidade2_Representante_Detalhe_Linha* F_Entidade2_Representante_Detalhe_Linha = nullptr;

TF_Entidade2_Representante_Detalhe_Linha::TF_Entidade2_Representante_Detalhe_Linha(
    QWidget* owner, TRepresentanteListas& listas)
    : TF_DetalheListaAgente(owner, listas.Q_Linha), listas_(listas) {
    setObjectName(QStringLiteral("F_Entidade2_Representante_Detalhe_Linha"));
    setCaption(QStringLiteral("Detalhes Linha Entidade Representante"));
    F_Entidade2_Representante_Detalhe_Linha = this;
    plat::DataSource* ds = &listas.DS_Linha;
    // Creates an edit and binds it to a column of Q_Linha; the caller still has to place it in a
    // labelled row.
    const auto edita = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), body());
        e->setDataField(ds, QString::fromLatin1(campo));
        return e;
    };
    edtCodigoLinha = edita("edtCodigoLinha", "CODIGO_LINHA");
    btnPesquisaLinha =
        new plat::SpeedButton(QStringLiteral("btnPesquisaLinha"), QStringLiteral("..."), body());
    txtDescricaoLinha = new plat::DBText(QStringLiteral("txtDescricaoLinha"), body());
    txtDescricaoLinha->setDataField(ds, QStringLiteral("DESCRICAO_LINHA"));
    Destaca(txtDescricaoLinha);
    registry::LinhaRotulada(*this, "Código", {edtCodigoLinha, btnPesquisaLinha, txtDescricaoLinha});
    edtDesconto = edita("edtDesconto", "DESCONTO");
    registry::LinhaRotulada(*this, "Desconto %", {edtDesconto});
    edtAcrescimo = edita("edtAcrescimo", "ACRESCIMO");
    registry::LinhaRotulada(*this, "Acréscimo %", {edtAcrescimo});
    cbPrincipal =
        new plat::DBCheckBox(QStringLiteral("cbPrincipal"), QStringLiteral("Principal"), body());
    // The column holds the texts 1 and 0, so these two values must match what the database stores
    // for the mark.
    cbPrincipal->valueChecked = QStringLiteral("1");
    cbPrincipal->valueUnchecked = QStringLiteral("0");
    cbPrincipal->setDataField(ds, QStringLiteral("PRINCIPAL"));
    bodyLayout()->addWidget(cbPrincipal);
    bodyLayout()->addStretch();
    LigaPesquisa(
        edtCodigoLinha, btnPesquisaLinha, [this] { btnPesquisaLinhaClick(); },
        [this] { edtCodigoLinhaExit(); });
    FirstTabField = edtCodigoLinha;
    resize(560, 200);
}

TF_Entidade2_Representante_Detalhe_Linha::~TF_Entidade2_Representante_Detalhe_Linha() {
    // The pointer is cleared only by the form it currently names, so a newer instance keeps its
    // registration.
    if (F_Entidade2_Representante_Detalhe_Linha == this)
        F_Entidade2_Representante_Detalhe_Linha = nullptr;
}

// The row being edited does not hold its own line against it.
QString TF_Entidade2_Representante_Detalhe_Linha::SqlLinhasLivres() const {
    const qint64 chave = lista_.active() && !lista_.isEmpty()
                             ? representante::numero(lista_, "SEQUENCIAL_LINHA_REPRESENTANTE")
                             : 0;
    return QStringLiteral(
               "SELECT L.DESCRICAO \"Descrição\", L.CODIGO_LINHA \"Código\", L.SIGLA \"Sigla\",\n"
               "       L.SEQUENCIAL_LINHA \"Sequencial\"\n"
               "  FROM TALDA_VEN.LINHA L\n"
               " WHERE NOT EXISTS (SELECT 1 FROM TALDA_VEN.LINHA_REPRESENTANTE X\n"
               "                    WHERE X.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA\n"
               "                      AND X.CODIGO_REPRESENTANTE = %1\n"
               "                      AND X.SEQUENCIAL_LINHA_REPRESENTANTE <> %2)")
        .arg(listas_.codigoRepresentante())
        .arg(chave);
}

void TF_Entidade2_Representante_Detalhe_Linha::btnPesquisaLinhaClick() {
    frame::PesquisaCampo c;
    c.edit = edtCodigoLinha;
    c.sql = SqlLinhasLivres();
    // The code is the second column of SqlLinhasLivres, counted from one, after the description.
    // Reordering that SELECT means changing this number as well.
    c.resultado = 2;
    c.dialogo = frame::PesquisaDialogo::Global2;
    c.campo = QStringLiteral("CODIGO_LINHA");
    c.saida = [this] { edtCodigoLinhaExit(); };
    frame::Pesquisa(lista_, c);
}

void TF_Entidade2_Representante_Detalhe_Linha::edtCodigoLinhaExit() {
    if (!lista_.editing())
        return;
    const QString codigo = representante::texto(lista_, "CODIGO_LINHA");
    // An empty code is no error at this point; the method ends without running the query.
    if (codigo.isEmpty())
        return;
    plat::Query q;
    // The search query is wrapped as a subselect and filtered by code, so its quoted column
    // aliases are part of the contract and must keep their exact spelling. The typed code travels
    // as a parameter and is not pasted into the text.
    q.sql().setText(
        QStringLiteral(
            "SELECT \"Descrição\", \"Sequencial\" FROM (%1) L WHERE \"Código\" = :CODIGO")
            .arg(SqlLinhasLivres()));
    q.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    q.open();
    // No row means either that the code does not exist or that another link of this agent already
    // uses the line; the query cannot tell the two apart, hence the double wording of the message.
    if (q.isEmpty()) {
        frame::erro(QStringLiteral("Linha não cadastrada ou já vinculada ao agente!"));
        if (edtCodigoLinha->isVisible() && edtCodigoLinha->isEnabled())
            edtCodigoLinha->setFocus();
        frame::aborta();
    }
    // Fields 0 and 1 follow the outer SELECT above, not the column order of SqlLinhasLivres, where
    // the sequential comes fourth.
    Campo(lista_, "DESCRICAO_LINHA").setValue(q.field(0).value());
    Campo(lista_, "SEQUENCIAL_LINHA").setValue(q.field(1).value());
}

}  // namespace roles
