/*
 * Sends boletos to an HTTP/JSON service, fetches their PDFs and records ids and PDFs in the
 * database. Including and printing build a client from the settings in force at that moment and
 * use small helpers that turn an unusable answer into plat::Error. An include first sets a time
 * mark on the title's row, then posts the boleto, and the answer records the id or decides whether
 * the mark goes. Printing first gets a protocol, with which baixarPdf polls until the PDF arrives
 * or the time limit is used up.
 */
#include "boleto/U_PlugBoleto.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>
#include <QTextEdit>
#include <QUrl>

#include "boleto/U_MapeamentoDadosPlugBoleto.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Query.h"
#include "frame/TelaComum.h"
#include "net/JsonReader.h"
#include "net/JsonWriter.h"
#include "report/PdfMerge.h"
#include "shell/Shell.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

namespace boleto {

namespace {

using plat::net::HttpClient;
using plat::net::JsonValue;
using plat::net::Response;
using plat::net::TransportError;

// Between two looks at a print that is not ready yet.
constexpr std::chrono::milliseconds kEntreTentativas{2000};

// Holds the replaceable wait function for the whole program. It is created empty on first use and
// handed out by reference, so that setEsperaPlugBoleto can exchange it in place.
TEspera& esperaInstalada() {
    static TEspera espera;
    return espera;
}

// An installed function takes the place of the real pause, so the polling below can run without
// spending the time.
void espera(std::chrono::milliseconds tempo) {
    if (const TEspera& e = esperaInstalada())
        e(tempo);
    else
        plat::net::pause(tempo);
}

// The environment wins over the ini file, and blank counts as absent in both. When neither has a
// value, valor is left untouched, so the default already in the structure stands.
void ler(const QSettings& arquivo, const char* variavel, const char* chave, QString& valor) {
    QString v = qEnvironmentVariable(variavel).trimmed();
    if (v.isEmpty())
        v = arquivo.value(QLatin1String(chave)).toString().trimmed();
    if (!v.isEmpty())
        valor = v;
}

// Only a whole number above zero replaces the default: "1500" is taken, while "0", "-5" and "2s"
// leave valor as it was.
void lerInteiro(const QSettings& arquivo, const char* variavel, const char* chave, int& valor) {
    QString v;
    ler(arquivo, variavel, chave, v);
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok && n > 0)
        valor = n;
}

QString textoDoCampo(const plat::Field& f) {
    return f.isNull() ? QString() : f.asString();
}

// The answer as the JSON object it is, its numbers kept as written;
// anything else ends the operation.
JsonValue objetoDe(const Response& r) {
    JsonValue doc;
    // A parse error is swallowed here because doc then keeps its initial state and fails the kind
    // test below. Broken JSON and valid JSON of another kind, such as a bare array, thus end in
    // the same message.
    try {
        doc = plat::net::parseJson(plat::net::fromUtf8OrWindows1252(r.body));
    } catch (const plat::Error&) {
    }
    if (doc.kind() != JsonValue::Kind::Object)
        throw plat::Error(
            QStringLiteral("O serviço de boletos deu uma resposta que não é JSON (status %1).")
                .arg(r.status));
    return doc;
}

// Throws when the key is missing. The reference returned points into o, so o must outlive its use.
const JsonValue& exige(const JsonValue& o, const char* chave) {
    const JsonValue* v = o.find(QLatin1String(chave));
    if (!v)
        throw plat::Error(
            QStringLiteral("A resposta do serviço de boletos não traz \"%1\".").arg(chave));
    return *v;
}

// A member of an object, or null when the value has none.
const JsonValue* membroJson(const JsonValue* o, const char* chave) {
    return o ? o->find(QLatin1String(chave)) : nullptr;
}

// Gives null for a null pointer, a value that is not an array, and an empty array, so it fits into
// a chain of membroJson calls.
const JsonValue* primeiroItemJson(const JsonValue* a) {
    return a && a->kind() == JsonValue::Kind::Array && !a->items().empty() ? &a->items().front()
                                                                           : nullptr;
}

// A text or a number as the service wrote it, digit for digit.
QString textoJson(const JsonValue* v) {
    if (v && (v->kind() == JsonValue::Kind::String || v->kind() == JsonValue::Kind::Number))
        return v->text();
    return QString();
}

// Texts stay Unicode until this point; the whole document is turned into Windows-1252 bytes just
// before it is posted.
QByteArray corpo(const JsonValue& v) {
    return plat::net::toWindows1252(v.toText());
}

// The encoded form is plain ASCII, so reading it back as Latin-1 loses nothing.
QString percentual(const QString& s) {
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

// The query address with the ids, each percent-encoded, joined by commas.
QUrl enderecoConsulta(const QString& parametro, const QStringList& ids) {
    // Encoding each id before joining keeps the separators apart from commas inside an id: A1 and
    // B,2 become "A1,B%2C2". Double quotes are dropped first.
    QStringList codificados;
    for (const QString& id : ids)
        codificados << percentual(QString(id).remove(QLatin1Char('"')));
    return QUrl(LerConfiguracaoPlugBoleto().PlugBoletoUrlApi + QLatin1Char('?') + parametro +
                    QLatin1Char('=') + codificados.join(QLatin1Char(',')),
                QUrl::StrictMode);
}

// The parts are joined as they stand. Paths added to the API address bring their own slash, but
// baixarPdf adds a bare protocol, so the print address must already end in the separator it needs.
QUrl endereco(const QString& base, const QString& caminho) {
    return QUrl(base + caminho, QUrl::StrictMode);
}

// Only 200 passes; even another success status such as 201 is an error here. The text in oQue
// completes the sentence after the status.
void falhaStatus(const Response& r, const QString& oQue) {
    if (r.status != 200)
        throw plat::Error(QStringLiteral("O serviço de boletos respondeu com o status %1 %2.")
                              .arg(r.status)
                              .arg(oQue));
}

// The elements of the query's "_dados" array.
std::vector<JsonValue> consulta(HttpClient& cliente, const QString& parametro,
                                const QStringList& ids) {
    const Response r = cliente.get(enderecoConsulta(parametro, ids));
    falhaStatus(r, QStringLiteral("à consulta dos boletos"));
    // The parsed document is a temporary that lives to the end of this statement, long enough for
    // the elements to be copied into the result.
    return exige(objetoDe(r), "_dados").items();
}

// The time a PDF download has taken towards its limit: each wait at its
// length, however it was spent, and the rest of the elapsed time.
class PrazoPdf {
  public:
    // The clock starts with the object, so whatever happens between its creation and the first
    // request counts too.
    explicit PrazoPdf(std::chrono::milliseconds limite) : limite_(limite) { relogio_.start(); }

    // Records both the length asked for and the time really spent, which restante needs to swap
    // one for the other. The namespace prefix is required: without it the name would find this
    // method and recurse.
    void espera(std::chrono::milliseconds tempo) {
        QElapsedTimer t;
        t.start();
        boleto::espera(tempo);
        esperado_ += tempo;
        esperadoDeFato_ += std::chrono::milliseconds(t.elapsed());
    }
    // Takes the real waiting time out of the elapsed time and puts the nominal one in. With a
    // limit of 60000, a 5000 wait that an installed function ends at once and 300 spent on
    // requests, this gives 60000 - (300 - 0 + 5000) = 54700. The result can be negative.
    std::chrono::milliseconds restante() const {
        return limite_ -
               (std::chrono::milliseconds(relogio_.elapsed()) - esperadoDeFato_ + esperado_);
    }
    // Builds the error without throwing it, leaving the throw visible at the call. The division
    // drops fractions, so 90500 ms is told as 90 seconds.
    plat::Error esgotado() const {
        return plat::Error(
            QStringLiteral("O PDF do boleto não ficou pronto no serviço de boletos em %1 "
                           "segundos.")
                .arg(limite_.count() / 1000));
    }

  private:
    std::chrono::milliseconds limite_;
    std::chrono::milliseconds esperado_{0};
    std::chrono::milliseconds esperadoDeFato_{0};
    QElapsedTimer relogio_;
};

// The PDF of a print protocol: fetched after the first wait and again until
// it arrives or the limit passes; the waits and every request count towards
// the limit. Only a 200 whose body is a whole PDF counts.
QByteArray baixarPdf(HttpClient& cliente, const QString& protocolo,
                     std::chrono::milliseconds primeiraEspera) {
    const TConfiguracaoPlugBoleto cfg = LerConfiguracaoPlugBoleto();
    const QUrl url = endereco(cfg.PlugBoletoUrlImpressao, percentual(protocolo));
    PrazoPdf prazo{std::chrono::milliseconds(cfg.LimitePdfMs)};
    prazo.espera(primeiraEspera);
    for (;;) {
        // Taken once per round, since the deadline of the request and the reading of a timeout
        // below must rest on the same figure.
        const std::chrono::milliseconds restante = prazo.restante();
        if (restante.count() <= 0)
            throw prazo.esgotado();
        Response r;
        try {
            r = cliente.get(url, QDeadlineTimer(restante.count()));
        } catch (const TransportError& e) {
            // Two limits can end a request: the time left for the PDF and the client's own
            // timeout. With 3000 ms left and a timeout of 30000, the PDF limit was the one reached
            // and its message is used; with 50000 left, the transport error goes on to the caller.
            if (e.timedOut() && restante <= cliente.timeout())
                throw prazo.esgotado();
            throw;
        }
        // A 200 with some other body means the PDF is not ready, and the loop goes on. A body that
        // starts as a PDF but is cut short ends the download at once and is not retried.
        if (r.status == 200 && r.body.startsWith("%PDF")) {
            if (!plat::report::isWholePdf(r.body))
                throw plat::Error(QStringLiteral(
                    "O PDF do boleto veio incompleto do serviço de boletos: não foi guardado."));
            return r.body;
        }
        // These answers are final, so waiting longer is pointless. Other statuses, 404 or 500 for
        // instance, lead to another try until the limit.
        if (r.status == 400 || r.status == 401 || r.status == 403)
            throw plat::Error(
                QStringLiteral("O serviço de boletos recusou o download do boleto (status %1).")
                    .arg(r.status));
        // Gives up now if the next wait would use up what is left: with 2000 ms or less remaining,
        // no request could follow it.
        if (prazo.restante() <= kEntreTentativas)
            throw prazo.esgotado();
        prazo.espera(kEntreTentativas);
    }
}

// Here "_dados" is read as an object, whereas consulta reads it as an array. The protocol may come
// as a text or a number; a missing or empty one is an error, as there would be nothing to
// download.
QString protocoloDe(const Response& r) {
    falhaStatus(r, QStringLiteral("ao pedido de impressão"));
    const JsonValue resposta = objetoDe(r);
    const QString protocolo = textoJson(membroJson(&exige(resposta, "_dados"), "protocolo"));
    if (protocolo.isEmpty())
        throw plat::Error(
            QStringLiteral("A resposta do serviço de boletos não traz \"protocolo\"."));
    return protocolo;
}

// The error text of a refused include: the errors as JSON without braces.
QString textoErro(const JsonValue& resposta) {
    // Follows _dados, _falha, first item, _erro, erros. A gap at any step leaves erros null and
    // the text empty.
    const JsonValue* erros = membroJson(
        membroJson(primeiroItemJson(membroJson(membroJson(&resposta, "_dados"), "_falha")),
                   "_erro"),
        "erros");
    QString t;
    if (erros &&
        (erros->kind() == JsonValue::Kind::Object || erros->kind() == JsonValue::Kind::Array))
        t = erros->toText();
    else
        t = textoJson(erros);
    // Braces go wherever they stand, inside messages too, so {"valor":"x"} is shown as
    // "valor":"x".
    t.remove(QLatin1Char('{'));
    t.remove(QLatin1Char('}'));
    return t;
}

}  // namespace

// Reads the sources again on each call and keeps nothing, so a changed setting takes effect with
// the next operation.
TConfiguracaoPlugBoleto LerConfiguracaoPlugBoleto() {
    const QSettings arquivo(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cobranca"),
                            QStringLiteral("cobranca"));
    TConfiguracaoPlugBoleto c;
    ler(arquivo, "COBRANCA_PLUGBOLETO_URL_API", "plugboleto/urlApi", c.PlugBoletoUrlApi);
    ler(arquivo, "COBRANCA_PLUGBOLETO_URL_IMPRESSAO", "plugboleto/urlImpressao",
        c.PlugBoletoUrlImpressao);
    ler(arquivo, "COBRANCA_PLUGBOLETO_CNPJ_SH", "plugboleto/cnpjSh", c.PlugBoletoCnpjSh);
    ler(arquivo, "COBRANCA_PLUGBOLETO_CNPJ_CEDENTE", "plugboleto/cnpjCedente",
        c.PlugBoletoCnpjCedente);
    ler(arquivo, "COBRANCA_PLUGBOLETO_CA_FILE", "plugboleto/caFile", c.ArquivoCa);
    lerInteiro(arquivo, "COBRANCA_PLUGBOLETO_TIMEOUT_MS", "plugboleto/timeoutMs", c.TempoLimiteMs);
    lerInteiro(arquivo, "COBRANCA_PLUGBOLETO_LIMITE_PDF_MS", "plugboleto/limitePdfMs",
               c.LimitePdfMs);
    // The token does not go through ler because its file value has an extra condition: the file
    // must pass ownerOnly. A refused token leaves PlugBoletoToken empty and puts the reason in
    // TokenRecusado. A token from the environment takes precedence and the file's is then not
    // looked at.
    c.PlugBoletoToken = qEnvironmentVariable("COBRANCA_PLUGBOLETO_TOKEN").trimmed();
    if (c.PlugBoletoToken.isEmpty()) {
        const QString doArquivo = arquivo.value(QStringLiteral("plugboleto/token")).toString();
        if (!doArquivo.trimmed().isEmpty()) {
            if (plat::shell::ownerOnly(arquivo.fileName()))
                c.PlugBoletoToken = doArquivo.trimmed();
            else
                c.TokenRecusado = QStringLiteral(
                                      "O token do serviço de boletos em %1 não foi usado: outros "
                                      "usuários podem ler ou alterar o arquivo.")
                                      .arg(arquivo.fileName());
        }
    }
    return c;
}

// Returns the function that was installed before, so a caller can put it back afterwards. Passing
// an empty one restores the real pause.
TEspera setEsperaPlugBoleto(TEspera nova) {
    TEspera anterior = std::move(esperaInstalada());
    esperaInstalada() = std::move(nova);
    return anterior;
}

std::unique_ptr<HttpClient> CriarClienteHttpPlugBoleto() {
    const TConfiguracaoPlugBoleto c = LerConfiguracaoPlugBoleto();
    // The configuration is checked before a client exists, so an incomplete one stops the
    // operation before a request is sent or a title marked. The reason for a refused file token
    // takes the place of the general message.
    if (c.PlugBoletoToken.isEmpty())
        throw plat::Error(!c.TokenRecusado.isEmpty()
                              ? c.TokenRecusado
                              : QStringLiteral("O token do serviço de boletos não está "
                                               "configurado."));
    if (c.PlugBoletoUrlApi.isEmpty() || c.PlugBoletoUrlImpressao.isEmpty() ||
        c.PlugBoletoCnpjSh.isEmpty() || c.PlugBoletoCnpjCedente.isEmpty())
        throw plat::Error(QStringLiteral(
            "Os endereços e os CNPJs do serviço de boletos não estão configurados."));
    auto cliente = std::make_unique<HttpClient>();
    cliente->setContentType(QByteArrayLiteral("application/json"));
    cliente->setHeader(QByteArrayLiteral("cnpj-sh"), c.PlugBoletoCnpjSh.toLatin1());
    cliente->setHeader(QByteArrayLiteral("token-sh"), c.PlugBoletoToken.toLatin1());
    cliente->setHeader(QByteArrayLiteral("cnpj-cedente"), c.PlugBoletoCnpjCedente.toLatin1());
    cliente->setTimeout(std::chrono::milliseconds(c.TempoLimiteMs));
    cliente->setExtraCaFile(c.ArquivoCa);
    return cliente;
}

namespace {

// Marks the title's include as sent and unanswered, when the title still has
// no id and carries the mark given (empty: none). A mark is the time it was
// set, as text that compares exactly. Returns the new mark, empty
// when the title was not as expected.
QString marcaInclusao(qint64 titulo, const QString& marcaAnterior) {
    plat::Query q;
    // Test and change are one statement, so when two runs try the same title at once, only one
    // gets a row back. clock_timestamp() moves on even within a transaction, unlike now(), so a
    // renewed mark differs from the old one. The two coalesce calls let an empty parameter match a
    // null column.
    q.sql().setText(
        QStringLiteral("UPDATE talda_fin.titulo_receber "
                       "   SET inclusao_plugboleto_pendente = CAST(clock_timestamp() AS timestamp) "
                       " WHERE sequencial_titulo_receber = :SEQUENCIAL "
                       "   AND trim(coalesce(id_integracao_plugboleto, '')) = '' "
                       "   AND coalesce(to_char(inclusao_plugboleto_pendente, "
                       "'YYYYMMDDHH24MISSUS'), '') = coalesce(CAST(:MARCA AS varchar), '') "
                       "RETURNING to_char(inclusao_plugboleto_pendente, 'YYYYMMDDHH24MISSUS')"));
    q.paramByName(QStringLiteral("SEQUENCIAL")).setAsInteger(titulo);
    q.paramByName(QStringLiteral("MARCA")).setAsString(marcaAnterior);
    q.open();
    const QString marca = q.isEmpty() ? QString() : textoDoCampo(q.field(0));
    q.close();
    return marca;
}

// The answer came and told what became of the include: the mark goes, if it
// is still this run's.
void desmarcaInclusao(qint64 titulo, const QString& marca) {
    plat::Query q;
    // The comparison protects a mark that another run has set since: its include may still be
    // unanswered, and clearing it would let the title be sent again without a question.
    q.sql().setText(QStringLiteral(
        "UPDATE talda_fin.titulo_receber SET inclusao_plugboleto_pendente = NULL "
        " WHERE sequencial_titulo_receber = :SEQUENCIAL "
        "   AND to_char(inclusao_plugboleto_pendente, 'YYYYMMDDHH24MISSUS') = :MARCA"));
    q.paramByName(QStringLiteral("SEQUENCIAL")).setAsInteger(titulo);
    q.paramByName(QStringLiteral("MARCA")).setAsString(marca);
    q.execSql();
}

// The same moment is kept twice: marca as text to the microsecond for the exact comparison in
// marcaInclusao, enviadoEm as a date and time to show to the user.
struct TituloNoRegistro {
    bool existe = false;
    QString id;
    QString marca;
    QDateTime enviadoEm;
};

// When the row is gone, existe stays false and the other members stay empty.
TituloNoRegistro leTituloNoRegistro(qint64 titulo) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT id_integracao_plugboleto, inclusao_plugboleto_pendente, "
                       "to_char(inclusao_plugboleto_pendente, 'YYYYMMDDHH24MISSUS') marca FROM "
                       "talda_fin.titulo_receber WHERE sequencial_titulo_receber = :SEQUENCIAL"));
    q.paramByName(QStringLiteral("SEQUENCIAL")).setAsInteger(titulo);
    q.open();
    TituloNoRegistro t;
    if (!q.isEmpty()) {
        t.existe = true;
        t.id = textoDoCampo(q.field(0)).trimmed();
        t.enviadoEm = q.field(1).isNull() ? QDateTime() : q.field(1).asDateTime();
        t.marca = textoDoCampo(q.field(2));
    }
    q.close();
    return t;
}

