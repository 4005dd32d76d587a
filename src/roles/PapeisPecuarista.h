#pragma once

#include <QString>

#include "core/Value.h"

// The cattle farmer's papers: signature cards, documents exchanged with the
// NicePlanet traceability service, and the lawsuits that suspend the
// farmer's contribution. Each step works on the database by key, so the
// farmer screen's tabs only hand it the current row's values.
namespace roles {

// A new current card from the chosen file: the farmer's current card is
// closed, the new row and its bytes written, and the open transaction
// committed. A failure takes the whole addition back (a caller's earlier
// work stays), tells the user and returns false. No file: nothing done.
bool IncluiCartaoAssinatura(qint64 idPecuarista, const QString& arquivo);

// Writes the card under its base name into the user's private folder and
// opens it. A card without a file is told; a failure raises.
bool VisualizaCartaoAssinatura(qint64 idAssinatura);

// Downloads a document's NicePlanet return file over https (any other
// address is refused before a request) and opens it when it is a PDF; every
// refusal is told. arquivoCa: further authorities to trust (empty: the
// system's).
bool AbreRetornoNicePlanet(const QString& endereco, const QString& nomeArquivo,
                           const QString& arquivoCa = {});

// A document row's values as its editor is about to post them.
struct DocumentoPecuarista {
    plat::Value id;
    plat::Value idPecuarista;
    plat::Value tipo;
    plat::Value dataValidade;
    plat::Value resultado;
    plat::Value dataEmissaoCertidao;
    plat::Value excluido;
};

// The checks before a document is posted; a refusal is told and gives false.
bool ConfereDocumentoPecuarista(const DocumentoPecuarista& documento);

// A document sent to NicePlanet is not changed here: told, false.
bool DocumentoPodeSerAlterado(const plat::Value& idIntegracao);

// Asks, then deletes the document, or only marks it deleted once it has been
// sent to NicePlanet. False when the user says No.
bool ExcluiDocumentoPecuarista(qint64 idDocumento);

// The chosen PDF's bytes and base name written to the document by its key;
// returns the base name. Raises when the file cannot be read or the
// document is gone.
QString GravaArquivoDocumento(qint64 idDocumento, const QString& arquivo);

// The look-up of lawsuits not yet linked to the farmer (:ID_PECUARISTA).
QString SqlProcessosDisponiveis();

// The checks before a lawsuit link is posted; idVinculo is the link row's own
// key (Null for none). A refusal is told and gives false.
bool ConfereProcessoPecuarista(qint64 idPecuarista, const plat::Value& idVinculo,
                               const plat::Value& idReinfProcesso);

}  // namespace roles
