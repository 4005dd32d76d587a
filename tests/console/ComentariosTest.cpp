// Collection comments in the console: the list of the current row, adding
// and changing them in "Acompanhamento da Cobrança", who may change and
// delete them, the next follow-up date in "Agenda", and the short comment
// window.
#include <QTest>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "console/U_AcompanhamentoCobranca.h"
#include "console/U_Consulta_Acompanhamento_Operacional_Comentarios.h"
#include "support/Scripted.h"
#include "ui/Clock.h"

using consoletest::ConsoleTest;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// The two refusals are kept here because several tests expect them. Each one is paired with
// kMensagemDoSistema and the Ok answer where a dialog is scripted.
const QString kRecusaAlterar = QStringLiteral(
    "Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!");
const QString kRecusaExcluir = QStringLiteral(
    "Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e "
    "Cobrança\" nos Parâmetros de Vendas!");
const QString kMensagemDoSistema = QStringLiteral("Mensagem do Sistema");

// Shared steps of the tests below: put the grid on a row, write comments into the table, read the
// list back, pick one of its comments and type into a control. The screen itself is f, which the
// tests open with abre() after entraComo().
class ComentariosTest : public ConsoleTest {
  protected:
    // Focuses, through the grid, the first row of the kind ("TIT" or "CHE")
    // in company 1 and returns its key.
    std::string vaiPara(const QString& especie) {
        // The scan reads cells by row and column index, so the columns are looked up once before
        // the loop.
        plat::Query& q = *f->Q_Acompanhamento_Operacional;
        const int e = q.fieldByName(QStringLiteral("ESPECIE")).index();
        const int emp = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).index();
        // Titles and cheques keep their keys in separate columns, so the kind decides which one is
        // returned.
        const QString chave = especie == QLatin1String("TIT")
                                  ? QStringLiteral("SEQUENCIAL_TITULO_RECEBER")
                                  : QStringLiteral("SEQUENCIAL_CHEQUE_PRE");
        for (int r = 0; r < q.recordCount(); ++r) {
            if (q.valueAt(r, e).toString() == especie && q.valueAt(r, emp).toInt() == 1) {
                // Rows count from 0 and recNo from 1: focusing row 0 must leave the query at recNo
                // 1. The key is then read from the current record, so it is right only if the
                // query followed the grid.
                f->cxGridPrincipalDBTableView1->focusRow(r);
                EXPECT_EQ(q.recNo(), r + 1);
                return q.fieldByName(chave).asString().toStdString();
            }
        }
        // A function that returns a value cannot use a fatal assertion, so the failure is recorded
        // and the test goes on. "0" keeps the SQL built from the key well formed.
        ADD_FAILURE() << "no " << especie.toStdString() << " row";
        return "0";
    }

    // A comment written straight into the table; the list is reloaded.
    void comentario(int id, const std::string& coluna, const std::string& chave,
                    const std::string& usuario, const std::string& texto = "Comentário de teste",
                    const std::string& data = "2025-06-29") {
        // Only the key column named in coluna is filled, which makes the row a title's or a
        // cheque's comment. The insert does not touch Q_Comentario: call CarregaComentarios()
        // afterwards, before looking for the new id in the list.
        admin("insert into talda_fin.comentario_titulo_receber (id_comentario_titulo_receber, " +
              coluna + ", comentario, data_ocorrencia, usuario) values (" + std::to_string(id) +
              ", " + chave + ", '" + texto + "', '" + data + "', '" + usuario + "')");
    }

    // The ids of the list, in its order.
    QStringList ids() const {
        plat::Query& c = *f->Q_Comentario;
        QStringList out;
        // With the query closed the result is an empty list, and no field is looked up.
        if (!c.active())
            return out;
        const int id = c.fieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER")).index();
        for (int r = 0; r < c.recordCount(); ++r)
            out << c.valueAt(r, id).toString();
        return out;
    }

    // The id must already be in the loaded list. A failed assertion leaves only this helper, so
    // the test continues on whatever comment was current.
    void vaiParaComentario(int id) {
        ASSERT_TRUE(f->Q_Comentario->locate(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"),
                                            {plat::Value(static_cast<long long>(id))}));
    }

    // Typed over whatever the control holds.
    void digita(QWidget* w, const QString& texto) {
        w->setFocus();
        // Ctrl+A selects the old content and the first key typed replaces it. With an empty texto
        // no key follows, and the old content stays.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, texto);
    }
};

}  // namespace