// The default answer is No and only an explicit Yes returns true, since a wrong Yes could register
// the boleto twice.
bool confirmaNovaInclusao(const QString& nossoNumero, const QDateTime& enviadoEm) {
    return plat::messageDlg(
               QStringLiteral("A inclusão do boleto nosso número %1 foi enviada ao serviço de "
                              "boletos em %2 e a resposta não chegou: o boleto pode já estar "
                              "registrado. Confira no serviço de boletos antes de enviá-lo de "
                              "novo.\n\nEnviar a inclusão do boleto agora?")
                   .arg(nossoNumero, plat::fmt::dateTimeToStr(enviadoEm)),
               plat::MsgType::Confirmation, plat::Btn::YesNo, plat::mrNo) == plat::mrYes;
}

// This run's hold on one title's include, taken with the title's id read
// again from the database just before the include is sent.
struct ReservaInclusao {
    QString marca;   // empty: the include is not to be sent
    QString recusa;  // why not, when the user chose not to send it
};

// A title another clerk registered meanwhile is not sent; one whose earlier
// include got no answer is sent again only when the user says so.
ReservaInclusao reservaInclusao(qint64 titulo, const QString& nossoNumero) {
    ReservaInclusao r;
    // The usual case comes first: no id and no mark. Only when this takes no row is the title read
    // to find out why.
    r.marca = marcaInclusao(titulo, QString());
    if (!r.marca.isEmpty())
        return r;
    const TituloNoRegistro t = leTituloNoRegistro(titulo);
    // Both results stay empty here, so incluiTitulo passes over the title without reporting a
    // failure.
    if (!t.existe || !t.id.isEmpty())
        return r;
    if (t.marca.isEmpty()) {  // answered meanwhile, and nothing registered
        // One more try as for a fresh title. If another run gets in between, the mark comes back
        // empty and the title is passed over.
        r.marca = marcaInclusao(titulo, QString());
        return r;
    }
    if (!confirmaNovaInclusao(nossoNumero, t.enviadoEm)) {
        r.recusa = QStringLiteral(
                       "Boleto com título nosso número %1 não foi incluído: a inclusão "
                       "enviada em %2 ficou sem resposta.")
                       .arg(nossoNumero, plat::fmt::dateTimeToStr(t.enviadoEm));
        return r;
    }
    // Bound to the mark the user was asked about. If someone else sent the include while the
    // question was open, the mark has changed, no row matches and nothing is sent.
    r.marca = marcaInclusao(titulo, t.marca);
    return r;
}

