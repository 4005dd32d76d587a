/*
 * Builds the screen from top to bottom: a header for the instruction, its species and an optional
 * account panel, then the search filter, the title grid, a row with the add and remove buttons and
 * the total, and the grid of gathered instructions. criaTela is the entry point and calls
 * criaCabecalho for the first block. Each widget is stored in a member that the search and list
 * code reads later, so both methods must have run before that code does. The handlers hold little
 * logic and forward to methods of the form. Visibility and enabled state set here also act as
 * data, because other methods test them to decide what to validate, bind or write.
 */
#include "settlement/U_Instrucao_Titulo.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "frame/forms/C_BotoesCaixa.h"
#include "settlement/U_Instrucao_Titulo_Interno.h"
#include "ui/Menus.h"

namespace settlement {

using instrucao_interno::kNenhumInstr;
using instrucao_interno::travaEditInstr;

// Fills painel with a grid of six columns: caption, edit box, search button and a description that
// spans the last three. The account panel sits below as a nested grid. Handlers are wired at the
// end, once the buttons they capture exist. The widgets take painel or the nested panel as parent,
// and the members only point to them.
void TF_Instrucao_Titulo::criaCabecalho(QWidget* painel) {
    auto* g = new QGridLayout(painel);
    g->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Ins&trução"), painel), 0,
                 0);
    Edit_Instrucao = new plat::Edit(QStringLiteral("Edit_Instrucao"), painel);
    g->addWidget(Edit_Instrucao, 0, 1);
    b_instrucao =
        new plat::SpeedButton(QStringLiteral("b_instrucao"), QStringLiteral("..."), painel);
    g->addWidget(b_instrucao, 0, 2);
    Lb_Instrucao = new plat::Label(QStringLiteral("Lb_Instrucao"), kNenhumInstr, painel);
    // The description spans columns 3 to 5, which together with the three narrow columns before it
    // gives the width of six that pnlContaCorrente spans further down. Changing one span means
    // changing the other.
    g->addWidget(Lb_Instrucao, 0, 3, 1, 3);
    g->addWidget(
        new plat::Label(QStringLiteral("Label2"), QStringLiteral("Espécie Co&brança"), painel), 1,
        0);
    Edit_Especie = new plat::Edit(QStringLiteral("Edit_Especie"), painel);
    g->addWidget(Edit_Especie, 1, 1);
    b_especie = new plat::SpeedButton(QStringLiteral("b_especie"), QStringLiteral("..."), painel);
    g->addWidget(b_especie, 1, 2);
    Lb_Especie = new plat::Label(QStringLiteral("Lb_Especie"), kNenhumInstr, painel);
    g->addWidget(Lb_Especie, 1, 3, 1, 3);
    // The species starts locked. b_adicionaClick and preencheLinha read Edit_Especie->isEnabled()
    // to decide whether a row carries a species, so the enabled state of this box is a mode switch
    // as well as a matter of looks.
    travaEditInstr(Edit_Especie, false);
    b_especie->setEnabled(false);