// Compares the list with what the table holds for the focused row, first for a title and then for
// a cheque, and repeats the look at a title as an agent.
TEST_F(ComentariosTest, EachRowListsItsOwnCommentsAndAnAgentOnlyHis) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    // A title row: the title's comments, newest first; a cheque row: the cheque's.
    for (const char* especie : {"TIT", "CHE"}) {
        SCOPED_TRACE(especie);
        const std::string coluna =
            std::string(especie) == "TIT" ? "sequencial_titulo_receber" : "sequencial_cheque_pre";
        const std::string chave = vaiPara(QString::fromLatin1(especie));
        comentario(std::string(especie) == "TIT" ? 990001 : 990002, coluna, chave, "demo_regiao");
        f->CarregaComentarios();
        // The expected order comes from the table itself, so comments already there count too.
        // Equal dates are settled by the higher id first.
        const std::string esperados = sql(
            "select string_agg(id_comentario_titulo_receber::text, ',' order by data_ocorrencia "
            "desc, id_comentario_titulo_receber desc) from talda_fin.comentario_titulo_receber "
            "where " +
            coluna + " = " + chave);
        // Without this, a row with no comments would pass by comparing one empty list with
        // another.
        ASSERT_FALSE(esperados.empty());
        EXPECT_EQ(ids().join(QLatin1Char(',')).toStdString(), esperados);
    }
    // Cheques and titles share numbers: a cheque row never lists a title's.
    const std::string cheque = vaiPara(QStringLiteral("CHE"));
    // The comment gets the cheque's number, but in the title column. A list that matched by number
    // alone, ignoring the column, would show it.
    comentario(990003, "sequencial_titulo_receber", cheque, "demo");
    f->CarregaComentarios();
    EXPECT_FALSE(ids().contains(QStringLiteral("990003")));

    // The agent sees only what he wrote himself.
    fecha();
    // The screen is closed and opened again under the new login, so that everything it loads is
    // loaded for the agent.
    entraComo("demo_agente");
    abre();
    pesquisaDias(1, 999);
    const std::string titulo = vaiPara(QStringLiteral("TIT"));
    // Two comments on the same title that differ only in id and author, so the author alone
    // explains why one is listed and the other is not.
    comentario(990011, "sequencial_titulo_receber", titulo, "demo_agente");
    comentario(990012, "sequencial_titulo_receber", titulo, "demo");
    f->CarregaComentarios();
    EXPECT_TRUE(ids().contains(QStringLiteral("990011")));
    EXPECT_FALSE(ids().contains(QStringLiteral("990012")));
    // Looks at every listed row, not just the two written above, so another user's older comment
    // would be caught as well.
    for (const QString& u : [&] {
             QStringList us;
             plat::Query& c = *f->Q_Comentario;
             for (int r = 0; r < c.recordCount(); ++r)
                 us << c.valueAt(r, c.fieldByName(QStringLiteral("USUARIO")).index()).toString();
             return us;
         }()) {
        EXPECT_EQ(u, QStringLiteral("demo_agente"));
    }
}

