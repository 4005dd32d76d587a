// The payable title list and its detail over the demo data with the
// payables demo, the session lent as the host lends it, the list created
// hidden as its callers create it.
#pragma once

#include <QStringList>
#include <string>

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "support/FrameFixture.h"

namespace pagartest {

class PagarTest : public testsupport::FrameTest {
  protected:
    bool syncOnSetUp() const override { return false; }
    bool withDemo() const override { return true; }
    void SetUp() override;
    void TearDown() override;

    void entraComo(const std::string& user);
    payables::TF_Titulo_Pagar* cria();
    void libera();
    // Ticks the status boxes, chooses the company and searches.
    void pesquisa(bool abertos, bool liquidados, bool vencidos, qint64 empresa = 0);
    // The keys of the rows the list holds, sorted.
    QStringList chaves() const;
    std::string admin(const std::string& text);
    plat::Query& titulo() const { return *l->Q_TituloPagar; }
    payables::TF_Titulo_Pagar_Detalhe* detalhe() const { return l->detalhe(); }

    payables::TF_Titulo_Pagar* l = nullptr;

  private:
    testsupport::Conn admin_;
};

}  // namespace pagartest
