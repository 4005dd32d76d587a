// A client with the product lines, posting histories, order categories and
// client ledger accounts of the demo, for the product-line, accounting and CND
// lists of the client screen. Company 2 is a branch of company 1 and lacks
// the head office's account 11201.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "RegistryFixture.h"
#include "TelaClienteFixture.h"
#include "core/Error.h"
#include "db/Database.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

namespace clientecontasfixture {

// Shared base for the client-screen tests on accounts, lines and certificates. It supplies the
// data through cadastros(), and abre() then opens the screen for client 19941, so the same id has
// to be used in the inserts here and in any row a test adds for that client.
class ClienteContasTest : public telaclientefixture::TelaClienteTest {
  protected:
    void cadastros() override {
        sql("update talda.config_talda set utiliza_webservice_cep = 0");
        empresas(
            "(1, 'Empresa Matriz', '11.222.333/0001-81'), "
            "(2, 'Empresa Filial', '11.222.333/0002-62')");
        sql("insert into talda_fis.filial values (1, 2)");
        // Gives the session's user access to both companies, one row for each number from
        // generate_series.
        sql("insert into talda.usuario_empresa select session_user, e from generate_series(1, 2) "
            "e");
        parametrosDeCliente();
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, "
            "tipo_entidade, cpf_cnpj, cep, endereco, numero, bairro, cidade, uf, rg_inscricao, "
            "numero_rg, fone, data_cadastro) values (19941, 19941, 'Parte 19941', 'Fantasia', "
            "'F', '123.456.789-09', '14010-060', 'Rua Álvares Cabral', '100', 'Centro', "
            "'Ribeirão Preto', 'SP', 'ISENTO', '1234', '1633334444', current_date)");
        sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, "
            "tipo_pessoa, cgc, cep, cep_cobranca, sequencial_situacao_cliente, "
            "especie_pagamento, tipo_troca, status_compra, origem) values (19941, 19941, "
            "'Parte', 'F', '123.456.789-09', '14010-060', '14010-060', 1, 'CO', 'CH', 1, 'C')");
        sql("insert into talda_ven.relacionamento_entidade values (nextval("
            "'talda_ven.sq_relacionamento_entidade'), 19941, 11)");
        // The demo script runs after the companies and the client have been inserted, and before
        // the deletions below, which remove one of the accounts.
        testsupport::exec(conn.get(),
                          testsupport::sourceFile("db/demo/470_demo_cliente_linha_contas.sql"));
        // 4721 is the branch's copy of account 11201. Its client-account row is deleted before the
        // account that the row refers to.
        sql("delete from talda_fis.conta_contabil_cliente where codigo_conta_contabil = 4721");
        sql("delete from talda_fis.conta_contabil where codigo_conta_contabil = 4721");
    }

    static plat::Database& modulo() { return plat::Database::byName(QStringLiteral("Data_Base")); }

    // Opens the client screen (not in editing) and plays the user in it.
    void abre(testsupport::ScriptedModalDriver& driver,
              const std::function<void(registry::TF_Entidade2_Cliente&)>& acao,
              bool somenteLeitura = false) {
        abreCliente(driver, 19941, acao, somenteLeitura);
    }
    // Finds a button by name through botaoSatelite, so tests can use the names of the screen
    // without knowing which object holds it.
    static plat::SpeedButton* botao(registry::TF_Entidade2_Cliente& t, const char* nome) {
        return t.botaoSatelite(QString::fromLatin1(nome));
    }
    // Only sets the value and does not start an edit. A test that changes qryCliente calls edit()
    // on it first.
    static void poe(plat::DataSet& q, const char* campo, const plat::Value& v) {
        q.fieldByName(QString::fromLatin1(campo)).setValue(v);
    }
};

}  // namespace clientecontasfixture
