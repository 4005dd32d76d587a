// The re-billed order entry of page 4: closing rules, the shipping list,
// the agent and region set-up, the returned items, their limit, price rules
// and compositions, and the credit console's viewer.
#include "core/Error.h"
#include "db/Field.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "returns/PedidoFixture.h"
#include "returns/U_DevolucaoExportacaoProdutosManual.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"

namespace devolucaotest {
namespace {

using Digitacao = returns::TF_DevolucaoDigitacaoPedido;

// The answer decides the order's fate: No leaves the entry window open, Yes discards the order
// with its items and link.
const QString kZerado = QStringLiteral("Há produto(s) com valor unitário zerado!");

class DigitacaoPedidoTest : public PedidoTest {
  protected:
    // The header filled and the returned items added (the order saved).
    void adiciona(Digitacao& f) {
        preenche(f.MainTable ? *f.MainTable : a->Q_Pedido);
        // Queued before the click that raises the question. It belongs to the first add: the
        // second B_AdicionaItensClick in ReturnedItemsEnterOnceWithTheirBoxesAndOneLink queues no
        // answer.
        dialogs->expect(kJaExiste, plat::mrYes);
        f.B_AdicionaItensClick();
    }
    // Every item priced, each stored through the item checks.
    void precifica(Digitacao& f, double preco) {
        // Each post runs the checks on its own row, so the price passed in must satisfy the price
        // policy and item limit in force at that moment.
        plat::Query& q = f.Q_Itens;
        for (int r = 1; r <= q.recordCount(); ++r) {
            q.setRecNo(r);
            if (!q.editing())
                q.edit();
            q.fieldByName(QStringLiteral("VALOR_UNITARIO")).setAsFloat(preco);
            q.post();
        }
    }
    // The cast to a whole number keeps decimals out of the SQL text, as std::to_string on a double
    // gives six of them, like 1234.000000. The number is read at each call, so after B_Novo the
    // counts below are those of the new order.
    std::string pedido() const { return std::to_string(qint64(a->pedido)); }
    std::string conta(const std::string& tabela) {
        return sql("select count(*) from " + tabela + " where sequencial_pedido = " + pedido());
    }
};

TEST_F(DigitacaoPedidoTest, ANewOrderClosedWithoutItemsGoesWithItsLink) {
    geraPedido([&](Digitacao& f) {
        adiciona(f);
        EXPECT_EQ(conta("talda_ven.devolucao_pedido_refaturado"), "1");
        // Each call must take a row away, or the loop wouldn't end. The close that follows has no
        // answer queued: an order without items goes without a question, and its link with it.
        while (!f.Q_Itens.isEmpty())
            f.ExcluiItem();
        f.closeForm();
    });
    EXPECT_EQ(conta("talda_ven.pedido"), "0");
    EXPECT_EQ(conta("talda_ven.devolucao_pedido_refaturado"), "0");
    EXPECT_TRUE(a->B_Avancar[4]->isEnabled());
}

TEST_F(DigitacaoPedidoTest, AZeroPricedOrderAsksOnceAndYesRemovesItWithoutShippingList) {
    // The demo data may hold shipping lists already, so the later count is compared with this one
    // rather than with zero.
    const std::string romaneios = sql("select count(*) from talda_ven.romaneio");
    geraPedido([&](Digitacao& f) {
        adiciona(f);  // the work items have no billing unit: price 0
        dialogs->expect(kZerado, plat::mrNo);
        // Saving and closing lead to the same question. No is given to the first, and a
        // modalResult of 0 shows that the window hasn't ended; Yes to the second removes the
        // order.
        f.B_Grava->click();
        EXPECT_EQ(f.modalResult(), 0) << "No keeps the window";
        dialogs->expect(kZerado, plat::mrYes);
        f.closeForm();
    });
    EXPECT_FALSE(dialogs->pending());
    for (const char* t :
         {"talda_ven.pedido", "talda_ven.item_pedido", "talda_ven.devolucao_pedido_refaturado"})
        EXPECT_EQ(conta(t), "0") << t;
    EXPECT_EQ(sql("select count(*) from talda_ven.romaneio"), romaneios);
}

TEST_F(DigitacaoPedidoTest, SavingWritesTheShippingListForTheOrdersTyped) {
    geraPedido([&](Digitacao& f) {
        adiciona(f);
        precifica(f, 30);
        f.MemoRomaneio->setText(QStringLiteral("Carga de refaturamento"));
        f.B_Grava->click();
    });
    // One string covers five columns, and a null in any of them would make the whole concatenation
    // null and fail the test. The placa and lacre values come from the console, the remark from
    // the memo, which is why the memo is filled before B_Grava.
    EXPECT_EQ(
        sql("select r.observacoes || '|' || r.placa_veiculo || '|' || r.numero_lacre || '|' ||"
            " r.liberado || '|' || p.ordem_carregamento from talda_ven.pedido p"
            " join talda_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio"
            " where p.sequencial_pedido = " +
            pedido()),
        "Carga de refaturamento|" + c->placa.toStdString() + "|" + c->lacre.toStdString() + "|1|0");
    EXPECT_EQ(sql("select count(*) from talda_ven.item_pedido where valor_unitario = 30"
                  " and sequencial_pedido = " +
                  pedido()),
              "3");
}

TEST_F(DigitacaoPedidoTest, CancelToTheUnsavedChangesQuestionKeepsEverything) {
    geraPedido([&](Digitacao& f) {
        preenche(*f.MainTable);
        dialogs->expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                        plat::mrCancel);
        // Cancel must undo nothing: the window stays, the record is still being edited and the
        // typed client 19801 is still there. The second close answers No, which drops the record
        // unsaved.
        f.closeForm();
        EXPECT_EQ(f.modalResult(), 0);
        EXPECT_TRUE(f.MainTable->editing());
        EXPECT_EQ(f.MainTable->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asInteger(), 19801);
        dialogs->expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), plat::mrNo);
        f.closeForm();
    });
    EXPECT_EQ(conta("talda_ven.pedido"), "0");
}