// What the run tells of one include.
struct RelatoInclusao {
    QStringList sucesso;
    QStringList falha;
    // Set when the caller gave a log, where the collected texts are written at the end; it holds
    // back some of the pop-ups.
    bool comLog = false;
};

// A 200 answer: the id is recorded, or the service's errors are told. The
// mark stays while the answer leaves open whether a boleto was registered.
void trataInclusaoAceita(const Response& r, plat::DataSet& boletos, qint64 titulo,
                         const QString& marca, const QString& n, RelatoInclusao& relato) {
    // Throws if the body is not a JSON object. The mark then stays, because a 200 that cannot be
    // read does not tell whether the boleto was registered.
    const JsonValue resposta = objetoDe(r);
    const JsonValue* incluidos = membroJson(membroJson(&resposta, "_dados"), "_sucesso");
    const QString idIntegracao = textoJson(membroJson(primeiroItemJson(incluidos), "idintegracao"));
    if (!idIntegracao.isEmpty()) {
        relato.sucesso << QStringLiteral("Boleto com título nosso número ") + n +
                              QStringLiteral(" foi incluído.");
        // No separate call to clear the mark is needed: the statement that stores the id also sets
        // the mark to null.
        GravarIntegracaoPlugBoleto(
            idIntegracao, titulo,
            TipoRemessaConta(
                boletos.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).asFloat()));
        return;
    }
    // Without an item under "_sucesso" nothing was registered and the title can be sent afresh. An
    // item that lacks an id leaves the question open, so the mark stays and the next run asks the
    // user.
    if (!incluidos || incluidos->items().empty())
        desmarcaInclusao(titulo, marca);
    relato.falha << QStringLiteral("Ocorreu um erro:") + textoErro(resposta);
}

