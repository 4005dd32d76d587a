#include "module/Library.h"

#include <QApplication>
#include <utility>

#include "console/U_Consulta_Acompanhamento_Operacional.h"
#include "console/U_RemessaCustodiaChequeBradesco.h"
#include "console/U_RetornoCustodiaChequeBradesco.h"
#include "core/Error.h"
#include "core/Value.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Erro.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "frame/forms/U_PesquisaGlobal5Report.h"
#include "roles/TelasPapeis.h"
#include "soap/Registrations.h"
#include "ui/Application.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "wscontracts/ContractUnits.h"

namespace frame {

namespace {

QWidget* appOwner() {
    return nullptr;
}

// The host's custody screen is read only when it is laid out as this module
// expects; a host built against another contract is told so.
bool TelaCustodiaConhecida(const CobrancaCustodyScreen* tela) {
    if (tela && tela->version == COBRANCA_CUSTODY_SCREEN_VERSION &&
        tela->size == sizeof(CobrancaCustodyScreen)) {
        return true;
    }
    const QString recebida =
        tela ? QStringLiteral("versão %1, %2 bytes").arg(tela->version).arg(tela->size)
             : QStringLiteral("nenhuma tela");
    plat::messageDlg(QStringLiteral("A tela de custódia do sistema (%1) não é a que este módulo "
                                    "conhece (versão %2, %3 bytes). Atualize o sistema ou o "
                                    "módulo de cobrança.")
                         .arg(recebida)
                         .arg(COBRANCA_CUSTODY_SCREEN_VERSION)
                         .arg(sizeof(CobrancaCustodyScreen)),
                     plat::MsgType::Error, plat::Btn::Ok);
    return false;
}

// The library's main block: the error dialog and the data module, owned by
// the application. The look-up dialogs are made on their first use.
void startMainBlock() {
    if (DataModule_Library)
        return;
    plat::installQtTranslations();  // when the host has loaded none
    if (!F_Erro)
        F_Erro = plat::Form::create<TF_Erro>(appOwner());
    DataModule_Library = new TDataModule_Library(plat::Application::instance().owner());
}

// Windows need the host's QApplication; a QCoreApplication or none will not do.
bool haAplicacao() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Every export starts here. The main block runs at load when the host's
// application already exists, else at the first export that finds it; it
// runs again after LibExit, since a loader may keep the library in memory
// across dlclose and never run the load again. False, with a word to the
// host's log, when there is no application to show anything in.
bool Iniciado(const char* exportacao) {
    if (!haAplicacao()) {
        qWarning("cobranca: %s called without the host's QApplication; nothing done", exportacao);
        return false;
    }
    startMainBlock();
    return true;
}

}  // namespace

void libraryLoad() {
    // Unit start-up: the SOAP contracts register themselves (once per load),
    // when first wanted: the console's first paint does not wait for them.
    plat::soap::registerOnFirstUse(wscontracts::registerAll);
    roles::RegistraTelasPapeis();
    if (!haAplicacao()) {
        qWarning("cobranca: loaded before the host's QApplication; started at the first call");
        return;
    }
    startMainBlock();
}

void libraryUnload() {
    // The remaining dialog (if it was made) goes with the application's owner.
    forms::F_PesquisaGlobal5Report = nullptr;
    // A host that ends its application before the library goes (or a library
    // the loader keeps until the process ends) leaves widgets that can no
    // longer be destroyed; they end with the process.
    if (QCoreApplication::instance())
        plat::Application::instance().releaseOwned();
    // Contracts never registered have nothing to undo.
    if (!plat::soap::dropPendingRegistrations())
        wscontracts::unregisterAll();
}

void MostraConsultaAcompanhamento(plat::Form* form, bool modal) {
    if (!modal) {
        form->showForm();
        return;
    }
    // More than three hours apart either way (exactly three still passes).
    const qint64 apart = qAbs(ServerNow().secsTo(plat::Clock::now()));
    if (apart > 3 * 3600) {
        plat::messageDlg(
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
            plat::MsgType::Warning, plat::Btn::Ok);
    } else {
        form->showModal();
    }
    form->release();
}

}  // namespace frame

using namespace frame;

extern "C" {

void DBSync(void*, PGconn* session, void*) {
    if (!Iniciado("DBSync")) {
        throw plat::Error(QStringLiteral(
            "O módulo de cobrança precisa da aplicação do sistema (QApplication) antes de "
            "DBSync."));
    }
    plat::Application::instance().onException = [](const std::exception& e) {
        if (F_Erro)
            F_Erro->Translate(e);
    };
    plat::Database& db = *DataModule_Library->Database1;
    db.close();
    db.attach(session);
    const QString lines = DataModule_Library->ReadHostSessionParams();
    db.detach();
    db.setParams(lines.isEmpty() ? QStringList() : lines.split(QLatin1Char('\n')));
    db.attach(session);
    bool ok = false;
    const int language = db.paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(ok ? language : 1);
}

void Ex_F_Consulta_Acompanhamento_Operacional(void*, bool modal) {
    if (!Iniciado("Ex_F_Consulta_Acompanhamento_Operacional"))
        return;
    plat::guard([modal] {
        console::F_Consulta_Acompanhamento_Operacional =
            plat::Form::create<console::TF_Consulta_Acompanhamento_Operacional>();
        MostraConsultaAcompanhamento(console::F_Consulta_Acompanhamento_Operacional, modal);
    });
}

void ex_remessa_custodia_cheque_bradesco(CobrancaCustodyScreen* screen) {
    if (!Iniciado("ex_remessa_custodia_cheque_bradesco"))
        return;
    plat::guard([screen] {
        if (TelaCustodiaConhecida(screen))
            console::GerarRemessaCustodiaBradesco(screen->remessa);
    });
}

void ex_retorno_custodia_cheque_bradesco(CobrancaCustodyScreen* screen) {
    if (!Iniciado("ex_retorno_custodia_cheque_bradesco"))
        return;
    plat::guard([screen] {
        if (TelaCustodiaConhecida(screen))
            console::ImportarRetornoCustodiaBradesco(screen->retorno);
    });
}

void LibExit(void) {
    // Without the application its windows can no longer be destroyed; they
    // end with the process.
    const bool destroy = QCoreApplication::instance() != nullptr;
    auto release = [destroy](auto* form) {
        if (form && destroy)
            form->release();
    };
    release(forms::F_PesquisaGlobal.take());
    release(forms::F_PesquisaGlobal2.take());
    release(forms::F_PesquisaGlobal5.take());
    release(std::exchange(F_Erro, nullptr));
    TDataModule_Library* dm = DataModule_Library;
    DataModule_Library = nullptr;
    if (destroy)
        delete dm;
    plat::Application::instance().onException = nullptr;
}

}  // extern "C"
