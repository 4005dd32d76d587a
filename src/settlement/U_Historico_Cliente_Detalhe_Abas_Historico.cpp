/*
 * Builds and drives the history tabs of the client detail screen: invoicing, products, receivable
 * titles, statistics, network, agents and partners. montaAbasHistorico gives the queries their SQL
 * and hooks and creates the grids; it has to run before a tab is loaded, because some hooks use
 * widgets created there. Loading is then done tab by tab: abreAbaHistorico looks at the active
 * page, fills the parameters from the dates and filters on screen and opens the matching query,
 * while abreRede loads the network. For the tabs that depend on the period, an open query counts
 * as loaded, so closing it is how other methods mark it stale.
 */
#include "settlement/U_Historico_Cliente_Detalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <vector>

#include "db/Field.h"
#include "frame/NumEdit.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_EntryGrid2.h"
#include "settlement/HistoricoClienteAbasSql.h"
#include "settlement/U_Consulta_Titulo_Receber_Comentarios_Historico.h"
#include "settlement/U_Grafico_Pedido.h"
#include "settlement/U_Grafico_Produto.h"
#include "settlement/U_Historico_Cliente_Detalhe_Interno.h"
#include "settlement/U_Historico_Cliente_Detalhe_Notas.h"

namespace settlement {

using historico_interno::formataHistAbas;

// ------------------------------------------------------------ history tabs

namespace {

// Shared by the order values, the title values, the title statistics and the partners' PERCENTUAL,
// so a change here reaches a percentage as well as money. The cheque statistics and the credit
// figures use a pattern of their own.
const QString kValorHistAbas = QStringLiteral("##,###,##0.00");

// Creates a read-only grid already bound to its source; the caller still has to place it in a
// layout. With ordena left true, a click on a column title goes to CliqueTituloColuna. The agent
// and partner grids pass false and get no title handler.
plat::DBGrid* gradeHistAbas(const QString& nome, QWidget* pai, plat::DataSource* fonte,
                            std::vector<plat::GridColumn> colunas, bool ordena = true) {
    auto* g = new plat::DBGrid(nome, pai);
    g->setColumns(std::move(colunas));
    g->setDataSource(fonte);
    g->setReadOnly(true);
    if (ordena)
        g->onTitleClick = [](plat::DBGrid& grade, const plat::GridColumn& c) {
            forms::CliqueTituloColuna(grade, c);
        };
    return g;
}

// Cells of a row without moving the dataset's cursor.
plat::Value celulaHistAbas(const plat::DataSet& d, int row, const char* campo) {
    // A column missing from the result yields a default Value instead of a failed lookup. The row
    // is given explicitly because corTitulo asks about the row being painted, which need not be
    // the current record.
    const plat::Field* f = d.findField(QLatin1String(campo));
    return f ? d.valueAt(row, f->index()) : plat::Value();
}

}  // namespace

// Wires the queries first and builds the pages afterwards. The hooks capture this and read the
// widget pointers when they run, so they may name B_DetalhesRede before it is created further
// down, provided that no query is opened until this method has ended. B_Detalhes_Itens_Notas and
// bt_Grafico are not created here and must exist beforehand, since their click handlers are
// assigned below.
void TF_Historico_Cliente_Detalhe::montaAbasHistorico() {
    using plat::GridColumn;
    Q_Pedido.setName(QStringLiteral("Q_Pedido"));
    Q_Pedido.sql().setText(histsql::pedido());
    // The formats are set in afterOpen, so they are applied again each time the query is reopened
    // with another period or client.
    Q_Pedido.afterOpen = [](plat::DataSet& d) {
        formataHistAbas(d, {"VALOR"}, kValorHistAbas);
        formataHistAbas(d, {"QUANTIDADE_TOTAL"}, QStringLiteral("###,###,##0"));
        formataHistAbas(d, {"PESO_BRUTO"}, QStringLiteral("###,###,##0.00"));
    };
    // Runs as the cursor moves and keeps the item button in step with the orders: it is disabled
    // when the query is closed or has no rows. The double click on the grid does not pass through
    // the button, which is why the click method repeats the same test.
    Q_Pedido.afterScroll = [this](plat::DataSet& d) {
        B_Detalhes_Itens_Notas->setEnabled(d.active() && !d.isEmpty());
    };
    Q_Produtos.setName(QStringLiteral("Q_Produtos"));
    Q_Produtos.sql().setText(histsql::produtos());
    Q_Titulo.setName(QStringLiteral("Q_Titulo"));
    Q_Titulo.sql().setText(histsql::titulo());
    Q_Titulo.afterOpen = [](plat::DataSet& d) {
        formataHistAbas(d,
                        {"VALOR", "VALOR_RECEBIDO", "VALOR_ATUALIZADO", "VALOR_ABERTO",
                         "VALOR_TOTAL_TITULO", "TOTAL_ABERTO"},
                        kValorHistAbas);
        formataHistAbas(d, {"QUANTIDADE_TITULO"}, QStringLiteral("##,###,##0"));
    };
    Q_Titulo_Estat.setName(QStringLiteral("Q_Titulo_Estat"));
    Q_Titulo_Estat.sql().setText(histsql::tituloEstatistica());
    Q_Cheque_Estat.setName(QStringLiteral("Q_Cheque_Estat"));
    Q_Cheque_Estat.sql().setText(histsql::chequeEstatistica());
    Q_DadosCredito.setName(QStringLiteral("Q_DadosCredito"));
    Q_DadosCredito.sql().setText(histsql::dadosCredito());
    Q_Rede.setName(QStringLiteral("Q_Rede"));
    Q_Rede.sql().setText(histsql::rede());
    // The button follows the result of the network query: an empty list disables it. Its
    // visibility is a separate setting, turned off where the button is created, and is not touched
    // here.
    Q_Rede.afterOpen = [this](plat::DataSet& d) { B_DetalhesRede->setEnabled(!d.isEmpty()); };
    Q_Representante.setName(QStringLiteral("Q_Representante"));
    Q_Representante.sql().setText(histsql::representante());
    Q_Proprietario.setName(QStringLiteral("Q_Proprietario"));
    Q_Proprietario.sql().setText(histsql::proprietario());
    Q_Proprietario.afterOpen = [](plat::DataSet& d) {
        formataHistAbas(d, {"PERCENTUAL"}, kValorHistAbas);
    };

    auto* lf = new QVBoxLayout(tsFaturamento);
    grdPedido = gradeHistAbas(
        QStringLiteral("grdPedido"), tsFaturamento, &DS_Pedido,
        {GridColumn(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Número Pedido"), 90),
         GridColumn(QStringLiteral("NOTA_FISCAL"), QStringLiteral("Nota Fiscal"), 80),
         GridColumn(QStringLiteral("DATA_FATURAMENTO"), QStringLiteral("Data Faturamento"), 100),
         GridColumn(QStringLiteral("QUANTIDADE_TOTAL"), QStringLiteral("Quantidade"), 80),
         GridColumn(QStringLiteral("PESO_BRUTO"), QStringLiteral("Peso"), 90),
         GridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100),
         GridColumn(QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 90),
         GridColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 70),
         GridColumn(QStringLiteral("NUMERO_NOTA_ENTRADA"), QStringLiteral("Nota Devolução"), 90)});
    grdPedido->onDblClick = [this](QWidget&) { B_Detalhes_Itens_NotasClick(); };
    lf->addWidget(grdPedido);
    B_Detalhes_Itens_Notas->onClick = [this](QWidget&) { B_Detalhes_Itens_NotasClick(); };
    bt_Grafico->onClick = [this](QWidget&) { bt_GraficoClick(); };

