/*
 * Runs the dialog that views, prints or e-mails a title's boleto. B_Visualiza and B_Imprime both
 * lead to emite, which checks the input and sends remittance types PM and PA to emiteRegistrado,
 * while other titles go through EmiteBoleto or a reprint. FormCreate has to run first, because it
 * creates the service that servicoDe finds. The queries fill their parameters on opening from
 * SequencialTitulo and the controls, so the title is set before any of them opens.
 * ImpressaoBoletoPelaTelaTituloReceber selects batch behaviour, where errors go to the list form
 * instead of a message.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include <QLabel>
#include <QVBoxLayout>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "boleto/U_PlugBoleto.h"
#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/U_TALDA.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "ui/Dialogs.h"

namespace boleto {

// Points to the dialog whose FormCreate ran last, and is cleared by FormDestroy only if it still
// points to the dialog being destroyed.
TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;

namespace {

// The title's row for the registration service, while it is open; one row
// per distinct invoice or order it came from. Value and due date as on every
// boleto road (valor_vencimento_boleto).
const char* const kSqlParametrosPlugBoleto = R"SQL(SELECT /*PRG# 9070*/ t.*,
       round(t.valor * coalesce(t.desconto, 0) / 100, 2) valor_desconto,
       to_char(t.data_vencimento, 'DDD') || substr(to_char(t.data_vencimento, 'YYYY'), 4, 1) vencimento_juliano,
       pkg_remessa.formata_codigo_cedente(t.codigo_banco,
           t.codigo_cedente || coalesce(t.digito_cedente, '')) codigo_cedente_formatado
  FROM (SELECT DISTINCT
               tr.sequencial_titulo_receber,
               tr.numero_titulo_banco,
               tr.id_especie_cobranca,
               tr.codigo_banco,
               tr.codigo_cliente,
               tr.id_integracao_plugboleto,
               CASE b.numero_documento_boleto
                    WHEN 'P' THEN coalesce(CAST(pd.numero_pedido AS varchar), tr.numero_titulo)
                    WHEN 'N' THEN coalesce(CAST(ns.numero_nota AS varchar), tr.numero_titulo)
                    ELSE tr.numero_titulo
               END numero_titulo,
               vb.valor,
               vb.data_vencimento,
               tr.data_emissao,
               tr.data_desconto,
               tr.desconto,
               ec.multa,
               round(tr.valor * coalesce(tr.multa, 0) / 100, 2) valor_multa,
               coalesce(cw.dias_protesto, 0) dias_protesto,
               cc.sequencial_conta_corrente seq_conta_corrente_default,
               cc.numero_conta conta_corrente_default,
               cc.digito_conta digito_conta_corrente_default,
               ec.aceite_cobranca,
               CASE WHEN coalesce(b.tipo_numeracao_boleto, 'B') = 'B' THEN b.codigo_empresa_banco
                    ELSE cc.codigo_cedente END codigo_cedente,
               CASE WHEN coalesce(b.tipo_numeracao_boleto, 'B') = 'B' THEN b.digito_empresa_banco
                    ELSE cc.digito_cedente END digito_cedente,
               coalesce(cc.nome_cedente, ecc.razao_social) nome_cedente,
               ecc.endereco endereco_cedente,
               CASE WHEN trim(coalesce(ecc.cep, '')) <> ''
                    THEN ecc.cep || ' ' || coalesce(ecc.cidade, '') || ' ' || coalesce(ecc.uf, '')
                    ELSE emp.cep || ' ' || coalesce(emp.cidade, '') || ' ' || coalesce(emp.uf, '')
               END complemento_cedente,
               translate(cl.cgc, './-', '') cnpj_cliente,
               cl.razao_social nome_cliente,
               ende.rua endereco,
               ende.bairro,
               regexp_replace(coalesce(ende.cep, ''), '[^0-9]', '', 'g') cep,
               coalesce(cid.descricao, ende.cidade) cidade,
               coalesce(cid.uf, ende.uf) uf,
               'Brasil' SacadoEnderecoPais,
               coalesce(ccb.tipo_impressao_plugboleto, 0) tipo_impressao_plugboleto,
               {{DESCONTO_ABATIMENTO}} desconto_abatimento,
               emp.email_financeiro,
               CASE WHEN tr.seq_conta_correspondente IS NOT NULL THEN bc.local_pagamento
                    ELSE b.local_pagamento END local_pagamento
          FROM talda_fin.titulo_receber tr
          JOIN talda_fin.especie_cobranca ec ON ec.id_especie_cobranca = tr.id_especie_cobranca
          CROSS JOIN LATERAL pkg_titulo_receber.valor_vencimento_boleto(tr.sequencial_titulo_receber,
                                 CAST(:OPCAO_VALOR AS integer), CAST(:DATA_BASE AS timestamp)) vb
          JOIN talda_fin.cliente cl ON cl.codigo_cliente = tr.codigo_cliente
          JOIN talda_fis.empresa emp ON emp.codigo_empresa = tr.codigo_empresa
          LEFT JOIN talda_fin.banco b ON b.codigo_banco = tr.codigo_banco
          LEFT JOIN talda_fin.conta_corrente cc
            ON cc.sequencial_conta_corrente = coalesce(tr.sequencial_conta_corrente, b.sequencial_conta_corrente)
          LEFT JOIN talda_fin.conta_corrente ccb ON ccb.sequencial_conta_corrente = b.sequencial_conta_corrente
          LEFT JOIN talda_fis.empresa ecc ON ecc.codigo_empresa = cc.codigo_empresa
          LEFT JOIN talda_fin.conta_corrente ccc ON ccc.sequencial_conta_corrente = tr.seq_conta_correspondente
          LEFT JOIN talda_fin.banco bc ON bc.codigo_banco = coalesce(ccc.codigo_banco, tr.banco_correspondente)
          LEFT JOIN talda_fin.carteira_cobranca cw ON cw.id_carteira_cobranca = ec.id_carteira_cobranca
          LEFT JOIN talda_fin.relacionamento_titulo_receber rel
            ON rel.sequencial_titulo_receber = tr.sequencial_titulo_receber
          LEFT JOIN talda_mat.nota_saida ns ON ns.sequencial_nota_saida = rel.sequencial_nota_saida
          LEFT JOIN talda_ven.pedido pd ON pd.sequencial_pedido = rel.sequencial_pedido
          LEFT JOIN LATERAL (
               SELECT CASE WHEN cobr THEN cl.endereco_cobranca ELSE cl.endereco END rua,
                      CASE WHEN cobr THEN cl.bairro_cobranca ELSE cl.bairro END bairro,
                      CASE WHEN cobr THEN cl.cep_cobranca ELSE cl.cep END cep,
                      CASE WHEN cobr THEN cl.cidade_cobranca ELSE cl.cidade END cidade,
                      CASE WHEN cobr THEN cl.uf_cobranca ELSE cl.uf END uf
                 FROM (SELECT trim(coalesce(cl.endereco_cobranca, '')) <> ''
                              AND trim(coalesce(cl.numero_cobranca, '')) <> '' cobr) x) ende ON true
          LEFT JOIN talda_fin.cep cp
            ON cp.cep = overlay(regexp_replace(coalesce(ende.cep, ''), '[^0-9]', '', 'g') PLACING '-' FROM 6 FOR 0)
          LEFT JOIN talda_fin.cidade cid ON cid.id_cidade = cp.codigo_cidade
         WHERE tr.data_baixa IS NULL
           AND tr.sequencial_titulo_receber = :TITULO_RECEBER
       ) t
)SQL";

