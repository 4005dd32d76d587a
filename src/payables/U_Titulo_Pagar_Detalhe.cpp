/*
 * Edits one payable title in a tabbed window, working directly on the list's dataset instead of a
 * copy. The constructor creates the queries before the controls that bind to them. Each showing
 * reruns the queries with the current title's key and then applies a chain of rules that lock,
 * rename or hide controls, where a later rule can override an earlier one. Saving posts, applies
 * and commits the record and puts it back in edit state, so closing has to cancel whatever edit is
 * still open. Closing can be refused by the base form, by Verifica_Rateio or by the shortest
 * allowed span to the due date.
 */
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "payables/U_Titulo_Pagar.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "ui/Dialogs.h"

namespace payables {

TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

namespace {

// Gives a named query that has not been run. Its parameters are filled at each opening, so one
// query object serves every title shown in the window.
std::unique_ptr<plat::Query> consulta(const char* nome, const QString& texto) {
    auto q = std::make_unique<plat::Query>();
    q->setName(QString::fromLatin1(nome));
    q->sql().setText(texto);
    return q;
}

// The close comes first because a new parameter value only counts at the next opening. It fits
// queries with one parameter name, even when the statement uses that name twice, as Q_Parametros
// does.
void reabre(plat::Query& q, const char* parametro, const plat::Value& valor) {
    q.close();
    q.paramByName(QString::fromLatin1(parametro)).setValue(valor);
    q.open();
}

// The window colour for a control that takes typing, the button face for
// one that does not.
void pinta(QWidget* w, bool janela) {
    QPalette p = w->palette();
    // Base is always set to one of two fixed choices and the Button colour is never changed, so
    // repeated calls in any order give the right colour.
    p.setColor(QPalette::Base, janela ? QColor(Qt::white) : p.color(QPalette::Button));
    w->setPalette(p);
}

const QStringList kOrigens = {
    QStringLiteral("Notas de Entradas"), QStringLiteral("Contratos"),
    QStringLiteral("Adiantamento"),      QStringLiteral("Outras Despesas"),
    QStringLiteral("Previsões"),         QStringLiteral("Conversão"),
    QStringLiteral("Folha Pagamento")};
// Runs parallel to kOrigens: index 1 pairs "Contratos" with T, index 2 pairs "Adiantamento" with
// A. An entry added to one list needs its partner at the same index in the other, or the radio
// group stores the wrong origin.
const QStringList kValoresOrigem = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"),
                                    QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("O"),
                                    QStringLiteral("L")};

}  // namespace

// lista_ must be set before the builders run, since the header and document controls bind to the
// list's data source. criaConsultas goes ahead of criaAbas, which hands
// DS_HistoricoCancelamentoPagFor to a grid.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar* lista)
    : forms::TF_DetailGrid2(lista), lista_(lista) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setCaption(QStringLiteral("Título Pagar Detalhe"));
    criaConsultas();
    criaBarra();
    auto* cabecalho = new plat::Panel(QStringLiteral("Panel1"), body());
    cabecalho->setMinimumHeight(147);
    criaCabecalho(cabecalho);
    bodyLayout()->addWidget(cabecalho);
    criaAbas();
    criaAbaModalidade();
    criaHistorico();
    criaOcorrencias();
    criaAnexos();
    criaDocumentos();
    criaPesquisas();
    ligaValores();
    resize(1008, 574);
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() {
    // The editor's controls read the modality rows' data source, which goes first.
    delete F_Modalidade.data();
    // Members are destroyed before the base class deletes its child widgets. A grid left to that
    // later step would outlive the data source it is bound to, so it is deleted here by hand.
    delete DBGrid6;
    DBGrid6 = nullptr;
    // So do the controls on the history and occurrence datasets (the
    // occurrence editor, an owned form, is gone already).
    for (QWidget* w : std::initializer_list<QWidget*>{
             DBGrid1, DBGrid4, DBGrid_Cancelamento, cxGridAnexos, grdTitulosAdiantamento,
             grdHistoricoAprovacao, DBText_TotalPago, DBText_LiquidadoN, DBText27, DBText15,
             DBText_EmAberto})
        delete w;
    for (plat::DBText* t : TextosAdiantamento)
        delete t;
    for (QWidget* w : ControlesDocumentos)
        delete w;
    // Another window may have taken over the global pointer by now; it is cleared only when it
    // still names this one.
    if (F_Titulo_Pagar_Detalhe == this)
        F_Titulo_Pagar_Detalhe = nullptr;
}

// The dataset belongs to the list, so a value set here is at once the list's value too, and a
// search in the list changes the record this window works on.
plat::Query& TF_Titulo_Pagar_Detalhe::titulo() const {
    return *lista_->Q_TituloPagar;
}

plat::Field& TF_Titulo_Pagar_Detalhe::campo(const char* nome) const {
    return titulo().fieldByName(QString::fromLatin1(nome));
}

// Insert counts as editing, so a new title that was never posted is treated like a stored one
// being changed.
bool TF_Titulo_Pagar_Detalhe::editando() const {
    const plat::DataSet::State s = titulo().state();
    return s == plat::DataSet::State::Edit || s == plat::DataSet::State::Insert;
}

// ------------------------------------------------------------------ building

