#include <QMap>

#include "ContractsLoaded.h"
#include "LogisticsCatalogue.h"
#include "UnitCensus.h"
#include "soap/Serializer.h"
#include "wscontracts/Settings.h"
#include "wscontracts/logistics/WSMDFe.h"

using namespace plat::soap;
using namespace wstest;
namespace mdfe = wscontracts::WSMDFe;

namespace {

class Enumerations : public ContractsLoaded {};

// The members of each enumeration of the platform, counted.
const QMap<QString, int> memberCounts = {
    {"FormaAverbacaoCTE", 2},
    {"IntegradoraAverbacao", 6},
    {"OpcaoSimNao", 3},
    {"StatusAverbacaoCTe", 8},
    {"StatusCCe", 5},
    {"StatusMDFe", 13},
    {"TipoAmbiente", 3},
    {"TipoAverbacaoCTe", 2},
    {"TipoCTE", 5},
    {"TipoCampoCCe", 5},
    {"TipoCompraValePedagio", 4},
    {"TipoDocumentoAnulacao", 3},
    {"TipoDocumentoAverbacao", 2},
    {"TipoDocumentoCTe", 3},
    {"TipoImpressao", 2},
    {"TipoPagamento", 3},
    {"TipoPessoa", 2},
    {"TipoPropostaFeeder", 4},
    {"TipoProprietarioVeiculo", 3},
    {"TipoRateioProdutos", 3},
    {"TipoSeguro", 6},
    {"TipoServico", 8},
    {"TipoTomador", 7},
    {"UnidadeMedida", 7},
    {"AcondicionamentoCarga", 6},
    {"ClassificacaoNFe", 9},
    {"DiaSemana", 7},
    {"DirecaoViagemMultimodal", 5},
    {"Escolaridade", 7},
    {"EstadoCivil", 6},
    {"FerroviaResponsavel", 2},
    {"FretePrepaid", 3},
    {"IndicadorIE", 3},
    {"IndicativoColetaEntrega", 3},
    {"InformacaoManuseio", 16},
    {"ModalPropostaMultimodal", 5},
    {"ModalidadePagamentoFrete", 4},
    {"ModeloNotaFiscal", 2},
    {"ModoCompraValePedagioTarget", 4},
    {"PagamentoMaritimo", 4},
    {"ParametroRateioFormula", 12},
    {"RegimeTributario", 4},
    {"ResponsavelSeguro", 2},
    {"RetornoSolicitacaoCancelamento", 4},
    {"SeguradoraAverbacao", 6},
    {"SituacaoAlteracaoPedido", 4},
    {"SituacaoAverbacaoFechamento", 4},
    {"SituacaoCTeSefaz", 18},
    {"SituacaoCancelamentoCarga", 14},
    {"SituacaoCanhoto", 9},
    {"SituacaoCarga", 17},
    {"SituacaoDigitalizacaoCanhoto", 6},
    {"SituacaoDocumento", 4},
    {"SituacaoFatura", 9},
    {"SituacaoFilial", 9},
    {"SituacaoNFeSefaz", 3},
    {"SituacaoRetornoFreteRota", 6},
    {"SituacaoTrackingDocumentacao", 3},
    {"StatusEXP", 8},
    {"StatusNfe", 2},
    {"StatusPedidoEmbarcador", 8},
    {"StatusTitulo", 7},
    {"TipoArea", 3},
    {"TipoCalculoCargaFracionada", 3},
    {"TipoCancelamentoCarga", 2},
    {"TipoCanhoto", 5},
    {"TipoCarroceria", 8},
    {"TipoCobrancaMultimodal", 6},
    {"TipoComercial", 9},
    {"TipoComponenteFrete", 13},
    {"TipoContaBanco", 4},
    {"TipoDocumentoRetorno", 4},
    {"TipoEmbarcacao", 56},
    {"TipoEmissaoCTeDocumentos", 6},
    {"TipoFavorecidoCIOT", 2},
    {"TipoFilial", 3},
    {"TipoIMO", 3},
    {"TipoInclusaoPedagioBaseCalculoICMS", 3},
    {"TipoIntegracao", 117},
    {"TipoModal", 7},
    {"TipoModalMDFe", 3},
    {"TipoModeloVeicularCarga", 5},
    {"TipoMotorista", 3},
    {"TipoNotaFiscalIntegrada", 2},
    {"TipoOperacaoNotaFiscal", 2},
    {"TipoOutroDocumento", 3},
    {"TipoPagamentoCIOT", 4},
    {"TipoParentesco", 18},
    {"TipoPedido", 3},
    {"TipoProbe", 3},
    {"TipoPropostaMultimodal", 9},
    {"TipoPropriedadeContainer", 3},
    {"TipoPropriedadeVeiculo", 2},
    {"TipoRodado", 7},
    {"TipoServicoCarga", 9},
    {"TipoServicoMultimodal", 7},
    {"TipoTipoSubareaCliente", 6},
    {"TipoTrackingDocumentacao", 3},
    {"TipoTrafego", 4},
    {"TipoUltimoPontoRoteirizacao", 4},
    {"TipoVeiculo", 2},
    {"UnidadeDeMedidaCTeAereo", 5},
    {"UsoMaterial", 4},
    {"Vazio", 3},
    {"OrgaoEmissorRG", 17},
};

QString member(const TypeDecl& type, int ordinal) {
    return QString::fromUtf8(type.members[size_t(ordinal)]);
}

}  // namespace

