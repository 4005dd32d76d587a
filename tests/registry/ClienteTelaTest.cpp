// The client screen: a new client's start values and its first save, the
// checks before the row is written, the translated constraint errors, the
// closing rules, the billing address and the map, the credit-limit requests
// and the read-only opening.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "RegistryFixture.h"
#include "TelaClienteFixture.h"
#include "core/Error.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "shell/Shell.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "ui/BandedGridView.h"

namespace clientetelatest {

using registry::TF_Entidade2_Cliente;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Fetches the connection registered as Data_Base on each call. The tests use it to see whether the
// screen has left a transaction open, and to roll that transaction back before the next case or
// the next read.
plat::Database& modulo() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// Fixture for the client screen. cadastros() seeds the common rows, cliente() adds an existing
// client, and abre() opens the screen and runs a test's actions in it. Without a cliente() call
// the party has no client row, and that is how the first-save test gets the screen in insert
// state.
class ClienteTelaTest : public telaclientefixture::TelaClienteTest {
  protected:
    // Seeds the company, the parameters, one client situation, the user's registration rights and
    // two parties. It writes no client row on purpose: tests that need one call cliente()
    // themselves.
    void cadastros() override {
        empresas("(1, 'Empresa Matriz', '11.222.333/0001-81')");
        sql("call pkg_talda.set_empresa(1)");
        // This rate comes back as a start value of a new client, where the test reads it through
        // displayText() and so expects the decimal comma: 0.033 becomes 0,033.
        sql("insert into talda_fin.parametros (codigo_empresa, percentual_mora_diaria) "
            "values (1, 0.033)");
        sql("insert into talda_ven.parametros (codigo_empresa, ativar_controle_anali_credito) "
            "values (1, 1)");
        // The only situation seeded here. Tests enter its code, 1, in CODIGO_SITUACAO and find its
        // key in sequencial_situacao_cliente; the code 999 used in the constraint test matches
        // nothing.
        sql("insert into talda_fin.situacao_cliente values (1, '1', 'NORMAL')");
        sql("insert into talda_ven.setup_entidade values (1, session_user)");
        // Gives the session user the registration right on every party type in the table. The
        // type's own id doubles as the row's key, so the generated keys cannot collide.
        sql("insert into talda_ven.item_setup_entidade (id_item_setup_entidade, "
            "id_setup_entidade, id_tipo_entidade, permissao_cadastro) "
            "select id_tipo_entidade, 1, id_tipo_entidade, 1 from talda_ven.tipo_entidade");
        // One person and one company. Most tests use 19906; 19907 is for the head-office CNPJ
        // check, which needs a party of type J.
        parte(19906, "F", "123.456.789-09");
        parte(19907, "J", "11.222.333/0001-81");
    }

    // Inserts a party whose id is also its code and part of its name, so 19906 becomes 'Parte
    // 19906'. The new-client test expects this name, the address and ISENTO again as start values,
    // so a change here must be made there too. The arguments are joined into the SQL text as they
    // are and must not contain a quote.
    void parte(int id, const char* tipo, const char* documento) {
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, "
            "tipo_entidade, cpf_cnpj, cep, endereco, numero, bairro, cidade, uf, rg_inscricao, "
            "numero_rg, fone, data_cadastro) values (" +
            std::to_string(id) + ", " + std::to_string(id) + ", 'Parte " + std::to_string(id) +
            "', 'Fantasia', '" + tipo + "', '" + documento +
            "', '14010-060', 'Rua Álvares Cabral', '100', 'Centro', 'Ribeirão Preto', 'SP', "
            "'ISENTO', '1234', '1633334444', current_date)");
    }
    // A client row of the party, as an earlier save of the screen left it.
    void cliente(int id, const std::string& extra = "") {
        // Despite its name, extra is not free SQL for more columns: it is the value of
        // limite_credito. With "100" both the column and the value are added; when it is empty
        // both are left out and the column takes its default. The row is that of a person (F), so
        // a test on a company has to insert its own.
        sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, "
            "tipo_pessoa, cgc, cep, cep_cobranca, sequencial_situacao_cliente, especie_pagamento, "
            "tipo_troca, status_compra, origem" +
            std::string(extra.empty() ? "" : ", limite_credito") + ") values (" +
            std::to_string(id) + ", " + std::to_string(id) +
            ", 'Parte', 'F', '123.456.789-09', '14010-060', '14010-060', 1, 'CO', 'CH', 1, 'C'" +
            (extra.empty() ? "" : ", " + extra) + ")");
        // An existing client also has its role row. Type 11 is the one whose rows the first-save
        // test counts.
        sql("insert into talda_ven.relacionamento_entidade values (nextval("
            "'talda_ven.sq_relacionamento_entidade'), " +
            std::to_string(id) + ", 11)");
    }

    // Opens the party's client screen directly and plays the user in it.
    void abre(int id, const std::function<void(TF_Entidade2_Cliente&)>& acao,
              bool somenteLeitura = false) {
        // The party is loaded and its client role chosen on the detail screen first. abre() hands
        // the client screen nothing but the read-only flag, so this is where the screen's party
        // has to come from.
        detalhe->PreparaDetalhe(id, false);
        detalhe->rbCliente->setChecked(true);
        auto* tela = plat::Form::create<TF_Entidade2_Cliente>();
        // Set before the screen is shown, so that the opening itself already runs in the wanted
        // mode.
        tela->setSomenteLeitura(somenteLeitura);
        ScriptedModalDriver driver;
        // The handler runs while the screen is open, inside showModal(). An action therefore has
        // to end by closing the screen, either with setModalResult() or with a button that closes
        // it; expectations on the stored row come after abre() has returned.
        driver.on(QStringLiteral("F_Entidade2_Cliente"),
                  [&](plat::Form& f) { acao(static_cast<TF_Entidade2_Cliente&>(f)); });
        tela->showModal();
        tela->release();
    }
    static plat::Field& campo(TF_Entidade2_Cliente& t, const char* nome) {
        return t.qryCliente.fieldByName(QString::fromLatin1(nome));
    }
    // Sets a field as typing in it would, opening an edit only when none is running. Several calls
    // in a row thus gather in one pending edit, which GravaCliente() writes or cancel() drops.
    static void poe(TF_Entidade2_Cliente& t, const char* nome, const plat::Value& v) {
        if (!t.qryCliente.editing())
            t.qryCliente.edit();
        campo(t, nome).setValue(v);
    }
};

}  // namespace

