// The console's confirmed write-off (legal collection, commercial loss) and
// doubtful credit: the person who confirmed is kept with what was written,
// and a write-off of a title or cheque another session settled after the
// console listed it is refused whole.
#include <libpq-fe.h>

#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "receivables/U_Titulo_Receber_Novo_Ocorrencia.h"
#include "registry/U_Login_Confirmacao.h"
#include "support/Scripted.h"

namespace baixaconfirmadatest {

using receivables::TF_Titulo_Receber_Novo_Ocorrencia;
using registry::TF_Login_Confirmacao;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// Plays the console's write-off keys through two scripted dialogs, the supervisor's confirmation
// and the occurrence entry, and checks in the database what was kept. The set-up creates the
// supervisor's login and zeroes the charges before logging in as demo and opening the console. A
// test then creates a title or cheque, searches until the grid stands on it, registers the dialog
// scripts and presses the key. The conflict test also uses two extra connections, one that settles
// the same row and one that watches for the console's save to block.
class BaixaConfirmadaTest : public consoletest::ConsoleTest {
  protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        supervisor = criaLogin("supervisor", senhaSupervisor);
        admin(
            "insert into talda_fin.tipo_baixa_usuario (codigo_tipo_baixa, usuario) values (90, '" +
            supervisor + "'), (91, '" + supervisor + "')");
        // No fine, interest or discount: the net is the gross.
        admin(
            "update talda_fin.parametros set rec_acrescimo1_multa = 0, rec_acrescimo1_mora = 0, "
            "rec_acrescimo2_multa = 0, rec_acrescimo2_mora = 0, rec_desconto1_desconto_ate = 0, "
            "rec_desconto1_abatimento = 0, rec_desconto2_desconto_ate = 0, "
            "rec_desconto2_abatimento = 0 where codigo_empresa = 1");
        // Today comes from the database, the same clock that novo uses for its due dates, so the
        // search window and the rows agree even if the test machine's date differs.
        hoje = QDate::fromString(QString::fromStdString(sql("select current_date")), Qt::ISODate);
        entraComo("demo");
        abre();
    }

