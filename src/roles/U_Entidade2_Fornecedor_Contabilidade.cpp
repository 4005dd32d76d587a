/*
 * Runs the accounting page of the supplier screen, which ties a supplier to ledger accounts in
 * four ways: one account on the supplier's own row, one per company, an analytic account created
 * by a database function, and one per entry category. The constructor builds the four blocks, and
 * `Abre` loads the two grids for the supplier that `codigo()` gives. Typed or looked-up values go
 * into a dataset row, are checked by fresh queries and then saved; a refused value shows a message
 * and throws `SilentAbort`, which stops the post or save under way. New satellite rows need the
 * supplier saved first, since they carry its code.
 */
#include "roles/U_Entidade2_Fornecedor_Contabilidade.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>
#include <memory>

#include "core/Error.h"
#include "db/Field.h"
#include "frame/Rotinas.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "registry/PesquisaComValores.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Fornecedor.h"
#include "roles/U_Entidade2_Fornecedor_Conta_Categoria.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/Menus.h"

namespace roles {

namespace {

// The current company and the companies of its group, bound as :EMPRESA.
const QString kGrupoEmpresa = QStringLiteral(
    "(SELECT CAST(:EMPRESA AS numeric)\n"
    "  UNION SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F\n"
    "         WHERE F.CODIGO_EMPRESA_FILIAL = CAST(:EMPRESA AS numeric)\n"
    "            OR F.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric))");

// Active last-level accounts listed for suppliers, as alias C.
const QString kContaDeFornecedor = QStringLiteral(
    "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
    "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL_FORNECEDOR CF\n"
    "                WHERE CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)\n");

// Starts at FROM and stops after IN, so the caller puts its own SELECT list before it and
// kGrupoEmpresa after it, as in "SELECT 1 " + this + kGrupoEmpresa. The :EMPRESA parameter comes
// in with kGrupoEmpresa and must be bound by the caller.
const QString kParametrosAnalitica = QStringLiteral(
    "  FROM TALDA_FIS.PARAMETROS P\n"
    " WHERE P.CRIAR_CONTA_ANALIT_FORNECEDOR = 1 AND P.UTILIZA_CONTAS_ANALITICAS = 1\n"
    "   AND P.CODIGO_EMPRESA IN ");

using Valores = std::vector<std::pair<QString, plat::Value>>;

// Returns the query already open on its first row, owned by the caller, so values read from it
// must be taken while the pointer lives. It also serves to call database functions through a
// SELECT, including one that writes.
std::unique_ptr<plat::Query> consulta(const QString& sql, const Valores& valores) {
    auto q = std::make_unique<plat::Query>();
    q->sql().setText(sql);
    // The parameters exist once the SQL text is set, so the text goes in first. One value serves
    // every place its name appears in, as :EMPRESA does in kGrupoEmpresa.
    for (const auto& [nome, valor] : valores)
        q->paramByName(nome).setValue(valor);
    q->open();
    return q;
}

// Used for messages, not for comparing. Blanks and case are ignored, so " d" gives "Despesas"; a
// letter not in the table gives an empty string.
QString nomeDoTipo(const QString& tipo) {
    static const QHash<QString, QString> nomes = {{QStringLiteral("D"), QStringLiteral("Despesas")},
                                                  {QStringLiteral("R"), QStringLiteral("Receitas")},
                                                  {QStringLiteral("C"), QStringLiteral("Custo")},
                                                  {QStringLiteral("A"), QStringLiteral("Ativo")},
                                                  {QStringLiteral("P"), QStringLiteral("Passivo")}};
    return nomes.value(tipo.trimmed().toUpper());
}

// Asks a yes/no function of pkg_parametro_fornecedor about one supplier in the current company.
// The function name is pasted into the SQL text, because a name cannot be a bound parameter, so
// callers must pass a fixed literal as they do here.
bool respostaSim(const QString& funcao, const plat::Value& fornecedor) {
    auto q = consulta(QStringLiteral("SELECT pkg_parametro_fornecedor.%1(CAST(:EMPRESA AS numeric),"
                                     " CAST(:FORNECEDOR AS numeric))")
                          .arg(funcao),
                      {{QStringLiteral("EMPRESA"), frame::CurrentCompany()},
                       {QStringLiteral("FORNECEDOR"), fornecedor}});
    // No row, or an answer other than a capital "S", counts as no.
    return !q->isEmpty() && q->field(0).asString() == QLatin1String("S");
}

// Shows the message first and then throws, so it never comes back: code after a call can take the
// checked condition as met without an else. The exception is silent because the user has already
// been told.
[[noreturn]] void recusa(const QString& texto, plat::MsgType tipo, QWidget* foco = nullptr) {
    plat::messageDlg(texto, tipo, plat::Btn::Ok);
    // Focus moves just to a control that can take it; callers checking a grid row pass none and
    // leave the focus where it is.
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus();
    throw plat::SilentAbort();
}

plat::SpeedButton* botao(const char* nome, const char* texto, QWidget* pai) {
    return new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(texto), pai);
}

// The menu entry works through its button instead of holding an action of its own, so button and
// shortcut always run the same handler.
void itemDeMenu(plat::PopupMenu* menu, const char* nome, const char* texto, const char* atalho,
                plat::SpeedButton* b) {
    menu->addItem(QString::fromLatin1(nome), QString::fromUtf8(texto), QString::fromLatin1(atalho),
                  [b] {
                      // The test is made at the moment of use, so a shortcut such as Ctrl+Del does
                      // nothing while `habilitaExclusoes` has the delete button disabled.
                      if (b->isEnabled())
                          b->click();
                  });
}

}  // namespace

// Keeps a reference to the screen, which must outlive this object and must already have created
// its account and history boxes. The order of the calls is also the order of the blocks down the
// column.
AbaContabilidadeFornecedor::AbaContabilidadeFornecedor(TF_Entidade2_Fornecedor& tela,
                                                       QWidget* pagina, QGridLayout* grade,
                                                       QVBoxLayout* coluna)
    : tela_(tela) {
    montaUnica(grade);
    montaPorEmpresa(pagina, coluna);
    montaAnalitica(pagina, coluna);
    montaPorCategoria(pagina, coluna);
}

// A supplier without a code yet stays null instead of turning into 0, so a query bound to it
// matches no row.
plat::Value AbaContabilidadeFornecedor::codigo() const {
    const QVariant c = tela_.CodigoFornecedor();
    return c.isNull() ? plat::Value() : plat::Value(c.toLongLong());
}

// Shared by both grid queries, which must therefore name their parameter CODIGO_FORNECEDOR. The
// query is closed before the new value is bound so that opening it really runs it again. The
// delete buttons have to exist by now, so this cannot run before the constructor has built the
// blocks.
void AbaContabilidadeFornecedor::reabre(plat::Query& q) {
    q.close();
    q.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(codigo());
    q.open();
    habilitaExclusoes();
}

