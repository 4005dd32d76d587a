// The carrier's transport-document (CT-e) and cargo-manifest (MDF-e) tabs:
// their switches, the tax situation, and the series per company that both
// keep in one row.
#include <gtest/gtest.h>

#include "roles/TransportadoraFixture.h"
#include "roles/U_Entidade2_Transportadora_Cte.h"
#include "roles/U_Entidade2_Transportadora_Mdfe.h"
#include "roles/U_Entidade2_Transportadora_Serie.h"

using roles::TF_Entidade2_Transportadora;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Drives both document tabs on party 700, whose carrier row has the key 7700. The tabs share the
// RNTRC and one series row per company, so the tests look at what a change on one tab leaves for
// the other.
class TransportadoraDocumentosTest : public rolestest::TransportadoraFixture {
  protected:
    // Party 700 as a carrier issuing both documents, company 1 holding
    // `cte`/`mdfe` as its series.
    void ambos(int cte, int mdfe, const char* cteLigado = "1", const char* mdfeLigado = "1") {
        linha(700,
              ", gerar_conhecimento_transporte, serie_transporte, situacao_tributaria_pis_cofins, "
              "aliquota_pis, aliquota_cofins, rntrc, mdfe_gerar, tipo_emitente, "
              "sequencial_categoria_pedido, gera_mdfe_automatico, tipo_transportador",
              std::string(", ") + cteLigado + ", 1, '01', 1.65, 7.6, '12345678', " + mdfeLigado +
                  ", 1, 81, 1, 'ETC'");
        sql("insert into talda_ven.transportadora_cte (sequencial_transportadora_cte, "
            "sequencial_transportadora, codigo_empresa, serie_transporte, serie_mdfe) values "
            "(nextval('talda_ven.sq_transportadora_cte'), 7700, 1, " +
            (cte ? std::to_string(cte) : "null") + ", " + (mdfe ? std::to_string(mdfe) : "null") +
            ")");
    }
    // Gives both series as "4/9", with "-" for a null one and "none" when the row is gone. The max
    // makes the query return one line even without a row, which lets "none" come through.
    std::string serieDaEmpresa1() {
        return outra(
            "select coalesce(max(coalesce(serie_transporte::text, '-') || '/' || "
            "coalesce(serie_mdfe::text, '-')), 'none') from talda_ven.transportadora_cte "
            "where sequencial_transportadora = 7700 and codigo_empresa = 1");
    }
};

