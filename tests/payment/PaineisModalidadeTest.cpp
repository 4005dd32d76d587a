// What each paying bank's tab shows for a modality code, as a table, and how
// a new row of the banks whose codes are data is prepared.
#include <gtest/gtest.h>

#include "payment/LinhaFixture.h"
#include "payment/PaineisModalidade.h"

using payment::SituacaoLinha;
using payment::VisaoDaModalidade;
using payment::VisaoModalidade;

namespace {

// One bank and code with what VisaoDaModalidade should answer for it. The last three members have
// defaults, so a row states them only where it needs another value.
struct CasoPainel {
    const char* nome;
    SituacaoLinha s;
    // The sub-tab the code selects; empty when the bank has no branch, as in the HSBC row.
    const char* subAba;
    const char* tambem;  // further sub-tabs, comma separated
    int favorecido;      // 1 shown, 0 hidden, -1 left as it was
    int documento;
    const char* paineis;  // tax panels, comma separated; nullptr: left as they were
    // Written in the order the function returns them, since they are compared as one joined
    // string.
    const char* valores;  // COLUMN=value, comma separated
    // Not tied to the mode below: the code 11 rows of Santander, CNAB 240 and Sofisa all expect
    // mode B, but only Santander's rebuilds the grid.
    bool grade = false;
    const char* modo = "";
    // False in the Itaú 16 row, where the credit sub-tab is left as it was; Itaú 25 shows its
    // sub-tab alone.
    bool soEla = true;
};

// Builds the input the branches depend on. The list caption and the favoured-party flag keep their
// defaults, and a test that needs them sets them on the result. cnab240 matters for 237, whose two
// layouts have separate branches.
SituacaoLinha situacao(int banco, const char* codigo, int fgts = 0, bool novo = false,
                       bool cnab240 = false) {
    SituacaoLinha s;
    s.banco = banco;
    s.codigo = QString::fromLatin1(codigo);
    s.pagamentoFgts = fgts;
    s.novo = novo;
    // Always on, so the cases in this file describe a row being edited.
    s.editando = true;
    s.cnab240 = cnab240;
    return s;
}

// Turns a three-way answer into text that toInt() reads back. Unset becomes -1, meaning the code
// leaves the thing as it was, and must not be mixed up with false, which is 0. Presence is tested
// first, because reading an empty optional is undefined.
QString opcional(const std::optional<bool>& b) {
    return !b ? QStringLiteral("-1") : *b ? QStringLiteral("1") : QStringLiteral("0");
}

TEST(PaineisModalidade, EachBankAndCode) {
    // Some rows differ in one input to show what it changes. For bank 1 code 11, FGTS 0 writes
    // purpose 98, while FGTS 1 writes nothing and adds the tax sub-tab with pnlFGTS. For bank 637
    // code 03 an edited row gets clearing code 700 here and a new one does not, because
    // PreparaCamposNovaLinha writes it, as a test below shows. Bank 41 code 05 is the other way
    // round: a new row gets its 700 from here and the preparation leaves the column alone.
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
         "pnlDataExercicio,pnlValorOutrasEntidades,pnlTipoServicoTributo,pnlCodigoPagamento,"
         "pnlNumReferencia",
         "", false, "", false},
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
        // The function takes the situation and returns a description of what to show and write, so
        // this table needs neither a window nor a dataset row.
        const VisaoModalidade v = VisaoDaModalidade(c.s);
        EXPECT_EQ(v.subAba, QString::fromLatin1(c.subAba));
        EXPECT_EQ(v.tambem.join(u','), QString::fromLatin1(c.tambem));
        EXPECT_EQ(opcional(v.favorecido).toInt(), c.favorecido);
        EXPECT_EQ(opcional(v.documento).toInt(), c.documento);
        if (c.paineis) {
            // A row with nullptr makes no claim about the tax panels. Where panels are named, the
            // ? stands in for an unset list, so that a list never set cannot pass for an empty
            // one.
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
    // The caption of the picked list item becomes the tail of the sub-tab's caption, after the
    // dash.
    s.legendaLista = QStringLiteral("Tributo Federal");
    VisaoModalidade v = VisaoDaModalidade(s);
    EXPECT_EQ(v.legenda,
              QStringLiteral("Tributos e Impostos SEM código de barras - Tributo Federal"));
    EXPECT_EQ(v.rotuloExercicio, QStringLiteral("Exercício (\"MMAAAA\")"));
    // Compared as optionals, so an unset answer fails too: code 17 must say false and code 20 must
    // say true.
    EXPECT_EQ(v.observacao, std::optional<bool>(false));
    EXPECT_EQ(VisaoDaModalidade(situacao(33, "20")).observacao, std::optional<bool>(true));
    for (const auto& [codigo, mostra] : {std::pair{"35", false}, std::pair{"03", true}}) {
        SCOPED_TRACE(codigo);
        const VisaoModalidade santander = VisaoDaModalidade(situacao(33, codigo));
        // Without the exact count, an empty list would slip through the loop below with nothing
        // checked. Both entries go the same way: hidden for 35, shown for 03.
        ASSERT_EQ(santander.mostra.size(), 2u);
        for (const auto& [nome, on] : santander.mostra)
            EXPECT_EQ(on, mostra) << nome.toStdString();
    }
    // Both codes must give an answer, 13 false and 30 true; leaving it unset would fail either
    // line.
    EXPECT_EQ(VisaoDaModalidade(situacao(341, "13")).pagador, std::optional<bool>(false));
    EXPECT_EQ(VisaoDaModalidade(situacao(341, "30")).pagador, std::optional<bool>(true));
    // No list caption is set in this situation, so the text comes from the code CHQ itself.
    EXPECT_EQ(VisaoDaModalidade(situacao(422, "CHQ")).legenda,
              QStringLiteral("Cheque Administrativo"));
    // What happens to a code without a branch depends on the bank: 41 asks for its sub-pages to be
    // hidden, while 1 names no sub-tab.
    EXPECT_TRUE(VisaoDaModalidade(situacao(41, "99")).escondeSubPaginas);
    EXPECT_TRUE(VisaoDaModalidade(situacao(1, "99")).subAba.isEmpty());
}

// Whether the code leaves a control (or one button of a choice) usable;
// a control the code does not name is left as it was.
TEST(PaineisModalidade, ControlsEnabledByCode) {
    const auto ligado = [](const SituacaoLinha& s, const char* nome) {
        // Stays empty when the name is not met, which opcional turns into -1.
        std::optional<bool> r;
        const VisaoModalidade v = VisaoDaModalidade(s);
        // There is no break, so the last entry decides when a name comes more than once. Names are
        // compared whole: rgFinalidadeBB=20 is the entry of one button and is not found under the
        // name of its group.
        for (const auto& [n, on] : v.habilita)
            if (n == QLatin1String(nome))
                r = on;
        return r;
    };
    // Code 20 alone leaves the supplier's bank field open, as its own row below expects; with the
    // flag set the same code must lock it.
    SituacaoLinha comFavorecido = situacao(33, "20");
    comFavorecido.favorecidoNoTitulo = true;
    // Many rows come in pairs with opposite answers for one control, such as Itaú 45 and 47 for
    // the QR code, so that enabling it for both codes or for neither fails. Bank 237 with code 30
    // shows the effect of the layout: rgFinalidadeBradesco240=03 is enabled with cnab240 set and
    // not named at all without it.
    const struct {
        const char* nome;
        SituacaoLinha s;
        // A control's name, or group=value for a single button of a group.
        const char* controle;
        int esperado;  // 1 enabled, 0 disabled, -1 not named
    } casos[] = {
        {"BB 10 locks the bank", situacao(1, "10"), "dbeCodBancoForn", 0},
        {"BB 02 locks the account", situacao(1, "02"), "edtContaTabBrasil", 0},
        {"BB 02 keeps the bank", situacao(1, "02"), "dbeCodBancoForn", 1},
        {"BB 05 no supplier payment", situacao(1, "05"), "rgFinalidadeBB=20", 0},
        {"BB 01 supplier payment", situacao(1, "01"), "rgFinalidadeBB=20", 1},
        {"Santander 20", situacao(33, "20"), "edtBancoFornTabSantander", 1},
        {"Santander 01", situacao(33, "01"), "psqBancoTabSantander", 0},
        {"Santander with a favoured party", comFavorecido, "edtBancoFornTabSantander", 0},
        {"Itaú 05 dividends", situacao(341, "05"), "rgFinalidadeItau=10", 1},
        {"Itaú 05 no debentures", situacao(341, "05"), "rgFinalidadeItau=15", 0},
        {"Itaú 60 salaries", situacao(341, "60"), "rgFinalidadeItau=30", 1},
        {"Itaú 28 taxes", situacao(341, "28"), "rgFinalidadeItau=22", 1},
        {"Itaú 13 representatives", situacao(341, "13"), "rgFinalidadeItau=80", 1},
        {"Itaú 45 key", situacao(341, "45"), "DBM_chave_pix_tbPIX", 1},
        {"Itaú 45 no QR code", situacao(341, "45"), "DBM_pix_qrcode_tbPIX", 0},
        {"Itaú 47 QR code", situacao(341, "47"), "DBM_pix_qrcode_tbPIX", 1},
        {"Itaú 47 no key type", situacao(341, "47"), "rgTipoChaveItau", 0},
        {"Itaú 10 locks the agency", situacao(341, "10"), "edtAgenciaTabItau", 0},
        {"Real 01 locks the bank", situacao(356, "01"), "psqBancoTabReal", 0},
        {"Real 10 locks the account", situacao(356, "10"), "edtDigContaTabReal", 0},
        {"Unibanco 01 special TED", situacao(409, "01"), "rgCamaraCompensacaoUnb=8", 1},
        {"Unibanco 02 no special TED", situacao(409, "02"), "rgCamaraCompensacaoUnb=8", 0},
        {"Unibanco 04 payment order", situacao(409, "04"), "rgFinalidadeUnb=7", 1},
        {"Unibanco empty code cheque", situacao(409, ""), "rgFinalidadeUnb=8", 1},
        {"Unibanco 04 no salaries", situacao(409, "04"), "rgFinalidadeUnb=1", 0},
        {"CNAB 240 30 third button", situacao(237, "30", 0, false, true),
         "rgFinalidadeBradesco240=03", 1},
        {"CNAB 240 30 first button", situacao(237, "30", 0, false, true),
         "rgFinalidadeBradesco240=01", 0},
        {"CNAB 240 06 ninth button", situacao(237, "06", 0, false, true),
         "rgFinalidadeBradesco240=09", 1},
        {"CNAB 240 45 key", situacao(237, "45", 0, false, true), "DBM_chave_pix_TabPix", 1},
        {"PAGFOR names no button", situacao(237, "30"), "rgFinalidadeBradesco240=03", -1},
        {"Banrisul 45 key type", situacao(41, "45"), "ckb_Banrisul_tipo_chave_pix", 1},
        {"Banrisul 03 no key", situacao(41, "03"), "edt_Banrisul_chave_pix", 0},
        {"Banrisul 30 leaves the key", situacao(41, "30"), "edt_Banrisul_chave_pix", -1},
        {"Safra DOC clearing fixed", situacao(422, "DOC"), "rgCamaraCompensacaoSafra", 0},
        {"Sofisa 44 clearing fixed", situacao(637, "44"), "rgCamaraCompensacaoSofisa", 0},
        {"Sofisa 50 clearing free", situacao(637, "50"), "rgCamaraCompensacaoSofisa", 1},
        {"Sicoob 05 clearing free", situacao(756, "05"), "rgCamaraCompensacaoSicoob", 1},
        {"Sicoob 43 clearing fixed", situacao(756, "43"), "rgCamaraCompensacaoSicoob", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(opcional(ligado(c.s, c.controle)).toInt(), c.esperado);
    }
}

using PreparaTest = pagamentotest::LinhaTest;

TEST_F(PreparaTest, NewRowsOfTheBanksWhoseCodesAreData) {
    struct {
        const char* nome;
        int banco;
        const char* codigo;
        // What the columns must hold afterwards: x means the preparation left the mark put there
        // before, an empty value that the column was cleared.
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
        // One row serves all the cases, so four columns are marked afresh before each. The marks
        // tell untouched from cleared and from written: after Banrisul 05 the x in FINALIDADE_DOC
        // is still there, after Banrisul 45 the 123 is gone and 009 has replaced the x in
        // CODIGO_COMPENSACAO. Columns not marked here keep what an earlier case left in them.
        poe({{"CODIGO_COMPENSACAO", "x"},
             {"FINALIDADE_DOC", "x"},
             {"CODIGO_BARRA_BOLETO", "123"},
             {"ID_TIPO_CODBAR", "7"}});
        payment::PreparaCamposNovaLinha(c.banco, QString::fromLatin1(c.codigo), QString(), row);
        for (const auto& [coluna, valor] : c.depois)
            EXPECT_EQ(f(coluna).asString(), QString::fromLatin1(valor)) << coluna;
    }
}

// A new Banrisul PIX payment keeps the favoured account only for a key of
// type bank data; any other key is dropped for the supplier's to fill.
TEST_F(PreparaTest, BanrisulPixKeepsOnlyABankDataKey) {
    const struct {
        const char* tipo;
        const char* chave;
        const char* banco;
    } casos[] = {{"05", "conta", "237"}, {"01", "", ""}, {"", "", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The columns are filled again each round, because the round before may have cleared them.
        // Key and bank start the same in each case, so only TIPO_CHAVE decides: with 05 both stay,
        // with 01 or no type both go.
        poe({{"TIPO_CHAVE", c.tipo},
             {"CHAVE_PIX", "conta"},
             {"CODIGO_BANCO_FORNECEDOR", "237"},
             {"LINHA_DIGITAVEL_BLOCO1", "1"}});
        payment::PreparaCamposNovaLinha(41, QStringLiteral("45"), QString(), row);
        EXPECT_EQ(f("CHAVE_PIX").asString(), QString::fromLatin1(c.chave));
        EXPECT_EQ(f("CODIGO_BANCO_FORNECEDOR").asString(), QString::fromLatin1(c.banco));
        // The typed line of a slip is dropped whatever the key type, even where the bank data
        // stay.
        EXPECT_TRUE(f("LINHA_DIGITAVEL_BLOCO1").isNull());
    }
}

}  // namespace

// The tax controls a code shows: the INSS code, reference and fees panels of
// Itaú and Bradesco "CNAB 240", the same controls one by one on Banrisul,
// Sofisa and Sicoob, Real's IPVA instalment and FGTS box, Unibanco's GPS
// look-up.
TEST(PaineisModalidade, TaxControlsByCode) {
    struct Caso {
        const char* nome;
        SituacaoLinha s;
        // Names that start with pnl are looked for in paineisTributo, and mostra is searched for
        // any name. pnlParcelaIpvaReal starts the same way but is answered by mostra alone.
        const char* controle;  // a panel role, or a control shown or hidden
        int esperado;          // 1 shown, 0 hidden, -1 not named
    } casos[] = {
        {"Itaú 16 INSS code", situacao(341, "16"), "pnlCodigoPagamento", 1},
        {"Itaú 16 reference", situacao(341, "16"), "pnlNumReferencia", 1},
        {"Itaú 16 no fees", situacao(341, "16"), "pnlHonorario", 0},
        {"Itaú 22 fees", situacao(341, "22"), "pnlHonorario", 1},
        {"Itaú 22 no INSS code", situacao(341, "22"), "pnlCodigoPagamento", 0},
        {"Itaú 17 no reference", situacao(341, "17"), "pnlNumReferencia", 0},
        {"CNAB 240 16 INSS code", situacao(237, "16", 0, false, true), "pnlCodigoPagamento", 1},
        {"CNAB 240 22 fees", situacao(237, "22", 0, false, true), "pnlHonorario", 1},
        {"Banrisul 16", situacao(41, "16"), "edtBanrisulTributoCodPagamento", 1},
        {"Banrisul 17", situacao(41, "17"), "btnBanrisulTributoCodPagamento", 0},
        {"Sofisa 16", situacao(637, "16"), "edtSofisaTributoNumeroReferencia", 1},
        {"Sofisa 20", situacao(637, "20"), "edtSofisaTributoCodPagamento", 0},
        {"Sicoob 16", situacao(756, "16"), "Edt_CodigoPagamentoSicoob", 1},
        {"Sicoob 18", situacao(756, "18"), "DBText25", 0},
        {"Sicoob credit leaves them", situacao(756, "01"), "Edt_CodigoPagamentoSicoob", -1},
        {"Real 25 instalment", situacao(356, "25"), "pnlParcelaIpvaReal", 1},
        {"Real 27 no instalment", situacao(356, "27"), "pnlParcelaIpvaReal", 0},
        {"Real 11 FGTS box", situacao(356, "11"), "ckPagFGTSReal", 1},
        {"Real 16 no FGTS box", situacao(356, "16"), "ckPagFGTSReal", 0},
        {"Unibanco 07 GPS look-up", situacao(409, "07"), "psqCodPagGPSUnb", 1},
        {"Unibanco 05 no GPS look-up", situacao(409, "05"), "psqCodPagGPSUnb", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const VisaoModalidade v = VisaoDaModalidade(c.s);
        const QString nome = QString::fromLatin1(c.controle);
        // Remains -1 for a control the code does not name, as expected of Sicoob 01, a credit,
        // which must neither show nor hide the tax fields.
        int visto = -1;
        // A list that is set answers 1 or 0 for a panel; an unset one leaves the -1.
        // pnlParcelaIpvaReal is kept out because a set list would answer 0 just by lacking the
        // name, and the Real 27 row could then pass without the code ever hiding the panel.
        if (v.paineisTributo && nome.startsWith(QLatin1String("pnl")) &&
            nome != QLatin1String("pnlParcelaIpvaReal"))
            visto = v.paineisTributo->contains(nome) ? 1 : 0;
        // Runs after the list, so an entry here overrides its answer, and the last entry wins if a
        // name comes twice.
        for (const auto& [controle, on] : v.mostra)
            if (controle == nome)
                visto = on ? 1 : 0;
        EXPECT_EQ(visto, c.esperado);
    }
}
