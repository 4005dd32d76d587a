// Amounts of receivable titles and post-dated cheques: open value, fine,
// interest, updated value, received and settled, at a base date; and the
// settlement state the receipts keep on titles and cheques.

#include <gtest/gtest.h>

#include <string>

#include "support/TestDatabase.h"

namespace {

// Company 1 charges a 2 % fine and 0.033333 % interest a day. All titles are
// worth 1000.00 and fall due on 10/06/2025 unless said otherwise:
//   1 nothing paid, no rates of its own;
//   2 its own fine of 10 % and interest of 1.50 a day;
//   3 400.00 paid on 15/06;
//   4 settled in full on 20/06 (1030.00 received);
//   5 written off on its own on 18/06 (990.00 received, no receipts);
//   6 worth 0.25, to show the rounding.
class PacoteTituloReceberTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values (1, 'Empresa')");
        sql("insert into talda_fin.parametros (codigo_empresa, percentual_multa, "
            "percentual_mora_diaria) values (1, 2, 0.033333)");
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome) values (1, 100, "
            "'Cliente')");
        sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social) values (1, "
            "100, 'Cliente')");
        sql("insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
            "numero_titulo, codigo_cliente, data_vencimento, valor, multa, mora_diaria) values "
            "(1, 1, 'T1', 100, '2025-06-10', 1000, 0, 0), (2, 1, 'T2', 100, '2025-06-10', 1000, "
            "10, 1.5), (3, 1, 'T3', 100, '2025-06-10', 1000, 0, 0), (4, 1, 'T4', 100, "
            "'2025-06-10', 1000, 0, 0), (6, 1, 'T6', 100, '2025-06-10', 0.25, 0, 0)");
        sql("insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
            "numero_titulo, codigo_cliente, data_vencimento, valor, data_baixa, valor_recebido) "
            "values (5, 1, 'T5', 100, '2025-06-10', 1000, '2025-06-18', 990)");
        sql("insert into talda_fin.recebimento_fatura (sequencial_titulo_receber, data, "
            "valor_bruto, valor_liquido) values (3, '2025-06-15', 400, 400)");
        sql("insert into talda_fin.recebimento_titulo (sequencial_titulo_receber, data, "
            "valor_bruto, acrescimo1, valor_liquido) values (4, '2025-06-20', 1000, 30, 1030)");
    }

    // Every amount of one title at a base date, as "aberto multa mora
    // atualizado recebido liquidado".
    std::string valores(int titulo, const std::string& data) {
        const std::string a = std::to_string(titulo) + ", timestamp '" + data + "'";
        return sql("select concat_ws(' ', pkg_titulo_receber.valor_aberto(" + a +
                   "), pkg_titulo_receber.valor_multa(" + a + "), pkg_titulo_receber.valor_mora(" +
                   a + "), pkg_titulo_receber.valor_atualizado(" + a +
                   "), pkg_titulo_receber.valor_recebido(" + a +
                   "), pkg_titulo_receber.valor_liquidado(" + a + "))");
    }
};

struct Caso {
    int titulo;
    const char* data;
    const char* esperado;  // aberto multa mora atualizado recebido liquidado
};

}  // namespace

