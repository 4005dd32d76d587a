// "Distribuição Financeira": the title's cost rows over commitments and cost
// objects, who may change them, the checks of a row, the lock of titles whose
// cost lives on their incoming invoice, the total check, the filling from an
// apportionment table or from the invoice, and the instalment button.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "ui/Dialogs.h"

namespace payables {

namespace {

// The left joins keep a cost row even when its commitment, cost object or history is missing, and
// the CASE then yields NULL instead of an empty pair of brackets. An object with code 12 and
// description OBRA shows as "(12) OBRA". The joined descriptions serve display only: the insert
// and update statements in criaRateio write columns of CUSTO_TITULO_PAGAR alone.
const QString kCustos = QStringLiteral(
    "SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, "
    "C.CODIGO_OBJETO_CUSTO, C.VALOR, C.CODIGO_EMPENHO, C.OBSERVACAO, C.ID_HISTORICO, C.ORIGEM, "
    "CASE WHEN O.CODIGO_OBJETO_CUSTO IS NULL THEN NULL ELSE '(' || "
    "TRIM(CAST(O.CODIGO_OBJETO_CUSTO AS VARCHAR)) || ') ' || TRIM(O.DESCRICAO) END "
    "DESCRICAO_OBJETO_CUSTO, CASE WHEN E.CODIGO_EMPENHO IS NULL THEN NULL ELSE '(' || "
    "TRIM(CAST(E.CODIGO_EMPENHO AS VARCHAR)) || ') ' || TRIM(E.DESCRICAO) END DESCRICAO_EMPENHO, "
    "H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO "
    "FROM TALDA_FIN.CUSTO_TITULO_PAGAR C "
    "LEFT JOIN TALDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO "
    "LEFT JOIN TALDA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO "
    "LEFT JOIN TALDA_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO "
    "WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
    "ORDER BY C.CODIGO_OBJETO_CUSTO, C.ID_CUSTO_TITULO_PAGAR");

// The database user's cost objects.
const QString kObjetosDoUsuario = QStringLiteral(
    "(SELECT OCF.CODIGO_OBJETO_CUSTO FROM TALDA_GER.OBJETO_CUSTO_FUNCIONARIO OCF "
    "JOIN TALDA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO "
    "WHERE UPPER(FU.USERNAME) = UPPER(SESSION_USER))");

// The user's active cost objects, their account links, and the commitment's
// account (the row's commitment, or none).
QString objetosDaConta() {
    // The links are left joined, so an object without any account link also counts through C.CONTA
    // IS NULL. The count is 0 only when the user has no active object that is either unlinked or
    // linked to the given account. The text ends inside its WHERE clause, so a caller may append a
    // further AND, as custoAntesDoPost does for a single object.
    return QStringLiteral(
               "SELECT COUNT(*) FROM TALDA_GER.OBJETO_CUSTO O "
               "LEFT JOIN TALDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L "
               "ON L.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
               "LEFT JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = "
               "L.CODIGO_CONTA_CONTABIL WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN ") +
           kObjetosDoUsuario + QStringLiteral(" AND (C.CONTA = :EMPENHO OR C.CONTA IS NULL)");
}

// Runs a counting query and returns its first column, or 0 when no row comes back, so callers need
// to test only for 0.
qint64 conta(const QString& texto, const std::vector<std::pair<const char*, plat::Value>>& p) {
    plat::Query q;
    q.sql().setText(texto);
    // Each check binds the ones its text names.
    for (const auto& [nome, valor] : p) {
        // A name that the text doesn't use is skipped, which lets one parameter list serve queries
        // with different needs. The account link check, for example, names EMPENHO and OBJETO but
        // not EMPRESA.
        if (plat::Param* x = q.params().find(QString::fromLatin1(nome)))
            x->setValue(valor);
    }
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInteger();
}

// Shows the message and then throws, so it doesn't return to its caller. The checks rely on this:
// the statement after a call runs only if the check passed, and a throw from a before-post or
// before-delete handler leaves that handler at once.
void avisa(const QString& texto, plat::MsgType tipo = plat::MsgType::Warning) {
    plat::messageDlg(texto, tipo, plat::Btn::Ok);
    throw plat::SilentAbort();
}

const QString kNotaTravada = QStringLiteral(
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de "
    "Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!");

// Verifica_Rateio compares the texts made here, not the amounts, so two totals that differ only
// beyond the second decimal count as equal. Changing this format changes the precision of that
// check.
QString formataRateio(plat::Currency v) {
    return plat::fmt::formatFloat(QStringLiteral("##,###,###,##0.00"), v);
}

}  // namespace

// Only the exact value 1 on the list form turns this mode on. In it the handlers work on the cost
// dataset directly and save through Gravar; otherwise they go through the methods of F_Custo, and
// some save through Grava.
bool TF_Titulo_Pagar_Detalhe::Devolucao() const {
    return lista_->utiliza_devolucao == 1;
}

void TF_Titulo_Pagar_Detalhe::FimDoBloco() {
    if (Devolucao())
        return;
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    // Commits only when a transaction is open. In the return mode the method has already left, so
    // the work of the server block stays in the caller's transaction.
    if (db.inTransaction())
        db.commit();
}

// ------------------------------------------------------------------ building

void TF_Titulo_Pagar_Detalhe::criaRateio() {
    plat::Query& c = *Q_Custo_Titulo_Pagar;
    c.sql().setText(kCustos);
    // Posted rows are held in the dataset, and the three statements below write them when the
    // cached updates are applied. The query joins four tables, so it needs explicit statements
    // that address the cost table alone.
    c.setCachedUpdates(true);
    // A row without a value is inserted as 0, which keeps it from being a null in the sums. ORIGEM
    // is read by the query but left out here and in the update, so this screen doesn't set it.
    Upd_Custo_Titulo_Pagar.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, "
        "SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, OBSERVACAO, "
        "ID_HISTORICO) VALUES (:ID_CUSTO_TITULO_PAGAR, :SEQUENCIAL_TITULO_PAGAR, "
        ":CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, COALESCE(CAST(:VALOR AS NUMERIC), 0), "
        ":OBSERVACAO, :ID_HISTORICO)"));
    // The OLD_ parameter carries the key as it was before the edit, so the row is found by its
    // stored key.
    Upd_Custo_Titulo_Pagar.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = "
        ":SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = "
        ":CODIGO_EMPENHO, VALOR = :VALOR, OBSERVACAO = :OBSERVACAO, ID_HISTORICO = "
        ":ID_HISTORICO WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR"));
    Upd_Custo_Titulo_Pagar.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = "
                       ":OLD_ID_CUSTO_TITULO_PAGAR"));
    c.setUpdateObject(&Upd_Custo_Titulo_Pagar);
    c.onNewRecord = [this](plat::DataSet& d) { custoNovo(d); };
    c.beforePost = [this](plat::DataSet& d) { custoAntesDoPost(d); };
    // Posting a row may rebuild the whole set from the invoice and reopen this query. The
    // conditions at the start of GeraCustoTituloPagar decide that, so after a post don't assume
    // the cursor is still on the same row.
    c.afterPost = [this](plat::DataSet&) { GeraCustoTituloPagar(); };
    // This covers deletion under the invoice lock; inserts and changes are stopped by step 7 of
    // custoAntesDoPost. The throw in avisa is what prevents the delete.
    c.beforeDelete = [this](plat::DataSet&) {
        if (CustoDaNotaTravado())
            avisa(kNotaTravada, plat::MsgType::Error);
    };
    c.afterScroll = [this](plat::DataSet&) { ReabreTotalCusto(); };
    c.afterOpen = [](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    DS_Custo_Titulo_Pagar = std::make_unique<plat::DataSource>(&c);

    Q_Total_Custo = std::make_unique<plat::Query>();
    Q_Total_Custo->setName(QStringLiteral("Q_Total_Custo"));
    // A title of 1000 with rows of 300 and 200 gives 500 distributed and 500 left. The inner join
    // returns no row at all when the title has no cost rows, so each reader must treat an empty
    // result as nothing distributed. Both figures come from the tables, so a value still being
    // edited on screen isn't included until it is saved.
    Q_Total_Custo->sql().setText(QStringLiteral(
        "SELECT /*PRG #4044*/ SUM(C.VALOR) VALOR_DISTRIBUIDO, T.VALOR - SUM(C.VALOR) A_DISTRIBUIR "
        "FROM TALDA_FIN.TITULO_PAGAR T JOIN TALDA_FIN.CUSTO_TITULO_PAGAR C "
        "ON C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR "
        "WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR GROUP BY T.VALOR"));

    auto* v = new QVBoxLayout(TabSheet2);
    auto* topo = new QHBoxLayout;
    auto rotulo = [&](const char* nome, const QString& texto) {
        auto* l = new plat::Label(QString::fromLatin1(nome), texto, TabSheet2);
        topo->addWidget(l);
        return l;
    };
    rotulo("Label_ValorTitulo", QStringLiteral("Valor Título"));
    auto* valorTitulo = new plat::DBText(QStringLiteral("lbValorTitulo"), TabSheet2);
    valorTitulo->setDataField(lista_->DS_TituloPagar.get(), QStringLiteral("VALOR"));
    lbValorTitulo = valorTitulo;
    topo->addWidget(lbValorTitulo);
    rotulo("Label_Distribuido", QStringLiteral("Distribuído"));
    lbDistribuido = rotulo("lbDistribuido", QString());
    rotulo("Label_ADistribuir", QStringLiteral("A Distribuir"));
    lbADistribuir = rotulo("lbADistribuir", QString());
    auto botao = [&](const char* nome, const char* texto) {
        auto* b =
            new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(texto), TabSheet2);
        topo->addWidget(b);
        return b;
    };
    b_adiciona = botao("b_adiciona", "A&diciona");
    b_modifica = botao("b_modifica", "M&odifica");
    b_exclui = botao("b_exclui", "E&xclui");
    topo->addStretch(1);
    v->addLayout(topo);

    Panel12 = new plat::Panel(QStringLiteral("Panel12"), TabSheet2);
    auto* tabela = new QHBoxLayout(Panel12);
    tabela->addWidget(new QLabel(QStringLiteral("Tabela"), Panel12));
    edtTabelaRateio = new plat::Edit(QStringLiteral("edtTabelaRateio"), Panel12);
    tabela->addWidget(edtTabelaRateio);
    b_TabelaRateio =
        new plat::SpeedButton(QStringLiteral("b_TabelaRateio"), QStringLiteral("..."), Panel12);
    tabela->addWidget(b_TabelaRateio);
    lbTabelaRateio = new plat::Label(QStringLiteral("lbTabelaRateio"), QString(), Panel12);
    tabela->addWidget(lbTabelaRateio, 1);
    b_AplicaTabela =
        new plat::SpeedButton(QStringLiteral("b_AplicaTabela"), QStringLiteral("Aplicar"), Panel12);
    tabela->addWidget(b_AplicaTabela);
    v->addWidget(Panel12);

    DBGrid2 = new plat::DBGrid(QStringLiteral("DBGrid2"), TabSheet2);
    std::vector<plat::GridColumn> colunas;
    for (const auto& [f, t] :
         {std::pair{"VALOR", "Valor"}, std::pair{"DESCRICAO_OBJETO_CUSTO", "Objeto Custo"},
          std::pair{"DESCRICAO_EMPENHO", "Empenho"}}) {
        plat::GridColumn col(QString::fromLatin1(f), QString::fromUtf8(t), 220);
        col.readOnly = true;
        colunas.push_back(col);
    }
    DBGrid2->setColumns(std::move(colunas));
    // Rows are changed through the buttons, the menu and the cost dialog, which carry the
    // permission checks, so the grid itself accepts no typing.
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(DS_Custo_Titulo_Pagar.get());
    v->addWidget(DBGrid2, 1);

    b_adiciona->onClick = [this](QWidget&) { b_adicionaClick(); };
    b_modifica->onClick = [this](QWidget&) { b_modificaClick(); };
    b_exclui->onClick = [this](QWidget&) { b_excluiClick(); };
    // The double click and the menu entries call the same handlers as the buttons, so the checks
    // have to sit in those handlers and not in the buttons' state alone.
    DBGrid2->onDblClick = [this](QWidget&) { b_modificaClick(); };
    Adiciona1->onClick = [this] { b_adicionaClick(); };
    Modifica1->onClick = [this] { b_modificaClick(); };
    Exclui1->onClick = [this] { b_excluiClick(); };
    // The lambda captures only this and is copied into the button and key handlers, so it stays
    // usable after criaRateio has returned.
    auto pesquisaTabela = [this] {
        frame::PesquisaCampo p;
        p.edit = edtTabelaRateio;
        p.sql = QStringLiteral(
            "SELECT /*PRG #4044*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" "
            "FROM TALDA_GER.TABELA_RATEIO");
        p.resultado = 1;
        p.campoPadrao = 2;
        // A null result means nothing was chosen, and the code already typed stays as it is.
        const plat::Value v = frame::PesquisaValor(p);
        if (v.isNull())
            return;
        edtTabelaRateio->setText(v.toString());
        // The text was set by code, not by leaving the field, so the description is refreshed by
        // hand.
        TabelaRateioExit();
    };
    b_TabelaRateio->onClick = [pesquisaTabela](QWidget&) { pesquisaTabela(); };
    edtTabelaRateio->onKeyDown = [pesquisaTabela](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            // Clearing the key marks F3 as handled, so it isn't processed again after the search
            // window closes.
            key = 0;
            pesquisaTabela();
        }
    };
    edtTabelaRateio->onExit = [this](QWidget&) { TabelaRateioExit(); };
    b_AplicaTabela->onClick = [this](QWidget&) { AplicaTabelaRateio(); };

    // Both dialogs are created last and are used without a null test by most handlers, so
    // criaRateio has to finish before any button or row post can run. ReabreTotalCusto does test
    // F_Custo, because a scroll event can reach it earlier.
    F_Custo = plat::Form::create<TF_Titulo_Pagar_Detalhe_Custo>(this);
    F_Parcelas = plat::Form::create<TF_GerarParcelasContasPagar>(this);
}

