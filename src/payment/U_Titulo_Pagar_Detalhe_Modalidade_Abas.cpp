// The paying bank tabs of the modality editor: each with the amount, the
// bank's modality list, the favoured party and its account, and the
// sub-pages of the banks that have them.
#include <QGridLayout>
#include <QHBoxLayout>

#include "payment/CodigosModalidade.h"
#include "payment/OpcoesModalidade.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"

namespace payment {

// Builds the part that the tabs have in common and files it in abas under the tab pointer. aba is
// a reference to the form's own member, so this call is what sets TabBrasil, TabItau and the rest.
// Grid rows 0 to 6 are taken here, but row 1 gets only its label: criaListaFixa or criaListaBd
// must then put the modality list in columns 1 to 3 of that row.
AbaBanco& TF_Titulo_Pagar_Detalhe_Modalidade::criaAba(plat::TabSheet*& aba, const char* nome,
                                                      const QString& legenda) {
    aba = PageControl1->addPage(QString::fromLatin1(nome), legenda);
    AbaBanco& a = abas[aba];
    a.aba = aba;
    // The tab name ends every control name, which keeps the names distinct across tabs: the amount
    // becomes edtValorTabBrasil on one tab and edtValorTabItau on another.
    const QString sufixo = QString::fromLatin1(nome);
    // Passing the tab as parent installs the grid as its layout. Later methods cast aba->layout()
    // straight to QGridLayout, so another layout type here would break them.
    auto* grade = new QGridLayout(aba);
    auto edit = [&](const char* prefixo, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(prefixo) + sufixo, aba);
        e->setDataField(ds_, QString::fromLatin1(campo));
        return e;
    };
    a.valor = edit("edtValor", "VALOR");
    a.favorecido = edit("edtFavorecido", "RAZAO_SOCIAL_FAVORECIDO");
    a.documento = edit("edtCnpjCpf", "CNPJ_CPF_FAVORECIDO");
    a.tipoPessoa = new plat::DBRadioGroup(QStringLiteral("rgTipoPessoa") + sufixo,
                                          QStringLiteral("Pessoa"), aba);
    a.tipoPessoa->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")}, 2);
    // Matched to the items by position: "Física" stores F and "Jurídica" stores J. Reordering one
    // list without the other would save the wrong person type.
    a.tipoPessoa->values = {QStringLiteral("F"), QStringLiteral("J")};
    a.tipoPessoa->setDataField(ds_, QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
    a.bancoFornecedor = edit("edtBancoForn", "CODIGO_BANCO_FORNECEDOR");
    a.pesquisaBanco =
        new plat::SpeedButton(QStringLiteral("psqBanco") + sufixo, QStringLiteral("..."), aba);
    a.nomeBanco = new plat::DBText(QStringLiteral("txtBancoCredito") + sufixo, aba);
    a.nomeBanco->setDataField(ds_, QStringLiteral("BANCO_CREDITO"));
    a.agencia = edit("edtAgencia", "CODIGO_AGENCIA_FORNECEDOR");
    a.digitoAgencia = edit("edtDigAgencia", "DIGITO_AGENCIA_FORNECEDOR");
    a.conta = edit("edtConta", "CONTA_CORRENTE_FORNECEDOR");
    a.digitoConta = edit("edtDigConta", "DIGITO_CONTA_FORNECEDOR");
    // Names each label from its cell, so "Valor" at 0, 0 on TabBrasil is lbl00TabBrasil. The text
    // goes through fromUtf8 because captions such as "Agência" carry accents.
    auto rotulo = [&](const char* texto, int linha, int coluna) {
        grade->addWidget(
            new plat::Label(QStringLiteral("lbl%1%2%3").arg(linha).arg(coluna).arg(sufixo),
                            QString::fromUtf8(texto), aba),
            linha, coluna);
    };
    rotulo("Valor", 0, 0);
    grade->addWidget(a.valor, 0, 1);
    rotulo("Modalidade", 1, 0);
    rotulo("Favorecido", 2, 0);
    grade->addWidget(a.favorecido, 2, 1, 1, 3);
    rotulo("CNPJ/CPF", 3, 0);
    grade->addWidget(a.documento, 3, 1);
    grade->addWidget(a.tipoPessoa, 3, 2, 1, 2);
    rotulo("Banco", 4, 0);
    grade->addWidget(a.bancoFornecedor, 4, 1);
    grade->addWidget(a.pesquisaBanco, 4, 2);
    grade->addWidget(a.nomeBanco, 4, 3);
    rotulo("Agência", 5, 0);
    grade->addWidget(a.agencia, 5, 1);
    grade->addWidget(a.digitoAgencia, 5, 2);
    rotulo("Conta", 6, 0);
    grade->addWidget(a.conta, 6, 1);
    grade->addWidget(a.digitoConta, 6, 2);
    // Column 3 takes the spare width, so the bank name and the fields that span to it grow while
    // the short code and digit fields keep their size.
    grade->setColumnStretch(3, 1);
    return a;
}

// Fills row 1 with a list whose items come from the program's own tables, chosen by bank number
// and layout. The combo argument is a reference to a form member, which is set here. Only
// a.modalidade is filled; tabs built by criaListaBd use a.modalidadeBd instead.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaListaFixa(AbaBanco& a, plat::DBComboBox*& combo,
                                                       const char* nome, int banco, bool cnab240) {
    combo = new plat::DBComboBox(QString::fromLatin1(nome), a.aba);
    // The result is dereferenced directly, so banco and cnab240 must be a pair that has a list.
    // Bank 237 has two, told apart by cnab240 alone.
    const ListaModalidade* lista = ListaDoBanco(banco, cnab240);
    QStringList itens;
    for (const ItemModalidade& item : lista->itens)
        itens << item.texto;
    combo->setItems(itens);
    // The Bradesco PAGFOR and HSBC lists take a typed text too.
    combo->setDropDownList(!(banco == 399 || (banco == 237 && !cnab240)));
    // The row's column receives the description text, not a code. The choice itself is passed on
    // by position through onChange.
    combo->setDataField(ds_, QStringLiteral("DESCRICAO_MODALIDADE"));
    static_cast<QGridLayout*>(a.aba->layout())->addWidget(combo, 1, 1, 1, 3);
    a.modalidade = combo;
    // Keeps the bank and layout under the combo, so the list it was filled from can be looked up
    // again from the control alone.
    listas_[combo] = {banco, cnab240};
    // The combo is captured by value, which copies the pointer itself, so the handler doesn't
    // depend on the reference parameter after this method returns. The index passed on is a
    // position in lista->itens, because the items were added in that order.
    combo->onChange = [this, combo](QWidget&) { EscolheModalidade(combo, combo->itemIndex()); };
}

