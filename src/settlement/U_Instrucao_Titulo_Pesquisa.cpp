/*
 * Builds and runs the SQL behind the title list. A search takes a source query chosen by the check
 * boxes, wraps it, adds the filter and saves the result in sql_pesquisa with its value in
 * filtro_pesquisa. Montar_SQL_Titulo then assembles the final text from those, leaving out titles
 * already in the instruction list and restoring the chosen order, and can be run again after each
 * change to that list. preparaTitulo binds the parameters, so SQL text and filter value must be
 * saved together. In return mode (devolucao) the base is sql_devolucao and both search buttons do
 * nothing.
 */
#include "settlement/U_Instrucao_Titulo.h"

#include "db/Identifier.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_BotoesCaixa.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "settlement/U_Instrucao_Titulo_Interno.h"

namespace settlement {

using instrucao_interno::listaNumerosInstr;
using instrucao_interno::travaEditInstr;

namespace {

// Marks where the ORDER BY begins. Montar_SQL_Titulo writes it and Ordena_Coluna searches for it
// to cut off the old order, so both must use this same constant.
const QString kMarcaOrdem = QStringLiteral("/* Clausula ORDER BY T */");

}  // namespace

// ------------------------------------------------------------------ the title list

qint64 TF_Instrucao_Titulo::empresaLocal() const {
    // Gives 0 when the account panel is hidden, and also when the box is empty or holds text that
    // is not a number, since toLongLong() then returns 0.
    if (!pnlContaCorrente->isVisibleTo(const_cast<TF_Instrucao_Titulo*>(this)))
        return 0;
    const QString t = EdtEmpresaLocal->text().trimmed();
    return t.isEmpty() ? 0 : t.toLongLong();
}

QString TF_Instrucao_Titulo::textoFonte() const {
    // The period wins if both boxes are ticked, though their click handlers keep them from staying
    // ticked together.
    if (CheckBox1->isChecked())
        return RadioVencimento->isChecked() ? Q_Titulo_Vencimento->sql().text()
                                            : Q_Titulo_Emissao->sql().text();
    // The species condition is appended to the end of the text, so the SQL in Q_PastasFechadas has
    // to end inside its WHERE clause. preparaTitulo binds :CODIGO_ESPECIE under the same check
    // box.
    if (CheckBox2->isChecked())
        return Q_PastasFechadas->sql().text() +
               (cbEspecie->isChecked() ? QStringLiteral("\n AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE")
                                       : QString());
    return sql_titulo;
}

// "WHERE <field> <comparison>" with the typed value as :FILTRO.
QString TF_Instrucao_Titulo::condicaoFiltro(QString* valor) const {
    const QString texto =
        forms::NaCaixaEscolhida(Word_Search->text(), RadioMaiuscula, RadioMinuscula);
    const QString operador = ComboBox2->text();
    const Comparacao c = Predicado(operador, texto);
    *valor = c.valor;
    const QString nome = ComboBox1->text();
    QString coluna = plat::quoteIdentifier(nome);
    const bool like = c.texto.startsWith(QLatin1String("LIKE"));
    const plat::Field* f = Q_Titulo->active() ? Q_Titulo->findField(nome) : nullptr;
    // LIKE needs text, so another type is cast: a numeric "Chave" becomes CAST("Chave" AS
    // varchar). The type is known only while Q_Titulo is open and has that field; otherwise the
    // column is used as it is.
    if (like && f && f->dataType() != plat::FieldType::String &&
        f->dataType() != plat::FieldType::Memo)
        coluna = QStringLiteral("CAST(%1 AS varchar)").arg(coluna);
    return QStringLiteral("WHERE ") + coluna + QLatin1Char(' ') + c.texto;
}

// Replaces the query's SQL and binds its parameters, leaving it closed for the caller to open. A
// parameter is set only if the text contains it, which lets one method serve all the sources. The
// filter value comes as an argument; the others are read from the screen at the moment of the
// call.
void TF_Instrucao_Titulo::preparaTitulo(plat::Query& q, const QString& texto,
                                        const QString& filtro) {
    q.close();
    q.sql().setText(texto);
    plat::ParamList& p = q.params();
    if (plat::Param* e = p.find(QStringLiteral("empresa")))
        e->setAsInteger(
            DBLookupComboBox1->keyValue().isNull() ? 0 : DBLookupComboBox1->keyValue().toInt());
    if (plat::Param* l = p.find(QStringLiteral("codigo_empresa_local")))
        l->setAsInteger(empresaLocal());
    if (CheckBox1->isChecked()) {
        if (plat::Param* d = p.find(QStringLiteral("data_inicial")))
            d->setAsDate(DateEdit1->date());
        if (plat::Param* d = p.find(QStringLiteral("data_final")))
            d->setAsDate(DateEdit2->date());
    }
    if (cbEspecie->isChecked())
        if (plat::Param* e = p.find(QStringLiteral("CODIGO_ESPECIE")))
            e->setAsString(edEspecie->text().trimmed());
    if (plat::Param* f = p.find(QStringLiteral("FILTRO")))
        f->setAsString(filtro);
}

QString TF_Instrucao_Titulo::exclusaoListados() const {
    const plat::Query& l = *Q_Instrucao;
    // An empty list adds no condition at all, because NOT IN () is not valid SQL.
    if (!l.active() || l.isEmpty())
        return {};
    const int c = l.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    QStringList chaves;
    for (int r = 0; r < l.recordCount(); ++r)
        chaves << QString::number(l.valueAt(r, c).toInt());
    // With titles 15 and 22 in the list this gives WHERE "Chave" NOT IN (15,22). The keys pass
    // through toInt(), so they need no quoting.
    return QStringLiteral("\n WHERE \"Chave\" NOT IN (") + chaves.join(QLatin1Char(',')) +
           QLatin1Char(')');
}

void TF_Instrucao_Titulo::Montar_SQL_Titulo() {
    QString base = devolucao ? sql_devolucao : sql_pesquisa;
    // The instructed titles leave a return's list; inside the derived table
    // the condition holds whatever order follows.
    if (devolucao && excluiDevolvidos_)
        base += QStringLiteral(
            "\nAND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM TALDA.CLAUSULA_IN WHERE "
            "CHAVE = 5)");
    // The base may already have its own WHERE, so it is wrapped as derived table X and the
    // exclusion becomes the WHERE of the outer query.
    QString texto =
        QStringLiteral("SELECT * FROM ( ") + base + QStringLiteral("\n ) X") + exclusaoListados();
    if (!ordem_.isEmpty())
        texto += QLatin1Char('\n') + kMarcaOrdem + QStringLiteral("\nORDER BY ") +
                 plat::quoteIdentifier(ordem_);
    preparaTitulo(*Q_Titulo, texto, filtro_pesquisa);
    Q_Titulo->open();
}

void TF_Instrucao_Titulo::B_PesquisaClick() {
    if (devolucao)
        return;
    {
        plat::WaitCursor espera;
        QString valor;
        const QString condicao = condicaoFiltro(&valor);
        sql_pesquisa = QStringLiteral("SELECT * FROM (") + textoFonte() +
                       QStringLiteral(") X\n/* Clausula WHERE */\n") + condicao +
                       QStringLiteral("\n/* Clausula ORDER BY */");
        // Kept with the SQL because Montar_SQL_Titulo binds it again after each title added or
        // removed.
        filtro_pesquisa = valor;
        // A new search drops the order picked by a title click on the previous result.
        ordem_.clear();
    }
    Montar_SQL_Titulo();
}

void TF_Instrucao_Titulo::SpeedButton2Click() {
    if (devolucao)
        return;
    sql_pesquisa.clear();
    const QString base = QStringLiteral("SELECT * FROM (") + textoFonte() + QStringLiteral(") X");
    // The visible list is defined by the keys stored under CHAVE = 0 rather than by the filter,
    // which goes into sql_inclusao below. The flow is: run the filter in Q_Auxiliar, store the
    // keys it finds, show those titles, then add.
    sql_pesquisa =
        base + QStringLiteral(
                   "\nWHERE \"Chave\" IN (SELECT NUMERO FROM TALDA.CLAUSULA_IN WHERE CHAVE = 0)");
    // This text has no :FILTRO, so there is no value to keep from an earlier search.
    filtro_pesquisa.clear();
    ordem_.clear();
    QString valor;
    const QString condicao = condicaoFiltro(&valor);
    sql_inclusao = base + QStringLiteral("\n/* Clausula WHERE */\n") + condicao +
                   QStringLiteral("\n/* Clausula ORDER BY */");
    filtro_inclusao = valor;

    plat::Query& a = *Q_Auxiliar;
    // Titles already in the instruction list are excluded here too, so their keys are not
    // collected again.
    preparaTitulo(a,
                  QStringLiteral("SELECT * FROM ( ") + sql_inclusao + QStringLiteral("\n ) X") +
                      exclusaoListados(),
                  filtro_inclusao);
    a.open();
    QList<qint64> chaves;
    const int c = a.fieldByName(QStringLiteral("Chave")).index();
    // Fetches the whole result first, so the loop up to recordCount() covers every matching title.
    a.fetchAll();
    for (int r = 0; r < a.recordCount(); ++r)
        chaves << a.valueAt(r, c).toInt();
    a.close();
    if (!chaves.isEmpty()) {
        plat::Query ins;
        // One statement inserts all the keys: they travel as a single array text, and UNNEST turns
        // it back into one row for each key.
        ins.sql().setText(
            QStringLiteral("INSERT INTO TALDA.CLAUSULA_IN (CHAVE, NUMERO)\n"
                           "SELECT 0, K FROM UNNEST(CAST(:CHAVES AS numeric[])) K"));
        ins.paramByName(QStringLiteral("CHAVES")).setAsString(listaNumerosInstr(chaves));
        ins.execSql();
    }
    Montar_SQL_Titulo();
    // b_adicionaClick works on the rows of Q_Titulo, so the list has to be reopened before it. If
    // no title matched, nothing is added.
    if (!chaves.isEmpty())
        b_adicionaClick();
}

void TF_Instrucao_Titulo::b_selecionaClick() {
    DBGrid1->gotoFirst();
    DBGrid1->selectAll();
}

// Sorts by changing the SQL and reopening. The first click wraps the text and appends the marker
// with an ORDER BY; a later one cuts at the marker first. Sorting by Numero and then by Valor
// therefore leaves one ORDER BY, on "Valor".
void TF_Instrucao_Titulo::Ordena_Coluna(const QString& campo) {
    plat::WaitCursor espera;
    plat::Query& q = *Q_Titulo;
    QString texto = q.sql().text();
    const int i = texto.indexOf(kMarcaOrdem);
    if (i >= 0)
        texto = texto.left(i);
    else
        texto = QStringLiteral("SELECT * FROM (") + texto + QStringLiteral(") X\n");
    texto += kMarcaOrdem + QStringLiteral("\nORDER BY ") + plat::quoteIdentifier(campo);
    // Remembered so that Montar_SQL_Titulo, which builds the text anew, can restore the same
    // order.
    ordem_ = campo;
    q.close();
    q.sql().setText(texto);
    q.open();
}

void TF_Instrucao_Titulo::CheckBox1Click() {
    const bool periodo = CheckBox1->isChecked();
    DateEdit1->setVisible(periodo);
    DateEdit2->setVisible(periodo);
    RadioVencimento->parentWidget()->setVisible(periodo);
    if (periodo) {
        DateEdit1->setDate(QDate::currentDate());
        DateEdit2->setDate(QDate::currentDate());
        RadioVencimento->setChecked(true);
        // Period and closed folders exclude each other. The other box is unticked before its
        // handler is called, so that handler finds nothing to undo here and the two do not call
        // each other endlessly.
        if (CheckBox2->isChecked()) {
            CheckBox2->setChecked(false);
            CheckBox2Click();
        }
    }
}

void TF_Instrucao_Titulo::CheckBox2Click() {
    const bool pastas = CheckBox2->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbEspecie, edEspecie, SpeedButton1, lbEspecie})
        w->setVisible(pastas);
    // The species tick is cleared whether the box was ticked or unticked, so textoFonte and
    // preparaTitulo do not pick up a species from an earlier search.
    cbEspecie->setChecked(false);
    cbEspecieClick();
    if (pastas && CheckBox1->isChecked()) {
        CheckBox1->setChecked(false);
        CheckBox1Click();
    }
}

