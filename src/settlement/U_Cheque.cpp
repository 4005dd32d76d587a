/*
 * Shows a company's cheques in a searchable list and feeds the detail form that edits one of them.
 * The filter controls become SQL conditions in CriterioExtra, which abreComCriterio puts into a
 * query's original text before binding the values and opening it. The list runs on Q_Grid;
 * changing or deleting loads the current row into the cached query Q_Cheque, which the detail form
 * shares. Hooks on Q_Cheque fill in a new cheque and check it before each post. A cheque reader
 * can fill the filter boxes and start the search, and its port is handed over while the detail is
 * up.
 */
#include "settlement/U_Cheque.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "core/Error.h"
#include "db/Field.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "settlement/U_Cheque_Detalhe.h"
#include "settlement/U_Leitor_Cheque.h"
#include "ui/Application.h"
#include "ui/Containers.h"
#include "ui/Dialogs.h"

namespace settlement {

// Set by the constructor and cleared by the destructor if it still points to that form.
TF_Cheque* F_Cheque = nullptr;
// Created by the list's constructor and released in its FormDestroy, so it is null once the list
// is gone; the post checks test for that.
TF_Cheque_Detalhe* F_Cheque_Detalhe = nullptr;

namespace {

// Place in both queries where the search conditions go. It is an SQL comment, so a text in which
// it was not replaced still runs, with no extra condition.
const QString kMarcador = QStringLiteral("--#CRITERIO_EXTRA#");
// These three texts are both the items of ComboBox1 and the values its text is compared with, so
// the same constant has to serve in both places.
const QString kChave = QStringLiteral("Chave");
const QString kNumeroCheque = QStringLiteral("Número Cheque");
const QString kCodigoBarra = QStringLiteral("Código de Barra");

// The three flags pick states that do not overlap: unsettled and due today or later, unsettled and
// due before today, and settled whatever the due date. A cheque due yesterday is overdue, one due
// today is still open. A null flag counts as 'S'. The plain joins drop a cheque that has no
// matching empenho, client, bank or company, while the left joins keep it with empty columns.
const char* const kGrid = R"(/*PRG #3479*/
SELECT C.SEQUENCIAL_CHEQUE_PRE, C.CODIGO_CLIENTE, C.CODIGO_TIPO_BAIXA, C.CODIGO_BANCO,
       C.NUMERO_CHEQUE, C.NUMERO_CONTA, C.VALOR, C.VENCIMENTO, C.DATA_BAIXA, C.VALOR_BAIXADO,
       C.CODIGO_AGENCIA, C.PORTADOR, C.CODIGO_EMPRESA, C.CODIGO_CLIENTE_EMITENTE, C.CODIGO_BARRA,
       EM.DESCRICAO EMPENHO, CL.RAZAO_SOCIAL CLIENTE, CE.RAZAO_SOCIAL EMITENTE, I.CIFRA,
       PKG_CHEQUE_PRE.ABERTO(C, TRUNC(SYSDATE())) VALOR_ABERTO,
       PKG_CHEQUE_PRE.ATUALIZADO(C, P, TRUNC(SYSDATE())) VALOR_ATUALIZADO
  FROM TALDA_FIN.CHEQUE_PRE C
  JOIN TALDA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = C.CODIGO_EMPENHO
  JOIN TALDA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE
  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  JOIN TALDA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = C.CODIGO_EMPRESA_LOCAL
  JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
  LEFT JOIN TALDA_FIN.INDICE I ON I.CODIGO_INDICE = C.CODIGO_INDICE
  LEFT JOIN TALDA_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = C.CODIGO_CLIENTE_EMITENTE
  LEFT JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = C.CODIGO_REPRESENTANTE
  LEFT JOIN TALDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN TALDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO
  LEFT JOIN TALDA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
 WHERE C.CODIGO_EMPRESA = :empresa
   AND ((NVL(CAST(:ABERTO AS varchar), 'S') = 'S' AND C.DATA_BAIXA IS NULL AND C.VENCIMENTO >= TRUNC(SYSDATE()))
     OR (NVL(CAST(:VENCIDO AS varchar), 'S') = 'S' AND C.DATA_BAIXA IS NULL AND C.VENCIMENTO < TRUNC(SYSDATE()))
     OR (NVL(CAST(:LIQUIDADO AS varchar), 'S') = 'S' AND C.DATA_BAIXA IS NOT NULL))
--#CRITERIO_EXTRA#
/* Clausula ORDER BY */
ORDER BY C.VENCIMENTO, C.SEQUENCIAL_CHEQUE_PRE)";

// The alias C has to stay the same as in kGrid, because the conditions built for the list, such as
// C.CODIGO_BANCO = :CODIGO_BANCO, are put into this text as well.
const char* const kCheque = R"(SELECT C.*,
       SUBSTR(TRIM(PKG_CHEQUE_PRE.ORIGEM_CHEQUE_PRE(C.SEQUENCIAL_CHEQUE_PRE)), 1, 2048) ORIGEM,
       PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE())) VALOR_ABERTO,
       PKG_CHEQUE_PRE.VALOR_ATUALIZADO(C.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE())) VALOR_ATUALIZADO
  FROM TALDA_FIN.V_CHEQUE_PRE C
 WHERE C.SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE
   AND C.CODIGO_EMPRESA = :EMPRESA
--#CRITERIO_EXTRA#)";

