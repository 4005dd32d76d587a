/*
 * Finds open receivable titles by key, number, client, due period, bar code or representative,
 * checks the settlement type and shows a title's details. Each new search goes through
 * abrePendentes, which joins a base text and a condition into the SQL of Q_Titulo_Aberto and keeps
 * the condition in condicao_ for later refreshes. verificaTipo sets how many rows may be chosen
 * and enables b_baixar. The constructor makes the queries before the widgets bound to them,
 * FormCreate saves the base texts and prepares the work table, and FormShow sets the first
 * filters. Queries for the work rows, bank movements and cheques are defined here too.
 */
#include "settlement/U_Recebimento_Titulo.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>

#include "core/Error.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "settlement/U_Recebimento_Titulo_Interno.h"
#include "ui/Application.h"
#include "ui/Menus.h"

namespace settlement {

// The constructor does not set this pointer, so whoever creates the form has to.
// MontaGradeTrabalho reads it to find the work rows.
TF_Recebimento_Titulo* F_Recebimento_Titulo = nullptr;

using recebimento_interno::consultaNomeada;
using recebimento_interno::inteiro;
using recebimento_interno::kBarras;
using recebimento_interno::kChave;
using recebimento_interno::kCliente;
using recebimento_interno::kFormatoValorRecebimento;
using recebimento_interno::kNumero;
using recebimento_interno::kPeriodo;
using recebimento_interno::kRepresentante;

namespace {

// The base text of the pending list. It ends inside its WHERE, so a condition added to it must
// begin with AND. EMPRESA 0 lets all companies through, while LOCAL is always compared. Fine,
// interest and updated value are worked out by the database for DATA_BASE, so a new base date
// needs the query opened again.
const char* const kPendentes =
    "SELECT /*PRG# 2330*/ V.*,\n"
    "       PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
    "       PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
    "       PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
    "VALOR_ATUALIZADO\n"
    "  FROM TALDA_FIN.V_TITULO_RECEBER_ABERTO V\n"
    " WHERE (V.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)\n"
    "   AND V.CODIGO_EMPRESA_LOCAL = :LOCAL\n"
    "   AND TALDA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1";

// Shows each work row together with its title. Only the W columns can be written back, by the
// statements in criaConsultas. The LEFT JOINs keep a row whose account keys or title kind are
// empty, and rows with a key of 0 are not shown.
const char* const kTrabalho =
    "SELECT /*PRG# 2330*/ W.SEQUENCIAL_MOVIMENTO_BANCARIO, W.SEQUENCIAL_CHEQUE_PRE,\n"
    "       W.SEQUENCIAL_TITULO_RECEBER, W.CONTA_ACRESCIMO1, W.CODIGO_TIPO_BAIXA, W.VALOR_BRUTO,\n"
    "       W.VALOR_LIQUIDO, W.ACRESCIMO1, W.ACRESCIMO2, W.DESCONTO1, W.DESCONTO2, W.DATA,\n"
    "       W.CONTA_ACRESCIMO2, W.CONTA_DESCONTO1, W.CONTA_DESCONTO2, W.OBSERVACAO,\n"
    "       T.CODIGO_CLIENTE, T.CODIGO_EMPENHO, T.CODIGO_EMPRESA, T.CODIGO_INDICE, "
    "T.NUMERO_TITULO,\n"
    "       T.DATA_VENCIMENTO, T.DATA_DESCONTO, T.DESCONTO, T.VALOR, T.CODIGO_REPRESENTANTE,\n"
    "       T.ID_ESPECIE_COBRANCA, E.CODIGO_ESPECIE,\n"
    "       CA1.CONTA CONTA_CA1, CA2.CONTA CONTA_CA2, CD1.CONTA CONTA_CD1, CD2.CONTA CONTA_CD2,\n"
    "       PKG_TITULO_RECEBER.VALOR_ABERTO(W.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,\n"
    "       NVL(W.ACRESCIMO1 + W.ACRESCIMO2, 0) ACRESCIMOS,\n"
    "       NVL(W.DESCONTO1 + W.DESCONTO2, 0) DESCONTOS\n"
    "  FROM WORK_RECEBIMENTO W\n"
    "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
    "W.SEQUENCIAL_TITULO_RECEBER\n"
    "  LEFT JOIN TALDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
    "T.SEQUENCIAL_ESPECIE_TITULO\n"
    "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = W.CONTA_ACRESCIMO1\n"
    "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = W.CONTA_ACRESCIMO2\n"
    "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = W.CONTA_DESCONTO1\n"
    "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = W.CONTA_DESCONTO2\n"
    " WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO > 0\n"
    "   AND W.SEQUENCIAL_CHEQUE_PRE > 0\n"
    "   AND W.SEQUENCIAL_TITULO_RECEBER > 0";

// An account key is kept only while its amount is not 0.
QString contaSe(const char* conta, const char* valor) {
    // The amount fills %1 and the account %2, the reverse of the parameter order.
    // contaSe("CONTA_ACRESCIMO1", "ACRESCIMO1") gives CASE WHEN NVL(:ACRESCIMO1, 0) = 0 THEN NULL
    // ELSE :CONTA_ACRESCIMO1 END.
    return QStringLiteral("CASE WHEN NVL(:%1, 0) = 0 THEN NULL ELSE :%2 END")
        .arg(QLatin1String(valor), QLatin1String(conta));
}

QString valoresTrabalho() {
    // The values must stand in the same order as the 16 names in kColunasTrabalho, because INSERT
    // and UPDATE pair them by position. That is why %1 is the fourth value while %2 to %4 come
    // after the date. The date loses its time of day.
    return QStringLiteral(
               ":SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_CHEQUE_PRE, "
               ":SEQUENCIAL_TITULO_RECEBER, "
               "%1, :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, "
               "   :DESCONTO1, :DESCONTO2, DATE_TRUNC('day', CAST(:DATA AS timestamp)), %2, %3, "
               "%4, "
               ":OBSERVACAO")
        .arg(contaSe("CONTA_ACRESCIMO1", "ACRESCIMO1"), contaSe("CONTA_ACRESCIMO2", "ACRESCIMO2"),
             contaSe("CONTA_DESCONTO1", "DESCONTO1"), contaSe("CONTA_DESCONTO2", "DESCONTO2"));
}

const char* const kColunasTrabalho =
    "SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER, "
    "CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, "
    "DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO";

// Finds the row by the key it had when it was read. The UPDATE also writes the three key columns,
// so the new values could not be used to find it. The leading space matters, since the text is
// joined straight onto the statement.
const char* const kChaveAntiga =
    " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"
    "   AND SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE"
    "   AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER";

// Company 3 is shown as "(03) " and its name. There is no ORDER BY here because Q_Empresa places
// this text after a UNION ALL; each user adds its own.
const char* const kEmpresas =
    "SELECT /*PRG# 2330*/ CAST(E.CODIGO_EMPRESA AS integer) CODIGO_EMPRESA, '(' || "
    "LPAD(CAST(E.CODIGO_EMPRESA AS varchar), 2, '0') "
    "|| ') ' || E.RAZAO_SOCIAL DESCRICAO\n"
    "  FROM TALDA_FIS.EMPRESA E WHERE TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1";

}  // namespace

// ------------------------------------------------------------------ creation

GradeTrabalho MontaGradeTrabalho(QWidget* pai, const QString& titulo,
                                 const std::vector<plat::GridColumn>& colunas) {
    // Builds a titled group with a read-only grid for the work rows. The widgets belong to pai
    // through the group, so the returned structure only points to them.
    GradeTrabalho g;
    g.grupo = new plat::GroupBox(QStringLiteral("GroupBox1"), titulo, pai);
    g.layout = new QVBoxLayout(g.grupo);
    g.grade = new plat::DBGrid(QStringLiteral("DBGrid1"), g.grupo);
    g.grade->setColumns(colunas);
    g.grade->setReadOnly(true);
    // Without the settlement form there is no work query to show, and the grid stays without a
    // source.
    if (F_Recebimento_Titulo)
        g.grade->setDataSource(F_Recebimento_Titulo->DS_Recebimento_Titulo.get());
    g.layout->addWidget(g.grade);
    return g;
}

QHBoxLayout* AcoesTrabalho(const GradeTrabalho& g, plat::SpeedButton*& modifica,
                           plat::SpeedButton*& exclui, const QString& menuModifica,
                           const QString& menuExclui) {
    // The button row becomes part of the group's layout and is returned so that the caller can
    // extend it. Widgets added later stand to the right of the stretch.
    auto* botoes = new QHBoxLayout();
    modifica =
        new plat::SpeedButton(QStringLiteral("b_modifica"), QStringLiteral("Modifica"), g.grupo);
    exclui = new plat::SpeedButton(QStringLiteral("b_exclui"), QStringLiteral("Exclui"), g.grupo);
    botoes->addWidget(modifica);
    botoes->addWidget(exclui);
    botoes->addStretch();
    g.layout->addLayout(botoes);
    // modifica and exclui are references to the caller's variables. The handlers run long after
    // this call, so they capture copies of the pointers.
    plat::SpeedButton* m = modifica;
    plat::SpeedButton* e = exclui;
    auto* menu = new plat::PopupMenu(QStringLiteral("PopupMenu1"), g.grade);
    menu->addItem(QStringLiteral("Modifica1"), menuModifica, QStringLiteral("Enter"),
                  [m] { m->click(); });
    // Ctrl+Del reaches the menu item even while the button is off, so the button's state is asked
    // before the click.
    menu->addItem(QStringLiteral("Exclui1"), menuExclui, QStringLiteral("Ctrl+Del"), [e] {
        if (e->isEnabled())
            e->click();
    });
    plat::attachPopup(g.grade, menu);
    g.grade->onDblClick = [m](QWidget&) { m->click(); };
    return botoes;
}

std::vector<plat::GridColumn> ColunasValoresTrabalho(const QString& rotuloBruto) {
    // Only the heading of the gross amount differs between users of these columns. ACRESCIMOS and
    // DESCONTOS are the sums made in kTrabalho, not fields of the work table.
    return {{QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 60},
            {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Título"), 100},
            {QStringLiteral("VALOR_BRUTO"), rotuloBruto, 90},
            {QStringLiteral("ACRESCIMOS"), QStringLiteral("Acréscimos"), 90},
            {QStringLiteral("DESCONTOS"), QStringLiteral("Descontos"), 90},
            {QStringLiteral("VALOR_LIQUIDO"), QStringLiteral("Líquido"), 90}};
}

TF_Recebimento_Titulo::TF_Recebimento_Titulo(QWidget* owner) : forms::TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo"));
    setCaption(QStringLiteral("Liquidação de Títulos"));
    // The queries come first because criaTela binds its combos and the grid to their data sources.
    criaConsultas();
    criaTela();
    criaLiquidados();
    resize(980, 600);
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo() {
    // Another instance may have become the current one; its pointer is left alone.
    if (F_Recebimento_Titulo == this)
        F_Recebimento_Titulo = nullptr;
}

void TF_Recebimento_Titulo::criaConsultas() {
    Q_Titulo_Aberto =
        consultaNomeada(QStringLiteral("Q_Titulo_Aberto"), QString::fromUtf8(kPendentes));
    // Formats are set after every open, when the result's fields are there. findField lets a
    // column be absent, which matters because abrePendentes can run a different text here in
    // return mode.
    Q_Titulo_Aberto->afterOpen = [](plat::DataSet& ds) {
        for (const char* c : {"VALOR", "VALOR_RECEBIDO", "VALOR_ABERTO", "VALOR_ATUALIZADO",
                              "ACRESCIMO1", "DESCONTO1"}) {
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->setDisplayFormat(kFormatoValorRecebimento);
        }
    };
    DS_Titulo_Aberto = std::make_unique<plat::DataSource>(Q_Titulo_Aberto.get());

    Q_Recebimento_Titulo =
        consultaNomeada(QStringLiteral("Q_Recebimento_Titulo"), QString::fromUtf8(kTrabalho));
    // The SELECT joins several tables, so changes go back through these three statements, which
    // touch WORK_RECEBIMENTO alone.
    Upd_Recebimento_Titulo.insertSql().setText(
        QStringLiteral("INSERT INTO WORK_RECEBIMENTO (%1) VALUES (%2)")
            .arg(QLatin1String(kColunasTrabalho), valoresTrabalho()));
    // Sets the whole column list from the whole value list in one go, so kColunasTrabalho and
    // valoresTrabalho must change together.
    Upd_Recebimento_Titulo.modifySql().setText(
        QStringLiteral("UPDATE WORK_RECEBIMENTO SET (%1) = (%2)%3")
            .arg(QLatin1String(kColunasTrabalho), valoresTrabalho(), QLatin1String(kChaveAntiga)));
    Upd_Recebimento_Titulo.deleteSql().setText(
        QStringLiteral("DELETE FROM WORK_RECEBIMENTO%1").arg(QLatin1String(kChaveAntiga)));
    Q_Recebimento_Titulo->setUpdateObject(&Upd_Recebimento_Titulo);
    Q_Recebimento_Titulo->beforePost = [this](plat::DataSet&) { Q_Recebimento_TituloBeforePost(); };
    Q_Recebimento_Titulo->afterOpen = [](plat::DataSet& ds) {
        for (const char* c :
             {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
              "VALOR", "VALOR_ABERTO", "ACRESCIMOS", "DESCONTOS"}) {
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->setDisplayFormat(kFormatoValorRecebimento);
        }
    };
    DS_Recebimento_Titulo = std::make_unique<plat::DataSource>(Q_Recebimento_Titulo.get());

    Q_Local = consultaNomeada(QStringLiteral("Q_Local"),
                              QString::fromUtf8(kEmpresas) + QStringLiteral("\n ORDER BY 2"));
    DS_Local = std::make_unique<plat::DataSource>(Q_Local.get());
    // Adds the row "(0) <Todas>" to the companies. Its key 0 is the value that switches the
    // company filter off in kPendentes. Both halves cast the key to integer so that the combo gets
    // one type.
    Q_Empresa = consultaNomeada(
        QStringLiteral("Q_Empresa"),
        QStringLiteral("SELECT CAST(0 AS integer) CODIGO_EMPRESA, '(0) ' || '<Todas> ' DESCRICAO "
                       "FROM DUAL\nUNION ALL\n") +
            QString::fromUtf8(kEmpresas) + QStringLiteral("\n ORDER BY 2"));
    DS_Empresa = std::make_unique<plat::DataSource>(Q_Empresa.get());

    Q_Movimento = consultaNomeada(
        QStringLiteral("Q_Movimento"),
        QStringLiteral("SELECT /*PRG# 2330*/ M.* FROM TALDA_FIN.MOVIMENTO_BANCARIO M "
                       "WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial_movimento_bancario"));
    // The three dates are cut to the day before they are stored, here and in the UPDATE.
    Upd_Movimento.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
        "SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
        "CODIGO_EMPENHO, "
        "CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, NOMINAL, VALOR, "
        "DATA_CONCILIACAO, ORIGEM, USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, DATA_ESTORNO, "
        "CODIGO_EMPRESA) VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_COBRANCA, "
        ":CODIGO_OBJETO_CUSTO, :SEQUENCIAL_CONTA_CORRENTE, DATE_TRUNC('day', CAST(:DATA AS "
        "timestamp)), :CODIGO_EMPENHO, :CODIGO_HISTORICO, :CODIGO_ESPECIE_MOVIMENTO, :DOCUMENTO, "
        ":COMPLEMENTO, :NOMINAL, :VALOR, DATE_TRUNC('day', CAST(:DATA_CONCILIACAO AS timestamp)), "
        ":ORIGEM, :USUARIO_ESTORNO, :JUSTIFICATIVA_ESTORNO, DATE_TRUNC('day', CAST(:DATA_ESTORNO "
        "AS timestamp)), :CODIGO_EMPRESA)"));
    // CODIGO_EMPRESA is missing from the SET list: the company of a movement is written at insert,
    // and a later change to that field does not reach the table.
    Upd_Movimento.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.MOVIMENTO_BANCARIO SET SEQUENCIAL_MOVIMENTO_BANCARIO = "
        ":SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_COBRANCA = :SEQUENCIAL_COBRANCA, "
        "CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, SEQUENCIAL_CONTA_CORRENTE = "
        ":SEQUENCIAL_CONTA_CORRENTE, DATA = DATE_TRUNC('day', CAST(:DATA AS timestamp)), "
        "CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_HISTORICO = :CODIGO_HISTORICO, "
        "CODIGO_ESPECIE_MOVIMENTO = :CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO = :DOCUMENTO, "
        "COMPLEMENTO = :COMPLEMENTO, NOMINAL = :NOMINAL, VALOR = :VALOR, DATA_CONCILIACAO = "
        "DATE_TRUNC('day', CAST(:DATA_CONCILIACAO AS timestamp)), ORIGEM = :ORIGEM, "
        "USUARIO_ESTORNO = :USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO = :JUSTIFICATIVA_ESTORNO, "
        "DATA_ESTORNO = DATE_TRUNC('day', CAST(:DATA_ESTORNO AS timestamp)) "
        "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"));
    Upd_Movimento.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.MOVIMENTO_BANCARIO "
                       "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"));
    Q_Movimento->setUpdateObject(&Upd_Movimento);
    Q_Movimento->afterInsert = [this](plat::DataSet& ds) {
        // A new movement takes the company of the current work row. active is tested before
        // isEmpty, and without a work row the field keeps what it has.
        plat::Query& w = *Q_Recebimento_Titulo;
        if (w.active() && !w.isEmpty())
            ds.fieldByName(QStringLiteral("CODIGO_EMPRESA"))
                .setValue(w.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    };

    // Reads the cheques of one day whose key is above :ultima_sequence, so a caller that passes
    // the last key it knows sees just the newer ones. Rows come from the view V_CHEQUE_PRE but are
    // written to the table CHEQUE_PRE.
    Q_Cheque_Pre = consultaNomeada(
        QStringLiteral("Q_Cheque_Pre"),
        QStringLiteral(
            "SELECT /*PRG# 2330*/ C.* FROM TALDA_FIN.V_CHEQUE_PRE C "
            "WHERE DATE_TRUNC('day', C.DATA) = DATE_TRUNC('day', CAST(:DATA AS timestamp)) "
            "AND C.SEQUENCIAL_CHEQUE_PRE > :ultima_sequence"));
    // This one list feeds both INSERT and UPDATE. It is cut at a comma and one space, so the
    // separator must be exactly that throughout.
    const QString colunasCheque = QStringLiteral(
        "SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_COBRANCA, CODIGO_CLIENTE, CODIGO_EMPENHO, "
        "CODIGO_TIPO_BAIXA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
        "TIPO_PESSOA, "
        "CPF, VALOR, DATA, VENCIMENTO_ORIGINAL, VENCIMENTO, DATA_DEVOLUCAO, NUMERO_COBRANCA, "
        "ACRESCIMO, DESCONTO, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, PORTADOR, CODIGO_REPRESENTANTE, "
        "CODIGO_EMPRESA_LOCAL, SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_BARRA");
    QStringList valores;
    // Builds one value for each column: NUMERO_COBRANCA becomes 0 when empty, the date columns
    // lose their time, and the rest are bound as they are. VENCIMENTO and VENCIMENTO_ORIGINAL are
    // both caught by the startsWith test. VALOR, for example, gives ":VALOR".
    for (const QString& c : colunasCheque.split(QStringLiteral(", "))) {
        if (c == QLatin1String("NUMERO_COBRANCA"))
            valores << QStringLiteral("NVL(:NUMERO_COBRANCA, 0)");
        else if (c == QLatin1String("DATA") || c.startsWith(QLatin1String("VENCIMENTO")) ||
                 c == QLatin1String("DATA_DEVOLUCAO"))
            valores << QStringLiteral("DATE_TRUNC('day', CAST(:%1 AS timestamp))").arg(c);
        else
            valores << QLatin1Char(':') + c;
    }
    Upd_Cheque_Pre.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.CHEQUE_PRE (%1) VALUES (%2)")
            .arg(colunasCheque, valores.join(QStringLiteral(", "))));
    QStringList sets;
    const QStringList colunas = colunasCheque.split(QStringLiteral(", "));
    // colunas and valores come from the same list, so index i names a column and its value in
    // both.
    for (int i = 0; i < colunas.size(); ++i) {
        // Company, local company and bank account are fixed when the cheque is inserted; an UPDATE
        // leaves them as they are.
        if (colunas[i] == QLatin1String("CODIGO_EMPRESA") ||
            colunas[i] == QLatin1String("CODIGO_EMPRESA_LOCAL") ||
            colunas[i] == QLatin1String("SEQUENCIAL_CONTA_CORRENTE"))
            continue;
        sets << colunas[i] + QStringLiteral(" = ") + valores[i];
    }
    Upd_Cheque_Pre.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.CHEQUE_PRE SET %1 WHERE SEQUENCIAL_CHEQUE_PRE = "
                       ":OLD_SEQUENCIAL_CHEQUE_PRE")
            .arg(sets.join(QStringLiteral(", "))));
    Upd_Cheque_Pre.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = "
                       ":OLD_SEQUENCIAL_CHEQUE_PRE"));
    Q_Cheque_Pre->setUpdateObject(&Upd_Cheque_Pre);
    Q_Cheque_Pre->beforeInsert = [this](plat::DataSet&) { Q_Cheque_PreBeforeInsert(); };
    Q_Cheque_Pre->afterInsert = [this](plat::DataSet&) { Q_Cheque_PreAfterInsert(); };
    Q_Cheque_Pre->beforePost = [this](plat::DataSet&) { Q_Cheque_PreBeforePost(); };
    Q_Cheque_Pre->afterOpen = [](plat::DataSet& ds) {
        for (const char* c : {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"}) {
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->setDisplayFormat(kFormatoValorRecebimento);
        }
    };
    DS_Cheque_Pre = std::make_unique<plat::DataSource>(Q_Cheque_Pre.get());

    // Counts and adds up the settlements of one bank movement. Without any, CONTADOR is 0 but
    // VALOR is NULL, since SUM over no rows gives no number.
    Q_Soma_Liquido = consultaNomeada(
        QStringLiteral("Q_Soma_Liquido"),
        QStringLiteral("SELECT /*PRG# 2330*/ COUNT(*) CONTADOR, SUM(R.VALOR_LIQUIDO) VALOR "
                       "FROM TALDA_FIN.RECEBIMENTO_TITULO R "
                       "WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario"));
}