// The account's own observation wins only when its flag is 1. The LEFT JOIN keeps the bank's row
// when the account is null or unknown, so the bank's text is used then.
const char* const kSqlObsBanco =
    "SELECT CASE WHEN cc.utiliza_observacao_boleto = 1 THEN cc.observacao_boleto "
    "            ELSE b.observacao_boleto END observacao_boleto "
    "  FROM talda_fin.banco b "
    "  LEFT JOIN talda_fin.conta_corrente cc "
    "    ON cc.sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE "
    " WHERE b.codigo_banco = :BANCO";

// Reads the title's integration id afresh. emiteRegistrado takes a filled id as the proof that the
// title is registered.
const char* const kSqlSolicitaPlugBoleto =
    "SELECT sequencial_titulo_receber, valor, id_integracao_plugboleto "
    "  FROM talda_fin.titulo_receber WHERE sequencial_titulo_receber = :TITULO_RECEBER";

// The parameters are those of the title's own company, reached through codigo_empresa; a company
// without a parameter row yields no row, which FormShow treats as e-mail switched off.
const char* const kSqlParametrosFinanceiroBoleto =
    "SELECT p.enviar_email_boleto FROM talda_fin.parametros p "
    "  JOIN talda_fin.titulo_receber t ON t.codigo_empresa = p.codigo_empresa "
    " WHERE t.sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER";

