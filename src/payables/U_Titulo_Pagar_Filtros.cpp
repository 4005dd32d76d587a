/*
 * Builds the search panel of the payables list and turns its choices into the SQL that the list
 * runs. The statement carries named marker blocks. B_PesquisaClick restores the text from
 * sql_titulo_pagar, sets the parameters and opens the query; before the opening all blocks are
 * switched off, then those the parameters call for are switched on. The typed word comes last: it
 * switches on its field's block, changes the comparison inside it and fills its parameter.
 * Changing the company reopens the same statement without restoring it.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_BotoesCaixa.h"
#include "payables/U_Titulo_Pagar.h"
#include "ui/Dialogs.h"

// The search panel and what it makes of the list's statement: status boxes,
// company, the word search, the blocks switched before every opening.

namespace payables {

namespace {

// Decides how aplicaPalavra converts the typed word before binding it: as text, as a number, or as
// a date without its time.
enum class Leitura { Texto, Numero, Data };
struct CampoPesquisa {
    const char* nome;
    const char* parametro;
    Leitura leitura;
};
// The position of a row is its contract: it is the item index in ComboBox1 and the number of the
// marker block, so Data_Vencimento at index 7 uses CRITERIO-07. Inserting or moving a row shifts
// the blocks and the indexes tested in usaComparacao.
const CampoPesquisa kCampos[] = {
    {"Numero_Titulo", "NUMERO_TITULO", Leitura::Texto},
    {"Sequencial_Titulo_Pagar", "CHAVE", Leitura::Numero},
    {"Codigo_Especie", "CODIGO_ESPECIE", Leitura::Texto},
    {"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", Leitura::Texto},
    {"Favorecido", "FAVORECIDO", Leitura::Texto},
    {"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", Leitura::Texto},
    {"Data_Emissao", "DATA_EMISSAO", Leitura::Data},
    {"Data_Vencimento", "DATA_VENCIMENTO", Leitura::Data},
    {"Data_Baixa", "DATA_BAIXA", Leitura::Data},
    {"Valor", "VALOR", Leitura::Numero},
    {"Código Fornecedor", "CODIGO_FORNECEDOR", Leitura::Texto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", Leitura::Texto},
    {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", Leitura::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", Leitura::Texto},
};
// Must stay the index of the Sequencial_Titulo_Pagar row, as both the operator list and the search
// by key depend on it.
constexpr int kCampoChave = 1;

// These texts go into the SQL as they stand, in place of the equals sign.
const QStringList kComparacoes = {QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                  QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
// These all become LIKE; they differ only in where aplicaPalavra puts the percent signs.
const QStringList kSemelhancas = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                                  QStringLiteral("Finalizado")};

// Pads to two digits: 3 gives CRITERIO-03 and 12 gives CRITERIO-12, matching the markers in the
// statement.
QString bloco(int campo) {
    return QStringLiteral("CRITERIO-%1").arg(campo, 2, 10, QLatin1Char('0'));
}

QStringList todosOsBlocos() {
    QStringList nomes;
    // The bound 13 is the last index of kCampos. A new row needs it raised, or its block would not
    // be switched off before an opening.
    for (int i = 0; i <= 13; ++i)
        nomes << bloco(i);
    for (const char* n : {"A", "B", "C", "D", "E", "U", "U2", "R", "F"})
        nomes << QStringLiteral("CRITERIO-") + QLatin1String(n);
    return nomes;
}

// True for the key, the three dates and the amount. The percent signs of the LIKE operators would
// spoil their conversion to a number or date.
bool usaComparacao(int campo) {
    return campo == kCampoChave || (campo >= 6 && campo <= 9);
}

}  // namespace

// Creates the controls under the panel, which owns them as their Qt parent. ComboBox2 stays
// without items here, because its operators depend on the field and are filled in by
// ComboBox1Change.
void TF_Titulo_Pagar::criaPesquisa() {
    auto* painel = new plat::Panel(QStringLiteral("pnlPesquisa"), body());
    auto* grade = new QGridLayout(painel);

    ComboBox1 = new plat::ComboBox(QStringLiteral("ComboBox1"), painel);
    ComboBox1->setDropDownList(true);
    QStringList campos;
    for (const CampoPesquisa& c : kCampos)
        campos << QString::fromUtf8(c.nome);
    ComboBox1->setItems(campos);
    ComboBox2 = new plat::ComboBox(QStringLiteral("ComboBox2"), painel);
    ComboBox2->setDropDownList(true);
    Word_Search = new plat::Edit(QStringLiteral("Word_Search"), painel);
    Word_Search->setMinimumWidth(220);
    B_Pesquisa =
        new plat::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisa"), painel);
    B_Pesquisa->setHint(QStringLiteral("Pesquisa os títulos (F9)"));

    auto* linha = new QHBoxLayout();
    linha->addWidget(new QLabel(QStringLiteral("Campo"), painel));
    linha->addWidget(ComboBox1);
    linha->addWidget(new QLabel(QStringLiteral("Operador"), painel));
    linha->addWidget(ComboBox2);
    linha->addWidget(Word_Search, 1);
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
    CheckBox4 = new plat::CheckBox(QStringLiteral("CheckBox4"), QStringLiteral("PagFor"), status);
    // Starting with this box alone ticked gives the combination SNN in montaBlocos.
    CheckBox1->setChecked(true);
    for (plat::CheckBox* b : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        statusLayout->addWidget(b);
    grade->addWidget(status, 1, 1);

    auto* empresa = new QHBoxLayout();
    empresa->addWidget(new QLabel(QStringLiteral("Empresa"), painel));
    Combo_Empresa = new plat::DBLookupCombo(QStringLiteral("Combo_Empresa"), painel);
    Combo_Empresa->setMinimumWidth(260);
    Combo_Empresa->setListSource(DS_Empresa.get(), QStringLiteral("CODIGO_EMPRESA"),
                                 QStringLiteral("RAZAO_SOCIAL"));
    empresa->addWidget(Combo_Empresa, 1);
    grade->addLayout(empresa, 1, 2);
    bodyLayout()->addWidget(painel);
}

void TF_Titulo_Pagar::ComboBox1Change() {
    const int campo = ComboBox1->itemIndex();
    // Text fields offer both lists with "Contendo" first, so selecting item 0 makes it their
    // default; the other fields start at "=".
    ComboBox2->setItems(usaComparacao(campo) ? kComparacoes : kSemelhancas + kComparacoes);
    ComboBox2->setItemIndex(0);
}

// "PagFor" lists open titles only; ticking "Liquidados" leaves it. The boxes
// report every change, also the ones made here, so only a tick of
// "Liquidados" counts against "PagFor".
void TF_Titulo_Pagar::statusClick(plat::CheckBox* box) {
    // The result is the combination SNS with RETORNO_PAGFOR 1, for which montaBlocos switches on
    // CRITERIO-A and CRITERIO-R.
    if (box == CheckBox4 && CheckBox4->checked()) {
        CheckBox1->setChecked(true);
        CheckBox3->setChecked(true);
        CheckBox2->setChecked(false);
    } else if (box == CheckBox2 && CheckBox2->checked()) {
        CheckBox4->setChecked(false);
    }
}

// The status parameters remain those of the last search, while the word, its field and its
// operator are read afresh from the controls during the opening. A key of 0 leaves the company
// block off.
void TF_Titulo_Pagar::Combo_EmpresaChange() {
    plat::Query& q = *Q_TituloPagar;
    q.close();
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(Combo_Empresa->keyValue().toInt());
    q.open();
}

void TF_Titulo_Pagar::B_PesquisaClick() {
    plat::WaitCursor wait;
    plat::Query& q = *Q_TituloPagar;
    q.close();
    // Starts again from the original text, dropping the operator and blocks that an earlier search
    // left in it.
    q.sql().setText(sql_titulo_pagar);
    auto sn = [](const plat::CheckBox* b) {
        return b->checked() ? QStringLiteral("S") : QStringLiteral("N");
    };
    // All of these are set before the opening because montaBlocos reads them back to choose the
    // blocks.
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(Combo_Empresa->keyValue().toInt());
    q.paramByName(QStringLiteral("USUARIO")).setAsString(frame::CurrentDbUser());
    // Zero keeps the status boxes in force; with another value montaBlocos would select by key and
    // skip them.
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
    q.paramByName(QStringLiteral("ABERTO")).setAsString(sn(CheckBox1));
    q.paramByName(QStringLiteral("LIQUIDADO")).setAsString(sn(CheckBox2));
    q.paramByName(QStringLiteral("VENCIDO")).setAsString(sn(CheckBox3));
    q.paramByName(QStringLiteral("RETORNO_PAGFOR")).setAsInteger(CheckBox4->checked() ? 1 : 0);
    q.open();
}

// Restriction is the default: a user with no employee row, a null flag or a flag of 0 is filtered.
// Only a non-zero flag lifts it.
bool TF_Titulo_Pagar::FiltraTitulosDoUsuario() {
    auto f = frame::AbreConsulta(
        QStringLiteral("SELECT /*PRG #4043*/ F.VISUALIZAR_TITULO_PAGAR FROM TALDA_RH.FUNCIONARIO F "
                       "WHERE F.USERNAME = TRIM(SESSION_USER) LIMIT 1"));
    return f->isEmpty() || f->field(0).isNull() || f->field(0).asInteger() == 0;
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen() {
    plat::Query& q = *Q_TituloPagar;
    // The statement text persists between openings, so the blocks of the last one are switched off
    // first. Doing this after the next two steps would undo their choices.
    frame::ToggleSqlHints(q, todosOsBlocos(), false);
    montaBlocos(q);
    aplicaPalavra(q);
}

