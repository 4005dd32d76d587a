/*
 * Links a subordinate to the chief whose code PreparaDetalhe receives, through one cached query
 * over the link table. PreparaDetalhe must run before the form is shown, since it binds the chief,
 * opens the query and, on request, appends the row that the controls edit. Data events refresh the
 * name label and the save button, and the save, new and close actions go through GravaSubordinado.
 * That method draws a fresh key, writes the row and asks the employee screen to show it.
 */
#include "roles/U_Entidade2_Funcionario_Subordinado.h"

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Funcionario.h"

namespace roles {

// Set by the code that creates the form; both FormDestroy and the destructor clear it, but only
// while it still points at the instance going away.
TF_Entidade2_Funcionario_Subordinado* F_Entidade2_Funcionario_Subordinado = nullptr;

TF_Entidade2_Funcionario_Subordinado::TF_Entidade2_Funcionario_Subordinado(QWidget* owner)
    : TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Funcionario_Subordinado"));
    setCaption(QStringLiteral("Subordinado"));
    // An empty hook: a save here does no commit of its own through it, so the link stays in the
    // transaction of the employee screen.
    OnCommit = [](bool) {};
    plat::Query& q = qrySubordinado;
    q.setName(QStringLiteral("qrySubordinado"));
    q.sql().setText(QStringLiteral(
        "SELECT S.CODIGO_FUNCIONARIO, S.CODIGO_SUBORDINADO, F.NOME AS NOME_SUBORDINADO,\n"
        "       F.USERNAME AS USERNAME_SUBORDINADO, S.SEQUENCIAL_SUBORDINADO, "
        "S.APROVACAO_TITULO\n"
        "  FROM TALDA_RH.FUNCIONARIO_SUBORDINADO S\n"
        "  JOIN TALDA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = S.CODIGO_SUBORDINADO\n"
        "  JOIN TALDA_RH.FUNCIONARIO C ON C.CODIGO_FUNCIONARIO = S.CODIGO_FUNCIONARIO\n"
        " WHERE S.CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)\n"
        "   AND F.CODIGO_EMPRESA = C.CODIGO_EMPRESA"));
    // A null flag is stored as 0. This matters for a row started with the new button, which does
    // not pass through FormShow and its initial 0.
    usqlSubordinado.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_RH.FUNCIONARIO_SUBORDINADO\n"
        "  (SEQUENCIAL_SUBORDINADO, CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO, APROVACAO_TITULO)\n"
        "VALUES (:SEQUENCIAL_SUBORDINADO, :CODIGO_FUNCIONARIO, :CODIGO_SUBORDINADO,\n"
        "        COALESCE(CAST(:APROVACAO_TITULO AS numeric), 0))"));
    // The row is found by its OLD_ key because GravaSubordinado changes the key before writing. If
    // 41 is stored and 57 is drawn, the statement looks for 41 and sets 57.
    usqlSubordinado.modifySql().setText(
        QStringLiteral("UPDATE TALDA_RH.FUNCIONARIO_SUBORDINADO\n"
                       "   SET SEQUENCIAL_SUBORDINADO = :SEQUENCIAL_SUBORDINADO,\n"
                       "       CODIGO_SUBORDINADO = :CODIGO_SUBORDINADO\n"
                       " WHERE SEQUENCIAL_SUBORDINADO = :OLD_SEQUENCIAL_SUBORDINADO\n"
                       "   AND CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO"));
    usqlSubordinado.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_RH.FUNCIONARIO_SUBORDINADO\n"
                       " WHERE SEQUENCIAL_SUBORDINADO = :OLD_SEQUENCIAL_SUBORDINADO\n"
                       "   AND CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&usqlSubordinado);
    // Each appended row takes the chief from codigoFuncionario_, so that member has to be set
    // before append is called.
    q.onNewRecord = [this](plat::DataSet& d) {
        Campo(d, "CODIGO_FUNCIONARIO").setValue(codigoFuncionario_);
    };
    // A violation of this constraint is shown with the sentence given here instead of the
    // database's own message.
    MostraFraseRestricao(q, {{"TALDA_RH.RH0487_0001", "Este subordinado já está cadastrado."}});
    MainTable = &q;

    edtCodigoSubordinado = new plat::DBEdit(QStringLiteral("edtCodigoSubordinado"), body());
    edtCodigoSubordinado->setDataField(&dsSubordinado, QStringLiteral("CODIGO_SUBORDINADO"));
    edtCodigoSubordinado->setMaxLength(10);
    sbSubordinado =
        new plat::SpeedButton(QStringLiteral("sbSubordinado"), QStringLiteral("..."), body());
    lblNomeSubordinado = new plat::Label(QStringLiteral("lblNomeSubordinado"), QString(), body());
    Destaca(lblNomeSubordinado);
    registry::LinhaRotulada(*this, "Subordinado",
                            {edtCodigoSubordinado, sbSubordinado, lblNomeSubordinado});
    cbAprovacaoTitulo = new plat::DBCheckBox(QStringLiteral("cbAprovacaoTitulo"),
                                             QStringLiteral("Aprovação Financeiro"), body());
    cbAprovacaoTitulo->valueChecked = QStringLiteral("1");
    cbAprovacaoTitulo->valueUnchecked = QStringLiteral("0");
    cbAprovacaoTitulo->setDataField(&dsSubordinado, QStringLiteral("APROVACAO_TITULO"));
    bodyLayout()->addWidget(cbAprovacaoTitulo);
    bodyLayout()->addStretch();
    LigaPesquisa(
        edtCodigoSubordinado, sbSubordinado, [this] { sbSubordinadoClick(); },
        [this] { edtCodigoSubordinadoExit(); });
    // Any event other than UpdateRecord refreshes the name and the save button. The listener
    // captures this, which is why the destructor removes it by the number kept in escuta_.
    escuta_ = dsSubordinado.listen([this](plat::DataEvent e, plat::Field*) {
        if (e != plat::DataEvent::UpdateRecord)
            mudouLinha();
    });
    FirstTabField = edtCodigoSubordinado;
    resize(520, 170);
}