// The static local is created on first use, so the hook exists whenever setEmissor or EmiteBoleto
// first asks for it.
Emissor& emissorInstalado() {
    static Emissor emissor;
    return emissor;
}

// The service owned by a dialog: looked up by name, so the dialog's header
// needs no member of its type.
TF_eDocImpressaoBoleto* servicoDe(QWidget* dialogo) {
    // Only direct children are searched, so a service nested deeper under another widget is not
    // picked up. The result is null until FormCreate has run; emite and notifica dereference it
    // and rely on that order.
    return dialogo->findChild<TF_eDocImpressaoBoleto*>(QStringLiteral("F_eDocImpressaoBoleto"),
                                                       Qt::FindDirectChildrenOnly);
}

}  // namespace

// Fills the discount placeholder in the statement with the expression from SqlDescontoAbatimento.
// The raw constant is not valid SQL before this step.
QString SqlParametrosPlugBoleto() {
    return QString::fromUtf8(kSqlParametrosPlugBoleto)
        .replace(QLatin1String("{{DESCONTO_ABATIMENTO}}"), SqlDescontoAbatimento(true));
}

QString SqlObsBancoPlugBoleto() {
    return QString::fromUtf8(kSqlObsBanco);
}

QString SqlSolicitaPlugBoleto() {
    return QString::fromUtf8(kSqlSolicitaPlugBoleto);
}

// Swaps the installed emitter and hands back the previous one, so a caller can put it back later.
// Installing an empty one makes EmiteBoleto use the service's GerarBoleto again.
Emissor setEmissor(Emissor emissor) {
    Emissor anterior = std::move(emissorInstalado());
    emissorInstalado() = std::move(emissor);
    return anterior;
}

// The single door to local emission: an installed emitter receives the same arguments in the same
// order and replaces GerarBoleto entirely, and its result is what the callers store in
// NovoBoletoGerado.
bool EmiteBoleto(TF_eDocImpressaoBoleto& servico, const QString& Origem, const QString& Operacao,
                 int OpcaoValor, const QDateTime& DataBase, const QString& Justificativa,
                 bool regerar, bool Enviar, bool SomenteLinhaDigitavel) {
    if (const Emissor& e = emissorInstalado())
        return e(servico, Origem, Operacao, OpcaoValor, DataBase, Justificativa, regerar, Enviar,
                 SomenteLinhaDigitavel);
    return servico.GerarBoleto(Origem, Operacao, OpcaoValor, DataBase, Justificativa, regerar,
                               Enviar, SomenteLinhaDigitavel);
}

