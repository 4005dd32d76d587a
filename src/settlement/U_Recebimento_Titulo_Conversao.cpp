/*
 * Converts the receivable titles gathered in the work table (the origins) into new titles entered
 * on this screen (the destinations), and records a conversion that ties both sides together. The
 * origins are read from the receipt screen's Q_Recebimento_Titulo, while the new titles sit in
 * Q_Titulo_Destino and are edited through the detail form. FormShow opens the screen's
 * transaction. From there B_OKClick compares the two totals, writes the conversion and confirms,
 * or Cancelar_Operacao undoes everything and drops the list. encerrado_ marks that one of these
 * has already happened, so that FormClose does not cancel a second time.
 */
#include "settlement/U_Recebimento_Titulo_Conversao.h"

#include <QHBoxLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "settlement/U_RRelatorioNotaPromissoria.h"
#include "settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "settlement/ValoresLiquidacao.h"
#include "ui/Menus.h"

namespace settlement {

// Set by the constructor and cleared by the destructor, so it is null while no such screen exists.
TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao = nullptr;

namespace {

// The columns that the insert and the update of a new title write. Each name serves both as table
// column and as parameter, so it must also be a field of Q_Titulo_Destino. Descriptions that come
// from the joins stay out of the list, since they are not columns of TITULO_RECEBER.
const char* const kColunasDestino[] = {"SEQUENCIAL_TITULO_RECEBER",
                                       "NUMERO_TITULO",
                                       "CODIGO_EMPRESA",
                                       "CODIGO_EMPRESA_LOCAL",
                                       "CODIGO_EMPRESA_ORIGEM",
                                       "ORIGEM",
                                       "CODIGO_INDICE",
                                       "DATA_EMISSAO",
                                       "CODIGO_CLIENTE",
                                       "CODIGO_EMPENHO",
                                       "CODIGO_REPRESENTANTE",
                                       "ID_ESPECIE_COBRANCA",
                                       "MULTA",
                                       "MORA_DIARIA",
                                       "DESCONTO",
                                       "ABATIMENTO",
                                       "DESPESAS",
                                       "NUMERO_TITULO_BANCO",
                                       "SEQUENCIAL_ESPECIE_TITULO",
                                       "VALOR",
                                       "DATA_VENCIMENTO_ORIGINAL",
                                       "DATA_VENCIMENTO",
                                       "DATA_DESCONTO",
                                       "CODIGO_BANCO",
                                       "OBSERVACAO",
                                       "JUROS",
                                       "JUROS_BANCO",
                                       "JUROS_CHEQUE",
                                       "JUROS_DINHEIRO",
                                       "SITUACAO"};

// Gives the SQL expression for a column's value, chosen by the name's prefix: VALOR becomes
// :VALOR, while DATA_VENCIMENTO becomes DATE_TRUNC('day', CAST(:DATA_VENCIMENTO AS timestamp)). A
// new date column gets its time cut off only if its name starts with DATA_.
QString valorDestino(const QString& c) {
    if (c.startsWith(QLatin1String("DATA_")))
        return QStringLiteral("DATE_TRUNC('day', CAST(:%1 AS timestamp))").arg(c);
    return QLatin1Char(':') + c;
}

// A null amount counts as zero. The totals depend on this, because SUM over no rows returns null.
plat::Currency moedaDestino(const plat::Value& v) {
    return v.isNull() ? plat::Currency() : v.toCurrency();
}

// What the conversion settles of each origin: its gross as the screen shows it.
std::vector<BaixaDocumento> baixasOrigem(const plat::DataSet& w) {
    // The dataset is const here, so rows are read by index instead of by moving its cursor.
    std::vector<BaixaDocumento> baixas;
    const int chave = w.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    const int bruto = w.fieldByName(QStringLiteral("VALOR_BRUTO")).index();
    for (int r = 0; r < w.recordCount(); ++r)
        baixas.push_back({w.valueAt(r, chave).toInt(), moedaDestino(w.valueAt(r, bruto))});
    return baixas;
}

}  // namespace

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(QWidget* owner)
    : forms::TFilter(owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao"));
    setCaption(QStringLiteral("Detalhes Recebimento"));
    // Takes away the title bar's close button hint, which steers the user to OK or cancel.
    // FormClose still deals with a close that comes some other way.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    F_Recebimento_Titulo_Conversao = this;

    Q_Total = std::make_unique<plat::Query>();
    Q_Total->setName(QStringLiteral("Q_Total"));
    // Sums the whole work table with no filter, so the result is a single row, whose VALOR is null
    // when the table is empty. It reads the table and not the dataset, so a change in
    // Q_Recebimento_Titulo counts only once it is written and this query is reopened.
    Q_Total->sql().setText(
        QStringLiteral("SELECT /*PRG# 8003*/ SUM(W.VALOR_BRUTO) VALOR FROM WORK_RECEBIMENTO W"));
    // Set at each opening, because the query is closed and reopened whenever the total must be
    // refreshed.
    Q_Total->afterOpen = [](plat::DataSet& ds) {
        ds.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral(",0.00"));
    };
    DS_Total = std::make_unique<plat::DataSource>(Q_Total.get());

