/*
 * Builds the search panel and turns its state into the text and parameters of Q_Titulo_Receber.
 * The statement in sql_anterior holds named parts between comment marks; before an opening they
 * are switched off, then those the panel asks for are switched on and given their operator and
 * letter case. The position in the field list ties this together: it indexes kCampos, names the
 * part and picks the operators. A search restarts from sql_anterior, while a change of company
 * reopens the text as it stands. A part has to be in the text before its parameter is filled.
 */
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_BotoesCaixa.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "ui/Dialogs.h"

// The search panel and what it makes of the list's statement: the field,
// operator and word, the status boxes and the company.

namespace receivables {

namespace {

// Rows brought at a time in grid mode: the grid shows the first ones at once
// and asks for more as the user scrolls down.
constexpr int kLinhasPorVez = 100;

// The search fields, in the order of the field list: the parameter each
// fills and how the word is read.
enum class Leitura { Texto, Numero, NumeroOuZero, Data, ComoDigitado, Periodo };
// The parameter name must match the one written in the field's part of the statement. It is empty
// for the period, which fills two parameters of its own in aplicaPalavra.
struct CampoPesquisa {
    const char* nome;
    const char* parametro;
    Leitura leitura;
};
// The position of an entry counts: entry 4 is item 4 of ComboBox1 and belongs to part CRITERIO-04.
// An entry put in the middle shifts the later ones away from their parts, from the two constants
// below and from the list of positions in ComboBox1Change.
const CampoPesquisa kCampos[] = {
    {"Numero Titulo", "NUMERO_TITULO", Leitura::Texto},
    {"Chave", "CHAVE", Leitura::Numero},
    {"Codigo Especie", "CODIGO_ESPECIE", Leitura::Texto},
    {"Numero Titulo Banco", "NUMERO_TITULO_BANCO", Leitura::Texto},
    {"Favorecido", "FAVORECIDO", Leitura::Texto},
    {"Nome Fantasia Cliente", "NOME_FANTAZIA", Leitura::Texto},
    {"Nota Saida", "nota_saida", Leitura::Numero},
    {"Data Emissao", "DATA_EMISSAO", Leitura::Data},
    {"Data Vencimento", "DATA_VENCIMENTO", Leitura::Data},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", Leitura::Data},
    {"Data Baixa", "DATA_BAIXA", Leitura::Data},
    {"Valor", "VALOR", Leitura::Numero},
    {"Agente", "AGENTE", Leitura::Texto},
    {"Conta Contabil - Empenho", "EMPENHO", Leitura::Texto},
    {"Borderô", "BORDERO", Leitura::NumeroOuZero},
    {"Código Cliente", "CODIGO_CLIENTE", Leitura::Texto},
    {"Invoice", "NUMERO_INVOICE", Leitura::Texto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", Leitura::NumeroOuZero},
    {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", Leitura::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", Leitura::Texto},
    {"Boleto Gerado", "GERADO", Leitura::ComoDigitado},
    {"Data Vencimento (Período)", "", Leitura::Periodo},
};
// Positions in kCampos counted from 0, to be kept in step with the table: the period is its 22nd
// entry, hence 21.
constexpr int kPeriodo = 21;
constexpr int kBoletoGerado = 20;

// The three words become LIKE in aplicaPalavra, with % around the value. The symbols go into the
// SQL exactly as written here, so a new item must be a valid operator or be handled there.
const QString kOperadoresTexto = QStringLiteral("Contendo,Iniciado,Finalizado,=,<,<=,>,>=,<>");
// Without the LIKE words: the % they add would keep the value from being read as a number or a
// date.
const QString kOperadoresValor = QStringLiteral("=,<,<=,>,>=,<>");

// Pads the position to two digits: 4 gives CRITERIO-04 and 20 gives CRITERIO-20.
QString parte(int posicao) {
    return QStringLiteral("CRITERIO-%1").arg(posicao, 2, 10, QLatin1Char('0'));
}

// The names that are switched off before an opening. A new part has to be added here too, or once
// switched on it would still be on the next time the same text is opened.
QStringList todasAsPartes() {
    QStringList nomes;
    for (int i = 0; i <= 20; ++i)
        nomes << parte(i);
    nomes << QStringLiteral("CRITERIO-A") << QStringLiteral("CRITERIO-B")
          << QStringLiteral("CRITERIO-C") << QStringLiteral("CRITERIO-D")
          << QStringLiteral("CRITERIO-U") << QStringLiteral("CRITERIO-E")
          << QStringLiteral("CRITERIO-F") << QStringLiteral("CRITERIO-21");
    return nomes;
}

// The part as designed, in place of the part as it stands, with its
// operator and letter case.
void refazParte(plat::Query& q, const QString& designed, const QString& nome,
                const QString& operador, const QString& caixa) {
    const QString inicio = QStringLiteral("/*%1(I)*/").arg(nome);
    const QString fim = QStringLiteral("/*%1(F)*/").arg(nome);
    QString texto = q.sql().text();
    const qsizetype a = texto.indexOf(inicio);
    const qsizetype b = texto.indexOf(fim, a);
    const qsizetype da = designed.indexOf(inicio);
    const qsizetype db = designed.indexOf(fim, da);
    // With a mark missing in either text nothing is changed and no error is raised: the part keeps
    // the operator it has.
    if (a < 0 || b < 0 || da < 0 || db < 0)
        return;
    // The copy runs from the opening mark up to the closing one, which is left out because
    // texto.mid(b) brings it. The pair of marks survives, so the part can be found again at the
    // next opening.
    QString nova = designed.mid(da, db - da);
    // The designed part has == where the operator goes. It is taken from the designed text because
    // in the current one an earlier search may already have turned == into LIKE, leaving nothing
    // to replace.
    nova.replace(QStringLiteral("=="), operador);
    // For the identical case UPPER( becomes a bare opening parenthesis, which still matches the
    // closing one in the part.
    if (caixa != QLatin1String("UPPER("))
        nova.replace(QStringLiteral("UPPER("), caixa);
    q.sql().setText(texto.left(a) + nova + texto.mid(b));
}

}  // namespace

// DS_Empresa must exist by now, since the company combo is bound to it here. ComboBox2 is left
// without items: they depend on the field and come from ComboBox1Change.
void TF_Titulo_Receber_Novo::criaPesquisa() {
    auto* painel = new plat::Panel(QStringLiteral("pnlPesquisa"), body());
    auto* grade = new QGridLayout(painel);

    ComboBox1 = new plat::ComboBox(QStringLiteral("ComboBox1"), painel);
    ComboBox1->setDropDownList(true);
    QStringList campos;
    // Filled in table order, so that itemIndex can index kCampos directly.
    for (const CampoPesquisa& c : kCampos)
        campos << QString::fromUtf8(c.nome);
    ComboBox1->setItems(campos);
    ComboBox2 = new plat::ComboBox(QStringLiteral("ComboBox2"), painel);
    ComboBox2->setDropDownList(true);
    Word_Search = new plat::Edit(QStringLiteral("Word_Search"), painel);
    Word_Search->setMinimumWidth(220);

    pnlPeriodo = new plat::Panel(QStringLiteral("pnlPeriodo"), painel);
    auto* periodo = new QHBoxLayout(pnlPeriodo);
    periodo->setContentsMargins(0, 0, 0, 0);
    edtDataInicial = new plat::DateEdit(QStringLiteral("edtDataInicial"), pnlPeriodo);
    edtDataFinal = new plat::DateEdit(QStringLiteral("edtDataFinal"), pnlPeriodo);
    periodo->addWidget(edtDataInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), pnlPeriodo));
    periodo->addWidget(edtDataFinal);
    // The period editors share the row with Word_Search; ComboBox1Change shows one or the other.
    pnlPeriodo->setVisible(false);

