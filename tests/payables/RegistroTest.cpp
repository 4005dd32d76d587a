// The payable title record: a new title's defaults, the checks before a post
// (each refusing with its message and keeping what was typed), the columns
// the update object stores, a save the database refuses, the delete rules
// and the gate that keeps approved titles read-only.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "payables/PagarFixture.h"
#include "support/Scripted.h"
#include "ui/Clock.h"

using pagartest::PagarTest;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Drives the payable title's dataset and list screen against a PostgreSQL test database, checking
// what a post, a save, a delete and an edit do to a title. Tests work on the current row of
// titulo(): novo() or localiza() puts one there, f() reaches its fields, and recusa() posts it
// expecting a refusal. Starting data is changed straight in the tables with admin(), so a test
// that alters a title already loaded runs pesquisa() again before locating it. Dialogs and modal
// forms are answered by scripts, which must be set up before the call that opens them.
const QString kDetalhe = QStringLiteral("F_Titulo_Pagar_Detalhe");

// GoogleTest builds a new fixture object for each test, so SetUp builds the screen and runs the
// search again every time. Members added here are not shared between tests.
class RegistroTest : public PagarTest {
  protected:
    // The search comes last because it loads the titles that localiza() later looks among. What it
    // loads is a snapshot: rows changed afterwards through admin() need another search to be seen.
    void SetUp() override {
        PagarTest::SetUp();
        cria();
        pesquisa(true, true, true, 0);
    }

    // Looks the field up on the current row of titulo(), so the same call reads another title once
    // the dataset has moved.
    plat::Field& f(const char* nome) { return titulo().fieldByName(QString::fromLatin1(nome)); }

    // A new row with its defaults, filled as a clerk fills it.
    void novo() {
        // The append must come first: it opens the new row and gives it the defaults that the
        // values below are laid over.
        titulo().append();
        f("NUMERO_TITULO").setAsString("NOVO-1");
        f("CODIGO_FORNECEDOR").setAsInteger(9901);
        f("RAZAO_SOCIAL_FORNECEDOR").setAsString("Almeida & Souza Advogados Associados");
        f("DATA_VENCIMENTO_ORIGINAL").setAsDateTime(QDateTime(hoje(20), QTime(0, 0)));
        // The time of day is deliberate data: SavedNullsFollowTheStorageRules expects the stored
        // due date to be at midnight, which would prove nothing if the time were already zero
        // here.
        f("DATA_VENCIMENTO").setAsDateTime(QDateTime(hoje(20), QTime(15, 30)));
        f("VALOR").setAsString("1500,00");
    }

    // The post refused with that message, the row still in its editing
    // state with what was typed.
    void recusa(const QString& mensagem) {
        // Taken before the post, so the helper serves both a new row (Insert) and an existing one
        // (Edit).
        const plat::DataSet::State antes = titulo().state();
        ScriptedDialogs dialogs;
        dialogs.expect(mensagem);
        // The refusal arrives as a dialog followed by SilentAbort. Checking that no scripted
        // dialog is pending proves that the message was really shown and that the post did not
        // abort for another reason.
        EXPECT_THROW(titulo().post(), plat::SilentAbort) << mensagem.toStdString();
        EXPECT_FALSE(dialogs.pending()) << mensagem.toStdString();
        EXPECT_EQ(titulo().state(), antes);
    }

    // Moves titulo() to the title with this key and returns whether it was found. It searches the
    // loaded rows, so callers assert the result before touching any field.
    bool localiza(qint64 chave) {
        return titulo().locate("SEQUENCIAL_TITULO_PAGAR",
                               {plat::Value(static_cast<long long>(chave))});
    }

    // Days are counted from the application's own clock, so the expected dates agree with the ones
    // the screen computes. A negative count gives a past day: hoje(-6) is six days ago.
    static QDate hoje(int dias = 0) { return plat::Clock::now().date().addDays(dias); }
};

// ------------------------------------------------------------------ defaults

