// The client's delivery places: the editor over the client screen's list,
// the key it writes, the postcode rules and the map button.
#include <gtest/gtest.h>

#include "ClienteCobrancaFixture.h"
#include "registry/U_Entidade2_Cliente_Local_Entrega.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "shell/Shell.h"
#include "ui/BandedGridView.h"

namespace clientelocalentregatest {

using registry::TF_Entidade2_Cliente;
using registry::TF_Entidade2_Cliente_Local_Entrega;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Drives the delivery place editor from the client screen's buttons and list. sql() reads inside
// the screen's transaction, while outra() sees only what has been committed.
class ClienteLocalEntregaTest : public clientecobranca::ClienteCobrancaTest {
  protected:
    // One token per place, client:code:street:number, in key order, with "-" for a null street or
    // number and for an empty table. All clients are included, so a change to another client's row
    // would show up too.
    std::string locais() {
        return sql(
            "select coalesce(string_agg(codigo_cliente || ':' || codigo_local || ':' || "
            "coalesce(endereco, '-') || ':' || coalesce(numero, '-'), ' ' order by "
            "sequencial_local_entrega), '-') from talda_fin.local_entrega");
    }
};

TEST_F(ClienteLocalEntregaTest, APlaceInsertedThenModifiedChangesExactlyItsRow) {
    // A place of another client, there to prove that the edit further down does not touch it.
    sql("insert into talda_fin.local_entrega (sequencial_local_entrega, codigo_cliente, "
        "codigo_local, endereco) values (4501, 19922, '4501', 'OUTRO CLIENTE')");
    // In PostgreSQL setval marks the value as already used, so the next key drawn is 4511.
    sql("select setval('talda_fin.sq_local_entrega', 4510)");
    ScriptedModalDriver driver;
    // What to do in the editor, replaced before each of the two openings. The handler calls it by
    // reference, so it has to be set before the click: calling an empty std::function throws.
    std::function<void(TF_Entidade2_Cliente_Local_Entrega&)> noEditor;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Local_Entrega"), [&](plat::Form& f) {
        noEditor(static_cast<TF_Entidade2_Cliente_Local_Entrega&>(f));
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        noEditor = [&](TF_Entidade2_Cliente_Local_Entrega& e) {
            plat::DataSet& q = t.qryLocalEntrega;
            EXPECT_EQ(q.state(), plat::DataSet::State::Insert);
            // The key is drawn as soon as the row is inserted, before the save, and the place's
            // code starts out as the same number in text.
            EXPECT_EQ(campo(q, "SEQUENCIAL_LOCAL_ENTREGA").asInteger(), 4511);
            EXPECT_EQ(campo(q, "CODIGO_LOCAL").asString(), QStringLiteral("4511"));
            campo(q, "ENDERECO").setValue(QStringLiteral("RUA UM"));
            // Twenty digits, more than a signed 64-bit integer can hold, so the number has to be
            // kept as text all the way.
            campo(q, "NUMERO").setValue(QStringLiteral("12345678901234567890"));
            testsupport::userClick(e.B_Grava);
        };
        testsupport::userClick(botao(t, "SpeedButton2"));
        // Saved and committed by the editor.
        EXPECT_EQ(outra("select count(*) from talda_fin.local_entrega"), "2");
        noEditor = [&](TF_Entidade2_Cliente_Local_Entrega& e) {
            EXPECT_EQ(t.qryLocalEntrega.state(), plat::DataSet::State::Edit);
            campo(t.qryLocalEntrega, "ENDERECO").setValue(QStringLiteral("RUA DOIS"));
            testsupport::userClick(e.B_Grava);
        };
        // A double click opens the editor on the current row in edit, not in insert.
        t.view_LocalEntrega->onDblClick(*t.view_LocalEntrega);
        // The edit added no row, and the other client's place is not listed here.
        EXPECT_EQ(t.qryLocalEntrega.recordCount(), 1);
    });
    // The other client's row is as it was seeded; row 4511 has the second street and still holds
    // the number typed at the insert.
    EXPECT_EQ(locais(), "19922:4501:OUTRO CLIENTE:- 19921:4511:RUA DOIS:12345678901234567890");
}

TEST_F(ClienteLocalEntregaTest, DeletingAsksAndAnEmptyListSaysSo) {
    sql("insert into talda_fin.local_entrega (sequencial_local_entrega, codigo_cliente, "
        "codigo_local) values (4501, 19921, '4501')");
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        testsupport::userClick(botao(t, "SpeedButton5"));
        EXPECT_TRUE(t.qryLocalEntrega.isEmpty());
        // The list is empty after the first delete, so the second click gives a notice instead of
        // the question.
        dialogs.expect(QStringLiteral("Não existe nenhum registro para ser excluído!"), plat::mrOk,
                       QStringLiteral(".:: Advertência ::."));
        testsupport::userClick(botao(t, "SpeedButton5"));
        EXPECT_FALSE(dialogs.pending());
    });
    EXPECT_EQ(outra("select count(*) from talda_fin.local_entrega"), "0");
}

