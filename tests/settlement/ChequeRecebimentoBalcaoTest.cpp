// A cheque's counter receipts (TALDA_FIN.RECEBIMENTO_CHEQUE_PRE) settle it
// as its direct write-offs do: its settled and received amounts, its open
// value and its settlement day follow every change to them.
#include <gtest/gtest.h>

#include <string>

#include "support/TestDatabase.h"

namespace chequerecebimentobalcaotest {

namespace {

// Cheque 1 of client 100, worth 500.00, due on 10/06/2025.
class ChequeRecebimentoBalcaoTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values (1, 'Empresa')");
        sql("insert into talda_fin.parametros (codigo_empresa, percentual_multa, "
            "percentual_mora_diaria) values (1, 2, 0)");
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome) values (1, 100, "
            "'Cliente')");
        sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social) values (1, "
            "100, 'Cliente')");
        sql("insert into talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, "
            "codigo_cliente, numero_cheque, data, vencimento, valor) values (1, 1, 100, 11, "
            "'2025-05-01', '2025-06-10', 500)");
    }
    // "aberto recebido" at a base date, then the cheque's stored state
    // "baixado recebido data_baixa".
    std::string estado(const std::string& data) {
        return sql("select concat_ws(' ', pkg_cheque_pre.valor_aberto(1, timestamp '" + data +
                   "'), pkg_cheque_pre.valor_recebido(1, timestamp '" + data +
                   "'), '|', valor_baixado, valor_recebido, data_baixa) from "
                   "talda_fin.cheque_pre where sequencial_cheque_pre = 1");
    }
    void recebe(int id, const char* data, const char* bruto, const char* liquido) {
        sql(std::string("insert into talda_fin.recebimento_cheque_pre (id_recebimento_cheque_pre, "
                        "sequencial_cheque_pre, data, valor_bruto, valor_liquido) values (") +
            std::to_string(id) + ", 1, '" + data + "', " + bruto + ", " + liquido + ")");
    }
};

}  // namespace

TEST_F(ChequeRecebimentoBalcaoTest, CounterReceiptsSettleTheChequeAndLeaveItsOpenValue) {
    EXPECT_EQ(estado("2025-06-30"), "500.00 0.00 | 0.00 0.00");

    // Part at the counter: the rest stays open, the cheque is not settled.
    recebe(1, "2025-06-12", "200", "203.50");
    EXPECT_EQ(estado("2025-06-11"), "500.00 0.00 | 200.00 203.50");
    EXPECT_EQ(estado("2025-06-30"), "300.00 203.50 | 200.00 203.50");

    // The rest written off directly: both kinds of receipt add up, and the
    // cheque is settled on the last one's day.
    sql("insert into talda_fin.recebimento_cheque_fatura (sequencial_cheque_pre, data, "
        "valor_bruto, valor_liquido) values (1, '2025-06-20', 300, 300)");
    EXPECT_EQ(estado("2025-06-30"), "0.00 503.50 | 500.00 503.50 2025-06-20 00:00:00");

    // A counter receipt changed or taken away is counted again at once.
    sql("update talda_fin.recebimento_cheque_pre set data = '2025-06-25' where "
        "id_recebimento_cheque_pre = 1");
    EXPECT_EQ(estado("2025-06-30"), "0.00 503.50 | 500.00 503.50 2025-06-25 00:00:00");
    sql("delete from talda_fin.recebimento_cheque_pre where id_recebimento_cheque_pre = 1");
    EXPECT_EQ(estado("2025-06-30"), "200.00 300.00 | 300.00 300.00");
}

}  // namespace chequerecebimentobalcaotest
