/*
 * Fills a window with one receivable title and one order, read through four queries that each feed
 * their own data source. The constructor gives the queries their SQL and builds a header, three
 * tabs and a footer bound to those sources, but opens nothing. Showing the window finds the two
 * keys and passes them to AbreTitulo, for the header and instructions, and to AbrePedido, for the
 * items and account. The title key is kept so that the button and the menu can hand the same title
 * to the consultation screen.
 */
#include "returns/U_AprovacaoTituloPagarDetalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "db/Field.h"
#include "returns/PassosDevolucao.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "ui/Buttons.h"

namespace returns {

TF_AprovacaoTituloPagarDetalhe* F_AprovacaoTituloPagarDetalhe = nullptr;

namespace {

// The inner SELECT picks one order for the title, the lowest key among its related rows, and the
// outer one exists so that this result can be passed on to NOTAS_PEDIDO. A title tied to orders
// 810 and 805 shows 805; one with no related row shows no order. The agent code is padded to eight
// digits, so 123 gives "00000123 - " and the name. The join to REPRESENTANTE is an inner one: a
// title whose agent has no row there returns nothing and leaves the header without data.
const char* const kDetalhes =
    "SELECT /*PRG#5135*/ X.SEQUENCIAL_TITULO_RECEBER, X.NUMERO_TITULO, X.SEQUENCIAL_PEDIDO,\n"
    "       X.REPRESENTANTE, SUBSTR(TALDA_VEN.NOTAS_PEDIDO(X.SEQUENCIAL_PEDIDO), 1, 100) "
    "NOTA_SAIDA\n"
    "  FROM (SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,\n"
    "               (SELECT MIN(R.SEQUENCIAL_PEDIDO)\n"
    "                  FROM TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    "                 WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
    "                 SEQUENCIAL_PEDIDO,\n"
    "               TO_CHAR(T.CODIGO_REPRESENTANTE, 'FM00000000') || ' - ' || RP.RAZAO_SOCIAL\n"
    "                 REPRESENTANTE\n"
    "          FROM TALDA_FIN.TITULO_RECEBER T\n"
    "          JOIN TALDA_FIN.REPRESENTANTE RP\n"
    "            ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
    "         WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber) X";

// Instructions without a remittance or a return file stay in the list because those two joins are
// outer; the join to INSTRUCAO_COBRANCA is not, so an instruction needs its description row to
// appear. The date falls back to the creation date when DATA is null. OBSERVACAO_MOSTRAR carries
// only the first 250 characters for the grid, beside the full text.
const char* const kInstrucao =
    "SELECT /*PRG#5135*/ COALESCE(I.DATA, I.DATA_CRIACAO) DATA, I.USUARIO_CRIACAO USERNAME,\n"
    "       IC.DESCRICAO, I.COMPLEMENTO, RM.NUMERO_REMESSA, RM.DATA DATA_REMESSA,\n"
    "       RT.DATA DATA_RETORNO, I.OBSERVACAO, SUBSTR(I.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR\n"
    "  FROM TALDA_FIN.INSTRUCAO_TITULO I\n"
    "  JOIN TALDA_FIN.INSTRUCAO_COBRANCA IC\n"
    "    ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
    "  LEFT JOIN TALDA_FIN.REMESSA RM ON RM.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA\n"
    "  LEFT JOIN TALDA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = I.SEQUENCIAL_RETORNO\n"
    " WHERE I.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
    " ORDER BY I.SEQUENCIAL_INSTRUCAO_RECEBER";

// Each returned item is paired with each debit row of the order's agent
// account (a row without a commission kind counts as one); an item no debit
// row pairs with is listed once, with 0.
const char* const kComissao =
    "SELECT /*PRG#5135*/ P.DESCRICAO \"Produto\", IP.QUANTIDADE_DEVOLVIDA \"Qtd Devolvida\",\n"
    "       IP.DESCONTO \"Desconto\", SUM(IP.DESCONTO) OVER () \"Desconto_Total\",\n"
    "       COALESCE(M.DESCRICAO, '') \"Motivo\", COALESCE(CC.VALOR_COMISSAO, 0) \"Desc. "
    "Comissão\",\n"
    "       CASE (SELECT ID.TIPO_DEVOLUCAO\n"
    "               FROM TALDA_VEN.ITEM_DEVOLUCAO_PEDIDO ID\n"
    "               JOIN TALDA_VEN.DEVOLUCAO_PEDIDO D\n"
    "                 ON D.ID_DEVOLUCAO_PEDIDO = ID.ID_DEVOLUCAO_PEDIDO\n"
    "              WHERE D.SEQUENCIAL_PEDIDO_DEVOLVIDO = IP.SEQUENCIAL_PEDIDO\n"
    "                AND ID.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "              ORDER BY ID.ID_ITEM_DEVOLUCAO_PEDIDO DESC LIMIT 1)\n"
    "         WHEN 'D' THEN 'Devolução' WHEN 'B' THEN 'Bonificação'\n"
    "         WHEN 'Q' THEN 'Quebra de Peso' WHEN 'R' THEN 'Refaturamento' ELSE '' END\n"
    "         TIPO_DEVOLUCAO\n"
    "  FROM TALDA_VEN.ITEM_PEDIDO IP\n"
    "  JOIN TALDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN TALDA_VEN.MOTIVO_DEVOLUCAO_VENDA M\n"
    "         ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = IP.CODIGO_MOTIVO_DEVOLUCAO\n"
    "  LEFT JOIN (SELECT CCA.PEDIDO, CCA.VALOR_COMISSAO, CCA.ID_CONTA_CORRENTE_AGENTE\n"
    "               FROM TALDA_FIN.CONTA_CORRENTE_AGENTE CCA\n"
    "               LEFT JOIN TALDA_FIN.ESPECIE_COMISSAO EC\n"
    "                      ON EC.CODIGO_ESPECIE_COMISSAO = CCA.CODIGO_ESPECIE_COMISSAO\n"
    "              WHERE EC.CODIGO_ESPECIE_COMISSAO IS NULL OR EC.OPERACAO = 'D') CC\n"
    "         ON CC.PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
    " WHERE IP.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
    "   AND COALESCE(IP.DESCONTO, 0) <> 0\n"
    " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO, CC.ID_CONTA_CORRENTE_AGENTE";

// The three OVER () sums put the order's totals on each row, so the footer can read them from
// whichever row is current. A row counts as a debit only when TIPO_LIBERACAO is 'D'; null or
// another value counts as a credit. Credits of 30 and 20 with a debit of 15 give VALOR_COMISSAO 50
// and EXTORNO_COMISSAO 15: the debit is not subtracted. The row's own commission is renamed VALOR
// because the total takes the name VALOR_COMISSAO.
const char* const kContaCorrente =
    "SELECT /*PRG#5135*/ CASE WHEN CC.TIPO_LIBERACAO = 'D' THEN 'D' ELSE 'C' END TIPO,\n"
    "       CC.DATA_CRIACAO, CC.USUARIO, CC.DATA_LIBERACAO DATA, CC.DOCUMENTO,\n"
    "       CC.VALOR_COMISSAO VALOR, CC.VALOR_BASE, CC.ALIQUOTA ALIQUOTA_COMISSAO,\n"
    "       COALESCE(SUM(CASE WHEN COALESCE(CC.TIPO_LIBERACAO, 'C') <> 'D'\n"
    "                         THEN CC.VALOR_BASE END) OVER (), 0) VALOR_PEDIDO,\n"
    "       COALESCE(SUM(CASE WHEN COALESCE(CC.TIPO_LIBERACAO, 'C') <> 'D'\n"
    "                         THEN CC.VALOR_COMISSAO END) OVER (), 0) VALOR_COMISSAO,\n"
    "       COALESCE(SUM(CASE WHEN CC.TIPO_LIBERACAO = 'D'\n"
    "                         THEN CC.VALOR_COMISSAO END) OVER (), 0) EXTORNO_COMISSAO\n"
    "  FROM TALDA_FIN.CONTA_CORRENTE_AGENTE CC\n"
    " WHERE CC.PEDIDO = :sequencial_pedido\n"
    " ORDER BY CC.DATA_CRIACAO, CC.ID_CONTA_CORRENTE_AGENTE";

// One mask serves every amount, quantity and rate that formata touches, so changing it alters both
// the item and the account queries.
const QString kValor = QStringLiteral("##,###,##0.00");

// Looks fields up with findField and passes over a name the result does not hold, so a column
// renamed in the SQL loses its mask without an error. The names are decoded as UTF-8 because
// "Desc. Comissão" has an accent that Latin-1 decoding would garble.
void formata(plat::DataSet& ds, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (plat::Field* f = ds.findField(QString::fromUtf8(c)))
            f->setDisplayFormat(kValor);
}

// Creates a text control already bound to one field. Both callers pass the field name as the
// control's name too and then replace it with the "DBText_" form.
plat::DBText* texto(const char* nome, plat::DataSource* ds, const char* campo, QWidget* pai) {
    auto* t = new plat::DBText(QString::fromLatin1(nome), pai);
    t->setDataField(ds, QString::fromLatin1(campo));
    return t;
}

}  // namespace

