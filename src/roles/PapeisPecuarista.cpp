/*
 * Looks after a farmer's papers: signature cards, documents with their files, and the lawsuits
 * linked to the farmer. The statements run through consulta, executa and existe, which bind values
 * by name. Only the addition of a card manages a transaction of its own; the other writes run in
 * whatever state the connection is in. Files to be viewed, whether stored or downloaded, are first
 * written to the private folder and then handed to the desktop. The checks tell the user what is
 * wrong and return false, so a caller only has to stop.
 */
#include "roles/PapeisPecuarista.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <optional>
#include <utility>
#include <vector>

#include "core/Error.h"
#include "db/Query.h"
#include "db/Savepoint.h"
#include "frame/ArquivoPrivado.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "net/HttpClient.h"
#include "shell/Shell.h"

namespace roles {

namespace {

using Valores = std::vector<std::pair<QString, plat::Value>>;

// The query comes back prepared but not run: the caller picks open or execSql, and can first add a
// byte parameter with setAsBytes, as the card and document writers do.
std::unique_ptr<plat::Query> consulta(const QString& sql, const Valores& valores) {
    auto q = std::make_unique<plat::Query>();
    q->sql().setText(sql);
    for (const auto& [nome, valor] : valores)
        q->paramByName(nome).setValue(valor);
    return q;
}

// Gives back the number of rows touched, which ExcluiDocumentoPecuarista uses to choose its next
// step.
int executa(const QString& sql, const Valores& valores) {
    return consulta(sql, valores)->execSql();
}

bool existe(const QString& sql, const Valores& valores) {
    auto q = consulta(sql, valores);
    q->open();
    return !q->isEmpty();
}

// An unreadable file raises instead of giving empty bytes, so it cannot be stored as an empty
// paper. A file that is really empty does pass.
QByteArray leArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw plat::Error(QStringLiteral("Não foi possível ler o arquivo %1").arg(arquivo));
    return f.readAll();
}

// Files of the farmer's papers opened on this computer: owner-only.
QString pastaPapeis() {
    // No separator is added between the two parts, so userDataFolder has to end in one.
    return plat::shell::userDataFolder() + QStringLiteral("Cobranca/pecuarista/");
}

void atencao(const QString& texto) {
    plat::messageBox(texto, QStringLiteral("Atenção"), plat::MsgType::Warning, plat::Btn::Ok);
}

// Blanks count as missing, just like null and empty text.
bool informado(const plat::Value& v) {
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

// Writes the card: the farmer row is locked first, so two clerks adding a
// card at once take turns and the second closes the first one's card.
void gravaCartao(qint64 idPecuarista, const QString& nome, const QByteArray& dados) {
    const Valores pecuarista{{QStringLiteral("ID_PECUARISTA"), idPecuarista}};
    // The row lock lasts until the transaction ends, so the caller must have one open. The same
    // query catches a farmer who does not exist.
    if (!existe(QStringLiteral("SELECT ID_PECUARISTA FROM TALDA_PEC.PECUARISTA\n"
                               " WHERE ID_PECUARISTA = :ID_PECUARISTA FOR UPDATE"),
                pecuarista))
        throw plat::Error(QStringLiteral("Pecuarista não encontrado."));
    // Read once and used twice, so the moment the old card closes is exactly the moment the new
    // one is included.
    const QDateTime agora = frame::ServerNow();
    // An open card is one with DATA_VIGENCIA null. This has to run before the insert, which leaves
    // that column out: afterwards it would close the new card too.
    executa(QStringLiteral("UPDATE TALDA_PEC.PECUARISTA_ASSINATURA SET DATA_VIGENCIA = :AGORA\n"
                           " WHERE ID_PECUARISTA = :ID_PECUARISTA AND DATA_VIGENCIA IS NULL"),
            {{QStringLiteral("AGORA"), agora}, {QStringLiteral("ID_PECUARISTA"), idPecuarista}});
    const qint64 id =
        frame::NextSequenceValue(QStringLiteral("talda_pec.sq_pecuarista_assinatura"));
    executa(QStringLiteral("INSERT INTO TALDA_PEC.PECUARISTA_ASSINATURA\n"
                           "  (ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO, DATA_INCLUSAO,\n"
                           "   CARTAO_ASSINATURA_NOME)\n"
                           "VALUES (:ID, :ID_PECUARISTA, :USUARIO, :AGORA, :NOME)"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("ID_PECUARISTA"), idPecuarista},
             {QStringLiteral("USUARIO"), frame::CurrentDbUser()},
             {QStringLiteral("AGORA"), agora},
             {QStringLiteral("NOME"), nome}});
    // The bytes follow in a second statement, found by the id just drawn. Both belong to the same
    // transaction, so a failure here also takes back the row that has only a name.
    auto arquivo = consulta(QStringLiteral("UPDATE TALDA_PEC.PECUARISTA_ASSINATURA\n"
                                           "   SET CARTAO_ASSINATURA_ARQUIVO = :ARQUIVO\n"
                                           " WHERE ID_PECUARISTA_ASSINATURA = :ID"),
                            {{QStringLiteral("ID"), id}});
    arquivo->paramByName(QStringLiteral("ARQUIVO")).setAsBytes(dados);
    arquivo->execSql();
}

}  // namespace

