// A client's credit and debt (shared by a head office and its branches), his
// latest occurrence and overdue counts, and the companies a user may work in.

#include <gtest/gtest.h>

#include <string>

#include "support/TestDatabase.h"

namespace {

// Client 100 is a head office with a limit of 100,000; client 200 its branch;
// 300 stands alone; 400 names a head office that is not a client.
class PacoteClienteTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values (1, 'Empresa'), "
            "(2, 'Outra')");
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome) "
            "select i, i * 100, 'Cliente ' || i from generate_series(1, 4) i");
        sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, cgc, "
            "cgc_matriz, limite_credito) values (1, 100, 'Matriz', 'H', 'H', 100000), "
            "(2, 200, 'Filial', 'B', 'H', 5000), (3, 300, 'Avulso', 'S', null, 7000), "
            "(4, 400, 'Sem matriz', 'B2', 'X', 3000)");
        sql("insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
            "numero_titulo, codigo_cliente, data_vencimento, valor, data_baixa, valor_recebido) "
            "values (1, 1, 'H1', 100, '2020-01-10', 100, null, 0), "
            "(2, 1, 'B1', 200, '2020-01-10', 200, null, 0), "
            "(3, 1, 'B2', 200, '2999-01-10', 50, null, 0), "
            "(4, 1, 'S1', 300, '2020-01-10', 300, null, 0), "
            "(5, 1, 'S2', 300, '2020-01-10', 80, '2020-02-01', 80), "
            "(6, 1, 'S3', 300, '2020-01-10', 90, '2020-01-10 17:00', 90)");
        sql("insert into talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, "
            "codigo_cliente, numero_cheque, data, vencimento, valor) values (1, 1, 200, 1, "
            "'2025-01-01', '2999-01-10', 40)");
    }
};

}  // namespace

TEST_F(PacoteClienteTest, NetworkSharesTheHeadOfficeLimitAndSumsItsDebt) {
    EXPECT_EQ(sql("select string_agg(codigo_cliente::text, ' ' order by codigo_cliente) "
                  "from pkg_cliente.clientes_rede(200)"),
              "100 200");
    EXPECT_EQ(sql("select concat_ws(' ', pkg_cliente.limite_credito(100), "
                  "pkg_cliente.limite_credito(200), pkg_cliente.limite_credito(300), "
                  "pkg_cliente.limite_credito(400))"),
              "100000.00 100000.00 7000.00 3000.00");
    // Head office 100 + branch 200 + 50 not yet due + the branch's cheque 40.
    EXPECT_EQ(sql("select concat_ws(' ', pkg_cliente.valor_debito(100), "
                  "pkg_cliente.valor_debito(200), pkg_cliente.valor_debito(300), "
                  "pkg_cliente.valor_debito(400))"),
              "390.00 390.00 300.00 0.00");
    EXPECT_EQ(sql("select pkg_cliente.limite_credito(999) is null"), "t");
    EXPECT_EQ(sql("select pkg_cliente.pedidos_pendentes(300, 0, 0)"), "0.00");
}

TEST_F(PacoteClienteTest, CountsOverdueAndLateTitlesOfTheClientAlone) {
    EXPECT_EQ(sql("select concat_ws(' ', pkg_cliente.qtde_titulos_vencidos_cliente(200), "
                  "pkg_cliente.valor_titulos_vencidos_cliente(200), "
                  "pkg_cliente.qtde_titulos_vencidos_cliente(300), "
                  "pkg_cliente.valor_titulos_vencidos_cliente(300))"),
              "1 200.00 1 300.00");
    // Settled after the due day counts as late; on the due day, even in the
    // evening, does not.
    EXPECT_EQ(sql("select concat_ws(' ', pkg_cliente.qtde_titulos_atrasos_cliente(300), "
                  "pkg_cliente.valor_titulos_atrasos_cliente(300))"),
              "1 80.00");
}

TEST_F(PacoteClienteTest, LatestOccurrenceBreaksTiesByTheHighestKey) {
    sql("insert into talda_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, "
        "data, historico) values (1, 300, '2025-01-01', 'antiga'), (3, 300, '2025-03-01 10:00', "
        "'mais nova'), (2, 300, '2025-03-01 10:00', 'empatada')");
    EXPECT_EQ(sql("select pkg_cliente.ultima_ocorrencia(300)"), "mais nova");
    EXPECT_EQ(sql("select pkg_cliente.ultima_ocorrencia(100) is null"), "t");
}

TEST_F(PacoteClienteTest, CompaniesFollowTheSessionUser) {
    sql("insert into talda.usuario_empresa (username, codigo_empresa) values (session_user, 1), "
        "('outro', 2)");
    EXPECT_EQ(sql("select concat_ws(' ', talda.permissao_empresa(1), talda.permissao_empresa(2))"),
              "1 0");
    EXPECT_EQ(sql("select string_agg(codigo_empresa::text, ' ') from talda.empresas_permitidas"),
              "1");
}
