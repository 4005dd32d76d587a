/*
 * Sets up and serves the lists that belong to a third party. montaConsultasListas gives the
 * queries their SQL, update statements and events; the other monta methods build grids, buttons
 * and menus whose actions call the handlers below. Dependants and company links are added through
 * shared forms and deleted by a direct statement, while references go through cached updates.
 * After a change the lists are generally reopened with the current person code as parameter, so
 * the grids show what the database holds. The setup methods must run before the handlers, which
 * read the buttons' state.
 */
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "db/Savepoint.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "roles/FotoPessoa.h"
#include "roles/U_Entidade2_Funcionario_Dependente.h"
#include "roles/U_Entidade2_Funcionario_Empresa.h"
#include "roles/U_Entidade2_Funcionario_Referencias.h"
#include "roles/U_Entidade2_Terceiro.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The lists hanging from the third party's code: company links and
// dependants through the person forms shared with the employee screen,
// references in their own editor, and the reminder a vehicle owner gets
// when its references are incomplete.

namespace roles {

namespace {

plat::SpeedButton* botaoTerceiro(const char* nome, const char* texto, QWidget* pai,
                                 std::function<void()> acao) {
    // The action is kept inside the click handler for as long as the button lives, so whatever it
    // captures must live as long. The callers here capture only the screen itself.
    auto* b = new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(texto), pai);
    b->onClick = [acao = std::move(acao)](QWidget&) { acao(); };
    return b;
}

// Reopens a list and puts it on the key, on its last row when the key is
// not there.
void reabreEmTerceiro(plat::Query& q, const QString& chave, const plat::Value& valor) {
    q.close();
    q.open();
    // A null key skips the search and goes straight to the last row. For the dependants, ordered
    // by ID_DEPENDENTE, that is the one with the highest id.
    if (valor.isNull() || !q.locate(chave, {valor}))
        q.last();
}

}  // namespace

