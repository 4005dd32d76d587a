/*
 * Runs a tab of the carrier screen that edits two sets of data: fields of the carrier's own row,
 * bound to the screen's DsqryTransportadora, and a grid of rows that split a freight value into
 * two percentages with a title species each. The constructor sets up the split query and its
 * events, then the controls; Abre later loads the split rows of the current carrier, and
 * MostraDaLinha locks or frees the title fields. Header edits go into the screen's dataset, while
 * split rows go through this tab's cached query and are handed to frame::GravaPendentes after a
 * post or delete. The checks on a split row sit in the query's beforePost, so they hold for
 * whichever path posts it.
 */
#include "roles/U_Entidade2_Transportadora_FreteCompra.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/GravaPendentes.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/RepresentanteComum.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Transportadora.h"

namespace roles {

namespace {

// These values are the column positions of DBGrid1 and must keep the order given to setColumns in
// monta. The grid handlers compare the column they receive with them: index 2 is CODIGO_ESPECIE1
// and index 4 is CODIGO_ESPECIE2.
enum ColunaRateio { cEmpresa, cPercentual1, cEspecie1, cPercentual2, cEspecie2 };

// Turns a species key into its code. The joins of the split query fill the codes on open, so a key
// chosen while the row is being edited needs this separate read before the grid can show it.
const char* const kCodigoEspecie =
    "SELECT CODIGO_ESPECIE FROM TALDA_FIN.ESPECIE_TITULO\n"
    " WHERE SEQUENCIAL_ESPECIE_TITULO = CAST(:ESPECIE AS numeric)";

}  // namespace

// The screen is kept by reference and has to outlive the tab. The widget pointers hold no value
// until monta has run, and the handlers capture this, so they stay tied to this one object.
AbaFreteCompra::AbaFreteCompra(TF_Entidade2_Transportadora& tela, QWidget* pagina) : tela_(tela) {
    montaConsulta();
    monta(pagina);
}

void AbaFreteCompra::montaConsulta() {
    plat::Query& q = Q_Rateio_Frete_Compra;
    q.setName(QStringLiteral("Q_Rateio_Frete_Compra"));
    // The left joins keep a split row in the list even when one or both of its species are null.
    // CODIGO_ESPECIE1 and CODIGO_ESPECIE2 come from the joined table and are there for display and
    // typing.
    q.sql().setText(QStringLiteral(
        "SELECT R.ID_RATEIO_VALOR_FRETE_COMPRA, R.SEQUENCIAL_TRANSPORTADORA, R.CODIGO_EMPRESA,\n"
        "       R.PERCENTUAL1, R.ESPECIE1, R.PERCENTUAL2, R.ESPECIE2,\n"
        "       E1.CODIGO_ESPECIE AS CODIGO_ESPECIE1, E2.CODIGO_ESPECIE AS CODIGO_ESPECIE2\n"
        "  FROM TALDA_VEN.RATEIO_VALOR_FRETE_COMPRA R\n"
        "  LEFT JOIN TALDA_FIN.ESPECIE_TITULO E1 ON E1.SEQUENCIAL_ESPECIE_TITULO = R.ESPECIE1\n"
        "  LEFT JOIN TALDA_FIN.ESPECIE_TITULO E2 ON E2.SEQUENCIAL_ESPECIE_TITULO = R.ESPECIE2\n"
        " WHERE R.SEQUENCIAL_TRANSPORTADORA = CAST(:SEQUENCIAL_TRANSPORTADORA AS numeric)\n"
        " ORDER BY R.ID_RATEIO_VALOR_FRETE_COMPRA"));
    // Takes only the table's own columns. A species code typed in the grid therefore reaches the
    // database only after resolveEspecie has turned it into ESPECIE1 or ESPECIE2.
    Upd_Rateio_Frete_Compra.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.RATEIO_VALOR_FRETE_COMPRA (ID_RATEIO_VALOR_FRETE_COMPRA,\n"
        "  SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, PERCENTUAL1, ESPECIE1, PERCENTUAL2,\n"
        "  ESPECIE2)\n"
        "VALUES (:ID_RATEIO_VALOR_FRETE_COMPRA, :SEQUENCIAL_TRANSPORTADORA, :CODIGO_EMPRESA,\n"
        "  :PERCENTUAL1, :ESPECIE1, :PERCENTUAL2, :ESPECIE2)"));
    Upd_Rateio_Frete_Compra.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.RATEIO_VALOR_FRETE_COMPRA\n"
        "   SET ID_RATEIO_VALOR_FRETE_COMPRA = :ID_RATEIO_VALOR_FRETE_COMPRA,\n"
        "       SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,\n"
        "       CODIGO_EMPRESA = :CODIGO_EMPRESA, PERCENTUAL1 = :PERCENTUAL1,\n"
        "       ESPECIE1 = :ESPECIE1, PERCENTUAL2 = :PERCENTUAL2, ESPECIE2 = :ESPECIE2\n"
        " WHERE ID_RATEIO_VALOR_FRETE_COMPRA = :OLD_ID_RATEIO_VALOR_FRETE_COMPRA"));
    Upd_Rateio_Frete_Compra.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.RATEIO_VALOR_FRETE_COMPRA\n"
                       " WHERE ID_RATEIO_VALOR_FRETE_COMPRA = :OLD_ID_RATEIO_VALOR_FRETE_COMPRA"));
    // With cached updates a post or delete stays in the dataset until it is applied through the
    // update object. The afterPost and afterDelete handlers below are what pass each change on;
    // without them it would wait in the cache.
    q.setCachedUpdates(true);
    q.setUpdateObject(&Upd_Rateio_Frete_Compra);
    // The format is set again after each open, when the fields are there to receive it. It shows
    // up to three decimals and no trailing zeros: 33.5 appears as 33.5 and 100 as 100.
    q.afterOpen = [](plat::DataSet& s) {
        for (const char* c : {"PERCENTUAL1", "PERCENTUAL2"})
            Campo(s, c).setDisplayFormat(QStringLiteral("0.###"));
    };
    // A new row gets its key from the sequence at once, so cancelling the row leaves a gap in the
    // numbers. The starting split of 100 and 0 already meets the 100% limit; to give the second
    // species 30, the first has to come down to 70 before the row is posted.
    q.afterInsert = [this](plat::DataSet& s) {
        Campo(s, "ID_RATEIO_VALOR_FRETE_COMPRA")
            .setValue(plat::Value(frame::NextSequenceValue(
                QStringLiteral("TALDA_VEN.SQ_RATEIO_VALOR_FRETE_COMPRA"))));
        Campo(s, "SEQUENCIAL_TRANSPORTADORA").setValue(plat::Value(tela_.CodigoTransportadora()));
        Campo(s, "PERCENTUAL1").setValue(100);
        Campo(s, "PERCENTUAL2").setValue(0);
    };
    q.beforePost = [this](plat::DataSet&) { Q_Rateio_Frete_CompraBeforePost(); };
    q.afterPost = [](plat::DataSet& s) { frame::GravaPendentes(s); };
    q.afterDelete = [](plat::DataSet& s) { frame::GravaPendentes(s); };
}