TEST_F(DigitacaoPedidoTest, ARepresentativeUserByTeamGetsTheAgentLocked) {
    // Both settings are committed before geraPedido opens the window, which shows their effect as
    // soon as it is up. The value 'E' brings the team line in place of the region line; entity 104
    // leads to 5104 in both agent fields.
    admin(
        "UPDATE talda_ven.parametros SET filtro_digitacao_pedido = 'E' WHERE codigo_empresa = 1;"
        "UPDATE talda_rh.funcionario SET id_entidade = 104 WHERE username = 'demo'");
    geraPedido([&](Digitacao& f) {
        EXPECT_TRUE(f.LinhaEquipe->isVisibleTo(&f));
        EXPECT_FALSE(f.LinhaRegiao->isVisibleTo(&f));
        EXPECT_EQ(
            f.MainTable->fieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE")).asInteger(),
            5104);
        EXPECT_EQ(f.MainTable->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asInteger(),
                  5104);
        EXPECT_TRUE(f.dbRepresentante->isReadOnly());
        EXPECT_FALSE(f.B_Representante->isEnabled());
        // Part of the text is enough here: the question is given in full in
        // CancelToTheUnsavedChangesQuestionKeepsEverything.
        dialogs->expect(QStringLiteral("Dados alterados."), plat::mrNo);
        f.closeForm();
    });
}

TEST_F(DigitacaoPedidoTest, AForeignRegionKeepsItsCodeLosesItsNameAndSaysNothing) {
    admin(
        "INSERT INTO talda_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (9909, "
        "'Outra')");
    geraPedido([&](Digitacao& f) {
        EXPECT_TRUE(f.LinhaRegiao->isVisibleTo(&f));
        f.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).setAsInteger(9909);
        // A name is put in first, so that the null found below proves the exit handler cleared it
        // and not that it was never filled.
        f.MainTable->fieldByName(QStringLiteral("REGIAO_VENDA")).setAsString(QStringLiteral("x"));
        f.Edt_RegiaoExit();
        EXPECT_EQ(f.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).asInteger(),
                  9909);
        EXPECT_TRUE(f.MainTable->fieldByName(QStringLiteral("REGIAO_VENDA")).isNull());
        EXPECT_TRUE(dialogs->log.empty());
        dialogs->expect(QStringLiteral("Dados alterados."), plat::mrNo);
        f.closeForm();
    });
}

