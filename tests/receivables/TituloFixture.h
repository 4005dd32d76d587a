// The receivable title list and its detail over the demo data with the
// title screens' own demo, the session lent as the host lends it, the list
// created hidden as every caller creates it.
#pragma once

#include <QStringList>
#include <string>

#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "support/FrameFixture.h"

namespace titulotest {

class TituloTest : public testsupport::FrameTest {
  protected:
    bool syncOnSetUp() const override { return false; }
    bool withDemo() const override { return true; }
    void SetUp() override;
    void TearDown() override;

    // The session becomes the user's, as the ERP prepares it, and is lent
    // to the module again.
    void entraComo(const std::string& user);
    // A list created hidden, as the callers create it.
    receivables::TF_Titulo_Receber_Novo* cria();
    void libera();
    // Opens the list on one title the way the viewers do.
    void abrePorChave(qint64 chave, qint64 empresa = 0);
    // The keys of the rows the list holds, in order.
    QStringList chaves() const;
    // A statement run as the superuser on a connection of its own.
    std::string admin(const std::string& text);
    plat::Query& titulo() const { return *l->Q_Titulo_Receber; }
    receivables::TF_Titulo_Receber_Novo_Detalhe* detalhe() const { return l->detalhe(); }
    // Fills a new title (the record in insert) with what a save needs.
    void preencheNovo(const QString& numero);

    receivables::TF_Titulo_Receber_Novo* l = nullptr;

  private:
    testsupport::Conn admin_;
};

}  // namespace titulotest