void AbaFreteCompra::monta(QWidget* p) {
    plat::DataSource* ds = &tela_.DsqryTransportadora;
    auto* grade = new QGridLayout(p);
    int linha = 0;
    const auto edita = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), p);
        e->setDataField(ds, QString::fromLatin1(campo));
        return e;
    };
    // The description beside a key is a field of the same carrier row, so it changes when the
    // look-up's saida writes that field.
    const auto texto = [&](const char* campo) {
        auto* t = new plat::DBText(QStringLiteral("txt") + QString::fromLatin1(campo), p);
        t->setDataField(ds, QString::fromLatin1(campo));
        Destaca(t);
        return t;
    };
    const auto botao = [&](const char* nome) {
        return new plat::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), p);
    };
    DBEdit2 = edita("DBEdit2", "ID_CALCULO_FRETE_COMPRA");
    btnCalculoFrete = botao("btnCalculoFrete");
    registry::LinhaGrade(grade, linha, QStringLiteral("Método Cálculo"),
                         {DBEdit2, btnCalculoFrete, texto("DESCRICAO_CALCULO_FRETE_COMPRA")});
    DBCheckBox1 = new plat::DBCheckBox(QStringLiteral("DBCheckBox1"),
                                       QStringLiteral("Gerar CTRC no Fechamento do Frete"), p);
    // GERA_CTRC holds 1 or 0. MostraDaLinha tests for 1 and the refusal in DBCheckBox1Click writes
    // 0, so these values have to stay in step with both.
    DBCheckBox1->valueChecked = QStringLiteral("1");
    DBCheckBox1->valueUnchecked = QStringLiteral("0");
    DBCheckBox1->setDataField(ds, QStringLiteral("GERA_CTRC"));
    grade->addWidget(DBCheckBox1, linha++, 0, 1, 4);
    DBEdit3 = edita("DBEdit3", "ESPECIE");
    DBEdit3->setCharCase(plat::CharCase::Upper);
    registry::LinhaGrade(grade, linha, QStringLiteral("Espécie"), {DBEdit3});
    DBEdit4 = edita("DBEdit4", "SERIE");
    DBEdit4->setCharCase(plat::CharCase::Upper);
    registry::LinhaGrade(grade, linha, QStringLiteral("Série"), {DBEdit4});
    DBEdit5 = edita("DBEdit5", "SEQUENCIAL_CATEGORIA_ENTRADA");
    btnCategoriaEntrada = botao("btnCategoriaEntrada");
    registry::LinhaGrade(grade, linha, QStringLiteral("Categoria Entrada"),
                         {DBEdit5, btnCategoriaEntrada, texto("DESCRICAO_CATEGORIA")});
    DBEdit6 = edita("DBEdit6", "NATUREZA_OPERACAO_DE");
    btnNaturezaDe = botao("btnNaturezaDe");
    registry::LinhaGrade(grade, linha, QStringLiteral("Natureza Dentro Estado"),
                         {DBEdit6, btnNaturezaDe, texto("NOME_NATUREZA_DE")});
    DBEdit7 = edita("DBEdit7", "NATUREZA_OPERACAO_FE");
    btnNaturezaFe = botao("btnNaturezaFe");
    registry::LinhaGrade(grade, linha, QStringLiteral("Natureza Fora Estado"),
                         {DBEdit7, btnNaturezaFe, texto("NOME_NATUREZA_FE")});

    auto* rateio = new plat::GroupBox(QStringLiteral("gbRateio"),
                                      QStringLiteral("Rateio Valores do Frete sobre Compras"), p);
    auto* coluna = new QVBoxLayout(rateio);
    b_adiciona_rateio = representante::botao("b_adiciona_rateio", "&Adiciona", rateio);
    b_exclui_rateio = representante::botao("b_exclui_rateio", "&Exclui", rateio);
    representante::barra(coluna, {b_adiciona_rateio, b_exclui_rateio});
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), rateio);
    // The species columns are bound to the codes, not to the stored keys ESPECIE1 and ESPECIE2,
    // which the user does not see. A change of order here needs the same change in ColunaRateio.
    DBGrid1->setColumns({{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 70},
                         {QStringLiteral("PERCENTUAL1"), QStringLiteral("% "), 60},
                         {QStringLiteral("CODIGO_ESPECIE1"), QStringLiteral("Espécie"), 70},
                         {QStringLiteral("PERCENTUAL2"), QStringLiteral("%"), 60},
                         {QStringLiteral("CODIGO_ESPECIE2"), QStringLiteral("Espécie"), 70}});
    DBGrid1->setDataSource(&DS_Rateio_Frete_Compra);
    coluna->addWidget(DBGrid1, 1);
    grade->addWidget(rateio, linha++, 0, 1, 4);
    // linha has already moved past the split's group box, so linha - 1 is its row, which takes the
    // spare height.
    grade->setRowStretch(linha - 1, 1);

    // The look-ups of the header: method, entry category and both natures.
    const auto pesquisa = [this](plat::DBEdit* edit, plat::SpeedButton* b, const char* sqlBusca,
                                 const char* campo, const char* tabela, const char* coluna,
                                 const char* chave, const char* mostrado) {
        const QString sql = QString::fromUtf8(sqlBusca);
        const QString nome = QString::fromLatin1(campo);
        // Captured by value because it runs long after monta has returned. The plain pointers stay
        // valid since the calls below pass string literals.
        const auto saida = [this, campo, tabela, coluna, chave, mostrado] {
            plat::DataSet& t = tela_.QryTransportadora;
            // Leaving the field while the carrier row is not being edited must not write to it, so
            // the description is refreshed only during an edit.
            if (!t.editing())
                return;
            Campo(t, mostrado)
                .setValue(frame::LookupValue(
                    QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                    QString::fromLatin1(chave), QString(), Campo(t, campo).value()));
        };
        LigaPesquisa(
            edit, b,
            [this, edit, b, sql, nome, saida] {
                // The search is tied to the edit as well as to the button, so the button's state
                // serves as the lock for both. When liberaTitulo disables btnNaturezaDe, for
                // example, its search does nothing.
                if (!b->isEnabled())
                    return;
                frame::PesquisaCampo c;
                c.edit = edit;
                c.sql = sql;
                c.resultado = 2;
                c.dialogo = frame::PesquisaDialogo::Global;
                c.campo = nome;
                c.saida = saida;
                frame::Pesquisa(tela_.QryTransportadora, c, [this] { tela_.EditaLinha(); });
            },
            saida);
    };
    // The last four arguments say where the description comes from and where it goes. If method 7
    // is chosen, saida reads DESCRICAO from TALDA_VEN.CALCULO_FRETE where ID_CALCULO_FRETE is 7
    // and puts it in DESCRICAO_CALCULO_FRETE_COMPRA.
    pesquisa(DBEdit2, btnCalculoFrete,
             "select /*PRG # 6003*/ descricao \"Descrição\", id_calculo_frete \"Código\" from "
             "talda_ven.calculo_frete WHERE UPPER(descricao) like :wordsearch",
             "ID_CALCULO_FRETE_COMPRA", "TALDA_VEN.CALCULO_FRETE", "DESCRICAO", "ID_CALCULO_FRETE",
             "DESCRICAO_CALCULO_FRETE_COMPRA");
    pesquisa(DBEdit5, btnCategoriaEntrada,
             "select /*PRG # 6003*/ descricao \"Descrição\", sequencial_categoria_entrada "
             "\"Código\" from talda_mat.categoria_nota_entrada WHERE UPPER(descricao) like "
             ":wordsearch",
             "SEQUENCIAL_CATEGORIA_ENTRADA", "TALDA_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO",
             "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO_CATEGORIA");
    // Both natures search the same table; the two calls differ only in the controls, the key field
    // and the name field they fill.
    const char* naturezas =
        "select /*PRG # 6003*/ nome \"Descrição\", codigo_natureza_operacao \"Código\" from "
        "talda_mat.natureza_operacao WHERE UPPER(nome) like :wordsearch";
    pesquisa(DBEdit6, btnNaturezaDe, naturezas, "NATUREZA_OPERACAO_DE",
             "TALDA_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", "NOME_NATUREZA_DE");
    pesquisa(DBEdit7, btnNaturezaFe, naturezas, "NATUREZA_OPERACAO_FE",
             "TALDA_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", "NOME_NATUREZA_FE");

    DBCheckBox1->onClick = [this](QWidget&) { DBCheckBox1Click(); };
    b_adiciona_rateio->onClick = [this](QWidget&) { b_adiciona_rateioClick(); };
    b_exclui_rateio->onClick = [this](QWidget&) { b_exclui_rateioClick(); };
    DBGrid1->onColExit = [this](plat::DBGrid&, int c) { DBGrid1ColExit(c); };
    DBGrid1->onColumnLookup = [this](plat::DBGrid&, int c) { DBGrid1ColumnLookup(c); };
    // The menu calls the same handlers as the buttons, which is why those handlers test isEnabled
    // themselves.
    TF_Entidade2_Transportadora::MenuDaLista(
        DBGrid1, {{"&Adiciona", "Ins", [this] { b_adiciona_rateioClick(); }},
                  {"&Exclui", "Ctrl+Del", [this] { b_exclui_rateioClick(); }}});
}

