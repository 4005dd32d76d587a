/*
 * Issues, shows, e-mails, complements and replaces the bank slips of one receivable, and issues
 * them in a batch for rows ticked in the list. The click handlers share small check methods that
 * query the title's state, and a handler opens its helper form only once its checks pass. A
 * refusal either shows a message and returns, or throws, with SilentAbort used where the user has
 * already seen the text. ImpressaoBoletoPelaTelaTituloReceber switches between single and batch
 * behaviour, both in the new-boleto handler and in how a note check reports failure.
 * criaConsultasBoleto has to run before the handlers, as the checks dereference the queries it
 * creates.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QFile>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/Rotinas.h"
#include "frame/TelaComum.h"
#include "frame/U_Notify.h"
#include "frame/U_TALDA.h"
#include "receivables/U_Titulo_Receber_Inconsistencias.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "ui/Dialogs.h"

// The "Boleto" tab's actions and the boleto of a Serasa notice.

namespace receivables {

namespace {

// Only the presence of a row matters to valorOriginalModificado. The EXISTS part limits the match
// to titles that already have a boleto: with such an instruction but no boleto the result is
// empty, and a first boleto may still be issued.
const char* const kSqlInstrucaoValor = R"SQL(SELECT I.SEQUENCIAL_INSTRUCAO_RECEBER
  FROM TALDA_FIN.INSTRUCAO_TITULO I
  JOIN TALDA_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA
 WHERE I.SEQUENCIAL_TITULO_RECEBER = :CHAVE
   AND C.CAMPO_MODIFICACAO = 'V'
   AND C.TIPO_COMPLEMENTO = 'N'
   AND C.ATUALIZA_TITULO = 1
   AND EXISTS (SELECT 1 FROM TALDA_FIN.TITULO_RECEBER_BOLETO B
                WHERE B.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER))SQL";

// A row here makes nascidoDeBoleto true, which bars the title from both complement and
// substitution.
const char* const kSqlVerificaConversao = R"SQL(SELECT I.SEQUENCIAL_CONVERSAO
  FROM TALDA_FIN.ITEM_CONVERSAO_RECEBER I
 WHERE I.SEQUENCIAL_TITULO_RECEBER = :CHAVE
   AND I.TIPO_ITEM = 'D'
   AND I.ORIGEM = 'B')SQL";

// A function call selected from DUAL gives one row, so retiradaBanco reads the field without
// testing for an empty result. The CAST fixes the type of the bound parameter.
const char* const kSqlRetiradaBanco =
    "SELECT PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(CAST(:CHAVE AS NUMERIC)) "
    "POSSUI_RETIRADA_BANCO FROM DUAL";

// A title can be linked to several notes, and a note can have several fiscal records. The ordering
// takes the first link and, within it, the record with the highest ID_NOTA_FISCAL: with records 10
// and 15 on the first link, the status of 15 decides.
const char* const kSqlSituacaoNota = R"SQL(SELECT NF.SITUACAO, NF.NUMERO_DOCUMENTO
  FROM TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R
  JOIN TALDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA
  JOIN TALDA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
 WHERE R.SEQUENCIAL_TITULO_RECEBER = :P_SEQUENCIAL_TITULO_RECEBER
 ORDER BY R.ID_RELACIONAMENTO_TITULO_RECEB, NF.ID_NOTA_FISCAL DESC
 LIMIT 1)SQL";

// Shared by the new-boleto, batch and substitution paths, which all require a title without
// receipts; the complement path requires the opposite.
const char* const kHistorico =
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor "
    "utilize a opção Complementar!";
const char* const kValorModificado =
    "Operação não permitida porque o valor original do título já foi modificado. Por favor "
    "utilize a opção Substituir ou Complementar!";
// Used by substitution as well as complement, since both start from an existing boleto.
const char* const kSemBoletoComplemento =
    "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!";

}  // namespace

// Creates the query objects behind the check methods; their rows are read later, when a handler
// calls abreConsulta.
void TF_Titulo_Receber_Novo_Detalhe::criaConsultasBoleto() {
    Q_InstrucaoValor = detalhe_interno::consulta(QStringLiteral("Q_InstrucaoValor"),
                                                 QString::fromUtf8(kSqlInstrucaoValor));
    Q_VerficaConversao = detalhe_interno::consulta(QStringLiteral("Q_VerficaConversao"),
                                                   QString::fromUtf8(kSqlVerificaConversao));
    Q_RetiradaBanco = detalhe_interno::consulta(QStringLiteral("Q_RetiradaBanco"),
                                                QString::fromUtf8(kSqlRetiradaBanco));
    // The format is set after each open, when the fields are there to be found. A result without
    // VALOR_BOLETO is accepted and left alone.
    qryTituloReceberBoleto->afterOpen = [](plat::DataSet& d) {
        if (plat::Field* f = d.findField(QStringLiteral("VALOR_BOLETO")))
            f->setDisplayFormat(QStringLiteral(",0.00"));
    };
}

// Each lambda holds a bare pointer to this form, so the buttons must not fire after the form is
// gone. semBoletoPerguntaSeGera also relies on this wiring, because it starts a new boleto by
// clicking the button.
void TF_Titulo_Receber_Novo_Detalhe::ligaBotoesBoleto() {
    btnVisualizaBoleto->onClick = [this](QWidget&) { btnVisualizaBoletoClick(); };
    btnEnvia->onClick = [this](QWidget&) { btnEnviaClick(); };
    btnNovoBoleto->onClick = [this](QWidget&) { btnNovoBoletoClick(); };
    btnComplementar->onClick = [this](QWidget&) { btnComplementarClick(); };
    btnSubstituirBoleto->onClick = [this](QWidget&) { btnSubstituirBoletoClick(); };
    btnVisualizaBoletoSerasa->onClick = [this](QWidget&) { btnVisualizaBoletoSerasaClick(); };
}

// The buttons keep their own rules in view mode too: they never change the
// title, only issue or show its boletos.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaBotoesBoleto() {
    plat::Query& t = titulo();
    // Stays false when no title is loaded, so the five buttons end up disabled in that case.
    bool liberado = false;
    if (t.active() && !t.isEmpty()) {
        const plat::Field& especie = campo("ID_ESPECIE_COBRANCA");
        // The type is looked up only when the title has a collection kind. Otherwise it stays an
        // empty string, which cannot equal "CO".
        const QString tipo =
            especie.isNull()
                ? QString()
                : frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_COBRANCA"),
                                     QStringLiteral("TIPO"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                                     QString(), especie.value())
                      .toString();
        const bool metodoA =
            frame::ConfigValue(QStringLiteral("CALCULO_FATURAMENTO")).toString().trimmed() ==
            QLatin1String("METODO_A");
        // Any one of three conditions is enough. A title with a kind, no outgoing note and
        // METODO_A passes the first; one with a note passes only if its type is "CO" or its origin
        // is "F".
        liberado = (!especie.isNull() && campo("SEQUENCIAL_NOTA_SAIDA").isNull() && metodoA) ||
                   tipo == QLatin1String("CO") || campo("ORIGEM").asString() == QLatin1String("F");
    }
    // Sets both states, so a call after moving to another title also undoes what the previous
    // title allowed.
    for (QWidget* b : std::initializer_list<QWidget*>{btnVisualizaBoleto, btnEnvia, btnNovoBoleto,
                                                      btnComplementar, btnSubstituirBoleto})
        b->setEnabled(liberado);
}

// Narrows the buttons of a title that carries an authorisation code to viewing and sending. It
// must run after HabilitaBotoesBoleto, which sets the same buttons from its own rule and would
// overwrite this result. Without a title or a code it changes nothing.
void TF_Titulo_Receber_Novo_Detalhe::RestringeBoletoAutorizado() {
    plat::Query& t = titulo();
    if (!t.active() || t.isEmpty() ||
        !detalhe_interno::preenchido(campo("SUPPLIER_CODIGO_AUTORIZACAO")))
        return;
    frame::SetControlsEnabled(pnlBoletoBotao, false);
    // These two come after the panel call, which would otherwise have the last word on them. They
    // are enabled here whatever HabilitaBotoesBoleto decided.
    btnVisualizaBoleto->setEnabled(true);
    btnEnvia->setEnabled(true);
}

// Returns normally when the title may go on and throws otherwise, so callers need no result to
// test. A title with no linked note passes, as does one whose chosen note has status "A".
void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double p_sequencial_titulo_receber) {
    plat::Query q;
    q.sql().setText(QString::fromUtf8(kSqlSituacaoNota));
    q.paramByName(QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"))
        .setAsInteger(qint64(p_sequencial_titulo_receber));
    q.open();
    if (q.isEmpty() || q.fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("A"))
        return;
    const QString texto = QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ") +
                          q.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).asString() +
                          QStringLiteral(" estiver Autorizada!");
    // In batch mode the text travels in the exception, so that novoBoletoLote can record it
    // against the title instead of stopping on a dialog for each row.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw plat::Error(texto);
    plat::messageDlg(texto + QStringLiteral(" Por favor, verifique!"), plat::MsgType::Error,
                     plat::Btn::Ok);
    // The user has just read the reason, so this exception only ends the action.
    throw plat::SilentAbort();
}

// The result tells the caller to stop, not whether a boleto now exists. It is true whenever the
// list was empty on entry, even if the user agreed and one was generated, so viewing or sending
// takes a second click.
bool TF_Titulo_Receber_Novo_Detalhe::semBoletoPerguntaSeGera() {
    if (!qryTituloReceberBoleto->isEmpty())
        return false;
    if (plat::messageDlg(QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"),
                         plat::MsgType::Warning, plat::Btn::YesNo) == plat::mrYes)
        btnNovoBoleto->click();
    return true;
}

// A receipt query that is not open counts as no history. Complement needs true here, while a new
// boleto and a substitution need false.
bool TF_Titulo_Receber_Novo_Detalhe::possuiHistoricoRecebimento() {
    abreConsulta(*Q_Baixa);
    return Q_Baixa->active() && !Q_Baixa->isEmpty();
}

// True blocks a new boleto: the stored original value no longer stands, and the user is sent to
// substitution or complement.
bool TF_Titulo_Receber_Novo_Detalhe::valorOriginalModificado() {
    abreConsulta(*Q_InstrucaoValor);
    return !Q_InstrucaoValor->isEmpty();
}

bool TF_Titulo_Receber_Novo_Detalhe::nascidoDeBoleto() {
    abreConsulta(*Q_VerficaConversao);
    return !Q_VerficaConversao->isEmpty();
}

// The callers treat 1 as permission to go on and 0 as a missing withdrawal instruction.
qint64 TF_Titulo_Receber_Novo_Detalhe::retiradaBanco() {
    abreConsulta(*Q_RetiradaBanco);
    return Q_RetiradaBanco->fieldByName(QStringLiteral("POSSUI_RETIRADA_BANCO")).asInteger();
}

// Outside view mode a title being edited is saved first, then edited again.
void TF_Titulo_Receber_Novo_Detalhe::gravaSeEditando() {
    plat::Query& t = titulo();
    if (modoConsulta_ || !t.active() || !t.editing())
        return;
    Grava();
    // Editing resumes only if the save left the title open with a row and not already in edit
    // mode, so the user can carry on typing after the boleto action.
    if (t.active() && !t.isEmpty() && !t.editing())
        t.edit();
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick() {
    if (!btnVisualizaBoleto->isEnabled())
        return;
    // Cleared before the checks because both depend on it: a click on the new-boleto button must
    // take the single-title path, and a note refusal must be shown in a dialog.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (semBoletoPerguntaSeGera())
        return;
    VerificaSituacaoNota(campo("CHAVE").asFloat());
    auto* servico = plat::Form::create<boleto::TF_eDocImpressaoBoleto>(this);
    try {
        servico->ImpressaoBoletoPelaTelaTituloReceber = false;
        servico->Empresa = campo("CODIGO_EMPRESA").asFloat();
        servico->ImprimeBoletoGerado(campo("CHAVE").asFloat(), true);
    } catch (...) {
        // The helper form is released on the failing path as well, and the exception then goes on
        // to the caller. The other dialogs here follow the same pattern.
        servico->release();
        throw;
    }
    servico->release();
}

// Writes the stored boleto to a temporary file, fills the message tags from the title, and opens
// the notification form with the file attached. The user can still change or abandon the message
// there.
void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick() {
    if (!btnEnvia->isEnabled())
        return;
    if (semBoletoPerguntaSeGera())
        return;
    VerificaSituacaoNota(campo("CHAVE").asFloat());
    if (plat::messageDlg(QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::Query& b = *qryTituloReceberBoleto;
    // The name and the PDF bytes both come from the first row, so with several boletos only that
    // one is attached.
    b.first();
    // The stored name may hold a path or characters a file name cannot.
    QString nome = frame::NomeArquivoValido(
        b.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString().trimmed());
    // Without a usable stored name the title key supplies one: key 123 gives boleto_123.pdf.
    if (nome.isEmpty())
        nome = QStringLiteral("boleto_") + campo("CHAVE").asString() + QStringLiteral(".pdf");
    const QString caminho = frame::DiretorioTemporario() + nome;
    {
        // The inner block closes the file before its size is read and it is attached below; data
        // still buffered would otherwise make the size wrong. A short write counts as a failure
        // just like a failed open.
        QFile f(caminho);
        const QByteArray pdf = b.fieldByName(QStringLiteral("BOLETO_IMPRESSO")).asBytes();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf) != pdf.size())
            throw plat::Error(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
    }
    auto entidade = std::make_shared<frame::TEntidade>();
    entidade->idEntidade = campo("ID_ENTIDADE").asInteger();
    auto tag = [&](const char* variavel, const QString& valor) {
        entidade->adicionarTag(plat::Value(QString::fromLatin1(variavel)), plat::Value(valor));
    };
    // These tags bear the names of the title's own columns, so the name is wrapped in angle
    // brackets: EMPRESA_UF fills <EMPRESA_UF>. The tags after the loop are written out because
    // most of their columns are named differently.
    for (const char* c : {"EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO", "EMPRESA_CEP",
                          "EMPRESA_UF", "EMPRESA_CIDADE"})
        tag(QByteArray("<" + QByteArray(c) + ">").constData(), campo(c).asString());
    tag("<LISTA_ANEXO>", nome);
    tag("<CLIENTE_CNPJ>", campo("CLIENTE_CNPJ").asString());
    tag("<CLIENTE_RAZAO_SOCIAL>", campo("RAZAO_SOCIAL_CLIENTE").asString());
    tag("<RAZAO_SOCIAL_REPRESENTANTE>", campo("RAZAO_SOCIAL_REPRESENTANTE").asString());
    tag("<TITULO_NUMERO_NOTA>", campo("NOTA_SAIDA").asString());
    tag("<TITULO_DATA_VENCIMENTO>", campo("DATA_VENCIMENTO").asString());
    // No value is worked out for these tags when a single title is sent, so each is registered
    // with empty text.
    for (const char* vazia :
         {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
          "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
          "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>",
          "<CONTA_REMESSA>", "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        tag(vazia, QString());

    auto* notify = plat::Form::create<frame::TF_Notify>(this);
    try {
        notify->gerenciarNotificacoes(QStringLiteral("TALDA_VEN.ENTIDADE"), {entidade}, true,
                                      campo("CODIGO_EMPRESA").asInteger(), 1);
        frame::TAnexo anexo;
        anexo.caminhoArquivo = caminho;
        anexo.nomeArquivo = nome;
        anexo.tamanhoArquivo = frame::TF_Notify::getTamanhoArquivoFormatado(caminho);
        anexo.idEntidade = 0;
        notify->adicionarAnexo(anexo, 0);
        // The prepared text is loaded only when the parameter row has ENVIAR_EMAIL_BOLETO equal to
        // 1 and the configured text exists for process 1. Otherwise the form opens without it.
        abreConsulta(*Q_Parametro);
        if (!Q_Parametro->isEmpty() &&
            Q_Parametro->fieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO")).asInteger() == 1) {
            plat::Query texto;
            texto.sql().setText(QStringLiteral(
                "SELECT ASSUNTO, MENSAGEM FROM TALDA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = "
                ":ID_AUTO_TEXTO AND ID_PROCESSO_NOTIFICACAO = 1"));
            texto.paramByName(QStringLiteral("ID_AUTO_TEXTO"))
                .setAsInteger(
                    Q_Parametro->fieldByName(QStringLiteral("ID_AUTO_TEXTO")).asInteger());
            texto.open();
            if (!texto.isEmpty()) {
                // The subject is replaced, whereas the message is appended to whatever the form
                // already holds.
                notify->edtAssunto->setText(
                    texto.fieldByName(QStringLiteral("ASSUNTO")).asString());
                notify->meMensagens->appendPlainText(
                    texto.fieldByName(QStringLiteral("MENSAGEM")).asString());
            }
        }
        notify->showModal();
    } catch (...) {
        notify->release();
        throw;
    }
    notify->release();
}

void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick() {
    if (!btnNovoBoleto->isEnabled())
        return;
    // The batch branch does its own saving and checks, so it leaves before the single-title ones.
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        novoBoletoLote();
        return;
    }
    // Pending edits are saved before the checks, because those query the database and would not
    // see values still held in the form.
    gravaSeEditando();
    VerificaSituacaoNota(campo("CHAVE").asFloat());
    if (possuiHistoricoRecebimento()) {
        frame::informa(QString::fromUtf8(kHistorico));
        return;
    }
    if (valorOriginalModificado()) {
        frame::informa(QString::fromUtf8(kValorModificado));
        return;
    }
    // A correspondent account takes precedence over the title's own: with own account 7 and
    // correspondent 12, homologation is checked for 12; with no correspondent, for 7.
    const plat::Field& correspondente = campo("SEQ_CONTA_CORRESPONDENTE");
    const qint64 conta = correspondente.isNull() ? campo("SEQUENCIAL_CONTA_CORRENTE").asInteger()
                                                 : correspondente.asInteger();
    if (!frame::BoletoHomologado(campo("NUMERO_CONTA").asString(), true,
                                 campo("ID_ESPECIE_COBRANCA").asInteger(), conta))
        return;
    auto* dialogo = plat::Form::create<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
    bool gerado = false;
    try {
        dialogo->setSequencialTitulo(campo("CHAVE").asFloat());
        dialogo->habilitaOpcaoValorDocumento(
            !Q_ParametrosVenda->isEmpty() &&
            Q_ParametrosVenda->fieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"))
                    .asInteger() == 1);
        dialogo->showModal();
        // The answer is copied out before the dialog is released, since the boleto list is
        // reopened only afterwards and only if something was generated.
        gerado = dialogo->getNovoBoletoGerado();
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();
    if (gerado)
        abreConsulta(*qryTituloReceberBoleto);
}

// The titles ticked in the list that have no boleto yet, each checked, the
// dialog shown for the first and driven with its answers for the others.
void TF_Titulo_Receber_Novo_Detalhe::novoBoletoLote() {
    gravaSeEditando();
    TF_Titulo_Receber_Novo& l = lista();
    plat::Query& q = titulo();
    // Suspends the list view while the loop moves through its rows. Each beginUpdate needs its
    // endUpdate, which libera supplies on both the normal and the failing exit.
    l.view_TituloReceber->beginUpdate();
    boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto* dialogo = nullptr;
    // The pointer may be null here, because emiteBoletoLinha drops the dialog when a title fails.
    auto libera = [&] {
        if (dialogo)
            dialogo->release();
        dialogo = nullptr;
        l.view_TituloReceber->endUpdate();
    };
    try {
        dialogo = plat::Form::create<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
        for (q.first(); !q.eof(); q.next()) {
            // Rows that already have a boleto are passed over even when ticked, so running the
            // batch again does not issue a second one for them.
            if (campo("check").asInteger() != 1 || campo("QTDE_BOLETOS").asInteger() != 0)
                continue;
            const double chave = campo("CHAVE").asFloat();
            bool falhou = false;
            auto falha = [&](const QString& msg) {
                l.InsereInconsistencia(chave, msg);
                falhou = true;
            };
            // Messages from an earlier run are removed first, so what remains for this title comes
            // from the present checks.
            apagaInconsistencias(chave);
            if (campo("TIPO_COBRANCA").asString() != QLatin1String("CO")) {
                falha(
                    QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie "
                                   "Cobrança do Tipo Cobrança!"));
                continue;
            }
            if (!campo("DATA_BAIXA").isNull()) {
                falha(QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"));
                continue;
            }
            // A note failure is recorded but does not leave the row at once. The checks below
            // still run and may add a second message, and falhou then keeps the boleto from being
            // issued.
            try {
                VerificaSituacaoNota(chave);
            } catch (const std::exception& e) {
                falha(QString::fromUtf8(e.what()));
            }
            // Unlike the recorded failures, receipts or a changed value end the whole batch: the
            // exception leaves the loop, passes through libera and reaches the caller. Rows
            // handled earlier keep their results.
            if (possuiHistoricoRecebimento())
                throw plat::Error(QString::fromUtf8(kHistorico));
            if (valorOriginalModificado())
                throw plat::Error(QString::fromUtf8(kValorModificado));
            if (campo("SEQUENCIAL_CONTA_CORRENTE").asFloat() <= 0) {
                // Not a homologation problem; one an earlier title met stays.
                falha(QStringLiteral("Não foi informado a Conta Corrente no Título a Receber!"));
                continue;
            }
            // Same precedence as for a single title: the correspondent account if there is one,
            // otherwise the title's own.
            const plat::Field& correspondente = campo("SEQ_CONTA_CORRESPONDENTE");
            const qint64 conta = correspondente.isNull()
                                     ? campo("SEQUENCIAL_CONTA_CORRENTE").asInteger()
                                     : correspondente.asInteger();
            if (!frame::BoletoHomologado(campo("NUMERO_CONTA").asString(), false,
                                         campo("ID_ESPECIE_COBRANCA").asInteger(), conta)) {
                // Set for the batch as a whole and not cleared for later rows, so one failing
                // account is enough to mark it.
                vErroHomologacao = true;
                const QString numero =
                    frame::LookupValue(QStringLiteral("TALDA_FIN.CONTA_CORRENTE"),
                                       QStringLiteral("NUMERO_CONTA"),
                                       QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(),
                                       campo("SEQUENCIAL_CONTA_CORRENTE").value())
                        .toString();
                // The kind is padded to five digits, so 7 appears as 00007.
                falha(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a "
                                     "conta \" ") +
                      numero + QStringLiteral(" \", espécie de cobrança ") +
                      plat::fmt::formatFloat(QStringLiteral("00000"),
                                             campo("ID_ESPECIE_COBRANCA").asFloat()) +
                      QStringLiteral(" e não será possível a emissão do boleto, por favor, "
                                     "contacte o administrador do sistema!"));
                continue;
            }
            if (!falhou)
                emiteBoletoLinha(dialogo);
        }
    } catch (...) {
        libera();
        throw;
    }
    libera();
}

// Issues the boleto of the current row and keeps its failures to itself, so that one bad title
// does not stop the others. The pointer is passed by reference because a failure releases the
// dialog and sets it to null; the next row then creates a fresh one, and libera does not release
// it twice.
void TF_Titulo_Receber_Novo_Detalhe::emiteBoletoLinha(
    boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto*& dialogo) {
    TF_Titulo_Receber_Novo& l = lista();
    const double chave = campo("CHAVE").asFloat();
    try {
        if (!dialogo)
            dialogo = plat::Form::create<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
        dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
        dialogo->setSequencialTitulo(chave);
        // The first title shows the dialog to the user. Later ones copy the answers held in the
        // list form, press the matching button in code and close, with no further questions.
        if (vMostrouTelaImpressaoBoleto) {
            // The fields must be filled before either click below, as the click acts on what the
            // dialog holds at that moment.
            dialogo->edtDataBase->setDate(l.ImpressaoBoletoDataBase.date());
            dialogo->mmJustificativa->setText(l.ImpressaoBoletoJustificativa);
            dialogo->rdgValorDocumento->setItemIndex(l.ImpressaoBoletoValorDocumento);
            // "V" follows the view route and any other value the print route.
            if (l.ImprimeVisualiza == QLatin1String("V"))
                dialogo->B_VisualizaClick();
            else
                dialogo->B_ImprimeClick();
            dialogo->B_Sair->click();
        } else {
            // Set before showModal, so the dialog is not offered again for the next row even if
            // this one ends in an exception.
            vMostrouTelaImpressaoBoleto = true;
            dialogo->HabilitaDesabilitaComponentes(l.BoletosNovos > 0);
            dialogo->showModal();
        }
    } catch (const plat::SilentAbort&) {
        // An abort adds no message for the title, while the handler below records the error text.
        // Both discard the dialog, whose state after an interrupted issue should not carry over to
        // the next title.
        if (dialogo)
            dialogo->release();
        dialogo = nullptr;
    } catch (const std::exception& e) {
        l.InsereInconsistencia(chave, QString::fromUtf8(e.what()));
        if (dialogo)
            dialogo->release();
        dialogo = nullptr;
    }
}

// Shared by complement, with "C", and substitution, with "S". The caller must already have made
// its checks, as none are repeated here.
void TF_Titulo_Receber_Novo_Detalhe::abreDialogoComplementar(const QString& origem) {
    auto* dialogo =
        plat::Form::create<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(this);
    try {
        dialogo->v_origem_processo = origem;
        if (origem == QLatin1String("S"))
            dialogo->setCaption(QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
        dialogo->showModal();
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();
    // In view mode the title is not touched: no edit, no open-value refresh.
    plat::Query& t = titulo();
    if (!modoConsulta_ && t.active() && !t.isEmpty()) {
        // The title has to be in edit mode before VALOR_ABERTO can be assigned below.
        if (!t.editing())
            t.edit();
        // The dialog may have changed what is still owed, so the open value is computed again by
        // the database package rather than in the form.
        plat::Query aberto;
        aberto.sql().setText(
            QStringLiteral("SELECT PKG_TITULO_RECEBER.VALOR_ABERTO(CAST(:CHAVE AS NUMERIC)) "
                           "VALOR_ABERTO FROM DUAL"));
        aberto.paramByName(QStringLiteral("CHAVE")).setAsInteger(campo("CHAVE").asInteger());
        aberto.open();
        campo("VALOR_ABERTO").setValue(aberto.fieldByName(QStringLiteral("VALOR_ABERTO")).value());
    }
    // Runs the form's show logic again in both modes, after the open value has been assigned.
    FormShow();
}

// Complements a title that already has receipts. The cheap test for a boleto comes first, then the
// note, the title's origin, its receipts, and last the bank withdrawal and open value.
void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick() {
    if (qryTituloReceberBoleto->isEmpty()) {
        frame::informa(QString::fromUtf8(kSemBoletoComplemento));
        return;
    }
    VerificaSituacaoNota(campo("CHAVE").asFloat());
    if (nascidoDeBoleto()) {
        plat::messageDlg(QStringLiteral("Não é permitido gerar um Boleto Complementar de um Título "
                                        "que foi originado de um Boleto Substituto ou "
                                        "Complementar! "),
                         plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    if (!possuiHistoricoRecebimento()) {
        frame::informa(QString::fromUtf8(
            "Operação não permitida porque o título não possui histórico de recebimento! Por "
            "favor utilize a opção Substituir!"));
        return;
    }
    // Both conditions must hold. Withdrawal 1 with 150.00 outstanding opens the dialog; withdrawal
    // 1 with 0.00, or withdrawal 0 with 150.00, falls through to the message, which therefore
    // names both possible causes.
    if (retiradaBanco() == 1 && campo("VALOR_ATUALIZADO").asCurrency() > plat::Currency()) {
        abreDialogoComplementar(QStringLiteral("C"));
        return;
    }
    plat::messageDlg(
        QStringLiteral("Operação não permitida! O título não possui a instrução (") +
            Q_ParametrosVenda->fieldByName(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"))
                .asString() +
            QStringLiteral(") de retirada do banco, ou já está baixado. Por favor verifique!"),
        plat::MsgType::Information, plat::Btn::Ok);
}

// Mirrors the complement action but demands a title without receipts, so for a given title at most
// one of the two can go through.
void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick() {
    if (qryTituloReceberBoleto->isEmpty()) {
        frame::informa(QString::fromUtf8(kSemBoletoComplemento));
        return;
    }
    VerificaSituacaoNota(campo("CHAVE").asFloat());
    if (nascidoDeBoleto()) {
        plat::messageDlg(QStringLiteral("Não é permitido gerar um Boleto Substituto de um Título "
                                        "que foi originado de um Boleto Substituto ou "
                                        "Complementar! "),
                         plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    if (possuiHistoricoRecebimento()) {
        frame::informa(QString::fromUtf8(kHistorico));
        return;
    }
    // Withdrawal and open value are read once and then told apart. With 1 and 150.00 the dialog
    // opens, with 1 and 0.00 the title is reported as settled, and with 0 the missing instruction
    // is reported whatever the amount.
    const qint64 retirada = retiradaBanco();
    const bool aberto = campo("VALOR_ATUALIZADO").asCurrency() > plat::Currency();
    if (retirada == 1 && aberto) {
        abreDialogoComplementar(QStringLiteral("S"));
    } else if (retirada != 0 && !aberto) {
        frame::informa(QString::fromUtf8(
            "Operação não permitida porque o título já foi baixado. Por favor verifique!"));
    } else if (retirada == 0) {
        plat::messageDlg(
            QStringLiteral("Operação não permitida! O título não possui a instrução (") +
                Q_ParametrosVenda->fieldByName(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"))
                    .asString() +
                QStringLiteral(") de retirada do banco. Por favor verifique!"),
            plat::MsgType::Information, plat::Btn::Ok);
    }
}

// The notice item's boleto through a temporary title that the package makes
// and commits; the title goes and the item is reset afterwards, also when
// the issue fails, so that no temporary title is left behind.
void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick() {
    if (!btnVisualizaBoletoSerasa->isEnabled())
        return;
    plat::Query& s = *Q_BoletoSerasa;
    if (!s.active() || s.isEmpty())
        return;
    // The shipment counts as open only when both closing fields are null; either one filled in is
    // enough to continue.
    if (s.fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull() &&
        s.fieldByName(QStringLiteral("USUARIO_FECHAMENTO")).isNull()) {
        plat::messageDlg(QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a "
                                        "remessa ") +
                             s.fieldByName(QStringLiteral("NUMERO_REMESSA")).asString() +
                             QStringLiteral(" ainda não foi fechada. Por favor, verifique!"),
                         plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    // Copied now because the query is closed and reopened below, and the item is needed again to
    // find the row and to clean up.
    const qint64 item = s.fieldByName(QStringLiteral("ID_SERASA_PEFIN_ITEM")).asInteger();
    const QDateTime dataBase = s.fieldByName(QStringLiteral("DATA_BASE")).asDateTime();
    plat::Database& db = frame::db();
    // A transaction already open is joined, so the commit after the package call also commits the
    // work pending in it.
    if (!db.inTransaction())
        db.startTransaction();
    // Zero means that no temporary title is known yet, and the failure path then has nothing to
    // discard.
    qint64 gerado = 0;
    try {
        plat::Query gera;
        gera.sql().setText(QStringLiteral(
            "SELECT PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(CAST(:ID_SERASA_PEFIN_ITEM AS "
            "NUMERIC)) "
            "SEQUENCIAL_TITULO_GERADO FROM DUAL"));
        gera.paramByName(QStringLiteral("ID_SERASA_PEFIN_ITEM")).setAsInteger(item);
        gera.open();
        gerado = gera.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_GERADO")).asInteger();
        // From this commit on a rollback no longer removes the temporary title. That is why the
        // failure path needs descartaTituloSerasa as well.
        db.commit();

        // Reopening fetches the title number that the package wrote on the item, and locate
        // returns to the same item, since reopening loses the position.
        s.close();
        s.open();
        s.locate(QStringLiteral("ID_SERASA_PEFIN_ITEM"), {plat::Value(item)});
        // Emptied first, so that list 10 holds just the temporary title and no key from an earlier
        // use.
        frame::ClearInList(10);
        frame::AddToInList(10, plat::Value(gerado));
        auto* servico = plat::Form::create<boleto::TF_eDocImpressaoBoleto>(this);
        try {
            servico->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
            servico->ID_SERASA_PEFIN_ITEM = double(item);
            servico->Imprimir = 0;
            servico->Empresa = campo("CODIGO_EMPRESA").asFloat();
            boleto::EmiteBoleto(*servico, QStringLiteral("M"), QStringLiteral("N"), 0, dataBase,
                                QString(), true, true, false);
        } catch (...) {
            servico->release();
            throw;
        }
        servico->release();

        // A second transaction covers the cleanup, so the item's reference and the title go
        // together or not at all. The reference is cleared before the delete, so the item does not
        // point at a title that is gone.
        db.startTransaction();
        s.edit();
        s.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_GERADO")).clear();
        s.post();
        s.applyUpdates();
        plat::Query apaga;
        apaga.sql().setText(QStringLiteral(
            "DELETE FROM TALDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        apaga.paramByName(QStringLiteral("CHAVE")).setAsInteger(gerado);
        apaga.execSql();
        db.commit();
        // The cached changes are accepted only after the database commit; until then the failure
        // path can still cancel them.
        s.commitUpdates();
    } catch (...) {
        // The order matters: roll back first, then drop the unfinished edit and the cached
        // changes, and only then discard the title, because that step starts a transaction of its
        // own. The original exception is rethrown at the end.
        if (db.inTransaction())
            db.rollback();
        if (s.active()) {
            if (s.editing())
                s.cancel();
            s.cancelUpdates();
        }
        // Runs for any failure after the title number was read. If the rollback had already
        // removed the title, the statements there match no row.
        if (gerado != 0)
            descartaTituloSerasa(item, gerado);
        throw;
    }
}

// Its own transaction: the item is reset and the temporary title deleted even
// when the issue failed after the package committed them.
void TF_Titulo_Receber_Novo_Detalhe::descartaTituloSerasa(qint64 item, qint64 titulo) {
    plat::Database& db = frame::db();
    try {
        db.startTransaction();
        plat::Query item_;
        // The item is matched together with the title number, so a reference that has since moved
        // to another title stays as it is. As in the normal cleanup, the reference goes before the
        // title.
        item_.sql().setText(
            QStringLiteral("UPDATE TALDA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = NULL "
                           "WHERE ID_SERASA_PEFIN_ITEM = :ID_SERASA_PEFIN_ITEM "
                           "AND SEQUENCIAL_TITULO_GERADO = :SEQUENCIAL_TITULO_GERADO"));
        item_.paramByName(QStringLiteral("ID_SERASA_PEFIN_ITEM")).setAsInteger(item);
        item_.paramByName(QStringLiteral("SEQUENCIAL_TITULO_GERADO")).setAsInteger(titulo);
        item_.execSql();
        plat::Query apaga;
        apaga.sql().setText(QStringLiteral(
            "DELETE FROM TALDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        apaga.paramByName(QStringLiteral("CHAVE")).setAsInteger(titulo);
        apaga.execSql();
        db.commit();
    } catch (...) {
        // The first failure is the one the user must see.
        if (db.inTransaction())
            db.rollback();
    }
}

}  // namespace receivables