void TF_Recebimento_Titulo::criaTela() {
    b_baixar = ToolBar1->insertButton(QStringLiteral("b_baixar"), QStringLiteral("&Baixar"),
                                      QStringLiteral("Baixa os títulos"), B_Sair);
    b_detalhes = ToolBar1->insertButton(QStringLiteral("b_detalhes"), QStringLiteral("&Detalhes"),
                                        QStringLiteral("Mostra o título"), B_Sair);
    b_reimprime = ToolBar1->insertButton(QStringLiteral("b_reimprime"),
                                         QStringLiteral("&Reimprime"), QString(), B_Sair);

    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    // All the search fields are created at once in the grid's second row; ComboBox1Change then
    // shows the ones that the chosen criterion needs.
    g->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("&Local"), painel), 0, 0);
    DBLookupComboBox1 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox1"), painel);
    DBLookupComboBox1->setListSource(DS_Local.get(), QStringLiteral("CODIGO_EMPRESA"),
                                     QStringLiteral("DESCRICAO"));
    g->addWidget(DBLookupComboBox1, 0, 1, 1, 2);
    g->addWidget(new plat::Label(QStringLiteral("Label3"), QStringLiteral("&Empresa"), painel), 0,
                 3);
    DBLookupComboBox3 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox3"), painel);
    DBLookupComboBox3->setListSource(DS_Empresa.get(), QStringLiteral("CODIGO_EMPRESA"),
                                     QStringLiteral("DESCRICAO"));
    g->addWidget(DBLookupComboBox3, 0, 4, 1, 2);
    g->addWidget(new plat::Label(QStringLiteral("Label5"), QStringLiteral("Da&ta Base"), painel), 0,
                 6);
    DataBase = new plat::DateEdit(QStringLiteral("DataBase"), painel);
    g->addWidget(DataBase, 0, 7);

    g->addWidget(new plat::Label(QStringLiteral("Label6"), QStringLiteral("&Critério"), painel), 1,
                 0);
    ComboBox1 = new plat::ComboBox(QStringLiteral("ComboBox1"), painel);
    // The handlers compare itemIndex with kChave, kNumero, kCliente, kPeriodo, kBarras and
    // kRepresentante, so the order of these items must stay in step with the constants.
    ComboBox1->setItems({QStringLiteral("Chave"), QStringLiteral("Número Título"),
                         QStringLiteral("Cliente"), QStringLiteral("Período"),
                         QStringLiteral("Código Barras"), QStringLiteral("Representante")});
    ComboBox1->setDropDownList(true);
    g->addWidget(ComboBox1, 1, 1);
    Edit1 = new plat::Edit(QStringLiteral("Edit1"), painel);
    Edit1->setToolTip(QStringLiteral("Tecle insert para inserir um título"));
    g->addWidget(Edit1, 1, 2);
    Edit4 = new plat::Edit(QStringLiteral("Edit4"), painel);
    g->addWidget(Edit4, 1, 3);
    Edit2 = new plat::Edit(QStringLiteral("Edit2"), painel);
    g->addWidget(Edit2, 1, 4);
    b_cliente = new plat::SpeedButton(QStringLiteral("b_cliente"), QStringLiteral("..."), painel);
    g->addWidget(b_cliente, 1, 5);
    Label2 = new plat::Label(QStringLiteral("Label2"), QString(), painel);
    g->addWidget(Label2, 1, 6);
    Edit_Mes = new plat::Edit(QStringLiteral("Edit_Mes"), painel);
    Edit_Mes->setToolTip(QStringLiteral("Mês &Vencimento"));
    // Month 0 stands for any month; abrePendentes turns it into '00', which the condition lets
    // through.
    Edit_Mes->setText(QStringLiteral("0"));
    g->addWidget(Edit_Mes, 1, 7);
    DateEdit1 = new plat::DateEdit(QStringLiteral("DateEdit1"), painel);
    g->addWidget(DateEdit1, 1, 8);
    DateEdit2 = new plat::DateEdit(QStringLiteral("DateEdit2"), painel);
    g->addWidget(DateEdit2, 1, 9);
    b_executa =
        new plat::SpeedButton(QStringLiteral("b_executa"), QStringLiteral("Executa"), painel);
    b_executa->setHint(QStringLiteral("Executa Consulta"));
    g->addWidget(b_executa, 1, 10);

    g->addWidget(new plat::Label(QStringLiteral("Label7"), QStringLiteral("T&ipo Baixa"), painel),
                 2, 0);
    Edit3 = new plat::Edit(QStringLiteral("Edit3"), painel);
    g->addWidget(Edit3, 2, 1);
    b_tipobaixa =
        new plat::SpeedButton(QStringLiteral("b_tipobaixa"), QStringLiteral("..."), painel);
    g->addWidget(b_tipobaixa, 2, 2);
    Label4 = new plat::Label(QStringLiteral("Label4"), QString(), painel);
    g->addWidget(Label4, 2, 3, 1, 5);
    bodyLayout()->addWidget(painel);

    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    TabSheet1 =
        PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Títulos Pendentes"));
    TabSheet2 =
        PageControl1->addPage(QStringLiteral("TabSheet2"), QStringLiteral("Títulos Liquidados"));
    DBGrid3 = new plat::GridView(QStringLiteral("DBGrid3"), TabSheet1);
    auto* lt = new QVBoxLayout(TabSheet1);
    lt->addWidget(DBGrid3);
    DBGrid3->setColumns(
        {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60},
         {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), 70},
         {QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 60},
         {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Título"), 100},
         {QStringLiteral("RAZAO_SOCIAL_CLIENTE"), QStringLiteral("Favorecido"), 220},
         {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 80},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90},
         {QStringLiteral("VALOR_ABERTO"), QStringLiteral("Valor Aberto"), 90},
         {QStringLiteral("VALOR_ATUALIZADO"), QStringLiteral("Valor Atualizado"), 100}});
    DBGrid3->setReadOnly(true);
    DBGrid3->setDataSource(DS_Titulo_Aberto.get());
    // Chosen rows stand out in white over the selection colour.
    DBGrid3->onCellStyle = [this](int row, const plat::GridViewColumn&, plat::CellStyle& style) {
        // Called for each cell while drawing, so the row is looked up in the current selection
        // every time and the colour follows it without further work.
        for (int r : DBGrid3->selectedRows()) {
            if (r == row) {
                style.foreground = Qt::white;
                return;
            }
        }
    };
    bodyLayout()->addWidget(PageControl1, 1);

    auto* popup = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    popup->addItem(QStringLiteral("InsereTitulos1"), QStringLiteral("Insere Títulos"),
                   QStringLiteral("Ins"), [this] {
                       // Ins does the same as leaving the field, so a title can be added while the
                       // cursor stays in place. Edit4 serves both number and bar code, and
                       // Edit4Exit tells them apart.
                       if (ComboBox1->itemIndex() == kChave)
                           Edit1Exit();
                       else
                           Edit4Exit();
                   });
    plat::attachPopup(Edit1, popup);
    plat::attachPopup(Edit4, popup);

    ComboBox1->onChange = [this](QWidget&) { ComboBox1Change(); };
    b_executa->onClick = [this](QWidget&) { b_executaClick(); };
    Edit1->onExit = [this](QWidget&) { Edit1Exit(); };
    Edit4->onExit = [this](QWidget&) { Edit4Exit(); };
    Edit2->onExit = [this](QWidget&) { Edit2Exit(); };
    Edit2->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            // The key is cleared before the search window opens, so that F3 is not handled a
            // second time.
            key = 0;
            b_cliente->click();
        }
    };
    b_cliente->onClick = [this](QWidget&) { b_clienteClick(); };
    Edit_Mes->onExit = [this](QWidget&) { Edit_MesExit(); };
    DataBase->onEnter = [this](QWidget&) { DataBaseEnter(); };
    DataBase->onExit = [this](QWidget&) { DataBaseExit(); };
    // Tied to leaving the combo. The handler asks which widget has the focus, so it depends on the
    // focus having moved already.
    DBLookupComboBox1->onExit = [this](QWidget&) { DBLookupComboBox1CloseUp(); };
    Edit3->onExit = [this](QWidget&) { Edit3Exit(); };
    Edit3->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            b_tipobaixa->click();
        }
    };
    b_tipobaixa->onClick = [this](QWidget&) { b_tipobaixaClick(); };
    b_baixar->onClick = [this](QWidget&) { b_baixarClick(); };
    b_detalhes->onClick = [this](QWidget&) { b_detalhesClick(); };
    DBGrid3->onDblClick = [this](QWidget&) {
        // A double click must not open details that the button itself refuses.
        if (b_detalhes->isEnabled())
            b_detalhesClick();
    };
}

