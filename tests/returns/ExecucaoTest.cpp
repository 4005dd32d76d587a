// "&Executar": the checks before the transaction and what the transaction
// leaves when the wizard is cancelled.
#include "returns/DevolucaoFixture.h"

#include "returns/U_DevolucaoMercadoriaDetalhe.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace devolucaotest {
namespace {

using ExecucaoTest = DevolucaoTest;

const QString kLiquidado = QStringLiteral("O Título referente a nota, já está liquidado!");
const QString kNaoConfere = QStringLiteral("não confere com o Valor Total da Nota");

// The wizard cancelled on its first page, as a user leaves it.
void cancelaNoMotivo(plat::Form& f) {
    auto& a = static_cast<returns::TF_DevolucaoMercadoriaAssistente&>(f);
    a.CancelarClick(a.pagina());
}

TEST_F(ExecucaoTest, AReturnIsRefusedWhenTheInvoiceHasNoOpenTitle) {
    for (const char* muda : {"delete from talda_fin.relacionamento_titulo_receber where "
                             "id_relacionamento_titulo_receb = 99001",
                             "update talda_fin.titulo_receber set data_baixa = current_date "
                             "where sequencial_titulo_receber = 980002"}) {
        admin(muda);
        abre();
        move();
        ScriptedDialogs dialogs;
        dialogs.expect(kLiquidado);
        c->SpeedButton5Click();
        EXPECT_FALSE(dialogs.pending()) << muda;
        EXPECT_EQ(conta("talda_ven.devolucao_pedido"), "0");
    }
}

// A full return compares whole parts: cents never refuse it, a real lira does;
// an agent over price ("O") is not compared at all.
TEST_F(ExecucaoTest, AFullReturnComparesWholeParts) {
    struct Caso {
        const char* abatimento;  // leaves TOTAL_DESCONTO = 1027.17 − abatimento
        double nota;
        const char* composicao;
        bool passa;
    };
    admin(
        "insert into talda_fin.tipo_comissao (id_tipo_comissao, descricao, composicao) "
        "values (99, 'Sobre preço', 'O')");
    for (const Caso& k : {Caso{"926.18", 100.01, "S", true}, Caso{"926.17", 100.99, "S", false},
                          Caso{"926.17", 100.99, "O", true}}) {
        admin(std::string("update talda_ven.pedido set abatimento_titulo = ") + k.abatimento +
              " where sequencial_pedido = 99001");
        admin(std::string("update talda_fin.representante set id_tipo_comissao = ") +
              (k.composicao == std::string("O") ? "99" : "null") +
              " where codigo_representante = 5104");
        abre(0, true);
        move();
        c->valor_nota = k.nota;
        ScriptedDialogs dialogs;
        ScriptedModalDriver driver;
        driver.on(kAssistente, cancelaNoMotivo);
        if (!k.passa)
            dialogs.expect(kNaoConfere);
        c->SpeedButton5Click();
        EXPECT_FALSE(dialogs.pending()) << k.abatimento << k.composicao;
        EXPECT_EQ(driver.shown.size(), k.passa ? 1u : 0u) << k.abatimento << k.composicao;
        // A cancelled wizard leaves nothing and an empty work list.
        EXPECT_EQ(conta("talda_ven.devolucao_pedido"), "0");
        if (k.passa) {
            EXPECT_EQ(c->Q_WorkItemPedido->recordCount(), 0);
            EXPECT_EQ(conta("talda_ven.temp_item_pedido_rows"), "0");
            EXPECT_FALSE(c->SpeedButton5->isEnabled());
        }
    }
}

// A later return: No keeps the console as it was; the total over the invoice
// is an error only under METODO_C, otherwise the detail dialog shows.
TEST_F(ExecucaoTest, ALaterReturnAsksAndChecksTheInvoiceOnlyUnderMetodoC) {
    admin(
        "update talda_ven.item_pedido set desconto = 50, quantidade_devolvida = 1 "
        "where sequencial_item_pedido = 9900103");
    struct Caso {
        int resposta;
        const char* metodo;
        bool erro;
        bool dialogo;
    };
    for (const Caso& k :
         {Caso{plat::mrNo, "METODO_C", false, false}, Caso{plat::mrYes, "METODO_C", true, false},
          Caso{plat::mrYes, "METODO_E", false, true}}) {
        admin(std::string("update talda.config_talda set calculo_faturamento = '") + k.metodo +
              "'");
        abre();
        move({99001, 99002});
        c->valor_nota = 900;  // 865.88 + 50 returned before is over it
        ScriptedDialogs dialogs;
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("TF_DevolucaoMercadoriaDetalhe"), [](plat::Form& f) {
            auto& d = static_cast<returns::TF_DevolucaoMercadoriaDetalhe&>(f);
            EXPECT_EQ(d.pdetalhe->recordCount(), 1);
        });
        dialogs.expect(QStringLiteral("Já houve devolução para este pedido. Deseja continuar?"),
                       k.resposta);
        if (k.erro)
            dialogs.expect(
                QStringLiteral("O Valor Total Devolvido ultrapassou o Valor Total de Nota!"));
        c->SpeedButton5Click();
        EXPECT_FALSE(dialogs.pending()) << k.metodo << k.resposta;
        EXPECT_EQ(driver.shown.size(), k.dialogo ? 1u : 0u) << k.metodo;
        EXPECT_TRUE(c->SpeedButton5->isEnabled()) << k.metodo << k.resposta;
    }
}

}  // namespace
}  // namespace devolucaotest
