/*
 * Builds the screen that edits the ASSESSOR_PECUARIO row of the entity currently open, and
 * registers its factory under the class name. The constructor prepares the query and its write
 * statements, then the bound controls, and finally opens the query for that entity. The commission
 * type and the closing type are entered by code, and leaving a field or picking in its search
 * rewrites the matching description in the row. Changes are cached in the dataset, and saving is
 * handed to papel_.
 */
#include "roles/U_Entidade2_AssessorPecuario.h"

#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_Entidade2_Detalhe.h"

namespace roles {

// Set by the factory, not by the constructor, so a screen created in another way doesn't appear
// here.
TF_Entidade2_AssessorPecuario* F_Entidade2_AssessorPecuario = nullptr;

namespace {

// Each table name serves both the search list and the description look-up, which keeps the two
// reading the same table.
const QString kTipoComissao = QStringLiteral("TALDA_PEC.TIPO_COMISSAO");
const QString kTipoFechamento = QStringLiteral("TALDA_FIN.TIPO_FECHAMENTO_COMISSAO");

}  // namespace

plat::Form* CriaTelaAssessorPecuario() {
    // Assigned only once creation has returned, so code run by the constructor can't reach the new
    // screen through this pointer.
    F_Entidade2_AssessorPecuario = plat::Form::create<TF_Entidade2_AssessorPecuario>(nullptr);
    return F_Entidade2_AssessorPecuario;
}

void RegistraTelaAssessorPecuario() {
    // Only the function is registered, no screen is built yet: the constructor reads the open
    // entity, so it must not run before there is one.
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_AssessorPecuario"),
                                   &CriaTelaAssessorPecuario);
}

TF_Entidade2_AssessorPecuario::TF_Entidade2_AssessorPecuario(QWidget* owner) : TF_TelaPapel(owner) {
    setObjectName(QStringLiteral("F_Entidade2_AssessorPecuario"));
    setCaption(QStringLiteral("Entidade Assessor Pecuário"));
    // The order matters: the "entidade" parameter comes from the SQL text set here, and the query
    // is opened last, once the parameter has its value and the controls are bound.
    montaConsulta();
    montaTela();
    Q_AssessorPecuario.paramByName(QStringLiteral("entidade"))
        .setValue(Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").value());
    Q_AssessorPecuario.open();
}

TF_Entidade2_AssessorPecuario::~TF_Entidade2_AssessorPecuario() {
    // FormDestroy makes the same test; whichever runs second finds nothing left to clear.
    if (F_Entidade2_AssessorPecuario == this)
        F_Entidade2_AssessorPecuario = nullptr;
}

void TF_Entidade2_AssessorPecuario::montaConsulta() {
    Q_AssessorPecuario.setName(QStringLiteral("Q_AssessorPecuario"));
    // Outer joins keep the row in the result when a type is unset or has no match; its description
    // is then null. The two descriptions are for display, and none of the write statements below
    // mentions them.
    Q_AssessorPecuario.sql().setText(QStringLiteral(
        "SELECT A.ID_ASSESSOR_PECUARIO, A.ID_ENTIDADE, A.ID_TIPO_COMISSAO,\n"
        "       A.ID_TIPO_FECHAMENTO_COMISSAO, T.DESCRICAO AS DESCRICAO_TIPO_COMISSAO,\n"
        "       F.DESCRICAO AS DESCRICAO_TIPO_FECHAMENTO\n"
        "  FROM TALDA_PEC.ASSESSOR_PECUARIO A\n"
        "  LEFT JOIN TALDA_PEC.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = A.ID_TIPO_COMISSAO\n"
        "  LEFT JOIN TALDA_FIN.TIPO_FECHAMENTO_COMISSAO F\n"
        "    ON F.ID_TIPO_FECHAMENTO_COMISSAO = A.ID_TIPO_FECHAMENTO_COMISSAO\n"
        " WHERE A.ID_ENTIDADE = :entidade"));
    Upd_AssessorPecuario.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_PEC.ASSESSOR_PECUARIO\n"
        "  (ID_ASSESSOR_PECUARIO, ID_ENTIDADE, ID_TIPO_COMISSAO, ID_TIPO_FECHAMENTO_COMISSAO)\n"
        "VALUES (:ID_ASSESSOR_PECUARIO, :ID_ENTIDADE, :ID_TIPO_COMISSAO,\n"
        "        :ID_TIPO_FECHAMENTO_COMISSAO)"));
    // The id is matched but not set, so an update never renumbers a row. The OLD_ prefix asks for
    // the key as it was before the edit.
    Upd_AssessorPecuario.modifySql().setText(
        QStringLiteral("UPDATE TALDA_PEC.ASSESSOR_PECUARIO\n"
                       "   SET ID_ENTIDADE = :ID_ENTIDADE, ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO,\n"
                       "       ID_TIPO_FECHAMENTO_COMISSAO = :ID_TIPO_FECHAMENTO_COMISSAO\n"
                       " WHERE ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO"));
    Upd_AssessorPecuario.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_PEC.ASSESSOR_PECUARIO\n"
                       " WHERE ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO"));
    // The query joins three tables, so the cached changes are written through the update object's
    // statements, which touch only ASSESSOR_PECUARIO.
    Q_AssessorPecuario.setCachedUpdates(true);
    Q_AssessorPecuario.setUpdateObject(&Upd_AssessorPecuario);
    // A new row gets its key from the sequence at once, and the open entity's id with it. Without
    // that id the row would not meet the query's WHERE clause when read again.
    Q_AssessorPecuario.afterInsert = [](plat::DataSet& q) {
        Campo(q, "ID_ASSESSOR_PECUARIO")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_PEC.SQ_ASSESSOR_PECUARIO"))));
        Campo(q, "ID_ENTIDADE")
            .setValue(Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").value());
    };
}

