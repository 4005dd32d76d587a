/*
 * Shows the parties as a list filtered by role, by active flag and by one searched column, and
 * opens the detail form to insert or change one. A single statement serves the list: roles and
 * flag are parameters, while search condition and sort order are spliced in at two marker
 * comments. FormCreate keeps the unmodified text, FormShow reads rights and role types before the
 * first load, and later clicks on the boxes reload through Atualiza_Grid. While code changes the
 * boxes, marcando_ is true so that their handlers do nothing. A vehicle's driver is inserted or
 * changed through entidadeTerceiroPeloCadastroVeiculo.
 */
#include "registry/U_Entidade2.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "db/DbError.h"
#include "db/Identifier.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_BotoesCaixa.h"
#include "registry/U_ConsultaPreCadastroEntidade.h"
#include "registry/U_Pesquisa_Entidade2.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace registry {

TF_Entidade2* F_Entidade2 = nullptr;

namespace {

// Must equal the marker inside kEntidades character for character, or the replace in
// B_PesquisaClick finds nothing and the search condition is lost. As an SQL comment it does no
// harm when left in the statement.
const QString kMarcaWhere = QStringLiteral("/*CONTINUACAO DA CLAUSULA WHERE*/");
// Everything from this marker on is cut and rewritten by ListaEntidadesTitleClick, so it has to
// remain the last part of kEntidades, after the WHERE marker.
const QString kMarcaOrdem = QStringLiteral("/* Clausula ORDER BY */");
const QString kPreferencias = QStringLiteral("F_Entidade2");

// The columns the search offers, in the order of the column box.
const QStringList kCamposPesquisa = {QStringLiteral("codigo_entidade"),
                                     QStringLiteral("nome"),
                                     QStringLiteral("fantasia"),
                                     QStringLiteral("endereco"),
                                     QStringLiteral("bairro"),
                                     QStringLiteral("cidade"),
                                     QStringLiteral("cep"),
                                     QStringLiteral("uf"),
                                     QStringLiteral("e_mail"),
                                     QStringLiteral("caixa_postal"),
                                     QStringLiteral("fone"),
                                     QStringLiteral("fax"),
                                     QStringLiteral("tipo_entidade"),
                                     QStringLiteral("cpf_cnpj"),
                                     QStringLiteral("rg_inscricao"),
                                     QStringLiteral("numero_rg"),
                                     QStringLiteral("aprovacao"),
                                     QStringLiteral("data_validade"),
                                     QStringLiteral("observacao"),
                                     QStringLiteral("id_entidade"),
                                     QStringLiteral("codigo_antigo")};

// B_PesquisaClick works with the position in this list: indexes 0 to 2 are the LIKE searches,
// which compare the column as text, and from 3 on the entry itself goes into the SQL. A new
// pattern operator would have to move that limit and be added to Predicado and ValorPredicado.
const QStringList kOperadores = {
    QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
    QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
    QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};

// Parties holding one of the chosen roles, or none at all, by active flag.
const char* const kEntidades =
    R"SQL(SELECT E.ID_ENTIDADE, E.CODIGO_ENTIDADE, E.ID_SETUP_TIPO_CADASTRO, E.NOME,
       E.FANTASIA, E.ENDERECO, E.BAIRRO, E.CIDADE, E.CEP, E.UF, E.E_MAIL, E.CAIXA_POSTAL,
       E.FONE, E.FAX, E.TIPO_ENTIDADE, E.CPF_CNPJ, E.RG_INSCRICAO, E.APROVACAO,
       E.DATA_VALIDADE, E.OBSERVACAO, E.DATA_NASCIMENTO, E.CODIGO_ANTIGO, E.CELULAR,
       E.COMPLEMENTO_ENDERECO, E.SIMPLES_NACIONAL, E.NUMERO_RG,
       (SELECT MAX(F.CODIGO_FUNCIONARIO) FROM TALDA_RH.FUNCIONARIO F
         WHERE F.ID_ENTIDADE = E.ID_ENTIDADE AND F.DATA_DEMISSAO IS NULL) CODIGO_FUNCIONARIO,
       E.ATIVA
  FROM TALDA_VEN.ENTIDADE E
 WHERE (EXISTS (SELECT 1 FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE R
                 WHERE R.ID_ENTIDADE = E.ID_ENTIDADE
                   AND R.ID_TIPO_ENTIDADE IN (:tipo1, :tipo2, :tipo3, :tipo4, :tipo5, :tipo6,
                                              :tipo7, :tipo8, :tipo9))
        OR NOT EXISTS (SELECT 1 FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE R
                        WHERE R.ID_ENTIDADE = E.ID_ENTIDADE))
   AND E.ATIVA = :ativa
/*CONTINUACAO DA CLAUSULA WHERE*/
/* Clausula ORDER BY */)SQL";

