#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

#include "core/Currency.h"
#include "net/HttpClient.h"

class QTextEdit;

namespace plat {
class DataSet;
class Query;
}  // namespace plat

// The client of the boleto registration service: registers the boletos of
// accounts whose remittance type is "PM" or "PA", has the service render
// their PDFs, stores them with the titles and opens or prints the run's PDF.
// JSON over HTTPS, blocking calls on the GUI thread.
namespace boleto {

// The service's settings. The environment wins over the module's settings
// file (the user's Cobranca/cobranca.ini, section [plugboleto]):
//
//   setting                  environment                         settings file
//   PlugBoletoUrlApi         COBRANCA_PLUGBOLETO_URL_API         plugboleto/urlApi
//   PlugBoletoUrlImpressao   COBRANCA_PLUGBOLETO_URL_IMPRESSAO   plugboleto/urlImpressao
//   PlugBoletoCnpjSh         COBRANCA_PLUGBOLETO_CNPJ_SH         plugboleto/cnpjSh
//   PlugBoletoCnpjCedente    COBRANCA_PLUGBOLETO_CNPJ_CEDENTE    plugboleto/cnpjCedente
//   PlugBoletoToken          COBRANCA_PLUGBOLETO_TOKEN           plugboleto/token
//   extra CA file (PEM)      COBRANCA_PLUGBOLETO_CA_FILE         plugboleto/caFile
//   request time-out (ms)    COBRANCA_PLUGBOLETO_TIMEOUT_MS      plugboleto/timeoutMs
//   PDF wait limit (ms)      COBRANCA_PLUGBOLETO_LIMITE_PDF_MS   plugboleto/limitePdfMs
//
// The token is a secret: the file's value is used only when no one but the
// file's owner can read or change the file; it is never logged or shown.
struct TConfiguracaoPlugBoleto {
    QString PlugBoletoUrlApi;
    QString PlugBoletoUrlImpressao;
    QString PlugBoletoCnpjSh;
    QString PlugBoletoCnpjCedente;
    QString PlugBoletoToken;
    QString ArquivoCa;
    int TempoLimiteMs = 60000;
    int LimitePdfMs = 60000;
    // Why a token in the settings file was not used (empty when it was, or
    // when there was none).
    QString TokenRecusado;
};
TConfiguracaoPlugBoleto LerConfiguracaoPlugBoleto();

// One downloaded boleto to store.
struct TDadosBoleto {
    double sequencialTitulo = 0;
    plat::Currency valorBoleto;
    QString nomeArquivo;
    QString origem;
    QString justificativa;
    QByteArray arquivoBoleto;
};

// The waits between asking for a PDF and fetching it; tests put a recorder
// in place of the real pause. Returns the one it replaced; an empty one
// puts the real pause back.
using TEspera = std::function<void(std::chrono::milliseconds)>;
TEspera setEsperaPlugBoleto(TEspera espera);

// A client with the content type "application/json", the three headers and
// the settings' time-out and authorities. Refuses when the settings lack an
// address, a CNPJ or the token.
std::unique_ptr<plat::net::HttpClient> CriarClienteHttpPlugBoleto();

// Registers the boleto of every title of the boleto dataset that has no
// integration id yet, one request each (a title on several rows is sent
// once), and records each id given. The id is read again from the database
// just before each request. An include is marked on the title while its
// answer is awaited; a mark left by an answer that never came (time-out,
// broken or cut answer, 5xx) makes the next run ask the user before the
// boleto is sent again. Without a log the refusals are told in message boxes.
// Returns the failure lines.
QStringList IncluirBoletosPlugBoleto(plat::DataSet& boletos, plat::DataSet& observacao,
                                     QTextEdit* log = nullptr);
// For every registered title of the request dataset: print request, wait,
// download and, for the tag "TITULOS_RECEBER", store the PDF. The download is
// tried again until the PDF limit passes, counting the waits and the time of
// every request; a PDF cut short (no "%%EOF" at its end) is refused.
void ImprimirBoletosPlugBoleto(plat::Query& solicita, const QString& origem, const QString& tag,
                               const QString& justificativa);
// One PDF of every registered title of the request dataset, saved and then
// opened ("Open") or printed ("Print"). Without a folder the file goes to the
// user's temporary folder under a name of its own. Returns the file written,
// empty when there was nothing to print.
QString ImprimirLoteBoletosPlugBoleto(plat::Query& solicita, const QString& acao,
                                      QTextEdit* log = nullptr, const QString& pasta = QString());

void GravarIntegracaoPlugBoleto(const QString& idIntegracao, qint64 sequencialTitulo,
                                const QString& tipoRemessa);
QString TipoRemessaConta(double sequencialContaCorrente);
// Stores the PDF as the title's newest boleto; a database error is raised.
void GravarBoletoTituloReceber(const TDadosBoleto& dados, const QString& origem,
                               const QString& justificativa);
void AdicionaLinhaLog(QTextEdit* log, const QString& texto, const QColor& cor);

}  // namespace boleto
