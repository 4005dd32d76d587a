// The payable title editor opened for a change from the list, with the cost
// data the distribution tests share: expense commitments 74001 and 74002 the
// demo clerk may charge to cost objects 741 and 742 of company 1, and a
// revenue commitment 74009.
#pragma once

#include <functional>

#include "payables/PagarFixture.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "support/Scripted.h"

namespace pagartest {

class DetalhePagarTest : public PagarTest {
  protected:
    void SetUp() override;

    plat::Field& f(const char* nome) { return titulo().fieldByName(QString::fromLatin1(nome)); }
    plat::Field& c(const char* nome);
    // Opens the editor on the title for a change and runs `faz` while it shows.
    void altera(qint64 chave, const std::function<void(payables::TF_Titulo_Pagar_Detalhe&)>& faz);
    // The same for the cost-row editor when the tab's button opens it.
    void noCusto(const std::function<void(payables::TF_Titulo_Pagar_Detalhe_Custo&)>& faz);
    // Values of the title's stored cost rows in key order, as text.
    std::string custos(qint64 chave);
    testsupport::ScriptedModalDriver driver;
    std::function<void(payables::TF_Titulo_Pagar_Detalhe_Custo&)> custo_;
};

}  // namespace pagartest