// Written on insert and on change; the key, the company, the settlement
// date and the creation stamp only on insert.
const QStringList kColunasAlteradas = {
    QStringLiteral("CODIGO_EMPRESA_LOCAL"),
    QStringLiteral("CODIGO_CLIENTE"),
    QStringLiteral("CODIGO_CLIENTE_EMITENTE"),
    QStringLiteral("CODIGO_REPRESENTANTE"),
    QStringLiteral("CODIGO_BANCO"),
    QStringLiteral("CODIGO_AGENCIA"),
    QStringLiteral("SEQUENCIAL_AGENCIA"),
    QStringLiteral("NUMERO_CONTA"),
    QStringLiteral("NUMERO_CHEQUE"),
    QStringLiteral("CODIGO_BARRA"),
    QStringLiteral("TIPO_PESSOA"),
    QStringLiteral("CPF"),
    QStringLiteral("VALOR"),
    QStringLiteral("DATA"),
    QStringLiteral("VENCIMENTO_ORIGINAL"),
    QStringLiteral("VENCIMENTO"),
    QStringLiteral("VALOR_BAIXADO"),
    QStringLiteral("CODIGO_TIPO_BAIXA"),
    QStringLiteral("CODIGO_REPRESENTANTE_BAIXA"),
    QStringLiteral("DATA_DEVOLUCAO"),
    QStringLiteral("ACRESCIMO"),
    QStringLiteral("DESCONTO"),
    QStringLiteral("SITUACAO_CHEQUE"),
    QStringLiteral("SEQUENCIAL_BORDERO_CHEQUE"),
    QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
    QStringLiteral("CUSTODIA"),
    QStringLiteral("PORTADOR"),
    QStringLiteral("OBSERVACAO"),
    QStringLiteral("CODIGO_EMPENHO"),
    QStringLiteral("CODIGO_OBJETO_CUSTO"),
    QStringLiteral("CODIGO_INDICE"),
};
const QStringList kColunasInsercao = {
    QStringLiteral("SEQUENCIAL_CHEQUE_PRE"), QStringLiteral("CODIGO_EMPRESA"),
    QStringLiteral("DATA_BAIXA"), QStringLiteral("USUARIO_CRIACAO"),
    QStringLiteral("DATA_CRIACAO")};

// The value a column is written with: amounts 0 when empty, due dates cut
// to the day.
QString valorGravado(const QString& coluna) {
    // The other amounts, ACRESCIMO and DESCONTO, go through as plain parameters, so an empty one
    // is passed as null.
    if (coluna == QLatin1String("VALOR") || coluna == QLatin1String("VALOR_BAIXADO"))
        return QStringLiteral("NVL(CAST(:%1 AS numeric), 0)").arg(coluna);
    // A due date of 10 May 14:30 is stored as 10 May 00:00, which lets the list compare it with
    // today's date by whole days.
    if (coluna == QLatin1String("VENCIMENTO") || coluna == QLatin1String("VENCIMENTO_ORIGINAL"))
        return QStringLiteral("TRUNC(CAST(:%1 AS timestamp))").arg(coluna);
    return QLatin1Char(':') + coluna;
}

// Columns and values come from the same list in the same order, so each value lands in its own
// column. A name added to either list must also be a field of kCheque, since it doubles as the
// parameter name.
QString textoInsercao() {
    const QStringList colunas = kColunasInsercao + kColunasAlteradas;
    QStringList valores;
    for (const QString& c : colunas)
        valores << valorGravado(c);
    return QStringLiteral("/*PRG #3479*/\nINSERT INTO TALDA_FIN.CHEQUE_PRE (") +
           colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES (") +
           valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The key is absent from the SET list and the row is found by its OLD_ value, so an update cannot
// move a cheque to another key. For VALOR the line reads VALOR = NVL(CAST(:VALOR AS numeric), 0).
QString textoAlteracao() {
    QStringList sets;
    for (const QString& c : kColunasAlteradas)
        sets << c + QStringLiteral(" = ") + valorGravado(c);
    return QStringLiteral("/*PRG #3479*/\nUPDATE TALDA_FIN.CHEQUE_PRE\n   SET ") +
           sets.join(QStringLiteral(",\n       ")) +
           QStringLiteral("\n WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE");
}

plat::Edit* caixa(const char* nome, QWidget* parent) {
    return new plat::Edit(QString::fromLatin1(nome), parent);
}

}  // namespace

// montaCheque has to run before the detail form is created, because it builds the DS_Cheque that
// the detail receives. The SQL is set here too, since FormCreate later takes its copy of the
// list's text from Q_Grid.
TF_Cheque::TF_Cheque(QWidget* owner) : TF_EntryGrid2(owner) {
    setObjectName(QStringLiteral("F_Cheque"));
    setCaption(QStringLiteral("Cheque"));
    F_Cheque = this;
    Q_Grid.setName(QStringLiteral("Q_Grid"));
    Q_Grid.sql().setText(QString::fromUtf8(kGrid));
    montaCheque();
    montaFiltro();
    montaGrade();
    // No road of the list creates a cheque.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    Novo1->setShortCut(QString());
    // The formats are set again at each open, when the fields are there to receive them; a column
    // missing from the result is skipped.
    Q_Grid.afterOpen = [this](plat::DataSet& ds) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO", "VALOR_BAIXADO"})
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->setDisplayFormat(QStringLiteral(",0.00"));
        atualizaBotaoAltera();
    };
    Q_Grid.afterClose = [this](plat::DataSet&) { atualizaBotaoAltera(); };
    // Covers changes that come without an open or close, such as the list becoming empty, so that
    // the change button follows the data.
    DS_Grid.listen([this](plat::DataEvent, plat::Field*) { atualizaBotaoAltera(); });
    // Read by FormCreate to preselect the user's company in the combo.
    empresa = frame::CurrentCompany();
    // The detail works on the same Q_Cheque that abreCheque loads, so what it posts passes through
    // this form's insert and post hooks.
    F_Cheque_Detalhe = plat::Form::create<TF_Cheque_Detalhe>(this, DS_Cheque.get());
    resize(980, 560);
}