    auto* lp = new QVBoxLayout(tsProdutos);
    grdProdutos =
        gradeHistAbas(QStringLiteral("grdProdutos"), tsProdutos, &DS_Produtos,
                      {GridColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 80),
                       GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 320),
                       GridColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 90)});
    // Typed characters go to the incremental search of the product grid. The handler reads
    // grdProdutos through this when a key arrives, by which time the assignment above has been
    // made.
    grdProdutos->onKeyPress = [this](QWidget&, QChar& k) {
        frame::LocalizaIncrementalGrid(grdProdutos, k);
    };
    lp->addWidget(grdProdutos);

    montaTitulos();
    montaEstatisticas();

    auto* lr = new QVBoxLayout(tsRede);
    auto* cab = new QHBoxLayout;
    lbMatriz = new plat::Label(QStringLiteral("lbMatriz"), QStringLiteral("Matriz"), tsRede);
    cab->addWidget(lbMatriz);
    auto* txMatriz = new plat::DBText(QStringLiteral("txRazaoSocialMatriz"), tsRede);
    txMatriz->setDataField(&DS_Rede, QStringLiteral("RAZAO_SOCIAL_MATRIZ"));
    cab->addWidget(txMatriz, 1);
    B_DetalhesRede =
        new plat::SpeedButton(QStringLiteral("B_DetalhesRede"), QStringLiteral("Detalhes"), tsRede);
    // Starts hidden and disabled. Opening Q_Rede changes just the enabled state, so showing the
    // button takes a separate setVisible call.
    B_DetalhesRede->setVisible(false);
    B_DetalhesRede->setEnabled(false);
    cab->addWidget(B_DetalhesRede);
    lr->addLayout(cab);
    grdRede = gradeHistAbas(
        QStringLiteral("grdRede"), tsRede, &DS_Rede,
        {GridColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código Cliente"), 90),
         GridColumn(QStringLiteral("CGC"), QStringLiteral("CNPJ"), 130),
         GridColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 280),
         GridColumn(QStringLiteral("NOME_FANTASIA"), QStringLiteral("Nome Fantasia"), 200)});
    lr->addWidget(grdRede);

    auto* la = new QVBoxLayout(tsAgentes);
    grdRepresentante = gradeHistAbas(
        QStringLiteral("grdRepresentante"), tsAgentes, &DS_Representante,
        {GridColumn(QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("Código"), 80),
         GridColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 320)},
        false);
    la->addWidget(grdRepresentante);

    auto* ls = new QVBoxLayout(tsSocios);
    grdProprietario = gradeHistAbas(
        QStringLiteral("grdProprietario"), tsSocios, &DS_Proprietario,
        {GridColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 280),
         GridColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 120),
         GridColumn(QStringLiteral("PERCENTUAL"), QStringLiteral("Percentual"), 90),
         GridColumn(QStringLiteral("DATA_ENTRADA"), QStringLiteral("Data Entrada"), 90)},
        false);
    ls->addWidget(grdProprietario);
}

