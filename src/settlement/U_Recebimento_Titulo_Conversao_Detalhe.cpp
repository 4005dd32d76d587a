/*
 * Builds the form for one row of the conversion's Q_Titulo_Destino and keeps the texts beside its
 * codes in step with them. The constructor lays the controls over that dataset and gives each code
 * an exit handler and a search button; a search writes the picked code into the row, then runs the
 * same exit handler as a typed code. Descriptions that are fields of the row are written only
 * while it is being edited, whereas client, company and bank names go to plain labels.
 * F_Recebimento_Titulo_Conversao must exist before the dialog is shown, since field access goes
 * through its dataset.
 */
#include "settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include <QGridLayout>

#include "core/Error.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "settlement/U_Recebimento_Titulo_Conversao.h"
#include "settlement/U_Recebimento_Titulo_Interno.h"

namespace settlement {

// The constructor does not set this pointer, so whoever creates the dialog has to; the destructor
// clears it.
TF_Recebimento_Titulo_Conversao_Detalhe* F_Recebimento_Titulo_Conversao_Detalhe = nullptr;

using recebimento_interno::pesquisaComF3;

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    setCaption(QStringLiteral("Detalhes Recebimento"));
    // Without a conversion screen the controls are still created, only unbound. Showing the dialog
    // is another matter: FormShow reads fields through that screen and does not test for null.
    plat::DataSource* ds = F_Recebimento_Titulo_Conversao
                               ? F_Recebimento_Titulo_Conversao->DS_Titulo_Destino.get()
                               : nullptr;
    auto* p = new QWidget(body());
    auto* g = new QGridLayout(p);
    int linha = 0;
    const recebimento_interno::ControlesDetalhe c{p, ds};
    // A bound text without a name. As it shows a field of the row, it follows whatever descreve()
    // writes there and needs no refresh of its own.
    auto descricao = [&c](const char* campo) { return c.texto(nullptr, campo); };
    auto botao = [p](const char* nome) {
        return new plat::SpeedButton(QLatin1String(nome), QStringLiteral("..."), p);
    };
    // Adds one row: caption in column 0, edit in 1, search button in 2 and description over 3 to
    // 5. A null button or description leaves its cells empty. linha is shared by reference, so
    // rows laid out by hand must advance it themselves or the next row lands on top of them.
    auto poe = [&](const QString& titulo, QWidget* edit, QWidget* b, QWidget* desc) {
        g->addWidget(c.rotulo(titulo), linha, 0);
        g->addWidget(edit, linha, 1);
        if (b)
            g->addWidget(b, linha, 2);
        if (desc)
            g->addWidget(desc, linha, 3, 1, 3);
        ++linha;
    };
    Label30 = new plat::Label(QStringLiteral("Label30"), QString(), p);
    // The client is a text and not an edit, so the title's client cannot be changed here. Label30
    // stays empty until FormShow looks up the name.
    g->addWidget(c.rotulo(QStringLiteral("Cliente")), linha, 0);
    g->addWidget(descricao("CODIGO_CLIENTE"), linha, 1);
    g->addWidget(Label30, linha++, 3, 1, 3);
    DBEditLocal = c.edicao("DBEditLocal", "CODIGO_EMPRESA_LOCAL");
    b_Local = botao("b_Local");
    poe(QStringLiteral("Local"), DBEditLocal, b_Local, descricao("RAZAO_SOCIAL_EMPRESA_ORIGEM"));
    DBEditEmpresa = c.edicao("DBEditEmpresa", "CODIGO_EMPRESA");
    b_empresa = botao("b_empresa");
    Label42 = new plat::Label(QStringLiteral("Label42"), QString(), p);
    poe(QStringLiteral("Empresa"), DBEditEmpresa, b_empresa, Label42);
    DBEditNumero = c.edicao("DBEditNumero", "NUMERO_TITULO");
    poe(QStringLiteral("Número"), DBEditNumero, nullptr, nullptr);
    DBEditEspecie = c.edicao("DBEditEspecie", "CODIGO_ESPECIE");
    B_Especie = botao("B_Especie");
    poe(QStringLiteral("Espécie"), DBEditEspecie, B_Especie, descricao("DESCRICAO_ESPECIE_TITULO"));
    DBEditAgente = c.edicao("DBEditAgente", "CODIGO_REPRESENTANTE");
    b_representante = botao("b_representante");
    poe(QStringLiteral("Agente"), DBEditAgente, b_representante,
        descricao("RAZAO_SOCIAL_REPRESENTANTE"));
    DBEditEmpenho = c.edicao("DBEditEmpenho", "CODIGO_EMPENHO");
    b_empenho = botao("b_empenho");
    // Laid out without poe() because the caption has to stay reachable: FormShow changes it
    // according to the chart of accounts setting.
    LabelEmpenho = new plat::Label(QStringLiteral("LabelEmpenho"), QStringLiteral("Empenho"), p);
    g->addWidget(LabelEmpenho, linha, 0);
    g->addWidget(DBEditEmpenho, linha, 1);
    g->addWidget(b_empenho, linha, 2);
    g->addWidget(descricao("DESCRICAO_EMPENHO"), linha++, 3, 1, 3);
    DBEditEspecieCobranca = c.edicao("DBEditEspecieCobranca", "ID_ESPECIE_COBRANCA");
    b_Especie_Cobranca = botao("b_Especie_Cobranca");
    poe(QStringLiteral("Espécie Cobrança"), DBEditEspecieCobranca, b_Especie_Cobranca,
        descricao("DESCRICAO_ESPECIE_COBRANCA"));
    DBEditBanco = c.edicao("DBEditBanco", "CODIGO_BANCO");
    b_banco = botao("b_banco");
    Label36 = new plat::Label(QStringLiteral("Label36"), QString(), p);
    poe(QStringLiteral("Banco"), DBEditBanco, b_banco, Label36);
    DBEditMoeda = c.edicao("DBEditMoeda", "CODIGO_INDICE");
    b_indice = botao("b_indice");
    poe(QStringLiteral("Moeda"), DBEditMoeda, b_indice, descricao("DESCRICAO_INDICE"));
    DBEditEmissao = c.data("DBEditEmissao", "DATA_EMISSAO");
    poe(QStringLiteral("Emissão"), DBEditEmissao, nullptr, nullptr);
    DBEditVencimentoOriginal = c.data("DBEditVencimentoOriginal", "DATA_VENCIMENTO_ORIGINAL");
    poe(QStringLiteral("Vencimento Original"), DBEditVencimentoOriginal, nullptr, nullptr);
    DBEditVencimento = c.data("DBEditVencimento", "DATA_VENCIMENTO");
    poe(QStringLiteral("Vencimento"), DBEditVencimento, nullptr, nullptr);
    DBEditValor = c.edicao("DBEditValor", "VALOR");
    poe(QStringLiteral("Valor"), DBEditValor, nullptr, nullptr);
    DBEditMulta = c.edicao("DBEditMulta", "MULTA");
    poe(QStringLiteral("Multa"), DBEditMulta, nullptr, nullptr);
    DBEditMora = c.edicao("DBEditMora", "MORA_DIARIA");
    poe(QStringLiteral("Mora Diária"), DBEditMora, nullptr, nullptr);
    DBEditDesconto = c.edicao("DBEditDesconto", "DESCONTO");
    DBEditDataDesconto = c.data("DBEditDataDesconto", "DATA_DESCONTO");
    // Two edits share this row, the percentage in column 1 and its limit date in column 3, with
    // the second caption in the column that poe() keeps for buttons.
    g->addWidget(c.rotulo(QStringLiteral("Desconto")), linha, 0);
    g->addWidget(DBEditDesconto, linha, 1);
    g->addWidget(c.rotulo(QStringLiteral("%  até")), linha, 2);
    g->addWidget(DBEditDataDesconto, linha++, 3);
    DBEditDespesas = c.edicao("DBEditDespesas", "DESPESAS");
    poe(QStringLiteral("Despesas"), DBEditDespesas, nullptr, nullptr);
    DBEditTituloBanco = c.edicao("DBEditTituloBanco", "NUMERO_TITULO_BANCO");
    poe(QStringLiteral("Nº Título Banco"), DBEditTituloBanco, nullptr, nullptr);
    // ControlesDetalhe has no helper for memos, so the test for an absent data source is repeated
    // here.
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), p);
    if (ds)
        DBMemo1->setDataField(ds, QStringLiteral("OBSERVACAO"));
    poe(QStringLiteral("Observação"), DBMemo1, nullptr, nullptr);
    bodyLayout()->addWidget(p);
    FirstTabField = DBEditLocal;

    // Shared by Local and Empresa; it lists only the companies for which PERMISSAO_EMPRESA returns
    // 1.
    const QString empresas = QStringLiteral(
        "SELECT E.RAZAO_SOCIAL \"Empresa\", E.CODIGO_EMPRESA \"Código\" FROM TALDA_FIS.EMPRESA E\n"
        " WHERE UPPER(E.RAZAO_SOCIAL) LIKE :wordsearch AND "
        "TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) "
        "= 1\n ORDER BY E.RAZAO_SOCIAL");
    using T = TF_Recebimento_Titulo_Conversao_Detalhe;
    // One code edit with its search: the handler that refreshes the description, the query and how
    // the search dialog is to treat it.
    struct Ligacao {
        plat::DBEdit* edit;
        plat::SpeedButton* botao;
        void (T::*saida)();
        QString sql;
        // Position of the code in the select list, counted from 1: it is 2 where the description
        // comes first and 1 for ESPECIE_COBRANCA, whose code comes first. Reordering a query's
        // columns means changing this too, or the description would be stored as the code.
        int coluna;
        // Has to agree with the query: true where the text contains :wordsearch, false where it
        // lists the whole table.
        bool palavra;
        bool foca;
    };
    const Ligacao ligacoes[] = {
        {DBEditLocal, b_Local, &T::LocalExit, empresas, 2, true, true},
        {DBEditEmpresa, b_empresa, &T::EmpresaExit, empresas, 2, true, true},
        {DBEditEspecie, B_Especie, &T::EspecieExit,
         QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" FROM "
                        "TALDA_FIN.ESPECIE_TITULO E ORDER BY E.DESCRICAO"),
         2, false, true},
        {DBEditAgente, b_representante, &T::AgenteExit,
         QStringLiteral("SELECT R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE "
                        "\"Código\" FROM TALDA_FIN.REPRESENTANTE R WHERE UPPER(R.RAZAO_SOCIAL) "
                        "LIKE :wordsearch ORDER BY R.RAZAO_SOCIAL"),
         2, true, false},
        {DBEditEspecieCobranca, b_Especie_Cobranca, &T::EspecieCobrancaExit,
         QStringLiteral("SELECT E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\" FROM "
                        "TALDA_FIN.ESPECIE_COBRANCA E WHERE UPPER(E.DESCRICAO) LIKE :wordsearch "
                        "ORDER BY E.DESCRICAO"),
         1, true, true},
        {DBEditBanco, b_banco, &T::BancoExit,
         QStringLiteral("SELECT B.NOME \"Nome\", B.CODIGO_BANCO \"Código\" FROM TALDA_FIN.BANCO B "
                        "WHERE UPPER(B.NOME) LIKE :wordsearch ORDER BY B.NOME"),
         2, true, true},
        {DBEditMoeda, b_indice, &T::MoedaExit,
         QStringLiteral("SELECT I.DESCRICAO \"Descricao\", I.CODIGO_INDICE \"Código\" FROM "
                        "TALDA_FIN.INDICE I ORDER BY I.DESCRICAO"),
         2, false, true},
    };
    // The handlers run long after ligacoes has gone out of scope, so the members are copied into
    // locals and captured by value. Capturing l by reference would leave them dangling.
    for (const Ligacao& l : ligacoes) {
        plat::DBEdit* edit = l.edit;
        plat::SpeedButton* b = l.botao;
        auto saida = l.saida;
        const QString sql = l.sql;
        const int coluna = l.coluna;
        const bool palavra = l.palavra;
        const bool foca = l.foca;
        edit->onExit = [this, saida](QWidget&) { (this->*saida)(); };
        b->onClick = [this, edit, sql, coluna, palavra, saida, foca](QWidget&) {
            pesquisa(edit, sql, coluna, palavra, saida, foca);
        };
        pesquisaComF3(edit, b);
    }
    // Empenho stays out of the table because its query depends on plano_contas_unificado, which is
    // read only in FormShow, and on the company the row has at the time of the click.
    DBEditEmpenho->onExit = [this](QWidget&) { EmpenhoExit(); };
    b_empenho->onClick = [this](QWidget&) { b_empenhoClick(); };
    pesquisaComF3(DBEditEmpenho, b_empenho);
    DBEditVencimentoOriginal->onExit = [this](QWidget&) { VencimentoOriginalExit(); };
    DBEditDesconto->onEnter = [this](QWidget&) { DescontoEnter(); };
    DBEditDataDesconto->onEnter = [this](QWidget&) { DataDescontoEnter(); };
    resize(640, 620);
}