// Goes through the detail screen's own button instead of abre(), so the normal way into the client
// screen is covered as well. No client row exists yet, hence the insert state expected first.
TEST_F(ClienteTelaTest, ANewClientStartsWithItsStartValuesAndItsFirstSaveRegistersTheRole) {
    sql("update talda.config_talda set calculo_faturamento = 'METODO_A'");
    detalhe->PreparaDetalhe(19906, false);
    detalhe->rbCliente->setChecked(true);
    ScriptedModalDriver driver;
    // A failed ASSERT inside the handler leaves only the handler, and a handler that never ran
    // would fail nothing. Counting the saves and checking for 2 outside catches both.
    int salvos = 0;
    driver.on(QStringLiteral("F_Entidade2_Cliente"), [&](plat::Form& f) {
        auto& t = static_cast<TF_Entidade2_Cliente&>(f);
        EXPECT_EQ(t.qryCliente.state(), plat::DataSet::State::Insert);
        // The expected values come from different places: name, document, address and
        // INSCRICAO_ESTADUAL from the party, the late-payment rate from the parameters, and the
        // rest from the screen's own defaults. All are compared as displayed text, so flags appear
        // as 0 and 1.
        const struct {
            const char* coluna;
            const char* valor;
        } inicio[] = {
            {"ORIGEM", "C"},
            {"ID_ENTIDADE", "19906"},
            {"TIPO_PESSOA", "F"},
            {"RAZAO_SOCIAL", "Parte 19906"},
            {"CGC", "123.456.789-09"},
            {"CEP_COBRANCA", "14010-060"},
            {"ENDERECO_COBRANCA", "Rua Álvares Cabral"},
            {"ESPECIE_PAGAMENTO", "CO"},
            {"TIPO_TROCA", "CH"},
            {"BLOQUEIO_AUTOMATICO", "1"},
            {"UTILIZA_PARAMETRO_EXPORTACAO", "1"},
            {"STATUS_COMPRA", "1"},
            {"ORGAO_PUBLICO", "0"},
            {"QUEBRA_NOTA_ITENS", "0"},
            {"FORMA_ANALISE_CREDITO", "1"},
            {"PERCENTUAL_MORA_DIARIA", "0,033"},
            {"INSCRICAO_ESTADUAL", "ISENTO"},
        };
        for (const auto& c : inicio)
            EXPECT_EQ(campo(t, c.coluna).displayText().toStdString(), c.valor) << c.coluna;
        // Only the time of day is compared; the date part of the value is left open.
        EXPECT_EQ(campo(t, "COMPRA_SEG_HORARIO").asDateTime().time(), QTime(8, 0));
        EXPECT_TRUE(t.DBESITUACAO->isEnabled());
        // The situation is not among the start values checked above. A save without it is refused,
        // as the test of the checks before the post shows, so it has to be filled in first.
        poe(t, "CODIGO_SITUACAO", QStringLiteral("1"));
        ASSERT_TRUE(t.GravaCliente());
        ++salvos;
        // A second save writes the row again but no second relationship.
        poe(t, "CONTATO", QStringLiteral("Maria"));
        ASSERT_TRUE(t.GravaCliente());
        ++salvos;
        t.setModalResult(plat::mrOk);
    });
    detalhe->bbEditTipoEntidadeClick();
    ASSERT_EQ(salvos, 2);
    // The three parts show the client code taken from the party, the contact from the second save,
    // and the situation key 1 found from the code entered on the screen.
    EXPECT_EQ(sql("select codigo_cliente || ' ' || contato || ' ' || sequencial_situacao_cliente "
                  "from talda_fin.cliente where id_entidade = 19906"),
              "19906 Maria 1");
    // The count stays at 1 after two saves: the first registers the role and the second must find
    // it there.
    EXPECT_EQ(sql("select count(*) from talda_ven.relacionamento_entidade "
                  "where id_entidade = 19906 and id_tipo_entidade = 11"),
              "1");
}