// ------------------------------------------------------------------ totals

void TF_Titulo_Pagar_Detalhe::ReabreTotalCusto() {
    // The query is closed, bound to the current title and reopened, so it reflects the rows stored
    // at this moment. It is left open on purpose: custoNovo and b_excluiClick read its fields
    // right after calling this method.
    plat::Query& t = *Q_Total_Custo;
    t.close();
    t.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    t.open();
    const plat::Currency valor = campo("VALOR").asCurrency();
    // The title row may bring its own number mask; the fixed format serves when that is empty.
    const QString formato = campo("MASCARA").asString().isEmpty() ? QStringLiteral("##,###,##0.00")
                                                                  : campo("MASCARA").asString();
    const plat::Currency distribuido =
        t.isEmpty() ? plat::Currency()
                    : t.fieldByName(QStringLiteral("VALOR_DISTRIBUIDO")).asCurrency();
    // With no cost rows the remainder is the whole title value. A title of 1000 then shows 0
    // distributed and 1000 to distribute.
    const plat::Currency falta =
        t.isEmpty() ? valor : t.fieldByName(QStringLiteral("A_DISTRIBUIR")).asCurrency();
    lbDistribuido->setCaption(plat::fmt::formatFloat(formato, distribuido));
    lbADistribuir->setCaption(plat::fmt::formatFloat(formato, falta));
    if (F_Custo)
        F_Custo->MostraTotais(lbDistribuido->caption(), lbADistribuir->caption());
}