// The owner is kept as the order viewer only if it really is one; with no owner or another kind of
// window entrada_ is null, and FormShow then uses order 0.
TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(QWidget* owner)
    : TF_Consult_Form(owner), entrada_(dynamic_cast<TF_DevolucaoDigitacaoPedido*>(owner)) {
    setObjectName(QStringLiteral("F_AprovacaoTituloPagarDetalhe"));
    setCaption(QStringLiteral("Detalhes da Devolução"));
    const std::pair<plat::Query*, const char*> consultas[] = {
        {&Q_Detalhes, "Q_Detalhes"},
        {&Q_Instrucao, "Q_Instrucao"},
        {&Q_Comissao, "Q_Comissao"},
        {&Q_ContaCorrente, "Q_ContaCorrente"}};
    for (const auto& [q, nome] : consultas)
        q->setName(QString::fromLatin1(nome));
    Q_Detalhes.sql().setText(QString::fromUtf8(kDetalhes));
    Q_Instrucao.sql().setText(QString::fromUtf8(kInstrucao));
    Q_Comissao.sql().setText(QString::fromUtf8(kComissao));
    // The masks are applied in afterOpen so that each reopening by AbrePedido sets them again on
    // the result just read.
    Q_Comissao.afterOpen = [](plat::DataSet& ds) {
        formata(ds, {"Qtd Devolvida", "Desconto", "Desc. Comissão"});
    };
    Q_ContaCorrente.sql().setText(QString::fromUtf8(kContaCorrente));
    Q_ContaCorrente.afterOpen = [](plat::DataSet& ds) {
        formata(ds, {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO",
                     "EXTORNO_COMISSAO"});
    };
    B_TituloReceber = ToolBar1->insertButton(QStringLiteral("B_TituloReceber"),
                                             QStringLiteral("&Título Receber"), QString(), B_Sair);
    B_Pedido = ToolBar1->insertButton(QStringLiteral("B_Pedido"), QStringLiteral("&Pedido"),
                                      QString(), B_Sair);
    B_TituloReceber->onClick = [this](QWidget&) { B_TituloReceberClick(); };
    // The menu has to exist before criaAbas runs, since that method attaches it to each grid it
    // builds.
    PopupMenu1 = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    // The shortcut and the toolbar button end in the same method, so its check of titulo_historico
    // holds for both ways in.
    PopupMenu1->addItem(QStringLiteral("TituloReceber1"), QStringLiteral("Título Receber"),
                        QStringLiteral("Ctrl+T"), [this] { B_TituloReceberClick(); });
    // The order item has no action of its own.
    PopupMenu1->addItem(QStringLiteral("Pedido1"), QStringLiteral("Pedido"),
                        QStringLiteral("Ctrl+P"));
    criaCabecalho();
    criaAbas();
    criaRodape();
    resize(860, 560);
}

