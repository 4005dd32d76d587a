/*
 * Issues boletos for the selected receivable titles. GerarBoleto reuses a stored boleto or builds
 * a new one, then stores, e-mails and lists it; B_ImpressaoLaserClick prints or previews straight
 * from the selection. Both walk Q_Impressao_Boleto_Laser, and the helpers read its current row
 * through campo(), so they work only while that query stands on a title. For each new boleto
 * numeraTitulo comes first, then a fresh model is filled and given its instructions. FormCreate
 * must have run before a direct print, as it saves the SQL texts that print starts from.
 */
#include "boleto/U_EdocImpressaoBoleto.h"

#include <QCheckBox>

#include "boleto/U_CobreBemX.h"
#include "boleto/U_GerenciadorEdoc.h"
#include "boleto/U_MensagemNossoNumero.h"
#include "boleto/U_ValidacaoHomologacaoBoleto.h"
#include "core/Error.h"
#include "db/Database.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/ModalDriver.h"

namespace boleto {

namespace {

const char* const kSqlParametros =
    "SELECT valor_minimo_boleto, taxa_adicional, desconto_abatimento_boleto "
    "FROM talda_ven.parametros WHERE codigo_empresa = :codigo_empresa";
const char* const kSqlParametrosFinanceiro =
    "SELECT imprime_comprovante_entrega, caminho_imagens_cobrebemx "
    "FROM talda_fin.parametros WHERE codigo_empresa = :CODIGO_EMPRESA";
// Billing method E issues the boletos of companies 1 and 2 in the names of
// companies 3 and 4.
const char* const kSqlDadosCedente =
    "SELECT e.razao_social cedente, e.cgc, e.endereco, e.cep, e.bairro, e.cidade, e.uf "
    "FROM talda_fis.empresa e "
    "WHERE e.codigo_empresa = CASE WHEN (SELECT c.calculo_faturamento FROM talda.config_talda c) = "
    "'METODO_E' "
    "                              THEN CASE CAST(:EMPRESA AS numeric) WHEN 1 THEN 3 WHEN 2 THEN 4 "
    "                                   ELSE CAST(:EMPRESA AS numeric) END "
    "                              ELSE CAST(:EMPRESA AS numeric) END";
// The account's own observation replaces the bank's only when utiliza_observacao_boleto is 1, and
// only then can gerar_obs_padrao_variaveis be other than 0. The LEFT JOIN keeps the bank's row
// when there is no account.
const char* const kSqlObservacaoBanco =
    "SELECT CASE WHEN cc.utiliza_observacao_boleto = 1 THEN cc.observacao_boleto "
    "            ELSE b.observacao_boleto END observacao_boleto, "
    "       CASE WHEN cc.utiliza_observacao_boleto = 1 THEN "
    "coalesce(cc.gerar_obs_padrao_variaveis, 0) "
    "            ELSE 0 END gerar_obs_padrao_variaveis "
    "  FROM talda_fin.banco b "
    "  LEFT JOIN talda_fin.conta_corrente cc ON cc.sequencial_conta_corrente = "
    ":SEQUENCIAL_CONTA_CORRENTE "
    " WHERE b.codigo_banco = :BANCO";
// Puts the default and the correspondent account side by side in one row. Each half of the UNION
// fills its own columns and leaves the other's null, and max() skips nulls, so the two halves
// merge. With no correspondent account the second half finds nothing and its columns stay null. An
// aggregate without GROUP BY yields one row even when neither account matches.
const char* const kSqlAgenciaBoleto =
    "SELECT max(codigo_agencia_default) codigo_agencia_default, max(digito_agencia_default) "
    "digito_agencia_default, "
    "       max(numero_conta_default) numero_conta_default, max(digito_conta_default) "
    "digito_conta_default, "
    "       max(prefixo_boleto_default) prefixo_boleto_default, "
    "       max(codigo_agencia_correspondente) codigo_agencia_correspondente, "
    "       max(digito_agencia_correspondente) digito_agencia_correspondente, "
    "       max(numero_conta_correspondente) numero_conta_correspondente, "
    "       max(digito_conta_correspondente) digito_conta_correspondente, "
    "       max(prefixo_boleto_correspondente) prefixo_boleto_correspondente, max(posto_agencia) "
    "posto_agencia "
    "  FROM (SELECT a.codigo_agencia codigo_agencia_default, a.digito_agencia "
    "digito_agencia_default, "
    "               cc.numero_conta numero_conta_default, cc.digito_conta digito_conta_default, "
    "               cc.prefixo_boleto prefixo_boleto_default, CAST(NULL AS varchar) "
    "codigo_agencia_correspondente, "
    "               CAST(NULL AS varchar) digito_agencia_correspondente, "
    "               CAST(NULL AS varchar) numero_conta_correspondente, "
    "               CAST(NULL AS varchar) digito_conta_correspondente, "
    "               CAST(NULL AS varchar) prefixo_boleto_correspondente, cc.posto_agencia "
    "          FROM talda_fin.conta_corrente cc "
    "          LEFT JOIN talda_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia "
    "         WHERE cc.sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE "
    "        UNION ALL "
    "        SELECT NULL, NULL, NULL, NULL, NULL, a.codigo_agencia, a.digito_agencia, "
    "cc.numero_conta, "
    "               cc.digito_conta, cc.prefixo_boleto, cc.posto_agencia "
    "          FROM talda_fin.conta_corrente cc "
    "          LEFT JOIN talda_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia "
    "         WHERE cc.sequencial_conta_corrente = :SEQ_CONTA_CORRESPONDENTE) x";

}  // namespace

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(QWidget* owner) : forms::TFilter(owner) {
    setObjectName(QStringLiteral("F_eDocImpressaoBoleto"));
    Q_Impressao_Boleto_Laser.sql().setText(textoSelecaoBoleto(false));
    Q_Impressao_Boleto_Avulsa_Laser.sql().setText(textoSelecaoBoleto(true));
    Q_Parametros.sql().setText(QString::fromUtf8(kSqlParametros));
    Q_ParametrosFinanceiro.sql().setText(QString::fromUtf8(kSqlParametrosFinanceiro));
    Q_DadosCedente.sql().setText(QString::fromUtf8(kSqlDadosCedente));
    Q_Observacao_Banco.sql().setText(QString::fromUtf8(kSqlObservacaoBanco));
    Q_AgenciaBoleto.sql().setText(QString::fromUtf8(kSqlAgenciaBoleto));
    // A model exists from the start, so boBoleto is not null before the first title replaces it.
    boBoleto = novoModelo();
    B_ImpressaoLaser = ToolBar1->insertButton(QStringLiteral("B_ImpressaoLaser"),
                                              QStringLiteral("&Impressão"), QString(), nullptr);
    // The button is created hidden; its click handler is ready for when it is made visible.
    B_ImpressaoLaser->setVisible(false);
    B_ImpressaoLaser->onClick = [this](QWidget&) { B_ImpressaoLaserClick(); };
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() = default;

void TF_eDocImpressaoBoleto::FormCreate() {
    forms::TFilter::FormCreate();
    {
        const auto q = frame::AbreConsulta(
            QStringLiteral("SELECT /*PRG# 9070*/ calculo_faturamento FROM talda.config_talda"));
        Metodo_Faturamento =
            q->isEmpty() ? QString() : texto(q->fieldByName(QStringLiteral("calculo_faturamento")));
    }
    Calculo_Mora = frame::ConfigValue(QStringLiteral("calculo_mora"));
    Calculo_Multa = frame::ConfigValue(QStringLiteral("calculo_multa"));
    // The untouched texts are kept because the direct print edits the query's SQL on each run.
    sql_boleto_laser = Q_Impressao_Boleto_Laser.sql().text();
    sql_boleto_avulso = Q_Impressao_Boleto_Avulsa_Laser.sql().text();
    Empresa = 0;
    ID_SERASA_PEFIN_ITEM = 0;
    // Imprimir 1 makes the direct print go to the printer, while 0 previews. Faturamento 0 lets
    // GerarBoleto output the collected files at the end.
    Imprimir = 1;
    Faturamento = 0;
    edocSemEnderecoAvisado = false;
}

void TF_eDocImpressaoBoleto::FormShow() {
    ObservacaoDiasProtesto = 0;
}

// The design values of the model; every title starts from them, so nothing
// of one client's boleto reaches the next one's.
std::unique_ptr<billing::TboTitulo> TF_eDocImpressaoBoleto::novoModelo() const {
    auto m = std::make_unique<billing::TboTitulo>();
    m->setObjectName(QStringLiteral("boBoleto"));
    m->TipoOcorrencia = billing::toRemessaRegistrar;
    m->LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    m->Cedente.TipoInscricao = billing::tiPessoaFisica;
    m->Sacado.TipoInscricao = billing::tiPessoaFisica;
    m->SacadoAvalista.TipoInscricao = billing::tiPessoaFisica;
    m->AceiteDocumento = billing::adNao;
    m->ImprimeComprovanteEntrega = billing::aNao;
    m->ImprimeFichaRegistro = billing::tNao;
    m->EspecieDocumento = billing::edRecibo;
    m->EmissaoBoleto = billing::ebClienteEmite;
    m->TipoIdentificadorBoleto = 4;
    m->CobrancaRegistrada = 1;
    m->Cedente.Cedente7posicoes = false;
    m->Cedente.ContaBancaria.ImprimirDigitoBoleto = 0;
    m->Cedente.ContaBancaria.NossoNumeroRegraPadrao = 0;
    return m;
}

// Does not return: it throws in both cases, so callers need no return after it. When called from
// the receivables screen the text travels in the exception for that screen to show; otherwise the
// user sees it here and the SilentAbort that follows carries no message.
void TF_eDocImpressaoBoleto::falha(const QString& mensagem) {
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw plat::Error(mensagem);
    plat::messageDlg(mensagem, plat::MsgType::Error, plat::Btn::Ok);
    throw plat::SilentAbort();
}

// Reads the current row, so the result changes with each q.next(). Copy a value that must outlive
// the row.
plat::Field& TF_eDocImpressaoBoleto::campo(const char* nome) const {
    return Q_Impressao_Boleto_Laser.fieldByName(QString::fromLatin1(nome));
}

QString TF_eDocImpressaoBoleto::texto(const plat::Field& f) {
    return f.isNull() ? QString() : f.asString();
}

// Keys are held as double but bound as integers; the cast drops any fraction. A double holds whole
// numbers exactly up to 2^53.
plat::Value TF_eDocImpressaoBoleto::chave(double valor) {
    return plat::Value(static_cast<long long>(valor));
}

// Going through an integer keeps all the digits: 12345678 gives "12345678", where QString::number
// on the double would give "1.23457e+07".
QString TF_eDocImpressaoBoleto::chaveTexto(double valor) {
    return QString::number(static_cast<long long>(valor));
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const QString& Origem, const QString& Operacao,
                                         int OpcaoValor, const QDateTime& DataBase,
                                         const QString& Justificativa, bool regerar, bool Enviar,
                                         bool SomenteLinhaDigitavel) {
    VDivergenciaHomologacao = false;
    // The selection is opened and checked once, before any title is touched; the loop below then
    // works on its rows.
    abreSelecao(Origem, OpcaoValor, DataBase);
    verificaSelecao();

    bool resultado = true;
    bool listar = false;
    bool finalizar = false;
    bool email = false;
    QStringList boletos;
    mensagemInstrucao_.clear();
    // A title comes once per linked invoice and per client instruction
    // complement; it is issued once.
    QSet<qint64> emitidos;
    plat::Query& q = Q_Impressao_Boleto_Laser;
    for (q.first(); !q.eof(); q.next()) {
        const double titulo = campo("sequencial_titulo_receber").asFloat();
        if (emitidos.contains(qint64(titulo)))
            continue;
        emitidos.insert(qint64(titulo));

        // One title that is not approved ends the whole batch through falha(). Titles handled
        // before it keep the numbers already committed for them. When only the digitable line is
        // wanted the check is skipped.
        if (texto(campo("SITUACAO_APROVACAO")) != QLatin1String("A") && !SomenteLinhaDigitavel)
            falha(
                QStringLiteral("Atenção! Não é permitido gerar Boleto de Títulos a Receber "
                               "originados de Notas de Saída não autorizada!"));
        // Decides what happens to the file, not whether it is made. A client marked as not getting
        // boletos at invoicing has it neither e-mailed nor listed. With
        // EnviaBoletoApenasSeNaoExistir at 1 it is listed only if the title had none before, but
        // the e-mail still follows Enviar. In the remaining case it is listed and Enviar decides
        // the e-mail.
        if (Origem == QLatin1String("A") && Enviar &&
            campo("NAO_EMITE_BOLETO_FATURAMENTO").asInteger() == 1) {
            email = false;
            listar = false;
        } else if (EnviaBoletoApenasSeNaoExistir == 1) {
            listar = finalizar = !ExisteBoletoGerado(titulo);
            email = Enviar;
        } else {
            listar = finalizar = true;
            email = Enviar;
        }
        // Emptied for each title, so agency data and observation text of the previous row cannot
        // be carried into this one.
        V_DadosAgenciaBoleto.clear();
        V_PostoAgencia.clear();
        V_ObservacaoBoleto.clear();
        // A title with a supplier authorization code looks for its stored boleto first, even if
        // the caller asked for a new one.
        if (!texto(campo("SUPPLIER_CODIGO_AUTORIZACAO")).trimmed().isEmpty())
            regerar = false;

        QString arquivo;
        bool reutilizado = false;
        // Reusing a stored file skips gerarTitulo, so no new number is drawn and nothing is stored
        // again. Operation N still queues the notification; other operations just count as
        // successful. An empty name from carregarBoleto means nothing is stored, and the title is
        // generated below.
        if (!regerar) {
            arquivo = carregarBoleto(titulo);
            if (!arquivo.isEmpty()) {
                reutilizado = true;
                if (Operacao == QLatin1String("N")) {
                    resultado = GerarNotificacaoEnvioBoleto(titulo, email);
                    if (!resultado)
                        finalizar = false;
                } else {
                    resultado = true;
                }
            }
        }
        if (regerar || !reutilizado) {
            if (!gerarTitulo(Origem, OpcaoValor, Justificativa, email, arquivo)) {
                finalizar = false;
                resultado = false;
            } else {
                resultado = true;
            }
        }
        if (listar && !arquivo.isEmpty())
            boletos << arquivo;
    }

    // With Faturamento other than 0 nothing is output here and the result of the loop is returned.
    // Otherwise the outcome of printing the collected files replaces it.
    if (finalizar && Faturamento == 0)
        resultado = ImprimeBoletosGerados(boletos);
    mensagemInstrucao_.clear();
    return resultado;
}

// One title: number, model, PDF, storage, e-mail. False when the e-mail of an
// invoice-origin boleto could not be queued.
bool TF_eDocImpressaoBoleto::gerarTitulo(const QString& Origem, int OpcaoValor,
                                         const QString& Justificativa, bool enviaEmail,
                                         QString& arquivo) {
    // Must come first: it sets Seq_Titulo, under which the file is stored and notified below,
    // along with the number and bank data of the row.
    numeraTitulo();

    // Each title starts from the design values and from no observation, so
    // nothing of one client's boleto reaches the next one's.
    boBoleto = novoModelo();
    observacaoSubstituida_.clear();
    ObservacaoValorAbatimento = 0;
    ObservacaoDiasProtesto = 0;
    PreencherBoleto(OpcaoValor);
    ComporInstrucoes(OpcaoValor);
    if (!Q_ParametrosFinanceiro.isEmpty()) {
        boBoleto->ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro.fieldByName(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA"))
                        .asInteger() == 1
                ? billing::aSim
                : billing::aNao;
    }
    // Read from the finished model, after the instructions are composed, so that what is stored
    // matches what goes into the PDF. The payment place is cut to its first 70 characters.
    const QString linhaDigitavel = boBoleto->CodigoBarra().LinhaDigitavel();
    const QString localPagamento = boBoleto->LocalPagamento.left(70);
    const QStringList linhas = LinhasInstrucaoGravadas();

    VDivergenciaHomologacao = false;
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        // A divergence does not stop the boleto: the title screens report
        // it after the batch.
        try {
            // The flag is refreshed whether the check returns or throws, so the title screen can
            // still see a divergence after an exception.
            VerificarHomologacaoBoleto(*this);
        } catch (...) {
            VDivergenciaHomologacao = ContarDivergenciasHomologacao();
            throw;
        }
        VDivergenciaHomologacao = ContarDivergenciasHomologacao();
    }

    arquivo = boBoleto->GerarPDF(QStringLiteral("X"), Origem, mensagemInstrucao_);
    // Stored before the notification is queued, so the e-mail step comes after the record exists.
    // For origin A the queueing result is returned to the caller; for other origins the file name
    // is passed along and the result is true.
    GravarBoleto(arquivo, Origem, mensagemInstrucao_, localPagamento, linhas, linhaDigitavel,
                 Justificativa, campo("VALOR").asCurrency(), Seq_Titulo);
    if (Origem == QLatin1String("A"))
        return GerarNotificacaoEnvioBoleto(Seq_Titulo, enviaEmail);
    GerarNotificacaoEnvioBoleto(Seq_Titulo, arquivo, enviaEmail);
    return true;
}

// ------------------------------------------------------------------ e-document manager

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar,
                                                    bool SomenteLinhaDigitavel) {
    // An empty QTime with a valid date gives midnight, so the base date carries no time of day.
    const QDateTime hoje(plat::Clock::now().date(), QTime());
    const TGerenciadorEdoc* janela = GerenciadorEdoc();
    if (janela && janela->EstadoEdoc() && janela->SegundaOpcaoEdoc() &&
        janela->SegundaOpcaoEdoc()->isChecked() && Operacao == opVisualizar)
        return GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, hoje, QString(), false,
                           Enviar, SomenteLinhaDigitavel);
    return GerarBoleto(QStringLiteral("A"),
                       Operacao == opVisualizar ? QStringLiteral("I") : QStringLiteral("N"), 0,
                       hoje, QString(), false, Enviar, SomenteLinhaDigitavel);
}

