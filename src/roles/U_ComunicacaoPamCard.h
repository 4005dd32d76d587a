#pragma once

#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <vector>

namespace plat::soap {
class Client;
}

// The freight-card service's typed client: what to ask (a context and
// key/value fields) and what came back (key/value entries by position).
namespace roles {

enum TContext {
    cFinCard,
    cFindFavored,
    cFindRNTRC,
    cFindFleet,
    cInsertCardFreight,
    cInsertFreightContract,
    cCancelTrip,
    cCloseFreightContract,
};

// The service's 274 keys by ordinal (0 to 273); the members named here are
// the ones callers tell apart, any other ordinal is TFields(n).
enum TFields : int {
    fContratanteDocNum = 0,
    fUnidadeDocTipo = 1,
    fUnidadeDocNum = 2,
    fCartaoNum = 3,
    fCartaoNumero = 20,
    fCartaoPortadorDocTipo = 22,
    fCartaoPortadorNome = 29,
    fCartaoEmpresaRntrc = 52,
    fFreteItemTipo = 272,
    fFreteItemValor = 273,
};
inline constexpr int kQuantidadeCampos = 274;

struct RFields {
    TFields field;
    QString value;
};
using ARFields = std::vector<RFields>;
using AFields = std::vector<TFields>;

struct TRecResposta {
    QString codigo;
    QString valor;
};
using TArrayReturn = std::vector<TRecResposta>;

// One answer of the service, in the order received.
class TReturnPamCard {
  public:
    int codigoResultado() const { return FCodigoResultado; }
    // No answer sets it; it stays 0.
    int codigoStatus() const { return FCodigoStatus; }
    const TArrayReturn& Return() const { return FArrayReturn; }

    // Each entry as a carriage return, its key, " - " and its value.
    QString toString() const;
    // The value at a position counted from 1; empty when the answer is shorter.
    QString valor(int posicao) const;
    // The answer key that holds a context's status description (empty for
    // the contexts that have none).
    static QString status(TContext context);
    // Swaps "," and "." (a number in the other decimal convention).
    static QString TrocaVirgPPto(const QString& texto);

    int FCodigoResultado = 0;
    int FCodigoStatus = 0;
    TArrayReturn FArrayReturn;
};

// Where and how the calls go: an https address only, peers verified
// against the system's authorities and the extra CA file, with a time-out.
struct TConfiguracaoPamCard {
    QString ArquivoCa;
    std::chrono::milliseconds TempoLimite{std::chrono::seconds(60)};
};

// The settings of the service's connection, as for the other services: the
// environment wins over the user's Cobranca/cobranca.ini:
//   extra CA file (PEM)   COBRANCA_PAMCARD_CA_FILE      pamcard/caFile
//   time-out (ms)         COBRANCA_PAMCARD_TIMEOUT_MS   pamcard/timeoutMs
TConfiguracaoPamCard LerConfiguracaoPamCard();

// The service's address for a call: the given one, or the provider's default
// (the description's or the service's path). Anything but a valid https
// address is refused with a message, before anything is sent.
QUrl EnderecoWSTransacional(bool UseWSDL, const QString& Addr);

// A client of the service's interface at that address.
std::unique_ptr<plat::soap::Client> GetWSTransacional(
    bool UseWSDL, const QString& Addr,
    const TConfiguracaoPamCard& configuracao = LerConfiguracaoPamCard());

class TTComunicacaoPamCard {
  public:
    // The service's address for the calls; empty: the provider's default.
    QString URLServico;
    TConfiguracaoPamCard Configuracao = LerConfiguracaoPamCard();

    static QString contextTitle(TContext context);
    // The key, a template left as it stands.
    static QString fieldsTitle(TFields field);
    static AFields getFields(TContext context);

    // One call: the fields with a value, in the order given. Transport
    // failures and faults are raised; no answer is made then.
    std::unique_ptr<TReturnPamCard> getPamCard(TContext context, const ARFields& fields) const;
};

}  // namespace roles
