// The homologation check run by the issuing service in title-screen mode: a
// pair under homologation keeps rewriting its fingerprint, a homologated one
// is compared with it and its divergences are kept per session; the report
// shows them.
#include <QDateTime>

#include <gtest/gtest.h>

#include "BoletoDemoFixture.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "boleto/U_Rel_DivergenciaHomologacao.h"
#include "boleto/U_ValidacaoHomologacaoBoleto.h"
#include "core/Error.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_Preview.h"
#include "report/ReportViewer.h"
#include "shell/Shell.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace homologacaotest {

using boleto::TF_eDocImpressaoBoleto;
using testsupport::ScriptedDialogs;

// One title, 90203, is issued again and again while the homologation row and the bank's
// observation change around it. The pair checked is species 1 with account 2.
class HomologacaoTest : public boletodemo::BoletoDemoTest {
  protected:
    void SetUp() override {
        BoletoDemoTest::SetUp();
        // Bradesco (title 90203: species 1, account 2) with an observation.
        sql("UPDATE talda_fin.banco SET observacao_boleto = 'Frase antiga.' WHERE codigo_banco = "
            "237");
        // Shell calls are reported as done and forgotten; these tests look at the database and the
        // dialogs only.
        anterior_ = plat::shell::setRunner([](const QString&, const QStringList&) { return true; });
        f = plat::Form::create<TF_eDocImpressaoBoleto>();
        // The check runs only in this mode; the end of AHomologatedPairReportsWhatChanged turns it
        // off to show that.
        f->ImpressaoBoletoPelaTelaTituloReceber = true;
        f->Imprimir = 0;
    }
    void TearDown() override {
        f->release();
        plat::shell::setRunner(anterior_);
        FrameTest::TearDown();
    }
    // One title-screen run over title 90203.
    bool emite() {
        // The list is filled anew on each call, so a test can issue the same title several times
        // in a row.
        frame::ClearInList(10);
        frame::AddToInList(10, plat::Value(90203LL));
        return f->GerarBoleto("M", "V", 0, QDateTime(QDate(2027, 2, 1), QTime()), "Reemissão", true,
                              false, false);
    }
    void emHomologacao() {
        // The column homologado carries the state: NULL, as here, is a pair under homologation, 1
        // a homologated one. A pair with no row at all is not checked.
        sql("INSERT INTO talda_fin.homologacao_boleto (id_especie_cobranca, "
            "sequencial_conta_corrente, homologado) VALUES (1, 2, NULL)");
    }
    // The session's divergences as "label=old>new", by label.
    std::string divergencias() {
        // An example is "Observação=Frase antiga.>Frase nova.". The coalesce on each value
        // matters: one NULL would make the whole line NULL and string_agg would skip it, hiding
        // the divergence.
        return sql(
            "SELECT coalesce(string_agg(campo_alterado || '=' || coalesce(valor_antigo, '') || "
            "'>' || coalesce(valor_novo, ''), ';' ORDER BY campo_alterado), '') "
            "FROM talda_fin.divergencia_homologacao_boleto");
    }

    TF_eDocImpressaoBoleto* f = nullptr;

  private:
    plat::shell::Runner anterior_;
};

// The usual case of a pair nobody has put under homologation: no dialog, no flag, no history, and
// the boleto is stored all the same.
TEST_F(HomologacaoTest, APairWithoutARowIsNeitherComparedNorShown) {
    EXPECT_TRUE(emite());  // any message would fail the test
    EXPECT_FALSE(f->VDivergenciaHomologacao);
    EXPECT_FALSE(boleto::ContarDivergenciasHomologacao());
    EXPECT_EQ(sql("SELECT count(*) FROM talda_fin.historico_homologacao"), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM talda_fin.titulo_receber_boleto WHERE "
                  "sequencial_titulo_receber = 90203"),
              "1");
}

