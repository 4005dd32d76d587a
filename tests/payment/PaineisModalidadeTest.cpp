// What each paying bank's tab shows for a modality code, as a table, and how
// a new row of the banks whose codes are data is prepared.
#include <gtest/gtest.h>

#include "payment/LinhaFixture.h"
#include "payment/PaineisModalidade.h"

using payment::SituacaoLinha;
using payment::VisaoDaModalidade;
using payment::VisaoModalidade;

namespace {

struct CasoPainel {
    const char* nome;
    SituacaoLinha s;
    const char* subAba;
    const char* tambem;  // further sub-tabs, comma separated
    int favorecido;      // 1 shown, 0 hidden, -1 left as it was
    int documento;
    const char* paineis;  // tax panels, comma separated; nullptr: left as they were
    const char* valores;  // COLUMN=value, comma separated
    bool grade = false;
    const char* modo = "";
    bool soEla = true;
};

SituacaoLinha situacao(int banco, const char* codigo, int fgts = 0, bool novo = false,
                       bool cnab240 = false) {
    SituacaoLinha s;
    s.banco = banco;
    s.codigo = QString::fromLatin1(codigo);
    s.pagamentoFgts = fgts;
    s.novo = novo;
    s.editando = true;
    s.cnab240 = cnab240;
    return s;
}

QString opcional(const std::optional<bool>& b) {
    return !b ? QStringLiteral("-1") : *b ? QStringLiteral("1") : QStringLiteral("0");
}

TEST(PaineisModalidade, EachBankAndCode) {
    const CasoPainel casos[] = {
        {"BB 11 without FGTS", situacao(1, "11"), "TabDupBancariaBB", "", 1, 0, "",
         "FINALIDADE_DOC=98", true},
        {"BB 11 with FGTS", situacao(1, "11", 1), "TabDupBancariaBB", "TabTributoBB", 1, 0,
         "pnlFGTS", "", true},
        {"BB 18", situacao(1, "18"), "TabTributoBB", "", 0, 0,
         "pnlDataExercicio,pnlReceitaTributo,pnlValorOutrasEntidades", ""},
        {"BB 31", situacao(1, "31"), "TabDupBancariaBB", "", 1, 1, nullptr, "", true},
        {"Santander 35", situacao(33, "35"), "TabCreditoCCSantander", "", 1, 1, nullptr, ""},
        {"Santander 11", situacao(33, "11"), "TabContasTributosComCodigoBarrasSantander", "", 1, 1,
         nullptr, "FINALIDADE_DOC=98", true, "B"},
        {"Itaú 16 leaves the credit sub-tab", situacao(341, "16"), "TabTributoItau", "", 1, 0,
         "pnlDataExercicio,pnlValorOutrasEntidades,pnlTipoServicoTributo", "", false, "", false},
        {"Itaú 25 alone", situacao(341, "25"), "TabIpvaItau", "", 1, 0, nullptr, ""},
        {"Real 11 with FGTS", situacao(356, "11", 1), "TabDupBancariaReal", "TabTributoReal", 1, 0,
         "pnlFGTS", "", true},
        {"Unibanco 05", situacao(409, "05"), "TabTributoUnb", "", 1, 0,
         "pnlDataExercicio,pnlValorOutrasEntidades,pnlTipoServicoTributo,pnlReceitaTributo", ""},
        {"PAGFOR 31", situacao(237, "31"), "TabSheet_terceiro", "", -1, -1, nullptr, ""},
        {"PAGFOR 01 new", situacao(237, "01", 0, true), "TabSheet_cc", "", -1, -1, nullptr,
         "TIPO_DOCUMENTO=05"},
        {"CNAB 240 11", situacao(237, "11", 0, false, true), "TabContasTributosComCodigoBarras", "",
         1, 1, nullptr, "", false, "B"},
        {"CNAB 240 19", situacao(237, "19", 0, false, true), "TabDupBancariaBradesco", "", 1, 1,
         nullptr, "", true},
        {"Citibank 081", situacao(745, "081"), "TabDupBancariaCtb", "", 1, 1, nullptr, "", true},
        {"Banrisul 45", situacao(41, "45", 0, true), "tabBanrisulContaCorrente", "", 1, -1, nullptr,
         "CODIGO_COMPENSACAO=009"},
        {"Banrisul 05", situacao(41, "05", 0, true), "tabBanrisulContaCorrente", "", 1, -1, nullptr,
         "CODIGO_COMPENSACAO=700"},
        {"Banrisul 30", situacao(41, "30"), "tabBanrisulTT", "", 1, -1, nullptr, "", true},
        {"Banrisul 17", situacao(41, "17"), "tabBanrisulTributo", "", 0, -1, nullptr, ""},
        {"Safra CHQ", situacao(422, "CHQ"), "tabSafraContaCorrente", "", 1, -1, nullptr, ""},
        {"Safra TED", situacao(422, "TED"), "tabSafraContaCorrente", "", 1, -1, nullptr,
         "CODIGO_COMPENSACAO=02"},
        {"Safra CAB", situacao(422, "CAB"), "tabSafraTitulo", "", 1, -1, nullptr, "", true},
        {"Sofisa 03 edited", situacao(637, "03"), "tabSofisaContaCorrente", "", 1, -1, nullptr,
         "CODIGO_COMPENSACAO=700"},
        {"Sofisa 03 new", situacao(637, "03", 0, true), "tabSofisaContaCorrente", "", 1, -1,
         nullptr, ""},
        {"Sofisa 11", situacao(637, "11"), "tabSofisaContasTributosComCodigoBarras", "", 1, -1,
         nullptr, "", false, "B"},
        {"Sicoob 31", situacao(756, "31"), "TbSDupBancariaSicoob", "", -1, 1, nullptr, "", true},
        {"HSBC: no branch", situacao(399, "31"), "", "", -1, -1, nullptr, ""},
    };
    for (const CasoPainel& c : casos) {
        SCOPED_TRACE(c.nome);
        const VisaoModalidade v = VisaoDaModalidade(c.s);
        EXPECT_EQ(v.subAba, QString::fromLatin1(c.subAba));
        EXPECT_EQ(v.tambem.join(u','), QString::fromLatin1(c.tambem));
        EXPECT_EQ(opcional(v.favorecido).toInt(), c.favorecido);
        EXPECT_EQ(opcional(v.documento).toInt(), c.documento);
        if (c.paineis) {
            EXPECT_EQ(v.paineisTributo.value_or(QStringList{"?"}).join(u','),
                      QString::fromLatin1(c.paineis));
        }
        QStringList valores;
        for (const auto& [coluna, valor] : v.valores)
            valores << coluna + u'=' + valor;
        EXPECT_EQ(valores.join(u','), QString::fromLatin1(c.valores));
        EXPECT_EQ(v.refazGrade, c.grade);
        EXPECT_EQ(v.modoArrecadacao, QString::fromLatin1(c.modo));
        EXPECT_EQ(v.soEla, c.soEla);
    }
}

TEST(PaineisModalidade, CaptionsAndSmallPanels) {
    SituacaoLinha s = situacao(33, "17");
    s.legendaLista = QStringLiteral("Tributo Federal");
    VisaoModalidade v = VisaoDaModalidade(s);
    EXPECT_EQ(v.legenda,
              QStringLiteral("Tributos e Impostos SEM código de barras - Tributo Federal"));
    EXPECT_EQ(v.rotuloExercicio, QStringLiteral("Exercício (\"MMAAAA\")"));
    EXPECT_EQ(v.observacao, std::optional<bool>(false));
    EXPECT_EQ(VisaoDaModalidade(situacao(33, "20")).observacao, std::optional<bool>(true));
    EXPECT_EQ(VisaoDaModalidade(situacao(341, "13")).pagador, std::optional<bool>(false));
    EXPECT_EQ(VisaoDaModalidade(situacao(341, "30")).pagador, std::optional<bool>(true));
    EXPECT_EQ(VisaoDaModalidade(situacao(422, "CHQ")).legenda,
              QStringLiteral("Cheque Administrativo"));
    EXPECT_TRUE(VisaoDaModalidade(situacao(41, "99")).escondeSubPaginas);
    EXPECT_TRUE(VisaoDaModalidade(situacao(1, "99")).subAba.isEmpty());
}

using PreparaTest = pagamentotest::LinhaTest;

TEST_F(PreparaTest, NewRowsOfTheBanksWhoseCodesAreData) {
    struct {
        const char* nome;
        int banco;
        const char* codigo;
        std::vector<std::pair<const char*, const char*>> depois;
    } casos[] = {
        {"Banrisul 05: only the common defaults",
         41,
         "05",
         {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"CODIGO_COMPENSACAO", "x"}, {"FINALIDADE_DOC", "x"}}},
        {"Banrisul 45", 41, "45", {{"CODIGO_COMPENSACAO", "009"}, {"CODIGO_BARRA_BOLETO", ""}}},
        {"Sofisa 03", 637, "03", {{"CODIGO_COMPENSACAO", "700"}, {"FINALIDADE_DOC", "x"}}},
        {"Sicoob 41", 756, "41", {{"CODIGO_COMPENSACAO", "018"}, {"FINALIDADE_TED", "5"}}},
        {"Safra TED",
         422,
         "TED",
         {{"INDICATIVO_FORMA_PAGAMENTO", "01"}, {"TIPO_DOCUMENTO", "OUT"}}},
        {"Safra CAB", 422, "CAB", {{"ID_TIPO_CODBAR", ""}, {"CODIGO_COMPENSACAO", ""}}},
        {"Sofisa 30", 637, "30", {{"FINALIDADE_DOC", "3"}, {"CODIGO_BARRA_BOLETO", ""}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        poe({{"CODIGO_COMPENSACAO", "x"},
             {"FINALIDADE_DOC", "x"},
             {"CODIGO_BARRA_BOLETO", "123"},
             {"ID_TIPO_CODBAR", "7"}});
        payment::PreparaCamposNovaLinha(c.banco, QString::fromLatin1(c.codigo), QString(), row);
        for (const auto& [coluna, valor] : c.depois)
            EXPECT_EQ(f(coluna).asString(), QString::fromLatin1(valor)) << coluna;
    }
}

}  // namespace