// Lays the tab out in three rows of a four-column grid: filters, title grid, totals. Each row
// spans the four columns and the last column takes the spare width. The filter widgets made here
// are read later by abreAbaHistorico, which turns them into query parameters.
void TF_Historico_Cliente_Detalhe::montaTitulos() {
    using plat::GridColumn;
    auto* gt = new QGridLayout(tsTitulos);
    auto* filtros = new QHBoxLayout;
    ckLiquidados =
        new plat::CheckBox(QStringLiteral("ckLiquidados"), QStringLiteral("Liquidados"), tsTitulos);
    ckAbertos =
        new plat::CheckBox(QStringLiteral("ckAbertos"), QStringLiteral("Em Aberto"), tsTitulos);
    // Both boxes start checked, so the first load asks for settled and open titles alike. They are
    // set before their onClick handlers are assigned further down, so this initial setting cannot
    // run ckLiquidadosClick while the grid does not exist yet.
    ckLiquidados->setChecked(true);
    ckAbertos->setChecked(true);
    ckAtrasados =
        new plat::CheckBox(QStringLiteral("ckAtrasados"), QStringLiteral("Atrasados"), tsTitulos);
    edAtrasoInicial = new frame::TNumEdit(QStringLiteral("edAtrasoInicial"), tsTitulos);
    edAtrasoFinal = new frame::TNumEdit(QStringLiteral("edAtrasoFinal"), tsTitulos);
    // The day limits are sent to the query as integers, so the fields take no decimals and the
    // conversion has nothing to cut off.
    for (frame::TNumEdit* e : {edAtrasoInicial, edAtrasoFinal})
        e->setDecimals(0);
    lbAtrasoAte = new plat::Label(QStringLiteral("lbAtrasoAte"), QStringLiteral("até"), tsTitulos);
    B_Comentario = new plat::SpeedButton(QStringLiteral("B_Comentario"),
                                         QStringLiteral("Comentário"), tsTitulos);
    // The order of this list is the order on screen: the label for the range sits between its two
    // limits.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ckLiquidados, ckAbertos, ckAtrasados, edAtrasoInicial,
                                         lbAtrasoAte, edAtrasoFinal, B_Comentario})
        filtros->addWidget(w);
    filtros->addStretch(1);
    gt->addLayout(filtros, 0, 0, 1, 4);
    // The settled and open boxes share one handler, which reloads the titles at once. The overdue
    // box has its own, which just shows or hides the day range; its state reaches the query the
    // next time the titles are opened.
    ckLiquidados->onClick = [this](QWidget&) { ckLiquidadosClick(); };
    ckAbertos->onClick = [this](QWidget&) { ckLiquidadosClick(); };
    ckAtrasados->onClick = [this](QWidget&) { ckAtrasadosClick(); };
    B_Comentario->onClick = [this](QWidget&) { B_ComentarioClick(); };
    grdTitulos = gradeHistAbas(
        QStringLiteral("grdTitulos"), tsTitulos, &DS_Titulo,
        {GridColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 40),
         GridColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 85),
         GridColumn(QStringLiteral("CHAVE"), QStringLiteral("Chave"), 70),
         GridColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número Título"), 100),
         GridColumn(QStringLiteral("NOTA_SAIDA"), QStringLiteral("Nota Fiscal"), 80),
         GridColumn(QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("Representante"), 90),
         GridColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 85),
         GridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100),
         GridColumn(QStringLiteral("DATA_BAIXA"), QStringLiteral("Data Liquidação"), 95),
         GridColumn(QStringLiteral("VALOR_RECEBIDO"), QStringLiteral("Valor Recebido"), 100),
         GridColumn(QStringLiteral("VALOR_ATUALIZADO"), QStringLiteral("Valor Atualizado"), 100),
         GridColumn(QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Esp."), 40),
         GridColumn(QStringLiteral("DESCRICAO_TIPO_BAIXA"), QStringLiteral("Tipo Baixa"), 120),
         GridColumn(QStringLiteral("DATA_DEVOLUCAO"), QStringLiteral("Última Devolução"), 95),
         GridColumn(QStringLiteral("MOTIVO_DEVOLUCAO"), QStringLiteral("Motivo Devolução"), 150),
         GridColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 70)});
    // The grid asks for the style cell by cell, so corTitulo runs once per painted cell and should
    // stay cheap: it reads values already fetched and opens no query.
    grdTitulos->onCellStyle = [this](int row, const plat::GridColumn& c, plat::CellStyle& s) {
        corTitulo(row, c, s);
    };
    gt->addWidget(grdTitulos, 1, 0, 1, 4);
    auto* totais = new QHBoxLayout;
    totais->addStretch(1);
    totais->addWidget(new plat::Label(QStringLiteral("lbQuantidadeTitulo"),
                                      QStringLiteral("Titulos"), tsTitulos));
    txQuantidadeTitulo = new plat::DBText(QStringLiteral("txQuantidadeTitulo"), tsTitulos);
    // The count and the open total are columns of the title query itself, shown from its current
    // record. Nothing is added up here, so a change to the filters shows in the totals after the
    // query has been reopened.
    txQuantidadeTitulo->setDataField(&DS_Titulo, QStringLiteral("QUANTIDADE_TITULO"));
    totais->addWidget(txQuantidadeTitulo);
    totais->addWidget(new plat::Label(QStringLiteral("lbTotalAberto"),
                                      QStringLiteral("Total em Aberto"), tsTitulos));
    txTotalAberto = new plat::DBText(QStringLiteral("txTotalAberto"), tsTitulos);
    txTotalAberto->setDataField(&DS_Titulo, QStringLiteral("TOTAL_ABERTO"));
    totais->addWidget(txTotalAberto);
    gt->addLayout(totais, 2, 0, 1, 4);
    gt->setColumnStretch(3, 1);
}