TF_Entidade2_Funcionario_Subordinado::~TF_Entidade2_Funcionario_Subordinado() {
    dsSubordinado.unlisten(escuta_);
    if (F_Entidade2_Funcionario_Subordinado == this)
        F_Entidade2_Funcionario_Subordinado = nullptr;
}

// The chief is remembered first because the append at the end fires onNewRecord, which reads it.
// The query is closed before the parameter changes so that open reads the links of the new chief.
void TF_Entidade2_Funcionario_Subordinado::PreparaDetalhe(const plat::Value& codigoFuncionario,
                                                          bool Insere) {
    codigoFuncionario_ = codigoFuncionario;
    plat::Query& q = qrySubordinado;
    q.close();
    q.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(codigoFuncionario);
    q.open();
    if (Insere)
        q.append();
}

// The flag starts unticked on a row being edited or inserted; with no row in edit nothing is
// written, as setting a field needs an edit state.
void TF_Entidade2_Funcionario_Subordinado::FormShow() {
    TF_DetailGrid2::FormShow();
    if (qrySubordinado.active() && qrySubordinado.editing())
        Campo(qrySubordinado, "APROVACAO_TITULO").setValue(0);
}

void TF_Entidade2_Funcionario_Subordinado::mudouLinha() {
    edtCodigoSubordinadoExit();
    B_Grava->setEnabled(qrySubordinado.active() && qrySubordinado.editing());
}