// Four cases: each switch is turned off once with the other off and once with it on. The RNTRC
// serves both documents, so it is cleared in the first situation and kept in the second.
TEST_F(TransportadoraDocumentosTest,
       SwitchingADocumentOffClearsItsFieldsAndTheRntrcOnlyWhenBothAreOff) {
    const struct {
        bool cte;  // the switch turned off; the other stays as stored
        const char* outroLigado;
        const char* rntrc;
    } casos[] = {
        {true, "0", ""}, {true, "1", "12345678"}, {false, "0", ""}, {false, "1", "12345678"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cte ? "CT-e off" : "MDF-e off");
        // Series rows point at the carrier, so they are deleted before it.
        sql("delete from talda_ven.transportadora_cte");
        sql("delete from talda_ven.transportadora");
        // The switch under test is always stored on, the other as the case says. For example
        // {false, "0"} stores CT-e off and MDF-e on, then turns the MDF-e off.
        ambos(1, 1, c.cte ? "1" : c.outroLigado, c.cte ? c.outroLigado : "1");
        transportadora(700, [&](TF_Entidade2_Transportadora& t) {
            if (c.cte) {
                // The click toggles, so starting from an unchecked box it would switch the
                // document on and the rest would test the wrong thing.
                ASSERT_TRUE(t.Conhecimento->chkGerarConhecimentoTransporte->isChecked());
                t.Conhecimento->chkGerarConhecimentoTransporte->click();
                for (const char* campo :
                     {"SERIE_TRANSPORTE", "SITUACAO_TRIBUTARIA_PIS_COFINS",
                      "DESC_SITUACAO_PIS_COFIS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
                    EXPECT_EQ(valor(t, campo), "") << campo;
                // The switch itself becomes 0 and not blank, unlike the fields that depend on it.
                EXPECT_EQ(valor(t, "GERAR_CONHECIMENTO_TRANSPORTE"), "0");
                EXPECT_FALSE(t.Conhecimento->edtSerie->isEnabled());
            } else {
                ASSERT_TRUE(t.Manifesto->cbxGerarManifesto->isChecked());
                t.Manifesto->cbxGerarManifesto->click();
                for (const char* campo :
                     {"MDFE_SERIE", "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA_PEDIDO"})
                    EXPECT_EQ(valor(t, campo), "") << campo;
                // These go back to 0 where the series and category are blanked; the difference
                // matters to whoever reads the row.
                EXPECT_EQ(valor(t, "TIPO_EMITENTE"), "0");
                EXPECT_EQ(valor(t, "GERA_MDFE_AUTOMATICO"), "0");
                EXPECT_EQ(valor(t, "MDFE_GERAR"), "0");
                // The list of series per company is closed with the switch, not merely hidden.
                EXPECT_FALSE(t.Manifesto->Q_SerieEmpresa.active());
            }
            EXPECT_EQ(valor(t, "RNTRC"), c.rntrc);
            // Drops the changes, so leaving does not ask about them and nothing is written.
            t.QryTransportadora.cancel();
            t.B_Sair->click();
        });
    }
}

// Code 50 is an entry situation and is refused on leaving the field; 01 is an exit one and brings
// its description.
TEST_F(TransportadoraDocumentosTest, AnEntrySituationIsRefusedAndCleared) {
    ambos(1, 0, "1", "0");
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        recusa(QStringLiteral("ATENÇÃO: Situação Tributária inválida! Selecione uma Situação "
                              "Tributária de Saída!"),
               [&] { digita(t.Conhecimento->edtSituacaoTributariaPisCofins, "50"); });
        // The code is emptied together with its description, so a refused value cannot remain in
        // the row and be saved later.
        EXPECT_EQ(valor(t, "SITUACAO_TRIBUTARIA_PIS_COFINS"), "");
        EXPECT_EQ(valor(t, "DESC_SITUACAO_PIS_COFIS"), "");
        digita(t.Conhecimento->edtSituacaoTributariaPisCofins, "01");
        EXPECT_EQ(valor(t, "DESC_SITUACAO_PIS_COFIS"), "Operação tributável");
        t.QryTransportadora.cancel();
        t.B_Sair->click();
    });
}

// The carrier uses a separate series for other states, so a company row with just the normal
// series is held back until the second one is typed.
TEST_F(TransportadoraDocumentosTest, WithAnOutOfStateSeriesInUseACompanyRowNeedsItsOwn) {
    linha(700,
          ", gerar_conhecimento_transporte, serie_transporte, utiliza_serie_tran_fora_estado, "
          "serie_transporte_fora_estado, situacao_tributaria_pis_cofins",
          ", 1, 1, 1, 2, '01'");
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        // The handler must be in place before the button is clicked, because the click does not
        // return until the dialog closes.
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Transportadora_Serie"), [&](plat::Form& f) {
            auto& e = static_cast<roles::TF_Entidade2_Transportadora_Serie&>(f);
            EXPECT_TRUE(e.edtSerieForaEstado->isEnabled());
            digita(e.edtNomeEmpresa, QStringLiteral("2"));
            // The dialog edits the tab's own query, so the company typed there shows up at once in
            // the tab's dataset.
            EXPECT_EQ(valor(t.Conhecimento->qryTransportadora_Serie, "RAZAO_SOCIAL"),
                      "Filial Norte");
            digita(e.edtSerie, QStringLiteral("5"));
            {
                ScriptedDialogs dialogs;
                dialogs.expect(
                    QStringLiteral("ATENÇÃO: É necessário informar o campo \"Série Fora do "
                                   "Estado\"!"));
                testsupport::userClick(e.B_Grava);
                EXPECT_FALSE(dialogs.pending());
            }
            // A refused save leaves the row in edit with series 5 still in it; the count below
            // confirms that nothing reached the table.
            EXPECT_TRUE(t.Conhecimento->qryTransportadora_Serie.editing());
            EXPECT_EQ(outra("select count(*) from talda_ven.transportadora_cte"), "0");
            digita(e.edtSerieForaEstado, QStringLiteral("6"));
            testsupport::userClick(e.B_Grava);
            EXPECT_FALSE(t.Conhecimento->qryTransportadora_Serie.editing());
        });
        t.Conhecimento->btnIncluirconfempresa->click();
        t.B_Sair->click();
    });
    EXPECT_EQ(outra("select codigo_empresa || ':' || serie_transporte || '/' || "
                    "serie_transporte_fora_estado from talda_ven.transportadora_cte"),
              "2:5/6");
}