TF_Cheque::~TF_Cheque() {
    // The reader was built on this form's button and led and calls back into the form, so it goes
    // first, while they still exist.
    leitor.reset();
    // Another list created later may have taken the pointer over; in that case it is left alone.
    if (F_Cheque == this)
        F_Cheque = nullptr;
}

void TF_Cheque::montaCheque() {
    Q_Cheque = std::make_unique<plat::Query>();
    Q_Cheque->setName(QStringLiteral("Q_Cheque"));
    Q_Cheque->sql().setText(QString::fromUtf8(kCheque));
    // Kept with its marker, because abreComCriterio replaces the marker in the query's own text
    // and needs a fresh copy next time.
    sqlChequeOriginal_ = Q_Cheque->sql().text();
    Upd_Cheque.insertSql().setText(textoInsercao());
    Upd_Cheque.modifySql().setText(textoAlteracao());
    Upd_Cheque.deleteSql().setText(
        QStringLiteral("/*PRG #3479*/\nDELETE FROM TALDA_FIN.CHEQUE_PRE\n"
                       " WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE"));
    // Posts stay in the dataset until they are applied, and then go out through the three
    // statements above. The SELECT reads a view with computed columns, so the writes name the
    // CHEQUE_PRE table themselves.
    Q_Cheque->setCachedUpdates(true);
    Q_Cheque->setUpdateObject(&Upd_Cheque);
    Q_Cheque->afterOpen = [](plat::DataSet& ds) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO", "VALOR_BAIXADO"})
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->setDisplayFormat(QStringLiteral(",0.00"));
    };
    Q_Cheque->afterInsert = [this](plat::DataSet&) { Q_ChequeAfterInsert(); };
    Q_Cheque->beforePost = [this](plat::DataSet&) { Q_ChequeBeforePost(); };
    DS_Cheque = std::make_unique<plat::DataSource>(Q_Cheque.get());
    DSQ_Cheque = DS_Cheque.get();
    Q_Empresa.setName(QStringLiteral("Q_Empresa"));
    // Lists the companies for which PERMISSAO_EMPRESA returns 1. Sorting by the label sorts by the
    // padded number, so 02 comes before 10. FormCreate fills the combo in this row order and
    // EmpresaSelecionada relies on it.
    Q_Empresa.sql().setText(QStringLiteral(
        "SELECT CODIGO_EMPRESA,\n"
        "       '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
        "  FROM TALDA_FIS.EMPRESA\n"
        " WHERE TALDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        " ORDER BY 2"));
}

// Edit1, Edit8 and the bank boxes share the same row of the layout, so no more than one group may
// be visible at a time. ComboBox1Change sees to that.
void TF_Cheque::montaFiltro() {
    auto* painel = new plat::Panel(QStringLiteral("Panel1"), body());
    auto* g = new QGridLayout(painel);
    Combo_Empresa = new plat::ComboBox(QStringLiteral("Combo_Empresa"), painel);
    Combo_Empresa->setDropDownList(true);
    ComboBox1 = new plat::ComboBox(QStringLiteral("ComboBox1"), painel);
    ComboBox1->setDropDownList(true);
    ComboBox1->setItems({kChave, kNumeroCheque, kCodigoBarra});
    Edit1 = caixa("Edit1", painel);
    edBanco = caixa("edBanco", painel);
    edAgencia = caixa("edAgencia", painel);
    edConta = caixa("edConta", painel);
    edCheque = caixa("edCheque", painel);
    Edit8 = caixa("Edit8", painel);
    lbBanco = new plat::Label(QStringLiteral("lbBanco"), QStringLiteral("Banco"), painel);
    lbAgencia = new plat::Label(QStringLiteral("lbAgencia"), QStringLiteral("Agência"), painel);
    lbConta = new plat::Label(QStringLiteral("lbConta"), QStringLiteral("Conta"), painel);
    lbCheque = new plat::Label(QStringLiteral("lbCheque"), QStringLiteral("Cheque"), painel);
    CheckBox1 = new plat::CheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Abertos"), painel);
    CheckBox2 =
        new plat::CheckBox(QStringLiteral("CheckBox2"), QStringLiteral("Liquidados"), painel);
    CheckBox3 = new plat::CheckBox(QStringLiteral("CheckBox3"), QStringLiteral("Vencidos"), painel);
    CheckBox3->setStyleSheet(QStringLiteral("color: red;"));
    // Set before the click handlers are attached. The first search therefore lists open cheques,
    // without settled or overdue ones.
    CheckBox1->setChecked(true);
    B_Pesquisa =
        new plat::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisa"), painel);
    B_Porta = new plat::SpeedButton(QStringLiteral("B_Porta"), QStringLiteral("&Leitor"), painel);
    ComLed1 = new plat::ComLed(QStringLiteral("ComLed1"), painel);
    g->addWidget(new plat::Label(QStringLiteral("lbEmpresa"), QStringLiteral("Empresa"), painel), 0,
                 0);
    g->addWidget(Combo_Empresa, 0, 1, 1, 4);
    g->addWidget(CheckBox1, 0, 5);
    g->addWidget(CheckBox2, 0, 6);
    g->addWidget(CheckBox3, 0, 7);
    g->addWidget(new plat::Label(QStringLiteral("lbCriterio"), QStringLiteral("&Critério"), painel),
                 1, 0);
    g->addWidget(ComboBox1, 1, 1);
    g->addWidget(Edit1, 2, 1);
    g->addWidget(Edit8, 2, 1, 1, 4);
    g->addWidget(lbBanco, 1, 2);
    g->addWidget(edBanco, 2, 2);
    g->addWidget(lbAgencia, 1, 3);
    g->addWidget(edAgencia, 2, 3);
    g->addWidget(lbConta, 1, 4);
    g->addWidget(edConta, 2, 4);
    g->addWidget(lbCheque, 1, 5);
    g->addWidget(edCheque, 2, 5);
    g->addWidget(B_Pesquisa, 2, 6);
    g->addWidget(B_Porta, 2, 7);
    g->addWidget(ComLed1, 2, 8);
    bodyLayout()->addWidget(painel);

    Combo_Empresa->onChange = [this](QWidget&) { Combo_EmpresaCloseUp(); };
    ComboBox1->onChange = [this](QWidget&) { ComboBox1Change(); };
    for (plat::CheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
        c->onClick = [this, c](QWidget&) { CliqueCheck(c); };
    B_Pesquisa->onClick = [this](QWidget&) { B_PesquisaClick(); };
    // Leaving the key, cheque number or bar code box runs the search. Bank, agency and account
    // have no such handler, so they can be filled in one after the other first.
    Edit1->onExit = [this](QWidget&) { B_PesquisaClick(); };
    edCheque->onExit = [this](QWidget&) { B_PesquisaClick(); };
    Edit8->onExit = [this](QWidget&) { B_PesquisaClick(); };
    // Needs B_Porta and ComLed1 to exist already. Packets that come in from the reader end up in
    // ComDataPacket1Packet.
    leitor = std::make_unique<TLeitorCheque>(this, B_Porta, ComLed1);
    leitor->onPacket = [this](const QString& p) { ComDataPacket1Packet(p); };
    Edit8->setVisible(false);
    Edit1->setVisible(false);
}

void TF_Cheque::montaGrade() {
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    DBGrid1->setColumns({
        {QStringLiteral("SEQUENCIAL_CHEQUE_PRE"), QStringLiteral("Chave"), 60},
        {QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 45},
        {QStringLiteral("CODIGO_AGENCIA"), QStringLiteral("Agência"), 55},
        {QStringLiteral("NUMERO_CONTA"), QStringLiteral("Conta"), 80},
        {QStringLiteral("NUMERO_CHEQUE"), QStringLiteral("Cheque"), 60},
        {QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 60},
        {QStringLiteral("CLIENTE"), QStringLiteral("Sacado"), 220},
        {QStringLiteral("PORTADOR"), QStringLiteral("Portador"), 100},
        {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento"), 75},
        {QStringLiteral("CIFRA"), QStringLiteral("Moeda"), 45},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), 85},
        {QStringLiteral("VALOR_ABERTO"), QStringLiteral("Valor Aberto"), 85},
        {QStringLiteral("DATA_BAIXA"), QStringLiteral("Data Baixa"), 75},
        {QStringLiteral("VALOR_BAIXADO"), QStringLiteral("Valor Baixado"), 85},
        {QStringLiteral("CODIGO_TIPO_BAIXA"), QStringLiteral("Tipo Baixa"), 60},
        {QStringLiteral("CODIGO_CLIENTE_EMITENTE"), QStringLiteral("Emitente"), 60},
        {QStringLiteral("EMITENTE"), QStringLiteral("Cliente Emitente"), 220},
    });
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Grid);
    DBGrid1->onTitleClick = [this](plat::DBGrid& g, const plat::GridColumn& c) {
        OnCliqueTitulo(g, c);
    };
    DBGrid1->onDblClick = [this](QWidget&) {
        // Going through the button keeps the double click under the same rule as the button:
        // nothing happens on an empty or closed list.
        if (B_Altera->isEnabled())
            B_Altera->click();
    };
    // Overdue red, settled black, open blue, by the workstation's date.
    DBGrid1->onCellStyle = [this](int row, const plat::GridColumn&, plat::CellStyle& style) {
        // recNo counts from 1 and grid rows from 0, so record 3 is row 2. The current row gets
        // white text while the grid has the focus, whatever the cheque's state.
        if (row == Q_Grid.recNo() - 1 && DBGrid1->hasFocus()) {
            style.foreground = QColor(Qt::white);
            return;
        }
        const plat::Field* baixa = Q_Grid.findField(QStringLiteral("DATA_BAIXA"));
        const plat::Field* venc = Q_Grid.findField(QStringLiteral("VENCIMENTO"));
        if (!baixa || !venc)
            return;
        // Read by row number, so painting does not move the list's current record.
        const plat::Value dataBaixa = Q_Grid.valueAt(row, baixa->index());
        const QDate vencimento = Q_Grid.valueAt(row, venc->index()).toDateTime().date();
        // The settlement date is tested first: a cheque due last month but already settled is
        // black, not red. One due today is blue, in line with the query, which counts it as open.
        if (!dataBaixa.isNull())
            style.foreground = QColor(Qt::black);
        else if (vencimento < QDate::currentDate())
            style.foreground = QColor(Qt::red);
        else
            style.foreground = QColor(Qt::blue);
    };
    bodyLayout()->addWidget(DBGrid1, 1);
}