    // A title ("TIT") or cheque ("CHE") of client 10001 (company 1) of this
    // value, due 10 days ago; returns its key.
    std::string novo(const std::string& especie, const std::string& valor) {
        // The key comes from the sequence and the title number repeats it after 'BC-', so each
        // call gives a distinct title. The row is selected from the client's representative:
        // without one for client 10001 nothing would be inserted and no key returned.
        if (especie == "TIT") {
            return admin(
                "insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
                "codigo_empresa_local, numero_titulo, codigo_cliente, codigo_representante, "
                "data_emissao, data_vencimento, valor, multa, mora_diaria, desconto, abatimento, "
                "sequencial_especie_titulo) select nextval('talda_fin.sq_titulo_receber'), 1, 1, "
                "'BC-' || currval('talda_fin.sq_titulo_receber'), 10001, r.codigo_representante, "
                "current_date - 40, current_date - 10, " +
                valor +
                ", 0, 0, 0, 0, 1 from talda_fin.cliente_representante r where r.codigo_cliente = "
                "10001 returning sequencial_titulo_receber");
        }
        // The cheque takes its number from its own key as well, 880000 plus the sequence value, so
        // a key of 12 gives cheque 880012.
        return admin(
            "insert into talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, "
            "codigo_empresa_local, codigo_cliente, codigo_representante, numero_cheque, data, "
            "vencimento, valor, sequencial_especie_titulo) select "
            "nextval('talda_fin.sq_cheque_pre'), 1, 1, 10001, r.codigo_representante, "
            "880000 + currval('talda_fin.sq_cheque_pre'), current_date - 20, current_date - 10, " +
            valor +
            ", 4 from talda_fin.cliente_representante r where r.codigo_cliente = 10001 returning "
            "sequencial_cheque_pre");
    }
    // What another clerk's settlement of part or all of it writes.
    static std::string recebimento(const std::string& especie, const std::string& chave,
                                   const std::string& valor) {
        // Only builds the statement; the caller chooses the connection that runs it, and so
        // whether the receipt is visible at once or held in an open transaction. Gross and net are
        // the same amount.
        return especie == "TIT"
                   ? "insert into talda_fin.recebimento_titulo (sequencial_titulo_receber, data, "
                     "valor_bruto, valor_liquido) values (" +
                         chave + ", current_date, " + valor + ", " + valor + ")"
                   : "insert into talda_fin.recebimento_cheque_fatura (sequencial_cheque_pre, "
                     "data, valor_bruto, valor_liquido) values (" +
                         chave + ", current_date, " + valor + ", " + valor + ")";
    }
    // The same key column name serves the title or cheque table, its receipts and the occurrences,
    // which lets one query text cover both species; naGrade upper-cases it to find the grid's
    // field.
    static std::string coluna(const std::string& especie) {
        return especie == "TIT" ? "sequencial_titulo_receber" : "sequencial_cheque_pre";
    }
    // Lists everything due within 40 days either side of today and goes to the row.
    void vaiPara(const std::string& especie, const std::string& chave) {
        // A row from novo is due 10 days ago, well inside this window of 40 days each way. The row
        // must be current before the key is pressed, since the key acts on the grid's current
        // record.
        f->CBCriterio->setItemIndex(1);
        f->cxDateEdit1->setDate(hoje.addDays(-40));
        f->edtFimVencimento->setDate(hoje.addDays(40));
        f->b_LocalizaClick();
        ASSERT_TRUE(naGrade(especie, chave)) << especie << " " << chave << " is not in the grid";
    }
    // Looks through the rows already loaded, without searching again. It has a side effect: a
    // match becomes the current record, while a miss leaves the cursor where it was.
    bool naGrade(const std::string& especie, const std::string& chave) {
        plat::Query& q = *f->Q_Acompanhamento_Operacional;
        const int e = q.fieldByName(QStringLiteral("ESPECIE")).index();
        const int c = q.fieldByName(QString::fromStdString(coluna(especie)).toUpper()).index();
        for (int r = 0; r < q.recordCount(); ++r) {
            // Both species and key are compared, because titles and cheques draw their keys from
            // separate sequences and may share a number.
            if (q.valueAt(r, e).toString().toStdString() == especie &&
                q.valueAt(r, c).toString().toStdString() == chave) {
                // Rows are read from 0 but record numbers start at 1.
                q.setRecNo(r + 1);
                return true;
            }
        }
        return false;
    }
    // The supervisor confirms; the occurrence is typed, and `antes` runs
    // before it is saved.
    void confirmaEGrava(ScriptedModalDriver& driver, const std::function<void()>& antes,
                        const std::function<void(TF_Titulo_Receber_Novo_Ocorrencia&)>& depois) {
        // Registering runs nothing yet: both handlers wait for the key press that opens the
        // dialogs, so this must be called before it.
        driver.on(QStringLiteral("F_Login_Confirmacao"), [this](plat::Form& f) {
            auto& w = static_cast<TF_Login_Confirmacao&>(f);
            w.Usuario->setText(QString::fromStdString(supervisor));
            w.Senha->setText(senhaSupervisor);
            w.B_OK->click();
        });
        // The capture by value copies `antes` and `depois`, so the temporaries a test passes may
        // be gone when the dialog opens. What those functions capture by reference must still live
        // until the key press returns.
        driver.on(QStringLiteral("F_Titulo_Receber_Novo_Ocorrencia"), [=](plat::Form& f) {
            auto& o = static_cast<TF_Titulo_Receber_Novo_Ocorrencia&>(f);
            o.DBMemo1->setFocus();
            QTest::keyClicks(o.DBMemo1, QStringLiteral("Sem retorno do cliente."));
            // Legal collection: the demo's law firm.
            if (o.DBEdit1->isEnabled()) {
                // The field is enabled only in some of the write-offs, so its state decides
                // whether the code is typed, and callers need not say which kind they are running.
                o.DBEdit1->setFocus();
                QTest::keyClicks(o.DBEdit1, QStringLiteral("9901"));
            }
            // The occurrence is already filled in when `antes` runs, so a settlement made there
            // falls between listing and saving. `depois` sees the dialog right after the save
            // attempt, while its modal result can still be read.
            antes();
            testsupport::userClick(o.B_Grava);
            depois(o);
        });
    }
    static Qt::Key tecla(const std::string& especie) {
        return especie == "TIT" ? Qt::Key_J : Qt::Key_M;
    }

    std::string supervisor;
    QString senhaSupervisor;
    QDate hoje;
};

