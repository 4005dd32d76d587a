// "Histórico Pagamento" of the payable title detail: every payment, pending
// invoice payment and reversal of the title, its balances per currency below
// the grid, and their print.
#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/U_TALDA.h"
#include "frame/forms/U_Preview.h"
#include "payables/HistoricoPagamentoRelatorio.h"
#include "payables/TituloPagarHistoricoSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"

namespace payables {

namespace {

// Shared by the payment columns that Q_BaixaAfterOpen formats.
const QString kValorHistorico = QStringLiteral("##,###,##0.00");

// The query comes back closed and owned by the caller, with its parameters unset; AbreHistorico
// and LegendasMoeda fill them for the title shown.
std::unique_ptr<plat::Query> consultaHistorico(const char* nome, const QString& texto) {
    auto q = std::make_unique<plat::Query>();
    q->setName(QString::fromLatin1(nome));
    q->sql().setText(texto);
    return q;
}

}  // namespace

// Builds the page once. TabSheet3 must already have its layout, and the list window must be there,
// since the panels bind to its title source. No query is opened here, and the payments get their
// SQL text later, in abreBaixa.
void TF_Titulo_Pagar_Detalhe::criaHistorico() {
    // The hook rebinds DBText_EmAberto, which is created at the end of this method, so the
    // payments must not be opened before the page is complete.
    Q_Baixa->afterOpen = [this](plat::DataSet&) { Q_BaixaAfterOpen(); };
    DS_Baixa = std::make_unique<plat::DataSource>(Q_Baixa.get());
    Q_ConfigTalda = consultaHistorico("Q_ConfigTalda", sql::configTalda());
    Q_Resumo = consultaHistorico("Q_Resumo", sql::resumo());
    Q_Resumo->afterOpen = [](plat::DataSet& d) {
        for (const char* c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
            d.fieldByName(QString::fromLatin1(c)).setDisplayFormat(QStringLiteral(",0.00"));
    };
    // Has to exist before criaPaineisHistorico, which binds the settled values to it by raw
    // pointer.
    DS_Resumo = std::make_unique<plat::DataSource>(Q_Resumo.get());
    Q_Cifras = consultaHistorico("Q_Cifras", sql::cifras());

    // The cast is unchecked: the page's layout must be a QVBoxLayout made beforehand. A missing
    // one would be a null pointer at the insertWidget calls below.
    auto* v = static_cast<QVBoxLayout*>(TabSheet3->layout());
    b_imprimir =
        new plat::SpeedButton(QStringLiteral("b_imprimir"), QStringLiteral("Im&prime"), TabSheet3);
    b_imprimir->setHint(QStringLiteral("Imprime Histórico Pagamento"));
    b_imprimir->onClick = [this](QWidget&) { b_imprimirClick(); };
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), TabSheet3);
    std::vector<plat::GridColumn> colunas;
    // Pairs of field name and heading, in the order in which the grid gets its columns. The names
    // must match columns of the payment query; the headings are read as UTF-8 for their accents.
    for (const auto& [f, t] :
         {std::pair{"CONCILIADO", "Conc."}, std::pair{"DATA", "Data"},
          std::pair{"CODIGO_TIPO_BAIXA", "Tipo"}, std::pair{"CIFRA", "Moeda"},
          std::pair{"VALOR_BRUTO", "Bruto"}, std::pair{"ACRESCIMOS", "Acréscimos"},
          std::pair{"DESCONTOS", "Descontos"}, std::pair{"VALOR_LIQUIDO", "Líquido"},
          std::pair{"VALOR_COTACAO", "Cotação"}, std::pair{"CODIGO_BANCO", "Banco"},
          std::pair{"CODIGO_AGENCIA", "Agência"}, std::pair{"NUMERO_CONTA", "Conta"},
          std::pair{"SITUACAO", "Situação"}, std::pair{"DOCUMENTO", "Documento"},
          std::pair{"OBSERVACAO", "Observações"}, std::pair{"USUARIO", "Usuário"},
          std::pair{"DATA_CRIACAO", "Data Criação"}}) {
        plat::GridColumn c(QString::fromLatin1(f), QString::fromUtf8(t));
        c.readOnly = true;
        colunas.push_back(c);
    }
    DBGrid1->setColumns(std::move(colunas));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(DS_Baixa.get());
    DBGrid1->onCellStyle = [this](int row, const plat::GridColumn&, plat::CellStyle& style) {
        style.foreground = CorDaBaixa(row);
    };
    auto* popup = new plat::PopupMenu(QStringLiteral("PopupMenuHistorico"), DBGrid1);
    // The menu entry clicks the button and does not print by itself, so both share one path and a
    // disabled button stops the menu entry too.
    MenuItem6 = popup->addItem(QStringLiteral("MenuItem6"), QStringLiteral("Imprime"), {}, [this] {
        if (b_imprimir->isEnabled())
            b_imprimir->click();
    });
    plat::attachPopup(DBGrid1, popup);
    // Inserting at 0 and 1 puts the button and the grid above what the layout already holds. The
    // grid's stretch factor of 1 lets it take the spare height.
    v->insertWidget(0, b_imprimir, 0, Qt::AlignLeft);
    v->insertWidget(1, DBGrid1, 1);
    criaPaineisHistorico();
}