// Loads just the two grids; the single account lives in the screen's own QryFornecedor and is not
// opened here.
void AbaContabilidadeFornecedor::Abre() {
    reabre(Q_ParametroConta);
    reabre(Q_ContaCategoria);
}

void AbaContabilidadeFornecedor::Fecha() {
    Q_ParametroConta.close();
    Q_ContaCategoria.close();
}

// Looks at both queries each time, so it can be called after a change to either of them.
// `active()` is tested before `isEmpty()` because one grid may still be closed while the other is
// being opened, as happens on the first `reabre` in `Abre`.
void AbaContabilidadeFornecedor::habilitaExclusoes() {
    const bool leitura = tela_.SomenteLeitura();
    btnExcluiConta->setEnabled(!leitura && Q_ParametroConta.active() &&
                               !Q_ParametroConta.isEmpty());
    btnExcluiCategoria->setEnabled(!leitura && Q_ContaCategoria.active() &&
                                   !Q_ContaCategoria.isEmpty());
}

// ---------------------------------------------------------------- single account

void AbaContabilidadeFornecedor::montaUnica(QGridLayout* grade) {
    // The look-up button beside its box, in the box's row.
    const auto aoLado = [grade](plat::DBEdit* edit, const char* nome) {
        auto* b = botao(nome, "...", edit->parentWidget());
        int linha = 0, col = 0, rs = 0, cs = 0;
        // Only the row is used; the other three variables are there because `getItemPosition`
        // fills all four. The button goes to the first column past those in use: in a grid of 2
        // columns that is index 2, and the next button, with 3 columns now in use, gets index 3.
        grade->getItemPosition(grade->indexOf(edit), &linha, &col, &rs, &cs);
        grade->addWidget(b, linha, grade->columnCount());
        return b;
    };
    b_conta_contabil = aoLado(tela_.edtContaContabil, "b_conta_contabil");
    b_historico = aoLado(tela_.edtHistorico, "b_historico");
    LigaPesquisa(
        tela_.edtContaContabil, b_conta_contabil, [this] { b_conta_contabilClick(); },
        [this] { edtContaContabilExit(); });
    LigaPesquisa(
        tela_.edtHistorico, b_historico, [this] { b_historicoClick(); },
        [this] { edtHistoricoExit(); });
}

// Warns when no active supplier account can be chosen, and then returns normally, so the caller's
// search still opens. A null company is bound as 0, which switches the company condition off and
// counts over all companies; company 5 counts its own accounts alone.
void AbaContabilidadeFornecedor::VerificaContasFornecedor(const plat::Value& empresa) {
    auto q =
        consulta(QStringLiteral("SELECT COUNT(*) FROM TALDA_FIS.CONTA_CONTABIL C\n"
                                " WHERE C.ATIVA = 1\n") +
                     kContaDeFornecedor +
                     QStringLiteral("   AND (CAST(:EMPRESA AS numeric) = 0\n"
                                    "        OR C.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric))"),
                 {{QStringLiteral("EMPRESA"), empresa.isNull() ? plat::Value(0) : empresa}});
    // COUNT gives a row even when nothing matches, so the field is read without testing for an
    // empty result.
    if (q->field(0).asInteger() == 0)
        plat::messageDlg(QStringLiteral("Atenção: Usuário sem permissão, Por Favor verifique nos "
                                        "parâmetros contábeis Aba \"Contas de Entidades\"."),
                         plat::MsgType::Information, plat::Btn::Ok);
}

// The search returns the account number, not its internal key, because CONTA is what the supplier
// row holds for the user. DISTINCT folds accounts that several companies keep with the same
// number, description and classification into one line.
void AbaContabilidadeFornecedor::b_conta_contabilClick() {
    VerificaContasFornecedor();
    const plat::Value v = registry::PesquisaComValores(
        QStringLiteral("SELECT DISTINCT C.CONTA \"Conta\", C.DESCRICAO \"Descrição\",\n"
                       "       C.CLASSIFICACAO \"Classificação\"\n"
                       "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
                       " WHERE C.ATIVA = 1 AND UPPER(C.DESCRICAO) LIKE :WordSearch\n") +
            kContaDeFornecedor + QStringLiteral(" ORDER BY 3"),
        1, {});
    // Null means nothing was picked, and the supplier row is left untouched, not even put in edit.
    if (v.isNull())
        return;
    plat::DataSet& f = tela_.QryFornecedor;
    // A field can be set only while the row is being edited, and an empty dataset has no row to
    // edit, so one is appended instead.
    if (!f.editing())
        f.isEmpty() ? f.append() : f.edit();
    Campo(f, "CONTA").setValue(v);
    // Called by hand so that a picked account gets the same check and description as a typed one.
    // It relies on the dataset being in edit, which was ensured just above.
    edtContaContabilExit();
}

// Checks the typed number against active, last-level supplier accounts of any company, and fills
// in the description. An unknown number is refused with the focus put back in the box, and the
// typed value stays in the row for the user to correct.
void AbaContabilidadeFornecedor::edtContaContabilExit() {
    plat::DataSet& f = tela_.QryFornecedor;
    // Outside edit nothing was typed, so passing through the box neither queries the database nor
    // can be refused.
    if (!f.editing())
        return;
    // An empty account is allowed here; its description has to go with it or the old text would
    // stay beside an empty box.
    if (Campo(f, "CONTA").asString().trimmed().isEmpty()) {
        Campo(f, "DESCRICAO_CONTA").clear();
        return;
    }
    // The same number may exist in several companies, and one description is enough for the box,
    // hence LIMIT 1.
    auto q = consulta(QStringLiteral("SELECT C.DESCRICAO FROM TALDA_FIS.CONTA_CONTABIL C\n"
                                     " WHERE C.CONTA = CAST(:CONTA AS numeric) AND C.ATIVA = 1\n") +
                          kContaDeFornecedor + QStringLiteral(" LIMIT 1"),
                      {{QStringLiteral("CONTA"), Campo(f, "CONTA").value()}});
    if (q->isEmpty())
        recusa(QStringLiteral("Conta não parametrizada, ou não existe no Morvanti"),
               plat::MsgType::Warning, tela_.edtContaContabil);
    Campo(f, "DESCRICAO_CONTA").setValue(q->field(0).value());
}

// Here the code is the second column of the list, hence the 2; in `b_conta_contabilClick` the
// wanted account number is the first, hence the 1.
void AbaContabilidadeFornecedor::b_historicoClick() {
    const plat::Value v = registry::PesquisaComValores(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO \"Código\"\n"
                       "  FROM TALDA_FIS.HISTORICO WHERE UPPER(DESCRICAO) LIKE :WordSearch"),
        2, {});
    if (v.isNull())
        return;
    plat::DataSet& f = tela_.QryFornecedor;
    if (!f.editing())
        f.isEmpty() ? f.append() : f.edit();
    Campo(f, "CODIGO_HISTORICO").setValue(v);
    edtHistoricoExit();
}