struct Caixa {
    TTipoEntidade tipo;
    const char* nome;
    const char* rotulo;
};

// The role boxes from the left, in the order they are laid out.
const Caixa kCaixas[] = {
    {teAssessorPecuario, "cbAssessorPecuario", "Assessor Pecuário"},
    {teCliente, "cbCliente", "Cliente"},
    {teFornecedor, "cbFornecedor", "Fornecedor"},
    {teFuncionario, "cbFuncionario", "Funcionário"},
    {tePecuarista, "cbPecuarista", "Pecuarista"},
    {teRepresentante, "cbRepresentante", "Agente"},
    {teTransportadora, "cbTransportadora", "Transportadora"},
    {teCooperado, "cbCooperado", "Cooperado"},
    {teTerceiro, "cbTerceiro", "Terceiro"},
};

// One name does three jobs in Q_Tipo_Entidade: the parameter with the role's code, the result
// column with its id and, after "Situacao_", the column with its active flag.
QString colunaTipo(TTipoEntidade t) {
    return QString::fromLatin1(PapelEntidade(t).colunaSetup);
}

QWidget* separador(const QString& nome, QWidget* parent) {
    auto* linha = new QFrame(parent);
    linha->setObjectName(nome);
    linha->setFrameShape(QFrame::VLine);
    linha->setFrameShadow(QFrame::Sunken);
    return linha;
}

}  // namespace

// The panels join bodyLayout in call order, so search row, role boxes and grid appear from top to
// bottom. No query is opened here; that waits for FormShow, when the types and rights are read.
TF_Entidade2::TF_Entidade2(QWidget* owner)
    : forms::TF_EntryGrid2(owner),
      qryEntidades(QStringLiteral("Data_Base")),
      Q_Tipo_Entidade(QStringLiteral("Data_Base")),
      Q_PermissaoUsuario(QStringLiteral("Data_Base")) {
    setObjectName(QStringLiteral("F_Entidade2"));
    setCaption(QStringLiteral("Entidade"));
    montaConsultas();
    montaBarra();
    montaPesquisa();
    montaTiposEntidade();

    ListaEntidades = new plat::DBGrid(QStringLiteral("ListaEntidades"), body());
    ListaEntidades->setColumns(
        {plat::GridColumn(QStringLiteral("CODIGO_ENTIDADE"), QStringLiteral("Entidade"), 70),
         plat::GridColumn(QStringLiteral("NOME"), QStringLiteral("Razão Social"), 300),
         plat::GridColumn(QStringLiteral("FANTASIA"), QStringLiteral("Nome Fantasia"), 200),
         plat::GridColumn(QStringLiteral("CPF_CNPJ"), QStringLiteral("CPF / CNPJ"), 130),
         plat::GridColumn(QStringLiteral("RG_INSCRICAO"), QStringLiteral("Inscrição Estadual"),
                          120)});
    ListaEntidades->setReadOnly(true);
    ListaEntidades->setDataSource(&dsEntidades);
    ListaEntidades->onTitleClick = [this](plat::DBGrid&, const plat::GridColumn& c) {
        ListaEntidadesTitleClick(c);
    };
    ListaEntidades->onDblClick = [this](QWidget&) { B_Altera->click(); };
    bodyLayout()->addWidget(ListaEntidades, 1);
    Grid = ListaEntidades;
    resize(900, 560);
}

TF_Entidade2::~TF_Entidade2() {
    // The grid goes before the dataset it shows.
    delete ListaEntidades;
    ListaEntidades = nullptr;
}

