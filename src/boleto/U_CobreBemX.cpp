/*
 * Keeps the process-wide factory of the boleto component and reads the component's e-mail
 * defaults. Settings come from the environment first, then from the user's ini file.
 */
#include "boleto/U_CobreBemX.h"

#include <QSettings>

#include "shell/Shell.h"

namespace boleto {

namespace {

// A function-local static is built on first use, so a factory can be installed even during static
// initialisation. It starts empty.
FabricaCobreBemX& fabricaCobreBemXInstalada() {
    static FabricaCobreBemX fabrica;
    return fabrica;
}

// A variable that is set but empty counts as absent, and a key missing from the file gives an
// empty string.
QString lerCobreBemX(const QSettings& arquivo, const char* variavel, const char* chave) {
    const QString ambiente = qEnvironmentVariable(variavel);
    if (!ambiente.isEmpty())
        return ambiente;
    return arquivo.value(QString::fromLatin1(chave)).toString();
}

}  // namespace

FabricaCobreBemX setFabricaCobreBemX(FabricaCobreBemX fabrica) {
    FabricaCobreBemX anterior = std::move(fabricaCobreBemXInstalada());
    fabricaCobreBemXInstalada() = std::move(fabrica);
    return anterior;
}

std::unique_ptr<TCobreBemX> CriaCobreBemX() {
    const FabricaCobreBemX& f = fabricaCobreBemXInstalada();
    return f ? f() : nullptr;
}

TConfiguracaoCobreBemX LerConfiguracaoCobreBemX() {
    const QSettings arquivo(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cobranca"),
                            QStringLiteral("cobranca"));
    TConfiguracaoCobreBemX c;
    c.SmtpUsuario =
        lerCobreBemX(arquivo, "COBRANCA_COBREBEMX_SMTP_USUARIO", "cobrebemx/smtpUsuario");
    // Does not go through lerCobreBemX because the file may supply this value only after the
    // ownerOnly check; otherwise it stays empty.
    c.SmtpSenha = qEnvironmentVariable("COBRANCA_COBREBEMX_SMTP_SENHA");
    if (c.SmtpSenha.isEmpty() && plat::shell::ownerOnly(arquivo.fileName()))
        c.SmtpSenha = arquivo.value(QStringLiteral("cobrebemx/smtpSenha")).toString();
    c.UrlImagensCodigoBarras =
        lerCobreBemX(arquivo, "COBRANCA_COBREBEMX_URL_IMAGENS", "cobrebemx/urlImagens");
    c.UrlLogotipo =
        lerCobreBemX(arquivo, "COBRANCA_COBREBEMX_URL_LOGOTIPO", "cobrebemx/urlLogotipo");
    return c;
}

}  // namespace boleto