// Builds the controls, then gives each query its text and a beforeOpen handler. No query is opened
// here, so a dialog can be constructed before its title is known.
TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* owner)
    : forms::TF_Print_Form5(owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"));
    setCaption(QStringLiteral("Impressão Boleto"));
    QVBoxLayout* corpo = bodyLayout();
    corpo->addWidget(new QLabel(QStringLiteral("Data Base"), body()));
    edtDataBase = new plat::DateEdit(QStringLiteral("edtDataBase"), body());
    corpo->addWidget(edtDataBase);
    rdgValorDocumento = new plat::RadioGroup(QStringLiteral("rdgValorDocumento"),
                                             QStringLiteral("Valor Documento"), body());
    // The position of these items is meaningful. The index is passed on as the value option, and
    // index 2, the updated value, is the one that rdgValorDocumentoClick and ValidaDataBase test
    // for; reordering the list would change both.
    rdgValorDocumento->setItems({QStringLiteral("Valor Original"),
                                 QStringLiteral("Valor Em Aberto"),
                                 QStringLiteral("Valor Atualizado")});
    rdgValorDocumento->setItemIndex(0);
    corpo->addWidget(rdgValorDocumento);
    corpo->addWidget(new QLabel(QStringLiteral("Justificativa"), body()));
    mmJustificativa = new plat::Memo(QStringLiteral("mmJustificativa"), body());
    corpo->addWidget(mmJustificativa, 1);
    // Set before the base form's creation, which guards them against a
    // second click while one runs.
    B_Visualiza->onClick = [this](QWidget&) { B_VisualizaClick(); };
    B_Imprime->onClick = [this](QWidget&) { B_ImprimeClick(); };
    B_Envia->onClick = [this](QWidget&) { B_EnviaClick(); };
    rdgValorDocumento->onClick = [this](QWidget&) { rdgValorDocumentoClick(); };
    resize(420, 320);

    qryParametrosFinanceiro.sql().setText(QString::fromUtf8(kSqlParametrosFinanceiroBoleto));
    Q_Obs_Banco.sql().setText(QString::fromUtf8(kSqlObsBanco));
    Q_ParametrosPlugBoleto.sql().setText(SqlParametrosPlugBoleto());
    Q_SolicitaPlugBoleto.sql().setText(QString::fromUtf8(kSqlSolicitaPlugBoleto));
    // Parameters are read from the controls at each opening, so closing and opening the query is
    // enough to pick up a new date, option or title. An empty date becomes a null DATA_BASE, and a
    // valid one is taken at midnight.
    Q_ParametrosPlugBoleto.beforeOpen = [this](plat::DataSet&) {
        const QDate base = edtDataBase->date();
        plat::Param& data = Q_ParametrosPlugBoleto.paramByName(QStringLiteral("DATA_BASE"));
        if (base.isValid())
            data.setAsDateTime(QDateTime(base, QTime(0, 0)));
        else
            data.clear();
        Q_ParametrosPlugBoleto.paramByName(QStringLiteral("OPCAO_VALOR"))
            .setAsFloat(rdgValorDocumento->itemIndex());
        Q_ParametrosPlugBoleto.paramByName(QStringLiteral("TITULO_RECEBER"))
            .setAsInteger(qint64(SequencialTitulo));
    };
    Q_SolicitaPlugBoleto.beforeOpen = [this](plat::DataSet&) {
        Q_SolicitaPlugBoleto.paramByName(QStringLiteral("TITULO_RECEBER"))
            .setAsInteger(qint64(SequencialTitulo));
    };
    // The observation follows the current row of the registration dataset.
    Q_Obs_Banco.beforeOpen = [this](plat::DataSet&) {
        // Without a current row both parameters are null, and since nothing equals NULL in SQL the
        // observation query then returns no row. The registration query must therefore be opened
        // before this one.
        const plat::Query& p = Q_ParametrosPlugBoleto;
        const bool linha = p.active() && !p.isEmpty();
        Q_Obs_Banco.paramByName(QStringLiteral("BANCO"))
            .setValue(linha ? p.fieldByName(QStringLiteral("CODIGO_BANCO")).value()
                            : plat::Value());
        Q_Obs_Banco.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            .setValue(linha ? p.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).value()
                            : plat::Value());
    };
    qryParametrosFinanceiro.beforeOpen = [this](plat::DataSet&) {
        qryParametrosFinanceiro.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
            .setAsInteger(qint64(SequencialTitulo));
    };
}

// Resets the flags, creates the service and publishes this dialog in the global pointer. As the
// batch flag is set to false here, a caller that wants batch behaviour has to set it after
// creation.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate() {
    forms::TF_Print_Form5::FormCreate();
    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (receivables::F_Titulo_Receber_Novo_Detalhe)
        receivables::F_Titulo_Receber_Novo_Detalhe->vMostrouTelaImpressaoBoleto = false;
    // The dialog is the owner, which is what lets servicoDe find the service among its direct
    // children.
    plat::Form::create<TF_eDocImpressaoBoleto>(this);
    // Keeps the complete statement so that emiteRegistrado can restore the query's text before
    // opening it.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.sql().text();
    F_Titulo_Receber_Novo_Detalhe_Boleto = this;
}

// Releases the service while the base form is still intact, then lets the base clean up.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormDestroy() {
    if (TF_eDocImpressaoBoleto* s = servicoDe(this))
        s->release();
    forms::TF_Print_Form5::FormDestroy();
    // A newer dialog may have taken over the global pointer; in that case it is left alone.
    if (F_Titulo_Receber_Novo_Detalhe_Boleto == this)
        F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
}

// Brings the inputs back to their starting values on each showing, and offers the e-mail button
// only if the title's company has ENVIAR_EMAIL_BOLETO equal to 1. Because the justification is
// cleared here, text put in before showing is lost.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow() {
    forms::TF_Print_Form5::FormShow();
    // A base date the caller's enabling routine locked stays empty.
    if (!edtDataBase->isReadOnly())
        edtDataBase->setDate(frame::ServerNow().date());
    mmJustificativa->clear();
    rdgValorDocumento->setItemIndex(0);
    // Closing first forces the query to run again for the current SequencialTitulo, in case the
    // dialog is shown for another title.
    qryParametrosFinanceiro.close();
    qryParametrosFinanceiro.open();
    const bool email =
        !qryParametrosFinanceiro.isEmpty() &&
        qryParametrosFinanceiro.fieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO")).asInteger() == 1;
    B_Envia->setEnabled(email);
    B_Envia->setVisible(email);
    B_Exportar->setVisible(false);
}