// The three panels are separate grids read as one table, so their row numbers must agree: 1 is the
// original value, 2 the updated one, 3 to 5 the settled lines and 6 the open balance. A line added
// to one panel has to be added at the same row in the others.
void TF_Titulo_Pagar_Detalhe::criaPaineisHistorico() {
    plat::DataSource* t = lista_->DS_TituloPagar.get();
    // Creates a right-aligned text bound to one field. The source is passed in because the panels
    // mix two: the title's own and the settlement summary.
    auto valor = [](const char* nome, QWidget* p, plat::DataSource* ds, const char* campo) {
        auto* d = new plat::DBText(QString::fromLatin1(nome), p);
        d->setDataField(ds, QString::fromLatin1(campo));
        d->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return d;
    };
    auto rotulo = [](const char* nome, const char* texto, QWidget* p) {
        return new plat::Label(QString::fromLatin1(nome), QString::fromUtf8(texto), p);
    };
    auto* legenda = new QVBoxLayout(pLegenda);
    legenda->addWidget(rotulo("Label_Legenda", "Legenda", pLegenda));
    legenda->addWidget(rotulo("Label_Liquidacao", "Liquidação", pLegenda));
    plat::Label* estorno = rotulo("Label_Estorno", "Estorno", pLegenda);
    // The legend uses the same red that CorDaBaixa gives a reversal row, so a change of colour has
    // to be made in both places.
    QPalette p = estorno->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    estorno->setPalette(p);
    legenda->addWidget(estorno);

    auto* n = new QGridLayout(pMoedaNacional);
    n->addWidget(lbMoedaNacional, 0, 0, 1, 2);
    n->addWidget(rotulo("Label_Original", "Original", pMoedaNacional), 1, 0);
    n->addWidget(valor("DBText_ValorTitulo", pMoedaNacional, t, "VALOR_TITULO"), 1, 1);
    n->addWidget(rotulo("Label_Atualizado", "Atualizado", pMoedaNacional), 2, 0);
    n->addWidget(valor("DBText_ValorAtualizado", pMoedaNacional, t, "VALOR_ATUALIZADO"), 2, 1);
    LbNacional = rotulo("LbNacional", "Liquidado", pMoedaNacional);
    n->addWidget(LbNacional, 3, 0);
    DBText_LiquidadoN =
        valor("DBText_LiquidadoN", pMoedaNacional, DS_Resumo.get(), "VALOR_LIQUIDADO_N");
    n->addWidget(DBText_LiquidadoN, 3, 1);
    // This line and the next start with the plain caption "Liquidado"; LegendasMoeda adds the
    // currency and decides whether they show.
    LbEstrangeira1 = rotulo("LbEstrangeira1", "Liquidado", pMoedaNacional);
    n->addWidget(LbEstrangeira1, 4, 0);
    DBText27 = valor("DBText27", pMoedaNacional, DS_Resumo.get(), "VALOR_LIQUIDADO1_E");
    n->addWidget(DBText27, 4, 1);
    LbEstrangeira2 = rotulo("LbEstrangeira2", "Liquidado", pMoedaNacional);
    n->addWidget(LbEstrangeira2, 5, 0);
    DBText15 = valor("DBText15", pMoedaNacional, DS_Resumo.get(), "VALOR_LIQUIDADO2_E");
    n->addWidget(DBText15, 5, 1);
    n->addWidget(rotulo("Label_EmAberto", "Em Aberto", pMoedaNacional), 6, 0);
    // A starting binding only: Q_BaixaAfterOpen points this text at the title or at the payments
    // each time the payments open.
    DBText_EmAberto = valor("DBText_EmAberto", pMoedaNacional, t, "VALOR_ATUALIZADO");
    n->addWidget(DBText_EmAberto, 6, 1);

    auto* c = new QGridLayout(pCotacao);
    c->addWidget(rotulo("Label_Cotacao", "Cotação", pCotacao), 0, 0);
    c->addWidget(valor("DBText_ValorCambio", pCotacao, t, "VALOR_CAMBIO"), 1, 0);
    c->addWidget(valor("DBText_CotacaoHoje", pCotacao, t, "COTACAO_HOJE"), 2, 0);
    // Today's rate is repeated at row 6 to stand beside the open balance; rows 3 to 5 stay empty
    // in this panel.
    c->addWidget(valor("DBText_CotacaoAberto", pCotacao, t, "COTACAO_HOJE"), 6, 0);

    auto* e = new QGridLayout(pMoedaEstrangeira);
    e->addWidget(lbMoedaEstrangeira, 0, 0);
    e->addWidget(valor("DBText_ValorTotal", pMoedaEstrangeira, t, "VALOR_TOTAL"), 1, 0);
    e->addWidget(valor("DBText_AtualizadoDolar", pMoedaEstrangeira, t, "VALOR_ATUALIZADO_DOLAR"), 2,
                 0);
    e->addWidget(valor("DBText_LiquidoDolar", pMoedaEstrangeira, t, "VALOR_LIQUIDO_DOLAR"), 3, 0);
    // Shows the same field as row 3. It is kept as a member, like DBText43 below, because
    // LegendasMoeda shows or hides it together with the matching line of the national panel.
    DBText41 = valor("DBText41", pMoedaEstrangeira, t, "VALOR_LIQUIDO_DOLAR");
    e->addWidget(DBText41, 4, 0);
    DBText43 = valor("DBText43", pMoedaEstrangeira, t, "VALOR_LIQUIDO_DOLAR");
    e->addWidget(DBText43, 5, 0);
    e->addWidget(valor("DBText_AbertoDolar", pMoedaEstrangeira, t, "VALOR_ATUALIZADO_DOLAR"), 6, 0);
}