    B_Pesquisa =
        new plat::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisa"), painel);
    B_Pesquisa->setHint(QStringLiteral("Pesquisa os títulos (F9)"));

    auto* linha = new QHBoxLayout();
    linha->addWidget(new QLabel(QStringLiteral("Campo"), painel));
    linha->addWidget(ComboBox1);
    linha->addWidget(new QLabel(QStringLiteral("Operador"), painel));
    linha->addWidget(ComboBox2);
    linha->addWidget(Word_Search, 1);
    linha->addWidget(pnlPeriodo, 1);
    linha->addWidget(B_Pesquisa);
    grade->addLayout(linha, 0, 0, 1, 3);

    auto* caixa = new plat::GroupBox(QStringLiteral("gbCaixa"), QString(), painel);
    auto* caixaLayout = new QHBoxLayout(caixa);
    forms::CriaBotoesCaixa(caixa, caixaLayout, RadioMaiuscula, RadioMinuscula, RadioIdentico);
    RadioMaiuscula->setChecked(true);
    grade->addWidget(caixa, 1, 0);

    auto* status = new plat::GroupBox(QStringLiteral("gbStatus"), QString(), painel);
    auto* statusLayout = new QHBoxLayout(status);
    CheckBox1 = new plat::CheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Abertos"), status);
    CheckBox2 =
        new plat::CheckBox(QStringLiteral("CheckBox2"), QStringLiteral("Liquidados"), status);
    CheckBox3 = new plat::CheckBox(QStringLiteral("CheckBox3"), QStringLiteral("Vencidos"), status);
    // With this box alone ticked a search sends S, N, N for ABERTO, LIQUIDADO and VENCIDO.
    CheckBox1->setChecked(true);
    statusLayout->addWidget(CheckBox1);
    statusLayout->addWidget(CheckBox2);
    statusLayout->addWidget(CheckBox3);
    grade->addWidget(status, 1, 1);

