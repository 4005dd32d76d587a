/*
 * Edits one row that ties a supplier and an entry category to a ledger account, with optional
 * history and company. PreparaDetalhe must run first: it sets the supplier, loads the row by key
 * and may start an insert. Users enter account and history numbers; exit handlers fill in the
 * descriptions, and antesDeGravar turns the numbers into the stored ids while checking the row.
 * Saving posts the row, applies the cached update and then calls the owner's callback. The
 * searches end in the same exit handlers as typed input.
 */
#include "roles/U_Entidade2_Fornecedor_Conta_Categoria.h"

#include "core/Error.h"
#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "registry/LinhaRotulada.h"
#include "registry/PesquisaComValores.h"
#include "roles/TelaPapel.h"
#include "ui/Dialogs.h"

namespace roles {

// Points to the form constructed last; the destructor clears it again.
TF_Entidade2_Fornecedor_Conta_Categoria* F_Entidade2_Fornecedor_Conta_Categoria = nullptr;

namespace {

// The company in force (:EMPRESA) and the companies linked to it.
const QString kEmpresasEmVigor = QStringLiteral(
    "(SELECT CAST(:EMPRESA AS numeric)\n"
    "  UNION SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F\n"
    "         WHERE F.CODIGO_EMPRESA_FILIAL = CAST(:EMPRESA AS numeric))");

// A fragment that starts with AND, so it must follow a WHERE, and that expects the account table
// under alias C. It keeps accounts without children that are also listed in
// CONTA_CONTABIL_FORNECEDOR.
const QString kListadaParaFornecedor = QStringLiteral(
    "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
    "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL_FORNECEDOR CF\n"
    "                WHERE CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)\n");

// Companies the user may use that have a chart of accounts, as alias E.
const QString kEmpresaPermitida = QStringLiteral(
    " WHERE TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
    "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL C\n"
    "                WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA)\n");

// Focus is moved only to a control that is visible and enabled. The throw then stops the post, so
// the checks after a refusal do not run.
[[noreturn]] void recusaCategoria(const QString& texto, QWidget* foco) {
    plat::messageDlg(texto, plat::MsgType::Error, plat::Btn::Ok);
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus();
    throw plat::SilentAbort();
}

// Text made only of spaces counts as empty too.
bool vazio(plat::Field& f) {
    return f.asString().trimmed().isEmpty();
}

}  // namespace

// The callback is optional; it runs after each successful save so that the owner can refresh what
// it shows.
TF_Entidade2_Fornecedor_Conta_Categoria::TF_Entidade2_Fornecedor_Conta_Categoria(
    QWidget* owner, std::function<void()> atualiza)
    : TF_DetailGrid2(owner), atualiza_(std::move(atualiza)) {
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Conta_Categoria"));
    setCaption(QStringLiteral("Conta Categoria"));
    F_Entidade2_Fornecedor_Conta_Categoria = this;
    qryContaCategoria.setName(QStringLiteral("qryContaCategoria"));
    // Category and account are inner joins, as a stored row needs both, while history and company
    // are left joins and may be absent. Supplier and key together select at most the one row being
    // edited.
    qryContaCategoria.sql().setText(QStringLiteral(
        "SELECT CC.SEQUENCIAL_CONTA_CATEGORIA, CC.SEQUENCIAL_CATEGORIA_ENTRADA,\n"
        "       CC.CODIGO_FORNECEDOR, CC.CODIGO_CONTA_CONTABIL, CC.ID_HISTORICO, "
        "CC.CODIGO_EMPRESA,\n"
        "       CN.DESCRICAO AS DESCRICAO_CATEGORIA, C.CONTA AS NUMERO_CONTA,\n"
        "       C.DESCRICAO AS DESCRICAO_CONTA, H.CODIGO_HISTORICO,\n"
        "       H.DESCRICAO AS DESCRICAO_HISTORICO, E.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA\n"
        "  FROM TALDA_MAT.CONTA_CATEGORIA CC\n"
        "  JOIN TALDA_MAT.CATEGORIA_NOTA_ENTRADA CN\n"
        "    ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = CC.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        "  JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL\n"
        "  LEFT JOIN TALDA_FIS.HISTORICO H ON H.ID_HISTORICO = CC.ID_HISTORICO\n"
        "  LEFT JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CC.CODIGO_EMPRESA\n"
        " WHERE CC.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
        "   AND CC.SEQUENCIAL_CONTA_CATEGORIA = :SEQUENCIAL_CONTA_CATEGORIA"));
    // Only the table's own six columns are written. NUMERO_CONTA and CODIGO_HISTORICO belong to
    // joined tables and reach the row as CODIGO_CONTA_CONTABIL and ID_HISTORICO, set in
    // antesDeGravar.
    updContaCategoria.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_MAT.CONTA_CATEGORIA (SEQUENCIAL_CONTA_CATEGORIA,\n"
        "  SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_CONTA_CONTABIL, ID_HISTORICO,\n"
        "  CODIGO_EMPRESA)\n"
        "VALUES (:SEQUENCIAL_CONTA_CATEGORIA, :SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_FORNECEDOR,\n"
        "  :CODIGO_CONTA_CONTABIL, :ID_HISTORICO, :CODIGO_EMPRESA)"));
    updContaCategoria.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_MAT.CONTA_CATEGORIA\n"
        "   SET SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA,\n"
        "       CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR,\n"
        "       CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, ID_HISTORICO = :ID_HISTORICO,\n"
        "       CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        " WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA"));
    updContaCategoria.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_MAT.CONTA_CATEGORIA\n"
                       " WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA"));
    // A post only changes the cache; the row reaches the database when GravaContaCategoria calls
    // applyUpdates.
    qryContaCategoria.setCachedUpdates(true);
    qryContaCategoria.setUpdateObject(&updContaCategoria);
    qryContaCategoria.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    qryContaCategoria.beforePost = [this](plat::DataSet&) { antesDeGravar(); };

    // Builds one labelled line of edit, search button and description. The last three parameters
    // are references to the members, so the created widgets are stored there and must exist before
    // the LigaPesquisa calls below.
    const auto linha = [this](const char* titulo, const char* edit, const char* botao,
                              const char* texto, const char* campo, const char* descricao,
                              plat::DBEdit*& e, plat::SpeedButton*& b, plat::DBText*& t) {
        e = new plat::DBEdit(QString::fromLatin1(edit), body());
        e->setDataField(&dsContaCategoria, QString::fromLatin1(campo));
        b = new plat::SpeedButton(QString::fromLatin1(botao), QStringLiteral("..."), body());
        t = new plat::DBText(QString::fromLatin1(texto), body());
        t->setDataField(&dsContaCategoria, QString::fromLatin1(descricao));
        Destaca(t);
        registry::LinhaRotulada(*this, titulo, {e, b, t});
    };
    linha("Empresa", "dbeEmpresa", "sbEmpresa", "txtEmpresa", "CODIGO_EMPRESA",
          "RAZAO_SOCIAL_EMPRESA", dbeEmpresa, sbEmpresa, txtEmpresa);
    linha("Categoria Entrada", "dbeCategoria", "sbCategoria", "txtCategoria",
          "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO_CATEGORIA", dbeCategoria, sbCategoria,
          txtCategoria);
    linha("Conta Contábil", "dbeConta", "sbConta", "txtConta", "NUMERO_CONTA", "DESCRICAO_CONTA",
          dbeConta, sbConta, txtConta);
    linha("Histórico", "dbeHistorico", "sbHistorico", "txtHistorico", "CODIGO_HISTORICO",
          "DESCRICAO_HISTORICO", dbeHistorico, sbHistorico, txtHistorico);
    bodyLayout()->addStretch();
    // Each field gets a search handler and an exit handler. The search handlers finish by calling
    // the exit handler, so a picked value is completed just like a typed one.
    LigaPesquisa(
        dbeEmpresa, sbEmpresa, [this] { sbEmpresaClick(); }, [this] { dbeEmpresaExit(); });
    LigaPesquisa(
        dbeCategoria, sbCategoria, [this] { sbCategoriaClick(); }, [this] { dbeCategoriaExit(); });
    LigaPesquisa(
        dbeConta, sbConta, [this] { sbContaClick(); }, [this] { dbeContaExit(); });
    LigaPesquisa(
        dbeHistorico, sbHistorico, [this] { sbHistoricoClick(); }, [this] { dbeHistoricoExit(); });
    // A changed category empties the account: it is chosen again for it.
    dbeCategoria->onChange = [this](QWidget&) {
        // Both tests are needed: the row must be in edit and the user must have changed the field,
        // so that merely displaying a row does not empty its account.
        if (qryContaCategoria.editing() && dbeCategoria->isModified())
            Campo(qryContaCategoria, "NUMERO_CONTA").clear();
    };
    // Changes of a single field are skipped, since they do not alter whether the dataset is open
    // or in edit, which is all atualizaEstado looks at.
    escuta_ = dsContaCategoria.listen([this](plat::DataEvent e, plat::Field*) {
        if (e != plat::DataEvent::FieldChanged)
            atualizaEstado();
    });
    FirstTabField = dbeEmpresa;
}

