/*
 * Edits one row of TALDA_RH.FUNCIONARIO_EMPRESA, which ties a person to a company, in a small
 * modal form. Adiciona has the owner's screen save the person, then creates the form, starts a new
 * row through PreparaDetalhe and shows it. A listener on the data source keeps the company's name
 * and the save button in step with the row. The key is drawn only while saving, in
 * GravaFuncionarioEmpresa, which then points the owner's list at the stored row. PreparaDetalhe
 * has to run before any insert, because new rows take the person's code it keeps.
 */
#include "roles/U_Entidade2_Funcionario_Empresa.h"

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/DonoPessoa.h"
#include "roles/TelaPapel.h"

namespace roles {

// Points at the form Adiciona opened last; a form clears it only while it is still the one pointed
// at.
TF_Entidade2_Funcionario_Empresa* F_Entidade2_Funcionario_Empresa = nullptr;

TF_Entidade2_Funcionario_Empresa::TF_Entidade2_Funcionario_Empresa(QWidget* owner)
    : TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Funcionario_Empresa"));
    setCaption(QStringLiteral("Detalhes Empresa"));
    // Left empty, so nothing is committed through this hook.
    OnCommit = [](bool) {};
    plat::Query& q = qryFuncionarioEmpresa;
    q.setName(QStringLiteral("qryFuncionarioEmpresa"));
    q.sql().setText(
        QStringLiteral("SELECT SEQUENCIAL_FUNCIONARIO_EMPRESA, CODIGO_FUNCIONARIO, CODIGO_EMPRESA\n"
                       "  FROM TALDA_RH.FUNCIONARIO_EMPRESA\n"
                       " WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO\n"
                       "   AND SEQUENCIAL_FUNCIONARIO_EMPRESA = :SEQUENCIAL_FUNCIONARIO_EMPRESA"));
    usqlFuncionarioEmpresa.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_RH.FUNCIONARIO_EMPRESA\n"
        "  (SEQUENCIAL_FUNCIONARIO_EMPRESA, CODIGO_FUNCIONARIO, CODIGO_EMPRESA)\n"
        "VALUES (:SEQUENCIAL_FUNCIONARIO_EMPRESA, :CODIGO_FUNCIONARIO, :CODIGO_EMPRESA)"));
    // Each save writes a fresh key, so the row must be found by the OLD_ value while SET stores
    // the new one.
    usqlFuncionarioEmpresa.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_RH.FUNCIONARIO_EMPRESA\n"
        "   SET SEQUENCIAL_FUNCIONARIO_EMPRESA = :SEQUENCIAL_FUNCIONARIO_EMPRESA,\n"
        "       CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO, CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        " WHERE SEQUENCIAL_FUNCIONARIO_EMPRESA = :OLD_SEQUENCIAL_FUNCIONARIO_EMPRESA"));
    usqlFuncionarioEmpresa.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_RH.FUNCIONARIO_EMPRESA\n"
                       " WHERE SEQUENCIAL_FUNCIONARIO_EMPRESA = "
                       ":OLD_SEQUENCIAL_FUNCIONARIO_EMPRESA"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&usqlFuncionarioEmpresa);
    // Reads the code when the row is created, so it is the person given to the latest
    // PreparaDetalhe.
    q.onNewRecord = [this](plat::DataSet& d) {
        Campo(d, "CODIGO_FUNCIONARIO").setValue(codigoFuncionario_);
    };
    // Pairs the constraint's name with the sentence the user is to read when the company is
    // already registered for the person.
    MostraFraseRestricao(q, {{"TALDA_RH.RH0586_0008", "Esta empresa já está cadastrada."}});
    MainTable = &q;

    edtCodigoEmpresa = new plat::DBEdit(QStringLiteral("edtCodigoEmpresa"), body());
    edtCodigoEmpresa->setDataField(&dsFuncionarioEmpresa, QStringLiteral("CODIGO_EMPRESA"));
    sbEmpresa = new plat::SpeedButton(QStringLiteral("sbEmpresa"), QStringLiteral("..."), body());
    // Not bound to a field, since the query brings only the code; edtCodigoEmpresaExit fills it.
    lblNomeEmpresa = new plat::Label(QStringLiteral("lblNomeEmpresa"), QString(), body());
    Destaca(lblNomeEmpresa);
    registry::LinhaRotulada(*this, "Empresa", {edtCodigoEmpresa, sbEmpresa, lblNomeEmpresa});
    bodyLayout()->addStretch();
    LigaPesquisa(
        edtCodigoEmpresa, sbEmpresa, [this] { sbEmpresaClick(); },
        [this] { edtCodigoEmpresaExit(); });
    // The listener holds this form, so its handle is kept for the destructor to take it off again.
    // UpdateRecord is the one event that does not lead to mudouLinha.
    escuta_ = dsFuncionarioEmpresa.listen([this](plat::DataEvent e, plat::Field*) {
        if (e != plat::DataEvent::UpdateRecord)
            mudouLinha();
    });
    FirstTabField = edtCodigoEmpresa;
    resize(480, 160);
}

TF_Entidade2_Funcionario_Empresa::~TF_Entidade2_Funcionario_Empresa() {
    // Taken off before the members go, so that no event can reach a form half destroyed.
    dsFuncionarioEmpresa.unlisten(escuta_);
    if (F_Entidade2_Funcionario_Empresa == this)
        F_Entidade2_Funcionario_Empresa = nullptr;
}

