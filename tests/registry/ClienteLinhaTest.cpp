// The client's preferences per product line: the editor with its line
// look-up and check, the refused SIF plants kept under the line, the delete
// written at once.
#include "ClienteContasFixture.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "registry/U_Entidade2_ClienteLinha.h"

namespace clientelinhatest {

using clientecontasfixture::ClienteContasTest;
using registry::TF_Entidade2_Cliente;
using registry::TF_Entidade2_ClienteLinha;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Checks read the database two ways through the base class: sql() sees what the screen has written
// but not committed, while outra() sees only committed rows. The difference between the two shows
// whether a step committed.
class ClienteLinhaTest : public ClienteContasTest {
  protected:
    // One token per held line, code:days:plants, ordered by line code. A null limit or a line with
    // no refused plant shows as "-", and so does the whole result when no row exists, since
    // string_agg gives null over no rows. No client is filtered out.
    std::string linhas() {
        return sql(
            "select coalesce(string_agg(l.codigo_linha || ':' || "
            "coalesce(lc.limite_data_producao::text, '-') || ':' || "
            "coalesce(pkg_cliente.sif_bloqueado(lc.id_linha_cliente), '-'), ' ' "
            "order by l.codigo_linha), '-') from talda_ven.linha_cliente lc "
            "join talda_ven.linha l on l.sequencial_linha = lc.sequencial_linha");
    }
};

}  // namespace

