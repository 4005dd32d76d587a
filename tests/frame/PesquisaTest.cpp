/*
 * Runs frame::Pesquisa against an in-memory record while a scripted driver plays the clerk in the
 * search dialog. A run opens the record, registers an answer under the dialog's form name, calls
 * Pesquisa and then checks the field and how often the exit step ran. The answer has to be
 * registered before the call, because the dialog opens and closes inside it.
 */
#include <gtest/gtest.h>

#include "db/Query.h"
#include "frame/Pesquisa.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "support/FrameFixture.h"
#include "support/MemoryDataSet.h"
#include "support/Scripted.h"
#include "ui/Edits.h"

namespace PesquisaTest {

// Two rows to choose from; the classic dialog wants its own filter added.
const QString kLinhas = QStringLiteral(
    "SELECT D \"Descrição\", C \"Código\" FROM (VALUES ('PRIMEIRO', 10), ('SEGUNDO', 20)) T(D, C)");

struct Caso {
    const char* nome;
    frame::PesquisaDialogo dialogo;
    const char* janela;  // the dialog's class
    bool escolhe;        // the clerk accepts the last row; otherwise cancels
    qint64 esperado;     // the code in the record afterwards (0: untouched)
};

class PesquisaTest : public testsupport::FrameTest {};

TEST_F(PesquisaTest, AChoiceWritesTheCodeAndRunsTheExitStepACancelLeavesTheRecord) {
    const Caso casos[] = {
        {"fifth dialog, chosen", frame::PesquisaDialogo::Global5, "TF_PesquisaGlobal5", true, 20},
        {"fifth dialog, cancelled", frame::PesquisaDialogo::Global5, "TF_PesquisaGlobal5", false,
         0},
        {"second dialog, chosen", frame::PesquisaDialogo::Global2, "TF_PesquisaGlobal2", true, 20},
        {"second dialog, cancelled", frame::PesquisaDialogo::Global2, "TF_PesquisaGlobal2", false,
         0},
        {"classic dialog, chosen", frame::PesquisaDialogo::Global, "TF_PesquisaGlobal", true, 20},
        {"classic dialog, cancelled", frame::PesquisaDialogo::Global, "TF_PesquisaGlobal", false,
         0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Every case gets its own record, whose single row starts with a null CODIGO. A null reads
        // as 0 through asInteger, which is why the cancelled cases expect 0.
        testsupport::MemoryDataSet registro({{QStringLiteral("CODIGO"), 20}}, {{std::nullopt}});
        registro.open();
        testsupport::ScriptedModalDriver driver;
        const auto responde = [&](plat::Form& f) {
            auto& p = dynamic_cast<forms::TF_PesquisaBase&>(f);
            if (!caso.escolhe) {
                p.setModalResult(plat::mrCancel);
                return;
            }
            // The cursor moves before the click, since the accepted row is the current one: last()
            // stands on SEGUNDO and so yields 20.
            p.Query->last();
            p.B_OK->click();
        };
        // The same answer goes under all three form names, so a case that opened the wrong dialog
        // would still run to its end and fail on the class name compared below.
        for (const char* nome : {"F_PesquisaGlobal5", "F_PesquisaGlobal2", "F_PesquisaGlobal"})
            driver.on(QString::fromLatin1(nome), responde);
        QWidget tela;
        plat::Edit edit(QStringLiteral("edtCodigo"), &tela);
        int saidas = 0;
        // resultado counts the columns of the SELECT from 1: column 2 is the code, so SEGUNDO
        // gives 20 and not its description.
        const frame::PesquisaCampo campo{
            .edit = &edit,
            .sql = caso.dialogo == frame::PesquisaDialogo::Global
                       ? kLinhas + QStringLiteral(" WHERE UPPER(D) LIKE :WordSearch")
                       : kLinhas,
            .resultado = 2,
            .dialogo = caso.dialogo,
            .campo = QStringLiteral("CODIGO"),
            .saida = [&] { ++saidas; },
        };
        EXPECT_EQ(frame::Pesquisa(registro, campo), caso.escolhe);
        // After a choice the record is still in edit state: Pesquisa writes the field but leaves
        // posting to the caller.
        EXPECT_EQ(registro.editing(), caso.escolhe);
        EXPECT_EQ(saidas, caso.escolhe ? 1 : 0);
        EXPECT_EQ(registro.fieldByName(QStringLiteral("CODIGO")).asInteger(), caso.esperado);
        EXPECT_EQ(driver.shown, std::vector<QString>{QString::fromLatin1(caso.janela)});
    }
}

// A screen that does more than edit when the record opens says so.
TEST_F(PesquisaTest, TheScreensOwnEditStepReplacesThePlainEdit) {
    testsupport::MemoryDataSet registro({{QStringLiteral("CODIGO"), 20}}, {{std::nullopt}});
    registro.open();
    testsupport::ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_PesquisaGlobal5"), [](plat::Form& f) {
        auto& p = dynamic_cast<forms::TF_PesquisaGlobal5&>(f);
        p.Query->first();
        p.B_OK->click();
    });
    int edicoes = 0;
    int saidas = 0;
    // No dialogo is given and only the fifth dialog has an answer, so this also pins the default.
    // The last argument takes over the step into edit state, so it has to call edit() itself.
    EXPECT_TRUE(frame::Pesquisa(registro,
                                {.sql = kLinhas,
                                 .resultado = 2,
                                 .campo = QStringLiteral("CODIGO"),
                                 .saida = [&] { ++saidas; }},
                                [&] {
                                    ++edicoes;
                                    registro.edit();
                                }));
    EXPECT_EQ(edicoes, 1);
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(registro.fieldByName(QStringLiteral("CODIGO")).asInteger(), 10);
}

}  // namespace PesquisaTest
