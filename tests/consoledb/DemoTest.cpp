// The collections demo data loads and is consistent, each demo user reaches
// the receivables he should, and the volume generator makes what it is asked.

#include <gtest/gtest.h>

#include <string>

#include "support/DemoData.h"
#include "support/TestDatabase.h"

namespace {

// The receivables a user reaches, the way the console's search reaches them:
// unsettled, in his companies, through his teams ('E') or regions ('R') as
// the company says, 1 to 30 days overdue at the reference date. One line per
// kind and company: "TIT 1 123".
const char* const kAlcance = R"(
select string_agg(especie || ' ' || codigo_empresa || ' ' || n, ', ' order by especie, codigo_empresa)
  from (select r.especie, r.codigo_empresa, count(*) n
          from (select 'TIT' especie, t.codigo_empresa, t.codigo_cliente, t.codigo_representante,
                       t.data_vencimento
                  from talda_fin.titulo_receber t
                 where t.data_baixa is null and pkg_titulo_receber.aberto(t) <> 0
                union all
                select 'CHE', c.codigo_empresa, c.codigo_cliente, c.codigo_representante, c.vencimento
                  from talda_fin.cheque_pre c
                 where c.data_baixa is null) r
          join talda_fin.cliente cl on cl.codigo_cliente = r.codigo_cliente
          join talda_ven.parametros v on v.codigo_empresa = r.codigo_empresa
         where r.codigo_empresa in (select codigo_empresa from talda.empresas_permitidas)
           and r.data_vencimento between demo_cobranca.data_referencia() - interval '30 days'
                                     and demo_cobranca.data_referencia() - interval '1 day'
           and ((v.filtro_digitacao_pedido = 'E'
                 and exists (select 1 from talda_ven.equipe_venda_membro m
                               join talda_ven.equipe_venda_usuario u on u.codigo_equipe_venda = m.codigo_equipe_venda
                              where m.codigo_representante = r.codigo_representante
                                and u.username = session_user))
             or (v.filtro_digitacao_pedido = 'R'
                 and exists (select 1 from talda_fin.regiao_usuario ru
                              where ru.sequencial_regiao_venda = cl.sequencial_regiao_venda
                                and ru.usuario = session_user)))
         group by r.especie, r.codigo_empresa) x)";

class DemoTest : public testsupport::DbTest {
  protected:
    bool withDemo() const override { return true; }

    std::string alcance(const std::string& usuario) {
        sql("set session authorization " + usuario);
        const std::string linhas = sql(kAlcance);
        sql("reset session authorization");
        return linhas;
    }
};

}  // namespace

TEST_F(DemoTest, LoadsConsistentData) {
    EXPECT_EQ(sql("select count(*) from talda_fis.empresa where codigo_empresa in (1, 2)"), "2");
    EXPECT_EQ(sql("select count(*) from talda_fin.cliente"), "300");
    EXPECT_EQ(sql("select count(*) from talda_fin.cliente where cgc_matriz is not null"), "80");
    EXPECT_EQ(sql("select count(*) >= 3000 from talda_fin.titulo_receber where data_baixa is null"),
              "t");
    EXPECT_EQ(sql("select count(*) >= 200 from talda_fin.cheque_pre where data_baixa is null"),
              "t");
    // Every network's branches name a head office that is a client.
    EXPECT_EQ(sql("select count(*) from talda_fin.cliente c where c.cgc_matriz is not null and "
                  "not exists (select 1 from talda_fin.cliente m where m.cgc = c.cgc_matriz)"),
              "0");
    // A title's or cheque's agent serves its client, in the client's region.
    EXPECT_EQ(sql("select count(*) from (select codigo_cliente, codigo_representante from "
                  "talda_fin.titulo_receber union select codigo_cliente, codigo_representante "
                  "from talda_fin.cheque_pre) d join talda_fin.cliente c using (codigo_cliente) "
                  "where not exists (select 1 from talda_fin.cliente_representante cr join "
                  "talda_fin.regiao_representante rr using (codigo_representante) where "
                  "cr.codigo_cliente = d.codigo_cliente and cr.codigo_representante = "
                  "d.codigo_representante and rr.sequencial_regiao_venda = "
                  "c.sequencial_regiao_venda)"),
              "0");
    // The stored settlement state agrees with the receipts.
    EXPECT_EQ(sql("select count(*) from talda_fin.titulo_receber t where t.valor_baixado <> "
                  "coalesce((select sum(r.valor_bruto) from talda_fin.v_recebimento_titulo_receber "
                  "r where r.sequencial_titulo_receber = t.sequencial_titulo_receber), 0)"),
              "0");
    // Every block motive is somebody's state, and ties were written.
    EXPECT_EQ(sql("select string_agg(distinct tipo_motivo::text, ' ') from (select distinct on "
                  "(codigo_cliente) tipo_motivo from talda_fin.historico_bloqueio_cliente order by "
                  "codigo_cliente, data desc, id_historico_bloqueio desc) u"),
              "0 1 2 3 4 5 6 7");
    EXPECT_EQ(sql("select count(*) > 0 from talda_fin.historico_bloqueio_cliente a join "
                  "talda_fin.historico_bloqueio_cliente b on a.codigo_cliente = b.codigo_cliente "
                  "and a.data = b.data and a.id_historico_bloqueio < b.id_historico_bloqueio"),
              "t");
    EXPECT_EQ(sql("select count(*) from talda_fin.parametro_regua_cobranca where ativa = 1"), "9");
    EXPECT_EQ(sql("select count(*) from pg_roles where rolname in ('demo', 'demo_equipe', "
                  "'demo_regiao', 'demo_agente') and rolcanlogin"),
              "4");
}