// Reloads the split for the screen's current carrier. A row still being edited is dropped, not
// posted; a caller that wants to keep it must call PostaPendente first.
void AbaFreteCompra::Abre() {
    plat::Query& q = Q_Rateio_Frete_Compra;
    if (q.active() && q.editing())
        q.cancel();
    q.close();
    // Set between close and open, so the query runs for the carrier now on screen and not for the
    // one before.
    q.paramByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))
        .setValue(plat::Value(tela_.CodigoTransportadora()));
    q.open();
}

// Only locks or frees the controls. The check of the calculation method belongs to
// DBCheckBox1Click, so showing a row gives no message and changes no field.
void AbaFreteCompra::MostraDaLinha() {
    liberaTitulo(Campo(tela_.QryTransportadora, "GERA_CTRC").asInteger() == 1);
}

// Does nothing while the query is closed or no row is being edited. The post runs the beforePost
// checks, so a row that fails them stops the caller too.
void AbaFreteCompra::PostaPendente() {
    if (Q_Rateio_Frete_Compra.active() && Q_Rateio_Frete_Compra.editing())
        Q_Rateio_Frete_Compra.post();
}

// ---------------------------------------------------------------- the title

void AbaFreteCompra::liberaTitulo(bool ligado) {
    // DBEdit2 is left out on purpose of this list's role: the method must stay open to change,
    // because the box can be ticked only once a fitting method is set.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7})
        TF_Entidade2_Transportadora::Libera(w, ligado);
    for (QWidget* b :
         std::initializer_list<QWidget*>{btnCategoriaEntrada, btnNaturezaDe, btnNaturezaFe})
        b->setEnabled(ligado);
}

