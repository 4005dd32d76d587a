/*
 * Drives a payable title from list button to stored row. The button handlers pass Q_TituloPagar to
 * the form in detalhe_, while the dataset's events fill defaults, vet posts and deletes, and
 * finish the work after a post or at the start of an edit. The checks share one way to refuse:
 * show a message, then throw plat::SilentAbort, so a check that returns lets the operation go on.
 * Some steps before a post also write fields that later ones read, which fixes their order.
 * Handlers that may run without the form test detalhe_ first.
 */
#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_Preview.h"
#include "payables/TituloPagarRelatorio.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

// The title record's life: the list's New, Change and Delete, the defaults
// of a new title, the checks before it is posted, what follows a post and
// the start of an edit.

namespace payables {

namespace {

// Gives a reference into the dataset, so a set call on the result changes the current record
// directly. Names are read as Latin-1, which suits the plain ASCII column names used here.
plat::Field& campo(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

// Turns a null field into an empty Value, so a query parameter bound from it is null and not some
// leftover zero or blank. The comparisons with oldValue and with the stored due date use the same
// form.
plat::Value valorDe(const plat::Field& f) {
    return f.isNull() ? plat::Value() : f.value();
}

QString dataCurta(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString quantia(const plat::Field& f) {
    return plat::fmt::formatFloat(QStringLiteral("###,###,##0.00"), f.asCurrency());
}

}  // namespace

// ------------------------------------------------------------------ buttons

void TF_Titulo_Pagar::B_NovoClick() {
    // AtivaOuDesativa must be set on each path that opens the form, because B_AlteraClick leaves
    // it false after showing a title read-only. The same goes for b_parcela, which a change
    // disables and only this handler enables again.
    detalhe_->AtivaOuDesativa = true;
    detalhe_->b_parcela->setEnabled(true);
    detalhe_->NovoRegistro(*Q_TituloPagar);
}

// Reads the dataset's current row, so it has to be called before the edit or delete it describes.
// The caller supplies the opening part that identifies the title: its key for a change, its number
// for a delete.
QString TF_Titulo_Pagar::logDoTitulo(const QString& primeiro) const {
    plat::Query& q = *Q_TituloPagar;
    return primeiro + QStringLiteral("; Emissao: ") + campo(q, "DATA_EMISSAO").asString() +
           QStringLiteral("; Vencimento: ") + campo(q, "DATA_VENCIMENTO").asString() +
           QStringLiteral("; Valor: ") + quantia(campo(q, "VALOR")) + QStringLiteral("; Baixa: ") +
           campo(q, "DATA_BAIXA").asString() + QStringLiteral("; Valor Pago: ") +
           quantia(campo(q, "VALOR_PAGO"));
}

// Approved or visaed titles open read-only unless the company lets them be
// changed.
void TF_Titulo_Pagar::B_AlteraClick() {
    forms::TF_EntryGrid2::B_AlteraClick();
    plat::Query& q = *Q_TituloPagar;
    if (!q.active() || q.isEmpty())
        return;
    bool altera = true;
    // With no approval and no visa the title stays editable and the query below is not run.
    // Otherwise the answer comes from Q_BloqueiaAlteracaoTitulo for the title's company.
    if (campo(q, "EXISTE_APROVACAO").asInteger() != 0 ||
        campo(q, "EXISTE_VISTO").asInteger() != 0) {
        plat::Query& b = *Q_BloqueiaAlteracaoTitulo;
        // The query may still be open for the company of an earlier title; closing it before
        // setting the parameter makes the open below fetch the row for this one.
        b.close();
        b.paramByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(valorDe(campo(q, "CODIGO_EMPRESA")));
        b.open();
        // Despite the query's name, a non-zero first field is what permits the change. No row, a
        // null or a zero all leave altera false, so a company without a setting gets the read-only
        // form.
        altera = !b.isEmpty() && !b.field(0).isNull() && b.field(0).asInteger() != 0;
    }
    if (altera) {
        detalhe_->AtivaOuDesativa = true;
        // Built before AlteraRegistro runs, so the log holds the title's values as they were
        // before the user touched them.
        Log_Talda = logDoTitulo(QStringLiteral("Chave: ") +
                                campo(q, "SEQUENCIAL_TITULO_PAGAR").asString()) +
                    QStringLiteral("; Local de cobrança: ") +
                    campo(q, "CODIGO_EMPRESA_LOCAL").asString();
        detalhe_->b_parcela->setEnabled(false);
        detalhe_->AlteraRegistro(q);
    } else {
        detalhe_->AtivaOuDesativa = false;
        // This branch bypasses AlteraRegistro and shows the form itself, so it also has to hand
        // over the dataset.
        detalhe_->MainTable = &q;
        detalhe_->showModal();
    }
    // Runs after both branches, once the form call has returned.
    detalhe_->ReabreTotal();
}

void TF_Titulo_Pagar::B_ExcluiClick() {
    forms::TF_EntryGrid2::B_ExcluiClick();
    plat::Query& q = *Q_TituloPagar;
    if (!q.active() || q.isEmpty())
        return;
    detalhe_->AtivaOuDesativa = true;
    // Taken while the row still exists; after ExcluiRegistro the dataset may stand on another
    // title.
    Log_Talda = logDoTitulo(QStringLiteral("Número: ") + campo(q, "NUMERO_TITULO").asString());
    detalhe_->ExcluiRegistro(q);
}

void TF_Titulo_Pagar::B_PrintClick() {
    plat::Query& q = *Q_TituloPagar;
    if (!q.active())
        return;
    RelatorioTitulosPagar relatorio(q);
    relatorio.ppAbertos->checked = CheckBox1->checked();
    relatorio.ppLiquidados->checked = CheckBox2->checked();
    relatorio.ppVencidos->checked = CheckBox3->checked();
    relatorio.ppPagFor->checked = CheckBox4->checked();
    relatorio.ppLblEmpresa->caption = Combo_Empresa->currentText();
    relatorio.ppNomeUsuario->caption =
        QStringLiteral("Usuário: ") + frame::CurrentDbUser().trimmed();
    try {
        relatorio.ppLogo->picture = frame::CompanyLogo();
    } catch (const std::exception&) {
        // A listing without the logo still serves.
    }
    // The list stays still while the report goes through its rows.
    plat::WaitCursor espera;
    Grid->setUpdatesEnabled(false);
    // The destructor turns painting back on however the preview ends, by a normal return or by an
    // exception. Without it, an exception from Mostra would leave the grid frozen.
    struct Descongela {
        QWidget* w;
        ~Descongela() { w->setUpdatesEnabled(true); }
    } descongela{Grid};
    forms::TF_Preview::Mostra(relatorio, this);
}

// Does not return: the exception ends the dataset operation in progress, and callers rely on that
// by placing no return after the call. Its type is SilentAbort because the user has already been
// told the reason here.
void TF_Titulo_Pagar::abandona(const QString& text, plat::MsgType type) {
    plat::messageDlg(text, type, plat::Btn::Ok);
    throw plat::SilentAbort();
}

// Titles of invoices, contracts, advances and conversions are deleted by
// their own screens; approval states keep a title.
void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete() {
    plat::Query& q = *Q_TituloPagar;
    const QString origem = campo(q, "ORIGEM").asString();
    // The test is skipped when v_origem is "O". In other cases a title of origin M, T, A or O is
    // refused, while one of origin D, the default of a new title, passes on to the approval
    // checks.
    if (v_origem != QLatin1String("O") && QStringList({"M", "T", "A", "O"}).contains(origem)) {
        abandona(QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de "
                                "Entradas, Contratos, Adiantamentos e Conversão por suas "
                                "respectivas Telas!"),
                 plat::MsgType::Information);
    }
    // Only the value "1" switches approval on; with anything else the delete goes ahead without
    // looking at approval rows.
    if (frame::ConfigValue(QStringLiteral("APROVACAO_PAGAMENTO")).toString() != QLatin1String("1"))
        return;
    // One pass over the title's approval rows yields three counts, by type A, V and R. The
    // aggregate returns exactly one row even when the title has none, so the fields can be read
    // without an isEmpty test.
    auto tipos = frame::AbreConsulta(
        QStringLiteral(
            "SELECT /*PRG #4043*/ COUNT(*) FILTER (WHERE TIPO = 'A') A, "
            "COUNT(*) FILTER (WHERE TIPO = 'V') V, COUNT(*) FILTER (WHERE TIPO = 'R') R "
            "FROM TALDA_FIN.TITULO_PAGAR_APROVACAO WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
        {{"CHAVE", valorDe(campo(q, "SEQUENCIAL_TITULO_PAGAR"))}});
    // The order decides which message appears: a title with one A row and two V rows is reported
    // as approved, not as visaed.
    if (tipos->field(0).asInteger() > 0)
        abandona(QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"),
                 plat::MsgType::Information);
    if (tipos->field(1).asInteger() > 0)
        abandona(QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"),
                 plat::MsgType::Information);
    if (tipos->field(2).asInteger() > 0)
        abandona(QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"),
                 plat::MsgType::Information);
}

// ------------------------------------------------------------------ defaults

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert() {
    plat::Query& q = *Q_TituloPagar;
    // The key is drawn at insert, not at post, because the checks before the post already bind it
    // in their queries. A cancelled insert therefore leaves a gap in the sequence.
    campo(q, "SEQUENCIAL_TITULO_PAGAR")
        .setAsInteger(frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_TITULO_PAGAR")));
    const qint64 escolhida = Combo_Empresa->keyValue().toInt();
    const plat::Value sessao = frame::CurrentCompany();
    // The company picked in the list's combo wins; a key of 0 means none is picked and the
    // session's company is used. With 7 picked and a session in company 1, the title starts in
    // company 7.
    const plat::Value empresa =
        escolhida != 0 ? plat::Value(static_cast<long long>(escolhida)) : sessao;
    auto nomeEmpresa = [](const plat::Value& codigo) {
        return frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                  QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                                  QString(), codigo);
    };
    campo(q, "CODIGO_EMPRESA").setValue(empresa);
    campo(q, "RAZAO_SOCIAL_EMPRESA").setValue(nomeEmpresa(empresa));
    // The collection place is looked up by the session's company, not by the one picked in the
    // combo, and falls back to the session's company when the parameter is null.
    plat::Value local = frame::LookupValue(QStringLiteral("TALDA_FIN.PARAMETROS"),
                                           QStringLiteral("CODIGO_EMPRESA_LOCAL_TIT_PAGAR"),
                                           QStringLiteral("CODIGO_EMPRESA"), QString(), sessao);
    if (local.isNull())
        local = sessao;
    campo(q, "CODIGO_EMPRESA_LOCAL").setValue(local);
    campo(q, "RAZAO_SOCIAL_LOCAL").setValue(nomeEmpresa(local));
    campo(q, "CODIGO_USUARIO").setAsInteger(frame::CodigoUsuarioAtual());
    // Origin D is what habilitarDataEmissao looks for, so titles started here are the ones subject
    // to the emission window.
    campo(q, "ORIGEM").setAsString(QStringLiteral("D"));
    campo(q, "USUARIO_CRIACAO").setAsString(frame::CurrentDbUser());
    campo(q, "MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("00"));
    // Amounts start at zero and not null, so they show and add up as numbers from the start.
    for (const char* nome :
         {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
          "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
          "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        campo(q, nome).setAsInteger(0);
    // These two fields say the same thing in two forms and must agree. Before a post TIPO_DESCONTO
    // is derived again from DESC_TIPO_DESCONTO, so the description is the one that counts.
    campo(q, "TIPO_DESCONTO").setAsString(QStringLiteral("P"));
    campo(q, "DESC_TIPO_DESCONTO").setAsString(QStringLiteral("%"));

    // Picks the default species among those the user is allowed: DUP if available, else TIT, else
    // the first other code in alphabetical order. A user allowed only TIT and ABC gets TIT, since
    // ORDEM sorts before the code. The join on the user is repeated in each part because each part
    // is a query of its own.
    auto especie = frame::AbreConsulta(
        QStringLiteral(
            "SELECT * FROM (SELECT /*PRG #4043*/ 1 ORDEM, E.SEQUENCIAL_ESPECIE_TITULO, "
            "E.CODIGO_ESPECIE, E.DESCRICAO FROM TALDA_FIN.ESPECIE_TITULO E "
            "JOIN TALDA_FIN.ESPECIE_TITULO_USUARIO U ON U.ID_ESPECIE_TITULO = "
            "E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO WHERE E.CODIGO_ESPECIE = 'DUP' "
            "UNION ALL SELECT 2, E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO "
            "FROM TALDA_FIN.ESPECIE_TITULO E JOIN TALDA_FIN.ESPECIE_TITULO_USUARIO U "
            "ON U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO "
            "WHERE E.CODIGO_ESPECIE = 'TIT' "
            "UNION ALL SELECT 3, E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO "
            "FROM TALDA_FIN.ESPECIE_TITULO E JOIN TALDA_FIN.ESPECIE_TITULO_USUARIO U "
            "ON U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO "
            "WHERE E.CODIGO_ESPECIE NOT IN ('DUP', 'TIT')) X ORDER BY ORDEM, CODIGO_ESPECIE "
            "LIMIT 1"),
        {{"USUARIO", plat::Value(frame::CurrentDbUser().trimmed().toUpper())}});
    if (especie->isEmpty()) {
        campo(q, "SEQUENCIAL_ESPECIE_TITULO").setAsInteger(0);
        campo(q, "CODIGO_ESPECIE").setAsString(QString());
    } else {
        // Field 0 is ORDEM, which serves only the sorting, so the species columns start at index
        // 1.
        campo(q, "SEQUENCIAL_ESPECIE_TITULO").setValue(especie->field(1).value());
        campo(q, "CODIGO_ESPECIE").setValue(especie->field(2).value());
        campo(q, "DESCRICAO_ESPECIE_TITULO").setValue(especie->field(3).value());
    }
    // The index follows the title's company, which may be the one picked in the combo, and not the
    // session's.
    const plat::Value indice =
        frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"),
                           QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
    campo(q, "CODIGO_INDICE").setValue(indice);
    campo(q, "DESCRICAO_INDICE")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.INDICE"),
                                     QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"),
                                     QString(), indice));
    // Copies the format VALOR already has, so these four amounts look the same as the main value.
    const QString formato = campo(q, "VALOR").displayFormat();
    for (const char* nome : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        campo(q, nome).setDisplayFormat(formato);
    // Midnight is set on purpose so that the field carries a plain day with no time of day.
    campo(q, "DATA_EMISSAO").setAsDateTime(QDateTime(plat::Clock::now().date(), QTime(0, 0)));
}

// ------------------------------------------------------------------ emission window

int TF_Titulo_Pagar::DiasEmissaoTituloAvulso() {
    const plat::Value v =
        frame::LookupValue(QStringLiteral("TALDA_FIS.PARAMETRO_CONTABIL"),
                           QStringLiteral("VALOR_N"), QStringLiteral("NOME"), QString(),
                           plat::Value(QStringLiteral("p$dias_emissao_titulo_avulso")));
    // A missing parameter counts as zero days, which habilitarDataEmissao treats as no window at
    // all.
    return v.isNull() ? 0 : int(v.toInt());
}

// True only for a title being inserted, of origin D, while the window is longer than zero days.
// The parameter lookup stands last, so it is not run when an earlier condition already fails.
bool TF_Titulo_Pagar::habilitarDataEmissao(const plat::DataSet& titulo) {
    return titulo.active() && titulo.state() == plat::DataSet::State::Insert &&
           titulo.fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("D") &&
           DiasEmissaoTituloAvulso() > 0;
}

// Returns true when the window does not apply, so a caller needs to act only on false. Both ends
// are included: with 5 days and today the 10th, the 5th to the 10th are accepted and the 4th and
// the 11th refused. An empty or invalid date is refused too. The message is shown here, so the
// caller aborts without adding one.
bool TF_Titulo_Pagar::ValidaDataEmissao(plat::DataSet& titulo) {
    if (!habilitarDataEmissao(titulo))
        return true;
    const int dias = DiasEmissaoTituloAvulso();
    const QDate hoje = plat::Clock::now().date();
    const QDate inicio = hoje.addDays(-dias);
    const QDate emissao = titulo.fieldByName(QStringLiteral("DATA_EMISSAO")).asDateTime().date();
    if (emissao.isValid() && inicio <= emissao && emissao <= hoje) {
        if (detalhe_)
            detalhe_->TravaDataEmissao();
        return true;
    }
    plat::messageBox(QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre ") +
                         dataCurta(inicio) + QStringLiteral(" e ") + dataCurta(hoje),
                     QStringLiteral("Atenção"), plat::MsgType::Warning, plat::Btn::Ok);
    return false;
}

// ------------------------------------------------------------------ checks before a post

void TF_Titulo_Pagar::Q_TituloPagarBeforePost() {
    plat::Query& q = *Q_TituloPagar;
    if (campo(q, "MODALIDADE_PAGAMENTO").isNull())
        campo(q, "MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("00"));
    // An empty supplier name is taken as the sign that the supplier code matched nothing usable;
    // verificaFornecedor later examines the supplier's own record.
    if (campo(q, "RAZAO_SOCIAL_FORNECEDOR").isNull())
        abandona(QStringLiteral("Fornecedor inexistente ou inativo!"), plat::MsgType::Error);
    // The code is the leading value and the key is rewritten from it. This must come before
    // verificaEspeciePermitida, which checks the user's permission by SEQUENCIAL_ESPECIE_TITULO.
    const plat::Value especie = frame::LookupValue(
        QStringLiteral("TALDA_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
        QStringLiteral("CODIGO_ESPECIE"), QString(), campo(q, "CODIGO_ESPECIE").value());
    // A species code that does not exist is the conversion error the user sees.
    if (especie.isNull())
        throw plat::ConvertError(QStringLiteral("'' is not a valid integer value"));
    campo(q, "SEQUENCIAL_ESPECIE_TITULO").setAsInteger(especie.toInt());
    // The text comes from the database function by the title's key and is cut to 40 characters.
    campo(q, "FAVORECIDO")
        .setValue(frame::AbreConsulta(
                      QStringLiteral("SELECT SUBSTR(TALDA_FIN.DESCRICAO_TITULO(CAST(:CHAVE AS "
                                     "NUMERIC)), 1, 40) FROM DUAL"),
                      {{"CHAVE", valorDe(campo(q, "SEQUENCIAL_TITULO_PAGAR"))}})
                      ->field(0)
                      .value());
    // The checks run in sequence and the first failure ends the post, so the user sees one problem
    // at a time. Fields already rewritten by then, such as the species key or the abatement, keep
    // their new values in the record being edited.
    verificaMatricula(q);
    verificaPrazoVencimento(q);
    verificaFornecedor(q);
    verificaContrato(q);
    recalculaAbatimento(q);
    verificaEmpresas(q);
    // Null and zero both mean no discount and need no date. The abort is written out instead of
    // calling abandona because the focus must move to the date between the message and the
    // exception.
    if (!campo(q, "DESCONTO").isNull() && campo(q, "DESCONTO").asCurrency() != plat::Currency() &&
        campo(q, "DATA_DESCONTO").isNull()) {
        plat::messageDlg(
            QStringLiteral("Foi informado Desconto para este Título mas não foi "
                           "informado a Data Limite do Desconto. Por favor, verifique!"),
            plat::MsgType::Error, plat::Btn::Ok);
        if (detalhe_)
            detalhe_->FocaDataDesconto();
        throw plat::SilentAbort();
    }
    verificaEspeciePermitida(q);
    // Anything other than "%" is stored as V, an empty description included.
    campo(q, "TIPO_DESCONTO")
        .setAsString(campo(q, "DESC_TIPO_DESCONTO").asString() == QLatin1String("%")
                         ? QStringLiteral("P")
                         : QStringLiteral("V"));
    if (!ValidaDataEmissao(q))
        throw plat::SilentAbort();
    // The account link is rebuilt on each post from the supplier and the favoured party as they
    // now stand.
    ligaContaFavorecido(q);
    verificaFavorecidoAprovado(q);
}

void TF_Titulo_Pagar::verificaMatricula(plat::Query& q) {
    if (campo(q, "ORIGEM").asString() != QLatin1String("C"))
        return;
    // For origin C the document field holds the enrolment number. The query finds a row only if
    // that enrolment's course belongs to the title's company and a contracting person is recorded,
    // so either lack brings the same message.
    const qint64 matricula = plat::Value(campo(q, "DOCUMENTO").asString()).toInt();
    auto m = frame::AbreConsulta(
        QStringLiteral("SELECT /*PRG #4043*/ 1 FROM TALDA_ACAD.MATRICULA M "
                       "JOIN TALDA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE "
                       "JOIN TALDA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO "
                       "WHERE M.ID_MATRICULA = :MATRICULA AND C.CODIGO_EMPRESA = :EMPRESA "
                       "AND M.ID_PESSOA_CONTRATANTE IS NOT NULL"),
        {{"MATRICULA", plat::Value(static_cast<long long>(matricula))},
         {"EMPRESA", valorDe(campo(q, "CODIGO_EMPRESA"))}});
    if (m->isEmpty())
        abandona(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"),
                 plat::MsgType::Error);
}

void TF_Titulo_Pagar::verificaPrazoVencimento(plat::Query& q) {
    // The limit is applied only when the form holds cost lines; without the form or without costs
    // any due date passes.
    if (!detalhe_ || detalhe_->QuantidadeCustos() == 0)
        return;
    const plat::Value dias = frame::LookupValue(
        QStringLiteral("TALDA_FIN.PARAMETROS"), QStringLiteral("DIAS_VENCIMENTO_FUTURO_PAGAR"),
        QStringLiteral("CODIGO_EMPRESA"), QString(), valorDe(campo(q, "CODIGO_EMPRESA_LOCAL")));
    // A null, zero or negative parameter means no limit. It is read for the collection place, not
    // for the title's company.
    const qint64 n = dias.isNull() ? 0 : dias.toInt();
    if (n <= 0)
        return;
    const QDate emissao = campo(q, "DATA_EMISSAO").asDateTime().date();
    const QDate vencimento = campo(q, "DATA_VENCIMENTO").asDateTime().date();
    // The limit itself is allowed: with 30 days and emission on 1 January, 31 January passes and 1
    // February is refused. If either date is invalid the test is skipped.
    if (emissao.isValid() && vencimento.isValid() && emissao.daysTo(vencimento) > n)
        abandona(QStringLiteral("Data vencimento maior que %1 dias!").arg(n),
                 plat::MsgType::Information);
}

void TF_Titulo_Pagar::verificaFornecedor(plat::Query& q) {
    auto f = frame::AbreConsulta(
        QStringLiteral("SELECT /*PRG #4043*/ SITUACAO, ID_ENTIDADE FROM "
                       "TALDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR"),
        {{"FORNECEDOR", valorDe(campo(q, "CODIGO_FORNECEDOR"))}});
    // A code without a supplier record is let through here; BeforePost has already refused a title
    // without a supplier name.
    if (f->isEmpty())
        return;
    if (f->field(0).asString() == QLatin1String("I"))
        abandona(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"), plat::MsgType::Error);
    // A supplier may be active in its own record and still belong to an inactive entity, so both
    // are tested. A supplier with no entity linked skips this second test.
    if (!f->field(1).isNull() && frame::EntidadeAtiva(f->field(1).asInteger()) == 0)
        abandona(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                "Verificar o Cadastro de Entidades! "),
                 plat::MsgType::Error);
}

void TF_Titulo_Pagar::verificaContrato(plat::Query& q) {
    // Applies to origin T only, and not to titles tied to an exchange contract, which either of
    // the two exchange fields can show.
    if (campo(q, "ORIGEM").asString() != QLatin1String("T") ||
        campo(q, "CONTRATO_CAMBIO").asInteger() != 0 ||
        campo(q, "ID_CONTRATO_CAMBIO").asInteger() != 0)
        return;
    if (campo(q, "ID_CONTRATO").asInteger() == 0)
        abandona(QStringLiteral("É necessário informar o contrato !"), plat::MsgType::Warning);
    // A contract with no supplier of its own fits any supplier, but its type must still be FO, DP
    // or CG. A contract of another type gets the same message as one of another supplier.
    auto c = frame::AbreConsulta(
        QStringLiteral("SELECT /*PRG #4043*/ 1 FROM TALDA_FIN.CONTRATO C "
                       "JOIN TALDA_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO "
                       "WHERE C.ID_CONTRATO = :CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG') "
                       "AND (C.CODIGO_FORNECEDOR = :FORNECEDOR OR C.CODIGO_FORNECEDOR IS NULL)"),
        {{"CONTRATO", valorDe(campo(q, "ID_CONTRATO"))},
         {"FORNECEDOR", valorDe(campo(q, "CODIGO_FORNECEDOR"))}});
    if (c->isEmpty())
        abandona(QStringLiteral("Este contrato não pertence a este fornecedor !"),
                 plat::MsgType::Warning);
}

// The abatement is what the title's abatement occurrences add up to.
void TF_Titulo_Pagar::recalculaAbatimento(plat::Query& q) {
    // Two matching occurrences of 10.00 and 5.50 give 15.50, and none gives 0 through COALESCE.
    // The result replaces whatever ABATIMENTO held, so a value typed there does not survive the
    // post.
    auto a = frame::AbreConsulta(
        QStringLiteral("SELECT /*PRG #4043*/ COALESCE(SUM(CAST(H.COMPLEMENTO AS NUMERIC)), 0) "
                       "FROM TALDA_FIN.HISTORICO_OCORRENCIA H "
                       "JOIN TALDA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = "
                       "H.ID_OCORRENCIA_PAGAR WHERE H.SEQUENCIAL_TITULO_PAGAR = :CHAVE "
                       "AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' "
                       "AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1"),
        {{"CHAVE", valorDe(campo(q, "SEQUENCIAL_TITULO_PAGAR"))}});
    campo(q, "ABATIMENTO").setAsCurrency(a->field(0).asCurrency());
}

void TF_Titulo_Pagar::verificaEmpresas(plat::Query& q) {
    // The query binds the company alone and no user name. It is run once for the title's company
    // and once for the collection place, so that each has its own message.
    auto permitida = [](const plat::Value& empresa) {
        auto p = frame::AbreConsulta(QStringLiteral("SELECT 1 FROM TALDA.EMPRESAS_PERMITIDAS "
                                                    "WHERE CODIGO_EMPRESA = :EMPRESA"),
                                     {{"EMPRESA", empresa}});
        return !p->isEmpty();
    };
    if (!permitida(valorDe(campo(q, "CODIGO_EMPRESA"))))
        abandona(QStringLiteral("Empresa não permitida para este usuário! "), plat::MsgType::Error);
    if (!permitida(valorDe(campo(q, "CODIGO_EMPRESA_LOCAL"))))
        abandona(QStringLiteral("Local de Cobrança não permitido para este usuário! "),
                 plat::MsgType::Error);
}

void TF_Titulo_Pagar::verificaEspeciePermitida(plat::Query& q) {
    // The user name is trimmed and put in upper case just as when the default species is chosen;
    // the two must stay alike, or a default could be refused at post.
    auto e = frame::AbreConsulta(
        QStringLiteral("SELECT 1 FROM TALDA_FIN.ESPECIE_TITULO_USUARIO "
                       "WHERE ID_ESPECIE_TITULO = :ESPECIE AND USUARIO = :USUARIO"),
        {{"ESPECIE", valorDe(campo(q, "SEQUENCIAL_ESPECIE_TITULO"))},
         {"USUARIO", plat::Value(frame::CurrentDbUser().trimmed().toUpper())}});
    if (!e->isEmpty())
        return;
    plat::messageDlg(
        QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
        plat::MsgType::Error, plat::Btn::Ok);
    if (detalhe_)
        detalhe_->FocaEspecie();
    throw plat::SilentAbort();
}

void TF_Titulo_Pagar::ligaContaFavorecido(plat::Query& q) {
    // The link is cleared when there is no favoured party or no matching account, so an account
    // from an earlier choice cannot stay on the title.
    plat::Field& conta = campo(q, "ID_CONTA_CORRENTE_ENTIDADE");
    if (campo(q, "CODIGO_FAVORECIDO").asInteger() == 0) {
        conta.clear();
        return;
    }
    // The account must belong to the supplier's entity and name the favoured party's entity as
    // beneficiary. If several match, the lowest id is taken, which keeps the choice the same from
    // post to post.
    auto c = frame::AbreConsulta(
        QStringLiteral(
            "SELECT /*PRG #4043*/ C.ID_CONTA_CORRENTE_ENTIDADE "
            "FROM TALDA_FIN.CONTA_CORRENTE_ENTIDADE C "
            "JOIN TALDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE "
            "JOIN TALDA_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = C.ID_ENTIDADE_FAVORECIDO "
            "WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND FV.CODIGO_FORNECEDOR = :FAVORECIDO "
            "ORDER BY C.ID_CONTA_CORRENTE_ENTIDADE LIMIT 1"),
        {{"FORNECEDOR", valorDe(campo(q, "CODIGO_FORNECEDOR"))},
         {"FAVORECIDO", valorDe(campo(q, "CODIGO_FAVORECIDO"))}});
    if (c->isEmpty())
        conta.clear();
    else
        conta.setValue(c->field(0).value());
}

void TF_Titulo_Pagar::verificaFavorecidoAprovado(plat::Query& q) {
    // Only a change to an existing title matters, and only if the favoured party differs from the
    // value the edit began with; other posts return before the lookup.
    if (q.state() != plat::DataSet::State::Edit)
        return;
    const plat::Field& f = campo(q, "CODIGO_FAVORECIDO");
    if (valorDe(f) == f.oldValue())
        return;
    // The state is read from the table and not from the dataset, so an approval given since the
    // row was loaded also blocks the change.
    const plat::Value situacao = frame::LookupValue(
        QStringLiteral("TALDA_FIN.TITULO_PAGAR"), QStringLiteral("SITUACAO_APROVACAO"),
        QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(),
        campo(q, "SEQUENCIAL_TITULO_PAGAR").value());
    if (situacao.toString() == QLatin1String("A"))
        abandona(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título "
                                "Aprovado, caso necessário desfaça o processo de aprovação!"),
                 plat::MsgType::Error);
}

// ------------------------------------------------------------------ after post and edit

void TF_Titulo_Pagar::Q_TituloPagarAfterPost() {
    if (!detalhe_)
        return;
    // Called after the post, when the title's row has been written, and not from the checks before
    // it.
    detalhe_->GeraCustoTituloPagar();
    plat::Query& q = *Q_TituloPagar;
    if (frame::ConfigValue(QStringLiteral("UTILIZA_REPLICACAO_DADOS")).toString() ==
            QLatin1String("1") &&
        !campo(q, "CODIGO_EMPRESA").isNull())
        detalhe_->TravaEmpresa();
    detalhe_->AjustaOrigens();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit() {
    plat::Query& q = *Q_TituloPagar;
    campo(q, "VALOR_LIQUIDO").setDisplayFormat(QStringLiteral("##,###,##0.00"));
    if (detalhe_)
        detalhe_->AjustaOrigens();
    // Fetches the title's approval state and due date again as the edit begins, since the row in
    // the list may be older than the table. If the title is no longer found, the loaded values
    // stay.
    auto s = frame::AbreConsulta(
        QStringLiteral("SELECT /*PRG #4043*/ SITUACAO_APROVACAO, CASE SITUACAO_APROVACAO WHEN 'N' "
                       "THEN 'Pendente' WHEN 'V' THEN 'Vistado' WHEN 'A' THEN 'Aprovado' WHEN 'R' "
                       "THEN 'Não Aprovado' END SITUACAO, "
                       "DATA_VENCIMENTO FROM TALDA_FIN.TITULO_PAGAR "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
        {{"CHAVE", valorDe(campo(q, "SEQUENCIAL_TITULO_PAGAR"))}});
    if (s->isEmpty())
        return;
    campo(q, "SITUACAO_APROVACAO").setValue(s->field(0).value());
    campo(q, "SITUACAO").setValue(s->field(1).value());
    // Assigned only when the stored date differs, which spares the field a needless write and
    // whatever a change to it sets off.
    if (s->field(2).value() != valorDe(campo(q, "DATA_VENCIMENTO")))
        campo(q, "DATA_VENCIMENTO").setValue(s->field(2).value());
}

}  // namespace payables