void TF_Entidade2::montaConsultas() {
    qryEntidades.setName(QStringLiteral("qryEntidades"));
    qryEntidades.sql().setText(QString::fromUtf8(kEntidades));

    Q_Tipo_Entidade.setName(QStringLiteral("Q_Tipo_Entidade"));
    QStringList colunas;
    // Adds two columns per role, turning the rows of TIPO_ENTIDADE into one: MAX(CASE ...) picks
    // the id and the ATIVADO flag of the row whose code matches. Without GROUP BY the result is a
    // single row even for an empty table, and a role that is missing there comes out as null. The
    // aliases are quoted so that their letter case is kept.
    for (int t = 0; t < kTiposEntidade; ++t) {
        const QString c = colunaTipo(TTipoEntidade(t));
        colunas << QStringLiteral(
                       "MAX(CASE WHEN T.CODIGO_TIPO_ENTIDADE = :%1 THEN T.ID_TIPO_ENTIDADE END) "
                       "\"%1\",\n       MAX(CASE WHEN T.CODIGO_TIPO_ENTIDADE = :%1 THEN T.ATIVADO "
                       "END) \"Situacao_%1\"")
                       .arg(c);
    }
    Q_Tipo_Entidade.sql().setText(QStringLiteral("SELECT ") +
                                  colunas.join(QStringLiteral(",\n       ")) +
                                  QStringLiteral("\n  FROM TALDA_VEN.TIPO_ENTIDADE T"));

    Q_PermissaoUsuario.setName(QStringLiteral("Q_PermissaoUsuario"));
    Q_PermissaoUsuario.sql().setText(
        QStringLiteral("SELECT F.* FROM TALDA_RH.FUNCIONARIO F WHERE F.USERNAME = SESSION_USER\n"
                       " ORDER BY F.CODIGO_EMPRESA, F.CODIGO_FUNCIONARIO"));
}

void TF_Entidade2::montaBarra() {
    // Novo, Altera, Exclui | Pré Cadastros | Imprime | Sair.
    B_Filtro->setVisible(false);
    Filtro1->setVisible(false);
    // The cast is unchecked: it relies on the toolbar being laid out by a QBoxLayout. The hidden
    // B_Filtro keeps its place there and still marks where the first separator goes.
    auto* barra = static_cast<QBoxLayout*>(ToolBar1->layout());
    barra->insertWidget(barra->indexOf(B_Filtro),
                        separador(QStringLiteral("Separador1"), ToolBar1));
    B_PreCadastros =
        ToolBar1->insertButton(QStringLiteral("B_PreCadastros"), QStringLiteral("&Pré Cadastros"),
                               QStringLiteral("Consulta os pré cadastros de clientes"), B_Print);
    // Both B_PreCadastros and this separator are inserted before B_Print; coming second, the
    // separator lands between the two. FormShow looks it up by the name Separador2 to hide it
    // along with the button.
    barra->insertWidget(barra->indexOf(B_Print), separador(QStringLiteral("Separador2"), ToolBar1));
    barra->insertWidget(barra->indexOf(B_Sair), separador(QStringLiteral("Separador3"), ToolBar1));
    B_PesquisaTipo =
        ToolBar1->insertButton(QStringLiteral("B_PesquisaTipo"), QStringLiteral("Pes&quisa"),
                               QStringLiteral("Pesquisa por tipo de entidade"), B_Sair);
    B_PesquisaTipo->setVisible(false);

    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    B_PreCadastros->onClick = [this](QWidget&) { B_PreCadastrosClick(); };
    B_PesquisaTipo->onClick = [this](QWidget&) { B_PesquisaTipoClick(); };
    PreCadastros1 = PopupMenu1->addItem(QStringLiteral("PreCadastros1"),
                                        QStringLiteral("&Pré Cadastros"), QString(), [this] {
                                            if (B_PreCadastros->isEnabled())
                                                B_PreCadastros->click();
                                        });
}

void TF_Entidade2::montaPesquisa() {
    auto* painel = new QWidget(body());
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(4, 4, 4, 4);
    grade->addWidget(new QLabel(QStringLiteral("Campo"), painel), 0, 0);
    ComboBox1 = new plat::ComboBox(QStringLiteral("ComboBox1"), painel);
    ComboBox1->setDropDownList(true);
    ComboBox1->setItems(kCamposPesquisa);
    grade->addWidget(ComboBox1, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("Operador"), painel), 0, 1);
    ComboBox2 = new plat::ComboBox(QStringLiteral("ComboBox2"), painel);
    ComboBox2->setDropDownList(true);
    ComboBox2->setItems(kOperadores);
    grade->addWidget(ComboBox2, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Pesquisa"), painel), 0, 2);
    Word_Search = new plat::Edit(QStringLiteral("Word_Search"), painel);
    grade->addWidget(Word_Search, 1, 2);
    B_Pesquisa =
        new plat::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), painel);
    B_Pesquisa->setHint(QStringLiteral("Pesquisa as entidades"));
    B_Pesquisa->onClick = [this](QWidget&) { B_PesquisaClick(); };
    grade->addWidget(B_Pesquisa, 1, 3);
    grade->setColumnStretch(2, 1);

    auto* caixa = new plat::GroupBox(QStringLiteral("gbCaixa"), QString(), painel);
    auto* linha = new QHBoxLayout(caixa);
    forms::CriaBotoesCaixa(caixa, linha, RadioMaiuscula, RadioMinuscula, RadioIdentico);
    RadioMaiuscula->setChecked(true);
    grade->addWidget(caixa, 2, 0, 1, 3);

    cxRGAtivas = new plat::RadioGroup(QStringLiteral("cxRGAtivas"), QString(), painel);
    cxRGAtivas->setItems({QStringLiteral("Ativas"), QStringLiteral("Inativas")}, 2);
    // Index 0 stands for active parties and 1 for inactive ones, as aplicaPapeis translates them.
    // The click handler is attached after the first choice is set, so building the form cannot set
    // off a reload before the grid exists.
    cxRGAtivas->setItemIndex(0);
    cxRGAtivas->onClick = [this](QWidget&) { Atualiza_Grid(); };
    grade->addWidget(cxRGAtivas, 2, 3);
    bodyLayout()->addWidget(painel);
}