// Runs the delete button through combinations of author, the two company parameters and the list
// of collection users, then once more with no parameters at all.
TEST_F(ComentariosTest, DeletingFollowsTheCompanysSalesParameters) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    const std::string titulo = vaiPara(QStringLiteral("TIT"));
    // One combination and its outcome. A resposta other than 0 is the answer given to the
    // question; 0 means the refusal is expected in its place.
    struct Caso {
        const char* nome;
        bool proprio;  // the comment is demo's own
        int usuarioExclui, outrosExcluem;
        bool listado;  // demo is a collection user of company 1
        int resposta;  // to the question; 0: refused, no question
    };
    // The permission for others needs the user to be listed: with both parameters at 1 and demo
    // not listed, another's comment is refused. It also covers one's own: the last case deletes
    // demo's comment with usuarioExclui at 0. Being listed is not enough when both parameters are
    // 0.
    const Caso casos[] = {
        {"own, own allowed", true, 1, 0, false, plat::mrYes},
        {"own, own allowed, No", true, 1, 0, false, plat::mrNo},
        {"own, nothing allowed", true, 0, 0, true, 0},
        {"other's, only own allowed", false, 1, 0, true, 0},
        {"other's, others allowed, listed", false, 0, 1, true, plat::mrYes},
        {"other's, others allowed, not listed", false, 1, 1, false, 0},
        {"own, others allowed, listed", true, 0, 1, true, plat::mrYes},
    };
    // Incremented before each use, so the cases take 990101 to 990107. Each needs its own id
    // because the comments that are not deleted stay in the table.
    int id = 990100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        admin("update talda_ven.parametros set bo_permite_usuario_excluir = " +
              std::to_string(c.usuarioExclui) + ", bo_permite_outros_excluir = " +
              std::to_string(c.outrosExcluem) + " where codigo_empresa = 1");
        // Clears what the case before left. Otherwise demo, listed for the fifth case, would still
        // be listed in the sixth, which expects a refusal for that very reason.
        admin("delete from talda_ven.parametros_usuario_cobranca where codigo_empresa = 1");
        if (c.listado)
            admin("insert into talda_ven.parametros_usuario_cobranca values (1, 'demo')");
        comentario(++id, "sequencial_titulo_receber", titulo, c.proprio ? "demo" : "demo_regiao");
        f->CarregaComentarios();
        // The button works on the current comment, so the new one has to be made current first.
        vaiParaComentario(id);
        ScriptedDialogs dialogs;
        if (c.resposta)
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), c.resposta);
        else
            dialogs.expect(kRecusaExcluir, plat::mrOk, kMensagemDoSistema);
        f->btnExclui->click();
        EXPECT_FALSE(dialogs.pending());
        // Exactly one dialog: either the question or the refusal, not one after the other. It is
        // fatal because log[0] is read next.
        ASSERT_EQ(dialogs.log.size(), 1u);
        if (!c.resposta) {
            EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Information);
        }
        // Answering No and being refused must both leave the row in place.
        const bool apagado = c.resposta == plat::mrYes;
        EXPECT_EQ(sql("select count(*) from talda_fin.comentario_titulo_receber where "
                      "id_comentario_titulo_receber = " +
                      std::to_string(id)),
                  apagado ? "0" : "1");
        // The list is not reloaded here, so the button itself must have taken the deleted comment
        // out of it.
        EXPECT_EQ(ids().contains(QString::number(id)), !apagado);
    }

    // A company without sales parameters lets no one delete.
    comentario(++id, "sequencial_titulo_receber", titulo, "demo");
    f->CarregaComentarios();
    vaiParaComentario(id);
    // The last case left demo able to delete his own comments. Removing the parameters is the only
    // change, so the refusal that follows comes from their absence.
    admin(
        "delete from talda_ven.parametros_usuario_cobranca; "
        "delete from talda_ven.parametros where codigo_empresa = 1");
    ScriptedDialogs dialogs;
    dialogs.expect(kRecusaExcluir, plat::mrOk, kMensagemDoSistema);
    f->btnExclui->click();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(sql("select count(*) from talda_fin.comentario_titulo_receber where "
                  "id_comentario_titulo_receber = " +
                  std::to_string(id)),
              "1");
}

