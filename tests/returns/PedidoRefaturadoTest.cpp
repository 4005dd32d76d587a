// The re-billed order record: the defaults of a new order, its numbering and
// event row, and the checks every save passes, in their order.
#include "core/Error.h"
#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "returns/PedidoFixture.h"
#include "returns/PedidoRefaturado.h"

namespace devolucaotest {
namespace {

using PedidoRegistroTest = PedidoTest;

TEST_F(PedidoRegistroTest, ANewOrderIsNumberedFromTheCompanysSequenceWithItsDefaults) {
    // The numbering is set up before novoPedido, because the number is drawn at the insert. The
    // sequence starts at 880001, so the first order must carry exactly that number, and the grant
    // lets the clerk's role draw from it.
    admin(
        "CREATE SEQUENCE talda_ven.sq_pedido_empresa START 880001;"
        "UPDATE talda_ven.parametros SET sq_pedido = 'talda_ven.sq_pedido_empresa'"
        " WHERE codigo_empresa = 1;"
        "UPDATE talda.config_talda SET controla_numeracao_pedido = 1;"
        "GRANT USAGE ON SEQUENCE talda_ven.sq_pedido_empresa TO talda_user");
    plat::DataSet& p = novoPedido();
    // The insert leaves the number in the wizard as well as in the row; later steps read it from
    // there.
    EXPECT_EQ(a->pedido, 880001);
    EXPECT_EQ(p.fieldByName(QStringLiteral("NUMERO_PEDIDO")).asInteger(), 880001);
    EXPECT_EQ(p.fieldByName(QStringLiteral("SITUACAO")).asString(), QStringLiteral("A"));
    EXPECT_EQ(p.fieldByName(QStringLiteral("MERCADO")).asString(), QStringLiteral("I"));
    EXPECT_EQ(p.fieldByName(QStringLiteral("USUARIO_DIGITACAO")).asString(),
              frame::CurrentDbUser());
    // The event row is there before the order itself is saved.
    EXPECT_EQ(
        sql("select count(*) from talda_ven.ocorrencia_pedido where sequencial_pedido = 880001"
            " and status_pedido = 0"),
        "1");
    // Nothing has been posted yet, so the order table must still be empty for this number although
    // its event row exists.
    EXPECT_EQ(sql("select count(*) from talda_ven.pedido where sequencial_pedido = 880001"), "0");
}

TEST_F(PedidoRegistroTest, AMissingSequenceIsToldAndNoOrderIsMade) {
    // Points company 1 at a sequence that was never created, so drawing the number fails during
    // the insert.
    admin(
        "UPDATE talda_ven.parametros SET sq_pedido = 'talda_ven.sq_sem_pedido'"
        " WHERE codigo_empresa = 1");
    // Called outside the try, so that an error while preparing the wizard is not mistaken for the
    // one expected from the insert.
    assistente();
    try {
        a->Q_Pedido.insert();
        FAIL() << "the insert went on";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
            QStringLiteral("Sequence talda_ven.sq_sem_pedido não existe!")))
            << e.what();
    }
    // The failed insert may or may not leave the row in edit, so it is cancelled just when needed.
    if (a->Q_Pedido.editing())
        a->Q_Pedido.cancel();
    // A successful insert writes an event row at once; a failed one must leave none behind.
    EXPECT_EQ(sql("select count(*) from talda_ven.ocorrencia_pedido"), "0");
}

// One wizard goes through a first save, a change to the same order, and a second new order for the
// same client on the same day. The question comes from post() itself: the last step raises it with
// no applyUpdates after it.
TEST_F(PedidoRegistroTest, TheSameDayQuestionIsAskedOnlyForANewOrder) {
    plat::DataSet& p = novoPedido();
    // Yes lets the save go on. The script must be queued before post(), which does not return
    // until the question is answered.
    dialogs->expect(kJaExiste, plat::mrYes);
    p.post();
    p.applyUpdates();
    p.commitUpdates();
    EXPECT_FALSE(dialogs->pending());
    // The same order is now altered and no answer is queued, so a question here would have nothing
    // to meet it.
    p.edit();
    p.fieldByName(QStringLiteral("OBSERVACAO")).setAsString(QStringLiteral("segunda"));
    p.post();  // no question now
    p.applyUpdates();
    p.commitUpdates();
    EXPECT_EQ(sql("select observacao from talda_ven.pedido where sequencial_pedido = " +
                  std::to_string(qint64(a->pedido))),
              "segunda");
    // The order joined the key list 0 on each save.
    EXPECT_EQ(sql("select count(*) from talda.clausula_in where chave = 0 and numero = " +
                  std::to_string(qint64(a->pedido))),
              "2");
    // A second new order brings the question back. No makes post() throw SilentAbort, and the row
    // is not saved.
    p.insert();
    preenche(p);
    dialogs->expect(kJaExiste, plat::mrNo);
    EXPECT_THROW(p.post(), plat::SilentAbort);
}