TF_Entidade2_Fornecedor_Conta_Categoria::~TF_Entidade2_Fornecedor_Conta_Categoria() {
    // The listener captures this, so it is removed before the form goes away.
    dsContaCategoria.unlisten(escuta_);
    // A form constructed later may have taken over the global pointer; in that case it is left
    // alone.
    if (F_Entidade2_Fornecedor_Conta_Categoria == this)
        F_Entidade2_Fornecedor_Conta_Categoria = nullptr;
}

void TF_Entidade2_Fornecedor_Conta_Categoria::atualizaEstado() {
    // Saving is offered only while a row is being edited or inserted.
    B_Grava->setEnabled(qryContaCategoria.active() && qryContaCategoria.editing());
}

void TF_Entidade2_Fornecedor_Conta_Categoria::PreparaDetalhe(const plat::Value& fornecedor,
                                                             const plat::Value& chave,
                                                             bool insere) {
    // Must be set before insert() below, because novaLinha runs from that call and copies it into
    // the new row.
    fornecedor_ = fornecedor;
    MainTable = &qryContaCategoria;
    // The query is reopened with the new keys. For an insert the open result only supplies the
    // fields, and the new row is added to it.
    qryContaCategoria.close();
    qryContaCategoria.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(fornecedor);
    qryContaCategoria.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA")).setValue(chave);
    qryContaCategoria.open();
    if (insere)
        qryContaCategoria.insert();
    atualizaEstado();
}

