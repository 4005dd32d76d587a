// The freight-card service's contract and its typed client, against the
// fake service behind the tests' HTTPS server, peers verified.
#include "ContractsLoaded.h"
#include "FakeService.h"
#include "SchemaCheck.h"
#include "UnitCensus.h"
#include "core/Error.h"
#include "roles/U_ComunicacaoPamCard.h"
#include "soap/NamespaceRoles.h"
#include "soap/Wsdl.h"
#include "wscontracts/other/WS_PamCard.h"

using namespace plat::soap;
using namespace wstest;
namespace pam = roles::WS_PamCard;
using roles::ARFields;
using roles::TFields;
using roles::TReturnPamCard;
using roles::TTComunicacaoPamCard;
using testsupport::FakeHttpsServer;

namespace {

// The pairs of a request's fields, "key=value".
QStringList pairs(const Record& arguments) {
    QStringList list;
    const auto& request = dynamic_cast<const pam::requestTO&>(*arguments.record(0));
    for (const auto& item : request.fields()) {
        const auto& f = dynamic_cast<const pam::fieldTO&>(*item);
        list << f.key() + "=" + f.value();
    }
    return list;
}

class PamCardClient : public ContractsLoaded {
  protected:
    void SetUp() override {
        ContractsLoaded::SetUp();
        servico = std::make_unique<wstest::FakeService>(pam::WSTransacional);
        frente = std::make_unique<wstest::FakeTlsService>(*servico);
        qputenv("COBRANCA_PAMCARD_CA_FILE", FakeHttpsServer::caFile().toUtf8());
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

    std::unique_ptr<TReturnPamCard> call(roles::TContext context, const ARFields& fields) {
        TTComunicacaoPamCard client;
        client.URLServico = frente->url().toString();
        return client.getPamCard(context, fields);
    }

    // Made once the contracts are registered.
    std::unique_ptr<FakeService> servico;
    std::unique_ptr<FakeTlsService> frente;
    std::vector<std::pair<QString, QString>> answer{{"codigo", "0"}, {"mensagem", "ok"}};
};

}  // namespace

TEST_F(PamCardClient, TheContractIsOneDocumentOperationUnderTheProvidersNamespace) {
    const auto info = invRegistry().interfaceInfo(pam::WSTransacional);
    ASSERT_TRUE(info && info->registered);
    EXPECT_EQ(QString(info->decl->guid), "{C19FEE53-94E6-4BA8-B234-E2910A3E63B0}");
    EXPECT_EQ(info->ns, namespaceRoles().freightCard());
    EXPECT_EQ(info->soapAction("execute"), "");
    EXPECT_TRUE(info->isDocument());
    ASSERT_EQ(pam::WSTransacional.operations.size(), 1u);
    const UnitCensus census = unitCensus(pam::unit);
    EXPECT_EQ(census.interfaces, 1);
    EXPECT_EQ(census.methodInfos, 1);
    EXPECT_EQ(census.typeClasses, 2);
    EXPECT_EQ(census.arrays, 1);
    EXPECT_EQ(census.enumerations, 0);
    for (const char* name : {"requestTO", "fieldTO", "responseTO"})
        EXPECT_NO_THROW(unitType(pam::unit, name, namespaceRoles().freightCard())) << name;
    bool listed = false;
    for (const wscontracts::UnitDecl* unit : wscontracts::contractUnits())
        listed = listed || unit == &pam::unit;
    EXPECT_TRUE(listed) << "started with the other contracts";
}

TEST_F(PamCardClient, TheRequestCarriesTheContextAndOnlyTheFieldsWithAValue) {
    const struct {
        const char* label;
        roles::TContext context;
        ARFields fields;
        QString context_;
        QStringList sent;
    } cases[] = {
        {"all empty",
         roles::cFinCard,
         {{roles::fContratanteDocNum, ""}, {roles::fCartaoNum, ""}},
         "FindCard",
         {}},
        {"empty left out",
         roles::cInsertCardFreight,
         {{roles::fContratanteDocNum, "11222333000181"},
          {TFields(24), ""},
          {roles::fCartaoPortadorNome, "João"}},
         "InsertCardFreight",
         {"viagem.contratante.documento.numero=11222333000181",
          "viagem.cartao.portador.nome=João"}},
        {"items counted per call",
         roles::cInsertFreightContract,
         {{roles::fFreteItemValor, "5"},
          {roles::fFreteItemTipo, "A"},
          {roles::fFreteItemValor, "10,5"},
          {roles::fFreteItemTipo, "B"},
          {roles::fFreteItemValor, "2"}},
         "InsertFreightContract",
         {"viagem.frete.item0.valor=5", "viagem.frete.item1.tipo=A",
          "viagem.frete.item1.valor=10,5", "viagem.frete.item2.tipo=B",
          "viagem.frete.item2.valor=2"}},
        {"two ordinals, one key",
         roles::cFinCard,
         {{roles::fCartaoNum, "1"}, {roles::fCartaoNumero, "2"}},
         "FindCard",
         {"viagem.cartao.numero=1", "viagem.cartao.numero=2"}},
    };
    const SchemaCheck schema(wsdl(pam::WSTransacional, frente->url()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Twice: the item counter starts again on every call.
        for (int i = 0; i < 2; ++i) {
            const auto answer = call(c.context, c.fields);
            const FakeService::Call& received = servico->last();
            ASSERT_EQ(received.error, "");
            EXPECT_EQ(received.operation, "execute");
            EXPECT_EQ(received.action, "\"\"");
            EXPECT_EQ(received.parameters, QStringList{"arg0"});
            const auto& request =
                dynamic_cast<const pam::requestTO&>(*received.arguments->record(0));
            EXPECT_EQ(request.context(), c.context_);
            EXPECT_EQ(pairs(*received.arguments), c.sent);
            EXPECT_EQ(request.fields_Specified(), !c.sent.isEmpty());
            // The request against the contract's own description (its answer
            // names the result's items "fields", which the description
            // written here names by their type).
            if (schema.available()) {
                EXPECT_EQ(
                    schema.validate(received.request, "execute", namespaceRoles().freightCard()),
                    "");
            }
        }
    }
    EXPECT_TRUE(servico->last().request.contains("<arg0><context>FindCard</context>"))
        << "arg0 and the request's elements are unqualified";
}

TEST_F(PamCardClient, TheAnswerKeepsItsEntriesInOrderWithTheFirstValueAsResult) {
    answer = {{"viagem.retorno.codigo", "12"},
              {"viagem.retorno.mensagem", "Cartão inválido"},
              {"a", "1"}};
    auto r = call(roles::cFinCard, {{roles::fCartaoNum, "99"}});
    EXPECT_EQ(r->codigoResultado(), 12);
    EXPECT_EQ(r->codigoStatus(), 0);
    ASSERT_EQ(r->Return().size(), 3u);
    EXPECT_EQ(r->Return()[1].codigo, "viagem.retorno.mensagem");
    EXPECT_EQ(r->valor(2), "Cartão inválido");
    EXPECT_EQ(r->valor(7), "") << "a missing entry reads empty";

    answer = {};
    r = call(roles::cFinCard, {{roles::fCartaoNum, "99"}});
    EXPECT_EQ(r->codigoResultado(), 0);
    EXPECT_TRUE(r->Return().empty());
    EXPECT_EQ(r->toString(), "");

    answer = {{"codigo", "x1"}};
    EXPECT_THROW(call(roles::cFinCard, {{roles::fCartaoNum, "99"}}), plat::Error)
        << "a first value that is no integer fails the call";
}

TEST_F(PamCardClient, AnythingButAVerifiedHttpsServiceIsRefusedAndFaultsReachTheCaller) {
    const auto refused = [&](const QString& url) {
        TTComunicacaoPamCard client;
        client.URLServico = url;
        const int before = servico->calls();
        EXPECT_THROW(client.getPamCard(roles::cFinCard, {{roles::fCartaoNum, "1"}}), plat::Error)
            << url.toStdString();
        EXPECT_EQ(servico->calls(), before) << url.toStdString();
    };
    refused(servico->url().toString());  // plain http, the same service
    refused(QStringLiteral("ftp://127.0.0.1/x"));
    refused(QStringLiteral("https://usuario:senha@127.0.0.1/x"));
    EXPECT_TRUE(frente->server.requests.empty());

    FakeTlsService rogue(*servico, FakeHttpsServer::Certificate::Rogue);
    refused(rogue.url().toString());

    frente->before =
        [&](const testsupport::HttpRequest&) -> std::optional<testsupport::HttpAnswer> {
        testsupport::HttpAnswer moved;
        moved.status = 307;
        moved.body = "";
        return moved;
    };
    refused(frente->url().toString());
    EXPECT_EQ(frente->server.requests.size(), 1u) << "the redirect is not followed";
    frente->before = {};

    servico->answerFault(QStringLiteral("Contexto desconhecido"));
    try {
        call(roles::cFinCard, {{roles::fCartaoNum, "1"}});
        ADD_FAILURE() << "the fault did not reach the caller";
    } catch (const plat::Error& e) {
        EXPECT_TRUE(e.message().contains("Contexto desconhecido")) << e.message().toStdString();
    }
}

TEST_F(PamCardClient, VocabularyAndAnswerTexts) {
    EXPECT_EQ(TTComunicacaoPamCard::contextTitle(roles::cFinCard), "FindCard");
    EXPECT_EQ(TTComunicacaoPamCard::contextTitle(roles::cCloseFreightContract),
              "CloseFreightContract");
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(TFields(0)), "viagem.contratante.documento.numero");
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(TFields(3)),
              TTComunicacaoPamCard::fieldsTitle(TFields(20)));
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(TFields(52)), "viagem.cartao.empresa.rntrc");
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(TFields(199)), "viagem.origem.cidade.latitude");
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(TFields(271)), "viagem.antt.cancelamento.motivo");
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(roles::fFreteItemTipo), "viagem.frete.item%s.tipo");
    for (int i = 0; i < roles::kQuantidadeCampos; ++i)
        EXPECT_TRUE(TTComunicacaoPamCard::fieldsTitle(TFields(i)).startsWith("viagem.")) << i;
    EXPECT_EQ(TTComunicacaoPamCard::getFields(roles::cFinCard),
              (roles::AFields{roles::fContratanteDocNum, roles::fUnidadeDocTipo,
                              roles::fUnidadeDocNum, roles::fCartaoNum}));
    EXPECT_TRUE(TTComunicacaoPamCard::getFields(roles::cFindRNTRC).empty());
    EXPECT_EQ(TReturnPamCard::status(roles::cFinCard), "viagem.cartao.status.descricao");
    EXPECT_EQ(TReturnPamCard::status(roles::cCancelTrip), "");

    TReturnPamCard r;
    r.FArrayReturn = {{"a", "1"}, {"b", "2"}};
    EXPECT_EQ(r.toString(), "\ra - 1\rb - 2");
    EXPECT_EQ(TReturnPamCard::TrocaVirgPPto("1.234,56"), "1,234.56");
    EXPECT_EQ(TReturnPamCard::TrocaVirgPPto(""), "");
    EXPECT_EQ(TReturnPamCard::TrocaVirgPPto("abc"), "abc");
}
