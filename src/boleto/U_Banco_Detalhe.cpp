/*
 * Builds and runs the editor of one bank: a header over five tabs, with the widgets created in
 * code by the constructor's monta methods. Header, payment and cheque fields are bound to the
 * current row of the list form through F_Banco->DS_Banco, so the editor holds no copy of the bank.
 * Bar-code types, statement mappings and financial products have their own queries, tied to the
 * bank by the CODIGO_BANCO parameter that FormShow sets before opening them.
 * GravaBancoAntesDoFilho comes before most child edits: it stores the bank first and reopens the
 * three lists when the code has changed. Both key lookups and rule checks hang on dataset events,
 * so they run whichever button or dialog started the change.
 */
#include "boleto/U_Banco_Detalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "boleto/U_Banco.h"
#include "boleto/U_Banco_Detalhe_Extrato_Bancario.h"
#include "boleto/U_Copia_Config_Boleto.h"
#include "boleto/U_Detalhe_Banco_Cheque_Ano.h"
#include "boleto/U_Detalhe_Banco_Cheque_Data.h"
#include "boleto/U_Detalhe_Banco_Cheque_Extenso.h"
#include "boleto/U_Detalhe_Banco_Cheque_Extenso2.h"
#include "boleto/U_Detalhe_Banco_Cheque_Nominal.h"
#include "boleto/U_Detalhe_Banco_Cheque_Valores.h"
#include "boleto/U_Detalhe_Banco_Cheque_Vencimento.h"
#include "boleto/U_TipoCodBar.h"
#include "core/Error.h"
#include "db/Database.h"
#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "ui/Dialogs.h"