// Red for a reversal; white on the focused grid's selected row.
QColor TF_Titulo_Pagar_Detalhe::CorDaBaixa(int row) const {
    const plat::Query& q = *Q_Baixa;
    // The grid counts rows from 0 and recNo from 1, so record 3 is row 2. Without the focus test
    // the selected row of an unfocused grid would be white text instead of keeping its own colour.
    if (row == q.recNo() - 1 && DBGrid1->hasFocus())
        return QColor(Qt::white);
    // The lookup tolerates a result without this column, in which case the row is black. The value
    // is read for the row being painted, not for the current record.
    const plat::Field* estorno = q.findField(QStringLiteral("ESTORNO"));
    if (estorno && q.valueAt(row, estorno->index()).toInt() == 1)
        return QColor(Qt::red);
    return QColor(Qt::black);
}

// Puts the SQL text in again at each opening and sets the parameters afterwards, since they belong
// to that text. sql_baixa must be filled before the call.
void TF_Titulo_Pagar_Detalhe::abreBaixa() {
    plat::Query& b = *Q_Baixa;
    b.close();
    b.sql().setText(sql_baixa);
    b.paramByName(QStringLiteral("sequencial")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    // The server's date with an empty time gives midnight, so 14:35 becomes 00:00 of the same day.
    // The query thus sees one value for the whole day, independent of the workstation's clock.
    b.paramByName(QStringLiteral("HOJE"))
        .setValue(plat::Value(QDateTime(frame::ServerNow().date(), QTime())));
    b.open();
}

// The order counts: the configuration must be open before the summary, because its two
// international currencies are parameters there. The title dataset has to stand on the title
// shown.
void TF_Titulo_Pagar_Detalhe::AbreHistorico() {
    const plat::Value chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    plat::Query& b = *Q_Baixa;
    abreBaixa();
    // Without payments there is nothing to print, so the button goes off and the menu entry copies
    // its state. This reads the result just opened and must follow abreBaixa.
    b_imprimir->setEnabled(!b.isEmpty());
    MenuItem6->setEnabled(b_imprimir->isEnabled());
    plat::Query& c = *Q_ConfigTalda;
    c.close();
    c.paramByName(QStringLiteral("sequencial")).setValue(chave);
    c.open();
    plat::Query& r = *Q_Resumo;
    // Closed before the parameters change, so that it opens with this title's key and the
    // currencies just read, not with the previous rows.
    r.close();
    r.paramByName(QStringLiteral("sequencial")).setValue(chave);
    r.paramByName(QStringLiteral("moeda_internacional1"))
        .setValue(c.fieldByName(QStringLiteral("MOEDA_INTERNACIONAL1")).value());
    r.paramByName(QStringLiteral("moeda_internacional2"))
        .setValue(c.fieldByName(QStringLiteral("MOEDA_INTERNACIONAL2")).value());
    r.open();
}

// Runs at each opening of the payments, so the format and the binding fit the new result. With
// payments, the open value is the VALOR_ABERTO of the current payment row; without any there is no
// row to read, and the title supplies it.
void TF_Titulo_Pagar_Detalhe::Q_BaixaAfterOpen() {
    plat::Query& b = *Q_Baixa;
    for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO",
                          "DESCONTO_DIARIO", "VALOR_ABERTO", "VALOR_COTACAO"})
        b.fieldByName(QString::fromLatin1(c)).setDisplayFormat(kValorHistorico);
    b.fieldByName(QStringLiteral("VALOR_LIQUIDADO")).setDisplayFormat(kValorHistorico);
    // Without payments the open value is the title's updated value.
    if (b.isEmpty())
        DBText_EmAberto->setDataField(lista_->DS_TituloPagar.get(),
                                      QStringLiteral("VALOR_ATUALIZADO"));
    else
        DBText_EmAberto->setDataField(DS_Baixa.get(), QStringLiteral("VALOR_ABERTO"));
}

