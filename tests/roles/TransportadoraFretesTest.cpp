// The carrier's freight tabs: the purchase-freight title rule and its split
// per company, and the sales-freight methods per company with the
// monitoring fee and the notice e-mail.
#include <gtest/gtest.h>

#include "roles/TransportadoraFixture.h"
#include "roles/U_Entidade2_Transportadora_FreteCompra.h"
#include "roles/U_Entidade2_Transportadora_FreteVenda.h"

using roles::TF_Entidade2_Transportadora;
using testsupport::ScriptedDialogs;

namespace {

class TransportadoraFretesTest : public rolestest::TransportadoraFixture {
  protected:
    // Writes straight to the dataset without passing through an edit control, so the checks that
    // answer are those of the dataset itself.
    static void define(plat::DataSet& q, const char* campo, const plat::Value& v) {
        q.fieldByName(QString::fromLatin1(campo)).setValue(v);
    }
};

// Only method 41 leads to a debit species that makes titles (11). Method 42 leads to a credit (12)
// and 43 to a debit without a title (13), so both get the same message, while a missing method has
// a message of its own.
TEST_F(TransportadoraFretesTest, TheTransportReceiptNeedsAMethodOfADebitSpeciesThatMakesTitles) {
    const struct {
        const char* metodo;
        const char* mensagem;  // null: the box stays ticked
    } casos[] = {{"", "Defina um método de cálculo!"},
                 {"42", "O método de cálculo tem que estar configurado para espécie de comissão"},
                 {"43", "O método de cálculo tem que estar configurado para espécie de comissão"},
                 {"41", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.metodo);
        transportadora(700, [&](TF_Entidade2_Transportadora& t) {
            roles::AbaFreteCompra& f = *t.FreteCompra;
            EXPECT_FALSE(f.DBEdit3->isEnabled());
            // The empty case types nothing at all, so the method field stays as the screen opened
            // it.
            if (*c.metodo)
                digita(f.DBEdit2, QString::fromLatin1(c.metodo));
            ScriptedDialogs dialogs;
            if (c.mensagem)
                dialogs.expect(QString::fromUtf8(c.mensagem));
            f.DBCheckBox1->click();
            EXPECT_FALSE(dialogs.pending());
            // A refusal must undo the tick in the field as well as in the box, and DBEdit3 follows
            // the same state: enabled for 41, still disabled for the other three cases.
            EXPECT_EQ(valor(t, "GERA_CTRC"), c.mensagem ? "0" : "1");
            EXPECT_EQ(f.DBCheckBox1->isChecked(), !c.mensagem);
            EXPECT_EQ(f.DBEdit3->isEnabled(), !c.mensagem);
            // Drops the unsaved carrier, so the next case again opens party 700 without a stored
            // row.
            t.QryTransportadora.cancel();
            t.B_Sair->click();
        });
    }
}

// A split row carries the carrier's key, so adding one to a carrier that is not yet stored has to
// write the carrier and its role first. The new row then already holds that key, 7700, the code of
// party 700.
TEST_F(TransportadoraFretesTest, TheFirstSplitRowOfANewCarrierStoresTheCarrierFirst) {
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        // Without this precondition the test would prove nothing, since an existing carrier would
        // need no storing.
        ASSERT_TRUE(t.QryTransportadora.isEmpty());
        roles::AbaFreteCompra& f = *t.FreteCompra;
        f.b_adiciona_rateio->click();
        EXPECT_EQ(sql("select count(*) from talda_ven.transportadora where id_entidade = 700"),
                  "1");
        EXPECT_EQ(relacoes(700, tipo()), "1");
        plat::Query& q = f.Q_Rateio_Frete_Compra;
        // Asserted rather than expected because the rest writes into this row and posts it.
        ASSERT_EQ(q.state(), plat::DataSet::State::Insert);
        // The defaults put the whole value on the first part, 100 and 0, which already satisfies
        // the 100 % limit.
        EXPECT_EQ(valor(q, "PERCENTUAL1"), "100");
        EXPECT_EQ(valor(q, "PERCENTUAL2"), "0");
        EXPECT_EQ(valor(q, "SEQUENCIAL_TRANSPORTADORA"), "7700");
        // The company is the only value added to the defaults, and the post succeeds: neither
        // title species is compulsory.
        define(q, "CODIGO_EMPRESA", 1);
        q.post();
        EXPECT_EQ(sql("select count(*) from talda_ven.rateio_valor_frete_compra"), "1");
        // Only the edit still open on the carrier is dropped; the carrier row counted above was
        // stored by the click on the add button.
        t.QryTransportadora.cancel();
        t.B_Sair->click();
    });
}

