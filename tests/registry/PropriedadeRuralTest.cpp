// The client screen's rural properties: the list, the property editor with
// its possession, postcode and collection post, and the lists that hang from
// a property, saved through their own editors.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "RegistryFixture.h"
#include "TelaClienteFixture.h"
#include "db/SqlParser.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_PropriedadeRuralCulturaDetalhe.h"
#include "registry/U_PropriedadeRuralDetalhe.h"
#include "registry/U_PropriedadeRuralDetalheArrendatario.h"
#include "registry/U_PropriedadeRuralTalhaoDetalhe.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "ui/Dialogs.h"

namespace propriedaderuraltest {

using registry::TF_Entidade2_Cliente;
using registry::TF_PropriedadeRuralCulturaDetalhe;
using registry::TF_PropriedadeRuralDetalhe;
using registry::TF_PropriedadeRuralDetalheArrendatario;
using registry::TF_PropriedadeRuralTalhaoDetalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// A farming company, a client (19951) and the reference rows a property
// names: states SP and MG, units HA and SC, crops SOJ and MIL, varieties V1
// and V2, collection post P1.
class PropriedadeRuralTest : public telaclientefixture::TelaClienteTest {
  protected:
    // The company row comes with 'AGRI' as its line of business, which is what makes the property
    // tab appear; tests that need the other case update that column and open the screen again. The
    // codes seeded here are the only ones the property tests count as known, so 'XX' or 'XYZ'
    // stands for a code with no row behind it.
    void cadastros() override {
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social, cgc, ramo_atividade) "
            "values (1, 'Empresa Matriz', '11.222.333/0001-81', 'AGRI')");
        parametrosDeCliente();
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, "
            "tipo_entidade, cpf_cnpj, cep, endereco, numero, bairro, cidade, uf, rg_inscricao, "
            "numero_rg, fone, data_cadastro) values (19951, 19951, 'Produtor', 'Fazenda', 'F', "
            "'123.456.789-09', '14010-060', 'Rua Álvares Cabral', '100', 'Centro', "
            "'Ribeirão Preto', 'SP', 'ISENTO', '1234', '1633334444', current_date)");
        sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, "
            "tipo_pessoa, cgc, cep, cep_cobranca, sequencial_situacao_cliente, "
            "especie_pagamento, tipo_troca, status_compra, origem) values (19951, 19951, "
            "'Produtor', 'F', '123.456.789-09', '14010-060', '14010-060', 1, 'CO', 'CH', 1, 'C')");
        sql("insert into talda_ven.relacionamento_entidade values (nextval("
            "'talda_ven.sq_relacionamento_entidade'), 19951, 11)");
        // The two states have different descriptions, so a check on "Desc Estado Cartório" can
        // tell the registry office's state from the property's own.
        sql("insert into talda_mat.estado values ('SP', 'SÃO PAULO'), ('MG', 'MINAS GERAIS')");
        sql("insert into talda_mat.unidade_medida values ('HA', 'HECTARE'), ('SC', 'SACA')");
        sql("insert into talda_agr.cultura (id_cultura, codigo_cultura, descricao) values "
            "(1, 'SOJ', 'Soja'), (2, 'MIL', 'Milho')");
        sql("insert into talda_agr.variedade values (1, 'V1', 'Variedade 1'), "
            "(2, 'V2', 'Variedade 2')");
        sql("insert into talda_agr.posto_coleta values (1, 'P1', 'Posto Um')");
    }

    // A stored property; empty texts are stored as nulls.
    void propriedade(int id, const char* uf, const char* ufCartorio, const char* unidadeArea,
                     const char* unidadeProdutividade, const char* posse = "P") {
        // An empty text becomes the bare word null, anything else goes between quotes: "SP" gives
        // 'SP' and "" gives null. The pointer itself must not be null, since its first character
        // is read. The possession does not pass through here, so an empty one would be stored as
        // an empty text.
        const auto texto = [](const char* t) {
            return *t ? "'" + std::string(t) + "'" : std::string("null");
        };
        // The one id serves as key and code and also ends the name, so propriedade(4801, ...)
        // stores 'Fazenda 4801'. The owner is fixed to the client seeded in cadastros.
        sql("insert into talda_agr.propriedade_rural (id_propriedade_rural, "
            "codigo_propriedade_rural, id_entidade, nome, uf, uf_cartorio, unidade_area, "
            "unidade_produtividade, tipo_posse) values (" +
            std::to_string(id) + ", " + std::to_string(id) + ", 19951, 'Fazenda " +
            std::to_string(id) + "', " + texto(uf) + ", " + texto(ufCartorio) + ", " +
            texto(unidadeArea) + ", " + texto(unidadeProdutividade) + ", '" + posse + "')");
    }

    // Opens the client screen of the party and plays the user in it; leaves
    // it without saving the client.
    void abre(const std::function<void(TF_Entidade2_Cliente&)>& acao) {
        ScriptedModalDriver driver;
        abreCliente(driver, 19951, acao, false, true);
    }
    // Opens the property editor from the screen's list ("Adiciona" or
    // "Modifica") and plays the user in it.
    static void editor(TF_Entidade2_Cliente& t, const char* botao,
                       const std::function<void(TF_PropriedadeRuralDetalhe&)>& acao) {
        // The handler has to be registered before the click, because the click is what opens the
        // modal form. A test reads the refreshed list after this method returns, once the editor
        // has been played and closed.
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_PropriedadeRuralDetalhe"),
                  [&](plat::Form& f) { acao(static_cast<TF_PropriedadeRuralDetalhe&>(f)); });
        testsupport::userClick(t.findChild<plat::SpeedButton*>(QString::fromLatin1(botao)));
    }
    // Gives null when no child has that object name, so the name must match the form's exactly.
    static plat::SpeedButton* botao(QWidget& w, const char* nome) {
        return w.findChild<plat::SpeedButton*>(QString::fromLatin1(nome));
    }
    // Field names go through UTF-8 because many carry accents, such as "Unidade Área"; reading
    // them as Latin-1 would look for a different name.
    static void campo(plat::DataSet& q, const char* nome, const plat::Value& v) {
        q.fieldByName(QString::fromUtf8(nome)).setValue(v);
    }
    // What the property editor needs to store a property.
    static void preenche(TF_PropriedadeRuralDetalhe& d) {
        // All four codes exist in the rows of cadastros, so a save passes its checks unless the
        // test then overwrites one of them. Tipo Posse is left at the default of a new property.
        plat::DataSet& q = *d.MainTable;
        campo(q, "Nome", QStringLiteral("Sítio Novo"));
        campo(q, "UF", QStringLiteral("SP"));
        campo(q, "UF Cartório", QStringLiteral("MG"));
        campo(q, "Unidade Área", QStringLiteral("HA"));
        campo(q, "Unidade Produtividade", QStringLiteral("SC"));
    }
};

}  // namespace