void TF_Recebimento_Titulo::FormCreate() {
    TF_Single_Form::FormCreate();
    // The base texts are saved before any search adds a condition. abrePendentes starts again from
    // sql_anterior_titulo each time, so conditions do not pile up.
    sql_anterior_titulo = Q_Titulo_Aberto->sql().text();
    sql_anterior_cheque = Q_Cheque_Pre->sql().text();
    sql_anterior = Q_Recebimento_Titulo->sql().text();
    // The work table belongs to the connection; preparing it leaves any open
    // transaction as it was.
    frame::AbreConsulta(QStringLiteral("SELECT TALDA_FIN.PREPARA_WORK_RECEBIMENTO() FROM DUAL"));
}

void TF_Recebimento_Titulo::FormShow() {
    TF_Single_Form::FormShow();
    PageControl1->setActivePage(TabSheet1);
    Q_Empresa->close();
    Q_Empresa->open();
    // In return mode the search runs at once with the fields as they were filled before showing,
    // so none of the defaults below may overwrite them.
    if (devolucao) {
        b_executaClick();
    } else {
        Q_Local->close();
        Q_Local->open();
        // The local company starts as the current one, and the company filter as 0, which means
        // all.
        DBLookupComboBox1->setKeyValue(plat::Value(frame::CurrentCompany().toInt()));
        DBLookupComboBox3->setKeyValue(plat::Value(0));
        DataBase->setDate(QDate::currentDate());
        ComboBox1->setItemIndex(kChave);
        // Run by hand after setting the item, so that the visible fields and the emptied list
        // match the criterion.
        ComboBox1Change();
        b_detalhes->setEnabled(false);
        b_baixar->setEnabled(false);
    }
    // Looks up whether the database user may cancel settlements. No employee row or an empty field
    // counts as 0.
    const plat::Value cancelar = frame::LookupValue(
        QStringLiteral("TALDA_RH.FUNCIONARIO"), QStringLiteral("CANCELAR_LIQUIDACAO"),
        QStringLiteral("USERNAME"), QString(), plat::Value(frame::CurrentDbUser()));
    permite_cancelar = cancelar.isNull() ? 0 : int(cancelar.toInt());
    if (!devolucao && DataBase->isEnabled())
        DataBase->setFocus();
    b_reimprime->setVisible(false);
}

