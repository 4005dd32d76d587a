// The settlement workbench over the cheque and conversion demo (titles
// 91001…91005 of client 19801), with what the cheque receipt and the
// conversion tests share: the titles gathered at a base date, a cheque
// typed into the editor, and the endings of a screen that keeps its work in
// one transaction until OK.
#pragma once

#include <QList>
#include <string>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "settlement/LiquidacaoFixture.h"
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "support/Scripted.h"

namespace liquidacaochequefixture {

class LiquidacaoChequeTest : public liquidacaotest::LiquidacaoTest {
  protected:
    void SetUp() override;
    plat::Database& db() { return plat::Database::byName("Data_Base"); }
    // The titles gathered at 2030-01-10, cheque settlement chosen and the
    // titles selected.
    void prepara(const QList<qint64>& chaves);
    // Types a cheque into the editor and saves it; without a value it keeps
    // the one offered.
    static void digita(settlement::TF_Recebimento_Titulo_Cheque_Detalhe& d, const char* numero,
                       const char* valor = nullptr);

    // Makes an insert into `tabela` fail when `marca` (a text read through
    // NEW) is the one given: '…agora' at once, '…commit' at the commit, as
    // any statement of the screen, or the commit itself, may.
    void falhaAoGravar(const std::string& tabela, const std::string& marca,
                       const std::string& agora, const std::string& noCommit);

    // How a screen's work ends: cancelled, a failing OK then cancelled, a
    // failing commit, OK.
    enum Como { Cancela, FalhaECancela, FalhaNoCommit, Confirma };
    // Ends the screen's work as `como` says. `estado` is the statement both
    // sessions read; `aberto` what this one sees of its work, `nada` what
    // another sees before any commit.
    template <class Tela>
    void termina(Tela& t, Como como, const std::string& estado, const char* aberto,
                 const char* nada) {
        switch (como) {
            case FalhaECancela:
                // The screen stays, with its work, for the user to cancel.
                EXPECT_THROW(t.B_OKClick(), plat::DbError);
                EXPECT_EQ(t.modalResult(), plat::mrNone);
                EXPECT_EQ(sql(estado), aberto);
                EXPECT_EQ(admin(estado), nada);
                t.B_Cancela->click();
                break;
            case FalhaNoCommit:
                EXPECT_THROW(t.B_OKClick(), plat::DbError);
                EXPECT_EQ(t.modalResult(), plat::mrCancel);
                break;
            case Cancela:
                t.B_Cancela->click();
                break;
            case Confirma:
                t.B_OKClick();
                break;
        }
    }

    // Another clerk settles 100,00 of title 91004 while the screen is open;
    // its OK is then refused and the screen, its work kept, cancelled.
    template <class Tela>
    void outroLiquida91004(Tela& t, testsupport::ScriptedDialogs& dialogs,
                           const std::string& estado, const char* aberto) {
        admin(
            "INSERT INTO talda_fin.recebimento_fatura (sequencial_titulo_receber, "
            "codigo_tipo_baixa, data, valor_bruto, valor_liquido) VALUES (91004, NULL, "
            "localtimestamp(0), 100, 100)");
        dialogs.expect(
            "O título CV-0004 (chave 91004) tem 50,00 em aberto, menos que os 150,00 desta "
            "liquidação.");
        EXPECT_THROW(t.B_OKClick(), plat::SilentAbort);
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        EXPECT_EQ(sql(estado), aberto);
        t.B_Cancela->click();
    }
    // Title 91004's amount received and the sum of its settlements.
    std::string recebido91004();
};

}  // namespace liquidacaochequefixture