namespace boleto {

namespace {

const QColor kCorJanela(Qt::white);
// Background that aplicaBloqueioIdentidade gives the code and name while they are locked;
// kCorJanela puts them back to normal.
const QColor kCorSomenteLeitura(0xF0, 0xF0, 0xF0);
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

plat::Label* rotulo(const QString& name, const QString& caption, QWidget* parent) {
    return new plat::Label(name, caption, parent);
}

// Creates an edit already bound to a field of the source. A maxLength of 0 means that no limit is
// set here, which is how edtCodigoISPB starts out.
plat::DBEdit* edicao(const QString& name, plat::DataSource* source, const QString& field,
                     QWidget* parent, int maxLength = 0,
                     plat::CharCase charCase = plat::CharCase::Normal) {
    auto* e = new plat::DBEdit(name, parent);
    e->setDataField(source, field);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setCharCase(charCase);
    return e;
}

// A button row above a child grid: the editor's own road to the child rows.
QHBoxLayout* linhaBotoes(QWidget* parent, std::initializer_list<QWidget*> botoes) {
    // The row is created without a parent, so the caller has to add it to a layout, which then
    // owns it. The buttons already have the tab as parent and are not moved elsewhere.
    auto* row = new QHBoxLayout;
    for (QWidget* b : botoes)
        row->addWidget(b);
    // Takes up the spare width, so the buttons stay packed on the left at their own size.
    row->addStretch();
    (void)parent;
    return row;
}

// Tests isHidden and not isVisible: a button that was not hidden itself still counts as available
// when its tab or window is not on screen.
bool disponivel(const QWidget* botao) {
    return botao->isEnabled() && !botao->isHidden();
}

}  // namespace

// The order of the steps matters. The header enters the body layout before PageControl1 and so
// sits above it, each tab method needs PageControl1 to exist, and the active page can be chosen
// only after montaPagamentoEletronico has created it. The list form is kept as a plain pointer and
// must outlive the use of the editor.
TF_Banco_Detalhe::TF_Banco_Detalhe(TF_Banco* lista) : TF_DetailGrid2(lista), F_Banco(lista) {
    setObjectName(QStringLiteral("F_Banco_Detalhe"));
    setCaption(QStringLiteral("Detalhes do Banco"));
    montaCabecalho();
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    // Stretch factor 1 gives the tabs the height left over by the header, which is added without a
    // stretch.
    bodyLayout()->addWidget(PageControl1, 1);
    montaPagamentoEletronico();
    montaCheque();
    montaTipoCodBar();
    montaExtrato();
    montaProdutos();
    PageControl1->setActivePage(TabPagamentoEletronico);
    resize(720, 520);
}

TF_Banco_Detalhe::~TF_Banco_Detalhe() = default;

void TF_Banco_Detalhe::montaCabecalho() {
    // The data source belongs to the list form, so what is typed in these fields goes to the
    // list's own current row.
    plat::DataSource* ds = &F_Banco->DS_Banco;
    auto* header = new QWidget(body());
    auto* grid = new QGridLayout(header);
    DBEdit1 = edicao(QStringLiteral("DBEdit1"), ds, QStringLiteral("CODIGO_BANCO"), header, 5);
    DBEdit2 = edicao(QStringLiteral("DBEdit2"), ds, QStringLiteral("NOME"), header, 60,
                     plat::CharCase::Normal);
    DBEdit3 = edicao(QStringLiteral("DBEdit3"), ds, QStringLiteral("HOME_PAGE"), header, 100);
    chkBancoCorrespondente = new plat::DBCheckBox(QStringLiteral("chkBancoCorrespondente"),
                                                  QStringLiteral("Banco Correspondente"), header);
    // The field holds text 1 when ticked and 0 when not, and these two values must match what
    // BANCO_CORRESPONDENTE stores.
    chkBancoCorrespondente->valueChecked = QStringLiteral("1");
    chkBancoCorrespondente->valueUnchecked = QStringLiteral("0");
    chkBancoCorrespondente->setDataField(ds, QStringLiteral("BANCO_CORRESPONDENTE"));
    grid->addWidget(rotulo(QStringLiteral("Label1"), QStringLiteral("Banco"), header), 0, 0);
    grid->addWidget(DBEdit1, 0, 1);
    grid->addWidget(rotulo(QStringLiteral("Label2"), QStringLiteral("Nome"), header), 0, 2);
    grid->addWidget(DBEdit2, 0, 3);
    grid->addWidget(rotulo(QStringLiteral("Label3"), QStringLiteral("Página Web"), header), 1, 0);
    grid->addWidget(DBEdit3, 1, 1, 1, 3);
    grid->addWidget(chkBancoCorrespondente, 2, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    bodyLayout()->addWidget(header);
    FirstTabField = DBEdit1;
    // Leaving the code field starts the lookup that fills name and home page on a new row.
    DBEdit1->onExit = [this](QWidget&) { DBEdit1Exit(); };
}

// Creates the controls first and lays them out afterwards from a table of captions, so a new field
// needs its control and one entry in linhas. The ISPB code is the one field here with key and
// change handlers.
void TF_Banco_Detalhe::montaPagamentoEletronico() {
    plat::DataSource* ds = &F_Banco->DS_Banco;
    TabPagamentoEletronico = PageControl1->addPage(QStringLiteral("TabPagamentoEletronico"),
                                                   QStringLiteral("Pagamento Eletrônico"));
    auto* grid = new QGridLayout(TabPagamentoEletronico);
    QWidget* p = TabPagamentoEletronico;
    edtRemessa =
        edicao(QStringLiteral("edtRemessa"), ds, QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO"), p,
               200, plat::CharCase::Lower);
    edtRetorno =
        edicao(QStringLiteral("edtRetorno"), ds, QStringLiteral("RETORNO_PAGAMENTO_ELETRONICO"), p,
               200, plat::CharCase::Lower);
    cbLeiaute = new plat::DBComboBox(QStringLiteral("cbLeiaute"), p);
    cbLeiaute->setDropDownList(true);
    cbLeiaute->setItems({QStringLiteral("CNAB 240"), QStringLiteral("CNAB 320"),
                         QStringLiteral("CNAB 400"), QStringLiteral("CNAB 500"),
                         QStringLiteral("CNAB 600")});
    cbLeiaute->setDataField(ds, QStringLiteral("LEIAUTE_PAGFOR"));
    // Built without a length limit; edtCodigoISPBChange sets it once the field holds text.
    edtCodigoISPB = edicao(QStringLiteral("edtCodigoISPB"), ds, QStringLiteral("CODIGO_ISPB"), p);
    edtVersaoLeiaute =
        edicao(QStringLiteral("edtVersaoLeiaute"), ds,
               QStringLiteral("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), p, 3, plat::CharCase::Lower);
    edtDensidade = edicao(QStringLiteral("edtDensidade"), ds,
                          QStringLiteral("DENSIDADE_GRAVACAO_PAGFOR"), p, 5, plat::CharCase::Lower);
    edtNumeroInicial =
        edicao(QStringLiteral("edtNumeroInicial"), ds,
               QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"), p, 5, plat::CharCase::Upper);
    // The position in this list is both the grid row and the number in the label's name: Leiaute
    // is at index 2, so it goes to row 2 with the label LabelPagamento2. Moving an entry therefore
    // renames labels too.
    const std::vector<std::pair<QString, QWidget*>> linhas = {
        {QStringLiteral("Gera Remessa"), edtRemessa},
        {QStringLiteral("Processa Retorno"), edtRetorno},
        {QStringLiteral("Leiaute"), cbLeiaute},
        {QStringLiteral("Codigo ISPB"), edtCodigoISPB},
        {QStringLiteral("Versão Layout Arquivo"), edtVersaoLeiaute},
        {QStringLiteral("Densidade Gravação Remessa"), edtDensidade},
        {QStringLiteral("Número Inícial Remessa"), edtNumeroInicial},
    };
    int row = 0;
    for (const auto& [caption, control] : linhas) {
        grid->addWidget(rotulo(QStringLiteral("LabelPagamento%1").arg(row), caption, p), row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    }
    // After the loop row is 7, one past the last field, so the stretch falls on an empty row and
    // keeps the seven fields together at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    edtCodigoISPB->onKeyPress = [this](QWidget&, QChar& key) { edtCodigoISPBKeyPress(key); };
    edtCodigoISPB->onChange = [this](QWidget&) { edtCodigoISPBChange(); };
}

// Draws a sample cheque out of buttons, where each one opens the dialog for that part of the
// cheque. The grid cells here serve the drawing alone; the dialogs work on the bank row they
// receive through DS_Banco.
void TF_Banco_Detalhe::montaCheque() {
    plat::DataSource* ds = &F_Banco->DS_Banco;
    TabCheque = PageControl1->addPage(QStringLiteral("TabCheque"), QStringLiteral("Cheque"));
    QWidget* p = TabCheque;
    auto* layout = new QVBoxLayout(p);
    auto* desenho = new plat::Panel(QStringLiteral("pnlCheque"), p);
    desenho->setColor(QColor(0xFF, 0xFF, 0xE8));
    auto* g = new QGridLayout(desenho);
    // The amounts, names and dates in these captions are sample text and are not read from the
    // bank row.
    b_valor = new plat::Button(QStringLiteral("b_valor"), QStringLiteral("&R$ 1.234,78"), desenho);
    b_extenso1 = new plat::Button(
        QStringLiteral("b_extenso1"),
        QStringLiteral("(&Hum mil, Duzentos e trinta e quatro reais e Setenta e"), desenho);
    b_extenso2 =
        new plat::Button(QStringLiteral("b_extenso2"),
                         QStringLiteral("&Oito Centavos)***********************"), desenho);
    b_nominal =
        new plat::Button(QStringLiteral("b_nominal"), QStringLiteral("No&me da Empresa"), desenho);
    b_cidade = new plat::Button(QStringLiteral("b_cidade"), QStringLiteral("C&idade, Dia de Mês "),
                                desenho);
    b_ano = new plat::Button(QStringLiteral("b_ano"), QStringLiteral("&Ano"), desenho);
    btVencimento =
        new plat::Button(QStringLiteral("btVencimento"), QStringLiteral("&Vencimento"), desenho);
    g->addWidget(b_valor, 0, 3);
    g->addWidget(
        rotulo(QStringLiteral("lblPague"), QStringLiteral("Pague por este cheque"), desenho), 1, 0);
    g->addWidget(b_extenso1, 1, 1, 1, 3);
    g->addWidget(b_extenso2, 2, 0, 1, 4);
    g->addWidget(rotulo(QStringLiteral("lblNominal"), QStringLiteral("Nominal a"), desenho), 3, 0);
    g->addWidget(b_nominal, 3, 1, 1, 2);
    g->addWidget(b_cidade, 4, 1);
    g->addWidget(b_ano, 4, 2);
    g->addWidget(btVencimento, 5, 0);
    g->addWidget(rotulo(QStringLiteral("lblAssinatura"),
                        QStringLiteral("______________________________\nAssinatura"), desenho),
                 5, 2, 1, 2);
    layout->addWidget(desenho);

    // These four values are edited in place on the bank row, unlike the parts of the cheque above,
    // which go through dialogs.
    auto* campos = new QGridLayout;
    edtQuantidadeCheques =
        edicao(QStringLiteral("edtQuantidadeCheques"), ds, QStringLiteral("QUANTIDADE_CHEQUES"), p);
    edtQuantidadeLinhas =
        edicao(QStringLiteral("edtQuantidadeLinhas"), ds, QStringLiteral("QUANTIDADE_LINHAS"), p);
    edtLargura = edicao(QStringLiteral("edtLargura"), ds, QStringLiteral("LARGURA"), p);
    edtDigitoImpressora = edicao(QStringLiteral("edtDigitoImpressora"), ds,
                                 QStringLiteral("DIGITO_IMPRESSORA_CHEQUE"), p, 5);
    campos->addWidget(
        rotulo(QStringLiteral("lblQtdCheques"), QStringLiteral("Quantidade Cheques"), p), 0, 0);
    campos->addWidget(edtQuantidadeCheques, 0, 1);
    campos->addWidget(
        rotulo(QStringLiteral("lblQtdLinhas"), QStringLiteral("Quantidade Linhas"), p), 0, 2);
    campos->addWidget(edtQuantidadeLinhas, 0, 3);
    campos->addWidget(rotulo(QStringLiteral("lblLargura"), QStringLiteral("Largura"), p), 1, 0);
    campos->addWidget(edtLargura, 1, 1);
    campos->addWidget(rotulo(QStringLiteral("lblDigito"), QStringLiteral("Digito Impressora"), p),
                      1, 2);
    campos->addWidget(edtDigitoImpressora, 1, 3);
    layout->addLayout(campos);
    layout->addStretch();

    // The handlers differ only in the dialog type they hand to abrePosicao.
    b_valor->onClick = [this](QWidget&) { b_valorClick(); };
    b_extenso1->onClick = [this](QWidget&) { b_extenso1Click(); };
    b_extenso2->onClick = [this](QWidget&) { b_extenso2Click(); };
    b_nominal->onClick = [this](QWidget&) { b_nominalClick(); };
    b_cidade->onClick = [this](QWidget&) { b_cidadeClick(); };
    b_ano->onClick = [this](QWidget&) { b_anoClick(); };
    btVencimento->onClick = [this](QWidget&) { btVencimentoClick(); };
}

// Sets up the query, its write statements, the grid and the menu for the bank's bar-code types.
// The query is not opened here, as the bank code is known only when the form is shown. Rows are
// added and changed through F_TipoCodBar, which is given this query.
void TF_Banco_Detalhe::montaTipoCodBar() {
    TabTipoCodBar = PageControl1->addPage(QStringLiteral("TabTipoCodBar"),
                                          QStringLiteral("Tipos de Códigos de Barra"));
    QWidget* p = TabTipoCodBar;
    Q_TipoCodBar.setName(QStringLiteral("Q_TipoCodBar"));
    // The inner SELECT is wrapped as X, so the final ORDER BY sees only the result columns: it can
    // name DESCRICAO but not T.DESCRICAO. Put new columns in the inner SELECT to make them visible
    // outside.
    Q_TipoCodBar.sql().setLines({
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral(
            "SELECT T.ID_TIPO_CODBAR, T.CODIGO_BANCO, T.DESCRICAO, T.CODIGO_BARRA_PADRAO"),
        QStringLiteral("  FROM TALDA_FIN.TIPO_CODBAR T"),
        QStringLiteral(" WHERE T.CODIGO_BANCO = :CODIGO_BANCO"),
        QStringLiteral(") X"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY ID_TIPO_CODBAR"),
    });
    // The ID and the bank code are not typed by the user; Q_TipoCodBarAfterInsert puts them in the
    // row before it can be posted.
    UPD_TipoCodBar.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.TIPO_CODBAR\n"
        "  (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)\n"
        "VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)"));
    // The bank is never written back: a change of its code has already moved
    // the stored type along.
    UPD_TipoCodBar.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.TIPO_CODBAR\n"
                       "   SET DESCRICAO = :DESCRICAO, CODIGO_BARRA_PADRAO = :CODIGO_BARRA_PADRAO\n"
                       " WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR"));
    // The ID alone identifies the row, so a change of bank code does not stop the delete from
    // finding it.
    UPD_TipoCodBar.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR"));
    Q_TipoCodBar.setUpdateObject(&UPD_TipoCodBar);
    // The first handler fills the keys of a new row, the second refuses a second default type for
    // the same bank. Being on the dataset, they also apply to rows posted by F_TipoCodBar.
    Q_TipoCodBar.afterInsert = [this](plat::DataSet&) { Q_TipoCodBarAfterInsert(); };
    Q_TipoCodBar.beforePost = [this](plat::DataSet&) { Q_TipoCodBarBeforePost(); };

    bt_AdicionaTpCodBar =
        new plat::SpeedButton(QStringLiteral("bt_AdicionaTpCodBar"), QStringLiteral("Adiciona"), p);
    bt_ModificaTpCodBar =
        new plat::SpeedButton(QStringLiteral("bt_ModificaTpCodBar"), QStringLiteral("Modifica"), p);
    bt_ExcluirTpCodBar =
        new plat::SpeedButton(QStringLiteral("bt_ExcluirTpCodBar"), QStringLiteral("Exclui"), p);
    b_copiaTpCodBar =
        new plat::SpeedButton(QStringLiteral("b_copiaTpCodBar"), QStringLiteral("&Copia"), p);
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), p);
    DBGrid1->setColumns({{QStringLiteral("ID_TIPO_CODBAR"), QStringLiteral("Código"), 60},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360}});
    // No editing in the cells: changes go through the buttons, so the bank is saved before the
    // dialog opens.
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_TipoCodBar);
    pnlLegendaPadrao = new plat::Panel(QStringLiteral("pnlLegendaPadrao"), p);
    pnlLegendaPadrao->setColor(QColor(Qt::darkBlue));
    pnlLegendaPadrao->setFixedSize(12, 12);
    lblLegendaPadrao =
        rotulo(QStringLiteral("lblLegendaPadrao"), QStringLiteral("Código de Barra Padrão"), p);
    auto* layout = new QVBoxLayout(p);
    layout->addLayout(linhaBotoes(
        p, {bt_AdicionaTpCodBar, bt_ModificaTpCodBar, bt_ExcluirTpCodBar, b_copiaTpCodBar}));
    layout->addWidget(DBGrid1, 1);
    auto* legenda = new QHBoxLayout;
    legenda->addWidget(pnlLegendaPadrao);
    legenda->addWidget(lblLegendaPadrao);
    legenda->addStretch();
    layout->addLayout(legenda);

    // The bank's default type in blue; the selected row in white.
    DBGrid1->onCellStyle = [this](int row, const plat::GridColumn&, plat::CellStyle& style) {
        const plat::Field* padrao = Q_TipoCodBar.findField(QStringLiteral("CODIGO_BARRA_PADRAO"));
        // Without the field, no row can be told apart as default, and the style is left as it
        // came.
        if (!padrao)
            return;
        // recNo counts from 1 and grid rows from 0: with recNo 3 the selected row is 2. This test
        // comes first, so a selected default type is shown in white, not blue.
        if (row == Q_TipoCodBar.recNo() - 1)
            style.foreground = QColor(Qt::white);
        else if (Q_TipoCodBar.valueAt(row, padrao->index()).toInt() == 1)
            style.foreground = QColor(Qt::blue);
        else
            style.foreground = QColor(Qt::black);
    };
    DBGrid1->onTitleClick = [](plat::DBGrid& g, const plat::GridColumn& c) {
        forms::CliqueTituloColuna(g, c);
    };
    // A double click goes through the button, so it takes the same path as a click on Modifica,
    // including the save of the bank.
    DBGrid1->onDblClick = [this](QWidget&) { bt_ModificaTpCodBar->click(); };
    bt_AdicionaTpCodBar->onClick = [this](QWidget&) { bt_AdicionaTpCodBarClick(); };
    bt_ModificaTpCodBar->onClick = [this](QWidget&) { bt_ModificaTpCodBarClick(); };
    bt_ExcluirTpCodBar->onClick = [this](QWidget&) { bt_ExcluirTpCodBarClick(); };
    b_copiaTpCodBar->onClick = [this](QWidget&) { b_copiaTpCodBarClick(); };

    PopupTipoCodBar = new plat::PopupMenu(QStringLiteral("PopupTipoCodBar"), this);
    // Wraps a button as a menu action that respects its enabled state at the moment of the choice,
    // not when the menu is built. The inner lambda copies the pointer, because the parameter b is
    // gone once the outer call returns.
    auto clicaSeHabilitado = [](plat::SpeedButton* b) {
        return [b] {
            if (b->isEnabled())
                b->click();
        };
    };
    PopupTipoCodBar->addItem(QStringLiteral("AdicionaTpCodBar1"), QStringLiteral("Adiciona"),
                             QStringLiteral("Ins"), clicaSeHabilitado(bt_AdicionaTpCodBar));
    PopupTipoCodBar->addItem(QStringLiteral("ModificaTpCodBar1"), QStringLiteral("Modifica"),
                             QStringLiteral("Alt+Enter"), clicaSeHabilitado(bt_ModificaTpCodBar));
    PopupTipoCodBar->addItem(QStringLiteral("ExcluiTpCodBar1"), QStringLiteral("Exclui"),
                             QStringLiteral("Ctrl+Del"), clicaSeHabilitado(bt_ExcluirTpCodBar));
    PopupTipoCodBar->addSeparator();
    PopupTipoCodBar->addItem(QStringLiteral("CopiaTpCodBar1"), QStringLiteral("Cópia"), QString(),
                             clicaSeHabilitado(b_copiaTpCodBar));
    // The menu is attached to the grid after its items have been added, and each item leads back
    // to a button above, so menu and buttons cannot drift apart in what they do.
    plat::attachPopup(DBGrid1, PopupTipoCodBar);
}

