#pragma once

#include <string>
#include <vector>

#include "support/TestDatabase.h"

namespace testsupport {

// A PostgreSQL server of its own, started by a test in a temporary folder and
// listening on the given loopback address and port (a stranger's server, as a
// clerk could start one). Logins over TCP need a password (scram-sha-256);
// its socket, in that folder, is trusted. Stopped and removed when destroyed.
class ServidorAvulso {
  public:
    ServidorAvulso(const std::string& endereco, int porta);
    ~ServidorAvulso();
    ServidorAvulso(const ServidorAvulso&) = delete;
    ServidorAvulso& operator=(const ServidorAvulso&) = delete;

    // Whether it started; the reason is in erro() when not.
    bool ativo() const { return ativo_; }
    const std::string& erro() const { return erro_; }
    // Runs SQL as its superuser, in its postgres database.
    std::string exec(const std::string& sql);
    // A login role with that password (only its SCRAM verifier reaches the server).
    void criaLogin(const std::string& usuario, const std::string& senha);
    // Lets that user in over TCP without asking for a password.
    void confiaSemSenha(const std::string& usuario);

    // A TCP port of the loopback address that nothing listens on now.
    static int portaLivre();

  private:
    bool roda(const std::string& comando);
    void escreveHba();
    std::string pasta_;
    int porta_;
    bool ativo_ = false;
    std::string erro_;
    std::vector<std::string> confiados_;
    Conn admin_;
};

}  // namespace testsupport