void TF_Recebimento_Titulo::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    TF_Single_Form::FormKeyDown(key, shift);
    if (key != Qt::Key_F9)
        return;
    // F9 presses the search button of the page in front. For key, number and bar code b_executa is
    // hidden; the key then does nothing and is not marked as used.
    plat::SpeedButton* busca = PageControl1->activePage() == TabSheet2 ? SpeedButton1 : b_executa;
    if (busca->isVisible()) {
        key = 0;
        busca->click();
    }
}

// ------------------------------------------------------------------ the pending list

qint64 TF_Recebimento_Titulo::localEscolhido() const {
    // No choice gives 0. Unlike the company filter, 0 does not mean all here, because kPendentes
    // compares LOCAL directly.
    return DBLookupComboBox1->keyValue().isNull() ? 0 : DBLookupComboBox1->keyValue().toInt();
}

qint64 TF_Recebimento_Titulo::empresaReferencia() const {
    // Gives the local company a new title has to belong to. In return mode it comes from the list
    // already shown and is 0 while that list is closed or empty; insereChave then leaves the
    // filter out.
    if (!devolucao)
        return localEscolhido();
    plat::Query& q = *Q_Titulo_Aberto;
    if (!q.active() || q.isEmpty())
        return 0;
    return inteiro(q.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")));
}

QString TF_Recebimento_Titulo::textoPendentes() const {
    // In return mode the list uses the query text of the returns form. abrePendentes sets EMPRESA,
    // LOCAL and DATA_BASE on whichever text is returned and adds its condition at the end, so both
    // texts must allow for that.
    if (devolucao && returns::F_DevolucaoMercadoria)
        return returns::F_DevolucaoMercadoria->Q_Titulo_Aberto->sql().text();
    return sql_anterior_titulo;
}

void TF_Recebimento_Titulo::abrePendentes(const QString& condicao) {
    plat::WaitCursor espera;
    plat::Query& q = *Q_Titulo_Aberto;
    // The query has to be closed before its text changes, and all parameters are set anew because
    // they belong to the new text.
    q.close();
    // A null condicao_ means that no search has run yet; Reativa_Sql and DataBaseExit test for it
    // before they refresh.
    condicao_ = condicao;
    q.sql().setText(textoPendentes() + QLatin1Char('\n') + condicao +
                    QStringLiteral("\n ORDER BY DATA_VENCIMENTO, SEQUENCIAL_TITULO_RECEBER"));
    q.paramByName(QStringLiteral("EMPRESA"))
        .setAsInteger(
            DBLookupComboBox3->keyValue().isNull() ? 0 : DBLookupComboBox3->keyValue().toInt());
    q.paramByName(QStringLiteral("LOCAL")).setAsInteger(localEscolhido());
    q.paramByName(QStringLiteral("DATA_BASE")).setAsDate(DataBase->date());
    // codigo, MES, INICIAL and FINAL exist only if the condition names them, so each is looked up
    // and skipped when absent.
    if (plat::Param* p = q.params().find(QStringLiteral("codigo")))
        p->setAsInteger(Edit2->text().trimmed().toLongLong());
    // Pads the month to two digits to match TO_CHAR(..., 'MM'): "3" becomes "03". An empty or
    // unreadable month counts as 0 and becomes "00", which means any.
    if (plat::Param* p = q.params().find(QStringLiteral("MES")))
        p->setAsString(
            QStringLiteral("%1").arg(Edit_Mes->text().trimmed().toInt(), 2, 10, QLatin1Char('0')));
    if (plat::Param* p = q.params().find(QStringLiteral("INICIAL")))
        p->setAsDate(DateEdit1->date());
    if (plat::Param* p = q.params().find(QStringLiteral("FINAL")))
        p->setAsDate(DateEdit2->date());
    q.open();
    ajustaDetalhes();
}

void TF_Recebimento_Titulo::ajustaDetalhes() {
    const plat::Query& q = *Q_Titulo_Aberto;
    // Details need the pending page in front and at least one title in the list.
    b_detalhes->setEnabled(PageControl1->activePage() == TabSheet1 && q.active() && !q.isEmpty());
}

void TF_Recebimento_Titulo::ComboBox1Change() {
    // The collected keys belong to the old criterion. Dropping them and closing the list starts
    // the new one from nothing.
    clausula_in_titulo.clear();
    Q_Titulo_Aberto->close();
    b_detalhes->setEnabled(false);
    const int c = ComboBox1->itemIndex();
    // Client and representative share the code field, its search button, the name label and the
    // month.
    const bool codigo = c == kCliente || c == kRepresentante;
    Edit1->setVisible(c == kChave);
    Edit4->setVisible(c == kNumero || c == kBarras);
    Edit2->setVisible(codigo);
    b_cliente->setVisible(codigo);
    Label2->setVisible(codigo);
    Label2->clear();
    Edit_Mes->setVisible(codigo);
    DateEdit1->setVisible(c == kPeriodo);
    DateEdit2->setVisible(c == kPeriodo);
    // Key, number and bar code need no button, since leaving their field already adds the title.
    b_executa->setVisible(codigo || c == kPeriodo);
}

void TF_Recebimento_Titulo::insereChave(plat::Edit* edit, const QString& coluna, bool soAbertos,
                                        const QString& mensagem) {
    // Looks for one title by the typed text, adds its key to clausula_in_titulo and shows all
    // titles collected so far. Edit1Exit and Edit4Exit differ only in the column, in whether the
    // title must still be open, and in the message.
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return;
    // Letters or a lone 0 convert to 0, which is no title key, and are ignored without a message.
    if (coluna == QLatin1String("SEQUENCIAL_TITULO_RECEBER") && texto.toLongLong() == 0)
        return;
    plat::Query q;
    // coluna becomes part of the SQL text, so it must be the name of a TITULO_RECEBER column; what
    // the user typed is bound as a parameter.
    QString sql =
        QStringLiteral(
            "SELECT /*PRG# 2330*/ T.SEQUENCIAL_TITULO_RECEBER FROM TALDA_FIN.TITULO_RECEBER T "
            "WHERE T.%1 = :VALOR AND (T.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)")
            .arg(coluna);
    const qint64 referencia = empresaReferencia();
    // The first title of an empty return list may come from any local company, because there is
    // nothing to compare it with yet. After that, all must match the listed ones.
    if (!devolucao || referencia != 0)
        sql += QStringLiteral(" AND T.CODIGO_EMPRESA_LOCAL = :LOCAL");
    if (soAbertos)
        sql += QStringLiteral(" AND T.DATA_BAIXA IS NULL");
    // A number can occur in several titles; the one with the lowest key is taken.
    sql += QStringLiteral(" ORDER BY T.SEQUENCIAL_TITULO_RECEBER LIMIT 1");
    q.sql().setText(sql);
    // The key is bound as a number and the other columns as text, so leading zeros in a title
    // number or bar code are kept.
    if (coluna == QLatin1String("SEQUENCIAL_TITULO_RECEBER"))
        q.paramByName(QStringLiteral("VALOR")).setAsInteger(texto.toLongLong());
    else
        q.paramByName(QStringLiteral("VALOR")).setAsString(texto);
    q.paramByName(QStringLiteral("EMPRESA"))
        .setAsInteger(
            DBLookupComboBox3->keyValue().isNull() ? 0 : DBLookupComboBox3->keyValue().toInt());
    if (plat::Param* p = q.params().find(QStringLiteral("LOCAL")))
        p->setAsInteger(referencia);
    q.open();
    if (q.isEmpty()) {
        plat::messageDlg(mensagem, plat::MsgType::Error, plat::Btn::Ok);
        edit->setFocus();
        // Ends the event that led here, after the user has seen the message. The key list has not
        // been touched yet, so the titles already shown stay.
        throw plat::SilentAbort();
    }
    const QString chave = QString::number(q.field(0).asInteger());
    // Splitting an empty string gives one empty piece, which would leave a stray comma in the IN
    // list, so an empty list is made instead.
    QStringList chaves =
        clausula_in_titulo.isEmpty() ? QStringList() : clausula_in_titulo.split(QLatin1Char(','));
    // A title entered twice is kept once: "12,15" and another 15 stay "12,15".
    if (!chaves.contains(chave))
        chaves << chave;
    clausula_in_titulo = chaves.join(QLatin1Char(','));
    abrePendentes(
        QStringLiteral("   AND SEQUENCIAL_TITULO_RECEBER IN (%1)").arg(clausula_in_titulo));
    // Emptying the field keeps its next exit from searching for the same title again, because an
    // empty text returns at once.
    edit->clear();
    edit->setFocus();
}

void TF_Recebimento_Titulo::Edit1Exit() {
    insereChave(Edit1, QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), true,
                QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
}

void TF_Recebimento_Titulo::Edit4Exit() {
    // A bar code is compared with NUMERO_TITULO_BANCO and may find a title that is already
    // settled; a title number must belong to one without a settlement date.
    if (ComboBox1->itemIndex() == kBarras)
        insereChave(Edit4, QStringLiteral("NUMERO_TITULO_BANCO"), false,
                    QStringLiteral("Título receber inexistente nesta empresa!"));
    else
        insereChave(Edit4, QStringLiteral("NUMERO_TITULO"), true,
                    QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"));
}

QString TF_Recebimento_Titulo::condicaoPesquisa() const {
    const int c = ComboBox1->itemIndex();
    // Client and representative differ only in the column compared. MES '00' switches the month
    // test off.
    if (c == kCliente || c == kRepresentante) {
        return QStringLiteral(
                   "   AND %1 = :codigo\n"
                   "   AND (TO_CHAR(DATA_VENCIMENTO, 'MM') = :MES OR :MES = '00')")
            .arg(c == kCliente ? QStringLiteral("CODIGO_CLIENTE")
                               : QStringLiteral("CODIGO_REPRESENTANTE"));
    }
    // Used for whatever is not a client or representative search; BETWEEN includes both days.
    return QStringLiteral("   AND DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL");
}

void TF_Recebimento_Titulo::b_executaClick() {
    const int c = ComboBox1->itemIndex();
    PageControl1->setActivePage(TabSheet1);
    if (c == kCliente || c == kRepresentante) {
        // Without a code the search would find nothing useful, so the list stays as it is.
        if (Edit2->text().trimmed().toLongLong() == 0)
            return;
        abrePendentes(condicaoPesquisa());
        return;
    }
    // Equal dates are allowed and search a single day. When the dates are reversed, the first one
    // is emptied and gets the focus, and no query runs.
    if (DateEdit2->date() < DateEdit1->date()) {
        plat::messageDlg(QStringLiteral("Data Inicial não pode ser maior que Data Final !"),
                         plat::MsgType::Error, plat::Btn::Ok);
        DateEdit1->setDate(QDate());
        DateEdit1->setFocus();
        return;
    }
    abrePendentes(condicaoPesquisa());
}

// Refreshes the list without a new search. A period is built again, so changed dates count; for
// the other criteria the same text is opened again with the parameters it has. Nothing is opened
// before the first search.
void TF_Recebimento_Titulo::Reativa_Sql() {
    plat::Query& q = *Q_Titulo_Aberto;
    if (ComboBox1->itemIndex() == kPeriodo) {
        abrePendentes(condicaoPesquisa());
    } else if (!q.sql().text().isEmpty() && !condicao_.isNull()) {
        q.close();
        q.open();
    }
    ajustaDetalhes();
}

void TF_Recebimento_Titulo::Edit2Exit() {
    const qint64 codigo = Edit2->text().trimmed().toLongLong();
    // Whatever is not the representative criterion is looked up as a client.
    const bool cliente = ComboBox1->itemIndex() != kRepresentante;
    const plat::Value nome = frame::LookupValue(
        cliente ? QStringLiteral("TALDA_FIN.CLIENTE") : QStringLiteral("TALDA_FIN.REPRESENTANTE"),
        QStringLiteral("RAZAO_SOCIAL"),
        cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_REPRESENTANTE"),
        QString(), plat::Value(static_cast<long long>(codigo)));
    // An unknown code empties the label, so the name of an earlier one does not remain beside it.
    Label2->setCaption(nome.isNull() ? QString() : nome.toString());
}

void TF_Recebimento_Titulo::Edit_MesExit() {
    // An exit from the field while it is hidden or disabled must not start a search.
    if (!Edit_Mes->isVisible() || !Edit_Mes->isEnabled())
        return;
    bool ok = false;
    const int mes = Edit_Mes->text().trimmed().toInt(&ok);
    // Anything that is not a number from 0 to 12 becomes "0", so "13" or "abc" searches all
    // months.
    if (!ok || mes < 0 || mes > 12)
        Edit_Mes->setText(QStringLiteral("0"));
    b_executaClick();
}

void TF_Recebimento_Titulo::DataBaseEnter() {
    // Remembers the date on entry, so that passing through the field without a change does not
    // read the list again.
    v_data_base = DataBase->date();
}

void TF_Recebimento_Titulo::DataBaseExit() {
    if (DataBase->date() == v_data_base)
        return;
    v_data_base = DataBase->date();
    if (!Q_Titulo_Aberto->sql().text().isEmpty() && !condicao_.isNull()) {
        // Must come before Reativa_Sql: except for a period, that method only reopens the query
        // and would otherwise use the old base date in the updated values.
        Q_Titulo_Aberto->paramByName(QStringLiteral("DATA_BASE")).setAsDate(DataBase->date());
        Reativa_Sql();
    }
}

void TF_Recebimento_Titulo::DBLookupComboBox1CloseUp() {
    // Copies the local company into the company filter, except when the user goes on to one of the
    // three date fields; the filter then keeps its value.
    QWidget* proximo = QApplication::focusWidget();
    if (proximo == DataBase || proximo == DateEdit1 || proximo == DateEdit2)
        return;
    DBLookupComboBox3->setKeyValue(DBLookupComboBox1->keyValue());
}

void TF_Recebimento_Titulo::b_clienteClick() {
    Edit2->setFocus();
    const bool cliente = ComboBox1->itemIndex() != kRepresentante;
    // Both texts return name, code and trade name in the same order, so one call with the same
    // column settings serves clients and representatives.
    const QString sql =
        cliente ? QStringLiteral(
                      "SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", "
                      "C.FANTASIA \"Fantasia\" FROM TALDA_FIN.CLIENTE C")
                : QStringLiteral(
                      "SELECT R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE "
                      "\"Código\", R.NOME_FANTASIA \"Fantasia\" FROM TALDA_FIN.REPRESENTANTE R");
    const plat::Value v = forms::F_PesquisaGlobal2->Open(sql, 2, 1, 1, forms::pgWordSearch);
    if (v.isNull())
        return;
    Edit2->setText(v.toString());
    // Setting the text does not fire the exit event, so the name is looked up by hand.
    Edit2Exit();
}

// ------------------------------------------------------------------ settlement type

void TF_Recebimento_Titulo::b_tipobaixaClick() {
    Edit3->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    // Offers only receivable types of the six kinds that verificaTipo accepts and that the user
    // has permission for.
    p.Query->sql().setText(QStringLiteral(
        "SELECT /*PRG# 2330*/ B.DESCRICAO \"Descrição\", B.CODIGO_TIPO_BAIXA \"Código\",\n"
        "       DECODE(B.TIPO, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento',\n"
        "              'F', 'Desconto Folha', 'D', 'A Vista', 'V', 'Conversão') \"Tipo\"\n"
        "  FROM TALDA_FIN.TIPO_BAIXA B\n"
        " WHERE B.RECEBER = 1 AND B.TIPO IN ('B', 'C', 'V', 'D', 'F', 'N')\n"
        "   AND PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1\n"
        "   AND UPPER(B.DESCRICAO) LIKE :wordsearch\n"
        " ORDER BY B.DESCRICAO"));
    // Column 2 is the code, which goes into Edit3; the description in column 1 is there for the
    // user to search by.
    p.ResultField = 2;
    p.WordSearch = true;
    const plat::Value v = p.Open();
    if (v.isNull())
        return;
    Edit3->setText(v.toString());
    // Checks the chosen type just as if it had been typed, which also sets the row selection and
    // b_baixar.
    Edit3Exit();
}

void TF_Recebimento_Titulo::Edit3Exit() {
    verificaTipo();
}

// The exit check of the type: false when "&Baixar" stays off.
bool TF_Recebimento_Titulo::verificaTipo() {
    // An empty text or one that is no number converts to 0 and counts as no type.
    const qint64 codigo = Edit3->text().trimmed().toLongLong();
    if (codigo == 0) {
        b_baixar->setEnabled(false);
        return false;
    }
    plat::Query q;
    // A typed code has not passed through the search window, so permission and the receivable mark
    // are tested here again.
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 2330*/ B.DESCRICAO, B.TIPO FROM TALDA_FIN.TIPO_BAIXA B\n"
                       " WHERE B.CODIGO_TIPO_BAIXA = :CODIGO AND B.RECEBER = 1\n"
                       "   AND PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1"));
    q.paramByName(QStringLiteral("CODIGO")).setAsInteger(codigo);
    q.open();
    // Forgets the former type as well, so that an unknown code does not leave the old description
    // and kind in force.
    if (q.isEmpty()) {
        Label4->clear();
        v_tipo_baixa.clear();
        b_baixar->setEnabled(false);
        return false;
    }
    Label4->setCaption(q.fieldByName(QStringLiteral("DESCRICAO")).asString());
    v_tipo_baixa = q.fieldByName(QStringLiteral("TIPO")).asString();
    // Each letter is one kind of settlement. The size test beside contains is needed because
    // contains is also true for an empty text and for a run such as "BC".
    static const QString multiplos = QStringLiteral("BCV");
    static const QString diretos = QStringLiteral("DFN");
    if (v_tipo_baixa.size() == 1 && multiplos.contains(v_tipo_baixa)) {
        // The row the cursor stood on is not chosen by switching the mode.
        if (!DBGrid3->multiSelect()) {
            // Switched only when the mode really changes, so leaving the type field again does not
            // lose rows already chosen.
            DBGrid3->setMultiSelect(true);
            DBGrid3->clearSelection();
        }
    } else if (v_tipo_baixa.size() == 1 && diretos.contains(v_tipo_baixa)) {
        // For these kinds rows chosen earlier are dropped before multiple choice goes off, so the
        // user picks a single title afresh.
        DBGrid3->clearSelection();
        DBGrid3->setMultiSelect(false);
    } else {
        // Reached when the kind is not one of the six letters; the focus goes back to the code and
        // b_baixar stays off.
        plat::messageDlg(
            QStringLiteral("Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa "
                           "'Cheque Pré-Datado', 'Banco', 'Cancelamento', 'Desconto Folha', "
                           "'Conversão' e 'A Vista'."),
            plat::MsgType::Information, plat::Btn::Ok);
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        return false;
    }
    b_baixar->setEnabled(true);
    return true;
}

