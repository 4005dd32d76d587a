/*
 * Seeds one set of registry rows and gives the tests short ways to drive the client screen.
 * cadastros() fills the tables; abre() then opens the screen on a party and hands it to the test's
 * lambda, where poe(), campo(), botao() and item() reach its fields, buttons and grid menus. The
 * tests share the fixed codes seeded here and compare results with them, so changing a code or a
 * flag changes what they expect. The helpers look things up by name at run time, so a wrong name
 * shows up when a test runs, not when it is built.
 */
#pragma once

// A client of a party open in the entity detail, with the tables his
// collection satellites look up: postcodes, species, instructions, a sales
// region with its agents and the user allowed to maintain them.
#include <functional>

#include "RegistryFixture.h"
#include "TelaClienteFixture.h"
#include "db/Database.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "ui/Menus.h"

namespace clientecobranca {

class ClienteCobrancaTest : public telaclientefixture::TelaClienteTest {
  protected:
    // Order matters: the region update has no where clause and reaches just the clients already
    // there, so it has to follow both parte() calls. Afterwards 19921 and 19922 are both in region
    // 4501.
    void cadastros() override {
        sql("update talda.config_talda set utiliza_webservice_cep = 0");
        empresas("(1, 'Empresa Matriz', '11.222.333/0001-81')");
        parametrosDeCliente();
        sql("insert into talda_fin.regiao_venda (sequencial_regiao_venda, nome) "
            "values (4501, 'NORTE'), (4502, 'SUL')");
        parte(19921, "Parte 19921", "F", "123.456.789-09");
        parte(19922, "Outra Parte", "F", "987.654.321-00");
        sql("update talda_fin.cliente set sequencial_regiao_venda = 4501");
        // Agents: 4511 and 4512 serve the client's region, 4513 another one;
        // 4512 was blocked and is still.
        for (int a : {4511, 4512, 4513}) {
            // The code makes every text of the agent: 4511 gives 'Agente 4511' and 'AG4511' here
            // and again in representante, so the expected short name is the same from either
            // table.
            sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, "
                "tipo_entidade, cpf_cnpj, data_cadastro) values (" +
                std::to_string(a) + ", " + std::to_string(a) + ", 'Agente " + std::to_string(a) +
                "', 'AG" + std::to_string(a) + "', 'F', '000.000." + std::to_string(a) +
                "-00', current_date)");
            sql("insert into talda_fin.representante (codigo_representante, id_entidade, "
                "razao_social, nome_fantasia) values (" +
                std::to_string(a) + ", " + std::to_string(a) + ", 'Agente " + std::to_string(a) +
                "', 'AG" + std::to_string(a) + "')");
        }
        sql("insert into talda_fin.regiao_representante values (4521, 4501, 4511), "
            "(4522, 4501, 4512), (4523, 4502, 4513)");
        // now() stands still within a statement, so the three rows carry the same time and only
        // the id puts 4531 (B) before 4532 (D). Agent 4512 has a B row with no D after it.
        sql("insert into talda_fin.hist_bloqueio_representante (id_historico_bloqueio, "
            "codigo_representante, data, tipo) values (4531, 4511, now(), 'B'), "
            "(4532, 4511, now(), 'D'), (4533, 4512, now(), 'B')");
        // Adds an employee for the database user only if there is none. The update that follows
        // then grants the right whether the row is new or was there before; trim() lets padded
        // names match.
        sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, "
            "username) select 1, 4599, 'Usuário', session_user where not exists (select 1 "
            "from talda_rh.funcionario where trim(username) = trim(session_user))");
        sql("update talda_rh.funcionario set permite_incluir_agente = 1 "
            "where trim(username) = trim(session_user)");
        // The last column decides the species tests: 4541 and 4542 may be a client's default, 4543
        // may not.
        sql("insert into talda_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, "
            "permite_padrao) values (4541, 'BOLETO', 'CO', 1), (4542, 'CARTEIRA', 'CA', 1), "
            "(4543, 'DINHEIRO', 'DI', 0)");
        sql("insert into talda_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, "
            "tipo_complemento) values (4551, 'PROTESTAR', 'N'), (4552, 'NAO RECEBER', 'V')");
    }

    static plat::Database& modulo() { return plat::Database::byName(QStringLiteral("Data_Base")); }

    void parte(int codigo, const char* nome, const char* tipo, const char* documento) {
        const std::string c = std::to_string(codigo);
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, "
            "tipo_entidade, cpf_cnpj, cep, endereco, numero, bairro, cidade, uf, rg_inscricao, "
            "numero_rg, fone, data_cadastro) values (" +
            c + ", " + c + ", '" + nome + "', 'Fantasia', '" + tipo + "', '" + documento +
            "', '14010-060', 'Rua Álvares Cabral', '100', 'Centro', 'Ribeirão Preto', 'SP', "
            "'ISENTO', '1234', '1633334444', current_date)");
        sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, "
            "tipo_pessoa, cgc, cep, cep_cobranca, sequencial_situacao_cliente, "
            "especie_pagamento, tipo_troca, status_compra, origem) values (" +
            c + ", " + c + ", '" + nome + "', '" + tipo + "', '" + documento +
            "', '14010-060', '14010-060', 1, 'CO', 'CH', 1, 'C')");
        sql("insert into talda_ven.relacionamento_entidade values (nextval("
            "'talda_ven.sq_relacionamento_entidade'), " +
            c + ", 11)");
    }

    // Opens the client screen of the party and plays the user in it; the
    // driver takes the editors' handlers too.
    void abre(testsupport::ScriptedModalDriver& driver,
              const std::function<void(registry::TF_Entidade2_Cliente&)>& acao,
              bool somenteLeitura = false, int entidade = 19921) {
        // The last two arguments change places here: abre() takes the read-only flag first, so a
        // read-only test can pass true and keep party 19921.
        abreCliente(driver, entidade, acao, somenteLeitura);
    }
    static void poe(registry::TF_Entidade2_Cliente& t, const char* nome, const plat::Value& v) {
        // Enters edit just once, so several calls in a row add to the same pending change of the
        // client.
        if (!t.qryCliente.editing())
            t.qryCliente.edit();
        t.qryCliente.fieldByName(QString::fromLatin1(nome)).setValue(v);
    }
    // Unlike poe(), this does not put the dataset into edit; the caller sees to that before
    // setting a value.
    static plat::Field& campo(plat::DataSet& q, const char* nome) {
        return q.fieldByName(QString::fromLatin1(nome));
    }
    static plat::SpeedButton* botao(registry::TF_Entidade2_Cliente& t, const char* nome) {
        return t.findChild<plat::SpeedButton*>(QString::fromLatin1(nome));
    }
    // The item of the grid's pop-up menu with that short-cut.
    static plat::MenuItem* item(QWidget* grade, const char* atalho) {
        plat::PopupMenu* menu = plat::popupOf(grade);
        // Null stands both for a grid without a menu and for a short-cut not found. The tests
        // click the result directly, so the text has to match exactly, as in "Ctrl+Del".
        if (!menu)
            return nullptr;
        for (plat::MenuItem* i : menu->items()) {
            if (i->shortCut().text == QLatin1String(atalho))
                return i;
        }
        return nullptr;
    }
    // What another session sees: only what was committed.
};

}  // namespace clientecobranca
