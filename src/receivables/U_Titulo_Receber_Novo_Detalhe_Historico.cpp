/*
 * Builds the read-only history pages of a receivable title's detail form and fills in the summary
 * that depends on currency. criaHistorico runs first: it prepares the queries, wraps them in data
 * sources, then creates the grids and labels that read from those sources. When a title is shown,
 * abreResumo opens the configuration, uses its currencies as parameters of the summary query and
 * calls PreparaResumo, which picks the captions, rows and panels to display. The bordereau page
 * instead reacts to its own query, through an after-open handler. What ties the steps together is
 * the form's members: the queries, the panels and a row number stored as a property on each
 * summary widget.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

#include "frame/U_TALDA.h"
#include "frame/forms/C_EntryGrid2.h"
#include "receivables/TituloReceberHistoricoSql.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"

// The history tabs: settlements and their summary, bordereau, conversions,
// Serasa PEFIN, commission and cancelled write-offs.

namespace receivables {

namespace {

const QString kMoedaHistorico = QStringLiteral(",0.00");
// Used for the amounts of the settlements query alone; the other amounts formatted here take
// kMoedaHistorico.
const QString kValorHistorico = QStringLiteral("##,###,##0.00");

// The grid belongs to its Qt parent, so callers keep a plain pointer and don't delete it. The data
// source is not handed over: the form holds it in a unique_ptr, and it has to exist before the
// grid is made because its raw pointer is taken here.
plat::DBGrid* gradeHistorico(const char* nome, QWidget* parent, plat::DataSource* ds,
                             std::vector<plat::GridColumn> colunas) {
    auto* g = new plat::DBGrid(QString::fromLatin1(nome), parent);
    g->setColumns(std::move(colunas));
    g->setDataSource(ds);
    g->setReadOnly(true);
    return g;
}

// Field names go through Latin-1 because they are plain ASCII, while titles go through UTF-8
// because they carry accents such as "Crédito". Swapping the two conversions would garble the
// headings. A column given no width gets 80.
plat::GridColumn colunaHistorico(const char* campo, const char* titulo, int largura = 80) {
    return plat::GridColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
}

// Looks each field up with findField and skips those the result doesn't have, so a statement may
// drop a column without breaking the handler that formats it. A misspelled name is skipped just as
// silently: the column then simply shows without the format.
void formataHistorico(plat::Query& q, std::initializer_list<const char*> campos,
                      const QString& formato) {
    for (const char* c : campos) {
        if (plat::Field* f = q.findField(QString::fromLatin1(c)))
            f->setDisplayFormat(formato);
    }
}

}  // namespace

// Expects the tabs, the list form and the queries it dereferences without creating (Q_Baixa,
// Q_ConfigTalda, Q_Resumo, Q_Bordero, Q_Comissao, Q_HistCancelamentoBaixa) to exist already.
// Queries and data sources come first, widgets second, because the widgets take raw pointers to
// the sources. It is meant for one run per form, since it installs new layouts on the tabs and a
// Qt widget accepts only one.
void TF_Titulo_Receber_Novo_Detalhe::criaHistorico() {
    Q_Baixa->sql().setText(sql::baixa());
    // The handler receives the base DataSet, and the downcast holds because it is attached to a
    // Query. The same reasoning covers the other handlers below. Formatting here, not once at
    // creation, repeats it for the fields of every open.
    Q_Baixa->afterOpen = [](plat::DataSet& d) {
        formataHistorico(static_cast<plat::Query&>(d),
                         {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_COTACAO"},
                         kValorHistorico);
    };
    DSQ_Baixa = std::make_unique<plat::DataSource>(Q_Baixa.get());
    Q_ConfigTalda->sql().setText(sql::configTalda());
    Q_Resumo->sql().setText(sql::resumo());
    Q_Resumo->afterOpen = [](plat::DataSet& d) {
        formataHistorico(
            static_cast<plat::Query&>(d),
            {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"},
            kMoedaHistorico);
    };
    DS_Resumo = std::make_unique<plat::DataSource>(Q_Resumo.get());
    Q_Bordero->sql().setText(sql::bordero());
    // Unlike the formatting handlers this one captures the form and touches cxRB_Factoring and
    // cxRB_Banco, which are created further down. Q_Bordero must therefore stay closed until this
    // method has made them.
    Q_Bordero->afterOpen = [this](plat::DataSet&) { Q_BorderoAfterOpen(); };
    DS_Bordero = std::make_unique<plat::DataSource>(Q_Bordero.get());
    // Gets no data source, because no grid or label on these tabs is bound to it. The queries that
    // follow are paired with one each for their grids.
    Q_Conversao = detalhe_interno::consulta(QStringLiteral("Q_Conversao"), sql::conversao());
    Q_Origem = detalhe_interno::consulta(QStringLiteral("Q_Origem"), sql::origem());
    DS_Origem = std::make_unique<plat::DataSource>(Q_Origem.get());
    Q_Destino = detalhe_interno::consulta(QStringLiteral("Q_Destino"), sql::destino());
    DS_Destino = std::make_unique<plat::DataSource>(Q_Destino.get());
    Q_OrigemSerasa =
        detalhe_interno::consulta(QStringLiteral("Q_OrigemSerasa"), sql::origemSerasa());
    DS_OrigemSerasa = std::make_unique<plat::DataSource>(Q_OrigemSerasa.get());
    Q_BoletoSerasa =
        detalhe_interno::consulta(QStringLiteral("Q_BoletoSerasa"), sql::boletoSerasa());
    // Only the boleto query is set up for writing: its changes are cached and go through this
    // update object, which is given a modify statement and neither insert nor delete. Its grid is
    // still read-only, so an edit has to come from code and not from typing in a cell.
    Upd_BoletoSerasa = std::make_unique<plat::UpdateSql>();
    Upd_BoletoSerasa->modifySql().setText(sql::boletoSerasaModifica());
    Q_BoletoSerasa->setCachedUpdates(true);
    Q_BoletoSerasa->setUpdateObject(Upd_BoletoSerasa.get());
    DS_BoletoSerasa = std::make_unique<plat::DataSource>(Q_BoletoSerasa.get());
    // These three statements share the VALOR column, so one handler serves them. The boleto query
    // names its amount VALOR_BOLETO and needs its own handler below.
    for (plat::Query* q : {Q_Origem.get(), Q_Destino.get(), Q_OrigemSerasa.get()})
        q->afterOpen = [](plat::DataSet& d) {
            formataHistorico(static_cast<plat::Query&>(d), {"VALOR"}, kMoedaHistorico);
        };
    Q_BoletoSerasa->afterOpen = [](plat::DataSet& d) {
        formataHistorico(static_cast<plat::Query&>(d), {"VALOR_BOLETO"}, kMoedaHistorico);
    };
    // The commission and the cancelled write-offs get their statements when a
    // title is shown: opened beside the list's own query they would make it
    // fetch every row at once.
    Q_Comissao->afterOpen = [](plat::DataSet& d) {
        formataHistorico(static_cast<plat::Query&>(d), {"VALOR_BASE", "VALOR_COMISSAO"},
                         kMoedaHistorico);
    };
    DS_Comissao = std::make_unique<plat::DataSource>(Q_Comissao.get());
    // Has no data source either: lbComissaoConversao, the label in the transfer panel, starts
    // empty and is not bound to a field.
    Q_Comissao_Transferida = detalhe_interno::consulta(QStringLiteral("Q_Comissao_Transferida"),
                                                       sql::comissaoTransferida());
    Q_HistCancelamentoBaixa->afterOpen = [](plat::DataSet& d) {
        formataHistorico(static_cast<plat::Query&>(d), {"VALOR"}, kMoedaHistorico);
    };
    DS_HistCancelamentoBaixa = std::make_unique<plat::DataSource>(Q_HistCancelamentoBaixa.get());

    // "Histórico Recebimento": the settlements and the summary by currency.
    auto* historico = new QVBoxLayout(TabSheet2);
    DBGrid1 = gradeHistorico("DBGrid1", TabSheet2, DSQ_Baixa.get(),
                             {colunaHistorico("DATA", "Recebimento"),
                              colunaHistorico("DATA_LIQUIDACAO", "Crédito Conta"),
                              colunaHistorico("TIPO_BAIXA", "Tipo Baixa", 60),
                              colunaHistorico("DESCRICAO_BAIXA", "Descrição", 140),
                              colunaHistorico("ESPECIE", "Espécie", 50),
                              colunaHistorico("DOCUMENTO", "Documento"),
                              colunaHistorico("BANCO", "Banco", 50),
                              colunaHistorico("AGENCIA", "Agência", 60),
                              colunaHistorico("CONTA", "Conta"),
                              colunaHistorico("SITUACAO", "Situação", 130),
                              colunaHistorico("ID_TRANSACAO_LIQUIDACAO", "Código Transação"),
                              colunaHistorico("CIFRA", "Moeda", 50),
                              colunaHistorico("VALOR", "Valor"),
                              colunaHistorico("ACRESCIMOS", "Acréscimos"),
                              colunaHistorico("DESCONTOS", "Descontos"),
                              colunaHistorico("VALOR_LIQUIDO", "Valor Líquido"),
                              colunaHistorico("VALOR_COTACAO", "Cotação"),
                              colunaHistorico("USUARIO", "Usuário"),
                              colunaHistorico("DATA_CRIACAO", "Data Criação", 120),
                              colunaHistorico("NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção"),
                              colunaHistorico("DATA_PAGAMENTO", "Data Pagto"),
                              colunaHistorico("NUMERO_FATURA", "Fatura"),
                              colunaHistorico("OBSERVACAO", "Observação", 240)});
    // This is the one grid of these tabs whose column titles respond to a click; the others are
    // created without a handler.
    DBGrid1->onTitleClick = [](plat::DBGrid& g, const plat::GridColumn& c) {
        forms::CliqueTituloColuna(g, c);
    };
    historico->addWidget(DBGrid1, 1);
    // criaResumo reads DS_Resumo to bind its values, so the panel can only be filled after that
    // source was made above.
    Panel4 = new plat::Panel(QStringLiteral("Panel4"), TabSheet2);
    criaResumo(Panel4);
    historico->addWidget(Panel4);

    // "Negociação": the bordereau.
    auto* negociacao = new QGridLayout(TabSheet4);
    plat::DataSource* b = DS_Bordero.get();
    // Shared by reference with campoBordero, so the row a field lands on is whatever this holds at
    // the time of the call. It must be advanced by hand between rows, and is set again when
    // filling a different grid.
    int linha = 0;
    // Places a caption at column col and the bound value in the column after it. "Borderô" uses
    // columns 0 and 1, and "Data", called with col 2 before the row advances, uses columns 2 and 3
    // of the same row. The field name also becomes part of the widget's object name.
    auto campoBordero = [&](QWidget* pai, QGridLayout* g, const char* rotulo, const char* nome,
                            int col = 0) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), linha, col);
        auto* t =
            new plat::DBText(QStringLiteral("DBText_Bordero_") + QString::fromLatin1(nome), pai);
        t->setDataField(b, QString::fromLatin1(nome));
        g->addWidget(t, linha, col + 1);
    };
    campoBordero(TabSheet4, negociacao, "Borderô", "SEQUENCIAL_BORDERO");
    campoBordero(TabSheet4, negociacao, "Data", "DATA", 2);
    ++linha;
    campoBordero(TabSheet4, negociacao, "Carteira", "CARTEIRA");
    campoBordero(TabSheet4, negociacao, "Quantidade Títulos", "QTD_TITULOS", 2);
    ++linha;
    cbRetornadoCarteira = new plat::CheckBox(
        QStringLiteral("cbRetornadoCarteira"),
        QStringLiteral("Título retornado para a Carteira de Cobrança"), TabSheet4);
    // Ignoring the mouse and refusing focus keeps the user from toggling the box without disabling
    // it, which would grey out the text.
    cbRetornadoCarteira->setAttribute(Qt::WA_TransparentForMouseEvents);
    cbRetornadoCarteira->setFocusPolicy(Qt::NoFocus);
    // The box takes row 2 across all four columns, and the increment leaves the counter at 3, the
    // row where the two blocks are placed below with literal numbers. Adding a field row above
    // means changing those literals and the stretch row too.
    negociacao->addWidget(cbRetornadoCarteira, linha++, 0, 1, 4);
    cxRB_Factoring = new plat::RadioButton(QStringLiteral("cxRB_Factoring"),
                                           QStringLiteral("Factoring"), TabSheet4);
    cxRB_Banco =
        new plat::RadioButton(QStringLiteral("cxRB_Banco"), QStringLiteral("Banco"), TabSheet4);
    // Automatic exclusion is off because both buttons may be clear at once, as for a title without
    // a bordereau. Q_BorderoAfterOpen does the choosing: it clears both and then checks at most
    // one.
    for (plat::RadioButton* r : {cxRB_Factoring, cxRB_Banco}) {
        // The user reads them; only the bordereau sets them.
        r->setAutoExclusive(false);
        r->setAttribute(Qt::WA_TransparentForMouseEvents);
        r->setFocusPolicy(Qt::NoFocus);
    }
    auto* factoring = new QWidget(TabSheet4);
    auto* gf = new QGridLayout(factoring);
    gf->addWidget(cxRB_Factoring, 0, 0, 1, 2);
    // Row 0 of this inner grid holds the radio button, so the fields start at 1. The bank block
    // restarts the counter for the same reason.
    linha = 1;
    campoBordero(factoring, gf, "Factoring", "FACTORING");
    ++linha;
    campoBordero(factoring, gf, "Taxa", "TAXA");
    ++linha;
    campoBordero(factoring, gf, "Custo Registro", "CUSTO_REGISTRO");
    auto* banco = new QWidget(TabSheet4);
    auto* gb = new QGridLayout(banco);
    gb->addWidget(cxRB_Banco, 0, 0, 1, 2);
    linha = 1;
    for (const auto& [rotulo, nome] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Banco", "NOME_BANCO"},
             {"Conta Corrente", "CONTA_CORRENTE"},
             {"Produto Financeiro", "PRODUTO_FINANCEIRO"},
             {"Valor Bruto", "VALOR_BRUTO"},
             {"Taxa", "VALOR_TAXA_BANCO"},
             {"Juros", "VALOR_JUROS"},
             {"Tarifa", "VALOR_TARIFA"},
             {"Recompra", "RECOMPRA"},
             {"Outras Taxas", "OUTRAS_TAXAS"},
             {"Valor Líquido", "VALOR_LIQUIDO"}}) {
        campoBordero(banco, gb, rotulo, nome);
        ++linha;
    }
    // Each block spans two of the four columns, factoring in 0 and 1 and bank in 2 and 3. Top
    // alignment keeps the shorter factoring block level with the bank one, and the stretch on row
    // 4 takes up the spare height.
    negociacao->addWidget(factoring, 3, 0, 1, 2, Qt::AlignTop);
    negociacao->addWidget(banco, 3, 2, 1, 2, Qt::AlignTop);
    negociacao->setRowStretch(4, 1);

    // "Conversão": the origins of every conversion, the destinations of the last.
    auto* conversao = new QVBoxLayout(TabConversao);
    conversao->addWidget(new QLabel(QStringLiteral("Origem"), TabConversao));
    grdOrigem = gradeHistorico(
        "grdOrigem", TabConversao, DS_Origem.get(),
        {colunaHistorico("CODIGO_EMPRESA", "Empresa", 60), colunaHistorico("CHAVE", "Chave"),
         colunaHistorico("DESCRICAO_INDICE", "Índice", 100),
         colunaHistorico("CODIGO_ESPECIE", "Espécie", 60),
         colunaHistorico("NUMERO_TITULO", "Número Título", 120),
         colunaHistorico("DATA_VENCIMENTO", "Vencimento"), colunaHistorico("VALOR", "Valor", 100)});
    conversao->addWidget(grdOrigem, 1);
    conversao->addWidget(new QLabel(QStringLiteral("Destino"), TabConversao));
    grdDestino = gradeHistorico(
        "grdDestino", TabConversao, DS_Destino.get(),
        {colunaHistorico("CODIGO_EMPRESA_LOCAL", "Local", 60),
         colunaHistorico("CODIGO_EMPRESA", "Empresa", 60), colunaHistorico("CHAVE", "Chave"),
         colunaHistorico("DESCRICAO_INDICE", "Índice", 100),
         colunaHistorico("CODIGO_ESPECIE", "Espécie", 60),
         colunaHistorico("NUMERO_TITULO", "Número Título", 120),
         colunaHistorico("DATA_VENCIMENTO", "Vencimento"), colunaHistorico("VALOR", "Valor", 100)});
    conversao->addWidget(grdDestino, 1);

    // "Serasa/PEFIN": the titles of the notice item and its boleto.
    auto* serasa = static_cast<QBoxLayout*>(TabSerasa->layout());
    // Created without a parent: insertLayout below hands it to the tab's layout. The widgets put
    // in it name TabSerasa as parent from the start.
    auto* grades = new QVBoxLayout;
    grades->addWidget(new QLabel(QStringLiteral("Origem"), TabSerasa));
    grdOrigemSerasa = gradeHistorico(
        "grdOrigemSerasa", TabSerasa, DS_OrigemSerasa.get(),
        {colunaHistorico("CODIGO_EMPRESA", "Empresa", 60), colunaHistorico("CHAVE", "Chave"),
         colunaHistorico("DESCRICAO_INDICE", "Índice", 100),
         colunaHistorico("CODIGO_ESPECIE", "Espécie", 60),
         colunaHistorico("NUMERO_TITULO", "Número Título", 120),
         colunaHistorico("DATA_VENCIMENTO", "Vencimento"), colunaHistorico("VALOR", "Valor", 100)});
    grades->addWidget(grdOrigemSerasa, 1);
    grades->addWidget(new QLabel(QStringLiteral("Boleto Destino"), TabSerasa));
    grdBoletoSerasa =
        gradeHistorico("grdBoletoSerasa", TabSerasa, DS_BoletoSerasa.get(),
                       {colunaHistorico("CODIGO_EMPRESA", "Empresa", 60),
                        colunaHistorico("NUMERO_TITULO", "Número Título", 120),
                        colunaHistorico("NUMERO_TITULO_BANCO", "Número Título Banco", 130),
                        colunaHistorico("DATA_EMISSAO", "Emissão"),
                        colunaHistorico("DATA_VENCIMENTO", "Vencimento"),
                        colunaHistorico("VALOR_BOLETO", "Valor", 100)});
    grades->addWidget(grdBoletoSerasa, 1);
    serasa->insertLayout(0, grades, 1);

    // "Comissão": the agents' entries and the titles the commission moved to.
    auto* comissao = static_cast<QBoxLayout*>(TabSheet8->layout());
    Grd_Comissao = gradeHistorico(
        "Grd_Comissao", TabSheet8, DS_Comissao.get(),
        {colunaHistorico("ID_CONTA_CORRENTE_AGENTE", "Conta Corrente Agente"),
         colunaHistorico("CODIGO_EMPRESA", "Empresa", 60),
         colunaHistorico("DATA_CRIACAO", "Criação"),
         colunaHistorico("DATA_LIBERACAO", "Liberação"),
         colunaHistorico("STATUS", "Status"),
         colunaHistorico("CODIGO_REPRESENTANTE", "Agente", 60),
         colunaHistorico("RAZAO_SOCIAL", "Razão Social", 180),
         colunaHistorico("CODIGO_ESPECIE_COMISSAO", "Cód. Especie Comissão"),
         colunaHistorico("DESCRICAO_ESPECIE_COMISSAO", "Descrição Espec. Comissão", 140),
         colunaHistorico("DOCUMENTO", "Documento"),
         colunaHistorico("VALOR_BASE", "Valor Base"),
         colunaHistorico("ALIQUOTA", "Aliquota", 60),
         colunaHistorico("VALOR_COMISSAO", "Comissão"),
         colunaHistorico("TIPO_COMISSAO", "Tipo Comissão", 60),
         colunaHistorico("DESCRICAO_TIPO_COMISSAO", "Descrição Tipo Comissão", 140),
         colunaHistorico("OPERACAO", "Operação", 60),
         colunaHistorico("PEDIDO", "Pedido"),
         colunaHistorico("CODIGO_INSTRUCAO", "Cód. Instrução", 60),
         colunaHistorico("DESCRICAO_INSTRUCAO", "Descrição Instrução", 140),
         colunaHistorico("SEQUENCIAL_TITULO_PAGAR", "Titulo Pagar"),
         colunaHistorico("EMISSAO_TITULO_PAGAR", "Emissão Titulo Pagar"),
         colunaHistorico("VENCIMENTO_TITULO_PAGAR", "Vencimento Titulo Pagar")});
    comissao->insertWidget(0, Grd_Comissao, 1);
    // Both members now point to the same panel, and its object name changes to the second one.
    // Hiding or deleting it through either pointer affects the other. It must not have a layout
    // yet, because one is installed on it two lines down.
    Pnl_ComissaoConversao = pnlTransferenciaComissao;
    Pnl_ComissaoConversao->setObjectName(QStringLiteral("Pnl_ComissaoConversao"));
    auto* transferida = new QVBoxLayout(Pnl_ComissaoConversao);
    transferida->addWidget(new QLabel(QStringLiteral("Comissão transferida para o(s) Título(s)"),
                                      Pnl_ComissaoConversao));
    lbComissaoConversao =
        new plat::Label(QStringLiteral("lbComissaoConversao"), QString(), Pnl_ComissaoConversao);
    transferida->addWidget(lbComissaoConversao, 1);

    // "Hist. Cancelamento Baixa".
    auto* cancelamento = new QVBoxLayout(TabSheet9);
    // The column stays in the grid's list but is hidden, so the title key belongs to the grid
    // without being shown. Inside this method the local name also hides the member function
    // titulo().
    plat::GridColumn titulo = colunaHistorico("SEQUENCIAL_TITULO_RECEBER", "Título");
    titulo.visible = false;
    Grd_HistCancelamentoBaixa = gradeHistorico(
        "Grd_HistCancelamentoBaixa", TabSheet9, DS_HistCancelamentoBaixa.get(),
        {titulo, colunaHistorico("DATA_CANCELAMENTO", "Cancelamento", 120),
         colunaHistorico("USUARIO", "Usuário"), colunaHistorico("DATA_BAIXA", "Baixa"),
         colunaHistorico("VALOR", "Valor", 100)});
    cancelamento->addWidget(Grd_HistCancelamentoBaixa, 1);
    ligaCabecalho();
}

// Lays three panels side by side with matching row numbers, so a value, its rate and its foreign
// counterpart line up. The title's own amounts come from the list form's data source, the settled
// totals from the summary query.
void TF_Titulo_Receber_Novo_Detalhe::criaResumo(QWidget* parent) {
    auto* linha = new QHBoxLayout(parent);
    linha->setContentsMargins(0, 0, 0, 0);
    plat::DataSource* t = lista_->DS_Titulo_Receber.get();
    plat::DataSource* r = DS_Resumo.get();
    // One column of the summary: its caption and six rows of values, some
    // empty; a row hidden in one column is hidden in all.
    auto coluna = [&](const char* nome, plat::Label*& caption, const char* titulo,
                      std::array<std::pair<plat::DataSource*, const char*>, 6> valores,
                      bool rotulos) {
        // The order of valores must follow kLinhas, because the index alone links a label to its
        // value. In pMoedaNacional, index 2 is labelled "Liquidado", is bound to VALOR_LIQUIDO_N,
        // is named pMoedaNacional_2 and sits on grid row 3, as row 0 holds the caption.
        auto* p = new plat::Panel(QString::fromLatin1(nome), parent);
        auto* g = new QGridLayout(p);
        g->setVerticalSpacing(2);
        caption = new plat::Label(QStringLiteral("lb_") + QString::fromLatin1(nome),
                                  QString::fromUtf8(titulo), p);
        g->addWidget(caption, 0, 0, 1, 2, Qt::AlignCenter);
        static const char* const kLinhas[] = {"Original",  "Atualizado", "Liquidado",
                                              "Liquidado", "Liquidado",  "Em Aberto"};
        for (int i = 0; i < 6; ++i) {
            QWidget* rotulo = nullptr;
            if (rotulos) {
                const char* nomes[] = {"lbOriginal",     "lbAtualizado",   "LbNacional",
                                       "LbEstrangeira1", "LbEstrangeira2", "lbEmAberto"};
                auto* l = new plat::Label(QString::fromLatin1(nomes[i]),
                                          QString::fromLatin1(kLinhas[i]), p);
                // Only the three settled labels are kept in members, because PreparaResumo
                // rewrites their captions with a currency symbol. The other labels keep their
                // fixed text.
                if (i == 2)
                    LbNacional = l;
                if (i == 3)
                    LbEstrangeira1 = l;
                if (i == 4)
                    LbEstrangeira2 = l;
                rotulo = l;
            } else {
                // Panels without labels get an empty widget in the first column. It carries the
                // row number like a label would, so it is hidden and shown together with its row.
                rotulo = new QWidget(p);
            }
            // PreparaResumo finds the widgets of a row by this property, across the three panels.
            // A widget added to a row without it would stay visible when the rest of the row is
            // hidden.
            rotulo->setProperty("linhaResumo", i);
            g->addWidget(rotulo, i + 1, 0);
            auto* v = new plat::DBText(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i), p);
            v->setProperty("linhaResumo", i);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A null source leaves the text unbound and blank. The rate panel uses this for its
            // three settled rows, which have no single rate to show but must still exist to keep
            // the alignment.
            if (valores[size_t(i)].first)
                v->setDataField(valores[size_t(i)].first,
                                QString::fromLatin1(valores[size_t(i)].second));
            g->addWidget(v, i + 1, 1);
        }
        linha->addWidget(p);
        return p;
    };
    // Receives the rate panel's caption and is then dropped: that caption never changes, and the
    // panel owns the label. The captions of the other two panels go into members because
    // PreparaResumo sets them.
    plat::Label* semCaption = nullptr;
    pMoedaNacional = coluna("pMoedaNacional", lbMoedaNacional, "Moeda Nacional",
                            {{{t, "VALOR_CONVERTIDO"},
                              {t, "VALOR_ATUALIZADO"},
                              {r, "VALOR_LIQUIDO_N"},
                              {r, "VALOR_LIQUIDO_E1"},
                              {r, "VALOR_LIQUIDO_E2"},
                              {t, "VALOR_ABERTO"}}},
                            true);
    pCotacao = coluna("pCotacao", semCaption, "Cotação",
                      {{{t, "VALOR_CAMBIO"},
                        {t, "COTACAO_HOJE"},
                        {nullptr, ""},
                        {nullptr, ""},
                        {nullptr, ""},
                        {t, "COTACAO_HOJE"}}},
                      false);
    pMoedaEstrangeira = coluna("pMoedaEstrangeira", lbMoedaEstrangeira, "",
                               {{{t, "VALOR_TOTAL_CONVERTIDO"},
                                 {t, "VALOR_ATUALIZADO_DOLAR"},
                                 {r, "VALOR_LIQUIDO_DOLAR"},
                                 {r, "VALOR_LIQUIDO_DOLAR"},
                                 {r, "VALOR_LIQUIDO_DOLAR"},
                                 {t, "VALOR_ABERTO_DOLAR"}}},
                               false);
    linha->addStretch(1);
}

// The national panel is shown in both cases: 409 pixels wide when the rate and foreign panels
// stand beside it, 608 when it is alone.
void TF_Titulo_Receber_Novo_Detalhe::ConfiguraPaineisMoeda(bool estrangeira) {
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(estrangeira);
    pMoedaEstrangeira->setVisible(estrangeira);
    pMoedaNacional->setFixedWidth(estrangeira ? 409 : 608);
}

// The order matters: the configuration is opened first because both the summary query and
// PreparaResumo read their currency parameters from its row. The commission and cancellation
// queries come last and receive their SQL here, on every call.
void TF_Titulo_Receber_Novo_Detalhe::abreResumo() {
    abreConsulta(*Q_ConfigTalda);
    const bool config = Q_ConfigTalda->active() && !Q_ConfigTalda->isEmpty();
    for (const char* p : {"MOEDA_INTERNACIONAL1", "MOEDA_INTERNACIONAL2"}) {
        const QString nome = QString::fromLatin1(p);
        // The type is set before the value so the parameter remains numeric even when there is no
        // configuration row and the value is null.
        Q_Resumo->paramByName(nome).setDataType(plat::FieldType::Float);
        Q_Resumo->paramByName(nome).setValue(config ? Q_ConfigTalda->fieldByName(nome).value()
                                                    : plat::Value());
    }
    // Closed before the title key changes, so the totals of the previous title can't linger: if
    // the list has no active title, the summary is left closed instead of showing old figures.
    Q_Resumo->close();
    plat::Query& t = titulo();
    Q_Resumo->paramByName(QStringLiteral("SEQUENCIAL")).setValue(campo("CHAVE").value());
    if (t.active())
        Q_Resumo->open();
    PreparaResumo();
    Q_Comissao->sql().setText(sql::comissao());
    Q_HistCancelamentoBaixa->sql().setText(sql::histCancelamentoBaixa());
    abreConsulta(*Q_Comissao);
    abreConsulta(*Q_HistCancelamentoBaixa);
}

// Chooses which settled rows appear and what symbol each carries, from the configured currencies.
// It works from a full reset on each call, so it can be run again for every title.
void TF_Titulo_Receber_Novo_Detalhe::PreparaResumo() {
    // Back to the bare captions first, because anexa appends to the text already there. With the
    // symbol R$, a second run without this reset would show the symbol twice after "Moeda
    // Nacional".
    lbMoedaNacional->setCaption(QStringLiteral("Moeda Nacional"));
    for (plat::Label* l : {LbNacional, LbEstrangeira1, LbEstrangeira2})
        l->setCaption(QStringLiteral("Liquidado"));
    // Searches the three panels for widgets tagged with the given row. The isValid test is needed
    // because an untagged widget, such as a caption, yields 0 from toInt and would pass for row 0.
    // Only rows 3 and 4 are ever switched here; the others stay as built.
    auto mostraLinha = [this](int linha, bool on) {
        for (plat::Panel* p : {pMoedaNacional, pCotacao, pMoedaEstrangeira}) {
            for (QWidget* w : p->findChildren<QWidget*>()) {
                if (w->property("linhaResumo").toInt() == linha &&
                    w->property("linhaResumo").isValid())
                    w->setVisible(on);
            }
        }
    };
    // The grid layouts close up hidden rows, so the letter only records
    // which arrangement the panel has.
    auto layout = [this](char letra) { layoutResumo = QLatin1Char(letra); };
    // The left joins keep the configuration row even when a currency code matches nothing, so the
    // result is empty only if CONFIG_TALDA has no rows. NVL turns a missing account flag into 0,
    // which the tests below rely on.
    auto q = detalhe_interno::abreCom(
        QStringLiteral(
            "SELECT /*PRG #4049*/ NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL, "
            "N.CIFRA CIFRA_NACIONAL, E1.CIFRA CIFRA_ESTRANGEIRA1, E2.CIFRA CIFRA_ESTRANGEIRA2, "
            "I1.CIFRA CIFRA_INTERNACIONAL1, I2.CIFRA CIFRA_INTERNACIONAL2 "
            "FROM TALDA.CONFIG_TALDA C "
            "LEFT JOIN TALDA_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL "
            "LEFT JOIN TALDA_FIN.INDICE E1 ON E1.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1 "
            "LEFT JOIN TALDA_FIN.INDICE E2 ON E2.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA2 "
            "LEFT JOIN TALDA_FIN.INDICE I1 ON I1.CODIGO_INDICE = CAST(:MOEDA_INTERNACIONAL1 AS "
            "numeric) "
            "LEFT JOIN TALDA_FIN.INDICE I2 ON I2.CODIGO_INDICE = CAST(:MOEDA_INTERNACIONAL2 AS "
            "numeric)"),
        [this](plat::Query& c) {
            // Binds the same two values as abreResumo, so captions and totals refer to the same
            // currencies. Without a configuration row both are null, and the I1 and I2 joins then
            // match nothing.
            const bool config = Q_ConfigTalda->active() && !Q_ConfigTalda->isEmpty();
            for (const char* p : {"MOEDA_INTERNACIONAL1", "MOEDA_INTERNACIONAL2"}) {
                const QString nome = QString::fromLatin1(p);
                c.paramByName(nome).setDataType(plat::FieldType::Float);
                c.paramByName(nome).setValue(config ? Q_ConfigTalda->fieldByName(nome).value()
                                                    : plat::Value());
            }
        });
    // Without a configuration row there are no symbols to add: the plain captions stay, the two
    // extra settled rows go, and the panels keep the visibility and width they had.
    if (q->isEmpty()) {
        mostraLinha(3, false);
        mostraLinha(4, false);
        layout('A');
        return;
    }
    auto cifra = [&](const char* c) { return q->fieldByName(QString::fromLatin1(c)).asString(); };
    auto anexa = [](plat::Label* l, const QString& simbolo) {
        l->setCaption(l->caption() + QStringLiteral(" (") + simbolo + QStringLiteral(") "));
    };
    anexa(lbMoedaNacional, cifra("CIFRA_NACIONAL"));
    lbMoedaEstrangeira->setCaption(titulo().active() ? campo("CIFRA").asString() : QString());
    // A title with no currency index counts as national. If MOEDA_NACIONAL is 1, a title with
    // index 1 or null shows the national panel alone, while one with index 2 brings up the rate
    // and foreign panels as well.
    const plat::Field& indice = campo("CODIGO_INDICE");
    const plat::Value nacional = frame::ConfigValue(QStringLiteral("MOEDA_NACIONAL"));
    ConfiguraPaineisMoeda(!indice.isNull() && indice.asInteger() != nacional.toInt());
    const int contaInternacional =
        int(q->fieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).asInteger());
    const QString i1 = cifra("CIFRA_INTERNACIONAL1");
    const QString i2 = cifra("CIFRA_INTERNACIONAL2");
    // First case: no foreign or international currency and a flag of 0, so only the national
    // settled row is left. When both international symbols are empty but this case doesn't apply,
    // any flag other than 1 leads to the next branch, which shows both rows with the foreign
    // symbols.
    if (cifra("CIFRA_ESTRANGEIRA1").isEmpty() && contaInternacional == 0 && i1.isEmpty() &&
        i2.isEmpty()) {
        mostraLinha(3, false);
        mostraLinha(4, false);
        layout('A');
    } else if (contaInternacional != 1 && i1.isEmpty() && i2.isEmpty()) {
        mostraLinha(3, true);
        mostraLinha(4, true);
        anexa(LbEstrangeira1, cifra("CIFRA_ESTRANGEIRA1"));
        anexa(LbEstrangeira2, cifra("CIFRA_ESTRANGEIRA2"));
        layout('B');
    } else {
        // Reached when an international symbol exists or the flag is 1. Each row follows its own
        // symbol, so either can appear without the other.
        mostraLinha(3, !i1.isEmpty());
        mostraLinha(4, !i2.isEmpty());
        if (!i1.isEmpty())
            anexa(LbEstrangeira1, i1);
        if (!i2.isEmpty())
            anexa(LbEstrangeira2, i2);
        // Counts the visible rows: C with neither symbol, which happens only when the flag is 1, D
        // with either one and E with both. D does not say which of the two rows is showing.
        layout(char('C' + int(!i1.isEmpty()) + int(!i2.isEmpty())));
    }
}