// Builds the three groups of figures from tables of captions and column names, then sets the
// formats used when their queries open. A new figure needs a row in the table, a column of that
// name in the SQL and, if it is a number, an entry in the format lists below.
void TF_Historico_Cliente_Detalhe::montaEstatisticas() {
    auto* le = new QHBoxLayout(tsEstatisticas);
    // One group of figures: a caption, then a count and a value (either may be absent).
    struct Linha {
        const char* rotulo;
        const char* quantidade;
        const char* valor;
    };
    // Creates one group box with a line per entry: caption in column 0, count in column 1, value
    // in column 2. Widget names are derived from the group name, so the first caption of
    // gbTitulosEstat becomes lbgbTitulosEstat0 and its count txgbTitulosEstat_QTDE_VENCIDO. The
    // group name must therefore differ from one call to the next. Captions are read as UTF-8
    // because they hold accents.
    auto grupo = [&](const char* nome, const char* titulo, plat::DataSource* fonte,
                     const std::vector<Linha>& linhas) {
        auto* g = new plat::GroupBox(QString::fromLatin1(nome), QString::fromUtf8(titulo),
                                     tsEstatisticas);
        auto* gl = new QGridLayout(g);
        int r = 0;
        for (const Linha& l : linhas) {
            auto* rot =
                new plat::Label(QStringLiteral("lb%1%2").arg(QString::fromLatin1(nome)).arg(r),
                                QString::fromUtf8(l.rotulo), g);
            gl->addWidget(rot, r, 0);
            // Keeps a pointer to this one caption for use outside the loop. Both sides are the
            // same UTF-8 bytes viewed as Latin-1, so the comparison works byte for byte despite
            // the accent. Renaming the entry in the credit table without renaming it here would
            // leave lbMaiorAcumulo unassigned.
            if (QLatin1String(l.rotulo) == QLatin1String("Maior Acúmulo"))
                lbMaiorAcumulo = rot;
            int col = 1;
            for (const char* campo : {l.quantidade, l.valor}) {
                if (campo) {
                    auto* t =
                        new plat::DBText(QStringLiteral("tx%1_%2").arg(QString::fromLatin1(nome),
                                                                       QString::fromLatin1(campo)),
                                         g);
                    t->setDataField(fonte, QString::fromLatin1(campo));
                    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    gl->addWidget(t, r, col);
                }
                // Advances even when the field is absent, so that values stay aligned. For the
                // average delay, which has no count, column 1 stays blank and MEDIA_ATRASO still
                // lands in column 2.
                ++col;
            }
            ++r;
        }
        // At this point r is one past the last line, so the stretch goes to an empty row and
        // pushes the figures to the top of the box.
        gl->setRowStretch(r, 1);
        le->addWidget(g);
    };
    // Titles and cheques are counted alike; only titles have the "Vincendos" row.
    const std::vector<Linha> titulos = {{"Vencidos", "QTDE_VENCIDO", "VALOR_VENCIDO"},
                                        {"À Vencer", "QTDE_A_VENCER", "VALOR_A_VENCER"},
                                        {"Vincendos", "QTDE_VINCENDO", "VALOR_VINCENDO"},
                                        {"Total em Aberto", "QTDE_ABERTO", "VALOR_ABERTO"},
                                        {"Com Atraso", "QTDE_ATRASO", "VALOR_ATRASO"},
                                        {"Em dia", "QTDE_EM_DIA", "VALOR_EM_DIA"},
                                        {"Antecipados", "QTDE_ANTECIPADO", "VALOR_ANTECIPADO"},
                                        {"Total Recebidos", "QTDE_RECEBIDO", "VALOR_RECEBIDO"},
                                        {"Média Atraso", nullptr, "MEDIA_ATRASO"}};
    // Derived from the title table so that captions and column names cannot drift apart. The nine
    // title rows less one leave eight for cheques.
    std::vector<Linha> cheques;
    for (const Linha& l : titulos)
        if (QLatin1String(l.rotulo) != QLatin1String("Vincendos"))
            cheques.push_back(l);
    grupo("gbTitulosEstat", "Títulos", &DS_Titulo_Estat, titulos);
    grupo("gbChequesEstat", "Cheques", &DS_Cheque_Estat, cheques);
    // In this group the count column is also used for dates: the largest purchase shows
    // DATA_MAIOR_COMPRA beside its value in MAIOR_COMPRA.
    grupo("gbDadosCredito", "Situação de Crédito", &DS_DadosCredito,
          {{"Cliente desde", nullptr, "DATA_CADASTRO"},
           {"Situação", nullptr, "SITUACAO"},
           {"Limite de Crédito", nullptr, "LIMITE_CREDITO"},
           {"Vencido", nullptr, "VENCIDO"},
           {"Vincendo", nullptr, "VINCENDO"},
           {"A Vencer", nullptr, "A_VENCER"},
           {"Limite Disponível", nullptr, "LIMITE_DISPONIVEL"},
           {"Maior Compra", "DATA_MAIOR_COMPRA", "MAIOR_COMPRA"},
           {"Última Compra", "DATA_ULTIMA_COMPRA", "VALOR_ULTIMA_COMPRA"},
           {"Maior Acúmulo", "DATA_ACUMULO", "VALOR_ACUMULO"},
           {"Média Atraso", nullptr, "MEDIA_ATRASO"},
           {"Maior Atraso", nullptr, "MAIOR_ATRASO"}});
    // One set of column lists serves both statistics queries, which name their columns alike; the
    // pattern for the money columns is the part that differs, so it comes in as an argument. The
    // hooks copy this lambda, as they run long after this method has returned.
    const auto formatos = [](plat::DataSet& d, const QString& valor) {
        formataHistAbas(d,
                        {"VALOR_VENCIDO", "VALOR_A_VENCER", "VALOR_VINCENDO", "VALOR_ABERTO",
                         "VALOR_ATRASO", "VALOR_EM_DIA", "VALOR_ANTECIPADO", "VALOR_RECEBIDO"},
                        valor);
        formataHistAbas(d,
                        {"QTDE_VENCIDO", "QTDE_A_VENCER", "QTDE_VINCENDO", "QTDE_ABERTO",
                         "QTDE_ATRASO", "QTDE_EM_DIA", "QTDE_ANTECIPADO", "QTDE_RECEBIDO"},
                        QStringLiteral("###,###,##0"));
        formataHistAbas(d, {"MEDIA_ATRASO"}, QStringLiteral("##,###,##0.##"));
    };
    Q_Titulo_Estat.afterOpen = [formatos](plat::DataSet& d) { formatos(d, kValorHistAbas); };
    Q_Cheque_Estat.afterOpen = [formatos](plat::DataSet& d) {
        formatos(d, QStringLiteral(",0.00"));
    };
    Q_DadosCredito.afterOpen = [](plat::DataSet& d) {
        formataHistAbas(
            d,
            {"LIMITE_CREDITO", "VENCIDO", "VINCENDO", "A_VENCER", "LIMITE_DISPONIVEL",
             "MAIOR_COMPRA", "VALOR_ULTIMA_COMPRA", "VALOR_ACUMULO", "VALOR_MAIOR_ACUMULO"},
            QStringLiteral(",0.00"));
        formataHistAbas(d, {"MEDIA_ATRASO"}, QStringLiteral("##,###,##0.##"));
    };
}