void TF_Entidade2::montaTiposEntidade() {
    GroupBox1 = new plat::GroupBox(QStringLiteral("GroupBox1"), QString(), body());
    auto* linha = new QHBoxLayout(GroupBox1);
    for (const Caixa& c : kCaixas) {
        auto* box =
            new plat::CheckBox(QString::fromLatin1(c.nome), QString::fromUtf8(c.rotulo), GroupBox1);
        const TTipoEntidade tipo = c.tipo;
        box->onClick = [this, tipo](QWidget&) { papelClick(tipo); };
        // The boxes are laid out in the order of kCaixas but stored under their enum value, so the
        // loops from 0 to kTiposEntidade - 1 reach the right box. Each role needs its entry in
        // kCaixas, since those loops use the pointers without a test.
        cbTipos[size_t(tipo)] = box;
        linha->addWidget(box);
    }
    cbTodas = new plat::CheckBox(QStringLiteral("cbTodas"), QStringLiteral("Todas"), GroupBox1);
    cbTodas->onClick = [this](QWidget&) { todasClick(); };
    linha->addWidget(cbTodas);
    linha->addStretch();
    bodyLayout()->addWidget(GroupBox1);
}

// sqlOriginal_ has to be taken before a search or a title click changes the text, as each search
// starts again from it. pesquisa_ remembers which search form belongs to this one, apart from the
// global pointer that another instance may replace.
void TF_Entidade2::FormCreate() {
    forms::TF_EntryGrid2::FormCreate();
    F_Entidade2 = this;
    MainTable = &qryEntidades;
    F_Pesquisa_Entidade2 = plat::Form::create<TF_Pesquisa_Entidade2>(this, nullptr);
    pesquisa_ = F_Pesquisa_Entidade2;
    ComboBox1->setItemIndex(1);  // nome
    ComboBox2->setItemIndex(0);  // Contendo
    sqlOriginal_ = qryEntidades.sql().text();
}

// The preferences are saved first, while GroupBox1 and its boxes still exist. The global pointers
// are cleared only when they still refer to this form's objects, so a second instance that has
// replaced them keeps its own.
void TF_Entidade2::FormDestroy() {
    try {
        frame::SaveCheckBoxPreferences(kPreferencias, GroupBox1);
    } catch (const std::exception&) {
        // The boxes' states are a convenience: closing goes on without them.
    }
    if (F_Pesquisa_Entidade2 == pesquisa_)
        F_Pesquisa_Entidade2 = nullptr;
    if (pesquisa_)
        pesquisa_->release();
    forms::TF_EntryGrid2::FormDestroy();
    if (F_Entidade2 == this)
        F_Entidade2 = nullptr;
}

// The order matters: rights first, then the role types, then the default boxes and the first load,
// and the saved preferences last, because carregaPreferencias compares them with the state set
// here and reloads if they differ.
void TF_Entidade2::FormShow() {
    alterandoCliente = false;
    isNovoCliente = false;

    // The screen's rights, as every list reads them when it shows.
    leDireitos();
    B_Print->setEnabled(true);
    Imprime1->setEnabled(true);

    Q_PermissaoUsuario.close();
    Q_PermissaoUsuario.open();
    const bool preCadastro =
        !Q_PermissaoUsuario.isEmpty() &&
        Q_PermissaoUsuario.fieldByName(QStringLiteral("PERMITE_EFETIVAR_PRE_CAD_ENTID"))
                .asInteger() == 1;
    B_PreCadastros->setVisible(preCadastro);
    B_PreCadastros->setEnabled(preCadastro);
    ToolBar1->findChild<QWidget*>(QStringLiteral("Separador2"))->setVisible(preCadastro);
    PreCadastros1->setVisible(preCadastro);
    PreCadastros1->setEnabled(preCadastro);

    abreTiposEntidade();
    mostraTiposAtivados();
    marcando_ = true;
    for (plat::CheckBox* c : cbTipos)
        c->setChecked(false);
    cbTodas->setChecked(true);
    marcando_ = false;

    Atualiza_Grid();
    carregaPreferencias();
}