// Only words the refusal for the user and the report; incluiTitulo has already settled the mark by
// the time this runs.
void trataInclusaoRecusada(const Response& r, const QString& n, RelatoInclusao& relato) {
    if (r.status == 400) {
        relato.falha << QStringLiteral("Boleto com o título nosso número ") + n +
                            QStringLiteral(" não foi incluído. ") +
                            QStringLiteral(
                                "Verifique os campos Cedente Conta Número, Cedente Código Banco "
                                "e/ou Cedente Convenio Número. Campos Obrigatórios. ");
        if (!relato.comLog)
            plat::showMessage(plat::net::fromUtf8OrWindows1252(r.body));
        frame::aviso(QStringLiteral(" Boleto ") + n +
                     QStringLiteral(" não Gerado, Verifique os campos Cedente Conta Número, ") +
                     QStringLiteral("Cedente Código Banco e/ou Cedente Convenio Número. Campos "
                                    "Obrigatórios."));
    } else if (r.status == 403) {
        relato.falha << QStringLiteral("Boleto com título nosso número ") + n +
                            QStringLiteral(" não foi incluído. ") +
                            QStringLiteral(
                                "Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
        if (!relato.comLog)
            frame::aviso(
                QStringLiteral(" Boleto ") + n +
                QStringLiteral(
                    " não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "));
    } else {
        // Any other answer registered nothing: say so for this title.
        const QString t =
            QStringLiteral(" Boleto ") + n +
            QStringLiteral(" não Gerado, o serviço de boletos respondeu com o status %1.")
                .arg(r.status);
        relato.falha << t.trimmed();
        if (!relato.comLog)
            frame::aviso(t);
    }
}

// One title's include: sent once, its mark kept until an answer tells what
// became of it. An include that surely never left takes its mark back.
void incluiTitulo(HttpClient& cliente, const QUrl& url, JsonValue objeto, plat::DataSet& boletos,
                  RelatoInclusao& relato) {
    // The dataset must stand on the row from which objeto was built, as the title, its number and
    // later the account are read from it.
    const qint64 titulo =
        boletos.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asInteger();
    const QString n = textoDoCampo(boletos.fieldByName(QStringLiteral("NUMERO_TITULO_BANCO")));
    const ReservaInclusao reserva = reservaInclusao(titulo, n);
    // An empty mark means do not send. There is a text to report only if the user declined;
    // otherwise the title is skipped silently.
    if (reserva.marca.isEmpty()) {
        if (!reserva.recusa.isEmpty())
            relato.falha << reserva.recusa;
        return;
    }
    Response r;
    try {
        // The service takes a list, but each title goes alone in a list of one, so the answer and
        // its status belong to exactly this title.
        r = cliente.post(url, corpo(JsonValue::array().append(std::move(objeto))));
    } catch (const TransportError& e) {
        // If the request cannot have reached the service, the mark is withdrawn and the next run
        // sends without asking. Otherwise it stays as a warning. Either way the error goes on and
        // ends the run, leaving the remaining titles unsent.
        if (!e.mayHaveArrived())
            desmarcaInclusao(titulo, reserva.marca);
        throw;
    }
    if (r.status == 200) {
        trataInclusaoAceita(r, boletos, titulo, reserva.marca, n, relato);
        return;
    }
    // A 4xx is a clear refusal and frees the title. Another status, such as 500, keeps the mark,
    // so the next run asks before sending again.
    if (r.status >= 400 && r.status < 500)
        desmarcaInclusao(titulo, reserva.marca);
    trataInclusaoRecusada(r, n, relato);
}

}  // namespace