// Counterpart of criaListaFixa for banks whose modalities come from a dataset. The tabs that use
// it share the single source DS_ModalidadePagFor, so whatever rows that source holds are offered
// on each of them.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaListaBd(AbaBanco& a, plat::DBLookupCombo*& combo,
                                                     const char* nome) {
    combo = new plat::DBLookupCombo(QString::fromLatin1(nome), a.aba);
    combo->setListSource(&DS_ModalidadePagFor, QStringLiteral("MODALIDADE_PAGAMENTO"),
                         QStringLiteral("DESCRICAO_MODALIDADE"));
    // Here the row stores the modality code, the key of the list source, while the user sees
    // DESCRICAO_MODALIDADE. The fixed lists bind the description column instead.
    combo->setDataField(ds_, QStringLiteral("MODALIDADE_PAGAMENTO"));
    static_cast<QGridLayout*>(a.aba->layout())->addWidget(combo, 1, 1, 1, 3);
    a.modalidadeBd = combo;
    combo->onChange = [this, combo](QWidget&) { EscolheModalidadeBd(combo); };
}

// Builds the whole page control in dependency order: tabs with their lists first, then the
// handlers on them, then the methods that add to those tabs. In each statement criaAba runs as an
// argument, so its tab and grid exist before the list is placed.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaAbas() {
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    bodyLayout()->addWidget(PageControl1, 1);
    criaListaFixa(criaAba(TabBrasil, "TabBrasil", QStringLiteral("Banco do Brasil")),
                  dbFormaLancamento, "dbFormaLancamento", 1, false);
    criaListaFixa(criaAba(TabSantander, "TabSantander", QStringLiteral("Santander")),
                  dbFormaLancamentoSantander, "dbFormaLancamentoSantander", 33, false);
    criaListaBd(criaAba(tabBanrisul, "tabBanrisul", QStringLiteral("Banrisul")),
                cmbBanrisulModalidade, "cmbBanrisulModalidade");
    // Two tabs carry the same caption and bank number, 237. This one uses the PAGFOR list and the
    // next the CNAB240 list, so code that picks a tab needs the layout as well as the bank.
    criaListaFixa(criaAba(TabBradesco, "TabBradesco", QStringLiteral("Bradesco")), DBComboBox1,
                  "DBComboBox1", 237, false);
    criaListaFixa(criaAba(TabBradescoCNAB240, "TabBradescoCNAB240", QStringLiteral("Bradesco")),
                  DBCBFormaLancamentoBradesco, "DBCBFormaLancamentoBradesco", 237, true);
    criaListaFixa(criaAba(TabItau, "TabItau", QStringLiteral("Itaú")), dbFormaLancamentoItau,
                  "dbFormaLancamentoItau", 341, false);
    criaListaFixa(criaAba(TabReal, "TabReal", QStringLiteral("Banco Real")), dbFormaLancamentoReal,
                  "dbFormaLancamentoReal", 356, false);
    criaListaFixa(criaAba(TabHSBC, "TabHSBC", QStringLiteral("HSBC")), DBComboBox2, "DBComboBox2",
                  399, false);
    criaListaFixa(criaAba(TabUnibanco, "TabUnibanco", QStringLiteral("Unibanco")),
                  dbFormaLancamentoUnb, "dbFormaLancamentoUnb", 409, false);
    criaListaBd(criaAba(tabSafra, "tabSafra", QStringLiteral("Safra")), cmbSafraModalidade,
                "cmbSafraModalidade");
    criaListaBd(criaAba(tabSofisa, "tabSofisa", QStringLiteral("Sofisa")), cmbSofisaModalidade,
                "cmbSofisaModalidade");
    criaListaFixa(criaAba(TabCitibank, "TabCitibank", QStringLiteral("CitiBank")),
                  dbFormaLancamentoCtb, "dbFormaLancamentoCtb", 745, false);
    criaListaBd(criaAba(TbSSicoob, "TbSSicoob", QStringLiteral("SICOOB")), DBLkC_ModalidadeSicoob,
                "DBLkC_ModalidadeSicoob");
    // All the tab headers start hidden, so a tab added above this loop is hidden too, while one
    // added after it would keep its default visibility.
    for (plat::TabSheet* aba : PageControl1->pages())
        aba->setTabVisible(false);

    // The entry was made by criaAba. Indexing abas with a tab that had not gone through it would
    // yield an entry without controls.
    AbaBanco& bb = abas[TabBrasil];
    dbeCodBancoForn = bb.bancoFornecedor;
    // Replaces the generated name edtBancoFornTabBrasil, so a lookup by object name must use the
    // new one. The search button and DBEdit1 below are renamed in the same way.
    dbeCodBancoForn->setObjectName(QStringLiteral("dbeCodBancoForn"));
    psqBancoBB1 = bb.pesquisaBanco;
    psqBancoBB1->setObjectName(QStringLiteral("psqBancoBB1"));
    psqBancoBB1->onClick = [this](QWidget&) { psqBancoBB1Click(); };
    dbeCodBancoForn->onExit = [this](QWidget&) { dbeCodBancoFornExit(); };
    dbeCodBancoForn->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers shift) {
        // Plain F3 runs the same search as the button; with Shift, Ctrl or Alt held it does not.
        // Zeroing key, which is passed by reference, consumes the keystroke.
        if (key == Qt::Key_F3 && shift == Qt::NoModifier) {
            key = 0;
            psqBancoBB1Click();
        }
    };
    DBEdit1 = abas[TabBradesco].valor;
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // These lists change only by choosing an item.
    for (plat::DBComboBox* c : {DBComboBox1, DBComboBox2})
        c->onKeyDown = [](QWidget&, int& key, Qt::KeyboardModifiers) { key = 0; };
    // Must come before criaListasCodigos and criaCamposTitulo, which find pages such as
    // TabSheet_cc and TabSheet_doc by name. Called later, the first would skip its groups on those
    // pages and the second would have no page to build on.
    criaSubPaginas();
    criaBanrisul();
    criaSubAbas();
    criaBoletos();
    criaArrecadacoes();
    criaListasCodigos();
    criaCamposTitulo();
    criaBancosFornecedor();
    criaPix();
    criaControlesModalidade();
}