void TF_Titulo_Pagar_Detalhe::criaConsultas() {
    // A sum without grouping gives one row even when the title has no payments, and COALESCE makes
    // that row 0 instead of null.
    Q_Total = consulta("Q_Total",
                       QStringLiteral("SELECT /*PRG #4044*/ COALESCE(SUM(P.VALOR), 0) VALOR_PAGO "
                                      "FROM TALDA_FIN.PAGAMENTO_TITULO P "
                                      "WHERE P.SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    Q_Custo_Titulo_Pagar =
        consulta("Q_Custo_Titulo_Pagar",
                 QStringLiteral("SELECT /*PRG #4044*/ C.* FROM TALDA_FIN.CUSTO_TITULO_PAGAR C "
                                "WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
                                "ORDER BY C.ID_CUSTO_TITULO_PAGAR"));
    // For origin T, VALOR_CAMBIO is the rate passed in VALOR; for other origins it is the index
    // value on the day passed in HOJE. With VALOR 5.10, a contract title gets 5.10 whatever the
    // index says. COTACAO_HOJE takes the index in both cases.
    Q_Cotacao =
        consulta("Q_Cotacao",
                 QStringLiteral(
                     "SELECT /*PRG #4044*/ DECODE(CAST(:ORIGEM AS VARCHAR), 'T', CAST(:VALOR AS "
                     "NUMERIC), TALDA_FIN.VALOR_INDICE(:CODIGO_INDICE, CAST(:HOJE AS TIMESTAMP))) "
                     "VALOR_CAMBIO, TALDA_FIN.VALOR_INDICE(:CODIGO_INDICE, CAST(:HOJE AS "
                     "TIMESTAMP)) COTACAO_HOJE FROM DUAL"));
    // The database computes this from the stored row as of the current day, so changes not yet
    // saved do not count in it.
    Q_ValorAtualizado = consulta(
        "Q_ValorAtualizado",
        QStringLiteral("SELECT /*PRG #4044*/ PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_"
                       "PAGAR, CAST(TRUNC(SYSDATE()) AS TIMESTAMP)) VALOR_ATUALIZADO FROM "
                       "TALDA_FIN.TITULO_PAGAR T "
                       "WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
    // A null or zero company matches the parameters of every company, and the highest approval
    // count wins. Rows holding null and 3 give 3, because NVL turns the null into 1.
    Q_Parametros =
        consulta("Q_Parametros",
                 QStringLiteral("SELECT /*PRG #4044*/ MAX(NVL(P.QTDE_APROVACAO_FINANCEIRA, 1)) "
                                "QTDE_APROVACAO_FINANCEIRA FROM TALDA_FIN.PARAMETROS P "
                                "WHERE NVL(CAST(:CODIGO_EMPRESA AS NUMERIC), 0) = 0 "
                                "OR P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Finds the conversion items this title resulted from. prazoMinimoRecusa exempts a title that
    // has such items from the shortest span.
    Q_Conversao =
        consulta("Q_Conversao",
                 QStringLiteral("SELECT /*PRG #4044*/ I.* FROM TALDA_FIN.ITEM_CONVERSAO_PAGAR I "
                                "WHERE I.SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_PAGAR"));
    // The left joins keep a cancellation in the list even when its payment or modality row is not
    // found. A RETORNO outside the four codes shows as blank, since the CASE has no ELSE.
    Q_HistoricoCancelamentoPagFor = consulta(
        "Q_HistoricoCancelamentoPagFor",
        QStringLiteral(
            "SELECT /*PRG #4044*/ H.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO, H.DATA_PAGAMENTO, "
            "M.MODALIDADE_PAGAMENTO, CASE H.RETORNO WHEN 'E' "
            "THEN 'Enviado' WHEN 'O' THEN 'OK' "
            "WHEN 'R' THEN 'Rejeitado' WHEN 'F' THEN 'Finalizado' END RETORNO, H.DATA_BAIXA, "
            "H.USUARIO_CANCELAMENTO, "
            "H.DATA_CANCELAMENTO FROM TALDA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H "
            "LEFT JOIN TALDA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = "
            "H.SEQUENCIAL_PAGAMENTO LEFT JOIN TALDA_FIN.TITULO_PAGAR_MODALIDADE M "
            "ON M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE "
            "WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
            "ORDER BY H.DATA_CANCELAMENTO DESC"));
    DS_HistoricoCancelamentoPagFor =
        std::make_unique<plat::DataSource>(Q_HistoricoCancelamentoPagFor.get());
}

void TF_Titulo_Pagar_Detalhe::criaBarra() {
    b_parcela =
        ToolBar1->insertButton(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"),
                               QStringLiteral("Gera as parcelas do Título"), nullptr);
    b_parcela->onClick = [this](QWidget&) { b_parcelaClick(); };
}

void TF_Titulo_Pagar_Detalhe::criaCabecalho(QWidget* parent) {
    plat::DataSource* ds = lista_->DS_TituloPagar.get();
    auto* grade = new QGridLayout(parent);
    int linha = 0;
    // Puts the caption in the given column, the edit in the next and the description text, if
    // there is one, in the third. The row comes from linha, captured by reference, so increasing
    // linha between calls moves the following items down.
    auto item = [&](const QString& titulo, const char* nome, const char* campoNome,
                    const char* descricao, int coluna) {
        auto* edit = new plat::DBEdit(QString::fromLatin1(nome), parent);
        edit->setDataField(ds, QString::fromLatin1(campoNome));
        edit->setMaximumWidth(110);
        grade->addWidget(new QLabel(titulo, parent), linha, coluna);
        grade->addWidget(edit, linha, coluna + 1);
        if (descricao) {
            auto* t =
                new plat::DBText(QStringLiteral("DBText_") + QLatin1String(descricao), parent);
            t->setDataField(ds, QString::fromLatin1(descricao));
            grade->addWidget(t, linha, coluna + 2);
        }
        return edit;
    };
    DBEdit13 = item(QStringLiteral("Local de cobrança"), "DBEdit13", "CODIGO_EMPRESA_LOCAL",
                    "RAZAO_SOCIAL_LOCAL", 0);
    DBEdit20 =
        item(QStringLiteral("Empresa"), "DBEdit20", "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", 3);
    b_empresa = new plat::SpeedButton(QStringLiteral("b_empresa"), QStringLiteral("..."), parent);
    // DBEdit20 was placed from column 3, so its caption, edit and company name take columns 3, 4
    // and 5, and the button gets 6.
    grade->addWidget(b_empresa, linha, 6);
    ++linha;
    DBEdit15 = item(QStringLiteral("Espécie"), "DBEdit15", "CODIGO_ESPECIE",
                    "DESCRICAO_ESPECIE_TITULO", 0);
    DBEdit1 = item(QStringLiteral("Número"), "DBEdit1", "NUMERO_TITULO", nullptr, 3);
    ++linha;
    DBEdit2 = item(QStringLiteral("Fornecedor"), "DBEdit2", "CODIGO_FORNECEDOR",
                   "RAZAO_SOCIAL_FORNECEDOR", 0);
    ++linha;
    RG_Origem =
        new plat::DBRadioGroup(QStringLiteral("RG_Origem"), QStringLiteral("Origem"), parent);
    // Local copies, because the school origin may be added below and the shared lists must stay as
    // they are.
    QStringList origens = kOrigens;
    QStringList valores = kValoresOrigem;
    // School fees are an origin only where the school module is in use.
    if (frame::ConfigValue(QStringLiteral("UTILIZA_ACADEMICO")).toString() == QLatin1String("1")) {
        // Index 5 in both lists keeps captions and values paired. "Conversão" then moves from 5 to
        // 6, which is why itemOrigem looks a button up by its stored value and not by a fixed
        // number.
        origens.insert(5, QStringLiteral("Acadêmico"));
        valores.insert(5, QStringLiteral("C"));
    }
    RG_Origem->setItems(origens, int(origens.size()));
    RG_Origem->values = valores;
    RG_Origem->setDataField(ds, QStringLiteral("ORIGEM"));
    grade->addWidget(RG_Origem, linha, 0, 1, 7);
    // An advance is made by its own screen.
    if (auto* adiantamento = findChild<QWidget*>(QStringLiteral("RG_Origem_2")))
        adiantamento->setEnabled(false);
}

// Gives the radio button that stores the value, or null when the value is not offered, so callers
// must test the result. For O the button is RG_Origem_5, or RG_Origem_6 when the school origin is
// present.
QWidget* TF_Titulo_Pagar_Detalhe::itemOrigem(const char* valor) const {
    const qsizetype i = RG_Origem->values.indexOf(QLatin1String(valor));
    return i < 0 ? nullptr : findChild<QWidget*>(QStringLiteral("RG_Origem_%1").arg(i));
}

void TF_Titulo_Pagar_Detalhe::criaDocumento(QWidget* parent) {
    plat::DataSource* ds = lista_->DS_TituloPagar.get();
    auto* grade = new QGridLayout(parent);
    int linha = 0;
    int coluna = 0;
    // Places a caption without moving on. Code that calls it directly must place its own control
    // in the next column and then call proximo, as the discount type does.
    auto rotulo = [&](const QString& texto) {
        grade->addWidget(new QLabel(texto, parent), linha, coluna);
    };
    // A caption and its control take two columns, so a row holds four pairs: after the pair at
    // column 6 the counter reaches 8 and returns to 0 on the next row. The order of the calls
    // below is therefore the order on the screen.
    auto proximo = [&] {
        coluna += 2;
        if (coluna >= 8) {
            coluna = 0;
            ++linha;
        }
    };
    auto edit = [&](const QString& texto, const char* nome, const char* c) {
        rotulo(texto);
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), parent);
        e->setDataField(ds, QString::fromLatin1(c));
        grade->addWidget(e, linha, coluna + 1);
        proximo();
        return e;
    };
    // Works like edit, but the caption is a named label that can be handed back through l. Only
    // the emission date asks for it, because FormShow may change that caption.
    auto data = [&](const QString& texto, const char* nome, const char* c,
                    plat::Label** l = nullptr) {
        auto* lb = new plat::Label(QStringLiteral("Label_") + QLatin1String(nome), texto, parent);
        if (l)
            *l = lb;
        grade->addWidget(lb, linha, coluna);
        auto* e = new plat::DBDateEdit(QString::fromLatin1(nome), parent);
        e->setDataField(ds, QString::fromLatin1(c));
        grade->addWidget(e, linha, coluna + 1);
        proximo();
        return e;
    };
    DBDateEdit1 = data(QStringLiteral("Emissão"), "DBDateEdit1", "DATA_EMISSAO", &Label6);
    // The helper has named this label Label_DBDateEdit1; here it gets the name of the member that
    // holds it.
    Label6->setObjectName(QStringLiteral("Label6"));
    DBDateEdit2 =
        data(QStringLiteral("Vencimento Original"), "DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit3 = data(QStringLiteral("Vencimento"), "DBDateEdit3", "DATA_VENCIMENTO");
    DBEdit7 = edit(QStringLiteral("Valor"), "DBEdit7", "VALOR");
    DBEdit4 = edit(QStringLiteral("Moeda"), "DBEdit4", "CODIGO_INDICE");
    DBEdit8 = edit(QStringLiteral("Multa"), "DBEdit8", "MULTA");
    dbMultaPerc = edit(QStringLiteral("%"), "dbMultaPerc", "JUROS_MULTA");
    DBEdit9 = edit(QStringLiteral("Mora Diária"), "DBEdit9", "MORA_DIARIA");
    dbMoraPerc = edit(QStringLiteral("%"), "dbMoraPerc", "JUROS_MORA");
    DBEdit12 = edit(QStringLiteral("Valor Juros"), "DBEdit12", "VALOR_JUROS");
    DBEdit14 = edit(QStringLiteral("Despesas"), "DBEdit14", "DESPESAS");
    DBEdit5 = edit(QStringLiteral("Desconto"), "DBEdit5", "DESCONTO");
    rotulo(QStringLiteral("Tipo"));
    DBComboBox1 = new plat::DBComboBox(QStringLiteral("DBComboBox1"), parent);
    DBComboBox1->setItems({QStringLiteral("%"), QStringLiteral("$")});
    DBComboBox1->setDataField(ds, QStringLiteral("DESC_TIPO_DESCONTO"));
    grade->addWidget(DBComboBox1, linha, coluna + 1);
    proximo();
    DBDateEdit4 = data(QStringLiteral("Até"), "DBDateEdit4", "DATA_DESCONTO");
    DBEdit16 = edit(QStringLiteral("Desconto Diário"), "DBEdit16", "DESCONTO_DIARIO");
    dbEdtTaxaBoleto = edit(QStringLiteral("Taxa de Boleto"), "dbEdtTaxaBoleto", "TAXA_BOLETO");
    // These three amounts are shown in text controls, so they cannot be typed over in this tab.
    for (const auto& [texto, c] :
         {std::pair{"Abatimento", "ABATIMENTO"}, std::pair{"Valor Atualizado", "VALOR_ATUALIZADO"},
          std::pair{"Valor Líquido", "VALOR_LIQUIDO"}}) {
        // "Valor Líquido" has an accent, so the captions are decoded as UTF-8; the column names
        // are plain ASCII and need no such care.
        rotulo(QString::fromUtf8(texto));
        auto* t = new plat::DBText(QStringLiteral("DBText_") + QLatin1String(c), parent);
        t->setDataField(ds, QString::fromLatin1(c));
        grade->addWidget(t, linha, coluna + 1);
        proximo();
    }
    Label45 = new plat::Label(QStringLiteral("Label45"), QStringLiteral("Cotação Dia"), parent);
    DBText28 = new plat::DBText(QStringLiteral("DBText28"), parent);
    DBText28->setDataField(ds, QStringLiteral("COTACAO_DIA"));
    grade->addWidget(Label45, linha, coluna);
    grade->addWidget(DBText28, linha, coluna + 1);
    proximo();

    // The twenty pairs above fill rows 0 to 4, and proximo has already moved on to row 5, so the
    // panel lands on row 6. If the last row were only partly filled, this step would be what keeps
    // the panel from covering its pairs.
    ++linha;
    pnlFechamentoCambio = new plat::Panel(QStringLiteral("pnlFechamentoCambio"), parent);
    auto* fech = new QHBoxLayout(pnlFechamentoCambio);
    fech->addWidget(new QLabel(QStringLiteral("Fechamento Câmbio"), pnlFechamentoCambio));
    DBDateEdit5 = new plat::DBDateEdit(QStringLiteral("DBDateEdit5"), pnlFechamentoCambio);
    DBDateEdit5->setDataField(ds, QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    DBEdit3 = new plat::DBEdit(QStringLiteral("DBEdit3"), pnlFechamentoCambio);
    DBEdit3->setDataField(ds, QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    fech->addWidget(DBDateEdit5);
    fech->addWidget(DBEdit3);
    grade->addWidget(pnlFechamentoCambio, linha, 0, 1, 8);

    ++linha;
    auto* usuarios =
        new plat::GroupBox(QStringLiteral("GroupBox4"), QStringLiteral("Usuários"), parent);
    auto* u = new QGridLayout(usuarios);
    int l = 0;
    for (const auto& [texto, usuario, quando] :
         {std::tuple{"Criação", "USUARIO_CRIACAO", "DATA_CRIACAO"},
          std::tuple{"Visto", "USUARIO_VISTO", "DATA_VISTO"},
          std::tuple{"Aprovação", "USUARIO_APROVACAO", "DATA_APROVACAO"},
          std::tuple{"Redirecionamento", "USUARIO_REDIRECIONAMENTO",
                     "DATA_HORA_REDIRECIONAMENTO"}}) {
        u->addWidget(new QLabel(QString::fromUtf8(texto), usuarios), l, 0);
        auto* a = new plat::DBText(QStringLiteral("DBText_") + QLatin1String(usuario), usuarios);
        a->setDataField(ds, QString::fromLatin1(usuario));
        auto* b = new plat::DBText(QStringLiteral("DBText_") + QLatin1String(quando), usuarios);
        b->setDataField(ds, QString::fromLatin1(quando));
        u->addWidget(a, l, 1);
        u->addWidget(b, l, 2);
        ++l;
    }
    grade->addWidget(usuarios, linha, 0, 1, 4);
    pgcObservacao = new plat::PageControl(QStringLiteral("pgcObservacao"), parent);
    DBMemo1 = new plat::DBMemo(
        QStringLiteral("DBMemo1"),
        pgcObservacao->addPage(QStringLiteral("tsObservacao"), QStringLiteral("Observação")));
    DBMemo1->setDataField(ds, QStringLiteral("OBSERVACAO"));
    DBMemo2 =
        new plat::DBMemo(QStringLiteral("DBMemo2"),
                         pgcObservacao->addPage(QStringLiteral("tsObservacaoPagFor"),
                                                QStringLiteral("Observação Pagamento Eletrônico")));
    DBMemo2->setDataField(ds, QStringLiteral("OBSERVACAO_PAGFOR"));
    for (plat::TabSheet* p : pgcObservacao->pages()) {
        auto* v = new QVBoxLayout(p);
        v->setContentsMargins(0, 0, 0, 0);
        // Holds for exactly two pages: the first takes DBMemo1 and any other takes DBMemo2. A
        // third page would pull DBMemo2 out of the second one.
        v->addWidget(p == pgcObservacao->pages().front() ? static_cast<QWidget*>(DBMemo1)
                                                         : DBMemo2);
    }
    grade->addWidget(pgcObservacao, linha, 4, 1, 4);
}

void TF_Titulo_Pagar_Detalhe::criaAbas() {
    auto* painel = new plat::Panel(QStringLiteral("Panel2"), body());
    auto* v = new QVBoxLayout(painel);
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), painel);
    PageControl1->onPageChange = [this](plat::PageControl&) { PageControl1Change(); };
    v->addWidget(PageControl1);
    bodyLayout()->addWidget(painel, 1);
    auto aba = [&](const char* nome, const char* titulo) {
        return PageControl1->addPage(QString::fromLatin1(nome), QString::fromUtf8(titulo));
    };
    // The order of these calls is the order of the tabs. FormShow and reabreAbas rename, hide and
    // activate tabs through the stored pointers, so moving a tab here does not disturb them.
    TabSheet1 = aba("TabSheet1", "Documento");
    TabSheet2 = aba("TabSheet2", "Distribuição Financeira");
    tbFavorecido = aba("tbFavorecido", "Favorecido");
    TabSheet4 = aba("TabSheet4", "Modalidade Pagamento");
    TabSheet3 = aba("TabSheet3", "Histórico Pagamento");
    TabSheet5 = aba("TabSheet5", "Ocorrências");
    tabAnexos = aba("tabAnexos", "Anexos");
    TabSheet6 = aba("TabSheet6", "Nota Entrada");
    TabSheet7 = aba("TabSheet7", "Histórico Cancelamento PagFor");
    tbs_Conversao = aba("tbs_Conversao", "Conversão");
    tabTitulosAdiantamento = aba("tabTitulosAdiantamento", "Títulos de Adiantamento");
    tbHistoricoCancelamentoBaixa = aba("tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa");
    tbsHistoricoAprovacao = aba("tbsHistoricoAprovacao", "Histórico Aprovação");
    criaDocumento(TabSheet1);

    // The history tab's currency panels.
    auto* historico = new QVBoxLayout(TabSheet3);
    auto* h = new QHBoxLayout();
    historico->addLayout(h);
    pLegenda = new plat::Panel(QStringLiteral("pLegenda"), TabSheet3);
    pMoedaNacional = new plat::Panel(QStringLiteral("pMoedaNacional"), TabSheet3);
    pCotacao = new plat::Panel(QStringLiteral("pCotacao"), TabSheet3);
    pMoedaEstrangeira = new plat::Panel(QStringLiteral("pMoedaEstrangeira"), TabSheet3);
    lbMoedaNacional = new plat::Label(QStringLiteral("lbMoedaNacional"),
                                      QStringLiteral("Moeda Nacional"), pMoedaNacional);
    lbMoedaEstrangeira = new plat::Label(QStringLiteral("lbMoedaEstrangeira"),
                                         QStringLiteral("Moeda Estrangeira"), pMoedaEstrangeira);
    for (plat::Panel* p : {pLegenda, pMoedaNacional, pCotacao, pMoedaEstrangeira})
        h->addWidget(p);

    auto* c = new QVBoxLayout(TabSheet7);
    c->addWidget(new QLabel(QStringLiteral("Cancelamento"), TabSheet7));
    DBGrid6 = new plat::DBGrid(QStringLiteral("DBGrid6"), TabSheet7);
    std::vector<plat::GridColumn> colunas;
    for (const auto& [f, t] :
         {std::pair{"SEQUENCIAL_PAGAMENTO", "Chave"},
          std::pair{"NUMERO_PAGAMENTO", "Número Pagamento"},
          std::pair{"DATA_PAGAMENTO", "Data Pagamento"},
          std::pair{"MODALIDADE_PAGAMENTO", "Modalidade"}, std::pair{"RETORNO", "Retorno"},
          std::pair{"DATA_BAIXA", "Data Baixa"}, std::pair{"USUARIO_CANCELAMENTO", "Usuário"},
          std::pair{"DATA_CANCELAMENTO", "Data"}}) {
        plat::GridColumn col(QString::fromLatin1(f), QString::fromUtf8(t));
        col.readOnly = true;
        colunas.push_back(col);
    }
    DBGrid6->setColumns(std::move(colunas));
    DBGrid6->setReadOnly(true);
    // Sets apart the two columns that tell who cancelled and when. The row number is ignored, so
    // the colour runs down the whole column.
    DBGrid6->onCellStyle = [](int, const plat::GridColumn& col, plat::CellStyle& style) {
        if (col.fieldName == QLatin1String("USUARIO_CANCELAMENTO") ||
            col.fieldName == QLatin1String("DATA_CANCELAMENTO"))
            style.background = QColor(255, 255, 225);
    };
    DBGrid6->setDataSource(DS_HistoricoCancelamentoPagFor.get());
    c->addWidget(DBGrid6);
}

// ------------------------------------------------------------------ small helpers others call

void TF_Titulo_Pagar_Detalhe::ReabreTotal() {
    // The sum is fixed when the query opens, so payments made since then count only after this
    // call.
    reabre(*Q_Total, "CHAVE", campo("SEQUENCIAL_TITULO_PAGAR").value());
}

int TF_Titulo_Pagar_Detalhe::QuantidadeCustos() {
    plat::Query& c = *Q_Custo_Titulo_Pagar;
    const plat::Value chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    // Reopens only when the rows are closed or belong to another title. Rows already open for this
    // title are counted as they stand in the dataset, without another trip to the database.
    if (!c.active() || c.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).value() != chave)
        reabre(c, "SEQUENCIAL_TITULO_PAGAR", chave);
    return c.recordCount();
}

// A conversion title has its whole origin group locked. For other titles the group stays usable,
// but advance, conversion and payroll cannot be picked by hand. The dataset is tested for being
// open before its origin is read.
void TF_Titulo_Pagar_Detalhe::AjustaOrigens() {
    const bool conversao = titulo().active() && campo("ORIGEM").asString() == QLatin1String("O");
    RG_Origem->setEnabled(!conversao);
    for (const char* v : {"A", "O", "L"}) {
        // An origin that is not offered has no button.
        if (QWidget* w = itemOrigem(v))
            w->setEnabled(false);
    }
}

// The edit becomes read-only instead of disabled, so its text can still be selected and copied.
// B_NovoClick undoes all three steps for the next title; a lock added here needs its counterpart
// there.
void TF_Titulo_Pagar_Detalhe::TravaEmpresa() {
    DBEdit20->setReadOnly(true);
    pinta(DBEdit20, false);
    b_empresa->setEnabled(false);
}

// FormShow ends by setting this same control from habilitarDataEmissao, so a lock placed earlier
// during the showing does not last.
void TF_Titulo_Pagar_Detalhe::TravaDataEmissao() {
    DBDateEdit1->setEnabled(false);
    pinta(DBDateEdit1, false);
}

void TF_Titulo_Pagar_Detalhe::FocaDataDesconto() {
    // A hidden window or a locked control is left alone, so callers need not check either before
    // asking for the focus.
    if (isVisible() && DBDateEdit4->isEnabled())
        DBDateEdit4->setFocus();
}

void TF_Titulo_Pagar_Detalhe::FocaEspecie() {
    if (isVisible() && DBEdit15->isEnabled())
        DBEdit15->setFocus();
}

// ------------------------------------------------------------------ show

void TF_Titulo_Pagar_Detalhe::FormShow() {
    // The steps below depend on their order: the base class is shown once FirstTabField is chosen,
    // the tab queries run next, and the rules come after them. Moving a rule can change the final
    // state of a control that several rules touch.
    plat::Query& t = titulo();
    const plat::Value chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    pgcObservacao->setActivePage(pgcObservacao->pages().front());
    reabre(*Q_Total, "CHAVE", chave);
    const bool adiantamento = campo("ORIGEM").asString() == QLatin1String("A");
    TabSheet6->setWindowTitle(adiantamento ? QStringLiteral("Compensação")
                                           : QStringLiteral("Nota Entrada"));
    // Changing the page's window title does not change the text on its tab, so the tab is given
    // the new text separately.
    PageControl1->setTabText(PageControl1->indexOf(TabSheet6), TabSheet6->windowTitle());
    if (frame::ConfigValue(QStringLiteral("CALCULO_FATURAMENTO")).toString() ==
        QLatin1String("METODO_C"))
        Label6->setCaption(QStringLiteral("Movimento"));
    // Takes the first enabled control in this order and falls back to the title type without
    // testing it. It is chosen before the base FormShow so that it is available there.
    FirstTabField = RG_Origem->isEnabled()  ? static_cast<QWidget*>(RG_Origem)
                    : DBEdit13->isEnabled() ? static_cast<QWidget*>(DBEdit13)
                    : DBEdit20->isEnabled() ? static_cast<QWidget*>(DBEdit20)
                                            : static_cast<QWidget*>(DBEdit15);
    forms::TF_DetailGrid2::FormShow();
    plano_contas_unificado =
        int(frame::ConfigValue(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt());
    MainTable = &t;
    PageControl1->setActivePage(TabSheet1);
    // The other amounts borrow the display format of VALOR, so all of them show the same number of
    // decimals.
    const QString formato = campo("VALOR").displayFormat();
    for (const char* nome : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO",
                             "VALOR_LIQUIDO", "DESCONTO", "DESCONTO_DIARIO"})
        campo(nome).setDisplayFormat(formato);
    IndiceExit();
    reabreAbas();
    // A field can be set only while the record is being edited, so a title open just for reading
    // keeps its empty origin. reabreAbas has already run with the empty value, which makes no
    // difference to Q_Cotacao: anything other than T uses the index.
    if (editando() && campo("ORIGEM").asString().isEmpty())
        campo("ORIGEM").setAsString(QStringLiteral("M"));
    // Read from the table and not from the record, so a request marked after the list was opened
    // is noticed too. A title not yet stored has no row to find.
    const plat::Value pedido = frame::LookupValue(
        QStringLiteral("TALDA_FIN.TITULO_PAGAR"), QStringLiteral("PEDIDO_CHEQUE"),
        QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(), chave);
    if (!pedido.isNull() && pedido.toInt() == 1)
        plat::messageDlg(
            QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"),
            plat::MsgType::Information, plat::Btn::Ok);
    RegrasAntesDoModo();
    // Cleared at each showing, because FormClose resets and reruns the list's search when it finds
    // 1 here.
    gerou_parcela = 0;
    AtivaDesativaControle();
    RegrasDoModo();
    // Only the value 1 fills the fields in advance, while saving and closing treat any value other
    // than 0 as a goods return.
    if (lista_->utiliza_devolucao == 1)
        presetDevolucao();
    RegrasMoedaEmpresa();
    AplicaLocalCobranca();
    Panel12->setVisible(plano_contas_unificado == 1);
    {
        // The columns are taken as a copy, changed and set again as a whole. The account column is
        // found by its position, so a column added ahead of it in DBGrid2 would need a new index
        // here.
        std::vector<plat::GridColumn> colunas = DBGrid2->columns();
        colunas[2].title = plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                       : QStringLiteral("Empenho");
        DBGrid2->setColumns(std::move(colunas));
    }
    RegrasItensOrigem();
    MostraFechamentoCambio();
    RegraAdiantamento();
    desabilita_origem_avulso();
    RegraListaETributacao();
    habilita_origem_previsao();
    arrumaContrato();
    RegraNotaEntrada();
    // The list holds the rule for the emission date, and it is asked last so that its answer
    // overrides what earlier rules did to this control.
    const bool emissao = lista_->habilitarDataEmissao(t);
    DBDateEdit1->setEnabled(emissao);
    pinta(DBDateEdit1, emissao);
}

// Everything that depends on the title is fetched again here, because the queries outlive a single
// showing and would otherwise keep the rows of the title shown before.
void TF_Titulo_Pagar_Detalhe::reabreAbas() {
    const plat::Value chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    // Filled by hand because it takes four parameters and reabre sets only one.
    Q_Cotacao->close();
    Q_Cotacao->paramByName(QStringLiteral("ORIGEM")).setValue(campo("ORIGEM").value());
    Q_Cotacao->paramByName(QStringLiteral("VALOR")).setValue(campo("VALOR_CAMBIO").value());
    // HOJE receives the emission date, so the index is the one of the day the title was issued and
    // not of the current day.
    Q_Cotacao->paramByName(QStringLiteral("HOJE")).setValue(campo("DATA_EMISSAO").value());
    Q_Cotacao->paramByName(QStringLiteral("CODIGO_INDICE"))
        .setValue(campo("CODIGO_INDICE").value());
    Q_Cotacao->open();
    reabre(*Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR", chave);
    ReabreTotalCusto();
    reabre(*Q_NotaEntrada, "CHAVE", chave);
    reabre(*Q_HistoricoCancelamentoPagFor, "SEQUENCIAL_TITULO_PAGAR", chave);
    // The tab appears only when this title has had an electronic payment cancelled.
    TabSheet7->setTabVisible(!Q_HistoricoCancelamentoPagFor->isEmpty());
    reabre(*Q_Parametros, "CODIGO_EMPRESA", campo("CODIGO_EMPRESA").value());
    // With a single approval there is no sequence to show: a count of 1 hides the tab, 2 shows it.
    tbsHistoricoAprovacao->setTabVisible(Q_Parametros->field(0).asInteger() > 1);
    reabre(*Q_Conversao, "SEQUENCIAL_TITULO_PAGAR", chave);
    // Opened with their tab: opening them may store the portfolio value.
    Q_Titulo_Modalidade->close();
    AbreDocumentos();
    LegendasMoeda();
    AbreHistorico();
    AbreOcorrencias();
    AbreAnexos();
    B_AdicionaAnexos->setEnabled(true);
}

// A title for the client of a goods return: his company, his supplier role,
// the returned total.
void TF_Titulo_Pagar_Detalhe::presetDevolucao() {
    // The list carries the company and the client as doubles; both are cut to whole numbers before
    // they are used as keys.
    campo("CODIGO_EMPRESA").setAsInteger(qint64(lista_->v_EmpresaDevolucao));
    auto f = std::make_unique<plat::Query>();
    // Client and supplier are matched through the ID_ENTIDADE they share. If several suppliers
    // share it, LIMIT 1 takes one of them.
    f->sql().setText(
        QStringLiteral("SELECT /*PRG #4327*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL "
                       "FROM TALDA_FIN.CLIENTE C JOIN TALDA_MAT.FORNECEDOR F "
                       "ON F.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE "
                       "LIMIT 1"));
    f->paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setAsInteger(qint64(lista_->v_ClienteDevolucao));
    f->open();
    // A client who is no supplier only causes a warning. The supplier stays as it was, and the
    // amount and the emission date are still filled in.
    if (f->isEmpty()) {
        plat::messageDlg(QStringLiteral("Para criar um Título a Pagar para o Cliente selecionado, "
                                        "é necessário cadastrá-lo como Fornecedor!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
    } else {
        campo("CODIGO_FORNECEDOR").setValue(f->field(0).value());
        campo("RAZAO_SOCIAL_FORNECEDOR").setValue(f->field(1).value());
    }
    campo("VALOR").setAsCurrency(plat::Currency::fromDouble(lista_->v_ValorDevolucao));
    campo("DATA_EMISSAO").setAsDateTime(frame::ServerNow());
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    if (DBEdit1->isVisible())
        DBEdit1->setFocus();
}

// A contract title gets no "Novo": its instalments come from the contract.
void TF_Titulo_Pagar_Detalhe::arrumaContrato() {
    const bool contrato = campo("ORIGEM").asString() == QLatin1String("T");
    B_Novo->setVisible(!contrato);
    // The current enabled state is part of the condition so that a button switched off earlier in
    // the showing, as for a goods return, is not switched on again here.
    B_Novo->setEnabled(!contrato && B_Novo->isEnabled());
    Novo1->setVisible(!contrato);
    if (contrato) {
        Novo1->setEnabled(false);
        // The shortcut is removed along with the menu entry so that Ins does not start a new
        // title. The other branch gives it back, since the next title shown may not come from a
        // contract.
        Novo1->setShortCut(QString());
    } else {
        Novo1->setShortCut(QStringLiteral("Ins"));
    }
}

// ------------------------------------------------------------------ close

void TF_Titulo_Pagar_Detalhe::FormClose(plat::CloseAction& action) {
    plat::Query& t = titulo();
    // Changes count as pending both when they are posted but not applied and when they are still
    // being typed.
    const bool pendente =
        t.active() && t.cachedUpdates() && (t.updatesPending() || frame::IsDataSetModified(&t));
    // A goods return asks its own question and does not go through the base class. Answering no
    // saves nothing, and the edit still open is cancelled at the end of this method.
    if (lista_->utiliza_devolucao != 0) {
        if (pendente &&
            plat::messageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                             plat::MsgType::Confirmation, plat::Btn::YesNo) == plat::mrYes) {
            if (editando())
                t.post();
            t.applyUpdates();
        }
    } else {
        forms::TF_DetailGrid2::FormClose(action);
        // The base class has refused the closing, so none of the checks or clean-up below may run.
        if (action == plat::CloseAction::None)
            return;
    }
    if (AtivaOuDesativa) {
        // A refusal returns before the captions are restored and the edit is cancelled, so the
        // window stays open with the user's work in place.
        if (!Verifica_Rateio()) {
            action = plat::CloseAction::None;
            return;
        }
        // After instalments were generated, the list goes back to a plain search so that old
        // filters do not hide them: company key 0, only "Abertos" ticked, the first field and
        // operator, no search word. The search may leave the dataset on another row;
        // prazoMinimoRecusa copes with that by first testing that it is open with pending changes.
        if (gerou_parcela == 1) {
            t.close();
            t.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
            lista_->Combo_Empresa->setKeyValue(plat::Value(0LL));
            lista_->CheckBox1->setChecked(true);
            lista_->CheckBox2->setChecked(false);
            lista_->CheckBox3->setChecked(false);
            lista_->ComboBox1->setItemIndex(0);
            lista_->ComboBox2->setItemIndex(0);
            lista_->Word_Search->clear();
            lista_->B_Pesquisa->click();
        }
        if (prazoMinimoRecusa()) {
            action = plat::CloseAction::None;
            return;
        }
    }
    RestauraLegendasMoeda();
    RegraFechamento();
    // Gravar leaves the record in edit state, so closing has to end it. Whatever was typed and not
    // posted is dropped here.
    if (t.active() && editando())
        t.cancel();
}

// The company's (or the cost rows' commitments') shortest span from
// emission to due date, for a title whose changes are still pending.
bool TF_Titulo_Pagar_Detalhe::prazoMinimoRecusa() {
    // True means the closing is refused and the user has been told why. A closed dataset or a
    // title without pending changes is never refused.
    plat::Query& t = titulo();
    if (!t.active() || !(t.updatesPending() || frame::IsDataSetModified(&t)))
        return false;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG #4044*/ NVL(P.DIAS_MINIMO_VENCIMENTO, 0) MINIMO, "
        "(SELECT NVL(MIN(E.DIAS_MINIMO_VENCIMENTO), -1) FROM TALDA_FIN.PARAMETROS_EMPENHO E "
        "  JOIN TALDA_FIN.CUSTO_TITULO_PAGAR C ON C.CODIGO_EMPENHO = E.CODIGO_EMPENHO "
        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND E.CODIGO_EMPRESA = :EMPRESA) EMPENHO "
        "FROM TALDA_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :LOCAL"));
    q.paramByName(QStringLiteral("CHAVE")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    q.paramByName(QStringLiteral("EMPRESA")).setValue(campo("CODIGO_EMPRESA").value());
    // The commitment limits are looked up with the title's company, but the general limit with the
    // company of its place of collection. Without parameters for the latter there is no limit at
    // all.
    q.paramByName(QStringLiteral("LOCAL")).setValue(campo("CODIGO_EMPRESA_LOCAL").value());
    q.open();
    if (q.isEmpty())
        return false;
    // The commitments win over the company, and -1 marks that none applies, so that a commitment
    // limit of 0 still counts. With a company limit of 5, commitments of 10 and 15 give 10, a
    // commitment of 0 gives 0 and switches the check off, and no match leaves 5.
    qint64 minimo = q.field(0).asInteger();
    if (q.field(1).asInteger() != -1)
        minimo = q.field(1).asInteger();
    const QDate emissao = campo("DATA_EMISSAO").asDateTime().date();
    const QDate vencimento = campo("DATA_VENCIMENTO").asDateTime().date();
    // A missing date counts as a span of 0 days, which falls short of any limit above zero.
    const qint64 dias = emissao.isValid() && vencimento.isValid() ? emissao.daysTo(vencimento) : 0;
    reabre(*Q_Conversao, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
    // With a limit of 10, a span of 10 days passes and 9 is refused. Titles that came from a
    // conversion are exempt, and a row with changes not yet posted is not refused here either.
    if (minimo <= 0 || dias >= minimo || !Q_Conversao->isEmpty() || t.modified())
        return false;
    plat::messageDlg(
        QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo),
        plat::MsgType::Information, plat::Btn::Ok);
    // The date controls are on the first tab, so it is brought forward before one of them gets the
    // focus.
    PageControl1->setActivePage(TabSheet1);
    if (DBDateEdit2->isEnabled())
        DBDateEdit2->setFocus();
    return true;
}

// ------------------------------------------------------------------ saving

void TF_Titulo_Pagar_Detalhe::Gravar(plat::DataSet& dataset) {
    try {
        // A record in browse state has nothing to post, but changes posted earlier may still wait
        // to be applied.
        if (dataset.state() != plat::DataSet::State::Browse)
            dataset.post();
        dataset.applyUpdates();
        // Comes only after applying has succeeded. If applyUpdates throws, the cached changes are
        // still pending and can be saved again once corrected.
        dataset.commitUpdates();
        dataset.edit();
    } catch (...) {
        // A failed post leaves the record in edit state, but a failure after the post leaves it in
        // browse. Edit is opened again in that case so the user can correct the values, and the
        // error still reaches the caller.
        if (dataset.active() && dataset.state() == plat::DataSet::State::Browse)
            dataset.edit();
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick() {
    // Has to stay ahead of the checks below, which read the record and not the controls.
    ExecutaOnExit();
    // Blanks alone count as empty, here and for the title type below.
    if (campo("NUMERO_TITULO").asString().trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    if (campo("CODIGO_ESPECIE").asString().trimmed().isEmpty()) {
        plat::messageDlg(
            QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"),
            plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    // Gravar skips the post for a record in browse state. Opening the edit first makes the post
    // take place, and with it the checks the list runs before a post.
    if (!editando())
        titulo().edit();
    // A goods return is saved without the base class and the window closes at once. If Gravar
    // throws, closeForm is not reached and the window stays open for a correction.
    if (lista_->utiliza_devolucao != 0) {
        Gravar(titulo());
        closeForm();
        return;
    }
    forms::TF_DetailGrid2::B_GravaClick();
}

// The current title is settled first: if Verifica_Rateio refuses, no new title is started and the
// user stays on this one.
void TF_Titulo_Pagar_Detalhe::B_NovoClick() {
    GeraCustoTituloPagar();
    if (!Verifica_Rateio())
        return;
    if (!editando())
        titulo().edit();
    forms::TF_DetailGrid2::B_NovoClick();
    b_parcela->setEnabled(true);
    // The previous title may have left these controls locked, for instance through TravaEmpresa,
    // so they are opened again for the new one.
    DBEdit20->setEnabled(true);
    DBEdit20->setReadOnly(false);
    pinta(DBEdit20, true);
    b_empresa->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit5, DBDateEdit4, DBMemo1, DBMemo2})
        w->setEnabled(true);
}

// The stored row's values become the record's, with nothing written back.
void TF_Titulo_Pagar_Detalhe::RecarregaTituloPagar() {
    plat::Query& t = titulo();
    plat::Query linha;
    // VALOR_LIQUIDO and VALOR_ATUALIZADO come from the same function call, so after a reload both
    // show the same amount. The left join keeps the row of a title whose type is not found.
    linha.sql().setText(
        QStringLiteral("SELECT /*PRG #4043*/ T.*, E.CODIGO_ESPECIE, "
                       "PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, "
                       "CAST(TRUNC(SYSDATE()) AS TIMESTAMP)) VALOR_LIQUIDO, "
                       "PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, "
                       "CAST(TRUNC(SYSDATE()) AS TIMESTAMP)) VALOR_ATUALIZADO "
                       "FROM TALDA_FIN.TITULO_PAGAR T LEFT JOIN TALDA_FIN.ESPECIE_TITULO E "
                       "ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
                       "WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
    linha.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    linha.open();
    // A title still being inserted is left alone, since replacing its row would lose what was
    // typed. When no stored row is found, the record also keeps its values.
    if (!linha.isEmpty() && t.state() != plat::DataSet::State::Insert) {
        std::vector<std::pair<QString, plat::Value>> valores;
        // Names are put in upper case because the values are handed over by column name, not by
        // position.
        for (int i = 0; i < linha.fieldCount(); ++i)
            valores.emplace_back(linha.field(i).fieldName().toUpper(), linha.field(i).value());
        t.replaceCurrentRow(valores);
    }
    // The cost rows are read again even when the title itself was not replaced, and RegraReleitura
    // runs last so that it finds both up to date.
    reabre(*Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR",
           campo("SEQUENCIAL_TITULO_PAGAR").value());
    RegraReleitura();
}

}  // namespace payables