// Tries to change another user's comment, then edits a long one of demo's own three times, twice
// in the editor and once through the list's query, checking the stored length or text each time.
TEST_F(ComentariosTest, OnlyTheAuthorChangesACommentAndItsWholeTextSurvives) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    const std::string titulo = vaiPara(QStringLiteral("TIT"));
    // Nothing is scripted on it yet; its shown list is what proves later that the refused click
    // opened no window.
    ScriptedModalDriver driver;  // no editor may open for another's comment
    comentario(990201, "sequencial_titulo_receber", titulo, "demo_regiao", "Do outro usuário");
    // Longer than the 200 characters the list carries, so a save made from the list's copy would
    // show up as a shorter text.
    const std::string longo(300, 'x');
    comentario(990202, "sequencial_titulo_receber", titulo, "demo", longo, "2025-06-28");
    f->CarregaComentarios();
    vaiParaComentario(990201);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(kRecusaAlterar, plat::mrOk, kMensagemDoSistema);
        f->btnModifica->click();
        ASSERT_EQ(dialogs.log.size(), 1u);
        EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Information);
    }
    // The refusal has to come before the editor, not from inside it.
    EXPECT_TRUE(driver.shown.empty());
    EXPECT_EQ(sql("select comentario from talda_fin.comentario_titulo_receber where "
                  "id_comentario_titulo_receber = 990201"),
              "Do outro usuário");

    // The list holds 200 characters; the editor works on all 300 and keeps them.
    vaiParaComentario(990202);
    EXPECT_EQ(f->Q_Comentario->fieldByName(QStringLiteral("COMENTARIO")).asString().size(), 200);
    // The handler receives a plain plat::Form, so the controls are reached through this pointer to
    // the screen's own editor.
    console::TF_AcompanhamentoCobranca* ed = &f->acompanhamentoCobranca();
    // Scripted before the click, because the click returns only after the modal editor has closed.
    driver.on(QStringLiteral("TF_AcompanhamentoCobranca"), [&](plat::Form& form) {
        EXPECT_EQ(form.caption(), QStringLiteral("Acompanhamento da Cobrança"));
        EXPECT_EQ(ed->DBRichEdit1->text().size(), 300);
        // No date yet: the box unticked, the date closed.
        EXPECT_FALSE(ed->cbProxAcompanhamento->checked());
        EXPECT_FALSE(ed->DBEDATA_PROX_OCORRENCIA->isEnabled());
        ed->cbProxAcompanhamento->setChecked(true);
        EXPECT_TRUE(ed->DBEDATA_PROX_OCORRENCIA->isEnabled());
        // Only the digits are typed; the control puts them in place, and 15072025 is stored as
        // 15/07/2025.
        digita(ed->DBEDATA_PROX_OCORRENCIA, QStringLiteral("15072025"));
        ed->B_Grava->click();
    });
    f->btnModifica->click();
    // Length and date are read as one value, so a save that kept the date but cut the text fails
    // here.
    EXPECT_EQ(sql("select length(comentario) || ' ' || to_char(data_prox_ocorrencia, "
                  "'DD/MM/YYYY') from talda_fin.comentario_titulo_receber where "
                  "id_comentario_titulo_receber = 990202"),
              "300 15/07/2025");

    // Opened again: the date shows, and what is typed lands after the whole text.
    driver.on(QStringLiteral("TF_AcompanhamentoCobranca"), [&](plat::Form&) {
        // The box now follows the stored date without being touched by the test.
        EXPECT_TRUE(ed->cbProxAcompanhamento->checked());
        EXPECT_TRUE(ed->DBEDATA_PROX_OCORRENCIA->isEnabled());
        ed->DBRichEdit1->setFocus();
        // The cursor is moved to the end instead of using digita(), which would replace the text.
        // If the editor held only 200 characters, " ok" would land after those.
        ed->DBRichEdit1->moveCursor(QTextCursor::End);
        QTest::keyClicks(ed->DBRichEdit1, QStringLiteral(" ok"));
        ed->B_Grava->click();
    });
    f->btnModifica->click();
    EXPECT_EQ(sql("select comentario from talda_fin.comentario_titulo_receber where "
                  "id_comentario_titulo_receber = 990202"),
              longo + " ok");

    // Changing the next follow-up in the grid does not shorten it either.
    f->CarregaComentarios();
    // After the reload the record carries the shortened text again, so posting the date must not
    // write that text back. The table must still hold 303 characters: the 300 plus " ok".
    vaiParaComentario(990202);
    plat::Query& c = *f->Q_Comentario;
    c.edit();
    c.fieldByName(QStringLiteral("DATA_PROX_OCORRENCIA")).setAsString(QStringLiteral("20/07/2025"));
    c.post();
    // The post must already have reached the table, with no change left waiting in the query.
    EXPECT_FALSE(c.updatesPending());
    EXPECT_EQ(sql("select length(comentario) || ' ' || to_char(data_prox_ocorrencia, "
                  "'DD/MM/YYYY') from talda_fin.comentario_titulo_receber where "
                  "id_comentario_titulo_receber = 990202"),
              "303 20/07/2025");
}