// Marks the tabs that depend on client and period as stale, so that the next abreAbaHistorico
// reads them again. Closing Q_Titulo_Estat is enough for the statistics tab, because that query
// alone is tested there and the reload then reopens the three. The network, agent and partner
// queries are left as they are.
void TF_Historico_Cliente_Detalhe::fechaAbasHistorico() {
    for (plat::Query* q : {&Q_Pedido, &Q_Titulo, &Q_Produtos, &Q_Titulo_Estat})
        q->close();
}

// Loads the page that is showing and does nothing for pages it does not know, such as the network
// tab, which abreRede serves. With forcar false a loaded page is kept, so switching back and forth
// between tabs costs no new query; forcar true reads it again with the present dates and filters.
void TF_Historico_Cliente_Detalhe::abreAbaHistorico(bool forcar) {
    plat::TabSheet* aba = PageControl1->activePage();
    // Focus goes to the grid when it is visible, so a load made while the page is out of sight
    // does not ask for it.
    const auto foco = [](plat::DBGrid* g) {
        if (g->isVisible())
            g->setFocus();
    };
    const auto periodo = [this](plat::Query& q) {
        q.paramByName(QStringLiteral("DATA_INI")).setAsDate(dtInicial->date());
        q.paramByName(QStringLiteral("DATA_FIM")).setAsDate(dtFinal->date());
    };
    const plat::Value cliente = campoLista("CODIGO_CLIENTE");
    if (aba == tsFaturamento || aba == tsProdutos || aba == tsTitulos) {
        plat::Query& q = aba == tsFaturamento ? Q_Pedido
                         : aba == tsProdutos  ? Q_Produtos
                                              : Q_Titulo;
        if (q.active() && !forcar)
            return;
        // The query is closed before its parameters change and opened once they are set, so the
        // rows on show belong to the new period as a whole.
        q.close();
        periodo(q);
        if (aba == tsTitulos) {
            // The check boxes travel as 1 or 0. With the initial state, settled and open send 1
            // and overdue sends 0; the day limits are sent in either case.
            const auto marca = [&q](const char* p, bool ligado) {
                q.paramByName(QLatin1String(p)).setAsInteger(ligado ? 1 : 0);
            };
            marca("LIQUIDADOS", ckLiquidados->isChecked());
            marca("ABERTOS", ckAbertos->isChecked());
            marca("ATRASADOS", ckAtrasados->isChecked());
            q.paramByName(QStringLiteral("DIA_INICIAL"))
                .setAsInteger(int(edAtrasoInicial->Value()));
            q.paramByName(QStringLiteral("DIA_FINAL")).setAsInteger(int(edAtrasoFinal->Value()));
        }
        q.open();
        foco(aba == tsFaturamento ? grdPedido : aba == tsProdutos ? grdProdutos : grdTitulos);
    } else if (aba == tsEstatisticas) {
        // Q_Titulo_Estat stands for the whole tab. The three queries are closed together and
        // opened in sequence, so if it is open the tab is taken as loaded.
        if (Q_Titulo_Estat.active() && !forcar)
            return;
        for (plat::Query* q : {&Q_Titulo_Estat, &Q_Cheque_Estat, &Q_DadosCredito})
            q->close();
        for (plat::Query* q : {&Q_Titulo_Estat, &Q_Cheque_Estat}) {
            periodo(*q);
            q->open();
        }
        // The credit query takes no period; it gets a sales parameter instead, cut down to an
        // integer because the parameter arrives as a number with decimals.
        Q_DadosCredito.paramByName(QStringLiteral("PROCESSA_MAIOR_EXPOSICAO"))
            .setAsInteger(int(parametroVendas("PROCESSA_MAIOR_EXPOSICAO")));
        Q_DadosCredito.open();
    } else if (aba == tsAgentes || aba == tsSocios) {
        // Agents and partners do not depend on the period and are read anew on each visit,
        // whatever forcar says, with the client taken from the list.
        plat::Query& q = aba == tsAgentes ? Q_Representante : Q_Proprietario;
        q.close();
        q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
        q.open();
        if (aba == tsSocios)
            foco(grdProprietario);
    }
}

