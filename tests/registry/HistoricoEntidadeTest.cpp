// The change log of the party tables and the window that lists it.
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "registry/U_Historico_Entidade.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using registry::TF_Historico_Entidade;
using testsupport::ScriptedDialogs;

namespace {

// Drives the window as a user would: pesquisa() fills in the filter and clicks the button,
// linhas() reads back what MainTable then holds. The form is created once the base fixture is up
// and released before it goes down, so it never outlives the base's set-up.
class HistoricoEntidadeTest : public testsupport::FrameTest {
  protected:
    bool withDemo() const override { return true; }
    void SetUp() override {
        FrameTest::SetUp();
        form = plat::Form::create<TF_Historico_Entidade>();
    }
    void TearDown() override {
        form->release();
        FrameTest::TearDown();
    }
    // The listed rows as "table field old>new", newest first.
    QStringList linhas() {
        // Walking MainTable moves its own cursor, so after this call the query stands at its end
        // and no longer on the first row.
        QStringList out;
        plat::Query& q = form->MainTable;
        for (q.first(); !q.eof(); q.next()) {
            out << q.fieldByName("NOME_TABELA").asString() + ' ' +
                       q.fieldByName("NOME_CAMPO").asString() + ' ' +
                       q.fieldByName("VALOR_ANTERIOR").asString() + '>' +
                       q.fieldByName("VALOR_ATUAL").asString();
        }
        return out;
    }
    // The default "<<TODAS>>" is the combo's entry for no table filter; with it the first test
    // gets rows of two different tables.
    void pesquisa(const QDate& inicio, const QDate& fim, const QString& tabela = "<<TODAS>>") {
        form->dtAlteracaoInicial->setDate(inicio);
        form->dtAlteracaoFinal->setDate(fim);
        form->cboTabela->setText(tabela);
        form->b_executa->click();
    }
    TF_Historico_Entidade* form = nullptr;
};

}  // namespace

TEST_F(HistoricoEntidadeTest, ChangesOfThePartysTablesListByPeriodAndTable) {
    // Each of the two updates changes one column of one row, so each is expected to leave one log
    // row.
    sql("update talda_fin.cliente set limite_credito = 123456.78 where codigo_cliente = 10007");
    sql("update talda_ven.entidade set fantasia = 'Fazenda Nova' where id_entidade = "
        "(select id_entidade from talda_fin.cliente where codigo_cliente = 10007)");
    // Outside the listed tables, and a key that is no client's code.
    sql("create table talda_fin.outra (codigo_cliente numeric(12), x numeric)");
    sql("insert into talda_fin.outra values (10007, 1)");
    // The same logging function is hung on the extra table, so its change does reach the log and
    // can be left out just because of its table name.
    sql("create trigger t after update on talda_fin.outra for each row execute function "
        "talda.registra_parametro_log()");
    sql("update talda_fin.outra set x = 2");
    sql("insert into talda.parametro_log (nome_tabela, chave_tabela, nome_campo, valor_anterior, "
        "valor_atual) values ('TALDA_FIN.CLIENTE', '99999999', 'LIMITE_CREDITO', '1', '2')");
    // Proves that the foreign row is in the log at all; without this, its absence from the list
    // below would show nothing.
    const std::string antes =
        sql("select count(*) from talda.parametro_log where nome_tabela = 'TALDA_FIN.OUTRA'");
    EXPECT_EQ(antes, "1");  // logged, but not a table of the party

    // The day comes from the server, since the statements above give no log date and leave it to
    // the database. This machine's clock could be on another day around midnight or in another
    // time zone.
    const QDate hoje = QDate::fromString(
        QString::fromStdString(sql("select to_char(current_date, 'YYYY-MM-DD')")), Qt::ISODate);
    pesquisa(hoje, hoje);  // start = end lists that day
    const QStringList todas = linhas();
    // Of the four log rows made above, two remain: the other table's row and the one with key
    // 99999999 drop out.
    EXPECT_EQ(todas.size(), 2) << todas.join(" | ").toStdString();
    // The old value is left open with .* because it comes from the demo data; the new value is
    // pinned by the closing $.
    EXPECT_EQ(todas.filter(QRegularExpression("^TALDA_VEN.ENTIDADE FANTASIA .*>Fazenda Nova$"))
                  .size(),
              1)
        << todas.join(" | ").toStdString();
    EXPECT_EQ(
        todas.filter(QRegularExpression("^TALDA_FIN.CLIENTE LIMITE_CREDITO .*>123456.78$")).size(),
        1)
        << todas.join(" | ").toStdString();
    // Read where linhas() left the cursor. Both listed changes belong to client 10007, so the
    // order of the two rows does not matter.
    EXPECT_EQ(form->MainTable.fieldByName("CODIGO_ENTIDADE").asString(), "10007");

    pesquisa(hoje, hoje, "TALDA_FIN.CLIENTE");
    EXPECT_EQ(linhas().size(), 1);
    // The period ends yesterday, one day short of the changes, so nothing may be listed.
    pesquisa(hoje.addDays(-3), hoje.addDays(-1));
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(HistoricoEntidadeTest, AnEmptyOrReversedPeriodIsRefusedWithItsText) {
    // diasFim is counted from today: 0 ends the period today, -1 ends it yesterday while it starts
    // today, which is the reversed case. semInicio leaves the start as a null date.
    const struct {
        bool semInicio;
        int diasFim;
        const char* texto;
    } casos[] = {
        {true, 0, "Informe uma data inicial e final."},
        {false, -1, "A data inicial não pode ser maior que a data final."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Closed first, so that the active() check at the end shows whether the refused search
        // opened the query.
        form->MainTable.close();
        const QDate hoje = QDate::currentDate();
        form->dtAlteracaoInicial->setDate(c.semInicio ? QDate() : hoje);
        form->dtAlteracaoFinal->setDate(hoje.addDays(c.diasFim));
        // A new script for each case, so log[0] is this case's own message and pending() tells
        // whether its text was shown.
        ScriptedDialogs dialogs;
        dialogs.expect(QString::fromUtf8(c.texto));
        form->b_executa->click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Information);
        EXPECT_FALSE(form->MainTable.active());
    }
    // A read-only window: no record buttons.
    EXPECT_TRUE(form->B_Novo->isHidden());
    EXPECT_TRUE(form->B_Exclui->isHidden());
}