QStringList IncluirBoletosPlugBoleto(plat::DataSet& boletos, plat::DataSet& observacao,
                                     QTextEdit* log) {
    auto cliente = CriarClienteHttpPlugBoleto();
    const QUrl url =
        endereco(LerConfiguracaoPlugBoleto().PlugBoletoUrlApi, QStringLiteral("/lote"));
    // The objects are built in one pass over the dataset, one per row, which is why the cursor has
    // to return to the first row before the loop.
    std::vector<JsonValue> objetos = MontarObjetosBoletos(boletos, MapeamentoTitulo(), &observacao);
    RelatoInclusao relato;
    relato.comLog = log != nullptr;
    // A title of several invoices or orders comes in one row each; its boleto
    // is one, included once.
    QSet<qint64> vistos;
    boletos.first();
    for (JsonValue& objeto : objetos) {
        const qint64 titulo =
            boletos.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asInteger();
        // Object and row advance together, so next() runs for a repeated title too. With titles
        // 10, 10, 11 the first and third objects are sent; skipping next() would pair the third
        // with the second row.
        if (!vistos.contains(titulo)) {
            vistos.insert(titulo);
            incluiTitulo(*cliente, url, std::move(objeto), boletos, relato);
        }
        boletos.next();
    }
    // Reached only if no include threw. Failures are written before successes, each group as one
    // coloured entry.
    if (log) {
        if (!relato.falha.isEmpty())
            AdicionaLinhaLog(log, relato.falha.join(QLatin1Char('\n')), QColor(Qt::red));
        if (!relato.sucesso.isEmpty())
            AdicionaLinhaLog(log, relato.sucesso.join(QLatin1Char('\n')), QColor(Qt::darkGreen));
    }
    return relato.falha;
}

