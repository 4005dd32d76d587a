/*
 * Seeds the look-up tables that the carrier's tabs read, then opens that screen from the hub
 * through its radio button and hands it to a lambda supplied by the test. Rows a test needs
 * beforehand go in through linha() or plain SQL before transportadora() is called, and the lambda
 * ends by leaving the screen with B_Sair or B_Grava. The static helpers serve inside that lambda:
 * valor() reads a field as text, pesquisa5() scripts a look-up dialog and recusa() wraps an action
 * that must be turned down.
 */
#pragma once

// The carrier's screen opened from the hub for the tests of its tabs: two
// companies besides the session's, freight methods, title species, tax
// situations, an insurer and order categories.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Transportadora.h"
#include "support/Scripted.h"

namespace rolestest {

class TransportadoraFixture : public TelaPapelTest {
  protected:
    void SetUp() override {
        TelaPapelTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social, cgc) values "
            "(2, 'Filial Norte', '11.222.333/0002-62'), (3, 'Filial Sul', '11.222.333/0003-43')");
        // The three species differ in exactly what the receipt rule looks at: 11 is a debit that
        // makes titles, 12 a credit, 13 a debit without a title. The freight methods below refer
        // to these numbers, not to the codes 1 to 3.
        sql("insert into talda_fin.especie_comissao (codigo_especie_comissao, descricao, operacao, "
            "sequencial_especie_comissao, gerar_titulo) values (1, 'Débito frete', 'D', 11, 1), "
            "(2, 'Crédito frete', 'C', 12, 1), (3, 'Débito sem título', 'D', 13, 0)");
        sql("insert into talda_ven.calculo_frete (id_calculo_frete, descricao, "
            "sequencial_especie_comissao) values (41, 'Por peso', 11), (42, 'Por valor', 12), "
            "(43, 'Por viagem', 13), (44, 'Transbordo', null)");
        sql("insert into talda_fin.especie_titulo values (9001, 'CTR', 'Conhecimento'), "
            "(9002, 'DUP', 'Duplicata')");
        sql("insert into talda_fis.situacao_tributaria_pis_cofins values "
            "('01', 'Operação tributável', 'S'), ('50', 'Crédito na entrada', 'E')");
        sql("insert into talda_fis.seguradora values (61, 'Segura Cargas'), (62, 'Porto Frete')");
        sql("insert into talda_ven.categoria_pedido (sequencial_categoria_pedido, descricao, "
            "manifesto_eletronico) values (81, 'Venda com MDFe', 1), (82, 'Balcão', 0)");
    }

    void transportadora(int entidade,
                        const std::function<void(roles::TF_Entidade2_Transportadora&)>& acao) {
        abre<roles::TF_Entidade2_Transportadora>(entidade, detalhe->rbTransportadora,
                                                 "F_Entidade2_Transportadora", acao);
    }
    int tipo() {
        return int(
            detalhe->Q_Parametro_Setup.fieldByName(QStringLiteral("Transportadora")).asInteger());
    }
    // A carrier row stored for the party, as another session left it.
    void linha(int entidade, const std::string& colunas = {}, const std::string& valores = {}) {
        // Both fragments are pasted into the SQL, so each must begin with a comma and list the
        // same columns in the same order. The carrier takes the party's code as its key, which
        // gives 7700 for party 700; an unknown party inserts nothing and raises no error.
        sql("insert into talda_ven.transportadora (sequencial_transportadora, id_entidade, "
            "razao_social" +
            colunas + ") select codigo_entidade, id_entidade, nome" + valores +
            " from talda_ven.entidade where id_entidade = " + std::to_string(entidade));
    }
    static QString valor(roles::TF_Entidade2_Transportadora& t, const char* nome) {
        return t.QryTransportadora.fieldByName(QString::fromLatin1(nome)).asString();
    }
    static QString valor(plat::DataSet& q, const char* nome) {
        return q.fieldByName(QString::fromLatin1(nome)).asString();
    }
    // A look-up dialog of the newer family: the values of its first column
    // are kept, and `escolha` is chosen (none: cancelled).
    static void pesquisa5(testsupport::ScriptedModalDriver& driver, QStringList& oferecidos,
                          const QString& escolha = {}) {
        // `oferecidos` is held by reference and must outlive the driver, while `escolha` is
        // copied.
        driver.on(QStringLiteral("F_PesquisaGlobal5"), [&oferecidos, escolha](plat::Form& f) {
            auto& p = static_cast<forms::TF_PesquisaGlobal5&>(f);
            int escolhida = -1;
            for (p.Query->first(); !p.Query->eof(); p.Query->next()) {
                oferecidos << p.Query->field(0).asString();
                if (oferecidos.last() == escolha)
                    escolhida = p.Query->recNo();
            }
            if (escolhida < 0) {
                p.setModalResult(plat::mrCancel);
                return;
            }
            // The scan has run to the end of the query, so the cursor must go back to the
            // remembered row before OK takes it.
            p.Query->setRecNo(escolhida);
            p.B_OK->click();
        });
    }
    // The action refused with that message and nothing else asked.
    static void recusa(const QString& mensagem, const std::function<void()>& acao) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(mensagem);
        // The silent abort is tolerated, not required; another exception type still fails the
        // test.
        try {
            acao();
        } catch (const plat::SilentAbort&) {
        }
        EXPECT_FALSE(dialogs.pending()) << mensagem.toStdString();
    }
};

}  // namespace rolestest