    auto* empresa = new QHBoxLayout();
    empresa->addWidget(new QLabel(QStringLiteral("Empresa"), painel));
    DBLookupComboBox1 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox1"), painel);
    DBLookupComboBox1->setMinimumWidth(260);
    DBLookupComboBox1->setListSource(DS_Empresa.get(), QStringLiteral("CODIGO_EMPRESA"),
                                     QStringLiteral("DESCRICAO"));
    empresa->addWidget(DBLookupComboBox1, 1);
    ToggleSwitchFiltros = new plat::CheckBox(QStringLiteral("ToggleSwitchFiltros"),
                                             QStringLiteral("Opções de filtragem"), painel);
    empresa->addWidget(ToggleSwitchFiltros);
    grade->addLayout(empresa, 1, 2);
    bodyLayout()->addWidget(painel);
}

// ------------------------------------------------------------------ search

void TF_Titulo_Receber_Novo::ComboBox1Change() {
    const int campo = ComboBox1->itemIndex();
    // The old word was typed for another field; a name left here would fail to convert once a date
    // or a number is chosen.
    Word_Search->clear();
    Word_Search->setVisible(true);
    pnlPeriodo->setVisible(false);
    // The positions whose reading in kCampos is Numero, NumeroOuZero or Data. The two lists must
    // agree, as this one decides which operators are offered and the table decides how the word is
    // converted.
    static const std::vector<int> kValores = {1, 6, 7, 8, 9, 10, 11, 14, 17};
    if (campo == kPeriodo) {
        ComboBox2->setItems({QStringLiteral("Entre")});
        // Both ends start on the server's day, so an untouched period covers that single day.
        const QDate hoje = frame::ServerNow().date();
        edtDataInicial->setDate(hoje);
        edtDataFinal->setDate(hoje);
        Word_Search->setVisible(false);
        pnlPeriodo->setVisible(true);
    } else if (std::find(kValores.begin(), kValores.end(), campo) != kValores.end()) {
        ComboBox2->setItems(kOperadoresValor.split(QLatin1Char(',')));
    } else {
        ComboBox2->setItems(kOperadoresTexto.split(QLatin1Char(',')));
    }
    // The items were just replaced, so one is chosen again: Contendo for text, = for numbers and
    // dates, Entre for the period.
    ComboBox2->setItemIndex(0);
}