// Handles the rows one at a time: query, print request, download, storage. Rows without an id, or
// whose id the query does not find, are passed over without a message.
void ImprimirBoletosPlugBoleto(plat::Query& solicita, const QString& origem, const QString& tag,
                               const QString& justificativa) {
    auto cliente = CriarClienteHttpPlugBoleto();
    const QUrl urlImpressao =
        endereco(LerConfiguracaoPlugBoleto().PlugBoletoUrlApi, QStringLiteral("/impressao/lote"));
    solicita.first();
    while (!solicita.eof()) {
        const plat::Field& campoId =
            solicita.fieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
        if (campoId.isNull() || campoId.asString().trimmed().isEmpty()) {
            solicita.next();
            continue;
        }
        const QString id = campoId.asString().trimmed();
        const std::vector<JsonValue> dados =
            consulta(*cliente, QStringLiteral("IdIntegracao"), {id});
        if (dados.empty()) {
            solicita.next();
            continue;
        }
        // The state is read, yet the print is asked for in every state: a
        // failed boleto is answered with "FALHA", handled below.
        (void)membroJson(&dados.front(), "situacao");
        const Response r = cliente->post(
            urlImpressao, corpo(MontarObjetoImpressao(solicita, MapeamentoImpressao(), {id})));
        // The body is searched before the status is looked at, so a failed boleto gets its own
        // explanation whatever the status. The search is case-sensitive: a "_falha" key does not
        // trigger it.
        if (plat::net::fromUtf8OrWindows1252(r.body).contains(QLatin1String("FALHA"))) {
            const std::vector<JsonValue> motivo =
                consulta(*cliente, QStringLiteral("idIntegracao"), {id});
            frame::aviso(QStringLiteral(
                "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."));
            plat::messageDlg(
                textoJson(membroJson(motivo.empty() ? nullptr : &motivo.front(), "motivo")),
                plat::MsgType::Error, plat::Btn::Ok);
            // The user has already seen the reason, so the abort carries no message. It leaves the
            // loop as well, and the rows that follow are not printed.
            throw plat::SilentAbort();
        }
        const QByteArray pdf = baixarPdf(*cliente, protocoloDe(r), std::chrono::milliseconds(5000));
        if (tag == QLatin1String("TITULOS_RECEBER")) {
            TDadosBoleto d;
            d.sequencialTitulo =
                solicita.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
            const plat::Field& valor = solicita.fieldByName(QStringLiteral("VALOR"));
            d.valorBoleto = valor.isNull() ? plat::Currency() : valor.asCurrency();
            // Both values are filled in by a single arg call, so a percent sign in the id is not
            // taken for a placeholder. On 5 March 2024 the id A1 gives pb_05-03-2024_A1.pdf.
            d.nomeArquivo =
                QStringLiteral("pb_%1_%2.pdf")
                    .arg(plat::Clock::now().date().toString(QStringLiteral("dd-MM-yyyy")), id);
            d.arquivoBoleto = pdf;
            GravarBoletoTituloReceber(d, origem, justificativa);
        }
        solicita.next();
    }
}