void TF_Entidade2_Funcionario_Empresa::Adiciona(QWidget* telaDono, TDonoPessoa& dono) {
    // On a refusal no form is created; the code read below is therefore asked for only after the
    // person was saved.
    if (!dono.GravaPessoa())
        return;
    auto* f = plat::Form::create<TF_Entidade2_Funcionario_Empresa>(telaDono);
    F_Entidade2_Funcionario_Empresa = f;
    frame::LiberaJanela libera(f);
    f->PreparaDetalhe(dono.CodigoFuncionario(), -1, true);
    // Set before the form is shown, because the save uses it to find the owner's screen.
    f->Entidade = dono.Entidade();
    f->showModal();
}

void TF_Entidade2_Funcionario_Empresa::PreparaDetalhe(const plat::Value& CFunc,
                                                      const plat::Value& CSeq, bool Insere) {
    // Kept for onNewRecord and for B_NovoClick, which starts another row for the same person. Both
    // calls in this class pass -1 as the sequence and ask for an insert.
    codigoFuncionario_ = CFunc;
    sequencial_ = CSeq;
    plat::Query& q = qryFuncionarioEmpresa;
    q.close();
    q.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(CFunc);
    q.paramByName(QStringLiteral("SEQUENCIAL_FUNCIONARIO_EMPRESA")).setValue(CSeq);
    q.open();
    if (Insere)
        q.insert();
}

// Whatever moved in the row: the name follows the code and "&Grava" the
// row's being changed.
void TF_Entidade2_Funcionario_Empresa::mudouLinha() {
    edtCodigoEmpresaExit();
    // A closed query, or a row only being looked at, leaves the button disabled.
    B_Grava->setEnabled(qryFuncionarioEmpresa.active() && qryFuncionarioEmpresa.editing());
}

void TF_Entidade2_Funcionario_Empresa::sbEmpresaClick() {
    frame::PesquisaCampo c;
    c.edit = edtCodigoEmpresa;
    c.sql = QStringLiteral(
        "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\"\n"
        "  FROM TALDA_FIS.EMPRESA WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch\n"
        " ORDER BY RAZAO_SOCIAL");
    // The second column, the code, is the result; the name is there for the user to choose by.
    c.resultado = 2;
    c.dialogo = frame::PesquisaDialogo::Global;
    c.campo = QStringLiteral("CODIGO_EMPRESA");
    c.saida = [this] { edtCodigoEmpresaExit(); };
    frame::Pesquisa(qryFuncionarioEmpresa, c);
}

void TF_Entidade2_Funcionario_Empresa::edtCodigoEmpresaExit() {
    // Emptied first, so each early return below leaves no name of an earlier company behind.
    lblNomeEmpresa->setText(QString());
    plat::Query& q = qryFuncionarioEmpresa;
    // A row being inserted passes even while the result is empty, so the name also shows for a new
    // link.
    if (!q.active() || (q.isEmpty() && !q.editing()))
        return;
    const plat::Value codigo = Campo(q, "CODIGO_EMPRESA").value();
    if (codigo.isNull())
        return;
    lblNomeEmpresa->setText(frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                               QStringLiteral("RAZAO_SOCIAL"),
                                               QStringLiteral("CODIGO_EMPRESA"), {}, codigo)
                                .toString());
}

// A refused attempt gives its key up: the next one draws another.
bool TF_Entidade2_Funcionario_Empresa::GravaFuncionarioEmpresa() {
    plat::Query& q = qryFuncionarioEmpresa;
    // With no edit open and nothing waiting to be applied, there is nothing to store: this counts
    // as success, draws no key and leaves the owner's list alone.
    if (!q.editing() && !q.updatesPending())
        return true;
    // A row already posted but not yet applied goes back to edit, because the new key has to be
    // written into it.
    if (!q.editing())
        q.edit();
    Campo(q, "SEQUENCIAL_FUNCIONARIO_EMPRESA")
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("TALDA_RH.SQ_FUNCIONARIO_EMPRESA"))));
    GravaDetalhe(q);
    // Reached only when GravaDetalhe did not throw, so sequencial_ holds the key of a stored row,
    // the one the owner's list is asked to show.
    sequencial_ = Campo(q, "SEQUENCIAL_FUNCIONARIO_EMPRESA").value();
    if (TDonoPessoa* dono = TDonoPessoa::Aberto(Entidade))
        dono->AtualizaGridEmpresa(sequencial_);
    return true;
}

void TF_Entidade2_Funcionario_Empresa::B_GravaClick() {
    ExecutaOnExit();
    // The result is set only after a save that came through; an exception leaves it unset.
    if (GravaFuncionarioEmpresa())
        setModalResult(plat::mrOk);
}

void TF_Entidade2_Funcionario_Empresa::B_NovoClick() {
    ExecutaOnExit();
    // Only a row still in edit is saved first; then an empty one is started for the same person.
    if (qryFuncionarioEmpresa.editing() && !GravaFuncionarioEmpresa())
        return;
    PreparaDetalhe(codigoFuncionario_, -1, true);
}

void TF_Entidade2_Funcionario_Empresa::FormCloseQuery(bool& canClose) {
    // Closing with a save runs the same method as the button, so the key and the owner's list are
    // handled alike.
    PerguntaAoFechar(
        *this, qryFuncionarioEmpresa, [this] { return GravaFuncionarioEmpresa(); }, canClose);
}

void TF_Entidade2_Funcionario_Empresa::FormClose(plat::CloseAction&) {
    qryFuncionarioEmpresa.close();
}

void TF_Entidade2_Funcionario_Empresa::FormDestroy() {
    // Repeats the destructor's guard, so the order in which the two run does not matter.
    if (F_Entidade2_Funcionario_Empresa == this)
        F_Entidade2_Funcionario_Empresa = nullptr;
}

}  // namespace roles