// Each case breaks one column of a valid row and expects one message, the tab that holds the
// field, and an edit still open for correction.
TEST_F(ClienteTelaTest, ConstraintErrorsGiveTheirWarningAndTabAndNothingIsWritten) {
    cliente(19906);
    const struct {
        const char* coluna;
        plat::Value valor;
        QString mensagem;
        const char* aba;
    } casos[] = {
        {"CODIGO_SITUACAO", QStringLiteral("999"), "A situação do cliente não pode ser nula.",
         "tsDadosPessoais"},
        {"TIPO_TROCA", plat::Value(), "O tipo de troca não pode estar indefinido.",
         "tsPreferencias"},
        {"ESPECIE_PAGAMENTO", plat::Value(), "A espécie de pagamento não pode estar indefinida.",
         "tsPreferencias"},
        {"SEQUENCIAL_REGIAO_VENDA", 999, "Erro durante a gravação dos dados.\r", "tsRede"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        abre(19906, [&](TF_Entidade2_Cliente& t) {
            // A valid situation goes in first, so that only the column of the case can fail. In
            // the first case the next line replaces this 1 with 999.
            poe(t, "CODIGO_SITUACAO", QStringLiteral("1"));
            poe(t, c.coluna, c.valor);
            // Starting from another tab makes the jump to the faulty field visible. The region
            // case is the exception: its field is on tsRede itself, so there the tab must simply
            // stay.
            t.PageControl1->setActivePage(t.tsRede);
            ScriptedDialogs dialogs;
            dialogs.expect(c.mensagem);
            EXPECT_FALSE(t.GravaCliente());
            EXPECT_FALSE(dialogs.pending());
            // Exactly one dialog: the translated message must not be followed by a second, general
            // one.
            EXPECT_EQ(dialogs.log.size(), 1u);
            EXPECT_EQ(t.PageControl1->activePage()->objectName().toStdString(), c.aba);
            EXPECT_TRUE(t.qryCliente.editing());
            t.qryCliente.cancel();
            t.setModalResult(plat::mrCancel);
        });
        // Reads as situation 1, exchange type CH, payment kind CO and 0 for a null region. These
        // are the values cliente() wrote, and all cases share that row, so a value written by one
        // case would also show in the next.
        EXPECT_EQ(sql("select sequencial_situacao_cliente || tipo_troca || especie_pagamento "
                      "|| coalesce(sequencial_regiao_venda, 0) from talda_fin.cliente"),
                  "1CHCO0");
    }
}

// Covers both sides of each rule: freight may be charged with modalities 0 and 3 but not 1, and
// any modality passes when no freight is charged. The item limit is set to 10, so 10 passes and 11
// is refused with the limit quoted in the message.
TEST_F(ClienteTelaTest, ChecksBeforePostRefuseWithTheirMessageAndWriteNothing) {
    sql("update talda.config_talda set total_itens_nota = 10");
    cliente(19906);
    const struct {
        const char* nome;
        std::vector<std::pair<const char*, plat::Value>> valores;
        QString mensagem;  // empty: the save passes
    } casos[] = {
        {"frete modalidade 0", {{"COBRAR_FRETE_VENDA", 1}, {"CODIGO_MODALIDADE_FRETE", "0"}}, ""},
        {"frete modalidade 3", {{"COBRAR_FRETE_VENDA", 1}, {"CODIGO_MODALIDADE_FRETE", "3"}}, ""},
        {"frete modalidade 1",
         {{"COBRAR_FRETE_VENDA", 1}, {"CODIGO_MODALIDADE_FRETE", "1"}},
         "Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."},
        {"sem frete", {{"COBRAR_FRETE_VENDA", 0}, {"CODIGO_MODALIDADE_FRETE", "1"}}, ""},
        {"itens no limite", {{"QUEBRA_NOTA_ITENS", 1}, {"TOTAL_ITENS_QUEBRA", 10}}, ""},
        {"itens acima",
         {{"QUEBRA_NOTA_ITENS", 1}, {"TOTAL_ITENS_QUEBRA", 11}},
         "O total de itens para quebra da Nota Fiscal não pode ultrapassar 10!"},
        {"sem situacao",
         {{"CODIGO_SITUACAO", plat::Value()}},
         "Atenção! Informe o campo Situação na aba Dados Pessoais."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(19906, [&](TF_Entidade2_Cliente& t) {
            poe(t, "CODIGO_SITUACAO", QStringLiteral("1"));
            // The case's values go in after the valid situation, so the last case can take the
            // situation away again.
            for (const auto& [col, v] : c.valores)
                poe(t, col, v);
            ScriptedDialogs dialogs;
            if (!c.mensagem.isEmpty())
                dialogs.expect(c.mensagem);
            EXPECT_EQ(t.GravaCliente(), c.mensagem.isEmpty());
            EXPECT_FALSE(dialogs.pending());
            if (!c.mensagem.isEmpty()) {
                EXPECT_TRUE(t.qryCliente.editing());
                // The refused item count is the one value the screen resets: 11 becomes 0 in the
                // open edit, while the stored column stays null.
                if (QString::fromLatin1(c.nome) == QLatin1String("itens acima")) {
                    EXPECT_EQ(campo(t, "TOTAL_ITENS_QUEBRA").asInteger(), 0);
                }
                t.qryCliente.cancel();
            }
            t.setModalResult(plat::mrCancel);
        });
        if (!c.mensagem.isEmpty()) {
            // A null modality gives '-' and a null total gives -1, which together read --1. Any
            // stored modality or total would change the text.
            EXPECT_EQ(sql("select coalesce(codigo_modalidade_frete, '-') || "
                          "coalesce(total_itens_quebra, -1) from talda_fin.cliente"),
                      "--1");
        }
        // Undoes what a passing case has saved. Without it, modality 3 from the second case would
        // still be in the row when the third expects null, and the total of 10 would spoil the
        // check after the case with 11.
        if (modulo().inTransaction())
            modulo().rollback();
    }
}

// The three columns are filled in while the switch for fixed days is 0. The save succeeds without
// a message and empties them, so no day rules stay behind a switch that is off.
TEST_F(ClienteTelaTest, FixedDueDaysOffClearTheirColumns) {
    cliente(19906);
    abre(19906, [&](TF_Entidade2_Cliente& t) {
        poe(t, "UTILIZA_DIAS_FIXOS_VENCIMENTO", 0);
        poe(t, "TIPO_DIAS_PERMITIDOS", QStringLiteral("M"));
        poe(t, "DIAS_VENCIMENTO_PERMITIDOS", QStringLiteral("10;20"));
        poe(t, "DIAS_SEMANA_PERMITIDOS", QStringLiteral("2"));
        EXPECT_TRUE(t.GravaCliente());
        t.setModalResult(plat::mrOk);
    });
    // The x is joined on so that a row with all three columns cleared still gives a visible text;
    // any value left over would stand in front of it.
    EXPECT_EQ(
        sql("select coalesce(tipo_dias_permitidos, '') || coalesce(dias_vencimento_permitidos, "
            "'') || coalesce(dias_semana_permitidos, '') || 'x' from talda_fin.cliente"),
        "x");
}

TEST_F(ClienteTelaTest, AnInvalidHeadOfficeCnpjStopsTheSave) {
    sql("update talda.config_talda set utiliza_webservice_cep = 0");
    // Written out here because cliente() makes a person's row, while this party is a company and
    // the field under test is the CNPJ of its head office.
    sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, tipo_pessoa, "
        "cgc, cep, cep_cobranca, sequencial_situacao_cliente, especie_pagamento, tipo_troca, "
        "status_compra, origem) values (19907, 19907, 'P', 'J', '11.222.333/0001-81', "
        "'14010-060', '14010-060', 1, 'CO', 'CH', 1, 'C')");
    abre(19907, [&](TF_Entidade2_Cliente& t) {
        // Has the right length and punctuation but wrong check digits. The first twelve nines
        // weigh 58 in total, 58 times 9 is 522, the remainder by 11 is 5, and so the first digit
        // would have to be 6, not 9.
        poe(t, "CGC_MATRIZ", QStringLiteral("99.999.999/9999-99"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("CNPJ Matriz inválido! "));
        // Saves with the button instead of calling GravaCliente(), so the button's handler is
        // tested too. The refusal has to leave the edit open.
        testsupport::userClick(t.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(t.qryCliente.editing());
        t.qryCliente.cancel();
        t.setModalResult(plat::mrCancel);
    });
    EXPECT_EQ(sql("select coalesce(cgc_matriz, '-') from talda_fin.cliente"), "-");
}

// Leaving without saving does not get round the owner rule: the user answers No to the save
// question, still gets the warning, and the screen stays open. The client type picks the text,
// with 14 asking for a sales agent and 0 for an owner.
TEST_F(ClienteTelaTest, ARegistrationTypeThatDemandsAnOwnerKeepsTheScreenOpen) {
    cliente(19906);
    sql("insert into talda_fin.tipo_cadastro values (7, 7, 'COM DONO', 1, 0)");
    // The user is given type 7, so that the missing owner is the matter at hand and not a missing
    // right to the type.
    sql("insert into talda_fin.tipo_cadastro_usuario values (7, session_user)");
    const struct {
        int tipoCliente;
        QString aviso;
    } casos[] = {{0, QStringLiteral("É necessário incluir o proprietário")},
                 {14, QStringLiteral("É necessário incluir o Agente de Venda!")}};
    sql("insert into talda_fin.tipo_cliente (sequencial_tipo_cliente, codigo_tipo_cliente, "
        "descricao) values (14, 14, 'CATORZE')");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipoCliente);
        abre(19906, [&](TF_Entidade2_Cliente& t) {
            t.dbeTipoCadastro->setText(QStringLiteral("7"));
            poe(t, "CODIGO_TIPO_CLIENTE", c.tipoCliente);
            ScriptedDialogs dialogs;
            // The order matters: the save question comes first, and the owner warning follows
            // although the answer is No.
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), plat::mrNo);
            dialogs.expect(c.aviso);
            testsupport::userClick(t.B_Sair);
            EXPECT_FALSE(dialogs.pending());
            EXPECT_TRUE(t.isVisible());
            t.qryCliente.cancel();
            // The 7 in this field is what brought up the warning, so it is emptied before the
            // screen is closed for good.
            t.dbeTipoCadastro->setText(QString());
            t.setModalResult(plat::mrCancel);
        });
    }
}