    // The account fields have a panel and a grid of their own, so one setVisible call shows or
    // hides them together and their column widths do not disturb the rows above.
    pnlContaCorrente = new plat::Panel(QStringLiteral("pnlContaCorrente"), painel);
    auto* c = new QGridLayout(pnlContaCorrente);
    c->addWidget(
        new plat::Label(QStringLiteral("Label3"), QStringLiteral("Local "), pnlContaCorrente), 0,
        0);
    EdtEmpresaLocal = new plat::Edit(QStringLiteral("EdtEmpresaLocal"), pnlContaCorrente);
    c->addWidget(EdtEmpresaLocal, 0, 1);
    b_pesquisaEmpresaLocal = new plat::SpeedButton(QStringLiteral("b_pesquisaEmpresaLocal"),
                                                   QStringLiteral("..."), pnlContaCorrente);
    c->addWidget(b_pesquisaEmpresaLocal, 0, 2);
    lblDescricaoEmpresaLocal =
        new plat::Label(QStringLiteral("lblDescricaoEmpresaLocal"), QString(), pnlContaCorrente);
    c->addWidget(lblDescricaoEmpresaLocal, 0, 3);
    c->addWidget(new plat::Label(QStringLiteral("Label4"), QStringLiteral("Conta Corrente "),
                                 pnlContaCorrente),
                 1, 0);
    EdtContaCorrente = new plat::Edit(QStringLiteral("EdtContaCorrente"), pnlContaCorrente);
    c->addWidget(EdtContaCorrente, 1, 1);
    b_pesquisaContaCorrente = new plat::SpeedButton(QStringLiteral("b_pesquisaContaCorrente"),
                                                    QStringLiteral("..."), pnlContaCorrente);
    c->addWidget(b_pesquisaContaCorrente, 1, 2);
    lblDescricaoContaCorrente =
        new plat::Label(QStringLiteral("lblDescricaoContaCorrente"), QString(), pnlContaCorrente);
    c->addWidget(lblDescricaoContaCorrente, 1, 3);
    c->addWidget(
        new plat::Label(QStringLiteral("Label5"), QStringLiteral("Banco"), pnlContaCorrente), 2, 0);
    lblDescricaoBanco =
        new plat::Label(QStringLiteral("lblDescricaoBanco"), QString(), pnlContaCorrente);
    // Bank and branch are labels that span columns 1 to 3, since they have no edit box or search
    // button: the user sees them but cannot type them.
    c->addWidget(lblDescricaoBanco, 2, 1, 1, 3);
    c->addWidget(
        new plat::Label(QStringLiteral("Label7"), QStringLiteral("Agência"), pnlContaCorrente), 3,
        0);
    lblDescricaoAgencia =
        new plat::Label(QStringLiteral("lblDescricaoAgencia"), QString(), pnlContaCorrente);
    c->addWidget(lblDescricaoAgencia, 3, 1, 1, 3);
    g->addWidget(pnlContaCorrente, 2, 0, 1, 6);
    // Visibility is the switch for account handling. While the panel is hidden, empresaLocal gives
    // 0, b_adicionaClick skips Valida_Conta_Corrente, and preencheLinha writes a null
    // SEQUENCIAL_CONTA_CORRENTE.
    pnlContaCorrente->setVisible(false);

    // Makes an F3 handler for one search button. The button pointer is captured by value, so f3
    // must be called after the button member has been assigned; called earlier, it would keep the
    // old pointer.
    auto f3 = [](plat::SpeedButton* b, bool sempre) {
        return [b, sempre](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3)
                return;
            // The key is passed by reference, and zeroing it marks F3 as used. This happens before
            // the enabled test, so F3 is also swallowed when the button is disabled and nothing
            // opens.
            key = 0;
            // With sempre false the click depends on the button being enabled, as for instruction
            // and species. With sempre true click() is called without asking isEnabled(), as for
            // the local company and the account.
            if (sempre || b->isEnabled())
                b->click();
        };
    };
    Edit_Instrucao->onKeyDown = f3(b_instrucao, false);
    Edit_Especie->onKeyDown = f3(b_especie, false);
    EdtEmpresaLocal->onKeyDown = f3(b_pesquisaEmpresaLocal, true);
    EdtContaCorrente->onKeyDown = f3(b_pesquisaContaCorrente, true);
    b_instrucao->onClick = [this](QWidget&) { b_instrucaoClick(); };
    Edit_Instrucao->onExit = [this](QWidget&) { Edit_InstrucaoExit(); };
    b_especie->onClick = [this](QWidget&) { b_especieClick(); };
    Edit_Especie->onExit = [this](QWidget&) { Edit_EspecieExit(); };
    // Button and field share one method, and the flag tells them apart: true comes from the search
    // button, false from leaving the box. Valida_Conta_Corrente(false) is also what
    // b_adicionaClick calls before it accepts an account.
    b_pesquisaEmpresaLocal->onClick = [this](QWidget&) { Pesquisa_Empresa_Local(true); };
    EdtEmpresaLocal->onExit = [this](QWidget&) { Pesquisa_Empresa_Local(false); };
    b_pesquisaContaCorrente->onClick = [this](QWidget&) { Valida_Conta_Corrente(true); };
    EdtContaCorrente->onExit = [this](QWidget&) { Valida_Conta_Corrente(false); };
}