void TF_Entidade2_Terceiro::montaConsultasListas() {
    qryFuncEmpresa.setName(QStringLiteral("qryFuncEmpresa"));
    // The join is inner, so a link is listed only while its company exists. RAZAO_SOCIAL comes
    // from that company and is the name ExcluiEmpresa shows in its question.
    qryFuncEmpresa.sql().setText(QStringLiteral(
        "SELECT FE.SEQUENCIAL_FUNCIONARIO_EMPRESA, FE.CODIGO_EMPRESA, FE.CODIGO_FUNCIONARIO,\n"
        "       E.RAZAO_SOCIAL, E.CGC\n"
        "  FROM TALDA_RH.FUNCIONARIO_EMPRESA FE\n"
        "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = FE.CODIGO_EMPRESA\n"
        " WHERE FE.CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)\n"
        " ORDER BY FE.CODIGO_EMPRESA"));
    qryFuncDependente.setName(QStringLiteral("qryFuncDependente"));
    // Both joins are inner: a dependant is listed only when its nationality and its marital status
    // are both found.
    qryFuncDependente.sql().setText(QStringLiteral(
        "SELECT D.*, N.DESCRICAO AS DESCRICAO_NACIONALIDADE,\n"
        "       EC.DESCRICAO AS DESCRICAO_ESTADO_CIVIL\n"
        "  FROM TALDA_RH.DEPENDENTE D\n"
        "  JOIN TALDA_RH.NACIONALIDADE N ON N.ID_NACIONALIDADE = D.ID_NACIONALIDADE\n"
        "  JOIN TALDA_RH.ESTADO_CIVIL EC ON EC.ID_ESTADO_CIVIL = D.ID_ESTADO_CIVIL\n"
        " WHERE D.CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)\n"
        " ORDER BY D.ID_DEPENDENTE"));

    qryReferencias.setName(QStringLiteral("qryReferencias"));
    // A type other than P, null included, is described as Comercial. OBSERVACAO_GRADE is a cut of
    // 200 characters for the grid; the full OBSERVACAO still comes with R.*, and that is the one
    // the update statements write back.
    qryReferencias.sql().setText(QStringLiteral(
        "SELECT R.*, CASE R.REFERENCIA WHEN 'P' THEN 'Pessoal' ELSE 'Comercial' END\n"
        "       AS DESCRICAO_REFERENCIA, SUBSTR(R.OBSERVACAO, 1, 200) AS OBSERVACAO_GRADE\n"
        "  FROM TALDA_RH.FUNCIONARIO_REFERENCIA R\n"
        " WHERE R.CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)\n"
        " ORDER BY R.ID_FUNCIONARIO_REFERENCIA"));
    // The order of these names must follow the VALUES list of the insert below, since SQL pairs
    // them by position. A column added here needs its placeholder at the same place there, and a
    // line in the UPDATE as well.
    const QString colunas = QStringLiteral(
        "ID_FUNCIONARIO_REFERENCIA, CODIGO_FUNCIONARIO, REFERENCIA, NOME, FONE1, "
        "FONE2, OBSERVACAO");
    usqlReferencias.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_RH.FUNCIONARIO_REFERENCIA (%1)\n"
                       "VALUES (:ID_FUNCIONARIO_REFERENCIA, :CODIGO_FUNCIONARIO, :REFERENCIA, "
                       ":NOME, :FONE1, :FONE2, :OBSERVACAO)")
            .arg(colunas));
    // The row is found by the key as it was read, the OLD_ parameter, while SET writes the present
    // values. The two calculated columns of the SELECT, DESCRICAO_REFERENCIA and OBSERVACAO_GRADE,
    // are left out because the table does not receive them from here.
    usqlReferencias.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_RH.FUNCIONARIO_REFERENCIA\n"
        "   SET ID_FUNCIONARIO_REFERENCIA = :ID_FUNCIONARIO_REFERENCIA,\n"
        "       CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO, REFERENCIA = :REFERENCIA, NOME = :NOME,\n"
        "       FONE1 = :FONE1, FONE2 = :FONE2, OBSERVACAO = :OBSERVACAO\n"
        " WHERE ID_FUNCIONARIO_REFERENCIA = :OLD_ID_FUNCIONARIO_REFERENCIA"));
    usqlReferencias.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_RH.FUNCIONARIO_REFERENCIA\n"
                       " WHERE ID_FUNCIONARIO_REFERENCIA = :OLD_ID_FUNCIONARIO_REFERENCIA"));
    // With cached updates a post changes only the rows in memory. The statements above run when
    // applyUpdates is called, as ExcluiReferencia does for a removal.
    qryReferencias.setCachedUpdates(true);
    qryReferencias.setUpdateObject(&usqlReferencias);
    // A new reference takes its id from the sequence at once and is tied to the person code of the
    // moment. That code must already be stored, which is why AdicionaReferencia saves a new person
    // row first. The type starts as P, personal.
    qryReferencias.afterInsert = [this](plat::DataSet& r) {
        Campo(r, "ID_FUNCIONARIO_REFERENCIA")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_RH.SQ_FUNCIONARIO_REFERENCIA"))));
        Campo(r, "CODIGO_FUNCIONARIO").setValue(CodigoFuncionario());
        Campo(r, "REFERENCIA").setValue(QStringLiteral("P"));
    };
    // The description is calculated by the SELECT, so a row changed in memory would keep the old
    // text until the list is reopened. It is worked out again here by the same rule: P gives
    // Pessoal, anything else Comercial. The CASE above and this test must change together.
    qryReferencias.beforePost = [](plat::DataSet& r) {
        Campo(r, "DESCRICAO_REFERENCIA")
            .setValue(Campo(r, "REFERENCIA").asString() == QLatin1String("P")
                          ? QStringLiteral("Pessoal")
                          : QStringLiteral("Comercial"));
    };

    Q_Historico.setName(QStringLiteral("Q_Historico"));
    // The history is listed by the party's id, not by the person code, with the highest history id
    // on top. A situation other than D, null included, reads as Bloqueado.
    Q_Historico.sql().setText(QStringLiteral(
        "SELECT H.ID_HISTORICO_BLOQUEIO_TRANSP, H.DATA_HISTORICO_BLOQUEIO, H.DATA_CRIACAO,\n"
        "       H.USUARIO_CRIACAO, H.SITUACAO, H.MOTIVO, H.CODIGO_EQUIPAMENTO,\n"
        "       CASE WHEN H.SITUACAO = 'D' THEN 'Desbloqueado' ELSE 'Bloqueado' END\n"
        "           AS DESCRICAO_SITUACAO\n"
        "  FROM TALDA_FIS.HISTORICO_BLOQUEIO_TRANSPORTE H\n"
        " WHERE H.ID_ENTIDADE = CAST(:ID_ENTIDADE AS numeric)\n"
        " ORDER BY H.ID_HISTORICO_BLOQUEIO_TRANSP DESC"));

    Q_Arquivo.setName(QStringLiteral("Q_Arquivo"));
    // The text passes through QString::arg, which replaces a percent sign followed by a digit. The
    // percent signs of the LIKE patterns are followed by a dot and so stay as they are; a pattern
    // starting with a digit would be taken for a place marker.
    Q_Arquivo.sql().setText(
        QStringLiteral(
            "SELECT A.ID_FUNCIONARIO_ARQUIVO, A.ID_FUNCIONARIO, A.DESCRICAO, A.ARQUIVO,\n"
            "       A.DATA_CRIACAO, %1 AS TAMANHO\n"
            "  FROM TALDA_RH.FUNCIONARIO_ARQUIVO A\n"
            " WHERE A.ID_FUNCIONARIO = CAST(:ID_FUNCIONARIO AS numeric)\n"
            "   AND (A.DESCRICAO LIKE '%.jpeg' OR A.DESCRICAO LIKE '%.jpg'\n"
            "        OR A.DESCRICAO LIKE '%.bmp')\n"
            " ORDER BY A.ID_FUNCIONARIO_ARQUIVO")
            .arg(TamanhoArquivoSql(QStringLiteral("A.ARQUIVO"))));
    // The creation time is given by the database, without fractions of a second, and not by the
    // workstation. There is no modify statement beside this insert and the delete below: a stored
    // file is added or removed, not changed.
    usqlArquivo.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO,\n"
        "       DESCRICAO, ARQUIVO, DATA_CRIACAO)\n"
        "VALUES (:ID_FUNCIONARIO_ARQUIVO, :ID_FUNCIONARIO, :DESCRICAO, :ARQUIVO, "
        "LOCALTIMESTAMP(0))"));
    usqlArquivo.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_RH.FUNCIONARIO_ARQUIVO\n"
                       " WHERE ID_FUNCIONARIO_ARQUIVO = :OLD_ID_FUNCIONARIO_ARQUIVO"));
    Q_Arquivo.setCachedUpdates(true);
    Q_Arquivo.setUpdateObject(&usqlArquivo);
}