// Sets the title that the queries and the service calls work on. List 10 is emptied before the
// number is added, so it holds this one title rather than collecting those set earlier.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo) {
    SequencialTitulo = vSequencialTitulo;
    frame::ClearInList(10);
    frame::AddToInList(10, plat::Value(qint64(vSequencialTitulo)));
}

// The argument works against the name: true clears and locks the base date and fixes the option at
// index 0, while false fills in today's date and unlocks both. The locked state is also what
// FormShow and emite look at, through isReadOnly, to leave the date empty and skip the input
// checks.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    if (habilitar) {
        edtDataBase->clear();
        frame::SetEditsWritable(edtDataBase, false);
        edtDataBase->setFocusPolicy(Qt::NoFocus);
        rdgValorDocumento->setItemIndex(0);
        rdgValorDocumento->setEnabled(false);
    } else {
        edtDataBase->setDate(frame::ServerNow().date());
        frame::SetEditsWritable(edtDataBase, true);
        edtDataBase->setFocusPolicy(Qt::StrongFocus);
        rdgValorDocumento->setItemIndex(0);
        rdgValorDocumento->setEnabled(true);
    }
}

// Here true does mean enabled, hence the negation in the call to habilitaOpcaoValorDocumento. The
// work is done on the dialog in the global pointer when there is one, which need not be the object
// the method was called on.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar) {
    TF_Titulo_Receber_Novo_Detalhe_Boleto* d =
        F_Titulo_Receber_Novo_Detalhe_Boleto ? F_Titulo_Receber_Novo_Detalhe_Boleto : this;
    d->habilitaOpcaoValorDocumento(!habilitar);
    d->mmJustificativa->setEnabled(habilitar);
    d->mmJustificativa->setColor(habilitar ? QColor(Qt::white)
                                           : d->palette().color(QPalette::Button));
}

// The open title's first due date, or none when the list is closed.
QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::vencimentoOriginal() {
    // The list form is dereferenced without a test, so both callers first make sure that
    // F_Titulo_Receber_Novo exists.
    const plat::Query& t = *receivables::F_Titulo_Receber_Novo->Q_Titulo_Receber;
    return t.active()
               ? t.fieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).asDateTime().date()
               : QDate();
}

// Choosing the updated value proposes the earliest base date that ValidaDataBase accepts: the
// original due date or today, whichever is later. If today is 10 March, a title due on the 20th
// gets the 20th and one due on the 1st gets the 10th.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick() {
    if (rdgValorDocumento->itemIndex() != 2 || !receivables::F_Titulo_Receber_Novo)
        return;
    const QDate hoje = frame::ServerNow().date();
    const QDate original = vencimentoOriginal();
    edtDataBase->setDate(original.isValid() && original >= hoje ? original : hoje);
}