TEST_F(ClienteLocalEntregaTest, TheLocalPostcodeTablesFillTheStreetAndTheCity) {
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Local_Entrega"), [&](plat::Form& f) {
        auto& e = static_cast<TF_Entidade2_Cliente_Local_Entrega&>(f);
        // The editor works on the dataset its fields are linked to; the test reaches it through
        // the postcode field.
        plat::DataSet& q = *e.dbeCEP->link().dataSet();
        // The local tables open the street and the district.
        EXPECT_TRUE(e.dbeEndereco->isEnabled());
        EXPECT_FALSE(e.dbeCidade->isEnabled());
        EXPECT_EQ(e.Label1->text(), QStringLiteral("CPF"));
        campo(q, "CEP").setValue(QStringLiteral("14010-060"));
        // The return value tells whether the focus may leave the postcode field. True here, with
        // the street and state filled in from the tables.
        EXPECT_TRUE(e.dbeCEPExit());
        EXPECT_FALSE(campo(q, "ENDERECO").asString().isEmpty());
        EXPECT_EQ(campo(q, "UF").asString(), QStringLiteral("SP"));
        // A street already typed stays; an unknown postcode only warns.
        campo(q, "ENDERECO").setValue(QStringLiteral("MINHA RUA"));
        campo(q, "CEP").setValue(QStringLiteral("99999-999"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("CEP Inválido!!"));
        // With the local tables an unknown postcode still lets the focus go, unlike the service in
        // the next test.
        EXPECT_TRUE(e.dbeCEPExit());
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(campo(q, "ENDERECO").asString(), QStringLiteral("MINHA RUA"));
        // Cancelling the insert and closing with mrCancel keeps the place from being saved, which
        // the count of 0 at the end confirms.
        q.cancel();
        e.setModalResult(plat::mrCancel);
    });
    abre(driver,
         [&](TF_Entidade2_Cliente& t) { testsupport::userClick(botao(t, "SpeedButton2")); });
    EXPECT_EQ(sql("select count(*) from talda_fin.local_entrega"), "0");
}

TEST_F(ClienteLocalEntregaTest, WithTheServiceAnUnknownPostcodeKeepsTheFocus) {
    sql("update talda.config_talda set utiliza_webservice_cep = 1");
    // The configuration was read before the update, so it is reopened for the editor to see that
    // the service is in use.
    detalhe->Q_ConfigTalda.close();
    detalhe->Q_ConfigTalda.open();
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Local_Entrega"), [&](plat::Form& f) {
        auto& e = static_cast<TF_Entidade2_Cliente_Local_Entrega&>(f);
        plat::DataSet& q = *e.dbeCEP->link().dataSet();
        // With the service in use the street is locked from the start, whereas the local tables
        // leave it open.
        EXPECT_FALSE(e.dbeEndereco->isEnabled());
        // Sets the service's next answer: a well-formed reply with no address in it. It has to be
        // in place before the field is left.
        cepService.answer(200, respostaCep(QStringLiteral("ConsultaCep"), {}));
        campo(q, "CEP").setValue(QStringLiteral("99999-999"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("CEP não encontrado!"));
        // False keeps the focus on the postcode until it is corrected.
        EXPECT_FALSE(e.dbeCEPExit());
        EXPECT_FALSE(dialogs.pending());
        // A known one fills the address; a street given locks its edit.
        cepService.answer(200, respostaCep(QStringLiteral("ConsultaCep"),
                                           {{"3543402", "14010060", "Rua Álvares Cabral", "SP",
                                             "Ribeirão Preto", ""}}));
        campo(q, "CEP").setValue(QStringLiteral("14010-060"));
        EXPECT_TRUE(e.dbeCEPExit());
        EXPECT_EQ(campo(q, "CIDADE").asString(), QStringLiteral("Ribeirão Preto"));
        // The reply brought a street, so that field stays locked, while the district can still be
        // typed.
        EXPECT_FALSE(e.dbeEndereco->isEnabled());
        EXPECT_TRUE(e.dbeBairro->isEnabled());
        q.cancel();
        e.setModalResult(plat::mrCancel);
    });
    abre(driver,
         [&](TF_Entidade2_Cliente& t) { testsupport::userClick(botao(t, "SpeedButton2")); });
}