void TF_Instrucao_Titulo::cbEspecieClick() {
    const bool especie = cbEspecie->isChecked();
    travaEditInstr(edEspecie, especie);
    SpeedButton1->setEnabled(especie);
    // Focus moves only when the box is ticked and its field is on screen; the call from
    // CheckBox2Click, which has just unticked it, leaves the focus alone.
    if (especie && edEspecie->isVisible())
        edEspecie->setFocus();
}

void TF_Instrucao_Titulo::SpeedButton1Click() {
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(
        QStringLiteral("SELECT /*PRG# 2360*/ descricao \"Descrição\", Codigo_especie \"Código\"\n"
                       "  FROM TALDA_fin.especie_titulo ORDER BY descricao"));
    // The second column of the query, the code, is what goes into edEspecie; the description is
    // there for the user to recognise.
    p.ResultField = 2;
    p.WordSearch = false;
    const plat::Value v = p.Open();
    if (v.isNull())
        return;
    edEspecie->setText(v.toString());
    // Setting the text from code does not count as leaving the field, so the description is
    // refreshed by hand.
    edEspecieExit();
}

void TF_Instrucao_Titulo::edEspecieExit() {
    const plat::Value d = frame::LookupValue(
        QStringLiteral("TALDA_fin.especie_titulo"), QStringLiteral("descricao"),
        QStringLiteral("codigo_especie"), QString(), plat::Value(edEspecie->text().trimmed()));
    // An unknown code clears the label, so no description of a previous code stays beside it.
    lbEspecie->setCaption(d.isNull() ? QString() : d.toString());
}

}  // namespace settlement