    Q_Titulo_Destino = std::make_unique<plat::Query>();
    Q_Titulo_Destino->setName(QStringLiteral("Q_Titulo_Destino"));
    // Keys come from a sequence, so the condition on -1 is there to match no title: the list opens
    // empty but with all its fields. The left joins add the descriptions that the screens show
    // beside the codes.
    Q_Titulo_Destino->sql().setText(QStringLiteral(
        "SELECT /*PRG# 8003*/ T.*, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n"
        "       SUBSTR(TALDA_FIN.DESCRICAO_REPRESENTANTE(NVL(T.CODIGO_REPRESENTANTE, 0)), 1, 40)\n"
        "           RAZAO_SOCIAL_REPRESENTANTE,\n"
        "       EM.DESCRICAO DESCRICAO_EMPENHO, EP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,\n"
        "       I.DESCRICAO DESCRICAO_INDICE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
        "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA\n"
        "  FROM TALDA_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN TALDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
        "T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN TALDA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        "  LEFT JOIN TALDA_FIS.EMPRESA EP ON EP.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  LEFT JOIN TALDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        "  LEFT JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  LEFT JOIN TALDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
        "T.ID_ESPECIE_COBRANCA\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = -1"));
    // The three lists are built in one pass over the same array, which keeps columns and values in
    // the same order in the INSERT.
    QStringList colunas, valores, sets;
    for (const char* c : kColunasDestino) {
        const QString n = QLatin1String(c);
        colunas << n;
        valores << valorDestino(n);
        sets << n + QStringLiteral(" = ") + valorDestino(n);
    }
    Upd_Titulo_Destino.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.TITULO_RECEBER (%1) VALUES (%2)")
            .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    // The SET part also writes the key, so the WHERE looks the row up by the value the key had
    // before the edit, the OLD_ parameter.
    Upd_Titulo_Destino.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.TITULO_RECEBER SET %1 WHERE SEQUENCIAL_TITULO_RECEBER = "
                       ":OLD_SEQUENCIAL_TITULO_RECEBER")
            .arg(sets.join(QStringLiteral(", "))));
    Upd_Titulo_Destino.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
                       ":OLD_SEQUENCIAL_TITULO_RECEBER"));
    // Edits stay in the dataset until they are applied, and the update object provides the
    // statements, since the select joins several tables and only TITULO_RECEBER is to be written.
    Q_Titulo_Destino->setCachedUpdates(true);
    Q_Titulo_Destino->setUpdateObject(&Upd_Titulo_Destino);
    // These three handlers work as a chain: the first computes the remaining value while the new
    // row is not there yet, the second fills the row with it, and the third validates the row and
    // can stop the post.
    Q_Titulo_Destino->beforeInsert = [this](plat::DataSet&) { Q_Titulo_DestinoBeforeInsert(); };
    Q_Titulo_Destino->afterInsert = [this](plat::DataSet&) { Q_Titulo_DestinoAfterInsert(); };
    Q_Titulo_Destino->beforePost = [this](plat::DataSet&) { Q_Titulo_DestinoBeforePost(); };
    Q_Titulo_Destino->afterOpen = [](plat::DataSet& ds) {
        for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"})
            ds.fieldByName(QLatin1String(c)).setDisplayFormat(QStringLiteral(",0.00"));
        ds.fieldByName(QStringLiteral("MORA_DIARIA")).setDisplayFormat(QStringLiteral(",0.0000"));
    };
    DS_Titulo_Destino = std::make_unique<plat::DataSource>(Q_Titulo_Destino.get());

    lbCliente = new plat::Label(QStringLiteral("lbCliente"), QString(), body());
    bodyLayout()->addWidget(lbCliente);
    const std::vector<plat::GridColumn> colunasGrade = {
        {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60},
        {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), 70},
        {QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 60},
        {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número Titulo"), 100},
        {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 80}};

    // Both grids start from a copy of the same five columns and differ in the last: origins show
    // VALOR_BRUTO, which Q_Total sums, and new titles show VALOR, which somaDestinos sums.
    auto c1 = colunasGrade;
    c1.push_back({QStringLiteral("VALOR_BRUTO"), QStringLiteral("Valor"), 90});
    const GradeTrabalho trabalho = MontaGradeTrabalho(body(), QStringLiteral("Origem"), c1);
    auto* origem = trabalho.grupo;
    auto* lo = trabalho.layout;
    DBGrid1 = trabalho.grade;
    auto* bo = new QHBoxLayout();
    b_exclui_origem =
        new plat::SpeedButton(QStringLiteral("b_exclui_origem"), QStringLiteral("E&xclui"), origem);
    b_exclui_origem->setHint(QStringLiteral("Exclui o registro corrente"));
    DBText1 = new plat::DBText(QStringLiteral("DBText1"), origem);
    // Bound to the query, so reopening Q_Total is enough to refresh it. The total of the new
    // titles is a plain label that Total_Titulo has to set.
    DBText1->setDataField(DS_Total.get(), QStringLiteral("VALOR"));
    bo->addWidget(b_exclui_origem);
    bo->addStretch();
    bo->addWidget(DBText1);
    lo->addLayout(bo);
    bodyLayout()->addWidget(origem, 1);

    auto* destino =
        new plat::GroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Destino"), body());
    auto* ld = new QVBoxLayout(destino);
    DBGrid2 = new plat::DBGrid(QStringLiteral("DBGrid2"), destino);
    auto c2 = colunasGrade;
    // Index 3 is NUMERO_TITULO in colunasGrade. Reordering that list would put this title on
    // another column.
    c2[3].title = QStringLiteral("Número Título");
    c2.push_back({QStringLiteral("VALOR"), QStringLiteral("Valor"), 90});
    DBGrid2->setColumns(c2);
    // Titles are changed through the detail form, not in the grid's cells.
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(DS_Titulo_Destino.get());
    ld->addWidget(DBGrid2);
    auto* bd = new QHBoxLayout();
    b_adiciona =
        new plat::SpeedButton(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"), destino);
    b_adiciona->setHint(QStringLiteral("Adiciona registros"));
    b_modifica =
        new plat::SpeedButton(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), destino);
    b_modifica->setHint(QStringLiteral("Modifica o registro corrente"));
    b_exclui =
        new plat::SpeedButton(QStringLiteral("b_exclui"), QStringLiteral("&Exclui"), destino);
    b_exclui->setHint(QStringLiteral("Exclui o registro corrente"));
    B_Imprime =
        new plat::SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("Im&prime"), destino);
    B_Imprime->setHint(QStringLiteral("Imprime os titulos"));
    lbTotalTitulo =
        new plat::Label(QStringLiteral("lbTotalTitulo"), QStringLiteral("0.00"), destino);
    for (QWidget* b : std::initializer_list<QWidget*>{b_adiciona, b_modifica, b_exclui, B_Imprime})
        bd->addWidget(b);
    bd->addStretch();
    bd->addWidget(lbTotalTitulo);
    ld->addLayout(bd);
    bodyLayout()->addWidget(destino, 1);

    auto* menuOrigem = new plat::PopupMenu(QStringLiteral("PopupMenu1"), DBGrid1);
    menuOrigem->addItem(QStringLiteral("Exclui1"), QStringLiteral("E&xclui"),
                        QStringLiteral("Ctrl+Del"), [this] {
                            // The shortcut goes through the button, so it is ignored while the
                            // button is disabled and otherwise runs the same handler.
                            if (b_exclui_origem->isEnabled())
                                b_exclui_origem->click();
                        });
    plat::attachPopup(DBGrid1, menuOrigem);
    auto* menuDestino = new plat::PopupMenu(QStringLiteral("PopupMenu2"), DBGrid2);
    const std::pair<const char*, plat::SpeedButton*> itens[] = {
        {"Ins", b_adiciona}, {"Enter", b_modifica}, {"Ctrl+Del", b_exclui}};
    // Each item takes its name and text from its button: b_adiciona gives an item named
    // b_adiciona1, with the button's caption and the shortcut Ins.
    for (const auto& [atalho, botao] : itens) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain
        // pointer. It is captured by value, because the lambda outlives the loop.
        plat::SpeedButton* b = botao;
        menuDestino->addItem(b->objectName() + QStringLiteral("1"), b->text(),
                             QLatin1String(atalho), [b] {
                                 if (b->isEnabled())
                                     b->click();
                             });
    }
    plat::attachPopup(DBGrid2, menuDestino);
    DBGrid2->onDblClick = [this](QWidget&) {
        if (b_modifica->isEnabled())
            b_modifica->click();
    };
    b_exclui_origem->onClick = [this](QWidget&) { b_exclui_origemClick(); };
    b_adiciona->onClick = [this](QWidget&) { b_adicionaClick(); };
    b_modifica->onClick = [this](QWidget&) { b_modificaClick(); };
    b_exclui->onClick = [this](QWidget&) { b_excluiClick(); };
    B_Imprime->onClick = [this](QWidget&) { B_ImprimeClick(); };
    resize(760, 600);
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() {
    // Clears the global only if it still points here, so destroying an older instance does not
    // wipe the pointer to a newer one.
    if (F_Recebimento_Titulo_Conversao == this)
        F_Recebimento_Titulo_Conversao = nullptr;
}