void TF_Cheque::FormCreate() {
    TF_EntryGrid2::FormCreate();
    MainTable = &Q_Grid;
    // The untouched text with its marker, from which each search starts again.
    sql_anterior = Q_Grid.sql().text();
    Q_Empresa.open();
    QStringList itens;
    // Stays -1 when the current company is not among the permitted ones. The combo then shows no
    // choice and EmpresaSelecionada returns 0.
    int atual = -1;
    const qint64 corrente = empresa.isNull() ? 0 : empresa.toInt();
    for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next()) {
        itens << Q_Empresa.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
        if (Q_Empresa.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() == corrente)
            atual = int(itens.size()) - 1;
    }
    // The handler is taken off while the combo is filled, so that this cannot run
    // Combo_EmpresaCloseUp and open the list before FormShow has set the criterion.
    const auto handler = Combo_Empresa->onChange;
    Combo_Empresa->onChange = nullptr;
    Combo_Empresa->setItems(itens);
    Combo_Empresa->setItemIndex(atual);
    Combo_Empresa->onChange = handler;
}

// Maps the combo's index to the row of the same number in Q_Empresa, so that query must stay open
// and in the order it had when the items were added. 0 stands for no company chosen.
qint64 TF_Cheque::EmpresaSelecionada() const {
    const int i = Combo_Empresa->itemIndex();
    if (i < 0 || i >= Q_Empresa.recordCount())
        return 0;
    const plat::Field* f = Q_Empresa.findField(QStringLiteral("CODIGO_EMPRESA"));
    return f ? Q_Empresa.valueAt(i, f->index()).toInt() : 0;
}