void TF_Titulo_Pagar::montaBlocos(plat::Query& q) {
    auto liga = [&q](const QStringList& nomes) { frame::ToggleSqlHints(q, nomes, true); };
    const QDate hoje = frame::ServerNow().date();
    const QString usuario = frame::CurrentDbUser().trimmed();
    if (FiltraTitulosDoUsuario())
        liga({QStringLiteral("CRITERIO-U")});
    liga({QStringLiteral("CRITERIO-U2")});
    if (q.paramByName(QStringLiteral("EMPRESA")).value().toInt() != 0)
        liga({QStringLiteral("CRITERIO-E")});
    if (q.paramByName(QStringLiteral("RETORNO_PAGFOR")).value().toInt() == 1)
        liga({QStringLiteral("CRITERIO-R")});
    // A title asked for by its key is found whatever its status, so the status blocks are left
    // off.
    if (q.paramByName(QStringLiteral("CHAVE")).value().toInt() != 0) {
        liga({bloco(kCampoChave)});
    } else {
        // One letter per box, in the order open, settled, overdue: ticking "Abertos" and
        // "Vencidos" gives SNS and switches on CRITERIO-A alone. SSS and NNN match no branch, so
        // no status block limits the list.
        const QString combinacao = q.paramByName(QStringLiteral("ABERTO")).asString() +
                                   q.paramByName(QStringLiteral("LIQUIDADO")).asString() +
                                   q.paramByName(QStringLiteral("VENCIDO")).asString();
        if (combinacao == QLatin1String("SNN"))
            liga({QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")});
        else if (combinacao == QLatin1String("SSN"))
            liga({QStringLiteral("CRITERIO-F")});
        else if (combinacao == QLatin1String("SNS"))
            liga({QStringLiteral("CRITERIO-A")});
        else if (combinacao == QLatin1String("NSN"))
            liga({QStringLiteral("CRITERIO-D")});
        else if (combinacao == QLatin1String("NSS"))
            liga({QStringLiteral("CRITERIO-C")});
        else if (combinacao == QLatin1String("NNS"))
            liga({QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")});
    }
    // Midnight makes comparisons with HOJE go by day and not by the hour of the search.
    q.paramByName(QStringLiteral("HOJE")).setAsDateTime(QDateTime(hoje, QTime(0, 0)));
    // Replaces the untrimmed name set in B_PesquisaClick.
    q.paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
}

void TF_Titulo_Pagar::aplicaPalavra(plat::Query& q) {
    const QString digitada = Word_Search->text();
    const int campo = ComboBox1->itemIndex();
    // With no word or no field chosen, the search adds no criterion of its own.
    if (digitada.isEmpty() || campo < 0)
        return;
    const CampoPesquisa& c = kCampos[campo];
    const QString operador = ComboBox2->text();
    QString valor = digitada.trimmed();
    // With neither of these two checked, the word keeps its case as typed.
    if (RadioMaiuscula->checked())
        valor = valor.toUpper();
    else if (RadioMinuscula->checked())
        valor = valor.toLower();
    // With upper case chosen, "abc" becomes %ABC% for "Contendo", ABC% for "Iniciado" and %ABC for
    // "Finalizado". A comparison operator leaves the word without percent signs.
    if (operador == QLatin1String("Contendo"))
        valor = QLatin1Char('%') + valor + QLatin1Char('%');
    else if (operador == QLatin1String("Iniciado"))
        valor += QLatin1Char('%');
    else if (operador == QLatin1String("Finalizado"))
        valor = QLatin1Char('%') + valor;

    frame::ToggleSqlHints(q, {bloco(campo)}, true);
    AplicaPalavraPesquisa(bloco(campo));
    plat::Param& p = q.paramByName(QString::fromLatin1(c.parametro));
    switch (c.leitura) {
        case Leitura::Texto:
            p.setAsString(valor);
            break;
        case Leitura::Numero:
            // A word that is no number is the conversion error the user sees.
            p.setAsCurrency(plat::Value(valor).toCurrency());
            break;
        case Leitura::Data:
            p.setAsDateTime(QDateTime(plat::Value(valor).toDateTime().date(), QTime(0, 0)));
            break;
    }
}

// Rewrites the comparison between the block's two markers. The segment is taken from
// sql_titulo_pagar because there it still has its equals sign, while the running text may hold the
// operator of an earlier opening.
void TF_Titulo_Pagar::AplicaPalavraPesquisa(const QString& marcador) {
    plat::Query& q = *Q_TituloPagar;
    const QString inicio = QStringLiteral("/*%1(I)*/").arg(marcador);
    const QString fim = QStringLiteral("/*%1(F)*/").arg(marcador);
    const QString texto = q.sql().text();
    const qsizetype a = texto.indexOf(inicio);
    const qsizetype b = texto.indexOf(fim, a);
    const qsizetype da = sql_titulo_pagar.indexOf(inicio);
    const qsizetype db = sql_titulo_pagar.indexOf(fim, da);
    // If a marker is missing from either text, the statement stays as it is.
    if (a < 0 || b < 0 || da < 0 || db < 0)
        return;
    const QString operador = ComboBox2->text();
    QString linha = sql_titulo_pagar.mid(da, db - da);
    // Every equals sign in the segment is replaced, so a block may contain no other one than that
    // of its comparison.
    linha.replace(QLatin1Char('='),
                  kSemelhancas.contains(operador) ? QStringLiteral("LIKE") : operador);
    // The segment starts with its opening marker and stops before the closing one, which the tail
    // supplies. Both markers therefore survive and the block can be found again at the next
    // opening.
    q.sql().setText(texto.left(a) + linha + texto.mid(b));
}

// Formats are set after each opening. A column the statement does not return is skipped, so the
// lists may name more fields than the query has.
void TF_Titulo_Pagar::Q_TituloPagarAfterOpen() {
    plat::Query& q = *Q_TituloPagar;
    for (const char* campo :
         {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO",
          "DESCONTO", "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO",
          "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO",
          "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"}) {
        if (plat::Field* f = q.findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(QStringLiteral(",0.00"));
    }
    // Rates and exchange values keep four decimals, as two would hide digits that matter in a
    // conversion.
    for (const char* campo : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"}) {
        if (plat::Field* f = q.findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(QStringLiteral(",0.0000"));
    }
}

}  // namespace payables