void TF_Recebimento_Titulo_Conversao::FormCreate() {
    forms::TFilter::FormCreate();
    // The add, change and delete handlers and the check before posting dereference this global
    // without testing it, so the detail form has to exist before any of them can run.
    F_Recebimento_Titulo_Conversao_Detalhe =
        plat::Form::create<TF_Recebimento_Titulo_Conversao_Detalhe>(this);
}

void TF_Recebimento_Titulo_Conversao::FormShow() {
    forms::TFilter::FormShow();
    // The flag may still be true from an earlier showing. Left so, FormClose would skip the cancel
    // and the screen's transaction would stay undecided.
    encerrado_ = false;
    // Opened before the user can touch anything, so that whatever is done on the screen falls
    // inside what confirmaTela or desfazTela decides.
    transacao_.abreTela();
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    // The client shown is that of the current origin row, or null when there are no origins.
    // Client 15 named Silva would read "15 - Silva"; a name that is not found leaves the part
    // after the dash blank.
    const plat::Value cliente =
        w.isEmpty() ? plat::Value() : w.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value();
    const plat::Value nome =
        frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_CLIENTE"), QString(), cliente);
    lbCliente->setCaption(cliente.toString() + QStringLiteral(" - ") +
                          (nome.isNull() ? QString() : nome.toString()));
    // Closed first because it may still be open with the sum of an earlier showing.
    Q_Total->close();
    Q_Total->open();
    Total_Titulo();
}