void TF_Entidade2_AssessorPecuario::montaTela() {
    resize(560, 200);
    lblEntidade = new plat::DBText(QStringLiteral("lblEntidade"), body());
    // Bound to the entity screen's own data source; the other controls here use this screen's
    // query.
    lblEntidade->setDataField(&EntidadeAberta().dsEntidade, QStringLiteral("DESCRICAO_ENTIDADE"));
    Destaca(lblEntidade);
    registry::LinhaRotulada(*this, "Assessor Pecuário", {lblEntidade});

    plat::DataSource* ds = &DS_Q_AssessorPecurario;
    // DBEdit1 holds the commission type's id and DBEdit2, below, the closing type's; the text
    // beside each shows the joined description.
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), body());
    DBEdit1->setDataField(ds, QStringLiteral("ID_TIPO_COMISSAO"));
    sbPesquisaComissao =
        new plat::SpeedButton(QStringLiteral("sbPesquisaComissao"), QStringLiteral("..."), body());
    sbPesquisaComissao->setHint(QStringLiteral("Pesquisa o tipo de comissão"));
    txtTipoComissao = new plat::DBText(QStringLiteral("txtTipoComissao"), body());
    txtTipoComissao->setDataField(ds, QStringLiteral("DESCRICAO_TIPO_COMISSAO"));
    registry::LinhaRotulada(*this, "Tipo Comissão", {DBEdit1, sbPesquisaComissao, txtTipoComissao});
    LigaPesquisa(
        DBEdit1, sbPesquisaComissao, [this] { sbPesquisaComissaoClick(); },
        [this] { DBEdit1Exit(); });

    DBEdit2 = new plat::DBEdit(QStringLiteral("DBEdit2"), body());
    DBEdit2->setDataField(ds, QStringLiteral("ID_TIPO_FECHAMENTO_COMISSAO"));
    SpeedButton1 =
        new plat::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("..."), body());
    SpeedButton1->setHint(QStringLiteral("Pesquisa o tipo de fechamento"));
    txtTipoFechamento = new plat::DBText(QStringLiteral("txtTipoFechamento"), body());
    txtTipoFechamento->setDataField(ds, QStringLiteral("DESCRICAO_TIPO_FECHAMENTO"));
    registry::LinhaRotulada(*this, "Tipo Fechamento", {DBEdit2, SpeedButton1, txtTipoFechamento});
    LigaPesquisa(
        DBEdit2, SpeedButton1, [this] { SpeedButton1Click(); }, [this] { DBEdit2Exit(); });
    bodyLayout()->addStretch();
}

