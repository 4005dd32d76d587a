// The carrier screen's freight-card calls, "Consultar" and "Incluir Cartão",
// against the fake freight-card service over TLS: what is sent, what lands
// in the carrier row and the integration log, and what is refused.
#include <QSettings>

#include "FakeService.h"
#include "core/Error.h"
#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Transportadora.h"
#include "roles/U_Entidade2_Transportadora_Cartao.h"
#include "soap/Record.h"
#include "wscontracts/ContractUnits.h"
#include "wscontracts/other/WS_PamCard.h"

using roles::TF_Entidade2_Transportadora;
using testsupport::ScriptedDialogs;
using namespace plat::soap;
namespace pam = roles::WS_PamCard;

namespace {

class PamCardCartao : public rolestest::TelaPapelTest {
  protected:
    void SetUp() override {
        TelaPapelTest::SetUp();
        wscontracts::registerAll();
        servico = std::make_unique<wstest::FakeService>(pam::WSTransacional);
        frente = std::make_unique<wstest::FakeTlsService>(*servico);
        qputenv("COBRANCA_PAMCARD_CA_FILE", testsupport::FakeHttpsServer::caFile().toUtf8());
        qputenv("COBRANCA_PAMCARD_TIMEOUT_MS", "3000");
        sql("update talda_fis.empresa set cgc = '11222333000181' where codigo_empresa = 1");
        sql("insert into talda_ger.grupo_empenho values (901, 'Receitas de frete', 'R')");
        sql("insert into talda_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) "
            "values (3101, 'Frete por carta', 901)");
        sql("insert into talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
            "descricao) values (9101, 1, 3101, 'Frete por carta')");
        sql("insert into talda_fin.especie_titulo values (9001, 'CFR', 'Carta Frete')");
        sql("insert into talda_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
            "values (1, 'PamCard', '" +
            frente->url().toString().toStdString() + "', 'usuario', 'segredo')");
        sql("insert into talda_mat.integracao_recurso values (1, 1, 'FindCard', null)");
        sql("update talda_ven.entidade set fone = '(16)3636-0000', celular = '(16)99999-8888', "
            "id_pais = 1, complemento_endereco = 'Sala 2' where id_entidade = 700");
        sql("update talda_ven.entidade set fone = '(16)3333-4444', numero_rg = '12345', "
            "data_nascimento = '1980-05-04', id_pais = 1 where id_entidade = 701");
        // Their staff rows hold the holder's sex and identity card.
        sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, "
            "nome, sexo, uf_emissao_rg, data_emissao_rg) values "
            "(1, 700, 700, 'Cooperativa Sul', 'F', 'SP', '2001-02-03'), "
            "(1, 701, 701, 'João Criador', 'M', 'MG', '1999-09-09')");
        for (int entidade : {700, 701})
            sql("insert into talda_ven.transportadora (sequencial_transportadora, id_entidade, "
                "razao_social, subcontratado, tipo_subcontratacao, empresa_local_pagar, "
                "especie_titulo_pagar, codigo_empenho_pagar, numero_cartao, rntrc, "
                "portador_nome, portador_cpf, portador_rg, portador_data_nascimento, "
                "operadora_celular, tipo_propriedade, reside_desde, status) "
                "select codigo_entidade, id_entidade, nome, 1, 'CA', 1, 9001, 3101, "
                "'5000 1234', '12345', 'Maria Portadora', '987.654.321-00', '77', "
                "'1985-06-07', 3, 2, '2015-03-01', 'anterior' "
                "from talda_ven.entidade where id_entidade = " +
                std::to_string(entidade));
        servico->onCall([this](const OperationDecl&, const Record&, Record& output) {
            RecordArray items;
            for (const auto& [key, value] : answer) {
                auto f = std::make_unique<pam::fieldTO>();
                f->setkey(key);
                f->setvalue(value);
                items.push_back(std::move(f));
            }
            output.setRecords(0, std::move(items));
        });
    }
    void TearDown() override {
        qunsetenv("COBRANCA_PAMCARD_CA_FILE");
        qunsetenv("COBRANCA_PAMCARD_TIMEOUT_MS");
        TelaPapelTest::TearDown();
    }

    void transportadora(int entidade,
                        const std::function<void(TF_Entidade2_Transportadora&)>& acao) {
        abre<TF_Entidade2_Transportadora>(entidade, detalhe->rbTransportadora,
                                          "F_Entidade2_Transportadora", acao);
    }
    static QString valor(TF_Entidade2_Transportadora& t, const char* nome) {
        return t.QryTransportadora.fieldByName(QString::fromLatin1(nome)).asString();
    }
    // The fields the service received, "key=value".
    QStringList recebidos() {
        QStringList list;
        if (!servico->last().arguments)
            return list;
        const auto& r = dynamic_cast<const pam::requestTO&>(*servico->last().arguments->record(0));
        for (const auto& item : r.fields()) {
            const auto& f = dynamic_cast<const pam::fieldTO&>(*item);
            list << f.key() + "=" + f.value();
        }
        return list;
    }
    QString contexto() {
        return dynamic_cast<const pam::requestTO&>(*servico->last().arguments->record(0)).context();
    }
    std::string logs() { return sql("select count(*) from talda_mat.integracao_log"); }