TEST_F(RegistroTest, TheFirstGrantedSpeciesIsDupThenTitThenAnyOther) {
    struct Caso {
        const char* concedidas;
        const char* especie;
    };
    // Each round removes the species preferred in the one before. With 821 and 822 granted the
    // default is TIT; with 822 alone it is NF; with no grant the code stays empty and the
    // identifier reads 0.
    const Caso casos[] = {{"820,821,822", "DUP"}, {"821,822", "TIT"}, {"822", "NF"}, {"", ""}};
    for (const Caso& c : casos) {
        admin("delete from talda_fin.especie_titulo_usuario where usuario = 'DEMO'");
        // The empty case skips the insert, because PostgreSQL cannot work out the type of an empty
        // array[] and would reject the statement.
        if (*c.concedidas)
            admin(std::string("insert into talda_fin.especie_titulo_usuario select id, 'DEMO' from "
                              "unnest(array[") +
                  c.concedidas + "]) id");
        titulo().append();
        EXPECT_EQ(f("CODIGO_ESPECIE").asString(), QString::fromLatin1(c.especie)) << c.concedidas;
        if (!*c.concedidas) {
            EXPECT_EQ(f("SEQUENCIAL_ESPECIE_TITULO").asInteger(), 0);
        }
        // Drops the unposted row so that the next round's append computes its defaults afresh from
        // the new grants.
        titulo().cancel();
    }
}

TEST_F(RegistroTest, ANewTitleBelongsToTheChosenCompanyOrTheSessionsWithTheSessionsPlace) {
    // Gives company 1 a place that differs from its own code, so the two fields cannot be
    // confused: the first new title must show company 1 and place 2.
    admin(
        "update talda_fin.parametros set codigo_empresa_local_tit_pagar = 2 where codigo_empresa = "
        "1");
    titulo().append();
    EXPECT_EQ(f("CODIGO_EMPRESA").asInteger(), 1);
    EXPECT_EQ(f("CODIGO_EMPRESA_LOCAL").asInteger(), 2);
    EXPECT_EQ(f("ORIGEM").asString(), QStringLiteral("D"));
    EXPECT_EQ(f("MODALIDADE_PAGAMENTO").asString(), QStringLiteral("00"));
    EXPECT_EQ(f("DESC_TIPO_DESCONTO").asString(), QStringLiteral("%"));
    EXPECT_EQ(f("CODIGO_INDICE").asInteger(), 1);
    EXPECT_EQ(f("DATA_EMISSAO").asDateTime().date(), hoje());
    // The issue date defaults to the day alone, without the current time.
    EXPECT_EQ(f("DATA_EMISSAO").asDateTime().time(), QTime(0, 0));
    EXPECT_EQ(f("USUARIO_CRIACAO").asString(), QStringLiteral("demo"));
    titulo().cancel();
    // Choosing a company in the list's combo overrides the session's one on the next append: the
    // company changes from 1 to 2, while the place is still 2.
    l->Combo_Empresa->setKeyValue(plat::Value(2LL));
    titulo().append();
    EXPECT_EQ(f("CODIGO_EMPRESA").asInteger(), 2);
    EXPECT_EQ(f("CODIGO_EMPRESA_LOCAL").asInteger(), 2);
    titulo().cancel();
}

// ------------------------------------------------------------------ checks

TEST_F(RegistroTest, EachCheckRefusesThePostWithItsMessage) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
    };
    // Each case spoils one thing in an otherwise valid row. The preparation runs after novo() has
    // filled the row, so the cases that change a table show that the post checks the database as
    // it stands at that moment, not as it was when the supplier was typed.
    const Caso casos[] = {
        {"no supplier", [this] { f("RAZAO_SOCIAL_FORNECEDOR").clear(); },
         QStringLiteral("Fornecedor inexistente ou inativo!")},
        {"inactive supplier",
         [this] {
             admin("update talda_mat.fornecedor set situacao = 'I' where codigo_fornecedor = 9901");
         },
         QStringLiteral("ATENÇÃO: Este fornecedor está inativo !")},
        {"inactive entity",
         [this] { admin("update talda_ven.entidade set ativa = 0 where id_entidade = 901"); },
         QStringLiteral("Esse Fornecedor encontra-se inativado no Sistema")},
        {"contract missing", [this] { f("ORIGEM").setAsString("T"); },
         QStringLiteral("É necessário informar o contrato !")},
        {"company not permitted", [this] { f("CODIGO_EMPRESA").setAsInteger(4); },
         QStringLiteral("Empresa não permitida para este usuário! ")},
        {"discount without date", [this] { f("DESCONTO").setAsInteger(5); },
         QStringLiteral("não foi informado a Data Limite do Desconto")},
        {"species not granted", [this] { admin("delete from talda_fin.especie_titulo_usuario"); },
         QStringLiteral("Espécie de título não permitida para o usuário!")},
    };
    // Company 4 has to exist without being granted to the user, so that the refusal is about
    // permission and not about an unknown company.
    admin(
        "insert into talda_fis.empresa (codigo_empresa, razao_social) values (4, 'Sem permissão')");
    for (const Caso& c : casos) {
        novo();
        c.prepara();
        recusa(c.mensagem);
        EXPECT_EQ(f("NUMERO_TITULO").asString(), QStringLiteral("NOVO-1")) << c.nome;
        titulo().cancel();
        // Undoes what the case did to the tables; otherwise an inactive supplier, for example,
        // would make the following cases fail with the wrong message. Changes to the row itself go
        // with the cancel. The grants are usually still there, hence the conflict clause.
        admin(
            "update talda_mat.fornecedor set situacao = 'A'; update talda_ven.entidade set ativa = "
            "1;"
            "insert into talda_fin.especie_titulo_usuario values (820, 'DEMO'), (821, 'DEMO'), "
            "(822, 'DEMO') on conflict do nothing");
    }
}