// The first of the eight rows is complete and the others each spoil one column, with a null or
// with a code that has no row. A single listed id therefore shows that each spoiled column is
// enough to keep a property out.
TEST_F(PropriedadeRuralTest, OnlyPropertiesWithKnownStatesAndUnitsAreListed) {
    const struct {
        const char* uf;
        const char* ufCartorio;
        const char* unidadeArea;
        const char* unidadeProdutividade;
        bool listada;
    } casos[] = {
        {"SP", "MG", "HA", "SC", true},  {"", "MG", "HA", "SC", false},
        {"XX", "MG", "HA", "SC", false}, {"SP", "", "HA", "SC", false},
        {"SP", "XX", "HA", "SC", false}, {"SP", "MG", "", "SC", false},
        {"SP", "MG", "HA", "XX", false}, {"SP", "MG", "HA", "", false},
    };
    std::vector<int> esperadas;
    int id = 4800;
    for (const auto& c : casos) {
        // The id is raised before use, so the rows get 4801 to 4808 and the complete one is 4801,
        // the id the crop and plot rows below refer to.
        propriedade(++id, c.uf, c.ufCartorio, c.unidadeArea, c.unidadeProdutividade);
        if (c.listada)
            esperadas.push_back(id);
    }
    // Crop lines need both units; a plot needs its area unit.
    sql("insert into talda_agr.propriedade_rural_cultura (id_propriedade_rural_cultura, "
        "id_propriedade_rural, id_cultura, unidade_plantio, unidade_produtividade) values "
        "(1, 4801, 1, 'HA', 'SC'), (2, 4801, 1, null, 'SC'), (3, 4801, 1, 'HA', 'XX')");
    // T2 has no area unit and T3 has an unknown one, so only T1 can reach the editor's plot list.
    sql("insert into talda_agr.talhao (id_talhao, id_propriedade_rural, nome, unidade_area) "
        "values (1, 4801, 'T1', 'HA'), (2, 4801, 'T2', null), (3, 4801, 'T3', 'XX')");
    abre([&](TF_Entidade2_Cliente& t) {
        EXPECT_TRUE(t.tsPropriedades->tabVisible());
        std::vector<int> listadas;
        // Walks the whole list rather than comparing counts, so a wrong property in place of the
        // right one fails as well.
        for (t.Q_Propriedade.first(); !t.Q_Propriedade.eof(); t.Q_Propriedade.next())
            listadas.push_back(
                int(t.Q_Propriedade.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).asFloat()));
        EXPECT_EQ(listadas, esperadas);
        t.Q_Propriedade.first();
        // The property's state is SP and its registry office's is MG, so this text can only come
        // from the second of the two lookups.
        EXPECT_EQ(t.Q_Propriedade.fieldByName(QStringLiteral("Desc Estado Cartório")).asString(),
                  QStringLiteral("MINAS GERAIS"));
        editor(t, "B_ModificaPropriedade", [](TF_PropriedadeRuralDetalhe& d) {
            // Of the three crop lines only the first has both units known: the second lacks the
            // planting unit and the third names 'XX' for productivity.
            EXPECT_EQ(d.Q_Cultura.recordCount(), 1);
            EXPECT_EQ(d.Q_Talhao.recordCount(), 1);
            EXPECT_EQ(d.Q_Talhao.fieldByName(QStringLiteral("Nome")).asString(),
                      QStringLiteral("T1"));
            d.setModalResult(plat::mrCancel);
        });
    });
    // Not a farming company: no tab.
    sql("update talda_fis.empresa set ramo_atividade = 'AG'");
    // 'AG' is the beginning of 'AGRI', so this also shows that a partial match does not count. The
    // screen is opened anew after the update.
    abre([&](TF_Entidade2_Cliente& t) { EXPECT_FALSE(t.tsPropriedades->tabVisible()); });
}