// Waits (five seconds at most) until a session of the test database waits on
// a lock, then commits `outra`; tells whether someone waited.
void commitQuandoEsperarem(PGconn* outra, PGconn* vigia, std::atomic<bool>& esperou) {
    // 200 rounds of 25 ms make the five seconds. The polling uses `vigia` because `outra` is
    // holding the open transaction that the save waits for.
    for (int i = 0; i < 200 && !esperou; ++i) {
        esperou =
            testsupport::exec(vigia,
                              "select count(*) from pg_stat_activity where "
                              "wait_event_type = 'Lock' and datname = current_database()") != "0";
        if (!esperou)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Commits even when nobody was seen waiting, so that a save blocked later than expected is
    // still let go and the test fails on `esperou` instead of hanging.
    PQclear(PQexec(outra, "COMMIT"));
}

// Each case lists a row, settles some of it from elsewhere just before or during the save, and
// expects the save to leave nothing behind. Where `resto` is given, the remainder is then written
// off to show that the refusal did not lock the title out.
TEST_F(BaixaConfirmadaTest, AWriteOffOfWhatAnotherSessionSettledMeanwhileIsRefusedWhole) {
    testsupport::Conn outra = testDb->connect();
    testsupport::Conn vigia = testDb->connect();
    const struct {
        const char* caso;
        std::string especie;
        std::string valor;
        std::string liquidado;  // by the other session
        bool enquantoGrava;     // committed while the console's save waits on it
        const char* aberto;     // what is open when the console saves
        const char* listado;    // what the console listed
        std::string resto;      // written off afterwards; empty: none
    } casos[] = {
        {"a title settled whole", "TIT", "1000", "1000", false, "0,00", "1.000,00", ""},
        {"a title settled in part", "TIT", "1000", "400", false, "600,00", "1.000,00", "600.00"},
        {"a title settled whole while the save waits", "TIT", "1000", "1000", true, "0,00",
         "1.000,00", ""},
        // A cheque with a receipt is passed over by the console from then on.
        {"a cheque settled in part while the save waits", "CHE", "500", "200", true, "300,00",
         "500,00", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string chave = novo(c.especie, c.valor);
        const std::string tabela = c.especie == "TIT" ? "titulo_receber" : "cheque_pre";
        // The number is read back because the refusal names the title or cheque by both number and
        // key.
        const std::string numero = admin(
            std::string("select ") + (c.especie == "TIT" ? "numero_titulo" : "numero_cheque") +
            " from talda_fin." + tabela + " where " + coluna(c.especie) + " = " + chave);
        vaiPara(c.especie, chave);

        ScriptedModalDriver driver;
        ScriptedDialogs dialogs;
        // The open amount is the value less the other receipt: 1000 less 400 gives "600,00"
        // against the "1.000,00" listed, and the cheque's 500 less 200 gives "300,00" against
        // "500,00".
        dialogs.expect(
            (c.especie == "TIT" ? QStringLiteral("O título ") : QStringLiteral("O cheque ")) +
            QString::fromStdString(numero + " (chave " + chave + ") tem ") +
            QLatin1String(c.aberto) + QStringLiteral(" em aberto, menos que os ") +
            QLatin1String(c.listado) + QStringLiteral(" desta liquidação."));
        std::thread comita;
        std::atomic<bool> esperou{false};
        confirmaEGrava(
            driver,
            [&] {
                // Here the receipt is already in place when the save starts, so there is nothing
                // to wait for and `esperou` stays false.
                if (!c.enquantoGrava) {
                    admin(recebimento(c.especie, chave, c.liquidado));
                    return;
                }
                // The receipt is inserted but not committed, so the save has to wait on this
                // transaction. The commit must come from another thread, as the click on save
                // blocks this one until it happens.
                testsupport::exec(outra.get(), "begin");
                testsupport::exec(outra.get(), recebimento(c.especie, chave, c.liquidado));
                comita =
                    std::thread(commitQuandoEsperarem, outra.get(), vigia.get(), std::ref(esperou));
            },
            [&](TF_Titulo_Receber_Novo_Ocorrencia& o) {
                // The join comes first because destroying a joinable thread ends the program, and
                // because both connections are used again by the next case, which two threads must
                // not do at once.
                if (comita.joinable())
                    comita.join();
                // Refused: the dialog stays with what was typed.
                EXPECT_EQ(o.modalResult(), plat::mrNone);
            });
        QTest::keyClick(f, tecla(c.especie), Qt::ControlModifier);
        EXPECT_FALSE(dialogs.pending());
        // Proves that the waiting cases really met a lock; without it they could pass with the
        // receipt committed too late or too early to test anything.
        EXPECT_EQ(esperou, c.enquantoGrava);

        // Neither the occurrence nor the write-off; the settled value is its receipts'.
        EXPECT_EQ(admin("select count(*) from talda_fin.ocorrencia_titulo_receber where " +
                        coluna(c.especie) + " = " + chave),
                  "0");
        // The title's view shows receipts from more than one table: the other session's go to
        // recebimento_titulo, while the console's write-off goes to recebimento_fatura.
        const std::string recebimentos =
            c.especie == "TIT" ? "v_recebimento_titulo_receber" : "v_recebimento_cheque_pre";
        // One receipt means only the other session's. For the title settled in part the text is
        // "1|400.00|400.00|400.00"; a write-off that slipped through would change the count and
        // the sums.
        EXPECT_EQ(admin("select concat_ws('|', count(r.*), sum(r.valor_bruto), d.valor_baixado, "
                        "d.valor_recebido) from talda_fin." +
                        tabela + " d left join talda_fin." + recebimentos + " r on r." +
                        coluna(c.especie) + " = d." + coluna(c.especie) + " where d." +
                        coluna(c.especie) + " = " + chave +
                        " group by d.valor_baixado, d.valor_recebido"),
                  "1|" + c.liquidado + ".00|" + c.liquidado + ".00|" + c.liquidado + ".00");

        // The grid was searched again: a title settled whole left it; what is
        // left of one settled in part is written off now.
        if (c.liquidado == c.valor) {
            // No new search is made here, so this reads the grid as the console left it after the
            // refusal.
            EXPECT_FALSE(naGrade(c.especie, chave));
        }
        if (c.resto.empty())
            continue;
        // The new search brings in the reduced open value, so this time the amount listed matches
        // what is open and the save is accepted: the dialog gets a modal result.
        vaiPara(c.especie, chave);
        ScriptedModalDriver deNovo;
        confirmaEGrava(
            deNovo, [] {},
            [](TF_Titulo_Receber_Novo_Ocorrencia& o) { EXPECT_NE(o.modalResult(), plat::mrNone); });
        QTest::keyClick(f, tecla(c.especie), Qt::ControlModifier);
        // Ordered by amount, the two receipts read "400.00|600.00", which add up to the title's
        // 1000.
        EXPECT_EQ(admin("select string_agg(valor_bruto::text, '|' order by valor_bruto) from "
                        "talda_fin." +
                        recebimentos + " where " + coluna(c.especie) + " = " + chave),
                  c.liquidado + ".00|" + c.resto);
    }
}

// The clerk who is logged in and the supervisor who confirmed must be stored side by side, both in
// the occurrence and, where there is a write-off, in its receipt.
TEST_F(BaixaConfirmadaTest, TheConfirmingUserIsKeptAsTheApprover) {
    const struct {
        const char* caso;
        std::string especie;
        Qt::Key tecla;
        const char* recebimentos;  // the write-off's table; none for doubtful credit
    } casos[] = {
        {"legal collection of a title", "TIT", Qt::Key_J, "recebimento_fatura"},
        {"commercial loss of a cheque", "CHE", Qt::Key_M, "recebimento_cheque_fatura"},
        {"doubtful credit", "TIT", Qt::Key_D, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string chave = novo(c.especie, "700");
        vaiPara(c.especie, chave);
        ScriptedModalDriver driver;
        confirmaEGrava(
            driver, [] {}, [](TF_Titulo_Receber_Novo_Ocorrencia&) {});
        QTest::keyClick(f, c.tecla, Qt::ControlModifier);
        // concat_ws leaves out nulls, so a row saved without an approver would read just "demo"
        // and fail the comparison.
        const std::string quem = "demo|" + supervisor;
        EXPECT_EQ(admin("select concat_ws('|', usuario, usuario_aprovacao) from "
                        "talda_fin.ocorrencia_titulo_receber where " +
                        coluna(c.especie) + " = " + chave),
                  quem);
        // Doubtful credit names no receipt table, so only its occurrence is checked.
        if (c.recebimentos) {
            EXPECT_EQ(admin(std::string("select concat_ws('|', usuario, usuario_aprovacao) from "
                                        "talda_fin.") +
                            c.recebimentos + " where " + coluna(c.especie) + " = " + chave),
                      quem);
        }
    }
}

}  // namespace baixaconfirmadatest