void TF_Entidade2_Terceiro::montaDependentes() {
    auto* coluna = new QVBoxLayout(tsDependentes);
    grdDependentes = new plat::DBGrid(QStringLiteral("grdDependentes"), tsDependentes);
    grdDependentes->setColumns(
        {plat::GridColumn(QStringLiteral("ID_DEPENDENTE"), QStringLiteral("Código"), 80),
         plat::GridColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 300),
         plat::GridColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 120)});
    // The grid does not accept typing; a dependant is changed in its own form, which the double
    // click opens just as the Modifica button does.
    grdDependentes->setReadOnly(true);
    grdDependentes->setDataSource(&dsFuncDependente);
    grdDependentes->onDblClick = [this](QWidget&) { ModificaDependente(); };
    coluna->addWidget(grdDependentes, 1);
    auto* linha = new QHBoxLayout;
    B_AdicionaDependente = botaoTerceiro("B_AdicionaDependente", "&Adiciona", tsDependentes,
                                         [this] { AdicionaDependente(); });
    B_ModificaDependente = botaoTerceiro("B_ModificaDependente", "&Modifica", tsDependentes,
                                         [this] { ModificaDependente(); });
    B_ExcluiDependente = botaoTerceiro("B_ExcluiDependente", "&Exclui", tsDependentes,
                                       [this] { ExcluiDependente(); });
    // The menu repeats the buttons' actions and adds shortcuts. The handlers test the matching
    // button's enabled state themselves, so disabling a button also stops its menu item, its
    // shortcut and the double click. A new way in should call the same handlers to keep that rule.
    auto* menu = new plat::PopupMenu(QStringLiteral("pmDependentes"), tsDependentes);
    menu->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Ins"),
                  [this] { AdicionaDependente(); });
    menu->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                  QStringLiteral("Alt+Enter"), [this] { ModificaDependente(); });
    menu->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"),
                  [this] { ExcluiDependente(); });
    plat::attachPopup(grdDependentes, menu);
    for (QWidget* b : {B_AdicionaDependente, B_ModificaDependente, B_ExcluiDependente})
        linha->addWidget(b);
    linha->addStretch(1);
    coluna->addLayout(linha);
}