// The same client is saved twice, first untouched and then with an adjusted limit of 5000. A
// single request at the end shows that the plain save made none.
TEST_F(ClienteTelaTest, ACreditLimitChangedOnTheScreenIsRequestedOnSave) {
    cliente(19906, "0");
    for (const bool muda : {false, true}) {
        SCOPED_TRACE(muda);
        abre(19906, [&](TF_Entidade2_Cliente& t) {
            if (muda)
                poe(t, "LIMITE_CREDITO_AJUSTADO", 5000);
            // The button saves and then closes the screen by itself, so no modal result is set
            // here.
            testsupport::userClick(t.B_Grava);
            EXPECT_FALSE(t.isVisible());
        });
    }
    // With a single row the max() calls just read its columns: value 5000.00, state P, origin EN
    // and the reason text for a first limit, which fits the client's starting limit of 0.
    EXPECT_EQ(sql("select count(*) || ' ' || max(valor_solicitado) || ' ' || max(situacao) || ' ' "
                  "|| max(origem) || ' ' || max(motivo) from talda_fin.limite_solicitacao"),
              "1 5000.00 P EN LIMITE DE CRÉDITO INICIAL");
}

// The right governs the button alone: the limit panel has to show in both rounds. The permission
// row is deleted and inserted anew each time, so exactly one row applies.
TEST_F(ClienteTelaTest, TheRequestButtonFollowsTheRightToRequest) {
    cliente(19906, "100");
    for (const int direito : {0, 1}) {
        sql("delete from talda_ven.permissao_analise_credito");
        sql("insert into talda_ven.permissao_analise_credito values (1, session_user, " +
            std::to_string(direito) + ")");
        abre(19906, [&](TF_Entidade2_Cliente& t) {
            EXPECT_EQ(t.B_SolicitarCredito->isEnabled(), direito == 1);
            // isVisibleTo() asks whether the panel would show if the screen did, so the answer
            // does not depend on the state of the screen's own window.
            EXPECT_TRUE(t.panLimiteCredito->isVisibleTo(&t));
            t.qryCliente.cancel();
            t.setModalResult(plat::mrCancel);
        });
    }
}

// Two modal windows are nested here. The second driver is set up inside the client screen's
// action, before the click that opens the request editor.
TEST_F(ClienteTelaTest, RequestingCreditFromTheScreenEntersOnePendingRequest) {
    cliente(19906, "100");
    sql("insert into talda_ven.permissao_analise_credito values (1, session_user, 1)");
    abre(19906, [&](TF_Entidade2_Cliente& t) {
        ScriptedModalDriver editor;
        editor.on(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"), [](plat::Form& f) {
            auto& d = static_cast<registry::TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
            // The request belongs to the client on the screen, so its code cannot be changed and
            // no other request can be started from here.
            EXPECT_FALSE(d.dbeCodigoCliente->isEnabled());
            EXPECT_FALSE(d.B_Novo->isEnabled());
            EXPECT_EQ(d.dbeRazaoSocial->text(), QStringLiteral("Parte"));
            d.MainTable->fieldByName(QStringLiteral("VALOR_SOLICITADO")).setValue(800);
            d.MainTable->fieldByName(QStringLiteral("MOTIVO"))
                .setValue(QStringLiteral("Aumento de compras"));
            testsupport::userClick(d.B_Grava);
        });
        testsupport::userClick(t.B_SolicitarCredito);
        // The client's own edit is dropped, yet the request must remain: it was saved by its
        // editor and does not depend on saving the client.
        t.qryCliente.cancel();
        t.setModalResult(plat::mrCancel);
    });
    // The origin is ES here, as against EN for a limit changed on the client screen itself. The
    // date is compared with a margin of 300 seconds, since the exact moment of the save is not
    // known.
    EXPECT_EQ(outra("select count(*) || ' ' || max(origem) || ' ' || max(situacao) || ' ' || "
                    "bool_and(usuario = session_user) || ' ' || "
                    "bool_and(abs(extract(epoch from data - localtimestamp(0))) < 300) || ' ' || "
                    "max(valor_solicitado) from talda_fin.limite_solicitacao"),
              "1 ES P true true 800.00");
}

