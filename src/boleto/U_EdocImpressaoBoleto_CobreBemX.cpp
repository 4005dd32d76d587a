// The boleto issuing service: the titles printed through the outside boleto
// component (see U_CobreBemX) instead of the engine.
#include "boleto/U_EdocImpressaoBoleto.h"

#include "boleto/U_CobreBemX.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

namespace boleto {

// ------------------------------------------------------------------ outside component

void TF_eDocImpressaoBoleto::encerraPeloComponente() {
    // The cursor still stands on the title just printed, so the loop starts with next() and
    // gathers the rows after it. A title can fill several rows of the selection. Rows that repeat
    // the printed title, or one already listed, are skipped, comparing keys as text without
    // decimals.
    plat::Query& q = Q_Impressao_Boleto_Laser;
    QStringList restantes;
    for (q.next(); !q.eof(); q.next()) {
        const QString t = chaveTexto(campo("sequencial_titulo_receber").asFloat());
        if (t != chaveTexto(Seq_Titulo) && !restantes.contains(t))
            restantes << t;
    }
    // With nothing left to issue the user sees no message, but the run still ends below.
    if (!restantes.isEmpty())
        plat::messageDlg(QStringLiteral("A emissão terminou no título ") + chaveTexto(Seq_Titulo) +
                             QStringLiteral(", impresso pelo componente de boletos da conta "
                                            "corrente. Não foram emitidos os títulos: ") +
                             restantes.join(QStringLiteral(", ")) + QStringLiteral("."),
                         plat::MsgType::Warning, plat::Btn::Ok);
    // Thrown whether or not titles remain. This is what makes the method [[noreturn]], so callers
    // must not expect to go on to the next row.
    throw plat::SilentAbort();
}

// The order is fixed: the component must exist and carry the account's settings before a document
// is added, and printing comes last. A failure in either earlier step leaves by exception, so
// nothing is printed from a half-filled document.
void TF_eDocImpressaoBoleto::ImprimirCobreBemX() {
    PrepararCobreBemX();
    AdicionarDocumentoCobreBemX();
    CobreBemX->ImprimeBoletosSemPreview();
}

void TF_eDocImpressaoBoleto::PrepararCobreBemX() {
    // Assigning to the unique_ptr destroys the component of an earlier title, so no setting or
    // document of that one carries over.
    CobreBemX = CriaCobreBemX();
    // falha never returns, so ConfigurarCobreBemX can dereference CobreBemX without testing it
    // again.
    if (!CobreBemX)
        falha(QStringLiteral(
            "A conta corrente do título imprime boletos pelo componente CobreBemX, que não "
            "está disponível nesta instalação. Nenhum boleto foi gerado."));
    ConfigurarCobreBemX();
}

void TF_eDocImpressaoBoleto::ConfigurarCobreBemX() {
    TCobreBemX& c = *CobreBemX;
    // A null pointer stands for "no parameter row", so the test below treats a missing row and an
    // empty column alike. The pointer refers to a field of Q_ParametrosFinanceiro and is used
    // again near the end of this method, so that query has to stay open and on its row until then.
    const plat::Field* caminho =
        Q_ParametrosFinanceiro.isEmpty()
            ? nullptr
            : &Q_ParametrosFinanceiro.fieldByName(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX"));
    if (!caminho || caminho->isNull()) {
        const QString msg = QStringLiteral(
            "É necessário informar o caminho das imagens nos Parâmetros Financeiro!");
        // The text ends in a space outside title-screen mode and has none within it.
        falha(ImpressaoBoletoPelaTelaTituloReceber ? msg : msg + u' ');
    }
    // The query is closed, given the two accounts of the current selection row and opened again,
    // so the agency data belongs to this title and not to the one before it.
    Q_AgenciaBoleto.close();
    Q_AgenciaBoleto.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(campo("seq_conta_corrente_default").value());
    Q_AgenciaBoleto.paramByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))
        .setValue(campo("seq_conta_correspondente").value());
    Q_AgenciaBoleto.open();
    // Gives an empty string when the accounts have no agency row, so the lines below need no test
    // of their own.
    auto ag = [this](const char* nome) {
        return Q_AgenciaBoleto.isEmpty()
                   ? QString()
                   : texto(Q_AgenciaBoleto.fieldByName(QString::fromLatin1(nome)));
    };
    QString agencia = ag("CODIGO_AGENCIA_DEFAULT");
    // The hyphen is added only when there is a digit: agency 1234 with digit 5 gives "1234-5", and
    // with a blank digit it stays "1234".
    if (!ag("DIGITO_AGENCIA_DEFAULT").trimmed().isEmpty())
        agencia += u'-' + ag("DIGITO_AGENCIA_DEFAULT");
    c.set(QStringLiteral("CodigoAgencia"), agencia);
    c.set(QStringLiteral("NumeroContaCorrente"), texto(campo("conta_corrente_default")) + u'-' +
                                                     texto(campo("digito_conta_corrente_default")));
    c.set(QStringLiteral("CodigoCedente"), texto(campo("CODIGO_CEDENTE_FORMATADO")).trimmed());
    // Fixed numbers, the same for every account. The title's real number goes on the document
    // itself, as NossoNumero, in AdicionarDocumentoCobreBemX.
    c.set(QStringLiteral("InicioNossoNumero"), QStringLiteral("1"));
    c.set(QStringLiteral("FimNossoNumero"), QStringLiteral("4"));
    c.set(QStringLiteral("ProximoNossoNumero"), QStringLiteral("2"));