// Follows a new comment from the editor to the table, the list and, after another search, the
// grid; then opens the editor with Ctrl+C and leaves it without saving.
TEST_F(ComentariosTest, ANewCommentWithAFollowUpDateShowsInTheAgendaAfterTheNextSearch) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    const std::string titulo = vaiPara(QStringLiteral("TIT"));
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    // Turned into a row index counted from 0, as valueAt takes it.
    const int linha = q.recNo() - 1;
    console::TF_AcompanhamentoCobranca* ed = &f->acompanhamentoCobranca();
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("TF_AcompanhamentoCobranca"), [&](plat::Form&) {
        EXPECT_FALSE(ed->cbProxAcompanhamento->checked());
        EXPECT_FALSE(ed->DBEDATA_PROX_OCORRENCIA->isEnabled());
        digita(ed->DBRichEdit1, QStringLiteral("Cliente prometeu pagar."));
        QTest::keyClick(ed->DBRichEdit1, Qt::Key_Return);  // a new line, not the next control
        QTest::keyClicks(ed->DBRichEdit1, QStringLiteral("Ligar de novo."));
        ed->cbProxAcompanhamento->setChecked(true);
        digita(ed->DBEDATA_PROX_OCORRENCIA, QStringLiteral("31122030"));
        ed->B_Grava->click();
    });
    f->btnAdiciona->click();
    const std::string hoje = plat::Clock::now().date().toString("yyyy-MM-dd").toStdString();
    // concat_ws skips nulls, so the cheque key is replaced by '-' to make its absence visible. The
    // expected value also fixes that the line break is stored as \n and that data_ocorrencia holds
    // the day with the time at 00:00.
    EXPECT_EQ(
        sql("select concat_ws('|', comentario, to_char(data_ocorrencia, 'YYYY-MM-DD HH24:MI'), "
            "to_char(data_prox_ocorrencia, 'DD/MM/YYYY'), usuario, "
            "coalesce(sequencial_cheque_pre::text, '-')) from "
            "talda_fin.comentario_titulo_receber where sequencial_titulo_receber = " +
            titulo + " order by id_comentario_titulo_receber desc limit 1"),
        "Cliente prometeu pagar.\nLigar de novo.|" + hoje + " 00:00|31/12/2030|demo|-");
    // Read without a reload: after saving, the list stands on the new comment.
    EXPECT_EQ(f->Q_Comentario->fieldByName(QStringLiteral("DATA_PROX_OCORRENCIA")).asString(),
              QStringLiteral("31/12/2030"));
    // "Agenda" is the search's: it changes with the next one.
    const int agenda = q.fieldByName(QStringLiteral("DATA_AGENDA")).index();
    EXPECT_NE(q.valueAt(linha, agenda).toString(), QStringLiteral("31/12/2030"));
    f->b_LocalizaClick();
    // The search may place the title on another row, so it is found by key rather than by linha.
    // The flag keeps the loop from passing when the title is not there at all.
    bool achou = false;
    const int seq = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    for (int r = 0; r < q.recordCount(); ++r) {
        if (q.valueAt(r, seq).toString().toStdString() == titulo) {
            achou = true;
            EXPECT_EQ(q.valueAt(r, agenda).toString(), QStringLiteral("31/12/2030"));
        }
    }
    EXPECT_TRUE(achou);

    // Ctrl+C opens the same editor for a new comment. Left untouched it closes
    // without a question; left with a text typed it asks, and No writes nothing.
    const std::string antes = sql("select count(*) from talda_fin.comentario_titulo_receber");
    // The total is compared after each pass with the same antes, since neither pass may add a row.
    for (const bool digitado : {false, true}) {
        SCOPED_TRACE(digitado ? "typed" : "untouched");
        ScriptedDialogs dialogs;
        if (digitado)
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                           plat::mrNo);
        driver.on(QStringLiteral("TF_AcompanhamentoCobranca"), [&](plat::Form& form) {
            // The new record is already open for insertion while the editor shows, so leaving the
            // editor has to cancel it. The check for Browse below depends on that.
            EXPECT_EQ(f->Q_Comentario->state(), plat::DataSet::State::Insert);
            if (digitado)
                digita(ed->DBRichEdit1, QStringLiteral("Rascunho"));
            // Closes the window without B_Grava, the path on which the question about unsaved data
            // may appear.
            form.closeForm();
        });
        f->cxGridPrincipalDBTableView1->setFocus();
        QTest::keyClick(f->cxGridPrincipalDBTableView1, Qt::Key_C, Qt::ControlModifier);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(sql("select count(*) from talda_fin.comentario_titulo_receber"), antes);
        EXPECT_EQ(f->Q_Comentario->state(), plat::DataSet::State::Browse);
    }
    // One opening by the button and two by Ctrl+C; a shortcut that opened nothing would otherwise
    // pass the count checks.
    EXPECT_EQ(driver.shown.size(), 3u);
}

