#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

#include "boleto/U_Banco.h"
#include "boleto/U_Banco_Detalhe.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace bancotest {

// The bank register over the demo banks (title screens, settlement and bank
// registry demos), created as the payment-modality screen creates it and
// shown modally through the scripted driver.
class BancoTest : public testsupport::FrameTest {
  protected:
    bool withDemo() const override { return true; }
    void SetUp() override;
    void TearDown() override;

    // Shows the list modally; `handler` runs on it (the driver given may
    // script further windows before).
    void mostraLista(testsupport::ScriptedModalDriver& driver,
                     const std::function<void(boleto::TF_Banco&)>& handler);
    // Opens the editor on a bank of the list and runs `handler` in it.
    void editaBanco(testsupport::ScriptedModalDriver& driver, int codigo,
                    const std::function<void(boleto::TF_Banco_Detalhe&)>& handler);
    boleto::TF_Banco_Detalhe& editor() { return *lista->F_Banco_Detalhe; }

    // Focus moves only inside the active window.
    static void ativa(plat::Form& f);
    static void digita(QLineEdit* edit, const QString& text);

    boleto::TF_Banco* lista = nullptr;
};

}  // namespace bancotest