TEST_F(DigitacaoPedidoTest, ReturnedItemsEnterOnceWithTheirBoxesAndOneLink) {
    geraPedido([&](Digitacao& f) {
        adiciona(f);
        EXPECT_EQ(f.Q_Itens.recordCount(), 3);
        EXPECT_FALSE(f.B_AdicionaItens->isEnabled());
        EXPECT_TRUE(f.B_Composicao->isEnabled());
        f.Q_Itens.first();
        // Three items become two, which enables the button again; the second add brings back just
        // the missing product, giving three and not five.
        f.ExcluiItem();
        EXPECT_TRUE(f.B_AdicionaItens->isEnabled());
        f.B_AdicionaItensClick();
        EXPECT_EQ(f.Q_Itens.recordCount(), 3) << "products still present are not added twice";
        precifica(f, 30);
        f.B_Grava->click();
    });
    EXPECT_EQ(conta("talda_ven.devolucao_pedido_refaturado"), "1");
    // Unit-counted items carry their boxes, weighed ones their quantity.
    EXPECT_EQ(sql("select count(*) from talda_ven.item_pedido i join talda_ven.temp_item_pedido t"
                  " on t.sequencial_produto = i.sequencial_produto where i.sequencial_pedido = " +
                  pedido() +
                  " and i.quantidade = case when t.tipo_unidade_medida = 'U'"
                  " then t.quantidade_caixas else t.quantidade end"),
              "3");
}

TEST_F(DigitacaoPedidoTest, AtTheItemLimitAndAboveNoItemChanges) {
    // With three items entered, 3 tries the limit reached and 2 the limit passed, and both refuse
    // the change. Adding the returned items isn't held back by the limit; storing a new price on
    // one of them is.
    for (int limite : {3, 2}) {
        SCOPED_TRACE(limite);
        admin("UPDATE talda.config_talda SET limite_itens_pedido = " + std::to_string(limite));
        geraPedido([&](Digitacao& f) {
            adiciona(f);
            f.Q_Itens.edit();
            f.Q_Itens.fieldByName(QStringLiteral("VALOR_UNITARIO")).setAsFloat(30);
            dialogs->expect(
                QStringLiteral("Quantidade de itens maior que a quantidade permitida."));
            EXPECT_THROW(f.Q_Itens.post(), plat::SilentAbort);
            // The refused row is still in edit. Cancel drops the typed 30, so the price stays 0
            // and closing brings the zero-price question.
            f.Q_Itens.cancel();
            dialogs->expect(kZerado, plat::mrYes);
            f.closeForm();
        });
        a->release();
        a = nullptr;
    }
}

// One price tried against one policy. The politica string is split at each comma and space into
// five values, so its spacing matters; an empty mensagem means that the price is accepted.
struct Preco {
    const char* nome;
    // The policy row: base table, product in the base table, base, released
    // and promotional prices; the minimum is always 8.
    const char* politica;
    double unitario;
    const char* mensagem;
};

