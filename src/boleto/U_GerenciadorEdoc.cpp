/*
 * Keeps the one pointer through which the boleto service reaches an e-document manager window, and
 * writes to that window's log. The pointer starts null and is never deleted here. Whoever installs
 * a window must put back the former one, or null, before destroying it.
 */
#include "boleto/U_GerenciadorEdoc.h"

#include <QCoreApplication>

#include "boleto/U_PlugBoleto.h"
#include "frame/U_TALDA.h"
#include "ui/Dialogs.h"

namespace boleto {

namespace {

TGerenciadorEdoc*& gerenciadorEdocInstalado() {
    static TGerenciadorEdoc* janela = nullptr;
    return janela;
}

}  // namespace

TGerenciadorEdoc* GerenciadorEdoc() {
    return gerenciadorEdocInstalado();
}

TGerenciadorEdoc* setGerenciadorEdoc(TGerenciadorEdoc* janela) {
    TGerenciadorEdoc* anterior = gerenciadorEdocInstalado();
    gerenciadorEdocInstalado() = janela;
    return anterior;
}

void AnexaLogEdoc(TGerenciadorEdoc* janela, const QString& texto, const QColor& cor) {
    // Without a window there is neither a log line nor the warning.
    if (!janela)
        return;
    AdicionaLinhaLog(janela->LogEdoc(), texto, cor);
    if (!texto.isEmpty() && frame::ConfigValue(QStringLiteral("CODIGO_PAIS_EMPRESA")).toString() ==
                                QLatin1String("5860"))
        plat::messageDlg(QStringLiteral("Ocorreu um erro ao tentar executar o processo "
                                        "solicitado. Segue abaixo o erro retornado.") +
                             u'\r' + texto,
                         plat::MsgType::Warning, plat::Btn::Ok);
    // The log repaints before the run goes on.
    QCoreApplication::processEvents();
}

}  // namespace boleto
