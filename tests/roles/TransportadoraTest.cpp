// The carrier's screen opened from the entity detail's "&Detalhe": its row,
// the checks before the row is stored, the manager and subcontracting.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Query.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Transportadora.h"
#include "roles/U_Entidade2_Transportadora_Cartao.h"
#include "roles/U_Entidade2_Transportadora_Subcontratacao.h"
#include "support/Scripted.h"

using roles::TF_Entidade2_Transportadora;
using testsupport::ScriptedDialogs;

namespace {

using rolestest::kGravar;

// Reads the column from the screen's own data set, so a test sees the same current row as the
// bound editors. Setting a value through the returned reference skips the editor, so no typing or
// exit handling runs for it. The name goes in as Latin-1, which is enough for the plain column
// names used here.
plat::Field& campo(TF_Entidade2_Transportadora& t, const char* nome) {
    return t.QryTransportadora.fieldByName(QString::fromLatin1(nome));
}

// Gives every column as text whatever its type, so the code 7700 compares with "7700" and a flag
// with "0" or "1". A column that was cleared is expected to read as "".
QString valor(TF_Entidade2_Transportadora& t, const char* nome) {
    return campo(t, nome).asString();
}

// The tests work on two parties: 700 is a firm, Cooperativa Sul, with code 7700, and 701 is a
// person, João Criador, with code 7701. The id opens the screen and the code is what a clerk
// types, so the two must not be swapped.
class TransportadoraTest : public rolestest::TelaPapelTest {
  protected:
    void SetUp() override {
        TelaPapelTest::SetUp();
        // Payable accounts: two valid ones and a parent with a child.
        sql("insert into talda_ger.grupo_empenho values (901, 'Receitas de frete', 'R')");
        // Both rows hang from group 901, so that group goes in first. Their descriptions come back
        // in DESCRICAO_EMPENHO when a kind of subcontracting fills in its default account.
        sql("insert into talda_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) "
            "values (3101, 'Frete por carta', 901), (3102, 'Frete por CIOT', 901)");
        // Accounts 9101 and 9102 carry the numbers 3101 and 3102 in conta. Account 9201 names 9200
        // as its parent, and that alone makes 9200 a non-leaf; without the child row the refusal
        // test would find a valid account.
        sql("insert into talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
            "descricao, codigo_conta_pai) values (9101, 1, 3101, 'Frete por carta', null), "
            "(9102, 1, 3102, 'Frete por CIOT', null), (9200, 1, 4000, 'Fretes', null), "
            "(9201, 1, 4001, 'Fretes a pagar', 9200)");
        // A species has an id and a code: 9001 is what ESPECIE_TITULO_PAGAR stores, and CFR is
        // what CODIGO_ESPECIE shows.
        sql("insert into talda_fin.especie_titulo values (9001, 'CFR', 'Carta Frete'), "
            "(9002, 'CIO', 'CIOT')");
        // The defaults come in two sets: "cf" gives 3101, company 1 and species 9001, "ciot" gives
        // 3102, company 1 and species 9002. The update has no where clause, so it reaches whatever
        // configuration row there is.
        sql("update talda.config_talda set cte_codigo_empenho_cf = 3101, "
            "cte_codigo_empenho_ciot = 3102, cte_empresa_titulo_cf = 1, "
            "cte_especie_titulo_cf = 9001, cte_empresa_titulo_ciot = 1, "
            "cte_especie_titulo_ciot = 9002");
        // The last column tells the direction: 'S' is accepted as an outgoing situation, while 'E'
        // exists but is refused. Code 99 must stay out of this table, because a later case uses it
        // as the unregistered one.
        sql("insert into talda_fis.situacao_tributaria_pis_cofins values "
            "('01', 'Operação tributável', 'S'), ('50', 'Crédito na entrada', 'E')");
    }

