#pragma once

// The client screen opened through the entity detail on client 19906, for
// the tests of its satellite lists: one company, the session's rights, and
// the screen played by a handler while it is shown.
#include <gtest/gtest.h>

#include <functional>

#include "RegistryFixture.h"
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

class SateliteClienteTest : public CepServiceTest {
  protected:
    void SetUp() override {
        CepServiceTest::SetUp();
        testsupport::exec(conn.get(), testsupport::sourceFile("db/demo/170_demo_cep.sql"));
        sql("update talda.config_talda set utiliza_webservice_cep = 0, validar_cnpj_cpf = 0, "
            "aprovacao_limite_credito = 0, controla_dependente = 1, cliente_fornecedor = 1");
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social, cgc) "
            "values (1, 'Empresa Matriz', '11.222.333/0001-81'), "
            "(2, 'Empresa Filial', '11.222.333/0002-62')");
        sql("call pkg_talda.set_empresa(1)");
        sql("insert into talda_fin.parametros (codigo_empresa, percentual_mora_diaria) "
            "values (1, 0.033)");
        sql("insert into talda_ven.parametros (codigo_empresa) values (1)");
        sql("insert into talda_fin.situacao_cliente values (1, '1', 'NORMAL')");
        sql("insert into talda_ven.setup_entidade values (1, session_user)");
        sql("insert into talda_ven.item_setup_entidade (id_item_setup_entidade, "
            "id_setup_entidade, id_tipo_entidade, permissao_cadastro) "
            "select id_tipo_entidade, 1, id_tipo_entidade, 1 from talda_ven.tipo_entidade");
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
        sql("insert into talda_ven.relacionamento_entidade values (nextval("
            "'talda_ven.sq_relacionamento_entidade'), 19906, 11)");
        registry::RegistraTelaCliente();
        detalhe = plat::Form::create<registry::TF_Entidade2_Detalhe>();
    }
    void TearDown() override {
        if (detalhe)
            detalhe->release();
        if (modulo().inTransaction())
            modulo().rollback();
        CepServiceTest::TearDown();
    }

    // Opens the client screen, plays the user in it and closes it.
    void abre(testsupport::ScriptedModalDriver& driver,
              const std::function<void(registry::TF_Entidade2_Cliente&)>& acao,
              bool somenteLeitura = false) {
        detalhe->PreparaDetalhe(19906, false);
        detalhe->rbCliente->setChecked(true);
        auto* tela = plat::Form::create<registry::TF_Entidade2_Cliente>();
        registry::F_Entidade2_Cliente = tela;
        tela->setSomenteLeitura(somenteLeitura);
        driver.on(QStringLiteral("F_Entidade2_Cliente"), [&](plat::Form& f) {
            auto& t = static_cast<registry::TF_Entidade2_Cliente&>(f);
            if (t.qryCliente.editing())
                t.qryCliente.cancel();
            acao(t);
            if (t.qryCliente.editing())
                t.qryCliente.cancel();
            t.setModalResult(plat::mrCancel);
        });
        tela->showModal();
        tela->release();
    }
    static plat::SpeedButton* botao(registry::TF_Entidade2_Cliente& t, const char* nome) {
        return t.botaoSatelite(QString::fromLatin1(nome));
    }
    static void poe(plat::DataSet& q, const char* campo, const plat::Value& v) {
        if (!q.editing())
            q.edit();
        q.fieldByName(QString::fromLatin1(campo)).setValue(v);
    }
    // What a second connection sees: committed rows only.
    std::string outra(const std::string& text) {
        testsupport::Conn c = testDb->connect();
        return testsupport::exec(c.get(), text);
    }

    registry::TF_Entidade2_Detalhe* detalhe = nullptr;
};

}  // namespace satelitecliente