// Sets up the list that maps the text of a bank statement line to the history codes for credit and
// debit. It follows the pattern of the bar-code tab, with F_Banco_Detalhe_Extrato_Bancario as its
// dialog.
void TF_Banco_Detalhe::montaExtrato() {
    TabExtrato =
        PageControl1->addPage(QStringLiteral("TabExtrato"), QStringLiteral("Extrato Bancário"));
    QWidget* p = TabExtrato;
    Q_HistConcBanco.setName(QStringLiteral("Q_HistConcBanco"));
    // HISTORICO_BANCARIO is joined twice, once for the credit code and once for the debit code,
    // hence the two aliases for DESCRICAO. The LEFT JOINs keep a mapping in the list when one of
    // its codes is empty or has no match; an inner join would hide that row.
    Q_HistConcBanco.sql().setLines({
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT H.ID_HISTOR_CONCILIACAO_EXTRATO, H.CODIGO_BANCO,"),
        QStringLiteral("       H.HISTORICO_CORRESPONDENTE, H.CODIGO_HISTORICO_BANCARIO,"),
        QStringLiteral("       HC.DESCRICAO DESC_HIST_CRE, H.CODIGO_HISTORICO_BANCARIO_DEB,"),
        QStringLiteral("       HD.DESCRICAO DESC_HIST_DEB, H.FORMA_BUSCA_HIST_BANCARIO,"),
        QStringLiteral("       H.ATUALIZA_EXTRATO"),
        QStringLiteral("  FROM TALDA_FIN.HISTORICO_CONCILIACAO_EXTRATO H"),
        QStringLiteral("  LEFT JOIN TALDA_FIN.HISTORICO_BANCARIO HC"),
        QStringLiteral("    ON HC.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO"),
        QStringLiteral("  LEFT JOIN TALDA_FIN.HISTORICO_BANCARIO HD"),
        QStringLiteral("    ON HD.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO_DEB"),
        QStringLiteral(" WHERE H.CODIGO_BANCO = :CODIGO_BANCO"),
        QStringLiteral(") X"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY HISTORICO_CORRESPONDENTE"),
    });
    // DESC_HIST_CRE and DESC_HIST_DEB are left out here and in the update, since they come from
    // the joined table and are there for display.
    UPD_HistConcBanco.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.HISTORICO_CONCILIACAO_EXTRATO\n"
        "  (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO, HISTORICO_CORRESPONDENTE,\n"
        "   CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO,\n"
        "   FORMA_BUSCA_HIST_BANCARIO)\n"
        "VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, :HISTORICO_CORRESPONDENTE,\n"
        "   :CODIGO_HISTORICO_BANCARIO, :CODIGO_HISTORICO_BANCARIO_DEB, :ATUALIZA_EXTRATO,\n"
        "   :FORMA_BUSCA_HIST_BANCARIO)"));
    // CODIGO_BANCO is not among the columns set, so editing a mapping does not move it to another
    // bank.
    UPD_HistConcBanco.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.HISTORICO_CONCILIACAO_EXTRATO\n"
        "   SET HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE,\n"
        "       CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO,\n"
        "       CODIGO_HISTORICO_BANCARIO_DEB = :CODIGO_HISTORICO_BANCARIO_DEB,\n"
        "       ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO,\n"
        "       FORMA_BUSCA_HIST_BANCARIO = :FORMA_BUSCA_HIST_BANCARIO\n"
        " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO"));
    UPD_HistConcBanco.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_FIN.HISTORICO_CONCILIACAO_EXTRATO\n"
        " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO"));
    Q_HistConcBanco.setUpdateObject(&UPD_HistConcBanco);
    // New rows get their keys and starting values here, and a row without descriptive text is
    // stopped before it is posted.
    Q_HistConcBanco.afterInsert = [this](plat::DataSet&) { Q_HistConcBancoAfterInsert(); };
    Q_HistConcBanco.beforePost = [this](plat::DataSet&) { Q_HistConcBancoBeforePost(); };

    b_adiciona =
        new plat::SpeedButton(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"), p);
    b_modifica =
        new plat::SpeedButton(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), p);
    b_exclui = new plat::SpeedButton(QStringLiteral("b_exclui"), QStringLiteral("&Exclui"), p);
    DBGrid3 = new plat::DBGrid(QStringLiteral("DBGrid3"), p);
    // Two columns carry the caption Descrição; each one describes the code in the column to its
    // left, so the order of the columns matters to the reader.
    DBGrid3->setColumns(
        {{QStringLiteral("HISTORICO_CORRESPONDENTE"), QStringLiteral("Descrição Extrato"), 200},
         {QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QStringLiteral("Histórico Crédito"), 60},
         {QStringLiteral("DESC_HIST_CRE"), QStringLiteral("Descrição"), 160},
         {QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"), QStringLiteral("Histórico Débito"), 60},
         {QStringLiteral("DESC_HIST_DEB"), QStringLiteral("Descrição"), 160},
         {QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"), QStringLiteral("Forma Busca"), 60},
         {QStringLiteral("ATUALIZA_EXTRATO"), QStringLiteral("Atualiza Extrato"), 60}});
    DBGrid3->setReadOnly(true);
    DBGrid3->setDataSource(&DS_HistConcBanco);
    auto* layout = new QVBoxLayout(p);
    layout->addLayout(linhaBotoes(p, {b_adiciona, b_modifica, b_exclui}));
    layout->addWidget(DBGrid3, 1);
    DBGrid3->onTitleClick = [](plat::DBGrid& g, const plat::GridColumn& c) {
        forms::CliqueTituloColuna(g, c);
    };
    // As on the bar-code tab, the double click uses the button so that b_modificaClick saves the
    // bank first.
    DBGrid3->onDblClick = [this](QWidget&) { b_modifica->click(); };
    b_adiciona->onClick = [this](QWidget&) { b_adicionaClick(); };
    b_modifica->onClick = [this](QWidget&) { b_modificaClick(); };
    b_exclui->onClick = [this](QWidget&) { b_excluiClick(); };
    PopupExtrato = new plat::PopupMenu(QStringLiteral("PopupExtrato"), this);
    PopupExtrato->addItem(QStringLiteral("AdicionaExtrato1"), QStringLiteral("Adiciona"),
                          QStringLiteral("Ins"), [this] { b_adiciona->click(); });
    PopupExtrato->addItem(QStringLiteral("ModificaExtrato1"), QStringLiteral("Modifica"),
                          QStringLiteral("Alt+Enter"), [this] { b_modifica->click(); });
    PopupExtrato->addItem(QStringLiteral("ExcluiExtrato1"), QStringLiteral("Exclui"),
                          QStringLiteral("Ctrl+Del"), [this] { b_exclui->click(); });
    plat::attachPopup(DBGrid3, PopupExtrato);
}

// Sets up the products linked to the bank. There is no edit dialog here: a product is picked from
// a search or removed, and each change is written at once by aplicaProdutos.
void TF_Banco_Detalhe::montaProdutos() {
    TabProdutos = PageControl1->addPage(QStringLiteral("TabProdutos"),
                                        QStringLiteral("Produtos Financeiros"));
    QWidget* p = TabProdutos;
    Q_ProdutoFinanceiro.setName(QStringLiteral("Q_ProdutoFinanceiro"));
    // The query reads the link table and takes the description from PRODUTO_FINANCEIRO. Its inner
    // join lists a link only when its product exists.
    Q_ProdutoFinanceiro.sql().setLines({
        QStringLiteral("SELECT BP.ID_BANCO_PRODUTO_FINANCEIRO, BP.ID_PRODUTO_FINANCEIRO,"),
        QStringLiteral("       BP.CODIGO_BANCO, P.DESCRICAO"),
        QStringLiteral("  FROM TALDA_FIN.BANCO_PRODUTO_FINANCEIRO BP"),
        QStringLiteral("  JOIN TALDA_FIN.PRODUTO_FINANCEIRO P"),
        QStringLiteral("    ON P.ID_PRODUTO_FINANCEIRO = BP.ID_PRODUTO_FINANCEIRO"),
        QStringLiteral(" WHERE BP.CODIGO_BANCO = :CODIGO_BANCO"),
        QStringLiteral(" ORDER BY BP.ID_PRODUTO_FINANCEIRO"),
    });
    // Only the link is stored. DESCRICAO is in the dataset for the grid but belongs to
    // PRODUTO_FINANCEIRO and is not written from here.
    UPD_ProdutoFinanceiro.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.BANCO_PRODUTO_FINANCEIRO\n"
        "  (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO)\n"
        "VALUES (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO, :CODIGO_BANCO)"));
    UPD_ProdutoFinanceiro.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.BANCO_PRODUTO_FINANCEIRO SET ID_PRODUTO_FINANCEIRO = "
                       ":ID_PRODUTO_FINANCEIRO\n"
                       " WHERE ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO"));
    UPD_ProdutoFinanceiro.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.BANCO_PRODUTO_FINANCEIRO\n"
                       " WHERE ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO"));
    Q_ProdutoFinanceiro.setUpdateObject(&UPD_ProdutoFinanceiro);
    Q_ProdutoFinanceiro.afterInsert = [this](plat::DataSet&) { Q_ProdutoFinanceiroAfterInsert(); };
    // Posting and deleting both lead to aplicaProdutos, so code that changes this dataset needs no
    // write step of its own. An exception raised there comes out of post or remove.
    Q_ProdutoFinanceiro.afterPost = [this](plat::DataSet&) { aplicaProdutos(); };
    Q_ProdutoFinanceiro.afterDelete = [this](plat::DataSet&) { aplicaProdutos(); };

    SpeedButton2 =
        new plat::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Adiciona"), p);
    SpeedButton4 =
        new plat::SpeedButton(QStringLiteral("SpeedButton4"), QStringLiteral("Exclui"), p);
    DBGrid2 = new plat::DBGrid(QStringLiteral("DBGrid2"), p);
    DBGrid2->setColumns({{QStringLiteral("ID_PRODUTO_FINANCEIRO"), QStringLiteral("Código"), 60},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360}});
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(&DS_ProdutoFinanceiro);
    auto* layout = new QVBoxLayout(p);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(linhaBotoes(p, {SpeedButton2, SpeedButton4}));
    SpeedButton2->onClick = [this](QWidget&) { SpeedButton2Click(); };
    SpeedButton4->onClick = [this](QWidget&) { SpeedButton4Click(); };
}