TEST_F(ClienteLocalEntregaTest, TheBillingDocumentIsNamedByLegalFormAndCountry) {
    // Only the legal entity abroad gets its own name and mask. The name for a natural person is
    // left null, which is why the last case below falls back to "CPF".
    sql("update talda.config_talda set nomenclatura_registro_exterior = 'RUC', "
        "exterior_mascara_pessoa_jurid = '99999999-9;1;_', exterior_nomenclatura_fisica = null");
    // Legal form, company country and expected label. Form 0 is the legal entity: CNPJ in country
    // 55 and the configured RUC in 595. Form 1 gives CPF in both.
    const struct {
        int forma;
        int pais;
        const char* legenda;
    } casos[] = {{0, 55, "CNPJ"}, {1, 55, "CPF"}, {0, 595, "RUC"}, {1, 595, "CPF"}};
    for (const auto& c : casos) {
        // Names the failing case in the test output, for example 0/595.
        SCOPED_TRACE(std::to_string(c.forma) + "/" + std::to_string(c.pais));
        sql("update talda.config_talda set codigo_pais_empresa = " + std::to_string(c.pais));
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Cliente_Local_Entrega"), [&](plat::Form& f) {
            auto& e = static_cast<TF_Entidade2_Cliente_Local_Entrega&>(f);
            EXPECT_EQ(e.Label1->text().toStdString(), c.legenda);
            // The configured mask applies to the legal entity abroad alone, so the other cases do
            // not check it.
            if (c.forma == 0 && c.pais != 55) {
                EXPECT_EQ(e.dbeCnpj->editMask(), QStringLiteral("99999999-9;1;_"));
            }
            e.MainTable->cancel();
            e.setModalResult(plat::mrCancel);
        });
        abre(driver, [&](TF_Entidade2_Cliente& t) {
            // Reloads the country just updated and sets the legal form before the click, since
            // both have to be in place when the editor opens.
            detalhe->Q_ConfigTalda.close();
            detalhe->Q_ConfigTalda.open();
            detalhe->dbrgFormaJuridica->setItemIndex(c.forma);
            testsupport::userClick(botao(t, "SpeedButton2"));
        });
    }
}

TEST_F(ClienteLocalEntregaTest, TheMapNeedsBothCoordinates) {
    // The first place has a blank longitude, not a null one, which must count as missing; the
    // second has both coordinates.
    sql("insert into talda_fin.local_entrega (sequencial_local_entrega, codigo_cliente, "
        "codigo_local, latitude, longitude) values (4501, 19921, '4501', '-21.17', ' '), "
        "(4502, 19921, '4502', '-21.17', '-47.81')");
    QStringList abertos;
    // Takes the place of the program starter, so the test opens no browser and keeps the
    // arguments; returning true reports a successful start.
    plat::shell::setRunner([&](const QString&, const QStringList& args) {
        abertos << args;
        return true;
    });
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        plat::BandedGridView* v = t.view_LocalEntrega;
        const int mapa = v->columnIndex(QStringLiteral("view_LocalEntregaLocalizacao"));
        ASSERT_GE(mapa, 0);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Atenção! Os campos Latitude e Longitude precisam estar"));
        // The click is handled even when the coordinates are incomplete: a message appears and
        // nothing is started.
        EXPECT_TRUE(v->clickCellButton(0, mapa));
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(abertos.isEmpty());
        EXPECT_TRUE(v->clickCellButton(1, mapa));
        // Still the one message from the first place, so the second click raised none.
        EXPECT_TRUE(dialogs.log.size() == 1u);
    });
    // The runner is shared and refers to a local list, so it is reset before that list goes away.
    // A failed ASSERT inside the screen's lambda only leaves the lambda, and this line still runs.
    plat::shell::setRunner({});
    ASSERT_EQ(abertos.size(), 1);
    // The map address takes the latitude first, then the longitude, separated by a comma.
    EXPECT_TRUE(abertos[0].contains(QStringLiteral("/maps/search/?api=1&query=-21.17,-47.81")))
        << abertos[0].toStdString();
}

TEST_F(ClienteLocalEntregaTest, TheReadOnlyScreenOpensNoPlaceEditor) {
    sql("insert into talda_fin.local_entrega (sequencial_local_entrega, codigo_cliente, "
        "codigo_local) values (4501, 19921, '4501')");
    ScriptedModalDriver driver;
    abre(
        driver,
        [&](TF_Entidade2_Cliente& t) {
            for (const char* nome : {"SpeedButton2", "SpeedButton4", "SpeedButton5"}) {
                EXPECT_FALSE(botao(t, nome)->isEnabled()) << nome;
                // Calls the handler directly, because a disabled button would swallow a real
                // click. The handler itself has to do nothing on a read-only screen.
                t.findChild<plat::SpeedButton*>(QString::fromLatin1(nome))
                    ->onClick(*botao(t, nome));
            }
            t.view_LocalEntrega->onDblClick(*t.view_LocalEntrega);
        },
        true);
    // The one form shown is the client screen itself; neither the buttons nor the double click
    // opened the editor.
    EXPECT_EQ(driver.shown.size(), 1u);
    EXPECT_EQ(sql("select count(*) from talda_fin.local_entrega"), "1");
}

}  // namespace

}  // namespace clientelocalentregatest
