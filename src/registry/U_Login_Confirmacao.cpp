#include "registry/U_Login_Confirmacao.h"

#include <libpq-fe.h>

#include <QGridLayout>
#include <QRandomGenerator>

#include "frame/U_TALDA.h"
#include "ui/Dialogs.h"

namespace registry {

TF_Login_Confirmacao* F_Login_Confirmacao = nullptr;

namespace {

const char* const kParametrosDaConexao[] = {"SERVER NAME", "PORT", "DATABASE NAME", "USER NAME",
                                            "PASSWORD"};

QString nomeDoParametro(const QString& linha) {
    return linha.section(QLatin1Char('='), 0, 0).trimmed();
}

bool ehParametroDaConexao(const QString& linha) {
    const QString nome = nomeDoParametro(linha);
    for (const char* p : kParametrosDaConexao) {
        if (nome.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The module's parameters with the address, port and database of its live
// session, and the typed user and password in place of its own. Nothing else
// names the server: a setting could point at anyone's.
QStringList parametrosDoLogin(const plat::Database& modulo, const QString& usuario,
                              const QString& senha) {
    PGconn* sessao = modulo.handle();
    QString servidor = QString::fromUtf8(PQhost(sessao));
    // A socket login is trusted by the server's own rules, not by a password:
    // the same server is asked over the loopback address at the same port.
    if (servidor.isEmpty() || servidor.startsWith(QLatin1Char('/')) ||
        servidor.startsWith(QLatin1Char('@'))) {
        servidor = QStringLiteral("127.0.0.1");
    }
    QStringList linhas = {QStringLiteral("SERVER NAME=") + servidor,
                          QStringLiteral("PORT=") + QString::fromUtf8(PQport(sessao)),
                          QStringLiteral("DATABASE NAME=") + QString::fromUtf8(PQdb(sessao)),
                          QStringLiteral("USER NAME=") + usuario,
                          QStringLiteral("PASSWORD=") + senha};
    for (const QString& linha : modulo.params()) {
        if (!ehParametroDaConexao(linha))
            linhas << linha;
    }
    return linhas;
}

QStringList semSenha(const QStringList& linhas) {
    QStringList restantes;
    for (const QString& linha : linhas) {
        if (nomeDoParametro(linha).compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) != 0)
            restantes << linha;
    }
    return restantes;
}

// Role names are kept in lower case by this database.
QString usuarioDigitado(const plat::Edit* e) {
    return e->text().trimmed().toLower();
}

}  // namespace

TF_Login_Confirmacao::TF_Login_Confirmacao(QWidget* owner) : forms::TFilter(owner) {
    setObjectName(QStringLiteral("F_Login_Confirmacao"));
    setCaption(QStringLiteral("Login"));

    auto* painel = new QWidget(body());
    auto* grade = new QGridLayout(painel);
    Label1 = new plat::Label(QStringLiteral("Label1"),
                             QStringLiteral("Digite o nome do usuário e a senha"), painel);
    grade->addWidget(Label1, 0, 0, 1, 2);
    grade->addWidget(new plat::Label(QStringLiteral("Label2"), QStringLiteral("Usuário"), painel),
                     1, 0);
    Usuario = new plat::Edit(QStringLiteral("Usuario"), painel);
    Usuario->setCharCase(plat::CharCase::Lower);
    grade->addWidget(Usuario, 1, 1);
    grade->addWidget(new plat::Label(QStringLiteral("Label3"), QStringLiteral("Senha"), painel), 2,
                     0);
    Senha = new plat::Edit(QStringLiteral("Senha"), painel);
    Senha->setEchoMode(QLineEdit::Password);
    grade->addWidget(Senha, 2, 1);
    bodyLayout()->addWidget(painel);

    // Enter in the password confirms; Esc anywhere cancels.
    Senha->onKeyPress = [this](QWidget&, QChar& key) {
        if (key == QChar(13)) {
            key = QChar();
            B_OK->click();
        }
    };
    PopupMenu1 = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Cancel1 = PopupMenu1->addItem(QStringLiteral("Cancel1"), QStringLiteral("Cancel"),
                                  QStringLiteral("Esc"), [this] { B_Cancela->click(); });
    setPopupMenu(PopupMenu1);

    Query1 = std::make_unique<plat::Query>(QStringLiteral("Data_Base"));
    Query1->sql().setText(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));
    // Its own name: it must never be taken for the module's "Data_Base".
    Database_Login = std::make_unique<plat::Database>(QStringLiteral("Database_Senha"));
    resize(320, 150);
}

TF_Login_Confirmacao::~TF_Login_Confirmacao() {
    if (F_Login_Confirmacao == this)
        F_Login_Confirmacao = nullptr;
}

void TF_Login_Confirmacao::FormCreate() {
    TFilter::FormCreate();
    F_Login_Confirmacao = this;
}

void TF_Login_Confirmacao::FormShow() {
    TFilter::FormShow();
    Query1->close();
    Query1->open();
}

void TF_Login_Confirmacao::FormActivate() {
    TFilter::FormActivate();
    Usuario->setText(frame::CurrentDbUser());
}

void TF_Login_Confirmacao::FormClose(plat::CloseAction& action) {
    TFilter::FormClose(action);
    Database_Login->close();
}

void TF_Login_Confirmacao::FormDestroy() {
    Database_Login->close();
    TFilter::FormDestroy();
    if (F_Login_Confirmacao == this)
        F_Login_Confirmacao = nullptr;
}

void TF_Login_Confirmacao::FormKeyPress(QChar&) {
    // Enter does not move between the two fields.
}

bool TF_Login_Confirmacao::confere(const QString& usuario, const QString& senha) {
    try {
        Query1->close();
        Query1->open();  // connects the module's database when it is not
        Database_Login->close();
        Database_Login->setParams(
            parametrosDoLogin(plat::Database::byName(QStringLiteral("Data_Base")), usuario, senha));
        Database_Login->open();
    } catch (...) {
        // Wrong password, locked account, unreachable server: all the same to the user.
    }
    Database_Login->setParams(semSenha(Database_Login->params()));
    PGconn* c = Database_Login->handle();
    if (c && PQconnectionUsedPassword(c) && vistoPeloModulo(usuario))
        return true;
    Database_Login->close();
    return false;
}

bool TF_Login_Confirmacao::vistoPeloModulo(const QString& usuario) {
    try {
        // A name no one can know beforehand, given to the second connection.
        const QString marca =
            QStringLiteral("cobranca-login-%1")
                .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
        plat::Query nomeia(Database_Login->databaseName());
        nomeia.sql().setText(
            QStringLiteral("SELECT /*PRG #4760*/ SET_CONFIG('application_name', :MARCA, FALSE)"));
        nomeia.paramByName(QStringLiteral("MARCA")).setAsString(marca);
        nomeia.open();
        nomeia.close();

        // The session's view of the others is kept for its transaction otherwise.
        plat::Database::byName(QStringLiteral("Data_Base"))
            .execute(QStringLiteral("SELECT /*PRG #4760*/ PG_STAT_CLEAR_SNAPSHOT()"));
        plat::Query ve(QStringLiteral("Data_Base"));
        ve.sql().setText(
            QStringLiteral("SELECT /*PRG #4760*/ COUNT(*) QUANTOS FROM PG_STAT_ACTIVITY A "
                           "WHERE A.APPLICATION_NAME = :MARCA AND A.USENAME = :USUARIO "
                           "AND A.DATNAME = CURRENT_DATABASE()"));
        ve.paramByName(QStringLiteral("MARCA")).setAsString(marca);
        ve.paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
        ve.open();
        return ve.fieldByName(QStringLiteral("QUANTOS")).asInteger() == 1;
    } catch (...) {
        return false;
    }
}

void TF_Login_Confirmacao::B_OKClick() {
    const QString usuario = usuarioDigitado(Usuario);
    const QString senha = Senha->text();
    // The secret does not stay on screen once it was tried.
    Senha->clear();
    current_user.clear();
    // Without both there is nothing to prove: no connection is tried.
    conectou = !usuario.isEmpty() && !senha.isEmpty() && confere(usuario, senha);
    if (conectou) {
        current_user = usuario;
        if (showingModal())
            setModalResult(plat::mrOk);
        else
            TFilter::B_OKClick();
        return;
    }
    plat::messageDlg(QStringLiteral("Senha e usuário não combinam !"), plat::MsgType::Error,
                     plat::Btn::Ok);
    Usuario->setText(frame::CurrentDbUser());
    Senha->setFocus();
}

void TF_Login_Confirmacao::B_CancelaClick() {
    conectou = false;
    current_user.clear();
    TFilter::B_CancelaClick();
}

bool permiteClienteDevRomaneio() {
    if (!F_Login_Confirmacao || !F_Login_Confirmacao->conectou)
        return false;
    plat::Query q(QStringLiteral("Data_Base"));
    q.sql().setText(
        QStringLiteral("SELECT /*PRG #4760*/ MAX(F.PERMITE_CLIENTE_DEV_ROMANEIO) PERMITE "
                       "FROM TALDA_RH.FUNCIONARIO F WHERE F.USERNAME = :USUARIO"));
    q.paramByName(QStringLiteral("USUARIO")).setAsString(F_Login_Confirmacao->current_user);
    q.open();
    return q.fieldByName(QStringLiteral("PERMITE")).asInteger() == 1;
}

bool recusaAprovacaoPropria(const QString& usuario) {
    if (usuario.compare(frame::CurrentDbUser(), Qt::CaseInsensitive) != 0)
        return false;
    plat::messageDlg(QStringLiteral("O usuário ") + usuario +
                         QStringLiteral(" não pode aprovar a própria operação."),
                     plat::MsgType::Error, plat::Btn::Ok);
    return true;
}

}  // namespace registry