// One line of the table below: how to spoil or adapt the prepared data, and the refusal that
// should follow.
struct Caso {
    // Goes into the trace, so a failing expectation names its case.
    const char* nome;
    const char* preparo;  // run before the checks
    // Receives the filled row and the entry options just before the checks; an empty function
    // leaves both as they were.
    std::function<void(plat::DataSet&, returns::EntradaPedido&)> ajusta;
    const char* mensagem;  // empty: the checks pass
};

TEST_F(PedidoRegistroTest, TheChecksRefuseInTheirOrder) {
    // The first case proves that the prepared order passes untouched, so each refusal below comes
    // from its own change. Some pairs differ by one fact: with filter "E" a user in several teams
    // is refused, and the same user cut down to team 2 passes. The blocked client has two history
    // rows, type D a day ago and type B now.
    const std::vector<Caso> casos = {
        {"passes", "", {}, ""},
        {"blocked client",
         "INSERT INTO talda_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, "
         "data, tipo) VALUES (99801, 19801, now() - interval '1 day', 'D'), (99802, 19801, now(), "
         "'B')",
         {},
         "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"client of another agent", "",
         [](plat::DataSet& p, returns::EntradaPedido&) {
             // The fixture links client 19801 to agent 5104; with 5101 in the row that link no
             // longer matches.
             p.fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).setAsInteger(5101);
         },
         "Esse Cliente não é desse Representante!"},
        {"no region",
         "UPDATE talda_fin.cliente SET sequencial_regiao_venda = NULL"
         " WHERE codigo_cliente = 19801",
         {},
         "Este cliente não tem uma região de venda cadastrada."},
        {"no team", "DELETE FROM talda_ven.equipe_venda_usuario WHERE username = session_user",
         [](plat::DataSet&, returns::EntradaPedido& e) { e.filtroDigitacao = QStringLiteral("E"); },
         "em nenhuma Equipe de Venda."},
        {"several teams", "",
         [](plat::DataSet&, returns::EntradaPedido& e) { e.filtroDigitacao = QStringLiteral("E"); },
         "em várias Equipes de Vendas."},
        {"one team",
         "DELETE FROM talda_ven.equipe_venda_usuario WHERE username = session_user"
         " AND codigo_equipe_venda <> 2",
         [](plat::DataSet&, returns::EntradaPedido& e) { e.filtroDigitacao = QStringLiteral("E"); },
         ""},
        {"a team not the user's", "",
         [](plat::DataSet& p, returns::EntradaPedido& e) {
             // The filter "E" brings in the team checks. The first case leaves the team empty
             // without this filter and passes.
             e.filtroDigitacao = QStringLiteral("E");
             // With a team given, the refusal is about that team; left empty, as in the cases
             // above, it is about how many teams the user has.
             p.fieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsInteger(99);
         },
         "na Equipe de Venda informada ou a equipe de venda não existe."},
        {"category of the client, filter 1",
         "UPDATE talda_ven.parametros SET filtro_categoria_pedido = 1 WHERE codigo_empresa = 1",
         {},
         "Esta não é uma Categoria válida para o Cliente"},
        {"category of the agent, filter 2",
         "UPDATE talda_ven.parametros SET filtro_categoria_pedido = 2 WHERE codigo_empresa = 1",
         {},
         ""},
        {"category of the client, filter 3",
         "UPDATE talda_ven.parametros SET filtro_categoria_pedido = 3 WHERE codigo_empresa = 1;"
         "DELETE FROM talda_ven.categoria_pedido_representante;"
         "INSERT INTO talda_ven.categoria_pedido_cliente (id_categoria_pedido_cliente,"
         " codigo_cliente, sequencial_categoria_pedido, \"default\") VALUES (99801, 19801, 9901, "
         "1)",
         {},
         ""},
        {"category of no agent, filter 0",
         "DELETE FROM talda_ven.categoria_pedido_representante",
         {},
         "Esta não é uma Categoria válida para o Agente, ou"},
        {"category not for the company",
         "UPDATE talda_ven.categoria_pedido SET permissao_empresa = 1"
         " WHERE sequencial_categoria_pedido = 9901",
         {},
         "não permitida para a Empresa do Pedido!"},
        {"category listed for the company",
         "UPDATE talda_ven.categoria_pedido SET permissao_empresa = 1"
         " WHERE sequencial_categoria_pedido = 9901;"
         "INSERT INTO talda_ven.categoria_pedido_empresa VALUES (9901, 1)",
         {},
         ""},
        {"price table of another agent", "",
         [](plat::DataSet& p, returns::EntradaPedido& e) {
             // Table 9902 exists, so the lookup can find it, but the fixture gave agent 5104 just
             // 9901.
             e.tabelaHabilitada = true;
             p.fieldByName(QStringLiteral("NUMERO_TABELA")).setAsInteger(9902);
         },
         "Essa Tabela de Preço não pertence a este Representante!"},
        {"condition not allowed",
         "DELETE FROM talda_fin.condicao_situacao",
         {},
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"species not the agent's",
         "DELETE FROM talda_fin.especie_cobranca_repres",
         {},
         "Essa Espécie de Pagamento não é desse Representante!"},
        {"species not the client's", "",
         [](plat::DataSet&, returns::EntradaPedido& e) { e.especiePagamentoCliente = 1; },
         "Essa Espécie de Pagamento não é autorizada para este Cliente!"},
        {"agent outside the region", "",
         [](plat::DataSet& p, returns::EntradaPedido& e) {
             // The next case uses the same filter "R" without the other two settings and passes,
             // so they are what turns this agent away.
             e.filtroDigitacao = QStringLiteral("R");
             e.todasRegioes = true;
             p.fieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).setAsInteger(1);
         },
         "Este não é um agente válido!"},
        {"agent of the region", "",
         [](plat::DataSet&, returns::EntradaPedido& e) { e.filtroDigitacao = QStringLiteral("R"); },
         ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Opens a transaction around the case. The preparations delete shared rows, and the insert
        // writes an event row; the rollback at the end undoes both, so a case never sees what an
        // earlier one did.
        sql("BEGIN");
        // Run through sql, like the BEGIN, so that it belongs to the same transaction and is
        // undone with it. It comes before novoPedido, so the insert already meets the altered
        // data.
        if (*caso.preparo)
            sql(caso.preparo);
        plat::DataSet& p = novoPedido();
        returns::EntradaPedido e;
        if (caso.ajusta)
            caso.ajusta(p, e);
        // Queued for refused cases as well as passing ones: the same-day question comes up
        // whatever the outcome, and Yes lets the remaining checks run.
        dialogs->expect(kJaExiste, plat::mrYes);
        const QString esperada = QString::fromUtf8(caso.mensagem);
        // A passing case queues no second dialog. A refused one shows its message first and then
        // throws SilentAbort, so both are expected.
        if (esperada.isEmpty()) {
            EXPECT_NO_THROW(returns::ValidaPedido(p, e));
        } else {
            dialogs->expect(esperada);
            EXPECT_THROW(returns::ValidaPedido(p, e), plat::SilentAbort);
        }
        // SilentAbort is the same for all refusals; the message having been shown is what proves
        // that the right check stopped the order.
        EXPECT_FALSE(dialogs->pending());
        // Drops the unposted row before the rollback, so the next novoPedido starts from a data
        // set that is not in edit.
        p.cancel();
        sql("ROLLBACK");
    }
}