// The captions of the settled lines for the currencies the title was paid in.
void TF_Titulo_Pagar_Detalhe::LegendasMoeda() {
    // Call this once per showing and let RestauraLegendasMoeda run before the next: the captions
    // are extended, not replaced, so a second call would turn "Liquidado (X) " into "Liquidado (X)
    // (X) ".
    plat::Query& q = *Q_Cifras;
    q.close();
    q.paramByName(QStringLiteral("sequencial")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    q.open();
    auto texto = [&q](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asString(); };
    lbMoedaNacional->setCaption(lbMoedaNacional->caption() + QStringLiteral(" (") +
                                texto("CIFRA_NACIONAL") + QStringLiteral(") "));
    // Assigned outright from the title's index, so this caption needs no restoring; a currency
    // symbol may still be appended to it in the last case below.
    lbMoedaEstrangeira->setCaption(CifraDoIndice(campo("CODIGO_INDICE").value()));
    AtualizaPaineisMoeda();
    const QString e1 = texto("CIFRA_ESTRANGEIRA1");
    const QString i1 = texto("CIFRA_INTERNACIONAL1");
    const QString i2 = texto("CIFRA_INTERNACIONAL2");
    const int conta = int(q.fieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).asInteger());
    // Switches a caption and its two values together, one in the national panel and one in the
    // foreign, so a line does not stay half visible.
    auto linha = [](plat::Label* l, std::initializer_list<QWidget*> valores, bool mostra) {
        l->setVisible(mostra);
        for (QWidget* w : valores)
            w->setVisible(mostra);
    };
    // No foreign symbol of either kind and a count of 0: the title was settled in national
    // currency alone, so both extra lines go.
    if (e1.isEmpty() && conta == 0 && i1.isEmpty() && i2.isEmpty()) {
        linha(LbEstrangeira1, {DBText27, DBText41}, false);
        linha(LbEstrangeira2, {DBText15, DBText43}, false);
    } else if (conta != 1 && i1.isEmpty() && i2.isEmpty()) {
        // A foreign symbol without international ones, and a count other than 1: with
        // CIFRA_ESTRANGEIRA1 "X" the first line reads "Liquidado (X) " and the second is hidden.
        LbEstrangeira1->setCaption(LbEstrangeira1->caption() + QStringLiteral(" (") + e1 +
                                   QStringLiteral(") "));
        linha(LbEstrangeira1, {DBText27, DBText41}, true);
        linha(LbEstrangeira2, {DBText15, DBText43}, false);
    } else {
        lbMoedaEstrangeira->setCaption(lbMoedaEstrangeira->caption() + QStringLiteral(" (") + i1 +
                                       QStringLiteral(") "));
        // In this case a line shows only if its own symbol is filled: "X" and an empty second
        // symbol give one captioned line. With a count of 1 and both symbols empty, both lines are
        // hidden.
        if (!i1.isEmpty())
            LbEstrangeira1->setCaption(LbEstrangeira1->caption() + QStringLiteral(" (") + i1 +
                                       QStringLiteral(") "));
        linha(LbEstrangeira1, {DBText27, DBText41}, !i1.isEmpty());
        if (!i2.isEmpty())
            LbEstrangeira2->setCaption(LbEstrangeira2->caption() + QStringLiteral(" (") + i2 +
                                       QStringLiteral(") "));
        linha(LbEstrangeira2, {DBText15, DBText43}, !i2.isEmpty());
    }
}