TEST_F(DigitacaoPedidoTest, PriceRulesFollowTheTablesPolicy) {
    admin("UPDATE talda.config_talda SET utiliza_tabela_preco = 1");
    // The cases fix which price is the floor: the released price if there is one, else the
    // promotional one, else the base price, and 8 when there is no base table. With 20, 15, 0 the
    // floor is 15, so 15 passes and 14.99 doesn't; with 20, 0, 12 it is 12. A product missing from
    // the base table is refused even at 9, which is above the minimum.
    const std::vector<Preco> casos = {
        {"released price met", "1, 99001, 20, 15, 0", 15, ""},
        {"below the released price", "1, 99001, 20, 15, 0", 14.99,
         "Valor unitário não pode ser menor que 15.00 !"},
        {"promotional price met", "1, 99001, 20, 0, 12", 12, ""},
        {"below the promotional price", "1, 99001, 20, 0, 12", 11,
         "Valor unitário não pode ser menor que 12.00 !"},
        {"no promotion: the base price", "1, 99001, 20, 0, 0", 19,
         "Valor unitário não pode ser menor que 20.00 !"},
        {"product missing from the base table", "1, NULL, 0, 0, 0", 9,
         "não está informado na Tabela Base"},
        {"no base table: the minimum", "0, NULL, 0, 0, 0", 7.99,
         "Valor unitário não pode ser menor que 8.00 !"},
    };
    geraPedido([&](Digitacao& f) {
        adiciona(f);
        for (const Preco& caso : casos) {
            SCOPED_TRACE(caso.nome);
            const QStringList v = QString::fromLatin1(caso.politica).split(QStringLiteral(", "));
            // The cast types each value as numeric, NULL included, to match the columns the
            // function declares.
            auto n = [&](int i) { return "CAST(" + v[i].toStdString() + " AS numeric)"; };
            // The pricing function is replaced by one that returns a single fixed row. It is
            // dropped first because a plain CREATE fails when the same signature exists, and
            // granted again for each case because a drop takes the privileges with it.
            admin(
                "DROP FUNCTION pkg_tabela_preco.ppl_tabela_preco;"
                "CREATE FUNCTION pkg_tabela_preco.ppl_tabela_preco(numeric, numeric,"
                " numeric, numeric, numeric, timestamp, numeric, numeric, numeric, numeric,"
                " numeric, numeric) RETURNS TABLE (preco_minimo numeric, tabela_preco_base"
                " numeric, sequencial_produto_base numeric, numero_tabela_base numeric,"
                " preco_base numeric, preco_liberado numeric, preco_promocao numeric,"
                " peso_minimo_negociado numeric) LANGUAGE sql AS 'SELECT CAST(8 AS numeric), " +
                n(0) + ", " + n(1) + ", CAST(9 AS numeric), " + n(2) + ", " + n(3) + ", " + n(4) +
                ", CAST(0 AS numeric)';"
                "GRANT EXECUTE ON FUNCTION pkg_tabela_preco.ppl_tabela_preco TO talda_user");
            f.Q_Itens.first();
            f.Q_Itens.edit();
            f.Q_Itens.fieldByName(QStringLiteral("VALOR_UNITARIO")).setAsFloat(caso.unitario);
            if (*caso.mensagem) {
                dialogs->expect(QString::fromUtf8(caso.mensagem));
                EXPECT_THROW(f.Q_Itens.post(), plat::SilentAbort);
                // Cancel drops the refused price and leaves edit mode, so that the next case can
                // start on the same item.
                f.Q_Itens.cancel();
            } else {
                EXPECT_NO_THROW(f.Q_Itens.post());
            }
            EXPECT_FALSE(dialogs->pending());
        }
        // The last policy (no base table, minimum 8) lets every item be priced.
        precifica(f, 30);
        f.B_Grava->click();
    });
}

TEST_F(DigitacaoPedidoTest, ACompositionGivesItsChildrenAtZero) {
    admin(
        "INSERT INTO talda_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES"
        " (99004, 99004, 'Fraldinha'), (99005, 99005, 'Maminha');"
        "INSERT INTO talda_ven.composicao VALUES (99001, 99004, 3), (99001, 99005, 2)");
    geraPedido([&](Digitacao& f) {
        adiciona(f);
        f.Q_Itens.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), {99001});
        f.B_ComposicaoClick();
        // No keeps the window open so that the item rows can be read; the Yes further down removes
        // the order.
        dialogs->expect(kZerado, plat::mrNo);
        f.closeForm();
        // Product 99001 is gone and its two parts stand in its place with quantity 0 and price 0:
        // the 3 and 2 of the composition aren't carried over. 99002 keeps its box count and 99003
        // its quantity, each cast to three decimals to match the text of the stored column.
        EXPECT_EQ(sql("select string_agg(sequencial_produto || ':' || quantidade || ':' ||"
                      " valor_unitario, ',' order by sequencial_produto) from talda_ven.item_pedido"
                      " where sequencial_pedido = " +
                      pedido()),
                  "99002:" +
                      sql("select quantidade_caixas::numeric(15,3) from "
                          "talda_ven.temp_item_pedido where sequencial_produto = 99002") +
                      ":0.0000,99003:" +
                      sql("select quantidade::numeric(15,3) from talda_ven.temp_item_pedido"
                          " where sequencial_produto = 99003") +
                      ":0.0000,99004:0.000:0.0000,99005:0.000:0.0000");
        dialogs->expect(kZerado, plat::mrYes);
        f.closeForm();
    });
}