QString ImprimirLoteBoletosPlugBoleto(plat::Query& solicita, const QString& acao, QTextEdit* log,
                                      const QString& pasta) {
    auto cliente = CriarClienteHttpPlugBoleto();
    // Reopening runs the query again, so ids recorded since it was first opened are seen.
    solicita.close();
    solicita.open();
    QStringList ids;
    solicita.first();
    while (!solicita.eof()) {
        const plat::Field& f = solicita.fieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
        if (!f.isNull() && !f.asString().trimmed().isEmpty())
            ids << f.asString().trimmed();
        solicita.next();
    }
    if (ids.isEmpty())
        return QString();
    const QString erro =
        QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");
    // Looser than falhaStatus: only 400 and above stop here, with one general notice. The print
    // answer still has to be a 200 later, in protocoloDe.
    const auto confere = [&](const Response& r) {
        if (r.status >= 400) {
            frame::aviso(erro);
            throw plat::SilentAbort();
        }
    };
    Response r = cliente->get(enderecoConsulta(QStringLiteral("IdIntegracao"), ids));
    confere(r);
    const JsonValue consultados = objetoDe(r);
    // A reference into consultados, which therefore has to remain a named variable; reading from a
    // temporary would leave it dangling.
    const std::vector<JsonValue>& dados = exige(consultados, "_dados").items();
    if (dados.empty()) {
        if (log)
            AdicionaLinhaLog(log, QStringLiteral("Não foi possível solicitar os Boletos"),
                             QColor(Qt::red));
        return QString();
    }
    // The print request uses the ids the service returned, not those read from the dataset, so ids
    // it does not know are left out.
    QStringList impressao;
    for (const JsonValue& v : dados)
        impressao << textoJson(membroJson(&v, "idintegracao"));
    // Collecting the ids left the dataset past its last row, and the print request takes its other
    // values from the current row.
    solicita.first();
    r = cliente->post(
        endereco(LerConfiguracaoPlugBoleto().PlugBoletoUrlApi, QStringLiteral("/impressao/lote")),
        corpo(MontarObjetoImpressao(solicita, MapeamentoImpressao(), impressao)));
    confere(r);
    QByteArray pdf;
    // A failure while getting the protocol or the PDF is shown once, with its cause after the
    // general text, and then becomes a silent abort so that it is not reported twice.
    try {
        pdf = baixarPdf(*cliente, protocoloDe(r), std::chrono::milliseconds(6000));
    } catch (const plat::Error& e) {
        frame::aviso(erro + e.message());
        throw plat::SilentAbort();
    }

    QString arquivo;
    if (!pasta.isEmpty()) {
        // The folder and the name are joined directly, so pasta must end in a separator. The name
        // is fixed, and each run replaces the previous file.
        arquivo = pasta + QStringLiteral("MORVANTIPlugBoleto.pdf");
        QFile::remove(arquivo);
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
            throw plat::Error(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
    } else {
        QTemporaryFile f(plat::shell::tempFolder() +
                         QStringLiteral("MORVANTIPlugBoleto_XXXXXX.pdf"));
        // The file must outlive this object because another program is about to read it. The end
        // of the block closes it before it is printed or opened below.
        f.setAutoRemove(false);
        if (!f.open() || f.write(pdf) != pdf.size())
            throw plat::Error(
                QStringLiteral("Não foi possível gravar o boleto na pasta temporária."));
        arquivo = f.fileName();
    }
    if (acao == QLatin1String("Print"))
        plat::shell::printDocument(arquivo);
    else
        plat::shell::openDocument(arquivo);
    return arquivo;
}

// Id, remittance type and the cleared mark go into one statement, so a title is not left with an
// id and a pending include at the same time.
void GravarIntegracaoPlugBoleto(const QString& idIntegracao, qint64 sequencialTitulo,
                                const QString& tipoRemessa) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "UPDATE talda_fin.titulo_receber SET id_integracao_plugboleto = :ID_INTEGRACAO, "
        "tipo_remessa = :TIPO_REMESSA, inclusao_plugboleto_pendente = NULL "
        "WHERE sequencial_titulo_receber = :SEQUENCIAL"));
    q.paramByName(QStringLiteral("ID_INTEGRACAO")).setAsString(idIntegracao);
    q.paramByName(QStringLiteral("TIPO_REMESSA")).setAsString(tipoRemessa);
    q.paramByName(QStringLiteral("SEQUENCIAL")).setAsInteger(sequencialTitulo);
    q.execSql();
}