// Runs the editor over an owned property, a leased one and a new one. On stored properties the
// possession is fixed and decides whether the lessee tab shows; on a new one the radio buttons
// switch both the tab and the field.
TEST_F(PropriedadeRuralTest, ThePossessionChoiceShowsTheLesseeTabAndIsFreeOnlyOnANewProperty) {
    propriedade(4801, "SP", "MG", "HA", "SC", "P");
    propriedade(4802, "SP", "MG", "HA", "SC", "A");
    abre([&](TF_Entidade2_Cliente& t) {
        for (const bool arrendada : {false, true}) {
            SCOPED_TRACE(arrendada);
            // The editor opens on the list's current row, so the row has to be positioned first. A
            // failed locate ends this lambda at once, as the checks would otherwise run on another
            // property.
            ASSERT_TRUE(t.Q_Propriedade.locate(QStringLiteral("ID_PROPRIEDADE_RURAL"),
                                               {plat::Value(arrendada ? 4802 : 4801)}));
            editor(t, "B_ModificaPropriedade", [&](TF_PropriedadeRuralDetalhe& d) {
                EXPECT_EQ(d.tsArrendatario->tabVisible(), arrendada);
                EXPECT_FALSE(d.rgTipoPosse->isEnabled());
                EXPECT_EQ(d.PageControl1->activePage(), d.tsGeral);
                d.setModalResult(plat::mrCancel);
            });
        }
        editor(t, "B_AdicionaPropriedade", [&](TF_PropriedadeRuralDetalhe& d) {
            EXPECT_TRUE(d.rgTipoPosse->isEnabled());
            EXPECT_FALSE(d.tsArrendatario->tabVisible());
            // The buttons are taken by position: 0 is possession 'P' and 1 is 'A'. The size is
            // asserted first because both indexes are used below.
            const QList<QRadioButton*> opcoes = d.rgTipoPosse->findChildren<QRadioButton*>();
            ASSERT_EQ(opcoes.size(), 2);
            opcoes[1]->click();
            EXPECT_TRUE(d.tsArrendatario->tabVisible());
            // The click reaches the record right away, without a save, so the tab and the field
            // agree while the user is still editing.
            EXPECT_EQ(d.MainTable->fieldByName(QStringLiteral("Tipo Posse")).asString(),
                      QStringLiteral("A"));
            opcoes[0]->click();
            EXPECT_FALSE(d.tsArrendatario->tabVisible());
            // The pending insert is dropped before the form closes, which leaves only the two
            // seeded properties for the count at the end.
            d.MainTable->cancel();
            d.setModalResult(plat::mrCancel);
        });
    });
    EXPECT_EQ(outra("select count(*) from talda_agr.propriedade_rural"), "2");
}