bool IncluiCartaoAssinatura(qint64 idPecuarista, const QString& arquivo) {
    if (arquivo.isEmpty())
        return false;
    plat::Database& banco = frame::db();
    // Remembers who opened the transaction: this call, which then rolls back everything on
    // failure, or the caller, whose earlier work is shielded by a savepoint.
    const bool propria = !banco.inTransaction();
    try {
        // The file is read before the transaction or savepoint starts, so an unreadable one fails
        // without touching the database or locking the farmer.
        const QByteArray dados = leArquivo(arquivo);
        const QString nome = frame::NomeArquivoGuardado(arquivo);
        if (propria)
            banco.startTransaction();
        // Inside the caller's transaction only this addition is undone on a failure.
        std::optional<plat::Savepoint> marca;
        if (!propria)
            marca.emplace(banco);
        gravaCartao(idPecuarista, nome, dados);
        if (marca)
            marca->release();
        banco.commit();
        return true;
    } catch (const std::exception& e) {
        // When the file could not be read no transaction was started, hence the second test. In
        // the caller's transaction nothing is done here, because marca was already destroyed as
        // the exception left the try block.
        if (propria && banco.inTransaction())
            banco.rollback();
        // Comes after the rollback, so that the farmer's row is not kept locked by this call's own
        // transaction while the user reads the message.
        frame::erro(QStringLiteral("Problemas ao Incluir o Cartão de Assinatura \r") +
                    QString::fromUtf8(e.what()));
        return false;
    }
}

bool VisualizaCartaoAssinatura(qint64 idAssinatura) {
    auto q = consulta(QStringLiteral("SELECT CARTAO_ASSINATURA_NOME, CARTAO_ASSINATURA_ARQUIVO\n"
                                     "  FROM TALDA_PEC.PECUARISTA_ASSINATURA\n"
                                     " WHERE ID_PECUARISTA_ASSINATURA = :ID"),
                      {{QStringLiteral("ID"), idAssinatura}});
    q->open();
    // A card that is not there and a card without a name end up the same: an empty name, and the
    // message below.
    const QString guardado =
        q->isEmpty() ? QString()
                     : q->fieldByName(QStringLiteral("CARTAO_ASSINATURA_NOME")).asString();
    if (guardado.trimmed().isEmpty()) {
        frame::informa(QStringLiteral("Cartão de Assinatura não anexado! Verifique."));
        return false;
    }
    const QString caminho = frame::GravaArquivoPrivado(
        pastaPapeis(), guardado,
        q->fieldByName(QStringLiteral("CARTAO_ASSINATURA_ARQUIVO")).asBytes());
    // An empty path means the file could not be written, and the desktop is then not asked. Unlike
    // a card that was never attached, this raises.
    if (caminho.isEmpty() || !plat::shell::openDocument(caminho))
        throw plat::Error(QStringLiteral("Erro ao Abrir o Cartão de Assinatura!"));
    return true;
}