// Starts with what the request tests share: client 19906 with a limit of 100 and a user who may
// request. A test about a missing right has to delete the permission again.
class SolicitacaoTest : public ClienteTelaTest {
  protected:
    void SetUp() override {
        // The base has to run first, because the rows added below refer to the party and the
        // situation it seeds.
        ClienteTelaTest::SetUp();
        cliente(19906, "100");
        sql("insert into talda_ven.permissao_analise_credito values (1, session_user, 1)");
    }
    // Writes a request straight to the table. The date is text with the time included, so a test
    // can place it to the second; value 700, reason 'M' and origin 'MA' are fixed and are checked
    // by the tests below.
    void solicitacao(int id, const std::string& data, const char* situacao) {
        sql("insert into talda_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, "
            "data, usuario, valor_solicitado, motivo, situacao, origem) values (" +
            std::to_string(id) + ", 19906, '" + data + "', session_user, 700, 'M', '" + situacao +
            "', 'MA')");
    }
};

// Both ends of the period are the same date. The request at 23:59 must be listed, while midnight
// of the next day and the last second of the day before must not, which leaves one row of three.
TEST_F(SolicitacaoTest, AOneDayPeriodListsTheWholeDay) {
    solicitacao(1, "2026-03-10 23:59:00", "P");
    solicitacao(2, "2026-03-11 00:00:00", "P");
    solicitacao(3, "2026-03-09 23:59:59", "P");
    auto* lista = plat::Form::create<registry::TF_Solicita_Alteracao_Limite_Credito>();
    lista->dtInicial->setDate(QDate(2026, 3, 10));
    lista->dtFinal->setDate(QDate(2026, 3, 10));
    lista->AbreLista();
    EXPECT_EQ(lista->MainTable.recordCount(), 1);
    // The list shows the stored origin 'MA' as a word.
    EXPECT_EQ(lista->MainTable.fieldByName(QStringLiteral("ORIGEM_SOLICITACAO")).asString(),
              QStringLiteral("Manual"));
    lista->release();
}

// State A makes the editor a mere view: the values are shown, but the fields and the save button
// are off.
TEST_F(SolicitacaoTest, AnApprovedRequestOpensWithoutSaving) {
    solicitacao(1, "2026-03-10 10:00:00", "A");
    auto* lista = plat::Form::create<registry::TF_Solicita_Alteracao_Limite_Credito>();
    lista->dtInicial->setDate(QDate(2026, 3, 10));
    lista->dtFinal->setDate(QDate(2026, 3, 10));
    lista->AbreLista();
    ScriptedModalDriver driver;
    bool visto = false;
    driver.on(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"), [&](plat::Form& f) {
        auto& d = static_cast<registry::TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
        visto = true;
        // Only the beginning is compared, so the number of decimals shown does not matter.
        EXPECT_TRUE(d.dbeValorSolicitado->text().startsWith(QStringLiteral("700")));
        EXPECT_EQ(d.dbeMotivo->text(), QStringLiteral("M"));
        EXPECT_FALSE(d.dbeValorSolicitado->isEnabled());
        EXPECT_FALSE(d.dbeMotivo->isEnabled());
        EXPECT_FALSE(d.B_Grava->isEnabled());
        d.MainTable->cancel();
        d.setModalResult(plat::mrCancel);
    });
    lista->B_AlteraClick();
    EXPECT_TRUE(visto);
    // The editor is a shared form that outlives its window. Its save button has to be on again
    // after closing, or the next request, perhaps a pending one, would open locked.
    EXPECT_TRUE(registry::F_Solicita_Alteracao_Limite_Credito_Detalhe->B_Grava->isEnabled());
    lista->release();
}

TEST_F(SolicitacaoTest, AUserWithoutTheRightGetsTheSalesParameterMessageAndTheWindowCloses) {
    // Removes the right that SetUp() granted; the sales parameter itself stays on from the seed
    // data.
    sql("delete from talda_ven.permissao_analise_credito");
    auto* lista = plat::Form::create<registry::TF_Solicita_Alteracao_Limite_Credito>();
    ScriptedModalDriver driver;
    bool fechou = false;
    driver.on(QStringLiteral("F_Solicita_Alteracao_Limite_Credito"), [&](plat::Form& f) {
        // Lets queued events run, so that a close requested while the window was opening takes
        // effect before its visibility is read.
        QCoreApplication::processEvents();
        fechou = !f.isVisible();
    });
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Parâmetro de Vendas \"Ativar Controle de Análise de Crédito\""));
    lista->showModal();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_TRUE(fechou);
    lista->release();
}