// The captions grow at every show; closing puts them back.
void TF_Titulo_Pagar_Detalhe::RestauraLegendasMoeda() {
    // Must use the same texts criaPaineisHistorico gave these captions, or they would change after
    // the first close.
    for (plat::Label* l : {LbNacional, LbEstrangeira1, LbEstrangeira2})
        l->setCaption(QStringLiteral("Liquidado"));
    lbMoedaNacional->setCaption(QStringLiteral("Moeda Nacional"));
}

void TF_Titulo_Pagar_Detalhe::b_imprimirClick() {
    plat::Query& b = *Q_Baixa;
    // The button is disabled for an empty history, but the query can also be closed when the click
    // comes, so the state is tested again before the report is built.
    if (!b.active() || b.isEmpty()) {
        plat::messageDlg(QStringLiteral("Não há Dados para Imprimir! "), plat::MsgType::Information,
                         plat::Btn::Ok);
        return;
    }
    RelatorioHistoricoPagamento RB_Relatorio(titulo(), b, *Q_Resumo);
    // isHidden tells whether the widget itself was hidden, whereas isVisible would also be false
    // when its page is not showing. The answer thus reflects the choice LegendasMoeda made.
    if (LbEstrangeira1->isHidden() && DBText27->isHidden())
        RB_Relatorio.SemLinhaEstrangeira(LbNacional->caption());
    // The report works on the live payment query, so the grid's record number is kept to put the
    // cursor back after the preview.
    const int linha = b.recNo();
    forms::TF_Preview::Mostra(RB_Relatorio, this);
    // The number is checked again because the query may have closed or changed size meanwhile.
    // Records count from 1: of 5 rows, 1 to 5 are accepted, and a 0 from a query without a current
    // record is left alone.
    if (b.active() && linha >= 1 && linha <= b.recordCount())
        b.setRecNo(linha);
}

}  // namespace payables