// Builds the header from a table whose entries hold the address of the member to fill, so the loop
// can both create a control and store it. All four fields come from Q_Detalhes: the order and
// invoice shown here follow the title, not the key given to AbrePedido.
void TF_AprovacaoTituloPagarDetalhe::criaCabecalho() {
    auto* grade = new QGridLayout;
    const std::tuple<const char*, plat::DBText**, plat::DataSource*, const char*> linhas[] = {
        {"Pedido", &DBTextPedido, &DS_Detalhes, "SEQUENCIAL_PEDIDO"},
        {"Nota Fiscal", &DBTextNota, &DS_Detalhes, "NOTA_SAIDA"},
        {"Título", &DBTextTitulo, &DS_Detalhes, "NUMERO_TITULO"},
        {"Agente", &DBTextAgente, &DS_Detalhes, "REPRESENTANTE"}};
    int i = 0;
    // Two label and value pairs go on each grid row. "Agente" has i = 3, so its label lands on row
    // 1, column 2, its value in column 3, and the label is named Label4.
    for (const auto& [rotulo, alvo, ds, campo] : linhas) {
        grade->addWidget(new plat::Label(QStringLiteral("Label%1").arg(i + 1),
                                         QString::fromUtf8(rotulo), body()),
                         i / 2, (i % 2) * 2);
        *alvo = texto(campo, ds, campo, body());
        (*alvo)->setObjectName(QStringLiteral("DBText_") + QString::fromLatin1(campo));
        grade->addWidget(*alvo, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    bodyLayout()->addLayout(grade);
}

void TF_AprovacaoTituloPagarDetalhe::criaAbas() {
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    TS_Instrucoes =
        PageControl1->addPage(QStringLiteral("TS_Instrucoes"), QStringLiteral("Instruções"));
    TS_Itens =
        PageControl1->addPage(QStringLiteral("TS_Itens"), QStringLiteral("Itens Devolvidos"));
    TS_ContaCorrente =
        PageControl1->addPage(QStringLiteral("TS_ContaCorrente"), QStringLiteral("Conta Corrente"));
    // Gives every tab the same read-only grid, filling the sheet and sharing PopupMenu1. The
    // layout is created with the sheet as its parent, which installs it there and makes Qt delete
    // it along with the sheet.
    auto grade = [this](const char* nome, plat::TabSheet* aba, plat::DataSource* ds,
                        std::vector<plat::GridColumn> colunas) {
        auto* g = new plat::DBGrid(QString::fromLatin1(nome), aba);
        g->setDataSource(ds);
        g->setReadOnly(true);
        g->setColumns(std::move(colunas));
        auto* l = new QVBoxLayout(aba);
        l->addWidget(g);
        plat::attachPopup(g, PopupMenu1);
        return g;
    };
    DBGridInstrucao =
        grade("DBGridInstrucao", TS_Instrucoes, &DS_Instrucao,
              {{QStringLiteral("DATA"), QStringLiteral("Data")},
               {QStringLiteral("USERNAME"), QStringLiteral("Usuário")},
               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
               {QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), 120},
               {QStringLiteral("OBSERVACAO_MOSTRAR"), QStringLiteral("Observação"), 260}});
    // The first four field names must match the quoted aliases in kComissao, spaces and capitals
    // included, or the columns find no data.
    DBGridItens = grade("DBGridItens", TS_Itens, &DS_Comissao,
                        {{QStringLiteral("Produto"), QStringLiteral("Produto"), 240},
                         {QStringLiteral("Qtd Devolvida"), QStringLiteral("Qtde Devolvida")},
                         {QStringLiteral("Desconto"), QStringLiteral("Desconto")},
                         {QStringLiteral("Motivo"), QStringLiteral("Motivo"), 180},
                         {QStringLiteral("TIPO_DEVOLUCAO"), QStringLiteral("Tipo"), 110}});
    // DATA is the release date under its alias in kContaCorrente, while DATA_CRIACAO is when the
    // entry was made; VALOR is the commission of the single row, not the order's total.
    DBGridContaCorrente =
        grade("DBGridContaCorrente", TS_ContaCorrente, &DS_ContaCorrente,
              {{QStringLiteral("TIPO"), QStringLiteral("Tipo"), 40},
               {QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data Criação")},
               {QStringLiteral("USUARIO"), QStringLiteral("Usuário")},
               {QStringLiteral("DATA"), QStringLiteral("Liberação")},
               {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento")},
               {QStringLiteral("VALOR"), QStringLiteral("Comissão")},
               {QStringLiteral("VALOR_BASE"), QStringLiteral("Valor Base")},
               {QStringLiteral("ALIQUOTA_COMISSAO"), QStringLiteral("Alíquota")}});
    // The stretch of 1 gives the tabs the spare height when the window grows; header and footer
    // are added without one.
    bodyLayout()->addWidget(PageControl1, 1);
}

// Binds the totals to the same source as the account grid. Moving through that grid leaves them
// unchanged because each row repeats them, but an order without account rows has no row to read,
// so the COALESCE to 0 in the SQL does not apply there.
void TF_AprovacaoTituloPagarDetalhe::criaRodape() {
    auto* rodape = new QHBoxLayout;
    const std::tuple<const char*, plat::DBText**, const char*> totais[] = {
        {"Total Valor Base", &DBTextValorPedido, "VALOR_PEDIDO"},
        {"Comissão", &DBTextComissao, "VALOR_COMISSAO"},
        {"Extorno Comissão", &DBTextExtorno, "EXTORNO_COMISSAO"}};
    for (const auto& [rotulo, alvo, campo] : totais) {
        rodape->addWidget(new plat::Label(QStringLiteral("Label_") + QString::fromLatin1(campo),
                                          QString::fromUtf8(rotulo), body()));
        *alvo = texto(campo, &DS_ContaCorrente, campo, body());
        (*alvo)->setObjectName(QStringLiteral("DBText_") + QString::fromLatin1(campo));
        rodape->addWidget(*alvo);
    }
    bodyLayout()->addLayout(rodape);
}

// The global pointer is cleared only when it still refers to this window, so destroying one
// instance does not drop another that has taken its place.
void TF_AprovacaoTituloPagarDetalhe::FormDestroy() {
    TF_Consult_Form::FormDestroy();
    if (F_AprovacaoTituloPagarDetalhe == this)
        F_AprovacaoTituloPagarDetalhe = nullptr;
}

// Stores the key for B_TituloReceberClick before reading. Each query is closed before its
// parameter changes and opened again after, so the method can be called repeatedly with different
// titles.
void TF_AprovacaoTituloPagarDetalhe::AbreTitulo(double titulo) {
    titulo_ = titulo;
    Q_Detalhes.close();
    Q_Detalhes.paramByName(QStringLiteral("sequencial_titulo_receber")).setAsFloat(titulo);
    Q_Detalhes.open();
    Q_Instrucao.close();
    Q_Instrucao.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setAsFloat(titulo);
    Q_Instrucao.open();
}

// Reloads the items and the account together, so both tabs and the footer always speak of the same
// order. It does not touch the title's queries.
void TF_AprovacaoTituloPagarDetalhe::AbrePedido(double pedido) {
    Q_Comissao.close();
    Q_Comissao.paramByName(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
    Q_Comissao.open();
    Q_ContaCorrente.close();
    Q_ContaCorrente.paramByName(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
    Q_ContaCorrente.open();
}

// titulo_historico must be set before the window is shown; otherwise no query is opened and the
// window stays empty.
void TF_AprovacaoTituloPagarDetalhe::FormShow() {
    TF_Consult_Form::FormShow();
    if (titulo_historico) {
        // The title comes from a handler that may not be set, in which case key 0 is used.
        const auto& historico = Passos().tituloHistorico;
        AbreTitulo(historico ? historico() : 0);
        // The order is the current row of the viewer's MainTable. The tests run from left to
        // right, so the field is read only from a table that exists, is open and has a row; in any
        // other case the key is 0.
        const plat::DataSet* pedido = entrada_ ? entrada_->MainTable : nullptr;
        AbrePedido(pedido && pedido->active() && !pedido->isEmpty()
                       ? pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat()
                       : 0);
    }
    PageControl1->setActivePage(TS_Instrucoes);
    // The order opens from here only for titles of the payable approval,
    // which this system does not show.
    B_Pedido->setEnabled(!titulo_historico);
}

// Passes on the key last given to AbreTitulo. It does nothing, and shows no message, when the
// window is not in titulo_historico mode or no consultation handler is set.
void TF_AprovacaoTituloPagarDetalhe::B_TituloReceberClick() {
    if (!titulo_historico)
        return;
    const auto& consulta = Passos().tituloReceberConsulta;
    if (consulta)
        consulta(this, titulo_);
}

}  // namespace returns