// Unlike the account, a history code is not refused here: this just refreshes the description
// shown beside it.
void AbaContabilidadeFornecedor::edtHistoricoExit() {
    plat::DataSet& f = tela_.QryFornecedor;
    if (!f.editing())
        return;
    // Cleared before the code is looked at, so that emptying the code leaves no old description
    // behind.
    Campo(f, "DESCRICAO_HISTORICO").clear();
    const plat::Value h = Campo(f, "CODIGO_HISTORICO").value();
    if (!h.isNull() && !h.toString().trimmed().isEmpty())
        Campo(f, "DESCRICAO_HISTORICO")
            .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.HISTORICO"),
                                         QStringLiteral("DESCRICAO"),
                                         QStringLiteral("CODIGO_HISTORICO"), {}, h));
}

// ---------------------------------------------------------------- per company

void AbaContabilidadeFornecedor::montaPorEmpresa(QWidget* pagina, QVBoxLayout* coluna) {
    Q_ParametroConta.setName(QStringLiteral("Q_ParametroConta"));
    // Both joins are inner, so a stored row lacking its company or its account would not come back
    // in this list. The company name, CONTA and DESCRICAO_CONTA come from the joined tables and
    // are there to be typed over or shown.
    Q_ParametroConta.sql().setText(QStringLiteral(
        "SELECT X.ID_PARAMETRO_FORNECEDOR, X.CODIGO_FORNECEDOR, X.CODIGO_EMPRESA,\n"
        "       X.CODIGO_CONTA_CONTABIL, E.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA, C.CONTA,\n"
        "       C.DESCRICAO AS DESCRICAO_CONTA\n"
        "  FROM TALDA_FIS.PARAMETRO_FORNECEDOR X\n"
        "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = X.CODIGO_EMPRESA\n"
        "  JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL\n"
        " WHERE X.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
        " ORDER BY X.ID_PARAMETRO_FORNECEDOR"));
    // Of the account, only CODIGO_CONTA_CONTABIL is stored. The user types CONTA, which no
    // statement here writes, so the key has to be resolved from number and company before the row
    // is posted.
    Upd_ParametroConta.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIS.PARAMETRO_FORNECEDOR\n"
        "  (ID_PARAMETRO_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL)\n"
        "VALUES (:ID_PARAMETRO_FORNECEDOR, :CODIGO_FORNECEDOR, :CODIGO_EMPRESA,\n"
        "        :CODIGO_CONTA_CONTABIL)"));
    // The supplier is not in the SET list: a row may change company and account but stays with its
    // supplier. The WHERE uses the OLD_ value, the key as it was when the row was read.
    Upd_ParametroConta.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIS.PARAMETRO_FORNECEDOR\n"
        "   SET CODIGO_EMPRESA = :CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL\n"
        " WHERE ID_PARAMETRO_FORNECEDOR = :OLD_ID_PARAMETRO_FORNECEDOR"));
    Upd_ParametroConta.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIS.PARAMETRO_FORNECEDOR\n"
                       " WHERE ID_PARAMETRO_FORNECEDOR = :OLD_ID_PARAMETRO_FORNECEDOR"));
    // The list is a join, so its changes are kept in the cache and sent through the three
    // statements of Upd_ParametroConta. A post alone reaches only the cache; `applyUpdates` must
    // follow it.
    Q_ParametroConta.setCachedUpdates(true);
    Q_ParametroConta.setUpdateObject(&Upd_ParametroConta);
    // Typing in the grid cannot start a row: only "Adiciona" does.
    Q_ParametroConta.beforeInsert = [this](plat::DataSet&) {
        if (!permiteAdicionar_)
            throw plat::SilentAbort();
    };
    Q_ParametroConta.afterInsert = [this](plat::DataSet&) { novaLinhaConta(); };
    Q_ParametroConta.beforePost = [this](plat::DataSet&) { antesDeGravarConta(); };
    // Written at once, into the party's transaction.
    Q_ParametroConta.afterPost = [this](plat::DataSet&) {
        // `applyUpdates` sends the cached row and `commitUpdates` then clears it from the cache,
        // so the order matters: the other way round there would be nothing left to send.
        Q_ParametroConta.applyUpdates();
        Q_ParametroConta.commitUpdates();
        habilitaExclusoes();
    };
    MostraErroGravacao(Q_ParametroConta);

    auto* grupo =
        new plat::GroupBox(QStringLiteral("gbPorEmpresa"), QStringLiteral("Por Empresa"), pagina);
    auto* v = new QVBoxLayout(grupo);
    dbgParametroConta = new plat::DBGrid(QStringLiteral("dbgParametroConta"), grupo);
    std::vector<plat::GridColumn> colunas = {
        {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 70},
        {QStringLiteral("RAZAO_SOCIAL_EMPRESA"), QStringLiteral("Razão Social"), 220},
        {QStringLiteral("CONTA"), QStringLiteral("Conta"), 90},
        {QStringLiteral("DESCRICAO_CONTA"), QStringLiteral("Descrição"), 220}};
    // The kCol constants index this list and are also compared with the column numbers the grid
    // reports, so a change in the order of the columns has to be made in both. These two columns
    // are filled by the checks and not typed.
    colunas[kColRazao].readOnly = true;
    colunas[kColDescricao].readOnly = true;
    dbgParametroConta->setColumns(colunas);
    dbgParametroConta->setReadOnly(false);
    dbgParametroConta->setDataSource(&DS_ParametroConta);
    dbgParametroConta->onColExit = [this](plat::DBGrid&, int c) { dbgParametroContaColExit(c); };
    dbgParametroConta->onColumnLookup = [this](plat::DBGrid&, int c) {
        dbgParametroContaLookup(c);
    };
    // Leaving the grid posts the row being typed.
    dbgParametroConta->onExit = [this](QWidget&) {
        // `antesDeGravarConta` can refuse the post by throwing, so the post runs inside `guard`
        // instead of letting the exception out of a focus event.
        if (Q_ParametroConta.active() && Q_ParametroConta.editing())
            plat::guard([this] { Q_ParametroConta.post(); });
    };
    v->addWidget(dbgParametroConta);
    auto* linha = new QHBoxLayout;
    v->addLayout(linha);
    btnAdicionaConta = botao("btnAdicionaConta", "Adiciona", grupo);
    btnExcluiConta = botao("btnExcluiConta", "Exclui", grupo);
    linha->addWidget(btnAdicionaConta);
    linha->addWidget(btnExcluiConta);
    linha->addStretch();
    auto* menu = new plat::PopupMenu(QStringLiteral("pmParametroConta"), grupo);
    itemDeMenu(menu, "miAdicionaConta", "Adiciona", "Ins", btnAdicionaConta);
    itemDeMenu(menu, "miExcluiConta", "Exclui", "Ctrl+Del", btnExcluiConta);
    plat::attachPopup(dbgParametroConta, menu);
    btnAdicionaConta->onClick = [this](QWidget&) { btnAdicionaContaClick(); };
    btnExcluiConta->onClick = [this](QWidget&) { btnExcluiContaClick(); };
    coluna->addWidget(grupo);
}