// ------------------------------------------------------------------ details

void TF_Recebimento_Titulo::b_detalhesClick() {
    plat::Query& t = *Q_Titulo_Aberto;
    // Also covers a call made without the button, when there is no current title to show.
    if (!t.active() || t.isEmpty())
        return;
    auto* lista = plat::Form::create<receivables::TF_Titulo_Receber_Novo>(this);
    receivables::F_Titulo_Receber_Novo = lista;
    try {
        plat::Query& q = *lista->Q_Titulo_Receber;
        q.close();
        q.paramByName(QStringLiteral("EMPRESA"))
            .setAsInteger(inteiro(t.fieldByName(QStringLiteral("CODIGO_EMPRESA"))));
        // All three state parameters are set to 'S', and CHAVE names the one title to load.
        q.paramByName(QStringLiteral("ABERTO")).setAsString(QStringLiteral("S"));
        q.paramByName(QStringLiteral("LIQUIDADO")).setAsString(QStringLiteral("S"));
        q.paramByName(QStringLiteral("VENCIDO")).setAsString(QStringLiteral("S"));
        q.paramByName(QStringLiteral("CHAVE"))
            .setAsInteger(inteiro(t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))));
        q.open();
        receivables::TF_Titulo_Receber_Novo_Detalhe* d = lista->detalhe();
        // Everything is disabled first and the exit button enabled after that; in the other order
        // the user could not leave through it.
        frame::SetControlsEnabled(d, false);
        d->B_Sair->setEnabled(true);
        // The shortcuts are removed along with the menu items, so that new and save cannot be
        // started from the keyboard while the title is only being shown.
        d->Novo1->setVisible(false);
        d->Novo1->setShortCut(QString());
        d->Grava1->setVisible(false);
        d->Grava1->setShortCut(QString());
        d->showModal();
    } catch (...) {
        // The list form was created for this call alone, so it is released on an error too before
        // the error goes on to the caller.
        lista->release();
        throw;
    }
    lista->release();
}

}  // namespace settlement