// ------------------------------------------------------------------ direct print

void TF_eDocImpressaoBoleto::B_ImpressaoLaserClick() {
    plat::Query& q = Q_Impressao_Boleto_Laser;
    q.close();
    const TGerenciadorEdoc* janela = GerenciadorEdoc();
    const bool avulso =
        janela && janela->PrimeiraOpcaoEdoc() && janela->PrimeiraOpcaoEdoc()->isChecked();
    // Starts from the saved text each time; otherwise a second click would add another ORDER BY to
    // the SQL of the first.
    q.sql().setText(avulso ? sql_boleto_avulso : sql_boleto_laser);
    // Both hints are switched off before CRITERIO-01 is switched on, which leaves it as the only
    // one of the two active.
    frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
    frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-01")}, true);
    q.sql().add(QStringLiteral(" ORDER BY t.nota_saida "));
    q.paramByName(QStringLiteral("DATA_BASE")).setAsDateTime(frame::ServerNow());
    q.paramByName(QStringLiteral("OPCAO_VALOR")).setAsInteger(0);
    q.open();
    // All rows are fetched before the loop, because each title commits a transaction when its
    // number is drawn.
    q.fetchAll();
    verificaSelecao(true);
    // Cleared on the normal path and on an exception alike, so that a title that fails does not
    // leave the form in direct-print mode.
    impressaoDireta_ = true;
    try {
        for (q.first(); !q.eof(); q.next())
            imprimeLinhaDireta();
    } catch (...) {
        impressaoDireta_ = false;
        throw;
    }
    impressaoDireta_ = false;
}

