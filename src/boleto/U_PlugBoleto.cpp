#include "boleto/U_PlugBoleto.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryFile>
#include <QTextEdit>
#include <QUrl>

#include "boleto/U_MapeamentoDadosPlugBoleto.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Query.h"
#include "net/JsonWriter.h"
#include "shell/Shell.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

namespace boleto {

namespace {

using plat::net::HttpClient;
using plat::net::JsonValue;
using plat::net::Response;

// Between two looks at a print that is not ready yet.
constexpr std::chrono::milliseconds kEntreTentativas{2000};

TEspera& esperaInstalada() {
    static TEspera espera;
    return espera;
}

void espera(std::chrono::milliseconds tempo) {
    if (const TEspera& e = esperaInstalada())
        e(tempo);
    else
        plat::net::pause(tempo);
}

void ler(const QSettings& arquivo, const char* variavel, const char* chave, QString& valor) {
    QString v = qEnvironmentVariable(variavel).trimmed();
    if (v.isEmpty())
        v = arquivo.value(QLatin1String(chave)).toString().trimmed();
    if (!v.isEmpty())
        valor = v;
}

void lerInteiro(const QSettings& arquivo, const char* variavel, const char* chave, int& valor) {
    QString v;
    ler(arquivo, variavel, chave, v);
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok && n > 0)
        valor = n;
}

// Only the owner may read or change a file that holds a secret.
bool somenteDono(const QString& caminho) {
    const QFileDevice::Permissions p = QFileInfo(caminho).permissions();
    return !(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                  QFileDevice::WriteOther));
}

QString textoDoCampo(const plat::Field& f) {
    return f.isNull() ? QString() : f.asString();
}

// The answer as the JSON object it is; anything else ends the operation.
QJsonObject objetoDe(const Response& r) {
    QJsonParseError erro{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(plat::net::fromUtf8OrWindows1252(r.body).toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw plat::Error(
            QStringLiteral("O serviço de boletos deu uma resposta que não é JSON (status %1).")
                .arg(r.status));
    return doc.object();
}

QJsonValue exige(const QJsonObject& o, const char* chave) {
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isUndefined())
        throw plat::Error(
            QStringLiteral("A resposta do serviço de boletos não traz \"%1\".").arg(chave));
    return v;
}

QString textoJson(const QJsonValue& v) {
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 0);
    return QString();
}

QByteArray corpo(const JsonValue& v) {
    return plat::net::toWindows1252(v.toText());
}

