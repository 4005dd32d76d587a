/*
 * Keeps the amounts of one payable title in step while the user edits it. The exit handlers bound
 * in ligaValores adjust the fields that depend on the one just left and then, in most cases, call
 * Calcula_Valor_Liquido, which rereads the updated value and rewrites the net value. Competing
 * entries, such as a daily and a fixed discount, clear one another, so the last one left wins. The
 * currency handlers compare CODIGO_INDICE with the configured national currency to decide which
 * rate, closing and history panels appear. All of them work on the current record of titulo().
 */
#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/ValorLiquido.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

// The "Documento" tab's figures: the net value following the typing, the
// value and currency rules, the exchange-closing panel and the history tab's
// currency panels.

namespace payables {

namespace {

// Null counts as zero. A negative amount passes here but not in positivo, so the two are not
// interchangeable.
bool naoZero(const plat::Field& f) {
    return !f.isNull() && f.asCurrency() != plat::Currency();
}

bool positivo(const plat::Field& f) {
    return !f.isNull() && f.asCurrency() > plat::Currency();
}

}  // namespace

// The lambdas capture this, so the form must outlive its controls' events. DBEdit8 and DBDateEdit4
// share one handler, so the discount date check runs whichever of them is left.
void TF_Titulo_Pagar_Detalhe::ligaValores() {
    DBEdit7->onExit = [this](QWidget&) { ValorExit(); };
    DBEdit3->onExit = [this](QWidget&) { ValorExit(); };
    DBEdit4->onExit = [this](QWidget&) { IndiceExit(); };
    dbMultaPerc->onExit = [this](QWidget&) { JurosMultaExit(); };
    dbMoraPerc->onExit = [this](QWidget&) { JurosMoraExit(); };
    DBEdit8->onExit = [this](QWidget&) { DataDescontoExit(); };
    DBDateEdit4->onExit = [this](QWidget&) { DataDescontoExit(); };
    DBEdit9->onExit = [this](QWidget&) { Calcula_Valor_Liquido(); };
    DBEdit12->onExit = [this](QWidget&) { ValorJurosExit(); };
    DBEdit5->onExit = [this](QWidget&) { DescontoExit(); };
    DBComboBox1->onExit = [this](QWidget&) { TipoDescontoExit(); };
    DBEdit16->onExit = [this](QWidget&) { DescontoDiarioExit(); };
    dbEdtTaxaBoleto->onExit = [this](QWidget&) { TaxaBoletoExit(); };
}

plat::Currency TF_Titulo_Pagar_Detalhe::ValorLiquidoCalculado() {
    return payables::ValorLiquidoCalculado(TermosDoRegistro(titulo()), plat::Clock::now().date());
}

// The query is reopened even when the record is only browsed, so Q_ValorAtualizado follows the
// current title. Only the two field writes need an editable record.
void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    plat::Query& v = *Q_ValorAtualizado;
    v.close();
    v.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    v.open();
    if (!editando())
        return;
    // No row gives zero. This is written before the net value, which is worked out from the
    // record's terms as they stand at that moment.
    campo("VALOR_ATUALIZADO")
        .setAsCurrency(v.isEmpty() ? plat::Currency() : v.field(0).asCurrency());
    campo("VALOR_LIQUIDO").setAsCurrency(ValorLiquidoCalculado());
}

// Turns the fine percentage into an amount: JUROS_MULTA 2 on VALOR 1500.00 gives MULTA 30.00. A
// null, zero or negative percentage leaves a fine typed by hand untouched.
void TF_Titulo_Pagar_Detalhe::JurosMultaExit() {
    if (editando() && positivo(campo("JUROS_MULTA")))
        campo("MULTA").setAsCurrency(
            MultiplicaDivide(campo("JUROS_MULTA").asCurrency(), campo("VALOR").asCurrency(), 100));
    Calcula_Valor_Liquido();
}

