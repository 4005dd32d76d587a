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
// logged in, and check that user's rights themselves.
//
// The second connection carries only the typed user and password over the
// module's server, port and database (a local socket session is confirmed
// over TCP, so the server really asks for the password); it counts only when
// the server took the password, and it is closed when the window closes. The
// password is never kept, logged or shown.
class TF_Login_Confirmacao : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_Login_Confirmacao(QWidget* owner = nullptr);
    ~TF_Login_Confirmacao() override;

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
    // server took the password. Every failure is just false.
    bool confere(const QString& usuario, const QString& senha);
};

extern TF_Login_Confirmacao* F_Login_Confirmacao;

// The user typed in the open login window may give returned goods to
// another client of the same load list (PERMITE_CLIENTE_DEV_ROMANEIO).
bool permiteClienteDevRomaneio();

// The address the second login goes to when the module's session came
// through a local socket: COBRANCA_LOGIN_SERVER, else "database/loginServer"
// of cobranca.ini beside the host program, else the loopback address.
QString servidorLoginLocal();

}  // namespace registry