// Unlike the refusals above, this one is an ordinary exception with no message scripted. The row
// still stays in Insert, so the code can be corrected.
TEST_F(RegistroTest, AnUnknownSpeciesCodeIsAConversionError) {
    novo();
    f("CODIGO_ESPECIE").setAsString("XYZ");
    EXPECT_THROW(titulo().post(), plat::ConvertError);
    EXPECT_EQ(titulo().state(), plat::DataSet::State::Insert);
}

TEST_F(RegistroTest, ATypedTitleOutsideTheEmissionWindowIsRefusedNamingBothLimits) {
    // Sets a window of five days back. An issue date six days ago is refused and one exactly five
    // days ago is accepted, which pins the lower limit as inclusive.
    admin(
        "insert into talda_fis.parametro_contabil (nome, valor_n) values "
        "('p$dias_emissao_titulo_avulso', 5)");
    novo();
    f("DATA_EMISSAO").setAsDateTime(QDateTime(hoje(-6), QTime(0, 0)));
    // The message names the first and last permitted day. If today were 10/03/2027, the text would
    // end in "05/03/2027 e 10/03/2027".
    const QString limites =
        hoje(-5).toString("dd/MM/yyyy") + QStringLiteral(" e ") + hoje().toString("dd/MM/yyyy");
    {
        ScriptedDialogs dialogs;
        dialogs.expect(
            QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre ") + limites,
            plat::mrOk, QStringLiteral("Atenção"));
        EXPECT_THROW(titulo().post(), plat::SilentAbort);
    }
    // Corrects the same row that was just refused and posts it again, outside the block, so the
    // dialog script is already gone and no message is expected.
    f("DATA_EMISSAO").setAsDateTime(QDateTime(hoje(-5), QTime(0, 0)));
    titulo().post();
    EXPECT_EQ(titulo().state(), plat::DataSet::State::Browse);
}

TEST_F(RegistroTest, TheDueDateDistanceCountsOnlyWhenTheTitleHasCostRows) {
    admin("update talda_fin.parametros set dias_vencimento_futuro_pagar = 30");
    ASSERT_TRUE(localiza(820001));
    // The two dates are 31 days apart, one more than the limit of 30 set above. The same edit is
    // made twice, first without and then with a cost row, so the cost row is the one thing that
    // decides.
    auto prepara = [this] {
        titulo().edit();
        f("DATA_EMISSAO").setAsDateTime(QDateTime(QDate(2027, 3, 1), QTime(0, 0)));
        f("DATA_VENCIMENTO").setAsDateTime(QDateTime(QDate(2027, 4, 1), QTime(0, 0)));
    };
    prepara();
    titulo().post();
    // Discards the change just posted, so that the second round starts from the title as it was
    // loaded.
    titulo().cancelUpdates();
    admin(
        "insert into talda_fin.custo_titulo_pagar (sequencial_titulo_pagar, valor) values (820001, "
        "1250)");
    detalhe()->Q_Custo_Titulo_Pagar->close();  // read again, as the editor's show does
    prepara();
    recusa(QStringLiteral("Data vencimento maior que 30 dias!"));
    titulo().cancel();
}