TEST_F(DigitacaoPedidoTest, TheCreditConsoleOpensAnInvoicedOrderReadOnly) {
    auto* h = plat::Form::create<settlement::TF_Historico_Cliente_Detalhe>();
    h->Q_Pedido.close();
    // The first row has an invoice and the second has none, the two cases that b_pedidoClick tells
    // apart.
    h->Q_Pedido.sql().setText(
        QStringLiteral("SELECT 99001 SEQUENCIAL_PEDIDO, 99001 NOTA_FISCAL UNION ALL"
                       " SELECT 99002, NULL"));
    h->Q_Pedido.open();
    bool aberto = false;
    driver->on(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](plat::Form& f) {
        auto& d = static_cast<Digitacao&>(f);
        aberto = true;
        EXPECT_EQ(d.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asInteger(), 99001);
        EXPECT_TRUE(d.B_Sair->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{
                 d.B_Novo, d.B_Grava, d.B_AdicionaItens, d.B_Composicao, d.B_ExcluiItem,
                 d.B_Cliente, d.B_Tabela, d.B_Representante, d.B_Condicao})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (plat::DBEdit* e : {d.dbCliente, d.dbRepresentante, d.dbTabela, d.dbCondicao})
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        d.closeForm();
    });
    h->b_pedidoClick();
    EXPECT_TRUE(aberto);
    // Reset, or the first opening would still count for the second click.
    aberto = false;
    h->Q_Pedido.next();
    h->b_pedidoClick();
    EXPECT_FALSE(aberto) << "a row without invoice opens nothing";
    h->release();
    // The viewer opened without a goods-return console: the global pointer is still null, so code
    // on this path can't rely on it.
    EXPECT_EQ(returns::F_DevolucaoMercadoria, nullptr);
}

}  // namespace
}  // namespace devolucaotest

namespace devolucaotest {
namespace {

TEST_F(DigitacaoPedidoTest, ShippedQuantitiesTypedByHandAreWrittenAtOnce) {
    std::string chave;
    geraPedido([&](Digitacao& f) {
        adiciona(f);
        precifica(f, 30);
        f.B_Grava->click();
    });
    chave = std::to_string(qint64(a->pedido));
    driver->on(QStringLiteral("F_DevolucaoExportacaoProdutosManual"), [&](plat::Form& f) {
        auto& m = static_cast<returns::TF_DevolucaoExportacaoProdutosManual&>(f);
        // The order typed in this return comes first.
        EXPECT_EQ(qint64(m.Edt_Pedido->value().toDouble()), qint64(a->pedido));
        EXPECT_EQ(m.Lb_Cliente->caption(), QStringLiteral("Cooperativa Agrícola Vale do Sapucaí"));
        ASSERT_EQ(m.Q_Itens.recordCount(), 3);
        m.Q_Itens.first();
        m.Q_Itens.edit();
        m.Q_Itens.fieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO")).setAsFloat(4);
        m.Q_Itens.fieldByName(QStringLiteral("QUANTIDADE_PESO")).setAsFloat(9.5);
        m.Q_Itens.post();
        // Read while the window is still open, right after the post, to show that nothing waits
        // for the close. The lowest product code stands for the row that first() chose. The
        // quantity to bill follows the 4 shipped, not the weight of 9.5.
        EXPECT_EQ(sql("select quantidade_expedido || '|' || quantidade_peso || '|' ||"
                      " quantidade_faturar from talda_ven.item_pedido i join talda_ven.produto p"
                      " on p.sequencial_produto = i.sequencial_produto where sequencial_pedido = " +
                      chave + " order by p.codigo_produto limit 1"),
                  "4.000|9.500|4.000");
        EXPECT_THROW(m.Q_Itens.append(), plat::SilentAbort);
        // The order look-up offers only the orders typed in this return.
        QStringList pedidos;
        // Registered ahead of the click that opens the look-up. It gathers the first column of
        // every row and then cancels, so no order is picked.
        driver->on(QStringLiteral("F_PesquisaGlobal2"), [&](plat::Form& p) {
            auto& d = static_cast<forms::TF_PesquisaGlobal2&>(p);
            for (d.Query->first(); !d.Query->eof(); d.Query->next())
                pedidos << d.Query->field(0).asString();
            d.B_Cancela->click();
        });
        m.B_Pedido->click();
        EXPECT_EQ(pedidos, QStringList{QString::number(qint64(a->pedido))});
        m.closeForm();
    });
    a->B_ExportaManual->click();
}

}  // namespace
}  // namespace devolucaotest