// Only a method settled through a debit commission species that makes
// titles can close the freight into a transport receipt.
void AbaFreteCompra::DBCheckBox1Click() {
    plat::DataSet& t = tela_.QryTransportadora;
    // Clearing the box needs no check. The title fields are locked but keep the values they hold.
    if (!DBCheckBox1->isChecked()) {
        liberaTitulo(false);
        return;
    }
    // Shared way out for both refusals. The row is put in edit before GERA_CTRC goes back to 0,
    // and the focus lands on the method, which is what the user has to correct.
    const auto desmarca = [&](const QString& mensagem) {
        frame::aviso(mensagem);
        tela_.EditaLinha();
        Campo(t, "GERA_CTRC").setValue(0);
        liberaTitulo(false);
        TF_Entidade2_Transportadora::Foca(DBEdit2);
    };
    // Null and blank both count as no method, so a blank text never reaches the numeric cast in
    // the query below.
    const plat::Value metodo = Campo(t, "ID_CALCULO_FRETE_COMPRA").value();
    if (metodo.isNull() || metodo.toString().trimmed().isEmpty()) {
        desmarca(QStringLiteral("Defina um método de cálculo!"));
        return;
    }
    // The join and both conditions must hold for a value to come back. Null therefore covers a
    // method without a commission species, one whose operation is not 'D' and one that makes no
    // title, all answered by the same message.
    const plat::Value especie = representante::consultaValor(
        QStringLiteral("select e.sequencial_especie_comissao\n"
                       "  from talda_fin.especie_comissao e\n"
                       "  join talda_ven.calculo_frete c\n"
                       "    on c.sequencial_especie_comissao = e.sequencial_especie_comissao\n"
                       " where c.id_calculo_frete = CAST(:METODO AS numeric)\n"
                       "   and e.operacao = 'D' \n"
                       "   and e.gerar_titulo = 1 "),
        {{"METODO", metodo}});
    if (especie.isNull()) {
        desmarca(
            QStringLiteral("O método de cálculo tem que estar configurado para espécie de "
                           "comissão de operação \"Débito\" e \"Gerar Título\"!"));
        return;
    }
    liberaTitulo(true);
}