void TF_Entidade2_Funcionario_Subordinado::sbSubordinadoClick() {
    frame::PesquisaCampo c;
    c.edit = edtCodigoSubordinado;
    c.sql = QStringLiteral(
        "SELECT F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\", F.CODIGO_EMPRESA \"Empresa\"\n"
        "  FROM TALDA_RH.FUNCIONARIO F\n"
        " WHERE F.CODIGO_EMPRESA IN (SELECT FE.CODIGO_EMPRESA FROM TALDA_RH.FUNCIONARIO_EMPRESA "
        "FE)\n"
        "   AND UPPER(F.NOME) LIKE :WordSearch\n"
        " ORDER BY F.NOME");
    c.resultado = 2;
    c.dialogo = frame::PesquisaDialogo::Global;
    c.campo = QStringLiteral("CODIGO_SUBORDINADO");
    c.saida = [this] { edtCodigoSubordinadoExit(); };
    frame::Pesquisa(qrySubordinado, c);
}

// The label is cleared before any test, so a blank code, a closed or empty query, or an employee
// not found leaves no name from the previous row. An empty query that is inserting still goes on,
// because the typed code lives in the new row.
void TF_Entidade2_Funcionario_Subordinado::edtCodigoSubordinadoExit() {
    lblNomeSubordinado->setText(QString());
    plat::Query& q = qrySubordinado;
    if (!q.active() || (q.isEmpty() && !q.editing()))
        return;
    const plat::Value codigo = Campo(q, "CODIGO_SUBORDINADO").value();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return;
    // The current company is bound, never written into the condition.
    plat::Query nome;
    nome.sql().setText(
        QStringLiteral("SELECT NOME FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE CODIGO_FUNCIONARIO = CAST(:CODIGO AS numeric)\n"
                       "   AND CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"));
    nome.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    nome.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(frame::CurrentCompany());
    nome.open();
    if (!nome.isEmpty())
        lblNomeSubordinado->setText(nome.field(0).asString());
}

// With no row in edit and no cached change there is nothing to write, and that counts as success.
// A change still pending from an earlier attempt is put back in edit so that it can take a new
// key.
bool TF_Entidade2_Funcionario_Subordinado::GravaSubordinado() {
    plat::Query& q = qrySubordinado;
    if (!q.editing() && !q.updatesPending())
        return true;
    if (!q.editing())
        q.edit();
    Campo(q, "SEQUENCIAL_SUBORDINADO")
        .setValue(plat::Value(frame::NextSequenceValue(QStringLiteral("TALDA_RH.SQ_SUBORDINADO"))));
    GravaDetalhe(q);
    // The screen's list is a separate query, so it is read again and placed on the key just
    // written. The pointer is null when the employee screen is not open.
    if (F_Entidade2_Funcionario)
        F_Entidade2_Funcionario->AtualizaGridSubordinados(
            Campo(q, "SEQUENCIAL_SUBORDINADO").value());
    return true;
}

// A failed save leaves by exception, so the modal result is set only after the row is written and
// the form otherwise stays open.
void TF_Entidade2_Funcionario_Subordinado::B_GravaClick() {
    ExecutaOnExit();
    if (GravaSubordinado())
        setModalResult(plat::mrOk);
}

// The row in edit is stored before a new one is appended; the new row gets the same chief from
// onNewRecord, so several subordinates can be entered in a single showing.
void TF_Entidade2_Funcionario_Subordinado::B_NovoClick() {
    ExecutaOnExit();
    if (qrySubordinado.editing() && !GravaSubordinado())
        return;
    qrySubordinado.append();
}

void TF_Entidade2_Funcionario_Subordinado::FormCloseQuery(bool& canClose) {
    PerguntaAoFechar(
        *this, qrySubordinado, [this] { return GravaSubordinado(); }, canClose);
}

void TF_Entidade2_Funcionario_Subordinado::FormClose(plat::CloseAction&) {
    qrySubordinado.close();
}

void TF_Entidade2_Funcionario_Subordinado::FormDestroy() {
    if (F_Entidade2_Funcionario_Subordinado == this)
        F_Entidade2_Funcionario_Subordinado = nullptr;
}

}  // namespace roles
