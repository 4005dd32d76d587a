#include "registry/U_Entidade2_Cliente.h"

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/GravaPendentes.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente_Documento_Credito.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "registry/U_Entidade2_Cliente_Solicitacao_Credito.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The client screen's "Crédito" tab: the credit requests and documents.

namespace registry {

using namespace cliente_interno;

// ---------------------------------------------------------------- credit tab

// The request editor is made once per screen and works on Q_Limite; its
// buttons replace the list's placeholders.
void TF_Entidade2_Cliente::montaAbaCredito() {
    auto* editor = plat::Form::create<TF_Entidade2_Cliente_Solicitacao_Credito>(this);
    editor->LigaConsulta(Q_Limite, [this] {
        return qryCliente.isEmpty() ? plat::Value()
                                    : campoCliente(qryCliente, "CODIGO_CLIENTE").value();
    });
    Q_Limite.afterOpen = [](plat::DataSet& q) {
        for (const char* c : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
            q.fieldByName(QString::fromLatin1(c))
                .setDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    const auto liga = [this](const char* nome, void (TF_Entidade2_Cliente::*acao)()) {
        if (auto* b = findChild<plat::SpeedButton*>(QString::fromLatin1(nome)))
            b->onClick = [this, acao](QWidget&) { (this->*acao)(); };
    };
    liga("B_AdicionaLimite", &TF_Entidade2_Cliente::B_AdicionaLimiteClick);
    liga("B_ModificaLimite", &TF_Entidade2_Cliente::B_ModificaLimiteClick);
    liga("B_ExcluiLimite", &TF_Entidade2_Cliente::B_ExcluiLimiteClick);

    auto* documento = plat::Form::create<TF_Entidade2_Cliente_Documento_Credito>(this);
    documento->LigaConsulta(
        Q_Documentacao,
        [this] {
            return qryCliente.isEmpty() ? plat::Value()
                                        : campoCliente(qryCliente, "CODIGO_CLIENTE").value();
        },
        [this] {
            return qryCliente.isEmpty() ? plat::Value()
                                        : campoCliente(qryCliente, "ID_TIPO_CADASTRO").value();
        });
    Q_Documentacao.afterOpen = [this](plat::DataSet&) { regraBotoesDocumento(); };
    Q_Documentacao.afterScroll = [this](plat::DataSet&) { regraBotoesDocumento(); };
    liga("B_AdicionaDocumento", &TF_Entidade2_Cliente::B_AdicionaDocumentoClick);
    liga("B_RegistrarDocumento", &TF_Entidade2_Cliente::B_RegistrarDocumentoClick);
    liga("B_ExcluiDocumento", &TF_Entidade2_Cliente::B_ExcluiDocumentoClick);
    // A double click on a document must not register its delivery.
    if (plat::DBGrid* g = satelite(QStringLiteral("cxGridDocumentacao")))
        g->onDblClick = nullptr;
}

// A document not delivered yet can be registered or deleted; with no
// document, or only looking at the client, there is nothing to do.
void TF_Entidade2_Cliente::regraBotoesDocumento() {
    const bool pendente = Q_Documentacao.active() && !Q_Documentacao.isEmpty() &&
                          campoCliente(Q_Documentacao, "DATA_ENTREGA").isNull();
    for (const char* n : {"B_RegistrarDocumento", "B_ExcluiDocumento"}) {
        if (auto* b = findChild<plat::SpeedButton*>(QString::fromLatin1(n)))
            b->setEnabled(pendente && !somenteLeitura_);
    }
}

void TF_Entidade2_Cliente::B_AdicionaDocumentoClick() {
    F_Entidade2_Cliente_Documento_Credito->NovoRegistro(Q_Documentacao);
    abreSatelite(Q_Documentacao);
}

// The delivery is written at once and left for the session to commit.
void TF_Entidade2_Cliente::B_RegistrarDocumentoClick() {
    if (Q_Documentacao.isEmpty() || !campoCliente(Q_Documentacao, "DATA_ENTREGA").isNull())
        return;
    Q_Documentacao.edit();
    campoCliente(Q_Documentacao, "DATA_ENTREGA").setValue(plat::Value(frame::ServerNow()));
    campoCliente(Q_Documentacao, "USUARIO").setValue(frame::CurrentDbUser());
    Q_Documentacao.post();
    frame::GravaPendentes(Q_Documentacao);
    if (auto* b = findChild<plat::SpeedButton*>(QStringLiteral("B_RegistrarDocumento")))
        b->setEnabled(false);
    abreSatelite(Q_Documentacao);
}

void TF_Entidade2_Cliente::B_ExcluiDocumentoClick() {
    if (Q_Documentacao.isEmpty())
        return;
    if (!campoCliente(Q_Documentacao, "DATA_ENTREGA").isNull()) {
        frame::informa(QStringLiteral("Documentação já foi entregue, não pode ser excluída!"));
        return;
    }
    F_Entidade2_Cliente_Documento_Credito->ExcluiRegistro(Q_Documentacao);
    abreSatelite(Q_Documentacao);
}

void TF_Entidade2_Cliente::regraBotoesLimite() {
    if (configInt(QStringLiteral("APROVACAO_LIMITE_CREDITO")) != 1)
        return;
    const bool pendente =
        !Q_Limite.isEmpty() && textoCliente(Q_Limite, "SITUACAO") == QLatin1String("P");
    if (auto* b = findChild<plat::SpeedButton*>(QStringLiteral("B_AdicionaLimite")))
        b->setEnabled(!pendente && !somenteLeitura_);
    if (auto* b = findChild<plat::SpeedButton*>(QStringLiteral("B_ExcluiLimite")))
        b->setEnabled(pendente && !somenteLeitura_);
}

void TF_Entidade2_Cliente::B_AdicionaLimiteClick() {
    if (editando() && !GravaCliente())
        return;
    F_Entidade2_Cliente_Solicitacao_Credito->NovoRegistro(Q_Limite);
    abreSatelite(Q_Limite);
    regraBotoesLimite();
}

void TF_Entidade2_Cliente::B_ModificaLimiteClick() {
    if (Q_Limite.isEmpty())
        return;
    F_Entidade2_Cliente_Solicitacao_Credito->AlteraRegistro(Q_Limite);
}

void TF_Entidade2_Cliente::B_ExcluiLimiteClick() {
    if (Q_Limite.isEmpty())
        return;
    if (textoCliente(Q_Limite, "SITUACAO") != QLatin1String("P")) {
        frame::informa(QStringLiteral("Solicitação não está pendente, não pode ser excluída!"));
        return;
    }
    F_Entidade2_Cliente_Solicitacao_Credito->ExcluiRegistro(Q_Limite);
    abreSatelite(Q_Limite);
    if (auto* b = findChild<plat::SpeedButton*>(QStringLiteral("B_AdicionaLimite")))
        b->setEnabled(true);
    regraBotoesLimite();
}

}  // namespace registry