namespace devolucaotest {
namespace {

TEST_F(DigitacaoPedidoTest, NovoKeepsTheOrderTypedAndStartsAnother) {
    double primeiro = 0;
    geraPedido([&](Digitacao& f) {
        adiciona(f);
        precifica(f, 30);
        // Kept before B_Novo, which puts a new number in a->pedido.
        primeiro = a->pedido;
        f.B_Novo->click();
        EXPECT_NE(a->pedido, primeiro);
        EXPECT_TRUE(f.B_AdicionaItens->isEnabled());
        EXPECT_EQ(f.MainTable->state(), plat::DataSet::State::Insert);
        f.closeForm();  // the new one, untouched and without items, goes
    });
    // Two orders are checked: the first by its kept number, with its three items, and the current
    // one through conta, which finds it gone.
    EXPECT_EQ(sql("select count(*) from talda_ven.item_pedido where sequencial_pedido = " +
                  std::to_string(qint64(primeiro))),
              "3");
    EXPECT_EQ(conta("talda_ven.pedido"), "0");
}

}  // namespace
}  // namespace devolucaotest

namespace devolucaotest {
namespace {

// One header code and what leaving its field must do. nomeCampo and nomeEsperado are read only
// when mensagem is empty, so the refused cases leave them blank.
struct Saida {
    const char* nome;
    const char* campo;
    plat::Value valor;
    void (Digitacao::*saida)();
    const char* mensagem;  // empty: accepted
    const char* nomeCampo;
    const char* nomeEsperado;  // what the name beside the code shows
};

TEST_F(DigitacaoPedidoTest, HeaderExitsCheckTheCodeAndCompleteItsName) {
    // A foreign price table, species or category is refused with a message, but a foreign team
    // passes and merely shows an empty name.
    const std::vector<Saida> casos = {
        {"agent's price table", "NUMERO_TABELA", 9901, &Digitacao::Edt_TabelaExit, "",
         "DESCRICAO_TABELA_PRECO", "Tabela Refaturamento"},
        {"another agent's price table", "NUMERO_TABELA", 9902, &Digitacao::Edt_TabelaExit,
         "Essa Tabela de Preço não pertence a este Representante!", "", ""},
        {"condition of the client's situation", "CODIGO_CONDICAO_PAGAMENTO", QStringLiteral("9901"),
         &Digitacao::Edt_CondicaoExit, "", "DESCRICAO_CONDICAO_PAGAMENTO", "30 dias"},
        {"species not the agent's", "ID_ESPECIE_COBRANCA", 2, &Digitacao::Edt_EspecieExit,
         "Essa Espécie de Pagamento não é desse Representante!", "", ""},
        {"category not the agent's", "SEQUENCIAL_CATEGORIA_PEDIDO", 9902,
         &Digitacao::Edt_CategoriaExit,
         "Essa Categoria não pertence a este Cliente ou Representante!", "", ""},
        {"a team not the user's", "CODIGO_EQUIPE_VENDA", 99, &Digitacao::Edt_EquipeExit, "",
         "DESCRICAO_EQUIPE_VENDA", ""},
    };
    geraPedido([&](Digitacao& f) {
        for (const Saida& k : casos) {
            SCOPED_TRACE(k.nome);
            // The header is filled again for each case so that a code refused in one doesn't carry
            // over into the next.
            preenche(*f.MainTable);
            f.MainTable->fieldByName(QString::fromLatin1(k.campo)).setValue(k.valor);
            if (*k.mensagem) {
                dialogs->expect(QString::fromUtf8(k.mensagem));
                EXPECT_THROW((f.*k.saida)(), plat::SilentAbort);
            } else {
                EXPECT_NO_THROW((f.*k.saida)());
                EXPECT_EQ(f.MainTable->fieldByName(QString::fromLatin1(k.nomeCampo)).asString(),
                          QString::fromUtf8(k.nomeEsperado));
            }
            EXPECT_FALSE(dialogs->pending());
        }
        dialogs->expect(QStringLiteral("Dados alterados."), plat::mrNo);
        f.closeForm();
    });
}

}  // namespace
}  // namespace devolucaotest
