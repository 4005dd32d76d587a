/*
 * Stores three client parties and what their screen needs through the cadastros hook, which the
 * base set-up calls before it registers the screen and creates the entity detail. A test passes
 * abre a callback that runs while the screen is shown modally. Inside it, botao finds a satellite
 * list's button by name and poe sets a field of a data set.
 */
#pragma once

// The client screen opened through the entity detail on client 19906, for
// the tests of its satellite lists: one company, the session's rights, and
// the screen played by a handler while it is shown.
#include <gtest/gtest.h>

#include <functional>

#include "RegistryFixture.h"
#include "TelaClienteFixture.h"
#include "db/Database.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "ui/Menus.h"

namespace satelitecliente {

inline plat::Database& modulo() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

class SateliteClienteTest : public telaclientefixture::TelaClienteTest {
  protected:
    // Overrides the base hook, so it runs inside SetUp on each test's database. empresas comes
    // before parametrosDeCliente, which makes company 1 the session's and stores its parameters.
    void cadastros() override {
        sql("update talda.config_talda set utiliza_webservice_cep = 0, validar_cnpj_cpf = 0, "
            "aprovacao_limite_credito = 0, controla_dependente = 1, cliente_fornecedor = 1");
        empresas(
            "(1, 'Empresa Matriz', '11.222.333/0001-81'), "
            "(2, 'Empresa Filial', '11.222.333/0002-62')");
        parametrosDeCliente();
        // The three parties differ only in id, code and name, as in "Parte 19931". The same id
        // goes into entidade and cliente, which ties each client row to its party.
        for (const char* c : {"19906", "19931", "19932"}) {
            const std::string id = c;
            sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, "
                "tipo_entidade, cpf_cnpj, cep, endereco, numero, bairro, cidade, uf, "
                "rg_inscricao, numero_rg, fone, data_cadastro) values (" +
                id + ", " + id + ", 'Parte " + id +
                "', 'Fantasia', 'F', '529.982.247-25', '14010-060', "
                "'Rua Álvares Cabral', '100', 'Centro', 'Ribeirão Preto', 'SP', 'ISENTO', "
                "'1234', '1633334444', current_date)");
            sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, "
                "tipo_pessoa, cgc, cep, cep_cobranca, sequencial_situacao_cliente, "
                "especie_pagamento, tipo_troca, status_compra, origem) values (" +
                id + ", " + id +
                ", 'Parte', 'F', '529.982.247-25', '14010-060', '14010-060', 1, 'CO', "
                "'CH', 1, 'C')");
        }
        // Only 19906, the party abre opens, gets a relationship row.
        sql("insert into talda_ven.relacionamento_entidade values (nextval("
            "'talda_ven.sq_relacionamento_entidade'), 19906, 11)");
    }

    // Opens the client screen, plays the user in it and closes it.
    void abre(testsupport::ScriptedModalDriver& driver,
              const std::function<void(registry::TF_Entidade2_Cliente&)>& acao,
              bool somenteLeitura = false) {
        // comoAbriu keeps its default of false, so an edit the screen began on opening is
        // cancelled before acao runs.
        abreCliente(driver, 19906, acao, somenteLeitura);
    }
    static plat::SpeedButton* botao(registry::TF_Entidade2_Cliente& t, const char* nome) {
        return t.botaoSatelite(QString::fromLatin1(nome));
    }
    static void poe(plat::DataSet& q, const char* campo, const plat::Value& v) {
        // A data set already being edited or inserted stays in that state, so several calls can
        // fill one record. Posting is left to the caller.
        if (!q.editing())
            q.edit();
        q.fieldByName(QString::fromLatin1(campo)).setValue(v);
    }
};

}  // namespace satelitecliente