TEST_F(PropriedadeRuralTest, ThePostcodeFillsTheAddressOrIsRefused) {
    abre([&](TF_Entidade2_Cliente& t) {
        editor(t, "B_AdicionaPropriedade", [&](TF_PropriedadeRuralDetalhe& d) {
            plat::DataSet& q = *d.MainTable;
            // Defaults of a new property.
            EXPECT_EQ(q.fieldByName(QStringLiteral("Propriedade Rural")).asFloat(),
                      q.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).asFloat());
            EXPECT_EQ(q.fieldByName(QStringLiteral("ID_ENTIDADE")).asFloat(), 19951);
            EXPECT_EQ(q.fieldByName(QStringLiteral("Tipo Posse")).asString(), QStringLiteral("P"));
            // These three fields start at zero on a new property, before the user has touched a
            // control.
            for (const char* zero :
                 {"Plantio Direto", "Possui Agricultura Precisão", "Área Arrendada"})
                EXPECT_EQ(q.fieldByName(QString::fromUtf8(zero)).asFloat(), 0) << zero;

            campo(q, "CEP", QStringLiteral("99999-999"));
            {
                // The expected message is queued before the exit handler runs, and pending()
                // turning false proves that it was shown. The inner block ends the script before
                // the valid postcodes are tried.
                ScriptedDialogs dialogs;
                dialogs.expect(QStringLiteral("Cep inexistente no cadastro!"));
                EXPECT_FALSE(d.dbeCEPExit());
                EXPECT_FALSE(dialogs.pending());
            }
            // The refusal leaves the focus on this control, and the city stays null because an
            // unknown postcode fills nothing in.
            EXPECT_EQ(d.focusWidget(), d.dbeInscricaoEstadual);
            EXPECT_TRUE(q.fieldByName(QStringLiteral("Cidade")).isNull());

            // A known postcode, typed without its dash: the street only when
            // the address is empty, always the city and state.
            campo(q, "CEP", QStringLiteral("14400490"));
            EXPECT_TRUE(d.dbeCEPExit());
            // The eight digits typed are stored back with the dash: 14400490 becomes 14400-490.
            EXPECT_EQ(q.fieldByName(QStringLiteral("CEP")).asString(), QStringLiteral("14400-490"));
            EXPECT_EQ(q.fieldByName(QStringLiteral("Endereço")).asString(),
                      QStringLiteral("Rua Voluntários da Franca"));
            EXPECT_EQ(q.fieldByName(QStringLiteral("Cidade")).asString(), QStringLiteral("Franca"));
            EXPECT_EQ(q.fieldByName(QStringLiteral("UF")).asString(), QStringLiteral("SP"));
            EXPECT_EQ(q.fieldByName(QStringLiteral("Desc Estado")).asString(),
                      QStringLiteral("SÃO PAULO"));
            // A street of the user's own makes the next lookup tell the two rules apart: 14010-060
            // moves the city from Franca to Ribeirão Preto but leaves "Estrada Velha" in place.
            campo(q, "Endereço", QStringLiteral("Estrada Velha"));
            campo(q, "CEP", QStringLiteral("14010-060"));
            EXPECT_TRUE(d.dbeCEPExit());
            EXPECT_EQ(q.fieldByName(QStringLiteral("Endereço")).asString(),
                      QStringLiteral("Estrada Velha"));
            EXPECT_EQ(q.fieldByName(QStringLiteral("Cidade")).asString(),
                      QStringLiteral("Ribeirão Preto"));
            q.cancel();
            d.setModalResult(plat::mrCancel);
        });
    });
}

