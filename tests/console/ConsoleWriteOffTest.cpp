// Legal collection, commercial loss and doubtful credit from the console: the
// second login, the confirming user's write-off type, the occurrence and the
// write-off receipt saved together, and what leaves the grid.
#include <QTest>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "frame/U_Erro.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "receivables/U_Titulo_Receber_Novo_Ocorrencia.h"
#include "registry/U_Login_Confirmacao.h"
#include "support/Scripted.h"

using consoletest::ConsoleTest;
using receivables::TF_Titulo_Receber_Novo_Ocorrencia;
using registry::TF_Login_Confirmacao;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Drives the console grid with Ctrl+J, Ctrl+M and Ctrl+D and reads the database back to see which
// occurrence and receipt rows were written. The usual path is to log in and open the console, set
// the company switches, insert a title or cheque, search, move to its row, script the windows and
// only then press the key. That order matters: the grid shows what the last search read, and the
// modal windows open and close inside the key press, so their handlers must already be registered.
// SetUp supplies a second login, since legal collection refuses the clerk's own confirmation.
class WriteOffTest : public ConsoleTest {
  protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        supervisor = criaLogin("supervisor", senhaSupervisor);
        // Type 90 is what a legal collection receipt carries and 91 what a commercial loss receipt
        // carries. Without these rows the supervisor would be turned away like the "sem_tipo"
        // login further down.
        admin(
            "insert into talda_fin.tipo_baixa_usuario (codigo_tipo_baixa, usuario) values (90, '" +
            supervisor + "'), (91, '" + supervisor + "')");
        // Today comes from the server because the inserted rows are dated with current_date. A
        // client clock on the other side of midnight would shift the search window against them.
        hoje = QDate::fromString(QString::fromStdString(sql("select current_date")), Qt::ISODate);
    }

    // A duplicata of client 10001 (company 1) of 1.000,00 with a 2 % fine of its
    // own, due `atraso` days ago (negative: ahead).
    std::string novoTitulo(int atraso, const std::string& valor = "1000") {
        // The number reuses the key just drawn: nextval comes first in the select list, so currval
        // repeats it and titles don't collide. The space after "current_date - " is needed for
        // negative delays: -5 gives "current_date - -5", five days ahead, whereas two adjacent
        // minus signs would start an SQL comment. The issue date is 40 days back, so a larger
        // delay would put the due date before it.
        return admin(
            "insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
            "codigo_empresa_local, numero_titulo, codigo_cliente, codigo_representante, "
            "data_emissao, data_vencimento, valor, multa, mora_diaria, desconto, data_desconto, "
            "abatimento, sequencial_especie_titulo) select nextval('talda_fin.sq_titulo_receber'), "
            "1, 1, 'BX-' || "
            "currval('talda_fin.sq_titulo_receber'), 10001, r.codigo_representante, "
            "current_date - 40, current_date - " +
            std::to_string(atraso) + ", " + valor +
            ", 2, 0, 0, null, 0, 1 from talda_fin.cliente_representante r where r.codigo_cliente = "
            "10001 returning sequencial_titulo_receber");
    }
    // Takes a raw SQL set list, such as "desconto = 5, abatimento = 10", and applies it to this
    // one title. An empty list would be a syntax error, so callers must skip the call.
    void ajusta(const std::string& titulo, const std::string& colunas) {
        admin("update talda_fin.titulo_receber set " + colunas +
              " where sequencial_titulo_receber = " + titulo);
    }
    // Clears all eight switches before setting the requested ones, so that nothing carries over
    // from the previous case of a loop. Only company 1 is touched, the one the inserted titles and
    // cheques belong to.
    void parametros(const std::string& colunas) {
        admin(
            "update talda_fin.parametros set rec_acrescimo1_multa = 0, rec_acrescimo1_mora = 0, "
            "rec_acrescimo2_multa = 0, rec_acrescimo2_mora = 0, rec_desconto1_desconto_ate = 0, "
            "rec_desconto1_abatimento = 0, rec_desconto2_desconto_ate = 0, "
            "rec_desconto2_abatimento = 0 where codigo_empresa = 1");
        // An empty list means that every switch stays at 0; running the update with it would give
        // "set where", which is invalid SQL.
        if (!colunas.empty())
            admin("update talda_fin.parametros set " + colunas + " where codigo_empresa = 1");
    }
    // Everything due within 40 days either side of today.
    void pesquisa() {
        f->CBCriterio->setItemIndex(1);
        f->cxDateEdit1->setDate(hoje.addDays(-40));
        f->edtFimVencimento->setDate(hoje.addDays(40));
        f->b_LocalizaClick();
    }
    // Goes through the open form, so it can be used only after abre().
    plat::Query& q() { return *f->Q_Acompanhamento_Operacional; }
    // Looks the row up by kind and key, and has a side effect: a hit makes that row the current
    // one, while a miss leaves the cursor alone. Titles and cheques keep their keys in different
    // columns, so the kind decides which is compared. Keys are compared as text because admin()
    // hands them back as strings.
    bool naGrade(const char* especie, const std::string& chave) {
        const int e = q().fieldByName(QStringLiteral("ESPECIE")).index();
        const int c = q().fieldByName(QLatin1String(especie) == QLatin1String("TIT")
                                          ? QStringLiteral("SEQUENCIAL_TITULO_RECEBER")
                                          : QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
                          .index();
        for (int r = 0; r < q().recordCount(); ++r) {
            if (q().valueAt(r, e).toString() == QLatin1String(especie) &&
                q().valueAt(r, c).toString().toStdString() == chave) {
                // Record numbers start at 1 and the scan at 0, so a match at r = 0 is record 1.
                q().setRecNo(r + 1);
                return true;
            }
        }
        return false;
    }
    // The fatal assertion leaves only this helper, not the calling test. After a miss the test
    // goes on with whichever row was current, so the first failure reported is the one to read.
    void vaiPara(const char* especie, const std::string& chave) {
        ASSERT_TRUE(naGrade(especie, chave)) << especie << " " << chave << " is not in the grid";
    }
    // The confirming login, typed into the window.
    void confirmaComo(ScriptedModalDriver& driver, const std::string& usuario,
                      const QString& senha) {
        // Captures by value because the handler runs later, when the key press opens the window;
        // the login and password are reference parameters and are copied here.
        driver.on(QStringLiteral("F_Login_Confirmacao"), [=](plat::Form& f) {
            auto& w = static_cast<TF_Login_Confirmacao&>(f);
            w.Usuario->setText(QString::fromStdString(usuario));
            w.Senha->setText(senha);
            w.B_OK->click();
        });
    }
    // The occurrence typed and saved with "Grava".
    void gravaOcorrencia(ScriptedModalDriver& driver, const QString& texto) {
        driver.on(QStringLiteral("F_Titulo_Receber_Novo_Ocorrencia"), [=](plat::Form& f) {
            auto& o = static_cast<TF_Titulo_Receber_Novo_Ocorrencia&>(f);
            o.DBMemo1->setFocus();
            QTest::keyClicks(o.DBMemo1, texto);
            testsupport::userClick(o.B_Grava);
        });
    }
    // The count comes back as text, hence the comparisons with "0" and "1" in quotes. The
    // condition is free, so the same helper could count by title or by cheque.
    std::string ocorrencias(const std::string& where) {
        return sql("select count(*) from talda_fin.ocorrencia_titulo_receber where " + where);
    }
    // Counts rows of recebimento_fatura alone; a receipt in recebimento_titulo or
    // recebimento_cheque_fatura does not show here.
    std::string recebimentos(const std::string& titulo) {
        return sql(
            "select count(*) from talda_fin.recebimento_fatura where "
            "sequencial_titulo_receber = " +
            titulo);
    }
    // The receipt as "bruto|acrescimo1|acrescimo2|desconto1|desconto2|liquido" (- for Null).
    std::string recebimento(const std::string& tabela, const std::string& chave) {
        // concat_ws drops nulls, so the additions are turned into "-" to hold their places.
        // Without that, "1000.00|-|-|0.00|0.00|1000.00" would shrink to four values and no longer
        // tell which one was missing. The discounts have no such substitute: the tests expect them
        // to be 0.00 and not null.
        return sql(
            "select concat_ws('|', valor_bruto, coalesce(acrescimo1::text, '-'), "
            "coalesce(acrescimo2::text, '-'), desconto1, desconto2, valor_liquido) from "
            "talda_fin." +
            tabela + " where " + chave);
    }

    // Holds what criaLogin returned; use this value, not the literal passed to it, in SQL, in the
    // login window and in expected messages.
    std::string supervisor;
    // Filled in by criaLogin through its second argument, so it is empty until SetUp has run.
    QString senhaSupervisor;
    QDate hoje;
};

}  // namespace