// ---------------------------------------------------------------- the split

void AbaFreteCompra::b_adiciona_rateioClick() {
    if (!b_adiciona_rateio->isEnabled())
        return;
    // Comes before the append because afterInsert takes the carrier's code from the screen for the
    // new split row.
    tela_.GravaLinhaNova();
    plat::Query& q = Q_Rateio_Frete_Compra;
    // Puts the row in progress through its checks first. If they fail, no new row is started and
    // the user stays on the old one.
    PostaPendente();
    q.append();
    DBGrid1->setSelectedIndex(cEmpresa);
    TF_Entidade2_Transportadora::Foca(DBGrid1);
}

void AbaFreteCompra::b_exclui_rateioClick() {
    plat::Query& q = Q_Rateio_Frete_Compra;
    if (!b_exclui_rateio->isEnabled() || !q.active() || q.isEmpty())
        return;
    // A row not yet posted exists only in the dataset, so cancelling is enough and no DELETE is
    // prepared. An existing row goes on to remove, even when it is being edited.
    if (q.state() == plat::DataSet::State::Insert) {
        q.cancel();
        return;
    }
    q.remove();
}

void AbaFreteCompra::DBGrid1ColumnLookup(int coluna) {
    plat::Query& q = Q_Rateio_Frete_Compra;
    // The search opens only on the two species columns and only when the row is already being
    // edited; it does not start an edit itself.
    if ((coluna != cEspecie1 && coluna != cEspecie2) || !q.editing())
        return;
    frame::PesquisaCampo c;
    c.sql = QStringLiteral(
        " SELECT /*PRG # 6003*/ SEQUENCIAL_ESPECIE_TITULO \"Código\", CODIGO_ESPECIE \"Sigla\", "
        "DESCRICAO \"Descrição\" FROM TALDA_FIN.ESPECIE_TITULO");
    const plat::Value escolhida = frame::PesquisaValor(c);
    if (escolhida.isNull())
        return;
    // Stores the key, then runs the column's exit step to show the matching code. For the second
    // species that step also posts the row.
    Campo(q, coluna == cEspecie1 ? "ESPECIE1" : "ESPECIE2").setValue(escolhida);
    DBGrid1ColExit(coluna);
}