namespace {

// A choice of codes bound to a column of the row, on a tab or one of its pages.
struct ListaCodigos {
    // Must equal, letter case included, the name given to criaAba or to the page list in
    // criaSubPaginas: tabSofisa and TbSSicoob do not follow the spelling of the others.
    const char* aba;   // tab or page name
    const char* nome;  // control name
    const char* coluna;
    const char* legenda;
    // A pointer lets several entries share one table, as five tabs do with kDocTed.
    const Opcoes* opcoes;
};

// Each pair is the code kept in the column, then the text shown. Codes are strings, so the leading
// zero of "018" is part of the value.
const Opcoes kDocTed = {{"700", "DOC"}, {"018", "TED"}};
const Opcoes kCompensacaoSantander = {
    {"018", "TED CIP"}, {"810", "TED STR"}, {"700", "DOC"}, {"888", "TED CIP ou STR"}};
// CODIGO_COMPENSACAO has no common coding across banks: DOC is 5 here, 01 for Safra and 700 in
// kDocTed. A stored value can be read only together with its bank.
const Opcoes kCompensacaoUnibanco = {{"5", "DOC"}, {"7", "TED"}, {"8", "TED Especial"}};
const Opcoes kCompensacaoSafra = {{"01", "DOC"}, {"02", "TED"}, {"03", "CC"}};
const Opcoes kContaCorrentePoupanca = {{"1", "Conta Corrente"}, {"2", "Poupança"}};
// TIPO_CONTA also varies: a savings account is PP here but 2 in kContaCorrentePoupanca.
const Opcoes kContaSantander = {{"CC", "Conta Corrente"}, {"PP", "Poupança"}};
const Opcoes kDocumentoBradesco = {{"01", "Nota Fiscal / Fatura"},
                                   {"02", "Fatura"},
                                   {"03", "Nota Fiscal"},
                                   {"04", "Duplicata"},
                                   {"05", "Outros"}};
const Opcoes kFinalidadeBB = {{"20", "Pagamento Fornecedor"},
                              {"30", "Pagamento Salários"},
                              {"50", "Pagamento Sinistros Segurados"},
                              {"60", "Pagamento Despesas Viajante em Trânsito"},
                              {"70", "Pagamento Autorizado"},
                              {"75", "Pagamento Credenciados"},
                              {"80", "Pagto Representantes/Vendedores Autorizados"},
                              {"90", "Pagamento Benefícios"},
                              {"98", "Pagamento Diversos"},
                              {"22", "Pagamento de Contas, Tributos e Impostos"}};
const Opcoes kFinalidadeItau = {{"10", "Dividendos"},
                                {"15", "Debêntures"},
                                {"20", "Fornecedores"},
                                {"22", "Tributos"},
                                {"30", "Salários"},
                                {"40", "Fundos De Investimentos"},
                                {"50", "Sinistros De Seguros"},
                                {"60", "Despesas Viajante Em Trânsito"},
                                {"80", "Representantes Autorizados"},
                                {"90", "Benefícios"},
                                {"98", "Diversos"}};
// Purpose codes agree only in part between banks. 20 means suppliers here, for Itaú and for Banco
// do Brasil, but 40 is shopkeepers here and investment funds for Itaú, so the tables can't be
// merged.
const Opcoes kFinalidadeHsbc = {
    {"10", "Pagamento de Dividendos"},
    {"20", "Pagamento de Fornecedores"},
    {"22", "Paramento de Tributos de Impostos"},
    {"34", "Pagamento de Empréstimos"},
    {"36", "Pagamento de Comissões"},
    {"40", "Pagamento de Lojistas"},
    {"60", "Pagamento Despesas Viajante em Trânsito"},
    {"61", "Pag. Adiantamento/Acerto despesa de Viagens"},
    {"62", "Reembolso de Despesas"},
    {"70", "Reembolso Autorizado"},
    {"90", "Pagamento de Benefícios (Complementação Aposentaria/Pensão)"},
    {"91", "Pagamento Assistência Médica/Odontológica"},
    {"92", "Pagamento PIS/PASEP"},
    {"95", "Pagamento da Guia da Previdência Social"},
    {"30", "Pagamento Salário"},
    {"31", "Pagamento Adiantamento Salário"},
    {"32", "Pagamento Décimo Terceiro"},
    {"33", "Pagamento de Férias"},
    {"39", "Pagamento Aposentadoria/Outras"}};
const Opcoes kFinalidadeUnibanco = {
    {"1", "Pagamento Salários"},     {"2", "Pagamento de Fornecedores"},
    {"3", "Pagamento de Terceiros"}, {"4", "Seviços"},
    {"7", "Ordem de Pagamento"},     {"8", "Cheque Administrativo"}};

// Entries for the same tab appear on screen in table order, since each group goes below the ones
// before it. TabHSBC thus shows the clearing house, then the account type, then the purpose.
const ListaCodigos kListasCodigos[] = {
    {"TabBrasil", "rgCamaraCompensacaoBB", "CODIGO_COMPENSACAO", "Câmara", &kDocTed},
    {"TabBrasil", "rgFinalidadeBB", "FINALIDADE_DOC", "Finalidade", &kFinalidadeBB},
    {"TabReal", "rgCamaraCompensacaoReal", "CODIGO_COMPENSACAO", "Câmara", &kDocTed},
    {"TabHSBC", "rgCamaraCompensacaoHSBC", "CODIGO_COMPENSACAO", "Câmara", &kDocTed},
    {"TabHSBC", "rgTipoContaHSBC", "TIPO_CONTA", "Tipo de Conta", &kContaCorrentePoupanca},
    {"TabHSBC", "rgFinalidadeHSBC", "FINALIDADE_DOC", "Finalidade", &kFinalidadeHsbc},
    {"tabSofisa", "rgCamaraCompensacaoSofisa", "CODIGO_COMPENSACAO", "Câmara", &kDocTed},
    {"TbSSicoob", "rgCamaraCompensacaoSicoob", "CODIGO_COMPENSACAO", "Câmara", &kDocTed},
    {"TabSantander", "rgCamaraCompensacaoSantander", "CODIGO_COMPENSACAO", "Câmara",
     &kCompensacaoSantander},
    {"TabSantander", "rgTipoContaSantander", "TIPO_CONTA", "Tipo de Conta", &kContaSantander},
    {"TabUnibanco", "rgCamaraCompensacaoUnb", "CODIGO_COMPENSACAO", "Câmara",
     &kCompensacaoUnibanco},
    {"TabUnibanco", "rgFinalidadeUnb", "FINALIDADE_DOC", "Finalidade", &kFinalidadeUnibanco},
    {"tabSafra", "rgCamaraCompensacaoSafra", "CODIGO_COMPENSACAO", "Câmara", &kCompensacaoSafra},
    {"TabSheet_cc", "rgTipoContaBradesco", "TIPO_CONTA", "Tipo de Conta", &kContaCorrentePoupanca},
    {"TabSheet_cc", "rgTipoDocumentoBradesco", "TIPO_DOCUMENTO", "Tipo de Documento",
     &kDocumentoBradesco},
    {"TabCreditoCCItau", "rgFinalidadeItau", "FINALIDADE_DOC", "Finalidade", &kFinalidadeItau},
    {"TabCreditoCCBradesco", "rgFinalidadeBradesco240", "FINALIDADE_DOC", "Finalidade",
     &kFinalidadeBradesco240},
};

}  // namespace