// Refuses a base date that is too early for the updated value; the other two options pass
// unchecked. The limit is the original due date while that is today or later, and today once it
// has passed or is unknown. With today at 10 March and a due date of the 20th, a base of the 15th
// is refused; with a due date of the 1st it is accepted.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBase() {
    if (rdgValorDocumento->itemIndex() != 2 || !receivables::F_Titulo_Receber_Novo)
        return;
    const QDate hoje = frame::ServerNow().date();
    const QDate original = vencimentoOriginal();
    const QDate base = edtDataBase->date();
    QString recusa;
    if (original.isValid() && original >= hoje && base < original)
        recusa = QStringLiteral("A Data Base não pode ser menor que a data de vencimento!");
    else if ((!original.isValid() || original < hoje) && base < hoje)
        recusa = QStringLiteral("A Data Base não pode ser menor que a data corrente!");
    if (recusa.isEmpty())
        return;
    // A batch gets an ordinary error, which emite records against the title. Otherwise the user
    // sees the reason here, and the silent abort stops the emission without a second message.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw plat::Error(recusa);
    plat::messageDlg(recusa, plat::MsgType::Information, plat::Btn::Ok);
    throw plat::SilentAbort();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick() {
    emite(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick() {
    emite(false);
}

// In a batch the run ends with the dialog closed, whatever happened.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::encerraLote() {
    // The service's finding is read before closeForm, while the dialog and its child are still in
    // use.
    TF_eDocImpressaoBoleto* servico = servicoDe(this);
    // A later title of the batch never clears what an earlier one found.
    if (receivables::F_Titulo_Receber_Novo_Detalhe && servico)
        receivables::F_Titulo_Receber_Novo_Detalhe->vErroHomologacao |=
            servico->VDivergenciaHomologacao;
    closeForm();
}

// The common path behind viewing and printing. It checks the input, leaves the choices on the list
// form, selects the road by remittance type and turns failures into either a message or a batch
// entry.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::emite(bool visualizar) {
    TF_eDocImpressaoBoleto& servico = *servicoDe(this);
    const bool lote = ImpressaoBoletoPelaTelaTituloReceber;
    servico.ImpressaoBoletoPelaTelaTituloReceber = lote;
    // A batch starts each run with the flag off, so a boleto made for a previous title is not
    // taken as this title's own and reprinted.
    if (lote)
        NovoBoletoGerado = false;
    // The date and the justification are required only while the base date is open to the user; a
    // locked date is empty on purpose.
    if (!edtDataBase->isReadOnly()) {
        QString aviso;
        if (!edtDataBase->date().isValid())
            aviso =
                QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");
        else if (mmJustificativa->text().size() < 10)
            aviso = QStringLiteral(
                "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor "
                "verifique.");
        if (!aviso.isEmpty()) {
            plat::messageDlg(aviso, plat::MsgType::Warning, plat::Btn::Ok);
            // This return leaves the dialog open in a batch, unlike the failures further down,
            // which end in encerraLote.
            if (lote)
                return;
            throw plat::SilentAbort();
        }
    }
    // A locked, empty date travels on as an invalid QDateTime rather than as today's.
    const QDateTime dataBase =
        edtDataBase->date().isValid() ? QDateTime(edtDataBase->date(), QTime(0, 0)) : QDateTime();
    const QString justificativa = mmJustificativa->text();
    const int opcao = rdgValorDocumento->itemIndex();
    // The list form receives the choices before validation, so they are there even if the emission
    // fails afterwards.
    if (receivables::TF_Titulo_Receber_Novo* l = receivables::F_Titulo_Receber_Novo) {
        l->ImprimeVisualiza = visualizar ? QStringLiteral("V") : QStringLiteral("I");
        l->ImpressaoBoletoDataBase = dataBase;
        l->ImpressaoBoletoJustificativa = justificativa;
        l->ImpressaoBoletoValorDocumento = opcao;
    }
    servico.Imprimir = visualizar ? 0 : 1;
    try {
        // Called inside the try block so that a refusal goes through the handlers below and a
        // batch can record it and close.
        ValidaDataBase();
        const QString tipo = TipoRemessaTitulo();
        if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA")) {
            emiteRegistrado(visualizar, justificativa);
        } else if (NovoBoletoGerado) {
            // A boleto already made in this dialog is shown or printed again instead of being
            // generated anew; the registered road above does not look at this flag.
            servico.ImprimeBoletoGerado(SequencialTitulo, visualizar);
        } else {
            NovoBoletoGerado = EmiteBoleto(servico, QStringLiteral("M"),
                                           visualizar ? QStringLiteral("V") : QStringLiteral("I"),
                                           opcao, dataBase, justificativa, true, true, false);
        }
        // Reached only when no exception was thrown. From then on the value option stays as it was
        // used.
        rdgValorDocumento->setEnabled(false);
        if (lote)
            encerraLote();
    } catch (const plat::SilentAbort&) {
        // Outside a batch the abort goes on to stop the click. In a batch it ends here without an
        // entry in the list, and the dialog closes.
        if (!lote)
            throw;
        encerraLote();
    } catch (const std::exception& e) {
        if (!lote) {
            // Once the message has been shown, the error is replaced by a silent abort so that it
            // is not reported twice.
            plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
        // In a batch the error text is filed under the title's number on the list form, and
        // nothing is shown here.
        if (receivables::F_Titulo_Receber_Novo)
            receivables::F_Titulo_Receber_Novo->InsereInconsistencia(SequencialTitulo,
                                                                     QString::fromUtf8(e.what()));
        encerraLote();
    }
}

// Returns the trimmed remittance type of the account set on the title itself. The inner join
// yields no row for a title without an account, and the empty string returned then puts it on the
// local road, even if its bank has a default account.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoRemessaTitulo() {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT cc.tipo_remessa FROM talda_fin.titulo_receber t "
                       "  JOIN talda_fin.conta_corrente cc "
                       "    ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente "
                       " WHERE t.sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setAsInteger(qint64(SequencialTitulo));
    q.open();
    if (q.isEmpty() || q.field(0).isNull())
        return QString();
    return q.field(0).asString().trimmed();
}