// Loads the clients that share a head office. A list with rows is kept until something closes
// Q_Rede, which fechaAbasHistorico does not do, so code that moves to another client has to close
// it. An open but empty result is queried again.
void TF_Historico_Cliente_Detalhe::abreRede() {
    if (Q_Rede.active() && !Q_Rede.isEmpty())
        return;
    // While a new client is being inserted there is no network to look up yet, so the query is
    // left alone. MainTable may be null, in which case the load goes ahead.
    if (MainTable && MainTable->state() == plat::DataSet::State::Insert)
        return;
    QString matriz = campoLista("CGC_MATRIZ").toString();
    // A client without a head office number is treated as its own head office, so the search and
    // the caption fall back on its own CGC.
    if (matriz.trimmed().isEmpty())
        matriz = campoLista("CGC").toString();
    Q_Rede.close();
    Q_Rede.paramByName(QStringLiteral("MATRIZ")).setAsString(matriz);
    Q_Rede.open();
    lbMatriz->setCaption(QStringLiteral("Matriz ") + matriz);
}

void TF_Historico_Cliente_Detalhe::ckLiquidadosClick() {
    // Closed before the page is tested: if the titles page is not showing, the closed query alone
    // makes the next visit load it with the new filters.
    Q_Titulo.close();
    if (PageControl1->activePage() == tsTitulos)
        abreAbaHistorico(true);
}