void TF_Titulo_Receber_Novo_Detalhe::Q_BorderoAfterOpen() {
    plat::Query& q = *Q_Bordero;
    // Cleared ahead of the early return below, so the mark of the previous title's bordereau
    // doesn't remain when the new one has none.
    cxRB_Factoring->setChecked(false);
    cxRB_Banco->setChecked(false);
    formataHistorico(q,
                     {"VALOR_BRUTO", "VALOR_JUROS", "VALOR_TARIFA", "RECOMPRA", "OUTRAS_TAXAS",
                      "VALOR_LIQUIDO", "VALOR_TAXA_BANCO", "CUSTO_REGISTRO"},
                     kMoedaHistorico);
    // Both buttons stay clear when there is no bordereau, or when it has a
    // CODIGO_EMPRESA_COLIGADA. The empty test comes first so that the field is read only when a
    // row exists.
    if (q.isEmpty() || !q.fieldByName(QStringLiteral("CODIGO_EMPRESA_COLIGADA")).isNull())
        return;
    // The bank code is tested first and wins if both codes are filled. With neither filled, no
    // button is checked.
    if (!q.fieldByName(QStringLiteral("CODIGO_BANCO")).isNull())
        cxRB_Banco->setChecked(true);
    else if (!q.fieldByName(QStringLiteral("CODIGO_FACTORING")).isNull())
        cxRB_Factoring->setChecked(true);
}

}  // namespace receivables
