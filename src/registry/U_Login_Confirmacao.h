#pragma once

#include <memory>

#include "db/Database.h"
#include "db/Query.h"
#include "frame/forms/C_Filter.h"
#include "ui/Containers.h"
#include "ui/Edits.h"
#include "ui/Menus.h"

namespace registry {

// "Login": asks for a database user and password and proves them by opening a
// second connection to the module's server with them. Screens that need
// another person's consent show it, then read conectou and the user who
// logged in (current_user), and check that user's rights themselves.
//
// The second connection carries only the typed user and password to the
// address, port and database of the module's live session (a local socket
// session is confirmed over the loopback address at the session's port, so
// the server really asks for the password). It counts only when the server
// took the password and the module's own session sees that connection, under
// a name given to it once, as the typed user's on its server: a login to any
// other server proves nothing. It is closed when the window closes. The
// password edit is cleared as soon as it is tried; the password is never
// kept, logged or shown.
class TF_Login_Confirmacao : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_Login_Confirmacao(QWidget* owner = nullptr);
    ~TF_Login_Confirmacao() override;

    // True only after a non-empty password was proved; current_user is then
    // the user who logged in, and empty otherwise.
    bool conectou = false;
    QString current_user;

    plat::Label* Label1;
    plat::Edit* Usuario;
    plat::Edit* Senha;
    std::unique_ptr<plat::Query> Query1;
    std::unique_ptr<plat::Database> Database_Login;
    plat::PopupMenu* PopupMenu1;
    plat::MenuItem* Cancel1;

    void B_OKClick() override;
    void B_CancelaClick() override;

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void FormKeyPress(QChar& key) override;

  private:
    // Opens the second connection with the typed credentials; true when the
    // server took the password and it is the module's own server. Every
    // failure is just false.
    bool confere(const QString& usuario, const QString& senha);
    // The module's session sees the second connection as usuario's.
    bool vistoPeloModulo(const QString& usuario);
};

extern TF_Login_Confirmacao* F_Login_Confirmacao;

// The user confirmed in the open login window may give returned goods to
// another client of the same load list (PERMITE_CLIENTE_DEV_ROMANEIO).
bool permiteClienteDevRomaneio();

// An approval needs a second person: when usuario is the session's own user,
// says so ("O usuário … não pode aprovar a própria operação.") and returns
// true.
bool recusaAprovacaoPropria(const QString& usuario);

}  // namespace registry