// Shows the day range just while the overdue box is checked. The values typed are kept when the
// fields are hidden.
void TF_Historico_Cliente_Detalhe::ckAtrasadosClick() {
    const bool ver = ckAtrasados->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edAtrasoInicial, lbAtrasoAte, edAtrasoFinal})
        w->setVisible(ver);
}

// Text colour tells about returns and background about the due date; the two are worked out
// separately. Text is black by default, red for a returned title still open and blue for a
// returned title already settled. The background is set in the due date and value columns and left
// untouched in the others.
void TF_Historico_Cliente_Detalhe::corTitulo(int row, const plat::GridColumn& column,
                                             plat::CellStyle& style) {
    if (!Q_Titulo.active())
        return;
    const QModelIndex atual = grdTitulos->currentIndex();
    // Narrows the selection to a single cell: same row, same column, and the grid holding the
    // focus. White text is meant for that cell alone, and it takes precedence over the return
    // colours.
    const bool selecionada = grdTitulos->hasFocus() && atual.isValid() && atual.row() == row &&
                             grdTitulos->selectedField() &&
                             grdTitulos->selectedField()->fieldName() == column.fieldName;
    const bool baixado = !celulaHistAbas(Q_Titulo, row, "DATA_BAIXA").isNull();
    const bool devolvido = !celulaHistAbas(Q_Titulo, row, "DATA_DEVOLUCAO").isNull();
    if (selecionada)
        style.foreground = Qt::white;
    else if (devolvido)
        style.foreground = baixado ? QColor(Qt::blue) : QColor(Qt::red);
    else
        style.foreground = Qt::black;
    const plat::Value venc = celulaHistAbas(Q_Titulo, row, "DATA_VENCIMENTO");
    // The comparison is strict and on the date without the time. With DataConsole on the 10th, an
    // unsettled title due on the 9th is overdue and gets the red shades, while one due on the 10th
    // is not. A settled title or one without a due date never counts as overdue.
    const bool vencido = !baixado && !venc.isNull() && venc.toDateTime().date() < DataConsole;
    if (column.fieldName == QLatin1String("DATA_VENCIMENTO"))
        style.background = vencido ? QColor(255, 74, 74) : QColor(117, 185, 185);
    else if (column.fieldName == QLatin1String("VALOR"))
        style.background = vencido ? QColor(255, 128, 128) : QColor(170, 213, 213);
}