void TF_eDocImpressaoBoleto::imprimeLinhaDireta() {
    // Same order as gerarTitulo: number, fresh model, contents, instructions. No PDF is generated,
    // stored or e-mailed on this path.
    numeraTitulo();
    boBoleto = novoModelo();
    observacaoSubstituida_.clear();
    ObservacaoValorAbatimento = 0;
    ObservacaoDiasProtesto = 0;
    PreencherBoleto(0);
    ComporInstrucoes(0);
    // Reopened for each row with the row's own company, since the selection may hold titles of
    // several. If the company has no row, the model keeps the aNao set by novoModelo.
    Q_ParametrosFinanceiro.close();
    Q_ParametrosFinanceiro.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(campo("codigo_empresa").value());
    Q_ParametrosFinanceiro.open();
    if (!Q_ParametrosFinanceiro.isEmpty())
        boBoleto->ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro.fieldByName(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA"))
                        .asInteger() == 1
                ? billing::aSim
                : billing::aNao;
    if (Imprimir != 0)
        boBoleto->Imprimir();
    else
        boBoleto->Visualizar();
}

// The current row's title gets its nosso número, and its range is checked. A
// title of an account that prints through the outside component is printed
// there and ends the run; the component is made ready first, so a title it
// cannot print draws no number.
void TF_eDocImpressaoBoleto::numeraTitulo() {
    Seq_Titulo = campo("sequencial_titulo_receber").asFloat();
    Codigo_Banco = campo("codigo_banco").asFloat();
    Banco_Correspondente = campo("banco_correspondente").value();
    conta_correspondente = campo("seq_conta_correspondente").value();
    // The agency data belongs to the current title, so the query is reopened with this row's
    // accounts. A null correspondent account is passed on as null.
    Q_AgenciaBoleto.close();
    Q_AgenciaBoleto.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(campo("seq_conta_corrente_default").value());
    Q_AgenciaBoleto.paramByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))
        .setValue(conta_correspondente);
    Q_AgenciaBoleto.open();

    const bool componente = campo("UTILIZA_COBREBEMX").asInteger() == 1;
    if (componente)
        PrepararCobreBemX();
    NumeroBoletoTitulo = GerarNossoNumero();
    // The range checked is that of the correspondent bank when the title has one. With bank 10 and
    // correspondent 20, bank 20 and the correspondent account are checked; without a
    // correspondent, bank 10 and the default account.
    if (!Banco_Correspondente.isNull()) {
        banco_NN = Banco_Correspondente.toDouble();
        sequencial_conta = conta_correspondente.toDouble();
    } else {
        banco_NN = Codigo_Banco;
        sequencial_conta = campo("seq_conta_corrente_default").asFloat();
    }
    // The result is not used: the check may show a warning, but the title goes on.
    VerificarFaixaNossoNumero(banco_NN, sequencial_conta);

    if (componente) {
        // The component wants Caixa's number without its leading digit.
        if (int(Codigo_Banco) == 104)
            NumeroBoletoTitulo.remove(0, 1);
        AdicionarDocumentoCobreBemX();
        CobreBemX->ImprimeBoletosSemPreview();
        encerraPeloComponente();
    }
}