TEST_F(RegistroTest, TheFavouredPartyOfAnApprovedTitleCannotChangeOrGo) {
    // Gives the same favoured party to the approved title 820004 and to 820001, which is not
    // approved. The search that follows is needed because SetUp loaded both before this update.
    admin(
        "update talda_fin.titulo_pagar set codigo_favorecido = 9902 where sequencial_titulo_pagar "
        "in (820001, 820004)");
    pesquisa(true, true, true, 0);
    const QString msg = QStringLiteral("O Favorecido não pode ser alterado com o Título Aprovado");
    // Both ways of losing the party are refused: the first pass replaces 9902 with 9901, the
    // second clears the field.
    for (const bool remove : {false, true}) {
        ASSERT_TRUE(localiza(820004));
        titulo().edit();
        if (remove)
            f("CODIGO_FAVORECIDO").clear();
        else
            f("CODIGO_FAVORECIDO").setAsInteger(9901);
        recusa(msg);
        titulo().cancel();
    }
    // The counterpart: clearing the same party on 820001 posts without a message, so it is the
    // approval that blocks the change.
    ASSERT_TRUE(localiza(820001));
    titulo().edit();
    f("CODIGO_FAVORECIDO").clear();
    titulo().post();
    EXPECT_EQ(titulo().state(), plat::DataSet::State::Browse);
}

TEST_F(RegistroTest, ATypedAbatementIsReplacedByTheOccurrencesSum) {
    ASSERT_TRUE(localiza(820001));
    titulo().edit();
    f("ABATIMENTO").setAsString("50");
    titulo().post();
    // The typed 50 is gone as soon as the post returns, without a save or a new search.
    EXPECT_EQ(f("ABATIMENTO").asCurrency(), plat::Currency());
}

// ------------------------------------------------------------------ storing

TEST_F(RegistroTest, SavedNullsFollowTheStorageRules) {
    novo();
    for (const char* nome : {"MULTA", "MORA_DIARIA", "DESPESAS", "DESCONTO_DIARIO", "VALOR_JUROS",
                             "JUROS_MULTA", "JUROS_MORA", "VALOR_DOCUMENTO"})
        f(nome).clear();
    // The key is already on the row before the save. It is read now so that the stored row can be
    // found afterwards.
    const qint64 chave = f("SEQUENCIAL_TITULO_PAGAR").asInteger();
    detalhe()->Grava();
    // concat_ws leaves nulls out, so a column stored as null would shorten the text and fail the
    // comparison. A missing bank number is stored as a dot, cleared amounts as zero with two or
    // four decimals according to the column. The two final flags are the due date cut to midnight,
    // although novo() typed 15:30, and a user code that is filled in.
    EXPECT_EQ(
        sql("select concat_ws('|', numero_titulo_banco, multa, mora_diaria, despesas, "
            "abatimento, desconto_diario, valor_juros, juros_multa, juros_mora, valor_documento, "
            "data_vencimento = date_trunc('day', data_vencimento), codigo_usuario is not null) "
            "from talda_fin.titulo_pagar where sequencial_titulo_pagar = " +
            std::to_string(chave)),
        ".|0.00|0.0000|0.00|0.00|0.00|0.00|0.0000|0.0000|0.00|t|t");
}

TEST_F(RegistroTest, ASaveTheDatabaseRefusesRollsBackAndKeepsTheRecord) {
    novo();
    // An empty amount gets past the filling of the row but makes the save fail. Afterwards the row
    // must still be open with its typed number, and the table must hold nothing under its key.
    f("VALOR").clear();
    const qint64 chave = f("SEQUENCIAL_TITULO_PAGAR").asInteger();
    EXPECT_ANY_THROW(detalhe()->Grava());
    EXPECT_NE(titulo().state(), plat::DataSet::State::Browse);
    EXPECT_EQ(f("NUMERO_TITULO").asString(), QStringLiteral("NOVO-1"));
    EXPECT_EQ(admin("select count(*) from talda_fin.titulo_pagar where sequencial_titulo_pagar = " +
                    std::to_string(chave)),
              "0");
}

// ------------------------------------------------------------------ delete and change