void TF_Historico_Cliente_Detalhe::B_Detalhes_Itens_NotasClick() {
    if (!Q_Pedido.active() || Q_Pedido.isEmpty())
        return;
    auto* notas = plat::Form::create<TF_Historico_Cliente_Detalhe_Notas>();
    // The global pointer names the window just while it is open on screen: it is set before
    // showModal and cleared after it, so outside that span it must not be relied on.
    F_Historico_Cliente_Detalhe_Notas = notas;
    const frame::LiberaJanela libera{notas};
    // The key is a column of the order query that the grid does not list, so removing it from the
    // SQL as unused would break this window.
    notas->Q_Itens_Nota.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
        .setValue(Q_Pedido.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value());
    notas->showModal();
    F_Historico_Cliente_Detalhe_Notas = nullptr;
}

void TF_Historico_Cliente_Detalhe::B_ComentarioClick() {
    if (!Q_Titulo.active() || Q_Titulo.isEmpty())
        return;
    auto* c = plat::Form::create<TF_Consulta_Titulo_Receber_Comentarios_Historico>(this);
    const frame::LiberaJanela libera{c};
    // The comments are looked up by TIPO and CHAVE together, both taken from the current title, so
    // the window follows the row selected in the grid.
    c->Q_Comentarios.paramByName(QStringLiteral("TIPO"))
        .setAsString(Q_Titulo.fieldByName(QStringLiteral("TIPO")).asString());
    c->Q_Comentarios.paramByName(QStringLiteral("CHAVE"))
        .setValue(Q_Titulo.fieldByName(QStringLiteral("CHAVE")).value());
    c->showModal();
}

// Chart heading shared by both charts, for example "Cliente: X - Periodo: 01/03/2020 a
// 31/03/2020". It reads the date fields at the moment of the call.
QString TF_Historico_Cliente_Detalhe::periodoGrafico() const {
    return QStringLiteral("Cliente: ") + campoLista("RAZAO_SOCIAL").toString() +
           QStringLiteral(" - Periodo: ") +
           dtInicial->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
           dtFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The active page picks the chart; on pages other than products and invoicing the button does
// nothing. The product chart is handed the query that already feeds the product grid, whereas the
// order chart has a query of its own that needs the company and the period before the window is
// shown.
void TF_Historico_Cliente_Detalhe::bt_GraficoClick() {
    plat::TabSheet* aba = PageControl1->activePage();
    if (aba == tsProdutos) {
        auto* g = plat::Form::create<TF_Grafico_Produto>(this);
        const frame::LiberaJanela libera{g};
        g->setProdutos(Q_Produtos);
        g->DBChart1->title = periodoGrafico();
        g->showModal();
    } else if (aba == tsFaturamento) {
        auto* g = plat::Form::create<TF_Grafico_Pedido>(this);
        const frame::LiberaJanela libera{g};
        g->Q_Grafico.paramByName(QStringLiteral("EMPRESA")).setValue(v_DEFAULT_COMPANY);
        g->Q_Grafico.paramByName(QStringLiteral("DATA_INI")).setAsDate(dtInicial->date());
        g->Q_Grafico.paramByName(QStringLiteral("DATA_FIM")).setAsDate(dtFinal->date());
        g->DBChart1->title = periodoGrafico();
        g->showModal();
    }
}

}  // namespace settlement
