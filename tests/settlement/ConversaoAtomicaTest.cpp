// The conversion keeps its work in one transaction until OK: another session
// sees none of its new titles before, OK commits them with the conversion at
// once, and a cancel or a failing OK leaves nothing. At OK the origins are
// read again under lock and must still have open what the screen converts.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "settlement/LiquidacaoChequeFixture.h"
#include "settlement/LiquidacaoFixture.h"
#include "settlement/U_Recebimento_Titulo_Conversao.h"
#include "settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

namespace conversaoatomicatest {

namespace {

using settlement::F_Recebimento_Titulo_Conversao;
using settlement::TF_Recebimento_Titulo_Conversao;
using settlement::TF_Recebimento_Titulo_Conversao_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

const char* const kTela = "F_Recebimento_Titulo_Conversao";
const char* const kEditor = "F_Recebimento_Titulo_Conversao_Detalhe";

class ConversaoAtomicaTest : public liquidacaochequefixture::LiquidacaoChequeTest {
  protected:
    void prepara() {
        w->DataBase->setDate(QDate(2030, 1, 10));
        insereChaves({91004, 91005});
        tipo(6);
    }
    static void novoTitulo(TF_Recebimento_Titulo_Conversao_Detalhe& d, const char* valor,
                           const char* observacao = nullptr) {
        plat::Query& q = *F_Recebimento_Titulo_Conversao->Q_Titulo_Destino;
        q.fieldByName("VALOR").setAsCurrency(*plat::Currency::parse(valor));
        q.fieldByName("DATA_VENCIMENTO_ORIGINAL")
            .setAsDateTime(QDateTime(QDate(2030, 12, 5), QTime()));
        q.fieldByName("DATA_VENCIMENTO").setAsDateTime(QDateTime(QDate(2030, 12, 5), QTime()));
        if (observacao)
            q.fieldByName("OBSERVACAO").setAsString(observacao);
        d.B_Grava->click();
    }
    // New titles of the client, conversions, their items and the settlements
    // of their origins, as a session sees them.
    static std::string estado() {
        return "select (select count(*) from talda_fin.titulo_receber where origem = 'D' and "
               "codigo_cliente = 19801) || '/' || (select count(*) from "
               "talda_fin.conversao_titulo_receber) || '/' || (select count(*) from "
               "talda_fin.item_conversao_receber) || '/' || (select count(*) from "
               "talda_fin.recebimento_fatura where sequencial_conversao is not null)";
    }
    std::string vistoPorOutro() { return admin(estado()); }
};

TEST_F(ConversaoAtomicaTest, AnotherSessionSeesNothingBeforeOKAndOnlyOKCommits) {
    // The item of a new title remarked "falha" fails at once, of one remarked
    // "falha no commit" at the commit, as any statement of the conversion, or
    // the commit itself, may; by then the origins' items have settled them.
    falhaAoGravar("talda_fin.item_conversao_receber",
                  "SELECT observacao FROM talda_fin.titulo_receber WHERE "
                  "sequencial_titulo_receber = NEW.sequencial_titulo_destino",
                  "falha", "falha no commit");
    struct Fim {
        const char* nome;
        const char* observacao;
        Como como;
        const char* depois;
    } fins[] = {
        {"cancel", nullptr, Cancela, "0/0/0/0"},
        {"a failing OK, then cancel", "falha", FalhaECancela, "0/0/0/0"},
        {"a failing commit", "falha no commit", FalhaNoCommit, "0/0/0/0"},
        {"OK", nullptr, Confirma, "1/1/3/2"},
    };
    ScriptedDialogs dialogs;
    abre();
    prepara();
    for (const Fim& f : fins) {
        SCOPED_TRACE(f.nome);
        seleciona({91004, 91005});
        int editados = 0;
        ScriptedModalDriver driver;
        driver.on(kEditor, [&](plat::Form& form) {
            auto& d = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(form);
            if (editados++ == 0)
                novoTitulo(d, "200", f.observacao);
            else
                novoTitulo(d, "10");
        });
        driver.on(kTela, [&](plat::Form& form) {
            auto& t = static_cast<TF_Recebimento_Titulo_Conversao&>(form);
            // Two new titles saved and the second deleted: all of it stays
            // in this session.
            t.b_adicionaClick();
            t.b_adicionaClick();
            dialogs.expect("Deseja excluir registro?", plat::mrYes);
            t.b_excluiClick();
            EXPECT_EQ(sql(estado()), "1/0/0/0");
            EXPECT_EQ(vistoPorOutro(), "0/0/0/0");
            termina(t, f.como, estado(), "1/0/0/0", "0/0/0/0");
        });
        w->b_baixarClick();
        EXPECT_EQ(vistoPorOutro(), f.depois);
        EXPECT_EQ(sql(estado()), f.depois);
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_F(ConversaoAtomicaTest, AnOriginSettledMeanwhileRefusesTheOKAndNothingIsWritten) {
    ScriptedDialogs dialogs;
    abre();
    prepara();
    seleciona({91004, 91005});
    ScriptedModalDriver driver;
    driver.on(kEditor, [&](plat::Form& form) {
        novoTitulo(static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(form), "200");
    });
    driver.on(kTela, [&](plat::Form& form) {
        auto& t = static_cast<TF_Recebimento_Titulo_Conversao&>(form);
        t.b_adicionaClick();
        // Another clerk settles part of the first origin meanwhile.
        outroLiquida91004(t, dialogs, estado(), "1/0/0/0");
    });
    w->b_baixarClick();
    EXPECT_EQ(vistoPorOutro(), "0/0/0/0");
    EXPECT_EQ(recebido91004(), "100.00/100.00");
}

}  // namespace

}  // namespace conversaoatomicatest