// A pair under homologation is never compared. Each run warns the user, writes the fingerprint
// again and adds a history row, so after two runs there are two rows in the history but still one
// homologation row.
TEST_F(HomologacaoTest, UnderHomologationEveryBoletoRewritesTheFingerprint) {
    emHomologacao();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        // Declared inside the loop so that each turn has its own script and the warning has to
        // come both times.
        ScriptedDialogs dialogs;
        dialogs.expect("ATENÇÃO! Conta Corrente em Homologação!", plat::mrOk,
                       ".:: Advertência ::.");
        EXPECT_TRUE(emite());
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(sql("SELECT count(*) FROM talda_fin.historico_homologacao WHERE tipo = 'B' AND "
                      "sequencial_titulo_receber = 90203 AND id_especie_cobranca = 1 AND "
                      "sequencial_conta_corrente = 2 AND usuario = session_user"),
                  std::to_string(vez));
    }
    EXPECT_FALSE(f->VDivergenciaHomologacao);
    // The NULL of emHomologacao has become 0 after the runs, which still counts as under
    // homologation, as the second warning shows.
    EXPECT_EQ(sql("SELECT homologado || '|' || versao_chave_boleto || '|' || "
                  "(usuario_chave_boleto = session_user) || '|' || (data_chave_boleto IS NOT "
                  "NULL) FROM talda_fin.homologacao_boleto"),
              "0|1|true|true");
    // The fingerprint is kept scrambled; "D" turns it back into readable text, the values joined
    // by "|".
    const QString guardada = frame::ScrambleText(
        "D", QString::fromStdString(sql("SELECT chave_boleto FROM talda_fin.homologacao_boleto")),
        "");
    const QStringList partes = guardada.split('|');
    ASSERT_EQ(partes.size(), 58);
    // The parts have no names and are known by position alone, so a value added or moved in the
    // fingerprint shifts the ones after it.
    EXPECT_EQ(partes[42], "Frase antiga.");  // the observation
    EXPECT_EQ(partes[24], "2");              // the default account
    EXPECT_EQ(boleto::RotulosChaveHomologacao().size(), 58);
    // Two positions share one label, so a label does not tell for certain which part has changed.
    EXPECT_EQ(boleto::RotulosChaveHomologacao()[44], boleto::RotulosChaveHomologacao()[50]);
}

// The steps build on each other: a first run stores the fingerprint, the pair is then declared
// homologated, and each later run is compared with that stored text after one more change of the
// observation.
TEST_F(HomologacaoTest, AHomologatedPairReportsWhatChanged) {
    emHomologacao();
    {
        // This run goes under homologation and leaves the fingerprint that the rest of the test is
        // measured against.
        ScriptedDialogs dialogs;
        dialogs.expect("ATENÇÃO! Conta Corrente em Homologação!");
        emite();
    }
    sql("UPDATE talda_fin.homologacao_boleto SET homologado = 1");
    // Taken after the homologation run, so that an equal count near the end proves the compared
    // runs added no history.
    const std::string historico = sql("SELECT count(*) FROM talda_fin.historico_homologacao");

    // Unchanged settings: nothing.
    EXPECT_TRUE(emite());
    EXPECT_FALSE(f->VDivergenciaHomologacao);
    EXPECT_EQ(divergencias(), "");

    // Only the observation: one divergence, and the boleto is still made.
    sql("UPDATE talda_fin.banco SET observacao_boleto = 'Frase nova.' WHERE codigo_banco = 237");
    const std::string boletos = sql("SELECT count(*) FROM talda_fin.titulo_receber_boleto");
    EXPECT_TRUE(emite());
    EXPECT_TRUE(f->VDivergenciaHomologacao);
    // The old value comes from the stored fingerprint, the new one from the bank's current
    // settings. The divergences of an earlier run over the title are replaced, not added to.
    EXPECT_EQ(divergencias(), "Observação=Frase antiga.>Frase nova.");
    EXPECT_EQ(sql("SELECT sequencial_titulo_receber || '|' || id_especie_cobranca || '|' || "
                  "sequencial_conta_corrente FROM talda_fin.divergencia_homologacao_boleto"),
              "90203|1|2");
    // Exactly one more: a divergence is reported but does not hold back the boleto.
    EXPECT_EQ(std::stoi(sql("SELECT count(*) FROM talda_fin.titulo_receber_boleto")),
              std::stoi(boletos) + 1);

    // A "|" in the observation changes the number of parts.
    sql("UPDATE talda_fin.banco SET observacao_boleto = 'Frase | nova.' WHERE codigo_banco = 237");
    {
        ScriptedDialogs dialogs;
        dialogs.expect(
            "Houve Alteração na quantidade de registro que compõem a chave de homologação!",
            plat::mrOk, ".:: Erro ::.");
        EXPECT_TRUE(emite());
        EXPECT_FALSE(dialogs.pending());
    }
    // The figures are one below the number of parts: the stored fingerprint has 58 parts and shows
    // as 57, the new one has 59 because of the extra bar and shows as 58. With the positions
    // shifted there is no comparison part by part, so this is the only line.
    EXPECT_EQ(divergencias(), "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE=57>58");
    // A homologated pair writes no fingerprint and no history.
    EXPECT_EQ(sql("SELECT count(*) FROM talda_fin.historico_homologacao"), historico);

    // Outside title-screen mode nothing is checked.
    f->ImpressaoBoletoPelaTelaTituloReceber = false;
    // The observation changes once more, so a comparison would have something to report if it took
    // place.
    sql("UPDATE talda_fin.banco SET observacao_boleto = 'Outra.' WHERE codigo_banco = 237");
    EXPECT_TRUE(emite());
    // A count divergence raises the flag, as the next test shows, so finding it false here also
    // means that the run resets it.
    EXPECT_FALSE(f->VDivergenciaHomologacao);
}