    // Only the user, the password and the two image addresses come from the configuration; server
    // and port are fixed here. AdicionarDocumentoCobreBemX turns EnviaEmail off for each document.
    const TConfiguracaoCobreBemX cfg = LerConfiguracaoCobreBemX();
    const QString email = QStringLiteral("PadroesBoleto.PadroesBoletoEmail.");
    c.set(email + QStringLiteral("SMTP.Servidor"), QStringLiteral("localhost"));
    c.set(email + QStringLiteral("SMTP.Porta"), 25);
    c.set(email + QStringLiteral("SMTP.Usuario"), cfg.SmtpUsuario);
    c.set(email + QStringLiteral("SMTP.Senha"), cfg.SmtpSenha);
    c.set(email + QStringLiteral("URLImagensCodigoBarras"), cfg.UrlImagensCodigoBarras);
    c.set(email + QStringLiteral("URLLogotipo"), cfg.UrlLogotipo);
    c.set(email + QStringLiteral("PadroesEmail.Assunto"), QStringLiteral("Boleto de Cobrança"));
    c.set(email + QStringLiteral("PadroesEmail.EmailFrom.Endereco"),
          texto(campo("EMAIL_FINANCEIRO")));
    c.set(email + QStringLiteral("PadroesEmail.EmailFrom.Nome"), texto(campo("NOME_EMPRESA")));
    c.set(email + QStringLiteral("PadroesEmail.FormaEnvio"), 0);

    CaminhoExe = caminho->asString();
    // The folder needs its closing backslash because file names are appended to it directly:
    // "C:\Img" becomes "C:\Img\", and the logo "C:\Img\BannerCBX.gif".
    if (!CaminhoExe.endsWith(u'\\'))
        CaminhoExe += u'\\';
    const QString impresso = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
    c.set(impresso + QStringLiteral("CaminhoImagensCodigoBarras"), CaminhoExe);
    c.set(impresso + QStringLiteral("ArquivoLogotipo"),
          CaminhoExe + QStringLiteral("BannerCBX.gif"));
    c.set(impresso + QStringLiteral("MargemSuperior"), 3);
}

QString TF_eDocImpressaoBoleto::HtmlBoletoCobreBemX(double banco) {
    const plat::Value html = frame::LookupValue(
        QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("HTML_BOLETO_COBREBEMX"),
        QStringLiteral("CODIGO_BANCO"), QString(), chave(banco));
    // A bank without a layout of its own gives an empty string, which the caller takes as the sign
    // to use the built-in one.
    return html.isNull() ? QString() : html.toString();
}