// Both tabs delete from the same row. If the other document still has a series there, only this
// tab's series is emptied and a notice says so; otherwise the whole row goes.
TEST_F(TransportadoraDocumentosTest, RemovingOneDocumentsSeriesKeepsTheRowTheOtherStillUses) {
    const struct {
        bool cte;  // removed from the CT-e tab, else from the MDF-e tab
        int serieCte, serieMdfe;
        const char* aviso;
        // For example 4/9 removed from the CT-e tab leaves "-/9", while 4 with no manifest series
        // leaves "none" and shows no notice.
        const char* depois;
    } casos[] = {
        {true, 4, 9, "Atenção as Séries da empresa 1 serão apenas modificadas para vazia", "-/9"},
        {true, 4, 0, nullptr, "none"},
        {false, 4, 9, "Atenção a Série MDFe da empresa 1 será apenas modificada para vazia", "4/-"},
        {false, 0, 9, nullptr, "none"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.cte) + " " + std::to_string(c.serieCte) + "/" +
                     std::to_string(c.serieMdfe));
        sql("delete from talda_ven.transportadora_cte");
        sql("delete from talda_ven.transportadora");
        ambos(c.serieCte, c.serieMdfe);
        transportadora(700, [&](TF_Entidade2_Transportadora& t) {
            ScriptedDialogs dialogs;
            // The question comes first and the notice second, and each tab words its question
            // differently.
            dialogs.expect(c.cte ? QStringLiteral("Deseja excluir a Série?")
                                 : QStringLiteral("Excluir o Registro?"),
                           plat::mrYes);
            if (c.aviso)
                dialogs.expect(QString::fromUtf8(c.aviso));
            if (c.cte)
                t.Conhecimento->btnExcluirconfempresa->click();
            else
                t.Manifesto->B_ExcluiSerieEmpresa->click();
            // Fails if the expected notice never came up, since it would still be waiting in the
            // script.
            EXPECT_FALSE(dialogs.pending());
            t.B_Sair->click();
        });
        EXPECT_EQ(serieDaEmpresa1(), c.depois);
    }
}

// A company can have one series row per carrier, whichever tab created it, so the manifest tab
// must not offer company 1.
TEST_F(TransportadoraDocumentosTest, TheAddDialogOffersOnlyCompaniesWithoutARowForTheCarrier) {
    ambos(4, 0);  // company 1 has a row from the CT-e tab
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        ScriptedModalDriver driver;
        QStringList oferecidas;
        // Collects the companies listed by the search dialog into oferecidas and chooses company
        // 2.
        pesquisa5(driver, oferecidas, QStringLiteral("2"));
        t.Manifesto->B_IncluiSerieEmpresa->click();
        EXPECT_EQ(oferecidas, (QStringList{"2", "3"}));
        EXPECT_EQ(valor(t.Manifesto->Q_SerieEmpresa, "RAZAO_SOCIAL"), "Filial Norte");
        EXPECT_TRUE(t.Manifesto->B_ExcluiSerieEmpresa->isEnabled());
        // The row added a moment ago is stored before the next listing.
        oferecidas.clear();
        // No choice is given this time. The listing is all that is tested, and the stored rows at
        // the end are still companies 1 and 2.
        pesquisa5(driver, oferecidas);
        t.Manifesto->B_IncluiSerieEmpresa->click();
        EXPECT_EQ(oferecidas, (QStringList{"3"}));
        t.B_Sair->click();
    });
    EXPECT_EQ(outra("select string_agg(codigo_empresa::text, ' ' order by codigo_empresa) "
                    "from talda_ven.transportadora_cte"),
              "1 2");
}