namespace {

// A fresh opening runs the query's beforeOpen handler again, which is how changed parameters reach
// the server.
void reabre(plat::Query& q) {
    q.close();
    q.open();
}

// Null, blank and "." all count as having no number; the dot is the same marker that
// GeraNossoNumeroPlugBoleto clears. It looks at the current row only.
bool semNossoNumero(const plat::Query& q) {
    const plat::Field& n = q.fieldByName(QStringLiteral("NUMERO_TITULO_BANCO"));
    const QString t = n.isNull() ? QString() : n.asString().trimmed();
    return t.isEmpty() || t == QLatin1String(".");
}

}  // namespace

// The registration road: the title gets its nosso número when it has none,
// is registered with the service (once), and the PDF the service renders is
// stored with the title and then opened or printed.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::emiteRegistrado(bool visualizar,
                                                            const QString& justificativa) {
    // The order matters: Q_Obs_Banco takes its bank and account from the current row of
    // Q_ParametrosPlugBoleto, so that query has to be open already.
    reabre(Q_ParametrosPlugBoleto);
    reabre(Q_Obs_Banco);
    reabre(Q_SolicitaPlugBoleto);
    Q_ParametrosPlugBoleto.close();
    // Puts back the statement saved by FormCreate, so the registration works from the full text
    // whatever the query held before.
    Q_ParametrosPlugBoleto.sql().setText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto.open();
    // The statement keeps only titles without a settlement date, so a settled title ends here
    // before anything is sent to the service.
    if (Q_ParametrosPlugBoleto.isEmpty())
        throw plat::Error(
            QStringLiteral("O título não está em aberto: não há boleto a registrar."));
    // The test looks at the first row, while the loop passes over every row the query returned. A
    // title that already has a number skips the block and keeps it.
    if (semNossoNumero(Q_ParametrosPlugBoleto)) {
        Q_ParametrosPlugBoleto.first();
        while (!Q_ParametrosPlugBoleto.eof()) {
            GeraNossoNumeroPlugBoleto(
                Q_ParametrosPlugBoleto.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
                    .asInteger());
            Q_ParametrosPlugBoleto.next();
        }
        // The open rows still hold the old number; the query has to run again to read the one the
        // server has just assigned.
        Q_ParametrosPlugBoleto.close();
        Q_ParametrosPlugBoleto.sql().setText(FSQLPlugBoleto);
        Q_ParametrosPlugBoleto.open();
        // A boleto is never registered without its number.
        if (Q_ParametrosPlugBoleto.isEmpty() || semNossoNumero(Q_ParametrosPlugBoleto))
            throw plat::Error(QStringLiteral("Não foi possível gerar o nosso número do título."));
    }
    const QStringList falhas = IncluirBoletosPlugBoleto(Q_ParametrosPlugBoleto, Q_Obs_Banco);
    // The outcome is judged by the id now stored with the title and not by the list of failures. A
    // title with an id goes on even if failures were reported; without one, their joined text
    // becomes the error, or a general sentence if there were none.
    reabre(Q_SolicitaPlugBoleto);
    const plat::Field& id =
        Q_SolicitaPlugBoleto.fieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
    if (Q_SolicitaPlugBoleto.isEmpty() || id.isNull() || id.asString().trimmed().isEmpty())
        throw plat::Error(falhas.isEmpty()
                              ? QStringLiteral("O boleto do título não foi registrado no serviço "
                                               "de boletos.")
                              : falhas.join(QLatin1Char(' ')).trimmed());
    ImprimirBoletosPlugBoleto(Q_SolicitaPlugBoleto, QStringLiteral("FINANCEIRO"),
                              QStringLiteral("TITULOS_RECEBER"), justificativa);
    ImprimirLoteBoletosPlugBoleto(Q_SolicitaPlugBoleto,
                                  visualizar ? QStringLiteral("Open") : QStringLiteral("Print"));
    // Tells B_EnviaClick that a boleto exists, so it can go straight to the notification.
    NovoBoletoGerado = true;
    // The detail form's list of boletos is refreshed only if it is already open, so that the new
    // one appears in it.
    if (receivables::TF_Titulo_Receber_Novo_Detalhe* d = receivables::F_Titulo_Receber_Novo_Detalhe)
        if (d->qryTituloReceberBoleto && d->qryTituloReceberBoleto->active())
            reabre(*d->qryTituloReceberBoleto);
}

