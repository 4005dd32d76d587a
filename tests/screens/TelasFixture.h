// The module's screens as a user meets them, over the collections demo, as
// the demo user of company 1: the credit console reached the way the
// follow-up console opens it, the buttons a user sees page by page, and a
// count of the writes a session makes (kept by sequences, which no rollback
// takes back).
#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "settlement/U_Historico_Cliente.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"
#include "support/CreditConsoleFixture.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace telasfixture {

// Every page of every page control under the window is made the active one
// in turn (a page's inner pages while it is shown) and visita runs on each
// such view; once more with the pages as they were found.
void cadaPagina(QWidget* janela, const std::function<void()>& visita);

// The window's own buttons (not those of forms it owns) that its screen has
// not hidden: those of every page count, the active one or not.
std::vector<QAbstractButton*> botoesDaJanela(QWidget* janela);

// The buttons a user sees on the window as it stands.
std::vector<QAbstractButton*> botoesVisiveis(QWidget* janela);
// Those of them a user may press.
std::vector<QAbstractButton*> botoesAtivos(QWidget* janela);

// "nome: legenda" of a button, for the messages.
std::string descreve(QAbstractButton* b);

class TelasTest : public testsupport::CreditConsoleTest {
  protected:
    void beforeClerk() override { contaEscritas(); }

    // From here on, every insert, update or delete of a business table counts,
    // committed or not.
    void contaEscritas();
    // The tables written since contaEscritas, with their statement counts.
    std::map<std::string, long> escritas();
};

}  // namespace telasfixture