// Two connections use the same table name and each sees its own rows. It is tried in both
// directions: a run in this session must leave the other's row alone, and a delete in the other
// session must leave this one's.
TEST_F(HomologacaoTest, EachSessionKeepsItsOwnDivergences) {
    testsupport::Conn outra = testDb->connect();
    // This row belongs to the other connection; neither the run nor divergencias() below may come
    // across it.
    testsupport::exec(outra.get(),
                      "INSERT INTO talda_fin.divergencia_homologacao_boleto "
                      "(sequencial_conta_corrente, id_especie_cobranca, sequencial_titulo_receber, "
                      "campo_alterado, valor_antigo, valor_novo) "
                      "VALUES (3, 11, 90201, 'Carteira', '109', '110')");
    sql("INSERT INTO talda_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente, "
        "homologado, chave_boleto, versao_chave_boleto) VALUES (1, 2, 1, '', 1)");
    // A stored key that does not unscramble is a count divergence.
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Houve Alteração na quantidade de registro");
        emite();
    }
    EXPECT_TRUE(f->VDivergenciaHomologacao);
    // A stored key without parts counts as -1, against 57 for the 58 parts of the current
    // fingerprint.
    EXPECT_EQ(divergencias(), "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE=-1>57");
    EXPECT_EQ(testsupport::exec(outra.get(),
                                "SELECT string_agg(campo_alterado, ';') FROM "
                                "talda_fin.divergencia_homologacao_boleto"),
              "Carteira");
    // The other session's check clears only its own rows.
    testsupport::exec(outra.get(), "DELETE FROM talda_fin.divergencia_homologacao_boleto");
    // Asked on this session's connection, whose count divergence is still there.
    EXPECT_TRUE(boleto::ContarDivergenciasHomologacao());
}

