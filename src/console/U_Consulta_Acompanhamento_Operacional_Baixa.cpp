/*
 * Sends the current grid row's title or cheque to legal, commercial loss or doubtful, and for the
 * first two also writes the receipt that settles it. A menu click passes an action code to
 * enviaOcorrencia, which skips settled documents and calls login; login confirms a user, checks
 * the right to write off and opens the occurrence window, whose OnCommit runs baixa_titulo or
 * baixa_cheque. The steps share sender_titulo, codigo_tipo_baixa and usuario_aprovacao, which must
 * be set before the occurrence record is created. The row is read from the main query throughout,
 * so its cursor must stay put until login returns. criaConsultasAcoes has to run before any of
 * this.
 */
#include "console/U_Consulta_Acompanhamento_Operacional.h"

#include <exception>
#include <optional>

#include "console/U_Consulta_Acompanhamento_Operacional_Interno.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "db/Database.h"
#include "frame/Rotinas.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "receivables/U_Titulo_Receber_Novo_Ocorrencia.h"
#include "registry/U_Login_Confirmacao.h"
#include "settlement/ValoresLiquidacao.h"
#include "ui/Dialogs.h"

namespace console {

// Sending the current row's title or cheque to legal, commercial loss or
// doubtful: the confirming login, the occurrence and its write-off receipt.

namespace {

// The server's day: one base date for a write-off's amounts, discount and day.
QDateTime diaDoServidor() {
    // Drops the time, so 16:45 becomes 00:00 of the same day and a date limit compares by whole
    // days.
    return QDateTime(frame::ServerNow().date(), QTime(0, 0));
}

// pct % of a value, rounded half away from zero to cents.
plat::Currency percentual(plat::Currency valor, plat::Currency pct) {
    // Two 64-bit raw amounts multiplied can exceed 64 bits, so the product is kept in 128. For
    // 100.00 at 2.5 %, 1000000 × 25000 divided by 100000000 gives 250 cents, that is 2.50.
    __extension__ typedef __int128 Int128;
    const Int128 produto = static_cast<Int128>(valor.raw()) * pct.raw();
    // raw × raw holds the scale twice; /100 for the percentage, /100 more for cents.
    const Int128 divisor = static_cast<Int128>(plat::Currency::kScale) * 100 * 100;
    // Integer division cuts toward zero, so half the divisor is added to the absolute value and
    // the sign put back afterwards. 0.50 at 1 % is half a cent and gives 0.01; -0.50 gives -0.01.
    const Int128 absoluto = produto < 0 ? -produto : produto;
    Int128 centavos = (absoluto + divisor / 2) / divisor;
    if (produto < 0)
        centavos = -centavos;
    // A raw amount has four decimals, so cents are multiplied by 100 to return to it.
    return plat::Currency::fromRaw(static_cast<int64_t>(centavos * 100));
}

// An absent amount becomes Null, not zero, so the receipt can tell an addition that did not apply
// from one of 0.00.
plat::Value moedaOuNulo(const std::optional<plat::Currency>& v) {
    return v ? plat::Value(*v) : plat::Value();
}

}  // namespace

// Only prepares the statements and their links; each is opened by the action that needs it, with
// that row's values. login and the write-offs use these queries without testing that they exist.
void TF_Consulta_Acompanhamento_Operacional::criaConsultasAcoes() {
    // A user may have a record in several companies, and one is taken: the current company's
    // first, otherwise the lowest code. With records in 3, 5 and 8, company 5 gives the one of 5,
    // and company 9 the one of 3.
    Q_PermissaoBloqueioDesbloqueio = acompanhamento::consulta(QStringLiteral(
        "SELECT /*PRG# 3498*/ F.USERNAME, F.NOME, F.AJUSTAR_LIMITE_CLIENTE "
        "FROM TALDA_RH.FUNCIONARIO F WHERE F.USERNAME = SESSION_USER "
        "ORDER BY CASE WHEN F.CODIGO_EMPRESA = PKG_TALDA.GET_EMPRESA() THEN 0 ELSE 1 END, "
        "F.CODIGO_EMPRESA LIMIT 1"));

    // The SELECT and the INSERT share this list, so the dataset's fields and the inserted columns
    // stay the same. A column added here also needs its parameter in the VALUES list and its
    // assignment in the UPDATE.
    const QString colunas = QStringLiteral(
        "ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE, "
        "TIPO_OCORRENCIA, DATA_OCORRENCIA, USUARIO, STATUS, CODIGO_FORNECEDOR, OCORRENCIA, "
        "USUARIO_APROVACAO");
    Qfornecedor = acompanhamento::consulta(
        QStringLiteral("SELECT /*PRG# 3498*/ ") + colunas +
        QStringLiteral(" FROM TALDA_FIN.OCORRENCIA_TITULO_RECEBER WHERE 1 = 0"));
    Qfornecedor->setName(QStringLiteral("Qfornecedor"));
    // A posted occurrence waits in the cache until it is applied, which is what lets login discard
    // it when the action is abandoned.
    Qfornecedor->setCachedUpdates(true);
    UpdateFornecedor.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.OCORRENCIA_TITULO_RECEBER (") + colunas +
        QStringLiteral(") VALUES (:ID_OCORRENCIA_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, "
                       ":SEQUENCIAL_CHEQUE_PRE, :TIPO_OCORRENCIA, :DATA_OCORRENCIA, :USUARIO, "
                       ":STATUS, :CODIGO_FORNECEDOR, :OCORRENCIA, :USUARIO_APROVACAO)"));
    UpdateFornecedor.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.OCORRENCIA_TITULO_RECEBER SET "
        "SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE, TIPO_OCORRENCIA = :TIPO_OCORRENCIA, "
        "DATA_OCORRENCIA = :DATA_OCORRENCIA, USUARIO = :USUARIO, STATUS = :STATUS, "
        "CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR, OCORRENCIA = :OCORRENCIA, "
        "USUARIO_APROVACAO = :USUARIO_APROVACAO "
        "WHERE ID_OCORRENCIA_TITULO_RECEBER = :OLD_ID_OCORRENCIA_TITULO_RECEBER"));
    UpdateFornecedor.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.OCORRENCIA_TITULO_RECEBER "
                       "WHERE ID_OCORRENCIA_TITULO_RECEBER = :OLD_ID_OCORRENCIA_TITULO_RECEBER"));
    Qfornecedor->setUpdateObject(&UpdateFornecedor);
    // The defaults come with the new record: an occurrence left untouched
    // reads as no change.
    Qfornecedor->onNewRecord = [this](plat::DataSet&) { QfornecedorAfterInsert(); };
    DSfornecedor = std::make_unique<plat::DataSource>(Qfornecedor.get());

    // The LEFT JOINs keep the parameters row when an account is not configured: its CONTA comes
    // Null while the flags are still read. An inner join would lose the whole row, and with it
    // every addition and discount.
    Q_Parametros = acompanhamento::consulta(QStringLiteral(
        "SELECT /*PRG# 3498*/ P.REC_ACRESCIMO1_MULTA, P.REC_ACRESCIMO1_MORA, "
        "P.REC_ACRESCIMO2_MULTA, P.REC_ACRESCIMO2_MORA, P.REC_DESCONTO1_DESCONTO_ATE, "
        "P.REC_DESCONTO1_ABATIMENTO, P.REC_DESCONTO2_DESCONTO_ATE, P.REC_DESCONTO2_ABATIMENTO, "
        "A1.CONTA REC_ACRESCIMO1, A2.CONTA REC_ACRESCIMO2, D1.CONTA REC_DESCONTO1, "
        "D2.CONTA REC_DESCONTO2 "
        "FROM TALDA_FIN.PARAMETROS P "
        "LEFT JOIN TALDA_FIS.CONTA_CONTABIL A1 ON A1.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO1 "
        "LEFT JOIN TALDA_FIS.CONTA_CONTABIL A2 ON A2.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO2 "
        "LEFT JOIN TALDA_FIS.CONTA_CONTABIL D1 ON D1.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO1 "
        "LEFT JOIN TALDA_FIS.CONTA_CONTABIL D2 ON D2.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO2 "
        "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Amounts at one base date, the server's day, passed to every package call.
    Qtitulo = acompanhamento::consulta(QStringLiteral(
        "SELECT /*PRG# 3498*/ V.SEQUENCIAL_TITULO_RECEBER, V.DATA_VENCIMENTO, V.DATA_DESCONTO, "
        "V.DESCONTO, V.DESCONTO1, V.DESCONTO2, V.ABATIMENTO, "
        "PKG_TITULO_RECEBER.VALOR_ABERTO(V.SEQUENCIAL_TITULO_RECEBER, "
        "CAST(:DATA_BASE AS timestamp)) VALOR_ABERTO, "
        "PKG_TITULO_RECEBER.DIAS_ATRASO(V.DATA_VENCIMENTO, CAST(:DATA_BASE AS timestamp)) "
        "DIAS_ATRASO, "
        "PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, "
        "CAST(:DATA_BASE AS timestamp)) VALOR_MULTA, "
        "PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, "
        "CAST(:DATA_BASE AS timestamp)) VALOR_MORA, "
        "PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, "
        "CAST(:DATA_BASE AS timestamp)) VALOR_ATUALIZADO "
        "FROM TALDA_FIN.V_TITULO_RECEBER_ABERTO V "
        "WHERE V.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
        "AND V.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "AND V.CODIGO_EMPRESA_LOCAL IS NOT DISTINCT FROM CAST(:CODIGO_EMPRESA_LOCAL AS numeric) "
        "AND TALDA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1"));
    // A cheque's interest is derived as its updated amount less its open amount: 512.30 less
    // 500.00 gives 12.30. IS NOT DISTINCT FROM lets a Null local company match a Null one, where a
    // plain = would find no row. A settled cheque returns nothing, which abreParaBaixa reports as
    // no longer open.
    QtituloVI = acompanhamento::consulta(QStringLiteral(
        "SELECT /*PRG# 3498*/ C.SEQUENCIAL_CHEQUE_PRE, "
        "PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, CAST(:DATA_BASE AS timestamp)) "
        "VALOR_ABERTO, "
        "PKG_CHEQUE_PRE.VALOR_ATUALIZADO(C.SEQUENCIAL_CHEQUE_PRE, CAST(:DATA_BASE AS timestamp)) "
        "VALOR_ATUALIZADO, "
        "PKG_CHEQUE_PRE.VALOR_ATUALIZADO(C.SEQUENCIAL_CHEQUE_PRE, CAST(:DATA_BASE AS timestamp)) "
        "- PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, CAST(:DATA_BASE AS timestamp)) "
        "VALOR_MORA "
        "FROM TALDA_FIN.CHEQUE_PRE C "
        "WHERE C.SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE AND C.DATA_BAIXA IS NULL "
        "AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "AND C.CODIGO_EMPRESA_LOCAL IS NOT DISTINCT FROM CAST(:CODIGO_EMPRESA_LOCAL AS numeric)"));
}

// ------------------------------------------------------------------ occurrences and write-off

void TF_Consulta_Acompanhamento_Operacional::EnviarJurdico1Click() {
    // Code 1 asks for the legal write-off permission, records an occurrence of type J and writes a
    // receipt.
    if (EnviarJurdico1->isEnabled())
        enviaOcorrencia(1);
}

void TF_Consulta_Acompanhamento_Operacional::EnviarPerdasMercantis1Click() {
    // Code 2 follows the same road as legal, with the commercial loss permission and type P.
    if (EnviarPerdasMercantis1->isEnabled())
        enviaOcorrencia(2);
}

void TF_Consulta_Acompanhamento_Operacional::EnviarDuvidoso1Click() {
    // Code 3 records an occurrence of type D and nothing more: the document stays open, so neither
    // the second-person rule nor a write-off permission is asked for.
    if (EnviarDuvidoso1->isEnabled())
        enviaOcorrencia(3);
}

// Runs one action on the current row and then repeats the search, also when the action failed or
// was cancelled. Without a current row it does nothing, not even the search.
void TF_Consulta_Acompanhamento_Operacional::enviaOcorrencia(int sender) {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (!temLinhaAtual())
        return;
    // An error is held here so that the search can run first, and is thrown again afterwards for
    // the caller to show.
    std::exception_ptr erro;
    try {
        const bool cheque =
            q.fieldByName(QStringLiteral("ESPECIE")).asString() == QLatin1String("CHE");
        // The two kinds are settled by different marks: a cheque by a dated receipt in its
        // receipts table, a title by its own DATA_BAIXA.
        auto baixa = acompanhamento::consulta(
            cheque ? QStringLiteral("SELECT /*PRG# 3498*/ COUNT(*) FROM "
                                    "TALDA_FIN.RECEBIMENTO_CHEQUE_FATURA WHERE "
                                    "SEQUENCIAL_CHEQUE_PRE = :CHAVE AND DATA IS NOT NULL")
                   : QStringLiteral("SELECT /*PRG# 3498*/ COUNT(*) FROM TALDA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE "
                                    "AND DATA_BAIXA IS NOT NULL"));
        baixa->paramByName(QStringLiteral("CHAVE"))
            .setValue(q.fieldByName(cheque ? QStringLiteral("SEQUENCIAL_CHEQUE_PRE")
                                           : QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
                          .value());
        baixa->open();
        // COUNT(*) returns one row even when nothing matches, so the field can be read without an
        // empty test.
        const bool baixado = baixa->field(0).asInteger() > 0;
        // A title or cheque settled meanwhile is passed over without a word.
        if (!baixado) {
            // Set before login, because the permission check, the new record's type and the
            // receipt decision all read it.
            sender_titulo = sender;
            login();
        }
    } catch (...) {
        erro = std::current_exception();
    }
    // The grid shows what the action left, whatever happened.
    b_LocalizaClick();
    if (erro)
        std::rethrow_exception(erro);
}

// Each early return comes before the occurrence dataset is touched, so a refused or cancelled
// confirmation leaves nothing to undo. From there on, the local guards undo the state on return
// and on exception alike.
void TF_Consulta_Acompanhamento_Operacional::login() {
    // Both windows live only during the action and go on every road.
    acompanhamento::LiberaJanela liberaLogin;
    auto* confirmacao = plat::Form::create<registry::TF_Login_Confirmacao>(this);
    liberaLogin.form = confirmacao;
    confirmacao->Senha->clear();
    confirmacao->showModal();
    // Only a password that was given and proved sets conectou; the window
    // clears its password field as soon as it tries one.
    if (!confirmacao->conectou)
        return;

    // The permission is asked for the row's own company, since one search can list several.
    const QString usuario = confirmacao->current_user;
    const plat::Value empresa =
        Q_Acompanhamento_Operacional->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    // A write-off needs a second person: the clerk cannot confirm his own.
    if (sender_titulo != 3 && registry::recusaAprovacaoPropria(usuario)) {
        cxGridPrincipalDBTableView1->setFocus();
        return;
    }
    // Only the check that belongs to the action runs, and besides answering it stores the
    // write-off type in codigo_tipo_baixa for the receipt.
    if ((sender_titulo == 2 && !permissao_baixa_perda_mercantil(usuario, empresa)) ||
        (sender_titulo == 1 && !permissao_baixa_juridico(usuario, empresa))) {
        cxGridPrincipalDBTableView1->setFocus();
        return;
    }

    // The approver goes with the occurrence and the write-off of this action only.
    usuario_aprovacao = usuario;
    // Holds a reference to the member and clears it on leaving login, by return or exception, so
    // that the next action cannot inherit this approver.
    struct Esquece {
        QString& aprovador;
        ~Esquece() { aprovador.clear(); }
    } esquece{usuario_aprovacao};
    // Opened by the first action and left open; later ones append to the same dataset.
    if (!Qfornecedor->active())
        Qfornecedor->open();
    struct Descarta {
        plat::Query* q;
        // What was not saved is not left in the cache for the next action.
        ~Descarta() {
            // A record still being edited is cancelled first, then rows posted but not applied are
            // dropped. Errors are swallowed because this may run while another exception is
            // unwinding, and one leaving a destructor would end the program.
            try {
                if (q->active() && q->editing())
                    q->cancel();
                if (q->active() && q->updatesPending())
                    q->cancelUpdates();
            } catch (...) {
            }
        }
    } descarta{Qfornecedor.get()};
    // Declared after descarta, so it is destroyed before it: the window bound to DSfornecedor is
    // released first, and only then are the rows it showed cancelled.
    acompanhamento::LiberaJanela liberaOcorrencia;
    auto* ocorrencia = plat::Form::create<receivables::TF_Titulo_Receber_Novo_Ocorrencia>(
        this, DSfornecedor.get());
    liberaOcorrencia.form = ocorrencia;
    ocorrencia->sender_titulo = sender_titulo;
    // The receipt goes in the occurrence's transaction: both are saved or neither.
    ocorrencia->OnCommit = [this](bool excluindo) {
        // Deleting an occurrence writes no receipt, and neither does sending to doubtful.
        if (excluindo || (sender_titulo != 1 && sender_titulo != 2))
            return;
        // The kind is read from the grid's row at commit time, which is why the search is repeated
        // only after login has returned.
        if (Q_Acompanhamento_Operacional->fieldByName(QStringLiteral("ESPECIE")).asString() !=
            QLatin1String("TIT")) {
            baixa_cheque();
        } else {
            baixa_titulo();
        }
    };
    // The new record takes its defaults through onNewRecord, which reads sender_titulo and
    // usuario_aprovacao, so both are already set here.
    ocorrencia->NovoRegistro(*Qfornecedor);
}

// Compares the type the company's parameters name for this operation with the types granted to the
// user. If the company sets 7 and the user holds 2 and 7, the row found is 7 and it is kept for
// the receipt. tipo is a column name placed in the SQL text, since a column cannot be bound as a
// parameter; it must come from a constant in the code.
bool TF_Consulta_Acompanhamento_Operacional::permissaoBaixa(const QString& usuario,
                                                            const plat::Value& empresa,
                                                            const char* tipo) {
    auto q = acompanhamento::consulta(
        QStringLiteral("SELECT /*PRG# 3498*/ TBU.CODIGO_TIPO_BAIXA "
                       "FROM TALDA_FIN.TIPO_BAIXA_USUARIO TBU "
                       "JOIN TALDA_FIN.PARAMETROS P ON P.%1 = TBU.CODIGO_TIPO_BAIXA "
                       "WHERE TBU.USUARIO = :USUARIO "
                       "AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")
            .arg(QLatin1String(tipo)));
    q->paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q->open();
    // Empty covers three cases: the user lacks the type, the company has no parameters row, or the
    // row names no type. All three are refused with the same message.
    if (q->isEmpty()) {
        plat::messageDlg(QStringLiteral("O usuário ") + usuario +
                             QStringLiteral(" não tem permissão para esta operação"),
                         plat::MsgType::Error, plat::Btn::Ok);
        return false;
    }
    codigo_tipo_baixa = q->field(0).asInteger();
    return true;
}

bool TF_Consulta_Acompanhamento_Operacional::permissao_baixa_juridico(const QString& usuario,
                                                                      const plat::Value& empresa) {
    return permissaoBaixa(usuario, empresa, "TIPO_BAIXA_JURIDICO");
}

bool TF_Consulta_Acompanhamento_Operacional::permissao_baixa_perda_mercantil(
    const QString& usuario, const plat::Value& empresa) {
    return permissaoBaixa(usuario, empresa, "TIPO_BAIXA_PERDA_MERCANTIL");
}

// Fills the new occurrence from the current grid row and the action under way. CODIGO_FORNECEDOR
// and OCORRENCIA are not set here.
void TF_Consulta_Acompanhamento_Operacional::QfornecedorAfterInsert() {
    plat::Query& o = *Qfornecedor;
    plat::Query& q = *Q_Acompanhamento_Operacional;
    // The number is drawn when the record is created, not when it is saved, so an abandoned
    // occurrence leaves a gap in the sequence.
    o.fieldByName(QStringLiteral("ID_OCORRENCIA_TITULO_RECEBER"))
        .setAsInteger(
            frame::NextSequenceValue(QStringLiteral("talda_fin.sq_ocorrencia_titulo_receber")));
    // One of the two keys is filled and the other stays Null; that tells whether the occurrence
    // belongs to a title or to a cheque.
    if (q.fieldByName(QStringLiteral("ESPECIE")).asString() == QLatin1String("TIT")) {
        o.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
            .setValue(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
    } else {
        o.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
            .setValue(q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value());
    }
    // The empty first entry lets the action code serve as the index: 1 gives J, 2 gives P, 3 gives
    // D. A code outside 1 to 3 gives an empty type.
    static const char* const kTipos[] = {"", "J", "P", "D"};
    o.fieldByName(QStringLiteral("TIPO_OCORRENCIA"))
        .setAsString(
            QLatin1String(sender_titulo >= 1 && sender_titulo <= 3 ? kTipos[sender_titulo] : ""));
    // Keeps the time of day, unlike the receipt's DATA, which is the bare day.
    o.fieldByName(QStringLiteral("DATA_OCORRENCIA")).setAsDateTime(frame::ServerNow());
    // USUARIO is the session's user, who started the action; the one who confirmed it goes in
    // USUARIO_APROVACAO.
    o.fieldByName(QStringLiteral("USUARIO")).setAsString(frame::CurrentDbUser());
    o.fieldByName(QStringLiteral("USUARIO_APROVACAO")).setAsString(usuario_aprovacao);
    o.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("A"));
}

void TF_Consulta_Acompanhamento_Operacional::travaDocumentoListado(bool cheque) {
    // The confirmation was given for what the console listed: another session
    // may have settled some of it since.
    const plat::Query& q = *Q_Acompanhamento_Operacional;
    // The settlement functions take a list of keys with expected amounts; here it has one entry,
    // with the open amount as the grid shows it. If 800.00 was listed and 300.00 has been received
    // since, the 500.00 left is less than expected and the write-off is refused.
    const std::vector<settlement::BaixaDocumento> baixa = {
        {q.fieldByName(cheque ? QStringLiteral("SEQUENCIAL_CHEQUE_PRE")
                              : QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
             .asInteger(),
         q.fieldByName(QStringLiteral("VALOR_ABERTO")).asCurrency()}};
    if (cheque)
        settlement::TravaCheques(frame::db(), baixa);
    else
        settlement::TravaTitulos(frame::db(), baixa);
}

namespace {

// The company whose financial parameters apply to the row: its local one.
plat::Value empresaDosParametros(const plat::Query& q) {
    // A row of company 1 with local company 4 uses the parameters of 4; with a Null local company
    // it uses those of 1.
    const plat::Value local = q.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).value();
    return local.isNull() ? q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value() : local;
}

// The amounts of one receipt, for titles and cheques alike. An empty addition is stored as Null
// but counts as zero in the net amount; the discounts start at zero and are always stored as
// amounts.
struct Recebimento {
    plat::Currency bruto;
    std::optional<plat::Currency> acrescimo1, acrescimo2;
    plat::Currency desconto1, desconto2;
    plat::Currency liquido() const {
        return settlement::ValorLiquido({bruto, acrescimo1.value_or(plat::Currency()),
                                         acrescimo2.value_or(plat::Currency()), desconto1,
                                         desconto2});
    }
};

// Binds the parameters common to both receipt tables; the document's key differs between them and
// is bound by the caller.
void bindRecebimento(plat::Query& insere, const Recebimento& r, const plat::Query& parametros,
                     qint64 tipoBaixa, const QDateTime& dia, const QString& aprovador) {
    // Without a parameters row the accounts are stored as Null and the receipt is still written.
    auto conta = [&](const char* nome) {
        return parametros.isEmpty() ? plat::Value()
                                    : parametros.fieldByName(QLatin1String(nome)).value();
    };
    insere.paramByName(QStringLiteral("CODIGO_TIPO_BAIXA")).setAsInteger(tipoBaixa);
    insere.paramByName(QStringLiteral("VALOR_BRUTO")).setAsCurrency(r.bruto);
    insere.paramByName(QStringLiteral("VALOR_LIQUIDO")).setAsCurrency(r.liquido());
    insere.paramByName(QStringLiteral("ACRESCIMO1")).setValue(moedaOuNulo(r.acrescimo1));
    insere.paramByName(QStringLiteral("ACRESCIMO2")).setValue(moedaOuNulo(r.acrescimo2));
    insere.paramByName(QStringLiteral("DESCONTO1")).setAsCurrency(r.desconto1);
    insere.paramByName(QStringLiteral("DESCONTO2")).setAsCurrency(r.desconto2);
    insere.paramByName(QStringLiteral("DATA")).setAsDateTime(dia);
    insere.paramByName(QStringLiteral("CONTA_ACRESCIMO1")).setValue(conta("REC_ACRESCIMO1"));
    insere.paramByName(QStringLiteral("CONTA_ACRESCIMO2")).setValue(conta("REC_ACRESCIMO2"));
    insere.paramByName(QStringLiteral("CONTA_DESCONTO1")).setValue(conta("REC_DESCONTO1"));
    insere.paramByName(QStringLiteral("CONTA_DESCONTO2")).setValue(conta("REC_DESCONTO2"));
    insere.paramByName(QStringLiteral("USUARIO_APROVACAO")).setAsString(aprovador);
}

// Paired by position with kValoresRecebimento below: a column added or moved here must change
// there too, and needs its value in bindRecebimento.
const char* const kColunasRecebimento =
    "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, "
    "DESCONTO2, DATA, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, "
    "USUARIO_APROVACAO";
const char* const kValoresRecebimento =
    ":CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, "
    ":DESCONTO2, :DATA, :CONTA_ACRESCIMO1, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2, "
    ":USUARIO_APROVACAO";

// The row's financial parameters, and its title or cheque (doc, keyed by
// chave) as it stands on the day of the write-off; one no longer open is
// refused, named as oDocumento.
void abreParaBaixa(plat::Query& parametros, plat::Query& doc, const plat::Query& linha,
                   const char* chave, const QDateTime& dia, const char* oDocumento) {
    // The queries are members used again by each action, so they are closed first and read anew
    // with this row's values.
    parametros.close();
    parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresaDosParametros(linha));
    parametros.open();
    doc.close();
    // Parameter and grid field share one name, so chave serves for both.
    for (const char* campo : {chave, "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL"}) {
        doc.paramByName(QLatin1String(campo))
            .setValue(linha.fieldByName(QLatin1String(campo)).value());
    }
    doc.paramByName(QStringLiteral("DATA_BASE")).setAsDateTime(dia);
    doc.open();
    // A missing parameters row is accepted, a missing document is not: the throw stops the
    // write-off before its insert.
    if (doc.isEmpty()) {
        throw plat::Error(QString::fromUtf8(oDocumento) +
                          linha.fieldByName(QStringLiteral("DOCUMENTO")).asString() +
                          QStringLiteral(" não está mais em aberto."));
    }
}

}  // namespace

void TF_Consulta_Acompanhamento_Operacional::baixa_titulo() {
    // The lock comes before any amount is read. Taken later, another session could settle part of
    // the title between the reading and the insert, and the receipt would carry an outdated
    // amount.
    travaDocumentoListado(false);
    plat::Query& q = *Q_Acompanhamento_Operacional;
    // Read once and used for the amounts, the discount limit and the receipt's DATA; a second
    // reading could fall after midnight and mix two days.
    const QDateTime dia = diaDoServidor();
    plat::Query& p = *Q_Parametros;
    plat::Query& t = *Qtitulo;
    abreParaBaixa(p, t, q, "SEQUENCIAL_TITULO_RECEBER", dia, "O título ");
    // A flag counts as off when there is no parameters row, so the title is then written off
    // without additions or discounts.
    auto liga = [&](const char* flag) {
        return !p.isEmpty() && p.fieldByName(QLatin1String(flag)).asInteger() == 1;
    };
    auto valor = [&](const char* campo) {
        return t.fieldByName(QLatin1String(campo)).asCurrency();
    };

    Recebimento r;
    r.bruto = valor("VALOR_ABERTO");
    // A title not yet overdue keeps both additions empty, so they are stored as Null.
    if (t.fieldByName(QStringLiteral("DIAS_ATRASO")).asInteger() > 0) {
        // Fine and interest flagged on the same addition are added together.
        auto soma = [&](std::optional<plat::Currency>& acrescimo, const char* multa,
                        const char* mora) {
            // The first flag that applies turns the empty addition into an amount, starting from
            // zero.
            if (liga(multa))
                acrescimo = acrescimo.value_or(plat::Currency()) + valor("VALOR_MULTA");
            if (liga(mora))
                acrescimo = acrescimo.value_or(plat::Currency()) + valor("VALOR_MORA");
        };
        // With a fine of 20.00 and interest of 5.00 both flagged on the first addition, acrescimo1
        // becomes 25.00 and acrescimo2 stays empty.
        soma(r.acrescimo1, "REC_ACRESCIMO1_MULTA", "REC_ACRESCIMO1_MORA");
        soma(r.acrescimo2, "REC_ACRESCIMO2_MULTA", "REC_ACRESCIMO2_MORA");
    }
    const plat::Field& dataDesconto = t.fieldByName(QStringLiteral("DATA_DESCONTO"));
    // The last discount day still counts. Without a discount date, or after it, the rebate in
    // ABATIMENTO is not given either.
    if (!dataDesconto.isNull() && dia.date() <= dataDesconto.asDateTime().date()) {
        // The percentage applies to the open amount and is added to each flagged discount's fixed
        // value: 1000.00 open at 2 % gives 20.00, and with a DESCONTO1 of 15.00 desconto1 is
        // 35.00.
        const plat::Currency porcentagem = percentual(r.bruto, valor("DESCONTO"));
        if (liga("REC_DESCONTO1_DESCONTO_ATE"))
            r.desconto1 = valor("DESCONTO1") + porcentagem;
        if (liga("REC_DESCONTO2_DESCONTO_ATE"))
            r.desconto2 = valor("DESCONTO2") + porcentagem;
        // Comes after the assignments above because it adds to them: a rebate of 10.00 takes the
        // 35.00 to 45.00. With only this flag on, the discount is the rebate alone.
        if (liga("REC_DESCONTO1_ABATIMENTO"))
            r.desconto1 += valor("ABATIMENTO");
        if (liga("REC_DESCONTO2_ABATIMENTO"))
            r.desconto2 += valor("ABATIMENTO");
    }

    plat::Query insere;
    insere.sql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.RECEBIMENTO_FATURA /*PRG# 3498*/ "
                       "(SEQUENCIAL_TITULO_RECEBER, %1) VALUES "
                       "(:SEQUENCIAL_TITULO_RECEBER, %2)")
            .arg(QLatin1String(kColunasRecebimento), QLatin1String(kValoresRecebimento)));
    insere.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setValue(t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
    bindRecebimento(insere, r, p, codigo_tipo_baixa, dia, usuario_aprovacao);
    // Does not commit: the receipt belongs to the transaction of the occurrence window that called
    // it.
    insere.execSql();
}

// Same order as for a title: lock, read, insert. A cheque's receipt carries interest as its only
// addition and no discount.
void TF_Consulta_Acompanhamento_Operacional::baixa_cheque() {
    travaDocumentoListado(true);
    plat::Query& q = *Q_Acompanhamento_Operacional;
    const QDateTime dia = diaDoServidor();
    plat::Query& p = *Q_Parametros;
    plat::Query& c = *QtituloVI;
    abreParaBaixa(p, c, q, "SEQUENCIAL_CHEQUE_PRE", dia, "O cheque ");
    Recebimento r;
    r.bruto = c.fieldByName(QStringLiteral("VALOR_ABERTO")).asCurrency();
    // The additions start at zero, not empty, so a cheque's receipt stores 0.00 where a title's
    // would store Null.
    r.acrescimo1 = plat::Currency();
    r.acrescimo2 = plat::Currency();
    const plat::Currency mora = c.fieldByName(QStringLiteral("VALOR_MORA")).asCurrency();
    // A zero or negative difference between updated and open amount adds nothing.
    if (mora > plat::Currency()) {
        // The interest goes whole to one addition: the first when its flag is on, otherwise the
        // second, also when there is no parameters row. Interest of 12.30 is thus never left out
        // of the receipt.
        const bool naPrimeira =
            !p.isEmpty() && p.fieldByName(QStringLiteral("REC_ACRESCIMO1_MORA")).asInteger() == 1;
        (naPrimeira ? r.acrescimo1 : r.acrescimo2) = mora;
    }

    plat::Query insere;
    // This table's own key is drawn from its sequence inside the statement, so it needs no
    // parameter.
    insere.sql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.RECEBIMENTO_CHEQUE_FATURA /*PRG# 3498*/ "
                       "(ID_RECEBIMENTO_CHEQUE_FATURA, SEQUENCIAL_CHEQUE_PRE, %1) VALUES "
                       "(NEXTVAL('talda_fin.sq_recebimento_cheque_fatura'), "
                       ":SEQUENCIAL_CHEQUE_PRE, %2)")
            .arg(QLatin1String(kColunasRecebimento), QLatin1String(kValoresRecebimento)));
    insere.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
        .setValue(c.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value());
    bindRecebimento(insere, r, p, codigo_tipo_baixa, dia, usuario_aprovacao);
    insere.execSql();
}

}  // namespace console