// ValidaPedido does more than refuse: it also writes to the row. This test looks at what it leaves
// there when it passes.
TEST_F(PedidoRegistroTest, OneTeamIsFilledInAndAForeignSectionIsCleared) {
    // Leaves the user in team 2 alone, so the team can be filled in without being typed.
    sql("DELETE FROM talda_ven.equipe_venda_usuario WHERE username = 'demo'"
        " AND codigo_equipe_venda <> 2");
    plat::DataSet& p = novoPedido();
    // Section 5 does not go with the team that will be filled in, so it must come back null.
    p.fieldByName(QStringLiteral("ID_SECAO_COMERCIAL")).setAsInteger(5);
    returns::EntradaPedido e;
    e.filtroDigitacao = QStringLiteral("E");
    dialogs->expect(kJaExiste, plat::mrYes);
    returns::ValidaPedido(p, e);
    EXPECT_EQ(p.fieldByName(QStringLiteral("ID_EQUIPE_VENDA")).asInteger(), 2);
    EXPECT_EQ(p.fieldByName(QStringLiteral("DESCRICAO_EQUIPE_VENDA")).asString(),
              QStringLiteral("Equipe Minas"));
    EXPECT_TRUE(p.fieldByName(QStringLiteral("ID_SECAO_COMERCIAL")).isNull());
    // The fixture enters the table's number and the condition's code, not these keys, so both
    // values were looked up on the way.
    EXPECT_EQ(p.fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).asInteger(), 9901);
    EXPECT_EQ(p.fieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).asInteger(), 9901);
}

}  // namespace
}  // namespace devolucaotest