TEST_F(Enumerations, TheWholePlatformStandsInItsThreeNamespacesWithItsMembers) {
    Journal log;
    InvokableRegistry calls(log);
    RemotableTypeRegistry types(log);
    LogisticsCatalogue::registerInto(calls, types);

    QMap<QString, int> perNamespace;
    QMap<QString, int> counted;
    QStringList declaredByManifest;
    for (size_t i = 0; i < LogisticsCatalogue::unit.types.size(); ++i) {
        const TypeDecl& type = *LogisticsCatalogue::unit.types[i];
        if (type.kind != Kind::Enumeration)
            continue;
        const auto name = types.xmlName(type);
        ++perNamespace[name->ns];
        counted.insert(name->name, int(type.members.size()));
        if (QString(LogisticsCatalogue::unit.declaredBy[i]).split(',').contains("WSMDFe"))
            declaredByManifest << name->name;
    }
    EXPECT_EQ(perNamespace, (QMap<QString, int>{
                                {dc("Dominio.Enumeradores"), 24},
                                {dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 80},
                                {dc("Dominio.ObjetosDeValor.Enumerador"), 1},
                            }));
    EXPECT_EQ(counted, memberCounts);

    // The manifest unit registers exactly the enumerations declared for it.
    QStringList registered;
    for (const TypeDecl* type : mdfe::unit.types)
        if (type->kind == Kind::Enumeration)
            registered << remTypeRegistry().xmlName(*type)->name;
    declaredByManifest.sort();
    registered.sort();
    EXPECT_EQ(registered, declaredByManifest);
    EXPECT_EQ(registered.size(), 32);
}

TEST_F(Enumerations, MembersTravelByTheirExactNames) {
    EXPECT_EQ(member(mdfe::TipoEmbarcacao_type, 44), "Ut4000");
    EXPECT_EQ(member(mdfe::TipoEmbarcacao_type, 45), "Ut750");
    EXPECT_EQ(mdfe::TipoEmbarcacao_type.members.size(), 56u);
    EXPECT_EQ(member(LogisticsCatalogue::SituacaoFilial_type, 0), "SemSitaucao");
    EXPECT_EQ(member(LogisticsCatalogue::SituacaoDigitalizacaoCanhoto_type, 2), "AgAprovocao");
    EXPECT_EQ(member(LogisticsCatalogue::ParametroRateioFormula_type, 0), "todos");
    EXPECT_EQ(member(LogisticsCatalogue::TipoComponenteFrete_type, 8), "ValorKM");

    mdfe::MDFe2 manifesto;
    manifesto.setStatusMDFe(0);
    EXPECT_TRUE(recordToXml(manifesto, "MDFe").contains(">Todos<"));

    // Non-ASCII member names go out and come back.
    mdfe::DadosBancarios2 conta;
    conta.setTipoContaBanco(2);
    mdfe::Navio2 navio;
    navio.setTipoEmbarcacao(50);
    const QString contaXml = recordToXml(conta, "DadosBancarios");
    const QString navioXml = recordToXml(navio, "Navio");
    EXPECT_TRUE(contaXml.contains(QStringLiteral(">Poupança<"))) << contaXml.toStdString();
    EXPECT_TRUE(navioXml.contains(QStringLiteral(">LançamentoDeLinhas<")))
        << navioXml.toStdString();
    const auto contaLida = recordFromXml(contaXml, mdfe::DadosBancarios2_type);
    EXPECT_TRUE(contaLida->equals(conta));
    EXPECT_EQ(
        recordFromXml(navioXml, mdfe::Navio2_type)->ordinal(navio.fieldIndex(u"TipoEmbarcacao")),
        50);
}

TEST_F(Enumerations, TheCustomersMembersComeFromTheSettings) {
    const TypeDecl& integracao = LogisticsCatalogue::TipoIntegracao_type;
    ASSERT_EQ(integracao.members.size(), 117u);
    EXPECT_EQ(member(integracao, 39), "Autotrac");
    EXPECT_EQ(member(integracao, 40), "ClienteFourKites");
    EXPECT_EQ(member(integracao, 112), "Cliente");
    EXPECT_EQ(member(integracao, 116), "Deca");

    const FieldDecl fields[] = {{"Tipo", &integracao, Optional}};
    const TypeDecl holder{.kind = Kind::Record, .name = "Holder", .fields = fields};
    Record record(holder);
    record.setOrdinal(0, 112);

    qputenv("COBRANCA_SOAP_CUSTOMER", "Acme");
    wscontracts::applySettings(wscontracts::readSettings());
    qunsetenv("COBRANCA_SOAP_CUSTOMER");
    EXPECT_EQ(wscontracts::customer(), "Acme");
    EXPECT_EQ(member(integracao, 40), "AcmeFourKites");
    EXPECT_EQ(member(integracao, 112), "Acme");
    EXPECT_TRUE(recordToXml(record, "x").contains(">Acme<"));
    const auto read = recordFromXml(recordToXml(record, "x"), holder);
    EXPECT_EQ(read->ordinal(0), 112);

    wscontracts::applySettings(wscontracts::Settings());
    EXPECT_EQ(member(integracao, 112), "Cliente");
}