// Tries to save an empty text and one made of spaces only, and in each pass then saves a real text
// in the same window.
TEST_F(ComentariosTest, AnEmptyCommentIsRefusedAndTheEditorKeepsItOpen) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    const std::string titulo = vaiPara(QStringLiteral("TIT"));
    const std::string conta =
        "select count(*) from talda_fin.comentario_titulo_receber where "
        "sequencial_titulo_receber = " +
        titulo;
    const std::string antes = sql(conta);
    console::TF_AcompanhamentoCobranca* ed = &f->acompanhamentoCobranca();
    for (const QString& vazio : {QString(), QStringLiteral("   ")}) {
        // Taken again in each pass because the first one ends by saving a comment: the second
        // starts from antes + 1.
        const std::string agora = sql(conta);
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("TF_AcompanhamentoCobranca"), [&](plat::Form& form) {
            // For the empty case nothing is typed, so the editor is tried just as it opened.
            if (!vazio.isEmpty())
                digita(ed->DBRichEdit1, vazio);
            {
                ScriptedDialogs dialogs;
                dialogs.expect(QStringLiteral("É necessário digitar o comentário!"));
                testsupport::userClick(ed->B_Grava);
                EXPECT_FALSE(dialogs.pending());
                ASSERT_EQ(dialogs.log.size(), 1u);
                EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Warning);
            }
            // mrNone means the window has not been told to close, so the user can go on typing
            // after the warning.
            EXPECT_EQ(form.modalResult(), plat::mrNone);
            EXPECT_EQ(sql(conta), agora);
            // Replaces the spaces typed before, which is why the stored text can be compared
            // exactly at the end.
            digita(ed->DBRichEdit1, QStringLiteral("Enfim um texto."));
            testsupport::userClick(ed->B_Grava);
            EXPECT_NE(form.modalResult(), plat::mrNone);
        });
        f->btnAdiciona->click();
        EXPECT_EQ(driver.shown.size(), 1u);
    }
    // Two passes, one saved comment each; the refused attempts add nothing.
    EXPECT_EQ(sql(conta), std::to_string(std::stoi(antes) + 2));
    EXPECT_EQ(sql("select count(*) from talda_fin.comentario_titulo_receber where "
                  "sequencial_titulo_receber = " +
                  titulo + " and comentario = 'Enfim um texto.'"),
              "2");
}