bool AbreRetornoNicePlanet(const QString& endereco, const QString& nomeArquivo,
                           const QString& arquivoCa) {
    // Strict mode makes a malformed address invalid instead of letting Qt repair it, so the check
    // below judges the text as it was given.
    const QUrl url(endereco.trimmed(), QUrl::StrictMode);
    if (endereco.trimmed().isEmpty()) {
        frame::informa(QStringLiteral("Documento sem arquivo de retorno da NicePlanet."));
        return false;
    }
    // Only a verified server is asked: no local files, no plain http.
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty()) {
        atencao(QStringLiteral("Endereço do arquivo de retorno da NicePlanet recusado: só "
                               "endereços https são aceitos.\n%1")
                    .arg(endereco));
        return false;
    }
    // The name given by the caller wins; the last part of the address is the fallback, so a path
    // ending in "/docs/retorno.pdf" gives "retorno.pdf". The extension is tested on this name
    // further down.
    QString nome = frame::NomeArquivoGuardado(nomeArquivo);
    if (nome.isEmpty())
        nome = frame::NomeArquivoGuardado(url.fileName());
    plat::net::HttpClient cliente;
    // Has to be set before the request, which is when the server's certificate is checked.
    cliente.setExtraCaFile(arquivoCa);
    plat::net::Response resposta;
    try {
        resposta = cliente.get(url);
    } catch (const plat::Error& e) {
        atencao(QStringLiteral("Não foi possível baixar o arquivo de retorno da NicePlanet.\n") +
                e.message());
        return false;
    }
    // Only 200 counts as success; a 204 without a body or a redirect that was not followed ends
    // here as well.
    if (resposta.status != 200) {
        atencao(QStringLiteral("Não foi possível baixar o arquivo de retorno da NicePlanet "
                               "(HTTP %1).")
                    .arg(resposta.status));
        return false;
    }
    // Only a PDF is handed to the desktop; anything else is not even kept.
    if (!nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ||
        !resposta.body.startsWith("%PDF")) {
        // One failed test is enough: a PDF body named "retorno.xml" is refused, and so is an HTML
        // page named "retorno.pdf".
        frame::informa(
            QStringLiteral("O arquivo de retorno da NicePlanet não é um PDF e não "
                           "foi aberto."));
        return false;
    }
    const QString caminho = frame::GravaArquivoPrivado(pastaPapeis(), nome, resposta.body);
    if (caminho.isEmpty()) {
        atencao(QStringLiteral("Não foi possível gravar o arquivo de retorno da NicePlanet."));
        return false;
    }
    // If the desktop cannot open the file the result is false with no message from here, while
    // VisualizaCartaoAssinatura raises in the same case.
    return plat::shell::openDocument(caminho);
}