    // Opens the screen through the detail's radio button and hands it to acao while it is open.
    // Each acao also has to close it, by B_Sair or by B_Grava; the stored row is read after this
    // call returns.
    void transportadora(int entidade,
                        const std::function<void(TF_Entidade2_Transportadora&)>& acao) {
        abre<TF_Entidade2_Transportadora>(entidade, detalhe->rbTransportadora,
                                          "F_Entidade2_Transportadora", acao);
    }
    // Reads the carrier's type number from the detail's parameters instead of fixing it here, so
    // the relation checks hold whatever number the setup gives.
    int tipo() {
        return int(
            detalhe->Q_Parametro_Setup.fieldByName(QStringLiteral("Transportadora")).asInteger());
    }
    // A carrier row stored for the party, as another session left it.
    void linha(int entidade, const std::string& colunas = {}, const std::string& valores = {}) {
        // The party's code becomes the carrier's sequence, as it does for a row made on the
        // screen. Extra columns and their values must each start with a comma and match in number,
        // for example ", codigo_conta_contabil" with ", 9200". If the party does not exist the
        // select yields nothing and no row is stored.
        sql("insert into talda_ven.transportadora (sequencial_transportadora, id_entidade, "
            "razao_social" +
            colunas + ") select codigo_entidade, id_entidade, nome" + valores +
            " from talda_ven.entidade where id_entidade = " + std::to_string(entidade));
    }
    // The save refused with that message; the row stays as typed.
    static void recusa(TF_Entidade2_Transportadora& t, const QString& mensagem) {
        ScriptedDialogs dialogs;
        dialogs.expect(mensagem);
        // The text has already been told by the dialog, so the exception only has to stop the
        // save. The row must be in edit or insert before this call.
        EXPECT_THROW(t.GravaTransportadora(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending()) << mensagem.toStdString();
        // Since the row is still being edited, the caller has to correct it or cancel it before
        // leaving; otherwise B_Sair asks whether to save.
        EXPECT_TRUE(t.QryTransportadora.editing());
    }
};

}  // namespace

// Follows one row from nothing to stored and then changed. The first save goes through the method,
// which leaves the screen open, and the second through the button, which closes it.
TEST_F(TransportadoraTest, ANewCarrierTakesThePartysCodeAndDefaultsAndSavesOnce) {
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        EXPECT_EQ(t.caption(), "Detalhes Transportadora");
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_TRUE(t.QryTransportadora.isEmpty());
        EXPECT_EQ(t.CNPJ_Empresa, "11.222.333/0001-81");
        // The data set was empty, so this first typing is what starts the insert and fills in the
        // defaults. The letters go in as "sp" and are expected as "SP" below.
        digita(t.dbeUfPlaca, QStringLiteral("sp"));
        ASSERT_EQ(t.QryTransportadora.state(), plat::DataSet::State::Insert);
        EXPECT_TRUE(t.B_Grava->isEnabled());
        // Only UF_PLACA was typed. The sequence, name, CGC and city belong to the party, and the
        // flags and codes are starting values.
        const std::pair<const char*, const char*> esperados[] = {
            {"SEQUENCIAL_TRANSPORTADORA", "7700"},  {"RAZAO_SOCIAL", "Cooperativa Sul"},
            {"CGC", "11.222.333/0001-81"},          {"INSCRICAO_ESTADUAL", "ISENTO"},
            {"CIDADE", "Ribeirão Preto"},           {"UF_PLACA", "SP"},
            {"ACEITA_OBS_SUBCONTRATO", "1"},        {"FORMA_DESCONTO", "R"},
            {"TIPO_TRANSPORTADOR", "NS"},           {"SUBCONTRATADO", "0"},
            {"GERAR_CONHECIMENTO_TRANSPORTE", "0"}, {"UTILIZA_SISTEMA_MONITORAMENTO", "0"}};
        // Inside this loop campo is the column name from the pair and hides the helper function of
        // that name, which is why the value is read through valor.
        for (const auto& [campo, esperado] : esperados)
            EXPECT_EQ(valor(t, campo), esperado) << campo;
        ASSERT_TRUE(t.GravaTransportadora());
        // The first save must tie the party to the carrier type once. The count is read again
        // after the second save, where a repeated insert would give 2.
        EXPECT_EQ(relacoes(700, tipo()), "1");
        EXPECT_FALSE(t.B_Grava->isEnabled());
        // The row is stored by now, so this typing edits it instead of starting another insert,
        // and it enables the save button again.
        digita(t.dbeCapacidadeCarga, QStringLiteral("12500"));
        t.B_Grava->click();
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // One string proves both saves: 7700 and SP come from the first, 12500 from the second. The
    // cast to int drops any decimals, and a null in any part would make the whole string null.
    EXPECT_EQ(outra("select sequencial_transportadora || '/' || uf_placa || '/' || "
                    "capacidade_carga::int from talda_ven.transportadora where id_entidade = 700"),
              "7700/SP/12500");
    EXPECT_EQ(outra("select count(*) from talda_ven.relacionamento_entidade where id_entidade = "
                    "700 and id_tipo_entidade = " +
                    std::to_string(tipo())),
              "1");
}

TEST_F(TransportadoraTest, ThePlateMaskFollowsThePartysCountry) {
    // The countries are set before the screens open, because the mask is checked straight after
    // opening with nothing typed.
    sql("update talda_ven.entidade set id_pais = 1 where id_entidade = 701");
    sql("update talda_ven.entidade set id_pais = 3 where id_entidade = 700");
    const struct {
        int entidade;
        const char* mascara;
    } casos[] = {{701, "LLL 0A00"}, {700, "LLL 000"}};
    for (const auto& c : casos) {
        transportadora(c.entidade, [&](TF_Entidade2_Transportadora& t) {
            EXPECT_EQ(t.dbePlaca->editMask(), c.mascara) << c.entidade;
            // No edit was started, so leaving asks nothing and no dialog has to be scripted.
            t.B_Sair->click();
        });
    }
}

TEST_F(TransportadoraTest, AStoredAccountMustBeALeafAndAVanishedOneIsDropped) {
    // Account 9200 exists but has child 9201, and 9999 matches no account at all. The rows are
    // stored beforehand, so the save meets an account that nobody chose on this screen.
    linha(700, ", codigo_conta_contabil", ", 9200");
    linha(701, ", codigo_conta_contabil", ", 9999");
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        // Only the plate's state changes, which shows that the stored account is checked on any
        // save and not just when it is edited.
        digita(t.dbeUfPlaca, QStringLiteral("PR"));
        recusa(t, QStringLiteral("A conta contábil não é do último nível !"));
        // Drops the refused change, so that B_Sair has nothing left to ask about.
        t.QryTransportadora.cancel();
        t.B_Sair->click();
    });
    // The dash stands for null: the refused save wrote nothing, not even the column that was
    // valid.
    EXPECT_EQ(outra("select coalesce(uf_placa, '-') from talda_ven.transportadora "
                    "where id_entidade = 700"),
              "-");
    transportadora(701, [&](TF_Entidade2_Transportadora& t) {
        digita(t.dbeUfPlaca, QStringLiteral("PR"));
        // No dialog is scripted here: a missing account does not block the save, it is simply
        // emptied.
        ASSERT_TRUE(t.GravaTransportadora());
        t.B_Sair->click();
    });
    // "nenhuma/PR" shows that the same save stored the typed state and replaced 9999 with null.
    EXPECT_EQ(outra("select coalesce(codigo_conta_contabil::text, 'nenhuma') || '/' || uf_placa "
                    "from talda_ven.transportadora where id_entidade = 701"),
              "nenhuma/PR");
}