// ------------------------------------------------------------------ nosso número

QString TF_eDocImpressaoBoleto::GerarNossoNumero() {
    plat::Database& db = frame::db();
    // An already open transaction is joined. On failure it is rolled back whole, including work
    // begun before this call, and the exception goes on to the caller.
    if (!db.inTransaction())
        db.startTransaction();
    const double titulo = campo("sequencial_titulo_receber").asFloat();
    try {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber)"));
        q.paramByName(QStringLiteral("p_sequencial_titulo_receber")).setValue(chave(titulo));
        // Opening the query runs the function that numbers the title. Its result is not read; the
        // number is fetched from the title's own record after the commit.
        q.open();
        q.close();
        // The number is the bank's from now on: the draw is committed at
        // once, with whatever else the session had open.
        db.commit();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        throw;
    }
    const plat::Value numero = frame::LookupValue(
        QStringLiteral("TALDA_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO_BANCO"),
        QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), chave(titulo));
    // A title whose record still has no number yields an empty string, not an error.
    return numero.isNull() ? QString() : numero.toString();
}

// Warns when the account's number range is ending or over, and returns true only when the next
// number lies past the limit. With a limit of 1000, a last number of 999 gives next 1000: the
// message says the range is over, yes, but the result is false because 1000 still fits. A last
// number of 1000 gives 1001 and true.
bool TF_eDocImpressaoBoleto::VerificarFaixaNossoNumero(const plat::Value& banco,
                                                       const plat::Value& conta) {
    bool resposta = false;
    try {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT /*PRG# 4405*/ "
            "       CASE WHEN coalesce(b.tipo_numeracao_boleto, 'B') = 'C' THEN "
            "coalesce(cc.numero_boleto, 0) "
            "            ELSE coalesce(b.numero_boleto, 0) END numero_boleto, "
            "       coalesce(b.tipo_numeracao_boleto, 'B') tipo_numeracao_boleto, "
            "       cc.nosso_numero_fim, coalesce(cc.flag_mensagem, 0) flag_mensagem, "
            "       coalesce(cc.quantidade_resta_msg, 0) quantidade_resta_msg, "
            "       cc.numero_conta || '-' || coalesce(cc.digito_conta, '') || ' (' || cc.nome || "
            "')' nome_conta, "
            "       b.nome nome_banco "
            "  FROM talda_fin.banco b "
            "  JOIN talda_fin.conta_corrente cc ON cc.codigo_banco = b.codigo_banco "
            "  LEFT JOIN talda_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia "
            " WHERE b.codigo_banco = :CODIGO_BANCO "
            "   AND cc.sequencial_conta_corrente = :SEQ_NUMERO_CONTA"));
        q.paramByName(QStringLiteral("CODIGO_BANCO")).setValue(chave(banco.toDouble()));
        q.paramByName(QStringLiteral("SEQ_NUMERO_CONTA")).setValue(chave(conta.toDouble()));
        q.open();
        // The account must belong to the bank for a row to come back. With no row, or with no
        // limit registered, there is nothing to check.
        if (q.isEmpty() || q.fieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).isNull())
            return false;
        const qint64 ultimo = q.fieldByName(QStringLiteral("NUMERO_BOLETO")).asInteger();
        const qint64 fim = q.fieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).asInteger();
        const qint64 proximo = ultimo + 1;
        // Type C counts on the account and names it in the message; any other type, null included,
        // uses the bank's counter.
        const bool porConta =
            texto(q.fieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO"))) == QLatin1String("C");
        const QString conta_ = porConta ? QStringLiteral("da conta corrente ") +
                                              texto(q.fieldByName(QStringLiteral("NOME_CONTA")))
                                        : QString();
        QString cabecalho;
        if (proximo >= fim) {
            resposta = proximo > fim;
            // The early warning needs FLAG_MENSAGEM at 1. With a limit of 1000 and
            // QUANTIDADE_RESTA_MSG at 50, it starts when the last number reaches 950.
            cabecalho =
                QStringLiteral("A faixa de nosso-número ") +
                (porConta ? conta_ + QStringLiteral(" acabou!") : QStringLiteral("acabou!"));
        } else if (ultimo + q.fieldByName(QStringLiteral("QUANTIDADE_RESTA_MSG")).asInteger() >=
                       fim &&
                   q.fieldByName(QStringLiteral("FLAG_MENSAGEM")).asInteger() == 1) {
            cabecalho = QStringLiteral("A faixa de nosso-número atual ") +
                        (porConta ? conta_ + QStringLiteral(" está acabando!!")
                                  : QStringLiteral("está acabando!!"));
        }
        if (!cabecalho.isEmpty()) {
            const QString mensagem = cabecalho + u'\r' + QStringLiteral("Nosso-Número: ") + u'\r' +
                                     QStringLiteral(" Atual  -> ") + QString::number(proximo) +
                                     u'\r' + QStringLiteral(" Limite -> ") + QString::number(fim) +
                                     u'\r' + u'\r' +
                                     QStringLiteral("Entre em contato com o Banco ") +
                                     texto(q.fieldByName(QStringLiteral("NOME_BANCO"))) +
                                     QStringLiteral(", para obter uma nova faixa.");
            // Shown inside the try, so a failure of the message window is swallowed as well and
            // resposta keeps the value already worked out.
            MostrarMensagemNossoNumero(mensagem, conta);
        }
    } catch (...) {
        // The range check never stops issuing.
    }
    return resposta;
}

void TF_eDocImpressaoBoleto::MostrarMensagemNossoNumero(const QString& mensagem,
                                                        const plat::Value& conta) {
    // The form is held by a raw pointer, so it is released on both paths. The text and the account
    // are set before showModal, which blocks until the window closes.
    auto* f = plat::Form::create<TF_MensagemNossoNumero>();
    try {
        f->lblMensagem->setCaption(mensagem);
        f->SeqNumeroConta = conta;
        f->showModal();
    } catch (...) {
        f->release();
        throw;
    }
    f->release();
}

}  // namespace boleto