// Looks at the screen from several sides: locked controls, the ones that stay usable, a grid with
// a row in it, and at the end the stored data, which must be unchanged.
TEST_F(ClienteTelaTest, ReadOnlyOpeningDisablesEverythingButExitGridsAndMaps) {
    cliente(19906, "100");
    sql("insert into talda_fin.cliente_contato values (1, 19906, 'Contato', 'Gerente', '16', "
        "'c@x.com')");
    // A digest over the whole row as text, so a change in any column shows without naming the
    // columns.
    const std::string antes = sql("select md5(string_agg(c::text, '')) from talda_fin.cliente c");
    abre(
        19906,
        [&](TF_Entidade2_Cliente& t) {
            EXPECT_FALSE(t.qryCliente.editing());
            EXPECT_TRUE(t.B_Sair->isEnabled());
            EXPECT_FALSE(t.B_Grava->isEnabled());
            EXPECT_FALSE(t.B_SolicitarCredito->isEnabled());
            EXPECT_FALSE(t.sbPesquisaRegiao->isEnabled());
            EXPECT_TRUE(t.dbeContato->isReadOnly());
            EXPECT_FALSE(t.cbConsumidorFinal->isEnabled());
            EXPECT_TRUE(t.btnMapsPrincipal->isEnabled());
            plat::DBGrid* contatos = t.satelite(QStringLiteral("DBGrid16"));
            ASSERT_NE(contatos, nullptr);
            EXPECT_TRUE(contatos->isEnabled());
            EXPECT_EQ(t.qryContatoCliente.recordCount(), 1);
            auto* modifica = t.findChild<plat::SpeedButton*>(QStringLiteral("SpeedButton28"));
            ASSERT_NE(modifica, nullptr);
            EXPECT_FALSE(modifica->isEnabled());
            // A double click on the grid opens no editor: no message either.
            ScriptedDialogs dialogs;
            // Calls the grid's handler directly, if there is one. The grid stays enabled for
            // scrolling, so the read-only rule has to hold in the handler as well as in the
            // buttons.
            if (contatos->onDblClick)
                contatos->onDblClick(*contatos);
            testsupport::userClick(t.B_Sair);
            // An empty log covers both steps: no editor message after the double click and no
            // question about saving on the way out.
            EXPECT_TRUE(dialogs.log.empty());
            EXPECT_FALSE(t.isVisible());
        },
        true);
    EXPECT_EQ(sql("select md5(string_agg(c::text, '')) from talda_fin.cliente c"), antes);
    EXPECT_EQ(sql("select count(*) from talda_fin.limite_solicitacao"), "0");
}

TEST_F(ClienteTelaTest, TheBillingPostcodeFromTheServiceFillsTheAddress) {
    sql("update talda.config_talda set utiliza_webservice_cep = 1");
    // The detail screen holds this query open with the earlier setting. It has to be read again
    // for the switch to the postcode service to be seen.
    detalhe->Q_ConfigTalda.close();
    detalhe->Q_ConfigTalda.open();
    cliente(19906);
    const struct {
        const char* bairro;
        bool bairroTravado;
    } casos[] = {{"Centro", true}, {"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bairro);
        cepService.answer(200, respostaCep(QStringLiteral("ConsultaCep"),
                                           {{"3543402", "14010060", "Rua Álvares Cabral", "SP",
                                             "Ribeirão Preto", c.bairro}}));
        abre(19906, [&](TF_Entidade2_Cliente& t) {
            poe(t, "CEP_COBRANCA", QStringLiteral("14010-060"));
            // Emptied first, so that the street found after the lookup can only have come from the
            // service.
            poe(t, "ENDERECO_COBRANCA", plat::Value());
            EXPECT_TRUE(t.dbeCEPExit());
            EXPECT_EQ(campo(t, "ENDERECO_COBRANCA").asString(),
                      QStringLiteral("Rua Álvares Cabral"));
            EXPECT_EQ(campo(t, "CIDADE_COBRANCA").asString(), QStringLiteral("Ribeirão Preto"));
            EXPECT_EQ(campo(t, "UF_COBRANCA").asString(), QStringLiteral("SP"));
            EXPECT_EQ(campo(t, "BAIRRO_COBRANCA").asString(), QString::fromUtf8(c.bairro));
            // A district supplied by the service is locked; otherwise the field stays open for
            // typing. The street is supplied in both cases and is therefore locked in both.
            EXPECT_EQ(t.dbeBairroCobranca->isEnabled(), !c.bairroTravado);
            EXPECT_FALSE(t.dbeEnderecoCobranca->isEnabled());
            t.qryCliente.cancel();
            t.setModalResult(plat::mrCancel);
        });
    }
}

// The filter is static and needs neither screen nor database. It returns the key to let it through
// and a null character to swallow it. A minus counts only at the start and a point only once, so
// 12 takes a point but 12.5 does not. Backspace (8) and Ctrl+V (22) pass whatever the text, which
// is why pasted text has to be checked later, by the map button.
TEST(ClienteCoordenadaTest, TheCoordinateFilterLetsThroughOnlyADecimalNumber) {
    const struct {
        const char* texto;
        QChar tecla;
        QChar esperado;
    } casos[] = {
        {"", QLatin1Char('-'), QLatin1Char('-')},
        {"1", QLatin1Char('-'), QChar()},
        {"-", QLatin1Char('-'), QChar()},
        {"12", QLatin1Char('.'), QLatin1Char('.')},
        {"12.5", QLatin1Char('.'), QChar()},
        {"12", QLatin1Char('a'), QChar()},
        {"12", QLatin1Char('7'), QLatin1Char('7')},
        {"12", QChar(8), QChar(8)},
        {"12.5", QChar(22), QChar(22)},
        {"", QLatin1Char(','), QChar()},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(
            TF_Entidade2_Cliente::FiltraTeclaCoordenada(QString::fromLatin1(c.texto), c.tecla),
            c.esperado)
            << c.texto << " + " << int(c.tecla.unicode());
    }
}

TEST_F(ClienteTelaTest, TheMapButtonOpensTheCoordinatesAndRefusesPastedText) {
    cliente(19906);
    QStringList abertos;
    // The runner is shared by the whole process, and this one writes to a local list. It is
    // replaced before the screen opens, and the former one must be put back before the test ends.
    const plat::shell::Runner anterior =
        plat::shell::setRunner([&](const QString&, const QStringList& args) {
            abertos << args;
            return true;
        });
    abre(19906, [&](TF_Entidade2_Cliente& t) {
        poe(t, "LATITUDE", QStringLiteral("-23.55"));
        poe(t, "LONGITUDE", QStringLiteral("-46.63"));
        testsupport::userClick(t.btnMapsPrincipal);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Latitude e Longitude devem ser números decimais"));
        // 1e9 would do as a number in many parsers, but not as the plain decimal text wanted here.
        // Its message differs from the one for a missing coordinate, tried next.
        poe(t, "LATITUDE_COBRANCA", QStringLiteral("1e9"));
        poe(t, "LONGITUDE_COBRANCA", QStringLiteral("-46.63"));
        testsupport::userClick(t.btnMapsCobranca);
        dialogs.expect(QStringLiteral("precisam estar informados"));
        poe(t, "LATITUDE_COBRANCA", plat::Value());
        testsupport::userClick(t.btnMapsCobranca);
        EXPECT_FALSE(dialogs.pending());
        t.qryCliente.cancel();
        t.setModalResult(plat::mrCancel);
    });
    plat::shell::setRunner(anterior);
    // Three clicks but one address opened: the two refused ones never reach the runner.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0].toStdString(),
              "https://www.google.com/maps/search/?api=1&query=-23.55,-46.63");
}