// Clears the global only if it points to this instance, so destroying one dialog cannot drop the
// pointer to another.
TF_Recebimento_Titulo_Conversao_Detalhe::~TF_Recebimento_Titulo_Conversao_Detalhe() {
    if (F_Recebimento_Titulo_Conversao_Detalhe == this)
        F_Recebimento_Titulo_Conversao_Detalhe = nullptr;
}

// Looks the field up by name at every call and dereferences the conversion screen unchecked, so it
// may be used only while that screen exists.
plat::Field& TF_Recebimento_Titulo_Conversao_Detalhe::campo(const char* nome) const {
    return F_Recebimento_Titulo_Conversao->Q_Titulo_Destino->fieldByName(QLatin1String(nome));
}

// The exit handlers test this before writing to the row, so tabbing through a row that is merely
// being viewed changes nothing in it.
bool TF_Recebimento_Titulo_Conversao_Detalhe::editando() const {
    return F_Recebimento_Titulo_Conversao->Q_Titulo_Destino->editing();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow() {
    TF_DetailGrid2::FormShow();
    const plat::Value nome = frame::LookupValue(
        QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
        QStringLiteral("CODIGO_CLIENTE"), QString(), campo("CODIGO_CLIENTE").value());
    Label30->setCaption(nome.isNull() ? QString() : nome.toString());
    // An absent setting counts as 0, which keeps the Empenho caption and the unrestricted search.
    const plat::Value unificado = frame::ConfigValue(QStringLiteral("plano_contas_unificado"));
    plano_contas_unificado = unificado.isNull() ? 0 : int(unificado.toInt());
    LabelEmpenho->setCaption(plano_contas_unificado != 0 ? QStringLiteral("Conta Contábil")
                                                         : QStringLiteral("Empenho"));
    // The company and bank names sit in plain labels that no dataset fills, so they are looked up
    // at each showing. The other descriptions come with the row.
    EmpresaExit();
    BancoExit();
}

// Looks up coluna in tabela where chave equals the row's origem field and stores the result in the
// row's destino field. A null result is stored as well, so an unknown code empties the
// description. Callers must make sure the row is being edited.
void TF_Recebimento_Titulo_Conversao_Detalhe::descreve(const char* destino, const char* tabela,
                                                       const char* coluna, const char* chave,
                                                       const char* origem) {
    campo(destino).setValue(frame::LookupValue(QLatin1String(tabela), QLatin1String(coluna),
                                               QLatin1String(chave), QString(),
                                               campo(origem).value()));
}

// Runs the shared search dialog for one code and stores the pick in the field behind edit. The
// dialog serves other searches too, so query, result column and word search are all set anew
// before it opens.
void TF_Recebimento_Titulo_Conversao_Detalhe::pesquisa(
    plat::DBEdit* edit, const QString& sql, int coluna, bool palavra,
    void (TF_Recebimento_Titulo_Conversao_Detalhe::*saida)(), bool foca) {
    if (foca)
        edit->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->sql().setText(sql);
    p.ResultField = coluna;
    p.WordSearch = palavra;
    const plat::Value v = p.Open();
    // Null means nothing was picked; returning here leaves the row out of edit state and its code
    // untouched.
    if (v.isNull())
        return;
    // A row already being inserted or edited keeps its state. MainTable has to be the dataset
    // editando() looks at, or the write below would find the row still closed.
    if (!editando())
        MainTable->edit();
    // Setting the field from code does not make the edit lose focus, so the exit handler is called
    // directly to bring the description up to date.
    edit->link().field()->setValue(v);
    (this->*saida)();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::LocalExit() {
    if (editando())
        descreve("RAZAO_SOCIAL_EMPRESA_ORIGEM", "TALDA_FIS.EMPRESA", "RAZAO_SOCIAL",
                 "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL");
}

// Writes to a label and not to the row, so it needs no edit state and FormShow can call it on a
// row that is only being viewed.
void TF_Recebimento_Titulo_Conversao_Detalhe::EmpresaExit() {
    const plat::Value v = frame::LookupValue(
        QStringLiteral("TALDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
        QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA").value());
    Label42->setCaption(v.isNull() ? QString() : v.toString());
}

void TF_Recebimento_Titulo_Conversao_Detalhe::EspecieExit() {
    if (editando())
        descreve("DESCRICAO_ESPECIE_TITULO", "TALDA_FIN.ESPECIE_TITULO", "DESCRICAO",
                 "CODIGO_ESPECIE", "CODIGO_ESPECIE");
}

void TF_Recebimento_Titulo_Conversao_Detalhe::AgenteExit() {
    if (editando())
        descreve("RAZAO_SOCIAL_REPRESENTANTE", "TALDA_FIN.REPRESENTANTE", "RAZAO_SOCIAL",
                 "CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE");
}

void TF_Recebimento_Titulo_Conversao_Detalhe::EmpenhoExit() {
    if (editando() && !campo("CODIGO_EMPENHO").isNull())
        descreve("DESCRICAO_EMPENHO", "TALDA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO",
                 "CODIGO_EMPENHO");
}

void TF_Recebimento_Titulo_Conversao_Detalhe::EspecieCobrancaExit() {
    if (!campo("ID_ESPECIE_COBRANCA").isNull() && editando())
        descreve("DESCRICAO_ESPECIE_COBRANCA", "TALDA_FIN.ESPECIE_COBRANCA", "DESCRICAO",
                 "ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA");
}

void TF_Recebimento_Titulo_Conversao_Detalhe::BancoExit() {
    // The bank may be empty; the label is then cleared without a lookup, so the name of an earlier
    // bank does not stay behind.
    if (campo("CODIGO_BANCO").isNull()) {
        Label36->clear();
        return;
    }
    const plat::Value v = frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"),
                                             QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                                             QString(), campo("CODIGO_BANCO").value());
    Label36->setCaption(v.isNull() ? QString() : v.toString());
}

void TF_Recebimento_Titulo_Conversao_Detalhe::MoedaExit() {
    if (editando())
        descreve("DESCRICAO_INDICE", "TALDA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE",
                 "CODIGO_INDICE");
    // The currency's mask is a display format of the fields and not data, so it is applied even
    // when the row is not being edited. A missing or empty mask leaves the formats as they are.
    const plat::Value mascara = frame::LookupValue(
        QStringLiteral("TALDA_FIN.INDICE"), QStringLiteral("MASCARA"),
        QStringLiteral("CODIGO_INDICE"), QString(), campo("CODIGO_INDICE").value());
    if (mascara.isNull() || mascara.toString().isEmpty())
        return;
    for (const char* c : {"VALOR", "MULTA", "DESPESAS"})
        campo(c).setDisplayFormat(mascara.toString());
}

void TF_Recebimento_Titulo_Conversao_Detalhe::VencimentoOriginalExit() {
    plat::DataSet& d = *F_Recebimento_Titulo_Conversao->Q_Titulo_Destino;
    // Only a new title takes its due date from the original one. With 10 March typed as original
    // date, an insert gets 10 March in DATA_VENCIMENTO too, while a title opened for editing keeps
    // the due date it has.
    if (d.state() != plat::DataSet::State::Insert)
        return;
    // The copy below reads the field and not the control, so the date just typed must reach the
    // field first.
    DBEditVencimentoOriginal->writePending();
    campo("DATA_VENCIMENTO").setValue(campo("DATA_VENCIMENTO_ORIGINAL").value());
    DBEditVencimento->setEnabled(false);
    if (isVisible())
        DBEditMoeda->setFocus();
}

// Undoes the disabling done by DataDescontoEnter, so that a discount typed now can be given its
// date.
void TF_Recebimento_Titulo_Conversao_Detalhe::DescontoEnter() {
    DBEditDataDesconto->setEnabled(true);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DataDescontoEnter() {
    const plat::Field& d = campo("DESCONTO");
    // A discount date makes sense only with a discount. With DESCONTO at 5 the date is left open
    // to typing; with 0 or null it is emptied, focus goes on to the expenses and the date edit is
    // disabled until the discount is entered again.
    if (!d.isNull() && d.asCurrency() != plat::Currency())
        return;
    if (editando())
        campo("DATA_DESCONTO").setValue(plat::Value());
    if (isVisible())
        DBEditDespesas->setFocus();
    // Disabled after the focus has moved on: Qt picks the next widget itself when the focused one
    // is disabled.
    DBEditDataDesconto->setEnabled(false);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_empenhoClick() {
    QString sql = QStringLiteral(
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\"\n"
        "  FROM TALDA_GER.EMPENHO E JOIN TALDA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = "
        "E.CODIGO_GRUPO_EMPENHO\n"
        " WHERE G.TIPO IN ('R', 'I') AND UPPER(E.DESCRICAO) LIKE :wordsearch\n");
    // With the unified chart a CODIGO_EMPENHO is also an account number. The search then keeps
    // only those with an account for which POSSUI_FILHOS gives 0, belonging to the title's company
    // or to a company that has it as a branch in FILIAL.
    if (plano_contas_unificado == 1)
        sql += QStringLiteral(
            "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL C\n"
            "                WHERE C.CONTA = E.CODIGO_EMPENHO\n"
            "                  AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN\n"
            "                       (SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F\n"
            "                         WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
            "                  AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) "
            "= 0)\n");
    // Appended last because the optional condition has to come before it; column 2 is the code.
    sql += QStringLiteral(" ORDER BY 2");
    DBEditEmpenho->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->sql().setText(sql);
    // The parameter exists only when the condition above was added, hence the test. pesquisa() has
    // no place to set it, which is why its steps are repeated here.
    if (plat::Param* e = p.Query->params().find(QStringLiteral("EMPRESA")))
        e->setValue(campo("CODIGO_EMPRESA").value());
    p.ResultField = 2;
    p.WordSearch = true;
    const plat::Value v = p.Open();
    if (v.isNull())
        return;
    if (!editando())
        MainTable->edit();
    campo("CODIGO_EMPENHO").setValue(v);
    EmpenhoExit();
}

}  // namespace settlement