void TF_Entidade2_Fornecedor_Conta_Categoria::novaLinha() {
    // The key is taken when the insert starts, so an abandoned row uses up a number.
    Campo(qryContaCategoria, "SEQUENCIAL_CONTA_CATEGORIA")
        .setValue(
            plat::Value(frame::NextSequenceValue(QStringLiteral("TALDA_MAT.SQ_CONTA_CATEGORIA"))));
    Campo(qryContaCategoria, "CODIGO_FORNECEDOR").setValue(fornecedor_);
}

// The row's own company decides which accounts are valid; without one, the user's current company
// takes its place. The account search, its exit check and the check before saving all use this
// value, so they agree.
plat::Value TF_Entidade2_Fornecedor_Conta_Categoria::empresaEmVigor() {
    const plat::Value e = Campo(qryContaCategoria, "CODIGO_EMPRESA").value();
    return e.isNull() ? frame::CurrentCompany() : e;
}

// Only informs: when no usable account is set up it shows a message and returns, and sbContaClick
// goes on to open the search.
void TF_Entidade2_Fornecedor_Conta_Categoria::VerificaContasParametrizadas() {
    plat::Query q;
    // With a null company the first half of the OR is true and the accounts of all companies
    // count. The CAST gives the parameter a type even when it is null.
    q.sql().setText(QStringLiteral("SELECT COUNT(*) FROM TALDA_FIS.CONTA_CONTABIL C\n"
                                   " WHERE C.ATIVA = 1\n") +
                    kListadaParaFornecedor +
                    QStringLiteral("   AND (CAST(:EMPRESA AS numeric) IS NULL\n"
                                   "        OR C.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric))"));
    // Takes the company typed in the row, not empresaEmVigor, so an empty field means all
    // companies here rather than the current one.
    q.paramByName(QStringLiteral("EMPRESA"))
        .setValue(vazio(Campo(qryContaCategoria, "CODIGO_EMPRESA"))
                      ? plat::Value()
                      : Campo(qryContaCategoria, "CODIGO_EMPRESA").value());
    q.open();
    if (q.field(0).asInteger() == 0)
        plat::messageDlg(QStringLiteral("Atenção: Por favor, parametrizar as contas na tela de "
                                        "\"Parâmetros Contábeis\""),
                         plat::MsgType::Information, plat::Btn::Ok);
}