// ---------------------------------------------------------------- life cycle

void TF_Banco_Detalhe::FormCreate() {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormCreate();
    // These two dialogs are created once and reused for each add, change and delete. The copy
    // dialog and the cheque dialogs are instead created for one use and released after it.
    F_TipoCodBar = plat::Form::create<TF_TipoCodBar>(this);
    F_Banco_Detalhe_Extrato_Bancario = plat::Form::create<TF_Banco_Detalhe_Extrato_Bancario>(this);
}

void TF_Banco_Detalhe::FormDestroy() {
    // Both are owned by the editor: their release went first.
    F_TipoCodBar = nullptr;
    // Nothing is released here; the pointers are cleared before the base class goes on with its
    // own teardown.
    F_Banco_Detalhe_Extrato_Bancario = nullptr;
    TF_DetailGrid2::FormDestroy();
}

// Reads the code from the row as it stands now, unsaved typing included. It can therefore differ
// from the CODIGO_BANCO the child lists were opened with, which is what GravaBancoAntesDoFilho
// checks.
plat::Value TF_Banco_Detalhe::CodigoBanco() const {
    return F_Banco->Q_Banco.fieldByName(QStringLiteral("CODIGO_BANCO")).value();
}

// Loads the child lists each time the form is shown. With a new bank the code may still be null;
// in SQL a comparison with NULL matches no row, so the lists open empty and are ready once the
// bank has been saved.
void TF_Banco_Detalhe::FormShow() {
    TF_DetailGrid2::FormShow();
    const plat::Value codigo = CodigoBanco();
    for (plat::Query* q : {&Q_TipoCodBar, &Q_ProdutoFinanceiro, &Q_HistConcBanco}) {
        // A query is closed before its parameter changes, and the new code takes effect with the
        // open.
        q->close();
        q->paramByName(QStringLiteral("CODIGO_BANCO")).setValue(codigo);
        q->open();
    }
    aplicaBloqueioIdentidade();
}