// An unknown postcode refuses the whole save. The contact typed along with it stays in the open
// edit, while the table still has the old postcode followed by '-' for a null contact.
TEST_F(ClienteTelaTest, ARefusedBillingPostcodeWritesNothing) {
    cliente(19906);
    abre(19906, [&](TF_Entidade2_Cliente& t) {
        poe(t, "CEP_COBRANCA", QStringLiteral("99999-999"));
        poe(t, "CONTATO", QStringLiteral("Novo contato"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("CEP não encontrado!"));
        EXPECT_FALSE(t.GravaCliente());
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(t.qryCliente.editing());
        EXPECT_EQ(campo(t, "CONTATO").asString(), QStringLiteral("Novo contato"));
        t.qryCliente.cancel();
        t.setModalResult(plat::mrCancel);
    });
    EXPECT_EQ(sql("select cep_cobranca || coalesce(contato, '-') from talda_fin.cliente"),
              "14010-060-");
}

// Takes the route field through a known code, an unknown one and an empty one. Leaving the field
// builds the description from city, state and distance; an unknown code gives the message and
// clears the old description.
TEST_F(ClienteTelaTest, TheRouteDescriptionFollowsTheRouteCode) {
    cliente(19906);
    sql("insert into talda_fin.cidade_regiao values (5, 1, 12.5)");
    abre(19906, [&](TF_Entidade2_Cliente& t) {
        poe(t, "ID_CIDADE_REGIAO", 5);
        t.edtRotaExit();
        EXPECT_EQ(campo(t, "DESCRICAO_CIDADE_REGIAO").asString(),
                  QStringLiteral("Ribeirão Preto - SP - Km Rota 12.5"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("ATENÇÃO! Rota não localizado, por favor verifique!"));
        poe(t, "ID_CIDADE_REGIAO", 77);
        t.edtRotaExit();
        EXPECT_TRUE(campo(t, "DESCRICAO_CIDADE_REGIAO").isNull());
        // An empty code is no mistake, so no dialog is scripted for it.
        poe(t, "ID_CIDADE_REGIAO", plat::Value());
        t.edtRotaExit();
        EXPECT_FALSE(dialogs.pending());
        t.qryCliente.cancel();
        t.setModalResult(plat::mrCancel);
    });
}

// With both flags at 0 the rates are emptied and locked. One flag is enough to unlock them, as the
// second half shows with the note flag alone.
TEST_F(ClienteTelaTest, UntickingBothBenefitsEmptiesAndLocksTheRates) {
    cliente(19906);
    abre(19906, [&](TF_Entidade2_Cliente& t) {
        t.PageControl1->setActivePage(t.tsSuframa);
        poe(t, "ALIQUOTA_PIS", 1.65);
        poe(t, "ALIQUOTA_COFINS", 7.6);
        poe(t, "BENEFICIO_PIS_COFINS", 0);
        poe(t, "OBS_PIS_COFINS_BENEFICIO", 0);
        t.BeneficioPisCofinsClick();
        EXPECT_TRUE(campo(t, "ALIQUOTA_PIS").isNull());
        EXPECT_TRUE(campo(t, "ALIQUOTA_COFINS").isNull());
        EXPECT_FALSE(t.dbeAliquotaPis->isEnabled());
        poe(t, "OBS_PIS_COFINS_BENEFICIO", 1);
        t.BeneficioPisCofinsClick();
        EXPECT_TRUE(t.dbeAliquotaCofins->isEnabled());
        t.qryCliente.cancel();
        t.setModalResult(plat::mrCancel);
    });
}

// The flag is 1 only when the client has codes and none of them is for resale. Code 1 is marked as
// resale and code 2 is not, so no codes give 0, code 2 alone gives 1, and both together give 0.
TEST_F(ClienteTelaTest, TheFinalConsumerFlagFollowsTheCnaeCodesAndIsCommitted) {
    sql("update talda.config_talda set atualiza_consumidor_final = 1");
    cliente(19906);
    sql("insert into talda_ven.cnae values (1, '4711-3/02', 'Varejo', 1), (2, '5611-2/01', "
        "'Restaurante', 0)");
    const struct {
        std::vector<int> cnaes;
        const char* esperado;
    } casos[] = {{{}, "0"}, {{2}, "1"}, {{1, 2}, "0"}};
    for (const auto& c : casos) {
        sql("delete from talda_ven.cnae_cliente");
        for (int id : c.cnaes)
            sql("insert into talda_ven.cnae_cliente values (nextval('talda_ven.sq_cnae_cliente'), "
                "19906, " +
                std::to_string(id) + ")");
        // 9 is neither of the possible results, so an update that did nothing cannot pass for a
        // correct one.
        sql("update talda_fin.cliente set consumidor_final = 9");
        abre(19906, [&](TF_Entidade2_Cliente& t) {
            t.AtualizaConsumidorFinal();
            // The screen must still be in a transaction after the update. The flag itself has to
            // be committed all the same: the rollback below would otherwise take it away before it
            // is read.
            EXPECT_TRUE(modulo().inTransaction());
            t.qryCliente.cancel();
            t.setModalResult(plat::mrCancel);
        });
        if (modulo().inTransaction())
            modulo().rollback();
        EXPECT_EQ(outra("select consumidor_final from talda_fin.cliente"), c.esperado);
    }
}

// The stored names carry folders, once with slashes and once with backslashes; only the last part
// may be used, giving script.sh and laudo.pdf. The dates decide the order: the list starts with
// the newest entry, so the script comes first.
TEST_F(ClienteTelaTest, AnAttachmentIsWrittenUnderItsBaseNameAndAStrangeTypeIsAskedAbout) {
    cliente(19906);
    sql("insert into talda_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, "
        "data, historico, nome_arquivo, arquivo_ocorrencia) values (1, 19906, localtimestamp, "
        "'H', '../../evil/script.sh', 'echo'), (2, 19906, localtimestamp - interval '1 day', 'H', "
        "'C:\\docs\\laudo.pdf', '%PDF')");
    QStringList abertos;
    const plat::shell::Runner anterior =
        plat::shell::setRunner([&](const QString&, const QStringList& args) {
            abertos << args;
            return true;
        });
    abre(19906, [&](TF_Entidade2_Cliente& t) {
        ASSERT_EQ(t.Q_Ocorrencia.recordCount(), 2);
        t.Q_Ocorrencia.first();
        {
            // The dialog script lives only in this block. The question is answered No, so nothing
            // is opened, and the PDF after it has to open without any question.
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("O anexo \"script.sh\" não é um documento conhecido"),
                           plat::mrNo);
            t.btnArquivoClick();
            EXPECT_FALSE(dialogs.pending());
        }
        t.Q_Ocorrencia.next();
        t.btnArquivoClick();
        t.qryCliente.cancel();
        t.setModalResult(plat::mrCancel);
    });
    plat::shell::setRunner(anterior);
    ASSERT_EQ(abertos.size(), 1);
    const QFileInfo aberto(abertos[0]);
    EXPECT_EQ(aberto.fileName(), QStringLiteral("laudo.pdf"));
    // The file has to lie under the program's temporary folder, wherever the stored name pointed.
    EXPECT_TRUE(aberto.absolutePath().startsWith(frame::DiretorioTemporario()));
    QFile f(abertos[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF"));
}

// Code 0 lists the requests of all clients and 19908 only its own, whatever their state: the
// second request has state C and is still listed.
TEST_F(SolicitacaoTest, TheClientFilterListsOneClientOrAllAndRefusesAnUnknownCode) {
    parte(19908, "F", "529.982.247-25");
    sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social) values (19908, "
        "19908, 'Outro')");
    solicitacao(1, "2026-03-10 10:00:00", "P");
    sql("insert into talda_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, "
        "situacao) values (2, 19908, '2026-03-10 11:00:00', 'C')");
    auto* lista = plat::Form::create<registry::TF_Solicita_Alteracao_Limite_Credito>();
    lista->dtInicial->setDate(QDate(2026, 3, 10));
    lista->dtFinal->setDate(QDate(2026, 3, 10));
    lista->edtCliente->setText(QStringLiteral("0"));
    lista->AbreLista();
    EXPECT_EQ(lista->MainTable.recordCount(), 2);
    lista->edtCliente->setText(QStringLiteral("19908"));
    lista->B_LocalizaClick();
    EXPECT_EQ(lista->MainTable.recordCount(), 1);
    EXPECT_EQ(lista->lblRazaoSocial->caption(), QStringLiteral("Outro"));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Cliente não Cadastrado no Sistema!"));
    lista->edtCliente->setText(QStringLiteral("12345"));
    // The exit handler is called directly, so its exception reaches the test. The abort comes
    // after the message, and the unknown code is removed from the field.
    EXPECT_THROW(lista->edtClienteExit(), plat::SilentAbort);
    EXPECT_TRUE(lista->edtCliente->text().isEmpty());
    lista->release();
}

// The user enters numbers, and the save stores the keys found for them. Price table 10 belongs to
// company 2 while the session is in company 1, so no key is stored; table 11 is the company's own
// and gives key 2.
TEST_F(ClienteTelaTest, DerivedKeysComeFromTheCompanysPriceTableAndTheUsersRegistrationTypes) {
    cliente(19906);
    sql("insert into talda_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, "
        "codigo_empresa) values (1, 10, 'Outra empresa', 2), (2, 11, 'Nossa', 1)");
    sql("insert into talda_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) values "
        "(31, 31, 'LIBERADO'), (32, 32, 'SEM DIREITO')");
    sql("insert into talda_fin.tipo_cadastro_usuario values (31, session_user)");
    for (const int tabela : {10, 11}) {
        abre(19906, [&](TF_Entidade2_Cliente& t) {
            poe(t, "NUMERO_TABELA", tabela);
            t.dbeTipoCadastro->setText(QStringLiteral("31"));
            EXPECT_TRUE(t.GravaCliente());
            t.dbeTipoCadastro->setText(QString());
            t.setModalResult(plat::mrOk);
        });
        // Both rounds store registration type 31; only the price table key differs, with 0
        // standing for null.
        EXPECT_EQ(sql("select coalesce(sequencial_tabela_preco, 0) || ' ' || id_tipo_cadastro "
                      "from talda_fin.cliente"),
                  tabela == 10 ? "0 31" : "2 31");
    }
    // A type the user does not hold: the warning, and the old type stays.
    abre(19906, [&](TF_Entidade2_Cliente& t) {
        t.dbeTipoCadastro->setText(QStringLiteral("32"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Você não possui Permissão para Alterar o Tipo Cadastro!"));
        // The save still succeeds: a type the user may not use is left out with a warning instead
        // of stopping the rest, so 31 from the rounds before must remain.
        EXPECT_TRUE(t.GravaCliente());
        EXPECT_FALSE(dialogs.pending());
        t.dbeTipoCadastro->setText(QString());
        t.setModalResult(plat::mrOk);
    });
    EXPECT_EQ(sql("select id_tipo_cadastro from talda_fin.cliente"), "31");
}

}  // namespace clientetelatest
