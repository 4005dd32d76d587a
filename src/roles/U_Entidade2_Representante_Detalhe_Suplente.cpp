/*
 * Edits one substitute of an agent together with the period of the substitution. Controls are
 * bound to the data source of the TRepresentanteEquipe that created the form, and that object
 * hands over its query when it starts an insert, a change or a deletion. Typed and picked codes
 * both end in edtCodigoSuplenteExit, which accepts an agent of type P that has a party and copies
 * its name, phones and e-mail into the row.
 */
#include "roles/U_Entidade2_Representante_Detalhe_Suplente.h"

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "registry/LinhaRotulada.h"
#include "roles/RepresentanteComum.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Representante_Equipe.h"

namespace roles {

TF_Entidade2_Representante_Detalhe_Suplente* F_Entidade2_Representante_Detalhe_Suplente = nullptr;

TF_Entidade2_Representante_Detalhe_Suplente::TF_Entidade2_Representante_Detalhe_Suplente(
    QWidget* owner, TRepresentanteEquipe& equipe)
    : TF_DetailGrid2(owner), equipe_(equipe) {
    setObjectName(QStringLiteral("F_Entidade2_Representante_Detalhe_Suplente"));
    setCaption(QStringLiteral("Detalhes Suplente"));
    F_Entidade2_Representante_Detalhe_Suplente = this;
    plat::DataSource* ds = &equipe.DS_Suplente;
    const auto texto = [&](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), body());
        t->setDataField(ds, QString::fromLatin1(campo));
        return t;
    };
    // Both ends of the period get the same treatment, and nothing in this form compares one date
    // with the other.
    const auto data = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBDateEdit(QString::fromLatin1(nome), body());
        e->setDataField(ds, QString::fromLatin1(campo));
        DataDoInicio(e);
        return e;
    };
    edtCodigoSuplente = new plat::DBEdit(QStringLiteral("edtCodigoSuplente"), body());
    edtCodigoSuplente->setDataField(ds, QStringLiteral("CODIGO_SUPLENTE"));
    btnPesquisaSuplente =
        new plat::SpeedButton(QStringLiteral("btnPesquisaSuplente"), QStringLiteral("..."), body());
    txtRazaoSocial = texto("txtRazaoSocial", "RAZAO_SOCIAL");
    Destaca(txtRazaoSocial);
    registry::LinhaRotulada(*this, "Suplente",
                            {edtCodigoSuplente, btnPesquisaSuplente, txtRazaoSocial});
    edtDataInicial = data("edtDataInicial", "DATA_INICIAL");
    edtDataFinal = data("edtDataFinal", "DATA_FINAL");
    registry::LinhaRotulada(*this, "Período", {edtDataInicial, edtDataFinal});
    txtFone = texto("txtFone", "FONE");
    registry::LinhaRotulada(*this, "Telefone", {txtFone});
    txtCelular = texto("txtCelular", "FONE_CELULAR");
    registry::LinhaRotulada(*this, "Celular", {txtCelular});
    txtEmail = texto("txtEmail", "E_MAIL");
    registry::LinhaRotulada(*this, "E-Mail", {txtEmail});
    bodyLayout()->addStretch();
    LigaPesquisa(
        edtCodigoSuplente, btnPesquisaSuplente, [this] { btnPesquisaSuplenteClick(); },
        [this] { edtCodigoSuplenteExit(); });
    FirstTabField = edtCodigoSuplente;
    resize(560, 230);
}

TF_Entidade2_Representante_Detalhe_Suplente::~TF_Entidade2_Representante_Detalhe_Suplente() {
    // Tests ownership first, because a later instance may have replaced this one in the global
    // pointer.
    if (F_Entidade2_Representante_Detalhe_Suplente == this)
        F_Entidade2_Representante_Detalhe_Suplente = nullptr;
}

QString TF_Entidade2_Representante_Detalhe_Suplente::SqlSuplentesLivres() const {
    // The join to ENTIDADE contributes no columns; it drops agents without a party. If agent 7
    // already has substitute 12, then 12 is not offered again to agent 7 but can still be offered
    // to agent 8.
    return QStringLiteral(
               "SELECT R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Descrição\"\n"
               "  FROM TALDA_FIN.REPRESENTANTE R\n"
               "  JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
               " WHERE R.TIPO_AGENTE = 'P'\n"
               "   AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.SUPLENTE S\n"
               "                    WHERE S.CODIGO_SUPLENTE = R.CODIGO_REPRESENTANTE\n"
               "                      AND S.CODIGO_REPRESENTANTE = %1)\n"
               "   AND UPPER(R.RAZAO_SOCIAL) LIKE :WordSearch\n"
               " ORDER BY R.RAZAO_SOCIAL")
        .arg(equipe_.codigoRepresentante());
}

void TF_Entidade2_Representante_Detalhe_Suplente::btnPesquisaSuplenteClick() {
    frame::PesquisaCampo c;
    c.edit = edtCodigoSuplente;
    c.sql = SqlSuplentesLivres();
    // This SQL carries a :WordSearch parameter that must be filled before it can run, unlike the
    // searches that go to Global2. Since the name is compared in upper case, the search text has
    // to arrive in upper case to match.
    c.dialogo = frame::PesquisaDialogo::Global;
    c.campo = QStringLiteral("CODIGO_SUPLENTE");
    // The search delivers the code; the remaining columns of the row come from this exit routine.
    c.saida = [this] { edtCodigoSuplenteExit(); };
    frame::Pesquisa(equipe_.Q_Suplente, c);
}

void TF_Entidade2_Representante_Detalhe_Suplente::edtCodigoSuplenteExit() {
    plat::Query& q = equipe_.Q_Suplente;
    if (!q.editing())
        return;
    plat::Query agente;
    // Repeats the type and party conditions of the search, so a typed code cannot bring in an
    // agent that the search would refuse on those grounds. The cast lets the code be compared as a
    // number even if it is bound as text.
    agente.sql().setText(
        QStringLiteral("SELECT R.RAZAO_SOCIAL, R.FONE, R.FONE_CELULAR, R.E_MAIL\n"
                       "  FROM TALDA_FIN.REPRESENTANTE R\n"
                       "  JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                       " WHERE R.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
                       "   AND R.TIPO_AGENTE = 'P'"));
    // A null code compares equal to nothing in SQL, so an empty field finds no row and is reported
    // as an invalid substitute.
    agente.paramByName(QStringLiteral("CODIGO")).setValue(Campo(q, "CODIGO_SUPLENTE").value());
    agente.open();
    if (agente.isEmpty()) {
        frame::erro(QStringLiteral("Suplente Inválido !"));
        if (edtCodigoSuplente->isVisible() && edtCodigoSuplente->isEnabled())
            edtCodigoSuplente->setFocus();
        frame::aborta();
    }
    // The agent query uses the same column names as Q_Suplente, so one list serves both sides.
    // These four values are for display: the insert and update statements of Q_Suplente do not
    // write them.
    for (const char* c : {"RAZAO_SOCIAL", "FONE", "FONE_CELULAR", "E_MAIL"})
        Campo(q, c).setValue(Campo(agente, c).value());
}

}  // namespace roles