void TF_Cheque::FormShow() {
    const auto handler = ComboBox1->onChange;
    // The handler is off while the text is set, and ComboBox1Change is then called by hand, so it
    // runs once whether or not setting the text fires it.
    ComboBox1->onChange = nullptr;
    ComboBox1->setText(kNumeroCheque);
    ComboBox1->onChange = handler;
    ComboBox1Change();
    B_PesquisaClick();
    TF_EntryGrid2::FormShow();
    const plat::Value chave = frame::ConfigValue(QStringLiteral("utiliza_leitor_cheque"));
    // A missing setting counts as 0, which means no reader: the button and led are hidden and the
    // port is left alone.
    utiliza_leitor_cheque = chave.isNull() ? 0 : int(chave.toInt());
    const bool usa = utiliza_leitor_cheque == 1;
    B_Porta->setVisible(usa);
    ComLed1->setVisible(usa);
    if (usa) {
        // The list can also be searched by typing, so a reader that fails to set up does not keep
        // the form from opening.
        try {
            ConfiguraLeitor();
        } catch (const std::exception&) {
        }
    }
}

void TF_Cheque::FormClose(plat::CloseAction& action) {
    TF_EntryGrid2::FormClose(action);
    // Tested as in FormShow, so the port is closed when this workstation uses a reader.
    if (utiliza_leitor_cheque == 1)
        leitor->Fecha();
}

void TF_Cheque::FormDestroy() {
    TF_EntryGrid2::FormDestroy();
    if (F_Cheque_Detalhe) {
        F_Cheque_Detalhe->release();
        // Cleared because Q_ChequeBeforePost tests this pointer before it touches the detail form.
        F_Cheque_Detalhe = nullptr;
    }
}

void TF_Cheque::ConfiguraLeitor() {
    leitor->ConfiguraLeitor();
}

bool TF_Cheque::Contem_Texto(const QString& texto, const QString& palavra) {
    return texto.toUpper().contains(palavra.toUpper());
}

// Starts from the original text each time, so conditions of an earlier search do not pile up.
// Callers set the company, the state flags or the cheque key beforehand, so the query has to keep
// the values of parameters whose names are still in the new text.
void TF_Cheque::abreComCriterio(plat::Query& query, const QString& original) {
    query.close();
    query.sql().setText(original);
    if (CriterioExtra.isEmpty()) {
        query.open();
        return;
    }
    // Must come before the binding below, because the parameters of the conditions are not in the
    // text until the marker has been replaced.
    frame::SubstituiTextoSQL(query, kMarcador, CriterioExtra);
    const QString criterio = ComboBox1->text();
    // The tests from here on mirror those in B_PesquisaClick that added the conditions. Change
    // both together, or a parameter is bound that the text lacks, or the text holds one that stays
    // unbound.
    if (criterio == kChave && !Edit1->text().trimmed().isEmpty() &&
        plat::Value(Edit1->text().trimmed()).toInt() > 0)
        query.paramByName(QStringLiteral("CHAVE"))
            .setValue(
                plat::Value(static_cast<long long>(plat::Value(Edit1->text().trimmed()).toInt())));
    // The bank is bound as a number, so 001 becomes 1. Agency, account and cheque number are bound
    // as text and keep their leading zeros: 0012 does not become 12.
    if (criterio == kNumeroCheque) {
        if (!edBanco->text().isEmpty())
            query.paramByName(QStringLiteral("CODIGO_BANCO"))
                .setValue(
                    plat::Value(static_cast<long long>(plat::Value(edBanco->text()).toInt())));
        if (!edAgencia->text().isEmpty())
            query.paramByName(QStringLiteral("CODIGO_AGENCIA")).setAsString(edAgencia->text());
        if (!edConta->text().isEmpty())
            query.paramByName(QStringLiteral("NUMERO_CONTA")).setAsString(edConta->text());
        if (!edCheque->text().isEmpty())
            query.paramByName(QStringLiteral("NUMERO_CHEQUE")).setAsString(edCheque->text());
    }
    if (criterio == kCodigoBarra && !Edit8->text().isEmpty())
        query.paramByName(QStringLiteral("CODIGO_BARRA")).setAsString(Edit8->text());
    query.open();
}