// The single account and the per-company accounts are alternatives: as long as the supplier row
// has something in CONTA, no company row can be added. The user must empty that box first.
void AbaContabilidadeFornecedor::btnAdicionaContaClick() {
    plat::DataSet& f = tela_.QryFornecedor;
    if (f.active() && !f.isEmpty() && !Campo(f, "CONTA").asString().trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("Para adicionar as contas por Empresa o campo \"Conta "
                                        "Contábil\" não pode conter informação."),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    // Comes before the row is started because `novaLinhaConta` copies the supplier's code into it,
    // and that code must belong to a saved supplier. When the save does not go through, no row is
    // begun.
    if (!tela_.GravaAntesDoSatelite())
        return;
    // The save may have changed the supplier's code, for example from null to 57. The list would
    // still be bound to the old value, so it is opened again; when the value is the same, the open
    // list is kept.
    if (!Q_ParametroConta.active() ||
        Q_ParametroConta.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).value() != codigo())
        reabre(Q_ParametroConta);
    // Opens the way for this single append, as `beforeInsert` turns down every other one. The flag
    // must go back to false on both the normal and the failing path, or typing in the grid could
    // start rows from then on.
    permiteAdicionar_ = true;
    try {
        Q_ParametroConta.append();
    } catch (...) {
        permiteAdicionar_ = false;
        throw;
    }
    permiteAdicionar_ = false;
    dbgParametroConta->setFocus();
    // Starts in the company column because the account is checked against the row's company, which
    // has to be known first.
    dbgParametroConta->setSelectedIndex(kColEmpresa);
}

// Runs from `afterInsert`. The key is taken from the sequence when the row starts and not when it
// is saved, so a row that is cancelled uses up a number.
void AbaContabilidadeFornecedor::novaLinhaConta() {
    Campo(Q_ParametroConta, "ID_PARAMETRO_FORNECEDOR")
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("talda_fis.sq_parametro_fornecedor"))));
    Campo(Q_ParametroConta, "CODIGO_FORNECEDOR").setValue(codigo());
}

// Accepts a company only if it has at least one ledger account, since otherwise no account could
// be typed in the next column. On refusal the exception leaves the row in edit; on success the
// company's name is filled in for display.
void AbaContabilidadeFornecedor::confereEmpresa() {
    auto e =
        consulta(QStringLiteral("SELECT E.RAZAO_SOCIAL FROM TALDA_FIS.EMPRESA E\n"
                                " WHERE E.CODIGO_EMPRESA = :EMPRESA\n"
                                "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL C\n"
                                "                WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"),
                 {{QStringLiteral("EMPRESA"), Campo(Q_ParametroConta, "CODIGO_EMPRESA").value()}});
    if (e->isEmpty())
        recusa(QStringLiteral("Empresa inexistente ou não possui Plano de Contas cadastrado!"),
               plat::MsgType::Error);
    Campo(Q_ParametroConta, "RAZAO_SOCIAL_EMPRESA").setValue(e->field(0).value());
}

// The account of that number in the row's company, listed for suppliers.
void AbaContabilidadeFornecedor::confereConta() {
    // The query brings back FILHOS and ATIVA instead of filtering on them, so that a missing
    // account, one with children below it and a disabled one each get their own message. A filter
    // would make all three look like a missing account.
    auto c =
        consulta(QStringLiteral(
                     "SELECT C.CODIGO_CONTA_CONTABIL, C.DESCRICAO, C.ATIVA,\n"
                     "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) AS FILHOS\n"
                     "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
                     " WHERE C.CODIGO_EMPRESA = :EMPRESA AND C.CONTA = :CONTA\n"
                     "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL_FORNECEDOR CF\n"
                     "                WHERE CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)"),
                 {{QStringLiteral("EMPRESA"), Campo(Q_ParametroConta, "CODIGO_EMPRESA").value()},
                  {QStringLiteral("CONTA"), Campo(Q_ParametroConta, "CONTA").value()}});
    if (c->isEmpty())
        recusa(QStringLiteral("Conta inexistente ou não cadastrada para esta empresa!"),
               plat::MsgType::Error);
    if (Campo(*c, "FILHOS").asFloat() > 0)
        recusa(QStringLiteral("A conta não é do último nível !"), plat::MsgType::Error);
    if (Campo(*c, "ATIVA").asInteger() == 0)
        recusa(QStringLiteral("Conta Contábil informada está desativada!"), plat::MsgType::Error);
    // Filled in after the three checks have passed, so a refused account does not alter the
    // description or the stored key.
    Campo(Q_ParametroConta, "DESCRICAO_CONTA").setValue(Campo(*c, "DESCRICAO").value());
    Campo(Q_ParametroConta, "CODIGO_CONTA_CONTABIL")
        .setValue(Campo(*c, "CODIGO_CONTA_CONTABIL").value());
}

// Drives the row from cell to cell: leaving the company checks it, leaving the account or its
// description checks the account and saves the row. Leaving the company name does nothing. An
// empty company or account on the way out drops what was typed, which for a new row means the
// whole row.
void AbaContabilidadeFornecedor::dbgParametroContaColExit(int coluna) {
    plat::DataSet& q = Q_ParametroConta;
    if (!q.active() || !q.editing())
        return;
    if (coluna == kColEmpresa) {
        if (Campo(q, "CODIGO_EMPRESA").isNull()) {
            q.cancel();
            return;
        }
        confereEmpresa();
        return;
    }
    if (coluna != kColConta && coluna != kColDescricao)
        return;
    if (Campo(q, "CONTA").isNull()) {
        q.cancel();
        return;
    }
    confereConta();
    // Posting sets off `antesDeGravarConta` and then `afterPost`, so the row is in the database
    // when this returns.
    q.post();
}