namespace {

// A value can arrive while the row is only being viewed, so the row is put into edit first; a row
// already in edit or insert keeps its state.
void poeNaLinha(plat::DataSet& q, const char* campo, const plat::Value& v) {
    if (!q.editing())
        q.edit();
    Campo(q, campo).setValue(v);
}

}  // namespace

void TF_Entidade2_Fornecedor_Conta_Categoria::sbEmpresaClick() {
    // A disabled button also blocks the search when this handler is reached some other way than by
    // clicking it.
    if (!sbEmpresa->isEnabled())
        return;
    // Uses the same company condition as antesDeGravar, so a company offered here also meets the
    // check made on saving.
    const plat::Value v = forms::F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\"\n"
                       "  FROM TALDA_FIS.EMPRESA E\n") +
            kEmpresaPermitida + QStringLiteral(" ORDER BY E.RAZAO_SOCIAL"),
        1, 2, 1, forms::pgWordSearch);
    // Null means nothing was chosen; leaving at this point avoids putting the row into edit for no
    // change.
    if (v.isNull())
        return;
    poeNaLinha(qryContaCategoria, "CODIGO_EMPRESA", v);
    // The code alone does not bring the name along, so the exit handler is called to look it up.
    dbeEmpresaExit();
}

void TF_Entidade2_Fornecedor_Conta_Categoria::sbCategoriaClick() {
    // Only active categories are offered, matching the test that antesDeGravar makes at its end.
    const plat::Value v = registry::PesquisaComValores(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_ENTRADA "
                       "\"Categoria Entrada\"\n"
                       "  FROM TALDA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                       " WHERE ATIVA = 1 AND UPPER(DESCRICAO) LIKE :WordSearch"),
        2, {});
    if (v.isNull())
        return;
    poeNaLinha(qryContaCategoria, "SEQUENCIAL_CATEGORIA_ENTRADA", v);
    // The category is set through the dataset here, not typed, so the account is emptied
    // explicitly instead of relying on the edit's onChange. poeNaLinha has already put the row
    // into edit, which clear() and dbeCategoriaExit count on.
    Campo(qryContaCategoria, "NUMERO_CONTA").clear();
    dbeCategoriaExit();
}

void TF_Entidade2_Fornecedor_Conta_Categoria::sbContaClick() {
    // Comes first so that the user learns why the search may turn out empty.
    VerificaContasParametrizadas();
    forms::TF_PesquisaGlobal5& p = *forms::F_PesquisaGlobal5;
    const QString sql = QStringLiteral(
                            "SELECT C.CONTA \"Conta Contábil\", C.DESCRICAO \"Descrição\",\n"
                            "       C.CLASSIFICACAO \"Classificação\"\n"
                            "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
                            " WHERE C.ATIVA = 1 AND C.CODIGO_EMPRESA IN ") +
                        kEmpresasEmVigor + QStringLiteral("\n") + kListadaParaFornecedor +
                        QStringLiteral(" ORDER BY C.CLASSIFICACAO");
    // The SQL text has to be in the query before paramByName can find EMPRESA. The same text is
    // then passed to Open, so the bound company belongs to the statement being run.
    p.Query->close();
    p.Query->sql().setText(sql);
    p.Query->paramByName(QStringLiteral("EMPRESA")).setValue(empresaEmVigor());
    const plat::Value v = p.Open(sql, 1, 2, 1, forms::pgWordSearch);
    if (v.isNull())
        return;
    // The value stored is the account number the user sees, not its internal id; antesDeGravar
    // finds the id later.
    poeNaLinha(qryContaCategoria, "NUMERO_CONTA", v);
    dbeContaExit();
}