// Locks the code, the name and the correspondent flag of a bank that has a homologated account,
// directly or through a correspondent account. The home page and the fields on the tabs stay open
// to change.
void TF_Banco_Detalhe::aplicaBloqueioIdentidade() {
    // Starts from unlocked on every call, so the lock of a bank shown before does not carry over.
    // A row being inserted skips the query and stays unlocked.
    identidadeBloqueada_ = false;
    if (F_Banco->Q_Banco.state() != plat::DataSet::State::Insert) {
        plat::Query q;
        // The first EXISTS finds homologated accounts at the bank's own agencies. The second
        // follows SEQ_CONTA_CORRESPONDENTE: if account 10 of bank 2 is homologated and points to
        // account 20 at an agency of bank 1, bank 1 is locked as well, although account 20 has no
        // homologation itself.
        q.sql().setLines({
            QStringLiteral("SELECT CASE WHEN EXISTS ("),
            QStringLiteral("         SELECT 1 FROM TALDA_FIN.HOMOLOGACAO_BOLETO H"),
            QStringLiteral("           JOIN TALDA_FIN.CONTA_CORRENTE C"),
            QStringLiteral(
                "             ON C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE"),
            QStringLiteral("           JOIN TALDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = "
                           "C.SEQUENCIAL_AGENCIA"),
            QStringLiteral("          WHERE A.CODIGO_BANCO = :CODIGO_BANCO)"),
            QStringLiteral("         OR EXISTS ("),
            QStringLiteral("         SELECT 1 FROM TALDA_FIN.HOMOLOGACAO_BOLETO H"),
            QStringLiteral("           JOIN TALDA_FIN.CONTA_CORRENTE C"),
            QStringLiteral(
                "             ON C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE"),
            QStringLiteral("           JOIN TALDA_FIN.CONTA_CORRENTE CC"),
            QStringLiteral(
                "             ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE"),
            QStringLiteral("           JOIN TALDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = "
                           "CC.SEQUENCIAL_AGENCIA"),
            QStringLiteral("          WHERE A.CODIGO_BANCO = :CODIGO_BANCO)"),
            QStringLiteral("       THEN 1 ELSE 0 END HOMOLOGADO"),
        });
        q.paramByName(QStringLiteral("CODIGO_BANCO")).setValue(CodigoBanco());
        q.open();
        // The statement has no outer FROM and gives exactly one row, 1 or 0, so the field can be
        // read without testing for an empty result.
        identidadeBloqueada_ = q.fieldByName(QStringLiteral("HOMOLOGADO")).asInteger() == 1;
    }
    // Read-only state and colour are set in both directions, because the same controls may have
    // been locked by an earlier call.
    for (plat::DBEdit* e : {DBEdit1, DBEdit2}) {
        e->setReadOnly(identidadeBloqueada_);
        e->setColor(identidadeBloqueada_ ? kCorSomenteLeitura : kCorJanela);
    }
    chkBancoCorrespondente->setEnabled(!identidadeBloqueada_);
}