void TF_Entidade2::abreTiposEntidade() {
    Q_Tipo_Entidade.close();
    for (int t = 0; t < kTiposEntidade; ++t) {
        Q_Tipo_Entidade.paramByName(colunaTipo(TTipoEntidade(t)))
            .setAsInteger(PapelEntidade(TTipoEntidade(t)).codigo);
    }
    Q_Tipo_Entidade.open();
}

// Shows the boxes of active roles and fills posicao1 to posicao9 from the front: with three active
// roles the first three flags are true and the other six false. There are nine flags for the nine
// entries of kCaixas, so a further role needs a further flag, or the index could run past the
// array.
void TF_Entidade2::mostraTiposAtivados() {
    bool* posicoes[] = {&posicao1, &posicao2, &posicao3, &posicao4, &posicao5,
                        &posicao6, &posicao7, &posicao8, &posicao9};
    for (bool* p : posicoes)
        *p = false;
    int posicao = 0;
    for (const Caixa& c : kCaixas) {
        const plat::Field& ativado =
            Q_Tipo_Entidade.fieldByName(QStringLiteral("Situacao_") + colunaTipo(c.tipo));
        // Null means that TIPO_ENTIDADE gave no flag for this code, and hides the box just as a
        // flag of 0 does.
        const bool mostra = !ativado.isNull() && ativado.asInteger() != 0;
        cbTipos[size_t(c.tipo)]->setVisible(mostra);
        // The shown boxes close up from the left, as the layout places them.
        if (mostra)
            *posicoes[posicao++] = true;
    }
}

// Returns 0 when the role has no row in TIPO_ENTIDADE. aplicaPapeis also binds 0 for roles not
// chosen, so this works on the condition that no real type has the id 0.
qint64 TF_Entidade2::idTipo(TTipoEntidade tipo) {
    if (!Q_Tipo_Entidade.active())
        abreTiposEntidade();
    if (Q_Tipo_Entidade.isEmpty())
        return 0;
    const plat::Field& f = Q_Tipo_Entidade.fieldByName(colunaTipo(tipo));
    return f.isNull() ? 0 : f.asInteger();
}

bool TF_Entidade2::algumPapelMarcado() const {
    for (const plat::CheckBox* c : cbTipos) {
        if (c->checked())
            return true;
    }
    return false;
}

// The enum value t goes to parameter tipo(t + 1): with Todas off and the roles 0 and 4 ticked,
// tipo1 and tipo5 get their ids and the other seven get 0. With Todas on, all nine ids are passed.
// Parties without a role pass the role filter whatever is ticked, through the NOT EXISTS branch.
// The values take effect at the next open.
void TF_Entidade2::aplicaPapeis() {
    const bool todas = cbTodas->checked();
    for (int t = 0; t < kTiposEntidade; ++t) {
        const bool marcado = todas || cbTipos[size_t(t)]->checked();
        qryEntidades.paramByName(QStringLiteral("tipo%1").arg(t + 1))
            .setAsInteger(marcado ? idTipo(TTipoEntidade(t)) : 0);
    }
    qryEntidades.paramByName(QStringLiteral("ativa"))
        .setAsInteger(cxRGAtivas->itemIndex() == 1 ? 0 : 1);
}

// Reopens with the text as it stands, so the last search condition and sort order stay in force
// and just the parameters change.
void TF_Entidade2::Atualiza_Grid() {
    qryEntidades.close();
    aplicaPapeis();
    marcando_ = true;
    cbTodas->setChecked(!algumPapelMarcado());
    marcando_ = false;
    qryEntidades.open();
}

// While marcando_ is set, code is changing the boxes and will load the list itself; reacting here
// would query once per box.
void TF_Entidade2::papelClick(TTipoEntidade) {
    if (!marcando_)
        Atualiza_Grid();
}

void TF_Entidade2::todasClick() {
    if (marcando_)
        return;
    if (cbTodas->checked()) {
        marcando_ = true;
        for (plat::CheckBox* c : cbTipos)
            c->setChecked(false);
        marcando_ = false;
    }
    Atualiza_Grid();
}