// Each case needs a title of its own, because the write-off settles it and takes it out of the
// grid. The clerk is "demo" and the supervisor only confirms, so the rows written must name
// "demo".
TEST_F(WriteOffTest, TheReceiptFollowsTheCompanysAdditionAndDiscountSwitches) {
    entraComo("demo");
    abre();
    // Expected values follow the layout of recebimento(). The percentage is taken on the full
    // value and the rebate added to it: 5 % of 1000 is 50, plus 10 makes 60, leaving 940. On
    // 333.30 the 5 % is 16.665, stored as 16.67, leaving 316.63. A title not yet due gets no
    // addition even with the interest switch on, and the discount still holds on its last day but
    // not the day after.
    const struct {
        const char* caso;
        int atraso;
        const char* titulo;      // columns of the title
        const char* parametros;  // switches of the company
        const char* valor;
        const char* esperado;
    } casos[] = {
        // Fine 20,00 (2 %) and interest 3,33 (0,033333 % a day for 10 days).
        {"fine and interest both on addition 1", 10, "",
         "rec_acrescimo1_multa = 1, rec_acrescimo1_mora = 1", "1000",
         "1000.00|23.33|-|0.00|0.00|1023.33"},
        {"fine on 1, interest on 2", 10, "", "rec_acrescimo1_multa = 1, rec_acrescimo2_mora = 1",
         "1000", "1000.00|20.00|3.33|0.00|0.00|1023.33"},
        {"late, no addition switched on", 10, "", "", "1000", "1000.00|-|-|0.00|0.00|1000.00"},
        {"inside the discount date: 5 % and the rebate on discount 1", -5,
         "desconto = 5, data_desconto = current_date + 2, abatimento = 10",
         "rec_desconto1_desconto_ate = 1, rec_desconto1_abatimento = 1, rec_acrescimo1_mora = 1",
         "1000", "1000.00|-|-|60.00|0.00|940.00"},
        {"on the discount date, split over both discounts", -5,
         "desconto = 5, data_desconto = current_date, abatimento = 10",
         "rec_desconto1_desconto_ate = 1, rec_desconto2_abatimento = 1", "1000",
         "1000.00|-|-|50.00|10.00|940.00"},
        {"past the discount date", -5, "desconto = 5, data_desconto = current_date - 1",
         "rec_desconto1_desconto_ate = 1", "1000", "1000.00|-|-|0.00|0.00|1000.00"},
        {"the percentage rounded half away from zero", -5,
         "desconto = 5, data_desconto = current_date", "rec_desconto1_desconto_ate = 1", "333.30",
         "333.30|-|-|16.67|0.00|316.63"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        parametros(c.parametros);
        const std::string titulo = novoTitulo(c.atraso, c.valor);
        // Cases without title columns carry an empty string, which ajusta cannot take.
        if (*c.titulo)
            ajusta(titulo, c.titulo);
        // Must follow the insert and the adjustment, since the grid holds only what this search
        // reads.
        pesquisa();
        vaiPara("TIT", titulo);
        ScriptedModalDriver driver;
        confirmaComo(driver, supervisor, senhaSupervisor);
        // This window opens from inside the occurrence handler below, when F3 is pressed there, so
        // it has to be registered before the key that starts everything. OK takes the record that
        // locate made current.
        driver.on(QStringLiteral("F_PesquisaGlobal2"), [](plat::Form& f) {
            auto& p = static_cast<forms::TF_PesquisaGlobal2&>(f);
            ASSERT_TRUE(p.Query->locate(QStringLiteral("Código"), {plat::Value(9902LL)}));
            p.B_OK->click();
        });
        driver.on(QStringLiteral("F_Titulo_Receber_Novo_Ocorrencia"), [&](plat::Form& f) {
            auto& o = static_cast<TF_Titulo_Receber_Novo_Ocorrencia&>(f);
            EXPECT_EQ(o.caption(), QStringLiteral("Ocorrencia Título a Receber"));
            // The lawyer is asked for: F3 picks him from the suppliers.
            EXPECT_TRUE(o.DBEdit1->isEnabled());
            EXPECT_FALSE(o.B_Novo->isEnabled());
            // The occurrence is signed by the clerk who is logged in, not by the supervisor who
            // has just confirmed.
            EXPECT_EQ(o.DBEdit2->text(), QStringLiteral("demo"));
            o.DBEdit1->setFocus();
            QTest::keyClick(o.DBEdit1, Qt::Key_F3);
            EXPECT_EQ(o.DBEdit1->text(), QStringLiteral("9902"));
            EXPECT_EQ(o.lbFornecedor->caption(), QStringLiteral("Ferreira Advocacia Empresarial"));
            o.DBMemo1->setFocus();
            QTest::keyClicks(o.DBMemo1, QStringLiteral("Encaminhado ao escritorio."));
            testsupport::userClick(o.B_Grava);
        });
        // Returns only after the login and occurrence windows have closed, so the queries below
        // see the finished result.
        QTest::keyClick(f, Qt::Key_J, Qt::ControlModifier);

        EXPECT_EQ(recebimento("recebimento_fatura", "sequencial_titulo_receber = " + titulo),
                  c.esperado);
        // The four accounts are expected in every case, including those where the additions are
        // null or the discounts zero: the switches change the amounts, not the accounts.
        EXPECT_EQ(sql("select concat_ws('|', codigo_tipo_baixa, data = current_date, "
                      "conta_acrescimo1, conta_acrescimo2, conta_desconto1, conta_desconto2, "
                      "usuario) from talda_fin.recebimento_fatura where "
                      "sequencial_titulo_receber = " +
                      titulo),
                  "90|t|31101|31102|41101|41102|demo");
        // The null cheque key shows that the occurrence hangs on the title alone. date_trunc
        // removes the time of day, without which the comparison with current_date would nearly
        // always fail.
        EXPECT_EQ(sql("select concat_ws('|', tipo_ocorrencia, codigo_fornecedor, usuario, status, "
                      "ocorrencia, sequencial_cheque_pre is null, "
                      "date_trunc('day', data_ocorrencia) = current_date) from "
                      "talda_fin.ocorrencia_titulo_receber where sequencial_titulo_receber = " +
                      titulo),
                  "J|9902|demo|A|Encaminhado ao escritorio.|t|t");
        // Settled: it left the grid, which was searched again.
        EXPECT_EQ(sql("select data_baixa is not null from talda_fin.titulo_receber where "
                      "sequencial_titulo_receber = " +
                      titulo),
                  "t");
        EXPECT_FALSE(naGrade("TIT", titulo));
    }
}

// Grava is clicked twice in the same window: first with one field missing, which must warn and
// write nothing, then with it filled in. Only legal collection demands a lawyer; all three actions
// demand a text.
TEST_F(WriteOffTest, TheOccurrenceIsRefusedWithoutItsLawyerOrItsTextAndSavedOnceGiven) {
    entraComo("demo");
    abre();
    parametros("");
    const QString semAdvogado = QStringLiteral("É necessário informar o Advogado!");
    const QString semTexto = QStringLiteral("É necessário digitar a ocorrência!");
    const struct {
        const char* caso;
        Qt::Key tecla;
        const char* advogado;  // typed before the first "Grava"; empty: none
        const char* texto;     // likewise
        QString recusa;
        const char* esperado;  // the occurrence saved at last
    } casos[] = {
        {"legal collection without a lawyer", Qt::Key_J, "", "Ao escritorio.", semAdvogado,
         "J|9902|Ao escritorio."},
        {"legal collection without a text", Qt::Key_J, "9902", "", semTexto,
         "J|9902|Ao escritorio."},
        {"commercial loss without a text", Qt::Key_M, "", "", semTexto, "P|-|Ao escritorio."},
        {"doubtful credit without a text", Qt::Key_D, "", "", semTexto, "D|-|Ao escritorio."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string titulo = novoTitulo(10);
        pesquisa();
        vaiPara("TIT", titulo);
        ScriptedModalDriver driver;
        confirmaComo(driver, supervisor, senhaSupervisor);
        driver.on(QStringLiteral("F_Titulo_Receber_Novo_Ocorrencia"), [&](plat::Form& f) {
            auto& o = static_cast<TF_Titulo_Receber_Novo_Ocorrencia&>(f);
            // An empty string leaves the field untouched, so the same two calls serve every case
            // and the missing field stays really empty for the first Grava.
            auto digita = [](QWidget* w, const char* texto) {
                if (!*texto)
                    return;
                w->setFocus();
                QTest::keyClicks(w, QString::fromLatin1(texto));
            };
            digita(o.DBEdit1, c.advogado);
            digita(o.DBMemo1, c.texto);
            {
                // The block ends the dialog script before the second Grava, so the single warning
                // counted here can only come from the refused attempt. The size is asserted first
                // because log[0] would be out of range on an empty log.
                ScriptedDialogs dialogs;
                dialogs.expect(c.recusa);
                testsupport::userClick(o.B_Grava);
                EXPECT_FALSE(dialogs.pending());
                ASSERT_EQ(dialogs.log.size(), 1u);
                EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Warning);
            }
            // mrNone means the window is still open, so the clerk can complete the same occurrence
            // instead of starting over.
            EXPECT_EQ(o.modalResult(), plat::mrNone);
            EXPECT_EQ(ocorrencias("sequencial_titulo_receber = " + titulo), "0");
            // Supplies just what was missing. The first case has its text and now gets the lawyer,
            // the second has its lawyer and gets the text below, and both end as "J|9902|Ao
            // escritorio.". The other two never get a lawyer, so theirs is saved as null and read
            // as "-".
            if (c.tecla == Qt::Key_J && !*c.advogado)
                digita(o.DBEdit1, "9902");
            if (!*c.texto)
                digita(o.DBMemo1, "Ao escritorio.");
            testsupport::userClick(o.B_Grava);
            EXPECT_NE(o.modalResult(), plat::mrNone);
        });
        QTest::keyClick(f, c.tecla, Qt::ControlModifier);
        EXPECT_EQ(sql("select concat_ws('|', tipo_ocorrencia, coalesce(codigo_fornecedor::text, "
                      "'-'), ocorrencia) from talda_fin.ocorrencia_titulo_receber where "
                      "sequencial_titulo_receber = " +
                      titulo),
                  c.esperado);
    }
}

// Follows Ctrl+M on a cheque, whose receipt goes to a different table from a title's and whose
// occurrence is linked through the cheque key.
TEST_F(WriteOffTest, ACommercialLossOfAChequeTakesItsInterestWhereTheCompanySays) {
    entraComo("demo");
    abre();
    // Interest 1,67 (0,033333 % a day for 10 days on 500,00), not on addition 1.
    parametros("rec_acrescimo2_mora = 1");
    // Due ten days ago, so it has interest to charge and falls inside the window that pesquisa()
    // searches.
    const std::string cheque = admin(
        "insert into talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, "
        "codigo_empresa_local, codigo_cliente, codigo_representante, numero_cheque, data, "
        "vencimento, valor, sequencial_especie_titulo) select nextval('talda_fin.sq_cheque_pre'), "
        "1, 1, 10001, r.codigo_representante, 777001, current_date - 20, current_date - 10, 500, "
        "4 from "
        "talda_fin.cliente_representante r where r.codigo_cliente = 10001 returning "
        "sequencial_cheque_pre");
    pesquisa();
    vaiPara("CHE", cheque);
    ScriptedModalDriver driver;
    confirmaComo(driver, supervisor, senhaSupervisor);
    driver.on(QStringLiteral("F_Titulo_Receber_Novo_Ocorrencia"), [&](plat::Form& f) {
        auto& o = static_cast<TF_Titulo_Receber_Novo_Ocorrencia&>(f);
        // No lawyer for a commercial loss.
        EXPECT_FALSE(o.DBEdit1->isEnabled());
        EXPECT_FALSE(o.p_fornecedor->isEnabled());
        EXPECT_EQ(o.DBEdit1->color(), QColor(192, 192, 192));
        o.DBMemo1->setFocus();
        QTest::keyClicks(o.DBMemo1, QStringLiteral("Emitente nao localizado."));
        testsupport::userClick(o.B_Grava);
    });
    QTest::keyClick(f, Qt::Key_M, Qt::ControlModifier);

    // The addition that is not switched on is 0.00 here, whereas a title's receipt leaves it null
    // and shows "-". The net value is 500.00 + 1.67 = 501.67.
    EXPECT_EQ(recebimento("recebimento_cheque_fatura", "sequencial_cheque_pre = " + cheque),
              "500.00|0.00|1.67|0.00|0.00|501.67");
    EXPECT_EQ(sql("select concat_ws('|', codigo_tipo_baixa, data = current_date, usuario) from "
                  "talda_fin.recebimento_cheque_fatura where sequencial_cheque_pre = " +
                  cheque),
              "91|t|demo");
    // Here 0 stands for no lawyer, and the null title key shows that the occurrence belongs to the
    // cheque only.
    EXPECT_EQ(sql("select concat_ws('|', tipo_ocorrencia, coalesce(codigo_fornecedor, 0), "
                  "sequencial_titulo_receber is null, ocorrencia) from "
                  "talda_fin.ocorrencia_titulo_receber where sequencial_cheque_pre = " +
                  cheque),
              "P|0|t|Emitente nao localizado.");
    EXPECT_FALSE(naGrade("CHE", cheque));
}

// One title serves all the cases, because none of them may write anything or settle it. Holding
// the write-off type is not enough: the supervisor has it, but is also the clerk here and may not
// approve his own operation.
TEST_F(WriteOffTest, RefusedOrCancelledConfirmationsWriteNothing) {
    QString senhaSemTipo;
    // This login gets no row in tipo_baixa_usuario, which is what makes the first two cases fail.
    const std::string semTipo = criaLogin("sem_tipo", senhaSemTipo);
    // The supervisor himself at the keyboard.
    entraComo(supervisor);
    abre();
    const std::string titulo = novoTitulo(10);
    parametros("rec_acrescimo1_multa = 1");
    const struct {
        const char* caso;
        Qt::Key tecla;
        std::string usuario;
        QString senha;
        QString mensagem;  // empty: the login is cancelled
    } casos[] = {
        {"confirmed by a user without the legal write-off type", Qt::Key_J, semTipo, senhaSemTipo,
         QStringLiteral("O usuário ") + QString::fromStdString(semTipo) +
             QStringLiteral(" não tem permissão para esta operação")},
        {"confirmed by a user without the commercial loss type", Qt::Key_M, semTipo, senhaSemTipo,
         QStringLiteral("O usuário ") + QString::fromStdString(semTipo) +
             QStringLiteral(" não tem permissão para esta operação")},
        {"confirmed by the clerk himself, who holds the type", Qt::Key_J, supervisor,
         senhaSupervisor,
         QStringLiteral("O usuário ") + QString::fromStdString(supervisor) +
             QStringLiteral(" não pode aprovar a própria operação.")},
        {"login cancelled", Qt::Key_M, {}, {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        pesquisa();
        vaiPara("TIT", titulo);
        int aberturas = 0;
        // Counts the times the grid query is opened, still calling the console's own handler so
        // that the form behaves as usual. It is hooked in after pesquisa(), so that search is not
        // counted and the expected 1 is the console's own.
        auto depoisDeAbrir = q().afterOpen;
        q().afterOpen = [&](plat::DataSet& ds) {
            ++aberturas;
            depoisDeAbrir(ds);
        };
        ScriptedModalDriver driver;
        ScriptedDialogs dialogs;
        if (c.mensagem.isEmpty()) {
            driver.on(QStringLiteral("F_Login_Confirmacao"), [](plat::Form& f) {
                static_cast<TF_Login_Confirmacao&>(f).B_Cancela->click();
            });
        } else {
            confirmaComo(driver, c.usuario, c.senha);
            dialogs.expect(c.mensagem);
        }
        QTest::keyClick(f, c.tecla, Qt::ControlModifier);
        EXPECT_FALSE(dialogs.pending());
        // The cancelled login raises no message, so its log is empty and must not be indexed.
        if (!dialogs.log.empty()) {
            EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Error);
        }
        // Only the login was shown: the occurrence window must not open before the confirmation is
        // accepted.
        EXPECT_EQ(driver.shown, std::vector<QString>{QStringLiteral("TF_Login_Confirmacao")});
        EXPECT_EQ(ocorrencias("sequencial_titulo_receber = " + titulo), "0");
        EXPECT_EQ(recebimentos(titulo), "0");
        // The grid is searched again all the same.
        EXPECT_EQ(aberturas, 1);
        // The hook refers to locals of this iteration, so it has to be taken off before they go
        // out of scope.
        q().afterOpen = depoisDeAbrir;
    }
    EXPECT_TRUE(naGrade("TIT", titulo));
}

// Clerk and confirming user are the same person here, which legal collection refuses and doubtful
// credit accepts. The action writes an occurrence but no receipt, so the title stays in the grid.
TEST_F(WriteOffTest, DoubtfulCreditTakesAnyLoginAndSettlesNothing) {
    entraComo(supervisor);
    abre();
    const std::string titulo = novoTitulo(10);
    pesquisa();
    vaiPara("TIT", titulo);
    EXPECT_TRUE(f->EnviarDuvidoso1->isEnabled());
    ScriptedModalDriver driver;
    confirmaComo(driver, supervisor, senhaSupervisor);
    gravaOcorrencia(driver, QStringLiteral("Cliente em recuperacao judicial."));
    QTest::keyClick(f, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(sql("select concat_ws('|', tipo_ocorrencia, usuario) from "
                  "talda_fin.ocorrencia_titulo_receber where sequencial_titulo_receber = " +
                  titulo),
              "D|" + supervisor);
    EXPECT_EQ(recebimentos(titulo), "0");
    // Still open, now in doubt: Ctrl+D does nothing on it any more.
    vaiPara("TIT", titulo);
    EXPECT_EQ(q().fieldByName(QStringLiteral("TIPO_OCORRENCIA_D")).asString(), QStringLiteral("D"));
    EXPECT_FALSE(f->EnviarDuvidoso1->isEnabled());
    int aberturas = 0;
    const auto depoisDeAbrir = q().afterOpen;
    // The original handler is not called this time, since no opening is expected; if one happened,
    // the count would show it.
    q().afterOpen = [&](plat::DataSet&) { ++aberturas; };
    ScriptedModalDriver nada;
    QTest::keyClick(f, Qt::Key_D, Qt::ControlModifier);
    // Calls the handler directly as well, because a disabled menu item would stop the shortcut
    // before reaching it. This shows that the method itself does nothing on a title already in
    // doubt.
    f->EnviarDuvidoso1Click();
    q().afterOpen = depoisDeAbrir;
    EXPECT_TRUE(nada.shown.empty());
    EXPECT_EQ(aberturas, 0);
    // Still the one occurrence from the first Ctrl+D; the two later attempts added none.
    EXPECT_EQ(ocorrencias("sequencial_titulo_receber = " + titulo), "1");
}

TEST_F(WriteOffTest, ATitleSettledMeanwhileIsPassedOverAndTheGridSearchedAgain) {
    entraComo("demo");
    abre();
    const std::string titulo = novoTitulo(10);
    pesquisa();
    vaiPara("TIT", titulo);
    // Inserted after the search, so the grid still offers the title as open when Ctrl+J is
    // pressed. The action therefore has to look at the database again and cannot rely on the row
    // it stands on.
    admin(
        "insert into talda_fin.recebimento_titulo (sequencial_titulo_receber, data, valor_bruto, "
        "valor_liquido) values (" +
        titulo + ", current_date, 1000, 1000)");
    ScriptedModalDriver nenhum;  // no login is asked
    QTest::keyClick(f, Qt::Key_J, Qt::ControlModifier);
    EXPECT_TRUE(nenhum.shown.empty());
    EXPECT_EQ(ocorrencias("sequencial_titulo_receber = " + titulo), "0");
    EXPECT_FALSE(naGrade("TIT", titulo));
}

// Shows that occurrence and receipt are saved as one unit: a receipt that fails must undo the
// occurrence too, and a second Grava in the same window must then save both exactly once.
TEST_F(WriteOffTest, AFailingReceiptTakesTheOccurrenceWithItAndGravaAgainSavesBoth) {
    entraComo("demo");
    abre();
    parametros("rec_acrescimo1_multa = 1, rec_acrescimo1_mora = 1");
    const std::string titulo = novoTitulo(10);
    admin(
        "create function talda_fin.recusa_recebimento() returns trigger language plpgsql as $$ "
        "begin raise exception 'recebimento recusado pelo teste'; end $$");
    // Sits on the receipt table only, so nothing blocks the occurrence's own insert; its absence
    // afterwards comes from the receipt's failure.
    admin(
        "create trigger recusa before insert on talda_fin.recebimento_fatura for each row "
        "execute function talda_fin.recusa_recebimento()");
    pesquisa();
    vaiPara("TIT", titulo);

    ScriptedModalDriver driver;
    confirmaComo(driver, supervisor, senhaSupervisor);
    QString erro;
    // The error window opens inside the first Grava click, while the occurrence window is still
    // up. The message is kept for the checks there, and the modal result closes the window so that
    // the click can return.
    driver.on(QStringLiteral("TF_Erro"), [&](plat::Form& e) {
        erro = static_cast<frame::TF_Erro&>(e).mensagemTecnica();
        e.setModalResult(plat::mrOk);
    });
    driver.on(QStringLiteral("F_Titulo_Receber_Novo_Ocorrencia"), [&](plat::Form& f) {
        auto& o = static_cast<TF_Titulo_Receber_Novo_Ocorrencia&>(f);
        o.DBMemo1->setFocus();
        QTest::keyClicks(o.DBMemo1, QStringLiteral("Ao escritorio."));
        o.DBEdit1->setFocus();
        QTest::keyClicks(o.DBEdit1, QStringLiteral("9902"));
        testsupport::userClick(o.B_Grava);
        // Refused: nothing of either is left, the dialog keeps what was typed.
        EXPECT_TRUE(erro.contains(QStringLiteral("recebimento recusado pelo teste")))
            << erro.toStdString();
        EXPECT_EQ(o.modalResult(), plat::mrNone);
        EXPECT_EQ(o.DBMemo1->text(), QStringLiteral("Ao escritorio."));
        EXPECT_EQ(admin("select count(*) from talda_fin.ocorrencia_titulo_receber where "
                        "sequencial_titulo_receber = " +
                        titulo),
                  "0");
        EXPECT_EQ(admin("select count(*) from talda_fin.recebimento_fatura where "
                        "sequencial_titulo_receber = " +
                        titulo),
                  "0");
        // Removes the cause of the failure while the window is still open, so the second Grava
        // works with what was typed before it.
        admin("drop trigger recusa on talda_fin.recebimento_fatura");
        testsupport::userClick(o.B_Grava);
        EXPECT_NE(o.modalResult(), plat::mrNone);
    });
    QTest::keyClick(f, Qt::Key_J, Qt::ControlModifier);

    EXPECT_FALSE(erro.isEmpty());
    // Exactly one: the refused attempt neither left a row behind nor made the second one save
    // twice.
    EXPECT_EQ(ocorrencias("sequencial_titulo_receber = " + titulo), "1");
    EXPECT_EQ(recebimento("recebimento_fatura", "sequencial_titulo_receber = " + titulo),
              "1000.00|23.33|-|0.00|0.00|1023.33");
    EXPECT_EQ(sql("select data_baixa is not null from talda_fin.titulo_receber where "
                  "sequencial_titulo_receber = " +
                  titulo),
              "t");
    EXPECT_FALSE(naGrade("TIT", titulo));
    // Nothing is left in the occurrence cache for the next action.
    EXPECT_FALSE(f->Qfornecedor->updatesPending());
}

// Checks the demo data itself, without opening the console: the supervisor role with both types
// and a right to log in, and the two suppliers, of which 9902 is the lawyer used above. The
// ordering inside string_agg keeps the result the same whatever order the rows are read in.
TEST_F(WriteOffTest, TheDemoSupervisorHoldsBothWriteOffTypes) {
    EXPECT_EQ(sql("select string_agg(codigo_tipo_baixa::text, ',' order by codigo_tipo_baixa) from "
                  "talda_fin.tipo_baixa_usuario where usuario = 'demo_supervisor'"),
              "90,91");
    EXPECT_EQ(sql("select rolcanlogin from pg_roles where rolname = 'demo_supervisor'"), "t");
    EXPECT_EQ(sql("select count(*) from talda_mat.fornecedor where codigo_fornecedor in (9901, "
                  "9902)"),
              "2");
}