// ---------------------------------------------------------------- header

void TF_Banco_Detalhe::DBEdit1Exit() {
    // Only a new row takes the stored identity: a stored bank whose code is
    // changed keeps its own name and home page.
    plat::Query& banco = F_Banco->Q_Banco;
    if (banco.state() != plat::DataSet::State::Insert)
        return;
    // The code is read from the dataset, not from the edit's text, so it is the value the row
    // really holds on leaving the field.
    const plat::Value codigo = banco.fieldByName(QStringLiteral("CODIGO_BANCO")).value();
    // Both start as default Values and keep them when the code is null or not yet in BANCO. They
    // are written to the row in either case, so the name and home page of one code do not stay
    // behind when another is typed.
    plat::Value nome;
    plat::Value homePage;
    if (!codigo.isNull()) {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT NOME, HOME_PAGE FROM TALDA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"));
        q.paramByName(QStringLiteral("CODIGO_BANCO")).setValue(codigo);
        q.open();
        if (!q.isEmpty()) {
            nome = q.fieldByName(QStringLiteral("NOME")).value();
            homePage = q.fieldByName(QStringLiteral("HOME_PAGE")).value();
        }
    }
    banco.fieldByName(QStringLiteral("NOME")).setValue(nome);
    banco.fieldByName(QStringLiteral("HOME_PAGE")).setValue(homePage);
}

// Lets through the digits and character 8, the backspace. The key comes by reference, so the
// caller sees the change: 7 passes as it is, while a letter or a dash becomes a null character.
void TF_Banco_Detalhe::edtCodigoISPBKeyPress(QChar& key) {
    if (!(key >= QLatin1Char('0') && key <= QLatin1Char('9')) && key != QChar(8))
        key = QChar();
}

void TF_Banco_Detalhe::edtCodigoISPBChange() {
    // The limit of 8 characters is set from the first change that leaves text in the field; an
    // empty field does not touch it.
    if (!edtCodigoISPB->text().isEmpty())
        edtCodigoISPB->setMaxLength(8);
}

// ---------------------------------------------------------------- children

void TF_Banco_Detalhe::GravaBancoAntesDoFilho() {
    // Child rows refer to the bank by its code, so the bank has to be stored before one of them
    // is. With no edit under way there is nothing to store and the lists stay as they are.
    if (!MainTable || !MainTable->editing())
        return;
    // Taken before the save, as this is the code the lists were opened with. FormShow and this
    // method give the three queries the same code, so asking one of them is enough.
    const plat::Value antes = Q_TipoCodBar.paramByName(QStringLiteral("CODIGO_BANCO")).value();
    // If saving fails with an exception, the method ends here and so does the button handler that
    // called it, so no child row is touched for an unsaved bank.
    Grava();
    // The save ends the edit, so the row is put back into edit mode and the user can go on
    // changing the bank after the child dialog closes.
    MainTable->edit();
    // A new bank, or a new code: the child lists follow the stored row.
    const plat::Value codigo = CodigoBanco();
    // Compares the codes as text. Opened with 33 and saved as 34, the lists are reloaded; still
    // 33, they keep their rows and position. A null old code means the lists were opened for a
    // bank that had no code yet, so they are reloaded too.
    if (antes.isNull() || antes.toString() != codigo.toString()) {
        for (plat::Query* q : {&Q_TipoCodBar, &Q_ProdutoFinanceiro, &Q_HistConcBanco}) {
            q->close();
            q->paramByName(QStringLiteral("CODIGO_BANCO")).setValue(codigo);
            q->open();
        }
    }
}

void TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterInsert() {
    // Runs inside append, before SpeedButton2Click fills in the product, so the link already has
    // its own ID and its bank when it is posted.
    Q_ProdutoFinanceiro.fieldByName(QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO"))
        .setAsInteger(
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO")));
    Q_ProdutoFinanceiro.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(CodigoBanco());
}

// Sends the posted or deleted product link to the database. On failure the pending change is
// cancelled, so it is not left waiting for the next apply, and the exception goes on to the
// caller. commitUpdates is reached only after applyUpdates has succeeded.
void TF_Banco_Detalhe::aplicaProdutos() {
    try {
        Q_ProdutoFinanceiro.applyUpdates();
    } catch (...) {
        Q_ProdutoFinanceiro.cancelUpdates();
        throw;
    }
    Q_ProdutoFinanceiro.commitUpdates();
}

// Adds a product picked in the shared search dialog. The bank is saved first, because both the
// search and the new link use its code.
void TF_Banco_Detalhe::SpeedButton2Click() {
    GravaBancoAntesDoFilho();
    forms::TF_PesquisaGlobal5& pesquisa = *forms::F_PesquisaGlobal5;
    // Leaves out products the bank already has, which keeps the user from linking one twice: with
    // products 1, 2 and 3 and a link to 2, the dialog offers 1 and 3.
    const QString sql = QStringLiteral(
        "SELECT P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\"\n"
        "  FROM TALDA_FIN.PRODUTO_FINANCEIRO P\n"
        " WHERE NOT EXISTS (SELECT 1 FROM TALDA_FIN.BANCO_PRODUTO_FINANCEIRO BP\n"
        "                    WHERE BP.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO\n"
        "                      AND BP.CODIGO_BANCO = :CODIGO_BANCO)");
    // The bank is bound on the dialog's query and kept across its searches.
    pesquisa.Query->close();
    pesquisa.Query->sql().setText(sql);
    // The parameter is named in the SQL text, so the text has to be set before the value is bound.
    // The same text is then passed to Open.
    pesquisa.Query->paramByName(QStringLiteral("CODIGO_BANCO")).setValue(CodigoBanco());
    const plat::Value escolhido = pesquisa.Open(sql, 1, 2, 3, forms::pgWordSearch);
    // No choice, no row: nothing has been appended yet, so there is nothing to undo.
    if (escolhido.isNull())
        return;
    // The list is not reopened after the post, so the description has to be put in the new row by
    // hand for the grid to show it.
    const plat::Value descricao = frame::LookupValue(
        QStringLiteral("TALDA_FIN.PRODUTO_FINANCEIRO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("ID_PRODUTO_FINANCEIRO"), QString(), escolhido);
    Q_ProdutoFinanceiro.append();
    Q_ProdutoFinanceiro.fieldByName(QStringLiteral("ID_PRODUTO_FINANCEIRO")).setValue(escolhido);
    Q_ProdutoFinanceiro.fieldByName(QStringLiteral("DESCRICAO")).setValue(descricao);
    // The post fires afterPost, and with it aplicaProdutos writes the link to the database.
    Q_ProdutoFinanceiro.post();
}

void TF_Banco_Detalhe::SpeedButton4Click() {
    // On a closed or empty list the button does nothing, without a message and before the question
    // is asked.
    if (!Q_ProdutoFinanceiro.active() || Q_ProdutoFinanceiro.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir o registro ?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes) {
        return;
    }
    // Removes the link, not the product itself; afterDelete then writes the change through
    // aplicaProdutos.
    Q_ProdutoFinanceiro.remove();
}

// ---------------------------------------------------------------- bar-code types

void TF_Banco_Detalhe::Q_TipoCodBarAfterInsert() {
    // Key and bank are set as soon as the row exists, so the default check in
    // Q_TipoCodBarBeforePost can rely on both.
    Q_TipoCodBar.fieldByName(QStringLiteral("ID_TIPO_CODBAR"))
        .setAsInteger(frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_TIPO_CODBAR")));
    Q_TipoCodBar.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(CodigoBanco());
    // A new type starts as not default, so it can be posted unless the user marks it while the
    // bank already has one.
    Q_TipoCodBar.fieldByName(QStringLiteral("CODIGO_BARRA_PADRAO")).setAsInteger(0);
}

void TF_Banco_Detalhe::Q_TipoCodBarBeforePost() {
    plat::Field& padrao = Q_TipoCodBar.fieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"));
    // Keeps at most one default type per bank. Rows not marked as default cannot break that rule,
    // so they are posted without a query.
    if (padrao.asInteger() != 1)
        return;
    // Counts the other default types of the bank and leaves out the row's own ID. If type 5 is the
    // default and is saved again, the count is 0 and it passes; if type 6 is then marked, type 5
    // is counted and the post is refused. The count reads the table, not the rows held in the
    // dataset.
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM TALDA_FIN.TIPO_CODBAR\n"
                       " WHERE CODIGO_BANCO = :CODIGO_BANCO AND ID_TIPO_CODBAR <> :ID_TIPO_CODBAR\n"
                       "   AND CODIGO_BARRA_PADRAO = 1"));
    q.paramByName(QStringLiteral("CODIGO_BANCO"))
        .setValue(Q_TipoCodBar.fieldByName(QStringLiteral("CODIGO_BANCO")).value());
    q.paramByName(QStringLiteral("ID_TIPO_CODBAR"))
        .setValue(Q_TipoCodBar.fieldByName(QStringLiteral("ID_TIPO_CODBAR")).value());
    q.open();
    if (q.fieldByName(QStringLiteral("QUANTIDADE")).asInteger() > 0) {
        plat::messageBox(QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de "
                                        "Barras Padrão para este Banco."),
                         QStringLiteral(".:: Informação ::."), plat::MsgType::Information,
                         plat::Btn::Ok);
        // Stops the post by exception, as a plain return would let it go on. The user has already
        // been told why by the message above.
        throw plat::SilentAbort();
    }
    padrao.setAsInteger(1);
}

void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick() {
    // Saving comes before the test of the button, so the test sees the button as the save left it.
    // The dialog then works on the list already tied to the stored code.
    GravaBancoAntesDoFilho();
    if (disponivel(bt_AdicionaTpCodBar))
        F_TipoCodBar->NovoRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ModificaTpCodBarClick() {
    GravaBancoAntesDoFilho();
    if (disponivel(bt_ModificaTpCodBar))
        F_TipoCodBar->AlteraRegistro(Q_TipoCodBar);
}

// Deletes the selected type after clearing the CONFIG_BOLETO rows that refer to it. Nothing is
// deleted from that table unless the user agrees, and a refusal also ends the delete of the type.
void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick() {
    if (!disponivel(bt_ExcluirTpCodBar))
        return;
    if (!Q_TipoCodBar.active() || Q_TipoCodBar.isEmpty()) {
        plat::messageBox(
            QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!"),
            kAdvertencia, plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    // Kept in a variable because both the count and the delete below must work on the same type.
    const plat::Value tipo = Q_TipoCodBar.fieldByName(QStringLiteral("ID_TIPO_CODBAR")).value();
    plat::Query conta;
    conta.sql().setText(
        QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM TALDA_FIN.CONFIG_BOLETO WHERE "
                       "ID_TIPO_CODBAR = :ID_TIPO_CODBAR"));
    conta.paramByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(tipo);
    conta.open();
    if (conta.fieldByName(QStringLiteral("QUANTIDADE")).asInteger() > 0) {
        if (plat::messageBox(
                QStringLiteral("Existem registros de campos para esse tipo de CodBar.\r"
                               "Deseja excluir eles para poder continuar?"),
                QStringLiteral(".:: Confirmação ::."), plat::MsgType::Confirmation,
                plat::Btn::YesNo) != plat::mrYes) {
            return;
        }
        // The dependent rows go first, since they point to the type by its ID and would otherwise
        // refer to a row that is gone.
        plat::Query apaga;
        apaga.sql().setText(QStringLiteral(
            "DELETE FROM TALDA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR"));
        apaga.paramByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(tipo);
        apaga.execSql();
    }
    F_TipoCodBar->ExcluiRegistro(Q_TipoCodBar);
    // Puts the bank back into edit mode only if it has dropped to browse. A row in insert or edit
    // is left alone, so what has been typed in it is kept.
    if (F_Banco->Q_Banco.state() == plat::DataSet::State::Browse)
        F_Banco->Q_Banco.edit();
}

// Opens the copy dialog with the selected type as its source, then reloads the list so that it
// shows types the copy may have added to this bank.
void TF_Banco_Detalhe::b_copiaTpCodBarClick() {
    if (!Q_TipoCodBar.active() || Q_TipoCodBar.isEmpty()) {
        plat::messageBox(
            QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!"),
            kAdvertencia, plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    // Held as a value because closing the query further down loses the current row, and the ID is
    // needed again to find it.
    const plat::Value tipo = Q_TipoCodBar.fieldByName(QStringLiteral("ID_TIPO_CODBAR")).value();
    auto* copia = plat::Form::create<TF_Copia_Config_Boleto>(this);
    try {
        // The dialog has to know its source before showModal, which does not return until the user
        // is done with it.
        copia->codigoBancoOrigem =
            F_Banco->Q_Banco.fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger();
        copia->idTipoCodBarOrigem = tipo.toInt();
        copia->L_BancoOrigem->setCaption(
            F_Banco->Q_Banco.fieldByName(QStringLiteral("CODIGO_BANCO")).asString() +
            QStringLiteral(" - ") +
            F_Banco->Q_Banco.fieldByName(QStringLiteral("NOME")).asString());
        copia->L_TipoCodBarOrigem->setCaption(
            tipo.toString() + QStringLiteral(" - ") +
            Q_TipoCodBar.fieldByName(QStringLiteral("DESCRICAO")).asString());
        copia->showModal();
    } catch (...) {
        // The dialog is released on both ways out, here before the exception goes on and below
        // after a normal close.
        copia->release();
        throw;
    }
    copia->release();
    // Closing and opening reads the rows again with the bank code already bound, so the parameter
    // need not be set anew.
    Q_TipoCodBar.close();
    Q_TipoCodBar.open();
    // Back to the type copied, when it is still there.
    try {
        // This only restores the cursor. A failure here is swallowed, because the copy is already
        // finished and the list is usable from whatever row it opened on.
        Q_TipoCodBar.locate(QStringLiteral("ID_TIPO_CODBAR"), {tipo});
    } catch (...) {
    }
}

// ---------------------------------------------------------------- statement mapping

void TF_Banco_Detalhe::Q_HistConcBancoAfterInsert() {
    // Fills the key from the sequence and ties the mapping to the bank, so the dialog has only the
    // user's own fields left to ask for.
    Q_HistConcBanco.fieldByName(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"))
        .setAsInteger(
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO")));
    Q_HistConcBanco.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(CodigoBanco());
    // Starting values for a new mapping; they are put in the row before the dialog's user changes
    // them, and the insert statement writes both.
    Q_HistConcBanco.fieldByName(QStringLiteral("ATUALIZA_EXTRATO")).setAsInteger(1);
    Q_HistConcBanco.fieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO")).setAsInteger(0);
}

void TF_Banco_Detalhe::Q_HistConcBancoBeforePost() {
    // The text is trimmed before the test, so a description made of three spaces counts as empty
    // and is refused.
    if (Q_HistConcBanco.fieldByName(QStringLiteral("HISTORICO_CORRESPONDENTE"))
            .asString()
            .trimmed()
            .isEmpty()) {
        plat::messageDlg(QStringLiteral("Campo descrição precisa ser preenchido."),
                         plat::MsgType::Information, plat::Btn::Ok);
        // As with the default type, the exception is what keeps the row from being posted once the
        // message is closed.
        throw plat::SilentAbort();
    }
}

// The new row is made by the dialog on Q_HistConcBanco, and so passes through the afterInsert and
// beforePost handlers of this form.
void TF_Banco_Detalhe::b_adicionaClick() {
    GravaBancoAntesDoFilho();
    F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(Q_HistConcBanco);
}

// Saving first matters here too: if the bank's code was changed, the list is reloaded, and the
// dialog then opens on the current row of the reloaded list.
void TF_Banco_Detalhe::b_modificaClick() {
    GravaBancoAntesDoFilho();
    F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::b_excluiClick() {
    GravaBancoAntesDoFilho();
    // Tested after the save, because the save may have reloaded the list for another code and left
    // it empty.
    if (!Q_HistConcBanco.active() || Q_HistConcBanco.isEmpty())
        return;
    F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(Q_HistConcBanco);
}

// ---------------------------------------------------------------- cheque positions

template <class Dialog>
void TF_Banco_Detalhe::abrePosicao() {
    // Runs one cheque dialog on the bank row. A Dialog type used here must be creatable from a
    // data source and an owner. As it receives DS_Banco, the dialog shares the row being edited
    // instead of getting a copy.
    auto* dialogo = plat::Form::create<Dialog>(&F_Banco->DS_Banco, this);
    try {
        dialogo->showModal();
    } catch (...) {
        // release has to come before the exception goes on, or the dialog would stay alive as long
        // as its owner.
        dialogo->release();
        throw;
    }
    dialogo->release();
}

void TF_Banco_Detalhe::b_valorClick() {
    abrePosicao<TF_Detalhe_Banco_Cheque_Valores>();
}

// The amount in words takes two lines on the cheque; this button opens the dialog for the first
// and b_extenso2 another one for the second.
void TF_Banco_Detalhe::b_extenso1Click() {
    abrePosicao<TF_Detalhe_Banco_Cheque_Extenso>();
}

void TF_Banco_Detalhe::b_extenso2Click() {
    abrePosicao<TF_Detalhe_Banco_Cheque_Extenso2>();
}

void TF_Banco_Detalhe::b_nominalClick() {
    abrePosicao<TF_Detalhe_Banco_Cheque_Nominal>();
}

// City, day and month are handled together by the date dialog; the year has a dialog of its own,
// opened by b_ano.
void TF_Banco_Detalhe::b_cidadeClick() {
    abrePosicao<TF_Detalhe_Banco_Cheque_Data>();
}

void TF_Banco_Detalhe::b_anoClick() {
    abrePosicao<TF_Detalhe_Banco_Cheque_Ano>();
}

void TF_Banco_Detalhe::btVencimentoClick() {
    abrePosicao<TF_Detalhe_Banco_Cheque_Vencimento>();
}

}  // namespace boleto