// This field's word is compared as typed, whatever the letter case buttons say, so its spelling is
// settled here: "SIM" becomes "Sim", "nao" and "NÃO" become "Não". Another word stays as it is.
void TF_Titulo_Receber_Novo::normalizaBoletoGerado() {
    if (ComboBox1->itemIndex() != kBoletoGerado)
        return;
    const QString palavra = Word_Search->text().trimmed().toLower();
    if (palavra == QLatin1String("sim"))
        Word_Search->setText(QStringLiteral("Sim"));
    else if (palavra == QStringLiteral("não") || palavra == QLatin1String("nao"))
        Word_Search->setText(QStringLiteral("Não"));
}

// At least one status stays ticked: unticking the last one ticks
// "Liquidados" (after "Abertos") or "Abertos" (after the others).
void TF_Titulo_Receber_Novo::statusClick(plat::CheckBox* box) {
    if (CheckBox1->checked() || CheckBox2->checked() || CheckBox3->checked())
        return;
    (box == CheckBox1 ? CheckBox2 : CheckBox1)->setChecked(true);
}

// Reopens without going back to sql_anterior, so an order chosen by a column title is kept. The
// criteria are still rebuilt, because the parts are switched off and on again before the opening.
void TF_Titulo_Receber_Novo::DBLookupComboBox1Change() {
    plat::Query& q = *Q_Titulo_Receber;
    q.close();
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(DBLookupComboBox1->keyValue().toInt());
    q.open();
}

void TF_Titulo_Receber_Novo::B_PesquisaClick() {
    if (!Word_Search->text().isEmpty())
        normalizaBoletoGerado();
    vSelecao = false;
    plat::WaitCursor wait;
    plat::Query& q = *Q_Titulo_Receber;
    q.close();
    // Going back to the designed text drops the parts, operators and column title order left by
    // earlier openings. It comes before the parameters, which belong to the text.
    q.sql().setText(sql_anterior);
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(DBLookupComboBox1->keyValue().toInt());
    // A key left from an earlier opening would make montaCriterios skip the status boxes, so it
    // starts at zero. When the field searched is Chave, aplicaPalavra fills it later, during the
    // opening.
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
    auto sn = [](const plat::CheckBox* b) {
        return b->checked() ? QStringLiteral("S") : QStringLiteral("N");
    };
    q.paramByName(QStringLiteral("ABERTO")).setAsString(sn(CheckBox1));
    q.paramByName(QStringLiteral("LIQUIDADO")).setAsString(sn(CheckBox2));
    q.paramByName(QStringLiteral("VENCIDO")).setAsString(sn(CheckBox3));
    const bool gradeInteira = ToggleSwitchFiltros->checked();
    // Fetch size and grid mode change together and before the opening: 100 rows at a time with
    // grid mode on, or size 0 with grid mode off.
    q.setFetchSize(gradeInteira ? 0 : kLinhasPorVez);
    view_TituloReceber->setGridMode(!gradeInteira);
    q.open();
}

// ------------------------------------------------------------------ the statement

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen() {
    plat::Query& q = *Q_Titulo_Receber;
    // The text may still carry the parts of the last opening, so they go off first; otherwise an
    // old criterion would add to the new ones. The three steps that follow only switch on or fill
    // in.
    frame::ToggleSqlHints(q, todasAsPartes(), false);
    montaCriterios(q);
    aplicaPalavra(q);
    aplicaOrdenacao(q);
}