// A discount date after the due date is cleared, never refused.
void TF_Titulo_Pagar_Detalhe::DataDescontoExit() {
    // The dates come from the controls, not from the fields. If either is missing or invalid the
    // check is skipped, and equal dates pass.
    const QDate vencimento = DBDateEdit3->date();
    const QDate desconto = DBDateEdit4->date();
    if (vencimento.isValid() && desconto.isValid() && vencimento < desconto) {
        plat::messageDlg(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior "
                                        "que a Data de Vencimento do Título!"),
                         plat::MsgType::Information, plat::Btn::Ok);
        // The record may still be in browse state here, so it enters edit before its field is
        // cleared.
        if (!editando())
            titulo().edit();
        campo("DATA_DESCONTO").clear();
        // DescontoExit and TipoDescontoExit disable this control when there is no discount, hence
        // the test before moving the focus.
        if (isVisible() && DBDateEdit4->isEnabled())
            DBDateEdit4->setFocus();
    }
    Calcula_Valor_Liquido();
}

// Daily interest follows the percentage: JUROS_MORA 0.1 on VALOR 2000.00 gives MORA_DIARIA 2.00.
// Unlike JurosMultaExit, this returns without recalculating when the record is not being edited.
void TF_Titulo_Pagar_Detalhe::JurosMoraExit() {
    if (!editando())
        return;
    if (positivo(campo("JUROS_MORA")))
        campo("MORA_DIARIA")
            .setAsCurrency(MultiplicaDivide(campo("JUROS_MORA").asCurrency(),
                                            campo("VALOR").asCurrency(), 100));
    // Daily interest and a fixed interest amount exclude each other. Here the daily one wins;
    // ValorJurosExit settles the same conflict the other way.
    if (naoZero(campo("MORA_DIARIA")) && naoZero(campo("VALOR_JUROS")))
        campo("VALOR_JUROS").setAsInteger(0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::ValorJurosExit() {
    if (!editando())
        return;
    if (naoZero(campo("VALOR_JUROS")) && naoZero(campo("MORA_DIARIA"))) {
        campo("MORA_DIARIA").setAsInteger(0);
        // The percentage has to go along with the amount, or the next JurosMoraExit, which
        // ValorExit also calls, would rebuild MORA_DIARIA from it.
        campo("JUROS_MORA").setAsInteger(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DescontoDiarioExit() {
    if (!editando())
        return;
    // A daily discount replaces the fixed one, and the limit date goes too because it belongs to
    // the fixed discount.
    if (positivo(campo("DESCONTO_DIARIO")) && positivo(campo("DESCONTO"))) {
        campo("DESCONTO").setAsInteger(0);
        campo("DATA_DESCONTO").clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DescontoExit() {
    if (!editando())
        return;
    // The limit date and the discount type are open only while there is a fixed discount. They are
    // enabled before the focus moves, since a disabled control cannot take it.
    const bool desconto = naoZero(campo("DESCONTO"));
    DBDateEdit4->setEnabled(desconto);
    DBComboBox1->setEnabled(desconto);
    if (desconto) {
        if (isVisible())
            DBComboBox1->setFocus();
        if (naoZero(campo("DESCONTO_DIARIO")))
            campo("DESCONTO_DIARIO").setAsInteger(0);
    } else {
        // Without a fixed discount the limit date has no meaning, so the focus goes on to
        // DBEdit16, the daily discount, whose exit runs DescontoDiarioExit.
        campo("DATA_DESCONTO").clear();
        if (isVisible())
            DBEdit16->setFocus();
    }
    Calcula_Valor_Liquido();
}

// Applies the rules of DescontoExit again when the type is left, and leads the user on to the
// limit date instead of the type.
void TF_Titulo_Pagar_Detalhe::TipoDescontoExit() {
    if (!editando())
        return;
    if (naoZero(campo("DESCONTO"))) {
        DBDateEdit4->setEnabled(true);
        if (isVisible())
            DBDateEdit4->setFocus();
        if (naoZero(campo("DESCONTO_DIARIO")))
            campo("DESCONTO_DIARIO").setAsInteger(0);
    } else {
        campo("DATA_DESCONTO").clear();
        DBDateEdit4->setEnabled(false);
        if (isVisible())
            DBEdit16->setFocus();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::TaxaBoletoExit() {
    if (editando() && naoZero(campo("TAXA_BOLETO")))
        Calcula_Valor_Liquido();
}

// Fine and interest are percentages of VALOR, so both are redone when it changes. The conversion
// further down runs only for a title being inserted; an existing one keeps its stored figures.
void TF_Titulo_Pagar_Detalhe::ValorExit() {
    GeraCustoTituloPagar();
    JurosMultaExit();
    JurosMoraExit();
    if (titulo().state() != plat::DataSet::State::Insert)
        return;
    plat::Query& c = *Q_Cotacao;
    c.close();
    c.paramByName(QStringLiteral("ORIGEM")).setValue(campo("ORIGEM").value());
    // VALOR_CAMBIO goes in as a parameter here and is overwritten from the query's first column at
    // the end, so the query must be opened before that write.
    c.paramByName(QStringLiteral("VALOR")).setValue(campo("VALOR_CAMBIO").value());
    c.paramByName(QStringLiteral("HOJE")).setValue(campo("DATA_EMISSAO").value());
    c.paramByName(QStringLiteral("CODIGO_INDICE")).setValue(campo("CODIGO_INDICE").value());
    c.open();
    // A missing rate comes back as 0, which makes the converted amount zero as well.
    const plat::Currency taxa =
        plat::Currency::fromDouble(CotacaoIndiceHoje(campo("CODIGO_INDICE").value()));
    const plat::Currency valor = campo("VALOR").asCurrency();
    const plat::Currency convertido = MultiplicaDivide(valor, taxa, 1);
    // The typed and the converted amount swap places by currency. With VALOR 100.00 and a rate of
    // 5, code 1 gives VALOR_TOTAL 500.00 and VALOR_TITULO 100.00; another code gives 100.00 and
    // 500.00.
    if (campo("CODIGO_INDICE").asInteger() == 1) {
        campo("VALOR_TOTAL").setAsCurrency(convertido);
        campo("VALOR_TITULO").setAsCurrency(valor);
    } else {
        campo("VALOR_TOTAL").setAsCurrency(valor);
        campo("VALOR_TITULO").setAsCurrency(convertido);
    }
    // Replaces the VALOR_ATUALIZADO that the recalculations above had written, so it must stay
    // after them.
    campo("VALOR_ATUALIZADO").setAsCurrency(convertido);
    campo("VALOR_ABERTO").setAsCurrency(valor);
    campo("VALOR_CAMBIO").setValue(c.field(0).value());
    campo("COTACAO_HOJE").setValue(c.field(1).value());
}

// Asks the database for the rate at midnight of the server's day, so the hour of typing plays no
// part. No row or a null rate gives 0.0.
double TF_Titulo_Pagar_Detalhe::CotacaoIndiceHoje(const plat::Value& indice) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT TALDA_FIN.VALOR_INDICE(:INDICE, CAST(:DATA AS TIMESTAMP)) FROM DUAL"));
    q.paramByName(QStringLiteral("INDICE")).setValue(indice);
    q.paramByName(QStringLiteral("DATA"))
        .setAsDateTime(QDateTime(frame::ServerNow().date(), QTime(0, 0)));
    q.open();
    return q.isEmpty() || q.field(0).isNull() ? 0.0 : q.field(0).asFloat();
}

QString TF_Titulo_Pagar_Detalhe::CifraDoIndice(const plat::Value& indice) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT CIFRA FROM TALDA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA"));
    q.paramByName(QStringLiteral("CODIGO_MOEDA")).setValue(indice);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

// The first part completes the record and runs only while editing. The labels and panels after it
// are also refreshed for a title that is only browsed.
void TF_Titulo_Pagar_Detalhe::IndiceExit() {
    plat::Query& t = titulo();
    if (!t.active())
        return;
    const plat::Field& indice = campo("CODIGO_INDICE");
    if (editando()) {
        if (!indice.isNull() && !indice.asString().isEmpty()) {
            campo("DESCRICAO_INDICE")
                .setValue(frame::LookupValue(
                    QStringLiteral("TALDA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("CODIGO_INDICE"), QString(), indice.value()));
        } else {
            plat::messageDlg(QStringLiteral("Moeda Inválida"), plat::MsgType::Warning,
                             plat::Btn::Ok);
            if (isVisible())
                DBEdit4->setFocus();
        }
        const QString formato = campo("VALOR").displayFormat();
        for (const char* nome : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            campo(nome).setDisplayFormat(formato);
    }
    const plat::Value nacional = frame::ConfigValue(QStringLiteral("MOEDA_NACIONAL"));
    const plat::Value estrangeira = frame::ConfigValue(QStringLiteral("MOEDA_ESTRANGEIRA1"));
    // True for a currency that is neither the national nor the configured foreign one. With 1 and
    // 2 configured, code 3 shows the labels and code 2 hides them. If no foreign currency is
    // configured, any code but the national one qualifies; a null code never does.
    const bool outra = !indice.isNull() && indice.value().toInt() != nacional.toInt() &&
                       (estrangeira.isNull() || indice.value().toInt() != estrangeira.toInt());
    Label45->setVisible(outra);
    DBText28->setVisible(outra);
    if (outra && editando()) {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT /*PRG #4044*/ TO_CHAR(TRUNC(SYSDATE()), 'DD/MM/YYYY') || ' - ' || "
            "TO_CHAR(TALDA_FIN.VALOR_INDICE(:CODIGO_INDICE, CAST(TRUNC(SYSDATE()) AS TIMESTAMP)), "
            "'FM9990D000') "
            "COTACAO_DIA FROM DUAL"));
        q.paramByName(QStringLiteral("CODIGO_INDICE")).setValue(indice.value());
        q.open();
        campo("COTACAO_DIA").setValue(q.field(0).value());
    }
    MostraFechamentoCambio();
    AtualizaPaineisMoeda();
}

void TF_Titulo_Pagar_Detalhe::AtualizaPaineisMoeda() {
    const plat::Value indice = campo("CODIGO_INDICE").value();
    const plat::Value nacional = frame::ConfigValue(QStringLiteral("MOEDA_NACIONAL"));
    // A title without a currency gets the foreign layout, with an empty caption because
    // CifraDoIndice finds no row.
    if (indice.isNull() || indice.toInt() != nacional.toInt()) {
        ConfiguraPaineisMoeda(true);
        lbMoedaEstrangeira->setCaption(CifraDoIndice(indice));
    } else {
        ConfiguraPaineisMoeda(false);
    }
}

// Tab changes: the cost tab regenerates the title's costs, the history tab
// shows its currency panels for the title as it stands, and a title with
// nothing open carries no rate of the day.
void TF_Titulo_Pagar_Detalhe::PageControl1Change() {
    desabilita_origem_avulso();
    if (!titulo().active() || titulo().isEmpty())
        return;
    if (PageControl1->activePage() == TabSheet2)
        GeraCustoTituloPagar();
    if (PageControl1->activePage() == TabSheet4)
        AbreModalidades();
    if (PageControl1->activePage() == tbFavorecido)
        MascaraFavorecido();
    if (PageControl1->activePage() != TabSheet3)
        return;
    AtualizaPaineisMoeda();
    if (editando() && campo("VALOR_ABERTO").asFloat() == 0)
        campo("COTACAO_HOJE").setAsInteger(0);
}

// A national-currency title carries no exchange closing.
void TF_Titulo_Pagar_Detalhe::MostraFechamentoCambio() {
    plat::Query& t = titulo();
    bool mostra = false;
    try {
        const plat::Value nacional = frame::ConfigValue(QStringLiteral("MOEDA_NACIONAL"));
        mostra = campo("CODIGO_INDICE").value().toInt() != nacional.toInt();
    } catch (const std::exception&) {
        // A configuration value or code that throws is handled as national, so the panel is
        // hidden.
        mostra = false;
    }
    pnlFechamentoCambio->setVisible(mostra);
    if (mostra || !t.active() || t.isEmpty())
        return;
    if (!editando())
        t.edit();
    campo("DATA_FECHAMENTO_CAMBIO").clear();
    campo("VALOR_FECHAMENTO_CAMBIO").setAsInteger(0);
}

// Only horizontal positions and widths are set; each panel keeps its own y and height. In the
// foreign layout pMoedaNacional is placed to end at 185 + 409 = 594, just before pCotacao at 602.
void TF_Titulo_Pagar_Detalhe::ConfiguraPaineisMoeda(bool estrangeira) {
    pLegenda->setVisible(true);
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(estrangeira);
    pMoedaEstrangeira->setVisible(estrangeira);
    if (estrangeira) {
        pLegenda->setGeometry(0, pLegenda->y(), pLegenda->width(), pLegenda->height());
        pMoedaNacional->setGeometry(185, pMoedaNacional->y(), 409, pMoedaNacional->height());
        pCotacao->setGeometry(602, pCotacao->y(), pCotacao->width(), pCotacao->height());
        pMoedaEstrangeira->setGeometry(680, pMoedaEstrangeira->y(), pMoedaEstrangeira->width(),
                                       pMoedaEstrangeira->height());
    } else {
        pMoedaNacional->setFixedWidth(608);
    }
}

}  // namespace payables