TEST_F(DemoTest, EachUserReachesReceivablesByHisOwnRoad) {
    const std::string todos = alcance("demo");
    const std::string equipe = alcance("demo_equipe");
    const std::string regiao = alcance("demo_regiao");
    SCOPED_TRACE(todos + " / " + equipe + " / " + regiao);
    // demo reaches both companies; the team user only company 2 (by team),
    // the region user only company 1 (by region), each a part of it.
    EXPECT_NE(todos.find("TIT 1 "), std::string::npos);
    EXPECT_NE(todos.find("TIT 2 "), std::string::npos);
    EXPECT_NE(todos.find("CHE 1 "), std::string::npos);
    EXPECT_EQ(equipe.find(" 1 "), std::string::npos);
    EXPECT_NE(equipe.find("TIT 2 "), std::string::npos);
    EXPECT_EQ(regiao.find(" 2 "), std::string::npos);
    EXPECT_NE(regiao.find("TIT 1 "), std::string::npos);
    EXPECT_NE(equipe, todos);
    EXPECT_NE(regiao, todos);

    // The agent's login is his own agent, locked to his receivables, which
    // his teams and regions reach.
    EXPECT_EQ(sql("select concat_ws(' ', r.codigo_representante, r.acessar_cobranca) from "
                  "talda_fin.representante r join talda_rh.funcionario f on f.id_entidade = "
                  "r.id_entidade where f.username = 'demo_agente'"),
              "5105 1");
    EXPECT_FALSE(alcance("demo_agente").empty());
}

TEST_F(DemoTest, GeneratorMakesTheCountsAskedTheSameWayEachTime) {
    const std::string antes = sql("select count(*) from talda_fin.titulo_receber");
    EXPECT_EQ(sql("select concat_ws(' ', titulos, cheques) from "
                  "demo_cobranca.gerar_volume(3000, 400)"),
              "3000 400");
    EXPECT_EQ(sql("select count(*) - " + antes + " from talda_fin.titulo_receber"), "3000");
    EXPECT_EQ(sql("select count(*) from talda_fin.cheque_pre"), "800");
    // Keys rise with the issue date; the partly paid kept their state; the
    // foreign-key checks skipped for the load would all have passed.
    EXPECT_EQ(sql("select count(*) from (select data_emissao < lag(data_emissao) over (order by "
                  "sequencial_titulo_receber) desc_ordem from talda_fin.titulo_receber where "
                  "numero_titulo like 'G%') x where desc_ordem"),
              "0");
    EXPECT_EQ(sql("select count(*) > 0 from talda_fin.titulo_receber where numero_titulo like 'G%' "
                  "and valor_baixado > 0 and valor_baixado = (select sum(valor_bruto) from "
                  "talda_fin.recebimento_fatura f where f.sequencial_titulo_receber = "
                  "titulo_receber.sequencial_titulo_receber)"),
              "t");
    EXPECT_EQ(sql("select count(*) from talda_fin.titulo_receber t where not exists (select 1 "
                  "from talda_fin.cliente c where c.codigo_cliente = t.codigo_cliente) or not "
                  "exists (select 1 from talda_fin.representante r where r.codigo_representante "
                  "= t.codigo_representante)"),
              "0");
    EXPECT_EQ(sql("show session_replication_role"), "origin");

    // A second database, loaded and generated alike, holds the same rows.
    const char* const resumo =
        "select md5(string_agg(concat_ws('|', sequencial_titulo_receber, codigo_empresa, "
        "codigo_cliente, data_vencimento, valor, data_baixa, valor_baixado), ',' order by "
        "sequencial_titulo_receber)) from talda_fin.titulo_receber";
    testsupport::TestDatabase outra;
    testsupport::Conn outraConn = outra.connect();
    testsupport::loadDemo(outraConn.get());
    testsupport::exec(outraConn.get(), "select demo_cobranca.gerar_volume(3000, 400)");
    EXPECT_EQ(testsupport::exec(outraConn.get(), resumo), sql(resumo));
}