    // Made once the contracts are registered.
    std::unique_ptr<wstest::FakeService> servico;
    std::unique_ptr<wstest::FakeTlsService> frente;
    std::vector<std::pair<QString, QString>> answer;
};

}  // namespace

TEST_F(PamCardCartao, AQueryWithoutCardRegistryOrResourceSendsNothing) {
    const struct {
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {"update talda_mat.integracao_recurso set nome_recurso = 'OutroRecurso'",
         "ATENÇÃO! Não foi encontrado nenhum cadastro do recurso referente a consulta de cartão "
         "da PamCard."},
        {"update talda_mat.integracao_api set nome = 'OutraApi'",
         "ATENÇÃO! Não foi encontrado nenhum cadastro de API referente a PamCard para executar a "
         "consulta."},
        {"update talda_ven.transportadora set numero_cartao = null",
         "Não existe cartão cadastrado. Verifique."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        sql(c.preparo);
        transportadora(700, [&](TF_Entidade2_Transportadora& t) {
            ScriptedDialogs dialogs;
            dialogs.expect(QString::fromUtf8(c.mensagem));
            t.Cartao->SpeedButton2->click();
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(valor(t, "STATUS"), "anterior");
            t.B_Sair->click();
        });
    }
    EXPECT_EQ(servico->calls(), 0);
    EXPECT_TRUE(frente->server.requests.empty());
    EXPECT_EQ(logs(), "0");
}

TEST_F(PamCardCartao, AQueryStoresTheStatusSavesTheRowAndLogsTheCall) {
    answer = {{"viagem.retorno.codigo", "0"},
              {"viagem.retorno.mensagem", "Consulta OK"},
              {"viagem.cartao.numero", "5000"},
              {"b", "2"},
              {"c", "3"},
              {"d", "4"},
              {"viagem.cartao.status.descricao", "ATIVO"}};
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Consulta OK"));
        t.Cartao->SpeedButton2Click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(contexto(), "FindCard");
        EXPECT_EQ(servico->last().operation, "execute");
        EXPECT_EQ(recebidos(), (QStringList{"viagem.contratante.documento.numero=11222333000181",
                                            "viagem.cartao.numero=5000 1234"}));
        EXPECT_TRUE(valor(t, "STATUS").startsWith("ATIVO - ")) << valor(t, "STATUS").toStdString();
        EXPECT_FALSE(t.QryTransportadora.editing()) << "the row is saved";
        EXPECT_EQ(sql("select status from talda_ven.transportadora where id_entidade = 700"),
                  valor(t, "STATUS").toStdString());
        EXPECT_EQ(sql("select identificador || '|' || chave || '|' || situacao || '|' || "
                      "mensagem_retorno || '|' || resolve_integracao || '|' || "
                      "id_integracao_recurso || '|' || (timestamp_log = current_date) "
                      "from talda_mat.integracao_log"),
                  "FindCard|11222333000181|ATIVO|Consulta OK|0|1|true");
        EXPECT_EQ(sql("select replace(json_envio, chr(13), '#') from talda_mat.integracao_log"),
                  "viagem.contratante.documento.numero = 11222333000181#"
                  "viagem.cartao.numero = 5000 1234#");
        EXPECT_EQ(sql("select (position(chr(13) || 'viagem.cartao.status.descricao - ATIVO' in "
                      "json_retorno) > 0)::text from talda_mat.integracao_log"),
                  "true");

        // Five entries: no status text before the time.
        answer.resize(5);
        answer[0].second = "3";
        dialogs.expect(QStringLiteral("Consulta OK"));
        t.Cartao->SpeedButton2Click();
        EXPECT_TRUE(valor(t, "STATUS").startsWith(" - ")) << valor(t, "STATUS").toStdString();
        EXPECT_EQ(sql("select resolve_integracao from talda_mat.integracao_log "
                      "order by id_integracao_log desc limit 1"),
                  "1");
        t.B_Sair->click();
    });
    EXPECT_EQ(logs(), "2");
}