TEST_F(TransportadoraTest, TransportDocumentChecksRunOnlyWithDocumentsOn) {
    linha(700);
    // Each failing case leaves one thing wrong, so its message points to one check. In the first
    // case the out-of-state series and the situation are both missing, yet it saves because gerar
    // is 0. A series of 0 counts as not informed.
    const struct {
        int gerar, serie, foraDoEstado, serieFora;
        const char* situacao;
        const char* mensagem;  // none: saved
    } casos[] = {
        {0, 0, 1, 0, "", nullptr},
        {1, 0, 0, 0, "01",
         "ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!"},
        {1, 1, 1, 0, "01",
         "ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento "
         "de Transporte!"},
        {1, 1, 0, 0, "",
         "ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento "
         "de Transporte!"},
        {1, 1, 0, 0, "99", "ATENÇÃO: Situação Tributária não cadastrada!"},
        {1, 1, 0, 0, "50",
         "ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!"},
        {1, 1, 1, 2, "01", nullptr},
    };
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.mensagem ? c.mensagem : "saved");
            // After a refused case the row is still in edit, and after a saved one it is not, so
            // this call has to work from both states. All five columns are then set again, so
            // nothing carries over from the case before.
            t.EditaLinha();
            campo(t, "GERAR_CONHECIMENTO_TRANSPORTE").setAsInteger(c.gerar);
            campo(t, "SERIE_TRANSPORTE").setAsInteger(c.serie);
            campo(t, "UTILIZA_SERIE_TRAN_FORA_ESTADO").setAsInteger(c.foraDoEstado);
            campo(t, "SERIE_TRANSPORTE_FORA_ESTADO").setAsInteger(c.serieFora);
            campo(t, "SITUACAO_TRIBUTARIA_PIS_COFINS").setAsString(QString::fromLatin1(c.situacao));
            if (c.mensagem)
                recusa(t, QString::fromUtf8(c.mensagem));
            else
                EXPECT_TRUE(t.GravaTransportadora());
        }
        // The last case was saved with "01", so this is the value left on the stored row.
        EXPECT_EQ(valor(t, "SITUACAO_TRIBUTARIA_PIS_COFINS"), "01");
        t.B_Sair->click();
    });
}