TEST_F(PacoteTituloReceberTest, AmountsFollowTheDueDateTheRatesAndTheReceipts) {
    const Caso casos[] = {
        // Not late: no fine, no interest, also late on the due day itself.
        {1, "2025-06-09", "1000.00 0.00 0.00 1000.00 0.00 0.00"},
        {1, "2025-06-10", "1000.00 0.00 0.00 1000.00 0.00 0.00"},
        {1, "2025-06-10 23:59:59", "1000.00 0.00 0.00 1000.00 0.00 0.00"},
        // One day late: the whole fine at once, one day of interest.
        {1, "2025-06-11", "1000.00 20.00 0.33 1020.33 0.00 0.00"},
        // Thirty days late: the fine does not grow, the interest does.
        {1, "2025-07-10", "1000.00 20.00 10.00 1030.00 0.00 0.00"},
        // The title's own rates win over the company's.
        {2, "2025-07-10", "1000.00 100.00 45.00 1145.00 0.00 0.00"},
        // Partly paid: counts from the receipt's day, charges on what is open.
        {3, "2025-06-14", "1000.00 20.00 1.33 1021.33 0.00 0.00"},
        {3, "2025-06-15", "600.00 12.00 1.00 613.00 400.00 400.00"},
        {3, "2025-07-10", "600.00 12.00 6.00 618.00 400.00 400.00"},
        // Settled by a receipt: open the day before, nothing from that day on.
        {4, "2025-06-19", "1000.00 20.00 3.00 1023.00 0.00 0.00"},
        {4, "2025-06-20", "0.00 0.00 0.00 0.00 1030.00 1000.00"},
        // Written off on its own, without receipts.
        {5, "2025-06-17", "1000.00 20.00 2.33 1022.33 0.00 0.00"},
        {5, "2025-06-18", "0.00 0.00 0.00 0.00 990.00 1000.00"},
        // 0.25 × 2 % = 0.005 rounds half away from zero to 0.01.
        {6, "2025-06-30", "0.25 0.01 0.00 0.26 0.00 0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.titulo) + " at " + c.data);
        EXPECT_EQ(valores(c.titulo, c.data), c.esperado);
    }
}

TEST_F(PacoteTituloReceberTest, RowFormsAgreeWithTheKeyFormsAndTodayIsTheDefault) {
    // Every title at several dates, and at today when no date is given.
    EXPECT_EQ(sql("select count(*) from talda_fin.titulo_receber t "
                  "left join talda_fin.parametros p on p.codigo_empresa = t.codigo_empresa "
                  "cross join (values (timestamp '2025-06-09'), ('2025-06-15'), ('2025-07-10'), "
                  "(null)) d(base) "
                  "where pkg_titulo_receber.aberto(t, d.base) is distinct from "
                  "      pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber, d.base) "
                  "   or pkg_titulo_receber.atualizado(t, p, d.base) is distinct from "
                  "      pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber, d.base) "
                  "   or pkg_titulo_receber.recebido(t, d.base) is distinct from "
                  "      pkg_titulo_receber.valor_recebido(t.sequencial_titulo_receber, d.base)"),
              "0");
    EXPECT_EQ(sql("select pkg_titulo_receber.valor_atualizado(1) = "
                  "pkg_titulo_receber.valor_atualizado(1, localtimestamp)"),
              "t");
    EXPECT_EQ(sql("select pkg_titulo_receber.valor_aberto(99) is null"), "t");
    // A key bound as untyped text still finds the form by key.
    EXPECT_EQ(sql("select pkg_titulo_receber.valor_aberto('1', '2025-06-09')"), "1000.00");
    // The row forms dissolve into the query: no call is left in its plan.
    sql("create function pg_temp.plano(q text) returns text language plpgsql as $$ "
        "declare r record; t text := ''; begin "
        "for r in execute 'explain (verbose, costs off) ' || q loop "
        "t := t || r.\"QUERY PLAN\" || chr(10); end loop; return t; end $$");
    const std::string plano =
        sql("select pg_temp.plano('select pkg_titulo_receber.atualizado(t, p), "
            "pkg_cheque_pre.atualizado(c, p) from talda_fin.titulo_receber t "
            "join talda_fin.cheque_pre c on c.codigo_cliente = t.codigo_cliente "
            "left join talda_fin.parametros p on p.codigo_empresa = t.codigo_empresa')");
    EXPECT_EQ(plano.find(".atualizado("), std::string::npos) << plano;
    EXPECT_EQ(plano.find(".aberto("), std::string::npos) << plano;
    // A title of a company without financial parameters charges no rate.
    sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values (2, 'Outra')");
    sql("insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
        "numero_titulo, data_vencimento, valor) values (7, 2, 'T7', '2025-06-10', 1000)");
    EXPECT_EQ(valores(7, "2025-07-10"), "1000.00 0.00 0.00 1000.00 0.00 0.00");
}

TEST_F(PacoteTituloReceberTest, ReceiptsKeepTheTitleSettlementState) {
    const std::string estado =
        "select concat_ws(' ', valor_baixado, valor_recebido, data_baixa) "
        "from talda_fin.titulo_receber where sequencial_titulo_receber = ";
    EXPECT_EQ(sql(estado + "3"), "400.00 400.00");
    EXPECT_EQ(sql(estado + "4"), "1000.00 1030.00 2025-06-20 00:00:00");

    // The rest of title 3, in a cheque: settled on the last receipt's day.
    sql("insert into talda_fin.recebimento_titulo_cheque (sequencial_titulo_receber, data, "
        "valor_bruto, valor_liquido) values (3, '2025-06-25', 600, 605)");
    EXPECT_EQ(sql(estado + "3"), "1000.00 1005.00 2025-06-25 00:00:00");
    EXPECT_EQ(valores(3, "2025-06-24"), "600.00 12.00 2.80 614.80 400.00 400.00");

    // A receipt moved to another title changes both; one removed reopens.
    sql("update talda_fin.recebimento_titulo_cheque set sequencial_titulo_receber = 1");
    EXPECT_EQ(sql(estado + "3"), "400.00 400.00");
    EXPECT_EQ(sql(estado + "1"), "600.00 605.00");
    sql("delete from talda_fin.recebimento_titulo where sequencial_titulo_receber = 4");
    EXPECT_EQ(sql(estado + "4"), "0.00 0.00");
    EXPECT_EQ(valores(4, "2025-06-20"), "1000.00 20.00 3.33 1023.33 0.00 0.00");
}

TEST_F(PacoteTituloReceberTest, ChequesChargeInterestButNoFine) {
    sql("insert into talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_cliente, "
        "numero_cheque, data, vencimento, valor) values (1, 1, 100, 11, '2025-05-01', "
        "'2025-06-10', 500), (2, 1, 100, 12, '2025-05-01', '2025-06-10', 500)");
    sql("insert into talda_fin.recebimento_cheque_fatura (sequencial_cheque_pre, data, "
        "valor_bruto, acrescimo2, valor_liquido) values (2, '2025-06-20', 500, 1.67, 501.67)");

    const auto valores = [this](int cheque, const std::string& data) {
        const std::string a = std::to_string(cheque) + ", timestamp '" + data + "'";
        return sql("select concat_ws(' ', pkg_cheque_pre.valor_aberto(" + a +
                   "), pkg_cheque_pre.valor_atualizado(" + a + "), pkg_cheque_pre.valor_recebido(" +
                   a + "))");
    };
    EXPECT_EQ(valores(1, "2025-06-10"), "500.00 500.00 0.00");
    EXPECT_EQ(valores(1, "2025-07-10"), "500.00 505.00 0.00");
    EXPECT_EQ(valores(2, "2025-06-19"), "500.00 501.50 0.00");
    EXPECT_EQ(valores(2, "2025-06-20"), "0.00 0.00 501.67");
    EXPECT_EQ(sql("select data_baixa from talda_fin.cheque_pre where sequencial_cheque_pre = 2"),
              "2025-06-20 00:00:00");
    EXPECT_EQ(sql("select pkg_cheque_pre.valor_aberto(9) is null"), "t");
}

TEST_F(PacoteTituloReceberTest, OpenTitlesViewListsWhatIsStillToBeSettled) {
    EXPECT_EQ(sql("select string_agg(sequencial_titulo_receber || ':' || valor_aberto, ' ' "
                  "order by sequencial_titulo_receber) from talda_fin.v_titulo_receber_aberto"),
              "1:1000.00 2:1000.00 3:600.00 6:0.25");
    EXPECT_EQ(sql("select dias_atraso = current_date - pg_catalog.date '2025-06-10' "
                  "from talda_fin.v_titulo_receber_aberto where sequencial_titulo_receber = 1"),
              "t");
}