void TF_Entidade2_Terceiro::montaReferencias() {
    auto* coluna = new QVBoxLayout(tsReferencias);
    grdReferencias = new plat::DBGrid(QStringLiteral("grdReferencias"), tsReferencias);
    // The note column shows OBSERVACAO_GRADE, the shortened text, and the type column shows the
    // description instead of the stored letter.
    grdReferencias->setColumns(
        {plat::GridColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 220),
         plat::GridColumn(QStringLiteral("DESCRICAO_REFERENCIA"), QStringLiteral("Referência"), 90),
         plat::GridColumn(QStringLiteral("FONE1"), QStringLiteral("Telefone 1"), 100),
         plat::GridColumn(QStringLiteral("FONE2"), QStringLiteral("Telefone 2"), 100),
         plat::GridColumn(QStringLiteral("OBSERVACAO_GRADE"), QStringLiteral("Observação"), 260)});
    grdReferencias->setReadOnly(true);
    grdReferencias->setDataSource(&dsReferencias);
    grdReferencias->onDblClick = [this](QWidget&) { ModificaReferencia(); };
    coluna->addWidget(grdReferencias, 1);
    auto* linha = new QHBoxLayout;
    B_AdicionaReferencia = botaoTerceiro("B_AdicionaReferencia", "&Adiciona", tsReferencias,
                                         [this] { AdicionaReferencia(); });
    B_ModificaReferencia = botaoTerceiro("B_ModificaReferencia", "&Modifica", tsReferencias,
                                         [this] { ModificaReferencia(); });
    B_ExcluiReferencia = botaoTerceiro("B_ExcluiReferencia", "&Exclui", tsReferencias,
                                       [this] { ExcluiReferencia(); });
    auto* menu = new plat::PopupMenu(QStringLiteral("pmReferencias"), tsReferencias);
    menu->addItem(QStringLiteral("AdicionaRef1"), QStringLiteral("&Adiciona"),
                  QStringLiteral("Ins"), [this] { AdicionaReferencia(); });
    // This item has no action and stays disabled; a reference is modified by the button or by a
    // double click on the grid.
    menu->addItem(QStringLiteral("ModificaRef1"), QStringLiteral("&Modifica"))->setEnabled(false);
    menu->addItem(QStringLiteral("ExcluiRef1"), QStringLiteral("&Exclui"),
                  QStringLiteral("Ctrl+Del"), [this] { ExcluiReferencia(); });
    plat::attachPopup(grdReferencias, menu);
    for (QWidget* b : {B_AdicionaReferencia, B_ModificaReferencia, B_ExcluiReferencia})
        linha->addWidget(b);
    linha->addStretch(1);
    coluna->addLayout(linha);
}

