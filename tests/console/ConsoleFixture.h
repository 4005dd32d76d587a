// The collection console over the demo data, opened the way the host opens
// it: the session lent through DBSync as a given database user, then the
// console's export.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

#include "console/U_Consulta_Acompanhamento_Operacional.h"
#include "support/FrameFixture.h"

namespace consoletest {

class ConsoleTest : public testsupport::FrameTest {
  protected:
    bool syncOnSetUp() const override { return false; }
    bool withDemo() const override { return true; }
    void SetUp() override;
    void TearDown() override;

    // The session becomes the user's, as the ERP prepares it, and is lent
    // to the module again.
    void entraComo(const std::string& user);
    // Opens a console through the host's export (modeless) and returns it.
    console::TF_Consulta_Acompanhamento_Operacional* abre();
    void fecha();
    // Days-overdue search: from, to, at the demo's reference date 30/06/2025.
    void pesquisaDias(int de, int ate);
    // "TIT:123" / "CHE:45" for every row of the grid's dataset, sorted.
    QStringList chavesDoResultado() const;
    // A statement run as the superuser on a connection of its own.
    std::string admin(const std::string& text);
    // One more file of db/demo, loaded as the superuser (before entraComo).
    void carregaDemo(const std::string& arquivo);
    // A login role of this run, member of talda_user, with a password of this
    // run (the server gets only its SCRAM verifier) in senha; it reaches the
    // demo's companies and regions as demo does. Dropped after the test.
    std::string criaLogin(const std::string& prefixo, QString& senha);

    console::TF_Consulta_Acompanhamento_Operacional* f = nullptr;

  private:
    testsupport::Conn admin_;
    std::vector<std::string> logins_;
};

// The demo's reference date.
extern const char* const kDataReferencia;

}  // namespace consoletest
