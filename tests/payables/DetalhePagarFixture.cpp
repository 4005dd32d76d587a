/*
 * Prepares the shared cost data and drives two nested modal forms through callbacks. altera places
 * the list on a title, registers the callback for the title editor and opens it; a button pressed
 * inside that callback opens the cost editor, whose handler runs the function last given to
 * noCusto. noCusto therefore has to be called before the altera that leads to the cost editor.
 */
#include "payables/DetalhePagarFixture.h"

#include <gtest/gtest.h>

namespace pagartest {

void DetalhePagarTest::SetUp() {
    PagarTest::SetUp();
    admin(
        "insert into talda_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values "
        "(741, 'Despesas Gerais', 'D'), (742, 'Receitas', 'R'); "
        "insert into talda_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) values "
        "(74001, 'Material de Escritório', 741), (74002, 'Fretes', 741), "
        "(74009, 'Vendas', 742); "
        "insert into talda_ger.objeto_custo (codigo_objeto_custo, descricao) values "
        "(741, 'Administrativo'), (742, 'Comercial'); "
        "insert into talda_ger.empenho_conta (codigo_empresa, codigo_empenho, codigo_objeto_custo) "
        "values (1, 74001, 741), (1, 74001, 742), (1, 74002, 741), (1, 74009, 741); "
        "insert into talda_ger.objeto_custo_funcionario (sequencial_objeto_funcionario, "
        "codigo_objeto_custo, codigo_funcionario) values "
        "(nextval('talda_ger.sq_objeto_funcionario'), "
        "741, 990001), (nextval('talda_ger.sq_objeto_funcionario'), 742, 990001); "
        "update talda_rh.funcionario set permite_excluir_distrib_fin = 1, alterar_distribuicao = 1 "
        "where username = 'demo'");
    cria();
    pesquisa(true, true, true, 0);
    // custo_ is read when the form opens, not when the handler is registered, so one registration
    // serves whatever noCusto stores later. An empty function means that no test asked for the
    // editor, and the assertion reports it.
    driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [this](plat::Form& form) {
        ASSERT_TRUE(custo_) << "the cost editor opened unexpectedly";
        custo_(static_cast<payables::TF_Titulo_Pagar_Detalhe_Custo&>(form));
    });
}

plat::Field& DetalhePagarTest::c(const char* nome) {
    return detalhe()->Q_Custo_Titulo_Pagar->fieldByName(QString::fromLatin1(nome));
}

void DetalhePagarTest::altera(qint64 chave,
                              const std::function<void(payables::TF_Titulo_Pagar_Detalhe&)>& faz) {
    // A failed assertion leaves altera alone: the test goes on, but the callback has not run.
    ASSERT_TRUE(
        titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(static_cast<long long>(chave))}));
    driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](plat::Form&) { faz(*detalhe()); });
    l->B_AlteraClick();
}

void DetalhePagarTest::noCusto(
    const std::function<void(payables::TF_Titulo_Pagar_Detalhe_Custo&)>& faz) {
    custo_ = faz;
}

std::string DetalhePagarTest::custos(qint64 chave) {
    // A title without cost rows gives an empty string instead of null; two rows give their amounts
    // separated by a space.
    return admin(
        "select coalesce(string_agg(valor::text, ' ' order by id_custo_titulo_pagar), '') "
        "from talda_fin.custo_titulo_pagar where sequencial_titulo_pagar = " +
        std::to_string(chave));
}

}  // namespace pagartest
