// The client screen reached through the entity detail, over the local
// postcodes (the postcode service stubbed), with the registers a client row
// hangs from; the tests add their parties and play the user in the screen.
#pragma once

#include <functional>
#include <string>

#include "RegistryFixture.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "support/Scripted.h"

namespace telaclientefixture {

class TelaClienteTest : public CepServiceTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // What a test stores before the screen is registered and the detail made.
    virtual void cadastros() {}

    // The companies, rows of "(code, name, CNPJ)".
    void empresas(const std::string& linhas);
    // Company 1 the session's, with its parameters, the normal client
    // situation and every party type allowed to the session's user.
    void parametrosDeCliente();
    // Opens the party's client screen from the detail and plays the user in
    // it; the record is first taken out of editing unless comoAbriu. Leaves
    // without saving the client.
    void abreCliente(testsupport::ScriptedModalDriver& driver, int entidade,
                     const std::function<void(registry::TF_Entidade2_Cliente&)>& acao,
                     bool somenteLeitura = false, bool comoAbriu = false);
    // What another connection sees: only what was committed.
    std::string outra(const std::string& text);

    registry::TF_Entidade2_Detalhe* detalhe = nullptr;
};

}  // namespace telaclientefixture