void TF_Entidade2_Terceiro::montaHistorico() {
    auto* coluna = new QVBoxLayout(tsHistoricoBloqueio);
    auto* atual = new QHBoxLayout;
    atual->addWidget(new plat::Label(QStringLiteral("lblSituacaoAtual"),
                                     QStringLiteral("Situação Atual"), tsHistoricoBloqueio));
    txtSituacaoAtual = new plat::DBText(QStringLiteral("txtSituacaoAtual"), tsHistoricoBloqueio);
    // The present situation is read from the person's own row, not from the newest line of the
    // history, so it changes when that row is refreshed and not when the grid is.
    txtSituacaoAtual->setDataField(&dsFuncionario, QStringLiteral("DESCRICAO_BLOQUEIO"));
    Destaca(txtSituacaoAtual);
    atual->addWidget(txtSituacaoAtual);
    atual->addStretch(1);
    coluna->addLayout(atual);
    grdHistorico = new plat::DBGrid(QStringLiteral("grdHistorico"), tsHistoricoBloqueio);
    grdHistorico->setColumns(
        {plat::GridColumn(QStringLiteral("ID_HISTORICO_BLOQUEIO_TRANSP"),
                          QStringLiteral("Chave Histórico"), 100),
         plat::GridColumn(QStringLiteral("DATA_HISTORICO_BLOQUEIO"),
                          QStringLiteral("Data Histórico"), 110),
         plat::GridColumn(QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data Criação"), 110),
         plat::GridColumn(QStringLiteral("USUARIO_CRIACAO"), QStringLiteral("Usuário Criação"),
                          110),
         plat::GridColumn(QStringLiteral("DESCRICAO_SITUACAO"), QStringLiteral("Situação"), 100),
         plat::GridColumn(QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 260)});
    grdHistorico->setReadOnly(true);
    grdHistorico->setDataSource(&dsHistorico);
    coluna->addWidget(grdHistorico, 1);
    // The company links have no grid of their own: they live in this menu.
    pmHistorico = new plat::PopupMenu(QStringLiteral("pmHistorico"), tsHistoricoBloqueio);
    pmHistorico->addItem(QStringLiteral("AdicionaEmpresa1"), QStringLiteral("&Adiciona"),
                         QStringLiteral("Ins"), [this] { AdicionaEmpresa(); });
    // A company link can be added or removed but not modified, so this item carries no action.
    pmHistorico->addItem(QStringLiteral("ModificaEmpresa1"), QStringLiteral("&Modifica"))
        ->setEnabled(false);
    pmHistorico->addItem(QStringLiteral("ExcluiEmpresa1"), QStringLiteral("&Exclui"),
                         QStringLiteral("Ctrl+Del"), [this] { ExcluiEmpresa(); });
    // The menu opens over the history grid, yet its items work on qryFuncEmpresa. The history line
    // under the cursor plays no part in what is added or deleted.
    plat::attachPopup(grdHistorico, pmHistorico);
}

// ---------------------------------------------------------------- refreshes

void TF_Entidade2_Terceiro::AtualizaGridDependente(const plat::Value& idDependente) {
    // The code is set on each refresh because the screen may have moved to another person since
    // the list was last opened. The id says which dependant to stand on afterwards; null means the
    // last one.
    qryFuncDependente.paramByName(QStringLiteral("CODIGO_FUNCIONARIO"))
        .setValue(CodigoFuncionario());
    reabreEmTerceiro(qryFuncDependente, QStringLiteral("ID_DEPENDENTE"), idDependente);
}

void TF_Entidade2_Terceiro::AtualizaGridEmpresa(const plat::Value& sequencial) {
    qryFuncEmpresa.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(CodigoFuncionario());
    // Without a key the list is simply reopened and stays where open leaves it, whereas
    // reabreEmTerceiro would move it to the last row.
    if (sequencial.isNull()) {
        qryFuncEmpresa.close();
        qryFuncEmpresa.open();
        return;
    }
    reabreEmTerceiro(qryFuncEmpresa, QStringLiteral("SEQUENCIAL_FUNCIONARIO_EMPRESA"), sequencial);
}

void TF_Entidade2_Terceiro::abreReferencias() {
    // The query is closed before its parameter changes, so that open runs the SELECT for the
    // present person. The cursor does not return to the row it was on.
    qryReferencias.close();
    qryReferencias.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(CodigoFuncionario());
    qryReferencias.open();
}

// ---------------------------------------------------------------- dependants

void TF_Entidade2_Terceiro::AdicionaDependente() {
    if (B_AdicionaDependente->isEnabled())
        TF_Entidade2_Funcionario_Dependente::Adiciona(this, *this);
}

void TF_Entidade2_Terceiro::ModificaDependente() {
    if (!B_ModificaDependente->isEnabled() || !qryFuncDependente.active() ||
        qryFuncDependente.isEmpty())
        return;
    // The shared form receives the dependant's id, which is why a current row is required above:
    // on a closed or empty list there would be no id to give.
    TF_Entidade2_Funcionario_Dependente::Modifica(
        this, *this, Campo(qryFuncDependente, "ID_DEPENDENTE").value());
}

namespace {

// "Deseja excluir esta linha (name)?"; Yes runs the delete in the open
// transaction under a mark, a refusal shows the database's error. The list
// is read again either way.
void excluiLinhaTerceiro(const QString& nome, const QString& sql,
                         std::initializer_list<std::pair<const char*, plat::Value>> chaves,
                         const std::function<void()>& reabre) {
    // An answer other than Yes skips the delete and goes straight to the reopening at the end. The
    // names in chaves must match the placeholders in sql.
    if (plat::messageBox(QStringLiteral("Deseja excluir esta linha (%1)?").arg(nome.trimmed()),
                         QStringLiteral("Mensagem"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) == plat::mrYes) {
        try {
            plat::Query q;
            q.sql().setText(sql);
            for (const auto& [nomeChave, valor] : chaves)
                q.paramByName(QString::fromLatin1(nomeChave)).setValue(valor);
            // The mark is set right before the statement, after the parameters are bound, so it
            // covers the delete alone. On a failure release is not reached, and earlier work in
            // the transaction does not depend on this delete.
            plat::Savepoint marca(frame::db());
            q.execSql();
            marca.release();
        } catch (const plat::SilentAbort&) {
            // Caught ahead of std::exception so that a silent abort shows no message here. The
            // list is still reopened before the abort goes on to the caller, because the call at
            // the end of the function will not be reached.
            reabre();
            throw;
        } catch (const std::exception& e) {
            frame::erro(QString::fromUtf8(e.what()));
        }
    }
    reabre();
}

}  // namespace

void TF_Entidade2_Terceiro::ExcluiDependente() {
    if (!B_ExcluiDependente->isEnabled() || !qryFuncDependente.active() ||
        qryFuncDependente.isEmpty())
        return;
    // The name and the keys are taken from the current row before the question appears, since
    // reopening the list moves the cursor. The refresh passes a null id and so ends on the last
    // dependant left.
    excluiLinhaTerceiro(
        Campo(qryFuncDependente, "NOME").asString(),
        QStringLiteral("DELETE FROM TALDA_RH.DEPENDENTE\n"
                       " WHERE CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)\n"
                       "   AND ID_DEPENDENTE = CAST(:ID_DEPENDENTE AS numeric)"),
        {{"CODIGO_FUNCIONARIO", CodigoFuncionario()},
         {"ID_DEPENDENTE", Campo(qryFuncDependente, "ID_DEPENDENTE").value()}},
        [this] { AtualizaGridDependente({}); });
}

// ---------------------------------------------------------------- company links

void TF_Entidade2_Terceiro::AdicionaEmpresa() {
    // Unlike the dependants' handlers, this one tests no button: company links are reached from
    // the menu and have no buttons here.
    TF_Entidade2_Funcionario_Empresa::Adiciona(this, *this);
}

void TF_Entidade2_Terceiro::ExcluiEmpresa() {
    if (!qryFuncEmpresa.active() || qryFuncEmpresa.isEmpty())
        return;
    // The link is deleted by person and company, not by SEQUENCIAL_FUNCIONARIO_EMPRESA, so if the
    // same company were linked twice both rows would go.
    excluiLinhaTerceiro(
        Campo(qryFuncEmpresa, "RAZAO_SOCIAL").asString(),
        QStringLiteral("DELETE FROM TALDA_RH.FUNCIONARIO_EMPRESA\n"
                       " WHERE CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)\n"
                       "   AND CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"),
        {{"CODIGO_FUNCIONARIO", CodigoFuncionario()},
         {"CODIGO_EMPRESA", Campo(qryFuncEmpresa, "CODIGO_EMPRESA").value()}},
        [this] { AtualizaGridEmpresa({}); });
}

// ---------------------------------------------------------------- references

void TF_Entidade2_Terceiro::AdicionaReferencia() {
    if (!B_AdicionaReferencia->isEnabled())
        return;
    // References hang from the person code, so a person row still being inserted must be stored
    // first. If the save is refused, the editor does not open.
    if (qryFuncionario.state() == plat::DataSet::State::Insert && !GravaTerceiro())
        return;
    poeEmEdicao();
    // Reopened before the editor so that the query is bound to the code just saved, and again
    // after it so that the grid shows what was stored.
    abreReferencias();
    referencias_->NovoRegistro(qryReferencias);
    abreReferencias();
}

void TF_Entidade2_Terceiro::ModificaReferencia() {
    if (!B_ModificaReferencia->isEnabled())
        return;
    if (qryFuncionario.state() == plat::DataSet::State::Insert && !GravaTerceiro())
        return;
    poeEmEdicao();
    // The list is not reopened before this call, as it is when adding: the editor works on the row
    // chosen in the grid, and reopening would lose that position.
    referencias_->AlteraRegistro(qryReferencias);
    abreReferencias();
}

// Deleted at once, without a question: a reference is quickly typed again.
void TF_Entidade2_Terceiro::ExcluiReferencia() {
    if (!B_ExcluiReferencia->isEnabled() || !qryReferencias.active())
        return;
    // A row still in edit is given up before deleting. The emptiness test has to come after this,
    // because cancelling a row that was just inserted may leave the list with none.
    if (qryReferencias.editing())
        qryReferencias.cancel();
    if (qryReferencias.isEmpty())
        return;
    // remove takes the row out of the cache, applyUpdates sends the DELETE of usqlReferencias, and
    // commitUpdates settles the cache once the savepoint is released. The list needs no reopening,
    // as the row is already gone from it.
    plat::Savepoint marca(frame::db());
    qryReferencias.remove();
    qryReferencias.applyUpdates();
    marca.release();
    qryReferencias.commitUpdates();
}

// A vehicle owner is reminded of the references transport documents ask
// for; the screen closes anyway.
void TF_Entidade2_Terceiro::avisaReferencias() {
    // This query belongs to the party's screen and checaNomeMae uses it too, so it is closed and
    // bound to the present CPF_CNPJ before being read. No row means the party owns no vehicle and
    // gets no reminder.
    plat::Query& dono = EntidadeAberta().Q_Proprietario;
    dono.close();
    dono.paramByName(QStringLiteral("CPF_CNPJ"))
        .setValue(Campo(EntidadeAberta().qryEntidade, "CPF_CNPJ").value());
    dono.open();
    if (dono.isEmpty())
        return;
    // The flags add up over the whole list. With two rows of type P and none of type C, pessoal
    // ends true and comercial false, so only the second message appears. If the list was never
    // opened, both stay false and both messages are shown.
    bool pessoal = false;
    bool comercial = false;
    if (qryReferencias.active()) {
        for (qryReferencias.first(); !qryReferencias.eof(); qryReferencias.next()) {
            const QString tipo = Campo(qryReferencias, "REFERENCIA").asString();
            pessoal = pessoal || tipo == QLatin1String("P");
            comercial = comercial || tipo == QLatin1String("C");
        }
    }
    // Two separate tests, so one closing may bring both messages. Neither aborts nor returns a
    // result, which is what lets the closing go on.
    if (!pessoal)
        frame::erro(QStringLiteral(
            "É Necessário Informar uma Referência do Tipo Pessoal na Aba Referências!"));
    if (!comercial)
        frame::erro(QStringLiteral(
            "É Necessário Informar uma Referência do Tipo Comercial na Aba Referências!"));
}

}  // namespace roles