void TF_Titulo_Receber_Novo::montaCriterios(plat::Query& q) {
    // The server's day, the user and whether he sees the others' titles,
    // in one round trip: every opening of the list asks.
    auto sessao = frame::AbreConsulta(
        QStringLiteral("SELECT TRUNC(SYSDATE()) HOJE, TRIM(SESSION_USER) USUARIO, "
                       "(SELECT F.VISUALIZAR_TITULO_RECEBER FROM TALDA_RH.FUNCIONARIO F "
                       "WHERE F.USERNAME = TRIM(SESSION_USER) LIMIT 1) VISUALIZAR FROM DUAL"));
    const QDate hoje = sessao->fieldByName(QStringLiteral("HOJE")).asDateTime().date();
    const QString usuario = sessao->fieldByName(QStringLiteral("USUARIO")).asString();
    const plat::Field& ve = sessao->fieldByName(QStringLiteral("VISUALIZAR"));
    // The sub-select gives null when the user has no row in FUNCIONARIO. Null counts as 0, so an
    // unknown user gets the restricted list rather than the full one.
    const bool soOsSeus = ve.isNull() || ve.asInteger() == 0;
    if (soOsSeus)
        frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-U")}, true);
    // Zero stands for no company and leaves CRITERIO-E off.
    const qint64 empresa = q.paramByName(QStringLiteral("EMPRESA")).value().toInt();
    if (empresa != 0)
        frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-E")}, true);
    const qint64 chave = q.paramByName(QStringLiteral("CHAVE")).value().toInt();
    // A key names one title, so the status parts stay off and it is found whether open or settled.
    // Company and user restrictions, switched on above, still hold.
    if (chave != 0) {
        frame::ToggleSqlHints(q, {parte(1)}, true);
        refazParte(q, sql_anterior, parte(1), QStringLiteral("="), QStringLiteral("UPPER("));
    } else {
        // The three answers form one word in the order open, settled, overdue: only "Abertos"
        // ticked gives SNN and switches on parts A and B together.
        const QString combinacao = q.paramByName(QStringLiteral("ABERTO")).asString() +
                                   q.paramByName(QStringLiteral("LIQUIDADO")).asString() +
                                   q.paramByName(QStringLiteral("VENCIDO")).asString();
        QStringList partes;
        if (combinacao == QLatin1String("SNN"))
            partes = {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")};
        else if (combinacao == QLatin1String("SSN"))
            partes = {QStringLiteral("CRITERIO-F")};
        else if (combinacao == QLatin1String("SNS"))
            partes = {QStringLiteral("CRITERIO-A")};
        else if (combinacao == QLatin1String("NSN"))
            partes = {QStringLiteral("CRITERIO-D")};
        else if (combinacao == QLatin1String("NSS"))
            partes = {QStringLiteral("CRITERIO-C")};
        else if (combinacao == QLatin1String("NNS"))
            partes = {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")};
        // SSS matches none of the cases above, so with the three boxes ticked no status part is on
        // and the list is not narrowed by status.
        if (!partes.isEmpty())
            frame::ToggleSqlHints(q, partes, true);
    }
    // Parameters are set once their parts are in the text.
    if (plat::Param* p = q.params().find(QStringLiteral("HOJE")))
        p->setAsDateTime(QDateTime(hoje, QTime(0, 0)));
    // find gives null when the text has no such parameter, and then it is skipped; paramByName is
    // kept for parameters the text must have.
    if (plat::Param* p = q.params().find(QStringLiteral("USUARIO")))
        p->setAsString(usuario);
}

void TF_Titulo_Receber_Novo::aplicaPalavra(plat::Query& q) {
    const QString digitada = Word_Search->text();
    const int campo = ComboBox1->itemIndex();
    // With no field chosen the index is -1, which must not reach kCampos below.
    if (campo < 0)
        return;
    // Tested before the empty word, because choosing the period clears Word_Search and the return
    // below would drop the criterion.
    if (campo == kPeriodo) {
        // The period is typed in its own editors; the word is hidden then.
        frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-21")}, true);
        q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(edtDataInicial->date());
        q.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(edtDataFinal->date());
        return;
    }
    if (digitada.isEmpty())
        return;
    const CampoPesquisa& c = kCampos[campo];
    const QString operador = ComboBox2->text();
    const bool semelhante = operador == QLatin1String("Contendo") ||
                            operador == QLatin1String("Iniciado") ||
                            operador == QLatin1String("Finalizado");
    QString valor = digitada.trimmed();
    QString caixa = QStringLiteral("UPPER(");
    // Value and column must be brought to the same case: with capitals chosen "Silva" becomes
    // "SILVA" and the part keeps UPPER(. For the identical case neither side is changed.
    if (c.leitura != Leitura::ComoDigitado) {
        if (RadioMaiuscula->checked()) {
            valor = valor.toUpper();
        } else if (RadioMinuscula->checked()) {
            valor = valor.toLower();
            caixa = QStringLiteral("LOWER(");
        } else {
            caixa = QStringLiteral("(");
        }
    }
    // For "SIL", Contendo gives "%SIL%", Iniciado "SIL%" and Finalizado "%SIL". This comes after
    // the change of case and before the value goes into the parameter.
    if (operador == QLatin1String("Contendo"))
        valor = QLatin1Char('%') + valor + QLatin1Char('%');
    else if (operador == QLatin1String("Iniciado"))
        valor += QLatin1Char('%');
    else if (operador == QLatin1String("Finalizado"))
        valor = QLatin1Char('%') + valor;

    const QString nome = parte(campo);
    // The part is switched on, then rewritten with its operator, and only then is its parameter
    // filled. Favorecido with Iniciado, for instance, turns on CRITERIO-04 and puts LIKE in it.
    frame::ToggleSqlHints(q, {nome}, true);
    refazParte(q, sql_anterior, nome, semelhante ? QStringLiteral("LIKE") : operador, caixa);
    plat::Param& p = q.paramByName(QString::fromLatin1(c.parametro));
    switch (c.leitura) {
        case Leitura::Texto:
        case Leitura::ComoDigitado:
            p.setAsString(valor);
            break;
        case Leitura::Numero:
            // A word that is no number is the conversion error the user sees.
            p.setAsCurrency(plat::Value(valor).toCurrency());
            break;
        case Leitura::NumeroOuZero: {
            // Unlike Numero, a word that cannot be read raises no error here: the search goes on
            // with the default amount.
            const std::optional<plat::Currency> n = plat::fmt::strToCurrency(valor);
            p.setAsCurrency(n ? *n : plat::Currency());
            break;
        }
        case Leitura::Data:
            p.setAsDate(plat::Value(valor).toDateTime().date());
            break;
        // Not reached, as the period returned above; it keeps the switch complete.
        case Leitura::Periodo:
            break;
    }
}

// Leaves the statement with one ordering place at its end. Without a grid order the mark stays in
// the text, where it is a plain SQL comment.
void TF_Titulo_Receber_Novo::aplicaOrdenacao(plat::Query& q) {
    const QString marca = QStringLiteral("/*ORDENACAO*/");
    QString texto = q.sql().text();
    // Ordered by a column title: that order stands for this opening.
    if (texto.contains(QStringLiteral("/* Clausula ORDER BY */")))
        return;
    // An earlier opening may have replaced the mark by an order. The text is then cut at its last
    // ORDER BY and the mark put back, so orders do not pile up when the same text is opened again.
    if (!texto.contains(marca)) {
        const qsizetype at = texto.lastIndexOf(QStringLiteral("ORDER BY"));
        if (at >= 0)
            texto = texto.left(at);
        texto += QLatin1Char('\n') + marca;
    }
    if (!OrdenacaoCxGrid.isEmpty() && fg_OrdenacaoGrid)
        texto.replace(marca, QStringLiteral(" ORDER BY ") + OrdenacaoCxGrid);
    if (texto != q.sql().text())
        q.sql().setText(texto);
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen() {
    plat::Query& q = *Q_Titulo_Receber;
    for (const char* campo :
         {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA",
          "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO",
          "VALOR_RECEBIDO_GRID", "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR",
          "VALOR_ABERTO_DOLAR"}) {
        // findField gives null for a column the statement does not bring, so a name missing from
        // the result is passed over. Amounts get two decimals here, rates four below.
        if (plat::Field* f = q.findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(QStringLiteral(",0.00"));
    }
    for (const char* campo :
         {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"}) {
        if (plat::Field* f = q.findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(QStringLiteral(",0.0000"));
    }
    // Ticking "Gerar" is a selection, not a change of the title.
    if (plat::Field* f = q.findField(QStringLiteral("check")))
        f->onChange = [this](plat::Field&) { vSelecao = true; };
    // The detail form may not exist yet when the list opens.
    if (detalhe_) {
        for (plat::Query* aba :
             {detalhe_->Q_Comissao.get(), detalhe_->Q_HistCancelamentoBaixa.get()}) {
            // A query with a blank statement has nothing to run and is left alone; the others are
            // closed first so that their rows are read again.
            if (!aba->sql().text().trimmed().isEmpty()) {
                aba->close();
                aba->open();
            }
        }
    }
}

}  // namespace receivables