// Each case breaks one rule at most, so the message identifies the check that answered: 60 + 50 =
// 110 exceeds the limit, while 60 + 40 = 100 is just allowed. The species are typed as codes but
// stored as ids, so CTR becomes 9001 and DUP 9002.
TEST_F(TransportadoraFretesTest, ASplitRowIsCheckedBeforeItIsWritten) {
    // With the carrier already stored, the add button has only the split row to create, and the
    // cases differ in nothing but their values.
    linha(700);
    const struct {
        const char* caso;
        int p1, p2;
        const char* empresa;
        const char* especie1;
        const char* especie2;
        const char* mensagem;
        const char* gravado;  // ESPECIE1/ESPECIE2 written
    } casos[] = {{"over 100 %", 60, 50, "1", "", "",
                  "Atenção! O percentual não pode ultrapassar 100%", nullptr},
                 {"no company", 60, 40, "", "", "", "É necessário informar a empresa !", nullptr},
                 {"unknown first", 60, 40, "1", "XYZ", "DUP", "Espécie não encontrada !", nullptr},
                 {"unknown second", 60, 40, "1", "CTR", "XYZ", "Espécie não encontrada !", nullptr},
                 {"second alone", 60, 40, "2", "", "DUP", nullptr, "-/9002"},
                 {"both", 60, 40, "3", "CTR", "DUP", nullptr, "9001/9002"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        transportadora(700, [&](TF_Entidade2_Transportadora& t) {
            roles::AbaFreteCompra& f = *t.FreteCompra;
            plat::Query& q = f.Q_Rateio_Frete_Compra;
            f.b_adiciona_rateio->click();
            define(q, "PERCENTUAL1", c.p1);
            define(q, "PERCENTUAL2", c.p2);
            define(q, "CODIGO_EMPRESA", QString::fromLatin1(c.empresa));
            define(q, "CODIGO_ESPECIE1", QString::fromLatin1(c.especie1));
            define(q, "CODIGO_ESPECIE2", QString::fromLatin1(c.especie2));
            if (c.mensagem) {
                recusa(QString::fromUtf8(c.mensagem), [&] { q.post(); });
                // A refused post must leave the row in insert state with its values intact, so the
                // user can correct it instead of typing it again.
                EXPECT_EQ(q.state(), plat::DataSet::State::Insert);
                EXPECT_EQ(valor(q, "PERCENTUAL1"), QString::number(c.p1));
                // The refused row has to be discarded here, otherwise it would still be pending
                // when the screen is left.
                q.cancel();
            } else {
                q.post();
            }
            t.B_Sair->click();
        });
        // The two accepted cases use different companies, 2 and 3, so filtering by company finds
        // exactly the row that case wrote. An empty first species is stored as null and shows as
        // '-', giving "-/9002" for the case with the second alone.
        if (c.gravado) {
            EXPECT_EQ(outra("select coalesce(especie1::text, '-') || '/' || especie2 from "
                            "talda_ven.rateio_valor_frete_compra where codigo_empresa = " +
                            std::string(c.empresa)),
                      c.gravado);
        }
    }
    // Six cases, two accepted: the four refused ones left no row behind.
    EXPECT_EQ(outra("select count(*) from talda_ven.rateio_valor_frete_compra"), "2");
}

// An incomplete row, lacking the company or the method, vanishes without a word, whereas a
// complete row naming an unknown one is refused with a message. Both kinds carry a filled-in
// partner value, so only the gap or the unknown number can decide the outcome.
TEST_F(TransportadoraFretesTest, ACompanyMethodRowIsDroppedWhenUnfinishedAndRefusedWhenUnknown) {
    const struct {
        const char* caso;
        const char* empresa;
        const char* metodo;
        const char* mensagem;  // null with a row: stored; null without: dropped
    } casos[] = {{"no company", "", "41", nullptr},
                 {"no method", "1", "", nullptr},
                 {"unknown method", "1", "49", "Método Calculo Informado não cadastrado!"},
                 {"unknown company", "9", "41", "Empresa Informada não cadastrada!"},
                 {"stored", "2", "41", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        transportadora(700, [&](TF_Entidade2_Transportadora& t) {
            roles::AbaFreteVenda& v = *t.FreteVenda;
            plat::Query& q = v.Q_Transportadora_Frete_Venda;
            // The screen is opened afresh for each case, but the carrier stored by the first add
            // remains, so the count stays at 1 in all five.
            v.b_adiciona->click();
            // The first add of all stored the brand-new carrier first.
            EXPECT_EQ(sql("select count(*) from talda_ven.transportadora where id_entidade = 700"),
                      "1");
            ASSERT_EQ(q.state(), plat::DataSet::State::Insert);
            define(q, "CODIGO_EMPRESA", QString::fromLatin1(c.empresa));
            define(q, "ID_CALCULO_FRETE", QString::fromLatin1(c.metodo));
            ScriptedDialogs dialogs;
            if (c.mensagem)
                dialogs.expect(QString::fromUtf8(c.mensagem), plat::mrOk,
                               QStringLiteral("Atenção"));
            // Either outcome may end in a silent abort, so the exception tells nothing here; the
            // dialog log and the final query tell the cases apart.
            try {
                q.post();
            } catch (const plat::SilentAbort&) {
            }
            EXPECT_FALSE(dialogs.pending());
            // The size check matters for the dropped rows: with no message expected, it proves
            // that none was shown.
            EXPECT_EQ(dialogs.log.size(), c.mensagem ? 1u : 0u);
            // Whether the row is still open depends on the case, so it is cancelled only when
            // there is something to cancel.
            if (q.editing())
                q.cancel();
            t.QryTransportadora.cancel();
            t.B_Sair->click();
        });
    }
    // The aggregate covers the whole table, so "2:41" shows both that the last case was stored and
    // that the four before it left nothing.
    EXPECT_EQ(outra("select string_agg(codigo_empresa || ':' || id_calculo_frete, ' ') from "
                    "talda_ven.transportadora_frete_venda"),
              "2:41");
    // The first add stored the new carrier and its role.
    EXPECT_EQ(relacoes(700, tipo()), "1");
}

// Starts from a carrier with both boxes ticked and everything behind them filled in, because
// unticking can only be seen to clear values that were there.
TEST_F(TransportadoraFretesTest, UntickingTheFeeAndTheEmailClearsWhatTheyHeld) {
    // Both texts exist, but they belong to different notification processes: the field accepts 71,
    // of process 3, and refuses 72, of process 1. Merely existing in the table is not enough.
    sql("insert into talda.auto_texto (id_auto_texto, id_processo_notificacao, nome) values "
        "(71, 3, 'Aviso de carga'), (72, 1, 'Cobrança')");
    linha(700,
          ", descontar_taxa_monitoramento, taxa_monitoramento, tipo_comestivel, "
          "tipo_nao_comestivel, enviar_email_transportadora, id_auto_texto",
          ", 1, 12.5, 1, 1, 1, 71");
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        roles::AbaFreteVenda& v = *t.FreteVenda;
        EXPECT_TRUE(v.edtTaxaMonitoramento->isEnabled());
        EXPECT_EQ(valor(t, "DESCRICAO_AUTO_TEXTO"), "Aviso de carga");
        recusa(QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."),
               [&] { digita(v.edtAutoTextoTransp, QStringLiteral("72")); });
        // The refusal also removes the description of the earlier text, so a rejected number is
        // never shown beside a name that belongs to another.
        EXPECT_EQ(valor(t, "DESCRICAO_AUTO_TEXTO"), "");
        // Puts the valid text back, so that the clearing checked further down has something to
        // remove.
        digita(v.edtAutoTextoTransp, QStringLiteral("71"));
        EXPECT_EQ(valor(t, "DESCRICAO_AUTO_TEXTO"), "Aviso de carga");

        // The box was loaded ticked, so one click unticks it. The fee becomes empty rather than
        // zero, while the two type flags go to 0.
        v.CbDescontarTaxaMonitoramento->click();
        for (const char* campo : {"TAXA_MONITORAMENTO"})
            EXPECT_EQ(valor(t, campo), "") << campo;
        EXPECT_EQ(valor(t, "TIPO_COMESTIVEL"), "0");
        EXPECT_EQ(valor(t, "TIPO_NAO_COMESTIVEL"), "0");
        EXPECT_FALSE(v.edtTaxaMonitoramento->isEnabled());

        // Unticking the e-mail clears the text's number together with its description, and locks
        // both ways of choosing another: the field turns read-only and its button is disabled.
        v.ckbEnviarEmailTransp->click();
        EXPECT_EQ(valor(t, "ID_AUTO_TEXTO"), "");
        EXPECT_EQ(valor(t, "DESCRICAO_AUTO_TEXTO"), "");
        EXPECT_TRUE(v.edtAutoTextoTransp->isReadOnly());
        EXPECT_FALSE(v.btnAutoTextoTransp->isEnabled());
        t.B_Grava->click();
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // Reads the saved row back: '-' for the null fee, '0' and '0' for the two flags, '-' for the
    // null text, hence "- 00 -". This shows that the clearing reached the table and not just the
    // screen.
    EXPECT_EQ(outra("select coalesce(taxa_monitoramento::text, '-') || ' ' || tipo_comestivel || "
                    "tipo_nao_comestivel || ' ' || coalesce(id_auto_texto::text, '-') from "
                    "talda_ven.transportadora"),
              "- 00 -");
}

}  // namespace