// Before the transaction, so the client's edit is not rolled back with it.
TEST_F(PropriedadeRuralTest, APropertyTheListCouldNotShowIsNotSaved) {
    abre([&](TF_Entidade2_Cliente& t) {
        editor(t, "B_AdicionaPropriedade", [&](TF_PropriedadeRuralDetalhe& d) {
            // The record is valid except for the registry office's state, so the refusal can only
            // come from that field.
            preenche(d);
            campo(*d.MainTable, "UF Cartório", QStringLiteral("XX"));
            {
                ScriptedDialogs dialogs;
                dialogs.expect(QStringLiteral("UF Cartório inexistente no cadastro!"));
                testsupport::userClick(d.B_Grava);
                EXPECT_FALSE(dialogs.pending());
            }
            EXPECT_TRUE(d.isVisible());
            // The refused save leaves the record as it was, still an insert with the typed name,
            // so the user can correct the one field and save again.
            EXPECT_EQ(d.MainTable->state(), plat::DataSet::State::Insert);
            EXPECT_EQ(d.MainTable->fieldByName(QStringLiteral("Nome")).asString(),
                      QStringLiteral("Sítio Novo"));
            // With a known state the same click stores the property and closes the editor, this
            // time with no message to answer.
            campo(*d.MainTable, "UF Cartório", QStringLiteral("SP"));
            testsupport::userClick(d.B_Grava);
            EXPECT_FALSE(d.isVisible());
        });
        // The client screen's list shows the new property without being reopened.
        EXPECT_EQ(t.Q_Propriedade.recordCount(), 1);
        EXPECT_EQ(t.Q_Propriedade.fieldByName(QStringLiteral("Nome")).asString(),
                  QStringLiteral("Sítio Novo"));
    });
    // In SQL a null in the chain would make the whole text null, so the match also shows that none
    // of the columns was left empty. The last part compares the default code with the key and
    // reads 'true' when they are equal.
    EXPECT_EQ(outra("select nome || ' ' || uf_cartorio || ' ' || tipo_posse || ' ' || "
                    "(codigo_propriedade_rural = id_propriedade_rural) "
                    "from talda_agr.propriedade_rural"),
              "Sítio Novo SP P true");
}

// A crop line needs the id of a stored property, so the click on the add button saves the new
// property before it opens the crop editor. Giving up the crop line afterwards does not undo that
// save.
TEST_F(PropriedadeRuralTest, AddingACropToANewPropertyStoresThePropertyFirst) {
    abre([&](TF_Entidade2_Cliente& t) {
        editor(t, "B_AdicionaPropriedade", [&](TF_PropriedadeRuralDetalhe& d) {
            preenche(d);
            ScriptedModalDriver cultura;
            cultura.on(QStringLiteral("F_PropriedadeRuralCulturaDetalhe"), [&](plat::Form& f) {
                auto& c = static_cast<TF_PropriedadeRuralCulturaDetalhe&>(f);
                // Read while the crop editor is still open, which shows that the property was
                // stored before it and not on the way back.
                EXPECT_EQ(outra("select nome from talda_agr.propriedade_rural"), "Sítio Novo");
                // A new line starts with the value 1, which is the first button of rgPeriodo. The
                // second button stands for 0, as the next test shows when it stores its choice.
                EXPECT_EQ(c.MainTable->fieldByName(QStringLiteral("SAFRA_SAFRINHA")).asFloat(), 1);
                EXPECT_EQ(c.rgPeriodo->itemIndex(), 0);
                ScriptedDialogs dialogs;
                // The new line counts as changed data, so leaving asks first; answering no throws
                // the line away.
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                               plat::mrNo);
                testsupport::userClick(c.B_Sair);
                EXPECT_FALSE(dialogs.pending());
            });
            testsupport::userClick(botao(d, "B_AdicionaCultura"));
            // The property has moved from insert to edit, so saving it again would update the
            // stored row and not add a second one.
            EXPECT_EQ(d.MainTable->state(), plat::DataSet::State::Edit);
            EXPECT_TRUE(d.Q_Cultura.isEmpty());
            testsupport::userClick(d.B_Sair);
        });
    });
    EXPECT_EQ(outra("select count(*) from talda_agr.propriedade_rural"), "1");
    EXPECT_EQ(outra("select count(*) from talda_agr.propriedade_rural_cultura"), "0");
}

