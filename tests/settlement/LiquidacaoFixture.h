// The settlement workbench over the collections demo, the title screens'
// demo and the settlement demo (client 19801 with titles 980001…980006),
// the session lent as the host lends it.
#pragma once

#include <QStringList>
#include <string>

#include "returns/U_DevolucaoMercadoria.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "support/ClerkFixture.h"
#include "support/FrameFixture.h"

namespace liquidacaotest {

class LiquidacaoTest : public testsupport::ClerkTest {
  protected:
    void beforeClerk() override;
    void TearDown() override;

    // The workbench in its own mode, shown as the user sees it.
    settlement::TF_Recebimento_Titulo* abre();
    // The workbench as the goods-return wizard opens it for client 19801,
    // inside the transaction the return opened.
    settlement::TF_Recebimento_Titulo* abreDevolucao(bool integral = false);
    void fecha();

    // Gathers titles by key.
    void insereChaves(const QList<qint64>& chaves);
    // Selects these pending rows (by title key) in the pending grid.
    void seleciona(const QList<qint64>& chaves);
    // Moves the pending list to a title.
    void posiciona(qint64 chave);
    void tipo(int codigo);
    // The title keys the pending list holds, in order.
    QStringList pendentes() const;

    settlement::TF_Recebimento_Titulo* w = nullptr;
    returns::TF_DevolucaoMercadoria* console = nullptr;
};

}  // namespace liquidacaotest