// Turns kListasCodigos into controls bound to ds_. findChild searches the whole tree under the
// form, so an entry may name a bank tab or a page nested inside one.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaListasCodigos() {
    for (const ListaCodigos& l : kListasCodigos) {
        auto* onde = findChild<QWidget*>(QString::fromLatin1(l.aba));
        // An unknown name is skipped without a message, so a misspelt entry shows up only as a
        // group missing from the screen.
        if (!onde)
            continue;
        auto* grupo = CriaEscolha(l.nome, l.legenda, *l.opcoes, ds_, l.coluna, onde);
        auto* grade = qobject_cast<QGridLayout*>(onde->layout());
        // Bank tabs already have the grid from criaAba. A sub-page that has none yet gets one with
        // its first group, and later groups on it reuse that grid.
        if (!grade)
            grade = new QGridLayout(onde);
        // rowCount is one past the last row in use, so a tab holding only rows 0 to 6 takes its
        // first group in row 7. The span of 4 covers the tab's columns 0 to 3.
        grade->addWidget(grupo, grade->rowCount(), 0, 1, 4);
    }
}

// Two columns of the title itself, saved with the title: the DOC purpose of
// the Bradesco PAGFOR DOC page and Santander's electronic-payment remark.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaCamposTitulo() {
    // Without a title dataset neither control is built and pnlObservacao is not assigned here.
    if (!titulo_.dsTitulo)
        return;
    auto* doc = findChild<QWidget*>(QStringLiteral("TabSheet_doc"));
    auto* finalidade = new plat::DBRadioGroup(QStringLiteral("rgFinalidadeDocBradesco"),
                                              QStringLiteral("Finalidade"), doc);
    finalidade->setItems(
        {QStringLiteral("Crédito em Conta Corrente"), QStringLiteral("DOC para Depósito Judicial")},
        2);
    // Stored by position: the judicial deposit option, second in the list, saves 12 and not 2.
    finalidade->values = {QStringLiteral("1"), QStringLiteral("12")};
    // The same column name exists in two datasets. This group writes FINALIDADE_DOC of the title,
    // whereas the purpose groups of kListasCodigos write it in the modality row ds_.
    finalidade->setDataField(titulo_.dsTitulo, QStringLiteral("FINALIDADE_DOC"));
    auto* grade = qobject_cast<QGridLayout*>(doc->layout());
    if (!grade)
        grade = new QGridLayout(doc);
    grade->addWidget(finalidade, grade->rowCount(), 0);
    auto* painel = new plat::Panel(QStringLiteral("pnlObservacao"), TabSantander);
    // The label and the edit share this panel, so both can be shown, hidden or disabled through
    // the one member.
    pnlObservacao = painel;
    auto* linha = new QHBoxLayout(painel);
    linha->addWidget(new plat::Label(QStringLiteral("lblObservacaoPagFor"),
                                     QStringLiteral("Observação Pagamento Eletrônico"), painel));
    auto* observacao = new plat::DBEdit(QStringLiteral("edtObservacaoPagFor"), painel);
    observacao->setDataField(titulo_.dsTitulo, QStringLiteral("OBSERVACAO_PAGFOR"));
    linha->addWidget(observacao, 1);
    auto* g = static_cast<QGridLayout*>(TabSantander->layout());
    // Lands below Santander's clearing house and account type groups, because criaListasCodigos
    // has already added them.
    g->addWidget(painel, g->rowCount(), 0, 1, 4);
}