TEST_F(TransportadoraDocumentosTest, EmitterTypeTwoForcesNoCarrierTypeAndTheCategoryShowsNone) {
    ambos(0, 3);
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        EXPECT_TRUE(t.Manifesto->dbTpTrnsp->isEnabled());
        // Qt emits activated only for a user's choice and not for setCurrentIndex, so the signal
        // is sent by hand to make the tab react.
        const auto escolhe = [&](int tipo) {
            t.Manifesto->cbxTipoEmitente->setCurrentIndex(tipo);
            emit t.Manifesto->cbxTipoEmitente->activated(tipo);
        };
        escolhe(2);
        EXPECT_EQ(valor(t, "TIPO_EMITENTE"), "2");
        // Type 2 overwrites the stored ETC with NS and locks the field, so the user cannot set a
        // carrier type that contradicts it; type 1 unlocks it again.
        EXPECT_EQ(valor(t, "TIPO_TRANSPORTADOR"), "NS");
        EXPECT_FALSE(t.Manifesto->dbTpTrnsp->isEnabled());
        escolhe(1);
        EXPECT_TRUE(t.Manifesto->dbTpTrnsp->isEnabled());

        // The row is put in edit first, because a field cannot be cleared while the dataset is
        // only browsing.
        t.EditaLinha();
        t.QryTransportadora.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).clear();
        // The exit step is called directly since nothing is typed: a blank category is accepted
        // and described as none.
        t.Manifesto->edtCategoriaPedidoExit();
        EXPECT_EQ(valor(t, "DESCRICAO_CATEGORIA_PEDIDO"), "<Nenhuma>");
        recusa(QStringLiteral("Categoria inválida ou não cadastrada."),
               [&] { digita(t.Manifesto->edtCategoriaPedido, QStringLiteral("82")); });
        // The unknown 82 leaves no stale description behind; it shows none again, not the name of
        // some earlier category.
        EXPECT_EQ(valor(t, "DESCRICAO_CATEGORIA_PEDIDO"), "<Nenhuma>");
        digita(t.Manifesto->edtCategoriaPedido, QStringLiteral("81"));
        EXPECT_EQ(valor(t, "DESCRICAO_CATEGORIA_PEDIDO"), "Venda com MDFe");
        t.QryTransportadora.cancel();
        t.B_Sair->click();
    });
}

// Clears the refusals one by one. The save asks for the series first, then the RNTRC, then the
// category, and each correction uncovers the next message.
TEST_F(TransportadoraDocumentosTest, AManifestCarrierIsSavedOnlyWithItsSeriesTypeRntrcAndCategory) {
    linha(700, ", mdfe_gerar, tipo_emitente, rntrc, sequencial_categoria_pedido",
          ", 1, 1, null, null");
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        // Any typed value will do; it puts the row in edit, which the editing check after each
        // refusal relies on.
        digita(t.dbeUfPlaca, QStringLiteral("SP"));
        const auto recusaGravar = [&](const char* mensagem) {
            // Calls the carrier's save directly, without the button's own step of storing the
            // typed series first.
            recusa(QString::fromUtf8(mensagem), [&] { t.GravaTransportadora(); });
            EXPECT_TRUE(t.QryTransportadora.editing());
        };
        recusaGravar("ATENÇÃO! É necessário informar o Número de Série na aba Manifesto");
        ScriptedModalDriver driver;
        QStringList oferecidas;
        pesquisa5(driver, oferecidas, QStringLiteral("3"));
        t.Manifesto->B_IncluiSerieEmpresa->click();
        // The series is left unposted on purpose: if the button did not store it, the first
        // message about the series would come back in place of the RNTRC one.
        t.Manifesto->Q_SerieEmpresa.edit();
        t.Manifesto->Q_SerieEmpresa.fieldByName(QStringLiteral("SERIE_MDFE")).setValue(7);
        // "&Grava" stores the typed series before the row's checks look.
        recusa(QStringLiteral("ATENÇÃO! É necessário informar o \"RNTRC\""),
               [&] { t.B_Grava->click(); });
        digita(t.Manifesto->edtRntrcManifesto, QStringLiteral("87654321"));
        recusaGravar("ATENÇÃO: É necessário informar o campo \"Categoria\"");
        digita(t.Manifesto->edtCategoriaPedido, QStringLiteral("81"));
        t.B_Grava->click();
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // The join ties the RNTRC in the carrier's row to the series 7 in company 3's row, so both
    // tables were written.
    EXPECT_EQ(outra("select t.rntrc || ' ' || c.codigo_empresa || ':' || c.serie_mdfe from "
                    "talda_ven.transportadora t join talda_ven.transportadora_cte c using "
                    "(sequencial_transportadora)"),
              "87654321 3:7");
}

}  // namespace