// Remembers the states in an array with one slot per role and a last one for Todas, loads the
// saved ones and compares. When nothing differs, the list that FormShow has just loaded stays and
// a second query is saved.
void TF_Entidade2::carregaPreferencias() {
    std::array<bool, kTiposEntidade + 1> antes{};
    for (int t = 0; t < kTiposEntidade; ++t)
        antes[size_t(t)] = cbTipos[size_t(t)]->checked();
    antes[kTiposEntidade] = cbTodas->checked();
    marcando_ = true;
    try {
        frame::LoadCheckBoxPreferences(kPreferencias, GroupBox1);
    } catch (const std::exception&) {
        // Without saved states the list stays as it opened.
    }
    marcando_ = false;
    bool mudou = cbTodas->checked() != antes[kTiposEntidade];
    for (int t = 0; t < kTiposEntidade; ++t)
        mudou = mudou || cbTipos[size_t(t)]->checked() != antes[size_t(t)];
    if (!mudou)
        return;
    // Boxes restored as ticked filter the list as if ticked by hand.
    if (algumPapelMarcado()) {
        // Todas has to be off before the reload, since aplicaPapeis would otherwise pass the ids
        // of every role and the restored choice would have no effect.
        marcando_ = true;
        cbTodas->setChecked(false);
        marcando_ = false;
    }
    Atualiza_Grid();
}

// ---------------------------------------------------------------- search

QString TF_Entidade2::Predicado(const QString& operador) {
    if (operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
        operador == QLatin1String("Finalizado"))
        return QStringLiteral(" LIKE :VALOR_PESQUISA");
    return QLatin1Char(' ') + operador + QStringLiteral(" :VALOR_PESQUISA");
}

// Must agree with Predicado: where that one writes LIKE, this one adds the percent signs.
// "Finalizado" with SILVA gives LIKE and %SILVA, while "=" gives = and plain SILVA.
QString TF_Entidade2::ValorPredicado(const QString& operador, const QString& valor) {
    if (operador == QLatin1String("Contendo"))
        return QLatin1Char('%') + valor + QLatin1Char('%');
    if (operador == QLatin1String("Iniciado"))
        return valor + QLatin1Char('%');
    if (operador == QLatin1String("Finalizado"))
        return QLatin1Char('%') + valor;
    return valor;
}

// Starts from sqlOriginal_, so a new search replaces the former condition and also drops the order
// chosen by a title click. With an empty word the list is simply reloaded by roles and active
// flag.
void TF_Entidade2::B_PesquisaClick() {
    plat::WaitCursor wait;
    qryEntidades.close();
    qryEntidades.sql().setText(sqlOriginal_);
    marcando_ = true;
    cbTodas->setChecked(!algumPapelMarcado());
    marcando_ = false;
    aplicaPapeis();

    // The SQL does not change the case of the column, so the radio buttons decide which spelling
    // is matched. Trimming comes last, and a word of blanks alone counts as no search.
    const QString valor =
        forms::NaCaixaEscolhida(Word_Search->text(), RadioMaiuscula, RadioMinuscula).trimmed();
    const int campo = ComboBox1->itemIndex();
    const int operador = ComboBox2->itemIndex();
    if (!valor.isEmpty() && campo >= 0 && campo < kCamposPesquisa.size() && operador >= 0 &&
        operador < kOperadores.size()) {
        // Column and operator come from the boxes' fixed lists; the value is bound.
        const QString op = kOperadores[operador];
        // LIKE needs text, so the first three operators cast the column, which also allows them on
        // numbers and dates; the others leave it in its own type.
        const QString coluna =
            operador < 3 ? QStringLiteral("CAST(%1 AS varchar)").arg(kCamposPesquisa[campo])
                         : kCamposPesquisa[campo];
        QString texto = qryEntidades.sql().text();
        // Keeps the marker and adds the condition on the next line. For nome, "Contendo" and SILVA
        // that is AND CAST(nome AS varchar) LIKE :VALOR_PESQUISA, with %SILVA% bound below, once
        // the new text contains the parameter.
        texto.replace(kMarcaWhere, kMarcaWhere + QStringLiteral("\nAND ") + coluna + Predicado(op));
        qryEntidades.sql().setText(texto);
        qryEntidades.paramByName(QStringLiteral("VALOR_PESQUISA"))
            .setAsString(ValorPredicado(op, valor));
    }
    qryEntidades.open();
}

void TF_Entidade2::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    forms::TF_EntryGrid2::FormKeyDown(key, shift);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && activeControl() == Word_Search) {
        key = 0;
        B_Pesquisa->click();
    }
}