// Has the server assign the bank number to one title and commits it at once, before the service is
// contacted. A transaction that is already open is joined, and the commit or rollback here ends it
// too, along with any other work it holds.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraNossoNumeroPlugBoleto(qint64 sequencialTitulo) {
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    if (!db.inTransaction())
        db.startTransaction();
    try {
        // "." stands for a title without a number.
        plat::Query limpa;
        // The dot is turned into NULL before the number is generated, within the same transaction,
        // so a failure brings it back. Titles with a real number do not match the WHERE clause.
        limpa.sql().setText(
            QStringLiteral("UPDATE talda_fin.titulo_receber SET numero_titulo_banco = NULL "
                           " WHERE sequencial_titulo_receber = :P_SEQUENCIAL_TITULO_RECEBER "
                           "   AND trim(numero_titulo_banco) = '.'"));
        limpa.paramByName(QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"))
            .setAsInteger(sequencialTitulo);
        limpa.execSql();
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber)"));
        q.paramByName(QStringLiteral("p_sequencial_titulo_receber")).setAsInteger(sequencialTitulo);
        // Opening the query is what runs the server function. Its result is not read here, because
        // emiteRegistrado fetches the number by reopening its own query.
        q.open();
        q.close();
        db.commit();
    } catch (const plat::DbError& e) {
        // The rollback comes before the new error is thrown, so no transaction is left open behind
        // the message.
        if (db.inTransaction())
            db.rollback();
        // The user reads the server's reason, not the statement.
        throw plat::Error(e.serverMessage());
    } catch (...) {
        // Errors of other kinds undo the transaction as well, but travel on unchanged.
        if (db.inTransaction())
            db.rollback();
        throw;
    }
}

// Asks the service to create the e-mail notification and reports the result. The failure text
// comes from the caller, as the likely reason differs between a boleto that already existed and
// one just generated.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::notifica(const QString& falha) {
    TF_eDocImpressaoBoleto& servico = *servicoDe(this);
    if (servico.GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
        plat::messageDlg(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"),
                         plat::MsgType::Information, plat::Btn::Ok);
    else
        plat::messageDlg(falha, plat::MsgType::Error, plat::Btn::Ok);
}

// Sends the boleto by e-mail. It uses one made in this dialog if there is one; otherwise a PM or
// PA title needs a stored boleto, and any other title has one generated first.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick() {
    if (!B_Envia->isEnabled())
        return;
    const QString semEmail = QStringLiteral(
        "Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo "
        "Financeiro está preenchido!");
    if (NovoBoletoGerado) {
        notifica(semEmail);
        return;
    }
    // A registered boleto comes only from the service: the stored one is
    // sent, never a local one the bank does not know.
    const QString tipo = TipoRemessaTitulo();
    if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA")) {
        if (servicoDe(this)->ExisteBoletoGerado(SequencialTitulo)) {
            notifica(semEmail);
        } else {
            plat::messageDlg(
                QStringLiteral("ATENÇÃO: O boleto deste título é registrado no serviço de "
                               "boletos. Visualize ou imprima o boleto antes de enviá-lo."),
                plat::MsgType::Warning, plat::Btn::Ok);
        }
        return;
    }
    if (!edtDataBase->date().isValid()) {
        plat::messageDlg(
            QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique."),
            plat::MsgType::Warning, plat::Btn::Ok);
        // The silent abort stops the click after the warning, before anything has been generated.
        throw plat::SilentAbort();
    }
    if (mmJustificativa->text().size() < 10) {
        plat::messageDlg(QStringLiteral("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) "
                                        "caracteres. Por favor verifique."),
                         plat::MsgType::Warning, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    TF_eDocImpressaoBoleto& servico = *servicoDe(this);
    // The operation is N here, where emite passes V or I. The base date was checked above, so it
    // is valid when turned into a midnight timestamp.
    NovoBoletoGerado = EmiteBoleto(
        servico, QStringLiteral("M"), QStringLiteral("N"), rdgValorDocumento->itemIndex(),
        QDateTime(edtDataBase->date(), QTime(0, 0)), mmJustificativa->text(), true, true, false);
    // The notification is created only if the emission reported success; the flag then lets a
    // second click go directly to notifica.
    if (NovoBoletoGerado)
        notifica(QStringLiteral("Falha ao gerar Notificação de Envio de E-mail."));
}

}  // namespace boleto