// The typed code is looked up to give the manager's name and, at the save, the id: 7701 becomes
// João Criador and then 701. A code that fails the lookup leaves both empty.
TEST_F(TransportadoraTest, TheManagerIsANaturalPersonAndAnEmptyCodeTakesItAway) {
    transportadora(701, [&](TF_Entidade2_Transportadora& t) {
        const QString naoLocalizado =
            QStringLiteral("ATENÇÃO! Gerente não localizado, por favor verifique!");
        {
            ScriptedDialogs dialogs;
            dialogs.expect(naoLocalizado);
            // The code does exist, but it belongs to a firm, and the screen answers just as it
            // would for a code it cannot find.
            digita(t.edtGerente, QStringLiteral("7700"));  // a legal entity
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(valor(t, "NOME_GERENTE"), "");
        }
        {
            // Refused again at the save, told unless the clerk is still in the edit.
            ScriptedDialogs dialogs;
            // Whether the edit still has focus decides if the message comes. An expected dialog
            // that never appears stays pending and would fail the check below, so it is announced
            // only when it is due.
            if (!t.edtGerente->hasFocus())
                dialogs.expect(naoLocalizado);
            EXPECT_THROW(t.GravaTransportadora(), plat::SilentAbort);
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(valor(t, "ID_ENTIDADE_GERENTE"), "");
        }

        digita(t.edtGerente, QStringLiteral("7701"));
        EXPECT_EQ(valor(t, "NOME_GERENTE"), "João Criador");
        ASSERT_TRUE(t.GravaTransportadora());
        EXPECT_EQ(valor(t, "ID_ENTIDADE_GERENTE"), "701");

        t.EditaLinha();
        campo(t, "CODIGO_GERENTE").clear();
        // The field was cleared directly, without passing through the editor, so the exit handler
        // is called by hand. It empties the name, and the save that follows empties the id.
        t.edtGerenteExit();
        EXPECT_EQ(valor(t, "NOME_GERENTE"), "");
        ASSERT_TRUE(t.GravaTransportadora());
        EXPECT_EQ(valor(t, "ID_ENTIDADE_GERENTE"), "");
        t.B_Sair->click();
    });
    EXPECT_EQ(outra("select coalesce(id_entidade_gerente::text, 'nenhum') from "
                    "talda_ven.transportadora where id_entidade = 701"),
              "nenhum");
}