// The rows are inserted by hand, so the report is tested without an issuing run. They go in as
// Observação, Carteira and have to come out sorted by label.
TEST_F(HomologacaoTest, TheReportShowsOneLinePerDivergence) {
    sql("INSERT INTO talda_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, "
        "id_especie_cobranca, sequencial_titulo_receber, campo_alterado, valor_antigo, "
        "valor_novo) VALUES (2, 1, 90203, 'Observação', 'Frase antiga.', 'Frase nova.'), "
        "(2, 1, 90203, 'Carteira', '09', '06')");
    std::vector<plat::report::Page> paginas;
    QSizeF papel;
    testsupport::ScriptedModalDriver driver;
    // The preview is modal and holds up the call that opens it, so the driver works on it from
    // inside. Pages and paper size are copied because the preview may be gone when the call
    // returns.
    driver.on("TF_Preview", [&](plat::Form& p) {
        plat::report::Report* r = static_cast<forms::TF_Preview&>(p).ppViewer1->report();
        paginas = r->pages();
        papel = r->pageSize();
    });
    auto* rel = plat::Form::create<boleto::TF_Rel_DivergenciaHomologacao>();
    rel->Pr_ImprimeDivergenciaHomologacao();
    // The report has to close its query itself once the preview is over.
    EXPECT_FALSE(rel->Q_DivergenciaHomologacaoBoleto->active());
    rel->release();
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_NEAR(papel.width(), plat::report::mm(215.9), 0.01);  // Letter
    const QStringList textos = paginas[0].texts();
    for (const char* t : {"Divergências Homologação Boleto", "Empresa:", "Banco:", "Agência:",
                          "Conta Corrente:", "Espécie Cobrança:", "Campo Alterado", "Valor Antigo",
                          "Valor Novo", "MORVANTI Software", "Usuário:", "Emissão:"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    QStringList linhas;
    // Elements come in the order they were drawn, so taking two columns gives label and new value
    // in turn, line by line.
    for (const auto& e : paginas[0].elements)
        if (e.item == "ppDB_CAMPO_ALTERADO" || e.item == "ppDB_VALOR_NOVO")
            linhas << e.text;
    EXPECT_EQ(linhas, QStringList({"Carteira", "06", "Observação", "Frase nova."}));
    // The inserted rows carry only the account, species and title, so the bank's name has to be
    // looked up from them.
    EXPECT_TRUE(textos.contains("237 - Banco Bradesco S.A.")) << textos.join('\n').toStdString();
}

// A diverging title is followed by one that is not checked at all. The flag and the rows of the
// first must survive the second, since the user sees the result only after the whole batch.
TEST_F(HomologacaoTest, ABatchKeepsTheDivergencesOfEveryTitle) {
    emHomologacao();
    {
        ScriptedDialogs dialogs;
        dialogs.expect("ATENÇÃO! Conta Corrente em Homologação!");
        emite();
    }
    sql("UPDATE talda_fin.homologacao_boleto SET homologado = 1");
    sql("UPDATE talda_fin.banco SET observacao_boleto = 'Frase nova.' WHERE codigo_banco = 237");
    // A title checked again replaces its own older divergences.
    sql("INSERT INTO talda_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, "
        "id_especie_cobranca, sequencial_titulo_receber, campo_alterado, valor_antigo, "
        "valor_novo) VALUES (2, 1, 90203, 'Carteira', '09', '06')");

    // 90203 diverges, 90204 (another bank, no homologation row) comes after it.
    frame::ClearInList(10);
    // The order matters: with 90203 last, a flag overwritten by each title would still end up true
    // and the test would prove nothing.
    frame::AddToInList(10, plat::Value(90203LL));
    frame::AddToInList(10, plat::Value(90204LL));
    EXPECT_TRUE(f->GerarBoleto("M", "V", 0, QDateTime(QDate(2027, 2, 1), QTime()), "Reemissão",
                               true, false, false));
    // One boleto of 90203 from the first run plus one for each of the two titles in the batch
    // makes three.
    EXPECT_EQ(sql("SELECT count(*) FROM talda_fin.titulo_receber_boleto WHERE "
                  "sequencial_titulo_receber IN (90203, 90204)"),
              "3");
    EXPECT_TRUE(f->VDivergenciaHomologacao);
    // The Carteira row planted above is gone: the new check of 90203 cleared that title's old rows
    // before it wrote its own.
    EXPECT_EQ(sql("SELECT string_agg(sequencial_titulo_receber || ':' || campo_alterado, ';') "
                  "FROM talda_fin.divergencia_homologacao_boleto"),
              "90203:Observação");
}

}  // namespace homologacaotest