// Shows the same window twice on a cheque row: once refused, then saved with the longest text it
// takes, and once cancelled.
TEST_F(ComentariosTest, TheShortCommentWindowWantsATextAndCancelDropsIt) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    const std::string cheque = vaiPara(QStringLiteral("CHE"));
    // Built directly on the screen's comment data source, so it works on the same Q_Comentario as
    // the list. One instance serves both showings and is released at the end.
    auto* janela = plat::Form::create<console::TF_Consulta_Acompanhamento_Operacional_Comentarios>(
        f, f->DS_Comentario.get());
    EXPECT_EQ(janela->caption(), QStringLiteral("Comentários sobre cobrança"));
    const std::string conta =
        "select count(*) from talda_fin.comentario_titulo_receber where "
        "sequencial_cheque_pre = " +
        cheque;
    const std::string antes = sql(conta);
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("TF_Consulta_Acompanhamento_Operacional_Comentarios"),
              [&](plat::Form&) {
                  // The test starts no insertion itself; showing the window does.
                  EXPECT_EQ(f->Q_Comentario->state(), plat::DataSet::State::Insert);
                  {
                      ScriptedDialogs dialogs;
                      dialogs.expect(QStringLiteral("É necessário digitar o comentário!"));
                      // Called as a method, not through a click, so that the exception which stops
                      // the save reaches the assertion. The warning comes before it.
                      EXPECT_ANY_THROW(janela->B_OKClick());
                      EXPECT_EQ(dialogs.log.at(0).type, plat::MsgType::Warning);
                  }
                  // Of the 1100 characters typed the control keeps 1024, and that is the length
                  // stored.
                  digita(janela->DBMemo1, QString(1100, QLatin1Char('y')));
                  EXPECT_EQ(janela->DBMemo1->text().size(), 1024);
                  janela->B_OK->click();
              });
    EXPECT_EQ(janela->showModal(), plat::mrOk);
    EXPECT_EQ(sql(conta), std::to_string(std::stoi(antes) + 1));
    // Length and author joined: 1024 followed by demo. The highest id picks the comment just
    // saved.
    EXPECT_EQ(sql("select length(comentario) || usuario from talda_fin.comentario_titulo_receber "
                  "where sequencial_cheque_pre = " +
                  cheque + " order by id_comentario_titulo_receber desc limit 1"),
              "1024demo");
    EXPECT_FALSE(f->Q_Comentario->updatesPending());

    driver.on(QStringLiteral("TF_Consulta_Acompanhamento_Operacional_Comentarios"),
              [&](plat::Form&) {
                  digita(janela->DBMemo1, QStringLiteral("Desisti"));
                  janela->B_Cancela->click();
              });
    EXPECT_EQ(janela->showModal(), plat::mrCancel);
    // Still one more than at the start: the comment from the first showing, and nothing from the
    // cancelled one.
    EXPECT_EQ(sql(conta), std::to_string(std::stoi(antes) + 1));
    // Cancelling must also end the insertion, or the list would be left with an unfinished record.
    EXPECT_EQ(f->Q_Comentario->state(), plat::DataSet::State::Browse);
    janela->release();
}
