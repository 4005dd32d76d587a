// The instruction batch over the collections demo, the title screens' demo,
// the settlement demo and the instruction demo (titles 90401…90406, order
// 90401 with the first three), the session lent as the host lends it.
#pragma once

#include <QStringList>
#include <string>

#include "returns/U_DevolucaoMercadoria.h"
#include "settlement/U_Instrucao_Titulo.h"
#include "support/ClerkFixture.h"
#include "support/FrameFixture.h"

namespace instrucaotest {

class InstrucaoTest : public testsupport::ClerkTest {
  protected:
    void beforeClerk() override;
    void TearDown() override;

    // The batch in normal mode, shown, its title list on company 1.
    settlement::TF_Instrucao_Titulo* abre();
    // The batch as the goods-return wizard prepares it for order 90401, shown
    // without a modal loop so the test can drive it.
    settlement::TF_Instrucao_Titulo* abreDevolucao(const QString& instrucao, bool integral);
    void fecha();

    // The instruction and the search by title number ("Numero" = "IN-"…).
    void instrucao(int codigo);
    void pesquisaNumeros();
    // Selects these titles (by key) in the title list; one key only moves to it.
    void seleciona(const QList<qint64>& chaves);
    // The keys the title list and the instruction list hold, in order.
    QStringList titulos() const;
    QStringList instrucoes() const;

    settlement::TF_Instrucao_Titulo* w = nullptr;
    returns::TF_DevolucaoMercadoria* console = nullptr;
};

}  // namespace instrucaotest