// Returns an empty text both when the account does not exist and when its type is null. The key
// arrives as a floating-point value and loses any fraction in the conversion.
QString TipoRemessaConta(double sequencialContaCorrente) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT tipo_remessa FROM talda_fin.conta_corrente WHERE sequencial_conta_corrente = "
        ":SEQUENCIAL"));
    q.paramByName(QStringLiteral("SEQUENCIAL")).setAsInteger(qint64(sequencialContaCorrente));
    q.open();
    return q.isEmpty() ? QString() : textoDoCampo(q.fieldByName(QStringLiteral("TIPO_REMESSA")));
}

void GravarBoletoTituloReceber(const TDadosBoleto& dados, const QString& origem,
                               const QString& justificativa) {
    // FINANCEIRO is stored as M and GESTAO_VENDAS as A. With another origin the code stays empty
    // and the justification is dropped, even if one was given.
    QString codigo;
    QString just;
    if (origem == QLatin1String("FINANCEIRO"))
        codigo = QStringLiteral("M");
    else if (origem == QLatin1String("GESTAO_VENDAS"))
        codigo = QStringLiteral("A");
    if (!codigo.isEmpty())
        just = justificativa;
    plat::Query q;
    // The key, the user and the creation time, without fractions of a second, come from the
    // database and not from this machine.
    q.sql().setText(QStringLiteral(
        "INSERT INTO talda_fin.titulo_receber_boleto (id_titulo_receber_boleto, "
        "sequencial_titulo_receber, nome_arquivo, boleto_impresso, usuario_criacao, data_criacao, "
        "origem, valor_boleto, justificativa) VALUES "
        "(nextval('talda_fin.sq_titulo_receber_boleto'), :SEQUENCIAL_TITULO_RECEBER, "
        ":NOME_ARQUIVO, :BOLETO_IMPRESSO, session_user, localtimestamp(0), :ORIGEM, "
        ":VALOR_BOLETO, :JUSTIFICATIVA)"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setAsInteger(qint64(dados.sequencialTitulo));
    q.paramByName(QStringLiteral("NOME_ARQUIVO")).setAsString(dados.nomeArquivo);
    q.paramByName(QStringLiteral("BOLETO_IMPRESSO")).setAsBytes(dados.arquivoBoleto);
    q.paramByName(QStringLiteral("ORIGEM")).setAsString(codigo);
    q.paramByName(QStringLiteral("VALOR_BOLETO")).setAsCurrency(dados.valorBoleto);
    q.paramByName(QStringLiteral("JUSTIFICATIVA")).setAsString(just);
    q.execSql();
}

void AdicionaLinhaLog(QTextEdit* log, const QString& texto, const QColor& cor) {
    if (!log)
        return;
    // Escaping comes first: done after the replacement, it would turn the <br> tags into visible
    // text.
    QString html = texto.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // Black lines keep normal weight; lines in another colour are also set in bold.
    if (cor != QColor(Qt::black))
        html = QStringLiteral("<b>") + html + QStringLiteral("</b>");
    log->append(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(cor.name(), html));
    // Focus moves to the log only when it can take it, that is when it is enabled, visible and has
    // a focus policy.
    if (log->isEnabled() && log->isVisible() && log->focusPolicy() != Qt::NoFocus)
        log->setFocus();
}

}  // namespace boleto