void TF_Entidade2_Fornecedor_Conta_Categoria::sbHistoricoClick() {
    const plat::Value v = registry::PesquisaComValores(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO \"Código\"\n"
                       "  FROM TALDA_FIS.HISTORICO WHERE UPPER(DESCRICAO) LIKE :WordSearch"),
        2, {});
    if (v.isNull())
        return;
    // This is the visible history code; ID_HISTORICO is derived from it only when the row is
    // posted.
    poeNaLinha(qryContaCategoria, "CODIGO_HISTORICO", v);
    dbeHistoricoExit();
}

void TF_Entidade2_Fornecedor_Conta_Categoria::dbeEmpresaExit() {
    plat::DataSet& q = qryContaCategoria;
    if (!q.active())
        return;
    // The old name is cleared before the code is tested, so emptying the code does not leave the
    // previous company's name on the form.
    if (q.editing())
        Campo(q, "RAZAO_SOCIAL_EMPRESA").clear();
    if (vazio(Campo(q, "CODIGO_EMPRESA")))
        return;
    poeNaLinha(q, "RAZAO_SOCIAL_EMPRESA",
               frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                  QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                                  {}, Campo(q, "CODIGO_EMPRESA").value()));
}

void TF_Entidade2_Fornecedor_Conta_Categoria::dbeCategoriaExit() {
    plat::DataSet& q = qryContaCategoria;
    // Unlike the company and history handlers, this one does nothing unless the row is already in
    // edit.
    if (!q.active() || !q.editing())
        return;
    // Cleared before the lookup, so an emptied category also loses its description.
    Campo(q, "DESCRICAO_CATEGORIA").clear();
    if (vazio(Campo(q, "SEQUENCIAL_CATEGORIA_ENTRADA")))
        return;
    Campo(q, "DESCRICAO_CATEGORIA")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_MAT.CATEGORIA_NOTA_ENTRADA"),
                                     QStringLiteral("DESCRICAO"),
                                     QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), {},
                                     Campo(q, "SEQUENCIAL_CATEGORIA_ENTRADA").value()));
}