// ------------------------------------------------------------------ rights

bool TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int acao) {
    // The action is used directly as an index, so callers must pass 0, 1 or 2. The three buttons
    // pass add, change and delete in that order.
    static const char* palavras[] = {"adicionar", "alterar", "excluir"};
    const QString palavra = QString::fromLatin1(palavras[acao]);
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG #4044*/ NVL(PERMITE_EXCLUIR_DISTRIB_FIN, 0) PERMITE, ALTERAR_DISTRIBUICAO "
        "FROM TALDA_RH.FUNCIONARIO WHERE UPPER(USERNAME) = UPPER(SESSION_USER)"));
    q.open();
    // A database user without an employee row is refused, and so is one whose flag is null, since
    // NVL turns that into 0. This test comes first and applies to titles in every approval state.
    if (q.isEmpty() || q.field(0).asInteger() == 0) {
        plat::messageDlg(QStringLiteral("Usuário não possui permissão para %1 a Distribuição "
                                        "Financeira !")
                             .arg(palavra),
                         plat::MsgType::Information, plat::Btn::Ok);
        return false;
    }
    const QString s = campo("SITUACAO_APROVACAO").asString();
    // The second right matters only when payment approval is configured, the title's status is A
    // or V, and its origin isn't P. If one of these fails, the first right is enough.
    if (frame::ConfigValue(QStringLiteral("APROVACAO_PAGAMENTO")).toString() !=
            QLatin1String("1") ||
        (s != QLatin1String("A") && s != QLatin1String("V")) ||
        campo("ORIGEM").asString() == QLatin1String("P"))
        return true;
    // Here a null means allowed and only an explicit 0 refuses, the opposite of the first flag.
    // Adding an NVL to 0 on this column would shut out users whose setting was left empty.
    if (!q.field(1).isNull() && q.field(1).asInteger() == 0) {
        plat::messageDlg(QStringLiteral("Usuário não possui permissão para %1 a Distribuição "
                                        "Financeira de Títulos Aprovados ou Vistados !")
                             .arg(palavra),
                         plat::MsgType::Information, plat::Btn::Ok);
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ buttons

bool TF_Titulo_Pagar_Detalhe::valorAlterado() {
    // A title being inserted has no stored value to compare with, so it counts as changed without
    // a query.
    if (titulo().state() == plat::DataSet::State::Insert)
        return true;
    const plat::Value guardado =
        frame::LookupValue(QStringLiteral("TALDA_FIN.TITULO_PAGAR"), QStringLiteral("VALOR"),
                           QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(),
                           campo("SEQUENCIAL_TITULO_PAGAR").value());
    // A missing stored value also counts as changed. With 100 stored and 150 on screen the result
    // is true, and callers then save the title first, because the totals are computed from the
    // stored value.
    return guardado.isNull() || guardado.toCurrency() != campo("VALOR").asCurrency();
}

// The title is saved before the cost row is created, because the row carries the title's key and
// its suggested value comes from totals read in the database.
void TF_Titulo_Pagar_Detalhe::b_adicionaClick() {
    if (!VerificaPermissaoDistribuicao(0))
        return;
    if (titulo().state() == plat::DataSet::State::Insert || valorAlterado() ||
        titulo().state() == plat::DataSet::State::Edit) {
        Gravar(titulo());
        plat::Query& c = *Q_Custo_Titulo_Pagar;
        // In the return mode the row is appended here, which fires custoNovo, and the dialog
        // receives the dataset through MainTable. Otherwise NovoRegistro is given the dataset and
        // takes over.
        if (Devolucao()) {
            c.append();
            F_Custo->MainTable = &c;
            F_Custo->showModal();
        } else {
            // Saving may have ended the edit, so the title is put back into edit before the dialog
            // opens.
            if (!editando())
                titulo().edit();
            F_Custo->NovoRegistro(c);
        }
    }
    if (!editando())
        titulo().edit();
    desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick() {
    // The grid's double click and the menu also arrive here, so the enabled state of the button
    // has to be tested in code. It comes first, which avoids a permission message when changing is
    // switched off anyway.
    if (!b_modifica->isEnabled() || !VerificaPermissaoDistribuicao(1))
        return;
    plat::Query& c = *Q_Custo_Titulo_Pagar;
    if (titulo().state() == plat::DataSet::State::Insert || valorAlterado()) {
        Gravar(titulo());
        if (!c.isEmpty())
            c.edit();
    }
    if (Devolucao()) {
        // The branch above may already have put the row into edit after saving, so edit is called
        // only when it is still needed.
        if (!c.editing())
            c.edit();
        F_Custo->MainTable = &c;
        F_Custo->showModal();
    } else {
        F_Custo->AlteraRegistro(c);
    }
    desabilita_origem_avulso();
}

// An empty set ends the method silently, after the permission check. The lock for invoice titles
// isn't tested here; it acts through the dataset's before-delete handler.
void TF_Titulo_Pagar_Detalhe::b_excluiClick() {
    if (!VerificaPermissaoDistribuicao(2))
        return;
    plat::Query& c = *Q_Custo_Titulo_Pagar;
    if (c.isEmpty())
        return;
    if (Devolucao())
        c.remove();
    else
        F_Custo->ExcluiRegistro(c);
    // The totals are read again so that the warning below speaks of the rows that remain, not of
    // the state before the deletion.
    ReabreTotalCusto();
    plat::Query& t = *Q_Total_Custo;
    QString falta;
    // No row means the last cost row is gone and the full title value is missing. With 600 left on
    // a title of 1000 the message reports 400. An exact or excessive distribution leaves the text
    // empty and shows no warning.
    if (t.isEmpty()) {
        falta = campo("VALOR").asString();
    } else if (t.fieldByName(QStringLiteral("A_DISTRIBUIR")).asCurrency() > plat::Currency()) {
        falta = t.fieldByName(QStringLiteral("A_DISTRIBUIR")).asString();
    }
    // Titles of zero or negative value give no warning, even when they have no cost rows.
    if (!falta.isEmpty() && campo("VALOR").asCurrency() > plat::Currency())
        plat::messageDlg(QStringLiteral("Atenção! Faltam ") + falta +
                             QStringLiteral(" a serem distribuídos na apuração dos custos!!!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
    desabilita_origem_avulso();
}

// ------------------------------------------------------------------ a row

void TF_Titulo_Pagar_Detalhe::custoNovo(plat::DataSet& custo) {
    // The key is drawn from the sequence as soon as the row is created, so a row that is then
    // cancelled leaves a gap in the numbers.
    custo.fieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR"))
        .setAsInteger(frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_CUSTO_TITULO_PAGAR")));
    custo.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    ReabreTotalCusto();
    plat::Query& t = *Q_Total_Custo;
    // The new row is offered what is still missing: with 700 of 1000 distributed it starts at 300,
    // and the first row of a title starts at the full value. The totals must be reopened just
    // before, or the suggestion would come from an older state.
    custo.fieldByName(QStringLiteral("VALOR"))
        .setAsCurrency(t.isEmpty() ? campo("VALOR").asCurrency()
                                   : t.fieldByName(QStringLiteral("A_DISTRIBUIR")).asCurrency());
}

// Titles of hand-entered invoices whose cost is kept on the invoice take
// their rows from it: only a row's value may change here.
bool TF_Titulo_Pagar_Detalhe::CustoDaNotaTravado() {
    // These two tests need no query and settle most of the question early: a title without an
    // invoice, or whose origin isn't M, isn't locked.
    if (campo("SEQUENCIAL_NOTA_ENTRADA").isNull() ||
        campo("ORIGEM").asString() != QLatin1String("M"))
        return false;
    plat::Query q;
    // The configuration table is joined without a condition, and only the first row of the result
    // is read. If that table or the invoice yields no row, the title isn't locked.
    q.sql().setText(
        QStringLiteral("SELECT /*PRG #1754*/ N.ORIGEM, N.DATA_ENTRADA, C.DATA_SISTEMA_CUSTO_NE "
                       "FROM TALDA_MAT.NOTA_ENTRADA N, TALDA.CONFIG_TALDA C "
                       "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    q.paramByName(QStringLiteral("NOTA")).setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    q.open();
    // The invoice must itself have origin M, and both dates must be present; a missing entry date
    // or cut-off date leaves the rows free.
    if (q.isEmpty() || q.field(0).asString() != QLatin1String("M") || q.field(1).isNull() ||
        q.field(2).isNull())
        return false;
    // The cut-off date itself is included. With a cut-off of 1 March, an invoice entered on 1
    // March is locked and one entered on 28 February isn't.
    return q.field(2).asDateTime() <= q.field(1).asDateTime();
}

// Runs before each post of a cost row. The checks go from 1 to 8 and the first that fails shows
// its message and throws, so the order decides which message the user sees. The row itself is
// changed in two places only: step 6 may clear the cost object, and the last step sets
// ID_HISTORICO.
void TF_Titulo_Pagar_Detalhe::custoAntesDoPost(plat::DataSet& custo) {
    auto f = [&](const char* nome) -> plat::Field& {
        return custo.fieldByName(QString::fromLatin1(nome));
    };
    // Missing codes are bound as 0, so the queries receive a number instead of a null. Whether the
    // row really has a cost object is kept apart in temObjeto.
    const auto zeroSeNulo = [](const plat::Field& x) {
        return x.isNull() ? plat::Value(0LL) : x.value();
    };
    const plat::Value empenho = zeroSeNulo(f("CODIGO_EMPENHO"));
    const plat::Value objeto = zeroSeNulo(f("CODIGO_OBJETO_CUSTO"));
    const plat::Value empresa = campo("CODIGO_EMPRESA").value();
    // Two different tests of the same setting: any nonzero value selects the queries based on
    // accounts, while exactly 1 is needed before step 1 or 3 refuses a cost object.
    const bool unificado = plano_contas_unificado != 0;
    const bool plano1 = plano_contas_unificado == 1;
    const bool variosObjetos = F_Custo->possui_objeto_custo > 1;
    const bool temObjeto = !f("CODIGO_OBJETO_CUSTO").isNull();
    // The values are taken once, here. When step 6 clears the cost object, the queries that follow
    // still receive the code the row had on entry.
    const std::vector<std::pair<const char*, plat::Value>> p = {
        {"EMPENHO", empenho}, {"OBJETO", objeto}, {"EMPRESA", empresa}};
    // The text ends with the user's object list, so the condition on a single object can be
    // appended to it.
    const QString objetoDoUsuarioComEmpenho =
        QStringLiteral(
            "SELECT COUNT(*) FROM TALDA_GER.EMPENHO_CONTA EC "
            "JOIN TALDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO "
            "WHERE EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_EMPENHO = :EMPENHO "
            "AND EC.CODIGO_OBJETO_CUSTO IN ") +
        kObjetosDoUsuario;
    const QString doObjeto = QStringLiteral(" AND EC.CODIGO_OBJETO_CUSTO = :OBJETO");
    const QString daConta = objetosDaConta();
    const QString daContaObjeto = daConta + QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO = :OBJETO");

    // 1: the user may use the commitment and the cost object.
    if (frame::ConfigValue(QStringLiteral("CALCULO_FATURAMENTO")).toString() !=
        QLatin1String("METODO_C")) {
        // Without the unified chart a count of 0 always refuses the row. With it, the refusal also
        // needs possui_objeto_custo above 1; otherwise the row goes on to the next checks.
        if (conta(unificado ? daConta : objetoDoUsuarioComEmpenho, p) == 0) {
            if (!unificado)
                avisa(QStringLiteral("Empenho Inexistente ou não permitido para o usuário!"));
            else if (variosObjetos)
                avisa(
                    QStringLiteral("Conta Contábil Inexistente ou não permitida para o usuário!"));
        }
        // Skipped when the row has no cost object. Step 3 repeats this test outside the
        // configuration condition, so it also holds under METODO_C, where step 1 doesn't run.
        if (temObjeto &&
            conta(unificado ? daContaObjeto : objetoDoUsuarioComEmpenho + doObjeto, p) == 0) {
            if (!unificado)
                avisa(QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!"));
            else if (plano1 && variosObjetos)
                avisa(QStringLiteral(
                    "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado "
                    "para a conta, verifique no Plano de Contas Unificado, aba Objeto Custo!"));
        }
    }
    // 2: the commitment takes the cost object.
    const QString empenhoDoObjeto = QStringLiteral(
        "SELECT COUNT(*) FROM TALDA_GER.EMPENHO_CONTA EC JOIN TALDA_GER.EMPENHO E "
        "ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO WHERE EC.CODIGO_EMPENHO = :EMPENHO "
        "AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO "
        "AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
    const QString ligacaoDaConta = QStringLiteral(
        "SELECT COUNT(*) FROM TALDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L JOIN "
        "TALDA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = L.CODIGO_CONTA_CONTABIL "
        "WHERE C.CONTA = :EMPENHO AND L.CODIGO_OBJETO_CUSTO = :OBJETO");
    // This check isn't limited to rows with a cost object. An empty object is bound as 0, so
    // without the unified chart such a row is refused unless a link with code 0 exists.
    if (conta(unificado ? ligacaoDaConta : empenhoDoObjeto, p) == 0) {
        if (!unificado)
            avisa(
                QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!"));
        else if (variosObjetos)
            avisa(QStringLiteral(
                "Conta Contábil não cadastrada ou não permitida para o objeto de custo!"));
    }
    // 3
    if (temObjeto &&
        conta(unificado ? daContaObjeto : objetoDoUsuarioComEmpenho + doObjeto, p) == 0 &&
        (!unificado || (plano1 && variosObjetos)))
        avisa(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"));
    // 4: only expense and non-operating groups.
    if (conta(QStringLiteral("SELECT COUNT(*) FROM TALDA_GER.EMPENHO E JOIN "
                             "TALDA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = "
                             "E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO = :EMPENHO AND "
                             "G.TIPO IN ('D', 'I')"),
              p) == 0)
        avisa(QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' "
                             "ou 'Não Operacionais' !"),
              plat::MsgType::Error);
    // 5: the minimum span from emission to due date, unless released.
    plat::Query m;
    // Returns two minimums in one row. The first is the general one of the local company, and
    // becomes 0 once the title has a settlement date. The second belongs to the commitment within
    // the title's company, ignores negative settings and is null when none is set. The cast gives
    // a null date a type, so it can be tested in SQL.
    m.sql().setText(QStringLiteral(
        "SELECT /*PRG #4044*/ COALESCE((SELECT CASE WHEN CAST(:BAIXA AS TIMESTAMP) IS NULL THEN "
        "NVL(P.DIAS_MINIMO_VENCIMENTO, 0) ELSE 0 END FROM TALDA_FIN.PARAMETROS P WHERE "
        "P.CODIGO_EMPRESA = :LOCAL), 0) MINIMO, (SELECT MIN(E.DIAS_MINIMO_VENCIMENTO) FROM "
        "TALDA_FIN.PARAMETROS_EMPENHO E WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.CODIGO_EMPRESA = "
        ":EMPRESA AND E.DIAS_MINIMO_VENCIMENTO >= 0) EMPENHO FROM DUAL"));
    m.paramByName(QStringLiteral("BAIXA")).setValue(campo("DATA_BAIXA").value());
    m.paramByName(QStringLiteral("LOCAL")).setValue(campo("CODIGO_EMPRESA_LOCAL").value());
    m.paramByName(QStringLiteral("EMPENHO")).setValue(empenho);
    m.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    m.open();
    // The commitment's minimum replaces the general one, even when it is 0. With a general minimum
    // of 5 and a commitment minimum of 0, no span is required.
    const qint64 minimo = m.field(1).isNull() ? m.field(0).asInteger() : m.field(1).asInteger();
    const QDate emissao = campo("DATA_EMISSAO").asDateTime().date();
    const QDate vencimento = campo("DATA_VENCIMENTO").asDateTime().date();
    // A missing date counts as a span of 0 days, which falls short of any positive minimum. From
    // the 10th to the 15th is 5 days: enough for a minimum of 5, too short for 6.
    const qint64 dias = emissao.isValid() && vencimento.isValid() ? emissao.daysTo(vencimento) : 0;
    // The release is looked up last, so it is queried only for titles that are really too short. A
    // result of 0 means there is no release, and the row is refused.
    if (minimo > 0 && dias < minimo &&
        frame::ConsultaLiberacaoVencimentoPagar(
            campo("NUMERO_TITULO").asString(), frame::CurrentDbUser().trimmed().toUpper(),
            campo("DATA_VENCIMENTO").asDateTime(), campo("CODIGO_FORNECEDOR").asInteger(),
            campo("CODIGO_EMPRESA").asInteger()) == 0)
        avisa(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo),
              plat::MsgType::Information);
    // 6: the unified chart's account rules.
    if (F_Custo->plano_contas_unificado == 1) {
        // Keep this call ahead of the tests below, which read the account flags held by the same
        // dialog.
        F_Custo->verifica_conta_contabil(f("CODIGO_EMPENHO").value());
        // Stricter than step 1: the inner joins demand an active object with an explicit link to
        // this account, so an object without links doesn't pass.
        if (F_Custo->possui_objeto_custo >= 1 &&
            conta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM TALDA_GER.OBJETO_CUSTO O "
                                 "JOIN TALDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L ON "
                                 "L.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO JOIN "
                                 "TALDA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = "
                                 "L.CODIGO_CONTA_CONTABIL WHERE O.ATIVO = 1 AND "
                                 "O.CODIGO_OBJETO_CUSTO = :OBJETO AND C.CONTA = :EMPENHO"),
                  p) == 0)
            avisa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! "
                                 "Verificar Tabela de Rateio! "),
                  plat::MsgType::Error);
        // The object is cleared only after the checks above have used it. Step 7 then sees the
        // cleared value, so on a locked title the removal of a stored object counts as a change.
        if (F_Custo->possui_centro_custo == 0)
            f("CODIGO_OBJETO_CUSTO").clear();
        // The account must match an active commitment of type 1 in a group of type D or I, and
        // POSSUI_FILHOS must return 0 for it. It may belong to the title's company or to a company
        // that has the title's company registered as a branch.
        if (!f("CODIGO_EMPENHO").isNull() &&
            conta(QStringLiteral(
                      "SELECT /*PRG #1754*/ COUNT(*) FROM TALDA_GER.EMPENHO E JOIN "
                      "TALDA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = "
                      "E.CODIGO_GRUPO_EMPENHO JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CONTA = "
                      "E.CODIGO_EMPENHO WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND "
                      "E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I') AND "
                      "(C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT "
                      "FI.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL "
                      "= :EMPRESA)) AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) "
                      "= 0"),
                  p) == 0)
            avisa(QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! "
                                 "É necessário configurá-la no cadastro de Plano de Contas! "),
                  plat::MsgType::Error);
    }
    // 7: a title whose cost lives on its invoice changes only in value.
    if (CustoDaNotaTravado()) {
        const bool novo = custo.state() == plat::DataSet::State::Insert;
        // Current and previous values are compared for the commitment and the cost object only.
        // Raising a row from 100 to 120 therefore passes, while moving it to another object is
        // refused.
        const bool mudou = f("CODIGO_EMPENHO").value() != f("CODIGO_EMPENHO").oldValue() ||
                           f("CODIGO_OBJETO_CUSTO").value() != f("CODIGO_OBJETO_CUSTO").oldValue();
        if (novo || mudou)
            avisa(kNotaTravada, plat::MsgType::Error);
    }
    // 8
    const plat::Field& historico = f("CODIGO_HISTORICO");
    // The form works with the history code, but the table stores its ID, so the ID is derived
    // again on each post. Emptying the code empties the ID too. This stands last, so a refused row
    // keeps its old ID.
    f("ID_HISTORICO")
        .setValue(historico.isNull()
                      ? plat::Value()
                      : frame::LookupValue(
                            QStringLiteral("TALDA_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"),
                            QStringLiteral("CODIGO_HISTORICO"), QString(), historico.value()));
}

// ------------------------------------------------------------------ total check

bool TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    // Returns true when there is nothing to check: the form's switch is off, no title is open, or
    // the title's value is zero.
    if (!AtivaOuDesativa || !titulo().active() || campo("VALOR").asCurrency() == plat::Currency())
        return true;
    const plat::Value obrigatorio = frame::LookupValue(
        QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
        QStringLiteral("OBRIGATORIO_RATEIO_CUSTO_PAGAR"), QStringLiteral("CODIGO_ESPECIE"),
        QString(), campo("CODIGO_ESPECIE").value());
    // The match is demanded only for title kinds marked with 1; an unknown kind or an empty mark
    // passes.
    if (obrigatorio.isNull() || obrigatorio.toInt() != 1)
        return true;
    plat::Query q;
    // The sum is read from the table, so cost rows must be stored before this check. COALESCE
    // turns a title without rows into 0, which then fails against any value that doesn't itself
    // format as zero.
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG #4044*/ COALESCE(SUM(VALOR), 0) FROM TALDA_FIN.CUSTO_TITULO_PAGAR "
        "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    q.paramByName(QStringLiteral("CHAVE")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    q.open();
    const QString soma = formataRateio(q.field(0).asCurrency());
    const QString valor = formataRateio(campo("VALOR").asCurrency());
    if (soma == valor)
        return true;
    // b_parcelaClick takes a nonzero number here as the title to show next. Resetting it makes
    // that method fall back to the current title.
    if (F_Parcelas)
        F_Parcelas->v_new_sequencial = 0;
    // The title is reopened for editing before the message, so the user can correct the value or
    // the rows straight away.
    if (!editando())
        titulo().edit();
    plat::messageDlg(QStringLiteral("O total do rateio custo ( ") + soma +
                         QStringLiteral(" ) não confere com o \nvalor do título ( ") + valor +
                         QStringLiteral(" ) !"),
                     plat::MsgType::Error, plat::Btn::Ok);
    return false;
}

// ------------------------------------------------------------------ server blocks

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    if (!titulo().active() || titulo().isEmpty())
        return;
    // If the user is still in this field, its exit handling is run now, so that what it does takes
    // effect before the title's values are read below. The focus moves on only if the next field
    // can receive it.
    if (DBEdit7->hasFocus()) {
        DBEdit7->runExit();
        if (DBEdit8->isVisible() && DBEdit8->isEnabled())
            DBEdit8->setFocus();
    }
    if (campo("SEQUENCIAL_NOTA_ENTRADA").isNull())
        return;
    // Without a cut-off date nothing is generated. The comparison uses the title's emission date,
    // whereas CustoDaNotaTravado uses the invoice's entry date. An emission exactly on the cut-off
    // continues.
    const plat::Value corte = frame::ConfigValue(QStringLiteral("DATA_SISTEMA_CUSTO_NE"));
    if (corte.isNull() || corte.toDateTime() > campo("DATA_EMISSAO").asDateTime())
        return;
    // Existing rows are kept unless the title's value differs from the stored one. Since this
    // method also runs after each row post, dropping this test would call the generator after
    // every ordinary change to a row.
    if (QuantidadeCustos() != 0 && !valorAlterado())
        return;
    const plat::Value chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    // The server function receives only keys and a due date, not the value. The value on screen is
    // therefore written to the title and the title saved before the function is called.
    if (titulo().state() == plat::DataSet::State::Edit) {
        plat::Query u;
        u.sql().setText(
            QStringLiteral("UPDATE TALDA_FIN.TITULO_PAGAR SET VALOR = :VALOR "
                           "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
        u.paramByName(QStringLiteral("VALOR")).setValue(campo("VALOR").value());
        u.paramByName(QStringLiteral("CHAVE")).setValue(chave);
        u.execSql();
        Gravar(titulo());
    }
    plat::Query g;
    // The function is called through a SELECT, so opening the query is what runs it. The casts fix
    // the parameter types for the call.
    g.sql().setText(QStringLiteral(
        "SELECT PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(CAST(:NOTA AS NUMERIC), "
        "CAST(:CHAVE AS NUMERIC), CAST(:VENCIMENTO AS TIMESTAMP))"));
    g.paramByName(QStringLiteral("NOTA")).setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    g.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    // The date shown in the control takes precedence, because it may not have reached the title's
    // field yet. An invalid or empty control falls back to the field.
    g.paramByName(QStringLiteral("VENCIMENTO"))
        .setValue(DBDateEdit3->date().isValid() ? plat::Value(DBDateEdit3->date().startOfDay())
                                                : campo("DATA_VENCIMENTO").value());
    g.open();
    // The block is ended before the cost query is reopened below, so the grid reads the rows as
    // the server function left them.
    FimDoBloco();
    Q_Custo_Titulo_Pagar->close();
    Q_Custo_Titulo_Pagar->paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(chave);
    Q_Custo_Titulo_Pagar->open();
}

// Shows the description for the typed table code, and an empty label for an empty code. Besides
// leaving the field, the search and AplicaTabelaRateio also call it.
void TF_Titulo_Pagar_Detalhe::TabelaRateioExit() {
    const QString codigo = edtTabelaRateio->text().trimmed();
    lbTabelaRateio->setCaption(codigo.isEmpty()
                                   ? QString()
                                   : frame::LookupValue(QStringLiteral("TALDA_GER.TABELA_RATEIO"),
                                                        QStringLiteral("DESCRICAO"),
                                                        QStringLiteral("ID_TABELA_RATEIO"),
                                                        QString(), plat::Value(codigo))
                                         .toString());
}

// Saves the title if needed, asks for confirmation, lets the server function fill the cost rows
// and then rereads rows and totals. The function receives only the table and title keys, so the
// title has to be stored beforehand.
void TF_Titulo_Pagar_Detalhe::AplicaTabelaRateio() {
    plat::Query& t = titulo();
    // A title in edit is saved even with an unchanged value, provided it has no settlement date. A
    // settled title in edit is saved only when its value changed.
    if (t.state() == plat::DataSet::State::Insert || valorAlterado() ||
        (t.state() == plat::DataSet::State::Edit && campo("DATA_BAIXA").isNull())) {
        if (Devolucao())
            Gravar(t);
        else
            Grava();
        if (!editando())
            t.edit();
    }
    const QString codigo = edtTabelaRateio->text().trimmed();
    if (codigo.isEmpty())
        return;
    // The label is refreshed first, so the question names the table that belongs to the code now
    // in the field.
    TabelaRateioExit();
    if (plat::messageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na "
                                        "Tabela ") +
                             lbTabelaRateio->caption() + QStringLiteral("?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(CAST(:P_ID_TABELA_RATEIO AS "
        "NUMERIC), CAST(:P_SEQUENCIAL_TITULO_PAGAR AS NUMERIC))"));
    q.paramByName(QStringLiteral("P_ID_TABELA_RATEIO")).setValue(plat::Value(codigo).toInt());
    q.paramByName(QStringLiteral("P_SEQUENCIAL_TITULO_PAGAR"))
        .setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    // Opening the query executes the function, and the result isn't read. The block is then ended
    // before the rows are fetched again.
    q.open();
    FimDoBloco();
    // The title key bound earlier is kept, since this method doesn't move to another title.
    Q_Custo_Titulo_Pagar->close();
    Q_Custo_Titulo_Pagar->open();
    ReabreTotalCusto();
}

// ------------------------------------------------------------------ instalments

void TF_Titulo_Pagar_Detalhe::b_parcelaClick() {
    plat::Query& t = titulo();
    if (campo("VALOR").isNull()) {
        plat::messageDlg(QStringLiteral("Valor deve ser digitado !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        if (DBEdit4->isVisible() && DBEdit4->isEnabled())
            DBEdit4->setFocus();
        return;
    }
    // The cost rows from the invoice are brought up to date before the title is saved and split,
    // and before its value is passed to the dialog.
    GeraCustoTituloPagar();
    // Only an unsettled title in edit is saved, and only while the form's switch is on; otherwise
    // the dialog opens on the title as it stands.
    if (AtivaOuDesativa && campo("DATA_BAIXA").isNull() && editando()) {
        if (Devolucao())
            Gravar(t);
        else
            Grava();
    }
    TF_GerarParcelasContasPagar& g = *F_Parcelas;
    g.Prepara(campo("VALOR").asCurrency(), campo("DATA_VENCIMENTO_ORIGINAL").asDateTime());
    g.showModal();
    // A nonzero number is the instalment the dialog created; 0 means the source title stays
    // current. The key has to be taken before the list is closed, since its fields can't be read
    // afterwards.
    const plat::Value chave = g.v_new_sequencial != 0 ? plat::Value(qint64(g.v_new_sequencial))
                                                      : campo("SEQUENCIAL_TITULO_PAGAR").value();
    // The list shows the new instalment (or the source) alone.
    t.close();
    // The base text replaces whatever the list was running. When none is kept, the current text
    // stays and only its parameters change.
    if (!lista_->sql_titulo_pagar.isEmpty())
        t.sql().setText(lista_->sql_titulo_pagar);
    t.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    t.paramByName(QStringLiteral("USUARIO")).setAsString(frame::CurrentDbUser());
    t.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    // The three state flags are set to S together, leaving the key to pick the title.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        t.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    t.open();
    if (!t.isEmpty() && !editando())
        t.edit();
    // The cost query is bound to the same key, so the rows on the second tab belong to the title
    // the list now shows.
    Q_Custo_Titulo_Pagar->close();
    Q_Custo_Titulo_Pagar->paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(chave);
    Q_Custo_Titulo_Pagar->open();
    PageControl1->setActivePage(TabSheet1);
    // Focus is requested only when the form is visible and the field is enabled, since this method
    // may end while either isn't so.
    if (isVisible() && DBDateEdit3->isEnabled())
        DBDateEdit3->setFocus();
    gerou_parcela = 1;
}

}  // namespace payables