void TF_Cheque::B_PesquisaClick() {
    plat::WaitCursor espera;
    CriterioExtra.clear();
    Q_Grid.close();
    // Back to the plain text first, so the company and state parameters are set on a query free of
    // the last search's conditions.
    Q_Grid.sql().setText(sql_anterior);
    Q_Grid.paramByName(QStringLiteral("empresa")).setAsInteger(EmpresaSelecionada());
    const QString texto = Q_Grid.sql().text();
    const std::pair<const char*, plat::CheckBox*> estados[] = {
        {"aberto", CheckBox1}, {"liquidado", CheckBox2}, {"vencido", CheckBox3}};
    // The names are looked up in the text without regard to case, so a query text that does not
    // mention a state is not given a value for it.
    for (const auto& [nome, caixa] : estados)
        if (Contem_Texto(texto, QLatin1String(nome)))
            Q_Grid.paramByName(QLatin1String(nome))
                .setAsString(caixa->checked() ? QStringLiteral("S") : QStringLiteral("N"));
    const QString criterio = ComboBox1->text();
    QStringList partes;
    // The conditions add to the state flags and do not replace them: a settled cheque is not found
    // by its key unless Liquidados is ticked. A key that is empty or not above zero adds no
    // condition, and the search then lists everything in the ticked states.
    if (criterio == kChave) {
        if (plat::Value(Edit1->text().trimmed()).toInt() > 0)
            partes << QStringLiteral("C.SEQUENCIAL_CHEQUE_PRE = :CHAVE");
    } else if (criterio == kNumeroCheque) {
        if (!edBanco->text().isEmpty())
            partes << QStringLiteral("C.CODIGO_BANCO = :CODIGO_BANCO");
        if (!edAgencia->text().isEmpty())
            partes << QStringLiteral("C.CODIGO_AGENCIA = :CODIGO_AGENCIA");
        if (!edConta->text().isEmpty())
            partes << QStringLiteral("C.NUMERO_CONTA = :NUMERO_CONTA");
        if (!edCheque->text().isEmpty())
            partes << QStringLiteral("C.NUMERO_CHEQUE = :NUMERO_CHEQUE");
    } else if (criterio == kCodigoBarra && !Edit8->text().isEmpty()) {
        // The cleaned code is written back into the box because abreComCriterio reads the box
        // again when it binds the parameter.
        Edit8->setText(frame::RemoveCaracteresInvalidos(Edit8->text()));
        partes << QStringLiteral("C.CODIGO_BARRA = :CODIGO_BARRA");
    }
    // Begins with AND because the marker stands after a complete WHERE clause.
    if (!partes.isEmpty())
        CriterioExtra = QStringLiteral("AND ") + partes.join(QStringLiteral(" AND "));
    abreComCriterio(Q_Grid, sql_anterior);
}

// Keeps at least one state ticked. Clearing the last one ticks Abertos, or Liquidados if Abertos
// was the one cleared. If setChecked calls back in here, the first test ends it. The list itself
// waits for the next search.
void TF_Cheque::CliqueCheck(plat::CheckBox* clicada) {
    if (CheckBox1->checked() || CheckBox2->checked() || CheckBox3->checked())
        return;
    (clicada == CheckBox1 ? CheckBox2 : CheckBox1)->setChecked(true);
}

void TF_Cheque::ComboBox1Change() {
    const QString criterio = ComboBox1->text();
    const bool banco = criterio == kNumeroCheque;
    for (QWidget* w : std::initializer_list<QWidget*>{edBanco, edAgencia, edConta, edCheque,
                                                      lbBanco, lbAgencia, lbConta, lbCheque})
        w->setVisible(banco);
    Edit1->setVisible(criterio == kChave);
    Edit8->setVisible(criterio == kCodigoBarra);
    if (banco) {
        // Just the cheque number is emptied; bank, agency and account stay for the next cheque of
        // the same account.
        edCheque->clear();
    } else if (criterio == kCodigoBarra) {
        Edit8->clear();
        // The box is not visible until the form itself is on screen, and it takes the focus only
        // when it can be seen.
        if (Edit8->isVisible())
            Edit8->setFocus();
    } else if (criterio == kChave) {
        Edit1->clear();
    }
}

// Changes the company alone: the conditions in CriterioExtra and the state flags stay as the last
// search left them.
void TF_Cheque::Combo_EmpresaCloseUp() {
    Q_Grid.close();
    Q_Grid.paramByName(QStringLiteral("empresa")).setAsInteger(EmpresaSelecionada());
    abreComCriterio(Q_Grid, sql_anterior);
}

// Called when the list opens, when it closes and on its data events, so the button is enabled
// exactly while there is a row to change.
void TF_Cheque::atualizaBotaoAltera() {
    if (B_Altera)
        B_Altera->setEnabled(Q_Grid.active() && !Q_Grid.isEmpty());
}

// Loads the list's current row afresh by key and company, so the detail starts from the stored
// record with all the view's columns and not from the list's copy. The list's conditions go along
// in CriterioExtra.
void TF_Cheque::abreCheque() {
    Q_Cheque->close();
    Q_Cheque->paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
        .setValue(Q_Grid.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value());
    Q_Cheque->paramByName(QStringLiteral("EMPRESA"))
        .setValue(Q_Grid.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    abreComCriterio(*Q_Cheque, sqlChequeOriginal_);
}

void TF_Cheque::B_AlteraClick() {
    if (!Q_Grid.active() || Q_Grid.isEmpty())
        return;
    // Comes before the detail is called, which works on the record that Q_Cheque holds.
    abreCheque();
    TF_EntryGrid2::B_AlteraClick();
    // The detail sets its own reader up on the same port: the list gives
    // the port up while the detail is shown.
    if (utiliza_leitor_cheque == 1)
        leitor->Fecha();
    F_Cheque_Detalhe->AlteraRegistro(*Q_Cheque);
    if (utiliza_leitor_cheque == 1)
        ConfiguraLeitor();
}

void TF_Cheque::B_ExcluiClick() {
    if (!Q_Grid.active() || Q_Grid.isEmpty())
        return;
    abreCheque();
    TF_EntryGrid2::B_ExcluiClick();
    F_Cheque_Detalhe->ExcluiRegistro(*Q_Cheque);
    // Runs the last search again, so the list shows what the table holds after the deletion.
    abreComCriterio(Q_Grid, sql_anterior);
}

void TF_Cheque::B_NovoClick() {
    Q_Cheque->close();
    // The original text is used without conditions. Key 0 of company 0 is not meant to match a
    // cheque, so the query opens empty and gives the detail a dataset to insert into.
    Q_Cheque->sql().setText(sqlChequeOriginal_);
    Q_Cheque->paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).setAsInteger(0);
    Q_Cheque->paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    Q_Cheque->open();
    if (utiliza_leitor_cheque == 1)
        leitor->Fecha();
    F_Cheque_Detalhe->NovoRegistro(*Q_Cheque);
    if (utiliza_leitor_cheque == 1)
        ConfiguraLeitor();
}