TEST_F(ClienteLinhaTest, ANewLineIsPickedAmongThoseNotHeldAndSavedBeforeItsFirstPlant) {
    sql("insert into talda_ven.linha_cliente (id_linha_cliente, codigo_cliente, sequencial_linha, "
        "limite_data_producao) values (4790, 19941, 4700, 10)");
    ScriptedModalDriver driver;
    // Runs while the editor is shown modally, so it has to be registered before the screen opens
    // it. The look-up's own handler is registered from inside, before the click that needs it.
    driver.on(QStringLiteral("F_Entidade2_ClienteLinha"), [&](plat::Form& f) {
        auto& e = static_cast<TF_Entidade2_ClienteLinha&>(f);
        plat::DataSet& q = *e.DS_Cliente_Linha.dataSet();
        EXPECT_EQ(q.state(), plat::DataSet::State::Insert);
        QStringList oferecidas;
        driver.on(QStringLiteral("F_PesquisaGlobal2"), [&](plat::Form& p) {
            auto& pg = static_cast<forms::TF_PesquisaGlobal2&>(p);
            // The walk leaves the cursor past the last row; the locate that follows puts it on the
            // row that OK will take.
            for (pg.Query->first(); !pg.Query->eof(); pg.Query->next())
                oferecidas << pg.Query->fieldByName(QStringLiteral("Linha")).asString();
            ASSERT_TRUE(pg.Query->locate(QStringLiteral("Linha"), {QStringLiteral("20")}));
            pg.B_OK->click();
        });
        // The look-up opens and closes within this call, so the offered codes and the chosen line
        // can be checked right after it.
        e.sbPesquisaLinhaClick();
        EXPECT_EQ(oferecidas, (QStringList{"20", "30", "40"}));
        EXPECT_EQ(e.txtDescricaoLinha->text().toStdString(), "SUINOS CORTES");
        poe(q, "LIMITE_DATA_PRODUCAO", 15);
        // The first plant saves the line first (a save that commits).
        e.B_AdicionaSIF->click();
        // Two committed lines, the seeded one and the new one, before any plant has been posted.
        // The line has to exist first because a plant row refers to it by id_linha_cliente.
        EXPECT_EQ(outra("select count(*) from talda_ven.linha_cliente"), "2");
        // After that save the line is back in edit, so the user can go on changing it while plants
        // are added.
        EXPECT_TRUE(q.editing());
        plat::DataSet& sif = *e.DS_RestricaoSIFCliente.dataSet();
        EXPECT_EQ(sif.state(), plat::DataSet::State::Insert);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Atenção! É necessário informar o Código SIF."));
        // The refused post leaves the plant row open: the code is typed into the same insert
        // below, without adding a row again.
        EXPECT_THROW(sif.post(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
        poe(sif, "CODIGO_SIF", QStringLiteral("1234"));
        sif.post();
        EXPECT_FALSE(sif.updatesPending());
        e.B_AdicionaSIF->click();
        // Left unposted on purpose, so that the save button has to post the plant as well as the
        // line.
        poe(sif, "CODIGO_SIF", QStringLiteral("567"));
        // The plant being typed goes with the line's save.
        testsupport::userClick(e.B_Grava);
        EXPECT_FALSE(q.editing());
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        testsupport::userClick(botao(t, "B_Adiciona_linha"));
        // Read from the client screen's own list, which must show the new line and its plants once
        // the editor has closed.
        ASSERT_TRUE(
            t.Q_Cliente_Linha.locate(QStringLiteral("CODIGO_LINHA"), {QStringLiteral("20")}));
        EXPECT_EQ(t.Q_Cliente_Linha.fieldByName(QStringLiteral("SIF_BLOQUEADO")).asString(),
                  "1234, 567");
    });
    EXPECT_EQ(linhas(), "10:10:- 20:15:1234, 567");
}

TEST_F(ClienteLinhaTest, AnUnknownLineIsRefusedAndDeletingALineAsksOnceAndWritesAtOnce) {
    sql("insert into talda_ven.linha_cliente (id_linha_cliente, codigo_cliente, sequencial_linha, "
        "limite_data_producao) values (4790, 19941, 4700, 10), (4791, 19941, 4702, 5)");
    // One refused plant under each line, so that the editor's filter and the later deletes can be
    // told apart by count.
    sql("insert into talda_ven.restricao_sif_cliente (id_restricao_sif_cliente, codigo_cliente, "
        "id_linha_cliente, codigo_sif) values (4790, 19941, 4790, 99), (4791, 19941, 4791, 98)");
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_ClienteLinha"), [&](plat::Form& f) {
        auto& e = static_cast<TF_Entidade2_ClienteLinha&>(f);
        plat::DataSet& q = *e.DS_Cliente_Linha.dataSet();
        // The client has two plants in all; the editor shows the one under the line it was opened
        // on.
        EXPECT_EQ(e.DS_RestricaoSIFCliente.dataSet()->recordCount(), 1);
        // An unknown code, left from either field.
        poe(q, "CODIGO_LINHA", QStringLiteral("77"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Linha não cadastrada!"), plat::mrOk,
                       QStringLiteral(".:: Advertência ::."));
        EXPECT_THROW(e.dbCodigoLinhaExit(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
        // Drops the unknown code 77, so that the steps below work on the line as it was stored.
        q.cancel();
        // The plant is deleted at once.
        e.B_ExcluiSIF->click();
        EXPECT_TRUE(e.DS_RestricaoSIFCliente.dataSet()->isEmpty());
        dialogs.expect(QStringLiteral("Não existe nenhum registro para ser excluído!"), plat::mrOk,
                       QStringLiteral(".:: Advertência ::."));
        // With the list now empty, the same button gives a notice instead of deleting.
        e.B_ExcluiSIF->click();
        EXPECT_FALSE(dialogs.pending());
        e.closeForm();
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        // A title click orders the list by its column, then the other way.
        plat::DBGrid* grade = t.satelite(QStringLiteral("DBGrid_Linha"));
        const plat::GridColumn dias = grade->shownColumns().at(2);
        // Moves the cursor to the top of the list, so any step that depends on the current row
        // must locate it again afterwards.
        const auto primeira = [&] {
            t.Q_Cliente_Linha.first();
            return t.Q_Cliente_Linha.fieldByName(QStringLiteral("CODIGO_LINHA")).asString();
        };
        EXPECT_EQ(primeira(), "10");
        grade->onTitleClick(*grade, dias);
        EXPECT_EQ(primeira(), "30");
        grade->onTitleClick(*grade, dias);
        EXPECT_EQ(primeira(), "10");
        ASSERT_TRUE(
            t.Q_Cliente_Linha.locate(QStringLiteral("CODIGO_LINHA"), {QStringLiteral("10")}));
        t.satelite(QStringLiteral("DBGrid_Linha"))
            ->onDblClick(*t.satelite(QStringLiteral("DBGrid_Linha")));
        EXPECT_EQ(sql("select count(*) from talda_ven.restricao_sif_cliente"), "1");
        ASSERT_TRUE(
            t.Q_Cliente_Linha.locate(QStringLiteral("CODIGO_LINHA"), {QStringLiteral("30")}));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        testsupport::userClick(botao(t, "B_Exclui_Linha"));
        EXPECT_FALSE(dialogs.pending());
        EXPECT_FALSE(t.Q_Cliente_Linha.updatesPending());
        // Written into the party's transaction, left for it to commit; the
        // line's refused plants go with it.
        EXPECT_EQ(linhas(), "10:10:-");
        EXPECT_EQ(sql("select count(*) from talda_ven.restricao_sif_cliente"), "0");
        // The other session still counts both lines only while the transaction is open, so the
        // check is made just in that case.
        if (modulo().inTransaction()) {
            EXPECT_EQ(outra("select count(*) from talda_ven.linha_cliente"), "2");
        }
    });
}

}  // namespace clientelinhatest