// A row without company or account is not kept: it would be stored and
// never listed.
void AbaContabilidadeFornecedor::antesDeGravarConta() {
    // Runs before every post, whichever way it was started: by leaving a cell, by the account
    // look-up or by leaving the grid. The last one does not go through `confereConta`, so the
    // account is checked again here.
    plat::DataSet& q = Q_ParametroConta;
    if (Campo(q, "CODIGO_EMPRESA").isNull() || Campo(q, "CONTA").isNull()) {
        // Cancelling takes the row away while its post is still under way, so the throw is needed
        // to break that post off.
        q.cancel();
        throw plat::SilentAbort();
    }
    // This first check looks at the number in any company; the query further down looks at the
    // account of the row's own company.
    auto d = consulta(QStringLiteral("SELECT C.DESCRICAO FROM TALDA_FIS.CONTA_CONTABIL C\n"
                                     " WHERE C.CONTA = CAST(:CONTA AS numeric) AND C.ATIVA = 1\n") +
                          kContaDeFornecedor + QStringLiteral(" LIMIT 1"),
                      {{QStringLiteral("CONTA"), Campo(q, "CONTA").value()}});
    // Does the job of `recusa` for a grid: it selects the account column instead of focusing a
    // box. The throw stops the post, so the row stays in edit with what was typed.
    const auto recusaPost = [this](const QString& texto, plat::MsgType tipo) {
        plat::messageDlg(texto, tipo, plat::Btn::Ok);
        dbgParametroConta->setSelectedIndex(kColConta);
        throw plat::SilentAbort();
    };
    if (d->isEmpty())
        recusaPost(QStringLiteral("Conta não parametrizada, ou não existe no Morvanti"),
                   plat::MsgType::Warning);
    Campo(q, "DESCRICAO_CONTA").setValue(d->field(0).value());
    // Number and company together identify the account. If the company was changed after the
    // account was typed, an account found here replaces the key resolved for the earlier company.
    auto c =
        consulta(QStringLiteral(
                     "SELECT C.CODIGO_CONTA_CONTABIL, C.ATIVA,\n"
                     "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) AS FILHOS\n"
                     "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
                     " WHERE C.CODIGO_EMPRESA = :EMPRESA AND C.CONTA = :CONTA"),
                 {{QStringLiteral("EMPRESA"), Campo(q, "CODIGO_EMPRESA").value()},
                  {QStringLiteral("CONTA"), Campo(q, "CONTA").value()}});
    if (c->isEmpty())
        return;
    if (Campo(*c, "FILHOS").asFloat() > 0)
        recusaPost(QStringLiteral("A conta não é do último nível !"), plat::MsgType::Error);
    if (Campo(*c, "ATIVA").asInteger() == 0)
        recusaPost(QStringLiteral("Conta Contábil informada está desativada!"),
                   plat::MsgType::Error);
    Campo(q, "CODIGO_CONTA_CONTABIL").setValue(Campo(*c, "CODIGO_CONTA_CONTABIL").value());
}

// Works on a row already in edit and never starts one. The company and account columns have a
// list; the other two are filled in by the checks and have none.
void AbaContabilidadeFornecedor::dbgParametroContaLookup(int coluna) {
    plat::DataSet& q = Q_ParametroConta;
    if (!q.active() || !q.editing())
        return;
    forms::TF_PesquisaGlobal2& p = *forms::F_PesquisaGlobal2;
    if (coluna == kColEmpresa) {
        // Lists companies under the same condition that `confereEmpresa` tests, having at least
        // one account, so what is offered here is also accepted there.
        const plat::Value empresa = p.Open(
            QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\"\n"
                           "  FROM TALDA_FIS.EMPRESA E\n"
                           " WHERE EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL C\n"
                           "                WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA)\n"
                           " ORDER BY E.RAZAO_SOCIAL"),
            1, 2, 1, forms::pgWordSearch);
        if (empresa.isNull())
            return;
        Campo(q, "CODIGO_EMPRESA").setValue(empresa);
        confereEmpresa();
        return;
    }
    if (coluna != kColConta)
        return;
    const plat::Value empresa = Campo(q, "CODIGO_EMPRESA").value();
    VerificaContasFornecedor(empresa);
    const QString sql = QStringLiteral(
                            "SELECT C.CONTA \"Código\", C.CLASSIFICACAO \"Classificação\",\n"
                            "       C.DESCRICAO \"Descrição\"\n"
                            "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
                            " WHERE C.CODIGO_EMPRESA = :EMPRESA\n") +
                        kContaDeFornecedor + QStringLiteral(" ORDER BY C.CLASSIFICACAO");
    // The company is bound on the dialog's query and kept across its searches.
    p.Query->close();
    // The text is set before the parameter because the parameter exists only once the SQL names
    // it. The same text is then handed to `Open`.
    p.Query->sql().setText(sql);
    p.Query->paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    const plat::Value conta = p.Open(sql, 1, 2, 1, forms::pgWordSearch);
    if (conta.isNull())
        return;
    Campo(q, "CONTA").setValue(conta);
    // The list returns the account number, which may repeat from company to company, so the stored
    // key is looked up by number and company together.
    auto c = consulta(QStringLiteral("SELECT CODIGO_CONTA_CONTABIL, DESCRICAO\n"
                                     "  FROM TALDA_FIS.CONTA_CONTABIL\n"
                                     " WHERE CONTA = :CONTA AND CODIGO_EMPRESA = :EMPRESA"),
                      {{QStringLiteral("CONTA"), conta}, {QStringLiteral("EMPRESA"), empresa}});
    // When the account is not found, the description and the key are both set to null, so that
    // neither keeps the value of an account chosen earlier.
    Campo(q, "DESCRICAO_CONTA")
        .setValue(c->isEmpty() ? plat::Value() : Campo(*c, "DESCRICAO").value());
    Campo(q, "CODIGO_CONTA_CONTABIL")
        .setValue(c->isEmpty() ? plat::Value() : Campo(*c, "CODIGO_CONTA_CONTABIL").value());
    // Saves at once, as leaving the account cell does. The list above does not filter on ATIVA, so
    // a disabled account can be picked; the checks in `antesDeGravarConta` are what turn it down.
    q.post();
}