TEST_F(RegistroTest, TitlesOfOtherScreensAreDeletedOnlyThere) {
    l->v_origem = QStringLiteral("T");
    // The list's own origin stays T while the title's origin varies, and the same refusal is
    // expected for all four letters, T included.
    for (const char* origem : {"M", "T", "A", "O"}) {
        admin(std::string("update talda_fin.titulo_pagar set origem = '") + origem +
              "' where sequencial_titulo_pagar = 820001");
        pesquisa(true, true, true, 0);
        ASSERT_TRUE(localiza(820001));
        ScriptedDialogs dialogs;
        // The confirmation is answered with yes because the origin is refused after the question;
        // a no would end the deletion before that check.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        dialogs.expect(
            QStringLiteral("Só é permitido excluir Títulos de Origem Notas de Entradas"));
        EXPECT_ANY_THROW(l->B_ExcluiClick());
        EXPECT_EQ(admin("select count(*) from talda_fin.titulo_pagar where sequencial_titulo_pagar "
                        "= 820001"),
                  "1")
            << origem;
    }
}

TEST_F(RegistroTest, UnderPaymentApprovalApprovedVisaedAndRejectedTitlesStay) {
    admin("update talda.config_talda set aprovacao_pagamento = 1");
    struct Caso {
        const char* tipos;
        const char* mensagem;
    };
    // A title can carry several decisions, and the message follows a precedence: approved before
    // visaed, visaed before rejected. "V,R" becomes two approval rows and must report the visa.
    const Caso casos[] = {{"A,V,R", "já aprovado!"}, {"V,R", "já vistado!"}, {"R", "reprovado!"}};
    for (const Caso& c : casos) {
        // Clears the title's earlier decisions first; otherwise the A row of the first case would
        // still be there and decide the later ones.
        admin(std::string("delete from talda_fin.titulo_pagar_aprovacao where "
                          "sequencial_titulo_pagar = 820001;"
                          "insert into talda_fin.titulo_pagar_aprovacao select "
                          "nextval('talda_fin.sq_titulo_pagar_aprovacao'), null, t, 'DEMO', "
                          "localtimestamp(0), "
                          "820001 from unnest(string_to_array('") +
              c.tipos + "', ',')) t");
        pesquisa(true, true, true, 0);
        ASSERT_TRUE(localiza(820001));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        dialogs.expect(QString::fromUtf8(c.mensagem));
        EXPECT_ANY_THROW(l->B_ExcluiClick());
        EXPECT_FALSE(dialogs.pending()) << c.tipos;
        EXPECT_EQ(admin("select count(*) from talda_fin.titulo_pagar where sequencial_titulo_pagar "
                        "= 820001"),
                  "1");
    }
}

TEST_F(RegistroTest, ADeletableTitleGoes) {
    ASSERT_TRUE(localiza(820001));
    ScriptedDialogs dialogs;
    // No second dialog is scripted: once confirmed, the title as the fixture leaves it is deleted
    // without a refusal.
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
    l->B_ExcluiClick();
    EXPECT_EQ(
        admin("select count(*) from talda_fin.titulo_pagar where sequencial_titulo_pagar = 820001"),
        "0");
}

TEST_F(RegistroTest, TheEditGateOpensRejectedTitlesAndKeepsVisaedOnesReadOnly) {
    // Rejects 820001. Under payment approval a rejected title cannot be deleted, as tested above,
    // yet it may be opened for a change.
    admin(
        "insert into talda_fin.titulo_pagar_aprovacao values "
        "(nextval('talda_fin.sq_titulo_pagar_aprovacao'), null, 'R', 'DEMO', localtimestamp(0), "
        "820001)");
    pesquisa(true, true, true, 0);
    struct Caso {
        qint64 chave;
        bool altera;
    };
    for (const Caso& c : {Caso{820001, true}, Caso{820005, false}}) {
        ASSERT_TRUE(localiza(c.chave));
        bool podia = false;
        plat::DataSet::State estado = plat::DataSet::State::Inactive;
        ScriptedModalDriver driver;
        // B_AlteraClick shows the detail form modally, so the gate and the dataset's state are
        // copied out while the form is open. The cancel then drops the edit, so the next title is
        // located from a clean dataset.
        driver.on(kDetalhe, [&](plat::Form&) {
            podia = detalhe()->AtivaOuDesativa;
            estado = titulo().state();
            titulo().cancel();
        });
        l->B_AlteraClick();
        EXPECT_EQ(podia, c.altera) << c.chave;
        if (c.altera) {
            EXPECT_EQ(estado, plat::DataSet::State::Edit);
        }
    }
}

}  // namespace