// Uses one scripted dialog object for both questions: the second answer is added only after the
// first was used up.
TEST_F(TransportadoraTest, CancelOnCloseKeepsTheChanges) {
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        digita(t.dbeUfPlaca, QStringLiteral("MG"));
        ScriptedDialogs dialogs;
        dialogs.expect(kGravar, plat::mrCancel, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
        // mrNone means the screen did not close, and the typed "MG" is still in the row being
        // edited.
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        EXPECT_TRUE(t.QryTransportadora.editing());
        EXPECT_EQ(valor(t, "UF_PLACA"), "MG");
        // Yes saves, then leaves.
        dialogs.expect(kGravar, plat::mrYes, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        // Leaving by this button gives mrCancel even after a save, whereas B_Grava gives mrOk. The
        // database read below is what proves that the row was stored.
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
    EXPECT_EQ(outra("select uf_placa from talda_ven.transportadora where id_entidade = 700"), "MG");
}

namespace {

const QString kSoCartaFrete = QStringLiteral(
    "Para Transportadora do tipo Juridica só é permitido selecionar o Tipo Subcontratação - "
    "Carta Frete.");
const QString kSoContaOuCiot = QStringLiteral(
    "Para Transportadora do tipo Fisica só é permitido selecionar os Tipos Subcontratação - "
    "Conta Corrente e CIOT Manual.");

}  // namespace

TEST_F(TransportadoraTest, WithTheSwitchOnTheKindFollowsThePartysType) {
    // The switch is set before either screen opens. The positions in the group are 0 for CC, 1 for
    // CF, 2 for CI and 3 for automatic CIOT.
    sql("update talda.config_talda set cte_valida_cad_subcontratado = 1");
    // A legal entity: freight letter only, with the configured account,
    // company and species.
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        roles::AbaSubcontratacao& s = *t.Subcontratacao;
        // Ticking the box is enough to choose the kind for a firm: CF at position 1, with 3101,
        // company 1 and species CFR from the configuration.
        s.cbxSubcontratado->click();
        EXPECT_EQ(valor(t, "TIPO_SUBCONTRATACAO"), "CF");
        EXPECT_EQ(s.rdgTipoSubcontrato->itemIndex(), 1);
        EXPECT_EQ(valor(t, "CODIGO_EMPENHO_PAGAR"), "3101");
        EXPECT_EQ(valor(t, "DESCRICAO_EMPENHO"), "Frete por carta");
        EXPECT_EQ(valor(t, "EMPRESA_LOCAL_PAGAR"), "1");
        EXPECT_EQ(valor(t, "DESCRICAO_LOCAL_PAGAR"), "Empresa Matriz");
        EXPECT_EQ(valor(t, "CODIGO_ESPECIE"), "CFR");
        // These are all the positions except 1. After each refusal the column must still hold CF,
        // so every pass starts from the same state.
        for (int i : {0, 2, 3}) {
            ScriptedDialogs dialogs;
            dialogs.expect(kSoCartaFrete);
            escolhe(s.rdgTipoSubcontrato, i);
            EXPECT_FALSE(dialogs.pending()) << i;
            EXPECT_EQ(valor(t, "TIPO_SUBCONTRATACAO"), "CF") << i;
        }
        ASSERT_TRUE(t.GravaTransportadora());
        // The clerk sees the code CFR; the id behind it, 9001, is checked once the row is saved.
        EXPECT_EQ(valor(t, "ESPECIE_TITULO_PAGAR"), "9001");
        t.B_Sair->click();
    });
    // A person: current account or manual CIOT.
    transportadora(701, [&](TF_Entidade2_Transportadora& t) {
        roles::AbaSubcontratacao& s = *t.Subcontratacao;
        s.cbxSubcontratado->click();
        EXPECT_EQ(valor(t, "TIPO_SUBCONTRATACAO"), "CC");
        // Current account pays through no ledger account, so its search button is off; choosing CI
        // turns it on.
        EXPECT_FALSE(s.btnContaContabilPag->isEnabled());
        escolhe(s.rdgTipoSubcontrato, 2);
        EXPECT_EQ(valor(t, "TIPO_SUBCONTRATACAO"), "CI");
        EXPECT_EQ(valor(t, "CODIGO_EMPENHO_PAGAR"), "3102");
        EXPECT_EQ(valor(t, "CODIGO_ESPECIE"), "CIO");
        EXPECT_TRUE(s.btnContaContabilPag->isEnabled());
        // The kind is CI at this point, not the CC that ticking had set. A refusal that fell back
        // to the preset instead of the previous kind would show CC and fail.
        for (int i : {1, 3}) {
            ScriptedDialogs dialogs;
            dialogs.expect(kSoContaOuCiot);
            escolhe(s.rdgTipoSubcontrato, i);
            EXPECT_FALSE(dialogs.pending()) << i;
            EXPECT_EQ(valor(t, "TIPO_SUBCONTRATACAO"), "CI") << "back to the kind it had";
        }
        // Current account keeps no payable data.
        escolhe(s.rdgTipoSubcontrato, 0);
        EXPECT_EQ(valor(t, "TIPO_SUBCONTRATACAO"), "CC");
        for (const char* c :
             {"CODIGO_EMPENHO_PAGAR", "EMPRESA_LOCAL_PAGAR", "CODIGO_ESPECIE", "DESCRICAO_EMPENHO"})
            EXPECT_EQ(valor(t, c), "") << c;
        ASSERT_TRUE(t.GravaTransportadora());
        t.B_Sair->click();
    });
}