// Tests the list again instead of relying on the button's state, and asks before removing. Any
// answer but Yes leaves the row alone.
void AbaContabilidadeFornecedor::btnExcluiContaClick() {
    if (!Q_ParametroConta.active() || Q_ParametroConta.isEmpty())
        return;
    if (plat::messageBox(QStringLiteral("Deseja excluir o registro ?"), QStringLiteral("Mensagem"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // A removal does not pass through `afterPost`, so the cached delete is sent and cleared here
    // by the same pair of calls, and the delete buttons are brought up to date.
    Q_ParametroConta.remove();
    Q_ParametroConta.applyUpdates();
    Q_ParametroConta.commitUpdates();
    habilitaExclusoes();
}

// ---------------------------------------------------------------- analytic account

void AbaContabilidadeFornecedor::montaAnalitica(QWidget* pagina, QVBoxLayout* coluna) {
    pnlContaAnalitica = new plat::Panel(QStringLiteral("pnlContaAnalitica"), pagina);
    auto* h = new QHBoxLayout(pnlContaAnalitica);
    h->addWidget(new plat::Label(QString(), QStringLiteral("Criar Conta Analítica Automaticamente"),
                                 pnlContaAnalitica));
    Edt_ContaSintetica = new plat::Edit(QStringLiteral("Edt_ContaSintetica"), pnlContaAnalitica);
    h->addWidget(Edt_ContaSintetica);
    SpB_ContaSintetica = botao("SpB_ContaSintetica", "...", pnlContaAnalitica);
    h->addWidget(SpB_ContaSintetica);
    Lbl_ContaAnalitica =
        new plat::Label(QStringLiteral("Lbl_ContaAnalitica"), QString(), pnlContaAnalitica);
    h->addWidget(Lbl_ContaAnalitica, 1);
    SpB_ConfirmaContaAnalitica = botao("SpB_ConfirmaContaAnalitica", "Confirma", pnlContaAnalitica);
    SpB_ConfirmaContaAnalitica->setHint(
        QStringLiteral("Criar Conta Analítica de Fornecedor automaticamente."));
    h->addWidget(SpB_ConfirmaContaAnalitica);
    coluna->addWidget(pnlContaAnalitica);
    // Stays hidden until `AbaSelecionada` has read the parameters and found that automatic
    // accounts are in use.
    pnlContaAnalitica->setVisible(false);
    Edt_ContaSintetica->onExit = [this](QWidget&) { Edt_ContaSinteticaExit(); };
    Edt_ContaSintetica->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        // F3 opens the look-up from the keyboard, and the test keeps it from working where the
        // button itself is disabled.
        if (key == Qt::Key_F3 && SpB_ContaSintetica->isEnabled())
            SpB_ContaSintetica->click();
    };
    SpB_ContaSintetica->onClick = [this](QWidget&) { SpB_ContaSinteticaClick(); };
    SpB_ConfirmaContaAnalitica->onClick = [this](QWidget&) { SpB_ConfirmaContaAnaliticaClick(); };
}

// One matching parameter row is enough, be it of the current company or of another in its group.
// The database is asked on each call, so a changed parameter shows the next time the page is
// selected.
bool AbaContabilidadeFornecedor::UsaContaAnaliticaAutomatica() {
    return !consulta(QStringLiteral("SELECT 1 ") + kParametrosAnalitica + kGrupoEmpresa +
                         QStringLiteral("\n LIMIT 1"),
                     {{QStringLiteral("EMPRESA"), frame::CurrentCompany()}})
                ->isEmpty();
}

// To be called each time the page comes to the front. With the panel in use this also empties the
// synthetic account box, so a number typed but not confirmed is lost.
void AbaContabilidadeFornecedor::AbaSelecionada() {
    const bool usa = UsaContaAnaliticaAutomatica();
    pnlContaAnalitica->setVisible(usa);
    if (usa)
        PreparaContaAnaliticaAutomatica();
}

// Puts the panel back to its starting state: box and caption empty, and the controls enabled only
// if the supplier can be edited and the database does not answer that it already has an account.
// It runs when the page is selected and again after an account has been created.
void AbaContabilidadeFornecedor::PreparaContaAnaliticaAutomatica() {
    Edt_ContaSintetica->clear();
    Lbl_ContaAnalitica->setCaption(QString());
    // Only looking at the supplier creates no account.
    const bool habilita = !tela_.SomenteLeitura() &&
                          !respostaSim(QStringLiteral("existe_conta_contabil_fornec"), codigo());
    // The box and both buttons change together, and the F3 key follows because it tests the
    // look-up button.
    Edt_ContaSintetica->setEnabled(habilita);
    Edt_ContaSintetica->setColor(habilita ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
    SpB_ContaSintetica->setEnabled(habilita);
    SpB_ConfirmaContaAnalitica->setEnabled(habilita);
}

// Compares the account's type with the one set in the accounting parameters, and shows its own
// message when they differ. For an account of type "R" and a parameter of "D", the message names
// "Receitas" and "Despesas". It returns false instead of throwing, so the caller decides how to
// stop.
bool AbaContabilidadeFornecedor::ValidaTipoContaSintetica(const QString& tipo) {
    auto q = consulta(QStringLiteral("SELECT DISTINCT P.TIPO_CLASSIFICACAO_FORNEC ") +
                          kParametrosAnalitica + kGrupoEmpresa + QStringLiteral("\n ORDER BY 1"),
                      {{QStringLiteral("EMPRESA"), frame::CurrentCompany()}});
    // Without a parameter row there is nothing to compare with, and any type is accepted.
    if (q->isEmpty())
        return true;
    const QString parametrizado = q->field(0).asString().trimmed();
    if (parametrizado == tipo.trimmed())
        return true;
    plat::messageDlg(
        QStringLiteral("Atenção! O Tipo da Conta Sintética Informada \"%1\" não é o "
                       "mesmo tipo de conta parametrizado em Parâmetros Contábil, Aba "
                       "Contas Contábeis/Conta Analítica Automática/Fornecedor \"%2\".")
            .arg(nomeDoTipo(tipo), nomeDoTipo(parametrizado)),
        plat::MsgType::Warning, plat::Btn::Ok);
    return false;
}

// Checks the typed synthetic account and shows its description. It runs when the box is left and
// is also called after a look-up, so both ways of filling the box pass the same tests.
void AbaContabilidadeFornecedor::Edt_ContaSinteticaExit() {
    const QString texto = Edt_ContaSintetica->text().trimmed();
    if (texto.isEmpty()) {
        Lbl_ContaAnalitica->setCaption(QString());
        return;
    }
    // When several companies have the number, the current company's account wins: with account 120
    // in companies 1 and 3 and company 3 current, the row of 3 sorts as 0, the row of 1 as 1, and
    // LIMIT 1 keeps the first. Other companies serve as a fallback.
    auto q =
        consulta(QStringLiteral(
                     "SELECT C.DESCRICAO, C.ATIVA, C.TIPO_CLASSIFICACAO,\n"
                     "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) AS FILHOS\n"
                     "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
                     " WHERE C.CONTA = CAST(:CONTA AS numeric)\n"
                     " ORDER BY CASE WHEN C.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric)\n"
                     "               THEN 0 ELSE 1 END LIMIT 1"),
                 {{QStringLiteral("CONTA"), frame::TextoParaNumero(texto, 0)},
                  {QStringLiteral("EMPRESA"), frame::CurrentCompany()}});
    // Clears the caption first, so that a refused number is not left beside the description of the
    // previous one. An empty text means the user has already been told, and no second message
    // appears.
    const auto refusa = [this](const QString& aviso) {
        Lbl_ContaAnalitica->setCaption(QString());
        if (!aviso.isEmpty())
            plat::messageDlg(aviso, plat::MsgType::Warning, plat::Btn::Ok);
        if (Edt_ContaSintetica->isVisible() && Edt_ContaSintetica->isEnabled())
            Edt_ContaSintetica->setFocus();
        throw plat::SilentAbort();
    };
    if (q->isEmpty())
        refusa(QStringLiteral("Atenção! Conta não cadastrada."));
    if (Campo(*q, "ATIVA").asInteger() == 0)
        refusa(QStringLiteral("Atenção! Conta cadastrada e não ativa."));
    // The reverse of the test on the other accounts of this page: here the account must have
    // children, because the new analytic account is created under it, while supplier accounts must
    // be of the last level.
    if (Campo(*q, "FILHOS").asInteger() == 0)
        refusa(QStringLiteral("Atenção! A conta não é Sintética."));
    // `ValidaTipoContaSintetica` has shown its message by now, hence the empty text.
    if (!ValidaTipoContaSintetica(Campo(*q, "TIPO_CLASSIFICACAO").asString()))
        refusa(QString());
    Lbl_ContaAnalitica->setCaption(Campo(*q, "DESCRICAO").asString());
}

// Offers only active accounts that have children and whose type is among those in the parameters
// of the company group. The 2 selects the account number, the second column of the list.
void AbaContabilidadeFornecedor::SpB_ContaSinteticaClick() {
    const plat::Value v = registry::PesquisaComValores(
        QStringLiteral("SELECT DISTINCT C.DESCRICAO \"Descrição\", C.CONTA \"Conta\",\n"
                       "       C.CLASSIFICACAO \"Classificação\"\n"
                       "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
                       " WHERE C.ATIVA = 1 AND UPPER(C.DESCRICAO) LIKE :WordSearch\n"
                       "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) <> 0\n"
                       "   AND C.TIPO_CLASSIFICACAO IN (SELECT P.TIPO_CLASSIFICACAO_FORNEC ") +
            kParametrosAnalitica + kGrupoEmpresa + QStringLiteral(")\n ORDER BY 3"),
        2, {{QStringLiteral("EMPRESA"), frame::CurrentCompany()}});
    if (v.isNull())
        return;
    Edt_ContaSintetica->setText(v.toString());
    // Setting the text does not count as leaving the box, so the check is called here to fill the
    // caption.
    Edt_ContaSinteticaExit();
}

// The SELECT is run for what the function does in the database; its result is not read. If it
// fails, the exception skips the commit below.
void AbaContabilidadeFornecedor::InsereContaAnaliticaFornecedor(double sintetica) {
    consulta(QStringLiteral("SELECT pkg_parametro_fornecedor.insere_conta_analitica_fornec(\n"
                            "    CAST(:CODIGO_EMPRESA AS numeric), CAST(:CODIGO_FORNECEDOR AS "
                            "numeric),\n"
                            "    CAST(:CODIGO_CONTA_SINTETICA AS numeric))"),
             {{QStringLiteral("CODIGO_EMPRESA"), frame::CurrentCompany()},
              {QStringLiteral("CODIGO_FORNECEDOR"), codigo()},
              {QStringLiteral("CODIGO_CONTA_SINTETICA"), sintetica}});
    // The creation commits the party's edit; the edit goes on in a new transaction.
    EntidadeAberta().ConfirmaTransacaoEntidade();
}

// Reads the account now linked to the supplier in the database and copies number and description
// into the open supplier row, which was loaded before the link was made. Without a linked account
// the row is left as it is.
void AbaContabilidadeFornecedor::AtualizaContaContabilFornecedor() {
    auto q = consulta(QStringLiteral("SELECT C.CONTA, C.DESCRICAO\n"
                                     "  FROM TALDA_MAT.FORNECEDOR F\n"
                                     "  JOIN TALDA_FIS.CONTA_CONTABIL C\n"
                                     "    ON C.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL\n"
                                     " WHERE F.CODIGO_FORNECEDOR = CAST(:FORNECEDOR AS numeric)"),
                      {{QStringLiteral("FORNECEDOR"), codigo()}});
    if (q->isEmpty())
        return;
    plat::DataSet& f = tela_.QryFornecedor;
    if (!f.editing())
        f.edit();
    Campo(f, "CONTA").setValue(Campo(*q, "CONTA").value());
    Campo(f, "DESCRICAO_CONTA").setValue(Campo(*q, "DESCRICAO").value());
    // A successful save ends the edit, so it is started again for the user to go on; after a
    // failed one the state is left alone.
    if (tela_.GravaFornecedor())
        f.edit();
}

// Saves the supplier, asks, creates the account and then refreshes the page, in that order.
// Because the save comes first, the supplier stays saved even if the synthetic account is missing
// or the user then answers no.
void AbaContabilidadeFornecedor::SpB_ConfirmaContaAnaliticaClick() {
    plat::DataSet& f = tela_.QryFornecedor;
    if (!f.editing())
        f.isEmpty() ? f.append() : f.edit();
    tela_.ChavePixExit();
    if (!tela_.GravaFornecedor())
        return;
    const QString texto = Edt_ContaSintetica->text().trimmed();
    if (texto.isEmpty()) {
        plat::messageDlg(QStringLiteral("Conta Sintética não foi informada. Por Favor Verifique."),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    if (plat::messageDlg(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // The second question comes up only when an account is already linked; without one, the first
    // Yes is enough.
    if (respostaSim(QStringLiteral("existe_conta_vinculada"), codigo()) &&
        plat::messageDlg(
            QStringLiteral(
                "Já existe Conta Contábil vinculada a este Fornecedor! Deseja substituir?"),
            plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // `SilentAbort` has its own clause ahead of the general one so that it passes on unchanged.
    // Other errors get a line in front saying what was being done, with the original message kept
    // after it.
    try {
        InsereContaAnaliticaFornecedor(frame::TextoParaNumero(texto, 0));
    } catch (const plat::SilentAbort&) {
        throw;  // a failed commit, already told
    } catch (const plat::Error& e) {
        throw plat::Error(
            QStringLiteral("Ocorreu erro ao incluir Conta Contábil Automaticamente \r") +
            e.message());
    }
    plat::messageDlg(QStringLiteral("Processo realizado com sucesso."), plat::MsgType::Information,
                     plat::Btn::Ok);
    // The order goes from the supplier row to the company list, opened again to show what is now
    // stored, and ends with the panel, which is emptied and disabled if the database now reports
    // an account.
    AtualizaContaContabilFornecedor();
    reabre(Q_ParametroConta);
    PreparaContaAnaliticaAutomatica();
}

// ---------------------------------------------------------------- per entry category

void AbaContabilidadeFornecedor::montaPorCategoria(QWidget* pagina, QVBoxLayout* coluna) {
    Q_ContaCategoria.setName(QStringLiteral("Q_ContaCategoria"));
    // The account and history joins are outer, so a category row without one of them is still
    // listed with those cells empty. The list has no update statements: rows are written by the
    // detail window and deleted by a statement of their own.
    Q_ContaCategoria.sql().setText(QStringLiteral(
        "SELECT CC.SEQUENCIAL_CONTA_CATEGORIA, CC.CODIGO_EMPRESA, "
        "CC.SEQUENCIAL_CATEGORIA_ENTRADA,\n"
        "       CN.DESCRICAO AS DESCRICAO_CATEGORIA, C.CONTA AS NUMERO_CONTA,\n"
        "       C.DESCRICAO AS DESCRICAO_CONTA, SUBSTR(H.DESCRICAO, 1, 40) AS DESCRICAO_HISTORICO\n"
        "  FROM TALDA_MAT.CONTA_CATEGORIA CC\n"
        "  JOIN TALDA_MAT.CATEGORIA_NOTA_ENTRADA CN\n"
        "    ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = CC.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = "
        "CC.CODIGO_CONTA_CONTABIL\n"
        "  LEFT JOIN TALDA_FIS.HISTORICO H ON H.ID_HISTORICO = CC.ID_HISTORICO\n"
        " WHERE CC.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
        " ORDER BY CC.SEQUENCIAL_CONTA_CATEGORIA"));
    auto* grupo = new plat::GroupBox(QStringLiteral("gbPorCategoria"),
                                     QStringLiteral("Por Categoria de Entrada"), pagina);
    auto* v = new QVBoxLayout(grupo);
    dbgContaCategoria = new plat::DBGrid(QStringLiteral("dbgContaCategoria"), grupo);
    dbgContaCategoria->setColumns(
        {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60},
         {QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QStringLiteral("Categoria Entrada"), 80},
         {QStringLiteral("DESCRICAO_CATEGORIA"), QStringLiteral("Descrição"), 150},
         {QStringLiteral("NUMERO_CONTA"), QStringLiteral("Conta Contábil"), 80},
         {QStringLiteral("DESCRICAO_CONTA"), QStringLiteral("Descrição"), 150},
         {QStringLiteral("DESCRICAO_HISTORICO"), QStringLiteral("Histórico"), 150}});
    dbgContaCategoria->setReadOnly(true);
    dbgContaCategoria->setDataSource(&DS_ContaCategoria);
    v->addWidget(dbgContaCategoria);
    auto* linha = new QHBoxLayout;
    v->addLayout(linha);
    btnAdicionaCategoria = botao("btnAdicionaCategoria", "Adiciona", grupo);
    btnModificaCategoria = botao("btnModificaCategoria", "Modifica", grupo);
    btnExcluiCategoria = botao("btnExcluiCategoria", "Exclui", grupo);
    for (plat::SpeedButton* b : {btnAdicionaCategoria, btnModificaCategoria, btnExcluiCategoria})
        linha->addWidget(b);
    linha->addStretch();
    auto* menu = new plat::PopupMenu(QStringLiteral("pmContaCategoria"), grupo);
    itemDeMenu(menu, "miAdicionaCategoria", "Adiciona", "Ins", btnAdicionaCategoria);
    itemDeMenu(menu, "miExcluiCategoria", "Exclui", "Ctrl+Del", btnExcluiCategoria);
    plat::attachPopup(dbgContaCategoria, menu);
    btnAdicionaCategoria->onClick = [this](QWidget&) { btnAdicionaCategoriaClick(); };
    btnModificaCategoria->onClick = [this](QWidget&) { btnModificaCategoriaClick(); };
    btnExcluiCategoria->onClick = [this](QWidget&) { btnExcluiCategoriaClick(); };
    // A double click goes through the Modifica button, which has no entry in the popup menu, so
    // both run the same handler.
    dbgContaCategoria->onDblClick = [this](QWidget&) { btnModificaCategoria->click(); };
    coluna->addWidget(grupo);
}

void AbaContabilidadeFornecedor::AtualizaGridContabilidade() {
    reabre(Q_ContaCategoria);
}

// Opens the detail window for one row, or for a new one when `insere` is true. The row must be
// prepared before `showModal`, which returns when the window closes. The window gets a callback
// into this object, so a save can refresh the list while the window is still open.
void AbaContabilidadeFornecedor::abreCategoria(const plat::Value& chave, bool insere) {
    frame::LiberaJanela libera(plat::Form::create<TF_Entidade2_Fornecedor_Conta_Categoria>(
        tela_.window(), [this] { AtualizaGridContabilidade(); }));
    auto* f = static_cast<TF_Entidade2_Fornecedor_Conta_Categoria*>(libera.form);
    f->PreparaDetalhe(codigo(), chave, insere);
    f->showModal();
}

// As with the company rows, the supplier must be saved before a row can carry its code. The key of
// 0 names no row here, since `insere` asks for a new one.
void AbaContabilidadeFornecedor::btnAdicionaCategoriaClick() {
    if (!tela_.GravaAntesDoSatelite())
        return;
    abreCategoria(plat::Value(0), true);
    AtualizaGridContabilidade();
}

void AbaContabilidadeFornecedor::btnModificaCategoriaClick() {
    if (!Q_ContaCategoria.active() || Q_ContaCategoria.isEmpty())
        return;
    // The key is copied before the window opens, because refreshing the list moves its current
    // row. It is then used to go back to the row that was edited.
    const plat::Value chave = Campo(Q_ContaCategoria, "SEQUENCIAL_CONTA_CATEGORIA").value();
    abreCategoria(chave, false);
    AtualizaGridContabilidade();
    Q_ContaCategoria.locate(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA"), {chave});
}

// Deletes through a query of its own, since the list itself is only for reading. The row must
// still match key, category and supplier: if its category has been changed since the list was
// read, nothing is deleted, and the refresh shows the row as it is now.
void AbaContabilidadeFornecedor::btnExcluiCategoriaClick() {
    if (!Q_ContaCategoria.active() || Q_ContaCategoria.isEmpty())
        return;
    if (plat::messageBox(QStringLiteral("Deseja excluir esta linha?"), QStringLiteral("Mensagem"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::Query d;
    d.sql().setText(QStringLiteral(
        "DELETE FROM TALDA_MAT.CONTA_CATEGORIA\n"
        " WHERE SEQUENCIAL_CONTA_CATEGORIA = :CHAVE\n"
        "   AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND CODIGO_FORNECEDOR = :FORNECEDOR"));
    d.paramByName(QStringLiteral("CHAVE"))
        .setValue(Campo(Q_ContaCategoria, "SEQUENCIAL_CONTA_CATEGORIA").value());
    d.paramByName(QStringLiteral("CATEGORIA"))
        .setValue(Campo(Q_ContaCategoria, "SEQUENCIAL_CATEGORIA_ENTRADA").value());
    d.paramByName(QStringLiteral("FORNECEDOR")).setValue(codigo());
    // The list is read again whether or not the delete works, so that it shows what is really
    // stored, and an error is then passed on unchanged.
    try {
        d.execSql();
    } catch (...) {
        AtualizaGridContabilidade();
        throw;
    }
    AtualizaGridContabilidade();
}

}  // namespace roles