// Replaces the sort order and keeps the rest of the text, including a search condition, which
// stands before the marker. The marker is written back ahead of ORDER BY, so the next click can
// cut there again and orders do not add up. No parameter is bound anew, so this relies on the
// query keeping their values across setText.
void TF_Entidade2::ListaEntidadesTitleClick(const plat::GridColumn& column) {
    plat::Field* f = qryEntidades.findField(column.fieldName);
    if (!f)
        return;
    plat::WaitCursor wait;
    QString texto = qryEntidades.sql().text();
    const qsizetype at = texto.lastIndexOf(kMarcaOrdem);
    if (at >= 0)
        texto = texto.left(at);
    texto += kMarcaOrdem + QStringLiteral("\nORDER BY ") + plat::quoteIdentifier(f->fieldName());
    qryEntidades.close();
    qryEntidades.sql().setText(texto);
    qryEntidades.open();
}

// ---------------------------------------------------------------- actions

TF_Entidade2_Detalhe* TF_Entidade2::criaDetalhe() {
    auto* detalhe = plat::Form::create<TF_Entidade2_Detalhe>(this);
    F_Entidade2_Detalhe = detalhe;
    return detalhe;
}

// Opens the detail modally and releases it on success and on error. situacao is "N" for a new
// party, with id 0, and "A" for an existing one; it is set after PreparaDetalhe and before the
// form is shown.
void TF_Entidade2::abreDetalhe(int id, bool insere, const QString& situacao) {
    auto* detalhe = criaDetalhe();
    try {
        detalhe->PreparaDetalhe(id, insere);
        detalhe->situacao = situacao;
        detalhe->showModal();
    } catch (...) {
        detalhe->release();
        throw;
    }
    detalhe->release();
}

void TF_Entidade2::B_NovoClick() {
    if (NO_Insert)
        return;
    isNovoCliente = true;
    abreDetalhe(0, true, QStringLiteral("N"));
}

void TF_Entidade2::B_AlteraClick() {
    forms::TF_EntryGrid2::B_AlteraClick();
    if (!qryEntidades.active() || qryEntidades.isEmpty())
        return;
    // The cursor may have moved by the time the detail closes. The bookmark brings it back, after
    // an error too, provided the query is still open and the bookmark still valid.
    const plat::Bookmark marca = qryEntidades.bookmark();
    alterandoCliente = true;
    auto volta = [&] {
        if (qryEntidades.active() && qryEntidades.bookmarkValid(marca))
            qryEntidades.gotoBookmark(marca);
    };
    try {
        abreDetalhe(int(qryEntidades.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger()), false,
                    QStringLiteral("A"));
    } catch (...) {
        volta();
        throw;
    }
    volta();
}