// ---------------------------------------------------------------- look-ups

void TF_Entidade2_AssessorPecuario::pesquisa(plat::DBEdit* edit, const QString& tabela,
                                             const char* chave,
                                             const std::function<void()>& saida) {
    frame::PesquisaCampo c;
    c.edit = edit;
    // For the commission type this gives SELECT ID_TIPO_COMISSAO "Código", DESCRICAO "Descrição"
    // FROM TALDA_PEC.TIPO_COMISSAO. Both names enter the SQL as plain text, so they must come from
    // constants in the code, not from anything typed.
    c.sql = QStringLiteral("SELECT %1 \"Código\", DESCRICAO \"Descrição\" FROM %2")
                .arg(QString::fromLatin1(chave), tabela);
    c.campoPadrao = 2;
    c.dialogo = frame::PesquisaDialogo::Global2;
    c.campo = QString::fromLatin1(chave);
    // Runs the field's exit handler for a picked code too, so the description follows it as it
    // does a typed one.
    c.saida = saida;
    frame::Pesquisa(Q_AssessorPecuario, c);
}

void TF_Entidade2_AssessorPecuario::sbPesquisaComissaoClick() {
    pesquisa(DBEdit1, kTipoComissao, "ID_TIPO_COMISSAO", [this] { DBEdit1Exit(); });
}

void TF_Entidade2_AssessorPecuario::SpeedButton1Click() {
    pesquisa(DBEdit2, kTipoFechamento, "ID_TIPO_FECHAMENTO_COMISSAO", [this] { DBEdit2Exit(); });
}

// An unknown code leaves the description empty, with no message.
void TF_Entidade2_AssessorPecuario::descricao(const QString& tabela, const char* chave,
                                              const char* destino) {
    // An inactive entity's row is never put in edit by FormShow, so leaving a field there must not
    // try to write to it.
    if (!Q_AssessorPecuario.editing())
        return;
    // The key column has the same name in the row and in the type's table, so one argument serves
    // for both. With ID_TIPO_COMISSAO at 3, the DESCRICAO of type 3 goes to
    // DESCRICAO_TIPO_COMISSAO; a null id empties it without a look-up.
    const plat::Value codigo = Campo(Q_AssessorPecuario, chave).value();
    Campo(Q_AssessorPecuario, destino)
        .setValue(codigo.isNull() ? plat::Value()
                                  : frame::LookupValue(tabela, QStringLiteral("DESCRICAO"),
                                                       QString::fromLatin1(chave), {}, codigo));
}

void TF_Entidade2_AssessorPecuario::DBEdit1Exit() {
    descricao(kTipoComissao, "ID_TIPO_COMISSAO", "DESCRICAO_TIPO_COMISSAO");
}

void TF_Entidade2_AssessorPecuario::DBEdit2Exit() {
    descricao(kTipoFechamento, "ID_TIPO_FECHAMENTO_COMISSAO", "DESCRICAO_TIPO_FECHAMENTO");
}

bool TF_Entidade2_AssessorPecuario::GravaAssessorPecuario() {
    // The result of papel_ is passed on unchanged, and nothing is checked here beforehand.
    return papel_.Grava();
}

// ---------------------------------------------------------------- life cycle

// The row is in edit for the screen's whole life (a party without one gets
// it now), so closing always asks. An inactive party's screen only shows.
void TF_Entidade2_AssessorPecuario::FormShow() {
    FirstTabField = DBEdit1;
    // With no row found, edit() starts a new one, and the afterInsert handler fills in its key and
    // entity before the user types.
    if (TelaPapel::EntidadeAtiva())
        Q_AssessorPecuario.edit();
    // Called for active and inactive entities alike, after the row has or has not been put in
    // edit.
    papel_.AplicaModoEntidade();
}

void TF_Entidade2_AssessorPecuario::FormDestroy() {
    if (F_Entidade2_AssessorPecuario == this)
        F_Entidade2_AssessorPecuario = nullptr;
}

}  // namespace roles
