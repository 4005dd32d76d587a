/*
 * Prepares the data and forms that the order tests start from. The rows go in through beforeClerk;
 * the wizard is made on first need by assistente() and then kept in a for the rest of the test.
 * novoPedido() starts a row on that wizard's Q_Pedido and fills it with the same codes the inserts
 * used, so the two must be changed together. geraPedido() goes through the wizard's own button
 * instead and hands the entry form to the caller.
 */
#include "returns/PedidoFixture.h"

#include "db/Field.h"

namespace devolucaotest {

void PedidoTest::beforeClerk() {
    DevolucaoTest::beforeClerk();
    // The client's link to the agent is inserted just when absent. Price table 9902 is left
    // without a link to agent 5104, which gives a test a table the agent may not use.
    sql(R"(
INSERT INTO talda_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante)
SELECT 99801, 19801, 5104 WHERE NOT EXISTS (SELECT 1 FROM talda_fin.cliente_representante
                                             WHERE codigo_cliente = 19801 AND codigo_representante = 5104);
INSERT INTO talda_ven.categoria_pedido_representante (id_categoria_pedido_represent, codigo_representante,
                                                      sequencial_categoria_pedido) VALUES (99801, 5104, 9901);
INSERT INTO talda_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa)
VALUES (9901, 9901, 'Tabela Refaturamento', 1), (9902, 9902, 'Tabela de outro agente', 1);
INSERT INTO talda_ven.tabela_preco_representante (id_tabela_preco_representante, codigo_representante,
                                                  sequencial_tabela_preco) VALUES (99801, 5104, 9901);
INSERT INTO talda_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES
    (9901, 99001, 25), (9901, 99002, 4), (9901, 99003, 10);
INSERT INTO talda_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao)
VALUES (9901, '9901', '30 dias');
INSERT INTO talda_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento)
VALUES (1, 9901);
INSERT INTO talda_fin.especie_cobranca_repres (id_especie_cobranca_repres, codigo_representante,
                                               id_especie_cobranca) VALUES (99801, 5104, 1);
UPDATE talda_ven.produto SET peso_liquido = 2.5 WHERE sequencial_produto = 99002;
)");
}

void PedidoTest::SetUp() {
    DevolucaoTest::SetUp();
    dialogs = std::make_unique<testsupport::ScriptedDialogs>();
    driver = std::make_unique<testsupport::ScriptedModalDriver>();
}

// The wizard was created with c as its owner argument, so it is released before the base takes its
// own things down.
void PedidoTest::TearDown() {
    if (a)
        a->release();
    a = nullptr;
    driver.reset();
    dialogs.reset();
    DevolucaoTest::TearDown();
}

// Both steps are guarded, so repeated calls return the same wizard and AbrePedido runs once.
returns::TF_DevolucaoMercadoriaAssistente& PedidoTest::assistente() {
    if (!c)
        abre(1, true);
    if (!a) {
        a = plat::Form::create<returns::TF_DevolucaoMercadoriaAssistente>(c);
        a->AbrePedido(c->sequencial_pedido);
    }
    return *a;
}

void PedidoTest::preenche(plat::DataSet& p) {
    auto poe = [&](const char* campo, const plat::Value& v) {
        p.fieldByName(QString::fromLatin1(campo)).setValue(v);
    };
    poe("CODIGO_CLIENTE", 19801);
    poe("CODIGO_ENTIDADE_CLIENTE", 19801);
    poe("CODIGO_REPRESENTANTE", 5104);
    poe("CODIGO_ENTIDADE_REPRESENTANTE", 5104);
    poe("SEQUENCIAL_CATEGORIA_PEDIDO", 9901);
    poe("NUMERO_TABELA", 9901);
    poe("CODIGO_CONDICAO_PAGAMENTO", QStringLiteral("9901"));
    poe("ID_ESPECIE_COBRANCA", 1);
}

// The row is left unposted, in insert state; the caller posts or cancels it.
plat::DataSet& PedidoTest::novoPedido() {
    plat::DataSet& p = assistente().Q_Pedido;
    p.insert();
    preenche(p);
    return p;
}

void PedidoTest::geraPedido(
    const std::function<void(returns::TF_DevolucaoDigitacaoPedido&)>& dirige) {
    if (!c)
        abre(1, true);
    move();
    c->id_devolucao_pedido = 77;
    // Must precede GerarPedidoClick, which shows the entry form and runs dirige before it returns.
    driver->on(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](plat::Form& f) {
        dirige(static_cast<returns::TF_DevolucaoDigitacaoPedido&>(f));
    });
    assistente().GerarPedidoClick();
}

}  // namespace devolucaotest