void TF_eDocImpressaoBoleto::AdicionarDocumentoCobreBemX() {
    TCobreBemX& c = *CobreBemX;
    // Leaves the current title as the component's only document, even if the same component is
    // filled more than once.
    c.LimpaDocumentos();
    const QString impresso = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
    const QString html = HtmlBoletoCobreBemX(campo("CODIGO_BANCO").asFloat());
    // The bank's own HTML needs both settings: the layout that accepts a custom receipt, and the
    // text itself.
    if (!html.isEmpty()) {
        c.set(impresso + QStringLiteral("LayoutBoleto"),
              QStringLiteral("PadraoReciboPersonalizado"));
        c.set(impresso + QStringLiteral("HTMLReciboPersonalizado"), html);
    } else {
        c.set(impresso + QStringLiteral("LayoutBoleto"), QStringLiteral("CarnetReciboTopo"));
    }
    TDocumentoCobreBemX& d = c.AdicionaDocumento();
    d.set(QStringLiteral("NumeroDocumento"),
          frame::NomeArquivoValido(texto(campo("NUMERO_TITULO"))));
    d.set(QStringLiteral("NomeSacado"), texto(campo("nome_cliente")));
    // Only "F" selects the CPF property. Any other value, a blank one included, sends the number
    // as a CNPJ.
    d.set(texto(campo("tipo_inscricao")) != QLatin1String("F") ? QStringLiteral("CNPJSacado")
                                                               : QStringLiteral("CPFSacado"),
          texto(campo("cnpj_cliente")));
    d.set(QStringLiteral("EnderecoSacado"), texto(campo("endereco")));
    d.set(QStringLiteral("BairroSacado"), texto(campo("bairro")));
    d.set(QStringLiteral("CidadeSacado"), texto(campo("cidade")));
    d.set(QStringLiteral("EstadoSacado"), texto(campo("uf")));
    d.set(QStringLiteral("CepSacado"), texto(campo("cep")));
    // The clock is read once, so the document and processing dates cannot differ when the run
    // crosses midnight.
    const QString hoje =
        plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), plat::Clock::now());
    d.set(QStringLiteral("DataDocumento"), hoje);
    d.set(QStringLiteral("DataProcessamento"), hoje);
    // Without a due date the property is not set at all, which avoids formatting a null date.
    if (!campo("data_vencimento").isNull())
        d.set(QStringLiteral("DataVencimento"),
              plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"),
                                        campo("data_vencimento").asDateTime()));
    d.set(QStringLiteral("ValorDocumento"), campo("valor").asFloat());
    // The percentage set for METODO_C stays: zeroing it afterwards would
    // send no daily interest at all.
    const bool moraPercentual = Calculo_Mora.toString() == QLatin1String("METODO_C");
    // MORA_DIARIA holds a percentage or an amount depending on the method: 0.03 is sent as 0.03
    // percent a day under METODO_C, and as an amount of 0.03 a day under any other.
    d.set(moraPercentual ? QStringLiteral("PercentualJurosDiaAtraso")
                         : QStringLiteral("ValorJurosDiaAtraso"),
          campo("MORA_DIARIA").asFloat());
    // The fine has its own switch: here METODO_A means a percentage, whereas for the interest
    // above it is METODO_C.
    d.set(Calculo_Multa.toString() == QLatin1String("METODO_A")
              ? QStringLiteral("PercentualMultaAtraso")
              : QStringLiteral("valorMultaAtraso"),
          campo("MULTA").asFloat());
    // The abatement is sent as a discount only when the parameter row exists, its flag is 1 and
    // ObservacaoValorAbatimento is 0. In every other case the discount is an explicit zero.
    const bool abatimento =
        !Q_Parametros.isEmpty() &&
        Q_Parametros.fieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).asInteger() == 1 &&
        ObservacaoValorAbatimento == 0;
    d.set(QStringLiteral("ValorDesconto"),
          abatimento ? campo("desconto_abatimento").asFloat() : 0.0);
    if (!moraPercentual)
        d.set(QStringLiteral("PercentualJurosDiaAtraso"), 0.0);
    d.set(QStringLiteral("ValorOutrosAcrescimos"), 0.0);
    d.set(QStringLiteral("PadroesBoleto.Demonstrativo"), QString());

    // Cleared first, so a title without a bank observation does not keep the flag of an earlier
    // filling.
    boBoleto->GeraObsevacaoPadraoVariaveis = 0;
    // Has to run before Q_Observacao_Banco is read below. Its result is needed only for the
    // comparison with "320".
    const QString correspondente = abreObservacaoBanco();
    QString instrucoes;
    if (!Q_Observacao_Banco.isEmpty() &&
        !Q_Observacao_Banco.fieldByName(QStringLiteral("OBSERVACAO_BOLETO")).isNull()) {
        // This spacer line goes to the model in boBoleto, not to the component, which receives its
        // text through InstrucoesCaixa.
        if (correspondente != QLatin1String("320"))
            boBoleto->Instrucoes << QStringLiteral("  ");
        boBoleto->GeraObsevacaoPadraoVariaveis =
            int(Q_Observacao_Banco.fieldByName(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS"))
                    .asInteger());
        instrucoes = SubstituirVariaveisObservacao(
            Q_Observacao_Banco.fieldByName(QStringLiteral("OBSERVACAO_BOLETO")).asString(),
            Seq_Titulo, boBoleto->GeraObsevacaoPadraoVariaveis, 0);
    }
    // Set even when there is no observation; the text is then empty.
    d.set(QStringLiteral("PadroesBoleto.InstrucoesCaixa"), instrucoes);
    d.AdicionaEnderecoEmailSacado(texto(campo("nome_cliente")), QString());
    // All three switches are off for the document; printing is asked for directly by
    // ImprimirCobreBemX.
    d.set(QStringLiteral("ControleProcessamentoDocumento.Imprime"), false);
    d.set(QStringLiteral("ControleProcessamentoDocumento.EnviaEmail"), false);
    d.set(QStringLiteral("ControleProcessamentoDocumento.GravaRemessa"), false);

    d.set(QStringLiteral("NossoNumero"), NumeroBoletoTitulo);
    // The mask can come back as a number, taken as the length itself, or as text, whose length is
    // counted. With 11 the limit is 12, so a number of up to 11 characters has its check digit
    // calculated by the component, and one of 12 is sent as it stands.
    const QVariant mascara = c.get(QStringLiteral("MascaraNossoNumero"));
    bool numerica = false;
    const int tamanho = mascara.toInt(&numerica);
    const int limite = (numerica ? tamanho : int(mascara.toString().size())) + 1;
    if (!NumeroBoletoTitulo.isEmpty() && NumeroBoletoTitulo.size() < limite)
        d.set(QStringLiteral("CalculaDacNossoNumero"), true);
    bool inteiro = true;
    // An empty number counts as 0 and is refused below. Text that is not an integer, such as
    // "12-3", or a value beyond 64 bits raises the conversion error instead.
    const qlonglong numero =
        NumeroBoletoTitulo.isEmpty() ? 0 : NumeroBoletoTitulo.toLongLong(&inteiro);
    if (!inteiro)
        throw plat::ConvertError(QStringLiteral("\"") + NumeroBoletoTitulo +
                                 QStringLiteral("\" não é um número inteiro válido"));
    // Also catches a number made only of zeros. The document is already filled at this point, but
    // falha leaves before ImprimirCobreBemX reaches the print call.
    if (numero == 0)
        falha(QStringLiteral("Nosso Número em branco ou Inválido (") + NumeroBoletoTitulo +
              QStringLiteral(")"));
}

}  // namespace boleto