bool ConfereDocumentoPecuarista(const DocumentoPecuarista& d) {
    // A document marked as deleted is let through unchecked, so missing data cannot block saving
    // it.
    if (!d.excluido.isNull() && d.excluido.toInt() == 1)
        return true;
    // A null type becomes 0, which matches none of the rules below, so such a document passes.
    const qint64 tipo = d.tipo.isNull() ? 0 : d.tipo.toInt();
    QString falta;
    // The tests form one chain, so only the first problem is reported. The issue date is known to
    // be filled in by the time the query compares it. For a new document the null id becomes -1
    // and every live one of the farmer's type 1 documents is compared; when document 40 is edited,
    // row 40 is left out. The casts drop the time, so 10:00 and 15:00 on one day clash.
    if ((tipo == 2 || tipo == 4) && !informado(d.dataValidade))
        falta = QStringLiteral("Informe a Data de Validade! ");
    else if (tipo == 1 && !informado(d.dataEmissaoCertidao))
        falta = QStringLiteral("Informe a Data de Emissão Certidão! ");
    else if (tipo == 1 && !informado(d.resultado))
        falta = QStringLiteral("Informe o Resultado! ");
    else if (tipo == 1 &&
             existe(QStringLiteral(
                        "SELECT 1 FROM TALDA_PEC.PECUARISTA_DOCUMENTOS\n"
                        " WHERE ID_PECUARISTA = :ID_PECUARISTA AND EXCLUIDO = 0 AND TIPO = :TIPO\n"
                        "   AND ID_PECUARISTA_DOCUMENTOS <> COALESCE(:ID, -1)\n"
                        "   AND CAST(DATA_EMISSAO_CERTIDAO AS pg_catalog.date) =\n"
                        "       CAST(:EMISSAO AS pg_catalog.date)"),
                    {{QStringLiteral("ID_PECUARISTA"), d.idPecuarista},
                     {QStringLiteral("TIPO"), tipo},
                     {QStringLiteral("ID"), d.id},
                     {QStringLiteral("EMISSAO"), d.dataEmissaoCertidao}}))
        falta = QStringLiteral(
            "Não é possível inserir este documento, pois já existe outro "
            "documento com a mesma data de emissão certidão! ");
    if (falta.isEmpty())
        return true;
    frame::informa(falta);
    return false;
}

bool DocumentoPodeSerAlterado(const plat::Value& idIntegracao) {
    // Null and 0 both mean not yet integrated, the same reading the statements in
    // ExcluiDocumentoPecuarista get from COALESCE.
    if (idIntegracao.isNull() || idIntegracao.toInt() == 0)
        return true;
    frame::informa(QStringLiteral("Já foi integrado a NicePlanet"));
    return false;
}

bool ExcluiDocumentoPecuarista(qint64 idDocumento) {
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return false;
    // An integrated document is only marked EXCLUIDO and keeps its row; one never integrated is
    // deleted. The two conditions are opposites, so if the row is integrated between the
    // statements, the delete matches nothing and the row survives. True means the user confirmed,
    // even when no row was found.
    const Valores chave{{QStringLiteral("ID"), idDocumento}};
    // Decided by the row as it stands, not by what the list last read.
    if (executa(QStringLiteral("UPDATE TALDA_PEC.PECUARISTA_DOCUMENTOS SET EXCLUIDO = 1\n"
                               " WHERE ID_PECUARISTA_DOCUMENTOS = :ID\n"
                               "   AND COALESCE(ID_INTEGRACAO, 0) <> 0"),
                chave) == 0)
        executa(QStringLiteral("DELETE FROM TALDA_PEC.PECUARISTA_DOCUMENTOS\n"
                               " WHERE ID_PECUARISTA_DOCUMENTOS = :ID\n"
                               "   AND COALESCE(ID_INTEGRACAO, 0) = 0"),
                chave);
    return true;
}

QString GravaArquivoDocumento(qint64 idDocumento, const QString& arquivo) {
    const QString nome = frame::NomeArquivoGuardado(arquivo);
    if (nome.isEmpty())
        throw plat::Error(QStringLiteral("Nome de arquivo inválido: %1").arg(arquivo));
    auto q =
        consulta(QStringLiteral("UPDATE TALDA_PEC.PECUARISTA_DOCUMENTOS\n"
                                "   SET ARQUIVO = :ARQUIVO, NOME_ARQUIVO = :NOME_ARQUIVO\n"
                                " WHERE ID_PECUARISTA_DOCUMENTOS = :ID"),
                 {{QStringLiteral("NOME_ARQUIVO"), nome}, {QStringLiteral("ID"), idDocumento}});
    // The file is read before the statement runs, so a read error leaves the stored file and name
    // as they were.
    q->paramByName(QStringLiteral("ARQUIVO")).setAsBytes(leArquivo(arquivo));
    // Zero rows means the id matches no document; raising keeps the caller from showing a name
    // that was not stored.
    if (q->execSql() == 0)
        throw plat::Error(QStringLiteral("Documento não encontrado."));
    return nome;
}

