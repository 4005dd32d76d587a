// The boleto issuing service: the boleto e-mail queued to the client's
// financial addresses, and the e-document manager's log of missing ones.
#include "boleto/U_EdocImpressaoBoleto.h"

#include <QColor>
#include <QFileInfo>

#include "boleto/U_GerenciadorEdoc.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/U_Notify.h"
#include "ui/Dialogs.h"

namespace boleto {

// The title's authorised electronic invoice named in the log.
void TF_eDocImpressaoBoleto::avisaEnderecoEdoc(TGerenciadorEdoc* janela, const plat::Value& titulo,
                                               bool semRemetente) {
    // Takes the first invoice linked to the title, by relationship key, among those whose outgoing
    // note has situation 'I' and whose electronic invoice has situation 'A'.
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 9070*/ NF.NUMERO_DOCUMENTO, NF.SERIE "
        "  FROM TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "  JOIN TALDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
        "  JOIN TALDA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
        "   AND NS.SITUACAO = 'I' AND NF.SITUACAO = 'A' "
        " ORDER BY R.ID_RELACIONAMENTO_TITULO_RECEB LIMIT 1"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(titulo);
    q.open();
    // Without such an invoice both parts are empty and the message is still logged, with just the
    // word "série" where the number would be.
    const QString numero = q.isEmpty() ? QString() : texto(q.field(0));
    const QString serie = q.isEmpty() ? QString() : texto(q.field(1));
    const QString nfe = numero + QStringLiteral(" série ") + serie;
    AnexaLogEdoc(janela,
                 semRemetente
                     ? QStringLiteral("É necessário informar o email do remetente(Processo "
                                      "Notificação 1) para a NFe ") +
                           nfe
                     : QStringLiteral("É necessário informar o email do destinatário(Grupo "
                                      "Financeiro dos emails da Entidade) para a NFe ") +
                           nfe,
                 QColor(Qt::red));
    // The flag is static, so it is shared by all instances of the form.
    // GerarNotificacaoEnvioBoleto tests it before calling here, and while it is set further titles
    // without an address add no line to the log.
    edocSemEnderecoAvisado = true;
}

// ------------------------------------------------------------------ e-mail

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar) {
    // An empty path makes the other overload fetch the title's latest stored boleto for the
    // attachment.
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, QString(), Enviar);
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo,
                                                         const QString& Caminho, bool Enviar) {
    // True also means "nothing to send": not requested, switched off for the company, or no data
    // found. False comes from a missing sender or recipient, or from the notification call itself.
    if (!Enviar)
        return true;
    const plat::Value titulo = chave(SequencialTitulo);
    {
        plat::Query q;
        q.sql().setText(
            QStringLiteral("SELECT P.ENVIAR_EMAIL_BOLETO FROM TALDA_FIN.TITULO_RECEBER T "
                           "JOIN TALDA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                           "WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
        q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(titulo);
        q.open();
        // Only the value 1 in the parameters of the title's own company turns the e-mail on. A
        // company without a parameter row counts as switched off, and no further query is made.
        if (q.isEmpty() || q.field(0).asInteger() != 1)
            return true;
    }
    // Title, client and company are inner joins, so the result is empty when one of them is
    // missing. The text, the notification process and the invoice are left joins: without them the
    // row still comes, with null columns. A title linked to several invoices would give several
    // rows; the order and LIMIT 1 keep the first link, so one e-mail is made.
    plat::Query qryDadosEmail;
    qryDadosEmail.sql().setText(QStringLiteral(
        "SELECT A.ASSUNTO, A.MENSAGEM, PN.ID_PROCESSO_NOTIFICACAO, PN.REMETENTE_DEFAULT, "
        "C.ID_ENTIDADE, "
        "       C.RAZAO_SOCIAL, C.CGC CLIENTE_CNPJ, E.CGC EMPRESA_CNPJ, E.RAZAO_SOCIAL "
        "EMPRESA_RAZAO_SOCIAL, "
        "       E.ENDERECO EMPRESA_ENDERECO, E.CEP EMPRESA_CEP, E.UF EMPRESA_UF, E.CIDADE "
        "EMPRESA_CIDADE, "
        "       T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO, NS.NUMERO_NOTA "
        "NOTA_SAIDA "
        "  FROM TALDA_FIN.TITULO_RECEBER T "
        "  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
        "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "  LEFT JOIN TALDA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "  LEFT JOIN TALDA.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO "
        "  LEFT JOIN TALDA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = "
        "A.ID_PROCESSO_NOTIFICACAO "
        "  LEFT JOIN TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "    ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "  LEFT JOIN TALDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
        " ORDER BY R.ID_RELACIONAMENTO_TITULO_RECEB LIMIT 1"));
    qryDadosEmail.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(titulo);
    qryDadosEmail.open();
    // Whether the e-document manager exists decides where problems are reported: in its log when
    // it does, otherwise by exception or dialog.
    TGerenciadorEdoc* janela = GerenciadorEdoc();
    if (qryDadosEmail.isEmpty() && janela) {
        AnexaLogEdoc(
            janela,
            QStringLiteral("Esta empresa não está com parâmetros de Notificação configurados."),
            QColor(Qt::red));
        return true;
    }
    if (qryDadosEmail.isEmpty()) {
        const QString msg = QStringLiteral(
            "ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
        // On the title screen the problem is raised to the caller. Elsewhere the user is warned
        // and the method returns true, just as when the e-mail is switched off.
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw plat::Error(msg);
        plat::messageDlg(msg, plat::MsgType::Warning, plat::Btn::Ok);
        return true;
    }
    // Reads a column of the single data row as text; it captures the query by reference, so the
    // query must stay open while the tags are built.
    auto d = [&](const char* nome) {
        return texto(qryDadosEmail.fieldByName(QString::fromLatin1(nome)));
    };

    QStringList enderecos;
    {
        plat::Query qryEntidade;
        qryEntidade.sql().setText(
            QStringLiteral("SELECT EMAIL FROM TALDA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = "
                           ":ID_ENTIDADE AND TIPO_MAIL = 'FI' "
                           "ORDER BY ID_ENTIDADE_EMAIL"));
        qryEntidade.paramByName(QStringLiteral("ID_ENTIDADE"))
            .setValue(qryDadosEmail.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        qryEntidade.open();
        // Only addresses of type 'FI' are read, in the order of their keys. They are joined with
        // semicolons below; with no rows the recipient is empty, and the address check near the
        // end stops the sending.
        for (qryEntidade.first(); !qryEntidade.eof(); qryEntidade.next())
            enderecos << texto(qryEntidade.field(0));
    }

    frame::TNotificacoes n;
    // The key is the title's number as text without decimals, and together with the table name it
    // ties the notification to the title.
    n.chave = chaveTexto(SequencialTitulo);
    n.tabela = QStringLiteral("TALDA_FIN.TITULO_RECEBER");
    n.remetente = d("REMETENTE_DEFAULT");
    n.destinatario = enderecos.join(u';');
    n.assunto = d("ASSUNTO");
    n.mensagem = d("MENSAGEM");
    n.nome = d("RAZAO_SOCIAL");
    n.codigoEmpresa = qryDadosEmail.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
    n.idProcesso = qryDadosEmail.fieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).asInteger();
    n.Entidade->idEntidade = qryDadosEmail.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger();
    // Values for the placeholders of the message text. The eight list, total and credit limit tags
    // are registered with empty text, because nothing here calculates them.
    const std::pair<const char*, QString> tags[] = {
        {"<EMPRESA_CNPJ>", d("EMPRESA_CNPJ")},
        {"<EMPRESA_RAZAO_SOCIAL>", d("EMPRESA_RAZAO_SOCIAL")},
        {"<EMPRESA_ENDERECO>", d("EMPRESA_ENDERECO")},
        {"<EMPRESA_CEP>", d("EMPRESA_CEP")},
        {"<EMPRESA_UF>", d("EMPRESA_UF")},
        {"<EMPRESA_CIDADE>", d("EMPRESA_CIDADE")},
        {"<CLIENTE_CNPJ>", d("CLIENTE_CNPJ")},
        {"<CLIENTE_RAZAO_SOCIAL>", d("RAZAO_SOCIAL")},
        {"<CLIENTE_LISTA_ATRASADOS>", QString()},
        {"<CLIENTE_TOTAL_ATRASADOS>", QString()},
        {"<CLIENTE_LISTA_VENCER>", QString()},
        {"<CLIENTE_TOTAL_VENCER>", QString()},
        {"<CLIENTE_LISTA_ABERTOS>", QString()},
        {"<CLIENTE_TOTAL_ABERTOS>", QString()},
        {"<CLIENTE_LIMITE_CREDITO>", QString()},
        {"<CLIENTE_SALDO_LIMITE_CREDITO>", QString()},
    };
    for (const auto& [tag, valor] : tags)
        n.Entidade->adicionarTag(plat::Value(QString::fromLatin1(tag)), plat::Value(valor));
    // A title without a due date gives an empty tag rather than a formatted null date.
    const plat::Field& vencimento = qryDadosEmail.fieldByName(QStringLiteral("DATA_VENCIMENTO"));
    n.Entidade->adicionarTag(
        plat::Value(QStringLiteral("<TITULO_DATA_VENCIMENTO>")),
        plat::Value(vencimento.isNull() ? QString()
                                        : plat::fmt::dateTimeToStr(vencimento.asDateTime())));
    n.Entidade->adicionarTag(plat::Value(QStringLiteral("<TITULO_NUMERO_NOTA>")),
                             plat::Value(d("NOTA_SAIDA")));

    // A path from the caller is used as it is. Without one, carregarBoleto writes the newest
    // stored PDF to the private folder and returns its path.
    const QString arquivo = !Caminho.isEmpty() ? Caminho : carregarBoleto(SequencialTitulo);
    // When no file is found the e-mail goes on without an attachment, and the <LISTA_ANEXO> tag is
    // not registered.
    if (!arquivo.isEmpty()) {
        auto anexo = std::make_shared<frame::TAnexo>();
        anexo->nomeArquivo = QFileInfo(arquivo).fileName();
        anexo->caminhoArquivo = arquivo;
        anexo->tamanhoArquivo = frame::TF_Notify::getTamanhoArquivoFormatado(arquivo);
        n.ListaAnexos.push_back(anexo);
        n.Entidade->adicionarTag(plat::Value(QStringLiteral("<LISTA_ANEXO>")),
                                 plat::Value(anexo->nomeArquivo));
    }
    // Blank text counts as missing. When both addresses are missing, the log names the sender
    // only, because semRemetente is tested first. The log line needs an open manager and a flag
    // not yet set; the false result does not depend on either.
    if (n.destinatario.trimmed().isEmpty() || n.remetente.trimmed().isEmpty()) {
        if (janela && !edocSemEnderecoAvisado)
            avisaEnderecoEdoc(janela, titulo, n.remetente.trimmed().isEmpty());
        return false;
    }
    // The call takes a list, here holding this one notification, and its result becomes the result
    // of the method.
    return frame::TF_Notify::notificar({n});
}

}  // namespace boleto