void TF_Entidade2::B_ExcluiClick() {
    forms::TF_EntryGrid2::B_ExcluiClick();
    if (NO_Delete || !qryEntidades.active() || qryEntidades.isEmpty())
        return;
    const QString nome = qryEntidades.fieldByName(QStringLiteral("NOME")).asString();
    const plat::Value id = qryEntidades.fieldByName(QStringLiteral("ID_ENTIDADE")).value();
    if (plat::messageBox(QStringLiteral("Deseja excluir a entidade \"%1\" (código %2)?")
                             .arg(nome, id.toString()),
                         QStringLiteral("Mensagem"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::Query apaga(QStringLiteral("Data_Base"));
    apaga.sql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    apaga.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(id);
    // SQLSTATE 23503 is the foreign key violation; the message text covers a database that reports
    // it in words. Such a case gets its own explanation, other database errors are shown as they
    // come, and after either the list is left as it was.
    try {
        apaga.execSql();
    } catch (const plat::DbError& e) {
        // Rows of other tables still point at the party.
        if (e.sqlState() == QLatin1String("23503") ||
            e.message().contains(QLatin1String("Master has detail records"))) {
            plat::messageBox(QStringLiteral("A entidade \"%1\" não pode ser excluída porque está "
                                            "relacionada a outras informações no sistema.")
                                 .arg(nome),
                             QStringLiteral("Mensagem"), plat::MsgType::Error, plat::Btn::Ok);
        } else {
            plat::messageBox(e.message(), QStringLiteral("Mensagem"), plat::MsgType::Error,
                             plat::Btn::Ok);
        }
        return;
    }
    plat::WaitCursor wait;
    qryEntidades.close();
    qryEntidades.open();
}

void TF_Entidade2::B_PrintClick() {
    Grid = ListaEntidades;
    forms::TF_EntryGrid2::B_PrintClick();
}

void TF_Entidade2::B_PreCadastrosClick() {
    if (!B_PreCadastros->isEnabled())
        return;
    auto* consulta = plat::Form::create<TF_ConsultaPreCadastroEntidade>(this);
    try {
        consulta->showModal();
    } catch (...) {
        consulta->release();
        throw;
    }
    consulta->release();
}

void TF_Entidade2::B_PesquisaTipoClick() {
    if (!pesquisa_) {
        F_Pesquisa_Entidade2 = plat::Form::create<TF_Pesquisa_Entidade2>(this, nullptr);
        pesquisa_ = F_Pesquisa_Entidade2;
    }
    pesquisa_->showForm();
}

// ---------------------------------------------------------------- vehicle driver

void TF_Entidade2::entidadeTerceiroPeloCadastroVeiculo(const QString& operacao,
                                                       plat::DataSet& table) {
    // Inserts or changes the driver of a vehicle and writes the employee code back into table.
    // codigo is 0 until the detail supplies one, and 0 empties the field at the end.
    auto* detalhe = criaDetalhe();
    double codigo = 0;
    auto semNovo = [detalhe] {
        detalhe->B_Novo->setEnabled(false);
        detalhe->Novo1->setEnabled(false);
    };
    auto soTerceiro = [detalhe] {
        for (int t = 0; t < kTiposEntidade; ++t)
            detalhe->rbTipos[size_t(t)]->setEnabled(t == teTerceiro);
        detalhe->rbTerceiro->setChecked(true);
        detalhe->RadioTipoClick();
    };
    // The detail's own show sets its buttons and radios again: the
    // restriction is laid over it.
    const plat::Form::Event mostra = detalhe->onShow;
    // The handler found on the form is kept in mostra and still runs first. The lambdas are copied
    // into the new handler, as the form stores it.
    detalhe->onShow = [mostra, semNovo, soTerceiro](plat::Form& f) {
        if (mostra)
            mostra(f);
        semNovo();
        soTerceiro();
    };
    try {
        semNovo();
        detalhe->ativandoDaTelaVeiculos = true;
        detalhe->codigoFuncionarioVeiculo = 0;
        // Only the third party's type is known to the detail.
        detalhe->Q_Parametro_Setup.close();
        for (int t = 0; t < kTiposEntidade; ++t) {
            const TPapelEntidade& p = PapelEntidade(TTipoEntidade(t));
            detalhe->Q_Parametro_Setup.paramByName(QString::fromLatin1(p.colunaSetup))
                .setAsInteger(t == teTerceiro ? p.codigo : 0);
        }
        detalhe->Q_Parametro_Setup.open();

        if (operacao == QLatin1String("INSERT")) {
            detalhe->PreparaDetalhe(0, true);
            detalhe->situacao = QStringLiteral("N");
            soTerceiro();
            detalhe->showModal();
            if (detalhe->codigoFuncionarioVeiculo != 0)
                codigo = detalhe->codigoFuncionarioVeiculo;
        } else {
            const plat::Bookmark marca =
                qryEntidades.active() ? qryEntidades.bookmark() : plat::Bookmark();
            auto volta = [&] {
                if (qryEntidades.active() && qryEntidades.bookmarkValid(marca))
                    qryEntidades.gotoBookmark(marca);
            };
            marcando_ = true;
            cbTipos[teTerceiro]->setChecked(true);
            marcando_ = false;
            abreTiposEntidade();
            Atualiza_Grid();
            // The search runs over the list as loaded, where CODIGO_FUNCIONARIO comes from
            // employees without a dismissal date. A driver who is not found leaves table
            // untouched, because the return skips the assignment at the end.
            const plat::Value procurado =
                table.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).value();
            if (procurado.isNull() ||
                !qryEntidades.locate(QStringLiteral("CODIGO_FUNCIONARIO"), {procurado})) {
                plat::messageDlg(
                    QStringLiteral("Motorista não Encontrado no Cadastro de Entidades!"),
                    plat::MsgType::Warning, plat::Btn::Ok);
                volta();
                detalhe->release();
                return;
            }
            detalhe->PreparaDetalhe(
                int(qryEntidades.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger()), false);
            detalhe->situacao = QStringLiteral("A");
            // Seeds the result with the code found: if the detail leaves it at 57, say, 57 goes
            // back into table, and if it sets 0 the field is emptied.
            detalhe->codigoFuncionarioVeiculo =
                qryEntidades.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).asFloat();
            soTerceiro();
            detalhe->showModal();
            volta();
            if (detalhe->codigoFuncionarioVeiculo != 0)
                codigo = detalhe->codigoFuncionarioVeiculo;
        }
    } catch (...) {
        detalhe->release();
        throw;
    }
    detalhe->release();
    // Puts the record into edit mode if needed but does not post it; saving stays with the caller.
    if (!table.editing())
        table.edit();
    plat::Field& f = table.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO"));
    if (codigo != 0)
        f.setAsFloat(codigo);
    else
        f.clear();
}

}  // namespace registry