TEST_F(TransportadoraTest, WithTheSwitchOffAnyKindStandsWithoutPresetOrDefaultAccount) {
    // The configuration is left alone here, so this test relies on the switch being off in the
    // data it starts from.
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        roles::AbaSubcontratacao& s = *t.Subcontratacao;
        s.cbxSubcontratado->click();
        EXPECT_EQ(valor(t, "TIPO_SUBCONTRATACAO"), "");
        EXPECT_EQ(s.rdgTipoSubcontrato->itemIndex(), -1);
        {
            ScriptedDialogs dialogs;
            dialogs.expect(
                QStringLiteral("ATENÇÃO: É necessário informar o Tipo de Subcontratação."));
            EXPECT_THROW(t.GravaTransportadora(), plat::SilentAbort);
            // The refusal also brings forward the page where the missing kind is chosen.
            EXPECT_EQ(t.PageControl1->activePage(), t.tsFreteVenda);
        }
        // With the switch on, a firm was refused position 0; here both choices stand without a
        // dialog. The loop ends on 1, so the checks after it are about CF.
        for (int i : {0, 1}) {
            escolhe(s.rdgTipoSubcontrato, i);
            EXPECT_EQ(s.rdgTipoSubcontrato->itemIndex(), i);
        }
        EXPECT_EQ(valor(t, "TIPO_SUBCONTRATACAO"), "CF");
        // The switch also governs the default account: 3101 is configured but not filled in, while
        // the company and the species still are.
        EXPECT_EQ(valor(t, "CODIGO_EMPENHO_PAGAR"), "") << "no default account";
        EXPECT_EQ(valor(t, "EMPRESA_LOCAL_PAGAR"), "1") << "the default company still";
        EXPECT_EQ(valor(t, "CODIGO_ESPECIE"), "CFR");
        // A paid kind needs its account.
        recusa(t, QStringLiteral("ATENÇÃO! É necessário informar a \"Conta Contábil\" na aba "
                                 "Frete Venda, por favor verifique."));
        ScriptedDialogs dialogs;
        // The refused row is still in edit, so leaving asks about it; the scripted answer is No.
        dialogs.expect(kGravar, plat::mrNo, QStringLiteral("Mensagem"));
        t.B_Sair->click();
    });
}