TEST_F(PamCardCartao, ARegistrationSendsTheHoldersFieldsAndLeavesTheStatus) {
    answer = {{"viagem.retorno.codigo", "0"}, {"viagem.retorno.mensagem", "ok"}};
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("\rviagem.retorno.codigo - 0\rviagem.retorno.mensagem - ok"));
        t.Cartao->SpeedButton3Click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(contexto(), "InsertCardFreight");
        const QStringList campos = recebidos();
        ASSERT_EQ(campos.size(), 31) << campos.join("\n").toStdString();
        EXPECT_EQ(
            campos.mid(0, 4),
            (QStringList{"viagem.contratante.documento.numero=11222333000181",
                         "viagem.cartao.numero=50001234", "viagem.cartao.portador.documento.tipo=2",
                         "viagem.cartao.portador.documento.numero=987.654.321-00"}));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.rntrc=000012345"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.rg=77"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.uf.rg=SP"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.rg.emissao.data=03/02/2001"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.data.nascimento=07/06/1985"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.sexo=F"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.celular.operadora.id=3"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.nome=Maria Portadora"));
        EXPECT_TRUE(
            campos.contains("viagem.cartao.portador.endereco.complemento=Sala 2, número 100"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.endereco.pais=BRASIL"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.endereco.cep=14010060"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.endereco.reside.desde=03/2015"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.telefone.ddd=016"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.telefone.numero=36360000"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.celular.ddd=016"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.celular.numero=999998888"));
        EXPECT_EQ(campos.mid(28), (QStringList{"viagem.cartao.empresa.nome=Cooperativa Sul",
                                               "viagem.cartao.empresa.cnpj=11.222.333/0001-81",
                                               "viagem.cartao.empresa.rntrc=000012345"}));
        EXPECT_EQ(valor(t, "STATUS"), "anterior");
        EXPECT_FALSE(t.QryTransportadora.editing());
        t.B_Sair->click();
    });
    EXPECT_EQ(sql("select identificador || '|' || situacao from talda_mat.integracao_log"),
              "InsertCardFreight|Inclusão OK");

    // A person sends 28 fields; with no mobile its phone goes as the mobile.
    answer = {{"viagem.retorno.codigo", "5"}, {"viagem.retorno.mensagem", "recusado"}};
    transportadora(701, [&](TF_Entidade2_Transportadora& t) {
        ScriptedDialogs dialogs;
        dialogs.expect(
            QStringLiteral("\rviagem.retorno.codigo - 5\rviagem.retorno.mensagem - recusado"));
        t.Cartao->SpeedButton3Click();
        const QStringList campos = recebidos();
        EXPECT_EQ(campos.size(), 28) << campos.join("\n").toStdString();
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.documento.numero=123.456.789-09"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.nome=João Criador"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.rg=12345"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.data.nascimento=04/05/1980"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.celular.ddd=016"));
        EXPECT_TRUE(campos.contains("viagem.cartao.portador.celular.numero=33334444"));
        EXPECT_FALSE(campos.last().startsWith("viagem.cartao.empresa"));
        t.B_Sair->click();
    });
    EXPECT_EQ(sql("select situacao from talda_mat.integracao_log where chave = 11222333000181 "
                  "order by id_integracao_log desc limit 1"),
              "Erro de Inclusão");

    // Without a stored RNTRC nothing is sent.
    sql("update talda_ven.transportadora set rntrc = null where id_entidade = 701");
    const int antes = servico->calls();
    transportadora(701, [&](TF_Entidade2_Transportadora& t) {
        ScriptedDialogs dialogs;
        dialogs.expect(
            QStringLiteral("Verifique o RNTRC está preenchido na aba Conhecimento de Transporte."));
        t.Cartao->SpeedButton3Click();
        EXPECT_FALSE(dialogs.pending());
        t.B_Sair->click();
    });
    EXPECT_EQ(servico->calls(), antes);
}

TEST_F(PamCardCartao, AFailedOrRefusedCallChangesNothingAndLogsNothing) {
    const struct {
        const char* label;
        std::function<void()> prepara;
        int pedidos;  // requests the HTTPS server saw
    } casos[] = {
        {"fault", [&] { servico->answerFault(QStringLiteral("Falha no servidor")); }, 1},
        {"silent",
         [&] {
             qputenv("COBRANCA_PAMCARD_TIMEOUT_MS", "300");
             frente->before = [](const testsupport::HttpRequest&) {
                 testsupport::HttpAnswer a;
                 a.silent = true;
                 return std::optional<testsupport::HttpAnswer>(a);
             };
         },
         1},
        {"redirect",
         [&] {
             frente->before = [](const testsupport::HttpRequest&) {
                 testsupport::HttpAnswer a;
                 a.status = 302;
                 return std::optional<testsupport::HttpAnswer>(a);
             };
         },
         1},
        {"plain http",
         [&] {
             sql("update talda_mat.integracao_api set url = '" +
                 servico->url().toString().toStdString() + "'");
         },
         0},
        {"not a number as company CNPJ",
         [&] { sql("update talda_fis.empresa set cgc = '11.222.333/0001-81'"); }, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.label);
        c.prepara();
        frente->server.requests.clear();
        transportadora(700, [&](TF_Entidade2_Transportadora& t) {
            ScriptedDialogs dialogs;
            if (c.pedidos == 0 && std::string(c.label) != "plain http") {
                dialogs.expect(QStringLiteral(
                    "O CNPJ da empresa (11.222.333/0001-81) deve conter somente números para a "
                    "comunicação com a PamCard."));
                t.Cartao->SpeedButton2Click();
            } else {
                EXPECT_THROW(t.Cartao->SpeedButton2Click(), plat::Error);
            }
            EXPECT_EQ(valor(t, "STATUS"), "anterior");
            EXPECT_FALSE(t.QryTransportadora.editing());
            t.B_Sair->click();
        });
        EXPECT_EQ(int(frente->server.requests.size()), c.pedidos);
        EXPECT_EQ(logs(), "0");
    }
    EXPECT_EQ(servico->calls(), 1) << "only the fault reached the service";
}