// Gives early feedback on a typed account: it must exist in the company in force or one linked to
// it. Whether it is active, without children and listed for suppliers is tested in antesDeGravar.
void TF_Entidade2_Fornecedor_Conta_Categoria::dbeContaExit() {
    plat::DataSet& q = qryContaCategoria;
    if (!q.active() || !q.editing())
        return;
    Campo(q, "DESCRICAO_CONTA").clear();
    if (vazio(Campo(q, "NUMERO_CONTA")))
        return;
    plat::Query c;
    // The same number may exist in several linked companies; one row is enough, since only the
    // description is taken. The CAST makes the typed number compare as a number, not as text.
    c.sql().setText(QStringLiteral("SELECT C.DESCRICAO FROM TALDA_FIS.CONTA_CONTABIL C\n"
                                   " WHERE C.CONTA = CAST(:CONTA AS numeric)\n"
                                   "   AND C.CODIGO_EMPRESA IN ") +
                    kEmpresasEmVigor + QStringLiteral("\n LIMIT 1"));
    c.paramByName(QStringLiteral("CONTA")).setValue(Campo(q, "NUMERO_CONTA").value());
    c.paramByName(QStringLiteral("EMPRESA")).setValue(empresaEmVigor());
    c.open();
    if (c.isEmpty()) {
        plat::messageDlg(QStringLiteral("Não foi localizado conta contábil para empresa, ou não "
                                        "existe no Morvanti!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        // The focus goes back and the throw ends the exit, so work that was to follow, such as a
        // save, does not go on with an unknown account.
        dbeConta->setFocus();
        throw plat::SilentAbort();
    }
    Campo(q, "DESCRICAO_CONTA").setValue(c.field(0).value());
}

void TF_Entidade2_Fornecedor_Conta_Categoria::dbeHistoricoExit() {
    plat::DataSet& q = qryContaCategoria;
    if (!q.active())
        return;
    // Clears the old description first, so that a removed code leaves none behind; the return
    // below then skips the lookup.
    if (q.editing())
        Campo(q, "DESCRICAO_HISTORICO").clear();
    if (vazio(Campo(q, "CODIGO_HISTORICO")))
        return;
    poeNaLinha(q, "DESCRICAO_HISTORICO",
               frame::LookupValue(QStringLiteral("TALDA_FIS.HISTORICO"),
                                  QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_HISTORICO"),
                                  {}, Campo(q, "CODIGO_HISTORICO").value()));
}

// Runs inside post(). It fills the two stored ids from the visible numbers and checks account,
// company and category in that order. A refusal throws, so the row is not posted and the user sees
// only the first problem.
void TF_Entidade2_Fornecedor_Conta_Categoria::antesDeGravar() {
    plat::DataSet& q = qryContaCategoria;
    // An emptied code writes null, which removes a history chosen earlier.
    Campo(q, "ID_HISTORICO")
        .setValue(vazio(Campo(q, "CODIGO_HISTORICO"))
                      ? plat::Value()
                      : frame::LookupValue(QStringLiteral("TALDA_FIS.HISTORICO"),
                                           QStringLiteral("ID_HISTORICO"),
                                           QStringLiteral("CODIGO_HISTORICO"), {},
                                           Campo(q, "CODIGO_HISTORICO").value()));
    if (vazio(Campo(q, "NUMERO_CONTA")))
        recusaCategoria(QStringLiteral("A conta contábil deve ser informada!"), dbeConta);
    plat::Query c;
    // ATIVA and FILHOS are selected rather than filtered, so that an inactive account and one with
    // children each get their own message. The supplier listing is part of the WHERE, so an
    // unlisted account falls under the first message, like an unknown one.
    c.sql().setText(
        QStringLiteral(
            "SELECT C.CODIGO_CONTA_CONTABIL, C.ATIVA,\n"
            "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) AS FILHOS\n"
            "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
            " WHERE C.CONTA = CAST(:CONTA AS numeric) AND C.CODIGO_EMPRESA IN ") +
        kEmpresasEmVigor +
        QStringLiteral("\n   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL_FORNECEDOR CF\n"
                       "                WHERE CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)\n"
                       " LIMIT 1"));
    c.paramByName(QStringLiteral("CONTA")).setValue(Campo(q, "NUMERO_CONTA").value());
    c.paramByName(QStringLiteral("EMPRESA")).setValue(empresaEmVigor());
    c.open();
    if (c.isEmpty())
        recusaCategoria(QStringLiteral("Conta Contábil não cadastrada para empresa informada, ou "
                                       "esta incorreta!!"),
                        dbeConta);
    // To pass this test and the next, an account needs a nonzero ATIVA and no children: ATIVA 1
    // with FILHOS 0 is accepted, ATIVA 1 with FILHOS 3 is refused.
    if (Campo(c, "ATIVA").asInteger() == 0)
        recusaCategoria(QStringLiteral("Conta Contábil informada está desativada!!"), dbeConta);
    if (Campo(c, "FILHOS").asFloat() > 0)
        recusaCategoria(QStringLiteral("Conta Contábil informada não é de último nível!!"),
                        dbeConta);
    // This id, not the typed number, is what the INSERT and UPDATE store, so it is renewed at each
    // post in case the number or company changed.
    Campo(q, "CODIGO_CONTA_CONTABIL").setValue(Campo(c, "CODIGO_CONTA_CONTABIL").value());
    // The company is optional; an empty one skips this check. A filled one must be permitted to
    // the user and have a chart of accounts.
    if (!vazio(Campo(q, "CODIGO_EMPRESA"))) {
        plat::Query e;
        // kEmpresaPermitida brings the WHERE and ends with a line break, so the added condition
        // starts with AND.
        e.sql().setText(QStringLiteral("SELECT 1 FROM TALDA_FIS.EMPRESA E\n") + kEmpresaPermitida +
                        QStringLiteral("   AND E.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric)"));
        e.paramByName(QStringLiteral("EMPRESA")).setValue(Campo(q, "CODIGO_EMPRESA").value());
        e.open();
        if (e.isEmpty())
            recusaCategoria(QStringLiteral("A Empresa informada não possui plano de contas "
                                           "cadastrado ou o usuário não tem permissão para "
                                           "usá-la!!"),
                            dbeEmpresa);
    }
    // An empty category is looked up as 0 instead of null. The test below refuses both a null
    // result and a value other than 1, so a category that is missing or inactive does not pass.
    const plat::Value ativa = frame::LookupValue(
        QStringLiteral("TALDA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("ATIVA"),
        QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), {},
        vazio(Campo(q, "SEQUENCIAL_CATEGORIA_ENTRADA"))
            ? plat::Value(0)
            : Campo(q, "SEQUENCIAL_CATEGORIA_ENTRADA").value());
    if (ativa.isNull() || ativa.toInt() != 1)
        recusaCategoria(QStringLiteral("A categoria informada não está ativa!"), dbeCategoria);
}

// The order matters: post runs the checks, applyUpdates writes the row, commitUpdates closes the
// cached change, and the callback comes last so that it sees the written row.
void TF_Entidade2_Fornecedor_Conta_Categoria::GravaContaCategoria() {
    plat::DataSet& q = qryContaCategoria;
    // Kept outside the try, so a refusal from antesDeGravar, which has already shown its message,
    // does not bring up a second one from the catch.
    if (q.editing())
        q.post();
    try {
        q.applyUpdates();
    } catch (const plat::Error& e) {
        // The row was already posted to the cache, so it is put back into edit; the user can
        // correct it and save again.
        if (!q.editing())
            q.edit();
        // The name in the database message tells a repeated pair of category and account from
        // other failures, which get the general text. Upper or lower case makes no difference.
        plat::messageBox(
            e.message().contains(QLatin1String("MAT0135_0001"), Qt::CaseInsensitive)
                ? QStringLiteral("Esta Categoria de Entrada e esta Conta Contábil já estão "
                                 "cadastradas.")
                : QStringLiteral("Erro durante a gravação dos dados."),
            QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
        // Passes the failure on, so FormClose does not go on to close the dataset after a save
        // that did not succeed.
        throw plat::SilentAbort();
    }
    q.commitUpdates();
    if (atualiza_)
        atualiza_();
}

// The row is written into the party's transaction; the party's save commits it.
void TF_Entidade2_Fornecedor_Conta_Categoria::Grava() {
    // Must come before the post: once the row has left edit, dbeCategoriaExit and dbeContaExit
    // return without doing anything.
    ExecutaOnExit();
    GravaContaCategoria();
}

// Asks only when a row is still in edit. Yes saves, No discards, and any other answer keeps the
// form open.
void TF_Entidade2_Fornecedor_Conta_Categoria::FormClose(plat::CloseAction& action) {
    if (qryContaCategoria.active() && qryContaCategoria.editing()) {
        switch (plat::messageBox(QStringLiteral("Deseja gravar os dados?"),
                                 QStringLiteral("Mensagem"), plat::MsgType::Confirmation,
                                 plat::Btn::YesNoCancel)) {
            case plat::mrYes:
                Grava();  // a refused save raises: the form stays
                break;
            case plat::mrNo:
                // cancel() drops the values being typed and cancelUpdates() drops what is already
                // cached, such as a row put back into edit after a failed write.
                qryContaCategoria.cancel();
                qryContaCategoria.cancelUpdates();
                break;
            default:
                action = plat::CloseAction::None;
                // Returns before the close below, so the dataset stays open with the user's
                // entries.
                return;
        }
    }
    // Reached only when no edit was pending or after it was saved or discarded.
    qryContaCategoria.close();
}

}  // namespace roles