// Adds a nested page control to the four tabs whose banks need one. Only the Itaú and Bradesco
// CNAB240 controls are also kept in members; the others are reached through abas or by page name.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaSubPaginas() {
    auto paginas = [this](plat::TabSheet* aba, const char* nome,
                          std::initializer_list<std::pair<const char*, const char*>> lista) {
        AbaBanco& a = abas[aba];
        a.paginas = new plat::PageControl(QString::fromLatin1(nome), aba);
        // Row 7 is the first row below the account fields that criaAba places, and it must still
        // be empty on these tabs.
        static_cast<QGridLayout*>(aba->layout())->addWidget(a.paginas, 7, 0, 1, 4);
        std::vector<plat::TabSheet*> criadas;
        for (const auto& [pagina, legenda] : lista)
            criadas.push_back(
                a.paginas->addPage(QString::fromLatin1(pagina), QString::fromUtf8(legenda)));
        return criadas;
    };
    paginas(TabBradesco, "pgBradesco",
            {{"TabSheet_cc", "Crédito em Conta Corrente"},
             {"TabSheet_doc", "DOC - Documento de Ordem de Crédito"},
             {"TabSheet_terceiro", "Título de Terceiro"},
             {"TabSheet_ChequeOp", "Cheque OP"},
             {"TabDDA", "Rastreamento de Títulos (DDA)"}});
    paginas(TabHSBC, "pgHSBC",
            {{"TabCreditoHSBC", "Crédito em Conta Corrente"},
             {"TabLiquidacaoHSBC", "Liquidação de Títulos em Carteira de Cobrança no HSBC"}});
    // Pages come back in the order listed, so index 0 is the account credit and index 1 is PIX.
    // Inserting a page ahead of them would shift the members assigned below.
    const auto itau =
        paginas(TabItau, "pgFormaLancItau",
                {{"TabCreditoCCItau", "Crédito em Conta Corrente"}, {"tbPIX", "PIX"}});
    pgFormaLancItau = abas[TabItau].paginas;
    TabCreditoCCItau = itau[0];
    tbPIX = itau[1];
    // Hides only the account credit header; the PIX page is left as addPage made it.
    TabCreditoCCItau->setTabVisible(false);
    pnlPagadorItau = new plat::Panel(QStringLiteral("pnlPagadorItau"), TabItau);
    // Row 8 puts the panel directly under the page control in row 7.
    static_cast<QGridLayout*>(TabItau->layout())->addWidget(pnlPagadorItau, 8, 0, 1, 4);
    const auto bradesco =
        paginas(TabBradescoCNAB240, "pgFormaLancBradesco",
                {{"TabCreditoCCBradesco", "Crédito em Conta Corrente"}, {"TabPix", "PIX"}});
    pgFormaLancBradesco = abas[TabBradescoCNAB240].paginas;
    // Only the PIX page gets a member here. TabCreditoCCBradesco is found by name when its purpose
    // group is created. The names TabPix and tbPIX differ, so a lookup can't confuse the two
    // banks.
    TabPix = bradesco[1];
}

// Banrisul's clearing house is built here rather than from kListasCodigos, which leaves the group
// in a member. An entry for this tab and column in that table would add a second group bound to
// the same value.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaBanrisul() {
    auto* grade = static_cast<QGridLayout*>(tabBanrisul->layout());
    rgpBanrisulCamaraCompensacao = new plat::DBRadioGroup(
        QStringLiteral("rgpBanrisulCamaraCompensacao"), QStringLiteral("Câmara"), tabBanrisul);
    rgpBanrisulCamaraCompensacao->setItems(
        {QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("PIX")}, 3);
    // Position links value and caption: DOC 700, TED 018, PIX 009. The first two match kDocTed.
    rgpBanrisulCamaraCompensacao->values = {QStringLiteral("700"), QStringLiteral("018"),
                                            QStringLiteral("009")};
    rgpBanrisulCamaraCompensacao->setDataField(ds_, QStringLiteral("CODIGO_COMPENSACAO"));
    // Row 7 is free because criaSubPaginas gives this tab no page control.
    grade->addWidget(rgpBanrisulCamaraCompensacao, 7, 0, 1, 4);
}

}  // namespace payment