// Creates the blocks in the order in which they appear, because each addWidget on the body layout
// places its block below the previous one. ToolBar1, B_Sair and the data sources DS_Empresa,
// DS_Titulo and DS_Instrucao are used here, so they must exist before the call. Click handlers are
// attached after the widgets are made, and the action buttons are disabled last.
void TF_Instrucao_Titulo::criaTela() {
    b_confirmar =
        ToolBar1->insertButton(QStringLiteral("b_confirmar"), QStringLiteral("&Confirmar"),
                               QStringLiteral("Confirmar operação"), B_Sair);
    auto* cabecalho = new QWidget(body());
    criaCabecalho(cabecalho);
    bodyLayout()->addWidget(cabecalho);

    auto* filtro = new QWidget(body());
    auto* g = new QGridLayout(filtro);
    g->addWidget(new plat::Label(QStringLiteral("Label8"), QStringLiteral("E&mpresa"), filtro), 0,
                 0);
    DBLookupComboBox1 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox1"), filtro);
    // CODIGO_EMPRESA is the key and DESCRICAO the text. preparaTitulo later binds the chosen key
    // to the empresa parameter, and binds 0 when nothing is chosen.
    DBLookupComboBox1->setListSource(DS_Empresa.get(), QStringLiteral("CODIGO_EMPRESA"),
                                     QStringLiteral("DESCRICAO"));
    g->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    CheckBox1 = new plat::CheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Período"), filtro);
    g->addWidget(CheckBox1, 1, 0);
    DateEdit1 = new plat::DateEdit(QStringLiteral("DateEdit1"), filtro);
    g->addWidget(DateEdit1, 1, 1);
    DateEdit2 = new plat::DateEdit(QStringLiteral("DateEdit2"), filtro);
    g->addWidget(DateEdit2, 1, 2);
    // The two radio buttons get a container of their own. CheckBox1Click shows or hides them
    // through RadioVencimento->parentWidget(), so placing them directly on filtro would make that
    // call hide the whole filter.
    auto* datas = new QWidget(filtro);
    auto* ld = new QHBoxLayout(datas);
    RadioVencimento = new plat::RadioButton(QStringLiteral("RadioVencimento"),
                                            QStringLiteral("Vencimento"), datas);
    RadioEmissao =
        new plat::RadioButton(QStringLiteral("RadioEmissao"), QStringLiteral("Emissão"), datas);
    ld->addWidget(RadioVencimento);
    ld->addWidget(RadioEmissao);
    g->addWidget(datas, 1, 3);
    CheckBox2 = new plat::CheckBox(QStringLiteral("CheckBox2"),
                                   QStringLiteral("Todos os Títulos de Pastas Fechadas"), filtro);
    g->addWidget(CheckBox2, 2, 0);
    cbEspecie = new plat::CheckBox(QStringLiteral("cbEspecie"), QStringLiteral("Espécie"), filtro);
    g->addWidget(cbEspecie, 2, 1);
    edEspecie = new plat::Edit(QStringLiteral("edEspecie"), filtro);
    g->addWidget(edEspecie, 2, 2);
    SpeedButton1 =
        new plat::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("..."), filtro);
    g->addWidget(SpeedButton1, 2, 3);
    lbEspecie = new plat::Label(QStringLiteral("lbEspecie"), QString(), filtro);
    g->addWidget(lbEspecie, 2, 4);
    // The dates and their radio buttons appear when CheckBox1 is ticked, the species widgets when
    // CheckBox2 is. The list type is spelled out because the elements are pointers to different
    // classes, and the compiler could not deduce a common type from the braces.
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2, datas, cbEspecie,
                                                      edEspecie, SpeedButton1, lbEspecie})
        w->setVisible(false);

    g->addWidget(new plat::Label(QStringLiteral("Label9"), QStringLiteral("Filtro"), filtro), 3, 0);
    // The text chosen here becomes the column name in condicaoFiltro, where it is quoted as an
    // identifier. An item therefore has to match a column of the source query exactly.
    ComboBox1 = new plat::ComboBox(QStringLiteral("ComboBox1"), filtro);
    ComboBox1->setDropDownList(true);
    g->addWidget(ComboBox1, 3, 1);
    ComboBox2 = new plat::ComboBox(QStringLiteral("ComboBox2"), filtro);
    // condicaoFiltro passes the chosen text unchanged to Predicado as the operator, so these
    // strings are values as well as captions. Rewording or translating one here needs the same
    // change there.
    ComboBox2->setItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                         QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"),
                         QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                         QStringLiteral("<>")});
    ComboBox2->setDropDownList(true);
    g->addWidget(ComboBox2, 3, 2);
    Word_Search = new plat::Edit(QStringLiteral("Word_Search"), filtro);
    Word_Search->setCharCase(plat::CharCase::Upper);
    g->addWidget(Word_Search, 3, 3);
    auto* caixa = new QWidget(filtro);
    auto* lc = new QHBoxLayout(caixa);
    forms::CriaBotoesCaixa(caixa, lc, RadioMaiuscula, RadioMinuscula, RadioIdentico);
    g->addWidget(caixa, 3, 4);
    B_Pesquisa =
        new plat::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), filtro);
    g->addWidget(B_Pesquisa, 4, 1);
    SpeedButton2 = new plat::SpeedButton(QStringLiteral("SpeedButton2"),
                                         QStringLiteral("Pesquisar e &Incluir"), filtro);
    g->addWidget(SpeedButton2, 4, 2);
    b_seleciona = new plat::SpeedButton(QStringLiteral("b_seleciona"),
                                        QStringLiteral("Selecionar &Todos"), filtro);
    g->addWidget(b_seleciona, 4, 3);
    bodyLayout()->addWidget(filtro);

    DBGrid1 = new plat::GridView(QStringLiteral("DBGrid1"), body());
    // The first string of each column is a field name in the result of the title query, so it must
    // follow the aliases used in that SQL. The vector has a name because the loop below still
    // changes it before setColumns receives it.
    std::vector<plat::GridViewColumn> colunas = {
        {QStringLiteral("Codigo Empresa"), QStringLiteral("Empresa"), 60},
        {QStringLiteral("Chave"), QStringLiteral("Chave"), 70},
        {QStringLiteral("Especie"), QStringLiteral("Esp."), 40},
        {QStringLiteral("Numero"), QStringLiteral("Número"), 100},
        {QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("No Titulo Banco"), 110},
        {QStringLiteral("Favorecido"), QStringLiteral("Favorecido"), 220},
        {QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 80},
        {QStringLiteral("Valor"), QStringLiteral("Valor"), 90}};
    // Sorting asks the database again.
    for (plat::GridViewColumn& c : colunas)
        c.sortable = false;
    DBGrid1->setColumns(colunas);
    DBGrid1->setReadOnly(true);
    // b_adicionaClick takes the selected rows, so several titles can get the same instruction in
    // one step. With fewer than two selected it falls back to the current record.
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataSource(DS_Titulo.get());
    DBGrid1->onTitleClick = [this](plat::GridView&, const plat::GridViewColumn& c) {
        // A click on a column that the current result lacks does nothing. Ordena_Coluna gets the
        // field's own name rather than the one in the column list, because it ends up as a quoted
        // identifier in ORDER BY, where upper and lower case matter.
        if (const plat::Field* f = Q_Titulo->findField(c.fieldName))
            Ordena_Coluna(f->fieldName());
    };
    // Both grids are added with stretch 1, so they share the spare height of the window equally
    // while the other blocks keep theirs.
    bodyLayout()->addWidget(DBGrid1, 1);

    auto* botoes = new QWidget(body());
    auto* lb = new QHBoxLayout(botoes);
    b_adiciona =
        new plat::SpeedButton(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"), botoes);
    b_remove = new plat::SpeedButton(QStringLiteral("b_remove"), QStringLiteral("&Remove"), botoes);
    lb->addWidget(b_adiciona);
    lb->addWidget(b_remove);
    lb->addStretch();
    lb->addWidget(new plat::Label(QStringLiteral("Label10"), QStringLiteral("Total"), botoes));
    // This is the total before any title is added. atualizaBotoes replaces it with the formatted
    // valor_total.
    Label6 = new plat::Label(QStringLiteral("Label6"), QStringLiteral("0,00"), botoes);
    lb->addWidget(Label6);
    bodyLayout()->addWidget(botoes);

    DBGrid2 = new plat::GridView(QStringLiteral("DBGrid2"), body());
    // These are the fields that preencheLinha writes. The grid shows copies taken when a title was
    // added, so a later change in the title list does not alter them.
    DBGrid2->setColumns(
        {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), 70},
         {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número"), 100},
         {QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("No Título Banco"), 110},
         {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 80},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90},
         {QStringLiteral("DESCRICAO_INSTRUCAO"), QStringLiteral("Instrução"), 200},
         {QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), 100},
         {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 200}});
    // Rows change through the add and remove handlers, which also keep valor_total in step. Typing
    // a new VALOR into the grid would leave the total behind.
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(DS_Instrucao.get());
    bodyLayout()->addWidget(DBGrid2, 1);

    auto* menuTitulo = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    menuTitulo->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                        QStringLiteral("Ins"), [this] {
                            // The menu entry has its own shortcut and can be chosen while the
                            // button is disabled, so it repeats the enabled test. Going through
                            // click() keeps a single path to b_adicionaClick.
                            if (b_adiciona->isEnabled())
                                b_adiciona->click();
                        });
    plat::attachPopup(DBGrid1, menuTitulo);
    auto* menuInstrucao = new plat::PopupMenu(QStringLiteral("PopupMenu2"), this);
    menuInstrucao->addItem(QStringLiteral("Remove1"), QStringLiteral("&Remove"),
                           QStringLiteral("Ctrl+Del"), [this] {
                               // Ctrl+Del follows the same rule as the add entry: it acts only
                               // while b_remove is enabled, which atualizaBotoes ties to the list
                               // having rows.
                               if (b_remove->isEnabled())
                                   b_remove->click();
                           });
    plat::attachPopup(DBGrid2, menuInstrucao);

    b_confirmar->onClick = [this](QWidget&) { b_confirmarClick(); };
    B_Pesquisa->onClick = [this](QWidget&) { B_PesquisaClick(); };
    SpeedButton2->onClick = [this](QWidget&) { SpeedButton2Click(); };
    b_seleciona->onClick = [this](QWidget&) { b_selecionaClick(); };
    b_adiciona->onClick = [this](QWidget&) { b_adicionaClick(); };
    b_remove->onClick = [this](QWidget&) { b_removeClick(); };
    CheckBox1->onClick = [this](QWidget&) { CheckBox1Click(); };
    CheckBox2->onClick = [this](QWidget&) { CheckBox2Click(); };
    cbEspecie->onClick = [this](QWidget&) { cbEspecieClick(); };
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    edEspecie->onExit = [this](QWidget&) { edEspecieExit(); };
    edEspecie->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            SpeedButton1Click();
        }
    };
    // The list starts without rows, so there is nothing to remove or confirm. atualizaBotoes
    // switches b_remove and b_confirmar later, but it does not touch b_adiciona, which has to be
    // enabled elsewhere.
    b_adiciona->setEnabled(false);
    b_remove->setEnabled(false);
    b_confirmar->setEnabled(false);
}

}  // namespace settlement