// A species chosen by its key shows its code; the code typed is only read
// while no species is chosen yet.
void AbaFreteCompra::DBGrid1ColExit(int coluna) {
    plat::Query& q = Q_Rateio_Frete_Compra;
    if (!q.editing() || (coluna != cEspecie1 && coluna != cEspecie2))
        return;
    const bool primeira = coluna == cEspecie1;
    const plat::Value especie = Campo(q, primeira ? "ESPECIE1" : "ESPECIE2").value();
    // With no key yet, a code the user typed is left alone; resolveEspecie looks it up when the
    // row is posted.
    if (especie.isNull())
        return;
    Campo(q, primeira ? "CODIGO_ESPECIE1" : "CODIGO_ESPECIE2")
        .setValue(representante::consultaValor(QString::fromLatin1(kCodigoEspecie),
                                               {{"ESPECIE", especie}}));
    // The second species is the last column, so leaving it with a key set completes the row. The
    // post may still be refused by beforePost.
    if (!primeira)
        q.post();
}

void AbaFreteCompra::resolveEspecie(const char* codigo, const char* especie, int coluna) {
    // Fills the key from a typed code just before the post. An empty code is accepted and leaves
    // the species null, and a key already set is kept without a look-up.
    plat::DataSet& q = Q_Rateio_Frete_Compra;
    const QString sigla = Campo(q, codigo).asString().trimmed();
    if (sigla.isEmpty() || !Campo(q, especie).isNull())
        return;
    const plat::Value achada = representante::consultaValor(
        QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM TALDA_FIN.ESPECIE_TITULO\n"
                       " WHERE CODIGO_ESPECIE = :CODIGO"),
        {{"CODIGO", plat::Value(sigla)}});
    if (achada.isNull()) {
        frame::aviso(QStringLiteral("Espécie não encontrada !"));
        // The column is selected before frame::aborta, which ends the post, so the user returns to
        // the code that was not found.
        DBGrid1->setSelectedIndex(coluna);
        frame::aborta();
    }
    Campo(q, especie).setValue(achada);
}

void AbaFreteCompra::Q_Rateio_Frete_CompraBeforePost() {
    plat::DataSet& q = Q_Rateio_Frete_Compra;
    // Only a sum above 100 is refused: 60 and 50 make 110 and stop the post, while 60 and 30 pass,
    // as does exactly 100.
    if (Campo(q, "PERCENTUAL1").asCurrency() + Campo(q, "PERCENTUAL2").asCurrency() >
        plat::Currency::fromInt(100)) {
        frame::informa(QStringLiteral("Atenção! O percentual não pode ultrapassar 100%"));
        frame::aborta();
    }
    if (Campo(q, "CODIGO_EMPRESA").asString().trimmed().isEmpty()) {
        frame::aviso(QStringLiteral("É necessário informar a empresa !"));
        DBGrid1->setSelectedIndex(cEmpresa);
        frame::aborta();
    }
    // The first species is resolved first, so when neither code is known the message and the
    // selected column concern the first one.
    resolveEspecie("CODIGO_ESPECIE1", "ESPECIE1", cEspecie1);
    resolveEspecie("CODIGO_ESPECIE2", "ESPECIE2", cEspecie2);
}

}  // namespace roles