// The user types codes while the tables keep ids, so each save has to turn a code into its id:
// 'V2' is stored as 2 and 'SOJ' as 1. The seeded ids differ from the typed ones, so an
// untranslated or ignored field shows in the final queries.
TEST_F(PropriedadeRuralTest, ACropLineOrAPlotStoresTheCropsAndVarietiesTyped) {
    propriedade(4801, "SP", "MG", "HA", "SC");
    sql("insert into talda_agr.propriedade_rural_cultura (id_propriedade_rural_cultura, "
        "id_propriedade_rural, id_cultura, id_variedade, safra_safrinha, unidade_plantio, "
        "unidade_produtividade) values (1, 4801, 1, 1, 1, 'HA', 'SC')");
    sql("insert into talda_agr.talhao (id_talhao, id_propriedade_rural, nome, area, "
        "unidade_area, id_cultura_anterior, id_variedade_anterior, id_cultura_atual, "
        "id_variedade_atual) values (1, 4801, 'T1', 10, 'HA', 2, 1, 1, 1)");
    abre([&](TF_Entidade2_Cliente& t) {
        editor(t, "B_ModificaPropriedade", [&](TF_PropriedadeRuralDetalhe& d) {
            ScriptedModalDriver listas;
            listas.on(QStringLiteral("F_PropriedadeRuralCulturaDetalhe"), [&](plat::Form& f) {
                auto& c = static_cast<TF_PropriedadeRuralCulturaDetalhe&>(f);
                EXPECT_EQ(c.txtVariedade->text(), QStringLiteral("Variedade 1"));
                campo(*c.MainTable, "Variedade", QStringLiteral("V2"));
                // Setting the field from code does not move the focus, so the exit handler is
                // called by hand to refresh the description beside it.
                c.dbeVariedadeExit();
                EXPECT_EQ(c.txtVariedade->text(), QStringLiteral("Variedade 2"));
                // The second button changes the period from the seeded 1 to 0, which the list then
                // shows as "Safrinha".
                c.rgPeriodo->findChildren<QRadioButton*>()[1]->click();
                testsupport::userClick(c.B_Grava);
                EXPECT_FALSE(c.isVisible());
            });
            listas.on(QStringLiteral("F_PropriedadeRuralTalhaoDetalhe"), [&](plat::Form& f) {
                auto& p = static_cast<TF_PropriedadeRuralTalhaoDetalhe&>(f);
                // The previous variety is not touched here and must keep its id 1. The plot goes
                // from 2 1 1 1 to 1 1 2 2, in the column order of the final query.
                campo(*p.MainTable, "Cultura Anterior", QStringLiteral("SOJ"));
                campo(*p.MainTable, "Cultura Atual", QStringLiteral("MIL"));
                campo(*p.MainTable, "Variedade Atual", QStringLiteral("V2"));
                p.DescreveCodigo(QStringLiteral("Cultura Atual"));
                EXPECT_EQ(p.txtCulturaAtual->text(), QStringLiteral("Milho"));
                testsupport::userClick(p.B_Grava);
                EXPECT_FALSE(p.isVisible());
            });
            testsupport::userClick(botao(d, "B_ModificaCultura"));
            EXPECT_EQ(d.Q_Cultura.fieldByName(QStringLiteral("Safra / Safrinha")).asString(),
                      QStringLiteral("Safrinha"));
            testsupport::userClick(botao(d, "B_ModificaTalhao"));
            EXPECT_EQ(
                d.Q_Talhao.fieldByName(QStringLiteral("Descrição Variedade Atual")).asString(),
                QStringLiteral("Variedade 2"));

            // An unknown crop is refused and nothing is written.
            listas.on(QStringLiteral("F_PropriedadeRuralCulturaDetalhe"), [&](plat::Form& f) {
                // Registered again under the same form name, so the next opening of the crop
                // editor meets this handler. Both units are valid, which leaves the unknown crop
                // as the only reason to refuse.
                auto& c = static_cast<TF_PropriedadeRuralCulturaDetalhe&>(f);
                campo(*c.MainTable, "Cultura", QStringLiteral("XYZ"));
                campo(*c.MainTable, "Unidade Plantio", QStringLiteral("HA"));
                campo(*c.MainTable, "Unidade Produtividade", QStringLiteral("SC"));
                ScriptedDialogs dialogs;
                dialogs.expect(QStringLiteral("Cultura inexistente no cadastro!"));
                testsupport::userClick(c.B_Grava);
                EXPECT_FALSE(dialogs.pending());
                EXPECT_TRUE(c.isVisible());
                // The refused line is still pending in the open form, so it is cancelled before
                // the form is closed.
                c.MainTable->cancel();
                c.setModalResult(plat::mrCancel);
            });
            testsupport::userClick(botao(d, "B_AdicionaCultura"));
            d.setModalResult(plat::mrCancel);
        });
    });
    // The crop is still 1, the variety went from 1 to 2 and the period from 1 to 0.
    EXPECT_EQ(outra("select id_cultura || ' ' || id_variedade || ' ' || safra_safrinha "
                    "from talda_agr.propriedade_rural_cultura"),
              "1 2 0");
    EXPECT_EQ(outra("select id_cultura_anterior || ' ' || id_variedade_anterior || ' ' || "
                    "id_cultura_atual || ' ' || id_variedade_atual from talda_agr.talhao"),
              "1 1 2 2");
}