// The caller has to bind :ID_PECUARISTA. Lawsuits already linked to that farmer are left out, and
// the quoted aliases become the column names of the result.
QString SqlProcessosDisponiveis() {
    return QStringLiteral(
        "SELECT P.ID_REINF_PROCESSO \"Chave Processo\", P.NUMERO_PROCESSO \"Número Processo\",\n"
        "       P.CODIGO_EMPRESA \"Empresa\", P.INICIO_VALIDADE \"Início Validade\",\n"
        "       P.FIM_VALIDADE \"Fim Validade\"\n"
        "  FROM TALDA_FIS.REINF_PROCESSO P\n"
        " WHERE NOT EXISTS (SELECT 1 FROM TALDA_PEC.PECUARISTA_PROCESSO_JUDICIAL J\n"
        "                    WHERE J.ID_REINF_PROCESSO = P.ID_REINF_PROCESSO\n"
        "                      AND J.ID_PECUARISTA = :ID_PECUARISTA)");
}

bool ConfereProcessoPecuarista(qint64 idPecuarista, const plat::Value& idVinculo,
                               const plat::Value& idReinfProcesso) {
    // With no lawsuit chosen there is nothing to compare, so the link passes; requiring a choice
    // is left to the caller.
    if (idReinfProcesso.isNull() || idReinfProcesso.toInt() <= 0)
        return true;
    // Both queries share these values. A null idVinculo stands for a new link and becomes -1 in
    // them, so no stored link is skipped; otherwise the link being edited is not compared with
    // itself.
    const Valores valores{{QStringLiteral("ID_PECUARISTA"), idPecuarista},
                          {QStringLiteral("ID_VINCULO"), idVinculo},
                          {QStringLiteral("ID_REINF_PROCESSO"), idReinfProcesso.toInt()}};
    // Another lawsuit, not the chosen one again: that has a message of its own.
    if (existe(
            QStringLiteral(
                "SELECT 1 FROM TALDA_PEC.PECUARISTA_PROCESSO_JUDICIAL J\n"
                "  JOIN TALDA_FIS.REINF_PROCESSO R ON R.ID_REINF_PROCESSO = J.ID_REINF_PROCESSO\n"
                "  JOIN TALDA_FIS.REINF_PROCESSO E ON E.ID_REINF_PROCESSO = :ID_REINF_PROCESSO\n"
                " WHERE J.ID_PECUARISTA = :ID_PECUARISTA\n"
                "   AND J.ID_PECUARISTA_PROC_JUDICIAL <> COALESCE(:ID_VINCULO, -1)\n"
                "   AND R.ID_REINF_PROCESSO <> E.ID_REINF_PROCESSO\n"
                "   AND R.INICIO_VALIDADE = E.INICIO_VALIDADE\n"
                "   AND R.FIM_VALIDADE IS NOT DISTINCT FROM E.FIM_VALIDADE"),
            valores)) {
        // Two lawsuits clash when they start on the same date and also end on the same date or are
        // both open-ended: IS NOT DISTINCT FROM treats two null ends as equal, where a plain =
        // would let them through.
        atencao(
            QStringLiteral("Operação Não Permitida. Já Existe Um Processo com a mesma "
                           "Validade!"));
        return false;
    }
    // Catches the same lawsuit linked twice, which the query above leaves out on purpose. Lists
    // filled from SqlProcessosDisponiveis omit linked lawsuits, but this reads the links as they
    // stand now.
    if (existe(QStringLiteral("SELECT 1 FROM TALDA_PEC.PECUARISTA_PROCESSO_JUDICIAL J\n"
                              " WHERE J.ID_PECUARISTA = :ID_PECUARISTA\n"
                              "   AND J.ID_PECUARISTA_PROC_JUDICIAL <> COALESCE(:ID_VINCULO, -1)\n"
                              "   AND J.ID_REINF_PROCESSO = :ID_REINF_PROCESSO"),
               valores)) {
        atencao(QStringLiteral("Operação Não Permitida. Esse mesmo processo já foi adicionado!"));
        return false;
    }
    return true;
}

}  // namespace roles