TEST_F(TransportadoraTest, TheCardGroupIsForAutomaticCiotAndUntickingClearsTheCard) {
    // The switch is off here as well, so a person may go through all four kinds, CF included.
    transportadora(701, [&](TF_Entidade2_Transportadora& t) {
        roles::AbaSubcontratacao& s = *t.Subcontratacao;
        s.cbxSubcontratado->click();
        const struct {
            int indice;
            bool cartao;
        } casos[] = {{0, false}, {1, false}, {2, false}, {3, true}};
        // Position 3 comes last on purpose: it leaves the card group showing and its fields ready
        // to be filled below.
        for (const auto& c : casos) {
            escolhe(s.rdgTipoSubcontrato, c.indice);
            // isHidden looks at the group's own flag. isVisible would also be false whenever the
            // page around it is not the one shown.
            EXPECT_EQ(!s.gbCartao->isHidden(), c.cartao) << c.indice;
        }
        campo(t, "NUMERO_CARTAO").setAsString(QStringLiteral("5000 1234"));
        campo(t, "PORTADOR_NOME").setAsString(QStringLiteral("João Criador"));
        campo(t, "STATUS").setAsString(QStringLiteral("Ativo - 01/01/2026"));
        // The card type is set through the list and not the field. Unticking must therefore empty
        // the list too, or the save could write the leftover key 2 back into TIPO_CARTAO.
        t.Cartao->DBLookupComboBox1->setKeyValue(plat::Value(2));
        // The same click that ticked the box at the start now unticks it.
        s.cbxSubcontratado->click();
        for (const char* c :
             {"NUMERO_CARTAO", "PORTADOR_NOME", "STATUS", "TIPO_SUBCONTRATACAO", "TIPO_CARTAO"})
            EXPECT_EQ(valor(t, c), "") << c;
        EXPECT_TRUE(s.gbCartao->isHidden());
        ASSERT_TRUE(t.GravaTransportadora());
        EXPECT_EQ(valor(t, "TIPO_CARTAO"), "") << "the emptied list writes nothing";
        t.B_Sair->click();
    });
}

TEST_F(TransportadoraTest, APersonHoldsItsOwnCardAFirmNamesItsHolder) {
    // Gives the person an identity number to be copied, so that PORTADOR_RG can be told apart from
    // a field that was never filled.
    sql("update talda_ven.entidade set numero_rg = '12345' where id_entidade = 701");
    const struct {
        int entidade;
        bool livre;
        const char* nome;
    } casos[] = {{701, false, "João Criador"}, {700, true, ""}};
    for (const auto& c : casos) {
        transportadora(c.entidade, [&](TF_Entidade2_Transportadora& t) {
            roles::AbaCartao& cartao = *t.Cartao;
            t.EditaLinha();
            // The row is put in edit first and the holder's page opened after it; the holder's
            // data is read only once both are done.
            cartao.PageControl2->setActivePage(cartao.tsPortador);
            EXPECT_EQ(cartao.dbePortadorNome->isEnabled(), c.livre) << c.entidade;
            EXPECT_EQ(cartao.dbePortadorCPF->isEnabled(), c.livre) << c.entidade;
            EXPECT_EQ(valor(t, "PORTADOR_NOME"), c.nome) << c.entidade;
            // For the person the fields are locked, so the values can only have come from the
            // party. The firm's holder is left blank for the clerk to type.
            if (!c.livre) {
                EXPECT_EQ(valor(t, "PORTADOR_RG"), "12345");
                EXPECT_EQ(valor(t, "PORTADOR_CPF"), "123.456.789-09");
            }
            // Opening the row for edit was enough to leave a pending change, so it is dropped
            // before leaving.
            t.QryTransportadora.cancel();
            t.B_Sair->click();
        });
    }
}