// Drives the property editor without the client screen, so the same stored property can be opened
// under both lines of business. The second pass finds the post already stored by the first.
TEST_F(PropriedadeRuralTest, TheCollectionPostIsShownOnlyForAFarmingCompany) {
    propriedade(4801, "SP", "MG", "HA", "SC");
    for (const char* ramo : {"AGRI", "AG"}) {
        SCOPED_TRACE(ramo);
        sql(std::string("update talda_fis.empresa set ramo_atividade = '") + ramo + "'");
        plat::Query q;
        auto* d = plat::Form::create<TF_PropriedadeRuralDetalhe>();
        // The query has no text of its own, so LigaConsulta has to prepare it before the parameter
        // is set and the query opened. The function passed in supplies the owner's id.
        d->LigaConsulta(q, [] { return plat::Value(19951); });
        q.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(plat::Value(19951));
        q.open();
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_PropriedadeRuralDetalhe"), [&](plat::Form&) {
            // isVisibleTo asks whether the panel would show inside the form, so the answer does
            // not depend on the form itself being on screen.
            EXPECT_EQ(d->pnlPostoColeta->isVisibleTo(d), std::string(ramo) == "AGRI");
            // The post is set in both passes, so its lookup and the save are shown to work even
            // while the panel is hidden.
            campo(q, "Código Posto Coleta", QStringLiteral("P1"));
            d->dbePostoColetaExit();
            EXPECT_EQ(d->txtNomePosto->text(), QStringLiteral("Posto Um"));
            testsupport::userClick(d->B_Grava);
        });
        d->AlteraRegistro(q);
        d->release();
    }
    EXPECT_EQ(outra("select id_posto_coleta from talda_agr.propriedade_rural"), "1");
}