// Adds up VALOR over the rows held in the dataset, so new titles count even before they are
// applied. Returns zero while the list is not open, which lets FormShow call it at any time.
plat::Currency TF_Recebimento_Titulo_Conversao::somaDestinos() const {
    plat::Currency total;
    const plat::Query& d = *Q_Titulo_Destino;
    if (!d.active())
        return total;
    const int col = d.fieldByName(QStringLiteral("VALOR")).index();
    for (int r = 0; r < d.recordCount(); ++r)
        total += moedaDestino(d.valueAt(r, col));
    return total;
}

// Nothing is bound to the label, so each handler that may change the list calls this at its end.
void TF_Recebimento_Titulo_Conversao::Total_Titulo() {
    lbTotalTitulo->setCaption(plat::fmt::formatFloat(QStringLiteral(",0.00"), somaDestinos()));
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick() {
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    // The popup shortcut reaches this as well as the button, so an empty list has to be ignored
    // here.
    if (!w.active() || w.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    // The screen's work takes the deletion; its OK or its cancel decides.
    ExcluiNaTransacao(w);
    // The sum comes from the table, so it is read again only after the deletion has been made
    // there.
    Q_Total->close();
    Q_Total->open();
}

// Works out what is still to be covered by the title about to be inserted. It must run before the
// insert, while the sum holds just the titles already on the list: origins of 1000.00 with titles
// of 300.00 and 250.00 leave 450.00. The result is negative when the titles already exceed the
// origins.
void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoBeforeInsert() {
    const plat::Value total =
        Q_Total->active() && !Q_Total->isEmpty() ? Q_Total->field(0).value() : plat::Value();
    valor_novo_titulo = (moedaDestino(total) - somaDestinos()).toDouble();
}

// Fills the new row with defaults, most of them copied from the origins, so the user starts from a
// nearly complete title.
void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoAfterInsert() {
    plat::Query& d = *Q_Titulo_Destino;
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    auto set = [&d](const char* c, const plat::Value& v) {
        d.fieldByName(QLatin1String(c)).setValue(v);
    };
    // Reads the current origin row. With several origins, the copied fields come from whichever is
    // current, and with none they are null.
    auto origem = [&w](const char* c) {
        return w.isEmpty() ? plat::Value() : w.fieldByName(QLatin1String(c)).value();
    };
    // The key is drawn now because it also becomes the title number: key 5021 gives number "5021".
    // A sequence does not take values back, so a cancelled title leaves a gap.
    const qint64 chave = frame::NextSequenceValue(QStringLiteral("TALDA_FIN.sq_titulo_receber"));
    set("SEQUENCIAL_TITULO_RECEBER", plat::Value(static_cast<long long>(chave)));
    set("NUMERO_TITULO", plat::Value(QString::number(chave)));
    set("CODIGO_EMPRESA", origem("CODIGO_EMPRESA"));
    set("CODIGO_EMPRESA_LOCAL", origem("CODIGO_EMPRESA"));
    set("CODIGO_EMPRESA_ORIGEM", origem("CODIGO_EMPRESA"));
    set("ORIGEM", plat::Value(QStringLiteral("D")));
    set("CODIGO_INDICE", origem("CODIGO_INDICE"));
    set("DATA_EMISSAO", origem("DATA"));
    set("CODIGO_CLIENTE", origem("CODIGO_CLIENTE"));
    set("CODIGO_EMPENHO", origem("CODIGO_EMPENHO"));
    set("CODIGO_REPRESENTANTE", origem("CODIGO_REPRESENTANTE"));
    set("ID_ESPECIE_COBRANCA", origem("ID_ESPECIE_COBRANCA"));
    // Starts the charges and deductions at zero instead of null.
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"})
        set(c, plat::Value(plat::Currency()));
    set("NUMERO_TITULO_BANCO", plat::Value(QStringLiteral(".")));
    // The default species is proposed only if it exists in ESPECIE_TITULO; otherwise code and
    // description are left for the user. Both are display fields, and the species key that gets
    // saved is filled in before the post.
    const plat::Value descricao = frame::LookupValue(
        QStringLiteral("TALDA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("CODIGO_ESPECIE"), QString(), plat::Value(QStringLiteral("NPR")));
    if (!descricao.isNull()) {
        set("CODIGO_ESPECIE", plat::Value(QStringLiteral("NPR")));
        set("DESCRICAO_ESPECIE_TITULO", descricao);
    }
    // The remainder travelled as a double, so it is rounded back to cents. A negative one becomes
    // zero: origins of 1000.00 against titles of 1020.00 give -20.00, and the new title starts at
    // 0.00.
    const plat::Currency resto = plat::Currency::fromDouble(valor_novo_titulo).rounded(2);
    set("VALOR", plat::Value(resto > plat::Currency() ? resto : plat::Currency()));
}

// Completes and validates a title before it is posted. Each refusal shows its own message and then
// throws SilentAbort, which stops the post without a second error message.
void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoBeforePost() {
    plat::Query& d = *Q_Titulo_Destino;
    const auto& detalhe = *F_Recebimento_Titulo_Conversao_Detalhe;
    // The user works with the species code, but the table stores its key. It is looked up on each
    // post, so changing the code also changes the key.
    d.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
                                     QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                     QStringLiteral("CODIGO_ESPECIE"), QString(),
                                     d.fieldByName(QStringLiteral("CODIGO_ESPECIE")).value()));
    const plat::Value empenho = d.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
    plat::Query g;
    // Accepts only a CODIGO_EMPENHO whose group has type R or I. A null one matches no row in SQL,
    // so it is refused here too.
    g.sql().setText(QStringLiteral(
        "SELECT /*PRG# 8004*/ 1 FROM TALDA_GER.EMPENHO E\n"
        "  JOIN TALDA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
        " WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.TIPO IN ('R', 'I')"));
    g.paramByName(QStringLiteral("EMPENHO")).setValue(empenho);
    g.open();
    // Any nonzero setting picks the accounting wording of the message, while the further check
    // below runs only when the setting is exactly 1.
    const bool unificado = detalhe.plano_contas_unificado != 0;
    if (g.isEmpty()) {
        plat::messageDlg(unificado ? QStringLiteral("A conta Contábil deve pertencer a um grupo do "
                                                    "tipo 'Receitas' ou 'Não Operacionais' !")
                                   : QStringLiteral("O empenho deve pertencer a um grupo de "
                                                    "empenho do tipo 'Receitas' ou 'Não "
                                                    "Operacionais' !"),
                         plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    if (detalhe.plano_contas_unificado != 1 || empenho.isNull())
        return;
    // With the unified plan the code must also be the CONTA of an accounting account. The EMPENHO
    // must be active with TIPO_EMPENHO_FINANCEIRO 1, and the account must have POSSUI_FILHOS equal
    // to 0 and belong to the title's company or to one that FILIAL links to it. EMPRESA appears
    // twice in the text but is set once, by name.
    plat::Query c;
    c.sql().setText(QStringLiteral(
        "SELECT /*PRG# 8004*/ 1 FROM TALDA_GER.EMPENHO E\n"
        "  JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO\n"
        " WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
        "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN\n"
        "        (SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = "
        ":EMPRESA))\n"
        "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"));
    c.paramByName(QStringLiteral("EMPENHO")).setValue(empenho);
    c.paramByName(QStringLiteral("EMPRESA"))
        .setValue(d.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    c.open();
    if (c.isEmpty()) {
        plat::messageDlg(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não "
                                        "visível no Módulo Financeiro! É necessário configurá-la "
                                        "no cadastro de Plano de Contas! "),
                         plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick() {
    F_Recebimento_Titulo_Conversao_Detalhe->NovoRegistro(*Q_Titulo_Destino);
    // Recomputed whatever the user did in the detail form; if nothing was added, the label just
    // gets the same total.
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick() {
    // Enter and a double click on the grid end up here too, even with nothing to modify.
    if (Q_Titulo_Destino->isEmpty())
        return;
    F_Recebimento_Titulo_Conversao_Detalhe->AlteraRegistro(*Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick() {
    plat::Query& d = *Q_Titulo_Destino;
    if (d.isEmpty())
        return;
    F_Recebimento_Titulo_Conversao_Detalhe->ExcluiRegistro(d);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::B_ImprimeClick() {
    plat::Query& d = *Q_Titulo_Destino;
    if (d.isEmpty())
        return;
    // The report call takes no arguments, so the title is handed over through list 0. Clearing it
    // first keeps keys from an earlier use out of this print, and only the current row's key is
    // added.
    frame::ClearInList(0);
    frame::AddToInList(0, d.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
    ImprimeNotasPromissorias();
}

// Checks, writes and confirms, in that order. A failed check returns with the screen still open
// and its transaction undecided, so the user can correct the titles and press OK again.
void TF_Recebimento_Titulo_Conversao::B_OKClick() {
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    plat::Query& d = *Q_Titulo_Destino;
    // Refuses only when both sides are empty. If just one is, the comparison of totals decides:
    // origins of 100.00 with no new titles are stopped there, as 100.00 against 0.00.
    if (d.isEmpty() && (!w.active() || w.isEmpty())) {
        plat::messageDlg(QStringLiteral("Dados inválidos ! Processo Cancelado."),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    // Read again so that the comparison uses what the work table holds now, not the sum last
    // shown.
    Q_Total->close();
    Q_Total->open();
    const plat::Value total = Q_Total->isEmpty() ? plat::Value() : Q_Total->field(0).value();
    // Compared as the user reads them: at cents.
    if (plat::fmt::formatFloat(QStringLiteral(",##0.00"), somaDestinos()) !=
        plat::fmt::formatFloat(QStringLiteral(",##0.00"), moedaDestino(total))) {
        // For instance, 150.004 against 150.00 passes, since both read 150.00, while 150.01
        // against 150.00 ends here.
        plat::messageDlg(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem "
                                        "ser diferentes !\nProcessamento Cancelado."),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    // An exception here leaves before encerrado_ is set, so the screen's transaction stays open
    // and closing the screen still cancels it.
    gravaConversao();
    // Set before the commit because both outcomes settle the transaction: after a success there is
    // nothing to undo, and a failure is dealt with in the catch below. FormClose must not cancel
    // in either case.
    encerrado_ = true;
    try {
        transacao_.confirmaTela();
    } catch (...) {
        // A commit that fails undoes the whole conversion: the screen goes with
        // it, and the destination list forgets its titles.
        DescartaLista(*Q_Titulo_Destino);
        setModalResult(plat::mrCancel);
        throw;
    }
    // Clicked only after the commit, so the receipt screen's action runs against the confirmed
    // conversion.
    F_Recebimento_Titulo->b_executa->click();
    setModalResult(plat::mrOk);
}

// The conversion and one item per origin and per new title, all or nothing,
// for origins that still have open what the screen converts. A refusal or an
// error undoes only what this wrote: the new titles stay for the user to
// correct or cancel.
void TF_Recebimento_Titulo_Conversao::gravaConversao() {
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    plat::Query& d = *Q_Titulo_Destino;
    TransacaoLiquidacao ok("recebimento_titulo_conversao_ok");
    ok.executa([&] {
        // Comes before the first write, so a refused origin stops the conversion with nothing
        // recorded.
        if (w.active())
            TravaTitulos(ok.banco(), baixasOrigem(w));
        const qint64 chave =
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.sq_conversao_titulo_receber"));
        plat::Query cab;
        cab.sql().setText(QStringLiteral(
            "INSERT INTO TALDA_FIN.CONVERSAO_TITULO_RECEBER /*PRG# 8003*/\n"
            "  (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES (:CHAVE, :DATA, :CLIENTE)"));
        cab.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
        // The header takes its date and client from the current origin row, or from the current
        // new title when there are no origins. B_OKClick has made sure that at least one side has
        // a row.
        const bool temOrigem = w.active() && !w.isEmpty();
        const plat::Query& base = temOrigem ? w : d;
        // The same date has a different name on each side: DATA in the work, DATA_EMISSAO in a
        // title.
        cab.paramByName(QStringLiteral("DATA"))
            .setAsDateTime(base.fieldByName(temOrigem ? QStringLiteral("DATA")
                                                      : QStringLiteral("DATA_EMISSAO"))
                               .asDateTime());
        cab.paramByName(QStringLiteral("CLIENTE"))
            .setValue(base.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
        cab.execSql();
        // Writes what is still pending in the work within this same transaction, then clears the
        // list of pending changes.
        if (w.updatesPending())
            w.applyUpdates();
        w.commitUpdates();
        // One statement serves both loops. Each item fills either the origin or the destination,
        // never both, and they share the conversion's key: three origins and two new titles give
        // five items.
        plat::Query item;
        item.sql().setText(QStringLiteral(
            "INSERT INTO TALDA_FIN.ITEM_CONVERSAO_RECEBER /*PRG# 8003*/\n"
            "  (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM,\n"
            "   SEQUENCIAL_TITULO_DESTINO, CODIGO_TIPO_BAIXA)\n"
            "VALUES (NEXTVAL('TALDA_FIN.SQ_ITEM_CONVERSAO_RECEBER'), :CHAVE, :ORIGEM, :DESTINO, "
            ":TIPO)"));
        item.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
        if (temOrigem) {
            const int colTitulo =
                w.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
            const int colTipo = w.fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).index();
            for (int r = 0; r < w.recordCount(); ++r) {
                item.paramByName(QStringLiteral("ORIGEM")).setValue(w.valueAt(r, colTitulo));
                // Parameters keep their values between executions, so the side that does not apply
                // is set to null explicitly.
                item.paramByName(QStringLiteral("DESTINO")).setValue(plat::Value());
                item.paramByName(QStringLiteral("TIPO")).setValue(w.valueAt(r, colTipo));
                item.execSql();
            }
        }
        const int colDestino = d.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
        // A new title is not being settled, so its item carries no settlement type; only origins
        // bring one from the work.
        for (int r = 0; r < d.recordCount(); ++r) {
            item.paramByName(QStringLiteral("ORIGEM")).setValue(plat::Value());
            item.paramByName(QStringLiteral("DESTINO")).setValue(d.valueAt(r, colDestino));
            item.paramByName(QStringLiteral("TIPO")).setValue(plat::Value());
            item.execSql();
        }
    });
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick() {
    Cancelar_Operacao();
    // Tells FormClose that the undo is already done.
    encerrado_ = true;
    setModalResult(plat::mrCancel);
}

// Everything since the screen opened goes, the titles made on it with the
// rest. The origins stay in the work table; the next settlement clears them.
void TF_Recebimento_Titulo_Conversao::Cancelar_Operacao() {
    // Undoes the database side first, then empties the list, which would otherwise go on showing
    // titles that no longer exist.
    transacao_.desfazTela();
    DescartaLista(*Q_Titulo_Destino);
}

void TF_Recebimento_Titulo_Conversao::FormClose(plat::CloseAction& action) {
    forms::TFilter::FormClose(action);
    // Catches a close that went through neither OK nor cancel and treats it as a cancel, so the
    // transaction opened by FormShow does not stay open.
    if (!encerrado_ && modalResult() != plat::mrOk)
        Cancelar_Operacao();
}

}  // namespace settlement