QString percentual(const QString& s) {
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

// The query address with the ids, each percent-encoded, joined by commas.
QUrl enderecoConsulta(const QString& parametro, const QStringList& ids) {
    QStringList codificados;
    for (const QString& id : ids)
        codificados << percentual(QString(id).remove(QLatin1Char('"')));
    return QUrl(LerConfiguracaoPlugBoleto().PlugBoletoUrlApi + QLatin1Char('?') + parametro +
                    QLatin1Char('=') + codificados.join(QLatin1Char(',')),
                QUrl::StrictMode);
}

QUrl endereco(const QString& base, const QString& caminho) {
    return QUrl(base + caminho, QUrl::StrictMode);
}

void falhaStatus(const Response& r, const QString& oQue) {
    if (r.status != 200)
        throw plat::Error(QStringLiteral("O serviço de boletos respondeu com o status %1 %2.")
                              .arg(r.status)
                              .arg(oQue));
}

// The query's "_dados" array.
QJsonArray consulta(HttpClient& cliente, const QString& parametro, const QStringList& ids) {
    const Response r = cliente.get(enderecoConsulta(parametro, ids));
    falhaStatus(r, QStringLiteral("à consulta dos boletos"));
    const QJsonValue dados = exige(objetoDe(r), "_dados");
    return dados.toArray();
}

// The PDF of a print protocol: fetched after the first wait and again until
// it arrives or the limit passes. Only a 200 whose body is a PDF counts.
QByteArray baixarPdf(HttpClient& cliente, const QString& protocolo,
                     std::chrono::milliseconds primeiraEspera) {
    const TConfiguracaoPlugBoleto cfg = LerConfiguracaoPlugBoleto();
    const QUrl url = endereco(cfg.PlugBoletoUrlImpressao, percentual(protocolo));
    const std::chrono::milliseconds limite{cfg.LimitePdfMs};
    std::chrono::milliseconds esperado = primeiraEspera;
    espera(primeiraEspera);
    for (;;) {
        const Response r = cliente.get(url);
        if (r.status == 200 && r.body.startsWith("%PDF"))
            return r.body;
        if (r.status == 400 || r.status == 401 || r.status == 403)
            throw plat::Error(
                QStringLiteral("O serviço de boletos recusou o download do boleto (status %1).")
                    .arg(r.status));
        if (esperado >= limite)
            throw plat::Error(
                QStringLiteral("O PDF do boleto não ficou pronto no serviço de boletos em %1 "
                               "segundos.")
                    .arg(limite.count() / 1000));
        espera(kEntreTentativas);
        esperado += kEntreTentativas;
    }
}

QString protocoloDe(const Response& r) {
    falhaStatus(r, QStringLiteral("ao pedido de impressão"));
    const QJsonValue dados = exige(objetoDe(r), "_dados");
    const QString protocolo = textoJson(dados.toObject().value(QLatin1String("protocolo")));
    if (protocolo.isEmpty())
        throw plat::Error(
            QStringLiteral("A resposta do serviço de boletos não traz \"protocolo\"."));
    return protocolo;
}

// The error text of a refused include: the errors as JSON without braces.
QString textoErro(const QJsonObject& resposta) {
    const QJsonValue erros = resposta.value(QLatin1String("_dados"))
                                 .toObject()
                                 .value(QLatin1String("_falha"))
                                 .toArray()
                                 .at(0)
                                 .toObject()
                                 .value(QLatin1String("_erro"))
                                 .toObject()
                                 .value(QLatin1String("erros"));
    QString t;
    if (erros.isObject())
        t = QString::fromUtf8(QJsonDocument(erros.toObject()).toJson(QJsonDocument::Compact));
    else if (erros.isArray())
        t = QString::fromUtf8(QJsonDocument(erros.toArray()).toJson(QJsonDocument::Compact));
    else
        t = erros.toString();
    t.remove(QLatin1Char('{'));
    t.remove(QLatin1Char('}'));
    return t;
}

void aviso(const QString& t) {
    plat::messageDlg(t, plat::MsgType::Warning, plat::Btn::Ok);
}

}  // namespace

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
    c.PlugBoletoToken = qEnvironmentVariable("COBRANCA_PLUGBOLETO_TOKEN").trimmed();
    if (c.PlugBoletoToken.isEmpty()) {
        const QString doArquivo = arquivo.value(QStringLiteral("plugboleto/token")).toString();
        if (!doArquivo.trimmed().isEmpty()) {
            if (somenteDono(arquivo.fileName()))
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

TEspera setEsperaPlugBoleto(TEspera nova) {
    TEspera anterior = std::move(esperaInstalada());
    esperaInstalada() = std::move(nova);
    return anterior;
}

std::unique_ptr<HttpClient> CriarClienteHttpPlugBoleto() {
    const TConfiguracaoPlugBoleto c = LerConfiguracaoPlugBoleto();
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

QStringList IncluirBoletosPlugBoleto(plat::DataSet& boletos, plat::DataSet& observacao,
                                     QTextEdit* log) {
    auto cliente = CriarClienteHttpPlugBoleto();
    const QUrl url =
        endereco(LerConfiguracaoPlugBoleto().PlugBoletoUrlApi, QStringLiteral("/lote"));
    std::vector<JsonValue> objetos = MontarObjetosBoletos(boletos, MapeamentoTitulo(), &observacao);
    QStringList sucesso, falha;
    boletos.first();
    for (JsonValue& objeto : objetos) {
        const QString n = textoDoCampo(boletos.fieldByName(QStringLiteral("NUMERO_TITULO_BANCO")));
        // The include is not idempotent: a registered title is not sent again.
        const plat::Field* id = boletos.findField(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
        if (id && !textoDoCampo(*id).trimmed().isEmpty()) {
            boletos.next();
            continue;
        }
        const Response r = cliente->post(url, corpo(JsonValue::array().append(std::move(objeto))));
        if (r.status == 200) {
            const QJsonObject resposta = objetoDe(r);
            const QJsonArray incluidos = resposta.value(QLatin1String("_dados"))
                                             .toObject()
                                             .value(QLatin1String("_sucesso"))
                                             .toArray();
            const QString idIntegracao =
                incluidos.isEmpty()
                    ? QString()
                    : textoJson(incluidos.at(0).toObject().value(QLatin1String("idintegracao")));
            if (!idIntegracao.isEmpty()) {
                sucesso << QStringLiteral("Boleto com título nosso número ") + n +
                               QStringLiteral(" foi incluído.");
                GravarIntegracaoPlugBoleto(
                    idIntegracao,
                    boletos.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asInteger(),
                    TipoRemessaConta(
                        boletos.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))
                            .asFloat()));
            } else {
                falha << QStringLiteral("Ocorreu um erro:") + textoErro(resposta);
            }
        } else if (r.status == 400) {
            falha << QStringLiteral("Boleto com o título nosso número ") + n +
                         QStringLiteral(" não foi incluído. ") +
                         QStringLiteral(
                             "Verifique os campos Cedente Conta Número, Cedente Código Banco "
                             "e/ou Cedente Convenio Número. Campos Obrigatórios. ");
            if (!log)
                plat::showMessage(plat::net::fromUtf8OrWindows1252(r.body));
            aviso(QStringLiteral(" Boleto ") + n +
                  QStringLiteral(" não Gerado, Verifique os campos Cedente Conta Número, ") +
                  QStringLiteral("Cedente Código Banco e/ou Cedente Convenio Número. Campos "
                                 "Obrigatórios."));
        } else if (r.status == 403) {
            falha << QStringLiteral("Boleto com título nosso número ") + n +
                         QStringLiteral(" não foi incluído. ") +
                         QStringLiteral(
                             "Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
            if (!log)
                aviso(
                    QStringLiteral(" Boleto ") + n +
                    QStringLiteral(
                        " não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "));
        } else {
            // Any other answer registered nothing: say so for this title.
            const QString t = QStringLiteral(" Boleto ") + n +
                              QStringLiteral(
                                  " não Gerado, o serviço de boletos respondeu com o "
                                  "status %1.")
                                  .arg(r.status);
            falha << t.trimmed();
            if (!log)
                aviso(t);
        }
        boletos.next();
    }
    if (log) {
        if (!falha.isEmpty())
            AdicionaLinhaLog(log, falha.join(QLatin1Char('\n')), QColor(Qt::red));
        if (!sucesso.isEmpty())
            AdicionaLinhaLog(log, sucesso.join(QLatin1Char('\n')), QColor(Qt::darkGreen));
    }
    return falha;
}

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
        const QJsonArray dados = consulta(*cliente, QStringLiteral("IdIntegracao"), {id});
        if (dados.isEmpty()) {
            solicita.next();
            continue;
        }
        // The state is read, yet the print is asked for in every state: a
        // failed boleto is answered with "FALHA", handled below.
        (void)dados.at(0).toObject().value(QLatin1String("situacao"));
        const Response r = cliente->post(
            urlImpressao, corpo(MontarObjetoImpressao(solicita, MapeamentoImpressao(), {id})));
        if (plat::net::fromUtf8OrWindows1252(r.body).contains(QLatin1String("FALHA"))) {
            const QJsonArray motivo = consulta(*cliente, QStringLiteral("idIntegracao"), {id});
            aviso(QStringLiteral(
                "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."));
            plat::messageDlg(textoJson(motivo.at(0).toObject().value(QLatin1String("motivo"))),
                             plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
        const QByteArray pdf = baixarPdf(*cliente, protocoloDe(r), std::chrono::milliseconds(5000));
        if (tag == QLatin1String("TITULOS_RECEBER")) {
            TDadosBoleto d;
            d.sequencialTitulo =
                solicita.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
            const plat::Field& valor = solicita.fieldByName(QStringLiteral("VALOR"));
            d.valorBoleto = valor.isNull() ? plat::Currency() : valor.asCurrency();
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
    const auto confere = [&](const Response& r) {
        if (r.status >= 400) {
            aviso(erro);
            throw plat::SilentAbort();
        }
    };
    Response r = cliente->get(enderecoConsulta(QStringLiteral("IdIntegracao"), ids));
    confere(r);
    const QJsonArray dados = exige(objetoDe(r), "_dados").toArray();
    if (dados.isEmpty()) {
        if (log)
            AdicionaLinhaLog(log, QStringLiteral("Não foi possível solicitar os Boletos"),
                             QColor(Qt::red));
        return QString();
    }
    QStringList impressao;
    for (const QJsonValue& v : dados)
        impressao << textoJson(v.toObject().value(QLatin1String("idintegracao")));
    solicita.first();
    r = cliente->post(
        endereco(LerConfiguracaoPlugBoleto().PlugBoletoUrlApi, QStringLiteral("/impressao/lote")),
        corpo(MontarObjetoImpressao(solicita, MapeamentoImpressao(), impressao)));
    confere(r);
    QByteArray pdf;
    try {
        pdf = baixarPdf(*cliente, protocoloDe(r), std::chrono::milliseconds(6000));
    } catch (const plat::Error& e) {
        aviso(erro + e.message());
        throw plat::SilentAbort();
    }

    QString arquivo;
    if (!pasta.isEmpty()) {
        arquivo = pasta + QStringLiteral("MORVANTIPlugBoleto.pdf");
        QFile::remove(arquivo);
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
            throw plat::Error(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
    } else {
        QTemporaryFile f(plat::shell::tempFolder() +
                         QStringLiteral("MORVANTIPlugBoleto_XXXXXX.pdf"));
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

void GravarIntegracaoPlugBoleto(const QString& idIntegracao, qint64 sequencialTitulo,
                                const QString& tipoRemessa) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "UPDATE talda_fin.titulo_receber SET id_integracao_plugboleto = :ID_INTEGRACAO, "
        "tipo_remessa = :TIPO_REMESSA WHERE sequencial_titulo_receber = :SEQUENCIAL"));
    q.paramByName(QStringLiteral("ID_INTEGRACAO")).setAsString(idIntegracao);
    q.paramByName(QStringLiteral("TIPO_REMESSA")).setAsString(tipoRemessa);
    q.paramByName(QStringLiteral("SEQUENCIAL")).setAsInteger(sequencialTitulo);
    q.execSql();
}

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
    QString codigo;
    QString just;
    if (origem == QLatin1String("FINANCEIRO"))
        codigo = QStringLiteral("M");
    else if (origem == QLatin1String("GESTAO_VENDAS"))
        codigo = QStringLiteral("A");
    if (!codigo.isEmpty())
        just = justificativa;
    plat::Query q;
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
    QString html = texto.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    if (cor != QColor(Qt::black))
        html = QStringLiteral("<b>") + html + QStringLiteral("</b>");
    log->append(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(cor.name(), html));
    if (log->isEnabled() && log->isVisible() && log->focusPolicy() != Qt::NoFocus)
        log->setFocus();
}

}  // namespace boleto