// Months are counted on the calendar and not as 30 days each. 31 January plus 1 would be 31
// February, so it stops at the 29th in 2024 and the 28th in 2023; 31 August plus 3 stops at 30
// November. Zero months gives the base date back.
TEST(VencimentoArrendamento, IsTheSameDaySoManyCalendarMonthsLaterOrTheMonthsLastDay) {
    const struct {
        QDate base;
        int meses;
        QDate vencimento;
    } casos[] = {
        {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},   {QDate(2023, 1, 31), 1, QDate(2023, 2, 28)},
        {QDate(2025, 3, 15), 12, QDate(2026, 3, 15)},  {QDate(2025, 8, 31), 3, QDate(2025, 11, 30)},
        {QDate(2025, 12, 10), 0, QDate(2025, 12, 10)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(registry::propriedade::VencimentoArrendamento(c.base, c.meses), c.vencimento)
            << c.base.toString(Qt::ISODate).toStdString() << " + " << c.meses;
}

TEST_F(PropriedadeRuralTest, ALesseeContractIsDueByItsValidityFromTheServerDate) {
    // The property is leased ('A'), the possession for which the editor shows the lessee tab.
    propriedade(4801, "SP", "MG", "HA", "SC", "A");
    abre([&](TF_Entidade2_Cliente& t) {
        editor(t, "B_ModificaPropriedade", [&](TF_PropriedadeRuralDetalhe& d) {
            ScriptedModalDriver arrendatario;
            arrendatario.on(
                QStringLiteral("F_PropriedadeRuralDetalheArrendatario"), [&](plat::Form& f) {
                    auto& a = static_cast<TF_PropriedadeRuralDetalheArrendatario&>(f);
                    plat::DataSet& q = *a.MainTable;
                    EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR_CUSTO_CONTRATO")).asFloat(), 0);
                    campo(q, "VALIDADE_CONTRATO", plat::Value(12));
                    a.dbeValidadeExit();
                    // The due date is derived when the validity field is left, before the save,
                    // and starts from the server's date and not the workstation's.
                    EXPECT_EQ(q.fieldByName(QStringLiteral("DATA_VENCIMENTO")).asDateTime().date(),
                              registry::propriedade::VencimentoArrendamento(
                                  frame::ServerNow().date(), 12));
                    campo(q, "NOME_PROPRIETARIO_ARRENDATARIO", QStringLiteral("ANTONIO"));
                    testsupport::userClick(a.B_Grava);
                });
            testsupport::userClick(botao(d, "B_AdicionaArrendatario"));
            // The lessee is stored by its own editor, so the row stays although the property
            // editor is then closed with a cancel.
            EXPECT_EQ(d.Q_Arrendatario.recordCount(), 1);
            d.setModalResult(plat::mrCancel);
        });
    });
    // The due date is checked a second time by the database's own month arithmetic, which also
    // stops at the last day of a shorter month.
    EXPECT_EQ(outra("select validade_contrato || ' ' || "
                    "(data_vencimento = (current_date + interval '12 months')) || ' ' || "
                    "nome_proprietario_arrendatario from talda_agr.propriedade_rural_arrendat"),
              "12 true ANTONIO");
}

// A property's lists go with it; a list row goes alone.
TEST_F(PropriedadeRuralTest, DeletingAPropertyTakesItsListsWithIt) {
    propriedade(4801, "SP", "MG", "HA", "SC", "A");
    propriedade(4802, "SP", "MG", "HA", "SC");
    // Both partners and the registration belong to 4801, while 4802 has no lists and must survive
    // the deletion.
    sql("insert into talda_agr.socio values (1, 4801, 'A', '1', 60), (2, 4801, 'B', '2', 40)");
    sql("insert into talda_agr.propriedade_rural_matricula values (1, 4801, '12.345', 10, 20)");
    abre([&](TF_Entidade2_Cliente& t) {
        editor(t, "B_ModificaPropriedade", [&](TF_PropriedadeRuralDetalhe& d) {
            EXPECT_EQ(d.Q_Socio.recordCount(), 2);
            // The current row is the first partner, whose 60 is displayed with two decimals and a
            // decimal comma.
            EXPECT_EQ(d.Q_Socio.fieldByName(QStringLiteral("Percentual do Capital")).displayText(),
                      QStringLiteral("60,00"));
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
            testsupport::userClick(botao(d, "B_ExcluiSocio"));
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(d.Q_Socio.recordCount(), 1);
            // The partner was already deleted when the question was answered, so cancelling the
            // property editor does not bring the row back.
            d.setModalResult(plat::mrCancel);
        });
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        // Acts on the list's current property, 4801. It still has one partner and one registration
        // at this point, so there is something in both lists to remove.
        testsupport::userClick(botao(t, "B_ExcluiPropriedade"));
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(t.Q_Propriedade.recordCount(), 1);
    });
    EXPECT_EQ(outra("select string_agg(id_propriedade_rural::text, ' ') from "
                    "talda_agr.propriedade_rural"),
              "4802");
    // Neither count can be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(outra("select (select count(*) from talda_agr.socio) + "
                    "(select count(*) from talda_agr.propriedade_rural_matricula)"),
              "0");
}

// The update objects bind the display-name columns by quoted names.
TEST(ParametroComNomeDeExibicao, AQuotedNameIsOneParameter) {
    // In the first case the third name differs from the first only in case, accented letter
    // included, so it reuses $1 and is listed once. A doubled quote inside the name stands for one
    // quote. An empty name, an unclosed quote and a :: cast are no parameters, and their text
    // passes through unchanged.
    const struct {
        const char* sql;
        QStringList nomes;
        const char* servidor;
    } casos[] = {
        {"SET AREA = :\"Área Total\", UF = :UF, X = :\"área total\"",
         {QStringLiteral("Área Total"), QStringLiteral("UF")},
         "SET AREA = $1, UF = $2, X = $1"},
        {"SELECT :\"Safra \"\"A\"\"\"", {QStringLiteral("Safra \"A\"")}, "SELECT $1"},
        {"SELECT :\"\" , x::text", {}, "SELECT :\"\" , x::text"},
        {"SELECT :\"aberto", {}, "SELECT :\"aberto"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        const plat::ParsedSql p = plat::parseSql(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.names, c.nomes);
        EXPECT_EQ(p.serverText, QString::fromUtf8(c.servidor));
    }
}

}  // namespace propriedaderuraltest