void TF_Cheque::B_PrintClick() {
    // The base handler is told which grid to print before it runs.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}

// Fills in a new cheque as soon as the row is inserted, before the user types. The values are
// defaults that the detail may still change; Q_ChequeBeforePost checks the record when it is
// posted.
void TF_Cheque::Q_ChequeAfterInsert() {
    plat::Query& c = *Q_Cheque;
    auto campo = [&](const char* nome) -> plat::Field& {
        return c.fieldByName(QLatin1String(nome));
    };
    // Drawn at insert and not at save, so a cheque that is then cancelled leaves a gap in the
    // numbers.
    const qint64 chave = frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_CHEQUE_PRE"));
    campo("SEQUENCIAL_CHEQUE_PRE").setAsInteger(chave);
    // The query's own parameter follows the new key, so opening Q_Cheque again looks for this
    // cheque and not for key 0.
    c.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).setAsInteger(chave);
    qint64 emp = EmpresaSelecionada();
    // With no company chosen in the combo, the cheque goes to the user's current company.
    if (emp == 0)
        emp = frame::CurrentCompany().toInt();
    campo("CODIGO_EMPRESA").setAsInteger(emp);
    {
        plat::Query especie;
        especie.sql().setText(
            QStringLiteral("SELECT E.CODIGO_ESPECIE, E.DESCRICAO\n"
                           "  FROM TALDA_FIN.PARAMETROS P\n"
                           "  JOIN TALDA_FIN.ESPECIE_TITULO E\n"
                           "    ON E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_CHEQUE\n"
                           " WHERE P.CODIGO_EMPRESA = :EMPRESA"));
        especie.paramByName(QStringLiteral("EMPRESA")).setAsInteger(emp);
        especie.open();
        // A company without a default kind for cheques leaves both fields empty for the user to
        // fill.
        if (!especie.isEmpty()) {
            campo("CODIGO_ESPECIE")
                .setValue(especie.fieldByName(QStringLiteral("CODIGO_ESPECIE")).value());
            campo("DESCRICAO_ESPECIE")
                .setValue(especie.fieldByName(QStringLiteral("DESCRICAO")).value());
        }
    }
    const plat::Value nome = frame::LookupValue(
        QStringLiteral("TALDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
        QStringLiteral("CODIGO_EMPRESA"), QString(), plat::Value(static_cast<long long>(emp)));
    campo("RAZAO_SOCIAL_EMPRESA").setValue(nome);
    // The local company starts out equal to the cheque's company. It has to exist in EMPRESA,
    // since the list joins on it.
    campo("CODIGO_EMPRESA_LOCAL").setAsInteger(emp);
    campo("RAZAO_SOCIAL_LOCAL").setValue(nome);
    // Read once from the server, so both dates agree and do not depend on the workstation's clock.
    // At 14:30 DATA gets that day at 00:00 and DATA_CRIACAO keeps the time.
    const QDateTime agora = frame::ServerNow();
    campo("DATA").setAsDateTime(QDateTime(agora.date(), QTime(0, 0)));
    for (const char* zero : {"VALOR", "ACRESCIMO", "DESCONTO", "CUSTODIA"})
        campo(zero).setAsInteger(0);
    campo("CODIGO_INDICE").setValue(frame::ConfigValue(QStringLiteral("moeda_nacional")));
    campo("USUARIO_CRIACAO").setAsString(frame::CurrentDbUser());
    campo("DATA_CRIACAO").setAsDateTime(agora);
    abreComCriterio(Q_Grid, sql_anterior);
}

// Runs before each post, for new and changed cheques alike. A failed check shows its message and
// then throws SilentAbort, so the post does not go through. The checks run in a fixed order and
// the first failure ends them.
void TF_Cheque::Q_ChequeBeforePost() {
    plat::Query& c = *Q_Cheque;
    auto campo = [&](const char* nome) -> plat::Field& {
        return c.fieldByName(QLatin1String(nome));
    };
    // The user works with CODIGO_ESPECIE, but the table stores SEQUENCIAL_ESPECIE_TITULO, so the
    // key is looked up again at each post in case the code was changed.
    campo("SEQUENCIAL_ESPECIE_TITULO")
        .setValue(frame::LookupValue(
            QStringLiteral("TALDA_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
            QStringLiteral("CODIGO_ESPECIE"), QString(), campo("CODIGO_ESPECIE").value()));
    // With the unified chart of accounts the empenho is treated as an account: the message is
    // worded differently and the last check below applies.
    const bool unificado = F_Cheque_Detalhe && F_Cheque_Detalhe->plano_contas_unificado == 1;
    {
        plat::Query grupo;
        grupo.sql().setText(
            QStringLiteral("SELECT G.TIPO\n"
                           "  FROM TALDA_GER.EMPENHO E\n"
                           "  JOIN TALDA_GER.GRUPO_EMPENHO G\n"
                           "    ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                           " WHERE E.CODIGO_EMPENHO = :EMPENHO\n"
                           "   AND G.TIPO IN ('R', 'I')"));
        grupo.paramByName(QStringLiteral("EMPENHO")).setValue(campo("CODIGO_EMPENHO").value());
        grupo.open();
        // No row means that the empenho is empty, does not exist or is in a group of a type other
        // than R or I. An empty one matches nothing because SQL equality with null is never true.
        if (grupo.isEmpty()) {
            plat::messageDlg(
                unificado ? QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo "
                                           "'Receitas' ou 'Não Operacionais' !")
                          : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo "
                                           "'Receitas' ou 'Não Operacionais' !"),
                plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
    }
    {
        plat::Query moeda;
        moeda.sql().setText(
            QStringLiteral("SELECT I.DESCRICAO, C.MOEDA_NACIONAL, NVL(C.MOEDA_ESTRANGEIRA1, 0) "
                           "MOEDA_ESTRANGEIRA1,\n"
                           "       NVL(C.MOEDA_ESTRANGEIRA2, 0) MOEDA_ESTRANGEIRA2\n"
                           "  FROM TALDA_FIN.INDICE I, TALDA.CONFIG_TALDA C\n"
                           " WHERE I.CODIGO_INDICE = :INDICE"));
        // An empty currency is passed as null and not as 0, finds no row and is refused.
        const plat::Field& indice = campo("CODIGO_INDICE");
        moeda.paramByName(QStringLiteral("INDICE"))
            .setValue(indice.isNull() ? plat::Value()
                                      : plat::Value(static_cast<long long>(indice.asInteger())));
        moeda.open();
        bool valida = !moeda.isEmpty();
        if (valida) {
            const qint64 codigo = indice.asInteger();
            // The currency must exist in INDICE and also be one of the three set up in
            // CONFIG_TALDA. With national 1, first foreign 2 and the second unset, which is read
            // as 0, codes 1 and 2 pass and 3 is refused.
            valida =
                codigo == moeda.fieldByName(QStringLiteral("MOEDA_NACIONAL")).asInteger() ||
                codigo == moeda.fieldByName(QStringLiteral("MOEDA_ESTRANGEIRA1")).asInteger() ||
                codigo == moeda.fieldByName(QStringLiteral("MOEDA_ESTRANGEIRA2")).asInteger();
        }
        if (!valida) {
            plat::messageDlg(QStringLiteral("Moeda inválida!"), plat::MsgType::Warning,
                             plat::Btn::Ok);
            // The focus goes to the currency box only if it can take it; the detail may be hidden
            // or have the box disabled.
            if (F_Cheque_Detalhe && F_Cheque_Detalhe->DBEdit11->isEnabled() &&
                F_Cheque_Detalhe->isVisible())
                F_Cheque_Detalhe->DBEdit11->setFocus();
            throw plat::SilentAbort();
        }
        // Taken from the row just checked, so the description matches the code being saved.
        campo("DESCRICAO_INDICE").setValue(moeda.fieldByName(QStringLiteral("DESCRICAO")).value());
    }
    if (unificado && !campo("CODIGO_EMPENHO").isNull()) {
        plat::Query conta;
        // The account must be active, have no child accounts, and belong to the cheque's company
        // or to a company that has it as a branch. If company 3 is a branch of company 1, accounts
        // of 1 are accepted for a cheque of 3.
        conta.sql().setText(QStringLiteral(
            "SELECT 1\n"
            "  FROM TALDA_GER.EMPENHO E\n"
            " WHERE E.CODIGO_EMPENHO = :EMPENHO\n"
            "   AND E.ATIVO = 1\n"
            "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL CC\n"
            "                WHERE CC.CONTA = E.CODIGO_EMPENHO\n"
            "                  AND (CC.CODIGO_EMPRESA = :EMPRESA\n"
            "                       OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA\n"
            "                                                  FROM TALDA_FIS.FILIAL F\n"
            "                                                 WHERE F.CODIGO_EMPRESA_FILIAL = "
            ":EMPRESA))\n"
            "                  AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = "
            "0)"));
        conta.paramByName(QStringLiteral("EMPENHO")).setValue(campo("CODIGO_EMPENHO").value());
        conta.paramByName(QStringLiteral("EMPRESA")).setValue(campo("CODIGO_EMPRESA").value());
        conta.open();
        if (conta.isEmpty()) {
            plat::messageDlg(QStringLiteral("Conta Contábil inválida! É necessário configurá-la no "
                                            "cadastro de Plano de Contas! "),
                             plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
    }
}

void TF_Cheque::ComDataPacket1Packet(const QString& packet) {
    // A packet that comes while another form is active is not meant for this filter and is
    // dropped.
    if (plat::Form::activeForm() != this)
        return;
    try {
        const std::optional<CMC7> lido = LeCMC7(packet);
        // A packet that does not read as a cheque line is ignored without a message and leaves the
        // boxes as they were.
        if (!lido)
            return;
        const CMC7& c = *lido;
        const QString criterio = ComboBox1->text();
        // The fields read go to the boxes of the current criterion. Under Chave there is no box
        // for them, and the search below runs with what is already typed.
        if (criterio == kNumeroCheque) {
            edBanco->setText(c.banco);
            edAgencia->setText(c.agencia);
            edCheque->setText(c.cheque);
            edConta->setText(c.conta);
        } else if (criterio == kCodigoBarra) {
            Edit8->setText(c.codigo);
        }
    } catch (const std::exception&) {
        plat::messageBox(QStringLiteral("Erro na leitura do cheque!"), QString(),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    // Outside the try, so an error in the search itself is not reported as a failed reading.
    B_PesquisaClick();
}

// Shows the detail form for viewing. It needs the list form to have been created, since
// F_Cheque_Detalhe comes from there, and it shows whatever record Q_Cheque holds at that moment.
void MostraChequeParaConsulta() {
    TF_Cheque_Detalhe* d = F_Cheque_Detalhe;
    frame::SetControlsEnabled(d, false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             d->DBEdit8, d->DBEdit20, d->DBEdit12, d->DBEdit7, d->DBEdit9, d->DBEdit2, d->DBEdit3,
             d->DBEdit6, d->b_Empresa, d->B_Especie, d->DBCheckBox1})
        w->setEnabled(false);
    // Enabled again after the general disabling, or the user would have no exit button in a modal
    // form.
    d->B_Sair->setEnabled(true);
    d->showModal();
}

}  // namespace settlement
